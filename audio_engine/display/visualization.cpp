/*
 * Mixes the given samples to mono, derives a decibel spectrum from them, and draws either one into
 * an off-screen bitmap that is then copied to the control. SetArray fills FMono and runs Analyse,
 * which fills FLevels; changing the window size or type runs Analyse again on the kept samples.
 * Paint and MouseMove only read these results, and both take their geometry from GraphRect and
 * their spectrum values from LevelAtColumn, so the reported level matches the column drawn.
 */
#include "audio_engine/display/visualization.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor BackColor = 0x000000;
constexpr TColor GridColor = 0x404040;
constexpr TColor TraceColor = 0x40FF40;

TColor Rgb(Integer r, Integer g, Integer b)
{
    // Red sits in the low byte, so Rgb(255, 128, 0) gives 0x0080FF. Clamping stops an out-of-range
    // component from spilling into its neighbour's bits.
    return TColor(std::clamp(r, 0, 255) | (std::clamp(g, 0, 255) << 8)
                  | (std::clamp(b, 0, 255) << 16));
}

/// Colour of a bar's pixel `t` of the way up (0 bottom, 1 top of the graph) in a style.
TColor BarColor(Integer style, double t)
{
    switch (style) {
    case 3: // red at the bottom to yellow at the top
        return Rgb(255, Integer(255 * t), 0);
    case 4: // pale blue glass
        return Rgb(90, 140, 200);
    case 5: // dark to bright green
        return Rgb(Integer(60 * t), Integer(80 + 175 * t), Integer(40 * t));
    default:
        return TraceColor;
    }
}

} // namespace

TAudioVisualization2::TAudioVisualization2(TComponent *AOwner)
    : TCustomControl(AOwner)
    , FBuffer(new TBitmap(1, 1, pf32bit))
{
    // Paint covers the whole client rectangle, so nothing behind the control has to be drawn
    // first.
    FControlStyle.Include(csOpaque);
    SetBounds(0, 0, 542, 230);
}

TAudioVisualization2::~TAudioVisualization2() = default;

void TAudioVisualization2::SetVisType(Integer type)
{
    FVisType = type >= 0 && type <= 5 ? type : 0;
    Invalidate();
}

void TAudioVisualization2::SetWindowArraySize(Integer size)
{
    const Integer sizes[] = {256, 1024, 4096};
    Integer best = sizes[0];
    for (const Integer s : sizes) {
        // The strict comparison lets the smaller size win a tie: 640 is 384 away from both 256 and
        // 1024 and becomes 256.
        if (std::abs(s - size) < std::abs(best - size)) {
            best = s;
        }
    }
    if (best != FWindowSize) {
        FWindowSize = best;
        Analyse();
        Invalidate();
    }
}

void TAudioVisualization2::SetWindowFFTType(Integer type)
{
    if (type != FFftType) {
        FFftType = type;
        Analyse();
        Invalidate();
    }
}

void TAudioVisualization2::SetFont(const TAudioFont &font)
{
    FFont = font;
    Invalidate();
}

void TAudioVisualization2::SetArray(const TSampleArray &samples)
{
    const Integer channels = std::max(samples.Channels(), 1);
    // The fallback also keeps the rate positive, which Paint relies on when it divides by half the
    // rate.
    FRate = samples.SampleRate() > 0 ? samples.SampleRate() : 44100;
    // Integer division drops an incomplete last frame, so the loop below never reads past the
    // array.
    const std::size_t frames = samples.Count() / std::size_t(channels);
    FMono.assign(frames, 0.0f);
    const float *data = samples.Data();
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (Integer c = 0; c < channels; ++c) {
            sum += data[f * std::size_t(channels) + std::size_t(c)];
        }
        // Averaging instead of summing keeps the mix within the range of its channels; channels in
        // opposite phase cancel out.
        FMono[f] = sum / float(channels);
    }
    Analyse();
    Invalidate();
}

void TAudioVisualization2::Analyse()
{
    // Must mirror the mapping in the TSpectrumFft constructor. Comparing the raw type would make a
    // value such as 7 differ from the stored window 0 every time and rebuild the FFT on each call.
    const Integer window = FFftType >= 0 && FFftType <= 3 ? FFftType : 0;
    if (!FFft || FFft->Size() != FWindowSize || FFft->Window() != window) {
        FFft = std::make_unique<TSpectrumFft>(FWindowSize, FFftType);
    }
    const std::size_t n = std::size_t(FWindowSize);
    // Two windows' worth (zero-padded when shorter); their powers are averaged.
    std::vector<float> input(2 * n, 0.0f);
    // Only the first two windows of the array reach the spectrum: at size 1024 that is 2048
    // samples, and later ones affect just the oscilloscope view.
    std::copy_n(FMono.begin(), std::min(FMono.size(), input.size()), input.begin());
    std::vector<double> power(n / 2 + 1, 0.0);
    std::vector<float> levels;
    for (std::size_t half = 0; half < 2; ++half) {
        FFft->Levels(input.data() + half * n, 1, levels);
        for (std::size_t k = 0; k < power.size(); ++k) {
            // Levels go back to power before averaging, because a mean of decibels would
            // understate a sound present in one half. With 0 dB in one half and -200 dB in the
            // other the power is 0.5, or about -3 dB, not -100.
            power[k] += std::pow(10.0, levels[k] / 10.0) / 2.0;
        }
    }
    FLevels.resize(power.size());
    for (std::size_t k = 0; k < power.size(); ++k) {
        FLevels[k]
            = power[k] > 1e-20 ? std::max(float(10.0 * std::log10(power[k])), FloorDb) : FloorDb;
    }
}

TRect TAudioVisualization2::GraphRect()
{
    const TRect c = ClientRect();
    // The label font has to be set before measuring, since the strip under the graph is one text
    // line plus 2 pixels. MouseMove also comes through here, so it gets the same graph as Paint.
    TCanvas *canvas = FBuffer->Canvas();
    canvas->Font()->SetName(FFont.Name);
    canvas->Font()->SetSize(FFont.Size > 0 ? FFont.Size : 7);
    const Integer th = canvas->TextHeight(QStringLiteral("0"));
    return TRect{c.Left, c.Top, c.Right, std::max(c.Top, c.Bottom - th - 2)};
}

Integer TAudioVisualization2::YOfDb(float db, const TRect &g) const
{
    // The floor lands on the last row, Bottom - 1, and 0 dB on Top. In a graph 201 pixels high,
    // -50 dB gives t = 0.5 and a row 100 pixels above the last.
    const double t = std::clamp((db - FloorDb) / -FloorDb, 0.0f, 1.0f);
    return g.Bottom - 1 - Integer(std::lround(t * (g.Height() - 1)));
}

float TAudioVisualization2::LevelAtColumn(Integer x, Integer width) const
{
    if (FLevels.empty() || width <= 0) {
        return FloorDb;
    }
    const Integer bins = Integer(FLevels.size()) - 1;
    const Integer a = x * bins / width;
    // At least one bin is taken even when columns outnumber bins. With 512 bins, column 1 of 256
    // covers bins 2 and 3 and shows the louder, so narrow peaks survive; column 3 of 1024 reads
    // bin 1 alone.
    const Integer b = std::max(a + 1, (x + 1) * bins / width);
    float level = FloorDb;
    for (Integer k = a; k < b && k <= bins; ++k) {
        level = std::max(level, FLevels[std::size_t(k)]);
    }
    return level;
}

void TAudioVisualization2::Paint()
{
    // Lines and bars go straight into the buffer's pixels; only the labels use its canvas.
    const TRect client = ClientRect();
    if (client.IsEmpty()) {
        return;
    }
    FitBitmap(*FBuffer, client.Width(), client.Height());
    const TRect g = GraphRect();
    const Integer w = g.Width();
    {
        // The enclosing block ends the view's lifetime before the canvas writes labels into the
        // same bitmap.
        TPixelView view(*FBuffer);
        view.Fill(client, PixelOf(BackColor));
        // Four lines at fifths of the height; in the spectrum views, which span 100 dB, they lie
        // about 20 dB apart.
        for (Integer k = 1; k < 5; ++k) {
            view.HLine(g.Left, g.Right - 1, g.Top + g.Height() * k / 5, PixelOf(GridColor));
        }
        const TPixel trace = PixelOf(TraceColor);
        if (FVisType == 0) {
            // The trace of the array across the width, full scale at the graph's edges.
            const Integer mid = g.Top + g.Height() / 2;
            view.HLine(g.Left, g.Right - 1, mid, PixelOf(GridColor));
            const std::size_t n = FMono.size();
            Integer py = mid;
            for (Integer x = 0; x < w && n > 0; ++x) {
                // Takes one sample per column without looking for peaks: with 1000 samples over
                // 250 columns, column 10 shows sample 40.
                const float v = FMono[std::min(n - 1, std::size_t(x) * n / std::size_t(w))];
                const Integer y
                    = mid - Integer(std::lround(std::clamp(v, -1.0f, 1.0f) * (g.Height() / 2 - 1)));
                // Each segment starts at the previous column's point to keep the trace connected;
                // the first column has none and draws a single point.
                view.Line(g.Left + std::max(x - 1, 0), x == 0 ? y : py, g.Left + x, y, trace);
                py = y;
            }
        } else {
            Integer py = 0;
            for (Integer x = 0; x < w; ++x) {
                const Integer top = YOfDb(LevelAtColumn(x, w), g);
                if (FVisType == 1) {
                    view.Line(
                        g.Left + std::max(x - 1, 0), x == 0 ? top : py, g.Left + x, top, trace);
                    py = top;
                    continue;
                }
                // A bar at the floor still gets one pixel, as top is then Bottom - 1.
                for (Integer y = g.Bottom - 1; y >= top; --y) {
                    // Measured against the graph, not the bar, so a given height has the same
                    // colour in every column.
                    const double t
                        = g.Height() > 1 ? double(g.Bottom - 1 - y) / (g.Height() - 1) : 0.0;
                    TColor color = BarColor(FVisType, t);
                    if (FVisType == 4 && y <= top + 1) {
                        color = Rgb(220, 240, 255);
                    }
                    view.Put(g.Left + x, y, PixelOf(color));
                }
            }
        }
    }
    TCanvas *canvas = FBuffer->Canvas();
    canvas->Font()->SetName(FFont.Name);
    canvas->Font()->SetSize(FFont.Size > 0 ? FFont.Size : 7);
    canvas->Font()->SetColor(FFont.Color);
    // A clear brush keeps the text from painting a box behind itself; the solid style is restored
    // after the labels.
    canvas->Brush()->SetStyle(bsClear);
    if (FVisType == 0) {
        canvas->TextOut(g.Left + 2, g.Bottom + 1, QStringLiteral("0 smpl"));
        const QString end = QStringLiteral("%1 smpl").arg(FMono.size());
        canvas->TextOut(g.Right - canvas->TextWidth(end) - 2, g.Bottom + 1, end);
    } else {
        // Frequency labels every kilohertz step that fits.
        const double nyquist = FRate / 2.0;
        const Integer labelWidth = canvas->TextWidth(QStringLiteral("20000 Hz")) + 8;
        const Integer labels = std::max(1, w / std::max(labelWidth, 1));
        // Rounds up to whole kilohertz so labels do not crowd. At 44100 Hz with room for 6 labels,
        // 22050 / 6 is 3675, which becomes a step of 4000 Hz.
        const double step = std::max(1000.0, std::ceil(nyquist / labels / 1000.0) * 1000.0);
        for (double f = 0; f <= nyquist; f += step) {
            const Integer x = g.Left + Integer(std::lround(f / nyquist * (w - 1)));
            const QString text = QStringLiteral("%1 Hz").arg(qint64(f));
            // A label that would run past the right edge is left out rather than cut off.
            if (x + canvas->TextWidth(text) <= client.Right) {
                canvas->TextOut(x + 1, g.Bottom + 1, text);
            }
        }
        canvas->TextOut(g.Left + 2, g.Top + 1, QStringLiteral("0 dB"));
    }
    canvas->Brush()->SetStyle(bsSolid);
    Canvas()->Draw(0, 0, FBuffer.get());
}

void TAudioVisualization2::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (FEvents == nullptr) {
        return;
    }
    const TRect g = GraphRect();
    const Integer w = std::max(g.Width(), 1);
    // Positions beside the graph report its nearest edge column, which also keeps the lookups
    // below in range.
    const Integer x = std::clamp(X - g.Left, 0, w - 1);
    Integer xValue = 0;
    Integer yValue = 0;
    if (FVisType == 0) {
        const std::size_t n = FMono.size();
        xValue = Integer(std::size_t(x) * n / std::size_t(w));
        // The level comes from the single sample under the mouse, so 0.5 reports -6 dB. The 1e-5
        // limit equals the -100 dB floor and keeps zero out of the logarithm.
        const float v = n > 0 ? std::abs(FMono[std::min(n - 1, std::size_t(xValue))]) : 0.0f;
        yValue
            = Integer(std::lround(v > 1e-5f ? std::max(20.0f * std::log10(v), FloorDb) : FloorDb));
    } else {
        // Dividing by w - 1 puts half the rate exactly on the last column, matching the placement
        // of the frequency labels in Paint.
        xValue = Integer(std::lround(double(x) / std::max(w - 1, 1) * FRate / 2.0));
        yValue = Integer(std::lround(LevelAtColumn(x, w)));
    }
    FEvents->OnMouseMove(X, Y, xValue, yValue);
}
