// A docked toolbar's grip is there to drag it to another place: a toolbar that may not dock
// anywhere shows none in any look, and its frame keeps only the plain indent for it.

#include "bar_fixture.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/window_painting.h"
#include "recording_themes.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/themes.h"

#include <algorithm>

namespace {

class ToolbarGripTest : public TBarFixture
{
protected:
    ToolbarGripTest() { Form->Show(); }
    ~ToolbarGripTest() override
    {
        // The windows go while the theme they may have drawn with is still there.
        Form.reset();
        // Taken out before Themes is destroyed, so that no pointer to it stays behind.
        SetVisualStylesLibrary(nullptr);
        // Measured again without the test's theme, because the painter class keeps these metrics
        // beyond a single window and later tests would otherwise work with the sizes set here.
        TqxBarXPPainter::MeasureThemeMetrics();
    }

    /// A toolbar docked at the top that may dock elsewhere, or nowhere at all.
    TqxBarControl *DockedToolbar(bool ACanDock)
    {
        TqxBar *bar = AddBar(QStringLiteral("Tools"));
        bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Item")));
        bar->SetDockingStyle(dsTop);
        if (!ACanDock) {
            // Every place is barred after the bar was docked at the top, so it stays docked there
            // and still has a docked frame to measure, though CanDock is false.
            bar->SetNotDocking(TqxBarDockingStyles{dsNone, dsLeft, dsTop, dsRight, dsBottom});
        }
        bar->Show();
        return bar->Control();
    }

    /// How many pixels of the frame's leading strip (the grip's place) show the colour.
    static Integer CountInLeadingFrame(TqxBarControl *AWindow, COLORREF AColour)
    {
        // RDW_UPDATENOW has the frame painted before the call returns; without it the pixels read
        // below could be stale.
        RedrawWindow(
            AWindow->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        const TRect margins = AWindow->GetNonClientMargins();
        // A window DC covers the frame too and counts from the window's upper left corner; a
        // client DC would not reach the grip.
        HDC dc = GetWindowDC(AWindow->Handle());
        Integer count = 0;
        // The outermost column and the two rows at top and bottom are left out, so border pixels
        // of the same colour are not taken for a grip. With a left margin of 10 and a height of
        // 26, x runs from 1 to 9 and y from 2 to 23.
        for (Integer x = 1; x < margins.Left; ++x) {
            for (Integer y = 2; y < AWindow->Height() - 2; ++y) {
                count += GetPixel(dc, x, y) == AColour ? 1 : 0;
            }
        }
        ReleaseDC(AWindow->Handle(), dc);
        return count;
    }

    // Destroyed before the inherited Form would be, which is why the destructor resets the form by
    // hand.
    TRecordingThemes Themes;
};

TEST_F(ToolbarGripTest, AToolbarThatMayNotDockShowsNoGripInAnyLook)
{
    struct TLook
    {
        const char *Name;
        TqxBarManagerStyle Style;
        COLORREF Grip;
    };
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const TLook looks[] = {
        {"standard", bmsStandard, shadow},
        {"enhanced", bmsEnhanced, shadow},
        {"flat", bmsFlat, shadow},
        {"office 2003", bmsOffice11, COLORREF(ColorToRGB(Office11Colors().Office11GripDarkColor))}};
    for (const TLook &look : looks) {
        for (bool canDock : {true, false}) {
            SCOPED_TRACE(std::string(look.Name) + (canDock ? ", can dock" : ", cannot dock"));
            // The style is set before the toolbar is made, so the window is measured and painted
            // with the look under test.
            Manager->SetStyle(look.Style);
            TqxBarControl *window = DockedToolbar(canDock);
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(window->CanDock(), canDock);
            TqxBarPainter *painter = window->GetPainter();
            const TRect docked = painter->GetDockedNonClientMargins(false, qxDockTop);
            const Integer grip
                = canDock ? painter->GetGripAreaSize(window) : painter->GetNoGripIndent();
            EXPECT_EQ(window->GetNonClientMargins().Left, docked.Left + grip);
            // A single pixel in the grip's colour is enough to fail the case that cannot dock.
            EXPECT_EQ(CountInLeadingFrame(window, look.Grip) > 0, canDock);
            // Frees the bar so that the next case starts without it; the window pointer must not
            // be used after this.
            window->Bar()->Free();
        }
    }
}

TEST_F(ToolbarGripTest, UnderVisualStylesAToolbarThatMayNotDockGetsNoGripper)
{
    // The size has to be in place before MeasureThemeMetrics runs, and the library set before it
    // too, since the measuring asks the theme.
    Themes.Sizes[{"Rebar", 1, 1}] = TSize{4, 4};
    SetVisualStylesLibrary(&Themes);
    TqxBarXPPainter::MeasureThemeMetrics();
    Manager->SetStyle(bmsXP);
    for (bool canDock : {true, false}) {
        SCOPED_TRACE(canDock ? "can dock" : "cannot dock");
        TqxBarControl *window = DockedToolbar(canDock);
        ASSERT_NE(window, nullptr);
        // Without the XP painter no theme part would be drawn, and the case without a gripper
        // would pass for the wrong reason.
        ASSERT_NE(dynamic_cast<TqxBarXPPainter *>(window->GetPainter()), nullptr);
        // Showing the toolbar may have drawn already, so the record is emptied and one forced
        // repaint of the frame is judged.
        Themes.Drawn.clear();
        RedrawWindow(
            window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        const bool gripper
            = std::any_of(Themes.Drawn.begin(), Themes.Drawn.end(), [](const auto &ADrawn) {
                  return ADrawn.ClassList == "Rebar" && ADrawn.Part == 1;
              });
        EXPECT_EQ(gripper, canDock);
        window->Bar()->Free();
    }
}

} // namespace
