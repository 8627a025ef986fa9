#pragma once

// A ring buffer of past samples with whole and fractional reads, the building block of the echo,
// reverb and modulation effects. Its size is a power of two so that wrapping is a mask.

#include <algorithm>
#include <cstdint>
#include <vector>

class TDelayLine
{
public:
    TDelayLine() = default;
    /// Room for delays of up to maxDelay samples.
    explicit TDelayLine(std::int64_t maxDelay) { Resize(maxDelay); }

    void Resize(std::int64_t maxDelay)
    {
        std::size_t size = 1;
        while (static_cast<std::int64_t>(size) < maxDelay + 2) {
            size <<= 1;
        }
        FBuffer.assign(size, 0.0f);
        FMask = size - 1;
        FPos = 0;
    }

    /// The sample written delay calls of Push ago (1 = the last one pushed).
    float Read(std::int64_t delay) const
    {
        return FBuffer[(FPos - static_cast<std::size_t>(delay)) & FMask];
    }

    /// Linear interpolation between whole delays; delay >= 1. (The truncating conversion is the
    /// floor for such delays, without a library call per sample.)
    float ReadFraction(double delay) const
    {
        const std::size_t d = static_cast<std::size_t>(delay);
        const float t = static_cast<float>(delay - static_cast<double>(d));
        const float a = FBuffer[(FPos - d) & FMask];
        const float b = FBuffer[(FPos - d - 1) & FMask];
        return a + (b - a) * t;
    }

    void Push(float v)
    {
        FBuffer[FPos & FMask] = v;
        ++FPos;
    }

    /// Copies `count` samples in the order they were pushed, the first being the one pushed
    /// `delay` calls ago (delay >= count).
    void Gather(std::int64_t delay, std::int64_t count, float *out) const
    {
        std::size_t from = (FPos - static_cast<std::size_t>(delay)) & FMask;
        std::size_t left = static_cast<std::size_t>(count);
        while (left > 0) {
            const std::size_t n = std::min(left, FBuffer.size() - from);
            std::copy_n(FBuffer.data() + from, n, out);
            out += n;
            left -= n;
            from = 0;
        }
    }

private:
    std::vector<float> FBuffer{0.0f, 0.0f};
    std::size_t FMask = 1;
    std::size_t FPos = 0;
};
