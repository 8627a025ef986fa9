#include "platform/fw/classes.h"

#include "platform/fw/exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::vector<std::string> g_log;

std::string NameOf(const TComponent *C)
{
    return C->Name().toStdString();
}

// Logs what it is told and when it goes; optionally forgets a watched component.
class TRecorder : public TComponent
{
    FW_CLASS(TRecorder, TComponent)

public:
    explicit TRecorder(TComponent *AOwner, const QString &AName = QString())
        : TComponent(AOwner)
    {
        SetName(AName);
    }
    ~TRecorder() override
    {
        g_log.push_back("free " + NameOf(this) + (IsDestroying() ? "" : " (not marked)"));
    }

    TComponent *FWatched = nullptr;
    bool FPassOn = true;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override
    {
        if (FPassOn) {
            TComponent::Notification(AComponent, Operation);
        }
        g_log.push_back(NameOf(this) + (Operation == opRemove ? " hears remove " : " hears insert ")
                        + (AComponent->Name().isEmpty() ? std::string("?") : NameOf(AComponent)));
        if (Operation == opRemove && AComponent == FWatched) {
            FWatched = nullptr;
        }
    }
};

class ComponentTest : public ::testing::Test
{
protected:
    void SetUp() override { g_log.clear(); }
};

TEST_F(ComponentTest, OwnerFreesItsComponentsLastCreatedFirst)
{
    auto *owner = new TRecorder(nullptr, u"Owner"_s);
    auto *a = new TRecorder(owner, u"A"_s);
    new TRecorder(owner, u"B"_s);
    new TRecorder(a, u"A1"_s);
    new TRecorder(owner, u"C"_s);
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(1)->Name(), u"B");
    EXPECT_EQ(owner->FindComponent(u"c"_s)->Name(), u"C");
    EXPECT_EQ(a->ComponentIndex(), 0);
    g_log.clear();
    owner->Free();
    // The owner's own destructor body runs first, then its components go, last created first,
    // each already marked as being destroyed; nobody watched them, so nobody is told.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"free Owner", "free C", "free B", "free A", "free A1"}));
}

TEST_F(ComponentTest, ComponentFreedFirstLeavesItsOwner)
{
    auto *owner = new TRecorder(nullptr, u"Owner"_s);
    auto *a = new TRecorder(owner, u"A"_s);
    auto *b = new TRecorder(owner, u"B"_s);
    b->FWatched = a;
    g_log.clear();
    a->Free();
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->Components(0), b);
    EXPECT_EQ(b->FWatched, nullptr);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"free A", "B hears remove A", "Owner hears remove A"}));
    EXPECT_THROW(owner->Components(1), EListError);
    g_log.clear();
    owner->Free();
    EXPECT_EQ(g_log, (std::vector<std::string>{"free Owner", "free B"}));
}

TEST_F(ComponentTest, FreeNotificationAcrossOwners)
{
    auto *formA = new TRecorder(nullptr, u"FormA"_s);
    auto *formB = new TRecorder(nullptr, u"FormB"_s);
    auto *images = new TRecorder(formA, u"Images"_s);
    auto *user = new TRecorder(formB, u"User"_s);
    user->FWatched = images;
    images->FreeNotification(user);
    EXPECT_TRUE(images->ComponentState().Contains(csFreeNotification));
    EXPECT_TRUE(user->ComponentState().Contains(csFreeNotification));

    g_log.clear();
    formA->Free(); // frees Images, which tells User
    EXPECT_EQ(user->FWatched, nullptr);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"free FormA",
                                        "Images hears remove Images",
                                        "free Images",
                                        "User hears remove Images"}));
    // The link is gone both ways: freeing the watcher later tells nobody.
    EXPECT_FALSE(user->ComponentState().Contains(csFreeNotification));
    g_log.clear();
    formB->Free();
    EXPECT_EQ(g_log, (std::vector<std::string>{"free FormB", "free User"}));
}

TEST_F(ComponentTest, WatcherFreedFirstIsForgotten)
{
    auto *images = new TRecorder(nullptr, u"Images"_s);
    auto *user = new TRecorder(nullptr, u"User"_s);
    images->FreeNotification(user);
    user->FWatched = images;
    g_log.clear();
    user->Free(); // Images hears of it and forgets the link
    EXPECT_EQ(g_log, (std::vector<std::string>{"free User", "Images hears remove User"}));
    EXPECT_FALSE(images->ComponentState().Contains(csFreeNotification));
    g_log.clear();
    images->Free();
    EXPECT_EQ(g_log, (std::vector<std::string>{"free Images"}));
}

TEST_F(ComponentTest, WatcherThatDoesNotPassTheNewsOnKeepsNoStaleLink)
{
    auto *images = new TRecorder(nullptr, u"Images"_s);
    auto *user = new TRecorder(nullptr, u"User"_s);
    user->FPassOn = false;
    images->FreeNotification(user);
    images->Free();
    g_log.clear();
    user->Free(); // would reach the freed Images if the link had stayed
    EXPECT_EQ(g_log, (std::vector<std::string>{"free User"}));
}

TEST_F(ComponentTest, SiblingsWatchThroughTheirOwner)
{
    auto *owner = new TRecorder(nullptr, u"Owner"_s);
    auto *images = new TRecorder(owner, u"Images"_s);
    auto *user = new TRecorder(owner, u"User"_s);
    user->FWatched = images;
    images->FreeNotification(user);
    // Same owner: no direct link, but Images is marked so that its owner announces its end.
    EXPECT_TRUE(images->ComponentState().Contains(csFreeNotification));
    EXPECT_FALSE(user->ComponentState().Contains(csFreeNotification));
    images->SetComponentIndex(5); // clamped: now last, so freed first
    EXPECT_EQ(images->ComponentIndex(), 1);
    g_log.clear();
    owner->Free();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"free Owner",
                                        "Images hears remove Images",
                                        "User hears remove Images",
                                        "free Images",
                                        "free User"}));
}

TEST_F(ComponentTest, NamesAreIdentifiersUniqueWithinTheOwner)
{
    TOwnedPtr<TRecorder> owner(new TRecorder(nullptr, u"Owner"_s));
    auto *a = new TRecorder(owner.get(), u"Button1"_s);
    auto *b = new TRecorder(owner.get());
    struct Case
    {
        const char *name;
        const char *error;
    };
    const Case cases[] = {
        {"1Button", "'1Button' is not a valid component name"},
        {"Save File", "'Save File' is not a valid component name"},
        {"BUTTON1", "A component named BUTTON1 already exists"},
        {"Button2", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        if (c.error != nullptr) {
            try {
                b->SetName(name);
                FAIL();
            } catch (const EComponentError &e) {
                EXPECT_EQ(e.Message(), QString::fromLatin1(c.error));
            }
        } else {
            b->SetName(name);
            EXPECT_EQ(b->Name(), name);
        }
    }
    a->SetName(u"BUTTON1"_s); // its own name in another case
    EXPECT_EQ(owner->FindComponent(u"button1"_s), a);
    EXPECT_EQ(owner->FindComponent(QString()), nullptr);
    TOwnedPtr<TRecorder> elsewhere(new TRecorder(nullptr, u"Button1"_s)); // another owner: fine
    EXPECT_THROW(owner->InsertComponent(elsewhere.get()), EComponentError);
    EXPECT_EQ(elsewhere->Owner(), nullptr);
}

TEST_F(ComponentTest, ComponentsMoveBetweenOwners)
{
    TOwnedPtr<TRecorder> first(new TRecorder(nullptr, u"First"_s));
    TOwnedPtr<TRecorder> second(new TRecorder(nullptr, u"Second"_s));
    auto *item = new TRecorder(first.get(), u"Item"_s);
    g_log.clear();
    second->InsertComponent(item);
    EXPECT_EQ(item->Owner(), second.get());
    EXPECT_EQ(first->ComponentCount(), 0);
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"Item hears remove Item",
                                        "First hears remove Item",
                                        "Item hears insert Item",
                                        "Second hears insert Item"}));
    second->RemoveComponent(item);
    EXPECT_EQ(item->Owner(), nullptr);
    item->Free();
}

TEST_F(ComponentTest, StateFlagsAndLoading)
{
    TOwnedPtr<TRecorder> owner(new TRecorder(nullptr, u"Owner"_s));
    auto *child = new TRecorder(owner.get(), u"Child"_s);
    owner->Loading();
    child->Loading();
    EXPECT_TRUE(child->IsLoading());
    child->Loaded();
    owner->Loaded();
    EXPECT_FALSE(owner->IsLoading());
    EXPECT_FALSE(child->IsLoading());
    owner->SetDesigning(true);
    EXPECT_TRUE(child->IsDesigning());
    owner->SetDesigning(false);
    owner->Updating();
    EXPECT_TRUE(owner->ComponentState().Contains(csUpdating));
    owner->Updated();
    EXPECT_EQ(owner->ComponentState(), TComponentState{});
}

TEST_F(ComponentTest, VirtualConstructorMakesOwnedComponents)
{
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    const TClassOf<TComponent> cls = TRecorder::StaticClass();
    TComponent *made = cls.Create(owner.get());
    EXPECT_EQ(made->ClassName(), u"TRecorder");
    EXPECT_EQ(made->Owner(), owner.get());
    EXPECT_EQ(owner->Components(0), made);
}

TEST_F(ComponentTest, AssignWithoutASuitableSourceIsAnError)
{
    TOwnedPtr<TRecorder> a(new TRecorder(nullptr));
    TOwnedPtr<TRecorder> b(new TRecorder(nullptr));
    try {
        a->Assign(b.get());
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), u"Cannot assign a TRecorder to a TRecorder");
    }
    try {
        a->Assign(nullptr);
        FAIL();
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), u"Cannot assign a nil to a TRecorder");
    }
}

} // namespace
