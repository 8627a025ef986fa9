/*
 * Checks the bars' free helper functions in two groups: captions, scaling, sounds, navigation and
 * lookups first, then drawing. Most tests run a table of inputs through one function and print the
 * inputs when a row fails. The drawing tests paint on a small off-screen surface and compare it
 * pixel by pixel with a picture in letters, or with what the system itself draws. Tests that
 * change process-wide state, such as the sound switch or the system metrics, put it back before
 * they end.
 */
#include "bar_fixture.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "platform/win/mouse_messages.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/model/bar_routines.h"

#include <string>
#include <vector>

namespace {

// --- captions, values and lookups ---

TEST(BarRoutines, AcceleratorPositionsAndMarkRemoval)
{
    // Position counts from 1, with 0 for no accelerator, and After is the caption as the call
    // leaves it. In "Save && E&xit" the x is character 11; with the marks removed the text is
    // "Save & Exit" and the x is character 9. A doubled mark is a literal ampersand, a mark at the
    // very end counts for nothing, and of several marks the last one wins, as "&A&B" gives 4.
    struct Case
    {
        const char *Caption;
        bool Delete;
        Integer Position;
        const char *After;
    };
    const Case cases[] = {
        {"&File", false, 2, "&File"},
        {"&File", true, 1, "File"},
        {"Save && E&xit", false, 11, "Save && E&xit"},
        {"Save && E&xit", true, 9, "Save & Exit"},
        {"Tail&", false, 0, "Tail&"},
        {"Plain", true, 0, "Plain"},
        {"&A&B", false, 4, "&A&B"},
    };
    for (const Case &c : cases) {
        // A fresh copy is made for each row because the function edits the caption in place when
        // asked to delete.
        QString caption = QString::fromLatin1(c.Caption);
        EXPECT_EQ(FindAccelCharPos(caption, c.Delete), c.Position) << c.Caption << c.Delete;
        EXPECT_EQ(caption, QString::fromLatin1(c.After)) << c.Caption << c.Delete;
    }
    EXPECT_EQ(RemoveAccelMarks(QStringLiteral("&Open && Close")), QStringLiteral("Open & Close"));
}

TEST(BarRoutines, SmallValueHelpers)
{
    EXPECT_EQ(FormatShortCutSuffix(0), QString());
    EXPECT_EQ(FormatShortCutSuffix(TextToShortCut(QStringLiteral("Ctrl+O"))),
              QStringLiteral(" (Ctrl+O)"));
    // An empty set has no last level, and 255 is the answer for that.
    EXPECT_EQ(GetLastViewLevel({}), 255);
    EXPECT_EQ(GetLastViewLevel({ivlLargeIconWithText, ivlSmallIcon}), ivlSmallIcon);
    EXPECT_EQ(GetLastViewLevel(ivlAll), ivlControlOnly);
    Integer width = 5;
    EnsureMinWidth(width, 9);
    EXPECT_EQ(width, 9);
    // The width is only ever raised: a minimum of 3 leaves the 9 alone.
    EnsureMinWidth(width, 3);
    EXPECT_EQ(width, 9);
    EXPECT_EQ(BooleanToItemVisible(true), ivAlways);
    EXPECT_EQ(BooleanToItemVisible(false), ivNever);
    // Double clicks and presses outside the client area count as button-down messages too.
    for (UINT message : {WM_LBUTTONDOWN, WM_RBUTTONDBLCLK, WM_NCMBUTTONDOWN}) {
        EXPECT_TRUE(IsMouseButtonDownMessage(message)) << message;
    }
    for (UINT message : {WM_LBUTTONUP, WM_MOUSEMOVE, WM_NCLBUTTONUP}) {
        EXPECT_FALSE(IsMouseButtonDownMessage(message)) << message;
    }
    const TqxPointF centre = GetRectCentre(TRect{0, 0, 3, 5});
    // The centre is kept in fractions: a width of 3 gives 1.5, not 1.
    EXPECT_DOUBLE_EQ(centre.X, 1.5);
    EXPECT_DOUBLE_EQ(centre.Y, 2.5);
    Integer changes = 0;
    TOwnedPtr<TBitmap> bitmap(CreateNotifyingBitmap([&](TObject *) { ++changes; }));
    bitmap->SetSize(4, 4);
    // Only a lower limit is checked, so the bitmap is free to notify more than once for a single
    // resize.
    EXPECT_GE(changes, 1);
}

TEST(BarRoutines, ScalingRoundsHalvesToEven)
{
    EXPECT_EQ(ScaleByDPI(16, 96, 120), 20);
    EXPECT_EQ(ScaleByDPI(16, 96, 96), 16);
    // 5 * 144 / 96 = 7.5 and 3 * 144 / 96 = 4.5
    EXPECT_EQ(ScaleByDPI(5, 96, 144), 8);
    // Both halves go to the even neighbour: 7.5 becomes 8 and 4.5 becomes 4. Rounding halves up
    // would give 5 here.
    EXPECT_EQ(ScaleByDPI(3, 96, 144), 4);
    EXPECT_EQ(ScaleByScreenDPI(16, 96), 16);
}

TEST(BarRoutines, SoundsFollowTheSwitch)
{
    EXPECT_TRUE(BarSoundsEnabled());
    EXPECT_TRUE(PlayBarSound(bsMenuPopup));
    SetBarSoundsEnabled(false);
    // The result tells whether the switch let the sound through, so it can be checked without
    // listening.
    EXPECT_FALSE(PlayBarSound(bsMenuCommand));
    // The switch is global, so it must be on again for the tests that follow.
    SetBarSoundsEnabled(true);
}

TEST(BarRoutines, NearestInADirection)
{
    // A row of three buttons and one below the first.
    const std::vector<TRect> candidates{
        TRect{0, 0, 20, 20}, TRect{30, 0, 50, 20}, TRect{60, 0, 80, 20}, TRect{0, 30, 20, 50}};
    struct Case
    {
        Integer Source;
        Integer Direction;
        bool Wrap;
        Integer Expected;
    };
    const Case cases[] = {
        {0, dirRight, false, 1},
        {1, dirRight, false, 2},
        {2, dirRight, false, -1},
        // Wrapping to the right starts again from the leftmost left edge, nearest in angle.
        {2, dirRight, true, 0},
        {0, dirLeft, true, 2},
        {0, dirDown, false, 3},
        {3, dirUp, false, 0},
        {1, dirUp, true, -1},
        {0, 4, true, -1},
    };
    for (const Case &c : cases) {
        // The source is no candidate of its own search.
        std::vector<TRect> others;
        // The search returns an index into the shortened list, and this vector maps it back. With
        // source 1 the others are 0, 2 and 3, so a result of 1 means candidate 2.
        std::vector<Integer> original;
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (Integer(i) != c.Source) {
                others.push_back(candidates[i]);
                original.push_back(Integer(i));
            }
        }
        const Integer found
            = FindNearestInDirection(candidates[size_t(c.Source)], others, c.Direction, c.Wrap);
        // The sign is tested before the mapping, since -1 for nothing found is no valid index.
        EXPECT_EQ(found < 0 ? -1 : original[size_t(found)], c.Expected)
            << c.Source << " " << c.Direction << " " << c.Wrap;
    }
}

using BarLookupTest = TBarFixture;

TEST_F(BarLookupTest, ManagersAndFormsAreFoundFromInnerControls)
{
    TOwnedPtr<TWinControl> frame(new TWinControl(nullptr));
    frame->SetParent(Form.get());
    TOwnedPtr<TWinControl> inner(new TWinControl(frame.get()));
    inner->SetParent(frame.get());
    // The manager is found although the control is two levels below the form and was never made
    // known to the manager itself.
    EXPECT_EQ(FindManagerForComponent(inner.get()), Manager);
    EXPECT_EQ(FindParentFormOfKind(inner.get(), fkMain), Form.get());
    EXPECT_EQ(FindParentFormOfKind(inner.get(), fkAny), Form.get());
    EXPECT_EQ(GetManagerFormOfKind(Manager, fkMainOrMDIChild), Form.get());
    EXPECT_TRUE(IsControlInManagerOwner(Manager, inner.get()));
    EXPECT_EQ(FindManagerOfComponent(nullptr), nullptr);
    EXPECT_FALSE(IsManagerDestroying(Manager));
    // With a single manager in the list, the search comes round to the one it started from.
    EXPECT_EQ(BarManagerList()->FindNextManager(Manager, true), Manager);
    TqxBarSubItem *file = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    EXPECT_EQ(GetLinksOfOwner(file), file->ItemLinks());
    EXPECT_EQ(GetLinksOfOwner(Manager), nullptr);
    // The inner control goes before the frame that owns it; freed the other way round, the frame
    // would destroy it while this pointer still held it.
    inner.reset();
    frame.reset();
}

// --- drawing ---

constexpr COLORREF White = 0xFFFFFF;

TEST(BarDrawing, ArrowSizesFollowTheRectangleEvenWhereTheyJump)
{
    struct Case
    {
        TRect Rect;
        bool Down;
        Integer Size;
    };
    // The size does not grow steadily with the rectangle: at a width of 16, heights of 15, 16 and
    // 17 give 5, 4 and 6. These jumps are fixed here on purpose, so a smoother formula would fail.
    const Case cases[] = {
        {TRect{0, 0, 16, 16}, false, 4},
        {TRect{0, 0, 16, 16}, true, 3},
        {TRect{0, 0, 16, 15}, false, 5},
        {TRect{0, 0, 16, 17}, false, 6},
        {TRect{0, 0, 10, 8}, true, 3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CalcBarArrowSize(c.Rect, c.Down), c.Size) << c.Rect.Width() << c.Down;
    }
}

TEST(BarDrawing, ADisabledArrowIsShadowWithAHighlightEmboss)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    constexpr COLORREF Back = 0x204060;
    const std::map<COLORREF, char> legend{{Back, '.'}, {shadow, 's'}, {light, 'h'}};
    TTestSurface surface(12, 10, Back);
    PaintBarArrowTriangle(
        surface.Dc(), TRect{0, 0, 12, 10}, true, 3, false, false, false, clDefault);
    // The picture covers x 2 to 10 and y 2 to 6. The shadow triangle starts at (3, 3) with five
    // pixels, and the highlight is the same triangle moved one pixel right and down, visible only
    // where the shadow does not cover it.
    EXPECT_TRUE(surface.Matches(TRect{2, 2, 11, 7},
                                legend,
                                {".........", //
                                 ".sssss...", //
                                 "..ssshh..", //
                                 "...shh...", //
                                 "....h...."}))
        << surface.Picture(legend);
    TTestSurface plain(12, 10, Back);
    PaintBarArrowTriangle(plain.Dc(), TRect{0, 0, 12, 10}, true, 3, false, false, true, clDefault);
    // For an enabled arrow the ink is just the triangle, five pixels wide and three high; the
    // embossed copy would have stretched the bounds to 9 and 7.
    EXPECT_EQ(plain.InkBounds(Back), (TRect{3, 3, 8, 6}));
}

TEST(BarDrawing, TheFocusRectangleSetsEvenDotsOnTwoRings)
{
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    TTestSurface surface(4, 4, White);
    // In a 4 by 4 square the outer ring and the inner 2 by 2 ring fill the whole area, so the
    // picture shows both. A dot is set where x + y is even, which keeps the two rings in step.
    DrawThickFocusRect(surface.Dc(), TRect{0, 0, 4, 4});
    EXPECT_TRUE(surface.Matches({{White, '.'}, {text, 'x'}},
                                {"x.x.", //
                                 ".x.x", //
                                 "x.x.", //
                                 ".x.x"}))
        << surface.Picture({{White, '.'}, {text, 'x'}});
}

TEST(BarDrawing, TilesContinueAcrossOriginsOneBitmapApart)
{
    TOwnedPtr<TBitmap> tile(new TBitmap);
    tile->SetSize(2, 2);
    tile->Canvas()->SetPixels(0, 0, clRed);
    tile->Canvas()->SetPixels(1, 0, clBlue);
    tile->Canvas()->SetPixels(0, 1, clBlue);
    tile->Canvas()->SetPixels(1, 1, clRed);
    TTestSurface first(6, 4, White);
    TileBitmap(first.Dc(), TRect{1, 0, 5, 4}, TRect{0, 0, 4, 4}, tile.get());
    TTestSurface second(6, 4, White);
    // This origin lies 2 pixels to the right of the first, exactly one tile width, so the pattern
    // must fall on the same pixels.
    TileBitmap(second.Dc(), TRect{1, 0, 5, 4}, TRect{2, 0, 6, 4}, tile.get());
    // A COLORREF holds red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    const std::map<COLORREF, char> legend{{White, '.'}, {0x0000FF, 'r'}, {0xFF0000, 'b'}};
    EXPECT_EQ(first.Picture(legend), second.Picture(legend));
    EXPECT_TRUE(first.Matches(legend, {".rbrb.", ".brbr.", ".rbrb.", ".brbr."}))
        << first.Picture(legend);
}

TEST(BarDrawing, GlyphDrawModeTable)
{
    // F holds the eight flags in the order of the function's parameters, followed by the colour
    // depth and the expected mode. Rows differ by few flags, so that each shows what one flag
    // changes: the same flags give mode 4 at 32 bits but 0 at 8 bits.
    struct Case
    {
        bool F[8];
        Integer Bits;
        Integer Mode;
    };
    const Case cases[] = {
        {{false, false, false, false, false, false, false, false}, 32, 1},
        {{false, false, false, false, false, false, false, true}, 32, 2},
        {{true, true, false, false, false, false, false, false}, 32, 3},
        {{true, false, false, false, false, false, false, false}, 32, 0},
        {{true, false, true, false, false, false, false, false}, 32, 4},
        {{true, false, true, false, false, false, false, false}, 8, 0},
        {{true, false, true, true, false, false, true, false}, 32, 5},
        {{true, false, true, true, false, true, true, false}, 32, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ChooseGlyphDrawMode(
                      c.F[0], c.F[1], c.F[2], c.F[3], c.F[4], c.F[5], c.F[6], c.F[7], c.Bits),
                  c.Mode);
    }
    // These are the flags of the mode 4 row at 32 bits; the last argument alone turns the result
    // into 0.
    EXPECT_EQ(ChooseGlyphDrawMode(true, false, true, false, false, false, false, false, 32, false),
              0);
}

TEST(BarDrawing, TheTransparentSizeGripIsTheSystemGripOverWhatLiesBehind)
{
    // Every ridge pixel is the system grip's own; where the system grip shows button face, the
    // background stays.
    constexpr COLORREF Back = 0x204060;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    TTestSurface system(17, 17, face);
    TRect box{0, 0, 17, 17};
    DrawFrameControl(system.Dc(), &box, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    // The surface leaves a border one pixel wide around the grip, so that stray painting would
    // show. This is why the comparison below reads at x + 1 and y + 1.
    TTestSurface grip(19, 19, Back);
    DrawTransparentSizeGrip(grip.Dc(), TRect{1, 1, 18, 18});
    Integer ridges = 0;
    for (Integer y = 0; y < 17; ++y) {
        for (Integer x = 0; x < 17; ++x) {
            const COLORREF expected = system.Color(x, y) == face ? Back : system.Color(x, y);
            ridges += expected != Back ? 1 : 0;
            ASSERT_EQ(grip.Color(x + 1, y + 1), expected) << x << "," << y;
        }
    }
    // If the system drew nothing but button face, every comparison above would hold for an empty
    // grip; the count rules that out.
    EXPECT_GT(ridges, 10);
    // Nothing outside the rectangle changes.
    const TRect ink = grip.InkBounds(Back);
    EXPECT_TRUE(ink.Left >= 1 && ink.Top >= 1 && ink.Right <= 18 && ink.Bottom <= 18);
}

TEST(BarDrawing, SizeGripCornersAndHitCodes)
{
    // The corner number adds 1 when the popup extends to the right and 2 when it lies below the
    // owner. The first popup starts at the owner's bottom edge, 120, and reaches past its right
    // edge, 150, giving 3.
    const TRect owner{100, 100, 150, 120};
    EXPECT_EQ(GetSizeGripCorner(owner, TRect{100, 120, 300, 300}), 3);
    EXPECT_EQ(GetSizeGripCorner(owner, TRect{100, 0, 300, 100}), 1);
    EXPECT_EQ(GetSizeGripCorner(owner, TRect{0, 120, 100, 300}), 2);
    EXPECT_EQ(GetSizeGripCorner(owner, TRect{0, 0, 100, 100}), 0);
    const Integer codes[] = {13, 14, 16, 17};
    for (Integer corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(GetSizeGripHitTest(corner), codes[corner]);
    }
    EXPECT_EQ(GetDropDownNonClientHeight(),
              std::max(GetSystemMetrics(SM_CYHSCROLL) + 3, GetSystemMetrics(SM_CYSIZE) + 1));
}

TEST(BarDrawing, TheFloatingCaptionFontIsTheSystemsOrAtLeastElevenPixelsInTheBarsFace)
{
    NONCLIENTMETRICS metrics;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    // The loop overwrites the system metrics, and a failed ASSERT leaves the test at once. The
    // scope resets them on every way out.
    TFinallyScope restore([] { ResetSystemParameters(); });
    const QString longFace = QStringLiteral("A face name well past thirty-one characters");
    struct Case
    {
        LONG SystemHeight;
        bool UseSystem;
        const char *BarFace;
        LONG Height;
        QString Face;
    };
    // Negative heights are character heights in pixels. A system height of 8 is raised to 11 and
    // one of 14 passes unchanged, but with the system font requested the 8 is kept along with the
    // system's face. The long name is cut to 31 characters, as a LOGFONT has room for 32 including
    // the closing null.
    const Case cases[] = {
        {-8, false, "Courier New", -11, QStringLiteral("Courier New")},
        {-14, false, "Courier New", -14, QStringLiteral("Courier New")},
        {-8, false, "A face name well past thirty-one characters", -11, longFace.left(31)},
        {-8, true, "Courier New", -8, QStringLiteral("Small Caption Face")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.SystemHeight) + (c.UseSystem ? " system" : " bar"));
        metrics.lfSmCaptionFont.lfHeight = c.SystemHeight;
        SetLogFontFaceName(metrics.lfSmCaptionFont, QStringLiteral("Small Caption Face"));
        ASSERT_TRUE(SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
        TOwnedPtr<TFont> barFont(new TFont);
        barFont->SetName(QString::fromLatin1(c.BarFace));
        // The height is far from every expected value, so it would show in the result if the
        // function took it over.
        barFont->SetHeight(-30);
        HFONT font = CreateSmallCaptionFont(barFont.get(), c.UseSystem);
        ASSERT_NE(font, nullptr);
        LOGFONT made;
        // The description is copied out while the font still exists; the checks below then work on
        // the copy after the handle is deleted.
        ASSERT_GT(GetObject(font, &made), 0);
        DeleteObject(font);
        EXPECT_EQ(made.lfHeight, c.Height) << "the bar font's own height is never taken";
        EXPECT_EQ(GetLogFontFaceName(made), c.Face);
    }
}

} // namespace
