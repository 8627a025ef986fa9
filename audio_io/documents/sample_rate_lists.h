#pragma once

// The two rate lists of the document dialogs, and the one place the program's other rate
// choices (a new document's format, a recording's) read them from. They differ: the new-file list has twelve rates,
// the conversion list ten (without 24000 and 12000 Hz).

#include "platform/win/types.h"

#include <QStringList>

inline constexpr Integer NewFileRateCount = 12;
inline constexpr Integer ConvertRateCount = 10;
/// The index both lists start at (44100 Hz).
inline constexpr Integer DefaultRateIndex = 3;

/// The rate of a new-file list index; false outside 0..11.
bool NewFileRateFromIndex(Integer Index, Integer &Rate);
/// Whether Rate is one of the new-file list's rates (the rates a document is made at).
bool IsNewFileRate(Integer Rate);
/// "96,000" .. "6,000".
QStringList NewFileRateItems();
/// A rate with its thousands grouped by a comma whatever the desktop's language: "44,100".
QString GroupedRate(Integer Rate);

/// The rate of a conversion list index; 44100 outside 0..9.
Integer ConvertRateFromIndex(Integer Index);
/// The conversion list's index of a rate; 3 (44100 Hz) for a rate not in the list.
Integer ConvertRateIndex(Integer Rate);
/// "96000 Hz" .. "6000 Hz".
QStringList ConvertRateItems();
