/*
 * Checks what the bar library puts into process-wide state when it starts and takes out again when
 * it ends, along with the fixed numbers its painters report. The string tests run in a fixture
 * that starts and ends the resource strings around the test body. The registry tests either fill a
 * local list or call InitializeBarUnit and FinalizeBarUnit as a pair, then look at the global
 * accessors in between and afterwards. That pairing matters because tests share one process: a
 * start left open would break the tests that expect null or default answers before the start. The
 * painter tests at the end need no library start, as they create the painters directly.
 */
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/screen.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_manager_docking.h"
#include "ui/bars/base/bar_manager_form_messages.h"
#include "ui/bars/base/bar_manager_hints.h"
#include "ui/bars/base/bar_manager_layout.h"
#include "ui/bars/base/bar_manager_shortcuts.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_placement.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/base/bar_toolbar_windows.h"
#include "ui/bars/base/bars_docking.h"
#include "ui/bars/base/sub_menu_windows.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/bars/model/painter_classes.h"
#include "ui/bars/model/static_items.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/model/toolbar_list_items.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/recent/recent_files_item.h"
#include "ui/bars/toolbars/quick_customization.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/static_controls.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// --- resource strings ---

class BarStringsTest : public ::testing::Test
{
protected:
    // The constructor makes one start and the destructor one end, so a test body has to leave the
    // number of open starts as it found it.
    BarStringsTest() { InitializeBarResourceStrings(); }
    ~BarStringsTest() override
    {
        // Replacements are global, so they are cleared here, before the strings go; otherwise the
        // replaced caption from one test could show up in a later one.
        SetResStringReplacement(rrmNone, {}, {}, {});
        FinalizeBarResourceStrings();
    }

    // Looks the product up afresh by name on each call instead of keeping a pointer, so a test can
    // also use it after the last end, when the lookup gives a negative index and the answer is
    // nullptr.
    static TqxProductResourceStrings *Product()
    {
        TqxResourceStringsRepository *repo = GetResourceStringsRepository();
        const Integer index = repo->IndexOfProduct(BarLibraryProductName);
        return index >= 0 ? repo->GetProduct(index) : nullptr;
    }
};

TEST_F(BarStringsTest, EveryStringIsRegisteredOnceUnderTheProductName)
{
    TqxProductResourceStrings *product = Product();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(BarLibraryProductName, QStringLiteral("Mertavo"));
    EXPECT_EQ(product->StringCount(), 182);
    // The set drops duplicates, so comparing its size with the entry count proves the names
    // distinct: one name registered twice would still give 182 entries but only 181 names.
    QSet<QString> names;
    for (Integer i = 0; i < product->StringCount(); ++i) {
        names.insert(product->StringName(i));
    }
    EXPECT_EQ(names.size(), 182);
}

TEST_F(BarStringsTest, TextsKeepTheirSpacesAndCanBeReplaced)
{
    // The trailing space belongs to the expected text, so a trimmed string fails here.
    EXPECT_EQ(GetLocalizedResString(&qxSBAR_TOOLBARNEWNAME), QStringLiteral("Custom "));
    EXPECT_EQ(GetLocalizedResString(&qxSBAR_DEFAULTCATEGORYNAME), QStringLiteral("Default"));
    // The record's address picks the string and the text at the same place in the second list
    // replaces it. The fixture's destructor undoes this.
    SetResStringReplacement(rrmByRecord, {}, {&qxSBAR_CAPTION}, {QStringLiteral("Anpassen")});
    EXPECT_EQ(GetLocalizedResString(&qxSBAR_CAPTION), QStringLiteral("Anpassen"));
}

TEST_F(BarStringsTest, NestedStartsRegisterOnceAndTheLastEndRemoves)
{
    // Traces the nesting count: the fixture's start makes one and this makes two. The first end
    // brings it back to one, so the product stays, and the second brings it to zero, so the
    // product goes.
    InitializeBarResourceStrings();
    FinalizeBarResourceStrings();
    EXPECT_NE(Product(), nullptr);
    FinalizeBarResourceStrings();
    EXPECT_EQ(Product(), nullptr);
    // Starts once more so that the end in the fixture's destructor has a start to match.
    InitializeBarResourceStrings();
}

// --- item-class registry ---

class TTestItemA : public TqxBarButton
{
    // Gives the class a StaticClass() of its own, distinct from TqxBarButton's, which is what the
    // registry is keyed on in these tests.
    FW_CLASS(TTestItemA, TqxBarButton)

public:
    using TqxBarButton::TqxBarButton;
};

class TTestItemB : public TqxBarButton
{
    FW_CLASS(TTestItemB, TqxBarButton)

public:
    using TqxBarButton::TqxBarButton;
};

class TTestItemC : public TqxBarButton
{
    FW_CLASS(TTestItemC, TqxBarButton)

public:
    using TqxBarButton::TqxBarButton;
};

// Stays unregistered while its base is registered, which lets the lookup below show that an entry
// for an ancestor does not count for a descendant.
class TTestItemDerived : public TTestItemA
{
    FW_CLASS(TTestItemDerived, TTestItemA)

public:
    using TTestItemA::TTestItemA;
};

TEST(ItemRegistry, KeepsRegistrationOrderAndCountsOnlyOfferedEntries)
{
    TqxBarItemList list;
    const TClass control = TqxBarButtonControl::StaticClass();
    list.Register(TTestItemA::StaticClass(), control, true);
    // The false keeps this entry out of the offered ones while it still counts as an entry.
    // Offered index 1 is therefore TTestItemC, although that class sits at position 2 of the whole
    // list.
    list.Register(TTestItemB::StaticClass(), control, false);
    // Takes a different control class from the other two, so the lookup for TTestItemC cannot pass
    // by returning the first entry's control.
    list.Register(TTestItemC::StaticClass(), TqxBarSubItemControl::StaticClass(), true);

    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetVisibleItemCount(), 2);
    struct Case
    {
        Integer N;
        TClass Expected;
    };
    for (const Case &c : {Case{0, TTestItemA::StaticClass()},
                          Case{1, TTestItemC::StaticClass()},
                          Case{2, nullptr},
                          Case{-1, nullptr}}) {
        // Two entries are offered, so 0 and 1 are valid; 2 and -1 lie just outside and must give
        // null instead of raising.
        EXPECT_EQ(list.GetVisibleItemClass(c.N), c.Expected) << c.N;
    }
    // Lookups match the class itself, never an ancestor.
    EXPECT_EQ(list.FindItemControlClass(TTestItemC::StaticClass()),
              TqxBarSubItemControl::StaticClass());
    EXPECT_EQ(list.FindItemControlClass(TTestItemDerived::StaticClass()), nullptr);
    // Unlike the offered-item lookup, direct access raises on a bad index: with three entries the
    // last valid one is 2, so 3 is the first to fail.
    EXPECT_THROW(list.GetItem(3), EListError);
    // Registered classes can be found by name until their entry goes.
    EXPECT_EQ(GetClass(u"TTestItemB"), TTestItemB::StaticClass());
}

TEST(ItemRegistry, UnregisterRemovesTheFirstEntryAndDestructionForgetsTheNames)
{
    {
        // The list lives in an inner block so that its destructor has run by the time of the last
        // check.
        TqxBarItemList list;
        list.Register(TTestItemA::StaticClass(), TqxBarButtonControl::StaticClass(), true);
        // The same class goes in twice with different controls, and the control that remains later
        // tells which of the two entries was removed.
        list.Register(TTestItemA::StaticClass(), TqxBarSubItemControl::StaticClass(), true);
        // This class has no entry in the list, so unregistering it must change nothing and the
        // count stays at 2.
        list.Unregister(TTestItemC::StaticClass());
        EXPECT_EQ(list.Count(), 2);
        list.Unregister(TTestItemA::StaticClass());
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.FindItemControlClass(TTestItemA::StaticClass()),
                  TqxBarSubItemControl::StaticClass());
        // This entry is still in the list when the block ends, so its name can only be forgotten
        // through the list's destruction, not through Unregister.
        list.Register(TTestItemB::StaticClass(), TqxBarButtonControl::StaticClass(), true);
        EXPECT_EQ(GetClass(u"TTestItemB"), TTestItemB::StaticClass());
    }
    EXPECT_EQ(GetClass(u"TTestItemB"), nullptr);
}

TEST(ItemRegistry, TheLibraryEndStopsLazyCreationUntilItStartsAgain)
{
    InitializeBarUnit();
    ASSERT_NE(BarItemList(), nullptr);
    EXPECT_EQ(BarItemList()->FindItemControlClass(TqxBarButton::StaticClass()),
              TqxBarButtonControl::StaticClass());
    EXPECT_EQ(BarItemList()->FindItemControlClass(TqxBarSeparator::StaticClass()),
              TqxBarSeparatorControl::StaticClass());
    EXPECT_NE(BarManagerList(), nullptr);
    FinalizeBarUnit();
    // After the end the accessors must answer null instead of creating a fresh list on demand,
    // which would leave an object behind that no later end takes away.
    EXPECT_EQ(BarItemList(), nullptr);
    EXPECT_EQ(BarManagerList(), nullptr);
    EXPECT_EQ(GetSharedFlatPainter(), nullptr);
    // A second start must lift that stop, and it needs its own end to leave the process as it was
    // for the tests that follow.
    InitializeBarUnit();
    EXPECT_NE(BarItemList(), nullptr);
    FinalizeBarUnit();
}

TEST(ItemRegistry, TheBarsReachTheDesignControllerFromTheLibrarysStartToItsEnd)
{
    // Holds only if the tests that ran earlier in the process have ended what they started.
    EXPECT_EQ(QueryBarDesignController(), nullptr) << "nothing selects before the start";
    InitializeBarUnit();
    IqxBarDesignController *reached = QueryBarDesignController();
    ASSERT_NE(reached, nullptr);
    // The cast turns the concrete controller into its interface, so both sides are compared as the
    // same pointer type and must be one object.
    EXPECT_EQ(reached, static_cast<IqxBarDesignController *>(BarDesignController()));
    FinalizeBarUnit();
    EXPECT_EQ(QueryBarDesignController(), nullptr);
    EXPECT_EQ(BarDesignController(), nullptr);
}

// Each floor above the model installs its side of the model's and windows' interfaces at the
// library's start and takes it away at its end; a start that forgot one would leave that part
// deaf without any other test noticing at once.
TEST(ItemRegistry, TheLibrarysStartInstallsEachFloorsSideUntilItsEnd)
{
    // Holds a function rather than a pointer because the same accessor is asked three times:
    // before the start, while the library runs and after its end.
    struct TPart
    {
        const char *Name;
        std::function<const void *()> Current;
    };
    // The interfaces have unrelated types; casting them to a plain pointer lets one table hold
    // them, and only their identity is compared.
    const std::vector<TPart> parts = {
        {"toolbar windows", [] { return static_cast<const void *>(BarToolbarWindows()); }},
        {"bars' dock sites", [] { return static_cast<const void *>(BarsDocking()); }},
        {"bar placement", [] { return static_cast<const void *>(BarPlacement()); }},
        {"sub-menu windows", [] { return static_cast<const void *>(BarSubMenuWindows()); }},
        {"manager's dock sites", [] { return static_cast<const void *>(BarManagerDocking()); }},
        {"manager's hints", [] { return static_cast<const void *>(BarManagerHints()); }},
        {"manager's shortcuts", [] { return static_cast<const void *>(BarManagerShortCuts()); }},
        {"layout store", [] { return static_cast<const void *>(BarManagerLayout()); }},
        {"form messages", [] { return static_cast<const void *>(BarManagerFormMessages()); }},
        {"help", [] { return static_cast<const void *>(BarManagerHelp()); }},
    };
    // The answers before the start are recorded instead of assumed null, because several of these
    // accessors return a usable object even then, as the next test relies on. The end must bring
    // back exactly that earlier object.
    std::vector<const void *> before;
    for (const TPart &part : parts) {
        before.push_back(part.Current());
    }
    InitializeBarUnit();
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_NE(parts[i].Current(), before[i]) << parts[i].Name << ": the start installs it";
    }
    // An installed layout side is not enough: it must also come with its position store.
    EXPECT_NE(BarManagerLayout()->PositionStore(), nullptr);
    FinalizeBarUnit();
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].Current(), before[i]) << parts[i].Name << ": the end takes it away";
    }
}

TEST(ItemRegistry, WithoutTheLibrarysStartEachPartAnswersAsTheLibraryWithoutIt)
{
    // The library is deliberately not started here. The accessors still return objects that can be
    // called, and those give neutral answers, null or false, even for null arguments.
    EXPECT_EQ(BarsDocking()->CreateDefaultDockSite(nullptr, dsTop, nullptr), nullptr)
        << "without the toolbars no site is made";
    EXPECT_EQ(BarManagerDocking()->BarWindowDockSite(nullptr), nullptr);
    EXPECT_FALSE(BarManagerHints()->IsHintShowing());
    EXPECT_FALSE(BarManagerShortCuts()->HandleShortCutInManager(nullptr, 0, nullptr));
    // Without the menu windows a sub item opens nothing.
    TOwnedPtr<TqxBarSubItem> item(new TqxBarSubItem(nullptr));
    EXPECT_EQ(item->CreateSubMenuControl(), nullptr);
}

TEST(ItemRegistry, TheLibraryOffersItsItemKindsInItsOwnOrder)
{
    InitializeBarUnit();
    TqxBarItemList *list = BarItemList();
    ASSERT_NE(list, nullptr);
    // With 21 offered entries the last valid index is 20, which the table below checks as the
    // in-place sub item. Adding or moving an offered kind shifts the indexes after it.
    EXPECT_EQ(list->GetVisibleItemCount(), 21);
    struct Case
    {
        Integer N;
        TClass Expected;
    };
    for (const Case &c : {Case{0, TqxBarButton::StaticClass()},
                          Case{2, TqxBarEdit::StaticClass()},
                          Case{5, TqxBarSubItem::StaticClass()},
                          Case{7, TqxBarContainerItem::StaticClass()},
                          Case{8, TqxBarSeparator::StaticClass()},
                          Case{9, TqxBarStatic::StaticClass()},
                          Case{19, TqxBarMRUListItem::StaticClass()},
                          Case{20, TqxBarInPlaceSubItem::StaticClass()}}) {
        EXPECT_EQ(list->GetVisibleItemClass(c.N), c.Expected) << c.N;
    }
    // The entries users never place still have their controls.
    EXPECT_EQ(list->FindItemControlClass(TqxBarLabel::StaticClass()),
              TqxBarCustomStaticControl::StaticClass());
    EXPECT_EQ(list->FindItemControlClass(TqxBarQuickAccessItem::StaticClass()),
              TqxBarSubItemControl::StaticClass());
    FinalizeBarUnit();
}

TEST(ItemRegistry, TheLibrarysStartPutsItsOwnCursorsIntoTheScreensTable)
{
    InitializeBarUnit();
    ASSERT_NE(Screen, nullptr);
    const std::vector<TCursor> ours{crBarDrag, crBarDragCopy, crBarDragNoDrop, crBarEditSizing};
    // Collects the handles so that the size check at the end proves the four cursors differ from
    // one another, not just from the stock ones.
    QSet<HCURSOR> seen;
    for (TCursor cursor : ours) {
        HCURSOR handle = Screen->Cursors(cursor);
        // Keeps a cursor number that merely yields the default handle from passing as installed.
        EXPECT_NE(handle, Screen->Cursors(crDefault)) << cursor;
        for (TCursor stock : {crDrag, crMultiDrag, crNoDrop, crSizeWE}) {
            EXPECT_NE(handle, Screen->Cursors(stock)) << cursor << " is a stock cursor";
        }
        seen.insert(handle);
    }
    EXPECT_EQ(seen.size(), 4);
    // The accessor must hand out the very handle held in the screen's table, not a second copy of
    // the cursor.
    EXPECT_EQ(BarEditSizingCursor(), Screen->Cursors(crBarEditSizing));
    FinalizeBarUnit();
}

TEST(ItemRegistry, TheLibrarysStartGivesEachStyleItsPainterUntilItsEnd)
{
    InitializeBarUnit();
    const struct
    {
        Integer Style;
        TqxBarPainterClass Expected;
    } cases[] = {
        {bmsStandard, TqxBarPainterClass::Of<TqxBarStandardPainter>()},
        {bmsEnhanced, TqxBarPainterClass::Of<TqxBarEnhancedPainter>()},
        {bmsFlat, TqxBarPainterClass::Of<TqxBarFlatPainter>()},
        {bmsXP, TqxBarPainterClass::Of<TqxBarXPPainter>()},
        {bmsOffice11, TqxBarPainterClass::Of<TqxBarOffice11Painter>()},
        // No skin bar painter comes with the library: that style draws as the standard one.
        {bmsSkinPainter, TqxBarPainterClass::Of<TqxBarStandardPainter>()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetBarPainterClassForStyle(c.Style), c.Expected) << c.Style;
    }
    ASSERT_NE(GetPlainBarPainter(), nullptr);
    // Compares the exact class, so a painter derived from the standard one would fail here.
    EXPECT_EQ(GetPlainBarPainter()->ClassType(), TqxBarStandardPainter::StaticClass());
    FinalizeBarUnit();
    // After the end the style lookup gives an empty class reference, so callers must test it
    // before creating a painter from it.
    EXPECT_FALSE(GetBarPainterClassForStyle(bmsStandard));
    EXPECT_EQ(GetPlainBarPainter(), nullptr);
}

TEST(ItemRegistry, TheLibrarysStartLetsFormDataNameItsBarsGroupsScreenTipsAndAppMenuButtons)
{
    InitializeBarUnit();
    // Looks the classes up by their text names, the way streamed form data refers to them; a class
    // missing from the registration would be found neither here nor when a form is loaded.
    for (const char *name : {"TqxBar",
                             "TqxBarGroup",
                             "TqxBarScreenTip",
                             "TqxBarScreenTipBand",
                             "TqxBarScreenTipCollection",
                             "TqxBarApplicationMenuButtons",
                             "TqxBarApplicationMenuButton"}) {
        EXPECT_NE(GetClass(QString::fromLatin1(name)), nullptr) << name;
    }
    FinalizeBarUnit();
}

// --- painter metrics ---

TEST(BarPainter, BaseMetricsOfThePlainLook)
{
    // Built directly from the base class, so the numbers below are the defaults a derived look has
    // unless it overrides them.
    TqxBarPainter painter(nullptr);
    struct Case
    {
        const char *Name;
        Integer Actual;
        Integer Expected;
    };
    // The metrics are read while the table is built and compared later, so one wrong value does
    // not hide the rest. Those that take an argument are pinned for that input only: a glyph of 16
    // gives a button 23 wide and 22 high, and a menu column of 22 puts the text at 25.
    const Case cases[] = {
        {"popup border", painter.GetPopupBorderWidth(), 2},
        {"mark", painter.GetMarkSize(), 11},
        {"toolbar separator", painter.GetToolbarSeparatorSize(), 6},
        {"separator line offset", painter.GetSeparatorLineOffset(), 2},
        {"gripper", painter.GetGripperWidth(), 3},
        {"docked border", painter.GetDockedBorderWidth(), 1},
        {"bottom bar margin", painter.GetBottomBarTopMargin(), 2},
        {"button width for 16", painter.GetButtonSizeForGlyph(16).cx, 23},
        {"button height for 16", painter.GetButtonSizeForGlyph(16).cy, 22},
        {"arrow width", painter.GetArrowSize().cx, 5},
        {"arrow height", painter.GetArrowSize().cy, 3},
        {"combo arrow for a 7-pixel zero", painter.GetComboArrowWidth(7), 13},
        {"list box border", painter.GetListBoxBorderSize(), 2},
        {"sub-menu arrow offset", painter.GetSubMenuArrowsOffset(), 2},
        {"sub-menu arrow for text 19", painter.GetSubMenuArrowWidth(19), 13},
        {"menu separator", painter.GetMenuSeparatorHeight(), 10},
        {"sub-menu borders", painter.GetSubMenuBorderWidth(), 2},
        {"smallest menu item", painter.GetMinSubMenuItemHeight(), 19},
        {"menu text indent for a 22 column", painter.GetMenuItemTextIndent(22), 25},
        {"check sign for mark 15", painter.GetCheckSignSize(15), 4},
        {"scroll arrow for text 19", painter.GetScrollArrowSize(19), 5},
        {"separator line", painter.GetSeparatorLineSize(), 2},
        {"separator margin", painter.GetSeparatorMargins().Left, 6},
        {"progress bar", painter.GetProgressBarHeight(), 12},
        {"in-place gap", painter.GetInPlaceSubItemGap(), 5},
        {"caption indent", painter.GetCaptionIndents().Left, 4},
        {"content margin", painter.GetItemContentMargins().Right, 3},
        {"edit text bottom offset", painter.GetEditFrameOffsets().Bottom, 3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.Actual, c.Expected) << c.Name;
    }
    const TRect margins = painter.GetDockedNonClientMargins(false, qxDockTop);
    EXPECT_EQ(margins, (TRect{2, 2, 2, 2}));
}

TEST(BarPainter, TheLooksDifferWhereTheyShould)
{
    struct Case
    {
        TqxBarPainterClass Class;
        bool QuickCustomizing;
        bool Flat;
    };
    // The two answers are independent: the enhanced and XP looks allow quick customizing without
    // being flat, so neither can be derived from the other.
    const Case cases[] = {
        {TqxBarPainterClass::Of<TqxBarStandardPainter>(), false, false},
        {TqxBarPainterClass::Of<TqxBarEnhancedPainter>(), true, false},
        {TqxBarPainterClass::Of<TqxBarFlatPainter>(), true, true},
        {TqxBarPainterClass::Of<TqxBarOffice11Painter>(), true, true},
        {TqxBarPainterClass::Of<TqxBarXPPainter>(), true, false},
    };
    for (const Case &c : cases) {
        // Creates the painter through its class reference, so the overrides of the actual class
        // answer, and the owning pointer frees it at the end of the pass.
        TOwnedPtr<TqxBarPainter> painter(c.Class.Create(nullptr));
        EXPECT_EQ(painter->AllowsQuickCustomizing(), c.QuickCustomizing)
            << c.Class->ClassName().toStdString();
        EXPECT_EQ(painter->IsFlat(), c.Flat) << c.Class->ClassName().toStdString();
    }
}

} // namespace
