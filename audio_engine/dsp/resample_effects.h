#pragma once

// Effects that change the length of the audio: the speed change (resampling: length and pitch
// change together) and the pitch change (a tempo stretch that keeps the pitch, then resampling,
// so that the length is kept and the pitch moves).

#include "audio_engine/dsp/audio_effect.h"
#include "audio_engine/dsp/resampler.h"

#include <memory>

struct AVFilterGraph;
struct AVFilterContext;
struct AVFrame;

/// Streaming tempo stretch (pitch kept) by a factor in [0.1, 10]: 2 plays twice as fast.
class TTempoStretcher
{
public:
    TTempoStretcher(int channels, int sampleRate, double tempo);
    ~TTempoStretcher();
    TTempoStretcher(const TTempoStretcher &) = delete;
    TTempoStretcher &operator=(const TTempoStretcher &) = delete;

    void Push(const float *in, std::int64_t frames, std::vector<float> &out);
    void Flush(std::vector<float> &out);

private:
    void Send(AVFrame *frame);
    void Drain(std::vector<float> &out);

    AVFilterGraph *FGraph = nullptr;
    AVFilterContext *FSource = nullptr;
    AVFilterContext *FSink = nullptr;
    AVFrame *FOut = nullptr;
    int FChannels;
    int FSampleRate;
    std::int64_t FPts = 0;
    bool FFlushed = false;
};

/// Speed in percent (100 unchanged, 200 twice as fast and an octave up, half the length).
class TSpeedEffect : public TAudioEffect
{
public:
    TSpeedEffect(const TDspFormat &format, double speedPercent);
    bool ChangesLength() const override { return true; }
    void Process(float *samples, std::int64_t frames) override;
    void Convert(const float *in, std::int64_t frames, std::vector<float> &out) override;
    void Flush(std::vector<float> &out) override;
    std::int64_t OutputFrames(std::int64_t inputFrames) const override;

private:
    int FPercent;
    std::unique_ptr<TResampler> FResampler;
};

/// Pitch in percent, inverted: the pitch is multiplied by 100/percent ("60" sounds higher,
/// "170" lower); the length is kept.
class TPitchEffect : public TAudioEffect
{
public:
    TPitchEffect(const TDspFormat &format, double pitchPercent);
    ~TPitchEffect() override;
    bool ChangesLength() const override { return true; }
    void Process(float *samples, std::int64_t frames) override;
    void Convert(const float *in, std::int64_t frames, std::vector<float> &out) override;
    void Flush(std::vector<float> &out) override;
    std::int64_t StreamDelay() const override;

private:
    int FPercent;
    std::unique_ptr<TTempoStretcher> FStretcher;
    std::unique_ptr<TResampler> FResampler;
    std::vector<float> FStretched;
};
