/*
 * Records from a wave-input device whose messages arrive at this component's window, with a set of
 * buffers that circulate: queued, filled, delivered and queued again. FQueued lists a header from
 * its creation until its release, also during delivery, and so decides whether a pointer in a
 * message still means anything. Opening fills the list before capture starts; closing resets the
 * device, empties the list and only then closes the handle.
 */
#include "audio_io/capture/audio_in.h"

#include "audio_io/conversion/acm_errors.h"
#include "platform/fw/scope_guards.h"

#include <algorithm>
#include <cstring>

namespace {

const QString SOpenContext = QStringLiteral("Error opening audio device for input.");
const QString SPrepareContext = QStringLiteral("Error preparing input header.");
const QString SAddContext = QStringLiteral("Error adding input buffer.");
const QString SUnprepareContext = QStringLiteral("Error unpreparing input header.");
const QString SCloseContext = QStringLiteral("Error closing input device.");

} // namespace

TdeAbstractAudioIn::TdeAbstractAudioIn(TComponent *AOwner)
    : TdeAudioIO(AOwner)
    , FSubject(new TdeAudioSubject(this, Format()))
{
    FSubject->OnObserverError = TObserverErrorEvent(this, &TdeAbstractAudioIn::DoObserverError);
}

// Without a handler, RaiseException keeps the value it came with.
void TdeAbstractAudioIn::DoObserverError(IdeAudioSubject *Sender,
                                         IdeAudioObserver *Observer,
                                         Exception &E,
                                         bool &RaiseException)
{
    if (OnObserverError.Assigned()) {
        OnObserverError(Sender, Observer, E, RaiseException);
    }
}

TdeCustomAudioIn::TdeCustomAudioIn(TComponent *AOwner)
    : TdeAbstractAudioIn(AOwner)
{}

TdeCustomAudioIn::~TdeCustomAudioIn()
{
    // Shutting down has to happen here: in a base class destructor the DoClose override and
    // FQueued would no longer exist.
    ShutDown();
}

void TdeCustomAudioIn::SetBufferSize(Cardinal Value)
{
    // Requeue writes FBufferSize into headers whose memory was allocated at the old size, so a
    // larger value during capture would let the device write past the end.
    if (Active()) {
        throw EACMAudioIOError(QString::fromUtf16(SCannotWhileActive));
    }
    FBufferSize = Value;
}

void TdeCustomAudioIn::CheckInResult(MMRESULT Code, const QString &Context)
{
    CheckMMResult<EACMAudioInError>(Code, Context);
}

void TdeCustomAudioIn::DoOpen()
{
    const Word bits = Format()->BitsPerSample();
    // A format that states no bits per sample skips both size checks, which would otherwise divide
    // by zero.
    if (bits != 0) {
        const Cardinal frame = Cardinal(bits / 8) * Format()->Channels();
        // Cuts the size down to whole frames: 16-bit stereo has frames of 4 bytes, so 22050
        // becomes 22048.
        if (AutoAdjustBufferSize && frame > 1 && FBufferSize % frame != 0) {
            FBufferSize -= FBufferSize % frame;
        }
        // Tests for whole samples, not whole frames. With 16 bits and no adjustment, 22051 bytes
        // are 176408 bits, which leaves 8 over and throws. Int64 keeps the product from
        // overflowing.
        if ((Int64(FBufferSize) * 8) % bits != 0) {
            throw EACMAudioInError(QStringLiteral("Invalid input buffer size."));
        }
    }
    UINT device = DeviceId == WaveMapperId ? WAVE_MAPPER : UINT(DeviceId);
    DWORD flags = CALLBACK_WINDOW;
    // With WAVE_MAPPED the number names the device the mapper converts for, so a non-PCM format
    // goes to device 0 through the mapper.
    if (DeviceId == WaveMapperId && Format()->FormatTag() != WAVE_FORMAT_PCM) {
        device = 0;
        flags |= WAVE_MAPPED;
    }
    CheckInResult(waveInOpen(&FHandle,
                             device,
                             Format()->WaveFormatEx(),
                             reinterpret_cast<DWORD_PTR>(WindowHandle()),
                             0,
                             flags),
                  SOpenContext);
    // A failure after the device opened closes it again, so that no half-open device stays.
    const TFailureScope closeAgain([this] { DoClose(); });
    for (Byte i = 0; i < BufferCount(); ++i) {
        AddBuffer();
    }
    CheckInResult(waveInStart(FHandle), SOpenContext);
}

void TdeCustomAudioIn::AddBuffer()
{
    auto *header = static_cast<WAVEHDR *>(Pool().GetBuffer(sizeof(WAVEHDR)));
    *header = WAVEHDR{};
    // Listed before the steps that can throw, so that DoClose also finds a half-made header. Its
    // lpData is null until the buffer is there, which ReleaseHeader checks.
    FQueued.push_back(header);
    header->lpData = static_cast<char *>(Pool().GetBuffer(FBufferSize));
    header->dwBufferLength = FBufferSize;
    CheckInResult(waveInPrepareHeader(FHandle, header, sizeof(WAVEHDR)), SPrepareContext);
    CheckInResult(waveInAddBuffer(FHandle, header, sizeof(WAVEHDR)), SAddContext);
}

void TdeCustomAudioIn::WndProc(TMessage &Message)
{
    if (Message.Msg == MM_WIM_DATA) {
        BufferDone(reinterpret_cast<WAVEHDR *>(Message.LParam));
    }
    Message.Result = 1;
}

void TdeCustomAudioIn::BufferDone(WAVEHDR *Header)
{
    // Messages can arrive after DoClose has released their headers, so the pointer is only
    // compared with the list, not followed. A header still listed while inactive is released
    // instead of queued.
    if (!Active() || std::find(FQueued.begin(), FQueued.end(), Header) == FQueued.end()) {
        ReleaseHeader(Header);
        return;
    }
    // The buffer goes back to the device even when its delivery raised: a failing observer
    // must not take a buffer away each time until capture starves.
    {
        const TFailureScope requeue([this, Header] {
            if (Active()) {
                Requeue(Header);
            }
        });
        DoAudioRecorded(Header->lpData, static_cast<Integer>(Header->dwBytesRecorded));
    }
    // An observer or handler may have closed the input during delivery, which releases this header
    // as well, so the state is asked again.
    if (Active()) {
        Requeue(Header);
    }
}

void TdeCustomAudioIn::Requeue(WAVEHDR *Header)
{
    // The header is unprepared before its fields are reset, and clearing dwFlags removes the done
    // mark of the last round. The sample memory is kept. If a call fails, the header stays in
    // FQueued for DoClose to release.
    CheckInResult(waveInUnprepareHeader(FHandle, Header, sizeof(WAVEHDR)), SUnprepareContext);
    Header->dwBufferLength = FBufferSize;
    Header->dwBytesRecorded = 0;
    Header->dwUser = 0;
    Header->dwFlags = 0;
    Header->dwLoops = 0;
    CheckInResult(waveInPrepareHeader(FHandle, Header, sizeof(WAVEHDR)), SPrepareContext);
    CheckInResult(waveInAddBuffer(FHandle, Header, sizeof(WAVEHDR)), SAddContext);
}

void TdeCustomAudioIn::DoAudioRecorded(const void *Data, Integer Size)
{
    // An exception that leaves Notify skips OnAudioRecorded for this block.
    Subject().Notify(this, Data, Size);
    if (OnAudioRecorded.Assigned()) {
        OnAudioRecorded(this, Data, Size);
    }
}

void TdeCustomAudioIn::ReleaseHeader(WAVEHDR *Header)
{
    const auto found = std::find(FQueued.begin(), FQueued.end(), Header);
    if (found == FQueued.end()) {
        return; // a late message after closing
    }
    FQueued.erase(found);
    if (FHandle != nullptr) {
        // Unpreparing comes before the memory returns to the pool, since the system may hold on to
        // a prepared header. The result is ignored so that the release always finishes.
        waveInUnprepareHeader(FHandle, Header, sizeof(WAVEHDR));
    }
    if (Header->lpData != nullptr) {
        Pool().ReleaseBuffer(Header->lpData);
    }
    Pool().ReleaseBuffer(Header);
}

void TdeCustomAudioIn::DoClose()
{
    if (FHandle == nullptr) {
        return;
    }
    // The reset makes the device give up its pending buffers; while it holds them they cannot be
    // unprepared and the device cannot be closed.
    const MMRESULT reset = waveInReset(FHandle);
    while (!FQueued.empty()) {
        ReleaseHeader(FQueued.back());
    }
    const MMRESULT closed = waveInClose(FHandle);
    FHandle = nullptr;
    // Both results are checked last, so an error is thrown only after the buffers are released and
    // the handle is cleared, and a second call returns at once. If both calls failed, the reset's
    // error is the one reported.
    CheckInResult(reset, SCloseContext);
    CheckInResult(closed, SCloseContext);
}
