/*
 * Delivers audio blocks from a source component to its observers. TdeAudioSubject keeps the
 * attached observers as plain pointers it does not own, and Notify calls them one after the other.
 * TdeAudioObserver forms the other end: SetAudioSource ties it to a source, and DataReceived
 * forwards to DataHook.
 */
#include "audio_io/conversion/audio_subject.h"

#include "audio_io/conversion/acm_errors.h"

#include <algorithm>

TdeAudioSubject::TdeAudioSubject(TComponent *AOwner, TdeWaveFormat *Format)
    : TComponent(AOwner)
    , FFormat(Format)
{
    Q_ASSERT(AOwner != nullptr && Format != nullptr);
}

void TdeAudioSubject::Attach(IdeAudioObserver *Observer)
{
    FObservers.push_back(Observer);
}

void TdeAudioSubject::Detach(IdeAudioObserver *Observer)
{
    const auto found = std::find(FObservers.begin(), FObservers.end(), Observer);
    if (found != FObservers.end()) {
        FObservers.erase(found);
    }
}

void TdeAudioSubject::Notify(IdeAudioSubject *Subject, const void *Data, Integer Size)
{
    std::size_t index = 0;
    while (index < FObservers.size()) {
        IdeAudioObserver *observer = FObservers[index];
        // Moves on only when the observer is still where it was.
        const auto advance = [&] {
            // If X in the list X, Y, Z detaches itself, Y moves to index 0. The entry there is no
            // longer X, so index stays 0 and Y is called next.
            if (index < FObservers.size() && FObservers[index] == observer) {
                ++index;
            }
        };
        try {
            observer->DataReceived(Subject, Data, Size);
        } catch (Exception &e) {
            bool raise = true;
            if (OnObserverError.Assigned()) {
                OnObserverError(this, observer, e, raise);
            }
            if (raise) {
                // Leaves the loop, so the observers further down the list do not receive this
                // block.
                throw;
            }
        }
        advance();
    }
}

TdeAudioObserver::TdeAudioObserver(TComponent *AOwner)
    : TComponent(AOwner)
{
    Q_ASSERT(AOwner != nullptr);
}

TdeAudioObserver::~TdeAudioObserver()
{
    SetAudioSource(nullptr);
}

void TdeAudioObserver::SetAudioSource(TComponent *Value)
{
    if (Value != nullptr && Value == Owner()) {
        throw EACMError(QStringLiteral("Component cannot observe itself."));
    }
    // Both checks come before the old source is released, so a rejected component leaves the
    // present connection as it was.
    auto *subject = dynamic_cast<IdeAudioSubject *>(Value);
    if (Value != nullptr && subject == nullptr) {
        throw EACMError(QStringLiteral("The selected component is not an audio subject."));
    }
    if (FAudioSource != nullptr) {
        // A source that announces its removal from its base class destructor is no longer a
        // subject by then; the cast gives null and there is nothing to detach from.
        if (auto *previous = dynamic_cast<IdeAudioSubject *>(FAudioSource)) {
            previous->Detach(this);
        }
        FAudioSource->RemoveFreeNotification(this);
    }
    FAudioSource = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
        subject->Attach(this);
    }
}

void TdeAudioObserver::DataReceived(IdeAudioSubject *Subject, const void *Data, Integer Size)
{
    if (DataHook.Assigned()) {
        DataHook(Subject, Data, Size);
    }
}

void TdeAudioObserver::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // The source is going away, so the pointer to it must be dropped before anything uses it
    // again.
    if (Operation == opRemove && AComponent == FAudioSource) {
        SetAudioSource(nullptr);
    }
}
