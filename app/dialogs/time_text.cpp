/*
 * Turns a typed clock text into milliseconds. ParseTimeText recognises the form by its characters
 * and by the number and order of separators, then Sum weighs the parts in 64 bits. Failure is
 * reported as -1 throughout, which no valid time can produce because signs are refused.
 */
#include "app/dialogs/time_text.h"

#include <QStringList>

#include <limits>

namespace {

constexpr Int64 MsPerHour = 3600000;
constexpr Int64 MsPerMinute = 60000;
constexpr Int64 MsPerSecond = 1000;
// A part longer than this cannot add up to a count that fits 32 bits.
constexpr qsizetype MaxPartDigits = 10;

// With no separators given, digits alone pass. An empty text passes too, so ParseTimeText rejects
// it beforehand.
bool OnlyOf(const QString &Text, QStringView Separators)
{
    for (const QChar c : Text) {
        if (!(c >= u'0' && c <= u'9') && !Separators.contains(c)) {
            return false;
        }
    }
    return true;
}

// A part between separators; an empty one counts as 0.
bool PartValue(const QString &Part, Int64 &Value)
{
    // Leading zeros count towards the limit. Ten digits times the hour weight stay far inside 64
    // bits, so Sum cannot overflow.
    if (Part.size() > MaxPartDigits) {
        return false;
    }
    Value = Part.isEmpty() ? 0 : Part.toLongLong();
    return true;
}

// Parts of the clock before the "." (h:m:s, m:s or s) and the milliseconds after it.
Integer Sum(const QStringList &Clock, const QString &Milliseconds)
{
    static constexpr Int64 Weights[] = {MsPerHour, MsPerMinute, MsPerSecond};
    // Aligns the last part with seconds: for m:s, first is 1 and the weights start at minutes.
    // More than three parts would index before the table, so callers check the colons first.
    const qsizetype first = 3 - Clock.size();
    Int64 total = 0;
    for (qsizetype i = 0; i < Clock.size(); ++i) {
        Int64 value = 0;
        if (!PartValue(Clock[i], value)) {
            return -1;
        }
        total += value * Weights[first + i];
    }
    Int64 ms = 0;
    if (!PartValue(Milliseconds, ms)) {
        return -1;
    }
    // For 1:02:03.5 this gives 3600000 + 120000 + 3000 + 5 = 3723005.
    total += ms;
    if (total > std::numeric_limits<Integer>::max()) {
        return -1;
    }
    return static_cast<Integer>(total);
}

} // namespace

Integer CountOccurrences(const QString &Text, const QString &Character)
{
    return static_cast<Integer>(Text.count(Character));
}

Integer ParseTimeText(const QString &Text)
{
    if (Text.isEmpty()) {
        return -1;
    }
    const Integer colons = CountOccurrences(Text, QStringLiteral(":"));
    const Integer dots = CountOccurrences(Text, QStringLiteral("."));
    // Refuses a text such as 1.30:00, whose dot stands before the last colon.
    const bool dotAfterColon = Text.indexOf(u'.') > Text.lastIndexOf(u':');
    const QString beforeDot = Text.section(u'.', 0, 0);
    const QString afterDot = Text.section(u'.', 1);

    if (OnlyOf(Text, u":.") && dots == 1 && (colons == 2 || colons == 1) && dotAfterColon) {
        return Sum(beforeDot.split(u':'), afterDot);
    }
    if (OnlyOf(Text, u".") && dots == 1) {
        return Sum({beforeDot}, afterDot);
    }
    if (OnlyOf(Text, u"") || (OnlyOf(Text, u":") && (colons == 1 || colons == 2))) {
        return Sum(Text.split(u':'), QString());
    }
    return -1;
}
