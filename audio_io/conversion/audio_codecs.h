#pragma once

// The installed compression drivers with their formats, listed on first use.

#include "platform/fw/sets.h"
#include "platform/win/audio/compression_manager.h"

#include <QString>

#include <memory>
#include <vector>

enum TdeCodecSupport { csCodec, csConverter, csFilter, csHardware, csAsync, csLocal, csDisabled };
using TdeCodecSupports = TSet<TdeCodecSupport>;

/// One format a driver offers: its description and its format bytes.
struct TdeCodecFormat
{
    QString Description;
    std::vector<Byte> Format; // the driver's largest format size
    const WAVEFORMATEX *WaveFormat() const
    {
        return reinterpret_cast<const WAVEFORMATEX *>(Format.data());
    }
};

class TdeCodec
{
public:
    /// Reads the driver's details and formats (EACMCodecError when the manager fails).
    explicit TdeCodec(HACMDRIVERID DriverId);

    HACMDRIVERID DriverId() const { return FDriverId; }
    DWORD Priority() const { return FPriority; }
    const QString &ShortName() const { return FShortName; }
    const QString &LongName() const { return FLongName; }
    const QString &Copyright() const { return FCopyright; }
    const QString &Licensing() const { return FLicensing; }
    const QString &Features() const { return FFeatures; }
    TdeCodecSupports Support() const { return FSupport; }
    DWORD MaxFormatSize() const { return FMaxFormatSize; }
    DWORD ExtraSize() const { return FMaxFormatSize - DWORD(sizeof(WAVEFORMATEX)); }
    const std::vector<TdeCodecFormat> &Formats() const { return FFormats; }

private:
    HACMDRIVERID FDriverId;
    DWORD FPriority = 0;
    QString FShortName;
    QString FLongName;
    QString FCopyright;
    QString FLicensing;
    QString FFeatures;
    TdeCodecSupports FSupport;
    DWORD FMaxFormatSize = sizeof(WAVEFORMATEX);
    std::vector<TdeCodecFormat> FFormats;
};

/// The list, built at the first call.
Integer CodecCount();
/// 0-based.
const TdeCodec &Codecs(Integer Index);
/// Builds the list anew; a driver whose description fails with EACMError is left out.
void RefreshCodecs();
