#pragma once

// A ring buffer of past samples with whole and fractional reads, the building block of the echo,
// reverb and modulation effects. Its size is a power of two so that wrapping is a mask.

#include <cmath>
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

    /// Linear interpolation between whole delays; delay >= 1.
    float ReadFraction(double delay) const
    {
        const double whole = std::floor(delay);
        const float t = static_cast<float>(delay - whole);
        const std::size_t d = static_cast<std::size_t>(whole);
        const float a = FBuffer[(FPos - d) & FMask];
        const float b = FBuffer[(FPos - d - 1) & FMask];
        return a + (b - a) * t;
    }

    void Push(float v)
    {
        FBuffer[FPos & FMask] = v;
        ++FPos;
    }

private:
    std::vector<float> FBuffer{0.0f, 0.0f};
    std::size_t FMask = 1;
    std::size_t FPos = 0;
};
