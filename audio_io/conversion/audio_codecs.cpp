/*
 * Describes the installed compression drivers and keeps them in one list for the whole process.
 * CodecCount and Codecs go through Listed, which has RefreshCodecs enumerate the drivers if that
 * has not happened yet. Each TdeCodec queries its driver completely in the constructor, opening it
 * for the format enumeration and closing it again, so later reads need no driver handle.
 */
#include "audio_io/conversion/audio_codecs.h"

#include "audio_io/conversion/acm_errors.h"
#include "platform/fw/scope_guards.h"

namespace {

// A null pointer means that the drivers were not enumerated yet. An enumeration that finds none
// stores an empty list instead, so Listed does not repeat it at each call.
std::unique_ptr<std::vector<std::unique_ptr<TdeCodec>>> &CodecList()
{
    static std::unique_ptr<std::vector<std::unique_ptr<TdeCodec>>> list;
    return list;
}

std::vector<std::unique_ptr<TdeCodec>> &Listed()
{
    if (!CodecList()) {
        RefreshCodecs();
    }
    return *CodecList();
}

// Stops at the first zero byte or at size, so a field filled to its last byte is not read past its
// end.
QString TextOf(const char *text, std::size_t size)
{
    return QString::fromLatin1(text, qsizetype(qstrnlen(text, size)));
}

} // namespace

TdeCodec::TdeCodec(HACMDRIVERID DriverId)
    : FDriverId(DriverId)
{
    ACMDRIVERDETAILS details;
    details.cbStruct = sizeof details;
    CheckMMResult<EACMCodecError>(acmDriverDetailsA(DriverId, &details, 0),
                                  QStringLiteral("Error retrieving driver details."));
    CheckMMResult<EACMCodecError>(acmMetrics(DriverId, ACM_METRIC_DRIVER_PRIORITY, &FPriority),
                                  QStringLiteral("Error retrieving driver priority."));
    const DWORD flags[] = {ACMDRIVERDETAILS_SUPPORTF_CODEC,
                           ACMDRIVERDETAILS_SUPPORTF_CONVERTER,
                           ACMDRIVERDETAILS_SUPPORTF_FILTER,
                           ACMDRIVERDETAILS_SUPPORTF_HARDWARE,
                           ACMDRIVERDETAILS_SUPPORTF_ASYNC,
                           ACMDRIVERDETAILS_SUPPORTF_LOCAL,
                           ACMDRIVERDETAILS_SUPPORTF_DISABLED};
    // The position in flags is the enum value, so both must keep the same order:
    // ACMDRIVERDETAILS_SUPPORTF_FILTER at index 2 gives csFilter.
    for (std::size_t i = 0; i < std::size(flags); ++i) {
        if ((details.fdwSupport & flags[i]) != 0) {
            FSupport.Include(static_cast<TdeCodecSupport>(i));
        }
    }
    FShortName = TextOf(details.szShortName, sizeof details.szShortName);
    FLongName = TextOf(details.szLongName, sizeof details.szLongName);
    FCopyright = TextOf(details.szCopyright, sizeof details.szCopyright);
    FLicensing = TextOf(details.szLicensing, sizeof details.szLicensing);
    FFeatures = TextOf(details.szFeatures, sizeof details.szFeatures);

    HACMDRIVER driver = nullptr;
    CheckMMResult<EACMCodecError>(acmDriverOpen(&driver, DriverId, 0),
                                  QStringLiteral("Error opening driver."));
    {
        // Closes the driver if a check or the enumeration below throws. That close ignores its
        // result so that the first error is the one reported; the regular close after this block
        // is checked.
        const TFailureScope closeAgain([driver] { acmDriverClose(driver, 0); });
        CheckMMResult<EACMCodecError>(
            acmMetrics(driver, ACM_METRIC_MAX_SIZE_FORMAT, &FMaxFormatSize),
            QStringLiteral("Error while requesting size of Wave format."));
        // ExtraSize subtracts the 18 bytes of WAVEFORMATEX from this unsigned value and would wrap
        // around below that. A reported 16 becomes 18 and leaves 0 extra bytes; a reported 50
        // leaves 32.
        FMaxFormatSize = std::max<DWORD>(FMaxFormatSize, sizeof(WAVEFORMATEX));
        std::vector<Byte> buffer(FMaxFormatSize, 0);
        auto *format = reinterpret_cast<WAVEFORMATEX *>(buffer.data());
        format->wFormatTag = 0;
        format->cbSize = static_cast<Word>(ExtraSize());
        ACMFORMATDETAILS formatDetails;
        formatDetails.cbStruct = sizeof formatDetails;
        formatDetails.dwFormatTag = 0;
        formatDetails.pwfx = format;
        formatDetails.cbwfx = FMaxFormatSize;
        CheckMMResult<EACMCodecError>(
            acmFormatEnumA(
                driver,
                &formatDetails,
                [this](HACMDRIVERID, ACMFORMATDETAILS &found) {
                    TdeCodecFormat entry;
                    entry.Description = TextOf(found.szFormat, sizeof found.szFormat);
                    entry.Format.assign(FMaxFormatSize, 0);
                    // The format is copied because found.pwfx belongs to the enumeration. With a
                    // largest size of 50, a cbSize of 32 copies 18 + 32 = 50 bytes, a cbSize of 40
                    // is cut from 58 to 50, and a cbSize of 0 copies 18 and leaves the rest zero.
                    const std::size_t size = std::min<std::size_t>(
                        sizeof(WAVEFORMATEX) + found.pwfx->cbSize, FMaxFormatSize);
                    std::memcpy(entry.Format.data(), found.pwfx, size);
                    FFormats.push_back(std::move(entry));
                    return BOOL(1);
                },
                0),
            QStringLiteral("Error while enumerating formats."));
    }
    CheckMMResult<EACMCodecError>(acmDriverClose(driver, 0),
                                  QStringLiteral("Error while closing driver."));
}

Integer CodecCount()
{
    return static_cast<Integer>(Listed().size());
}

const TdeCodec &Codecs(Integer Index)
{
    // The access is range-checked: a negative index becomes a huge unsigned one and throws
    // std::out_of_range, just as one past the end does.
    return *Listed().at(std::size_t(Index));
}

void RefreshCodecs()
{
    auto list = std::make_unique<std::vector<std::unique_ptr<TdeCodec>>>();
    acmDriverEnum(
        [&list](HACMDRIVERID driverId, DWORD) {
            try {
                list->push_back(std::make_unique<TdeCodec>(driverId));
            } catch (EACMError &) {
                // A driver that cannot describe itself is left out of the list.
            }
            return BOOL(1);
        },
        0);
    // The old list stays in place until the new one is complete. Its codecs are destroyed here, so
    // references obtained from Codecs earlier end with this assignment.
    CodecList() = std::move(list);
}
