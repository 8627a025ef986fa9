/*
 * Drives a bar manager, with its items, bars, groups and categories, on a form that the fixture
 * supplies, and reads the results back through the public getters. Tests that need more than the
 * fixture gives make a second form or manager, or put fake visual styles in place of the system's
 * for a scope. Several settings outlive a single manager: the manager list, the open theme
 * handles, the Office 2003 colours and the replaced resource strings. A test that changes one of
 * those puts it back before it ends. The category tests start from three named categories with one
 * item each, and the last test builds a whole form in code to check what waits for the end of
 * loading.
 */
#include "bar_fixture.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/theme_parts.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar_group.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/core_services.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <vector>

namespace {

using ManagerTest = TBarFixture;

TEST_F(ManagerTest, ARunTimeManagerStartsWithItsDefaults)
{
    EXPECT_EQ(Manager->Owner(), Form.get());
    EXPECT_EQ(Manager->Style(), bmsEnhanced);
    EXPECT_TRUE(Manager->UseSystemFont());
    ASSERT_EQ(Manager->Categories()->Count(), 1);
    EXPECT_EQ(Manager->Categories()->Strings(0), QStringLiteral("Default"));
    // 95 percent and a use count of 20 are one setting seen twice: the count is worked out from
    // the percentage, as RecentUseThresholdFollowsThePercentage shows.
    EXPECT_EQ(Manager->MostRecentItemsPercents(), 95);
    EXPECT_EQ(Manager->MostRecentlyUsedUseCount(), 20);
    EXPECT_EQ(Manager->ButtonArrowWidth(), 11);
    EXPECT_EQ(Manager->LargeButtonArrowWidth(), 13);
    EXPECT_EQ(Manager->GetGlyphSize(), 16);
    EXPECT_EQ(FindManagerOfComponent(Form.get()), Manager);
    EXPECT_EQ(BarManagerList()->IndexOf(Manager), 0);
}

// A refusal is an exception thrown from the constructor. C++ then releases the object's memory
// itself, so the result of new is not kept and there is nothing to free.
TEST_F(ManagerTest, ASecondManagerOrAControlLessOwnerIsRefusedWithoutSideEffects)
{
    try {
        new TqxBarManager(Form.get());
        FAIL() << "a second manager was accepted";
    } catch (const EqxException &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("A control should contain only a single TqxBarManager"));
    }
    TOwnedPtr<TComponent> plain(new TComponent(nullptr));
    try {
        new TqxBarManager(plain.get());
        FAIL() << "a manager on a non-windowed owner was accepted";
    } catch (const EqxException &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("TqxBarManager should have TWinControl as its Owner"));
    }
    // The fixture's manager is still the only one in the global list and the only component of the
    // form. A constructor that threw after entering itself in either place would make one of these
    // counts 2.
    EXPECT_EQ(BarManagerList()->Count(), 1);
    EXPECT_EQ(Form->ComponentCount(), 1);
}

// The owner is looked up when the manager is constructed. The first attempt, with no main form,
// throws; the same call succeeds once CreateForm has made one.
TEST_F(ManagerTest, AManagerMadeWithoutAnOwnerBelongsToTheMainForm)
{
    ASSERT_EQ(AppForms().MainForm(), nullptr);
    // With no main form there is no owner to take.
    EXPECT_THROW(new TqxBarManager(nullptr), EqxException);
    TForm *main = nullptr;
    AppForms().CreateForm(main);
    // The new manager is a component of this form, so releasing the form at the end of the test
    // takes the manager along and leaves the fixture's manager alone in the list.
    TOwnedPtr<TForm> mainOwner(main); // owned by the application; freed here for the test
    auto *manager = new TqxBarManager(nullptr);
    EXPECT_EQ(manager->Owner(), main);
    EXPECT_EQ(FindManagerOfComponent(main), manager);
    // Two managers are listed: the fixture's and the one that took the main form as its owner.
    EXPECT_EQ(BarManagerList()->Count(), 2);
}

TEST_F(ManagerTest, ItemsFindTheManagerOfTheirOwnerAndLeaveItWhenFreed)
{
    TqxBarButton *open = AddItem(QStringLiteral("&Open"));
    open->SetName(QStringLiteral("qxBarButtonOpen"));
    ASSERT_EQ(open->GetBarManager(), Manager);
    EXPECT_EQ(Manager->GetItemCount(), 1);
    // The lookup ignores case: the item was named qxBarButtonOpen and is found by the name in
    // capitals.
    EXPECT_EQ(Manager->FindItemByName(QStringLiteral("QXBARBUTTONOPEN")), open);
    // With one item only index 0 is valid. One past the end and a negative index both give null
    // instead of failing, so callers can probe without checking the range first.
    EXPECT_EQ(Manager->GetItem(1), nullptr);
    EXPECT_EQ(Manager->GetItem(-1), nullptr);
    // The proposed name is the class name without its leading T and with the first free number.
    // The item's present name, qxBarButtonOpen, does not use up number 1.
    EXPECT_EQ(Manager->MakeUniqueItemName(open), QStringLiteral("qxBarButton1"));
    open->Free();
    EXPECT_EQ(Manager->GetItemCount(), 0);
}

// The thresholds follow 100 / (100 - percents): 95 gives 100 / 5 = 20, 90 gives 10, 0 gives 1 and
// 99 gives 100. At 100 the divisor would be zero, and the threshold is 0 instead. A percentage
// above the range is stored as 100, so 150 behaves like 100.
TEST_F(ManagerTest, RecentUseThresholdFollowsThePercentage)
{
    struct Case
    {
        Integer Percents;
        Integer Stored;
        Integer Threshold;
    };
    for (const Case &c : {Case{95, 95, 20},
                          Case{90, 90, 10},
                          Case{0, 0, 1},
                          Case{100, 100, 0},
                          Case{150, 100, 0},
                          Case{99, 99, 100}}) {
        Manager->SetMostRecentItemsPercents(c.Percents);
        EXPECT_EQ(Manager->MostRecentItemsPercents(), c.Stored) << c.Percents;
        EXPECT_EQ(Manager->MostRecentlyUsedUseCount(), c.Threshold) << c.Percents;
    }
}

TEST_F(ManagerTest, TheItemListReportsChangedItems)
{
    std::vector<TComponent *> changed;
    Manager->ItemList()->OnListChanged
        = [&changed](TObject *, TComponent *AComponent, Integer AAction) {
              if (AAction == clcChanged) {
                  changed.push_back(AComponent);
              }
          };
    TqxBarButton *item = AddItem(QStringLiteral("Cut"));
    // Making the item and giving it a caption may already have reported changes; the record starts
    // afresh so that only the three setters below count.
    changed.clear();
    item->SetName(QStringLiteral("qxBarButtonCut"));
    item->SetDescription(QStringLiteral("Removes the selection"));
    item->SetCategory(0);
    // The name and the description each report the item itself. The change of category reports a
    // null component, so a listener must be ready for a change that names no item.
    EXPECT_EQ(changed, (std::vector<TComponent *>{item, item, nullptr}));
    // A component being destroyed reports nothing more.
    changed.clear();
    // The handler runs while the item is being destroyed and asks for a notification at that
    // moment. Listeners must not be handed a pointer to an item that is half gone, so the request
    // has to come to nothing.
    item->OnDestroy = [](TObject *Sender) { static_cast<TqxBarItem *>(Sender)->NotifyListeners(); };
    item->Free();
    EXPECT_TRUE(changed.empty());
}

// A value out of range is dropped, not moved to the nearest limit: after SetButtonArrowWidth(1)
// the width is still the default 11, although 2 is accepted further down.
TEST_F(ManagerTest, OptionSettersIgnoreValuesOutOfRange)
{
    Manager->SetButtonArrowWidth(1);
    Manager->SetLargeButtonArrowWidth(0);
    Manager->SetWaitForDockingTime(-5);
    EXPECT_EQ(Manager->ButtonArrowWidth(), 11);
    EXPECT_EQ(Manager->LargeButtonArrowWidth(), 13);
    EXPECT_EQ(Manager->WaitForDockingTime(), 21);
    Manager->SetButtonArrowWidth(2);
    EXPECT_EQ(Manager->ButtonArrowWidth(), 2);
    // The registry path is kept between backslashes, however it is given.
    for (const char *path : {"Software\\Quillon", "\\Software\\Quillon\\"}) {
        Manager->SetRegistryPath(QString::fromLatin1(path));
        EXPECT_EQ(Manager->RegistryPath(), QStringLiteral("\\Software\\Quillon\\")) << path;
    }
}

// The look and feel's kind counts only under bmsUseLookAndFeel, where lfUltraFlat maps to bmsFlat
// and lfFlat to bmsEnhanced. The rows with a style of their own keep lfFlat and ignore it. For
// bmsXP the effective style and the painter part ways: the style stays bmsXP while the Enhanced
// painter draws.
TEST_F(ManagerTest, StyleChoosesTheEffectiveStyleAndThePainter)
{
    struct Case
    {
        TqxBarManagerStyle Style;
        TqcLookAndFeelKind Kind;
        TqxBarManagerStyle Effective;
        TClass Painter;
    };
    const Case cases[] = {
        {bmsStandard, lfFlat, bmsStandard, TqxBarStandardPainter::StaticClass()},
        {bmsEnhanced, lfFlat, bmsEnhanced, TqxBarEnhancedPainter::StaticClass()},
        {bmsFlat, lfFlat, bmsFlat, TqxBarFlatPainter::StaticClass()},
        {bmsOffice11, lfFlat, bmsOffice11, TqxBarOffice11Painter::StaticClass()},
        // Without visual styles the XP style paints with the Enhanced painter.
        {bmsXP, lfFlat, bmsXP, TqxBarEnhancedPainter::StaticClass()},
        {bmsUseLookAndFeel, lfUltraFlat, bmsFlat, TqxBarFlatPainter::StaticClass()},
        {bmsUseLookAndFeel, lfOffice11, bmsOffice11, TqxBarOffice11Painter::StaticClass()},
        {bmsUseLookAndFeel, lfStandard, bmsStandard, TqxBarStandardPainter::StaticClass()},
        {bmsUseLookAndFeel, lfFlat, bmsEnhanced, TqxBarEnhancedPainter::StaticClass()},
    };
    for (const Case &c : cases) {
        // From the second bmsUseLookAndFeel row on, the style is already the one being set, so the
        // new kind alone has to bring the manager to another effective style and painter.
        Manager->LookAndFeel()->SetKind(c.Kind);
        Manager->SetStyle(c.Style);
        EXPECT_EQ(Manager->GetEffectiveStyle(), c.Effective) << int(c.Style) << "/" << int(c.Kind);
        ASSERT_NE(Manager->DefaultPainter(), nullptr);
        EXPECT_EQ(Manager->DefaultPainter()->ClassType(), c.Painter)
            << int(c.Style) << "/" << int(c.Kind);
    }
    // This is the condition the bmsXP row depends on: with a theme available the painter would be
    // another one.
    EXPECT_FALSE(Manager->ThemeAvailable());
}

TEST_F(ManagerTest, FlatColoursDeriveFromTheSystemColours)
{
    const COLORREF shadow = ColorToRGB(clBtnShadow);
    const COLORREF face = ColorToRGB(clBtnFace);
    // Each channel of the border is eight tenths of the shadow colour's, rounded to the nearest
    // whole number by MulDiv: 128 gives 102.
    const auto darken = [](Byte c) { return Byte(MulDiv(c, 8, 10)); };
    // Each channel moves 16 percent of its way towards 255: from 212 the distance is 43, 16
    // percent of that rounds to 7, and the result is 219. A channel already at 255 stays there, so
    // the sum cannot overflow a byte.
    const auto lighten = [](Byte c) { return Byte(c + MulDiv(255 - c, 16, 100)); };
    EXPECT_EQ(ColorToRGB(Manager->GetFlatToolbarsBorderColor()),
              RGB(darken(GetRValue(shadow)), darken(GetGValue(shadow)), darken(GetBValue(shadow))));
    EXPECT_EQ(ColorToRGB(Manager->GetFlatToolbarsColor()),
              RGB(lighten(GetRValue(face)), lighten(GetGValue(face)), lighten(GetBValue(face))));
    EXPECT_EQ(Manager->GetFlatToolbarsSelColor(),
              GetNearestScreenColor(BlendSystemColors(-2, 30, 72)));
    // The Office 2003 colours are shared and counted by reference. Making the brushes anew must
    // leave the count as it was, and freeing the manager must give back exactly one reference;
    // otherwise the shared colours would be released too early or not at all.
    const Integer refs = Office11ColorsRefCount();
    ASSERT_NE(Manager->FlatBarBrush(), nullptr);
    Manager->RefreshBrushesAndColors();
    EXPECT_NE(Manager->FlatHotBrush(), nullptr);
    EXPECT_EQ(Office11ColorsRefCount(), refs);
    Manager->Free();
    // The object is gone after Free, so the fixture's pointer is cleared and nothing that runs
    // later can reach the freed manager through it.
    Manager = nullptr;
    EXPECT_EQ(Office11ColorsRefCount(), refs - 1);
}

TEST_F(ManagerTest, AnOwnDockColourPaintsTheDockSites)
{
    Form->Show();
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Play")));
    bar->SetDockingStyle(dsTop);
    bar->Show();
    Manager->SetStyle(bmsStandard);
    TqxDockControl *top = Manager->Bars()->DefaultDockControl(dsTop);
    ASSERT_NE(top, nullptr);
    // Repaints the site and reads one pixel two columns from its right edge at half its height, a
    // spot chosen to lie beyond the short one-button bar. RDW_UPDATENOW makes the painting happen
    // before RedrawWindow returns, so GetPixel sees the result of the setting just made.
    const auto rightEdge = [top] {
        RedrawWindow(top->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(top->Handle());
        const COLORREF color = GetPixel(dc, top->ClientWidth() - 2, top->ClientHeight() / 2);
        ReleaseDC(top->Handle(), dc);
        return color;
    };
    ASSERT_TRUE(Manager->AutoDockColor());
    // The site must not be lime to begin with, or the comparison after SetDockColor would prove
    // nothing.
    ASSERT_NE(rightEdge(), ColorToRGB(clLime));
    // Setting a colour also switches AutoDockColor off. Switching it on again, below, takes the
    // own colour out of the painting.
    Manager->SetDockColor(clLime);
    EXPECT_FALSE(Manager->AutoDockColor());
    EXPECT_EQ(rightEdge(), ColorToRGB(clLime));
    Manager->SetAutoDockColor(true);
    EXPECT_NE(rightEdge(), ColorToRGB(clLime));
}

/// Visual styles for every class the bars draw with, whose toolbar fill is a known colour.
class TToolbarFillStyles : public TFakeStyles
{
public:
    // Adds these window classes to the ones the base class already answers for. TOOLBAR comes from
    // the base, which is why a later test can erase it without its being listed here.
    TToolbarFillStyles()
    {
        for (const char *name : {"COMBOBOX", "EDIT", "PROGRESS", "SPIN", "STATUS", "WINDOW"}) {
            Classes.insert(QString::fromLatin1(name));
        }
    }
    // Only the fill colour is answered, whatever the part and state; each other property fails as
    // it would in a theme that does not define it. Clearing HasFill makes the fill colour fail
    // too, which leads the manager to its fallback colour.
    HRESULT GetThemeColor(HTHEME, Integer, Integer, Integer AProperty, COLORREF *AColor) override
    {
        if (!HasFill || AProperty != TMT_FILLCOLOR) {
            return E_FAIL;
        }
        *AColor = RGB(10, 200, 30);
        return S_OK;
    }
    bool HasFill = true;
};

TEST_F(ManagerTest, TheThemedToolbarBrushExistsOnlyWithVisualStyles)
{
    // Asks GDI for the brush's description and returns its colour, which lets the test compare the
    // colour without painting. The brush handle must not be null when this is called.
    const auto brushColor = [this] {
        LOGBRUSH brush{};
        GetObject(Manager->ThemeBarBrush(), &brush);
        return brush.lbColor;
    };
    EXPECT_EQ(Manager->ThemeBarBrush(), nullptr);
    TToolbarFillStyles styles;
    {
        TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
        // Theme handles belong to the library that opened them. They are closed after the fake
        // comes in, so that classes are opened anew through it, and again before it goes, so that
        // none of its handles reaches the real library.
        CloseAllThemeHandles();
        Manager->SetStyle(bmsXP);
        ASSERT_TRUE(Manager->ThemeAvailable());
        ASSERT_NE(Manager->ThemeBarBrush(), nullptr);
        EXPECT_EQ(brushColor(), RGB(10, 200, 30));
        // A theme without a fill colour gives the button face.
        styles.HasFill = false;
        // The brush is made once and kept, so a change of the theme's answers shows only after the
        // brushes are refreshed.
        Manager->RefreshBrushesAndColors();
        EXPECT_EQ(brushColor(), ColorToRGB(clBtnFace));
        CloseAllThemeHandles();
    }
    // The Office 2003 colours were worked out from the fake styles: back to the real ones.
    ReloadOffice11Colors();
    // The scope has ended and the fake is no longer installed. Under a style that does not ask for
    // a theme the brush is gone, and ThemeBarBrush is null again, as at the start.
    Manager->SetStyle(bmsStandard);
    EXPECT_FALSE(Manager->ThemeAvailable());
    EXPECT_EQ(Manager->ThemeBarBrush(), nullptr);
}

// With the same look and feel kind and the theme present in both rounds, the native flag alone
// decides: set, it gives bmsXP and the XP painter; cleared, lfFlat gives bmsEnhanced.
TEST_F(ManagerTest, TheNativeLookAndFeelPaintsWithTheVisualStylesWhileTheyAreThere)
{
    TToolbarFillStyles styles;
    {
        TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
        CloseAllThemeHandles();
        Manager->LookAndFeel()->SetKind(lfFlat);
        for (const bool native : {true, false}) {
            SCOPED_TRACE(native);
            Manager->LookAndFeel()->SetNativeStyle(native);
            // In the second round the style is already bmsUseLookAndFeel. Passing through
            // bmsStandard makes the next call a real change, so the style is worked out again with
            // the new flag.
            Manager->SetStyle(bmsStandard);
            Manager->SetStyle(bmsUseLookAndFeel);
            ASSERT_TRUE(Manager->ThemeAvailable());
            EXPECT_EQ(Manager->GetEffectiveStyle(), native ? bmsXP : bmsEnhanced);
            EXPECT_EQ(Manager->DefaultPainter()->ClassType(),
                      native ? TqxBarXPPainter::StaticClass()
                             : TqxBarEnhancedPainter::StaticClass());
        }
        // Leaves the look and feel style while the fake library is still installed, before its
        // handles are closed and the scope ends.
        Manager->SetStyle(bmsStandard);
        CloseAllThemeHandles();
    }
    ReloadOffice11Colors();
}

TEST_F(ManagerTest, AManagerHearsTheVisualStylesGoAndPaintsWithoutThem)
{
    TToolbarFillStyles styles;
    {
        TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
        CloseAllThemeHandles();
        // A manager made while the desktop has visual styles listens for their changes.
        TOwnedPtr<TForm> form(new TForm(nullptr));
        // The fixture's own manager was made before the fake styles were installed, so a second
        // one is needed here, on a form of its own.
        auto *manager = new TqxBarManager(form.get());
        manager->SetStyle(bmsXP);
        ASSERT_TRUE(manager->ThemeAvailable());
        ASSERT_NE(manager->ThemeBarBrush(), nullptr);
        // Taking away this one class is enough to make the theme unavailable to the manager,
        // although the other classes are still there. The handles are closed next, or one opened
        // earlier would still answer for the class.
        styles.Classes.erase(QStringLiteral("TOOLBAR"));
        CloseAllThemeHandles();
        // SendMessage returns only after the window has handled the message, so the manager has
        // already reacted when the checks below run. No style is set in between: the notice alone
        // changes the painter.
        SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
        EXPECT_FALSE(manager->ThemeAvailable());
        EXPECT_EQ(manager->ThemeBarBrush(), nullptr);
        EXPECT_EQ(manager->DefaultPainter()->ClassType(), TqxBarEnhancedPainter::StaticClass());
        // The form and its manager go first, while the fake is still installed, so that the
        // closing of the handles afterwards finds nobody using them.
        form.reset();
        CloseAllThemeHandles();
    }
    ReloadOffice11Colors();
}

// An item counts as named after the manager when its name begins with the manager's name, in
// whatever case. Only that beginning is replaced: barmanager1Save becomes MainBarsSave, and
// ToolsOpen is left as it is.
TEST_F(ManagerTest, RenamingTheManagerInTheDesignerRenamesTheItemsNamedAfterIt)
{
    Manager->SetName(QStringLiteral("BarManager1"));
    const auto named = [this](const char *AName) {
        TqxBarButton *button = AddItem(QString::fromLatin1(AName));
        button->SetName(QString::fromLatin1(AName));
        return button;
    };
    TqxBarButton *open = named("BarManager1Open");
    TqxBarButton *save = named("barmanager1Save");
    TqxBarButton *other = named("ToolsOpen");
    TqxBarButton *clash = named("BarManager1Clash");
    // Occupies the name that BarManager1Clash would receive. Component names must be unique within
    // their owner, so the rename has to pass over that item and still finish with the others.
    named("MainBarsClash");
    // At run time a rename touches nothing else.
    Manager->SetName(QStringLiteral("RunTimeBars"));
    EXPECT_EQ(open->Name(), QStringLiteral("BarManager1Open"));
    // Puts the old name back, since the design-time rename below compares the item names with the
    // name the manager has at that moment.
    Manager->SetName(QStringLiteral("BarManager1"));

    Manager->SetDesigning(true, false);
    Manager->SetName(QStringLiteral("MainBars"));
    Manager->SetDesigning(false, false);
    EXPECT_EQ(Manager->Name(), QStringLiteral("MainBars"));
    EXPECT_EQ(open->Name(), QStringLiteral("MainBarsOpen"));
    EXPECT_EQ(save->Name(), QStringLiteral("MainBarsSave"));
    EXPECT_EQ(other->Name(), QStringLiteral("ToolsOpen"));
    // The new name is taken by another component: this item keeps its old one.
    EXPECT_EQ(clash->Name(), QStringLiteral("BarManager1Clash"));
}

TEST_F(ManagerTest, ChangingTheFontByHandLeavesTheSystemFont)
{
    ASSERT_TRUE(Manager->UseSystemFont());
    NONCLIENTMETRICS metrics;
    // The expected heights and face name are read from the desktop the test runs on, not written
    // down as numbers, because they differ between systems.
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    // Either change by hand makes the font the program's own and clears UseSystemFont. The height
    // of -20 does not last, because the manager is still scaling.
    Manager->Font()->SetName(QStringLiteral("Tahoma"));
    Manager->Font()->SetHeight(-20);
    EXPECT_FALSE(Manager->UseSystemFont());
    // Scaled, the font keeps its face and takes the desktop's menu height; its edit fields take
    // the system's icon-title height, at least 11 pixels.
    EXPECT_EQ(Manager->Font()->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(Manager->Font()->Height(), metrics.lfMenuFont.lfHeight);
    // Font heights are negative here, as in GDI, where the sign means character height without the
    // internal leading. A height of at least 11 pixels is therefore a number no greater than -11.
    EXPECT_LE(Manager->EditFont()->Height(), -11);
    EXPECT_EQ(Manager->EditFont()->Name(), Manager->Font()->Name());
    // Without scaling the given height is kept to the pixel, and the edit font follows it instead
    // of the icon-title height.
    Manager->SetScaled(false);
    Manager->Font()->SetHeight(-21);
    EXPECT_EQ(Manager->Font()->Height(), -21);
    EXPECT_EQ(Manager->EditFont()->Height(), -21);
    // Going back to the system font restores both height and face from the desktop, even though
    // scaling is still off.
    Manager->SetUseSystemFont(true);
    EXPECT_TRUE(Manager->UseSystemFont());
    EXPECT_EQ(Manager->Font()->Height(), metrics.lfMenuFont.lfHeight);
    EXPECT_EQ(Manager->Font()->Name(), QString::fromUtf16(metrics.lfMenuFont.lfFaceName.data()));
}

// The lock count goes 1, 2, 1, 0, and the bars are refreshed only on the step to 0. A caller may
// therefore open a block of its own inside another without causing an extra refresh.
TEST_F(ManagerTest, NestedUpdateBlocksRefreshOnceAtTheOutermostEnd)
{
    const Integer before = Manager->BarsRefreshCount();
    Manager->BeginUpdate();
    Manager->BeginUpdate();
    EXPECT_TRUE(Manager->IsUpdateLocked());
    Manager->EndUpdate();
    EXPECT_EQ(Manager->BarsRefreshCount(), before);
    Manager->EndUpdate();
    EXPECT_EQ(Manager->BarsRefreshCount(), before + 1);
    EXPECT_FALSE(Manager->IsUpdateLocked());
    // An unlock without refresh and a stray end leave the count alone.
    Manager->LockUpdate(true);
    Manager->UnlockUpdate(true);
    // The count is already 0 here. If a stray end took it to -1, the next BeginUpdate would only
    // bring it back to 0 and its block would not lock anything.
    Manager->EndUpdate();
    EXPECT_EQ(Manager->BarsRefreshCount(), before + 1);
    EXPECT_EQ(Manager->UpdateLockCount(), 0);
}

TEST_F(ManagerTest, AnUpdateBlockClosedByTheDestructionRefreshesNothing)
{
    // An item whose destruction handler closes a block the program left open: the manager is
    // already going away and must not touch its bars.
    Integer refreshesSeen = -1;
    TqxBarButton *item = AddItem(QStringLiteral("Closer"));
    // The count is read inside the handler because the manager no longer exists after Free
    // returns. The fixture's pointer still leads to the manager at this point; it is cleared only
    // afterwards.
    item->OnDestroy = [this, &refreshesSeen](TObject *) {
        Manager->EndUpdate();
        refreshesSeen = Manager->BarsRefreshCount();
    };
    const Integer before = Manager->BarsRefreshCount();
    Manager->BeginUpdate();
    Manager->Free();
    Manager = nullptr;
    EXPECT_EQ(refreshesSeen, before);
}

// A change made under the lock is remembered, not lost: the first unlock takes the count from 2 to
// 1 and stays silent, and the second reaches 0 and marks the manager as modified.
TEST_F(ManagerTest, DesignerNotificationsWaitForTheLastLock)
{
    Manager->LockDesignerModified(true);
    Manager->LockDesignerModified(true);
    Manager->SetShowHint(false);
    EXPECT_FALSE(Manager->Modified());
    Manager->LockDesignerModified(false);
    EXPECT_FALSE(Manager->Modified());
    Manager->LockDesignerModified(false);
    EXPECT_TRUE(Manager->Modified());
}

TEST_F(ManagerTest, AChangedToolbarIsAChangeOfTheDesignedForm)
{
    Manager->LockDesignerModified(true);
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    // With false as its second argument the unlock drops the change that AddBar left pending. The
    // manager starts unmodified, and the new caption alone has to mark it.
    Manager->LockDesignerModified(false, false);
    ASSERT_FALSE(Manager->Modified());
    bar->SetCaption(QStringLiteral("Tools and more"));
    EXPECT_TRUE(Manager->Modified());
}

// Both links show the same item, so what matters is who owns the link: one in a popup menu leaves
// the manager unmodified, one on a bar marks it.
TEST_F(ManagerTest, APopupMenusLinksAreAChangeOfTheMenusFormNotOfTheManagers)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    TqxBarButton *command = AddItem(QStringLiteral("Trim"));
    Manager->LockDesignerModified(true);
    TqxBarItemLink *inMenu = popup->ItemLinks()->AddItem(command);
    TqxBarItemLink *onBar = AddBar(QStringLiteral("Tools"))->ItemLinks()->AddItem(command);
    Manager->LockDesignerModified(false, false);
    ASSERT_FALSE(Manager->Modified());
    inMenu->SetBeginGroup(true);
    EXPECT_FALSE(Manager->Modified());
    onBar->SetBeginGroup(true);
    EXPECT_TRUE(Manager->Modified());
}

TEST_F(ManagerTest, ClickItemEventNamesTheItem)
{
    TqxBarButton *item = AddItem(QStringLiteral("Play"));
    std::vector<TqxBarItem *> clicked;
    Manager->OnClickItem = [&clicked](TObject *, TqxBarItem *AItem) { clicked.push_back(AItem); };
    item->Click();
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], item);
}

// Lists what is to be stored for a root: its bars first, then the items that have a category and
// belong to that root. Loose is left out for want of a category, and the foreign button, though it
// has one, because its owner is another component.
TEST_F(ManagerTest, ChildrenAreTheRootsBarsThenItsCategorisedItemsInListOrder)
{
    TStringList names;
    names.Add(QStringLiteral("File"));
    Manager->SetCategories(&names);
    TqxBarButton *open = AddItem(QStringLiteral("Open"), 0);
    TqxBarButton *loose = AddItem(QStringLiteral("Loose"));
    TqxBarButton *save = AddItem(QStringLiteral("Save"), 0);
    TOwnedPtr<TComponent> otherRoot(new TComponent(nullptr));
    auto *foreign = new TqxBarButton(otherRoot.get());
    foreign->SetCategory(0);
    TqxBar *bar = AddBar(QStringLiteral("Main"));

    std::vector<TComponent *> children;
    Manager->GetChildren([&children](TComponent *C) { children.push_back(C); }, Form.get());
    EXPECT_EQ(children, (std::vector<TComponent *>{bar, open, save}));
    Q_UNUSED(loose)

    // Orders count the bars first; an order past the items moves nothing.
    Manager->SetChildOrder(save, 1);
    EXPECT_EQ(save->GetIndexInManager(), 0);
    // Less the one bar, this order is the item count itself, one past the last valid index, and
    // Open stays where it is. Order 0, tried next, falls on the bar's place and moves no item
    // either.
    Manager->SetChildOrder(open, 1 + Manager->GetItemCount());
    EXPECT_EQ(open->GetIndexInManager(), 1);
    Manager->SetChildOrder(open, 0);
    EXPECT_EQ(open->GetIndexInManager(), 1);
}

// A group passes its settings on to its members, and a member may be a group itself: what is set
// on the outer group reaches Play and Stop through Transport. Adding the same member again is
// ignored, so the count stays 1.
TEST_F(ManagerTest, GroupsSwitchTheirMembersAndRefuseRecursion)
{
    TqxBarButton *play = AddItem(QStringLiteral("Play"));
    TqxBarButton *stop = AddItem(QStringLiteral("Stop"));
    auto *transport = new TqxBarGroup(Form.get());
    auto *all = new TqxBarGroup(Form.get());
    EXPECT_EQ(Manager->GroupList()->Count(), 2);
    EXPECT_EQ(all->GetIndex(), 1);
    transport->Add(play);
    transport->Add(stop);
    all->Add(transport);
    all->Add(transport);
    EXPECT_EQ(all->Count(), 1);

    all->SetEnabled(false);
    EXPECT_FALSE(play->GetEnabled());
    EXPECT_FALSE(stop->GetEnabled());
    all->SetVisible(ivNever);
    EXPECT_EQ(stop->Visible(), ivNever);

    // Adding a group to itself is the direct case. Further down Transport is offered the group
    // that already contains it, which would close a ring and make a setting passed to the members
    // go round without end.
    EXPECT_THROW(all->Add(all), EqxException);
    // The refusal speaks the program's language when it has given the text its own words.
    SetResStringReplacement(rrmByRecord,
                            {},
                            {&qxSBAR_RECURSIVEGROUPS},
                            {QStringLiteral("Keine Gruppe in sich selbst")});
    try {
        transport->Add(all);
        ADD_FAILURE() << "a group was added into itself";
    } catch (const EqxException &e) {
        EXPECT_EQ(e.Message().toStdString(), "Keine Gruppe in sich selbst");
    }
    // The replacement holds for the whole program, so it is taken back before later tests compare
    // messages.
    SetResStringReplacement(rrmNone, {}, {}, {});
    // Both refusals came before anything was added: Transport still holds Play and Stop, and the
    // outer group only Transport.
    EXPECT_EQ(transport->Count(), 2);
    EXPECT_EQ(all->Count(), 1);

    // A freed member leaves the group; stored names resolve among the form's components.
    play->SetName(QStringLiteral("PlayButton"));
    stop->SetName(QStringLiteral("StopButton"));
    EXPECT_EQ(transport->MemberNames(),
              (QStringList{QStringLiteral("PlayButton"), QStringLiteral("StopButton")}));
    stop->Free();
    EXPECT_EQ(transport->Count(), 1);
    // Reading names replaces the members the group had, so Transport drops out. A name with no
    // component is skipped and a repeated one is taken once, which leaves PlayButton alone.
    all->ReadMemberNames(
        {QStringLiteral("PlayButton"), QStringLiteral("Missing"), QStringLiteral("PlayButton")});
    EXPECT_EQ(all->MemberNames(), (QStringList{QStringLiteral("PlayButton")}));
    // While loading, the names wait for the end of loading (the member may come later).
    auto *loaded = new TqxBarGroup(Form.get());
    loaded->Loading();
    loaded->ReadMemberNames({QStringLiteral("LateButton")});
    EXPECT_EQ(loaded->Count(), 0);
    TqxBarButton *late = AddItem(QStringLiteral("Late"));
    late->SetName(QStringLiteral("LateButton"));
    // LateButton did not exist when the names were read. They are looked up only now, when the
    // group has finished loading, and the button is found.
    loaded->Loaded();
    EXPECT_EQ(loaded->Count(), 1);
    EXPECT_EQ(loaded->Items(0), late);
    // Freed so that the list of children below holds just the two groups made at the start.
    loaded->Free();

    std::vector<TComponent *> children;
    Manager->GetChildren([&children](TComponent *C) { children.push_back(C); }, Form.get());
    // Groups are stored although they have no category, while Play and Late are left out because
    // they have none.
    EXPECT_EQ(children, (std::vector<TComponent *>{transport, all}));
    // Groups are ordered after the bars and the items. With no bars, an order equal to the item
    // count is group index 0, so the outer group moves in front of Transport.
    Manager->SetChildOrder(all, Manager->GetItemCount());
    EXPECT_EQ(all->GetIndex(), 0);
}

// --- categories ---

class CategoriesTest : public TBarFixture
{
protected:
    CategoriesTest()
    {
        TStringList names;
        for (const char *name : {"File", "Edit", "View"}) {
            names.Add(QString::fromLatin1(name));
        }
        Manager->SetCategories(&names);
        // Item c stands in category c, so a list of the three category numbers shows directly how
        // a change has renumbered them.
        for (Integer c = 0; c < 3; ++c) {
            Items[c] = AddItem(QStringLiteral("Item %1").arg(c), c);
        }
    }

    // Reads each of the three items, so it may be called only while all of them are alive;
    // deleting a category frees its items.
    std::vector<Integer> ItemCategories() const
    {
        std::vector<Integer> result;
        for (TqxBarItem *item : Items) {
            result.push_back(item->Category());
        }
        return result;
    }

    // The pointers are not cleared when an item is freed along with its category.
    TqxBarItem *Items[3] = {};
};

TEST_F(CategoriesTest, InsertExchangeAndMoveRenumberTheItems)
{
    using Categories = std::vector<Integer>;
    struct Case
    {
        const char *Name;
        std::function<void(TqxBarManagerCategories *)> Change;
        // The new category numbers of the items that began in File, Edit and View, in that order.
        // Moving 0 to 2, for example, gives {2, 0, 1}: File is now last, and Edit and View have
        // each moved up by one.
        Categories Expected;
        QStringList Names;
    };
    const Case cases[] = {
        {"insert at 0",
         [](auto *c) { c->Insert(0, QStringLiteral("New")); },
         {1, 2, 3},
         {QStringLiteral("New"),
          QStringLiteral("File"),
          QStringLiteral("Edit"),
          QStringLiteral("View")}},
        {"append",
         [](auto *c) { c->Add(QStringLiteral("New")); },
         {0, 1, 2},
         {QStringLiteral("File"),
          QStringLiteral("Edit"),
          QStringLiteral("View"),
          QStringLiteral("New")}},
        {"exchange 0 and 2",
         [](auto *c) { c->Exchange(0, 2); },
         {2, 1, 0},
         {QStringLiteral("View"), QStringLiteral("Edit"), QStringLiteral("File")}},
        {"move 0 to 2",
         [](auto *c) { c->Move(0, 2); },
         {2, 0, 1},
         {QStringLiteral("Edit"), QStringLiteral("View"), QStringLiteral("File")}},
        {"move 2 to 0",
         [](auto *c) { c->Move(2, 0); },
         {1, 2, 0},
         {QStringLiteral("View"), QStringLiteral("File"), QStringLiteral("Edit")}},
        {"exchange with an invalid index",
         [](auto *c) { c->Exchange(0, 7); },
         {0, 1, 2},
         {QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View")}},
        {"move to an invalid index",
         [](auto *c) { c->Move(1, -1); },
         {0, 1, 2},
         {QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View")}},
    };
    for (const Case &c : cases) {
        TStringList names;
        for (const char *name : {"File", "Edit", "View"}) {
            names.Add(QString::fromLatin1(name));
        }
        Manager->SetCategories(&names);
        for (Integer i = 0; i < 3; ++i) {
            // The items live through SetCategories but keep the numbers of the previous case.
            // After the insertion these are 1, 2 and 3, and 3 is no category in a list of three
            // names, so each number is set back by hand.
            Items[i]->SetCategoryDirect(i);
        }
        c.Change(Manager->Categories());
        EXPECT_EQ(ItemCategories(), c.Expected) << c.Name;
        QStringList actual;
        for (Integer i = 0; i < Manager->Categories()->Count(); ++i) {
            actual << Manager->Categories()->Strings(i);
        }
        EXPECT_EQ(actual, c.Names) << c.Name;
    }
}

TEST_F(CategoriesTest, DeletingACategoryFreesItsItemsAndRenumbersTheRest)
{
    // Edit's item is freed by the deletion below, so Items[1] must not be used after it. View's
    // item survives and drops from category 2 to 1.
    TqxBarItem *last = Items[2];
    Manager->Categories()->Delete(1);
    EXPECT_EQ(Manager->GetItemCount(), 2);
    EXPECT_EQ(Items[0]->Category(), 0);
    EXPECT_EQ(last->Category(), 1);
    // An index past the end deletes nothing.
    Manager->Categories()->Delete(7);
    EXPECT_EQ(Manager->Categories()->Count(), 2);
    // Index 0 is deleted twice because the remaining category slides into its place. When the last
    // one goes, Default is put in, so the list does not become empty.
    Manager->Categories()->Delete(0);
    Manager->Categories()->Delete(0);
    ASSERT_EQ(Manager->Categories()->Count(), 1);
    EXPECT_EQ(Manager->Categories()->Strings(0), QStringLiteral("Default"));
    EXPECT_EQ(Manager->GetItemCount(), 0);
}

TEST_F(CategoriesTest, AnItemMovedToACategoryBecomesItsLastItem)
{
    TqxBarItem *second = AddItem(QStringLiteral("Second view"), 2);
    TqxBarItem *moved = Items[0];
    // The item goes to the end of the manager's whole list, not just behind its new category:
    // Items[0] moves from index 0 to 3, and Second view slides from 3 to 2.
    moved->SetCategory(2);
    EXPECT_EQ(moved->Category(), 2);
    EXPECT_EQ(moved->GetIndexInManager(), Manager->GetItemCount() - 1);
    EXPECT_EQ(second->GetIndexInManager(), moved->GetIndexInManager() - 1);
    // An invalid category is ignored.
    moved->SetCategory(9);
    EXPECT_EQ(moved->Category(), 2);
}

TEST_F(CategoriesTest, VisibilityAndItemsVisibleStatesPerCategory)
{
    EXPECT_EQ(Manager->GetCategoryItemsVisible(0), ivAlways);
    // A category that does not exist counts as hidden, and so do its items; asking about it is no
    // error.
    EXPECT_EQ(Manager->GetCategoryItemsVisible(5), ivNever);
    EXPECT_FALSE(Manager->GetCategoryVisible(5));
    Manager->SetCategoryVisible(1, false);
    // Visible categories are numbered without the hidden ones. With 1 hidden, the visible ones are
    // 0 and 2, so position 1 stands for category 2 and position 2 has none, which gives -1.
    EXPECT_EQ(Manager->VisibleCategoryToIndex(1), 2);
    EXPECT_EQ(Manager->VisibleCategoryToIndex(2), -1);

    // Gives this item a state that differs from its category's ivAlways, which marks it as set
    // individually.
    Items[1]->SetVisible(ivInCustomizing);
    TqxBarItem *other = AddItem(QStringLiteral("Other"), 1);
    Manager->SetCategoryItemsVisible(1, ivNever);
    // Only the items that showed the old state follow.
    EXPECT_EQ(other->Visible(), ivNever);
    EXPECT_EQ(Items[1]->Visible(), ivInCustomizing);
    Manager->SetCategoryItemsVisible(1, ivAlways);
    EXPECT_EQ(other->Visible(), ivAlways);
    // 2 is the stored number of ivAlways. Hiding category 1 has not touched the state of its
    // items: the two lists are kept apart.
    EXPECT_EQ(Manager->Categories()->WriteItemsVisibles(), (QList<Integer>{2, 2, 2}));
    EXPECT_EQ(Manager->Categories()->WriteVisibles(), (QList<bool>{true, false, true}));
}

TEST_F(CategoriesTest, HidingACategoryHidesExactlyTheBarsThatBecameEmpty)
{
    Manager->SetAutoHideEmptyBars(true);
    TqxBar *onlyEdit = AddBar(QStringLiteral("EditBar"));
    onlyEdit->ItemLinks()->AddItem(Items[1]);
    TqxBar *mixed = AddBar(QStringLiteral("Mixed"));
    mixed->ItemLinks()->AddItem(Items[1]);
    mixed->ItemLinks()->AddItem(Items[2]);
    // This bar had no links from the start, so hiding a category does not make it empty and it
    // stays shown.
    TqxBar *empty = AddBar(QStringLiteral("Empty"));
    for (TqxBar *bar : {onlyEdit, mixed, empty}) {
        bar->SetVisible(true);
    }

    Manager->SetCategoryItemsVisible(1, ivNever);
    EXPECT_FALSE(onlyEdit->Visible());
    EXPECT_TRUE(mixed->Visible());
    EXPECT_TRUE(empty->Visible());

    Manager->SetCategoryItemsVisible(1, ivAlways);
    // The manager shows again only what it hid itself. HiddenAsEmpty is its record of that and is
    // cleared when the bar returns.
    EXPECT_TRUE(onlyEdit->Visible());
    EXPECT_FALSE(onlyEdit->HiddenAsEmpty);

    // A bar the user showed and closed again after the manager hid it stays closed.
    Manager->SetCategoryItemsVisible(1, ivNever);
    ASSERT_TRUE(onlyEdit->HiddenAsEmpty);
    // Showing the bar explicitly ends the manager's claim on it, even though its only item is
    // still hidden. The closing that follows is then the user's, and the category's return does
    // not undo it.
    onlyEdit->SetVisible(true);
    onlyEdit->SetVisible(false);
    Manager->SetCategoryItemsVisible(1, ivAlways);
    EXPECT_FALSE(onlyEdit->Visible());
}

TEST_F(CategoriesTest, AStreamedHiddenCategoryHidesItsBarAfterTheDesignedLayoutIsTaken)
{
    // The designed layout is kept under the form's, the manager's and the items' names.
    Form->SetName(QStringLiteral("MainForm"));
    Manager->SetName(QStringLiteral("BarManager"));
    for (Integer i = 0; i < 3; ++i) {
        Items[i]->SetName(QStringLiteral("Item%1").arg(i));
    }
    Manager->SetAutoHideEmptyBars(true);
    TqxBar *edit = AddBar(QStringLiteral("EditBar"));
    edit->ItemLinks()->AddItem(Items[1]);
    edit->SetVisible(true);
    Manager->Loading();
    // Set between Loading and Loaded, the state waits for Loaded. That call takes the snapshot of
    // the designed layout first and hides the emptied bar afterwards; in the reverse order the
    // snapshot would hold a hidden bar and the reset below could not bring it back.
    Manager->SetCategoryItemsVisible(1, ivNever);
    Manager->Loaded();
    EXPECT_FALSE(edit->Visible()) << "emptied by the category";
    // The designed layout knows the bar as shown: a full reset brings it back.
    Manager->ResetBarFromInitialState(edit, true);
    EXPECT_TRUE(edit->Visible());
}

TEST_F(CategoriesTest, StreamedValuesOfBadKindsAreIgnored)
{
    // Only 0 and 1 are valid kinds here, and 1 is the fourth entry, for which there is no
    // category. The entries 7 and -1 leave categories 1 and 2 as they were, without shifting the
    // entries after them.
    Manager->Categories()->ReadItemsVisibles({0, 7, -1, 1});
    EXPECT_EQ(Manager->GetCategoryItemsVisible(0), ivNever);
    EXPECT_EQ(Manager->GetCategoryItemsVisible(1), ivAlways);
    EXPECT_EQ(Manager->GetCategoryItemsVisible(2), ivAlways);
}

} // namespace

namespace {

/// A form as the program's forms are built: the manager and its items are made while the form
/// loads, and the manager applies the values that wait for the whole form when it is loaded.
class TBuiltForm : public TForm
{
public:
    explicit TBuiltForm(TComponent *AOwner)
        : TForm(AOwner)
    {
        TFormBuilder build(this);
        Manager = build.Add<TqxBarManager>(QStringLiteral("BarManager"));
        TStringList categories;
        categories.Add(QStringLiteral("File"));
        categories.Add(QStringLiteral("Help"));
        // The categories must exist before index 1 can be given a state in the next call.
        Manager->SetCategories(&categories);
        // About does not exist yet. Its state is never set directly; it becomes hidden because the
        // category's state is applied once the form has loaded.
        Manager->SetCategoryItemsVisible(1, ivNever);
        Open = build.Add<TqxBarButton>(QStringLiteral("qxBarButtonOpen"));
        Open->SetCaption(QStringLiteral("&Open"));
        Open->SetCategory(0);
        Hidden = build.Add<TqxBarButton>(QStringLiteral("qxBarButtonHidden"));
        Hidden->SetCategory(0);
        Hidden->SetVisible(ivNever);
        About = build.Add<TqxBarButton>(QStringLiteral("qxBarButtonAbout"));
        About->SetCategory(1);
        FileMenu = build.Add<TqxBarSubItem>(QStringLiteral("qxBarSubItemFile"));
        FileMenu->SetCategory(0);
        // The links carry only names at this stage and are matched with the components at the end
        // of loading. No component is called qxBarButtonGone, so the second link is dropped.
        FileMenu->ItemLinks()->AddLink()->LoadedItemName = QStringLiteral("qxBarButtonOpen");
        FileMenu->ItemLinks()->AddLink()->LoadedItemName = QStringLiteral("qxBarButtonGone");
        // Ends the loading, which is when the waiting names and visibilities are applied.
        // Components and links added after this call would miss that step.
        build.Finish();
    }

    TqxBarManager *Manager = nullptr;
    TqxBarButton *Open = nullptr;
    TqxBarButton *Hidden = nullptr;
    TqxBarButton *About = nullptr;
    TqxBarSubItem *FileMenu = nullptr;
};

// This test uses no fixture, so it starts and ends the bar library itself. The inner block makes
// the form and its manager go before FinalizeBarUnit takes away what they rely on.
TEST(ManagerLoading, AFormBuiltInCodeLoadsItsManagerInOrder)
{
    InitializeBarUnit();
    {
        TOwnedPtr<TBuiltForm> form(new TBuiltForm(nullptr));
        TqxBarManager *manager = form->Manager;
        // The streamed categories replace the default one.
        ASSERT_EQ(manager->Categories()->Count(), 2);
        EXPECT_EQ(manager->Categories()->Strings(0), QStringLiteral("File"));
        EXPECT_EQ(manager->GetItemCount(), 4);
        EXPECT_EQ(form->Open->Category(), 0);
        EXPECT_EQ(form->Hidden->Visible(), ivNever);
        EXPECT_EQ(form->About->Visible(), ivNever);
        EXPECT_EQ(manager->GetCategoryItemsVisible(1), ivNever);
        TqxBarItemLinks *links = form->FileMenu->ItemLinks();
        // Two links were added, but only the one whose name was found is left, and it now points
        // to the Open button.
        ASSERT_EQ(links->Count(), 1);
        EXPECT_EQ(links->Links(0)->Item(), form->Open);
        EXPECT_FALSE(manager->IsLoading());
    }
    FinalizeBarUnit();
}

} // namespace
