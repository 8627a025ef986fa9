// The visual-style painter: its tabs drawn through the theme, its themed sizes and colours, and
// its scroll bars where the scroll-bar theme does not open.

#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/common/core/geometry.h"
#include "ui/common/painters/painters.h"
#include "ui/common/painters/winxp_painter.h"
#include "ui/common/tests/painter_test_surface.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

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

/// Visual styles of the blue scheme that fill backgrounds in blue, answer a border colour and
/// remember their text and edges.
class TRecordingStyles : public TFakeStyles
{
public:
    struct TText
    {
        Integer Part, State;
        DWORD Flags;
        TRect Rect;
    };
    std::vector<TText> Texts;
    Integer Edges = 0;
    COLORREF BorderColor = RGB(255, 0, 255);

    HRESULT GetCurrentThemeName(QString *File, QString *Color, QString *Size) override
    {
        *File = QStringLiteral("C:/Themes/Luna.msstyles");
        *Color = QStringLiteral("NormalColor");
        *Size = QStringLiteral("NormalSize");
        return S_OK;
    }
    HRESULT DrawThemeBackground(
        HTHEME, HDC Dc, Integer Part, Integer State, const TRect *Rect, const TRect *) override
    {
        Drawn.emplace_back(Part, State);
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(Dc, Rect, blue);
        DeleteObject(blue);
        return S_OK;
    }
    HRESULT DrawThemeText(HTHEME,
                          HDC,
                          Integer Part,
                          Integer State,
                          const QString &,
                          Integer,
                          DWORD Flags,
                          DWORD,
                          const TRect *Rect) override
    {
        Texts.push_back({Part, State, Flags, *Rect});
        return S_OK;
    }
    HRESULT
    DrawThemeEdge(HTHEME, HDC, Integer, Integer, const TRect *, UINT, UINT, TRect *) override
    {
        ++Edges;
        return S_OK;
    }
    HRESULT GetThemeColor(HTHEME, Integer, Integer, Integer Property, COLORREF *Color) override
    {
        if (Property != 3801) {
            return E_FAIL;
        }
        *Color = BorderColor;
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

TEST_F(VisualStylePainter, ThemedTextTakesTheSystemTextFlags)
{
    TRecordingStyles styles;
    TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
    Activate(styles);
    const auto xp
        = static_cast<const TqcWinXPLookAndFeelPainter *>(TqcWinXPLookAndFeelPainter::Instance());
    const HTHEME theme = reinterpret_cast<HTHEME>(std::uintptr_t(1));
    struct TCase
    {
        TqcHorzAlignment Horz;
        TqcVertAlignment Vert;
        bool MultiLine, Ellipsis, Prefix;
        DWORD Flags;
    };
    // Left 0, right 2, centre 1; top 0, bottom 8, middle 4; the edit-control flag always; the
    // end ellipsis 0x8000 when asked; no prefix 0x800 unless shown; word break 0x10 for
    // multi-line text, single line 0x20 otherwise.
    const TCase cases[] = {
        {haLeft, vaTop, false, false, false, 0x0000 | 0x0 | 0x2000 | 0x800 | 0x20},
        {haRight, vaBottom, false, true, false, 0x2 | 0x8 | 0x2000 | 0x8000 | 0x800 | 0x20},
        {haCenter, vaCenter, false, false, true, 0x1 | 0x4 | 0x2000 | 0x20},
        {haCenter, vaTop, true, false, false, 0x1 | 0x0 | 0x2000 | 0x800 | 0x10},
        {haLeft, vaBottom, true, true, true, 0x0 | 0x8 | 0x2000 | 0x8000 | 0x10},
    };
    const TRect r{0, 0, 60, 60};
    for (const TCase &c : cases) {
        styles.Texts.clear();
        xp->PaintThemedText(&Canvas,
                            theme,
                            4,
                            2,
                            r,
                            r,
                            c.Horz,
                            c.Vert,
                            c.MultiLine,
                            c.Ellipsis,
                            c.Prefix,
                            QStringLiteral("Gain"),
                            nullptr,
                            clBlack,
                            clNone);
        ASSERT_EQ(styles.Texts.size(), 1u);
        EXPECT_EQ(styles.Texts.front().Flags, c.Flags) << int(c.Horz) << int(c.Vert);
        EXPECT_EQ(styles.Texts.front().Part, 4);
        EXPECT_EQ(styles.Texts.front().State, 2);
    }
    // Multi-line bottom text is first moved down by its own height.
    EXPECT_GT(styles.Texts.front().Rect.Top, 30);
    EXPECT_EQ(styles.Texts.front().Rect.Bottom, 60);
}

TEST_F(VisualStylePainter, TheLastHeaderOfTheBlueSchemeIsItsOwnPart)
{
    {
        TRecordingStyles styles;
        styles.Classes = {QStringLiteral("HEADER")};
        TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
        Activate(styles);
        ReloadOffice11Colors();
        ASSERT_EQ(GetOffice11Scheme(), osBlue);
        const auto xp = TqcWinXPLookAndFeelPainter::Instance();
        const TqcCellText text{QStringLiteral("Time")};
        const TRect r{0, 0, 16, 8};
        for (const bool last : {false, true}) {
            xp->PaintHeader(&Canvas, r, r, 0, qcBordersAll, cesNormal, text, clNone, {}, last);
        }
        xp->PaintHeader(&Canvas, r, r, 0, qcBordersAll, cesHot, text, clNone, {}, true);
        EXPECT_EQ(styles.Drawn, (std::vector<std::pair<Integer, Integer>>{{1, 1}, {3, 1}, {1, 2}}));
        ASSERT_EQ(styles.Texts.size(), 3u);
        EXPECT_EQ(styles.Texts[1].Part, 3);

        // A header with arrows is the last one when nothing joins it on the right.
        styles.Drawn.clear();
        for (const Integer neighbours : {0, qcBorderRight}) {
            xp->PaintHeaderWithArrows(
                &Canvas, r, QString(), neighbours, TqcViewParams{clBlue}, nullptr, clNone, 0, 4);
        }
        EXPECT_EQ(styles.Drawn, (std::vector<std::pair<Integer, Integer>>{{3, 1}, {1, 1}}));
    }
    ReloadOffice11Colors();
}

TEST_F(VisualStylePainter, ListEditAndComboBoxThemesDrawBordersBandsAndSplitters)
{
    TRecordingStyles styles;
    styles.Classes
        = {QStringLiteral("LISTVIEW"), QStringLiteral("EDIT"), QStringLiteral("COMBOBOX")};
    TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
    Activate(styles);
    const auto xp = TqcWinXPLookAndFeelPainter::Instance();
    TLegend legend = ClassicLegend();
    legend.emplace(RGB(0, 0, 255), 'b');
    legend.emplace(styles.BorderColor, 'm');
    legend.emplace(RGB(0, 255, 0), 'g');

    // The list view's frame, one pixel wide: its inside is left alone.
    EXPECT_EQ(xp->GetBorderWidth(), 1);
    xp->PaintControlBorder(&Canvas, {0, 0, 5, 4});
    EXPECT_EQ(styles.Drawn, (std::vector<std::pair<Integer, Integer>>{{5, 0}}));
    EXPECT_TRUE(Shows({"bbbbb", "b...b", "b...b", "bbbbb"}, legend));

    // The edit's edge frames a band.
    EXPECT_EQ(xp->GetBandBorderWidth(), 1);
    xp->PaintBandFrame(&Canvas, {0, 0, 5, 4});
    EXPECT_EQ(styles.Edges, 1);

    // Splitters: lines in the combo box's border colour, the rest in the view's colour.
    EXPECT_EQ(ColorToRGB(xp->GetThemedBorderColor()), styles.BorderColor);
    Reset();
    xp->PaintSplitterFrame(&Canvas, {0, 0, 5, 4}, TqcViewParams{clLime}, true);
    xp->PaintSplitterFrame(&Canvas, {6, 0, 10, 4}, TqcViewParams{clLime}, false);
    EXPECT_TRUE(Shows({"mmmmm.mggm", "ggggggmggm", "ggggggmggm", "mmmmm.mggm"}, legend));
}

/// Visual styles whose parts have content margins and colours of their own, so that every
/// themed size and colour shows which class, part, state and property it was taken from.
class TMetricStyles : public TFakeStyles
{
public:
    /// Class, part and state.
    using TKey = std::tuple<QString, Integer, Integer>;
    /// Content margins (left, top, right, bottom) by class, part and state; none when absent.
    std::map<TKey, TRect> Margins;
    bool ButtonTransparent = false;
    struct TDraw
    {
        Integer Part, State;
        TRect Rect, Clip;
    };
    std::vector<TDraw> Draws;

    TMetricStyles()
    {
        Classes = {QStringLiteral("BUTTON"),
                   QStringLiteral("HEADER"),
                   QStringLiteral("TRACKBAR"),
                   QStringLiteral("TAB")};
    }
    /// The colour a (part, state, property) answers: each names its own.
    static COLORREF ColourOf(Integer APart, Integer AState, Integer AProperty)
    {
        return RGB(APart, AState, AProperty % 256);
    }

    QString ClassOf(HTHEME ATheme) const
    {
        return Opened.at(std::size_t(reinterpret_cast<std::uintptr_t>(ATheme)) - 1).toUpper();
    }
    HRESULT GetThemeBackgroundContentRect(HTHEME Theme,
                                          HDC,
                                          Integer Part,
                                          Integer State,
                                          const TRect *Bounds,
                                          TRect *Content) override
    {
        const auto it = Margins.find({ClassOf(Theme), Part, State});
        const TRect m = it != Margins.end() ? it->second : TRect{};
        *Content = {Bounds->Left + m.Left,
                    Bounds->Top + m.Top,
                    Bounds->Right - m.Right,
                    Bounds->Bottom - m.Bottom};
        return S_OK;
    }
    BOOL IsThemeBackgroundPartiallyTransparent(HTHEME Theme, Integer Part, Integer State) override
    {
        return ClassOf(Theme) == QStringLiteral("BUTTON") && Part == 1 && State == 1
                       && ButtonTransparent
                   ? 1
                   : 0;
    }
    HRESULT GetThemeColor(
        HTHEME Theme, Integer Part, Integer State, Integer Property, COLORREF *Color) override
    {
        if (ClassOf(Theme) != QStringLiteral("BUTTON")) {
            return E_FAIL;
        }
        *Color = ColourOf(Part, State, Property);
        return S_OK;
    }
    HRESULT DrawThemeBackground(
        HTHEME, HDC, Integer Part, Integer State, const TRect *Rect, const TRect *Clip) override
    {
        Draws.push_back({Part, State, *Rect, Clip != nullptr ? *Clip : TRect{}});
        return S_OK;
    }
};

TEST_F(VisualStylePainter, ThemedSizesComeFromTheContentMarginsOfTheirParts)
{
    TMetricStyles styles;
    const QString button = QStringLiteral("BUTTON");
    // The push-button states differ by their left margin: normal 3, hot 6, default 7.
    styles.Margins[{button, 1, 1}] = {3, 2, 4, 5};
    styles.Margins[{button, 1, 2}] = {6, 2, 4, 5};
    styles.Margins[{button, 1, 5}] = {7, 2, 4, 5};
    styles.Margins[{QStringLiteral("HEADER"), 1, 1}] = {3, 2, 0, 0};
    styles.Margins[{QStringLiteral("TRACKBAR"), 1, 1}] = {5, 1, 2, 2};
    styles.Margins[{QStringLiteral("TAB"), 9, 0}] = {2, 3, 4, 6};
    TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
    Activate(styles);
    const auto xp = TqcWinXPLookAndFeelPainter::Instance();

    EXPECT_EQ(xp->GetButtonBorderWidth(cesNormal), 3);
    EXPECT_EQ(xp->GetButtonBorderWidth(cesHot), 6);
    EXPECT_EQ(xp->GetButtonBorderWidth(cesDefault), 7);
    EXPECT_EQ(xp->CalcButtonFocusRect(&Canvas, {10, 10, 50, 40}), (TRect{13, 12, 46, 35}));
    EXPECT_EQ(xp->GetBandCellBorderWidth(), 5);
    EXPECT_EQ(xp->GetHeaderBorderWidth(), 2); // (3 + 2) div 2

    // A group's borders are the part's margins, one less each way when the part lets the
    // background through, and its buttons then grow by one to cover that edge.
    const TRect group{0, 0, 30, 20};
    EXPECT_EQ(xp->GetButtonGroupBorderSizes(3, 1), (TqcBorderSizes{3, 2, 4, 5}));
    EXPECT_EQ(xp->CalcGroupButtonRect(group, 3, 1), group);
    styles.ButtonTransparent = true;
    EXPECT_EQ(xp->GetButtonGroupBorderSizes(3, 1), (TqcBorderSizes{2, 1, 3, 4}));
    EXPECT_EQ(xp->CalcGroupButtonRect(group, 3, 1), (TRect{-1, -1, 31, 21}));

    // Header margins that average below one still leave a border of one.
    styles.Margins[{QStringLiteral("HEADER"), 1, 1}] = {0, 1, 0, 0};
    EXPECT_EQ(xp->GetHeaderBorderWidth(), 1);

    // The pane is drawn larger than its rect on the side of the tabs and clipped to the rect,
    // so that its edge there is cut off. The content rect of (10, 20, 60, 80) is
    // (12, 23, 56, 74).
    const TRect pane{10, 20, 60, 80};
    xp->PaintTabPane(&Canvas, pane, 0, true);
    xp->PaintTabPane(&Canvas, pane, 0, false);
    ASSERT_EQ(styles.Draws.size(), 2u);
    for (const auto &draw : styles.Draws) {
        EXPECT_EQ(draw.Part, 9);
        EXPECT_EQ(draw.State, 0);
        EXPECT_EQ(draw.Clip, pane);
    }
    EXPECT_EQ(styles.Draws[0].Rect, (TRect{10, 20, 70, 83})); // bottom 80 + 20 + 80 - 74 - 23
    EXPECT_EQ(styles.Draws[1].Rect, (TRect{10, 20, 62, 90})); // right 60 + 10 + 60 - 56 - 12
}

TEST_F(VisualStylePainter, ThemedColoursNameTheirPartStateAndProperty)
{
    TMetricStyles styles;
    TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
    Activate(styles);
    const auto xp = TqcWinXPLookAndFeelPainter::Instance();
    using S = TMetricStyles;
    const struct
    {
        const char *Name;
        TColor Answer;
        COLORREF Expected;
    } cases[] = {
        {"button face, hot", xp->GetButtonColor(cesHot), S::ColourOf(1, 2, 204)},
        {"button face, default", xp->GetButtonColor(cesDefault), S::ColourOf(1, 5, 204)},
        {"button symbol, pressed",
         xp->GetButtonSymbolColor(cesPressed, clDefault),
         S::ColourOf(1, 3, 3803)},
        {"button symbol, disabled",
         xp->GetButtonSymbolColor(cesDisabled, clDefault),
         S::ColourOf(1, 4, 3803)},
        {"group caption, enabled", xp->GetGroupBoxCaptionColor(true), S::ColourOf(4, 1, 3803)},
        {"group caption, disabled", xp->GetGroupBoxCaptionColor(false), S::ColourOf(4, 2, 3803)},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ColorToRGB(c.Answer), c.Expected) << c.Name;
    }
}

} // namespace
