/*
 * Checks the compression and decompression streams and DecompressStreamData against zlib itself
 * and against damaged input. Sample makes repeatable data, StreamOf loads bytes into a memory
 * stream ready for reading, and MessageOf turns an expected exception into text that can be
 * compared. The tests cover the format written, the seeks each stream accepts or refuses, and what
 * remains in the output when the input is cut short.
 */
#include "ui/skin/compression/zlib_streams.h"

#include "ui/skin/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// The i / 13 term shifts the pattern by one every 13 bytes, so it does not simply repeat after
// 256; byte 100 is (700 + 7) & 0xFF = 195. A byte depends on its index alone, so a shorter sample
// is a prefix of a longer one.
QByteArray Sample(Integer Size)
{
    QByteArray data;
    data.reserve(Size);
    for (Integer i = 0; i < Size; ++i) {
        data += char((i * 7 + i / 13) & 0xFF);
    }
    return data;
}

// Replaces what S held and rewinds it, since writing leaves the position at the end. The result is
// S itself, still owned by the caller.
TMemoryStream *StreamOf(TMemoryStream &S, const QByteArray &Data)
{
    S.Clear();
    S.WriteBuffer(Data.constData(), Integer(Data.size()));
    S.SetPosition(0);
    return &S;
}

// Catches E only; an exception of another type passes through and fails the test. The marker text
// makes a missing exception show up as a plain mismatch.
template<class E>
QString MessageOf(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (const E &e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

} // namespace

TEST(ZlibStreams, RoundTripsAtLevelNineWithTheBestCompressionHeader)
{
    for (Integer size : {0, 1, 4095, 4096, 4097, 100000}) {
        const QByteArray data = Sample(size);
        const QByteArray packed = skin_test::Compress(data);
        ASSERT_GE(packed.size(), 2);
        EXPECT_EQ(Byte(packed[0]), 0x78) << size;
        EXPECT_EQ(Byte(packed[1]), 0xDA) << size;
        // zlib itself reads what we wrote.
        QByteArray check(size + 1, '\0');
        // The spare byte gives size 0 a real buffer and lets output that is one byte too long show
        // up in the comparison.
        uLongf length = uLongf(check.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(check.data()),
                             &length,
                             reinterpret_cast<const Bytef *>(packed.constData()),
                             uLong(packed.size())),
                  Z_OK);
        EXPECT_EQ(check.left(qsizetype(length)), data);
        EXPECT_EQ(skin_test::Inflate(packed), data) << size;
    }
}

TEST(ZlibStreams, CompressionStreamReportsItsCountAndRefusesToReadOrMove)
{
    TMemoryStream dest;
    // Declared after dest, so it is destroyed while dest still exists.
    TCompressionStream z(TCompressionLevel::zclMax, &dest);
    const QByteArray data = Sample(5000);
    z.WriteBuffer(data.constData(), Integer(data.size()));
    // Moving by 0 from the current position only asks for the count of uncompressed bytes written,
    // so it is the one seek here that is accepted.
    EXPECT_EQ(z.Seek(0, soCurrent), 5000);
    char byte = 0;
    EXPECT_EQ(MessageOf<ECompressionError>([&] { z.Read(&byte, 1); }),
              QStringLiteral("Invalid stream operation"));
    EXPECT_EQ(MessageOf<ECompressionError>([&] { z.Seek(1, soCurrent); }),
              QStringLiteral("Invalid stream operation"));
    EXPECT_EQ(MessageOf<ECompressionError>([&] { z.Seek(0, soBeginning); }),
              QStringLiteral("Invalid stream operation"));
}

TEST(ZlibStreams, DecompressionSeeksForwardAndRestartsButNeverBackward)
{
    const QByteArray data = Sample(20000);
    TMemoryStream source;
    StreamOf(source, skin_test::Compress(data));
    TDecompressionStream z(&source);
    QByteArray head(100, '\0');
    ASSERT_EQ(z.Read(head.data(), 100), 100);
    EXPECT_EQ(head, data.left(100));

    // Forward from the current position and from the beginning skip what lies between.
    EXPECT_EQ(z.Seek(9000, soCurrent), 9100);
    EXPECT_EQ(z.Seek(10000, soBeginning), 10000);
    ASSERT_EQ(z.Read(head.data(), 100), 100);
    EXPECT_EQ(head, data.mid(10000, 100));

    EXPECT_EQ(MessageOf<EDecompressionError>([&] { z.Seek(-1, soCurrent); }),
              QStringLiteral("Invalid stream operation"));
    // The position is 10100 after the last read, so 5 lies behind it. Only a return to 0 is
    // possible, by starting over.
    EXPECT_EQ(MessageOf<EDecompressionError>([&] { z.Seek(5, soBeginning); }),
              QStringLiteral("Invalid stream operation"));
    EXPECT_EQ(MessageOf<EDecompressionError>([&] { z.Write("x", 1); }),
              QStringLiteral("Invalid stream operation"));

    // Back to the start reads the data from the start again.
    EXPECT_EQ(z.Seek(0, soBeginning), 0);
    ASSERT_EQ(z.Read(head.data(), 100), 100);
    EXPECT_EQ(head, data.left(100));
    // Skipping past the end is a short read.
    EXPECT_THROW(z.Seek(100000, soCurrent), EReadError);
}

TEST(ZlibStreams, SomeoneElseMovingTheSourceDoesNotDisturbReading)
{
    const QByteArray data = Sample(30000);
    TMemoryStream source;
    StreamOf(source, skin_test::Compress(data));
    TDecompressionStream z(&source);
    QByteArray got;
    QByteArray chunk(1000, '\0');
    for (;;) {
        // Rewinding before each read means the stream has to keep its own place in the source;
        // otherwise it would inflate the first bytes again.
        source.SetPosition(0);
        const Integer n = z.Read(chunk.data(), 1000);
        if (n == 0) {
            break;
        }
        got += chunk.left(n);
    }
    EXPECT_EQ(got, data);
}

TEST(ZlibStreams, DamagedOrTruncatedDataAndTheLimit)
{
    const QByteArray good = skin_test::Compress(Sample(50000));
    QByteArray corrupt = good;
    // Changing the copy detaches it, so good keeps its valid header for the checks below.
    corrupt[0] = 0x12; // not a zlib header
    TMemoryStream in;
    TMemoryStream out;
    EXPECT_EQ(
        MessageOf<EDecompressionError>([&] { DecompressStreamData(&out, StreamOf(in, corrupt)); }),
        QStringLiteral("compression error"));

    // A stream cut short ends early: what was inflated stays, nothing is invented.
    out.Clear();
    EXPECT_FALSE(DecompressStreamData(&out, StreamOf(in, good.left(good.size() / 2))));
    EXPECT_LT(out.Size(), 50000);
    // The partial output must match the start of the original, not merely be shorter.
    EXPECT_EQ(out.Bytes(), Sample(50000).left(qsizetype(out.Size())));

    // Bytes after the end of the zlib stream are not read as more data.
    out.Clear();
    EXPECT_TRUE(DecompressStreamData(&out, StreamOf(in, good + QByteArray(64, 'x'))));
    EXPECT_EQ(out.Bytes(), Sample(50000));

    // A stream that inflates beyond the limit is refused instead of filling memory.
    out.Clear();
    EXPECT_THROW(DecompressStreamData(&out, StreamOf(in, good), 1000), EDecompressionError);
}

// 0x78BB is 31 * 997, so the header passes zlib's check and the refusal comes from the dictionary
// flag (0x20 in the second byte). The length of 8 is given because the literal contains zero
// bytes.
TEST(ZlibStreams, AStreamAskingForADictionaryIsRefused)
{
    // A zlib header with the preset-dictionary flag: inflating cannot go on without one.
    const QByteArray header("\x78\xBB\x00\x00\x00\x01\x03\x00", 8);
    TMemoryStream in;
    TMemoryStream out;
    in.WriteBuffer(header.constData(), Integer(header.size()));
    EXPECT_THROW(DecompressStreamData(&out, &in), EDecompressionError);
}
