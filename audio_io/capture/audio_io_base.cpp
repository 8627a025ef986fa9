/*
 * Carries an audio device through opening and closing. SetActive routes to Open and Close, which
 * put the event calls around the derived class's DoOpen and DoClose and empty the buffer pool.
 * FActive changes only after the derived step has returned, so an exception from that step leaves
 * the previous state standing.
 */
#include "audio_io/capture/audio_io_base.h"

#include "audio_io/conversion/acm_errors.h"
#include "platform/win/window_core.h"

TdeAudioIO::TdeAudioIO(TComponent *AOwner)
    : TComponent(AOwner)
{
    FWindow = AllocateHWnd([this](TMessage &Message) { WndProc(Message); });
}

TdeAudioIO::~TdeAudioIO()
{
    ShutDown();
}

void TdeAudioIO::ShutDown()
{
    SetActive(false);
    DeallocateHWnd(FWindow);
    FWindow = nullptr;
    FPool.FreeBuffers();
}

void TdeAudioIO::SetActive(bool Value)
{
    if (Value == FActive) {
        return;
    }
    if (Value) {
        Open();
    } else {
        Close();
    }
}

void TdeAudioIO::Open()
{
    if (FActive) {
        return;
    }
    FPool.FreeBuffers();
    if (BeforeOpen.Assigned()) {
        BeforeOpen(this);
    }
    DoOpen();
    FActive = true;
    if (AfterOpen.Assigned()) {
        AfterOpen(this);
    }
}

void TdeAudioIO::Close()
{
    if (!FActive) {
        return;
    }
    if (BeforeClose.Assigned()) {
        BeforeClose(this);
    }
    DoClose();
    // The blocks go only after DoClose has returned, so they stay valid while the device is
    // closing.
    FPool.FreeBuffers();
    FActive = false;
    if (AfterClose.Assigned()) {
        AfterClose(this);
    }
}

void TdeAudioIO::SetBufferCount(Byte Value)
{
    if (Value < 2) {
        throw EACMAudioIOError(QStringLiteral("Invalid input buffer size."));
    }
    FBufferCount = Value;
}

void TdeAudioIO::Loaded()
{
    TComponent::Loaded();
    if (AutoOpen && !IsDesigning()) {
        SetActive(true);
    }
}
