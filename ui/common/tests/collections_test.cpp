/*
 * Checks component collections, class registries and lists, largely through what they report.
 * Handlers append their notifications to a log, and whole logs are compared, so a missing, extra
 * or misplaced report fails the case. In the collection cases the form owns both the host and its
 * items, while the host's collection only lists the items, so freeing an item, the host or the
 * form takes different paths. Batches run from BeginUpdate to one of several ends, which decide
 * whether one summary report or none follows. The registry cases look classes up through a small
 * inheritance tree.
 */
#include "ui/common/core/component_collections.h"
#include "ui/common/core/lists_and_registries.h"
#include "ui/common/core/object_links.h"

#include <gtest/gtest.h>

namespace {

class THost;

// The item class that the host's collection is set up with. Changed is made public here so that a
// case can raise a change by hand.
class TTestItem : public TqcComponentCollectionItem
{
    FW_CLASS(TTestItem, TqcComponentCollectionItem)

public:
    using TqcComponentCollectionItem::Changed;
    using TqcComponentCollectionItem::TqcComponentCollectionItem;

protected:
    TqcComponentCollection *GetCollectionFromParent(TComponent *AParent) override;
};

// Derives from the same base as TTestItem but not from TTestItem itself, so the host's collection
// has to turn it away.
class TOtherItem : public TqcComponentCollectionItem
{
    FW_CLASS(TOtherItem, TqcComponentCollectionItem)

public:
    using TqcComponentCollectionItem::TqcComponentCollectionItem;

protected:
    TqcComponentCollection *GetCollectionFromParent(TComponent *) override { return nullptr; }
};

class THost : public TqcComponent
{
    FW_CLASS(THost, TqcComponent)

public:
    explicit THost(TComponent *AOwner)
        : TqcComponent(AOwner)
        , Items(this, TClassOf<TqcComponentCollectionItem>::Of<TTestItem>())
    {}
    TqcComponentCollection Items;
};

// Defined out here because it reads a member of THost, and THost can only be completed after
// TTestItem, which its constructor names. The cast is unchecked, so the parent has to be a THost.
TqcComponentCollection *TTestItem::GetCollectionFromParent(TComponent *AParent)
{
    return &static_cast<THost *>(AParent)->Items;
}

// One entry of the log. A null Item marks a report about the collection as a whole, and the
// defaulted comparison lets entire logs be compared at once.
struct TChange
{
    TqcComponentCollectionItem *Item;
    Integer Action;
    friend bool operator==(const TChange &, const TChange &) = default;
};

class ComponentCollection : public testing::Test
{
protected:
    ComponentCollection()
    {
        Host = new THost(&Form);
        Host->Items.OnChange = [this](TObject *, TqcComponentCollectionItem *Item, Integer A) {
            Changes.push_back({Item, A});
        };
    }
    std::vector<TChange> Changes; // outlives Form, whose end still reports removals
    TComponent Form{nullptr};
    // Owned by Form, so nothing here deletes it. The pointer dangles once a case has freed the
    // host.
    THost *Host;
};

TEST_F(ComponentCollection, SerialNumbersAreNeverReused)
{
    TqcComponentCollectionItem *a = Host->Items.Add();
    TqcComponentCollectionItem *b = Host->Items.Add();
    TqcComponentCollectionItem *c = Host->Items.Add();
    // The collection gives new items the host's owner, not the host. The host is only their
    // parent.
    EXPECT_EQ(a->Owner(), &Form);
    EXPECT_EQ(a->GetParentComponent(), Host);
    EXPECT_EQ((std::vector<Integer>{a->Serial(), b->Serial(), c->Serial()}),
              (std::vector<Integer>{0, 1, 2}));
    b->Free(); // freed by its owner's way: leaves the collection first
    EXPECT_EQ(Host->Items.GetCount(), 2);
    // The removed item had number 1 and two items are left, yet the next number is 3. Neither the
    // gap nor the count is used, so a serial identifies one item for as long as the collection
    // lives.
    EXPECT_EQ(Host->Items.Add()->Serial(), 3);
    EXPECT_EQ(Changes.back(), (TChange{Host->Items.GetItem(2), ccnAdded}));
}

TEST_F(ComponentCollection, ForeignItemsAreRefusedSilently)
{
    auto *foreign = new TOtherItem(&Form);
    // A refusal leaves the item without a collection and raises neither an error nor a report. The
    // item still belongs to Form, which frees it.
    Host->Items.AttachItem(foreign);
    EXPECT_EQ(Host->Items.GetCount(), 0);
    EXPECT_EQ(foreign->Collection(), nullptr);
    EXPECT_TRUE(Changes.empty());
}

TEST_F(ComponentCollection, BatchesReportOnlyForcedEnds)
{
    TqcComponentCollectionItem *a = Host->Items.Add();
    Host->Items.Add();
    Changes.clear();
    Host->Items.BeginUpdate();
    Host->Items.Add();
    a->SetIndex(1);
    // Ending with false drops the report for good: the added item and the move stay in place, but
    // the next batch does not mention them.
    Host->Items.EndUpdate(false);
    EXPECT_TRUE(Changes.empty());
    Host->Items.BeginUpdate();
    Host->Items.Add();
    // Ending with true gives a single report with a null item, however much happened in the batch.
    Host->Items.EndUpdate(true);
    EXPECT_EQ(Changes, (std::vector<TChange>{{nullptr, ccnChanged}}));

    Changes.clear();
    a->SetIndex(a->GetIndex());
    EXPECT_TRUE(Changes.empty());
    // The silent batch had moved the item to 1, so going back to 0 is a real move and is reported.
    // Setting the index it already has, just before, is not.
    a->SetIndex(0);
    EXPECT_EQ(Changes, (std::vector<TChange>{{nullptr, ccnChanged}}));
    // The cast is needed because only TTestItem makes Changed public. With false the report names
    // the item rather than the whole collection.
    static_cast<TTestItem *>(a)->Changed(false);
    EXPECT_EQ(Changes.back(), (TChange{a, ccnChanged}));
}

TEST_F(ComponentCollection, ClearAndDestructionFreeTheItems)
{
    Host->Items.Add();
    Host->Items.Add();
    // The host and its two items, as the form owns all three. After Clear only the host is left.
    EXPECT_EQ(Form.ComponentCount(), 3);
    Changes.clear();
    Host->Items.Clear();
    EXPECT_EQ(Form.ComponentCount(), 1);
    // Clear sends one summary report instead of one removal for each item.
    EXPECT_EQ(Changes, (std::vector<TChange>{{nullptr, ccnChanged}}));
    Host->Items.Add();
    Changes.clear();
    Host->Free(); // the collection frees its item; no events after its end
    EXPECT_EQ(Form.ComponentCount(), 0);
    EXPECT_TRUE(Changes.empty());
}

TEST_F(ComponentCollection, DestroyedComponentsClearTheirLinks)
{
    TqcObjectLink *link = NewObjectLink(Host);
    Host->Free();
    // Freeing the component resets the link's target but not the link, which remains the property
    // of whoever created it.
    EXPECT_EQ(link->Target, nullptr);
    FreeObjectLink(link);
}

TEST(UniqueComponentName, BuildsFromParentClassAndNumber)
{
    TComponent form(nullptr);
    auto *bar = new TComponent(&form);
    bar->SetName(QStringLiteral("Bar1"));
    auto *taken = new TComponent(&form);
    // Takes number 1 in lower case. Component names ignore case, so the first free name in the
    // table below is Bar1TestItem2.
    taken->SetName(QStringLiteral("bar1testitem1"));
    auto *item = new TTestItem(&form);

    struct TCase
    {
        const char *Prefix;
        const char *Base;
        const char *Expected;
    };
    // The name is the parent's name followed by the base. An empty base gives the class name
    // without its T, plus the first free number. A base that starts with a digit is appended to
    // the class name, and characters that are not valid in a name are dropped. The prefix is cut
    // from the class name without regard to case: TTestItem without TTest leaves Item.
    const TCase cases[] = {
        {"", "", "Bar1TestItem2"},
        {"", "2nd", "Bar1TestItem2nd"},
        {"", "My Item!", "Bar1MyItem"},
        {"TTest", "", "Bar1Item1"},
        {"ttest", "7", "Bar1Item7"},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(MakeUniqueComponentName(
                      &form, bar, item, QString::fromLatin1(c.Prefix), QString::fromLatin1(c.Base)),
                  QString::fromLatin1(c.Expected))
            << c.Prefix << "/" << c.Base;
    }
    // The item's own name does not block it.
    item->SetName(QStringLiteral("Bar1TestItem2"));
    EXPECT_EQ(MakeUniqueComponentName(&form, bar, item, {}, {}), QStringLiteral("Bar1TestItem2"));
    // With neither parent nor item there is nothing to put in front, so the base is returned as it
    // is.
    EXPECT_EQ(MakeUniqueComponentName(&form, nullptr, nullptr, {}, QStringLiteral("Plain")),
              QStringLiteral("Plain"));
}

// --- class registries ---

class TA : public TObject
{
    FW_CLASS(TA, TObject)
};
class TB : public TA
{
    FW_CLASS(TB, TA)
};
class TC : public TB
{
    FW_CLASS(TC, TB)
};
// A second branch below TA. It must resolve to TA's entry even though TB is registered as well.
class TSibling : public TA
{
    FW_CLASS(TSibling, TA)
};
class TOutside : public TObject
{
    FW_CLASS(TOutside, TObject)
};
// This class and the next serve only as registered values, so that a lookup's result shows which
// entry was found.
class TX : public TObject
{
    FW_CLASS(TX, TObject)
};
class TY : public TObject
{
    FW_CLASS(TY, TObject)
};

TEST(RegisteredClassList, FindsTheMostDerivedRegisteredAncestor)
{
    // Both orders have to give the same list: the ancestor stands before the descendant however
    // they were registered.
    for (bool descendantFirst : {false, true}) {
        SCOPED_TRACE(descendantFirst ? "B registered first" : "A registered first");
        TqcRegisteredClassList list;
        if (descendantFirst) {
            list.Register(TB::StaticClass(), TY::StaticClass());
            list.Register(TA::StaticClass(), TX::StaticClass());
        } else {
            list.Register(TA::StaticClass(), TX::StaticClass());
            list.Register(TB::StaticClass(), TY::StaticClass());
        }
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.ForClass(0), TA::StaticClass());
        EXPECT_EQ(list.ForClass(1), TB::StaticClass());
        // TC is not registered itself. Both TA and TB are its ancestors, and the nearer one, TB,
        // has to win.
        EXPECT_EQ(list.FindRegisteredClass(TC::StaticClass()), TY::StaticClass());
        EXPECT_EQ(list.FindRegisteredClass(TB::StaticClass()), TY::StaticClass());
        EXPECT_EQ(list.FindRegisteredClass(TSibling::StaticClass()), TX::StaticClass());
        EXPECT_EQ(list.FindRegisteredClass(TOutside::StaticClass()), nullptr);
    }

    TqcRegisteredClassList twice;
    twice.Register(TA::StaticClass(), TX::StaticClass());
    // A later registration for the same class hides the earlier one without replacing it: removing
    // it brings the first back.
    twice.Register(TA::StaticClass(), TY::StaticClass());
    EXPECT_EQ(twice.FindRegisteredClass(TA::StaticClass()), TY::StaticClass());
    twice.Unregister(TA::StaticClass(), TY::StaticClass());
    EXPECT_EQ(twice.FindRegisteredClass(TA::StaticClass()), TX::StaticClass());

    // Not found: the index points at the first registered descendant.
    TqcRegisteredClassList onlyC;
    onlyC.Register(TC::StaticClass(), TX::StaticClass());
    // Starts at a value that cannot be the answer, so the 0 below proves that Find sets the index
    // even when it returns false.
    Integer index = 5;
    EXPECT_FALSE(onlyC.Find(TA::StaticClass(), index));
    EXPECT_EQ(index, 0);
}

TEST(RegisteredClasses, KeepsFirstDescriptionAndSortsWithoutCase)
{
    TqcRegisteredClasses classes;
    classes.Register(TB::StaticClass(), QStringLiteral("beta|hint"));
    // The class is already known, so this description is ignored and the count stays at two. Of
    // the first description only the part before the bar is kept.
    classes.Register(TB::StaticClass(), QStringLiteral("other"));
    classes.Register(TA::StaticClass(), QStringLiteral("Alpha"));
    EXPECT_EQ(classes.GetCount(), 2);
    EXPECT_EQ(classes.GetDescription(0), QStringLiteral("beta"));
    classes.SetKeepSorted(true);
    classes.Register(TC::StaticClass(), QStringLiteral("Gamma"));
    EXPECT_EQ(classes.GetItemClass(0), TA::StaticClass());
    // Shows that case is ignored: by character code the order would be Alpha, Gamma, beta, and
    // index 1 would hold TC. The lookup by class name, in contrast, needs the exact case.
    EXPECT_EQ(classes.GetItemClass(1), TB::StaticClass());
    EXPECT_EQ(classes.FindByClassName(QStringLiteral("TC")), TC::StaticClass());
    EXPECT_EQ(classes.FindByClassName(QStringLiteral("tc")), nullptr);
    classes.Unregister(TB::StaticClass());
    EXPECT_EQ(classes.IndexOfClass(TB::StaticClass()), -1);
}

// --- lists ---

TEST(ComponentList, ReportsChangesAndForgetsFreedComponents)
{
    TqcComponentList list;
    std::vector<std::pair<TComponent *, Integer>> log;
    list.OnListChanged = [&](TObject *, TComponent *c, Integer a) { log.push_back({c, a}); };
    auto *a = new TComponent(nullptr);
    TComponent b(nullptr);
    list.Add(a);
    list.Add(&b);
    list.Extract(&b);
    // The component is freed while still listed. The list notices this, removes the entry and
    // reports clcDeleted, whereas the extracted one left with clcExtracted.
    a->Free();
    EXPECT_EQ(list.Count(), 0);
    const std::vector<std::pair<TComponent *, Integer>> expected{
        {a, clcAdded}, {&b, clcAdded}, {&b, clcExtracted}, {a, clcDeleted}};
    EXPECT_EQ(log, expected);

    log.clear();
    list.BeginUpdate();
    list.Add(&b);
    list.EndUpdate();
    list.BeginUpdate();
    list.Add(&b);
    // The second batch ends without a report, so the log holds only the entry of the first.
    list.EndUpdateSilently();
    EXPECT_EQ(log, (std::vector<std::pair<TComponent *, Integer>>{{nullptr, clcChanged}}));
    log.clear();
    list.Clear();
    EXPECT_EQ(log, (std::vector<std::pair<TComponent *, Integer>>{{nullptr, clcChanged}}));

    // A null entry stays as the platform's list keeps it and leaves without a report.
    log.clear();
    list.Add(nullptr);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Extract(nullptr), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(log.empty());
}

TEST(ComponentList, ADescendantNamingItsItemClassHoldsOnlyThose)
{
    struct TFrameList : TqcComponentList
    {
    protected:
        // Sets the class that entries must have. The plain component fails the test in both Add
        // and Insert, and is skipped without a report.
        TClass GetItemClass() const override { return TqcComponent::StaticClass(); }
    };
    TFrameList list;
    std::vector<std::pair<TComponent *, Integer>> log;
    list.OnListChanged = [&](TObject *, TComponent *c, Integer a) { log.push_back({c, a}); };
    TComponent plain(nullptr);
    TqcComponent accepted(nullptr);
    list.Add(&plain);
    list.Insert(0, &plain);
    list.Add(&accepted);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0), &accepted);
    EXPECT_EQ(log, (std::vector<std::pair<TComponent *, Integer>>{{&accepted, clcAdded}}));
}

TEST(ObjectList, FreesOwnedObjectsOnClear)
{
    struct TTracked : TObject
    {
        explicit TTracked(int *Counter)
            : FCounter(Counter)
        {}
        // Counts destructions, which tells an owning list from a borrowing one without touching
        // freed objects.
        ~TTracked() override { ++*FCounter; }
        int *FCounter;
    };
    int freed = 0;
    {
        TqcObjectList owning(true);
        owning.Add(new TTracked(&freed));
        owning.Add(new TTracked(&freed));
        owning.Clear();
        EXPECT_EQ(freed, 2);
        // Left in the list on purpose: the third count comes from the list's own destructor, not
        // from Clear.
        owning.Add(new TTracked(&freed));
    }
    EXPECT_EQ(freed, 3);
    // Lives on the stack, so a list that freed it would be destroying an object it must not
    // delete. Its own end comes after the last check and is not counted there.
    TTracked kept(&freed);
    {
        TqcObjectList borrowing(false);
        borrowing.Add(&kept);
    }
    EXPECT_EQ(freed, 3);
}

TEST(StringList, SortsByHandlerOrByText)
{
    TqcStringList list;
    list.SetStringList({QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")});
    list.Sort();
    // By character code the capital C would come first, so this order shows that the default
    // comparison ignores case.
    EXPECT_EQ(list.ToStringList(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C")}));
    list.OnCompareItems = [](TqcStringList *l, Integer i1, Integer i2) {
        // The handler receives positions, not texts. Comparing the second with the first reverses
        // the order.
        return l->Strings(i2).compare(l->Strings(i1), Qt::CaseInsensitive);
    };
    list.Sort();
    EXPECT_EQ(list.ToStringList(),
              (QStringList{QStringLiteral("C"), QStringLiteral("b"), QStringLiteral("a")}));
}

class TNamedItem : public TCollectionItem
{
    FW_CLASS(TNamedItem, TCollectionItem)

public:
    using TCollectionItem::TCollectionItem;
    int Key = 0;
    // Reports even when the value is the same, which the handler below uses to raise a change.
    // Writing Key directly reports nothing.
    void SetKey(int Value)
    {
        Key = Value;
        Changed(false);
    }
};

TEST(OwnedInterfacedCollection, SortsOnUpdateWithoutReentry)
{
    TqcOwnedInterfacedCollection items(nullptr, TCollectionItemClass::Of<TNamedItem>());
    items.SortOnUpdate = true;
    items.OnCompareItems = [](TObject *, TCollectionItem *a, TCollectionItem *b) {
        return static_cast<TNamedItem *>(a)->Key - static_cast<TNamedItem *>(b)->Key;
    };
    int changes = 0;
    items.OnChange = [&](TObject *, TCollectionItem *) {
        ++changes;
        // A handler that changes an item must not re-enter the update.
        static_cast<TNamedItem *>(items.Items(0))
            ->SetKey(static_cast<TNamedItem *>(items.Items(0))->Key);
    };
    items.BeginUpdate();
    for (int key : {3, 1, 2}) {
        // Keys are set after Add and without a report, so sorting at the time of adding would see
        // only zeros. The final EndUpdate sorts 3, 1, 2 into 1, 2, 3 and reports once.
        static_cast<TNamedItem *>(items.Add())->Key = key;
    }
    items.EndUpdate();
    EXPECT_EQ(static_cast<TNamedItem *>(items.Items(0))->Key, 1);
    EXPECT_EQ(static_cast<TNamedItem *>(items.Items(2))->Key, 3);
    EXPECT_EQ(changes, 1);
}

} // namespace
