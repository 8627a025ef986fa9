/*
 * Exercises the link lists behind menus and toolbars: which links show and in what order, where
 * groups begin, how use counts shorten a menu, how keys find a link, and how links are copied,
 * stored and read back. The first fixture works on the list of one sub item; its helper makes an
 * item for a caption, links it and returns the link pointers the tests then change. The second
 * fixture names its buttons, because stored links refer to items by name, and passes a toolbar's
 * links through an in-memory ini store. Tests that go through a case table rebuild or reset their
 * list for each case, so one case does not colour the next.
 */
#include "bar_fixture.h"
#include "platform/fw/ini_files.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/core_services.h"

#include <string>
#include <vector>

namespace {

// Fixture around a single sub item. Links is only a pointer taken from Menu, so neither is
// released here and Links must not be used once Menu is gone.
class LinkTest : public TBarFixture
{
protected:
    LinkTest()
    {
        Menu = AddItem<TqxBarSubItem>(QStringLiteral("File"));
        Links = Menu->ItemLinks();
    }

    /// Links to new buttons (or separators, for captions starting with "-").
    std::vector<TqxBarItemLink *> AddLinks(const QStringList &ACaptions)
    {
        std::vector<TqxBarItemLink *> links;
        for (const QString &caption : ACaptions) {
            // The two branches yield pointers to different item classes, so one is cast to the
            // common base to give the conditional expression a single type. A separator keeps its
            // whole caption, dash included, which lets expectations tell "-a" from "-b".
            TqxBarItem *item = caption.startsWith(u'-')
                                   ? static_cast<TqxBarItem *>(AddItem<TqxBarSeparator>(caption))
                                   : AddItem(caption);
            // Links come back in caption order, so links[i] belongs to ACaptions[i]. The pointers
            // stop being useful once the list is cleared.
            links.push_back(Links->AddItem(item));
        }
        return links;
    }

    QStringList ShownCaptions() const
    {
        QStringList captions;
        // Walks the shown list, not the stored one, so links that are hidden or dropped as surplus
        // are absent and the order is the one on display.
        for (Integer i = 0; i < Links->GetShownCount(); ++i) {
            captions << Links->GetShownLink(i)->Item()->Caption();
        }
        return captions;
    }

    TqxBarSubItem *Menu = nullptr;
    TqxBarItemLinks *Links = nullptr;
};

TEST_F(LinkTest, HiddenLinksAreUsableButNotShowableAndNeverItemsAreNotEvenUsable)
{
    auto links = AddLinks({QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save")});
    // The two ways of hiding differ: this hides one link in its place, while ivNever on the item
    // takes the link out of the usable count too. New and Open are therefore usable (2), and New
    // alone is showable (1).
    links[1]->SetVisible(false);
    links[2]->Item()->SetVisible(ivNever);
    EXPECT_EQ(Links->GetUsableCount(), 2);
    EXPECT_EQ(Links->GetShowableCount(), 1);
    EXPECT_EQ(ShownCaptions(), QStringList{QStringLiteral("New")});
    // A link outside a list reports index -1 there, while New, the first one shown, reports 0.
    EXPECT_EQ(links[1]->GetShowableIndex(), -1);
    EXPECT_EQ(links[0]->GetShownIndex(), 0);
}

TEST_F(LinkTest, SurplusSeparatorItemsAreNotShown)
{
    AddLinks({QStringLiteral("New"),
              QStringLiteral("-a"),
              QStringLiteral("-b"),
              QStringLiteral("Open"),
              QStringLiteral("-c")});
    // Of the neighbours "-a" and "-b" the later one stays, and "-c" goes because no link follows
    // it. Five links thus leave three shown.
    EXPECT_EQ(ShownCaptions(),
              (QStringList{QStringLiteral("New"), QStringLiteral("-b"), QStringLiteral("Open")}));
    // While customizing every separator shows, so it can be moved.
    Manager->SetIsCustomizing(true);
    // The shown list is rebuilt explicitly after the switch to customizing, so that the count
    // below reflects the new mode and takes in all five links.
    Links->RebuildLists();
    EXPECT_EQ(Links->GetShownCount(), 5);
}

TEST_F(LinkTest, TheEffectiveGroupStartFollowsTheShownLinks)
{
    // Stored is the group flag set on each link and Expected the flag in effect once hidden links
    // and separator items are taken into account. The vectors of a case run parallel to Captions.
    struct Case
    {
        const char *Name;
        std::vector<bool> Stored;
        std::vector<bool> Visible;
        QStringList Captions;
        std::vector<bool> Expected;
    };
    const Case cases[] = {
        {"the first shown link never starts a group",
         {true, false},
         {true, true},
         {QStringLiteral("A"), QStringLiteral("B")},
         {false, false}},
        {"a plain group start",
         {false, true},
         {true, true},
         {QStringLiteral("A"), QStringLiteral("B")},
         {false, true}},
        {"a hidden link passes its group start on",
         {false, true, false},
         {true, false, true},
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
         {false, false, true}},
        {"hiding the link before the first shown one leaves no separator",
         {false, true},
         {false, true},
         {QStringLiteral("A"), QStringLiteral("B")},
         {false, false}},
        {"no second mark right after a separator item",
         {false, false, true},
         {true, true, true},
         {QStringLiteral("A"), QStringLiteral("-s"), QStringLiteral("B")},
         {false, false, false}},
    };
    for (const Case &c : cases) {
        Links->Clear();
        auto links = AddLinks(c.Captions);
        // Flags go onto all links before any result is read, because the effective start of one
        // link depends on the visibility of those before it.
        for (size_t i = 0; i < links.size(); ++i) {
            links[i]->SetBeginGroup(c.Stored[i]);
            links[i]->SetVisible(c.Visible[i]);
        }
        std::vector<bool> actual;
        for (TqxBarItemLink *link : links) {
            // A hidden link always yields false here. In the third case B is hidden with its flag
            // set, so the result is false for B and true for C, although C has no flag of its own.
            actual.push_back(link->GetShownIndex() >= 0 && link->GetBeginGroup());
        }
        EXPECT_EQ(actual, c.Expected) << c.Name;
    }
}

TEST_F(LinkTest, RecentLinkCountFollowsTheUseCounts)
{
    // Use counts matter only in recent-items mode, which this style has; the standard style does
    // not shorten the list.
    Manager->SetStyle(bmsOffice11);
    struct Case
    {
        std::vector<Integer> UseCounts;
        Integer Percents;
        Integer Expected;
    };
    // The result is how many links stay in the short menu, or -1 when nothing is cut. With 5, 5,
    // 5, 5 three links hold 15 of 20 uses, 75 percent, so all four are needed and the answer is
    // -1, not 4. With 10, 10, 1, 0 the first two hold 20 of 21, about 95.2 percent, and the third
    // is still expected to stay.
    const Case cases[] = {
        {{10, 10, 1, 0}, 95, 3},
        {{5, 5, 5, 5}, 95, -1},
        {{10, 0, 0, 0}, 50, 1},
        {{10, 10, 10, 0}, 95, 3},
    };
    for (const Case &c : cases) {
        Links->Clear();
        auto links = AddLinks(
            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
        Manager->SetMostRecentItemsPercents(c.Percents);
        // The recent order is the order of the links; each gets its count.
        for (size_t i = 0; i < links.size(); ++i) {
            links[i]->SetRecentIndex(Integer(i));
            links[i]->SetUseCount(c.UseCounts[i]);
        }
        EXPECT_EQ(Links->CalcRecentLinkCount(), c.Expected) << c.UseCounts[0] << c.Percents;
    }
    // Outside recent-items mode every link shows.
    Links->SetUseRecentItems(false);
    // The links still carry the counts 10, 10, 10, 0 of the last case, which gave 3 a moment ago,
    // so the change to -1 comes from the switch alone.
    EXPECT_EQ(Links->CalcRecentLinkCount(), -1);
}

TEST_F(LinkTest, AShownLimitShowsTheMostRecentLinksInTheirOwnOrder)
{
    Manager->SetStyle(bmsOffice11);
    auto links = AddLinks({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    // Each call puts its link at the front of the recent order, so C and then A leave the order A,
    // C, B. A limit of 2 therefore drops B, although B stands second in the list.
    links[2]->BringToRecentFront(true);
    links[0]->BringToRecentFront(true);
    Links->SetShownLimit(2);
    EXPECT_EQ(ShownCaptions(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    Links->RestoreShownLimit();
    EXPECT_EQ(Links->GetShownCount(), 3);
    // Outside recent-items mode a limit shows everything.
    Manager->SetStyle(bmsStandard);
    Links->SetShownLimit(1);
    EXPECT_EQ(Links->GetShownCount(), 3);
}

TEST_F(LinkTest, LinksNotMostRecentlyUsedWaitAtTheEndOfTheRecentOrder)
{
    Manager->SetStyle(bmsOffice11);
    auto links = AddLinks({QStringLiteral("A"), QStringLiteral("B")});
    // Clearing the mark sets the use count to 0 and moves the link behind B in the recent order. B
    // was not touched and still has the count the manager gives to a new link.
    links[0]->SetMostRecentlyUsed(false);
    EXPECT_EQ(links[0]->UseCount(), 0);
    EXPECT_EQ(links[0]->GetRecentIndex(), 1);
    EXPECT_EQ(links[1]->UseCount(), Manager->MostRecentlyUsedUseCount());
    // A single use counts up from 0 to 1 and brings the link back to the front of the recent
    // order.
    links[0]->NoteUsage();
    EXPECT_EQ(links[0]->GetRecentIndex(), 0);
    EXPECT_EQ(links[0]->UseCount(), 1);
}

TEST_F(LinkTest, AcceleratorsMatchTheMarkedCharacter)
{
    struct Case
    {
        const char *Caption;
        Word Key;
        Integer Shift;
        bool Expected;
    };
    // Shift is tolerated with a letter but not with a digit, Alt is tolerated and Ctrl rules a
    // match out. Letters match without regard to case, as 'X' finds "E&xit". A doubled ampersand
    // is plain text and marks nothing, so "Save && Exit" has no accelerator, and neither has a
    // caption whose ampersand comes last.
    const Case cases[] = {
        {"&1 Recent", '1', 0, true},
        {"&1 Recent", '1', AccelShift, false},
        {"&Open", 'O', 0, true},
        {"&Open", 'O', AccelShift, true},
        {"&Open", 'O', AccelAlt, true},
        {"&Open", 'O', AccelCtrl, false},
        {"&Open", 'P', 0, false},
        {"Save && E&xit", 'X', 0, true},
        {"Save && Exit", 'E', 0, false},
        {"Tail&", 'L', 0, false},
    };
    auto links = AddLinks({QStringLiteral("x")});
    for (const Case &c : cases) {
        // One link serves all cases and only its item's caption changes, so the match has to
        // follow the current caption and not one remembered from before.
        links[0]->Item()->SetCaption(QString::fromLatin1(c.Caption));
        EXPECT_EQ(links[0]->MatchesAccelerator(c.Key, c.Shift), c.Expected)
            << c.Caption << " " << c.Key << " " << c.Shift;
    }
}

TEST_F(LinkTest, UserValuesOverrideTheItemPerPlace)
{
    auto links = AddLinks({QStringLiteral("&Open")});
    TqxBarItemLink *link = links[0];
    link->SetUserCaption(QStringLiteral("Open &File"));
    EXPECT_TRUE(link->UserDefine().Contains(udCaption));
    EXPECT_EQ(link->GetDisplayCaption(), QStringLiteral("Open &File"));
    // Emptying the set of user values also discards the stored caption, and the link then shows
    // its item's caption again. The set and the values must stay in step.
    link->SetUserDefine({});
    EXPECT_TRUE(link->UserCaption().isEmpty());
    EXPECT_EQ(link->GetDisplayCaption(), QStringLiteral("&Open"));
    // An edit's own width is no user value; a button's width is none the link starts from.
    struct Case
    {
        TqxBarItem *Item;
        Integer Shown;
        bool Marked;
    };
    const Case cases[] = {{AddItem<TqxBarEdit>(QStringLiteral("Find")), 80, false},
                          {AddItem(QStringLiteral("Play")), 0, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Item->Caption().toStdString());
        TqxBarItemLink *sized = Links->AddItem(c.Item);
        // The link exists before the item gets its width, so the edit's link must follow the item
        // to report 80, while the button's link stays at 0. Setting 80 on the link is then no
        // change for the edit but a real one for the button; 120 differs from both and is shown
        // for both.
        c.Item->SetWidth(80);
        EXPECT_EQ(sized->GetDisplayWidth(), c.Shown);
        sized->SetUserWidth(80);
        EXPECT_EQ(sized->UserDefine().Contains(udWidth), c.Marked);
        sized->SetUserWidth(120);
        EXPECT_EQ(sized->GetDisplayWidth(), 120);
    }
}

TEST_F(LinkTest, ShortcutsGoToTheFirstUsableLinkThatTakesThem)
{
    const TShortCut key = TextToShortCut(QStringLiteral("Ctrl+S"));
    std::vector<std::string> log;
    auto links = AddLinks({QStringLiteral("Disabled"),
                           QStringLiteral("Hidden"),
                           QStringLiteral("First"),
                           QStringLiteral("Second")});
    for (TqxBarItemLink *link : links) {
        link->Item()->SetShortCut(key);
        const std::string name = link->Item()->Caption().toStdString();
        // The name is captured by value because the local variable ends with each round, while the
        // log is shared by reference and outlives the two calls that can write to it.
        link->Item()->OnClick = [&log, name](TObject *) { log.push_back(name); };
    }
    links[0]->Item()->SetEnabled(false);
    links[1]->Item()->SetVisible(ivNever);
    // All four items carry the same shortcut. The disabled and the never visible one are passed
    // over, First takes the key, and the search stops there, so Second does not appear in the log.
    // A shortcut of 0 means no key and is not handled.
    EXPECT_TRUE(Links->HandleShortCut(key));
    EXPECT_EQ(log, std::vector<std::string>{"First"});
    EXPECT_FALSE(Links->HandleShortCut(0));
}

TEST_F(LinkTest, SelectableWalksWrapAndEnd)
{
    auto links = AddLinks({QStringLiteral("&A"), QStringLiteral("Label"), QStringLiteral("&B")});
    // The second link is given a label in place of its button, so the list holds one link that an
    // ordinary walk must step over.
    links[1]->SetItem(AddItem<TqxBarLabel>(QStringLiteral("Label")));
    TCustomqxBarControl *window = Links->AttachBarControl();
    ASSERT_NE(window, nullptr);
    window->CreateItemControls();
    // The links are read again by index once the window and its item controls exist, so the checks
    // below compare against what the list holds now.
    links = {Links->Links(0), Links->Links(1), Links->Links(2)};

    EXPECT_EQ(Links->GetFirstSelectableLink(), links[0]);
    EXPECT_EQ(Links->GetLastSelectableLink(), links[2]);
    // With false the walk steps over the label, from A to B, and wraps from B to A; with true it
    // stops at the label. Without a starting link it begins at the first selectable one.
    EXPECT_EQ(Links->GetNextSelectableLink(links[0], false), links[2]);
    EXPECT_EQ(Links->GetNextSelectableLink(links[2], false), links[0]);
    EXPECT_EQ(Links->GetNextSelectableLink(links[0], true), links[1]);
    EXPECT_EQ(Links->GetPrevSelectableLink(links[0], false), links[2]);
    EXPECT_EQ(Links->GetNextSelectableLink(nullptr, false), links[0]);
    // With one selectable link a walk from it comes back to it and ends.
    links[2]->Item()->SetVisible(ivNever);
    EXPECT_EQ(Links->GetNextSelectableLink(links[0], false), nullptr);

    // B's item was made never visible above, so its key finds nothing although its caption still
    // marks that letter. A is found as before.
    EXPECT_EQ(Links->FindAccelLink('A', AccelAlt, nullptr), links[0]);
    EXPECT_EQ(Links->FindAccelLink('B', 0, nullptr), nullptr);
    Links->FreeBarControl();
}

TEST_F(LinkTest, MovingALinkOutOfRangeMovesNothing)
{
    auto links = AddLinks({QStringLiteral("A"), QStringLiteral("B")});
    // Index 5 does not exist in a list of two. The move is refused, not cut down to the last
    // place, which would have brought B to index 0.
    Links->MoveLink(0, 5);
    EXPECT_EQ(Links->Links(0), links[0]);
    Links->MoveLink(1, 0);
    EXPECT_EQ(Links->Links(0), links[1]);
}

TEST_F(LinkTest, LinksLeaveWithTheirItemAndEventsTellTheManager)
{
    std::vector<std::string> log;
    Manager->OnItemLinkAdd = [&log](TqxBarManager *, TqxBarItemLink *) { log.push_back("add"); };
    Manager->OnItemLinkDelete
        = [&log](TqxBarManager *, TqxBarItemLink *) { log.push_back("delete"); };
    auto links = AddLinks({QStringLiteral("A")});
    TqxBarItem *item = links[0]->Item();
    // The same item may be linked twice in one list, and each link is reported on its own. Freeing
    // the item then removes both links, which gives two deletes after the two adds.
    Links->AddItem(item);
    EXPECT_EQ(item->GetLinkCount(), 2);
    item->Free();
    EXPECT_EQ(Links->Count(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"add", "add", "delete", "delete"}));
}

TEST_F(LinkTest, StoredNamesResolveToItemsAndUnknownNamesDropTheirLinks)
{
    TqxBarButton *open = AddItem(QStringLiteral("Open"));
    open->SetName(QStringLiteral("qxBarButtonOpen"));
    // The link starts without an item and carries only a name, as after loading. Resolving looks
    // the name up without regard to case and removes a link whose name finds no item.
    TqxBarItemLink *known = Links->AddLink();
    known->LoadedItemName = QStringLiteral("qxbarbuttonopen");
    TqxBarItemLink *unknown = Links->AddLink();
    unknown->LoadedItemName = QStringLiteral("qxBarButtonGone");
    Links->ResolveLoadedItems();
    ASSERT_EQ(Links->Count(), 1);
    EXPECT_EQ(Links->Links(0)->Item(), open);
}

TEST_F(LinkTest, ACopyMadeWhileItsListsOwnerIsUpdatedTakesThisFormsItemOfTheSameName)
{
    // The source link lives on another form with a manager of its own.
    TOwnedPtr<TForm> otherForm(new TForm(nullptr));
    auto *otherManager = new TqxBarManager(otherForm.get());
    auto *foreign = new TqxBarButton(otherForm.get());
    foreign->SetName(QStringLiteral("qxBarButtonCut"));
    TqxBarItemLink *source = otherManager->Bars()->Add()->ItemLinks()->AddItem(foreign);
    TqxBarButton *own = AddItem(QStringLiteral("Cut"));
    // Both buttons share one name on different forms, which is the only thing that lets the copy
    // find its counterpart here.
    own->SetName(QStringLiteral("qxBarButtonCut"));
    TqxBar *bar = AddBar(QStringLiteral("Edit"));

    struct Case
    {
        const char *Name;
        TComponent *Updated;
        TqxBarItemLinks *Target;
        TqxBarItem *Expected;
    };
    // The first case is the control: with no update running, the copy keeps the foreign item. In
    // the others the manager, the bar or the sub item that owns the list is being updated, and
    // each of these alone is enough to swap in the form's own button.
    const Case cases[] = {
        {"nothing updated", nullptr, bar->ItemLinks(), foreign},
        {"the manager", Manager, bar->ItemLinks(), own},
        {"the bar", bar, bar->ItemLinks(), own},
        {"the sub item", Menu, Links, own},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TqxBarItemLink *copy = c.Target->AddLink();
        if (c.Updated != nullptr) {
            // The state has to be on while Assign runs and is ended right after it, so it does not
            // carry over into the next case.
            c.Updated->Updating();
        }
        copy->Assign(source);
        if (c.Updated != nullptr) {
            c.Updated->Updated();
        }
        EXPECT_EQ(copy->Item(), c.Expected);
        copy->Free();
    }
}

TEST_F(LinkTest, ANewItemThatTheListRefusesLeavesNeitherItemNorLink)
{
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    TqxBarItemLinks *links = bar->ItemLinks();
    const Integer linkCount = links->Count();
    const Integer itemCount = Manager->GetItemCount();
    try {
        // The list is handed a class and makes the item itself, so a refusal has two things to
        // undo. The exception must leave both the link count and the manager's item count where
        // they were.
        links->AddNewItem(TqxBarSeparator::StaticClass());
        ADD_FAILURE() << "a separator was placed on a toolbar";
    } catch (const EqxException &e) {
        // The message is compared with the resource string, not with fixed text, so the check does
        // not depend on the language in use.
        EXPECT_EQ(e.Message(), GetLocalizedResString(&qxSBAR_CANTPLACESEPARATOR));
    }
    EXPECT_EQ(links->Count(), linkCount);
    EXPECT_EQ(Manager->GetItemCount(), itemCount);
    // The same list takes an item it accepts.
    TqxBarItemLink *link = links->AddNewItem(TqxBarButton::StaticClass());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(links->Count(), linkCount + 1);
    EXPECT_EQ(Manager->GetItemCount(), itemCount + 1);
}

TEST_F(LinkTest, ItemOptionsInheritFromTheParentMenu)
{
    EXPECT_TRUE(Links->GetShowShortCuts());
    EXPECT_FALSE(Links->GetShowDescriptions());
    Links->ItemOptions()->SetShowShortCuts(false);
    EXPECT_FALSE(Links->GetShowShortCuts());
    EXPECT_TRUE(Links->ItemOptions()->IsOptionAssigned(ioShowShortCuts));
    // A set option is held as assigned and hides the inherited one. Emptying the assigned set
    // uncovers the inherited value, which is true.
    Links->ItemOptions()->SetAssignedValues({});
    EXPECT_TRUE(Links->GetShowShortCuts());
}

} // namespace

namespace {

// Fixture for storing and reading back links. The four buttons exist in the manager without being
// linked, and Bar starts empty, so each test decides which links the list holds before it reads or
// writes.
class LinkLayoutTest : public TBarFixture
{
protected:
    LinkLayoutTest()
        : Store(new TMemIniFile(QString()))
    {
        for (const char *name : {"New", "Open", "Save", "Export"}) {
            TqxBarButton *item = AddItem(QString::fromLatin1(name));
            item->SetName(QStringLiteral("qxBarButton") + QString::fromLatin1(name));
        }
        Bar = AddBar(QStringLiteral("File"));
    }

    TqxBarItem *Item(const char *AName) const
    {
        return Manager->FindItemByName(QStringLiteral("qxBarButton") + QString::fromLatin1(AName));
    }

    QStringList Names() const
    {
        QStringList names;
        // Walks the stored links, not the shown ones, so a link read back as hidden still appears
        // in the result.
        for (Integer i = 0; i < Bar->ItemLinks()->Count(); ++i) {
            names << Bar->ItemLinks()->Links(i)->Item()->Caption();
        }
        return names;
    }

    TOwnedPtr<TMemIniFile> Store;
    TqxBar *Bar = nullptr;
};

TEST_F(LinkLayoutTest, StoredLinksReadBackWithTheirPlacementValues)
{
    TqxBarItemLinks *links = Bar->ItemLinks();
    links->AddItem(Item("New"));
    TqxBarItemLink *open = links->AddItem(Item("Open"));
    open->SetBeginGroup(true);
    open->SetUserCaption(QStringLiteral("Open &File"));
    open->SetPosition(ipContinuesRow);
    open->SetVisible(false);
    // This item has no name to be found by again, so its link is left out and the stored count is
    // 2 for three links. The default of -1 would expose a missing count.
    links->AddItem(AddItem(QStringLiteral("Unnamed")));
    links->WriteLayout(Store.get(), QStringLiteral("Form.BarManager.Bar0"), QStringLiteral("."));
    EXPECT_EQ(Store->ReadInteger(
                  QStringLiteral("Form.BarManager.Bar0"), QStringLiteral("ItemLinkCount"), -1),
              2);

    links->Clear();
    // Save is in the list but not in the store. Reading replaces the list's contents, so Save must
    // be gone afterwards.
    links->AddItem(Item("Save"));
    links->ReadLayout(Store.get(), QStringLiteral("Form.BarManager.Bar0"), QStringLiteral("."), {});
    ASSERT_EQ(Names(), (QStringList{QStringLiteral("New"), QStringLiteral("Open")}));
    TqxBarItemLink *read = links->Links(1);
    // The stored flag is read, because the link is hidden and the effective group start depends on
    // what is shown.
    EXPECT_TRUE(read->StoredBeginGroup());
    EXPECT_EQ(read->GetDisplayCaption(), QStringLiteral("Open &File"));
    EXPECT_EQ(read->Position(), ipContinuesRow);
    EXPECT_FALSE(read->Visible());
}

TEST_F(LinkLayoutTest, NewItemsKeepTheirPlaceBehindTheLinkTheyFollowed)
{
    // The store knows New and Open; Save and Export came with a newer program.
    TqxBarItemLinks *links = Bar->ItemLinks();
    links->AddItem(Item("Open"));
    links->AddItem(Item("New"));
    links->WriteLayout(Store.get(), QStringLiteral("B"), QStringLiteral("."));
    links->Clear();
    // The order matters: Save has nothing before it and Export follows Open. The store gives Open,
    // New; Save goes back to the front and Export behind Open, which makes Save, Open, Export,
    // New.
    for (const char *name : {"Save", "New", "Open", "Export"}) {
        links->AddItem(Item(name));
    }
    links->ReadLayout(Store.get(),
                      QStringLiteral("B"),
                      QStringLiteral("."),
                      {QStringLiteral("qxBarButtonSave"), QStringLiteral("qxBarButtonExport")});
    EXPECT_EQ(Names(),
              (QStringList{QStringLiteral("Save"),
                           QStringLiteral("Open"),
                           QStringLiteral("Export"),
                           QStringLiteral("New")}));
}

TEST_F(LinkLayoutTest, LinksOfVanishedItemsAndBadCountsAreDropped)
{
    const QString section = QStringLiteral("B");
    // Three entries are announced. The first names no existing item and is dropped, the second is
    // found despite its lower case, and the third is kept although its position of 77 is replaced
    // by ipBeginsNewRow.
    Store->WriteInteger(section, QStringLiteral("ItemLinkCount"), 3);
    Store->WriteString(section + QStringLiteral(".ItemLink0"),
                       QStringLiteral("ItemName"),
                       QStringLiteral("qxBarButtonGone"));
    Store->WriteString(section + QStringLiteral(".ItemLink1"),
                       QStringLiteral("ItemName"),
                       QStringLiteral("qxbarbuttonnew"));
    Store->WriteString(
        section + QStringLiteral(".ItemLink1"), QStringLiteral("UserDefine"), QStringLiteral("1"));
    Store->WriteString(section + QStringLiteral(".ItemLink1"),
                       QStringLiteral("UserCaption"),
                       QStringLiteral("Blank"));
    Store->WriteString(section + QStringLiteral(".ItemLink2"),
                       QStringLiteral("ItemName"),
                       QStringLiteral("qxBarButtonOpen"));
    Store->WriteInteger(section + QStringLiteral(".ItemLink2"), QStringLiteral("Position"), 77);
    Bar->ItemLinks()->ReadLayout(Store.get(), section, QStringLiteral("."), {});
    ASSERT_EQ(Names(), (QStringList{QStringLiteral("New"), QStringLiteral("Open")}));
    EXPECT_EQ(Bar->ItemLinks()->Links(0)->GetDisplayCaption(), QStringLiteral("Blank"));
    EXPECT_EQ(Bar->ItemLinks()->Links(1)->Position(), ipBeginsNewRow);

    // A negative count reads as no links at all, and the two links from the previous read are
    // removed.
    Store->WriteInteger(section, QStringLiteral("ItemLinkCount"), -5);
    Bar->ItemLinks()->ReadLayout(Store.get(), section, QStringLiteral("."), {});
    EXPECT_EQ(Bar->ItemLinks()->Count(), 0);
}

} // namespace
