#pragma once

// Value types of the audio components' interfaces: the integer widths and flag convention the
// program passes, the result codes of failed calls and the font description the rulers and
// displays take.

#include "platform/win/types.h"

#include <QMetaType>
#include <QString>

#include <cstdint>

/// 16-bit integer (progress percentages, play state, presets).
using Smallint = std::int16_t;
/// 32-bit float: levels, gains, percentages and frequencies holding whole numbers.
using Single = float;
/// 16-bit flag: true is -1, false is 0; any non-zero value reads as true.
using WordBool = std::int16_t;

inline constexpr WordBool WordTrue = -1;
inline constexpr WordBool WordFalse = 0;

inline constexpr WordBool ToWordBool(bool value)
{
    return value ? WordTrue : WordFalse;
}

/// Result code of a component call: negative means failure (the exception rule is in audio_error.h).
using HResult = std::int32_t;

namespace audio_result {
inline constexpr HResult Ok = 0;
inline constexpr HResult Fail = static_cast<HResult>(0x80004005u); // unspecified failure
inline constexpr HResult NotImplemented = static_cast<HResult>(0x80004001u);
inline constexpr HResult InvalidArg = static_cast<HResult>(0x80070057u);
inline constexpr HResult OutOfMemory = static_cast<HResult>(0x8007000Eu);
inline constexpr HResult Unexpected = static_cast<HResult>(0x8000FFFFu);
// The components' own codes (interface facility).
inline constexpr HResult NoDocument = static_cast<HResult>(0x80040201u); // no document is open
inline constexpr HResult Busy = static_cast<HResult>(0x80040202u);       // a long operation runs
inline constexpr HResult FileNotFound = static_cast<HResult>(0x80040203u);
inline constexpr HResult FileFormat = static_cast<HResult>(0x80040204u);  // unsupported type
inline constexpr HResult FileDamaged = static_cast<HResult>(0x80040205u); // damaged or truncated
inline constexpr HResult FileWrite = static_cast<HResult>(0x80040206u);   // cannot write or encode
inline constexpr HResult BadIndex = static_cast<HResult>(0x80040207u);    // marker, genre, device
inline constexpr HResult NotOpen = static_cast<HResult>(0x80040208u);     // file object not open
inline constexpr HResult Device = static_cast<HResult>(0x80040209u);      // sound device failure
} // namespace audio_result

inline constexpr bool Failed(HResult code)
{
    return code < 0;
}

/// Font handed to the rulers, the curve display and the spectrum display (an automation font).
struct TAudioFont
{
    QString Name = QStringLiteral("Tahoma");
    Integer Size = 8; // points
    TColor Color = 0; // 0x00BBGGRR
    bool Bold = false;
    bool Italic = false;
    friend bool operator==(const TAudioFont &, const TAudioFont &) = default;
};

Q_DECLARE_METATYPE(TAudioFont)
