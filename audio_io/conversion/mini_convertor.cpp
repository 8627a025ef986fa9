/*
 * Runs audio through a compression-manager stream block by block. Open creates the stream, and
 * Reset gives it an empty header and empty buffers. The first Convert with enough input sizes both
 * buffers and prepares the header. From then on the header points into FInput and FOutput, so
 * neither vector may be resized until Reset has unprepared it. Convert returns a byte count, and
 * the bytes themselves are read through OutputBuffer before the next conversion overwrites them.
 */
#include "audio_io/conversion/mini_convertor.h"

#include "audio_io/conversion/acm_errors.h"
#include "platform/fw/scope_guards.h"

#include <cfenv>
#include <cstring>

namespace {

/// Masks every floating-point exception for the life of the scope and puts the caller's
/// environment (traps and flags) back afterwards, also when the conversion throws. Codecs
/// round and saturate as a matter of course; a trap switched on by the program must not turn
/// that into a crash. The environment belongs to the calling thread here, so other threads
/// are never disturbed and the mask needs no single-thread condition.
class TFloatingPointMask
{
public:
    explicit TFloatingPointMask(bool Enabled)
        : FEnabled(Enabled)
    {
        // FSaved is filled only when the mask is enabled, so the destructor tests the same flag
        // before restoring from it.
        if (FEnabled) {
            feholdexcept(&FSaved);
        }
    }
    ~TFloatingPointMask()
    {
        if (FEnabled) {
            fesetenv(&FSaved);
        }
    }
    TFloatingPointMask(const TFloatingPointMask &) = delete;
    TFloatingPointMask &operator=(const TFloatingPointMask &) = delete;

private:
    bool FEnabled;
    fenv_t FSaved{};
};

} // namespace

TMiniConvertor::TMiniConvertor(const TdeWaveFormat &Source, const TdeWaveFormat &Destination)
{
    // Assign takes a non-const pointer but only reads its source here, so the cast does not lead
    // to a change in the caller's format.
    FSource.Assign(const_cast<TdeWaveFormat *>(&Source));
    FDestination.Assign(const_cast<TdeWaveFormat *>(&Destination));
}

TMiniConvertor::~TMiniConvertor()
{
    if (FActive) {
        Close();
    }
}

void TMiniConvertor::Open(bool RealTime)
{
    if (FActive) {
        throw EACMError(QString::fromUtf16(SCannotWhileActive));
    }
    CheckMMResult<EACMConversionError>(acmStreamOpen(&FHandle,
                                                     nullptr,
                                                     FSource.WaveFormatEx(),
                                                     FDestination.WaveFormatEx(),
                                                     nullptr,
                                                     0,
                                                     0,
                                                     RealTime ? 0 : ACM_STREAMOPENF_NONREALTIME));
    // Set only after the manager has accepted the formats: when opening throws, the object stays
    // inactive and Open may be tried again.
    FActive = true;
    Reset();
}

void TMiniConvertor::Close()
{
    // The header has to be unprepared while the stream is still open, so Reset comes before
    // acmStreamClose.
    Reset();
    acmStreamClose(FHandle, 0);
    FHandle = nullptr;
    FActive = false;
}

void TMiniConvertor::Reset()
{
    if (Prepared()) {
        acmStreamUnprepareHeader(FHandle, &FHeader, 0);
    }
    if (FHandle != nullptr) {
        acmStreamReset(FHandle, 0);
    }
    // Clearing the header also clears its prepared flag, which makes the next Convert size the
    // buffers afresh.
    FHeader = ACMSTREAMHEADER{};
    FHeader.cbStruct = sizeof(ACMSTREAMHEADER);
    FHeld = 0;
    FInput = {};
    FOutput = {};
}

DWORD TMiniConvertor::OutputSizeFor(DWORD bytes) const
{
    DWORD size = 0;
    // A refusal by the manager counts as "no output", which Convert treats as too little input
    // rather than as an error.
    if (acmStreamSize(FHandle, bytes, &size, ACM_STREAMSIZEF_SOURCE) != MMSYSERR_NOERROR) {
        return 0;
    }
    return size;
}

Integer TMiniConvertor::Convert(const void *Data, Integer Size, bool SetFpuFlag, DWORD Flags)
{
    if (!FActive) {
        throw EACMConversionError(QString::fromUtf16(SCannotWhileInactive));
    }
    // A negative Size counts as zero. Such a call adds nothing, does not read Data and works on
    // the held input alone.
    const auto size = static_cast<DWORD>(std::max<Integer>(Size, 0));
    if (FInput.size() < std::size_t(FHeld) + size) {
        // A prepared header holds the address of FInput, so growing the vector could leave it
        // dangling. The throw comes before the copy and leaves the held input as it was.
        if (Prepared()) {
            throw EACMConversionError(
                QStringLiteral("Audio is too large to fit into conversion buffer"));
        }
        FInput.resize(2 * std::size_t(FHeld) + 2 * std::size_t(size));
    }
    if (size > 0) {
        std::memcpy(FInput.data() + FHeld, Data, size);
    }
    FHeld += size;

    if (!Prepared()) {
        if (OutputSizeFor(FHeld) == 0) {
            return 0;
        }
        // Tripling never cuts off held bytes. A first block of 1000 bytes gives FInput 3000 bytes,
        // and FOutput gets what the stream reports for 3000, so later calls may reach 3000 bytes,
        // held input included.
        FInput.resize(3 * std::size_t(FHeld));
        FOutput.resize(OutputSizeFor(static_cast<DWORD>(FInput.size())));
        FHeader.pbSrc = FInput.data();
        FHeader.cbSrcLength = static_cast<DWORD>(FInput.size());
        FHeader.pbDst = FOutput.data();
        FHeader.cbDstLength = static_cast<DWORD>(FOutput.size());
        // If preparing fails, the held input remains and the next call sizes and prepares again.
        const TFailureScope release([this] { FOutput = {}; });
        CheckMMResult<EACMConversionError>(acmStreamPrepareHeader(FHandle, &FHeader, 0));
    }
    if (OutputSizeFor(FHeld) == 0) {
        return 0;
    }
    // Only the held bytes are offered; what lies beyond them in FInput is left over from earlier
    // blocks.
    FHeader.cbSrcLength = FHeld;
    FHeader.cbDstLengthUsed = 0;
    {
        const TFloatingPointMask mask(SetFpuFlag);
        CheckMMResult<EACMConversionError>(acmStreamConvert(FHandle, &FHeader, Flags));
    }
    // The cap keeps FHeld from wrapping below zero. With 1000 bytes held and 960 used, the last 40
    // move to the front and FHeld becomes 40; the two ranges may overlap, hence memmove.
    const DWORD used = std::min(FHeader.cbSrcLengthUsed, FHeld);
    std::memmove(FInput.data(), FInput.data() + used, FHeld - used);
    FHeld -= used;
    return static_cast<Integer>(FHeader.cbDstLengthUsed);
}
