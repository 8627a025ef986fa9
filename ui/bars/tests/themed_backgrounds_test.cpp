// The visual-style backgrounds of bars: the themed look fills bar windows with the theme's
// toolbar colour, and the looks that use theme backgrounds give status-bar-like toolbars the
// theme's status-bar background while the theme is active (the plain looks fill them plainly).

#include "bar_fixture.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/theme_parts.h"
#include "platform/win/replaceable_service.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/toolbars/bar_borders.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <algorithm>

namespace {

/// Visual styles that draw status bars and fill toolbars with a known colour.
class TStatusStyles : public TFakeStyles
{
public:
    // Adds to the class names held by the base fake, among them STATUS for the status-bar parts
    // that the tests look for.
    TStatusStyles()
    {
        for (const char *name : {"COMBOBOX", "EDIT", "PROGRESS", "SPIN", "STATUS", "WINDOW"}) {
            Classes.insert(QString::fromLatin1(name));
        }
    }
    // Writes the same colour for any property but reports success only for the fill colour, so
    // callers have to go by the result. AColor must not be null, as it is written first.
    HRESULT GetThemeColor(HTHEME, Integer, Integer, Integer AProperty, COLORREF *AColor) override
    {
        *AColor = RGB(10, 200, 30);
        return AProperty == TMT_FILLCOLOR ? S_OK : E_FAIL;
    }
    /// The status bar's gripper (part 3) has a size of its own, unlike the scroll-bar metrics.
    HRESULT GetThemePartSize(
        HTHEME, HDC, Integer APart, Integer, const TRect *, Integer, TSize *ASize) override
    {
        // Only the gripper gets a size; for other parts the call succeeds and leaves ASize as the
        // caller set it.
        if (APart == 3) {
            *ASize = TSize{13, 15};
        }
        return S_OK;
    }
};

// Gives the tests a shown bar, docked at the top, in the themed look and under the fake visual
// styles. The fake is a member, so it is installed after the base fixture is built but before this
// constructor's body runs.
class ThemedBackgroundsTest : public TBarFixture
{
protected:
    ThemedBackgroundsTest()
    {
        Form->Show();
        Bar = AddBar(QStringLiteral("Tools"));
        Bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Go")));
        Bar->SetDockingStyle(dsTop);
        Bar->SetVisible(true);
        // The base fixture was built before the fake styles were installed, so a theme handle
        // opened by then would not be theirs. Closing the handles before the switch to the themed
        // look makes it open new ones.
        CloseAllThemeHandles();
        Manager->SetStyle(bmsXP);
    }
    ~ThemedBackgroundsTest() override
    {
        // This body runs before the members are destroyed, so the handles are closed while the
        // fake styles that gave them are still installed.
        CloseAllThemeHandles();
        // The Office 2003 colours were worked out from the fake styles.
        ReloadOffice11Colors();
    }

    // Must be declared before Scope, which refers to it: members are destroyed in reverse order,
    // so the scope ends while the fake is still alive.
    TStatusStyles Styles;
    TServiceScope<IqxVisualStylesLibrary> Scope{&SetVisualStylesLibrary, Styles};
    TqxBar *Bar = nullptr;
};

TEST_F(ThemedBackgroundsTest, TheThemedLookFillsBarsWithTheThemesToolbarColour)
{
    ASSERT_TRUE(Manager->ThemeAvailable());
    TqxBarPainter *painter = Bar->Control()->GetPainter();
    // Makes sure that the style really chose the themed painter before its brushes are compared.
    ASSERT_NE(dynamic_cast<TqxBarXPPainter *>(painter), nullptr);
    // Both calls must hand out the manager's own theme brush, not another one of the same colour.
    EXPECT_EQ(painter->GetBarBrush(Bar->Control()), Manager->ThemeBarBrush());
    EXPECT_EQ(painter->GetToolbarBrush(Bar->Control()), Manager->ThemeBarBrush());
}

TEST_F(ThemedBackgroundsTest, StatusBarLikeToolbarsTakeTheThemesStatusBackground)
{
    ASSERT_TRUE(Manager->ThemeAvailable());
    // The painters are made directly and given the same bar, so the bar's own style does not
    // decide which look is tested.
    TqxBarXPPainter xp(nullptr);
    TqxBarOffice11Painter office11(nullptr);
    TqxBarStandardPainter standard(nullptr);
    struct TCase
    {
        TqxBarPainter *Painter;
        bool Themed;
    } cases[] = {{&xp, true}, {&office11, true}, {&standard, false}};
    for (const TCase &c : cases) {
        TBitmap target(40, 20, pf32bit);
        HDC dc = target.Canvas()->Handle();
        const TRect whole{0, 0, 40, 20};
        Styles.Drawn.clear();
        // The cache belongs to the bar window, not to the painter. Left full by the first look, it
        // would let the second copy the background without drawing, and Drawn would stay empty.
        Bar->Control()->ClearBackgroundCache();
        c.Painter->FillBarRectBackground(Bar->Control(),
                                         dc,
                                         clNone,
                                         GetSysColorBrush(COLOR_HIGHLIGHT),
                                         whole,
                                         TRect{5, 0, 15, 20},
                                         TRect{0, 0, 10, 20});
        // Drawn holds pairs that start with the part number. The background is part 0 and has to
        // be the first thing drawn.
        const bool themed = !Styles.Drawn.empty() && Styles.Drawn.front().first == 0;
        EXPECT_EQ(themed, c.Themed) << c.Painter->ClassName().toStdString();
        if (!c.Themed) {
            // The plain look uses the highlight brush passed in. The pixel (3, 3) lies inside the
            // filled part, which runs from 0, 0 to 10, 20.
            EXPECT_EQ(GetPixel(dc, 3, 3), ColorToRGB(clHighlight));
        }
    }
}

TEST_F(ThemedBackgroundsTest, TheStatusBackgroundIsDrawnOnceAndCopiedUntilTheWindowChanges)
{
    ASSERT_TRUE(Manager->ThemeAvailable());
    TqxBarXPPainter xp(nullptr);
    TCustomqxBarControl *window = Bar->Control();
    TBitmap target(40, 20, pf32bit);
    HDC dc = target.Canvas()->Handle();
    // Only the origin and the filled part differ between calls; the whole area stays 40 by 20, the
    // size expected of the cache.
    auto fill = [&](const TRect &AOrigin, const TRect &ARect) {
        xp.FillBarRectBackground(window,
                                 dc,
                                 clNone,
                                 GetSysColorBrush(COLOR_HIGHLIGHT),
                                 TRect{0, 0, 40, 20},
                                 AOrigin,
                                 ARect);
    };
    // Emptying the cache and the record first makes the counts below cover this test's own fills
    // alone.
    window->ClearBackgroundCache();
    Styles.Drawn.clear();
    fill(TRect{0, 0, 10, 20}, TRect{0, 0, 10, 20});
    fill(TRect{10, 0, 40, 20}, TRect{10, 0, 40, 20});
    EXPECT_EQ(Styles.Drawn.size(), 1U) << "the second part is copied from the cache";
    // The first fill asked for a strip only 10 wide, yet the cache holds the whole 40 by 20. That
    // is how the second part, from 10 to 40, can be copied from it.
    EXPECT_EQ(window->BackgroundCache()->Width(), 40);
    EXPECT_EQ(window->BackgroundCache()->Height(), 20);

    // A moved or resized window, or one docked differently, draws it again.
    window->SetBounds(window->Left(), window->Top(), window->Width() + 7, window->Height());
    // The resize itself empties the cache; it does not wait for the next fill.
    EXPECT_TRUE(window->BackgroundCache()->Empty());
    fill(TRect{0, 0, 10, 20}, TRect{0, 0, 10, 20});
    // One drawing before the resize and one after it make two.
    EXPECT_EQ(Styles.Drawn.size(), 2U);
    fill(TRect{0, 0, 10, 20}, TRect{0, 0, 10, 20});
    // The cache must be full here, or finding it empty after the change of docking would prove
    // nothing.
    ASSERT_FALSE(window->BackgroundCache()->Empty());
    window->SetDockingStyle(dsBottom);
    EXPECT_TRUE(window->BackgroundCache()->Empty());
}

TEST_F(ThemedBackgroundsTest, TheSizeGripAndItsSizeComeFromTheThemeInTheLooksWithThemeBackgrounds)
{
    ASSERT_TRUE(Manager->ThemeAvailable());
    // The themed look measures the theme's parts as it is made.
    TqxBarXPPainter xp(nullptr);
    TqxBarOffice11Painter office11(nullptr);
    TqxBarStandardPainter standard(nullptr);
    const TSize plain{GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
    // If the system's scroll bars happened to measure 13 by 15, the themed size could not be told
    // from the plain one.
    ASSERT_NE(plain, (TSize{13, 15}));
    struct TCase
    {
        TqxBarPainter *Painter;
        bool Themed;
    } cases[] = {{&xp, true}, {&office11, true}, {&standard, false}};
    for (const TCase &c : cases) {
        const std::string look = c.Painter->ClassName().toStdString();
        const TSize expected = c.Themed ? TSize{13, 15} : plain;
        EXPECT_EQ(c.Painter->GetSizeGripSize(Manager), expected) << look;
        EXPECT_EQ(c.Painter->GetSizeGripSize(nullptr), plain) << look << ": no manager, no theme";
        TBitmap target(20, 20, pf32bit);
        // Cleared for each painter, so a gripper drawn by the one before is not counted again.
        Styles.Drawn.clear();
        c.Painter->DrawSizeGrip(
            Bar->Control(), target.Canvas()->Handle(), nullptr, TRect{0, 0, 20, 20});
        // Looks for the gripper, part 3, anywhere in the record, so other parts drawn along with
        // it do not matter.
        const bool gripper
            = std::find(Styles.Drawn.begin(), Styles.Drawn.end(), std::make_pair(3, 0))
              != Styles.Drawn.end();
        EXPECT_EQ(gripper, c.Themed) << look;
    }
}

TEST_F(ThemedBackgroundsTest, ABottomBarMeasuresTheThemesGripBeforeItHasAWindow)
{
    ASSERT_TRUE(Manager->ThemeAvailable());
    TqxBarXPPainter xp(nullptr);
    TqxBar *bottom = AddBar(QStringLiteral("Bottom"));
    // Without a border the right margin expected below is the grip's width alone, the 13 that the
    // fake styles give for part 3.
    bottom->SetBorderStyle(bbsNone);
    bottom->SetWholeRow(true);
    // The bar is never made visible, so it has no window and its margins have to come from its
    // settings, the painter and the edge passed in.
    ASSERT_EQ(bottom->Control(), nullptr);
    // Measured for the bottom edge before its window is made: the theme's grip, as it will be
    // with the window.
    EXPECT_EQ(CalcBarNonClientMargins(&xp, bottom, dsBottom, true).Right, 13);
}

} // namespace
