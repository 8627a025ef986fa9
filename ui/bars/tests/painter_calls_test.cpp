// The bar windows hand these steps to their painter: the owner rectangle a menu's shadow takes
// in, the toolbar's client fill and the whole frame of a look that paints it itself.

#include "bar_painter_test_support.h"
#include "dock_fixture.h"
#include "menu_fixture.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/shadow.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

using namespace dock_test;

namespace {

// Puts recording or marker-painting painters into live menus and toolbars with SetOwnPainter, then
// reads back window pixels, shadow windows or recorded arguments to see which step reached the
// painter. The marker colour shows where an override painted, so the tests first check or rely on
// the normal look not producing it. The painters belong to the tests or fixtures, not to the
// windows, so each is detached with SetOwnPainter(nullptr) before it goes out of scope.
constexpr COLORREF Marker = RGB(12, 200, 34);

// Creates and deletes its brush on each call, so repeated repaints leave no GDI handle behind.
// FillRect leaves out the right and bottom edges, and an empty rectangle paints nothing.
void FillWithMarker(HDC DC, const TRect &ARect)
{
    HBRUSH brush = CreateSolidBrush(Marker);
    FillRect(DC, &ARect, brush);
    DeleteObject(brush);
}

/// The plain look with the client fill or the whole frame taken over by a marker colour.
class TMarkingPainter : public TqxBarPainter
{
    FW_CLASS(TMarkingPainter, TqxBarPainter)

public:
    TMarkingPainter()
        : TqxBarPainter(nullptr)
    {}
    // Both switches start off, so a freshly installed painter looks like the plain one and a test
    // can take its baseline first.
    bool MarksClient = false;
    bool MarksFrame = false;

    void FillBarClientBackground(TCustomqxBarControl *ABarWindow, TCanvas *ACanvas) const override
    {
        if (!MarksClient) {
            TqxBarPainter::FillBarClientBackground(ABarWindow, ACanvas);
            return;
        }
        FillWithMarker(ABarWindow->Canvas()->Handle(), ABarWindow->ClientRect());
    }
    // This answer decides whether the window hands its frame to DrawNonClientArea; while it is
    // false the usual border is drawn.
    bool PaintsNonClientArea() const override { return MarksFrame; }
    void DrawNonClientArea(TCustomqxBarControl *ABarWindow, HDC DC) const override
    {
        // Covers the whole window from its top left corner, not just the border. The client must
        // still come out unmarked, which the fixture's first test checks with MarksFrame on.
        FillWithMarker(DC, TRect{0, 0, ABarWindow->Width(), ABarWindow->Height()});
    }
    /// The brushes the group separators were drawn with, in order.
    mutable std::vector<HBRUSH> SeparatorBrushes;
    void DrawToolbarSeparator(TCustomqxBarControl *ABarWindow,
                              HDC DC,
                              bool AAcross,
                              HBRUSH ABrush,
                              const TRect &ARect) const override
    {
        // Notes the handle before the base class draws, so the separator still appears as usual.
        // The vector is mutable because painting methods are const.
        SeparatorBrushes.push_back(ABrush);
        TqxBarPainter::DrawToolbarSeparator(ABarWindow, DC, AAcross, ABrush, ARect);
    }
};

// --- a menu and the button it hangs from ---

class MenuOwnerTest : public TMenuFixture
{
protected:
    MenuOwnerTest()
    {
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("&Cut")));
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("&Paste")));
    }

    /// The screen rectangles of the strips the window's shadow shows, in a fixed order.
    static std::vector<TRect> ShownStrips(const TCustomqxBarControl *AWindow)
    {
        std::vector<TRect> strips;
        // Walks the top-level windows, since the shadow's parts are windows of their own.
        // FindControl and the cast filter out foreign windows, and the owner check drops parts
        // that belong to another window's shadow.
        EnumWindows([&](HWND AHandle) {
            auto *part = dynamic_cast<TqxBarShadowPart *>(FindControl(AHandle));
            if (part != nullptr && part->GetOwnerControl() == AWindow && part->IsVisible()) {
                strips.push_back(part->BoundsRect());
            }
            // True keeps the enumeration going; stopping at the first match would lose the
            // remaining strips.
            return true;
        });
        // Enumeration follows the stacking order, which has nothing to do with the order
        // CalcShadowParts uses. Both lists are sorted so that they can be compared as vectors.
        SortRects(strips);
        return strips;
    }

    /// The strips a shadow around these two rectangles shows.
    static std::vector<TRect> ExpectedStrips(const TRect &AOwner, const TRect &AWindow, Integer S)
    {
        std::vector<TRect> strips;
        for (const TqxBarShadowPartPlace &place : CalcShadowParts(AOwner, AWindow, S)) {
            // Parts that cannot be shown at this size are left out here, matching the IsVisible
            // test in ShownStrips.
            if (CanShowShadowPart(place.EndFades, place.Bounds.Width(), place.Bounds.Height(), S)) {
                strips.push_back(place.Bounds);
            }
        }
        SortRects(strips);
        return strips;
    }

    // Compares left, top, right and bottom in turn, so rectangles that tie are identical and equal
    // sets always give equal vectors.
    static void SortRects(std::vector<TRect> &ARects)
    {
        std::sort(ARects.begin(), ARects.end(), [](const TRect &A, const TRect &B) {
            return std::tie(A.Left, A.Top, A.Right, A.Bottom)
                   < std::tie(B.Left, B.Top, B.Right, B.Bottom);
        });
    }

    TqxBarPopupMenu *Popup = nullptr;
};

TEST_F(MenuOwnerTest, TheShadowTakesInTheButtonTheMenuHangsFromWhenTheLookLinksThem)
{
    // The menu opens at (100, 100). An owner with bottom 100 touches its top edge, while one with
    // bottom 80 leaves a gap of 20 pixels and must not be linked.
    struct TCase
    {
        TqxBarManagerStyle Style;
        TRect Owner;
        bool Linked;
    } cases[] = {
        // The button right above the menu: one outline around both.
        {bmsFlat, TRect{100, 80, 160, 100}, true},
        {bmsOffice11, TRect{100, 80, 160, 100}, true},
        // A button that does not touch the menu leaves the menu's own two strips.
        {bmsFlat, TRect{100, 60, 160, 80}, false},
    };
    for (const TCase &c : cases) {
        Manager->SetStyle(c.Style);
        Popup->PopupWithOwner(100, 100, nullptr, false, c.Owner, false, 0, 0);
        TqxBarSubMenuControl *menu = Popup->GetBarControl();
        ASSERT_NE(menu, nullptr) << c.Style;
        const TRect window = menu->BoundsRect();
        // The cases depend on this position: a menu moved elsewhere, for instance to fit the
        // screen, would no longer touch the button.
        ASSERT_EQ(window.TopLeft(), (TPoint{100, 100})) << c.Style;
        const TRect expectedOwner = c.Linked ? c.Owner : TRect{};
        EXPECT_EQ(menu->GetPainter()->GetShadowOwnerRect(menu), expectedOwner) << c.Style;
        // A temporary shadow without an owner, made only to read the size that the expected strips
        // are calculated with.
        const Integer size = TqxBarShadow(nullptr).GetShadowSize();
        EXPECT_EQ(ShownStrips(menu), ExpectedStrips(expectedOwner, window, size)) << c.Style;
        Popup->ClosePopup();
    }
}

TEST_F(MenuOwnerTest, AMenuFromAFloatingToolbarCastsItsOwnShadowOnly)
{
    Manager->SetStyle(bmsFlat);
    TqxBar *floating = AddBar(QStringLiteral("Floating"));
    floating->ItemLinks()->AddItem(Command(QStringLiteral("Play")));
    floating->Show();
    const TRect owner{100, 80, 160, 100};
    Popup->PopupWithOwner(100, 100, nullptr, false, owner, false, 0, 0);
    TqxBarSubMenuControl *menu = Popup->GetBarControl();
    ASSERT_NE(menu, nullptr);
    // Shows that the link exists first, so the empty rectangle below can only come from the parent
    // bar.
    ASSERT_EQ(menu->GetPainter()->GetShadowOwnerRect(menu), owner);
    // Sets the floating toolbar as parent by hand, because the popup was opened from a rectangle
    // and not from a real button. It is taken back before the menu closes.
    menu->SetParentBar(floating->Control());
    EXPECT_EQ(menu->GetPainter()->GetShadowOwnerRect(menu), TRect{});
    menu->SetParentBar(nullptr);
    Popup->ClosePopup();
}

/// The flat look with the joint toward the owner item in a marker colour.
class TMarkingJointPainter : public TqxBarFlatPainter
{
    FW_CLASS(TMarkingJointPainter, TqxBarFlatPainter)

public:
    TMarkingJointPainter()
        : TqxBarFlatPainter(nullptr)
    {}
    // Replaces the joint fill alone; the rest of the border is still drawn by the flat look, which
    // lets the test tell the two apart.
    void FillNonClientBackground(TCustomqxBarControl *ABarWindow, HDC DC) const override
    {
        FillWithMarker(DC, ABarWindow->GetOwnerEdgeRect(false));
    }
};

TEST_F(MenuOwnerTest, AFlatMenusBorderOpensTowardItsButtonThroughTheLooksJointFill)
{
    Manager->SetStyle(bmsFlat);
    Popup->PopupWithOwner(100, 100, nullptr, false, TRect{100, 80, 160, 100}, false, 0, 0);
    TqxBarSubMenuControl *menu = Popup->GetBarControl();
    ASSERT_NE(menu, nullptr);
    // In window coordinates the button spans x 0 to 60 (100 - 100 to 160 - 100). The strip leaves
    // out one pixel at each end, giving 1 to 59, and is one row high.
    ASSERT_EQ(menu->GetOwnerEdgeRect(false), (TRect{1, 0, 59, 1}));
    // Repaints and then samples two pixels of the top row: x = 30, inside the joint, and the top
    // right corner, which is border. A window DC is needed because GetDC would reach only the
    // client area.
    const auto framePixels = [menu] {
        HWND window = menu->Handle();
        // RDW_FRAME includes the border, and RDW_UPDATENOW finishes painting before the call
        // returns, so GetPixel sees the current painter's work.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        HDC dc = GetWindowDC(window);
        const std::pair<COLORREF, COLORREF> pixels{GetPixel(dc, 30, 0),
                                                   GetPixel(dc, menu->Width() - 1, 0)};
        ReleaseDC(window, dc);
        return pixels;
    };
    // The joint takes the button's fill; the rest of the top edge stays border.
    const COLORREF border = ColorToRGB(Manager->GetFlatToolbarsBorderColor());
    EXPECT_EQ(framePixels(),
              std::make_pair(COLORREF(ColorToRGB(Manager->GetFlatToolbarsColor())), border));

    TMarkingJointPainter look;
    menu->SetOwnPainter(&look);
    EXPECT_EQ(framePixels(), std::make_pair(Marker, border));
    // The painter is a local variable, so the menu must let go of it before the test ends.
    menu->SetOwnPainter(nullptr);
    Popup->ClosePopup();
}

/// The plain look noting the outlines it was asked to give windows.
class TShapingPainter : public TqxBarPainter
{
    FW_CLASS(TShapingPainter, TqxBarPainter)

public:
    TShapingPainter()
        : TqxBarPainter(nullptr)
    {}
    void UpdateWindowShape(HWND AWindow, const TRect &ARect, bool ARedraw) const override
    {
        // Only records the request and does not call the base class, so the window's real outline
        // is left alone.
        Shapes.push_back({AWindow, ARect, ARedraw});
    }
    struct TShape
    {
        HWND Window;
        TRect Rect;
        bool Redraw;
    };
    mutable std::vector<TShape> Shapes;
};

TEST_F(MenuOwnerTest, APopupWindowAsksTheLookForItsOutlineEachTimeItsSizeChanges)
{
    Popup->PopupWithOwner(100, 100, nullptr, false, TRect{}, false, 0, 0);
    TqxBarSubMenuControl *menu = Popup->GetBarControl();
    ASSERT_NE(menu, nullptr);
    TShapingPainter look;
    menu->SetOwnPainter(&look);
    // Grows the window in both directions. The expected outline starts at (0, 0) because it is in
    // window coordinates, and it uses the size after the change.
    menu->SetBounds(menu->Left(), menu->Top(), menu->Width() + 30, menu->Height() + 10);
    // At least one request is required, not exactly one; the checks below look at the last, which
    // must carry the final size.
    ASSERT_FALSE(look.Shapes.empty());
    EXPECT_EQ(look.Shapes.back().Window, menu->Handle());
    EXPECT_EQ(look.Shapes.back().Rect, (TRect{0, 0, menu->Width(), menu->Height()}));
    EXPECT_TRUE(look.Shapes.back().Redraw);
    menu->SetOwnPainter(nullptr);
    Popup->ClosePopup();

    // A toolbar is no popup: its outline is the look's frame alone.
    TqxBar *bar = AddBar(QStringLiteral("Docked"));
    bar->ItemLinks()->AddItem(Command(QStringLiteral("Play")));
    bar->Show();
    ASSERT_NE(bar->Control(), nullptr);
    // The same painter is reused, so the menu's requests have to go before the toolbar's absence
    // of requests can be checked.
    look.Shapes.clear();
    bar->Control()->SetOwnPainter(&look);
    bar->Control()->SetBounds(bar->Control()->Left(),
                              bar->Control()->Top(),
                              bar->Control()->Width() + 30,
                              bar->Control()->Height());
    EXPECT_TRUE(look.Shapes.empty());
    bar->Control()->SetOwnPainter(nullptr);
}

// --- the toolbar's client and frame ---

class ToolbarPainterCallsTest : public DockFixture
{
protected:
    ToolbarPainterCallsTest()
    {
        // One button of 23 by 22 on a whole-row bar in a form 320 wide leaves plenty of bare
        // client area past the button for sampling the fill.
        Form->SetClientWidth(320);
        Bar = AddToolbar(QStringLiteral("A"), 0, {{23, 22}});
        Bar->SetWholeRow(true);
        Bar->SetVisible(true);
    }
    // Painter is a member and is destroyed before the base fixture is, so the toolbar must drop it
    // here while it still exists. The control can be missing, hence the check.
    ~ToolbarPainterCallsTest() override
    {
        if (Bar->Control() != nullptr) {
            Bar->Control()->SetOwnPainter(nullptr);
        }
    }

    /// A pixel of the window as painted, in window coordinates (frame included).
    COLORREF WindowPixel(TPoint APoint) const
    {
        // Every call repaints the window first, so a switch changed on Painter takes effect at the
        // next sample without a separate invalidation.
        HWND window = Bar->Control()->Handle();
        RedrawWindow(
            window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        HDC dc = GetWindowDC(window);
        const COLORREF color = GetPixel(dc, APoint.X, APoint.Y);
        ReleaseDC(window, dc);
        return color;
    }

    TqxBar *Bar = nullptr;
    TMarkingPainter Painter;
};

TEST_F(ToolbarPainterCallsTest, TheClientFillAndAFrameTheLookPaintsItselfGoThroughThePainter)
{
    TqxBarControl *window = Bar->Control();
    ASSERT_NE(window, nullptr);
    window->SetOwnPainter(&Painter);
    const TRect m = window->GetNonClientMargins();
    ASSERT_GT(m.Left, 0);
    // Past the button, before the mark.
    const TPoint inClient{m.Left + window->ClientWidth() / 2, m.Top + window->ClientHeight() / 2};
    const TPoint onFrame{0, window->Height() / 2};
    // Baseline with both switches off: without it, a marker found later would not prove that the
    // switch caused it.
    ASSERT_NE(WindowPixel(inClient), Marker);
    ASSERT_NE(WindowPixel(onFrame), Marker);

    Painter.MarksClient = true;
    EXPECT_EQ(WindowPixel(inClient), Marker);
    EXPECT_NE(WindowPixel(onFrame), Marker);

    // The client switch goes off again so that each step marks one area, and the other area shows
    // that the two calls are independent.
    Painter.MarksClient = false;
    Painter.MarksFrame = true;
    EXPECT_EQ(WindowPixel(onFrame), Marker);
    EXPECT_NE(WindowPixel(inClient), Marker);
}

TEST_F(ToolbarPainterCallsTest, AGroupSeparatorIsDrawnWithTheToolbarsBackgroundBrush)
{
    TqxBarControl *window = Bar->Control();
    ASSERT_NE(window, nullptr);
    // Starting a group at the second item is what produces the single separator expected below.
    Bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Next")))->SetBeginGroup(true);
    window->SetOwnPainter(&Painter);
    // Lets pending messages run, so that the new item is laid out before the separators are
    // counted.
    Application->ProcessMessages();
    ASSERT_EQ(window->ViewInfo()->GetSeparatorCount(), 1);
    // Handling the messages may already have painted the bar. Clearing the list and forcing one
    // immediate paint makes the expected count exactly one.
    Painter.SeparatorBrushes.clear();
    window->Invalidate();
    UpdateWindow(window->Handle());
    ASSERT_EQ(Painter.SeparatorBrushes.size(), 1U);
    EXPECT_NE(Painter.SeparatorBrushes[0], nullptr);
    // Compares handles, not colours: the separator must get the toolbar's very own brush, not
    // another of the same colour.
    EXPECT_EQ(Painter.SeparatorBrushes[0], window->GetBarBrush());
}

TEST_F(ToolbarPainterCallsTest, AToolbarTakesTheLooksToolbarBrushAndItsControlsDrawOnIt)
{
    const COLORREF face = ColorToRGB(clBtnFace);
    // The flat looks keep the main menu bar and a status bar in the button face while the
    // other toolbars take the look's bar colour.
    struct TCase
    {
        const char *Name;
        TqxBarManagerStyle Style;
        bool MainMenu, StatusBar, LooksColour;
    };
    const TCase cases[] = {
        {"Flat toolbar", bmsFlat, false, false, true},
        {"Flat main menu", bmsFlat, true, false, false},
        {"Flat status bar", bmsFlat, false, true, false},
        {"Office 2003 toolbar", bmsOffice11, false, false, true},
        {"Office 2003 main menu", bmsOffice11, true, false, false},
        {"Office 2003 status bar", bmsOffice11, false, true, false},
        {"Standard main menu", bmsStandard, true, false, false},
    };
    // A borderless bar filling the bottom row is a status bar.
    TqxBar *status = AddBar(QStringLiteral("Status"));
    status->ItemLinks()->AddItem(AddItem(QStringLiteral("Ready")));
    status->SetBorderStyle(bbsNone);
    status->SetWholeRow(true);
    status->SetDockingStyle(dsBottom);
    status->SetVisible(true);
    // Checks that the settings above really make a status bar; otherwise its cases would test an
    // ordinary toolbar.
    ASSERT_TRUE(status->IsStatusBarLike());
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Manager->SetStyle(c.Style);
        // Set on every pass, so a main menu case does not carry over into the next one.
        Bar->SetIsMainMenu(c.MainMenu);
        TqxBar *bar = c.StatusBar ? status : Bar;
        TqxBarControl *window = bar->Control();
        ASSERT_NE(window, nullptr);
        // Fetched again for each case because the style set above decides which painter the window
        // uses.
        TqxBarPainter *look = window->GetPainter();
        const COLORREF expected
            = c.LooksColour ? bar_painter_tests::BrushColour(look->GetBarBrush(window)) : face;
        if (c.LooksColour) {
            // If the look's bar colour equalled the button face, the case could not tell which of
            // the two brushes the toolbar had taken.
            ASSERT_NE(expected, face);
        }
        EXPECT_EQ(bar_painter_tests::BrushColour(window->GetBarBrush()), expected);
        // What the look puts behind a control on the bar is that brush too.
        TqxBarItemControl *control = bar->ItemLinks()->Links(0)->Control();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(
            bar_painter_tests::BrushColour(look->GetGlyphBackgroundBrush(control, ptHorz, {})),
            expected);
        EXPECT_EQ(bar_painter_tests::BrushColour(look->GetEditBrush(control)), expected);
    }
}

} // namespace
