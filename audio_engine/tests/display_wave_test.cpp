#include "audio_engine/display/curve_model.h"
#include "audio_engine/display/ruler_ticks.h"
#include "audio_engine/display/wave_painter.h"
#include "audio_engine/tests/display_support.h"
#include "testing/support/pixel_matcher.h"
#include "vendor_audio/audio_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace display_test;

namespace {

// ---- summary ---------------------------------------------------------------------------------

/// Noise with single-frame spikes of differing heights every 997 frames, so that every level of
/// the summary (samples, buckets of 256, groups of 4096, blocks) decides some extents and a
/// spike counted in the wrong stretch shows.
std::vector<float> Spiky(Integer frames, Integer channels)
{
    std::vector<float> v(std::size_t(frames) * std::size_t(channels));
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < v.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        v[i] = (float(seed >> 8) / float(1 << 24) - 0.5f) * 0.2f;
    }
    for (Integer f = 3; f < frames; f += 997) {
        const Integer c = (f / 997) % channels;
        const float height = 0.3f + float((f / 997) % 61) / 100.0f;
        v[std::size_t(f) * std::size_t(channels) + std::size_t(c)]
            = (f / 997) % 2 ? height : -height;
    }
    return v;
}

/// The same values as 16-bit blocks (each value a multiple of 1/32768).
TBlockList Pcm16ListOf(const std::vector<float> &samples, Integer channels)
{
    TBlockBuilder builder(channels);
    std::size_t at = 0;
    while (at < samples.size()) {
        Integer frames = Integer((samples.size() - at) / std::size_t(channels));
        std::int16_t *space = builder.SpacePcm16(frames);
        for (std::size_t i = 0; i < std::size_t(frames) * std::size_t(channels); ++i) {
            space[i] = std::int16_t(std::lround(samples[at + i] * 32767.0f));
        }
        builder.CommitPcm16(frames);
        at += std::size_t(frames) * std::size_t(channels);
    }
    return builder.Take();
}

/// Lowest and highest value per channel of frames a..b, scanned one by one.
std::vector<TMinMax> DirectExtent(const std::vector<float> &v, Integer channels, Int64 a, Int64 b)
{
    std::vector<TMinMax> out(std::size_t(channels), TMinMax{1e9f, -1e9f});
    for (Int64 i = a; i < b; ++i) {
        for (Integer c = 0; c < channels; ++c) {
            const float x = v[std::size_t(i * channels + c)];
            out[std::size_t(c)].Min = std::min(out[std::size_t(c)].Min, x);
            out[std::size_t(c)].Max = std::max(out[std::size_t(c)].Max, x);
        }
    }
    return out;
}

std::vector<float> SamplesOf(const TBlockList &audio)
{
    std::vector<float> v(std::size_t(audio.Frames() * audio.Channels()));
    audio.Read(0, audio.Frames(), v.data());
    return v;
}

TEST(WaveSummary, ExtentsMatchTheSamplesAtEveryScale)
{
    // Several blocks of floats, of 16-bit values and of gain views over them, so block pairs,
    // groups of buckets, bucket summaries and raw ends of every kind of block take part.
    const Integer frames = 3 * TSampleBlock::MaxFrames + 1234;
    const std::vector<float> v = Spiky(frames, 2);
    const TBlockList pcm16 = Pcm16ListOf(v, 2);
    const std::pair<const char *, TBlockList> lists[] = {
        {"floats", ListOf(v, 2)},
        {"16-bit", pcm16},
        {"gain views", pcm16.Scaled(100, frames - 100, {0.5f, 2.0f})},
    };
    const std::pair<Int64, Int64> ranges[] = {{0, 1},
                                              {5, 300},
                                              {255, 513},
                                              {1000, 70000},
                                              {4095, 8193},
                                              {4096, 61440},
                                              {300, 65000},
                                              {65530, 65540},
                                              {65536 - 4097, 2 * 65536 + 4097},
                                              {0, frames},
                                              {frames - 250, frames + 50}};
    for (const auto &[name, list] : lists) {
        TWaveSummary summary;
        summary.Update(list);
        const std::vector<float> samples = SamplesOf(list);
        std::vector<TMinMax> got;
        for (const auto &[a, b] : ranges) {
            summary.Extent(a, b, got);
            const auto want = DirectExtent(samples, 2, a, std::min(b, list.Frames()));
            for (std::size_t c = 0; c < 2; ++c) {
                EXPECT_EQ(got[c].Min, want[c].Min) << name << " " << a << ".." << b << " ch " << c;
                EXPECT_EQ(got[c].Max, want[c].Max) << name << " " << a << ".." << b << " ch " << c;
            }
        }
    }
}

/// Ramps: channel 0 rises over the whole signal and channel 1 falls, so every stretch has its
/// extremes at its very ends and no level of the summary can be passed over.
std::vector<float> Ramps(Integer frames)
{
    std::vector<float> v(std::size_t(frames) * 2);
    for (Integer f = 0; f < frames; ++f) {
        const float t = float(f) / float(frames);
        v[std::size_t(f) * 2] = -0.9f + 1.8f * t;
        v[std::size_t(f) * 2 + 1] = 0.9f - 1.8f * t;
    }
    return v;
}

/// Quiet noise with spikes on the first and last frames of the columns of several views of the
/// whole and on the frames just outside them, so a column that takes a frame too many or too few
/// at either end shows.
std::vector<float> EdgeSpikes(Integer frames, Integer channels)
{
    std::vector<float> v = Spiky(frames, channels);
    for (float &x : v) {
        x *= 0.05f;
    }
    Integer n = 0;
    for (const Integer width : {3, 7, 64}) {
        for (Integer x = 1; x < width; ++x) {
            const Int64 edge = wave_geometry::FrameAt(x, 0, frames, width);
            for (const Int64 f : {edge - 1, edge}) {
                const float height = 0.2f + float(n % 70) / 100.0f;
                const std::size_t c = std::size_t(n % channels);
                v[std::size_t(f) * std::size_t(channels) + c] = n % 3 ? height : -height;
                ++n;
            }
        }
    }
    return v;
}

TEST(WaveSummary, EveryColumnOfEveryLayoutMatchesTheSamples)
{
    // The extent of a column takes whole blocks first and the ragged ends level by level, each
    // passed over when its enclosing unit lies inside what was found so far: a table of signals,
    // block layouts (whole blocks, and blocks of odd lengths after edits) and column layouts,
    // each column against the samples scanned one by one.
    const Integer frames = 5 * TSampleBlock::MaxFrames + 4321;
    const auto edited = [](const TBlockList &audio) {
        TBlockList out = audio.Replaced(70001, 140003, audio.Slice(3, 5000));
        out = out.Inserted(200017, out.Slice(123, 20123 + 77));
        return out.Replaced(1, 300, out.Slice(90000, 90001));
    };
    const std::pair<const char *, TBlockList> lists[] = {
        {"ramps", ListOf(Ramps(frames), 2)},
        {"ramps edited", edited(ListOf(Ramps(frames), 2))},
        {"spiky noise", ListOf(Spiky(frames, 2), 2)},
        {"spiky noise, 16-bit, edited", edited(Pcm16ListOf(Spiky(frames, 2), 2))},
        {"edge spikes", ListOf(EdgeSpikes(frames, 2), 2)},
        {"edge spikes, mono, 16-bit", Pcm16ListOf(EdgeSpikes(frames, 1), 1)},
        {"edge spikes, three channels, edited", edited(ListOf(EdgeSpikes(frames, 3), 3))},
    };
    for (const auto &[name, list] : lists) {
        TWaveSummary summary;
        summary.Update(list);
        const Integer channels = list.Channels();
        const std::vector<float> samples = SamplesOf(list);
        std::vector<TMinMax> got;
        const Int64 n = list.Frames();
        struct TLayout
        {
            Int64 Start, End; // an end past the document's is clamped to it
            Integer Width;
        };
        const TLayout layouts[] = {{0, n, 1},
                                   {0, n, 3},
                                   {0, n, 7},
                                   {0, n, 64},
                                   {0, n, 1280},
                                   {4097, n - 65535, 5},
                                   {255, 3 * 65536 + 257, 333},
                                   {65536 - 300, 65536 + 300, 100},
                                   {1000, 1300, 150},
                                   {n - 5000, n + 5000, 40}};
        for (const TLayout &layout : layouts) {
            const Int64 end = std::min(layout.End, n);
            for (Integer x = 0; x < layout.Width; ++x) {
                const Int64 a = wave_geometry::FrameAt(x, layout.Start, end, layout.Width);
                const Int64 b = wave_geometry::FrameAt(x + 1, layout.Start, end, layout.Width);
                summary.Extent(a, std::max(b, a + 1), got);
                const auto want = DirectExtent(samples, channels, a, std::max(b, a + 1));
                bool same = true;
                for (std::size_t c = 0; c < std::size_t(channels); ++c) {
                    same = same && got[c].Min == want[c].Min && got[c].Max == want[c].Max;
                }
                if (!same) {
                    ADD_FAILURE() << name << ", view " << layout.Start << ".." << end << " at "
                                  << layout.Width << " px: column " << x << " (" << a << ".." << b
                                  << ") " << got[0].Min << ".." << got[0].Max << ", the samples "
                                  << want[0].Min << ".." << want[0].Max;
                    break;
                }
            }
        }
    }
}

TEST(WaveSummary, FollowsEditsAndStaysSmall)
{
    const auto square = Square(200000, 2, 1000);
    TBlockList audio = ListOf(square, 2);
    TWaveSummary summary;
    summary.Update(audio);
    const quint64 first = summary.Revision();
    summary.Update(audio);
    EXPECT_EQ(summary.Revision(), first); // unchanged audio: nothing rebuilt

    // Silence pasted in the middle shows at once.
    TBlockList edited = audio.Replaced(100000, 100000, ListOf(std::vector<float>(2000, 0.0f), 2));
    summary.Update(edited);
    EXPECT_NE(summary.Revision(), first);
    std::vector<TMinMax> got;
    summary.Extent(100000, 101000, got);
    EXPECT_EQ(got[0].Min, 0.0f);
    EXPECT_EQ(got[0].Max, 0.0f);
    // The summaries take under 2 % of the samples' memory.
    EXPECT_LT(double(summary.SummaryBytes()), 0.02 * double(edited.Frames() * 2 * sizeof(float)));
}

// ---- painter ---------------------------------------------------------------------------------

struct TPainted
{
    TOwnedPtr<TBitmap> Bitmap;
    TPixelView View;
};

TPainted Paint(TWavePainter &painter,
               const TWaveSummary &summary,
               const TWaveScene &scene,
               Integer width,
               Integer height)
{
    TPainted p{TOwnedPtr<TBitmap>(new TBitmap(width, height, pf32bit)), {}};
    p.View = TPixelView(*p.Bitmap);
    const TRect area{0, 0, width, height};
    painter.PaintWave(p.View, area, scene, summary);
    painter.PaintOverlay(p.View, area, scene);
    return p;
}

TPainted Paint(const TWaveSummary &summary, const TWaveScene &scene, Integer width, Integer height)
{
    TWavePainter painter;
    return Paint(painter, summary, scene, width, height);
}

testing_support::TPixelLegend Legend(std::initializer_list<std::pair<char, TColor>> items)
{
    testing_support::TPixelLegend legend;
    for (const auto &[ch, color] : items) {
        legend[ch] = PixelOf(color) & 0xFFFFFF;
    }
    return legend;
}

::testing::AssertionResult Matches(const TPainted &p,
                                   const std::vector<std::string> &picture,
                                   const testing_support::TPixelLegend &legend)
{
    // The bitmap's rows run bottom-up in memory: copy them top-down.
    std::vector<std::uint32_t> pixels;
    for (Integer y = 0; y < p.View.Height(); ++y) {
        pixels.insert(pixels.end(), p.View.Row(y), p.View.Row(y) + p.View.Width());
    }
    return testing_support::PixelsMatch(
        pixels.data(), p.View.Width(), p.View.Height(), p.View.Width(), 0, 0, picture, legend);
}

TWaveScene SceneOf(Int64 viewEnd)
{
    TWaveScene scene;
    scene.ViewEnd = viewEnd;
    scene.Cursor = -1000; // off the picture unless a test puts it there
    scene.Colors[display_color::SelectedWave - 1] = 0x00FF00;
    return scene;
}

TEST(WavePainter, SquareWaveDrawsKnownColumnsWithSelectionAndCursor)
{
    // 100 frames a column: the wave's halves are four columns each; a column that follows a
    // jump runs the whole way, as a line from the previous column would.
    TWaveSummary summary;
    summary.Update(ListOf(Square(1600, 1, 400), 1));
    const auto legend = Legend({{'.', 0x000000},
                                {'w', 0xC80000},
                                {'c', 0x640000},
                                {'s', 0xFFFFFF},
                                {'g', 0x00FF00},
                                {'r', 0x0000FF}});
    const std::vector<std::string> wave
        = {"................", "................", "................", "................",
           "................", "wwwww...wwwww...", "....w...w...w...", "....w...w...w...",
           "....w...w...w...", "....w...w...w...", "ccccwcccwcccwccc", "....w...w...w...",
           "....w...w...w...", "....w...w...w...", "....w...w...w...", "....wwwww...wwww",
           "................", "................", "................", "................"};
    EXPECT_TRUE(Matches(Paint(summary, SceneOf(1600), 16, 20), wave, legend));

    // Frames 400..800 selected (columns 4..7) and the cursor at frame 1000 (column 10).
    TWaveScene scene = SceneOf(1600);
    scene.SelStart = 400;
    scene.SelEnd = 800;
    scene.Cursor = 1000;
    const std::vector<std::string> selected
        = {"....ssss..r.....", "....ssss..r.....", "....ssss..r.....", "....ssss..r.....",
           "....ssss..r.....", "wwwwgssswwrww...", "....gsssw.r.w...", "....gsssw.r.w...",
           "....gsssw.r.w...", "....gsssw.r.w...", "ccccgcccwcrcwccc", "....gsssw.r.w...",
           "....gsssw.r.w...", "....gsssw.r.w...", "....gsssw.r.w...", "....ggggw.r.wwww",
           "....ssss..r.....", "....ssss..r.....", "....ssss..r.....", "....ssss..r....."};
    EXPECT_TRUE(Matches(Paint(summary, scene, 16, 20), selected, legend));
}

TEST(WavePainter, DisabledChannelIsDimmedAndPlayPositionTakesItsColour)
{
    TWaveSummary summary;
    summary.Update(ListOf(Square(1600, 2, 400), 2));
    TWaveScene scene = SceneOf(1600);
    scene.Shown = {true, false};
    scene.Colors[display_color::DisabledBack - 1] = 0x202020;
    scene.Cursor = 1000;
    scene.Playing = true;
    const TPainted p = Paint(summary, scene, 16, 40);
    // Lane 0 is rows 0..19, lane 1 rows 20..39; the high half of the wave sits at rows 5 and 25.
    EXPECT_EQ(p.View.Get(1, 5) & 0xFFFFFF, PixelOf(0xC80000) & 0xFFFFFF);
    EXPECT_EQ(p.View.Get(1, 25), MixPixels(PixelOf(0xC80000), PixelOf(0x202020), 80));
    EXPECT_EQ(p.View.Get(1, 21), PixelOf(0x202020));
    EXPECT_EQ(p.View.Get(10, 30), PixelOf(0x578EDB)); // the play position, not the cursor colour
}

TEST(WavePainter, SingleSamplesAreConnectedPoints)
{
    // Four frames over 40 columns: each sample's point sits in the middle of its 10 columns and
    // a line joins it to the next.
    const std::vector<float> v = {0.5f, -0.5f, 0.5f, -0.5f};
    TWaveSummary summary;
    summary.Update(ListOf(v, 1));
    const TPainted p = Paint(summary, SceneOf(4), 40, 20);
    const TPixel wave = PixelOf(0xC80000);
    EXPECT_EQ(p.View.Get(5, 5), wave);   // frame 0 at +0.5
    EXPECT_EQ(p.View.Get(15, 15), wave); // frame 1 at -0.5
    EXPECT_EQ(p.View.Get(10, 10), wave); // on the line between them
    EXPECT_NE(p.View.Get(5, 15), wave);
}

/// Checks every column of the waveform painted from `summary` (brought up to `audio` first)
/// against the extent of the column's frames scanned one by one, joined to the column before as
/// a line from its last value would be: in each lane the wave's pixels run exactly from the top
/// of that extent to its bottom, and nothing is drawn past the document's end.
::testing::AssertionResult ColumnsMatchSamples(TWavePainter &painter,
                                               TWaveSummary &summary,
                                               const TBlockList &audio,
                                               Int64 viewStart,
                                               Int64 viewEnd,
                                               Integer width)
{
    summary.Update(audio);
    const Integer channels = audio.Channels();
    const Int64 frames = audio.Frames();
    const TRect area{0, 0, width, 300};
    TWaveScene scene = SceneOf(viewEnd);
    scene.ViewStart = viewStart;
    const TPainted p = Paint(painter, summary, scene, area.Width(), area.Height());
    const std::vector<float> v = SamplesOf(audio);
    const TPixel wave = PixelOf(scene.Color(display_color::Wave));
    std::vector<TMinMax> previous;
    for (Integer x = 0; x < width; ++x) {
        const Int64 a = wave_geometry::FrameAt(x, viewStart, viewEnd, width);
        const Int64 b = wave_geometry::FrameAt(x + 1, viewStart, viewEnd, width);
        std::vector<TMinMax> extent;
        if (a < frames) {
            extent = DirectExtent(v, channels, a, std::min(std::max(b, a + 1), frames));
        }
        for (Integer c = 0; c < channels; ++c) {
            const TRect lane = wave_geometry::Lane(area, channels, c);
            Integer top = lane.Bottom; // nothing drawn
            Integer bottom = lane.Bottom - 1;
            if (!extent.empty()) {
                TMinMax m = extent[std::size_t(c)];
                if (!previous.empty()) {
                    m.Min = std::min(m.Min, previous[std::size_t(c)].Max);
                    m.Max = std::max(m.Max, previous[std::size_t(c)].Min);
                }
                top = wave_geometry::ValueY(m.Max, lane, scene.Range);
                bottom = wave_geometry::ValueY(m.Min, lane, scene.Range);
            }
            for (Integer y = lane.Top; y < lane.Bottom; ++y) {
                const bool drawn = p.View.Get(x, y) == wave;
                if (drawn != (y >= top && y <= bottom)) {
                    return ::testing::AssertionFailure()
                           << "view " << viewStart << ".." << viewEnd << " at " << width
                           << " px: column " << x << " channel " << c << " row " << y
                           << (drawn ? " drawn" : " not drawn") << ", the samples give rows " << top
                           << ".." << bottom;
                }
            }
        }
        previous = extent;
    }
    return ::testing::AssertionSuccess();
}

/// A fade in over the whole of its input, as a map effect computes it.
class TFadeMap : public TFrameMap
{
public:
    TFadeMap(Int64 length, Integer channels)
        : FLength(length)
        , FChannels(channels)
    {}
    void Apply(float *frames, Integer count, Int64 position) const override
    {
        for (Integer i = 0; i < count; ++i) {
            for (Integer c = 0; c < FChannels; ++c) {
                frames[i * FChannels + c] *= float(position + i) / float(FLength);
            }
        }
    }

private:
    Int64 FLength;
    Integer FChannels;
};

TEST(WavePainter, ColumnsShowTheSamplesAtEveryZoomAndAfterEdits)
{
    // Views as fractions of the document: whole at several widths (from a few hundred frames a
    // column to more than a block), stretches starting inside a bucket, and one past the end.
    struct TView
    {
        double Start, End;
        Integer Width;
    };
    const TView views[] = {{0.0, 1.0, 1000},
                           {0.0, 1.0, 37},
                           {0.0, 1.0, 3},
                           {0.0371, 0.6803, 333},
                           {0.2133, 0.4466, 300},
                           {0.8, 1.2, 200}};
    TBlockList audio = Pcm16ListOf(Spiky(5 * TSampleBlock::MaxFrames + 777, 2), 2);
    // Both kept through the edits, as the display keeps them; the painter keeps the columns of
    // the views it painted last. Each state paints the views there and back, so a view is painted
    // again both unchanged and, first thing after an edit, over audio that changed.
    TWaveSummary summary;
    TWavePainter painter;
    const auto check = [&](const char *state) {
        std::vector<TView> order(std::begin(views), std::end(views));
        order.insert(order.end(), std::rbegin(views), std::rend(views));
        for (const TView &view : order) {
            const double frames = double(audio.Frames());
            EXPECT_TRUE(ColumnsMatchSamples(painter,
                                            summary,
                                            audio,
                                            Int64(view.Start * frames),
                                            Int64(view.End * frames),
                                            view.Width))
                << state;
        }
    };
    check("opened");
    audio = audio.Replaced(100000, 170000, TBlockList(2));
    check("after a cut");
    audio = audio.Inserted(20000, audio.Slice(0, 90001));
    check("after a paste");
    audio = audio.Replaced(5000, 250000, audio.Scaled(5000, 250000, {1.5f, 0.25f}));
    check("after a gain");
    audio = audio.Replaced(
        30000, 200000, audio.Mapped(30000, 200000, std::make_shared<TFadeMap>(170000, 2)));
    check("after a fade");
}

// ---- rulers ----------------------------------------------------------------------------------

std::vector<std::string> Texts(const std::vector<TRulerTick> &ticks)
{
    std::vector<std::string> out;
    for (const TRulerTick &t : ticks) {
        out.push_back(t.Text.toStdString());
    }
    return out;
}

TEST(RulerTicks, HorizontalLabelsPerFormatAndZoom)
{
    using namespace ruler_ticks;
    struct TCase
    {
        Integer Format;
        Int64 Start, End;
        Integer Width, Spacing;
        std::vector<std::string> Texts;
        std::vector<Integer> Xs; // the first few
    };
    const TCase cases[] = {
        {FormatSamples,
         0,
         44100,
         441,
         50,
         {"0", "5000", "10000", "15000", "20000", "25000", "30000", "35000", "40000"},
         {0, 50, 100}},
        // 0.1 frames a pixel: labels at least 3 frames apart, so every 5th frame.
        {FormatSamples, 3, 23, 200, 30, {"5", "10", "15", "20"}, {20, 70}},
        {FormatTime,
         0,
         441000,
         1000,
         80,
         {"0:00.0000",
          "0:01.0000",
          "0:02.0000",
          "0:03.0000",
          "0:04.0000",
          "0:05.0000",
          "0:06.0000",
          "0:07.0000",
          "0:08.0000",
          "0:09.0000",
          "0:10.0000"},
         {0, 100, 200}},
        {FormatTime,
         44100,
         44541,
         441,
         80,
         {"0:01.0000", "0:01.0020", "0:01.0040", "0:01.0060", "0:01.0080", "0:01.0100"},
         {0, 89}},
        {FormatTime,
         44100 * 3590,
         44100 * 3610,
         400,
         150,
         {"59:50.0000", "60:00.0000", "60:10.0000"},
         {}},
    };
    for (const TCase &c : cases) {
        const auto ticks = Horizontal(c.Format, c.Start, c.End, 44100, c.Width, c.Spacing);
        EXPECT_EQ(Texts(ticks), c.Texts) << c.Start << ".." << c.End;
        for (std::size_t i = 0; i < c.Xs.size(); ++i) {
            EXPECT_EQ(ticks[i].Pos, c.Xs[i]) << c.Start << " tick " << i;
        }
    }
    EXPECT_EQ(TimeText(44100 * 61 + 22050, 44100).toStdString(), "1:01.5000");
}

TEST(RulerTicks, VerticalLabelsPerFormatAndZoom)
{
    using namespace ruler_ticks;
    struct TCase
    {
        Integer Format;
        double Range;
        std::vector<std::string> Texts; // top to bottom
    };
    const TCase cases[] = {
        {FormatNormalized, 1.0, {"0.8", "0.6", "0.4", "0.2", "0", "-0.2", "-0.4", "-0.6", "-0.8"}},
        {FormatNormalized, 0.2, {"0.15", "0.1", "0.05", "0", "-0.05", "-0.1", "-0.15"}},
        {FormatValues, 1.0, {"30000", "20000", "10000", "0", "-10000", "-20000", "-30000"}},
        {FormatDecibels, 1.0, {"0", "-3", "-6", "-12", "-inf", "-12", "-6", "-3", "0"}},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(Texts(Vertical(c.Format, c.Range, 200, 20)), c.Texts)
            << c.Format << " " << c.Range;
    }
    // The spectral view's ruler: 0 Hz at the bottom row, 22.05 kHz at the top.
    EXPECT_EQ(Texts(Frequency(44100, 221, 40)),
              (std::vector<std::string>{"20k", "15k", "10k", "5k", "0"}));
    EXPECT_EQ(Frequency(44100, 221, 40).back().Pos, 220);
    EXPECT_EQ(Texts(Frequency(8000, 101, 20)),
              (std::vector<std::string>{"4k", "3k", "2k", "1k", "0"}));
    // -6 dB sits halfway between the centre and the edge.
    const auto db = Vertical(FormatDecibels, 1.0, 200, 20);
    EXPECT_EQ(db[2].Pos, 50);
    EXPECT_EQ(db[4].Pos, 100);
}

// ---- spectrum ---------------------------------------------------------------------------------

// ---- curve model -----------------------------------------------------------------------------

TEST(CurveModel, EditsKeepTheEndsAndTheOrder)
{
    TCurveModel m;
    m.SetXRange(0, 100);
    EXPECT_EQ(m.Points(), (std::vector<TCurvePoint>{{0, 0}, {100, 0}}));
    EXPECT_EQ(m.Add(50, 30), 1); // y clamped to the scale's 20 dB
    EXPECT_EQ(m.Points()[1], (TCurvePoint{50, 20}));
    EXPECT_EQ(m.Add(-5, -3), 1); // x clamped inside the ends, placed after the left end
    EXPECT_EQ(m.Points()[1], (TCurvePoint{0, -3}));
    EXPECT_TRUE(m.Move(2, 120, 5)); // between its neighbours only
    EXPECT_EQ(m.Points()[2], (TCurvePoint{100, 5}));
    EXPECT_TRUE(m.Move(0, 40, -10)); // an end moves only up and down
    EXPECT_EQ(m.Points()[0], (TCurvePoint{0, -10}));
    EXPECT_FALSE(m.Remove(0));
    EXPECT_FALSE(m.Remove(Integer(m.Points().size()) - 1));
    EXPECT_FALSE(m.Move(9, 0, 0));
    EXPECT_TRUE(m.Remove(1));
    EXPECT_EQ(m.Points().size(), 3u);
}

TEST(CurveModel, SamplesTheCurveEvenly)
{
    TCurveModel m;
    m.SetXRange(0, 100);
    m.SetSpline(false);
    m.Add(50, -20);
    const std::vector<float> line = m.Sample(5); // x = 0, 25, 50, 75, 100
    EXPECT_EQ(line, (std::vector<float>{0.0f, -10.0f, -20.0f, -10.0f, 0.0f}));
    EXPECT_EQ(m.Sample(100000).size(), 100000u);

    // The smooth curve passes through its points and stays within the scale.
    m.SetSpline(true);
    m.SetSteepness(0);
    m.Add(75, 20);
    EXPECT_NEAR(m.Value(50), -20.0, 1e-9);
    EXPECT_NEAR(m.Value(75), 20.0, 1e-9);
    for (const float v : m.Sample(1001)) {
        EXPECT_GE(v, -20.0f);
        EXPECT_LE(v, 20.0f);
    }
    // Steepness 100 is the straight line.
    m.SetSteepness(100);
    m.SetSpline(false);
    const auto straight = m.Sample(9);
    m.SetSpline(true);
    const auto steep = m.Sample(9);
    for (std::size_t i = 0; i < straight.size(); ++i) {
        EXPECT_NEAR(steep[i], straight[i], 1e-4);
    }
}

TEST(CurveModel, LogScaleJoinsAlongTheDrawnAxis)
{
    TCurveModel m;
    m.SetXRange(0, 9999);
    m.SetLogScale(true);
    m.SetSpline(false);
    EXPECT_NEAR(m.AxisOf(99), 0.5, 1e-9); // log(100) / log(10000)
    EXPECT_NEAR(m.XAt(0.5), 99.0, 1e-6);
    m.Move(1, 0, 20);
    // Halfway along the drawn axis the straight line is halfway between 0 and 20.
    EXPECT_NEAR(m.Value(99), 10.0, 1e-6);
}

} // namespace
