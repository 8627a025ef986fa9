// What a status-bar look decides beyond frames and fills: the colour and place of panel texts,
// whether the last panel reaches under the grip, and how a container panel's control is drawn.

#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/statusbar/keyboard_panel_style.h"
#include "ui/bars/statusbar/panel_styles.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace {

/// Writes panel texts in lime, 20 pixels further right than asked, and keeps the last panel
/// out from under the grip.
class TMovedTextPainter : public TqxStatusBarStandardPainter
{
public:
    // The colour passed in is overwritten, not blended, so panel texts come out lime whatever
    // their font says.
    void AdjustTextColor(const TqxCustomStatusBar *, TColor &AColor) const override
    {
        AColor = clLime;
    }
    // Only the left edge moves, so the rectangle gets narrower: a text area from 3 to 97 becomes
    // 23 to 97.
    TRect GetPanelTextRect(const TqxCustomStatusBar *,
                           const TqxStatusBarPanel *,
                           const TRect &R) const override
    {
        return TRect{R.Left + 20, R.Top, R.Right, R.Bottom};
    }
    bool PanelsExtendUnderSizeGrip() const override { return Extends; }
    // Read on each call, so a test can flip it between two draws with the same painter.
    bool Extends = true;
};

/// Gives panel texts left to it the colour teal.
class TTealTextStatusBar : public TqxStatusBar
{
public:
    using TqxStatusBar::TqxStatusBar;
    void AdjustDefaultTextColor(TColor &AColor, bool) const override { AColor = clTeal; }
};

class StatusLookTest : public ::testing::Test
{
protected:
    // The form gets a sizeable border because the grip test needs a visible size grip. White
    // matches the surfaces the tests draw on, so the colours they search for stand out.
    StatusLookTest()
    {
        Form.reset(new TForm(nullptr));
        Form->SetBorderStyle(bsSizeable);
        Form->SetBounds(0, 0, 400, 200);
        Bar = new TqxStatusBar(Form.get());
        Bar->SetParent(Form.get());
        Bar->SetColor(clWhite);
    }
    ~StatusLookTest() override
    {
        // The form goes first and takes the bars it owns with it. Flushing Qt's deferred deletions
        // afterwards keeps objects waiting for deletion from living on into the next test.
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// The columns of the surface's row Y that hold the colour.
    static std::vector<Integer> ColumnsOf(TTestSurface &ASurface, Integer Y, TColor AColor)
    {
        std::vector<Integer> columns;
        for (Integer x = 0; x < ASurface.Width(); ++x) {
            // Both sides are compared as plain RGB, since a TColor may name a system colour. The
            // match is exact, so blended edge pixels of a glyph don't count.
            if (ASurface.Color(x, Y) == COLORREF(ColorToRGB(AColor))) {
                columns.push_back(x);
            }
        }
        return columns;
    }

    TOwnedPtr<TForm> Form;
    // Owned by the form, so it is never deleted here and must not be used once Form is reset.
    TqxStatusBar *Bar = nullptr;
};

} // namespace

TEST_F(StatusLookTest, TheLookColoursAndPlacesTheTextsOfTextAndKeyPanels)
{
    const TMovedTextPainter painter;
    TTestSurface surface(200, 20, ColorToRGB(clWhite));
    TCanvas target;
    target.SetHandle(surface.Dc());
    TqcCanvas canvas(&target);

    TqxStatusBarPanel *text = Bar->AddPanel();
    text->SetText(QStringLiteral("MMMM"));
    painter.DrawPanel(Bar, text, TRect{0, 0, 100, 20}, &canvas);
    // Starts at the surface width, 200, so that a drawing without any lime fails the check for
    // less than 100.
    Integer first = surface.Width();
    for (Integer y = 0; y < 20; ++y) {
        const std::vector<Integer> lime = ColumnsOf(surface, y, clLime);
        if (!lime.empty()) {
            first = std::min(first, lime.front());
        }
    }
    // Inside the bevel (1) and the text margin (2), then the look's 20 pixels.
    EXPECT_LT(first, 100) << "the text is written in the look's colour";
    // The leftmost lime pixel over all rows may be 23 at the earliest; a glyph's own side bearing
    // can push it further right, hence no exact value.
    EXPECT_GE(first, 1 + 2 + 20);

    // Key captions pass through the look's colour as well.
    TqxStatusBarPanel *keys = Bar->AddPanel();
    keys->SetPanelStyleClassName(QStringLiteral("TqxStatusBarKeyboardStatePanelStyle"));
    painter.DrawPanel(Bar, keys, TRect{100, 0, 200, 20}, &canvas);
    bool limeKey = false;
    for (Integer y = 0; y < 20 && !limeKey; ++y) {
        for (Integer x : ColumnsOf(surface, y, clLime)) {
            // The first panel's lime text is still on the surface, so only columns of the second
            // panel, from 100 on, count.
            limeKey = limeKey || x >= 100;
        }
    }
    EXPECT_TRUE(limeKey);
    // Detaches the canvas from the device context, which belongs to the surface, before both are
    // destroyed.
    target.SetHandle(nullptr);
}

TEST_F(StatusLookTest, ALookWhosePanelsStopAtTheGripLeavesItsRoomInTheLastPanel)
{
    Bar->SetAlign(alNone);
    // The bar fills the bottom 20 pixels of the client area, over its full width, so that it ends
    // in the form's corner where the grip belongs.
    Bar->SetBounds(0, Form->ClientHeight() - 20, Form->ClientWidth(), 20);
    ASSERT_TRUE(Bar->IsSizeGripVisible());
    TqxStatusBarPanel *first = Bar->AddPanel();
    TqxStatusBarPanel *last = Bar->AddPanel();
    for (TqxStatusBarPanel *panel : {first, last}) {
        panel->PanelStyle()->SetColor(clRed);
    }
    TMovedTextPainter painter;
    TTestSurface surface(100, 20, ColorToRGB(clWhite));
    TCanvas target;
    target.SetHandle(surface.Dc());
    TqcCanvas canvas(&target);
    const auto redColumns = [&](TqxStatusBarPanel *APanel) {
        // Wipes the previous drawing; otherwise red left by a wider panel would hide a narrower
        // result.
        surface.Fill(ColorToRGB(clWhite));
        painter.DrawPanel(Bar, APanel, TRect{0, 0, 100, 20}, &canvas);
        // Row 10 is halfway down, clear of the bevel's top and bottom edges. The bevel takes one
        // column on each side, so a full panel gives 100 - 2 = 98.
        return Integer(ColumnsOf(surface, 10, clRed).size());
    };
    // Under the grip by default; otherwise the last panel ends 16 pixels earlier, the others
    // keep their width.
    EXPECT_EQ(redColumns(last), 98);
    painter.Extends = false;
    EXPECT_EQ(redColumns(last), 98 - 16);
    // Extends is still false here, which shows that only the last panel gives up room: 98 against
    // 82.
    EXPECT_EQ(redColumns(first), 98);
    target.SetHandle(nullptr);
}

TEST_F(StatusLookTest, AContainerControlContinuesTheBarAndIsHatchedAtDesignTime)
{
    Bar->SetColor(clRed);
    Bar->SetBounds(0, 0, 400, 30);
    TqxStatusBarPanel *panel = Bar->AddPanel();
    panel->SetPanelStyleClassName(QStringLiteral("TqxStatusBarContainerPanelStyle"));
    // The cast is unchecked and relies on the class name set just above.
    auto *style = static_cast<TqxStatusBarContainerPanelStyle *>(panel->PanelStyle());
    TqxStatusBarContainerControl *container = style->Container();
    ASSERT_NE(container, nullptr);
    container->SetBounds(10, 10, 60, 16);
    // UpdateWindow paints only a visible window, so the form has to be shown before the pixel is
    // read.
    Form->Show();
    const auto paint = [&] {
        InvalidateRect(container->Handle(), nullptr, 0);
        // Sends the paint message at once instead of queueing it, so GetPixel sees the new
        // drawing.
        UpdateWindow(container->Handle());
        HDC dc = GetDC(container->Handle());
        const COLORREF corner = GetPixel(dc, 0, 0);
        ReleaseDC(container->Handle(), dc);
        return corner;
    };
    // The container was given no colour of its own; the red can only come from the bar.
    EXPECT_EQ(paint(), COLORREF(ColorToRGB(clRed)));
    container->SetDesigning(true);
    // The corner pixel lies on a hatch line, so it changes from the bar's red to the shadow
    // colour.
    EXPECT_EQ(paint(), COLORREF(ColorToRGB(clBtnShadow)));
}

TEST_F(StatusLookTest, ATextColourLeftToTheBarIsTheBars)
{
    auto *bar = new TTealTextStatusBar(Form.get());
    bar->SetParent(Form.get());
    bar->SetColor(clWhite);
    TqxStatusBarPanel *panel = bar->AddPanel();
    panel->SetText(QStringLiteral("MMMM"));
    const TqxStatusBarStandardPainter painter;
    TTestSurface surface(100, 20, ColorToRGB(clWhite));
    TCanvas target;
    target.SetHandle(surface.Dc());
    TqcCanvas canvas(&target);
    const auto tealPixels = [&] {
        surface.Fill(ColorToRGB(clWhite));
        painter.DrawPanel(bar, panel, TRect{0, 0, 100, 20}, &canvas);
        size_t count = 0;
        for (Integer y = 0; y < 20; ++y) {
            count += ColumnsOf(surface, y, clTeal).size();
        }
        return count;
    };
    EXPECT_EQ(tealPixels(), 0u) << "a colour of its own stays";
    // clDefault hands the choice to the bar, whose AdjustDefaultTextColor answers teal.
    panel->PanelStyle()->Font()->SetColor(clDefault);
    EXPECT_GT(tealPixels(), 0u);
    target.SetHandle(nullptr);
}

TEST_F(StatusLookTest, AStyleClassThatRefusesStatusBarsIsNotTaken)
{
    TqxStatusBarPanel *panel = Bar->AddPanel();
    // A copy, so that the refusal added below doesn't touch the registered class other tests look
    // up.
    TqxStatusBarPanelStyleClass refusing
        = *FindPanelStyleClass(QStringLiteral("TqxStatusBarStateIndicatorPanelStyle"));
    refusing.RefusesStatusBar = [] { return true; };
    EXPECT_FALSE(Bar->CanAcceptPanelStyleClass(&refusing));
    // No class at all is acceptable; it is how a panel's style is removed.
    EXPECT_TRUE(Bar->CanAcceptPanelStyleClass(nullptr));
    panel->SetPanelStyleClass(&refusing);
    // The refused class leaves the panel with the text style it had from the start.
    EXPECT_EQ(panel->GetPanelStyleClassName(), QStringLiteral("TqxStatusBarTextPanelStyle"));
    panel->SetPanelStyleClass(nullptr);
    EXPECT_EQ(panel->PanelStyle(), nullptr);
}

TEST_F(StatusLookTest, TheBarHearsOfThemeChangesAndDropsTheThemedLook)
{
    TFakeStyles fake;
    fake.Classes.insert(QStringLiteral("STATUS"));
    // Declared after the fake, so it is destroyed before the object it refers to.
    TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, fake};
    auto *bar = new TqxStatusBar(Form.get());
    bar->SetPaintStyle(stpsXP);
    ASSERT_NE(dynamic_cast<const TqxStatusBarXPPainter *>(bar->Painter()), nullptr);
    // Order matters: the class disappears first, then the open handles are closed, and only then
    // is the change announced, so the bar's new lookup finds nothing.
    fake.Classes.erase(QStringLiteral("STATUS"));
    CloseAllThemeHandles();
    // SendMessage returns only after the receiver has handled the message, so the checks can
    // follow directly.
    SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    EXPECT_FALSE(bar->ThemesAvailable());
    EXPECT_NE(dynamic_cast<const TqxStatusBarStandardPainter *>(bar->Painter()), nullptr);
    // Freed here while the fake library is still in place, rather than later with the form.
    bar->Free();
}
