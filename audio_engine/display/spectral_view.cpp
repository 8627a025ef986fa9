#include "audio_engine/display/spectral_view.h"

#include "audio_engine/display/spectrum_fft.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

using namespace wave_geometry;

namespace {

constexpr float FloorDb = -100.0f;

std::array<TPixel, 256> Palette(const TWaveScene &scene)
{
    const TPixel stops[] = {PixelOf(scene.Color(display_color::SpectralFloor)),
                            PixelOf(scene.Color(display_color::Wave)),
                            PixelOf(scene.Color(display_color::PlayPosition)),
                            PixelOf(scene.Color(display_color::SelectionBack))};
    std::array<TPixel, 256> palette{};
    for (Integer i = 0; i < 256; ++i) {
        const Integer segment = std::min(i * 3 / 256, 2);
        const Integer from = segment * 256 / 3;
        const Integer to = (segment + 1) * 256 / 3;
        const Integer weight = 256 - (i - from) * 256 / std::max(to - from, 1);
        palette[std::size_t(i)] = MixPixels(stops[segment], stops[segment + 1], weight);
    }
    return palette;
}

/// The shade of a level in dB: 0 at the floor and below, 255 at 0 dB and above.
std::uint8_t ShadeOfDecibels(float db)
{
    db = std::clamp(db, FloorDb, 0.0f);
    return std::uint8_t(std::lround((db - FloorDb) / -FloorDb * 255.0f));
}

/// Shades of magnitudes without a logarithm each: the least magnitude of every shade, found once
/// by bisection over the doubles, and the shade at the start of every 1/256 of an octave, from
/// which a magnitude's shade is at most a step or two on. A magnitude within a hair of a shade's
/// edge (far closer than the logarithm's rounding could reorder) takes the logarithm instead, so
/// every shade is the one ShadeOfDecibels gives, bit for bit.
class TShades
{
public:
    TShades()
    {
        // Positive doubles in the order of their bit patterns are in the order of their values.
        const auto shadeAt = [](std::uint64_t bits) { return Exact(std::bit_cast<double>(bits)); };
        for (Integer shade = 1; shade < 256; ++shade) {
            std::uint64_t below = std::bit_cast<std::uint64_t>(0.0);
            std::uint64_t at = std::bit_cast<std::uint64_t>(1.0); // 0 dB: the top shade
            while (at - below > 1) {
                const std::uint64_t mid = below + (at - below) / 2;
                if (shadeAt(mid) >= shade) {
                    at = mid;
                } else {
                    below = mid;
                }
            }
            FLeast[std::size_t(shade)] = std::bit_cast<double>(at);
        }
        // A slot is the doubles of one exponent and the same top 8 bits of mantissa.
        FFirstSlot = std::bit_cast<std::uint64_t>(FLeast[1]) >> SlotShift;
        const std::uint64_t lastSlot = std::bit_cast<std::uint64_t>(FLeast[255]) >> SlotShift;
        FSlotShades.resize(std::size_t(lastSlot - FFirstSlot + 1));
        std::size_t shade = 0;
        for (std::size_t i = 0; i < FSlotShades.size(); ++i) {
            const double start = std::bit_cast<double>((FFirstSlot + i) << SlotShift);
            while (shade < 255 && FLeast[shade + 1] <= start) {
                ++shade;
            }
            FSlotShades[i] = std::uint8_t(shade);
        }
    }

    static std::uint8_t Exact(double magnitude)
    {
        return ShadeOfDecibels(TSpectrumFft::Decibels(magnitude));
    }

    std::uint8_t Of(double magnitude) const
    {
        std::size_t shade = 0;
        if (!(magnitude >= FLeast[1])) {
            if (!(magnitude >= 0.0)) {
                return Exact(magnitude); // NaN
            }
        } else if (magnitude >= FLeast[255]) {
            shade = 255;
        } else {
            const std::uint64_t slot = std::bit_cast<std::uint64_t>(magnitude) >> SlotShift;
            shade = FSlotShades[std::size_t(slot - FFirstSlot)];
            while (magnitude >= FLeast[shade + 1]) {
                ++shade; // stops before 255: the magnitude is below its least
            }
        }
        constexpr double Hair = 1e-9;
        if ((shade > 0 && magnitude < FLeast[shade] * (1.0 + Hair))
            || (shade < 255 && magnitude > FLeast[shade + 1] * (1.0 - Hair))) {
            return Exact(magnitude);
        }
        return std::uint8_t(shade);
    }

private:
    static constexpr int SlotShift = 52 - 8;
    std::array<double, 256> FLeast{}; // of each shade from 1 on
    std::uint64_t FFirstSlot = 0;     // the slot of the least magnitude of shade 1
    std::vector<std::uint8_t> FSlotShades;
};

const TShades &Shades()
{
    static const TShades shades;
    return shades;
}

} // namespace

std::uint8_t TSpectralView::Shade(double magnitude)
{
    return Shades().Of(magnitude);
}

TSpectralView::TSpectralView() = default;
TSpectralView::~TSpectralView() = default;

Integer TSpectralView::FftSize(Integer laneHeight)
{
    Integer n = 256;
    while (n < 2 * laneHeight && n < 2048) {
        n *= 2;
    }
    return n;
}

void TSpectralView::Compute(const TRect &area,
                            const TWaveScene &scene,
                            const TWaveSummary &summary,
                            Integer rate)
{
    const Integer channels = std::max(summary.Channels(), 1);
    const TKey key{summary.Revision(),
                   scene.ViewStart,
                   scene.ViewEnd,
                   area.Width(),
                   area.Height(),
                   channels,
                   rate};
    if (key == FKey) {
        return;
    }
    FKey = key;
    ++FComputations;
    const Integer width = area.Width();
    const Integer laneHeight = Lane(area, channels, 0).Height();
    FLevels.assign(std::size_t(std::max(width, 0)) * std::size_t(std::max(area.Height(), 0)), 0);
    if (summary.Frames() == 0 || width <= 0 || laneHeight <= 0) {
        return;
    }
    const Integer n = FftSize(laneHeight);
    if (!FFft || FFft->Size() != n) {
        FFft = std::make_unique<TSpectrumFft>(n);
    }
    FFrames.resize(std::size_t(n) * std::size_t(channels));
    const TShades &shades = Shades();
    for (Integer x = 0; x < width; ++x) {
        const Int64 a = FrameAt(x, scene.ViewStart, scene.ViewEnd, width);
        const Int64 b = FrameAt(x + 1, scene.ViewStart, scene.ViewEnd, width);
        const Int64 first = (a + b) / 2 - n / 2;
        // Frames outside the document count as silence.
        std::fill(FFrames.begin(), FFrames.end(), 0.0f);
        const Int64 from = std::max<Int64>(first, 0);
        if (from < summary.Frames()) {
            summary.Read(from, first + n - from, FFrames.data() + (from - first) * channels);
        }
        for (Integer c = 0; c < channels; ++c) {
            const TRect lane = Lane(area, channels, c);
            FFft->Magnitudes(FFrames.data() + c, channels, FBins);
            const Integer h = lane.Height();
            for (Integer row = 0; row < h; ++row) {
                // Row 0 is the top of the lane: the highest frequency.
                const Integer bin = h > 1 ? (h - 1 - row) * (n / 2) / (h - 1) : 0;
                FLevels[std::size_t(lane.Top - area.Top + row) * std::size_t(width)
                        + std::size_t(x)]
                    = shades.Of(FBins[std::size_t(bin)]);
            }
        }
    }
}

void TSpectralView::Paint(TPixelView &view,
                          const TRect &area,
                          const TWaveScene &scene,
                          const TWaveSummary &summary,
                          Integer rate)
{
    Compute(area, scene, summary, rate);
    const Integer width = area.Width();
    const Integer channels = std::max(summary.Channels(), 1);
    const std::array<TPixel, 256> palette = Palette(scene);
    const TPixel selection = PixelOf(scene.Color(display_color::SelectionBack));
    const TPixel disabled = PixelOf(scene.Color(display_color::DisabledBack));
    const Integer selA = ColumnOf(scene.SelStart, scene.ViewStart, scene.ViewEnd, width);
    const Integer selB
        = std::max(ColumnOf(scene.SelEnd, scene.ViewStart, scene.ViewEnd, width), selA + 1);
    const bool anySelection = scene.SelEnd > scene.SelStart;
    for (Integer c = 0; c < channels; ++c) {
        const TRect lane = Lane(area, channels, c);
        const bool shown = scene.ChannelShown(c);
        for (Integer y = lane.Top; y < lane.Bottom; ++y) {
            TPixel *row = view.Row(y) + area.Left;
            const std::uint8_t *levels
                = FLevels.data() + std::size_t(y - area.Top) * std::size_t(width);
            for (Integer x = 0; x < width; ++x) {
                TPixel p = palette[levels[x]];
                if (anySelection && x >= selA && x < selB) {
                    p = MixPixels(p, selection, 128);
                }
                if (!shown) {
                    p = MixPixels(p, disabled, 80);
                }
                row[x] = p;
            }
        }
        if (c > 0) {
            view.HLine(area.Left,
                       area.Right - 1,
                       lane.Top,
                       PixelOf(scene.Color(display_color::ChannelSeparator)));
        }
    }
}
