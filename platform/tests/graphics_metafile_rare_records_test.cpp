// The rarer metafile records: fills by a raster operation alone, bitmaps set straight to the
// device, run-length coded bitmaps, angle arcs, mixed line-and-curve lists, widened paths and
// text a world transform turns, checked by the pixels they paint; and the same records damaged.

#include "platform/tests/metafile_test_cases.h"

using metafiletest::Dib24;
using metafiletest::DibHeader;
using namespace metafile_cases;

namespace {

constexpr std::int64_t PatCopy = 0x00F00021;
constexpr std::int64_t Blackness = 0x00000042;
constexpr std::int64_t Whiteness = 0x00FF0062;
constexpr std::int64_t DstInvert = 0x00550009;
constexpr std::int64_t SrcCopy = 0x00CC0020;
constexpr COLORREF Cyan = RGB(0, 255, 255);

/// An enhanced block transfer without a picture: a fill by the operation alone.
TEmfWriter &EmfPatBlt(TEmfWriter &w, Integer x, Integer y, Integer cx, Integer cy, std::int64_t rop)
{
    return w.Record(76, {0, 0, 0,        0, x, y, cx, cy, rop, 0, 0, Float(1),
                         0, 0, Float(1), 0, 0, 0, 0,  0,  0,   0, 0});
}

/// Scan lines First to First + Scans of a picture set to (x, y) from its point (sx, sy).
TEmfWriter &EmfDibToDevice(TEmfWriter &w,
                           TPoint at,
                           TRect source,
                           const QByteArray &dib,
                           qsizetype infoSize,
                           std::int64_t first,
                           std::int64_t scans)
{
    const qsizetype offset = 8 + 68;
    return w.Record(80,
                    {0,
                     0,
                     0,
                     0,
                     at.X,
                     at.Y,
                     source.Left,
                     source.Top,
                     source.Width(),
                     source.Height(),
                     offset,
                     infoSize,
                     offset + infoSize,
                     dib.size() - infoSize,
                     0,
                     first,
                     scans},
                    dib);
}

/// A run-length coded picture of 8 or 4 bits a pixel with its colour table and codes; the
/// header gives the codes' size unless told another.
QByteArray RleDib(Integer bits,
                  Integer width,
                  Integer height,
                  const QByteArray &table,
                  const QByteArray &codes,
                  std::int64_t codedSize = -1)
{
    QByteArray header = DibHeader(width, height, bits, Integer(table.size() / 4));
    QByteArray fields;
    Put32(fields, bits == 8 ? 1 : 2);
    Put32(fields, codedSize >= 0 ? codedSize : codes.size());
    header.replace(16, 8, fields);
    return header + table + codes;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) {
        out.append(char(v));
    }
    return out;
}

/// Points of 32-bit coordinates followed by a kind byte for each.
QByteArray PolyDrawTail(std::initializer_list<TPoint> points, std::initializer_list<int> kinds)
{
    QByteArray out;
    for (const TPoint &p : points) {
        Put32(out, p.X);
        Put32(out, p.Y);
    }
    return out + Bytes(kinds);
}

QByteArray Face(const QString &name)
{
    QByteArray out;
    for (int i = 0; i < 32; ++i) {
        Put16(out, i < name.size() ? name[i].unicode() : 0);
    }
    return out;
}

const QByteArray Rgb3 = RgbTable({Red, Green, Blue});
// Bottom row: a run of four of colour 1; top row: colours 0, 1, 2, 0 given one by one.
const QByteArray Rle8Codes = Bytes({4, 1, 0, 0, 0, 4, 0, 1, 2, 0, 0, 1});
// The same in four bits: the bottom row's run alternates colours 1 and 2.
const QByteArray Rle4Codes = Bytes({4, 0x12, 0, 0, 0, 4, 0x01, 0x20, 0, 1});

/// The probes of a 4 by 2 picture stretched over the surface: Top row, then Bottom row.
std::vector<TProbe> Quarters(std::initializer_list<COLORREF> top,
                             std::initializer_list<COLORREF> bottom)
{
    std::vector<TProbe> probes;
    Integer x = 2;
    for (COLORREF c : top) {
        probes.push_back({{x, 3}, c});
        x += 4;
    }
    x = 2;
    for (COLORREF c : bottom) {
        probes.push_back({{x, 12}, c});
        x += 4;
    }
    return probes;
}

} // namespace

TEST(GraphicsMetafileRareRecords, FillsByARasterOperationAlone)
{
    TEmfWriter copy = RedBrush(TEmfWriter());
    EmfPatBlt(copy, 4, 4, 8, 8, PatCopy);
    TEmfWriter black = RedFill(TEmfWriter());
    EmfPatBlt(black, 0, 0, 8, 16, Blackness);
    TEmfWriter invert = RedFill(TEmfWriter());
    EmfPatBlt(invert, 8, 0, -8, 16, DstInvert); // a negative width runs leftwards
    TEmfWriter needsSource = RedFill(TEmfWriter());
    EmfPatBlt(needsSource, 0, 0, 16, 16, SrcCopy);
    // Turned a quarter: the top half stands on the right.
    TEmfWriter turned = RedBrush(
        TEmfWriter().Record(35, {Float(0), Float(1), Float(-1), Float(0), Float(16), Float(0)}));
    EmfPatBlt(turned, 0, 0, 16, 8, PatCopy);
    const TCase cases[] = {
        {"enhanced: the brush over a rectangle",
         copy.Bytes(16, 16, 2),
         {{{4, 4}, Red}, {{11, 11}, Red}, {{3, 8}, White}, {{12, 8}, White}}},
        {"enhanced: black over the left half",
         black.Bytes(16, 16, 2),
         {{{4, 8}, Black}, {{12, 8}, Red}}},
        {"enhanced: the destination inverted",
         invert.Bytes(16, 16, 2),
         {{{4, 8}, Cyan}, {{12, 8}, Red}}},
        {"enhanced: an operation that needs a picture draws nothing without one",
         needsSource.Bytes(16, 16, 2),
         {{{8, 8}, Red}}},
        {"enhanced: turned by the world transform",
         turned.Bytes(16, 16, 2),
         {{{12, 4}, Red}, {{12, 12}, Red}, {{4, 8}, White}}},
        {"16-bit fill record",
         WmfRedBrush(TWmfWriter().Window(0, 0, 16, 16))
             .Record(0x061D, {0x0021, 0x00F0, 8, 8, 4, 4})
             .Bytes(2),
         {{{6, 6}, Red}, {{2, 2}, White}, {{13, 13}, White}}},
        {"16-bit block transfer without a picture",
         WmfRedFill(TWmfWriter().Window(0, 0, 16, 16))
             .Record(0x0940, {0x0062, 0x00FF, 0, 0, 0, 16, 8, 0, 8})
             .Bytes(2),
         {{{12, 8}, White}, {{4, 8}, Red}}},
        {"16-bit stretched transfer without a picture",
         WmfRedFill(TWmfWriter().Window(0, 0, 16, 16))
             .Record(0x0B41, {0x0042, 0x0000, 0, 0, 0, 0, 0, 8, 16, 0, 0})
             .Bytes(2),
         {{{8, 4}, Black}, {{8, 12}, Red}}},
    };
    for (const TCase &c : cases) {
        DrawAndProbe(c);
    }
}

TEST(GraphicsMetafileRareRecords, BitmapsSetStraightToTheDeviceAndRunLengthCoded)
{
    const QByteArray square = Dib24({{Red, Blue}, {Green, Black}});
    TEmfWriter whole;
    EmfDibToDevice(whole, {4, 4}, TRect{0, 0, 2, 2}, square, 40, 0, 2);
    // A picture of four rows of which the record holds the top two (scans 2 and 3 from the
    // bottom), set from its point (0, 2), which counts from the bottom.
    QByteArray band = Dib24({{Red, Blue}, {Green, Green}});
    band[8] = 4;
    TEmfWriter banded;
    EmfDibToDevice(banded, {4, 4}, TRect{0, 2, 2, 4}, band, 40, 2, 2);
    TEmfWriter rle8;
    EmfStretchDib(rle8, RleDib(8, 4, 2, Rgb3, Rle8Codes), 52, 0);
    TEmfWriter rle4;
    EmfStretchDib(rle4, RleDib(4, 4, 2, Rgb3, Rle4Codes), 52, 0);
    // A move to the third pixel leaves colour 0 before it; a run longer than the row ends at
    // its edge; a move far outside is harmless.
    TEmfWriter skips;
    EmfStretchDib(
        skips,
        RleDib(8, 4, 2, Rgb3, Bytes({0, 2, 2, 0, 2, 2, 0, 0, 255, 1, 0, 2, 255, 255, 0, 1})),
        52,
        0);
    const TCase cases[] = {
        {"enhanced: set at its own size",
         whole.Bytes(16, 16, 1),
         {{{4, 4}, Red}, {{5, 4}, Blue}, {{4, 5}, Green}, {{5, 5}, Black}, {{6, 4}, White}}},
        {"enhanced: a band of scan lines",
         banded.Bytes(16, 16, 1),
         {{{4, 4}, Red}, {{5, 4}, Blue}, {{4, 5}, Green}, {{4, 6}, White}}},
        {"16-bit record",
         TWmfWriter()
             .Window(0, 0, 16, 16)
             .Record(0x0D33, {0, 2, 0, 0, 0, 2, 2, 4, 4}, square)
             .Bytes(0),
         {{{4, 4}, Red}, {{5, 4}, Blue}, {{4, 5}, Green}, {{5, 5}, Black}, {{3, 4}, White}}},
        {"enhanced: 8-bit runs",
         rle8.Bytes(16, 16, 1),
         Quarters({Red, Green, Blue, Red}, {Green, Green, Green, Green})},
        {"enhanced: 4-bit runs",
         rle4.Bytes(16, 16, 1),
         Quarters({Red, Green, Blue, Red}, {Green, Blue, Green, Blue})},
        {"enhanced: moves and overlong runs",
         skips.Bytes(16, 16, 1),
         Quarters({Green, Green, Green, Green}, {Red, Red, Blue, Blue})},
        {"16-bit: 8-bit runs",
         TWmfWriter()
             .Window(0, 0, 16, 16)
             .StretchDib(0, 0, 16, 16, RleDib(8, 4, 2, Rgb3, Rle8Codes))
             .Bytes(0),
         Quarters({Red, Green, Blue, Red}, {Green, Green, Green, Green})},
    };
    for (const TCase &c : cases) {
        DrawAndProbe(c);
    }
}

TEST(GraphicsMetafileRareRecords, AngleArcsAndMixedLineAndCurveLists)
{
    const auto pen = [] { return TEmfWriter().Pen(1, 3, Black).Select(1); };
    // Around (8, 8) with radius 6, from the ray to the right: a line to its start from the
    // current position, then the arc, then on from where it ends.
    const auto arc = [&](float sweep) {
        return pen()
            .Record(27, {14, 15})
            .Record(41, {8, 8, 6, Float(0), Float(sweep)})
            .Record(54, {0, 0});
    };
    // From (1, 1) right to (14, 1), a curve down to (1, 14), closed back to (1, 1).
    const QByteArray list
        = PolyDrawTail({{1, 1}, {14, 1}, {14, 8}, {1, 8}, {1, 14}}, {6, 2, 4, 4, 4 | 1});
    const QByteArray list16
        = Points16({{1, 1}, {14, 1}, {14, 8}, {1, 8}, {1, 14}}) + Bytes({6, 2, 4, 4, 5});
    const TCase cases[] = {
        {"angle arc counterclockwise",
         arc(90).Bytes(16, 16, 2),
         {{{14, 12}, Black}, {{12, 4}, Black}, {{4, 1}, Black}, {{4, 12}, White}, {{8, 8}, White}}},
        {"angle arc clockwise",
         arc(-90).Bytes(16, 16, 2),
         {{{12, 12}, Black}, {{12, 4}, White}, {{4, 7}, Black}}},
        {"angle arc of more than a turn: the whole circle",
         arc(400).Bytes(16, 16, 2),
         {{{4, 12}, Black}, {{2, 8}, Black}, {{8, 8}, White}}},
        {"mixed list",
         pen().Record(56, {0, 0, 0, 0, 5}, list).Bytes(16, 16, 2),
         {{{8, 1}, Black}, {{1, 8}, Black}, {{8, 8}, Black}, {{12, 12}, White}, {{4, 4}, White}}},
        {"mixed list of 16-bit points, filled as a path",
         RedBrush(TEmfWriter())
             .Record(59, {})
             .Record(92, {0, 0, 0, 0, 5}, list16)
             .Record(60, {})
             .Record(62, {0, 0, 0, 0})
             .Bytes(16, 16, 2),
         {{{4, 4}, Red}, {{2, 9}, Red}, {{12, 12}, White}}},
        {"a list with a kind it does not know draws nothing",
         pen()
             .Record(56, {0, 0, 0, 0, 2}, PolyDrawTail({{0, 8}, {16, 8}}, {6, 0x10}))
             .Bytes(16, 16, 2),
         {{{8, 8}, White}}},
        {"curves need their three points",
         pen()
             .Record(56, {0, 0, 0, 0, 3}, PolyDrawTail({{0, 8}, {16, 8}, {8, 0}}, {6, 4, 4}))
             .Bytes(16, 16, 2),
         {{{8, 8}, White}}},
    };
    for (const TCase &c : cases) {
        DrawAndProbe(c);
    }
}

TEST(GraphicsMetafileRareRecords, WidenedPathsAreWhatThePenWouldPaint)
{
    const auto line = [](TEmfWriter w) {
        return w.Pen(1, 5, Black)
            .Select(1)
            .Record(59, {})
            .Record(27, {3, 8})
            .Record(54, {13, 8})
            .Record(60, {})
            .Record(66, {});
    };
    // A closed square; the pen's pieces overlap at its corners, still one area.
    const auto square = [](TEmfWriter w) {
        return w.Pen(1, 3, Black)
            .Select(1)
            .Record(59, {})
            .Record(27, {3, 3})
            .Record(54, {12, 3})
            .Record(54, {12, 12})
            .Record(54, {3, 12})
            .Record(61, {})
            .Record(60, {})
            .Record(66, {});
    };
    const TCase cases[] = {
        // Near the ends the round caps lie over the band: still filled.
        {"a line widened and filled",
         line(TEmfWriter().Brush(2, Red).Select(2)).Record(62, {0, 0, 0, 0}).Bytes(16, 16, 3),
         {{{8, 7}, Red},
          {{8, 9}, Red},
          {{2, 8}, Red},
          {{4, 8}, Red},
          {{12, 8}, Red},
          {{8, 4}, White},
          {{8, 12}, White}}},
        {"a square's outline filled, the inside left",
         square(TEmfWriter().Brush(2, Red).Select(2)).Record(62, {0, 0, 0, 0}).Bytes(16, 16, 3),
         {{{3, 3}, Red}, {{12, 12}, Red}, {{7, 3}, Red}, {{3, 7}, Red}, {{7, 7}, White}}},
        {"a widened line as the clip",
         RedFill(line(TEmfWriter()).Record(67, {5})).Bytes(16, 16, 3),
         {{{4, 8}, Red}, {{8, 8}, Red}, {{12, 8}, Red}, {{8, 3}, White}, {{0, 15}, White}}},
    };
    for (const TCase &c : cases) {
        DrawAndProbe(c);
    }
}

TEST(GraphicsMetafileRareRecords, AWorldTransformTurnsText)
{
    // The ink of "HHHH" in a 12-pixel font at (8, 8), under each transform: its extent.
    const auto ink = [](std::initializer_list<float> m, Integer left = 8) {
        TEmfWriter w;
        QByteArray tail;
        for (float v : m) {
            Put32(tail, Float(v));
        }
        w.Record(35, {}, tail)
            .Record(82, {1, -12, 0, 0, 0, 400, 0, 0}, Face(QStringLiteral("Arial")))
            .Select(1)
            .Record(18, {1}) // transparent
            .TextOut(left, 8, QStringLiteral("HHHH"));
        TMetafile metafile;
        Load(metafile, w.Bytes(64, 64, 2));
        TTestSurface surface(64, 64);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        metafile.Draw(&canvas, TRect{0, 0, 64, 64});
        canvas.SetHandle(nullptr);
        TRect box{64, 64, -1, -1};
        for (Integer y = 0; y < 64; ++y) {
            for (Integer x = 0; x < 64; ++x) {
                if (surface.Color(x, y) != White) {
                    box = TRect{std::min(box.Left, x),
                                std::min(box.Top, y),
                                std::max(box.Right, x + 1),
                                std::max(box.Bottom, y + 1)};
                }
            }
        }
        return box;
    };
    const TRect level = ink({1, 0, 0, 1, 0, 0});
    ASSERT_GT(level.Width(), 2 * level.Height());
    // A quarter turn clockwise around the origin, moved back on: (x, y) goes to (64 - y, x).
    // The text runs down from (56, 8), its tops to the right.
    const TRect quarter = ink({0, 1, -1, 0, 64, 0});
    EXPECT_GT(quarter.Height(), 2 * quarter.Width());
    EXPECT_GE(quarter.Top, 7);
    EXPECT_LE(quarter.Right, 58);
    EXPECT_NEAR(quarter.Height(), level.Width(), 3);
    // Half a turn around (32, 32): upside down, running left from (56, 56).
    const TRect half = ink({-1, 0, 0, -1, 64, 64});
    EXPECT_GT(half.Width(), 2 * half.Height());
    EXPECT_LE(half.Right, 58);
    EXPECT_LE(half.Bottom, 58);
    // A mirror is not a turn: the text stays level, running right from (24, 8).
    const TRect mirrored = ink({-1, 0, 0, 1, 64, 0}, 40);
    EXPECT_GT(mirrored.Width(), 2 * mirrored.Height());
}

TEST(GraphicsMetafileRareRecords, DamagedRareRecordsMakeTheFileInvalid)
{
    const QByteArray square = Dib24({{Red, Blue}, {Green, Black}});
    const auto dibToDevice = [&](QByteArray dib, std::int64_t first, std::int64_t scans) {
        TEmfWriter w;
        return EmfDibToDevice(w, {0, 0}, TRect{0, 0, 2, 2}, dib, 40, first, scans).Bytes(4, 4, 1);
    };
    const auto stretched = [](QByteArray dib) {
        TEmfWriter w;
        return EmfStretchDib(w, dib, 52, 0).Bytes(4, 4, 1);
    };
    const TBad cases[] = {
        {"no scan lines", dibToDevice(square, 0, 0)},
        {"a huge number of scan lines", dibToDevice(square, 0, 1 << 30)},
        {"more scan lines than the record holds", dibToDevice(square, 0, 3)},
        {"the picture's offset past the record",
         TEmfWriter()
             .Record(80, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 4000, 40, 4040, 16, 0, 0, 2})
             .Bytes(4, 4, 1)},
        {"a short fill record", TEmfWriter().Record(76, {0, 0, 0, 0, 1, 1}).Bytes(4, 4, 1)},
        {"a short angle arc", TEmfWriter().Record(41, {8, 8, 6, 0}).Bytes(4, 4, 1)},
        {"more points than the list holds",
         TEmfWriter().Record(56, {0, 0, 0, 0, 1000}, PolyDrawTail({{0, 0}}, {6})).Bytes(4, 4, 1)},
        {"points without their kinds",
         TEmfWriter()
             .Record(92, {0, 0, 0, 0, 4}, Points16({{0, 0}, {1, 1}, {2, 2}, {3, 3}}))
             .Bytes(4, 4, 1)},
        {"runs past the codes", stretched(RleDib(8, 4, 2, Rgb3, Bytes({0, 8, 1, 2})))},
        {"a coded size past the record", stretched(RleDib(8, 4, 2, Rgb3, Rle8Codes, 4000))},
        {"a move without its distances", stretched(RleDib(8, 4, 2, Rgb3, Bytes({4, 1, 0, 2})))},
        {"run-length rows top down", stretched(RleDib(8, 4, -2, Rgb3, Rle8Codes))},
        {"8-bit runs in a 4-bit picture",
         [&] {
             QByteArray dib = RleDib(4, 4, 2, Rgb3, Rle8Codes);
             dib[16] = 1;
             return stretched(dib);
         }()},
        {"16-bit: no scan lines",
         TWmfWriter().Record(0x0D33, {0, 0, 0, 0, 0, 2, 2, 0, 0}, square).Bytes(0)},
        {"16-bit: a short fill record", TWmfWriter().Record(0x061D, {0x0021, 0x00F0}).Bytes(0)},
        {"16-bit: a cut picture",
         TWmfWriter().Record(0x0D33, {0, 2, 0, 0, 0, 2, 2, 0, 0}, square.left(44)).Bytes(0)},
    };
    for (const TBad &c : cases) {
        ExpectInvalid(c);
    }
}

TEST(GraphicsMetafileRareRecords, ExtremeValuesInTheRareRecordsDrawWithoutFault)
{
    const std::int64_t most = INT32_MAX;
    const std::int64_t least = INT32_MIN;
    QByteArray many;
    QByteArray kinds;
    for (int i = 0; i < 3001; ++i) {
        Put16(many, i % 2 == 0 ? -32768 : 32767);
        Put16(many, i % 3 == 0 ? 32767 : -32768);
        kinds.append(char(i % 4 == 0 ? 6 : 4));
    }
    TEmfWriter fills;
    EmfPatBlt(fills, least, least, -1, -1, PatCopy);
    EmfPatBlt(fills, most, most, most, most, DstInvert);
    EmfPatBlt(fills.Record(35, {Float(0.7f), Float(0.7f), Float(-0.7f), Float(0.7f), 0, 0}),
              least,
              least,
              most,
              most,
              Whiteness);
    const TEmfWriter cases[] = {
        fills,
        TEmfWriter()
            .Record(41, {most, least, 0xFFFFFFFFLL, Float(1e30f), Float(-3e38f)})
            .Record(41, {0, 0, 5, 0x7FC00000, Float(90)})
            .Record(41, {0, 0, 5, Float(3e38f), Float(3e38f)}),
        TEmfWriter().Record(92, {0, 0, 0, 0, 3001}, many + kinds),
        TEmfWriter()
            .Record(66, {})
            .Record(59, {})
            .Record(66, {})
            .Record(92, {0, 0, 0, 0, 3001}, many + kinds)
            .Record(60, {})
            .Pen(1, 4000, Black)
            .Select(1)
            .Record(66, {})
            .Record(66, {})
            .Record(62, {0, 0, 0, 0})
            .Record(59, {})
            .Record(27, {5, 5})
            .Record(54, {5, 5})
            .Record(60, {})
            .Record(66, {})
            .Record(67, {2}),
        [] {
            TEmfWriter w;
            QByteArray band = Dib24({{Red, Blue}});
            band[8] = char(0x80); // a header that says -2147483520 rows
            band[11] = char(0x80);
            return EmfDibToDevice(w, {least, most}, TRect{least, least, -1, -1}, band, 40, most, 1);
        }(),
    };
    for (const TEmfWriter &w : cases) {
        DrawWithoutFault(w.Bytes(4, 4, 3));
    }
}
