/*
 * Converts blocks of audio between wave formats through libswresample, behind an interface of
 * stream handles, headers and return codes. A stream is opened for a fixed pair of formats, its
 * output size is asked for, a header is prepared with both buffers, converted as often as needed,
 * unprepared, and the stream is closed. The resampler in the stream carries samples over from one
 * conversion to the next, so blocks must arrive in order. Open streams are kept in a locked set,
 * and a handle is looked up there before it is dereferenced. Format suggestions and the driver
 * calls need no stream and work from the same format checks or from one static driver object.
 */
#include "platform/win/audio/compression_manager.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <QByteArray>
#include <QString>

#include <array>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

// Owns the resampler and keeps its own copies of both formats, whose block sizes turn bytes into
// frames in acmStreamSize and acmStreamConvert. The destructor also runs for a stream whose
// resampler could not be made; swr_free accepts the null pointer then.
class TAcmStream
{
public:
    WAVEFORMATEX Source;
    WAVEFORMATEX Destination;
    SwrContext *Resampler = nullptr;
    ~TAcmStream() { swr_free(&Resampler); }
};

// Has no contents: only the address of its one instance matters, serving both as driver id and as
// driver handle.
class TAcmDriver
{};

namespace {

// The upper bound also keeps the rate within int, to which MakeResampler casts it.
constexpr DWORD MaxRate = 384000;
constexpr Word MaxChannels = 8;

// Guards LiveStreams, which acmStreamOpen fills and acmStreamClose empties.
std::mutex LiveLock;
std::set<HACMSTREAM> LiveStreams;

// Compares the pointer value only, so a closed or made-up handle can be asked about without being
// read.
bool IsLive(HACMSTREAM stream)
{
    const std::lock_guard<std::mutex> guard(LiveLock);
    return LiveStreams.count(stream) != 0;
}

/// Whether the stream lives and the header is prepared for it.
MMRESULT CheckPrepared(HACMSTREAM stream, const ACMSTREAMHEADER *header)
{
    // Comes first so that a dead handle is reported as such whatever state the header is in.
    if (!IsLive(stream)) {
        return MMSYSERR_INVALHANDLE;
    }
    if (header == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    if ((header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED) == 0) {
        return ACMERR_UNPREPARED;
    }
    return MMSYSERR_NOERROR;
}

/// The one driver of the stand-in.
TAcmDriver PcmDriver;

// Gives the packed (interleaved) sample type for a format, or AV_SAMPLE_FMT_NONE for one that
// cannot be handled, such as 24-bit PCM or 64-bit float. Since the types are packed,
// acmStreamConvert passes just one buffer for each side.
AVSampleFormat SampleFormatOf(const WAVEFORMATEX &format)
{
    if (format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) {
        return format.wBitsPerSample == 32 ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_NONE;
    }
    if (format.wFormatTag != WAVE_FORMAT_PCM) {
        return AV_SAMPLE_FMT_NONE;
    }
    switch (format.wBitsPerSample) {
    case 8:
        return AV_SAMPLE_FMT_U8;
    case 16:
        return AV_SAMPLE_FMT_S16;
    case 32:
        return AV_SAMPLE_FMT_S32;
    default:
        return AV_SAMPLE_FMT_NONE;
    }
}

// A usable format has a block size that agrees with its channels and width, for example 2 * (16 /
// 8) = 4 for 16-bit stereo. That makes nBlockAlign nonzero, which the divisions in acmStreamSize
// and acmStreamConvert rely on. nAvgBytesPerSec and cbSize are not looked at.
bool IsUsable(const WAVEFORMATEX &format)
{
    return SampleFormatOf(format) != AV_SAMPLE_FMT_NONE && format.nChannels >= 1
           && format.nChannels <= MaxChannels && format.nSamplesPerSec >= 1
           && format.nSamplesPerSec <= MaxRate
           && format.nBlockAlign == format.nChannels * (format.wBitsPerSample / 8);
}

/// Whether our driver converts between the two (both usable).
bool Converts(const WAVEFORMATEX &source, const WAVEFORMATEX &destination)
{
    // PCM at 44100 Hz stereo may become 48000 Hz mono, but float at 44100 Hz stereo may only
    // become PCM or float at 44100 Hz stereo.
    if (source.wFormatTag == WAVE_FORMAT_PCM && destination.wFormatTag == WAVE_FORMAT_PCM) {
        return true;
    }
    // Float is only a change of sample type, as a format converter offers.
    return source.nSamplesPerSec == destination.nSamplesPerSec
           && source.nChannels == destination.nChannels;
}

// Derives the dependent fields, so channels, width and rate must be set before the call. 44100 Hz,
// 16-bit stereo gives a block of 4 bytes and 176400 bytes per second.
void CompleteFormat(WAVEFORMATEX &format)
{
    format.nBlockAlign = static_cast<Word>(format.nChannels * (format.wBitsPerSample / 8));
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    format.cbSize = 0;
}

// Returns an initialised context that the caller owns, or null on failure. Both formats must have
// passed IsUsable, and the options and the matrix have to be set before swr_init, which builds the
// conversion from them.
SwrContext *MakeResampler(const WAVEFORMATEX &source, const WAVEFORMATEX &destination)
{
    AVChannelLayout in{};
    AVChannelLayout out{};
    av_channel_layout_default(&in, source.nChannels);
    av_channel_layout_default(&out, destination.nChannels);
    SwrContext *context = nullptr;
    const int made = swr_alloc_set_opts2(&context,
                                         &out,
                                         SampleFormatOf(destination),
                                         int(destination.nSamplesPerSec),
                                         &in,
                                         SampleFormatOf(source),
                                         int(source.nSamplesPerSec),
                                         0,
                                         nullptr);
    // The context holds its own copies of the layouts, so these can go before the result is
    // checked.
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (made < 0 || context == nullptr) {
        swr_free(&context);
        return nullptr;
    }
    // A short filter keeps the delay of a block small, since a level display converts block
    // by block.
    av_opt_set_int(context, "filter_size", 8, 0);
    if (source.nChannels == 1) {
        // A mono source is heard at its own level on every side, as a sound card's mapper
        // does (the resampler's own mix would lower it by 3 dB).
        const std::vector<double> spread(destination.nChannels, 1.0);
        // The matrix has one row for each output channel and one column for each input channel;
        // with a single input column the stride is 1.
        swr_set_matrix(context, spread.data(), 1);
    }
    if (swr_init(context) < 0) {
        swr_free(&context);
        return nullptr;
    }
    return context;
}

// Cuts text that is too long and always ends the target with a zero. size must be at least 1, or
// size - 1 would wrap around.
void CopyText(char *target, std::size_t size, const char *text)
{
    std::strncpy(target, text, size - 1);
    target[size - 1] = 0;
}

// The three values that tell one enumerated format from another; CompleteFormat derives the rest.
struct TListedFormat
{
    DWORD Rate;
    Word Bits;
    Word Channels;
};

// Gives 7 rates * 2 widths * 2 channel counts = 28 formats, with channels changing fastest. The
// position becomes dwFormatIndex in acmFormatEnumA, so reordering the loops renumbers the formats:
// 44100 Hz, 16-bit stereo is now 5 * 4 + 2 + 1 = 23.
std::vector<TListedFormat> ListedFormats()
{
    std::vector<TListedFormat> formats;
    for (DWORD rate : {8000u, 11025u, 16000u, 22050u, 32000u, 44100u, 48000u}) {
        for (Word bits : {Word(8), Word(16)}) {
            for (Word channels : {Word(1), Word(2)}) {
                formats.push_back({rate, bits, channels});
            }
        }
    }
    return formats;
}

} // namespace

MMRESULT acmStreamOpen(HACMSTREAM *stream,
                       HACMDRIVER driver,
                       const WAVEFORMATEX *source,
                       const WAVEFORMATEX *destination,
                       const void *filter,
                       DWORD_PTR callback,
                       DWORD_PTR instance,
                       DWORD flags)
{
    (void)driver;
    (void)callback;
    (void)instance;
    // Cleared before any check, so a failed open or a query leaves the caller with a null handle.
    if (stream != nullptr) {
        *stream = nullptr;
    }
    // Conversion runs inside acmStreamConvert and the callback is ignored, so an asynchronous
    // stream is refused, as is a filter.
    if (source == nullptr || destination == nullptr || filter != nullptr
        || (flags & ACM_STREAMOPENF_ASYNC) != 0) {
        return MMSYSERR_INVALPARAM;
    }
    if (!IsUsable(*source) || !IsUsable(*destination) || !Converts(*source, *destination)) {
        return ACMERR_NOTPOSSIBLE;
    }
    // The query ends here, before a stream pointer is required and before anything is allocated.
    if ((flags & ACM_STREAMOPENF_QUERY) != 0) {
        return MMSYSERR_NOERROR;
    }
    if (stream == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    auto opened = std::make_unique<TAcmStream>();
    opened->Source = *source;
    opened->Destination = *destination;
    opened->Resampler = MakeResampler(*source, *destination);
    if (opened->Resampler == nullptr) {
        return MMSYSERR_NOMEM;
    }
    *stream = opened.release();
    const std::lock_guard<std::mutex> guard(LiveLock);
    // From here on the other stream calls accept the handle, and acmStreamClose is what frees it.
    LiveStreams.insert(*stream);
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamClose(HACMSTREAM stream, DWORD)
{
    {
        const std::lock_guard<std::mutex> guard(LiveLock);
        // Looking up and removing in one step under the lock means that only one of two closes of
        // the same handle goes on to delete it; the other gets the error.
        if (LiveStreams.erase(stream) == 0) {
            return MMSYSERR_INVALHANDLE;
        }
    }
    delete stream;
    return MMSYSERR_NOERROR;
}

// Works in whole frames and rounds up, so the estimate errs on the large side. From 44100 to 48000
// Hz in 16-bit stereo, 17640 source bytes are 4410 frames, which become 4800, plus what is held,
// plus 1: 19204 bytes if nothing is held. In the other direction 19200 output bytes need 4410
// source frames, or 17640 bytes.
MMRESULT acmStreamSize(HACMSTREAM stream, DWORD input, DWORD *output, DWORD flags)
{
    if (!IsLive(stream)) {
        return MMSYSERR_INVALHANDLE;
    }
    if (output == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    // The flag only swaps the two roles; the arithmetic below is the same for both directions.
    const WAVEFORMATEX &from
        = (flags & ACM_STREAMSIZEF_DESTINATION) != 0 ? stream->Destination : stream->Source;
    const WAVEFORMATEX &to
        = (flags & ACM_STREAMSIZEF_DESTINATION) != 0 ? stream->Source : stream->Destination;
    const Int64 frames = input / from.nBlockAlign;
    if (frames == 0) {
        *output = 0;
        return MMSYSERR_NOERROR;
    }
    Int64 converted = av_rescale_rnd(frames, to.nSamplesPerSec, from.nSamplesPerSec, AV_ROUND_UP);
    if ((flags & ACM_STREAMSIZEF_DESTINATION) == 0) {
        // What the resampler still holds may come out with this input.
        converted += av_rescale_rnd(
            swr_get_delay(stream->Resampler, to.nSamplesPerSec), 1, 1, AV_ROUND_UP);
        // One spare frame on top of the rounded sum, so a buffer of this size has some margin.
        converted += 1;
    }
    const Int64 bytes = converted * to.nBlockAlign;
    // The sum is done in 64 bits because a small input can grow a lot, as from 8000 Hz 8-bit mono
    // to 384000 Hz 32-bit with 8 channels; a size that does not fit a DWORD is refused instead of
    // cut.
    if (bytes > Int64(0xFFFFFFFFu)) {
        return MMSYSERR_INVALPARAM;
    }
    *output = static_cast<DWORD>(bytes);
    return MMSYSERR_NOERROR;
}

// Marks the header and notes its buffer lengths; no memory is allocated or pinned. The caller must
// set cbStruct, both buffers and both lengths first, and prepare again after enlarging a buffer.
MMRESULT acmStreamPrepareHeader(HACMSTREAM stream, ACMSTREAMHEADER *header, DWORD)
{
    if (!IsLive(stream)) {
        return MMSYSERR_INVALHANDLE;
    }
    if (header == nullptr || header->cbStruct < sizeof(ACMSTREAMHEADER) || header->pbSrc == nullptr
        || header->pbDst == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    header->fdwStatus |= ACMSTREAMHEADER_STATUSF_PREPARED;
    // The prepared lengths are the most a conversion may use.
    header->dwReservedDriver[0] = header->cbSrcLength;
    header->dwReservedDriver[1] = header->cbDstLength;
    return MMSYSERR_NOERROR;
}

// Clearing the bit is enough: the noted lengths stay behind, but acmStreamConvert refuses the
// header before it reads them. A second call for the same header returns ACMERR_UNPREPARED.
MMRESULT acmStreamUnprepareHeader(HACMSTREAM stream, ACMSTREAMHEADER *header, DWORD)
{
    if (const MMRESULT checked = CheckPrepared(stream, header); checked != MMSYSERR_NOERROR) {
        return checked;
    }
    header->fdwStatus &= ~ACMSTREAMHEADER_STATUSF_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamConvert(HACMSTREAM stream, ACMSTREAMHEADER *header, DWORD)
{
    if (const MMRESULT checked = CheckPrepared(stream, header); checked != MMSYSERR_NOERROR) {
        return checked;
    }
    // The lengths may be lowered between calls, as for a short last block, but never raised above
    // what was prepared.
    if (header->cbSrcLength > header->dwReservedDriver[0]
        || header->cbDstLength > header->dwReservedDriver[1]) {
        return MMSYSERR_INVALPARAM;
    }
    // Cleared first so that a failed conversion does not still show the mark of the previous one.
    header->fdwStatus &= ~ACMSTREAMHEADER_STATUSF_DONE;
    // Bytes past the last whole block are left to the caller: 10 bytes of 16-bit stereo are 2
    // frames, and cbSrcLengthUsed becomes 8.
    const int inFrames = int(header->cbSrcLength / stream->Source.nBlockAlign);
    const int room = int(header->cbDstLength / stream->Destination.nBlockAlign);
    const uint8_t *in[] = {header->pbSrc};
    uint8_t *out[] = {header->pbDst};
    // Returns the frames written for each channel, which can be fewer than the input suggests,
    // even 0, while the filter fills up.
    const int made = swr_convert(stream->Resampler, out, room, in, inFrames);
    if (made < 0) {
        return MMSYSERR_ERROR;
    }
    header->cbSrcLengthUsed = DWORD(inFrames) * stream->Source.nBlockAlign;
    header->cbDstLengthUsed = DWORD(made) * stream->Destination.nBlockAlign;
    header->fdwStatus |= ACMSTREAMHEADER_STATUSF_DONE;
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamReset(HACMSTREAM stream, DWORD)
{
    if (!IsLive(stream)) {
        return MMSYSERR_INVALHANDLE;
    }
    // Closing drops the buffered samples, and swr_init starts the same context again with the
    // options it already has, so the handle stays valid.
    swr_close(stream->Resampler);
    return swr_init(stream->Resampler) < 0 ? MMSYSERR_ERROR : MMSYSERR_NOERROR;
}

// Starts from the source and replaces the fields the flags mark as fixed by those in destination,
// which is written only on success. Without flags the suggestion is PCM with the source's rate and
// channels: 8-bit PCM stays 8-bit, while 32-bit float becomes 16-bit PCM.
MMRESULT acmFormatSuggest(
    HACMDRIVER, const WAVEFORMATEX *source, WAVEFORMATEX *destination, DWORD size, DWORD flags)
{
    if (source == nullptr || destination == nullptr || size < sizeof(WAVEFORMATEX)) {
        return MMSYSERR_INVALPARAM;
    }
    if (!IsUsable(*source)) {
        return ACMERR_NOTPOSSIBLE;
    }
    WAVEFORMATEX suggested = *source;
    suggested.wFormatTag
        = (flags & ACM_FORMATSUGGESTF_WFORMATTAG) != 0 ? destination->wFormatTag : WAVE_FORMAT_PCM;
    if ((flags & ACM_FORMATSUGGESTF_NCHANNELS) != 0) {
        suggested.nChannels = destination->nChannels;
    }
    if ((flags & ACM_FORMATSUGGESTF_NSAMPLESPERSEC) != 0) {
        suggested.nSamplesPerSec = destination->nSamplesPerSec;
    }
    if ((flags & ACM_FORMATSUGGESTF_WBITSPERSAMPLE) != 0) {
        // A width the caller has not fixed follows the tag, since 32 bits is the one float width
        // SampleFormatOf accepts.
        suggested.wBitsPerSample = destination->wBitsPerSample;
    } else if (suggested.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) {
        suggested.wBitsPerSample = 32;
    } else if (source->wFormatTag != WAVE_FORMAT_PCM) {
        suggested.wBitsPerSample = 16;
    }
    // Must come before IsUsable, which would reject the block size copied from the source once
    // channels or width have changed.
    CompleteFormat(suggested);
    if (!IsUsable(suggested) || !Converts(*source, suggested)) {
        return ACMERR_NOTPOSSIBLE;
    }
    *destination = suggested;
    return MMSYSERR_NOERROR;
}

MMRESULT acmDriverEnum(const ACMDRIVERENUMCB &callback, DWORD)
{
    if (!callback) {
        return MMSYSERR_INVALPARAM;
    }
    // There is just one driver to report, so the callback's wish to stop makes no difference.
    callback(&PcmDriver, ACMDRIVERDETAILS_SUPPORTF_CONVERTER | ACMDRIVERDETAILS_SUPPORTF_LOCAL);
    return MMSYSERR_NOERROR;
}

// Recognises the driver by address, so the id has to come from acmDriverEnum. The caller sets
// cbStruct beforehand to show that the structure is large enough.
MMRESULT acmDriverDetailsA(HACMDRIVERID driverId, ACMDRIVERDETAILS *details, DWORD)
{
    if (driverId != &PcmDriver) {
        return MMSYSERR_INVALHANDLE;
    }
    if (details == nullptr || details->cbStruct < sizeof(ACMDRIVERDETAILS)) {
        return MMSYSERR_INVALPARAM;
    }
    *details = ACMDRIVERDETAILS{};
    details->cbStruct = sizeof(ACMDRIVERDETAILS);
    details->fdwSupport = ACMDRIVERDETAILS_SUPPORTF_CONVERTER | ACMDRIVERDETAILS_SUPPORTF_LOCAL;
    // PCM and IEEE float, the two tags that SampleFormatOf knows.
    details->cFormatTags = 2;
    CopyText(details->szShortName, sizeof details->szShortName, "PCM Converter");
    CopyText(details->szLongName,
             sizeof details->szLongName,
             "PCM and float converter of sample rate, width and channels");
    CopyText(details->szCopyright, sizeof details->szCopyright, "");
    CopyText(details->szLicensing, sizeof details->szLicensing, "");
    CopyText(details->szFeatures,
             sizeof details->szFeatures,
             "Converts PCM audio between rates, channel counts and sample widths.");
    return MMSYSERR_NOERROR;
}

// Hands out the static driver itself. Nothing is allocated or counted, so acmDriverClose has only
// the handle to check.
MMRESULT acmDriverOpen(HACMDRIVER *driver, HACMDRIVERID driverId, DWORD)
{
    if (driver == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    if (driverId != &PcmDriver) {
        return MMSYSERR_INVALHANDLE;
    }
    *driver = &PcmDriver;
    return MMSYSERR_NOERROR;
}

MMRESULT acmDriverClose(HACMDRIVER driver, DWORD)
{
    return driver == &PcmDriver ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

MMRESULT acmMetrics(HACMOBJ object, UINT metric, void *output)
{
    if (output == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    // A null object asks about the manager itself and gets the same answers as the driver.
    if (object != nullptr && object != &PcmDriver) {
        return MMSYSERR_INVALHANDLE;
    }
    DWORD value = 0;
    switch (metric) {
    case ACM_METRIC_MAX_SIZE_FORMAT:
        value = sizeof(WAVEFORMATEX);
        break;
    case ACM_METRIC_DRIVER_PRIORITY:
        value = 1;
        break;
    default:
        return MMSYSERR_NOTSUPPORTED;
    }
    // Writes exactly one DWORD; copying bytes asks no particular alignment of the caller's buffer.
    std::memcpy(output, &value, sizeof value);
    return MMSYSERR_NOERROR;
}

// Reuses the caller's details and pwfx buffer for each format, so a callback must copy whatever it
// wants to keep.
MMRESULT
acmFormatEnumA(HACMDRIVER driver, ACMFORMATDETAILS *details, const ACMFORMATENUMCB &callback, DWORD)
{
    if (driver != &PcmDriver) {
        return MMSYSERR_INVALHANDLE;
    }
    if (details == nullptr || details->pwfx == nullptr || details->cbwfx < sizeof(WAVEFORMATEX)
        || !callback) {
        return MMSYSERR_INVALPARAM;
    }
    // Tested before the loop, which overwrites dwFormatTag. A tag other than 0 or PCM, float
    // included, ends in success without a callback.
    if (details->dwFormatTag != 0 && details->dwFormatTag != WAVE_FORMAT_PCM) {
        return MMSYSERR_NOERROR;
    }
    DWORD index = 0;
    for (const TListedFormat &listed : ListedFormats()) {
        WAVEFORMATEX format;
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = listed.Channels;
        format.nSamplesPerSec = listed.Rate;
        format.wBitsPerSample = listed.Bits;
        CompleteFormat(format);
        // Clears the whole buffer, which may be longer than WAVEFORMATEX, so no old bytes follow
        // the format.
        std::memset(static_cast<void *>(details->pwfx), 0, details->cbwfx);
        *details->pwfx = format;
        details->dwFormatIndex = index++;
        details->dwFormatTag = WAVE_FORMAT_PCM;
        details->fdwSupport = ACMDRIVERDETAILS_SUPPORTF_CONVERTER;
        // Gives for example "44.100 kHz, 16 Bit, Stereo".
        const QByteArray text
            = QStringLiteral("%1 kHz, %2 Bit, %3")
                  .arg(QString::number(listed.Rate / 1000.0, 'f', 3),
                       QString::number(listed.Bits),
                       listed.Channels == 1 ? QStringLiteral("Mono") : QStringLiteral("Stereo"))
                  .toLatin1();
        CopyText(details->szFormat, sizeof details->szFormat, text.constData());
        // Stopping early is the callback's choice and not an error, so the result is still
        // success.
        if (!callback(&PcmDriver, *details)) {
            break;
        }
    }
    return MMSYSERR_NOERROR;
}
