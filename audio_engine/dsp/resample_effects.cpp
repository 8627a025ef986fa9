#include "audio_engine/dsp/resample_effects.h"

#include "audio_engine/dsp/dsp_math.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

using dsp::Clamped;

namespace {

// Far below ten percent the result is mostly the resampler's own filter, and ten times the
// length of a long document would not fit in memory; beyond a tenfold speed almost nothing
// audible is left.
constexpr double MinPercent = 10.0;
constexpr double MaxPercent = 1000.0;

// The tempo filter gives out what a frame holds only once the next frame arrives, so the frames
// are kept small: that bounds what a stream holds back at its end to a few milliseconds.
constexpr std::int64_t TempoPiece = 512;

int WholePercent(double percent)
{
    return static_cast<int>(std::lround(Clamped(percent, MinPercent, MaxPercent, 100.0)));
}

[[noreturn]] void Fail(const char *what)
{
    throw EAudioEffectError(QString::fromLatin1(what));
}

} // namespace

TTempoStretcher::TTempoStretcher(int channels, int sampleRate, double tempo)
    : FChannels(channels)
    , FSampleRate(sampleRate)
{
    FGraph = avfilter_graph_alloc();
    FOut = av_frame_alloc();
    if (FGraph == nullptr || FOut == nullptr) {
        avfilter_graph_free(&FGraph);
        av_frame_free(&FOut);
        Fail("The tempo filter could not be set up.");
    }
    // The graph runs in the caller's thread: a second thread would only add hand-over costs
    // for these block sizes.
    FGraph->nb_threads = 1;
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    char layoutName[64] = {};
    const bool described = av_channel_layout_describe(&layout, layoutName, sizeof layoutName) >= 0;
    av_channel_layout_uninit(&layout);
    const QByteArray sourceArgs
        = QStringLiteral("sample_rate=%1:sample_fmt=flt:channel_layout=%2:time_base=1/%1")
              .arg(sampleRate)
              .arg(QString::fromLatin1(layoutName))
              .toLatin1();
    bool ok = described
              && avfilter_graph_create_filter(&FSource,
                                              avfilter_get_by_name("abuffer"),
                                              "in",
                                              sourceArgs.constData(),
                                              nullptr,
                                              FGraph)
                     >= 0;
    ok = ok
         && avfilter_graph_create_filter(
                &FSink, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr, FGraph)
                >= 0;
    // One stage slows down by at most a factor of two; slower tempos chain stages. At low rates
    // the filter's window (a twenty-fourth of a second, rounded up to a power of two) is 128
    // frames or shorter, and a stage that speeds up more than about sixfold makes the library
    // abort: there faster tempos chain stages of at most four.
    const double fastest = sampleRate / 24 <= 128 ? 4.0 : 10.0;
    std::vector<double> factors;
    double rest = std::clamp(tempo, 0.1, 10.0);
    while (rest < 0.5) {
        factors.push_back(0.5);
        rest /= 0.5;
    }
    while (rest > fastest) {
        factors.push_back(fastest);
        rest /= fastest;
    }
    factors.push_back(rest);
    AVFilterContext *last = FSource;
    for (std::size_t stage = 0; ok && stage < factors.size(); ++stage) {
        AVFilterContext *next = nullptr;
        const QByteArray args = QByteArray("tempo=") + QByteArray::number(factors[stage], 'g', 17);
        const QByteArray name = QByteArray("tempo") + QByteArray::number(static_cast<int>(stage));
        ok = avfilter_graph_create_filter(&next,
                                          avfilter_get_by_name("atempo"),
                                          name.constData(),
                                          args.constData(),
                                          nullptr,
                                          FGraph)
                 >= 0
             && avfilter_link(last, 0, next, 0) >= 0;
        last = next;
    }
    AVFilterContext *format = nullptr;
    ok = ok
         && avfilter_graph_create_filter(&format,
                                         avfilter_get_by_name("aformat"),
                                         "format",
                                         "sample_fmts=flt",
                                         nullptr,
                                         FGraph)
                >= 0
         && avfilter_link(last, 0, format, 0) >= 0 && avfilter_link(format, 0, FSink, 0) >= 0
         && avfilter_graph_config(FGraph, nullptr) >= 0;
    if (!ok) {
        avfilter_graph_free(&FGraph);
        av_frame_free(&FOut);
        Fail("The tempo filter could not be set up.");
    }
}

TTempoStretcher::~TTempoStretcher()
{
    avfilter_graph_free(&FGraph);
    av_frame_free(&FOut);
}

void TTempoStretcher::Send(AVFrame *frame)
{
    const int sent = av_buffersrc_add_frame_flags(FSource, frame, 0);
    av_frame_free(&frame);
    if (sent < 0) {
        Fail("The tempo filter failed.");
    }
}

void TTempoStretcher::Drain(std::vector<float> &out)
{
    for (;;) {
        const int got = av_buffersink_get_frame(FSink, FOut);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) {
            return;
        }
        if (got < 0) {
            Fail("The tempo filter failed.");
        }
        const auto *data = reinterpret_cast<const float *>(FOut->data[0]);
        out.insert(out.end(), data, data + static_cast<std::size_t>(FOut->nb_samples) * FChannels);
        av_frame_unref(FOut);
    }
}

void TTempoStretcher::Push(const float *in, std::int64_t frames, std::vector<float> &out)
{
    for (std::int64_t done = 0; done < frames;) {
        const std::int64_t piece = std::min(frames - done, TempoPiece);
        AVFrame *frame = av_frame_alloc();
        if (frame == nullptr) {
            Fail("Out of memory.");
        }
        frame->format = AV_SAMPLE_FMT_FLT;
        frame->sample_rate = FSampleRate;
        av_channel_layout_default(&frame->ch_layout, FChannels);
        frame->nb_samples = static_cast<int>(piece);
        frame->pts = FPts;
        if (av_frame_get_buffer(frame, 0) < 0) {
            av_frame_free(&frame);
            Fail("Out of memory.");
        }
        std::memcpy(frame->data[0],
                    in + done * FChannels,
                    static_cast<std::size_t>(piece) * FChannels * sizeof(float));
        Send(frame);
        FPts += piece;
        done += piece;
        Drain(out);
    }
}

void TTempoStretcher::Flush(std::vector<float> &out)
{
    if (FFlushed) {
        return;
    }
    FFlushed = true;
    if (av_buffersrc_add_frame_flags(FSource, nullptr, 0) < 0) {
        Fail("The tempo filter failed.");
    }
    Drain(out);
}

TSpeedEffect::TSpeedEffect(const TDspFormat &format, double speedPercent)
    : TAudioEffect(format)
    , FPercent(WholePercent(speedPercent))
{
    const int g = std::gcd(FPercent, 100);
    if (FPercent != 100) {
        FResampler = std::make_unique<TResampler>(FFormat.Channels, FPercent / g, 100 / g);
    }
}

void TSpeedEffect::Process(float *, std::int64_t)
{
    Fail("The speed change works only through conversion.");
}

void TSpeedEffect::Convert(const float *in, std::int64_t frames, std::vector<float> &out)
{
    if (!FResampler) {
        out.insert(out.end(), in, in + frames * FFormat.Channels);
        return;
    }
    FResampler->Push(in, frames, out);
}

void TSpeedEffect::Flush(std::vector<float> &out)
{
    if (FResampler) {
        FResampler->Flush(out);
    }
}

std::int64_t TSpeedEffect::OutputFrames(std::int64_t inputFrames) const
{
    return (inputFrames * 100 + FPercent / 2) / FPercent;
}

TPitchEffect::TPitchEffect(const TDspFormat &format, double pitchPercent)
    : TAudioEffect(format)
    , FPercent(WholePercent(pitchPercent))
{
    // Stretch to percent/100 of the tempo (the length grows by 100/percent), then resample by the
    // pitch ratio 100/percent, which brings the length back.
    if (FPercent == 100) {
        return;
    }
    FStretcher
        = std::make_unique<TTempoStretcher>(FFormat.Channels, FFormat.SampleRate, FPercent / 100.0);
    const int g = std::gcd(FPercent, 100);
    FResampler = std::make_unique<TResampler>(FFormat.Channels, 100 / g, FPercent / g);
}

TPitchEffect::~TPitchEffect() = default;

void TPitchEffect::Process(float *, std::int64_t)
{
    Fail("The pitch change works only through conversion.");
}

void TPitchEffect::Convert(const float *in, std::int64_t frames, std::vector<float> &out)
{
    if (!FStretcher) {
        out.insert(out.end(), in, in + frames * FFormat.Channels);
        return;
    }
    FStretched.clear();
    FStretcher->Push(in, frames, FStretched);
    FResampler->Push(
        FStretched.data(), static_cast<std::int64_t>(FStretched.size()) / FFormat.Channels, out);
}

void TPitchEffect::Flush(std::vector<float> &out)
{
    if (!FStretcher) {
        return;
    }
    FStretched.clear();
    FStretcher->Flush(FStretched);
    FResampler->Push(
        FStretched.data(), static_cast<std::int64_t>(FStretched.size()) / FFormat.Channels, out);
    FResampler->Flush(out);
}

std::int64_t TPitchEffect::StreamDelay() const
{
    // The stretcher holds back up to about a quarter of a second (two seconds of 1000 Hz audio
    // at the slowest tempo), more or less with the signal: half a second, and never less than
    // 4096 frames, covers it twice.
    return FStretcher ? std::max<std::int64_t>(FFormat.SampleRate / 2, 4096) : 0;
}
