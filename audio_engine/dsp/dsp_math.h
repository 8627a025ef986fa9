#pragma once

// Small numeric helpers shared by the effect processors: argument clamping that also catches NaN
// and infinities, hard clipping to full scale, and fast logarithm and exponent approximations for
// the per-sample gain computers.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

namespace dsp {

/// v forced into [lo, hi]; NaN becomes fallback (infinities clamp to the nearer bound).
inline double Clamped(double v, double lo, double hi, double fallback)
{
    if (std::isnan(v)) {
        return fallback;
    }
    return v < lo ? lo : (v > hi ? hi : v);
}

/// Full-scale clip; a NaN comes out as -1.
inline float Clip(float v)
{
    v = v > -1.0f ? v : -1.0f;
    return v < 1.0f ? v : 1.0f;
}

inline double DbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}

/// log2(x) for x > 0 with an absolute error below 1e-4; x <= 0 gives a large negative value.
inline float FastLog2(float x)
{
    if (!(x > 1e-30f)) {
        return -100.0f;
    }
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const float exponent = static_cast<float>(static_cast<int>((bits >> 23) & 0xffu) - 127);
    bits = (bits & 0x007fffffu) | 0x3f800000u;
    float m;
    std::memcpy(&m, &bits, sizeof m);
    // Least-squares polynomial for log2(m) on [1, 2).
    const float t = m - 1.0f;
    const float p
        = t
          * (1.4425170f
             + t
                   * (-0.7178973f
                      + t * (0.4568887f + t * (-0.2773529f + t * (0.1219020f - t * 0.0260618f)))));
    return exponent + p;
}

/// 2^x, relative error below 1e-4, clamped to a finite range.
inline float FastExp2(float x)
{
    if (x < -126.0f) {
        return 0.0f;
    }
    if (x > 126.0f) {
        x = 126.0f;
    }
    const float fl = std::floor(x);
    const float f = x - fl;
    const float p
        = 0.9999998f
          + f
                * (0.6931568f
                   + f * (0.2401317f + f * (0.0558765f + f * (0.0089406f + f * 0.0018944f))));
    const std::uint32_t bits = static_cast<std::uint32_t>(static_cast<int>(fl) + 127) << 23;
    float scale;
    std::memcpy(&scale, &bits, sizeof scale);
    return p * scale;
}

constexpr double TwoPi = 2.0 * std::numbers::pi;

} // namespace dsp
