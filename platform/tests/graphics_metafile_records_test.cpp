// Curves, paths, clipping, world transforms, pattern brushes and palette-coloured bitmaps in
// both metafile formats, checked by the pixels they paint.

#include "platform/tests/metafile_test_cases.h"

using metafiletest::Dib24;
using metafiletest::DibIndexed;
using namespace metafile_cases;

// Ray points fix only the angles at which the curve starts and ends, so they may lie off the box's
// edge. Swapping the two rays or the direction paints the complementary part, which is why the
// pies probe quarters that must stay white as well.
TEST(GraphicsMetafileRecords, ArcsChordsAndPiesFollowTheArcDirection)
{
    // The box is the whole picture; from the ray to the right to the ray upwards is the top
    // right quarter counterclockwise, the other three quarters clockwise.
    const auto pie = [](TEmfWriter w) {
        // After the box come the points of the start ray (16, 8) and the end ray (8, 0), seen from
        // the centre near (8, 8). The lambda takes the writer by value so that a case can put a
        // direction record in front, and it returns a copy that the caller may go on chaining.
        return RedBrush(std::move(w)).Record(47, {0, 0, 15, 15, 16, 8, 8, 0});
    };
    // The 16-bit records hold their parameters last first. Read backwards, {0, 8, 8, 16, 16, 16,
    // 0, 0} is the box (0, 0) to (16, 16), the start ray (16, 8) and the end ray (8, 0). In the
    // last case the joining line runs from (0, 15) to the arc's start near (11, 8), so at x = 6 it
    // is near y = 11, within the reach of a pen 3 wide.
    const TCase cases[] = {
        {"enhanced pie",
         pie(TEmfWriter()).Bytes(16, 16, 2),
         {{{11, 4}, Red}, {{4, 4}, White}, {{11, 11}, White}, {{4, 11}, White}}},
        {"enhanced pie, clockwise",
         pie(TEmfWriter().Record(57, {2})).Bytes(16, 16, 2),
         {{{11, 4}, White}, {{4, 4}, Red}, {{11, 11}, Red}, {{4, 11}, Red}}},
        {"16-bit pie",
         WmfRedBrush(TWmfWriter().Window(0, 0, 16, 16))
             .Record(0x081A, {0, 8, 8, 16, 16, 16, 0, 0})
             .Bytes(2),
         {{{11, 4}, Red}, {{4, 4}, White}, {{11, 11}, White}}},
        {"16-bit chord over the top half",
         WmfRedBrush(TWmfWriter().Window(0, 0, 16, 16))
             .Record(0x0830, {8, 0, 8, 16, 16, 16, 0, 0})
             .Bytes(2),
         {{{8, 3}, Red}, {{3, 6}, Red}, {{8, 12}, White}, {{0, 0}, White}}},
        {"enhanced arc: the curve alone, in the pen",
         TEmfWriter()
             .Pen(1, 3, Black)
             .Select(1)
             .Record(45, {0, 0, 15, 15, 16, 8, 0, 8})
             .Bytes(16, 16, 2),
         {{{8, 1}, Black}, {{8, 8}, White}, {{8, 14}, White}}},
        {"enhanced arc to: a line from the current position to its start",
         TEmfWriter()
             .Pen(1, 3, Black)
             .Select(1)
             .Record(27, {0, 15})
             .Record(55, {4, 4, 11, 11, 12, 8, 8, 4})
             .Bytes(16, 16, 2),
         {{{6, 11}, Black}, {{2, 2}, White}}},
    };
    for (const TCase &c : cases) {
        DrawAndProbe(c);
    }
}

// Path records depend on their order: begin (59), the figures, an optional close (61), end (60),
// and then one record that uses the path, here fill (62), stroke (64) or clip (67).
TEST(GraphicsMetafileRecords, BezierCurvesAndPathsDrawTheirOutlineAndFill)
{
    // An S from (0, 2) to (16, 14): a quarter of the way it passes (7, 4), far from the
    // straight line between its ends.
    const QByteArray s = Points16({{0, 2}, {16, 2}, {0, 14}, {16, 14}});
    // In the second case the control points (5, 0) and (11, 0) lie on the top edge, so the curve
    // is a flat line to (16, 0) and the figure is the triangle (0, 0), (16, 0), (0, 16). Its
    // inside is where x + y < 16: (10, 2) is blue, while (12, 12) keeps the red beneath. In the
    // stroke case the early stroke must also leave the open path alone, or the later one would
    // have nothing to paint at (4, 8).
    const TCase cases[] = {
        {"16-bit point curve",
         TEmfWriter().Pen(1, 3, Black).Select(1).Record(85, {0, 0, 0, 0, 4}, s).Bytes(16, 16, 2),
         {{{7, 4}, Black}, {{8, 8}, Black}, {{4, 8}, White}, {{12, 8}, White}}},
        {"32-bit curve from the current position, closed and filled as a path",
         RedFill(TEmfWriter())
             .Record(59, {})
             .Record(27, {0, 0})
             .Record(5, {0, 0, 0, 0, 3, 5, 0, 11, 0, 16, 0})
             .Record(54, {0, 16})
             .Record(61, {})
             .Record(60, {})
             .Brush(2, Blue)
             .Select(2)
             .Record(62, {0, 0, 0, 0})
             .Bytes(16, 16, 3),
         {{{3, 3}, Blue}, {{10, 2}, Blue}, {{12, 12}, Red}}},
        {"a path is only stroked once it is ended",
         TEmfWriter()
             .Pen(1, 3, Black)
             .Select(1)
             .Record(59, {})
             .Record(27, {0, 8})
             .Record(54, {16, 8})
             .Record(64, {0, 0, 0, 0}) // before its end: nothing
             .Record(60, {})
             .Record(64, {0, 0, 0, 0})
             .Record(27, {8, 0})
             .Record(54, {8, 16}) // drawn at once, no longer collected
             .Bytes(16, 16, 2),
         {{{4, 8}, Black}, {{8, 4}, Black}, {{4, 4}, White}}},
        {"a path made the clip region",
         RedFill(TEmfWriter()
                     .Record(59, {})
                     .Record(43, {0, 0, 7, 15})
                     .Record(60, {})
                     .Record(67, {5 /* copy */}))
             .Bytes(16, 16, 2),
         {{{4, 8}, Red}, {{12, 8}, White}}},
    };
    for (const TCase &c : cases) {
        DrawAndProbe(c);
    }
}

// The clip is set up first and the whole surface is then filled red, so a white pixel is one the
// clip kept out. The expected colours depend on the fill being recorded last.
TEST(GraphicsMetafileRecords, ClipRegionsKeepFillsInsideAndSavesKeepTheClip)
{
    // The 48 in the region records is the size of the region data: a 32-byte header and 16 bytes
    // for one rectangle; the 5 replaces the clip instead of combining with it. In the 16-bit
    // region case the region takes object 0, so the fill is told to number its own objects from 1,
    // and the file declares three. The offset case lists y before x: {0, 8} moves the left half 8
    // to the right.
    const TCase cases[] = {
        {"enhanced intersection with the left half",
         RedFill(TEmfWriter().Record(30, {0, 0, 8, 16})).Bytes(16, 16, 2),
         {{{4, 8}, Red}, {{12, 8}, White}}},
        {"16-bit exclusion of the middle",
         WmfRedFill(TWmfWriter().Window(0, 0, 16, 16).Record(0x0415, {12, 12, 4, 4})).Bytes(2),
         {{{8, 8}, White}, {{1, 1}, Red}, {{14, 14}, Red}}},
        {"a restore takes back what was clipped after the save, not before",
         RedFill(TEmfWriter()
                     .Record(30, {0, 0, 8, 16})
                     .Record(33, {})
                     .Record(29, {0, 0, 8, 8})
                     .Record(34, {-1}))
             .Bytes(16, 16, 2),
         {{{4, 4}, Red}, {{4, 12}, Red}, {{12, 4}, White}}},
        {"enhanced region of the right half",
         RedFill(TEmfWriter().Record(75, {48, 5}, RegionData({TRect{8, 0, 16, 16}})))
             .Bytes(16, 16, 2),
         {{{4, 8}, White}, {{12, 8}, Red}}},
        {"an empty copy puts back the clip the picture started with",
         RedFill(
             TEmfWriter().Record(75, {48, 5}, RegionData({TRect{8, 0, 16, 16}})).Record(75, {0, 5}))
             .Bytes(16, 16, 2),
         {{{4, 8}, Red}, {{12, 8}, Red}}},
        {"16-bit region object selected as the clip",
         WmfRedFill(TWmfWriter()
                        .Window(0, 0, 16, 16)
                        .Record(0x06FF, {}, ScanRegion(TRect{0, 8, 16, 16}))
                        .Record(0x012C, {0}),
                    1)
             .Bytes(3),
         {{{8, 4}, White}, {{8, 12}, Red}}},
        {"16-bit clip moved by an offset",
         WmfRedFill(
             TWmfWriter().Window(0, 0, 16, 16).Record(0x0416, {16, 8, 0, 0}).Record(0x0220, {0, 8}))
             .Bytes(2),
         {{{4, 8}, White}, {{12, 8}, Red}}},
    };
    for (const TCase &c : cases) {
        DrawAndProbe(c);
    }
}

// The six floats are m11, m12, m21, m22, dx, dy, and a point goes to (x * m11 + y * m21 + dx, x *
// m12 + y * m22 + dy). The quarter turn {0, 1, -1, 0, 16, 0} therefore takes (x, y) to (16 - y,
// x), and a strip with y from 0 to 8 lands at x from 8 to 16.
TEST(GraphicsMetafileRecords, WorldTransformsMoveScaleAndTurnShapes)
{
    // Builds a writer that opens with one transform record, onto which a case chains its shapes. A
    // negative mode means that none is written: record 35 ends after its six floats, while record
    // 36 needs a mode as its seventh value.
    const auto transform
        = [](Integer type, std::initializer_list<float> m, std::int64_t mode = -1) {
              TEmfWriter w;
              std::vector<std::int64_t> values;
              for (float v : m) {
                  // Float gives the number's bit pattern as an integer; pushing v itself would
                  // convert 0.5 to 0.
                  values.push_back(Float(v));
              }
              if (mode >= 0) {
                  values.push_back(mode);
              }
              QByteArray tail;
              for (std::int64_t v : values) {
                  Put32(tail, v);
              }
              // The values are gathered at run time, so they go in as trailing bytes with an empty
              // parameter list. Record returns a reference to the local w, but the lambda's
              // deduced return type is a plain value, so the caller gets a copy.
              return w.Record(type, {}, tail);
          };
    // Mode 2 applies the new matrix before the current one: x = 0 to 16 is halved to 0 to 8, then
    // moved to 8 to 16. The other order would halve the move too and cover 4 to 12, which the
    // white probe at (4, 4) would catch. Mode 1 resets to the identity and ignores the six
    // numbers, so the zeros there do not collapse the shape.
    const TCase cases[] = {
        {"moved half across",
         transform(35, {1, 0, 0, 1, 8, 0})
             .Brush(1, Red)
             .Select(1)
             .Select(NoPen)
             .Rectangle(0, 0, 7, 15)
             .Bytes(16, 16, 2),
         {{{4, 8}, White}, {{12, 8}, Red}}},
        {"halved first, then moved",
         transform(35, {1, 0, 0, 1, 8, 0})
             .Record(36, {Float(0.5f), 0, 0, Float(0.5f), 0, 0, 2})
             .Brush(1, Red)
             .Select(1)
             .Select(NoPen)
             .Rectangle(0, 0, 15, 15)
             .Bytes(16, 16, 2),
         {{{12, 4}, Red}, {{12, 12}, White}, {{4, 4}, White}}},
        {"turned a quarter: the top strip stands on the right",
         transform(35, {0, 1, -1, 0, 16, 0})
             .Brush(1, Red)
             .Select(1)
             .Select(NoPen)
             .Rectangle(0, 0, 15, 7)
             .Bytes(16, 16, 2),
         {{{12, 8}, Red}, {{4, 8}, White}}},
        {"back to the identity",
         transform(35, {1, 0, 0, 1, 8, 0})
             .Record(36, {0, 0, 0, 0, 0, 0, 1})
             .Brush(1, Red)
             .Select(1)
             .Select(NoPen)
             .Rectangle(0, 0, 7, 15)
             .Bytes(16, 16, 2),
         {{{4, 8}, Red}, {{12, 8}, White}}},
    };
    for (const TCase &c : cases) {
        DrawAndProbe(c);
    }
}

// The number that follows each bitmap is the size of its header with its colour table, which is
// where the rows begin: 40 without a table, 48 with two 4-byte colours, 46 with three 2-byte
// palette indexes. It has to change along with the table.
TEST(GraphicsMetafileRecords, PatternBrushesAndPaletteBitmapsPaintTheirColours)
{
    // The rows are given top first. The pattern repeats every two pixels from the origin, so a
    // pixel is red where x + y is even: (5, 3) is red and (6, 3) is blue.
    const QByteArray checker = Dib24({{Red, Blue}, {Blue, Red}});
    const QByteArray stripes = Dib24({{Red, Green}, {Red, Green}});
    // Two-colour pattern: 0 bits in the text colour, 1 bits in the background colour.
    const QByteArray mono = DibIndexed(1, {{0, 1}, {1, 0}}, 2, RgbTable({Black, White}));
    // Indexes into a palette of red, green and blue.
    const QByteArray paletted = DibIndexed(8, {{0, 1}, {2, 0}}, 3, IndexTable({0, 1, 2}));
    // Indexes into the default palette: red, green, blue, black.
    const QByteArray defaults = DibIndexed(4, {{0, 1}, {2, 3}}, 4, IndexTable({13, 14, 16, 0}));
    // One row of four pixels whose colours come from its own table, painted at its own size: (3,
    // 0) is the last pixel and (4, 0) stays white.
    const QByteArray oneBit = DibIndexed(1, {{0, 1, 1, 0}}, 2, RgbTable({Blue, Red}));
    TEmfWriter checkerBrush;
    // The helper appends to the writer it is given and returns it, so the chained calls land in
    // checkerBrush as well.
    EmfPatternBrush(checkerBrush, 94, 1, 0, checker, 40)
        .Select(1)
        .Select(NoPen)
        .Rectangle(0, 0, 15, 15);
    TEmfWriter monoBrush;
    // Both colours are set before the brush paints. They replace the black and white of the
    // bitmap's own table: bit 0 at (0, 0) comes out green and bit 1 at (1, 0) blue.
    monoBrush.Record(24, {Green}).Record(25, {Blue});
    EmfPatternBrush(monoBrush, 93, 1, 0, mono, 48).Select(1).Select(NoPen).Rectangle(0, 0, 15, 15);
    TEmfWriter palette;
    // The second value packs two 16-bit halves, the version 0x0300 below and the number of
    // entries, 3, above. The palette must be selected before the bitmap is drawn, since the bitmap
    // carries indexes into it instead of colours.
    palette.Record(49, {1, 0x0300 | (3 << 16)}, PaletteEntries({Red, Green, Blue})).Record(48, {1});
    // The final 1 marks the table as palette indexes; 0 would mean colours. Each of the 2 by 2
    // pixels becomes an 8 by 8 block, so the lower right index 0 is red at (12, 12).
    EmfStretchDib(palette, paletted, 46, 1);
    TEmfWriter blt;
    EmfBitBlt(blt, oneBit, 48);
    const TCase cases[] = {
        {"enhanced pattern brush",
         checkerBrush.Bytes(16, 16, 2),
         {{{0, 0}, Red}, {{1, 0}, Blue}, {{0, 1}, Blue}, {{5, 3}, Red}, {{6, 3}, Blue}}},
        {"enhanced two-colour brush in the text and background colours",
         monoBrush.Bytes(16, 16, 2),
         {{{0, 0}, Green}, {{1, 0}, Blue}, {{0, 1}, Blue}, {{1, 1}, Green}}},
        {"16-bit pattern brush",
         TWmfWriter()
             .Window(0, 0, 16, 16)
             .Record(0x0142, {6, 0}, stripes)
             .Pen(5, 0, Black)
             .Select(0)
             .Select(1)
             .Rectangle(0, 0, 17, 17)
             .Bytes(2),
         {{{0, 5}, Red}, {{1, 5}, Green}, {{2, 5}, Red}}},
        {"enhanced 8-bit bitmap through the picture's palette",
         palette.Bytes(16, 16, 2),
         {{{4, 4}, Red}, {{12, 4}, Green}, {{4, 12}, Blue}, {{12, 12}, Red}}},
        {"16-bit 4-bit bitmap through the default palette",
         TWmfWriter()
             .Window(0, 0, 16, 16)
             .Record(0x0F43, {0x0020, 0x00CC, 1, 2, 2, 0, 0, 16, 16, 0, 0}, defaults)
             .Bytes(0),
         {{{4, 4}, Red}, {{12, 4}, Green}, {{4, 12}, Blue}, {{12, 12}, Black}}},
        {"enhanced block transfer of a 1-bit bitmap",
         blt.Bytes(16, 16, 1),
         {{{0, 0}, Blue}, {{1, 0}, Red}, {{2, 0}, Red}, {{3, 0}, Blue}, {{4, 0}, White}}},
    };
    for (const TCase &c : cases) {
        DrawAndProbe(c);
    }
}

// The damage here is a size or count that promises more than the record carries, and the whole
// file must be refused, not merely the one record skipped.
TEST(GraphicsMetafileRecords, NewRecordsPastTheirEndMakeTheFileInvalid)
{
    const QByteArray checker = Dib24({{Red, Blue}, {Blue, Red}});
    // The cuts fall inside the data: 40 bytes of region data leave the 32-byte header and half of
    // a 16-byte rectangle. In the last case the header gives 0 colours, which for 8 bits a pixel
    // means the full 256, so a table of 512 bytes is due where just one row follows.
    const TBad cases[] = {
        {"curve points past the record",
         TEmfWriter().Record(85, {0, 0, 0, 0, 40}, Points16({{0, 0}})).Bytes(4, 4, 1)},
        {"region rectangles past the record",
         TEmfWriter().Record(75, {48, 5}, RegionData({TRect{0, 0, 1, 1}}).left(40)).Bytes(4, 4, 1)},
        {"region data longer than the record",
         TEmfWriter().Record(75, {4000, 5}, RegionData({})).Bytes(4, 4, 1)},
        {"palette entries past the record",
         TEmfWriter().Record(49, {1, 0x0300 | (200 << 16)}, PaletteEntries({Red})).Bytes(4, 4, 2)},
        {"pattern brush without its rows",
         [&] {
             // The two rows take 16 bytes, each being 6 bytes padded to 8. Cutting at 44 keeps the
             // 40-byte header and the first 4 bytes of them.
             TEmfWriter w;
             return EmfPatternBrush(w, 94, 1, 0, checker.left(44), 40).Bytes(4, 4, 2);
         }()},
        {"16-bit region scans past the record",
         TWmfWriter().Record(0x06FF, {}, ScanRegion(TRect{0, 0, 4, 4}).left(30)).Bytes(1)},
        {"16-bit palette bitmap without its index table",
         TWmfWriter()
             .Record(0x0F43,
                     {0x0020, 0x00CC, 1, 2, 2, 0, 0, 4, 4, 0, 0},
                     DibIndexed(8, {{0, 1}}, 0, {}))
             .Bytes(0)},
    };
    for (const TBad &c : cases) {
        ExpectInvalid(c);
    }
}

// These files are well formed in their sizes but extreme or senseless in their values, so unlike
// the damaged ones they go through drawing. No colours are expected, because the outcome of such
// input is not what is tested.
TEST(GraphicsMetafileRecords, DegenerateCurvesTransformsAndPathsDrawWithoutFault)
{
    const std::int64_t most = INT32_MAX;
    const std::int64_t least = INT32_MIN;
    QByteArray many;
    // A curve list holds one start point and three more for each curve, so 3001 points make
    // exactly 1000 curves. The coordinates jump between the ends of the 16-bit range, starting
    // (-32768, 32767), (32767, -32768), which makes the differences between neighbours as large as
    // the format allows.
    for (int i = 0; i < 3001; ++i) {
        Put16(many, i % 2 == 0 ? -32768 : 32767);
        Put16(many, i % 3 == 0 ? 32767 : -32768);
    }
    // Among the cases are a box and rays that shrink to one point, a curve list with two points
    // where three are needed, matrices whose products overflow a float, a NaN bit pattern
    // (0x7FC00000), modes 99 and 77 that name no operation, and path records that come with no
    // path begun or begin one twice.
    const TEmfWriter cases[] = {
        TEmfWriter()
            .Record(47, {5, 5, 5, 5, 5, 5, 5, 5})
            .Record(45, {least, least, most, most, 0, 0, 0, 0}),
        TEmfWriter()
            .Record(85, {0, 0, 0, 0, 3001}, many)
            .Record(88, {0, 0, 0, 0, 2}, Points16({{1, 1}, {2, 2}})),
        TEmfWriter()
            .Record(35, {Float(3e38f), Float(-3e38f), Float(3e38f), Float(3e38f), Float(3e38f), 0})
            .Record(36, {Float(3e38f), 0, 0, Float(3e38f), 0, 0, 2})
            .Record(36, {0x7FC00000, 0, 0, 0, 0, 0, 4})
            .Record(36, {0, 0, 0, 0, 0, 0, 99})
            .Ellipse(0, 0, 3, 3)
            .Record(46, {0, 0, 3, 3, 0, 0, 3, 3}),
        TEmfWriter()
            .Record(62, {0, 0, 0, 0})
            .Record(61, {})
            .Record(67, {5})
            .Record(59, {})
            .Record(59, {})
            .Record(43, {least, least, most, most})
            .Record(42, {0, 0, 3, 3})
            .Record(60, {})
            .Record(67, {2})
            .Record(68, {})
            .Record(64, {0, 0, 0, 0}),
        TEmfWriter()
            .Record(35, {Float(0.7f), Float(0.7f), Float(-0.7f), Float(0.7f), 0, 0})
            .Record(30, {least, least, most, most})
            .Record(75, {48, 1}, RegionData({TRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}}))
            .Record(75, {48, 77}, RegionData({TRect{0, 0, 1, 1}}))
            .Record(26, {most, least})
            .Rectangle(0, 0, 3, 3),
    };
    for (const TEmfWriter &w : cases) {
        // The file declares three handles although these cases create no objects.
        DrawWithoutFault(w.Bytes(4, 4, 3));
    }
}
