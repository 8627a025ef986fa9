// Decoded samples of every FFmpeg sample format become the same interleaved floats that FFmpeg's
// own converter makes, from any frame on.

#include "audio_engine/codec/sample_formats.h"

#include "audio_engine/codec/ffmpeg_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

/// FFmpeg's conversion of `frames` frames to interleaved floats.
std::vector<float>
SwrFloats(const std::uint8_t *const *planes, AVSampleFormat fmt, int frames, int ch)
{
    // Must start as null: swr_alloc_set_opts2 then allocates a new context instead of reusing one.
    SwrContext *s = nullptr;
    AVChannelLayout layout = DefaultLayout(ch);
    // Layout and rate are the same on both sides, so the sample format is all that changes.
    // Nothing is mixed or resampled, and as many frames come out as go in.
    EXPECT_GE(
        swr_alloc_set_opts2(&s, &layout, AV_SAMPLE_FMT_FLT, 44100, &layout, fmt, 44100, 0, nullptr),
        0);
    EXPECT_GE(swr_init(s), 0);
    std::vector<float> out(std::size_t(frames) * std::size_t(ch));
    // Interleaved output lies in a single plane, so one pointer is enough for any channel count.
    std::uint8_t *o[1] = {reinterpret_cast<std::uint8_t *>(out.data())};
    EXPECT_EQ(swr_convert(s, o, frames, const_cast<const std::uint8_t **>(planes), frames), frames);
    swr_free(&s);
    return out;
}

} // namespace

TEST(SampleFormats, EveryFormatGivesFfmpegsValuesFromAnyFrame)
{
    const AVSampleFormat formats[] = {AV_SAMPLE_FMT_U8,
                                      AV_SAMPLE_FMT_S16,
                                      AV_SAMPLE_FMT_S32,
                                      AV_SAMPLE_FMT_S64,
                                      AV_SAMPLE_FMT_FLT,
                                      AV_SAMPLE_FMT_DBL,
                                      AV_SAMPLE_FMT_U8P,
                                      AV_SAMPLE_FMT_S16P,
                                      AV_SAMPLE_FMT_S32P,
                                      AV_SAMPLE_FMT_S64P,
                                      AV_SAMPLE_FMT_FLTP,
                                      AV_SAMPLE_FMT_DBLP};
    // The fixed seed gives the same data in each run, so a mismatch can be repeated.
    std::mt19937 random(7);
    constexpr int Frames = 1000;
    for (const AVSampleFormat fmt : formats) {
        for (const int ch : {1, 2, 3, 6}) {
            SCOPED_TRACE(std::string(av_get_sample_fmt_name(fmt)) + " x" + std::to_string(ch));
            ASSERT_TRUE(CanConvertToFloat(fmt, ch));
            const bool planar = av_sample_fmt_is_planar(fmt);
            const int bytes = av_get_bytes_per_sample(fmt);
            const int planeCount = planar ? ch : 1;
            // A planar plane holds one channel, a packed one holds them all. For 16-bit stereo
            // that is two planes of 2000 bytes or one of 4000.
            const std::size_t planeBytes
                = std::size_t(Frames) * std::size_t(bytes) * std::size_t(planar ? 1 : ch);
            std::vector<std::vector<std::uint8_t>> data(static_cast<std::size_t>(planeCount));
            std::vector<const std::uint8_t *> planes;
            for (auto &plane : data) {
                plane.resize(planeBytes);
                if (fmt == AV_SAMPLE_FMT_FLT || fmt == AV_SAMPLE_FMT_FLTP) {
                    for (std::size_t i = 0; i < planeBytes / 4; ++i) {
                        // Random bytes could form NaN, which never equals itself, so real numbers
                        // are drawn. The range beyond 1.0 shows up any difference in how too loud
                        // samples are treated.
                        const float v = std::uniform_real_distribution<float>(-1.5f, 1.5f)(random);
                        std::memcpy(plane.data() + 4 * i, &v, 4);
                    }
                } else if (fmt == AV_SAMPLE_FMT_DBL || fmt == AV_SAMPLE_FMT_DBLP) {
                    for (std::size_t i = 0; i < planeBytes / 8; ++i) {
                        const double v = std::uniform_real_distribution<double>(-1.5, 1.5)(random);
                        std::memcpy(plane.data() + 8 * i, &v, 8);
                    }
                } else {
                    for (std::uint8_t &b : plane) {
                        b = std::uint8_t(random());
                    }
                }
                // The pointer is taken after the resize, which may move the buffer. The outer
                // vector no longer grows, so the pointers stay valid.
                planes.push_back(plane.data());
            }
            const std::vector<float> expected = SwrFloats(planes.data(), fmt, Frames, ch);
            // No converted sample can be -9, so a value the converter left unwritten shows up as a
            // mismatch.
            std::vector<float> whole(expected.size(), -9.0f);
            ToInterleavedFloat(planes.data(), fmt, 0, Frames, ch, whole.data());
            EXPECT_EQ(whole, expected);
            // In two parts, the second starting inside the data, as a split into two buffers does.
            std::vector<float> split(expected.size(), -9.0f);
            constexpr int Head = 333;
            ToInterleavedFloat(planes.data(), fmt, 0, Head, ch, split.data());
            // The source is given by its start frame with unchanged plane pointers, while the
            // target pointer is moved by the caller: 333 * 2 = 666 values for stereo.
            ToInterleavedFloat(
                planes.data(), fmt, Head, Frames - Head, ch, split.data() + Head * ch);
            EXPECT_EQ(split, expected);
        }
    }
}

TEST(SampleFormats, UnknownFormatsAndChannelCountsAreRefused)
{
    // NONE and NB are the markers below and above the real formats, so both ends of the range are
    // tried.
    EXPECT_FALSE(CanConvertToFloat(AV_SAMPLE_FMT_NONE, 2));
    EXPECT_FALSE(CanConvertToFloat(AV_SAMPLE_FMT_NB, 2));
    EXPECT_FALSE(CanConvertToFloat(AV_SAMPLE_FMT_S16, 0));
    // The limit itself is still accepted, and one channel more is refused.
    EXPECT_FALSE(CanConvertToFloat(AV_SAMPLE_FMT_FLTP, MaxConvertChannels + 1));
    EXPECT_TRUE(CanConvertToFloat(AV_SAMPLE_FMT_FLTP, MaxConvertChannels));
}
