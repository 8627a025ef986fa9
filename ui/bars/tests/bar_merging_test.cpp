// Merging toolbars: where merged links land, sub-menus of one caption merging into each other,
// the unmerge taking away exactly the copies, and the refusals.

#include "ui/bars/model/bar_merging.h"

#include "bar_fixture.h"
#include "ui/bars/model/item_links.h"
#include "ui/common/core/core_services.h"

namespace {

/// The captions of the list's items, joined by commas.
std::string Captions(TqxBarItemLinks *ALinks)
{
    // Joined in list order, so one string comparison checks both which links are there and where
    // they stand. An empty list gives an empty string.
    QStringList result;
    for (Integer i = 0; i < ALinks->Count(); ++i) {
        result.append(ALinks->Links(i)->Item()->Caption());
    }
    return result.join(QLatin1Char(',')).toStdString();
}

// Builders that put a fresh item straight onto a bar, and a merge handler whose answer is a field,
// so a test can change the answer between merges without connecting the handler again.
class BarMergingTest : public TBarFixture
{
public:
    // With the default merge order of 0 the links tie, and a tied link lands behind those already
    // on the target, so tests that leave it out see plain appending.
    TqxBarButton *AddButton(TqxBar *ABar, const QString &ACaption, Integer AMergeOrder = 0)
    {
        auto *item = AddItem(ACaption);
        item->SetMergeOrder(AMergeOrder);
        ABar->ItemLinks()->AddItem(item);
        return item;
    }

    // Sets the merge kind on the item itself, not on its link. A test that needs another kind
    // overwrites it afterwards, as the "Tools" menu does.
    TqxBarSubItem *AddSubItem(TqxBar *ABar, const QString &ACaption)
    {
        auto *item = AddItem<TqxBarSubItem>(ACaption);
        item->MergeKind = mkMergeByCaption;
        ABar->ItemLinks()->AddItem(item);
        return item;
    }

    // Writes only the index and leaves the merge kind as the manager proposed it. The proposed
    // index is overwritten without being read, so whatever link is asked about gets the same
    // place.
    void MergeKindIndex(TqxBarManager *,
                        TqxBarItemLinks *,
                        TqxBarItemLinks *,
                        TqxBarItemLink *,
                        TqxBarItemMergeKind &,
                        Integer &AIndex)
    {
        AIndex = EventIndex;
    }

    // Read when the handler runs, so it has to be set before Merge is called.
    Integer EventIndex = 0;
};

TEST_F(BarMergingTest, AddedLinksLandAfterTheLargestMergeOrderNotAboveTheirOwn)
{
    struct Case
    {
        Integer Order;
        std::string Expected;
    };
    // The target holds orders 10 and 20. Order 15 passes "ten" (10 is not above 15) but not
    // "twenty", and lands between them. Order 10 ties with "ten" and still goes behind it, while 5
    // passes neither and goes first.
    const Case cases[] = {
        {5, "new,ten,twenty"},
        {10, "ten,new,twenty"},
        {15, "ten,new,twenty"},
        {20, "ten,twenty,new"},
        {99, "ten,twenty,new"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Order);
        TqxBar *target = AddBar(QStringLiteral("Target"));
        TqxBar *source = AddBar(QStringLiteral("Source"));
        AddButton(target, QStringLiteral("ten"), 10);
        AddButton(target, QStringLiteral("twenty"), 20);
        AddButton(source, QStringLiteral("new"), c.Order);
        target->Merge(source);
        EXPECT_EQ(Captions(target->ItemLinks()), c.Expected);
        // Taken apart before the bars are freed, so the target's list can be compared with what it
        // held at the start.
        target->Unmerge(source);
        EXPECT_EQ(Captions(target->ItemLinks()), "ten,twenty");
        source->Free();
        target->Free();
    }
}

TEST_F(BarMergingTest, MenusOfOneCaptionMergeAndTheUnmergeTakesAwayOnlyTheCopies)
{
    TqxBar *target = AddBar(QStringLiteral("Main"));
    TqxBar *source = AddBar(QStringLiteral("Child"));
    // A new bar starts hidden. Shown first, the source lets the test see both the hiding by the
    // merge and the return of its visibility with the unmerge.
    source->SetVisible(true);
    TqxBarSubItem *mainFile = AddSubItem(target, QStringLiteral("File"));
    mainFile->ItemLinks()->AddItem(AddItem(QStringLiteral("Open")));
    // A second item with the caption of the first, not the same item: the two menus can only be
    // matched by caption.
    TqxBarSubItem *childFile = AddSubItem(source, QStringLiteral("File"));
    childFile->ItemLinks()->AddItem(AddItem(QStringLiteral("Save")));
    AddButton(source, QStringLiteral("Window"));
    auto *never = AddItem(QStringLiteral("Never"));
    // Keeps this link out of the merge. It stays in the source's own list, as the last check of
    // the test shows.
    never->MergeKind = mkNone;
    source->ItemLinks()->AddItem(never);

    target->Merge(source);
    // "File" is matched by the target's own menu and gets no second link. Only "Window" is new on
    // the bar, at index 1, while "Save" goes down into the target's menu.
    EXPECT_EQ(Captions(target->ItemLinks()), "File,Window");
    EXPECT_EQ(Captions(mainFile->ItemLinks()), "Open,Save");
    EXPECT_FALSE(source->Visible());
    EXPECT_EQ(source->MergeData()->MergedInto, target);
    // A copy names the bar it came from, which sets it apart from the links the target had before.
    EXPECT_EQ(target->ItemLinks()->Links(1)->CreatedByMerging, source);

    target->Unmerge(source);
    EXPECT_EQ(Captions(target->ItemLinks()), "File");
    EXPECT_EQ(Captions(mainFile->ItemLinks()), "Open");
    EXPECT_TRUE(source->Visible());
    EXPECT_EQ(source->MergeData()->MergedInto, nullptr);
    // Merging copies links and moves none, so the source still holds all three, the unmergeable
    // one included.
    EXPECT_EQ(Captions(source->ItemLinks()), "File,Window,Never");
}

TEST_F(BarMergingTest, TheProgramCanMoveOrDropALinkAndAnIndexBeyondTheListSkipsIt)
{
    TqxBar *target = AddBar(QStringLiteral("Target"));
    TqxBar *source = AddBar(QStringLiteral("Source"));
    AddButton(target, QStringLiteral("a"));
    AddButton(target, QStringLiteral("b"));
    AddButton(source, QStringLiteral("new"));
    // Bound to the fixture's method, so the handler sees EventIndex as it stands at each merge.
    Manager->OnMergeItemLink = TqxBarMergeItemLinkEvent(this, &BarMergingTest::MergeKindIndex);
    EventIndex = 0;
    target->Merge(source);
    // By merge order alone the tie at 0 would have put the link last; the index from the handler
    // wins.
    EXPECT_EQ(Captions(target->ItemLinks()), "new,a,b");
    target->Unmerge(source);
    // The target holds two links, so its end is index 2 and 3 lies beyond it; -1 lies before the
    // start. In both cases the link is dropped and no error is raised.
    for (Integer index : {3, -1}) {
        EventIndex = index;
        target->Merge(source);
        EXPECT_EQ(Captions(target->ItemLinks()), "a,b");
        // Needed even though no link came across: merging a bar again into the target it is
        // already merged with raises.
        target->Unmerge(source);
    }
}

TEST_F(BarMergingTest, TheProgramCanMergeAMenuIntoAnyMenuThatTakesItsLinks)
{
    // The child's "Window" menu goes where the program says: into a menu of another caption or
    // merge kind; a place whose item holds no menu takes nothing.
    struct Case
    {
        // Index is the place in the target's list that the handler answers with. The three strings
        // after it are the captions expected on the bar and in its two menus once merged.
        const char *Name;
        Integer Index;
        std::string Target;
        std::string Windows;
        std::string Tools;
    };
    // Index 0 is "Windows", so "Tile" joins "Cascade" there. Index 1 is "Tools", which takes the
    // link in spite of its own mkAdd. Index 2 is the "Close" button, which has no list to merge
    // into, so "Tile" goes nowhere and the bar gains no link either.
    const Case cases[] = {
        {"another caption", 0, "Windows,Tools,Close", "Cascade,Tile", "Options"},
        {"merge kind add", 1, "Windows,Tools,Close", "Cascade", "Options,Tile"},
        {"a button", 2, "Windows,Tools,Close", "Cascade", "Options"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TqxBar *target = AddBar(QStringLiteral("Main"));
        TqxBar *source = AddBar(QStringLiteral("Child"));
        TqxBarSubItem *windows = AddSubItem(target, QStringLiteral("Windows"));
        windows->ItemLinks()->AddItem(AddItem(QStringLiteral("Cascade")));
        TqxBarSubItem *tools = AddSubItem(target, QStringLiteral("Tools"));
        tools->MergeKind = mkAdd;
        tools->ItemLinks()->AddItem(AddItem(QStringLiteral("Options")));
        AddButton(target, QStringLiteral("Close"));
        TqxBarSubItem *window = AddSubItem(source, QStringLiteral("Window"));
        window->ItemLinks()->AddItem(AddItem(QStringLiteral("Tile")));
        // Captures by reference, so it may only stay connected while this pass's case and menu
        // pointer are alive.
        Manager->OnMergeItemLink = [&](TqxBarManager *,
                                       TqxBarItemLinks *,
                                       TqxBarItemLinks *,
                                       TqxBarItemLink *ASource,
                                       TqxBarItemMergeKind &AKind,
                                       Integer &AIndex) {
            // Answers only for the "Window" link; for any other link the manager's proposal
            // stands.
            if (ASource->Item() == window) {
                // "Window" and "Windows" are different captions, so the manager finds no match and
                // has already fallen back to plain adding when it asks. The handler must change
                // both the kind and the index to send the link into a menu.
                EXPECT_EQ(AKind, mkAdd) << "no menu of that caption";
                AKind = mkMergeByCaption;
                AIndex = c.Index;
            }
        };
        target->Merge(source);
        EXPECT_EQ(Captions(target->ItemLinks()), c.Target);
        EXPECT_EQ(Captions(windows->ItemLinks()), c.Windows);
        EXPECT_EQ(Captions(tools->ItemLinks()), c.Tools);
        // The copies now sit in a menu whose caption differs from the source's, so the unmerge
        // cannot find them by looking for the caption again.
        target->Unmerge(source);
        EXPECT_EQ(Captions(windows->ItemLinks()), "Cascade");
        EXPECT_EQ(Captions(tools->ItemLinks()), "Options");
        // Disconnected before the pass ends, since the references it captured end with the pass.
        Manager->OnMergeItemLink = nullptr;
        source->Free();
        target->Free();
    }
}

TEST_F(BarMergingTest, RefusedMergesRaiseAndChangeNothing)
{
    TqxBar *a = AddBar(QStringLiteral("A"));
    TqxBar *b = AddBar(QStringLiteral("B"));
    TqxBar *c = AddBar(QStringLiteral("C"));
    AddButton(b, QStringLiteral("x"));
    // Sets the state the refusals need: A has a merged bar, B is merged, and C is free of both.
    a->Merge(b);
    struct Case
    {
        const char *Name;
        std::function<void()> Run;
        const char16_t *Message;
    };
    // The cases share the same three bars and can run in this order only because a refused call
    // leaves no trace.
    const Case cases[] = {
        {"into a merged bar",
         [&] { b->Merge(c); },
         u"You cannot merge a toolbar with a toolbar that is already merged"},
        {"with itself", [&] { a->Merge(a); }, u"You cannot merge with the specified toolbar"},
        {"with nothing",
         [&] { a->Merge(nullptr); },
         u"You cannot merge with the specified toolbar"},
        {"twice", [&] { a->Merge(b); }, u"The 'B' toolbar is already merged with the 'A' toolbar"},
        {"a bar with merged bars", [&] { c->Merge(a); }, u"The 'A' toolbar has merged toolbars"},
        {"unmerge itself", [&] { a->Unmerge(a); }, u"You cannot unmerge the specified toolbar"},
        {"unmerge from another",
         [&] { c->Unmerge(b); },
         u"The 'B' toolbar is not merged with the 'C' toolbar"},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.Name);
        try {
            item.Run();
            // A non-fatal failure, so the state checks below still run for a call that wrongly
            // went through.
            ADD_FAILURE() << "no error";
        } catch (const EqxException &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf16(item.Message));
        }
        // Checked after each case: a refusal has to come before the first change. A second "x"
        // here would mean that the repeated merge had copied its links before raising.
        EXPECT_EQ(Captions(a->ItemLinks()), "x");
        EXPECT_EQ(b->MergeData()->MergedInto, a);
    }
    // A bar that is not merged at all is quietly left alone.
    EXPECT_NO_THROW(a->Unmerge(c));
}

TEST_F(BarMergingTest, MergingIntoASecondTargetLeavesTheFirst)
{
    TqxBar *first = AddBar(QStringLiteral("First"));
    TqxBar *second = AddBar(QStringLiteral("Second"));
    TqxBar *source = AddBar(QStringLiteral("Source"));
    source->SetVisible(true);
    AddButton(source, QStringLiteral("x"));
    first->Merge(source);
    // Unlike a repeated merge into the same target, this is no error: the source is first taken
    // out of the old target, links and entry both.
    second->Merge(source);
    EXPECT_EQ(first->ItemLinks()->Count(), 0);
    EXPECT_EQ(first->MergeData()->MergedBars.Count(), 0);
    EXPECT_EQ(Captions(second->ItemLinks()), "x");
    // Null is accepted here, though Merge raises on it. The first merge had already hidden the
    // source when the second began, so taking the hidden state of that moment as the one to
    // restore would leave the bar hidden.
    second->Unmerge(nullptr);
    // The visibility from before the first merge comes back.
    EXPECT_TRUE(source->Visible());
}

TEST_F(BarMergingTest, AMergeOnlyTargetGoesWithItsLastMergedBarUnlessItKeepsItself)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        TqxBar *target = AddBar(QStringLiteral("Target"));
        // Marks the target as a bar that exists only to take merges, the kind that goes once it is
        // empty.
        target->MergeData()->CreatedByMerging = true;
        target->KeepWhenEmpty = keep;
        target->SetVisible(true);
        TqxBar *one = AddBar(QStringLiteral("One"));
        TqxBar *two = AddBar(QStringLiteral("Two"));
        AddButton(one, QStringLiteral("x"));
        AddButton(two, QStringLiteral("y"));
        target->Merge(one);
        target->Merge(two);
        // Counted when all three bars exist, so a drop by one below can only come from this call.
        const Integer barCount = Manager->Bars()->Count();
        // Without KeepWhenEmpty this call deletes the target, and the pointer must not be used
        // afterwards. That is why only the keeping branch looks at the target or frees it.
        UnmergeBarsOfManager(target, Manager, true);
        if (keep) {
            EXPECT_EQ(Manager->Bars()->Count(), barCount);
            EXPECT_FALSE(target->Visible());
            EXPECT_TRUE(target->Hidden());
            target->Free();
        } else {
            EXPECT_EQ(Manager->Bars()->Count(), barCount - 1);
        }
        one->Free();
        two->Free();
    }
}

TEST_F(BarMergingTest, SavedMergesComeBackAfterTheyWereTakenApart)
{
    TqxBar *target = AddBar(QStringLiteral("Target"));
    TqxBar *source = AddBar(QStringLiteral("Source"));
    AddButton(source, QStringLiteral("x"));
    target->Merge(source);
    // Saving has to come before the unmerge, which empties the list of merged bars that there is
    // to save.
    SaveBarMerges(target);
    target->Unmerge(nullptr);
    EXPECT_EQ(target->ItemLinks()->Count(), 0);
    RemergeSavedBars(target);
    EXPECT_EQ(Captions(target->ItemLinks()), "x");
    // Putting the merges back uses up the saved entries, so a later remerge does not repeat them.
    EXPECT_EQ(target->MergeData()->GetSavedBarCount(), 0);
}

TEST_F(BarMergingTest, ASavedBarFreedBeforeItsRemergeIsForgotten)
{
    TqxBar *target = AddBar(QStringLiteral("Target"));
    AddButton(target, QStringLiteral("t"));
    TqxBar *kept = AddBar(QStringLiteral("Kept"));
    AddButton(kept, QStringLiteral("k"));
    TqxBar *going = AddBar(QStringLiteral("Going"));
    AddButton(going, QStringLiteral("g"));
    target->Merge(kept);
    target->Merge(going);
    // Customizing takes the merges apart and keeps them to put back; a bar goes meanwhile.
    UnmergeAllBars(Manager, nullptr, true);
    ASSERT_EQ(target->MergeData()->GetSavedBarCount(), 2);
    // The freed bar has to take its saved entry along, or the remerge below would reach a bar that
    // is gone.
    going->Free();
    EXPECT_EQ(target->MergeData()->GetSavedBarCount(), 1);
    RemergeBars(Manager);
    EXPECT_EQ(Captions(target->ItemLinks()), "t,k");
    EXPECT_EQ(target->MergeData()->MergedBars.Count(), 1);
}

TEST_F(BarMergingTest, CustomizingTakesTheManagersMergesApartAndPutsThemBack)
{
    // A bar merged into another of the same manager, and a bar that exists only to take merges.
    TqxBar *target = AddBar(QStringLiteral("Target"));
    TqxBar *own = AddBar(QStringLiteral("Own"));
    AddButton(target, QStringLiteral("t"));
    AddButton(own, QStringLiteral("o"));
    own->SetVisible(true);
    target->Merge(own);
    TqxBar *holder = AddBar(QStringLiteral("Holder"));
    // Such a bar would normally be deleted with its last merged bar; here it has to survive to be
    // merged into again.
    holder->MergeData()->CreatedByMerging = true;
    holder->SetVisible(true);
    TqxBar *held = AddBar(QStringLiteral("Held"));
    AddButton(held, QStringLiteral("h"));
    holder->Merge(held);
    ASSERT_EQ(Captions(target->ItemLinks()), "t,o");
    ASSERT_FALSE(own->Visible());
    const Integer barCount = Manager->Bars()->Count();

    UnmergeAllBars(Manager, nullptr, true);
    EXPECT_EQ(Captions(target->ItemLinks()), "t");
    EXPECT_EQ(own->MergeData()->MergedInto, nullptr);
    // The manager's own bar shows as it was before the merge; the holder stays, emptied.
    EXPECT_TRUE(own->Visible());
    EXPECT_EQ(Manager->Bars()->Count(), barCount);
    EXPECT_EQ(holder->ItemLinks()->Count(), 0);
    // The holder was spared without the option being left switched on, so a later ordinary unmerge
    // can still remove it.
    EXPECT_FALSE(holder->KeepWhenEmpty);

    RemergeBars(Manager);
    EXPECT_EQ(Captions(target->ItemLinks()), "t,o");
    EXPECT_FALSE(own->Visible());
    EXPECT_EQ(Captions(holder->ItemLinks()), "h");
    // The holder was emptied in between, and the remerge must not leave it marked as hidden.
    EXPECT_FALSE(holder->Hidden());
    EXPECT_EQ(target->MergeData()->GetSavedBarCount(), 0);
}

TEST_F(BarMergingTest, FreeingAMergedBarTakesItsMergeApart)
{
    TqxBar *target = AddBar(QStringLiteral("Target"));
    TqxBar *source = AddBar(QStringLiteral("Source"));
    AddButton(source, QStringLiteral("x"));
    target->Merge(source);
    // Freed while still merged: the target has to lose both the copied link and its entry for the
    // bar, or it would keep pointers to a freed one.
    source->Free();
    EXPECT_EQ(target->MergeData()->MergedBars.Count(), 0);
    EXPECT_EQ(target->ItemLinks()->Count(), 0);
    // With nothing merged any more, a null unmerge does nothing and does not raise.
    EXPECT_NO_THROW(target->Unmerge(nullptr));
}

TEST_F(BarMergingTest, ASubMenuSharedByBothBarsIsLeftAsItIs)
{
    TqxBar *target = AddBar(QStringLiteral("Menu"));
    TqxBar *source = AddBar(QStringLiteral("Context"));
    TqxBarSubItem *file = AddSubItem(target, QStringLiteral("File"));
    file->ItemLinks()->AddItem(AddItem(QStringLiteral("Open")));
    file->ItemLinks()->AddItem(AddItem(QStringLiteral("Save")));
    // The very same item, not another menu of that caption. It matches itself, and merging its
    // list into itself would double the links to "Open,Save,Open,Save".
    source->ItemLinks()->AddItem(file);

    target->Merge(source);
    EXPECT_EQ(Captions(target->ItemLinks()), "File");
    EXPECT_EQ(Captions(file->ItemLinks()), "Open,Save");
    target->Unmerge(source);
    EXPECT_EQ(Captions(file->ItemLinks()), "Open,Save");
}

} // namespace
