#pragma once

// The value syntax of a skin's description text: readers and writers of rectangles, points,
// Booleans, font styles and the keyword types, and the counted and line lists.
//
// A missing key always reads as its type's default. Points and rectangles are parsed loosely
// (every character but digits and commas is dropped, so signs and blanks vanish), but an empty
// number raises EConvertError, which ends a skin load.

#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/stdctrls/std_types.h"
#include "platform/win/types.h"

#include <QString>

class TCustomIniFile;
class TStrings;

enum TqsStretchType { stFull, stHorz, stVert };
enum TqsMorphKind {
    mkDefault,
    mkGradient,
    mkLeftGradient,
    mkRightGradient,
    mkLeftSlide,
    mkRightSlide,
    mkPush
};
enum TqsInactiveEffect { ieBrightness, ieDarkness, ieGrayScale, ieNoise, ieSplitBlur, ieInvert };
enum TqsFramesPlacement { fpHorizontal, fpVertical };
enum TqsRegulatorKind { rkRound, rkHorizontal, rkVertical };
enum TqsGaugeKind { gkHorizontal, gkVertical };
enum TqsStdCommand {
    cmClose,
    cmMaximize,
    cmMinimize,
    cmSysMenu,
    cmDefault,
    cmRollUp,
    cmMinimizeToTray
};

/// The most entries a counted list, line list or entry section is read with; larger counts
/// are cut to it, so a damaged count cannot make the loader spin.
inline constexpr Integer MaxSkinListEntries = 4096;

/// The numbers of a point or rectangle text. Raises EConvertError for an empty number, a
/// number out of the 32-bit range, or a count other than Count.
void ParseNumbers(const QString &Text, Integer *Values, Integer Count);
TPoint ParsePoint(const QString &Text);
TRect ParseRect(const QString &Text);

TRect ReadRect(TCustomIniFile *Ini, const QString &Section, const QString &Key);
void WriteRect(TCustomIniFile *Ini, const QString &Section, const QString &Key, const TRect &V);
TPoint ReadPoint(TCustomIniFile *Ini, const QString &Section, const QString &Key);
void WritePoint(TCustomIniFile *Ini, const QString &Section, const QString &Key, TPoint V);
bool ReadBoolean(TCustomIniFile *Ini, const QString &Section, const QString &Key);
void WriteBoolean(TCustomIniFile *Ini, const QString &Section, const QString &Key, bool V);
TFontStyles ReadFontStyle(TCustomIniFile *Ini, const QString &Section, const QString &Key);
void WriteFontStyle(TCustomIniFile *Ini, const QString &Section, const QString &Key, TFontStyles V);
TAlignment ReadAlignment(TCustomIniFile *Ini, const QString &Section, const QString &Key);
void WriteAlignment(TCustomIniFile *Ini, const QString &Section, const QString &Key, TAlignment V);
TqsStretchType ReadStretchType(TCustomIniFile *Ini, const QString &Section, const QString &Key);
void WriteStretchType(TCustomIniFile *Ini,
                      const QString &Section,
                      const QString &Key,
                      TqsStretchType V);
TqsMorphKind ReadMorphKind(TCustomIniFile *Ini, const QString &Section, const QString &Key);
void WriteMorphKind(TCustomIniFile *Ini,
                    const QString &Section,
                    const QString &Key,
                    TqsMorphKind V);
TqsInactiveEffect
ReadInactiveEffect(TCustomIniFile *Ini, const QString &Section, const QString &Key);

/// The keyword types read inside the descriptors (every text outside the list reads as the
/// last value, a missing key as the first).
TqsFramesPlacement
ReadFramesPlacement(TCustomIniFile *Ini, const QString &Section, const QString &Key);
void WriteFramesPlacement(TCustomIniFile *Ini,
                          const QString &Section,
                          const QString &Key,
                          TqsFramesPlacement V);
TqsRegulatorKind ReadRegulatorKind(TCustomIniFile *Ini, const QString &Section, const QString &Key);
void WriteRegulatorKind(TCustomIniFile *Ini,
                        const QString &Section,
                        const QString &Key,
                        TqsRegulatorKind V);
TqsGaugeKind ReadGaugeKind(TCustomIniFile *Ini, const QString &Section, const QString &Key);
void WriteGaugeKind(TCustomIniFile *Ini,
                    const QString &Section,
                    const QString &Key,
                    TqsGaugeKind V);
TqsStdCommand ReadCommand(TCustomIniFile *Ini, const QString &Section, const QString &Key);
void WriteCommand(TCustomIniFile *Ini, const QString &Section, const QString &Key, TqsStdCommand V);

/// Appends the items "<Name>line0" .. of the count "<Name>linecount".
void ReadLineList(TCustomIniFile *Ini, const QString &Section, const QString &Name, TStrings *List);
void WriteLineList(TCustomIniFile *Ini,
                   const QString &Section,
                   const QString &Name,
                   TStrings *List);
/// Appends the values of the keys "0" .. of the count "<Name>count".
void ReadCountedList(TCustomIniFile *Ini,
                     const QString &Section,
                     const QString &Name,
                     TStrings *List);

/// Whether VERSION, PICTURES, FORMINFO, SKINOBJECTS and SKINCONTROLS each hold a key.
bool HasRequiredSections(TCustomIniFile *Ini);

/// Whether the rectangle has a width or height below 1.
inline bool IsEmptySkinRect(const TRect &R)
{
    return R.Right - R.Left < 1 || R.Bottom - R.Top < 1;
}
