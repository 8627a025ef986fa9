#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;
constexpr COLORREF Red = RGB(255, 0, 0);

// A surface with an 11-pixel Tahoma selected, black text on white, transparent background.
class GdiText : public ::testing::Test
{
protected:
    static HFONT
    MakeFont(Integer height, Integer escapement = 0, const QString &face = QStringLiteral("Tahoma"))
    {
        LOGFONT log;
        log.lfHeight = height;
        log.lfEscapement = escapement;
        SetLogFontFaceName(log, face);
        return CreateFontIndirect(&log);
    }

    void SetUp() override { Prepare(FSurface); }
    void TearDown() override
    {
        SelectObject(FSurface.Dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(FFont);
    }
    void Prepare(TTestSurface &s)
    {
        SelectObject(s.Dc(), FFont);
        SetBkMode(s.Dc(), TRANSPARENT);
    }
    Integer Width(const QString &text)
    {
        TSize size;
        GetTextExtentPoint32(FSurface.Dc(), text, -1, &size);
        return size.cx;
    }
    Integer LineHeight()
    {
        TEXTMETRIC tm;
        GetTextMetrics(FSurface.Dc(), &tm);
        return tm.tmHeight;
    }
    // Pixels where two surfaces differ.
    static std::set<std::pair<Integer, Integer>> Difference(const TTestSurface &a,
                                                            const TTestSurface &b)
    {
        std::set<std::pair<Integer, Integer>> out;
        for (Integer y = 0; y < a.Height(); ++y) {
            for (Integer x = 0; x < a.Width(); ++x) {
                if (a.Color(x, y) != b.Color(x, y)) {
                    out.insert({x, y});
                }
            }
        }
        return out;
    }

    HFONT FFont = MakeFont(-11);
    TTestSurface FSurface{120, 40};
};

TEST_F(GdiText, GlyphsHaveNoAntialiasing)
{
    ASSERT_TRUE(TextOut(FSurface.Dc(), 2, 2, QStringLiteral("Wavy gQ&%")));
    const std::string picture = FSurface.Picture({{White, '.'}, {Black, '#'}});
    EXPECT_EQ(picture.find('?'), std::string::npos) << picture;
    EXPECT_NE(picture.find('#'), std::string::npos);
}

TEST_F(GdiText, MetricsFollowTheRequestedHeight)
{
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(FSurface.Dc(), &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 11);
    EXPECT_LE(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 11);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_EQ(GetTextFace(FSurface.Dc()), QStringLiteral("Tahoma"));

    // A positive height asks for the whole cell.
    HFONT cell = MakeFont(20);
    HGDIOBJ old = SelectObject(FSurface.Dc(), cell);
    GetTextMetrics(FSurface.Dc(), &tm);
    EXPECT_LE(tm.tmHeight, 20);
    EXPECT_GE(tm.tmHeight, 18);
    SelectObject(FSurface.Dc(), old);
    DeleteObject(cell);
}

TEST_F(GdiText, ExtentIsTheSumOfTheParts)
{
    TSize size;
    ASSERT_TRUE(GetTextExtentPoint32(FSurface.Dc(), QStringLiteral("Hello"), -1, &size));
    EXPECT_EQ(size.cx, Width(QStringLiteral("He")) + Width(QStringLiteral("llo")));
    EXPECT_EQ(size.cy, LineHeight());
    Integer fit = 0;
    Integer partial[5] = {};
    GetTextExtentExPoint(FSurface.Dc(),
                         QStringLiteral("Hello"),
                         5,
                         Width(QStringLiteral("Hel")),
                         &fit,
                         partial,
                         &size);
    EXPECT_EQ(fit, 3);
    EXPECT_EQ(partial[4], size.cx);
}

TEST_F(GdiText, InkStaysInTheTextCell)
{
    TextOut(FSurface.Dc(), 5, 3, QStringLiteral("Hxg"));
    const TRect ink = FSurface.InkBounds(White);
    EXPECT_GE(ink.Left, 5);
    EXPECT_LE(ink.Right, 5 + Width(QStringLiteral("Hxg")) + 1);
    EXPECT_GE(ink.Top, 3);
    EXPECT_LE(ink.Bottom, 3 + LineHeight());
}

TEST_F(GdiText, PrefixUnderlinesTheMarkedCharacter)
{
    TTestSurface plain(120, 40);
    Prepare(plain);
    TRect r{0, 0, 120, 40};
    DrawText(FSurface.Dc(), QStringLiteral("A&bc"), -1, &r, DT_SINGLELINE);
    DrawText(plain.Dc(), QStringLiteral("Abc"), -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    const auto diff = Difference(FSurface, plain);
    ASSERT_FALSE(diff.empty());
    std::set<Integer> rows;
    Integer left = 1000;
    Integer right = -1;
    for (const auto &[x, y] : diff) {
        rows.insert(y);
        left = std::min(left, x);
        right = std::max(right, x + 1);
        EXPECT_EQ(FSurface.Color(x, y), Black);
    }
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_GT(*rows.begin(), 0);
    EXPECT_EQ(left, Width(QStringLiteral("A")));
    EXPECT_EQ(right, Width(QStringLiteral("Ab")));

    // Hidden prefixes draw the same as the plain text; a doubled ampersand is one ampersand.
    TTestSurface hidden(120, 40);
    Prepare(hidden);
    DrawText(hidden.Dc(), QStringLiteral("A&bc"), -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
    EXPECT_TRUE(Difference(hidden, plain).empty());
    TTestSurface doubled(120, 40);
    TTestSurface literal(120, 40);
    Prepare(doubled);
    Prepare(literal);
    DrawText(doubled.Dc(), QStringLiteral("a&&b"), -1, &r, DT_SINGLELINE);
    DrawText(literal.Dc(), QStringLiteral("a&b"), -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_TRUE(Difference(doubled, literal).empty());
}

TEST_F(GdiText, CalcRectMeasuresWithoutDrawing)
{
    TRect r{10, 5, 500, 5};
    EXPECT_EQ(DrawText(FSurface.Dc(), QStringLiteral("&File"), -1, &r, DT_SINGLELINE | DT_CALCRECT),
              LineHeight());
    EXPECT_EQ(r, (TRect{10, 5, 10 + Width(QStringLiteral("File")), 5 + LineHeight()}));
    EXPECT_EQ(FSurface.InkBounds(White), TRect{});

    TRect empty{3, 4, 50, 60};
    EXPECT_EQ(DrawText(FSurface.Dc(), QString(), -1, &empty, DT_CALCRECT), 0);
    EXPECT_EQ(empty, (TRect{3, 4, 3, 4}));
}

TEST_F(GdiText, WordBreakWrapsAtSpacesAndKeepsLongWordsWhole)
{
    const Integer width = Width(QStringLiteral("one two"));
    TRect r{0, 0, width, 0};
    EXPECT_EQ(
        DrawText(
            FSurface.Dc(), QStringLiteral("one two three"), -1, &r, DT_WORDBREAK | DT_CALCRECT),
        2 * LineHeight());
    EXPECT_EQ(r.Right, std::max(width, Width(QStringLiteral("three"))));

    TRect narrow{0, 0, 5, 0};
    DrawText(FSurface.Dc(), QStringLiteral("abcdefgh"), -1, &narrow, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(narrow.Height(), LineHeight());
    EXPECT_EQ(narrow.Right, Width(QStringLiteral("abcdefgh")));

    TRect edit{0, 0, Width(QStringLiteral("abc")), 0};
    DrawText(FSurface.Dc(),
             QStringLiteral("abcdefgh"),
             -1,
             &edit,
             DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
    EXPECT_EQ(edit.Height(), 3 * LineHeight());

    TRect lines{0, 0, 200, 0};
    DrawText(FSurface.Dc(), QStringLiteral("a\r\nb\nc"), -1, &lines, DT_CALCRECT);
    EXPECT_EQ(lines.Height(), 3 * LineHeight());
}

TEST_F(GdiText, EllipsesShortenTheShownText)
{
    QString text = QStringLiteral("abcdefghijkl");
    TRect r{0, 0, Width(QStringLiteral("abc...")), 20};
    DrawText(FSurface.Dc(),
             &text,
             -1,
             &r,
             DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT);
    EXPECT_EQ(text, QStringLiteral("abc..."));

    QString path = QStringLiteral("/home/user/music/song.wav");
    TRect p{0, 0, Width(QStringLiteral("/ho.../song.wav")), 20};
    DrawText(FSurface.Dc(),
             &path,
             -1,
             &p,
             DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX);
    EXPECT_EQ(path, QStringLiteral("/ho.../song.wav"));

    QString tight = QStringLiteral("/home/user/music/song.wav");
    TRect t{0, 0, Width(QStringLiteral(".../song.wav")) - 1, 20};
    DrawText(FSurface.Dc(),
             &tight,
             -1,
             &t,
             DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_NOPREFIX);
    EXPECT_TRUE(tight.startsWith(QStringLiteral("..."))) << tight.toStdString();
    EXPECT_TRUE(tight.endsWith(QStringLiteral("song.wav"))) << tight.toStdString();

    QString fits = QStringLiteral("short");
    TRect f{0, 0, 200, 20};
    DrawText(FSurface.Dc(), &fits, -1, &f, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
    EXPECT_EQ(fits, QStringLiteral("short"));
}

TEST_F(GdiText, CentredSingleLineMatchesTextOutAtTheComputedPoint)
{
    const QString text = QStringLiteral("Centre");
    TRect r{0, 0, 120, 40};
    const Integer result
        = DrawText(FSurface.Dc(), text, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const Integer top = (40 - LineHeight()) / 2;
    EXPECT_EQ(result, top + LineHeight());
    TTestSurface expected(120, 40);
    Prepare(expected);
    TextOut(expected.Dc(), (120 - Width(text)) / 2, top, text);
    EXPECT_TRUE(Difference(FSurface, expected).empty());

    FSurface.Fill(White);
    DrawText(FSurface.Dc(), text, -1, &r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
    expected.Fill(White);
    TextOut(expected.Dc(), 120 - Width(text), 40 - LineHeight(), text);
    EXPECT_TRUE(Difference(FSurface, expected).empty());
}

TEST_F(GdiText, ExpandedTabsAdvanceToTheNextStop)
{
    TEXTMETRIC tm;
    GetTextMetrics(FSurface.Dc(), &tm);
    TRect r{0, 0, 120, 40};
    DrawText(FSurface.Dc(), QStringLiteral("a\tb"), -1, &r, DT_SINGLELINE | DT_EXPANDTABS);
    TTestSurface expected(120, 40);
    Prepare(expected);
    TextOut(expected.Dc(), 0, 0, QStringLiteral("a"));
    TextOut(expected.Dc(), 8 * tm.tmAveCharWidth, 0, QStringLiteral("b"));
    EXPECT_TRUE(Difference(FSurface, expected).empty());
}

TEST_F(GdiText, TextIsClippedToTheRectangleUnlessAsked)
{
    TRect r{0, 0, 6, 6};
    DrawText(FSurface.Dc(), QStringLiteral("WWWW"), -1, &r, DT_SINGLELINE);
    EXPECT_EQ(FSurface.InkBounds(TRect{6, 0, 120, 40}, White), TRect{});
    EXPECT_EQ(FSurface.InkBounds(TRect{0, 6, 120, 40}, White), TRect{});
    DrawText(FSurface.Dc(), QStringLiteral("WWWW"), -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_NE(FSurface.InkBounds(TRect{6, 0, 120, 40}, White), TRect{});
}

TEST_F(GdiText, ExtTextOutOpaqueFillsAndClips)
{
    SetBkColor(FSurface.Dc(), Red);
    const TRect box{10, 10, 20, 18};
    ASSERT_TRUE(ExtTextOut(
        FSurface.Dc(), 10, 10, ETO_OPAQUE | ETO_CLIPPED, &box, QStringLiteral("WWWWWW")));
    EXPECT_EQ(FSurface.InkBounds(White), box);
    EXPECT_EQ(FSurface.Color(10, 17), Red);

    // OPAQUE mode paints the text cell behind the glyphs.
    FSurface.Fill(White);
    SetBkMode(FSurface.Dc(), OPAQUE);
    TextOut(FSurface.Dc(), 0, 0, QStringLiteral("ii"));
    EXPECT_EQ(FSurface.InkBounds(White), (TRect{0, 0, Width(QStringLiteral("ii")), LineHeight()}));
}

TEST_F(GdiText, AlignmentMovesTheReferencePoint)
{
    SetTextAlign(FSurface.Dc(), TA_RIGHT | TA_BASELINE);
    TextOut(FSurface.Dc(), 100, 30, QStringLiteral("Hg"));
    TEXTMETRIC tm;
    GetTextMetrics(FSurface.Dc(), &tm);
    const TRect ink = FSurface.InkBounds(White);
    EXPECT_LE(ink.Right, 101);
    EXPECT_GE(ink.Left, 100 - Width(QStringLiteral("Hg")) - 1);
    EXPECT_LE(ink.Top, 30);
    EXPECT_GT(ink.Bottom, 30); // the g's descender
}

TEST_F(GdiText, EscapementTurnsTextCounterClockwise)
{
    HFONT up = MakeFont(-11, 900);
    TTestSurface s(40, 120);
    SelectObject(s.Dc(), up);
    SetBkMode(s.Dc(), TRANSPARENT);
    TextOut(s.Dc(), 10, 100, QStringLiteral("Rotated"));
    const TRect ink = s.InkBounds(White);
    EXPECT_GT(ink.Height(), ink.Width());
    EXPECT_LE(ink.Bottom, 101);
    EXPECT_GE(ink.Top, 100 - Width(QStringLiteral("Rotated")) - 1);
    EXPECT_GE(ink.Left, 9);
    SelectObject(s.Dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(up);
}

} // namespace
