#include "platform/fw/collection.h"

#include "platform/fw/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::vector<std::string> g_log;

class TPanelItem : public TCollectionItem
{
    FW_CLASS(TPanelItem, TCollectionItem)

public:
    explicit TPanelItem(TCollection *Collection)
        : TCollectionItem(Collection)
    {}
    void Assign(TPersistent *Source) override
    {
        if (auto *src = dynamic_cast<TPanelItem *>(Source)) {
            FText = src->FText;
            return;
        }
        TCollectionItem::Assign(Source);
    }
    void SetText(const QString &Value)
    {
        FText = Value;
        Changed(false);
    }
    QString FText;

protected:
    QString GetDisplayName() const override
    {
        return FText.isEmpty() ? TCollectionItem::GetDisplayName() : FText;
    }
};

class TOtherItem : public TCollectionItem
{
    FW_CLASS(TOtherItem, TCollectionItem)

public:
    explicit TOtherItem(TCollection *Collection)
        : TCollectionItem(Collection)
    {}
};

class TPanels : public TOwnedCollection
{
    FW_CLASS(TPanels, TOwnedCollection)

public:
    explicit TPanels(TPersistent *AOwner)
        : TOwnedCollection(AOwner, TPanelItem::StaticClass())
    {}
    TPanelItem *Items(Integer Index) const
    {
        return static_cast<TPanelItem *>(TCollection::Items(Index));
    }

protected:
    void Update(TCollectionItem *Item) override
    {
        g_log.push_back(
            "update " + (Item != nullptr ? Item->DisplayName().toStdString() : std::string("all")));
    }
    void Notify(TCollectionItem *Item, TCollectionNotification Action) override
    {
        static const char *const names[] = {"added", "extracting", "deleting"};
        g_log.push_back(std::string(names[Action]) + " " + std::to_string(Item->ID()));
    }
};

std::vector<Integer> Ids(const TCollection &C)
{
    std::vector<Integer> ids;
    for (Integer i = 0; i < C.Count(); ++i) {
        ids.push_back(C.Items(i)->ID());
    }
    return ids;
}

class CollectionTest : public ::testing::Test
{
protected:
    void SetUp() override { g_log.clear(); }
    TPersistent FOwner;
    TPanels FPanels{&FOwner};
};

TEST_F(CollectionTest, AddMakesItemsOfTheItemClassWithFreshIds)
{
    for (int i = 0; i < 3; ++i) {
        TCollectionItem *item = FPanels.Add();
        EXPECT_EQ(item->ClassType(), TPanelItem::StaticClass());
        EXPECT_EQ(item->Collection(), &FPanels);
        EXPECT_EQ(item->Index(), i);
    }
    EXPECT_EQ(g_log,
              (std::vector<std::string>{
                  "added 0", "update all", "added 1", "update all", "added 2", "update all"}));
    g_log.clear();
    FPanels.Delete(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"deleting 1", "extracting 1", "update all"}));
    FPanels.Add();
    EXPECT_EQ(Ids(FPanels), (std::vector<Integer>{0, 2, 3})); // IDs are never reused
    EXPECT_EQ(FPanels.FindItemID(2), FPanels.Items(1));
    EXPECT_EQ(FPanels.FindItemID(1), nullptr);
    EXPECT_EQ(FPanels.GetOwner(), &FOwner);
    EXPECT_EQ(FPanels.Items(0)->GetOwner(), &FPanels);
}

TEST_F(CollectionTest, IndexMovesAndInsert)
{
    for (int i = 0; i < 3; ++i) {
        FPanels.Add();
    }
    g_log.clear();
    FPanels.Items(0)->SetIndex(2);
    EXPECT_EQ(Ids(FPanels), (std::vector<Integer>{1, 2, 0}));
    EXPECT_EQ(g_log, (std::vector<std::string>{"update all"}));
    EXPECT_THROW(FPanels.Items(0)->SetIndex(3), EListError);
    EXPECT_EQ(Ids(FPanels), (std::vector<Integer>{1, 2, 0}));
    TCollectionItem *inserted = FPanels.Insert(1);
    EXPECT_EQ(inserted->Index(), 1);
    EXPECT_EQ(Ids(FPanels), (std::vector<Integer>{1, 3, 2, 0}));
    try {
        FPanels.Items(4);
        FAIL();
    } catch (const EListError &e) {
        EXPECT_EQ(e.Message(), u"List index out of bounds (4)");
    }
    EXPECT_THROW(FPanels.Delete(-1), EListError);
}

TEST_F(CollectionTest, UpdatesAreReportedOncePerBracket)
{
    auto *item = static_cast<TPanelItem *>(FPanels.Add());
    g_log.clear();
    item->SetText(u"Status"_s);
    EXPECT_EQ(g_log, (std::vector<std::string>{"update Status"}));
    g_log.clear();
    FPanels.BeginUpdate();
    FPanels.BeginUpdate();
    item->SetText(u"A"_s);
    FPanels.Add();
    FPanels.EndUpdate();
    EXPECT_TRUE(g_log == (std::vector<std::string>{"added 1"}));
    FPanels.EndUpdate();
    EXPECT_EQ(g_log, (std::vector<std::string>{"added 1", "update all"}));
    g_log.clear();
    FPanels.Clear();
    EXPECT_EQ(FPanels.Count(), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"extracting 1", "extracting 0", "update all"}));
}

TEST_F(CollectionTest, ItemsLeaveWhenFreedOrMoved)
{
    TPanels other(&FOwner);
    TCollectionItem *a = FPanels.Add();
    TCollectionItem *b = FPanels.Add();
    b->Free();
    EXPECT_EQ(FPanels.Count(), 1);
    a->SetCollection(&other);
    EXPECT_EQ(FPanels.Count(), 0);
    EXPECT_EQ(other.Items(0), a);
    EXPECT_EQ(a->Collection(), &other);
    // An item of the wrong class is refused and stays out of the collection.
    TOtherItem stray(nullptr);
    EXPECT_THROW(stray.SetCollection(&other), EListError);
    EXPECT_EQ(stray.Collection(), nullptr);
    EXPECT_EQ(other.Count(), 1);
    // Leaving entirely: the caller owns the item now.
    a->SetCollection(nullptr);
    EXPECT_EQ(other.Count(), 0);
    a->Free();
}

TEST_F(CollectionTest, AssignCopiesItems)
{
    static_cast<TPanelItem *>(FPanels.Add())->FText = u"one"_s;
    static_cast<TPanelItem *>(FPanels.Add())->FText = u"two"_s;
    TPanels copy(&FOwner);
    copy.Add();
    g_log.clear();
    copy.Assign(&FPanels);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(0)->FText, u"one");
    EXPECT_EQ(copy.Items(1)->FText, u"two");
    EXPECT_EQ(g_log.back(), "update all");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "update all"), 1);
}

} // namespace
