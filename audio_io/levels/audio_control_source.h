#pragma once

// The level source between an audio source and level displays: converts every block of the
// observed source to 16-bit stereo at 48000 Hz, keeps the block's two channels and their
// peaks, passes the converted block on to its own observers and raises OnDataChanged.

#include "audio_io/conversion/audio_convertor.h"

#include <vector>

class TdeAudioControlSource
    : public TComponent
    , public IdeAudioSubject
{
    FW_CLASS(TdeAudioControlSource, TComponent)

public:
    static constexpr DWORD OutputRate = 48000;

    explicit TdeAudioControlSource(TComponent *AOwner);
    ~TdeAudioControlSource() override;

    TComponent *AudioSource() const { return FObserver->AudioSource(); }
    void SetAudioSource(TComponent *Value) { FObserver->SetAudioSource(Value); }

    /// The largest magnitude of the last block's left and right samples, 0..32767 (a sample of
    /// -32768 counts as 32767).
    Word LeftPeak() const { return FLeftPeak; }
    Word RightPeak() const { return FRightPeak; }
    Integer FrameCount() const { return FFrameCount; }
    /// The last block's channels (FrameCount() samples are valid).
    const std::vector<std::int16_t> &LeftSamples() const { return FLeftSamples; }
    const std::vector<std::int16_t> &RightSamples() const { return FRightSamples; }

    void Attach(IdeAudioObserver *Observer) override { FSubject->Attach(Observer); }
    void Detach(IdeAudioObserver *Observer) override { FSubject->Detach(Observer); }
    TdeWaveFormat *GetFormat() override { return FConvertor->FormatOut(); }

    TNotifyEvent OnDataChanged;
    TObserverErrorEvent OnObserverError;

protected:
    virtual void DataReceived(IdeAudioSubject *Subject, const void *Data, Integer Size);
    /// Publishes the converted block and raises OnDataChanged.
    virtual void DataChanged();
    virtual void DoObserverError(IdeAudioSubject *Sender,
                                 IdeAudioObserver *Observer,
                                 Exception &E,
                                 bool &RaiseException);

private:
    /// Splits the interleaved 16-bit stereo block and measures its peaks.
    void Measure(const void *Data, Integer Size);

    TdeAudioConvertor *FConvertor;
    TdeAudioObserver *FObserver;
    TdeAudioSubject *FSubject;
    Word FLeftPeak = 0;
    Word FRightPeak = 0;
    Integer FFrameCount = 0;
    std::vector<std::int16_t> FLeftSamples;
    std::vector<std::int16_t> FRightSamples;
};
