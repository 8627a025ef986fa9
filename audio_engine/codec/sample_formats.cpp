#include "audio_engine/codec/sample_formats.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <cstring>

namespace {

// One sample to float; each is a plain expression so the loops below vectorise.
struct TFromU8
{
    using T = std::uint8_t;
    static float Get(T v) { return float(int(v) - 128) * (1.0f / 128.0f); }
};
struct TFromS16
{
    using T = std::int16_t;
    static float Get(T v) { return float(v) * (1.0f / 32768.0f); }
};
struct TFromS32
{
    using T = std::int32_t;
    static float Get(T v) { return float(v) * (1.0f / 2147483648.0f); }
};
struct TFromS64
{
    using T = std::int64_t;
    static float Get(T v) { return float(v) * (1.0f / 9223372036854775808.0f); }
};
struct TFromFlt
{
    using T = float;
    static float Get(T v) { return v; }
};
struct TFromDbl
{
    using T = double;
    static float Get(T v) { return float(v); }
};

template<class F>
void Packed(const std::uint8_t *in, std::size_t values, float *__restrict out)
{
    const auto *__restrict p = reinterpret_cast<const typename F::T *>(in);
    for (std::size_t i = 0; i < values; ++i) {
        out[i] = F::Get(p[i]);
    }
}

template<class F>
void Planar(const std::uint8_t *const *planes, std::size_t frames, int channels, float *out)
{
    using T = typename F::T;
    const auto ch = std::size_t(channels);
    if (ch == 2) { // the common case gets a loop of its own, which vectorises
        const auto *__restrict l = reinterpret_cast<const T *>(planes[0]);
        const auto *__restrict r = reinterpret_cast<const T *>(planes[1]);
        float *__restrict o = out;
        for (std::size_t i = 0; i < frames; ++i) {
            o[2 * i] = F::Get(l[i]);
            o[2 * i + 1] = F::Get(r[i]);
        }
        return;
    }
    for (std::size_t c = 0; c < ch; ++c) {
        const auto *__restrict p = reinterpret_cast<const T *>(planes[c]);
        float *__restrict o = out + c;
        for (std::size_t i = 0; i < frames; ++i) {
            o[i * ch] = F::Get(p[i]);
        }
    }
}

} // namespace

bool CanConvertToFloat(int format, int channels)
{
    if (channels < 1 || channels > MaxConvertChannels) {
        return false;
    }
    switch (AVSampleFormat(format)) {
    case AV_SAMPLE_FMT_U8:
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_S64:
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_DBL:
    case AV_SAMPLE_FMT_U8P:
    case AV_SAMPLE_FMT_S16P:
    case AV_SAMPLE_FMT_S32P:
    case AV_SAMPLE_FMT_S64P:
    case AV_SAMPLE_FMT_FLTP:
    case AV_SAMPLE_FMT_DBLP:
        return true;
    default:
        return false;
    }
}

void ToInterleavedFloat(const std::uint8_t *const *planes,
                        int format,
                        std::size_t first,
                        std::size_t frames,
                        int channels,
                        float *out)
{
    if (!CanConvertToFloat(format, channels)) {
        return;
    }
    const auto ch = std::size_t(channels);
    const std::size_t values = frames * ch;
    const std::size_t bytes = std::size_t(av_get_bytes_per_sample(AVSampleFormat(format)));
    if (!av_sample_fmt_is_planar(AVSampleFormat(format))) {
        const std::uint8_t *at = planes[0] + first * ch * bytes;
        switch (AVSampleFormat(format)) {
        case AV_SAMPLE_FMT_U8:
            return Packed<TFromU8>(at, values, out);
        case AV_SAMPLE_FMT_S16:
            return Packed<TFromS16>(at, values, out);
        case AV_SAMPLE_FMT_S32:
            return Packed<TFromS32>(at, values, out);
        case AV_SAMPLE_FMT_S64:
            return Packed<TFromS64>(at, values, out);
        case AV_SAMPLE_FMT_FLT:
            std::memcpy(out, at, values * sizeof(float));
            return;
        case AV_SAMPLE_FMT_DBL:
            return Packed<TFromDbl>(at, values, out);
        default:
            return;
        }
    }
    const std::uint8_t *at[MaxConvertChannels];
    for (std::size_t c = 0; c < ch; ++c) {
        at[c] = planes[c] + first * bytes;
    }
    switch (AVSampleFormat(format)) {
    case AV_SAMPLE_FMT_U8P:
        return Planar<TFromU8>(at, frames, channels, out);
    case AV_SAMPLE_FMT_S16P:
        return Planar<TFromS16>(at, frames, channels, out);
    case AV_SAMPLE_FMT_S32P:
        return Planar<TFromS32>(at, frames, channels, out);
    case AV_SAMPLE_FMT_S64P:
        return Planar<TFromS64>(at, frames, channels, out);
    case AV_SAMPLE_FMT_FLTP:
        return Planar<TFromFlt>(at, frames, channels, out);
    case AV_SAMPLE_FMT_DBLP:
        return Planar<TFromDbl>(at, frames, channels, out);
    default:
        return;
    }
}

namespace {

/// True when a value lies beyond FarBeyondFullScale or is no number: compared as the bits of its
/// magnitude, which orders every float (infinities and NaNs above all numbers) and vectorises.
template<class T, class TBits>
bool BeyondFullScale(const std::uint8_t *bytes, std::size_t values)
{
    static_assert(sizeof(T) == sizeof(TBits));
    constexpr TBits Magnitude = ~TBits(0) >> 1;
    const T limit = FarBeyondFullScale;
    TBits limitBits = 0;
    std::memcpy(&limitBits, &limit, sizeof limit);
    TBits worst = 0;
    for (std::size_t i = 0; i < values; ++i) {
        TBits bits = 0;
        std::memcpy(&bits, bytes + i * sizeof(T), sizeof bits);
        worst = std::max<TBits>(worst, bits & Magnitude);
    }
    return worst > limitBits;
}

} // namespace

bool HoldsValuesFarBeyondFullScale(const std::uint8_t *const *planes,
                                   int format,
                                   std::size_t frames,
                                   int channels)
{
    if (!CanConvertToFloat(format, channels)) {
        return false;
    }
    const auto fmt = AVSampleFormat(format);
    const bool planar = av_sample_fmt_is_planar(fmt) != 0;
    const std::size_t perPlane = planar ? frames : frames * std::size_t(channels);
    const int planeCount = planar ? channels : 1;
    for (int c = 0; c < planeCount; ++c) {
        switch (av_get_packed_sample_fmt(fmt)) {
        case AV_SAMPLE_FMT_FLT:
            if (BeyondFullScale<float, std::uint32_t>(planes[c], perPlane)) {
                return true;
            }
            break;
        case AV_SAMPLE_FMT_DBL:
            if (BeyondFullScale<double, std::uint64_t>(planes[c], perPlane)) {
                return true;
            }
            break;
        default:
            return false;
        }
    }
    return false;
}
