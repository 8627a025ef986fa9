// The skin image's own write settings (interlacing, gamma, chunk limit, row filters, level)
// must reach the encoder: the shared encoder is tested on its own, the hand-over only here.

#include "platform/fw/streams.h"
#include "platform/win/colors.h"
#include "ui/skin/png/skin_png_image.h"
#include "ui/skin/tests/png_test_bytes.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

using png_test::BE32;
using png_test::Chunk;
using png_test::Deflate;
using png_test::Sig;

// One chunk as cut from a file: its four-letter type and its data, without the length and CRC that
// surround them on disk.
struct FileChunk
{
    QByteArray type;
    QByteArray body;
};

// Walks the file by the chunks' own lengths, starting after the 8-byte PNG signature. A chunk
// takes 12 bytes beside its body (length, type, CRC), so an IHDR of 13 bytes at 8 puts the next
// chunk at 33. Neither the signature nor a CRC is compared, and a tail shorter than 12 bytes ends
// the walk.
std::vector<FileChunk> ChunksOf(const QByteArray &File)
{
    std::vector<FileChunk> chunks;
    for (qsizetype at = 8; at + 12 <= File.size();) {
        const auto size = qsizetype(PngBigEndian32(File.constData() + at));
        chunks.push_back({File.mid(at + 4, 4), File.mid(at + 8, size)});
        at += size + 12;
    }
    return chunks;
}

QList<QByteArray> TypesOf(const QByteArray &File)
{
    QList<QByteArray> types;
    for (const FileChunk &c : ChunksOf(File)) {
        types << c.type;
    }
    return types;
}

/// The file again without its chunks of the type.
QByteArray Without(const QByteArray &File, const QByteArray &Type)
{
    QByteArray out = Sig;
    for (const FileChunk &c : ChunksOf(File)) {
        if (c.type != Type) {
            out += Chunk(c.type, c.body);
        }
    }
    return out;
}

// The sizes stay in file order: the first one shows the chunk limit, the last one just holds what
// was left over.
std::vector<qsizetype> IdatSizes(const QByteArray &File)
{
    std::vector<qsizetype> sizes;
    for (const FileChunk &c : ChunksOf(File)) {
        if (c.type == "IDAT") {
            sizes.push_back(c.body.size());
        }
    }
    return sizes;
}

// Unpacks one complete zlib stream. The 1 MiB buffer must hold the whole result, or uncompress
// fails; the largest image here needs 160200 bytes. A failure is recorded but does not stop the
// caller.
QByteArray Inflate(const QByteArray &Packed)
{
    QByteArray out(1 << 20, '\0');
    // Goes in as the room available and comes out as the number of bytes written.
    uLongf size = uLongf(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef *>(out.data()),
                         &size,
                         reinterpret_cast<const Bytef *>(Packed.constData()),
                         uLong(Packed.size())),
              Z_OK);
    out.resize(qsizetype(size));
    return out;
}

/// The inflated image data of a written file (all its IDAT chunks).
QByteArray ImageDataOf(const QByteArray &File)
{
    // The IDAT bodies are pieces of one zlib stream, cut without regard to rows, so they are
    // joined in file order before inflating.
    QByteArray packed;
    for (const FileChunk &c : ChunksOf(File)) {
        if (c.type == "IDAT") {
            packed += c.body;
        }
    }
    return Inflate(packed);
}

void Load(TqsPngImage &Image, const QByteArray &Bytes)
{
    TMemoryStream s;
    s.WriteBuffer(Bytes.constData(), Integer(Bytes.size()));
    // Writing leaves the position at the end; without the rewind the image would start reading
    // there.
    s.SetPosition(0);
    Image.LoadFromStream(&s);
}

QByteArray Save(TqsPngImage &Image)
{
    TMemoryStream s;
    Image.SaveToStream(&s);
    return s.Bytes();
}

/// An RGBA image whose every pixel and alpha differ from their neighbours'.
void FillRgba(TqsPngImage &Image, Integer W, Integer H, Cardinal Seed)
{
    Image.CreateBlank(W, H, 6);
    Cardinal state = Seed;
    const auto next = [&state] {
        // A linear congruential step modulo 2^32, so a seed gives the same picture on each run.
        // Bits 16 to 23 are used because the lowest bits of such a generator repeat after a short
        // cycle. Seed 3 gives the state 3310558080 and so 83 as the first red.
        state = state * 1103515245U + 12345U;
        return Byte(state >> 16);
    };
    for (Integer y = 0; y < H; ++y) {
        for (Integer x = 0; x < W; ++x) {
            // Three statements fix the order of the draws; as arguments of one call they could be
            // evaluated in another order and give another picture.
            const Byte r = next();
            const Byte g = next();
            const Byte b = next();
            Image.WritePixelColor(x, y, TColor(RGB(r, g, b)));
            Image.AlphaRowData(y)[x] = next();
        }
    }
}

void ExpectSamePixels(const TqsPngImage &Expected, const TqsPngImage &Actual)
{
    // The sizes come first because the loops index Actual by Expected's size. A failed ASSERT
    // leaves this helper, not the test that called it.
    ASSERT_EQ(Actual.Width(), Expected.Width());
    ASSERT_EQ(Actual.Height(), Expected.Height());
    for (Integer y = 0; y < Expected.Height(); ++y) {
        for (Integer x = 0; x < Expected.Width(); ++x) {
            ASSERT_EQ(Actual.ReadPixelColor(x, y), Expected.ReadPixelColor(x, y)) << x << "," << y;
            ASSERT_EQ(Actual.AlphaRowData(y)[x], Expected.AlphaRowData(y)[x]) << x << "," << y;
        }
    }
}

} // namespace

TEST(SkinPngWriter, AnInterlacedImageIsWrittenAsSevenPassesAndReadsBack)
{
    const Integer w = 9;
    const Integer h = 7;
    TqsPngImage png;
    FillRgba(png, w, h, 3);
    png.Interlacing = 1;
    const QByteArray written = Save(png);

    const auto chunks = ChunksOf(written);
    ASSERT_EQ(chunks[0].type, "IHDR");
    // IHDR holds width and height in 4 bytes each, then depth, colour type, compression, filter
    // and interlace method, which makes the last one byte 12. The value 1 is Adam7.
    EXPECT_EQ(chunks[0].body[12], 1);
    // Each pass's rows carry a filter byte and 4 bytes a pixel of the pass.
    struct Pass
    {
        Integer x0, y0, dx, dy;
    };
    // First column and row of each Adam7 pass, then its steps across and down.
    const Pass passes[] = {{0, 0, 8, 8},
                           {4, 0, 8, 8},
                           {0, 4, 4, 8},
                           {2, 0, 4, 4},
                           {0, 2, 2, 4},
                           {1, 0, 2, 2},
                           {0, 1, 1, 2}};
    qsizetype adam7 = 0;
    for (const Pass &p : passes) {
        // Rounds up, so a partly filled step still counts: the second pass has (9 - 4 + 7) / 8 = 1
        // column.
        const Integer pw = (w - p.x0 + p.dx - 1) / p.dx;
        const Integer ph = (h - p.y0 + p.dy - 1) / p.dy;
        // An empty pass has no bytes at all, not even filter bytes.
        if (pw > 0 && ph > 0) {
            adam7 += ph * (1 + pw * 4);
        }
    }
    // The passes add up to 9 + 5 + 13 + 18 + 42 + 68 + 111 = 266 bytes. Plain rows would give 7 *
    // 37 = 259, so the size alone tells the two layouts apart.
    EXPECT_EQ(ImageDataOf(written).size(), adam7);

    TqsPngImage back;
    Load(back, written);
    EXPECT_EQ(back.Interlacing, 1);
    ExpectSamePixels(png, back);
    // An item image read interlaced is written back the same way.
    EXPECT_EQ(Save(back), written);
}

TEST(SkinPngWriter, AGammaImageIsWrittenBackThroughItsInverseTable)
{
    // Red, mid grey, a dark blue / three shades of green.
    const QByteArray samples("\xFF\x00\x00\x80\x80\x80\x10\x20\x40"
                             "\x00\x30\x00\x00\x90\x00\x00\xF0\x00",
                             18);
    // Twelve bytes are four entries: the three colours of the first row and the first green. The
    // index rows 0 1 2 and 3 2 1 use all four.
    const QByteArray palette = samples.left(12);
    struct Case
    {
        const char *name;
        Byte colorType;
        QByteArray file;
    };
    const QByteArray rgbRows = '\0' + samples.left(9) + '\0' + samples.mid(9);
    const QByteArray indexRows("\0\0\1\2\0\3\2\1", 8);
    // A gAMA chunk stores the gamma times 100000, so this is 1.0. It has to stand before PLTE and
    // IDAT.
    const QByteArray gama = Chunk("gAMA", BE32(100000));
    const Case cases[] = {
        {"RGB",
         2,
         Sig + Chunk("IHDR", BE32(3) + BE32(2) + "\x08\x02" + QByteArray(3, '\0')) + gama
             + Chunk("IDAT", Deflate(rgbRows)) + Chunk("IEND", {})},
        {"palette",
         3,
         Sig + Chunk("IHDR", BE32(3) + BE32(2) + "\x08\x03" + QByteArray(3, '\0')) + gama
             + Chunk("PLTE", palette) + Chunk("IDAT", Deflate(indexRows)) + Chunk("IEND", {})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TqsPngImage png;
        Load(png, c.file);
        ASSERT_EQ(png.HeaderLayer()->ColorType, c.colorType);
        // A file's sample shown through the display table, then taken back for the file.
        const auto back
            = [&png](Byte Sample) { return png.InverseGammaTable[png.GammaTable[Sample]]; };
        // With an identity table, a writer that skipped the inverse step would give the same bytes
        // and go unnoticed.
        ASSERT_NE(back(0x80), png.GammaTable[0x80]) << "the table must not be the identity";
        const QByteArray written = Save(png);

        if (c.colorType == 3) {
            QByteArray expected;
            for (const char level : palette) {
                expected += char(back(Byte(level)));
            }
            const auto chunks = ChunksOf(written);
            const auto plte = std::find_if(
                chunks.begin(), chunks.end(), [](const FileChunk &f) { return f.type == "PLTE"; });
            ASSERT_NE(plte, chunks.end());
            EXPECT_EQ(plte->body, expected);
            continue;
        }
        // Read without its gAMA chunk, the written file shows its samples as they are.
        TqsPngImage bare;
        Load(bare, Without(written, "gAMA"));
        for (Integer y = 0; y < 2; ++y) {
            for (Integer x = 0; x < 3; ++x) {
                // Channel 1 of pixel (2, 1) is samples[(1 * 3 + 2) * 3 + 1], byte 16, which is
                // 0xF0.
                const auto s
                    = [&](int Channel) { return back(Byte(samples[(y * 3 + x) * 3 + Channel])); };
                EXPECT_EQ(bare.ReadPixelColor(x, y), TColor(RGB(s(0), s(1), s(2))))
                    << x << "," << y;
            }
        }
    }
}

TEST(SkinPngWriter, TheImagesLimitFiltersAndLevelShapeItsData)
{
    // A limit of 0 leaves the image's own default in place. filterByte is the PNG number of the
    // one filter allowed (1 Sub, 2 Up), and zlibLevelClass the two-bit level hint of the zlib
    // header.
    struct Case
    {
        const char *name;
        Cardinal limit;
        TPngRowFilters filters;
        Byte level;
        qsizetype firstChunk;
        char filterByte;
        int zlibLevelClass;
    };
    const Case cases[] = {
        {"defaults", 0, {rfSub}, 7, 65535, 1, 3},
        {"own settings", 100000, {rfUp}, 1, 100000, 2, 0},
    };
    // Random samples hardly compress, so the data needs more than one chunk of either size.
    const Integer w = 200;
    const Integer h = 200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TqsPngImage png;
        FillRgba(png, w, h, 11);
        if (c.limit != 0) {
            png.SetIdatChunkLimit(c.limit);
        }
        png.RowFilters = c.filters;
        png.DeflateLevel = c.level;
        const QByteArray written = Save(png);

        const auto sizes = IdatSizes(written);
        // Stops the test before front() would be called on an empty list, and proves that the
        // first chunk was ended by the limit and not by the end of the data.
        ASSERT_GE(sizes.size(), 2U);
        EXPECT_EQ(sizes.front(), c.firstChunk);
        const auto chunks = ChunksOf(written);
        const auto idat = std::find_if(
            chunks.begin(), chunks.end(), [](const FileChunk &f) { return f.type == "IDAT"; });
        ASSERT_NE(idat, chunks.end());
        // The top two bits of the second zlib header byte: level 7 gives 3, level 1 gives 0. The
        // cast matters where char is signed, since a byte such as 0xDA would shift to -1.
        EXPECT_EQ(Byte(idat->body[1]) >> 6, c.zlibLevelClass);
        const QByteArray data = ImageDataOf(written);
        // One filter byte and 200 pixels of 4 bytes make 801, so the filter byte of row y is at y
        // * 801 and the whole data has 160200 bytes.
        const qsizetype rowSize = w * 4 + 1;
        ASSERT_EQ(data.size(), rowSize * h);
        for (Integer y = 0; y < h; ++y) {
            ASSERT_EQ(data[y * rowSize], c.filterByte) << y;
        }
        TqsPngImage back;
        Load(back, written);
        ExpectSamePixels(png, back);
    }
}

TEST(SkinPngWriter, APaletteImagesTransparencyIsWrittenRightAfterItsPalette)
{
    TqsPngImage png;
    png.CreateBlank(3, 1, 3, 4);
    // Adds the tRNS layer: one opaque entry per index of the 4-bit image.
    png.AddAlphaChannel();
    const QByteArray written = Save(png);
    // The whole list is compared, because PNG wants tRNS after PLTE and before the first IDAT.
    EXPECT_EQ(TypesOf(written), (QList<QByteArray>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
    EXPECT_EQ(ChunksOf(written)[2].body, QByteArray(16, '\xFF'));

    TqsPngImage back;
    Load(back, written);
    EXPECT_NE(back.LayerList.FirstOf<TqsPngLayertRNS>(), nullptr);
}
