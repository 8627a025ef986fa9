/*
 * Holds the two rate tables and turns list indexes into rates and back. Callers exchange only
 * indexes, rates and display texts, so a table's order fixes what an index means. The tables match
 * up to index 4 and then part: index 5 is 24000 Hz for a new file but 22050 Hz for a conversion.
 */
#include "audio_io/documents/sample_rate_lists.h"

#include <QLocale>

#include <algorithm>
#include <array>

namespace {

constexpr std::array<Integer, NewFileRateCount> NewFileRates
    = {96000, 88200, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 6000};
constexpr std::array<Integer, ConvertRateCount> ConvertRates
    = {96000, 88200, 48000, 44100, 32000, 22050, 16000, 11025, 8000, 6000};

} // namespace

// Rate is left untouched when the result is false, so a caller must test the result before using
// it.
bool NewFileRateFromIndex(Integer Index, Integer &Rate)
{
    if (Index < 0 || Index >= NewFileRateCount) {
        return false;
    }
    Rate = NewFileRates[static_cast<std::size_t>(Index)];
    return true;
}

bool IsNewFileRate(Integer Rate)
{
    return std::find(NewFileRates.begin(), NewFileRates.end(), Rate) != NewFileRates.end();
}

QStringList NewFileRateItems()
{
    QStringList items;
    for (const Integer rate : NewFileRates) {
        items << GroupedRate(rate);
    }
    return items;
}

QString GroupedRate(Integer Rate)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(Rate);
}

Integer ConvertRateFromIndex(Integer Index)
{
    if (Index < 0 || Index >= ConvertRateCount) {
        return ConvertRates[DefaultRateIndex];
    }
    return ConvertRates[static_cast<std::size_t>(Index)];
}

// A rate found only in the new-file list falls back too: 24000 gives 3, which ConvertRateFromIndex
// turns into 44100.
Integer ConvertRateIndex(Integer Rate)
{
    for (Integer i = 0; i < ConvertRateCount; ++i) {
        if (ConvertRates[static_cast<std::size_t>(i)] == Rate) {
            return i;
        }
    }
    return DefaultRateIndex;
}

QStringList ConvertRateItems()
{
    QStringList items;
    for (const Integer rate : ConvertRates) {
        items << QString::number(rate) + QStringLiteral(" Hz");
    }
    return items;
}
