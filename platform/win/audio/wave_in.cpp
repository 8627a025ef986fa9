/*
 * Implements the waveIn calls on top of whichever wave-input system is installed. waveInOpen
 * checks the request, gets a device from the system and registers a new handle; the other handle
 * calls first look the handle up in that register. Prepared headers wait in the handle's queue,
 * the device's deliver function fills them in order, and each full one is posted to the owner's
 * window. The handle's Lock guards the queue and the header flags between the device's thread and
 * the callers. It must not be held while the device is being stopped, since stopping may wait for
 * a delivery that needs it.
 */
#include "platform/win/audio/wave_in.h"

#include "platform/win/audio/internal/default_wave_in.h"
#include "platform/win/message_queue.h"
#include "platform/win/replaceable_service.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>

// One open input: it owns its device, but only points to the headers in Queue, whose memory stays
// with the caller.
class TWaveInHandle
{
public:
    std::unique_ptr<TWaveInDevice> Device;
    HWND Window = nullptr;
    std::mutex Lock; // the queue is filled on the device's thread
    std::deque<WAVEHDR *> Queue;
    bool Started = false;

    /// Fills the queued headers in order and posts each full one to the window.
    void Deliver(const Byte *data, std::size_t bytes)
    {
        const std::lock_guard<std::mutex> guard(Lock);
        // A block may finish one header and run on into the next. With 600 of 1000 bytes recorded
        // and 700 arriving, 400 complete the first header and 300 start the second. A header of
        // length 0 takes nothing and is posted as full, so the loop still moves on.
        while (bytes > 0 && !Queue.empty()) {
            WAVEHDR *header = Queue.front();
            const std::size_t room = header->dwBufferLength - header->dwBytesRecorded;
            const std::size_t take = std::min(room, bytes);
            std::memcpy(header->lpData + header->dwBytesRecorded, data, take);
            header->dwBytesRecorded += static_cast<DWORD>(take);
            data += take;
            bytes -= take;
            if (header->dwBytesRecorded == header->dwBufferLength) {
                // The header leaves the queue and gets its final flags before the message goes
                // out, because the owner may act on it at once. Posting does not wait for the
                // window's thread, which may itself be waiting for Lock.
                Queue.pop_front();
                header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
                PostMessage(Window,
                            MM_WIM_DATA,
                            reinterpret_cast<WPARAM>(this),
                            reinterpret_cast<LPARAM>(header));
            }
        }
        // What finds no queued buffer is lost, as with a device whose owner is too slow.
    }
};

namespace {

std::mutex LiveLock;
std::set<HWAVEIN> LiveHandles;

// Compares the pointer without following it, so null or an unknown handle is answered with false.
bool IsLive(HWAVEIN handle)
{
    const std::lock_guard<std::mutex> guard(LiveLock);
    return LiveHandles.count(handle) != 0;
}

TReplaceableService<TWaveInSystem> &Slot()
{
    // Built at first use. Fetching the default system here does not yet make its choice between
    // sound card and script.
    static TReplaceableService<TWaveInSystem> slot{platform_internal::DefaultWaveInSystem()};
    return slot;
}

} // namespace

TWaveInSystem &WaveInSystem()
{
    return Slot().Get();
}

// Handles already open keep the device they were given; the new system serves later calls.
TWaveInSystem *SetWaveInSystem(TWaveInSystem *system)
{
    return Slot().Set(system);
}

UINT waveInGetNumDevs()
{
    return WaveInSystem().DeviceCount();
}

MMRESULT waveInOpen(HWAVEIN *handle,
                    UINT device,
                    const WAVEFORMATEX *format,
                    DWORD_PTR callback,
                    DWORD_PTR instance,
                    DWORD flags)
{
    (void)instance;
    if (handle == nullptr || format == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    *handle = nullptr;
    // The window flag is required, not just allowed: flags of 0 are refused as well as unknown
    // bits.
    if ((flags & ~(CALLBACK_WINDOW | WAVE_MAPPED)) != 0 || (flags & CALLBACK_WINDOW) == 0) {
        return MMSYSERR_INVALFLAG;
    }
    TWaveInSystem &system = WaveInSystem();
    if (device != WAVE_MAPPER && device >= system.DeviceCount()) {
        return MMSYSERR_BADDEVICEID;
    }
    if (format->wFormatTag != WAVE_FORMAT_PCM && format->wFormatTag != WAVE_FORMAT_IEEE_FLOAT) {
        return WAVERR_BADFORMAT;
    }
    // Devices count in whole frames, so the block align must match exactly: 2 channels of 16 bits
    // need 4. Zero channels, rate or depth would leave nothing to count or divide by.
    if (format->nChannels == 0 || format->nSamplesPerSec == 0 || format->wBitsPerSample == 0
        || format->wBitsPerSample % 8 != 0
        || format->nBlockAlign != format->nChannels * (format->wBitsPerSample / 8)) {
        return WAVERR_BADFORMAT;
    }
    auto opened = std::make_unique<TWaveInHandle>();
    opened->Device = system.MakeDevice(device);
    if (!opened->Device) {
        return MMSYSERR_BADDEVICEID;
    }
    // On a refusal the unique_ptr destroys the handle and its device, and the caller's handle
    // stays null.
    if (const MMRESULT result = opened->Device->Open(*format); result != MMSYSERR_NOERROR) {
        return result;
    }
    opened->Window = reinterpret_cast<HWND>(callback);
    *handle = opened.release();
    // Registered last, so the other calls accept the handle only once its device is open and its
    // window is set.
    const std::lock_guard<std::mutex> guard(LiveLock);
    LiveHandles.insert(*handle);
    return MMSYSERR_NOERROR;
}

MMRESULT waveInPrepareHeader(HWAVEIN handle, WAVEHDR *header, UINT size)
{
    if (!IsLive(handle)) {
        return MMSYSERR_INVALHANDLE;
    }
    if (header == nullptr || size < sizeof(WAVEHDR) || header->lpData == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    // Preparing only sets the flag that waveInAddBuffer asks for; the other flags stay as they
    // are.
    header->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveInUnprepareHeader(HWAVEIN handle, WAVEHDR *header, UINT size)
{
    if (!IsLive(handle)) {
        return MMSYSERR_INVALHANDLE;
    }
    if (header == nullptr || size < sizeof(WAVEHDR)) {
        return MMSYSERR_INVALPARAM;
    }
    // Deliver changes the same flags on the device's thread, so they are read and written under
    // the lock.
    const std::lock_guard<std::mutex> guard(handle->Lock);
    if ((header->dwFlags & WHDR_INQUEUE) != 0) {
        return WAVERR_STILLPLAYING;
    }
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveInAddBuffer(HWAVEIN handle, WAVEHDR *header, UINT size)
{
    if (!IsLive(handle)) {
        return MMSYSERR_INVALHANDLE;
    }
    if (header == nullptr || size < sizeof(WAVEHDR)) {
        return MMSYSERR_INVALPARAM;
    }
    const std::lock_guard<std::mutex> guard(handle->Lock);
    if ((header->dwFlags & WHDR_PREPARED) == 0) {
        return WAVERR_UNPREPARED;
    }
    // Keeps a header from standing in the queue twice, where it would be filled and posted again
    // after its owner had taken it back.
    if ((header->dwFlags & WHDR_INQUEUE) != 0) {
        return WAVERR_STILLPLAYING;
    }
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    // A reused header starts empty; with the old count it would have no room and be posted without
    // new data.
    header->dwBytesRecorded = 0;
    handle->Queue.push_back(header);
    return MMSYSERR_NOERROR;
}

MMRESULT waveInStart(HWAVEIN handle)
{
    if (!IsLive(handle)) {
        return MMSYSERR_INVALHANDLE;
    }
    // A second start does nothing, since starting the device again would restart its capture or
    // script.
    if (handle->Started) {
        return MMSYSERR_NOERROR;
    }
    // The deliver function holds the bare handle, so the device must be stopped before the handle
    // is deleted, as waveInClose does.
    const MMRESULT result = handle->Device->Start(
        [handle](const Byte *data, std::size_t bytes) { handle->Deliver(data, bytes); });
    handle->Started = result == MMSYSERR_NOERROR;
    return result;
}

MMRESULT waveInStop(HWAVEIN handle)
{
    if (!IsLive(handle)) {
        return MMSYSERR_INVALHANDLE;
    }
    // The queue is left alone: a partly filled header keeps its bytes and is filled further after
    // the next waveInStart.
    handle->Device->Stop();
    handle->Started = false;
    return MMSYSERR_NOERROR;
}

MMRESULT waveInReset(HWAVEIN handle)
{
    if (!IsLive(handle)) {
        return MMSYSERR_INVALHANDLE;
    }
    // Stopped before Lock is taken, because a delivery in progress may need the lock to finish.
    // Afterwards no device thread touches the queue.
    handle->Device->Stop();
    handle->Started = false;
    const std::lock_guard<std::mutex> guard(handle->Lock);
    for (WAVEHDR *header : handle->Queue) {
        // dwBytesRecorded is kept, so the owner can see how much of a partly filled header is
        // valid.
        header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    }
    handle->Queue.clear();
    return MMSYSERR_NOERROR;
}

MMRESULT waveInClose(HWAVEIN handle)
{
    if (!IsLive(handle)) {
        return MMSYSERR_INVALHANDLE;
    }
    {
        // The block releases Lock before the device is stopped. A caller with headers still queued
        // has to call waveInReset first.
        const std::lock_guard<std::mutex> guard(handle->Lock);
        if (!handle->Queue.empty()) {
            return WAVERR_STILLPLAYING;
        }
    }
    handle->Device->Stop();
    {
        const std::lock_guard<std::mutex> guard(LiveLock);
        // The handle leaves the register before it is deleted, so the register does not list a
        // destroyed handle.
        LiveHandles.erase(handle);
    }
    delete handle;
    return MMSYSERR_NOERROR;
}
