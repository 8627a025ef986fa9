// The visual-style painter: its tabs drawn through the theme, and its scroll bars where the
// scroll-bar theme does not open.

#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/common/core/geometry.h"
#include "ui/common/painters/painters.h"
#include "ui/common/painters/winxp_painter.h"
#include "ui/common/tests/painter_test_surface.h"

namespace {

using namespace painter_testing;
using painter_testing::TPicture;

/// Visual styles whose tab item fills what it may in blue and that remember where text went.
class TBlueTabStyles : public TFakeStyles
{
public:
    TBlueTabStyles() { Classes = {QStringLiteral("TAB")}; }
    std::vector<TRect> TextRects;

    HRESULT DrawThemeBackground(
        HTHEME, HDC Dc, Integer Part, Integer State, const TRect *Rect, const TRect *Clip) override
    {
        Drawn.emplace_back(Part, State);
        TRect area = *Rect;
        if (Clip != nullptr) {
            IntersectRects(area, *Rect, *Clip);
        }
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(Dc, &area, blue);
        DeleteObject(blue);
        return S_OK;
    }
    HRESULT DrawThemeText(
        HTHEME, HDC, Integer, Integer, const QString &, Integer, DWORD, DWORD, const TRect *Rect)
        override
    {
        TextRects.push_back(*Rect);
        return S_OK;
    }
};

class VisualStylePainter : public PainterTest
{
protected:
    void Activate(TFakeStyles &AStyles)
    {
        AStyles.Active = true;
        SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    }
    ~VisualStylePainter() override
    {
        // Leave no theme of this test open for the next one.
        SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    }
};

TEST_F(VisualStylePainter, AVerticalTabIsDrawnAtItsOwnSize)
{
    TBlueTabStyles styles;
    TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
    Activate(styles);
    const auto xp = TqcWinXPLookAndFeelPainter::Instance();
    TLegend legend = ClassicLegend();
    legend.emplace(RGB(0, 0, 255), 'b');

    // A tab 5 wide and 9 high at (2, 1): lying down, the tab gives up its last row to the pane,
    // which upright is its right column; nothing around it is touched.
    xp->PaintTab(
        &Canvas, {2, 1, 7, 10}, 0, QStringLiteral("A"), cesNormal, true, nullptr, clNone, clNone);
    ASSERT_EQ(styles.Drawn, (std::vector<std::pair<Integer, Integer>>{{1, 1}}));
    const TPicture rightOpen{"........",
                             "..bbbb..",
                             "..bbbb..",
                             "..bbbb..",
                             "..bbbb..",
                             "..bbbb..",
                             "..bbbb..",
                             "..bbbb..",
                             "..bbbb..",
                             "..bbbb..",
                             "........"};
    EXPECT_TRUE(Shows(rightOpen, legend));
    // The text keeps the clip's one-pixel reduction: one column narrower than the tab.
    ASSERT_EQ(styles.TextRects.size(), 1u);
    EXPECT_EQ(styles.TextRects.front(), (TRect{2, 1, 6, 10}));

    // Pressed, the whole tab is drawn and the text area is the tab shortened by 2.
    Reset();
    styles.TextRects.clear();
    xp->PaintTab(
        &Canvas, {2, 1, 7, 10}, 0, QStringLiteral("A"), cesPressed, true, nullptr, clNone, clNone);
    EXPECT_TRUE(Surface.Matches({2, 1, 7, 10}, legend, TPicture(9, "bbbbb")));
    EXPECT_EQ(Surface.Color(1, 1), Back);
    EXPECT_EQ(Surface.Color(7, 5), Back);
    ASSERT_EQ(styles.TextRects.size(), 1u);
    EXPECT_EQ(styles.TextRects.front(), (TRect{2, 2, 7, 9}));
}

TEST_F(VisualStylePainter, WithoutAScrollBarThemeScrollBarsAreTheStandardOnes)
{
    // Visual styles are on, but the scroll-bar theme does not open: what the program's own
    // scroll bars meet.
    UseThemeClasses({QStringLiteral("TAB")});
    const auto xp = TqcWinXPLookAndFeelPainter::Instance();
    const auto standard = TqcStandardLookAndFeelPainter::Instance();
    for (bool horizontal : {false, true}) {
        for (TqcElementState state : {cesNormal, cesHot, cesPressed, cesDisabled}) {
            SCOPED_TRACE(testing::Message()
                         << "horizontal " << horizontal << " state " << int(state));
            auto paint = [&](TqcLookAndFeelPainterClass APainter, TqcCanvas *ACanvas) {
                APainter->PaintScrollBarPart(ACanvas, horizontal, {0, 0, 7, 7}, sbpLineUp, state);
                APainter->PaintScrollBarPart(
                    ACanvas, horizontal, {8, 0, 15, 7}, sbpLineDown, state);
                APainter->PaintScrollBarPart(
                    ACanvas, horizontal, {0, 8, 8, 16}, sbpThumbnail, state);
                APainter->PaintScrollBarPart(ACanvas, horizontal, {8, 8, 12, 16}, sbpPageUp, state);
                APainter->PaintScrollBarPart(
                    ACanvas, horizontal, {12, 8, 16, 16}, sbpPageDown, state);
            };
            Reset();
            paint(xp, &Canvas);
            EXPECT_TRUE(SamePixelsAs([&](TqcCanvas *AStandard) { paint(standard, AStandard); }));
            EXPECT_TRUE(Fake.Drawn.empty());
        }
    }
    // The disabled thumb is left out, as the Standard painter leaves it.
    Reset();
    xp->PaintScrollBarPart(&Canvas, false, {0, 0, 8, 8}, sbpThumbnail, cesDisabled);
    EXPECT_TRUE(Shows({"........"}));
}

TEST_F(VisualStylePainter, AToolLookButtonIsTheToolBarsPart)
{
    const auto xp = TqcWinXPLookAndFeelPainter::Instance();
    auto paint = [](TqcLookAndFeelPainterClass APainter, TqcCanvas *ACanvas) {
        APainter->PaintButton(
            ACanvas, {0, 0, 8, 8}, QString(), cesHot, true, clDefault, clDefault, false, true);
    };
    // Only the tool bar's theme opens: the button is its part.
    UseThemeClasses({QStringLiteral("TOOLBAR")});
    Fake.Opened.clear();
    paint(xp, &Canvas);
    EXPECT_EQ(Fake.Opened, (std::vector<QString>{QStringLiteral("ToolBar")}));
    EXPECT_EQ(Fake.Drawn, (std::vector<std::pair<Integer, Integer>>{{1, 2}}));

    // Only the push button's theme opens: the tool look is not the push button's part, it
    // falls back to the Standard button.
    UseThemeClasses({QStringLiteral("BUTTON")});
    Fake.Opened.clear();
    paint(xp, &Canvas);
    ASSERT_FALSE(Fake.Opened.empty());
    EXPECT_EQ(Fake.Opened.front(), QStringLiteral("ToolBar"));
    EXPECT_TRUE(Fake.Drawn.empty());
}

TEST_F(VisualStylePainter, TheThemedLeastThumbIsNeverBelowEight)
{
    const auto xp = TqcWinXPLookAndFeelPainter::Instance();
    UseThemeClasses({QStringLiteral("SCROLLBAR")});
    struct TCase
    {
        const char *Name;
        TSize Min, True;
        Integer Vertical, Horizontal;
    };
    const TCase cases[] = {
        {"tiny grippers", {2, 2}, {2, 2}, 8, 8},
        {"the gripper and its margin", {3, 3}, {9, 5}, 9, 13},
        {"the least size", {14, 11}, {2, 2}, 11, 14},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Fake.PartSizes.clear();
        for (Integer part : {8, 9}) {
            Fake.PartSizes[{part, 0}] = c.Min;
            Fake.PartSizes[{part, 1}] = c.True;
        }
        EXPECT_EQ(xp->GetScrollBarMinThumbSize(true), c.Vertical);
        EXPECT_EQ(xp->GetScrollBarMinThumbSize(false), c.Horizontal);
    }
}

} // namespace
