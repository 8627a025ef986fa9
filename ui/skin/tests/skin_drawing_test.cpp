#include "ui/skin/drawing/skin_drawing.h"

#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"

#include <gtest/gtest.h>

namespace {

/// A picture whose pixel (x, y) is the colour x + 256 y (red x, green y), so every copied pixel
/// tells where it came from.
std::unique_ptr<TBitmap> Coordinates(Integer W, Integer H)
{
    auto b = std::make_unique<TBitmap>(W, H, pf24bit);
    for (Integer y = 0; y < H; ++y) {
        for (Integer x = 0; x < W; ++x) {
            b->Canvas()->SetPixels(x, y, TColor(x | (y << 8)));
        }
    }
    return b;
}

/// The source column (the red byte) of each pixel of row Y.
std::vector<Integer> SourceColumns(TBitmap &B, Integer Y)
{
    std::vector<Integer> row;
    for (Integer x = 0; x < B.Width(); ++x) {
        row.push_back(B.Canvas()->Pixels(x, Y) & 0xFF);
    }
    return row;
}

std::vector<Integer> SourceRows(TBitmap &B, Integer X)
{
    std::vector<Integer> column;
    for (Integer y = 0; y < B.Height(); ++y) {
        column.push_back((B.Canvas()->Pixels(X, y) >> 8) & 0xFF);
    }
    return column;
}

} // namespace

TEST(SkinDrawing, HorizontalEndsStayAndTheMiddleIsTiledOrStretched)
{
    auto picture = Coordinates(20, 4);
    const TRect r{2, 0, 12, 4}; // ends of 2 and 3 columns, a middle of 5 (columns 4..8)
    TBitmap b;
    BuildHorzSkinImage(2, 3, &b, false, 17, r, picture.get());
    ASSERT_EQ(b.Width(), 17);
    ASSERT_EQ(b.Height(), 4);
    // 12 columns between the ends: two whole tiles and a third cut to 2, never stretched.
    EXPECT_EQ(SourceColumns(b, 1),
              (std::vector<Integer>{2, 3, 4, 5, 6, 7, 8, 4, 5, 6, 7, 8, 4, 5, 9, 10, 11}));

    TBitmap stretched;
    BuildHorzSkinImage(2, 3, &stretched, true, 15, r, picture.get());
    const std::vector<Integer> row = SourceColumns(stretched, 0);
    EXPECT_EQ(row.front(), 2);
    EXPECT_EQ(row.back(), 11);
    EXPECT_EQ(row[2], 4);
    EXPECT_EQ(row[11], 8);

    // Narrower than both ends: they overlap and no middle is drawn.
    TBitmap narrow;
    BuildHorzSkinImage(2, 3, &narrow, false, 4, r, picture.get());
    EXPECT_EQ(SourceColumns(narrow, 0), (std::vector<Integer>{2, 9, 10, 11}));
}

TEST(SkinDrawing, TheTrackBarTrackTilesSixTimesAndCutsTheLast)
{
    auto picture = Coordinates(130, 60);
    TBitmap b;
    BuildVertSkinImage(9, 9, &b, false, 193, TRect{99, 0, 117, 49}, picture.get());
    ASSERT_EQ(b.Width(), 18);
    ASSERT_EQ(b.Height(), 193);
    const std::vector<Integer> rows = SourceRows(b, 3);
    for (Integer y = 0; y < 9; ++y) {
        EXPECT_EQ(rows[std::size_t(y)], y);
        EXPECT_EQ(rows[std::size_t(184 + y)], 40 + y);
    }
    for (Integer tile = 0; tile < 6; ++tile) {
        EXPECT_EQ(rows[std::size_t(9 + 31 * tile)], 9) << tile;
    }
    EXPECT_EQ(rows[164 + 19], 28); // the last tile holds 20 rows and ends at row 184
    EXPECT_EQ(b.Canvas()->Pixels(0, 0) & 0xFF, 99);
}

TEST(SkinDrawing, AButtonFaceKeepsItsBorderAndStretchesTheClient)
{
    auto picture = Coordinates(100, 110);
    const TRect face{44, 78, 93, 107}; // 49 x 29, client 3,5,46,25
    TBitmap b;
    b.SetSize(87, 30);
    BuildButtonFaceImage(&b, picture.get(), face, true, TRect{3, 5, 46, 25});
    // Corners unscaled.
    EXPECT_EQ(b.Canvas()->Pixels(0, 0), TColor(44 | (78 << 8)));
    EXPECT_EQ(b.Canvas()->Pixels(86, 29), TColor(92 | (106 << 8)));
    EXPECT_EQ(b.Canvas()->Pixels(2, 4), TColor(46 | (82 << 8)));
    // The right border columns start where the sized client ends (46 + 38 = 84).
    EXPECT_EQ(b.Canvas()->Pixels(84, 0) & 0xFF, 44 + 46);
    // The client area is the source's client stretched.
    EXPECT_EQ(b.Canvas()->Pixels(3, 5), TColor(47 | (83 << 8)));
    const Integer last = b.Canvas()->Pixels(83, 25);
    EXPECT_EQ(last & 0xFF, 44 + 45);
    EXPECT_EQ((last >> 8) & 0xFF, 78 + 24);
}

TEST(SkinDrawing, NineSliceClientTilesOrStretchesByType)
{
    auto picture = Coordinates(40, 40);
    const TqsSliceFrame source{{2, 2}, {8, 2}, {2, 8}, {8, 8}, {2, 2, 8, 8}};
    const TqsSliceFrame sized{{2, 2}, {18, 2}, {2, 18}, {18, 18}, {2, 2, 18, 18}};
    struct Case
    {
        bool Stretch;
        TqsStretchType Type;
        Integer At14; // source column of pixel (14, 4)
    };
    const Case cases[] = {{false, stFull, 2 + (12 % 6)}, {true, stHorz, 2 + (12 % 6)}};
    for (const Case &c : cases) {
        TqsSliceFlags flags;
        flags.ClientStretch = c.Stretch;
        flags.StretchType = c.Type;
        TBitmap b;
        BuildNineSliceImage(source, sized, flags, 20, 20, TRect{0, 0, 10, 10}, picture.get(), &b);
        EXPECT_EQ(b.Canvas()->Pixels(14, 4) & 0xFF, c.At14) << c.Type;
        // The bottom-right corner stays unscaled.
        EXPECT_EQ(b.Canvas()->Pixels(19, 19), TColor(9 | (9 << 8)));
    }
    // Right-bottom on the left-top point's column: only the size is set.
    TBitmap empty;
    const TqsSliceFrame flat{{2, 2}, {8, 2}, {2, 8}, {2, 8}, {2, 2, 8, 8}};
    BuildNineSliceImage(
        flat, sized, TqsSliceFlags{}, 20, 20, TRect{0, 0, 10, 10}, picture.get(), &empty);
    EXPECT_EQ(empty.Width(), 20);
    EXPECT_EQ(empty.Canvas()->Pixels(19, 19), 0);
}

TEST(SkinDrawing, NineSliceEdgesAndClientTileInSourcePiecesOrStretch)
{
    // Edges and client of 6 source pixels (2..7) spread over 16 (2..17): tiled pieces start
    // again every 6 pixels and the last is cut; stretched ones end on the source's last pixel.
    auto picture = Coordinates(40, 40);
    const TqsSliceFrame source{{2, 2}, {8, 2}, {2, 8}, {8, 8}, {2, 2, 8, 8}};
    const TqsSliceFrame sized{{2, 2}, {18, 2}, {2, 18}, {18, 18}, {2, 2, 18, 18}};
    const auto tiled = [](Integer At) { return 2 + (At - 2) % 6; };
    struct Probe
    {
        TPoint At;
        TPoint Source;
    };
    struct Case
    {
        const char *Name;
        bool EdgesStretched, ClientStretched;
        TqsStretchType Type;
        std::vector<Probe> Probes;
    };
    const Case cases[] = {
        {"tiled edges",
         false,
         false,
         stFull,
         {{{8, 1}, {2, 1}},
          {{17, 1}, {tiled(17), 1}},
          {{13, 19}, {tiled(13), 9}},
          {{1, 17}, {1, tiled(17)}},
          {{19, 9}, {9, tiled(9)}}}},
        {"stretched edges", true, false, stFull, {{{17, 1}, {7, 1}}, {{19, 17}, {9, 7}}}},
        {"client across", false, true, stHorz, {{{17, 4}, {tiled(17), 2}}, {{4, 17}, {4, 7}}}},
        {"client down",
         false,
         true,
         stVert,
         {{{17, 4}, {7, 4}}, {{4, 13}, {2, tiled(13)}}, {{4, 14}, {2, 2}}}},
        {"client tiled both ways", false, false, stVert, {{{17, 13}, {tiled(17), tiled(13)}}}},
    };
    for (const Case &c : cases) {
        TqsSliceFlags flags;
        flags.LeftStretch = flags.TopStretch = flags.RightStretch = flags.BottomStretch
            = c.EdgesStretched;
        flags.ClientStretch = c.ClientStretched;
        flags.StretchType = c.Type;
        TBitmap b;
        BuildNineSliceImage(source, sized, flags, 20, 20, TRect{0, 0, 10, 10}, picture.get(), &b);
        for (const Probe &p : c.Probes) {
            EXPECT_EQ(b.Canvas()->Pixels(p.At.X, p.At.Y), TColor(p.Source.X | (p.Source.Y << 8)))
                << c.Name << " at " << p.At.X << "," << p.At.Y;
        }
    }
}

TEST(SkinDrawing, GlyphAndTextLayout)
{
    struct Case
    {
        TButtonLayout Layout;
        TRect Rect;
        Integer Margin;
        TPoint Glyph, Text;
    };
    const Case cases[] = {
        {blGlyphLeft, {0, 0, 87, 30}, -1, {8, 3}, {38, 9}},
        {blGlyphLeft, {0, 0, 87, 30}, 8, {8, 3}, {38, 9}},
        {blGlyphLeft, {0, 0, 100, 30}, -1, {15, 3}, {45, 9}},
        {blGlyphRight, {0, 0, 100, 30}, -1, {61, 3}, {15, 9}},
        {blGlyphRight, {0, 0, 100, 30}, 4, {72, 3}, {26, 9}},
        {blGlyphTop, {0, 0, 100, 60}, -1, {38, 9}, {30, 38}},
        {blGlyphBottom, {0, 0, 100, 60}, 2, {38, 34}, {30, 15}},
    };
    for (const Case &c : cases) {
        const TqsGlyphTextLayout at
            = LayoutGlyphAndText(c.Layout, c.Rect, 24, 24, 40, 13, c.Margin, 6);
        EXPECT_EQ(at.Glyph, c.Glyph) << c.Layout << " " << c.Margin;
        EXPECT_EQ(at.Text, c.Text) << c.Layout << " " << c.Margin;
    }
    // Without a glyph the spacing counts as 0.
    EXPECT_EQ(LayoutGlyphAndText(blGlyphLeft, TRect{0, 0, 100, 30}, 0, 0, 40, 13, -1, 6).Text,
              (TPoint{30, 9}));
}

TEST(SkinDrawing, MasksBecomeRowRuns)
{
    TBitmap mask(4, 2, pf24bit);
    mask.Canvas()->Brush()->SetColor(0xFFFFFF);
    mask.Canvas()->FillRect(TRect{0, 0, 4, 2});
    mask.Canvas()->SetPixels(1, 0, 0);
    mask.Canvas()->SetPixels(2, 0, 0);
    mask.Canvas()->SetPixels(0, 1, 0);
    mask.Canvas()->SetPixels(3, 1, 0x010000); // not black: outside
    const TqsMaskRegionData data = MaskToRegionData(&mask, 10, 20);
    EXPECT_EQ(data.Bounds, (TRect{10, 20, 14, 22}));
    EXPECT_EQ(data.Rects, (std::vector<TRect>{{11, 20, 13, 21}, {10, 21, 11, 22}}));
    EXPECT_EQ(data.ByteSize(), 32 + 2 * 16);

    // More runs than one scan of the original store held: none is lost.
    TBitmap stripes(20001, 1, pf24bit);
    for (Integer x = 0; x < 20001; ++x) {
        stripes.Canvas()->SetPixels(x, 0, x % 2 == 0 ? 0 : 0xFFFFFF);
    }
    EXPECT_EQ(MaskToRegionData(&stripes, 0, 0).Rects.size(), 10001U);

    HRGN region = RegionFromMask(&mask);
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(PtInRegion(region, 1, 0));
    EXPECT_FALSE(PtInRegion(region, 3, 0));
    DeleteObject(region);
    TBitmap none;
    EXPECT_EQ(RegionFromMask(&none), nullptr);
    EXPECT_EQ(MaskToRegionData(&none, 0, 0).ByteSize(), 0);
}

TEST(SkinDrawing, SizedMaskRegionGrowsTheEdgesWithoutStretching)
{
    // A 10 x 10 mask, black everywhere except its top-left pixel; client 3,3,7,7.
    TBitmap mask(10, 10, pf24bit);
    mask.Canvas()->Brush()->SetColor(0);
    mask.Canvas()->FillRect(TRect{0, 0, 10, 10});
    mask.Canvas()->SetPixels(0, 0, 0xFFFFFF);
    const TqsSliceFrame source{{3, 3}, {7, 3}, {3, 7}, {7, 7}, {3, 3, 7, 7}};
    const TqsSliceFrame sized{{3, 3}, {17, 3}, {3, 17}, {17, 17}, {3, 3, 17, 17}};
    HRGN region = SizedMaskRegion(source, sized, &mask, 20, 20);
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 1, 0));
    EXPECT_TRUE(PtInRegion(region, 19, 19));
    EXPECT_TRUE(PtInRegion(region, 10, 10));
    EXPECT_TRUE(PtInRegion(region, 19, 0));
    TRect box;
    GetRgnBox(region, &box);
    EXPECT_EQ(box, (TRect{0, 0, 20, 20}));
    DeleteObject(region);
    const TqsSliceFrame crossed{{9, 3}, {5, 3}, {3, 17}, {17, 17}, {3, 3, 17, 17}};
    EXPECT_EQ(SizedMaskRegion(source, crossed, &mask, 20, 20), nullptr);
}

TEST(SkinDrawing, CheckMarkAndRadioDot)
{
    TBitmap b(12, 12, pf24bit);
    b.Canvas()->Brush()->SetColor(0xFFFFFF);
    b.Canvas()->FillRect(TRect{0, 0, 12, 12});
    PaintCheckMark(b.Canvas(), 1, 1, 0x0000FF);
    // Three strokes: from (1, 6 - i) down to (3, 8 - i), then up to (8, 3 - i).
    for (Integer i = 0; i < 3; ++i) {
        EXPECT_EQ(b.Canvas()->Pixels(1, 6 - i), 0x0000FF) << i;
        EXPECT_EQ(b.Canvas()->Pixels(3, 8 - i), 0x0000FF) << i;
    }
    EXPECT_EQ(b.Canvas()->Pixels(1, 8), 0xFFFFFF);
    PaintRadioDot(b.Canvas(), 4, 4, 0x00FF00);
    EXPECT_EQ(b.Canvas()->Pixels(4, 4), 0x00FF00);
    EXPECT_EQ(b.Canvas()->Pixels(9, 9), 0x00FF00);
    EXPECT_EQ(b.Canvas()->Pixels(10, 10), 0xFFFFFF);
}

TEST(SkinDrawing, TheParentBackgroundShowsGraphicSiblingsButNotWindowedOnes)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 200, 150);
    form->SetColor(0x0000FF);
    // A graphic sibling under the control and a windowed one beside it, both before it.
    auto *image = new TImage(form.get());
    image->SetParent(form.get());
    image->SetBounds(20, 20, 10, 10);
    image->Picture()->Bitmap()->SetSize(10, 10);
    image->Picture()->Bitmap()->Canvas()->Brush()->SetColor(0x00FF00);
    image->Picture()->Bitmap()->Canvas()->FillRect(TRect{0, 0, 10, 10});
    auto *panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(35, 10, 10, 10);
    panel->SetColor(0xFF0000);
    auto *control = new TPanel(form.get());
    control->SetParent(form.get());
    control->SetBounds(10, 10, 40, 30);
    // A graphic sibling made after the control still lies beneath it.
    auto later = [&form](TRect R, TColor Color) {
        auto *made = new TImage(form.get());
        made->SetParent(form.get());
        made->SetBounds(R.Left, R.Top, R.Width(), R.Height());
        made->Picture()->Bitmap()->SetSize(R.Width(), R.Height());
        made->Picture()->Bitmap()->Canvas()->Brush()->SetColor(Color);
        made->Picture()->Bitmap()->Canvas()->FillRect(TRect{0, 0, R.Width(), R.Height()});
        return made;
    };
    TImage *after = later(TRect{40, 30, 50, 40}, 0x00FFFF);

    TBitmap b(40, 30, pf24bit);
    PaintParentBackground(control, b.Canvas());
    EXPECT_EQ(b.Canvas()->Pixels(0, 0), 0x0000FF);   // the form
    EXPECT_EQ(b.Canvas()->Pixels(12, 12), 0x00FF00); // the image at 20,20 of the form
    EXPECT_EQ(b.Canvas()->Pixels(27, 2), 0x0000FF);  // the panel never shows
    EXPECT_EQ(b.Canvas()->Pixels(32, 22), 0x00FFFF); // the later image at 40,30
    EXPECT_FALSE(form->ControlState().Contains(csPaintCopy));

    // Under a graphic control only the graphic siblings before it lie: the image made before
    // the later one shows under it, one made after it does not.
    later(TRect{42, 30, 44, 32}, 0xFF00FF);
    TBitmap g(10, 10, pf24bit);
    PaintParentBackground(after, g.Canvas());
    EXPECT_EQ(g.Canvas()->Pixels(0, 0), 0x0000FF);
    EXPECT_EQ(g.Canvas()->Pixels(2, 0), 0x0000FF);
}

TEST(SkinDrawing, OnAnMDIFrameTheBackgroundIsTheClientWindows)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetFormStyle(fsMDIForm);
    form->SetBounds(0, 0, 200, 150);
    form->SetColor(0x0000FF);
    form->Show();
    TMDIClient *client = MDIClientOf(form.get());
    ASSERT_NE(client, nullptr);
    client->SetColor(0x808000);
    auto *control = new TPanel(form.get());
    control->SetParent(form.get());
    control->SetBounds(10, 10, 40, 30);

    TBitmap b(40, 30, pf24bit);
    PaintParentBackground(control, b.Canvas());
    for (const TPoint p : {TPoint{0, 0}, TPoint{39, 29}}) {
        EXPECT_EQ(b.Canvas()->Pixels(p.X, p.Y), 0x808000) << p.X << "," << p.Y;
    }
}

TEST(SkinDrawing, GlyphCellsLeaveOutTheirCornerColour)
{
    // Two 3 x 2 cells: the first blue, the second green; the bottom-left pixel is the key.
    TBitmap glyphs(6, 2, pf24bit);
    glyphs.Canvas()->Brush()->SetColor(0xFF0000);
    glyphs.Canvas()->FillRect(TRect{0, 0, 3, 2});
    glyphs.Canvas()->Brush()->SetColor(0x00FF00);
    glyphs.Canvas()->FillRect(TRect{3, 0, 6, 2});
    glyphs.Canvas()->SetPixels(3, 1, 0xFF00FF);
    glyphs.Canvas()->SetPixels(4, 1, 0xFF00FF);
    TBitmap b(5, 4, pf24bit);
    b.Canvas()->Brush()->SetColor(0xFFFFFF);
    b.Canvas()->FillRect(TRect{0, 0, 5, 4});
    DrawGlyphCell(b.Canvas(), 1, 1, 2, 2, &glyphs);
    EXPECT_EQ(b.Canvas()->Pixels(1, 1), 0x00FF00);
    EXPECT_EQ(b.Canvas()->Pixels(1, 2), 0xFFFFFF); // the key colour shows the background
    EXPECT_EQ(b.Canvas()->Pixels(2, 2), 0xFFFFFF);
    EXPECT_EQ(b.Canvas()->Pixels(3, 2), 0x00FF00);
    DrawGlyphCell(b.Canvas(), 0, 0, 3, 2, &glyphs); // no such cell: nothing
    EXPECT_EQ(b.Canvas()->Pixels(0, 0), 0xFFFFFF);
}

TEST(SkinDrawing, ListGlyphGoesWhereTheLayoutSays)
{
    TImageList images(nullptr);
    images.SetWidth(4);
    images.SetHeight(4);
    TBitmap glyph(4, 4, pf24bit);
    glyph.Canvas()->Brush()->SetColor(0x0000FF);
    glyph.Canvas()->FillRect(TRect{0, 0, 4, 4});
    images.Add(&glyph, nullptr);
    TBitmap b(20, 10, pf24bit);
    b.Canvas()->Brush()->SetColor(0xFFFFFF);
    b.Canvas()->FillRect(TRect{0, 0, 20, 10});
    // No caption, glyph centred with its spacing: half of 4 + 4 left of the centre (6, 3),
    // then shifted one pixel right and down.
    PaintListGlyphAndText(b.Canvas(),
                          TRect{0, 0, 20, 10},
                          -1,
                          0,
                          false,
                          true,
                          true,
                          &images,
                          0,
                          QString(),
                          blGlyphLeft,
                          4);
    EXPECT_EQ(b.Canvas()->Pixels(7, 4), 0x0000FF);
    EXPECT_EQ(b.Canvas()->Pixels(10, 7), 0x0000FF);
    EXPECT_EQ(b.Canvas()->Pixels(6, 3), 0xFFFFFF);
    EXPECT_EQ(b.Canvas()->Pixels(11, 8), 0xFFFFFF);
}
