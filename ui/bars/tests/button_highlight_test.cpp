// When a toolbar button shows its caption highlighted, look by look: only the flat looks ever
// do; there a pressed button, or a checked one under the mouse, is highlighted where the look
// highlights down buttons, and on a white button face a hot or checked one is too, unless its
// menu is dropped down.

#include "menu_fixture.h"
#include "platform/win/colors.h"
#include "platform/win/system_colors.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/button_controls.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <array>
#include <memory>
#include <ostream>

namespace {

/// The states a button goes through below, in that order.
enum TButtonState { Idle, Hot, Pressed, CheckedAndHot, Checked, DroppedDown, StateCount };

constexpr std::array<const char *, StateCount> StateNames{
    "idle", "hot", "pressed", "checked and hot", "checked", "dropped down"};

struct TLookCase
{
    const char *Name;
    TqxBarManagerStyle Style;
    /// The Office 2003 scheme follows an active desktop theme.
    bool Themed;
    bool WhiteFace;
    /// Whether the look highlights pressed and checked hot buttons whatever the face.
    bool DownHighlighted;
    std::array<bool, StateCount> Highlighted;
    /// Also compare the painted caption's colour.
    bool CheckCaption = false;
};

void PrintTo(const TLookCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

/// The desktop a look is shown on: its button face colour and whether a theme is active. The
/// Office 2003 colours are read again on the way in and out.
class TDesktopScope
{
public:
    TDesktopScope(bool AThemed, bool AWhiteFace)
    {
        FStyles.Active = AThemed;
        FStylesScope = std::make_unique<TServiceScope<IqxVisualStylesLibrary>>(
            &SetVisualStylesLibrary, FStyles);
        if (AWhiteFace) {
            FColorsScope = std::make_unique<TServiceScope<ISystemColorTable>>(&SetSystemColorTable,
                                                                              FWhiteFace);
        }
        ReloadOffice11Colors();
    }
    ~TDesktopScope()
    {
        FColorsScope.reset();
        FStylesScope.reset();
        ReloadOffice11Colors();
    }
    TDesktopScope(const TDesktopScope &) = delete;
    TDesktopScope &operator=(const TDesktopScope &) = delete;

private:
    TFakeStyles FStyles;
    TEditedSystemColorTable FWhiteFace{{COLOR_BTNFACE, 0xFFFFFF}};
    std::unique_ptr<TServiceScope<IqxVisualStylesLibrary>> FStylesScope;
    std::unique_ptr<TServiceScope<ISystemColorTable>> FColorsScope;
};

/// A toolbar with a check button and a button whose arrow drops a menu down, both captions
/// only.
class ButtonHighlightTest
    : public TMenuFixture
    , public testing::WithParamInterface<TLookCase>
{
protected:
    ButtonHighlightTest()
    {
        Menu = new TqxBarPopupMenu(Form.get());
        Menu->ItemLinks()->AddItem(Command(QStringLiteral("Loop")));
        Bold = Command(QStringLiteral("Bold"));
        Bold->SetButtonStyle(bsChecked);
        Repeat = Command(QStringLiteral("Repeat"));
        Repeat->SetButtonStyle(bsDropDown);
        Repeat->SetDropDownMenu(Menu);
        Toolbar = AddBar(QStringLiteral("Tools"));
        Toolbar->ItemLinks()->AddItem(Bold);
        Toolbar->ItemLinks()->AddItem(Repeat);
        Toolbar->Show();
    }

    TqxBarButtonControl *ControlOf(Integer AIndex) const
    {
        return static_cast<TqxBarButtonControl *>(Toolbar->ItemLinks()->Links(AIndex)->Control());
    }

    /// Whether the control, drawn on its own, shows a pixel of the colour inside its frame.
    static bool CaptionHolds(TqxBarItemControl *AControl, COLORREF AColor)
    {
        TCustomqxBarControl *window = AControl->BarControl();
        TTestSurface surface(window->Width(), window->Height(), 0x00FF00);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        const TRect rect = AControl->GetItemRect();
        AControl->DrawOnCanvas(&canvas, rect, AControl->GetPaintType());
        canvas.SetHandle(nullptr);
        for (Integer y = rect.Top + 3; y < rect.Bottom - 3; ++y) {
            for (Integer x = rect.Left + 3; x < rect.Right - 3; ++x) {
                if (GetPixel(surface.Dc(), x, y) == AColor) {
                    return true;
                }
            }
        }
        return false;
    }

    void Expect(TqxBarButtonControl *AControl, TButtonState AState)
    {
        const TLookCase &look = GetParam();
        const bool highlighted = look.Highlighted[AState];
        EXPECT_EQ(AControl->IsHighlighted(), highlighted) << StateNames[AState];
        if (look.CheckCaption) {
            const COLORREF shown = ColorToRGB(highlighted ? clHighlightText : clBtnText);
            const COLORREF other = ColorToRGB(highlighted ? clBtnText : clHighlightText);
            EXPECT_TRUE(CaptionHolds(AControl, shown)) << StateNames[AState];
            EXPECT_FALSE(CaptionHolds(AControl, other)) << StateNames[AState];
        }
    }

    TqxBarPopupMenu *Menu = nullptr;
    TqxBarButton *Bold = nullptr;
    TqxBarButton *Repeat = nullptr;
    TqxBar *Toolbar = nullptr;
};

} // namespace

TEST_P(ButtonHighlightTest, TheCaptionIsHighlightedAsTheLookAndTheButtonsStateSay)
{
    const TLookCase &look = GetParam();
    TDesktopScope desktop(look.Themed, look.WhiteFace);
    Manager->SetStyle(look.Style);
    TqxBarControl *window = Toolbar->Control();
    TqxBarButtonControl *bold = ControlOf(0);
    TqxBarButtonControl *repeat = ControlOf(1);
    ASSERT_EQ(bold->Painter()->HighlightsDownButtons(), look.DownHighlighted);
    const TPoint point = Centre(bold->GetItemRect());

    Expect(bold, Idle);
    SimulateMouse(window->Handle(), WM_MOUSEMOVE, point);
    ASSERT_TRUE(bold->GetDrawSelected());
    Expect(bold, Hot);
    SimulateMouse(window->Handle(), WM_LBUTTONDOWN, point);
    ASSERT_TRUE(bold->CalcPressedLook());
    Expect(bold, Pressed);
    SimulateMouse(window->Handle(), WM_LBUTTONUP, point);
    ASSERT_TRUE(Bold->Down());
    // The click ends the toolbar's mode; the pointer still over the button makes it hot again.
    SimulateMouse(window->Handle(), WM_MOUSEMOVE, point);
    ASSERT_TRUE(bold->GetDrawSelected());
    Expect(bold, CheckedAndHot);
    // The manager's watch notices the pointer has left the toolbar.
    SetCursorPos(790, 590);
    Clock.Advance(20);
    ASSERT_FALSE(bold->GetDrawSelected());
    Expect(bold, Checked);

    const TPoint arrow = Centre(repeat->GetPartRect(1));
    SimulateMouse(window->Handle(), WM_MOUSEMOVE, arrow);
    SimulateMouse(window->Handle(), WM_LBUTTONDOWN, arrow);
    SimulateMouse(window->Handle(), WM_LBUTTONUP, arrow);
    ASSERT_TRUE(repeat->IsDroppedDown());
    // Drawn hot, yet its open menu keeps it from the white face's highlight.
    ASSERT_TRUE(repeat->GetDrawSelected());
    Expect(repeat, DroppedDown);
    PressKey(VK_ESCAPE);
}

INSTANTIATE_TEST_SUITE_P(
    Looks,
    ButtonHighlightTest,
    testing::Values(
        // Highlighted: idle, hot, pressed, checked and hot, checked, dropped down.
        TLookCase{.Name = "Standard",
                  .Style = bmsStandard,
                  .Themed = true,
                  .WhiteFace = false,
                  .DownHighlighted = true,
                  .Highlighted = {false, false, false, false, false, false}},
        TLookCase{.Name = "XP",
                  .Style = bmsXP,
                  .Themed = true,
                  .WhiteFace = false,
                  .DownHighlighted = true,
                  .Highlighted = {false, false, false, false, false, false}},
        TLookCase{.Name = "Flat",
                  .Style = bmsFlat,
                  .Themed = true,
                  .WhiteFace = false,
                  .DownHighlighted = true,
                  .Highlighted = {false, false, true, true, false, false},
                  .CheckCaption = true},
        TLookCase{.Name = "Office2003Unthemed",
                  .Style = bmsOffice11,
                  .Themed = false,
                  .WhiteFace = false,
                  .DownHighlighted = true,
                  .Highlighted = {false, false, true, true, false, false}},
        TLookCase{.Name = "Office2003Themed",
                  .Style = bmsOffice11,
                  .Themed = true,
                  .WhiteFace = false,
                  .DownHighlighted = false,
                  .Highlighted = {false, false, false, false, false, false}},
        TLookCase{.Name = "FlatOnAWhiteFace",
                  .Style = bmsFlat,
                  .Themed = true,
                  .WhiteFace = true,
                  .DownHighlighted = true,
                  .Highlighted = {false, true, true, true, true, false}},
        TLookCase{.Name = "Office2003ThemedOnAWhiteFace",
                  .Style = bmsOffice11,
                  .Themed = true,
                  .WhiteFace = true,
                  .DownHighlighted = false,
                  .Highlighted = {false, true, true, true, true, false}}),
    [](const testing::TestParamInfo<TLookCase> &AInfo) { return std::string(AInfo.param.Name); });
