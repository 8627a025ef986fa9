#pragma once

// Wave input: a device fills the buffers queued with it, in queue order, and reports each full
// buffer with MM_WIM_DATA (wParam the handle, lParam the header) posted to the window given at
// open, so that the buffers are handed back on that window's thread whatever thread the device
// captures on.
//
// The devices come from the installed wave-input system: the sound card's default input through
// PortAudio; the scripted devices (QUILLON_AUDIO_INPUT: "tone" a tone, "silence", "none" no
// device at all, "fail" a device that cannot be opened); a silent device on the program's clock
// when the machine has no sound input, so that a window that meters the input still opens;
// or whatever a test installs with SetWaveInSystem.

#include "platform/win/audio/multimedia.h"

#include <QString>

#include <functional>
#include <memory>

class TWaveInHandle;
using HWAVEIN = TWaveInHandle *;

/// The device the system chooses, in place of a device number.
constexpr UINT WAVE_MAPPER = 0xFFFFFFFF;

constexpr DWORD CALLBACK_WINDOW = 0x00010000;
constexpr DWORD WAVE_MAPPED = 0x0004;

constexpr DWORD WHDR_DONE = 0x00000001;
constexpr DWORD WHDR_PREPARED = 0x00000002;
constexpr DWORD WHDR_INQUEUE = 0x00000010;

struct WAVEHDR
{
    char *lpData = nullptr;
    DWORD dwBufferLength = 0;
    DWORD dwBytesRecorded = 0;
    DWORD_PTR dwUser = 0;
    DWORD dwFlags = 0;
    DWORD dwLoops = 0;
    WAVEHDR *lpNext = nullptr;
    DWORD_PTR reserved = 0;
};

/// One capture device, opened for one format. Deliver takes bytes in that format; a device may
/// call it on a thread of its own until Stop returns.
class TWaveInDevice
{
public:
    using TDeliver = std::function<void(const Byte *data, std::size_t bytes)>;
    virtual ~TWaveInDevice() = default;
    /// MMSYSERR_NOERROR when the device takes the format, else the reason.
    virtual MMRESULT Open(const WAVEFORMATEX &format) = 0;
    virtual MMRESULT Start(TDeliver deliver) = 0;
    /// Once it returns nothing more is delivered; harmless when stopped.
    virtual void Stop() = 0;
};

class TWaveInSystem
{
public:
    virtual ~TWaveInSystem() = default;
    virtual UINT DeviceCount() = 0;
    virtual QString DeviceName(UINT device) = 0;
    /// A device for a number below DeviceCount, or for WAVE_MAPPER; null when there is none.
    virtual std::unique_ptr<TWaveInDevice> MakeDevice(UINT device) = 0;
};

/// The installed system (see above) and its slot (TReplaceableService's contract).
TWaveInSystem &WaveInSystem();
TWaveInSystem *SetWaveInSystem(TWaveInSystem *system);

UINT waveInGetNumDevs();

/// Only CALLBACK_WINDOW is supported (MMSYSERR_INVALFLAG otherwise). `device` is a number,
/// WAVE_MAPPER, or with WAVE_MAPPED a number whose device the system may convert for. A bad
/// number gives MMSYSERR_BADDEVICEID.
MMRESULT waveInOpen(HWAVEIN *handle,
                    UINT device,
                    const WAVEFORMATEX *format,
                    DWORD_PTR callback,
                    DWORD_PTR instance,
                    DWORD flags);
MMRESULT waveInPrepareHeader(HWAVEIN handle, WAVEHDR *header, UINT size);
/// WAVERR_STILLPLAYING while the header is queued.
MMRESULT waveInUnprepareHeader(HWAVEIN handle, WAVEHDR *header, UINT size);
/// WAVERR_UNPREPARED for a header not prepared; WAVERR_STILLPLAYING when already queued.
MMRESULT waveInAddBuffer(HWAVEIN handle, WAVEHDR *header, UINT size);
MMRESULT waveInStart(HWAVEIN handle);
MMRESULT waveInStop(HWAVEIN handle);
/// Stops the device and marks every queued header done. Unlike a sound card's driver it posts
/// nothing for them: the owner takes them back itself, and no message then names a header
/// that the owner may already have freed.
MMRESULT waveInReset(HWAVEIN handle);
/// WAVERR_STILLPLAYING while headers are queued.
MMRESULT waveInClose(HWAVEIN handle);
