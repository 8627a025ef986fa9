#pragma once

// The base of the audio devices: open and close with their events, the buffer pool, the
// capture format and the hidden window that receives the device's messages.

#include "audio_io/capture/buffer_pool.h"
#include "audio_io/conversion/wave_format.h"
#include "platform/fw/events.h"
#include "platform/win/messages.h"

class TdeAudioIO : public TComponent
{
    FW_CLASS(TdeAudioIO, TComponent)

public:
    explicit TdeAudioIO(TComponent *AOwner);
    ~TdeAudioIO() override;

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    /// BeforeOpen, DoOpen, AfterOpen; nothing when active. A failing DoOpen leaves it closed.
    void Open();
    /// BeforeClose, DoClose, the pool freed, AfterClose; nothing when closed.
    void Close();

    bool AutoOpen = true;
    Byte BufferCount() const { return FBufferCount; }
    /// Below 2 raises EACMAudioIOError "Invalid input buffer size."; takes effect at the next
    /// open.
    virtual void SetBufferCount(Byte Value);
    TdeWaveFormat *Format() { return &FFormat; }
    void SetFormat(TdeWaveFormat *Value) { FFormat.Assign(Value); }
    HWND WindowHandle() const { return FWindow; }

    /// Opens when AutoOpen is set (after the owning form has been built).
    void Loaded() override;

    TAudioBufferPool &Pool() { return FPool; }

    TNotifyEvent BeforeOpen;
    TNotifyEvent AfterOpen;
    TNotifyEvent BeforeClose;
    TNotifyEvent AfterClose;

protected:
    virtual void DoOpen() = 0;
    virtual void DoClose() = 0;
    /// The hidden window's procedure.
    virtual void WndProc(TMessage &Message) { (void)Message; }
    /// Closes the device and the window; the most derived destructor runs it, while the
    /// device's own parts still exist.
    void ShutDown();

private:
    bool FActive = false;
    Byte FBufferCount = 4;
    TdeWaveFormat FFormat;
    HWND FWindow = nullptr;
    TAudioBufferPool FPool;
};
