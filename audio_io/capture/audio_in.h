#pragma once

// Wave input: captures from the platform's wave-input device into a set of buffers queued with
// it, and hands every filled buffer, on the thread that made the component, first to the
// attached observers and then to OnAudioRecorded, before queueing it again.

#include "audio_io/capture/audio_io_base.h"
#include "audio_io/conversion/audio_subject.h"
#include "platform/win/audio/wave_in.h"

#include <vector>

using TBufferEvent = TMethod<void(TObject *Sender, const void *AudioData, Integer AudioDataSize)>;

class TdeAbstractAudioIn
    : public TdeAudioIO
    , public IdeAudioSubject
{
    FW_CLASS(TdeAbstractAudioIn, TdeAudioIO)

public:
    explicit TdeAbstractAudioIn(TComponent *AOwner);

    void Attach(IdeAudioObserver *Observer) override { FSubject->Attach(Observer); }
    void Detach(IdeAudioObserver *Observer) override { FSubject->Detach(Observer); }
    TdeWaveFormat *GetFormat() override { return Format(); }

    bool AutoAdjustBufferSize = true;
    TObserverErrorEvent OnObserverError;

protected:
    virtual void DoObserverError(IdeAudioSubject *Sender,
                                 IdeAudioObserver *Observer,
                                 Exception &E,
                                 bool &RaiseException);
    TdeAudioSubject &Subject() { return *FSubject; }

private:
    TdeAudioSubject *FSubject;
};

class TdeCustomAudioIn : public TdeAbstractAudioIn
{
    FW_CLASS(TdeCustomAudioIn, TdeAbstractAudioIn)

public:
    /// The device number that names the system's choice of device.
    static constexpr Byte WaveMapperId = 255;

    explicit TdeCustomAudioIn(TComponent *AOwner);
    ~TdeCustomAudioIn() override;

    Cardinal BufferSize() const { return FBufferSize; }
    /// EACMAudioIOError "Cannot perform this action while active." while active.
    void SetBufferSize(Cardinal Value);
    Byte DeviceId = WaveMapperId;
    /// The buffers now with the device or being delivered.
    Integer QueuedCount() const { return static_cast<Integer>(FQueued.size()); }

    TBufferEvent OnAudioRecorded;

protected:
    void DoOpen() override;
    void DoClose() override;
    void WndProc(TMessage &Message) override;
    /// The observers, then OnAudioRecorded.
    virtual void DoAudioRecorded(const void *Data, Integer Size);

private:
    void AddBuffer();
    void BufferDone(WAVEHDR *Header);
    /// Queues the header again with the device.
    void Requeue(WAVEHDR *Header);
    void ReleaseHeader(WAVEHDR *Header);
    void CheckInResult(MMRESULT Code, const QString &Context);

    Cardinal FBufferSize = 22050;
    HWAVEIN FHandle = nullptr;
    std::vector<WAVEHDR *> FQueued;
};

class TdeAudioIn : public TdeCustomAudioIn
{
    FW_CLASS(TdeAudioIn, TdeCustomAudioIn)

public:
    using TdeCustomAudioIn::TdeCustomAudioIn;
};
