/*
 * Checks how two painters draw the date navigator's Today button, by reading pixels back from a
 * memory surface. The flat painter needs no themes; the Office 11 painter draws through the visual
 * styles while the manager's look is native, and otherwise falls back to the flat button. The
 * recording theme library notes what was asked of it, so a test can tell the two paths apart.
 */
#include "bar_fixture.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/system_tables.h"
#include "recording_themes.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/dates/date_combo.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/common/lookandfeel/look_and_feel.h"

#include <gtest/gtest.h>

namespace {

// Fills each surface beforehand, so a pixel the painter missed shows up as this colour.
const COLORREF Ground = 0x123456;
const TRect Button{0, 0, 60, 20};

// Lists the surface row by row, so that two pictures of the same size can be compared as a whole.
std::vector<COLORREF> PixelsOf(const TTestSurface &ASurface)
{
    std::vector<COLORREF> pixels;
    for (Integer y = 0; y < ASurface.Height(); ++y) {
        for (Integer x = 0; x < ASurface.Width(); ++x) {
            pixels.push_back(ASurface.Color(x, y));
        }
    }
    return pixels;
}

TEST(FlatDateNavigatorButton, AShadedFrameAroundAFaceTheSamePressedOrNot)
{
    const TqxBarFlatPainter flat(nullptr);
    TTestSurface normal(60, 20, Ground);
    TTestSurface pushed(60, 20, Ground);
    flat.DrawDateNavigatorButton(nullptr, normal.Dc(), false, QStringLiteral("Today"), Button);
    flat.DrawDateNavigatorButton(nullptr, pushed.Dc(), true, QStringLiteral("Today"), Button);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct
    {
        Integer X, Y;
        COLORREF Want;
    } const probes[] = {
        {0, 0, shadow},
        {59, 19, shadow},
        {30, 0, shadow},
        {1, 1, face},
        {58, 10, face},
        // Inside, left of the caption: the face, not what lay there before.
        {3, 3, face},
    };
    for (const auto &p : probes) {
        EXPECT_EQ(normal.Color(p.X, p.Y), p.Want) << p.X << "," << p.Y;
    }
    // The flat button ignores the pressed flag, so the pictures must match pixel for pixel.
    EXPECT_EQ(PixelsOf(normal), PixelsOf(pushed));
    // The caption is drawn.
    Integer ink = 0;
    // Row 10 is the middle of the 20 pixel high button; the frame's columns are left out.
    for (Integer x = 2; x < 58; ++x) {
        ink += normal.Color(x, 10) == GetSysColor(COLOR_BTNTEXT) ? 1 : 0;
    }
    EXPECT_GT(ink, 0);
}

class Office11DateNavigatorButton : public TBarFixture
{
protected:
    Office11DateNavigatorButton() { SetVisualStylesLibrary(&Themes); }
    ~Office11DateNavigatorButton() override
    {
        // The library is detached while Themes still exists, since members are destroyed after
        // this body. Measuring comes last, so that the metrics shared by all painters no longer
        // stem from the recording themes.
        Manager->LookAndFeel()->SetNativeStyle(false);
        SetVisualStylesLibrary(nullptr);
        TqxBarXPPainter::MeasureThemeMetrics();
    }

    TRecordingThemes Themes;
};

TEST_F(Office11DateNavigatorButton, FollowsTheDesktopLookOnlyWhileTheManagerUsesIt)
{
    auto *combo = AddItem<TqxBarDateCombo>(QStringLiteral("When"));
    const TqxBarOffice11Painter office(nullptr);
    // A WantThemeState of 0 stands for "no theme drawing at all": the loop then checks that Drawn
    // is empty and skips the rest.
    struct
    {
        bool Native;
        bool Pushed;
        COLORREF WantCorner;
        Integer WantThemeState;
    } const cases[] = {
        {false, false, GetSysColor(COLOR_BTNSHADOW), 0},
        {true, false, GetSysColor(COLOR_WINDOW), 2},
        {true, true, GetSysColor(COLOR_WINDOW), 3},
    };
    for (const auto &c : cases) {
        Manager->LookAndFeel()->SetNativeStyle(c.Native);
        // The record grows with each drawing, so it is emptied for each case.
        Themes.Drawn.clear();
        TTestSurface surface(60, 20, Ground);
        office.DrawDateNavigatorButton(
            combo, surface.Dc(), c.Pushed, QStringLiteral("Today"), Button);
        EXPECT_EQ(surface.Color(0, 0), c.WantCorner) << c.Native << c.Pushed;
        if (c.WantThemeState == 0) {
            EXPECT_TRUE(Themes.Drawn.empty());
            continue;
        }
        // Must hold before Drawn[0] is read below.
        ASSERT_EQ(Themes.Drawn.size(), 1u);
        EXPECT_EQ(Themes.Drawn[0].ClassList, "ToolBar");
        EXPECT_EQ(Themes.Drawn[0].Part, 1);
        EXPECT_EQ(Themes.Drawn[0].State, c.WantThemeState);
        EXPECT_EQ(Themes.Drawn[0].Rect, Button);
    }
    // Without visual styles the desktop look has no button to offer: the flat one stands in.
    Manager->LookAndFeel()->SetNativeStyle(true);
    SetVisualStylesLibrary(nullptr);
    TTestSurface plain(60, 20, Ground);
    office.DrawDateNavigatorButton(combo, plain.Dc(), false, QStringLiteral("Today"), Button);
    EXPECT_EQ(plain.Color(0, 0), GetSysColor(COLOR_BTNSHADOW));
}

} // namespace
