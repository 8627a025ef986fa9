#include "audio_engine/display/spectral_view.h"

#include "audio_engine/display/spectrum_fft.h"

#include <algorithm>
#include <array>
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

} // namespace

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
            FFft->Levels(FFrames.data() + c, channels, FBins);
            const Integer h = lane.Height();
            for (Integer row = 0; row < h; ++row) {
                // Row 0 is the top of the lane: the highest frequency.
                const Integer bin = h > 1 ? (h - 1 - row) * (n / 2) / (h - 1) : 0;
                const float db = std::clamp(FBins[std::size_t(bin)], FloorDb, 0.0f);
                const auto level = std::uint8_t(std::lround((db - FloorDb) / -FloorDb * 255.0f));
                FLevels[std::size_t(lane.Top - area.Top + row) * std::size_t(width)
                        + std::size_t(x)]
                    = level;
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
