#include "ui/graphics/imagelib/deflate_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>
#include <zlib.h>

namespace {

std::vector<Byte> SampleData()
{
    // Runs, text-like repetition and noise, so that every block type of the compressor shows up.
    std::vector<Byte> data;
    std::mt19937 random(7);
    for (int block = 0; block < 40; ++block) {
        for (int i = 0; i < 1000; ++i) {
            data.push_back(static_cast<Byte>(block));
        }
        for (int i = 0; i < 1500; ++i) {
            data.push_back(static_cast<Byte>("quillon waveform "[i % 17]));
        }
        for (int i = 0; i < 700; ++i) {
            data.push_back(static_cast<Byte>(random()));
        }
    }
    return data;
}

std::vector<Byte> Compress(const std::vector<Byte> &data, int level)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<Byte> out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level),
              Z_OK);
    out.resize(size);
    return out;
}

/// Feeds `input` in pieces of `inStep` bytes and drains in pieces of `outStep` bytes, as the PNG
/// reader does with its chunks and rows.
std::vector<Byte> Inflate(const std::vector<Byte> &input,
                          std::size_t expected,
                          Integer inStep,
                          Integer outStep,
                          Integer &result)
{
    TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
    decoder.StartDecoding();
    std::vector<Byte> output(expected + 64);
    Byte *dest = output.data();
    Byte *const end = output.data() + output.size();
    const Byte *source = input.data();
    const Byte *const inputEnd = input.data() + input.size();
    result = TLZ77Decoder::irProgress;
    while (result == TLZ77Decoder::irProgress && source < inputEnd && dest < end) {
        Integer left = static_cast<Integer>(std::min<std::ptrdiff_t>(inStep, inputEnd - source));
        while (left > 0 && result == TLZ77Decoder::irProgress && dest < end) {
            const Integer room
                = static_cast<Integer>(std::min<std::ptrdiff_t>(outStep, end - dest));
            decoder.Decode(source, dest, left, room);
            result = decoder.InflateResult();
            left = decoder.InputLeft();
        }
    }
    decoder.FinishDecoding();
    output.resize(static_cast<std::size_t>(dest - output.data()));
    return output;
}

} // namespace

TEST(DeflateDecoder, InflatesWhatZlibCompressedAtEveryLevelInAnyPieceSizes)
{
    const std::vector<Byte> data = SampleData();
    struct Case
    {
        int level;
        Integer inStep;
        Integer outStep;
    };
    const Case cases[] = {
        {0, 1 << 20, 1 << 20}, // stored blocks only
        {0, 333, 1},
        {1, 1, 4096},
        {6, 8192, 97},
        {9, 7, 7},
        {Z_DEFAULT_COMPRESSION, 65536, 1 << 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << " in " << c.inStep << " out " << c.outStep);
        const std::vector<Byte> compressed = Compress(data, c.level);
        Integer result = 0;
        EXPECT_EQ(Inflate(compressed, data.size(), c.inStep, c.outStep, result), data);
        EXPECT_EQ(result, TLZ77Decoder::irStreamEnd);
    }
}

TEST(DeflateDecoder, StreamEndIsStickyAndLeavesThePointersAlone)
{
    const std::vector<Byte> data(100, 42);
    const std::vector<Byte> compressed = Compress(data, 9);
    TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
    decoder.StartDecoding();
    std::vector<Byte> output(200);
    const Byte *source = compressed.data();
    Byte *dest = output.data();
    decoder.Decode(source, dest, static_cast<Integer>(compressed.size()), 200);
    ASSERT_EQ(decoder.InflateResult(), TLZ77Decoder::irStreamEnd);
    EXPECT_EQ(dest - output.data(), 100);

    const Byte *again = compressed.data();
    Byte *againDest = output.data() + 150;
    decoder.Decode(again, againDest, static_cast<Integer>(compressed.size()), 50);
    EXPECT_EQ(again, compressed.data());
    EXPECT_EQ(againDest, output.data() + 150);
    EXPECT_EQ(decoder.InflateResult(), TLZ77Decoder::irStreamEnd);
    EXPECT_EQ(decoder.InputLeft(), static_cast<Integer>(compressed.size()));
    decoder.FinishDecoding();
}

TEST(DeflateDecoder, DamagedDataGivesAStickyErrorResultWithoutRaising)
{
    std::vector<Byte> compressed = Compress(std::vector<Byte>(5000, 3), 6);
    compressed[0] = 0x12; // not a zlib header
    TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
    decoder.StartDecoding();
    std::vector<Byte> output(5000);
    const Byte *source = compressed.data();
    Byte *dest = output.data();
    decoder.Decode(source, dest, static_cast<Integer>(compressed.size()), 5000);
    EXPECT_LT(decoder.InflateResult(), 0);
    decoder.Decode(source, dest, static_cast<Integer>(compressed.size()), 5000);
    EXPECT_LT(decoder.InflateResult(), 0);
    EXPECT_NO_THROW(decoder.FinishDecoding());
}

TEST(DeflateDecoder, ResetEachCallDecodesIndependentStreams)
{
    const std::vector<Byte> first(300, 1);
    const std::vector<Byte> second(500, 2);
    TLZ77Decoder decoder(Z_PARTIAL_FLUSH, true);
    decoder.StartDecoding();
    for (const auto &data : {first, second}) {
        const std::vector<Byte> compressed = Compress(data, 9);
        std::vector<Byte> output(data.size());
        const Byte *source = compressed.data();
        Byte *dest = output.data();
        decoder.Decode(source,
                       dest,
                       static_cast<Integer>(compressed.size()),
                       static_cast<Integer>(output.size()));
        EXPECT_EQ(decoder.InflateResult(), TLZ77Decoder::irStreamEnd);
        EXPECT_EQ(output, data);
    }
    decoder.FinishDecoding();
}

TEST(DeflateDecoder, FinishingADecoderThatNeverStartedRaises)
{
    TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
    try {
        decoder.FinishDecoding();
        FAIL() << "expected EGraphicCompression";
    } catch (const EGraphicCompression &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("LZ77 decompression error."));
    }
}

TEST(DeflateDecoder, ADecoderDestroyedMidStreamReleasesZlibState)
{
    // Leak checking under the address sanitizer catches a missing inflateEnd here.
    const std::vector<Byte> compressed = Compress(SampleData(), 6);
    TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
    decoder.StartDecoding();
    std::vector<Byte> output(1000);
    const Byte *source = compressed.data();
    Byte *dest = output.data();
    decoder.Decode(source, dest, static_cast<Integer>(compressed.size()), 1000);
    EXPECT_EQ(decoder.InflateResult(), TLZ77Decoder::irProgress);
    EXPECT_EQ(decoder.OutputRoom(), 0);
}
