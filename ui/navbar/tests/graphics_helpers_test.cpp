/*
 * Exercises what the navigation bar's painters rest on: style sheet parsing, colour byte orders,
 * shared resource sets and drawn bitmaps. The parser tests read the one Sheet below. The resource
 * tests work on process-wide reference counts that they expect to find at 0, so a test must
 * release all it adds or it upsets the ones that run after it. The art tests draw fresh bitmaps
 * they own and read them pixel by pixel, without touching those counts.
 */
#include "ui/navbar/painters/graphics_helpers.h"

#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/painters/nav_bar_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Each rule sets a different trap: a complete rule, a size without digits, a colour with bad
// digits, and a colour that follows other words in its value. Changing a rule changes the numbers
// expected below.
const QString Sheet
    = QStringLiteral("BODY {font-size: 8pt; color: #1E5A9B; font-weight: normal}\n"
                     ".plain {font-size: large; color: black; text-decoration: underline;}\n"
                     "A:hover {font-weight: bold; color: #zz1122}\n"
                     ".box {border: 1px solid #C0D0E0;}\n");

TEST(NavBarStyleSheet, RulesAndValues)
{
    const TqxStyleSheetParser parser(Sheet);
    // Selectors match without regard to case, yet the returned text keeps the sheet's own
    // spelling.
    EXPECT_TRUE(parser.FindRule(QStringLiteral("body ")).startsWith(QStringLiteral("BODY")));
    EXPECT_TRUE(parser.FindRule(QStringLiteral(".missing")).isEmpty());
    // A key carries its colon, matches in either case, and its value keeps the space after the
    // colon. From "X {A: 1; B: 2;}" the key "a:" yields " 1", while an absent key yields an empty
    // string.
    struct
    {
        const char *Rule;
        const char *Key;
        const char *Value;
    } const cases[] = {
        {"X {A: 1; B: 2}", "B:", " 2"}, // no ";" after it: cut at "}"
        {"X {A: 1; B: 2;}", "a:", " 1"},
        {"X {A: 1}", "C:", ""},
        {"X {A: 1", "A:", " 1"}, // neither ";" nor "}"
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            TqxStyleSheetParser::GetValue(QString::fromUtf8(c.Rule), QString::fromUtf8(c.Key)),
            QString::fromUtf8(c.Value))
            << c.Rule << " / " << c.Key;
    }
}

TEST(NavBarStyleSheet, FontsTakeOnlyWhatTheRuleGives)
{
    const TqxStyleSheetParser parser(Sheet);
    TFont font;
    // The starting size, colour and bold all differ from what BODY gives, so each check proves
    // that the rule was applied: 10 becomes 8, red becomes the sheet's colour, and bold goes.
    font.SetSize(10);
    font.SetColor(clRed);
    font.SetStyle({fsBold});
    parser.ParseFont(&font, QStringLiteral("BODY "));
    EXPECT_EQ(font.Size(), 8);
    // The sheet writes red first, TColor keeps red in the lowest byte, so #1E5A9B is read as
    // 0x9B5A1E.
    EXPECT_EQ(font.Color(), TColor(0x9B5A1E));
    EXPECT_FALSE(font.Style().Contains(fsBold));

    // No digits keep the size; black keeps the colour.
    parser.ParseFont(&font, QStringLiteral(".plain"));
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), TColor(0x9B5A1E));
    EXPECT_TRUE(font.Style().Contains(fsUnderline));

    // Unreadable hexadecimal digits leave the colour instead of failing.
    parser.ParseFont(&font, QStringLiteral("A:HOVER "));
    // Bold arrives although the same rule's colour cannot be read: one bad value does not discard
    // the rest of the rule.
    EXPECT_TRUE(font.Style().Contains(fsBold));
    EXPECT_EQ(font.Color(), TColor(0x9B5A1E));
}

TEST(NavBarStyleSheet, BorderColourAfterWidthAndStyle)
{
    const TqxStyleSheetParser parser(Sheet);
    TColor color = clNone;
    parser.ParseBorderColor(color, QStringLiteral(".box"));
    // The colour is picked out from behind "1px solid" and its bytes are swapped, C0 D0 E0
    // becoming 0xE0D0C0.
    EXPECT_EQ(color, TColor(0xE0D0C0));
    // A missing rule writes nothing, so the value the caller puts in beforehand serves as the
    // default.
    TColor untouched = clNone;
    parser.ParseBorderColor(untouched, QStringLiteral(".none"));
    EXPECT_EQ(untouched, clNone);
}

TEST(NavBarColors, ByteOrdersAndStateTextColours)
{
    // Alpha takes the top byte, then red, green and blue. A quad has red in bits 16 to 23 and
    // TColor in bits 0 to 7, so converting swaps the outer bytes and leaves green, 0x22, in place.
    EXPECT_EQ(MakeARGB(0x80, 1, 2, 3), 0x80010203u);
    EXPECT_EQ(RGBQuadToColor(0x00112233), TColor(0x332211));
    EXPECT_EQ(ColorToRGBQuad(TColor(0x332211)), 0x112233u);
    EXPECT_EQ(GetStateTextColor(clBlack, 0), clBlack);
    EXPECT_EQ(GetStateTextColor(clBlack, sDisabled), LightenBy40(clBlack));
    EXPECT_EQ(GetStateTextColor(clBlack, sHot), LightenBy80(clBlack));
    // Without a colour of its own the text still gets a real one, since clNone could not be drawn.
    EXPECT_NE(GetStateTextColor(clNone, 0), clNone);
}

TEST(NavBarColors, TheOffice2003SetIsLoadedOnceAndReleasedByTheLastUser)
{
    AddRefOffice11Resources();
    AddRefOffice11Resources();
    EXPECT_EQ(NavBarOffice11ResourcesRefCount(), 2);
    // Two different background colours show that the set was filled; a set left at zeros would
    // have them equal.
    EXPECT_NE(NavBarOffice11Colors().BackgroundColor1, NavBarOffice11Colors().BackgroundColor2);
    ReleaseOffice11Resources();
    ReleaseOffice11Resources();
    // If the count fell to -1 here, the next first user would only bring it back to 0 and would
    // not be seen as the first.
    ReleaseOffice11Resources(); // one too many: stays at 0
    EXPECT_EQ(NavBarOffice11ResourcesRefCount(), 0);
}

// The entry points of one resource set, so that a single test can run the same life cycle over all
// three sets listed below. The lambdas given for Bitmap capture nothing, which lets them convert
// to plain function pointers.
struct TSetCase
{
    const char *Name;
    void (*AddRef)();
    void (*Refresh)();
    void (*Release)();
    Integer (*RefCount)();
    TBitmap *(*Bitmap)();
};

TEST(NavBarResourceSets, TheFirstReferenceLoadsAndTheLastReleaseFrees)
{
    const TSetCase cases[] = {
        {"advanced explorer bar",
         AddRefAdvExplorerBarResources,
         RefreshAdvExplorerBarResources,
         ReleaseAdvExplorerBarResources,
         NavBarAdvExplorerBarResourcesRefCount,
         [] { return NavBarAdvExplorerBarSign(true); }},
        {"Office 2003",
         AddRefOffice11Resources,
         RefreshOffice11Resources,
         ReleaseOffice11Resources,
         NavBarOffice11ResourcesRefCount,
         [] { return NavBarOffice11Sign(false); }},
        {"navigation pane",
         AddRefOffice11NavPaneBitmaps,
         RefreshOffice11NavPaneBitmaps,
         ReleaseOffice11NavPaneBitmaps,
         NavBarNavPaneBitmapsRefCount,
         [] { return NavBarNavPaneBitmap(npbSplitter); }},
    };
    for (const TSetCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Refresh(); // nobody holds the set: no bitmaps are made
        EXPECT_EQ(c.Bitmap(), nullptr);
        c.AddRef();
        TBitmap *first = c.Bitmap();
        ASSERT_NE(first, nullptr);
        c.AddRef();
        // The same pointer means that the second reference shared the loaded set instead of
        // loading it again.
        EXPECT_EQ(c.Bitmap(), first);
        c.Refresh();
        // Refreshing may replace the bitmaps, so the pointer kept in first is not used from here
        // on; only the presence of a bitmap is checked.
        ASSERT_NE(c.Bitmap(), nullptr);
        c.Release();
        // Two references were added and one released, so the set must still be there for the
        // remaining user.
        EXPECT_NE(c.Bitmap(), nullptr);
        c.Release();
        EXPECT_EQ(c.Bitmap(), nullptr);
        c.Release(); // one too many
        EXPECT_EQ(c.RefCount(), 0);
    }
}

TEST(NavBarResourceSets, TheExplorerColoursFollowTheSchemeOrTheSystem)
{
    // The expected values depend on the desktop the test runs on. Under a scheme other than blue
    // or none, only the last check applies.
    const TqxNavBarAdvExplorerBarColors colors = CalcNavBarAdvExplorerBarColors();
    if (GetOffice11Scheme() == osBlue) {
        // The blue scheme's table, entries placed by their roles.
        EXPECT_EQ(colors.BackgroundColor1, TColor(0xE7A27B));
        EXPECT_EQ(colors.GroupBackgroundColor, TColor(0xF7DFD6));
        EXPECT_EQ(colors.SpecialCaptionColor2, TColor(0xCE5D29));
        EXPECT_EQ(colors.SpecialCaptionTextColor, TColor(0xFFFFFF));
        EXPECT_EQ(colors.SpecialCaptionHotTextColor, TColor(0xFF8E42));
        EXPECT_EQ(colors.SignColor, TColor(0xA53C00));
        EXPECT_EQ(colors.LinkHotTextColor, TColor(0xFF8E42));
    } else if (GetOffice11Scheme() == osNone) {
        // System colours are symbolic values, so ColorToRGB resolves them before they are compared
        // with the calculated ones.
        EXPECT_EQ(colors.BackgroundColor1, ColorToRGB(clInactiveCaption));
        EXPECT_EQ(colors.SpecialCaptionColor1, ColorToRGB(clHighlight));
        EXPECT_EQ(colors.CaptionHotTextColor, LightenBy80(colors.CaptionTextColor));
    }
    EXPECT_EQ(colors.LinkTextColor, colors.CaptionTextColor);
}

/// The pixels of a picture by colour, as (x, y) lists.
std::vector<TPoint> PixelsOf(TBitmap *ABitmap, TColor AColor)
{
    // Points are gathered row by row from the top, and the list is empty when no pixel has exactly
    // this colour.
    std::vector<TPoint> points;
    for (Integer y = 0; y < ABitmap->Height(); ++y) {
        for (Integer x = 0; x < ABitmap->Width(); ++x) {
            if (ABitmap->Canvas()->Pixels(x, y) == AColor) {
                points.push_back({x, y});
            }
        }
    }
    return points;
}

/// The x of the sign pixel nearest the tip: lowest for a sign pointing down, else highest.
Integer TipColumnSpread(const std::vector<TPoint> &APoints, bool ADown)
{
    // The start values lie outside the bitmaps used here, so the first point always replaces them.
    // The result is the width of the outermost row: 0 for one pixel, 1 for two neighbours. An
    // empty list would give -1 - 1000 = -1001 and slip through an upper limit, which is why
    // callers first assert that there are points.
    Integer edge = ADown ? -1 : 1000;
    for (const TPoint &p : APoints) {
        edge = ADown ? std::max(edge, p.Y) : std::min(edge, p.Y);
    }
    Integer minX = 1000;
    Integer maxX = -1;
    for (const TPoint &p : APoints) {
        if (p.Y == edge) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
        }
    }
    return maxX - minX;
}

TEST(NavBarArt, SignsKeepThePixelRulesTheirPaintersRead)
{
    constexpr TColor key = 0xFF00FF;
    for (bool expand : {false, true}) {
        SCOPED_TRACE(expand ? "expand" : "collapse");
        // Explorer bar sign: key first, pure blue chevrons narrowing to the tip, every other
        // pixel white with its opacity in red.
        std::unique_ptr<TBitmap> sign = DrawAdvExplorerBarSign(expand);
        ASSERT_EQ(sign->Width(), 22);
        ASSERT_EQ(sign->Height(), 22);
        EXPECT_EQ(sign->Canvas()->Pixels(0, 0), key);
        const std::vector<TPoint> blue = PixelsOf(sign.get(), 0xFF0000);
        ASSERT_FALSE(blue.empty());
        // The expand sign points down and the collapse sign up, so the flag also serves as the
        // direction. A spread of at most 1 allows a tip one or two pixels wide.
        EXPECT_LE(TipColumnSpread(blue, expand), 1);
        for (Integer y = 0; y < 22; ++y) {
            for (Integer x = 0; x < 22; ++x) {
                const TColor c = sign->Canvas()->Pixels(x, y);
                if (c != key && c != 0xFF0000) {
                    // The mask drops red, the low byte, and demands full green and blue: 0xFFFF80
                    // passes, 0x80FFFF does not.
                    EXPECT_EQ(c & 0xFFFF00, 0xFFFF00) << x << "," << y;
                }
            }
        }

        // Office 2003 sign: magenta corners, black chevrons, red falling along the diagonal.
        std::unique_ptr<TBitmap> office = DrawOffice11Sign(expand);
        ASSERT_EQ(office->Width(), 16);
        EXPECT_EQ(office->Canvas()->Pixels(0, 0), key);
        EXPECT_EQ(office->Canvas()->Pixels(15, 15), key);
        const std::vector<TPoint> black = PixelsOf(office.get(), clBlack);
        ASSERT_FALSE(black.empty());
        EXPECT_LE(TipColumnSpread(black, expand), 1);
        // Above any byte value, so the first body pixel on the diagonal passes whatever its red
        // is.
        Integer previousRed = 256;
        for (Integer i = 1; i < 15; ++i) {
            const TColor c = office->Canvas()->Pixels(i, i);
            if (c == clBlack || c == key) {
                // Chevron and key pixels are no part of the shading; skipping them leaves
                // previousRed at the last body pixel.
                continue;
            }
            const Integer red = Integer(c & 0xFF);
            EXPECT_LE(red, previousRed) << i;
            EXPECT_GE(red, 0xA6);
            EXPECT_LE(red, 0xED);
            previousRed = red;
        }
    }
}

TEST(NavBarArt, NavigationPaneBitmapsHaveTheirSizesAndAKeyedCorner)
{
    const struct
    {
        TqxNavPaneBitmapKind Kind;
        Integer Width;
        Integer Height;
    } cases[] = {{npbOverflow, 13, 17},
                 {npbSplitter, 37, 5},
                 {npbArrowUp, 16, 16},
                 {npbArrowDown, 16, 16},
                 {npbDefaultLarge, 32, 32},
                 {npbDefaultSmall, 16, 16}};
    for (const auto &c : cases) {
        std::unique_ptr<TBitmap> bitmap = DrawNavPaneBitmap(c.Kind);
        EXPECT_EQ(bitmap->Width(), c.Width) << c.Kind;
        EXPECT_EQ(bitmap->Height(), c.Height) << c.Kind;
        EXPECT_TRUE(bitmap->Transparent()) << c.Kind;
        // The bottom left pixel matters because a VCL bitmap takes its transparent colour from
        // there by default.
        EXPECT_EQ(bitmap->Canvas()->Pixels(0, c.Height - 1), TColor(0xFF00FF)) << c.Kind;
        EXPECT_GT(PixelsOf(bitmap.get(), 0xFF00FF).size(), 0u);
        // Some pixels must be keyed but not all. For the splitter that means fewer than 37 * 5 =
        // 185, so a bitmap filled with the key alone fails.
        EXPECT_LT(PixelsOf(bitmap.get(), 0xFF00FF).size(), std::size_t(c.Width * c.Height))
            << c.Kind;
    }
}

} // namespace
