#pragma once

// How the audio components pass blocks of audio to each other: a subject (a source of blocks)
// notifies the observers attached to it with each block, and publishes the blocks' format.
// A component implements the interfaces through an owned TdeAudioSubject or TdeAudioObserver.

#include "audio_io/conversion/wave_format.h"
#include "platform/fw/base_exception.h"
#include "platform/fw/events.h"

#include <vector>

class IdeAudioObserver;

class IdeAudioSubject
{
public:
    virtual ~IdeAudioSubject() = default;
    /// Appends (the same observer may be attached twice).
    virtual void Attach(IdeAudioObserver *Observer) = 0;
    /// Removes the first entry of the observer.
    virtual void Detach(IdeAudioObserver *Observer) = 0;
    virtual TdeWaveFormat *GetFormat() = 0;
};

class IdeAudioObserver
{
public:
    virtual ~IdeAudioObserver() = default;
    virtual void DataReceived(IdeAudioSubject *Subject, const void *Data, Integer Size) = 0;
};

/// Decides whether an observer's exception ends the notification (RaiseException stays true).
using TObserverErrorEvent = TMethod<void(
    IdeAudioSubject *Sender, IdeAudioObserver *Observer, Exception &E, bool &RaiseException)>;

class TdeAudioSubject
    : public TComponent
    , public IdeAudioSubject
{
    FW_CLASS(TdeAudioSubject, TComponent)

public:
    using TConstructorArgs = TCtorArgs<>;
    /// The owner is the source; Format (the owner's) is the published format. Neither is null.
    TdeAudioSubject(TComponent *AOwner, TdeWaveFormat *Format);

    void Attach(IdeAudioObserver *Observer) override;
    void Detach(IdeAudioObserver *Observer) override;
    TdeWaveFormat *GetFormat() override { return FFormat; }

    /// Calls every attached observer with (Subject, Data, Size) in order. An observer that
    /// detaches itself meanwhile does not make the next one be skipped. An Exception from an
    /// observer goes to OnObserverError and is raised again unless the hook says otherwise.
    void Notify(IdeAudioSubject *Subject, const void *Data, Integer Size);

    Integer ObserverCount() const { return static_cast<Integer>(FObservers.size()); }

    TObserverErrorEvent OnObserverError;

private:
    TdeWaveFormat *FFormat;
    std::vector<IdeAudioObserver *> FObservers;
};

/// Receives the blocks of the component set as AudioSource and hands them to DataHook.
class TdeAudioObserver
    : public TComponent
    , public IdeAudioObserver
{
    FW_CLASS(TdeAudioObserver, TComponent)

public:
    using TConstructorArgs = TCtorArgs<>;
    using TDataHook = TMethod<void(IdeAudioSubject *Subject, const void *Data, Integer Size)>;

    explicit TdeAudioObserver(TComponent *AOwner);
    ~TdeAudioObserver() override;

    TComponent *AudioSource() const { return FAudioSource; }
    /// Detaches from the previous source and attaches to the new one's subject. Raises
    /// EACMError for the owner itself ("Component cannot observe itself.") and for a component
    /// that is no subject ("The selected component is not an audio subject.").
    void SetAudioSource(TComponent *Value);

    void DataReceived(IdeAudioSubject *Subject, const void *Data, Integer Size) override;

    TDataHook DataHook;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    TComponent *FAudioSource = nullptr;
};
