#include "platform/fw/sys_utils.h"

#include "platform/fw/exceptions.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

struct TSpec
{
    bool LeftAlign = false;
    int Width = -1;
    int Precision = -1;
    QChar Type;
};

[[noreturn]] void FormatError(QStringView Fmt)
{
    throw EConvertError(
        QString::fromUtf16(SInvalidFormat).replace(QStringLiteral("%s"), Fmt.toString()));
}

QString PadTo(const QString &Text, const TSpec &Spec)
{
    if (Spec.Width <= Text.size()) {
        return Text;
    }
    const QString pad(Spec.Width - Text.size(), QLatin1Char(' '));
    return Spec.LeftAlign ? Text + pad : pad + Text;
}

/// Inserts zeros after the sign until the digits reach Precision.
QString WithMinDigits(QString Digits, int Precision)
{
    const bool negative = Digits.startsWith(QLatin1Char('-'));
    if (negative) {
        Digits.remove(0, 1);
    }
    if (Precision > Digits.size()) {
        Digits.prepend(QString(Precision - Digits.size(), QLatin1Char('0')));
    }
    return negative ? QLatin1Char('-') + Digits : Digits;
}

QString GroupThousands(const QString &Fixed)
{
    const qsizetype dot = Fixed.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? Fixed : Fixed.left(dot);
    const QString rest = dot < 0 ? QString() : Fixed.mid(dot);
    const qsizetype start = whole.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (qsizetype i = whole.size() - 3; i > start; i -= 3) {
        whole.insert(i, QLatin1Char(','));
    }
    return whole + rest;
}

/// "1.5E+003" style: the mantissa with Precision significant digits, a signed three-digit exponent.
QString Scientific(double Value, int Precision)
{
    QString text = QString::number(Value, 'E', std::max(Precision, 1) - 1);
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e < 0) {
        return text;
    }
    QString exponent = text.mid(e + 2);
    while (exponent.size() < 3) {
        exponent.prepend(QLatin1Char('0'));
    }
    return text.left(e + 2) + exponent;
}

double FloatArg(const TFormatArg &Arg, QStringView Fmt)
{
    switch (Arg.Kind()) {
    case TFormatArg::TKind::Float:
        return Arg.Float();
    case TFormatArg::TKind::Int:
        return static_cast<double>(Arg.Int());
    case TFormatArg::TKind::UInt:
        return static_cast<double>(Arg.UInt());
    case TFormatArg::TKind::Text:
        break;
    }
    FormatError(Fmt);
}

QString FormatOne(const TSpec &Spec, const TFormatArg &Arg, QStringView Fmt)
{
    const char type = static_cast<char>(Spec.Type.toLower().unicode());
    const bool integral
        = Arg.Kind() == TFormatArg::TKind::Int || Arg.Kind() == TFormatArg::TKind::UInt;
    switch (type) {
    case 'd':
        if (!integral) {
            FormatError(Fmt);
        }
        return WithMinDigits(Arg.Kind() == TFormatArg::TKind::Int ? QString::number(Arg.Int())
                                                                  : QString::number(Arg.UInt()),
                             Spec.Precision);
    case 'u':
    case 'x': {
        if (!integral) {
            FormatError(Fmt);
        }
        unsigned long long value = Arg.UInt();
        if (Arg.Kind() == TFormatArg::TKind::Int) {
            const long long v = Arg.Int();
            // A negative 32-bit value shows as its unsigned 32-bit form, like the framework's.
            value = (v < 0 && v >= std::numeric_limits<Integer>::min())
                        ? static_cast<unsigned long long>(static_cast<Cardinal>(v))
                        : static_cast<unsigned long long>(v);
        }
        const QString digits
            = type == 'u' ? QString::number(value) : QString::number(value, 16).toUpper();
        return WithMinDigits(digits, Spec.Precision);
    }
    case 's':
        if (Arg.Kind() != TFormatArg::TKind::Text) {
            FormatError(Fmt);
        }
        return Spec.Precision >= 0 ? Arg.Text().left(Spec.Precision) : Arg.Text();
    case 'f':
        return QString::number(FloatArg(Arg, Fmt), 'f', Spec.Precision < 0 ? 2 : Spec.Precision);
    case 'n':
        return GroupThousands(
            QString::number(FloatArg(Arg, Fmt), 'f', Spec.Precision < 0 ? 2 : Spec.Precision));
    case 'e':
        return Scientific(FloatArg(Arg, Fmt), Spec.Precision < 0 ? 15 : Spec.Precision);
    case 'g': {
        QString text
            = QString::number(FloatArg(Arg, Fmt), 'g', Spec.Precision < 0 ? 15 : Spec.Precision);
        return text.toUpper();
    }
    default:
        FormatError(Fmt);
    }
}

int ReadNumber(QStringView Fmt, qsizetype &I)
{
    int value = 0;
    while (I < Fmt.size() && Fmt[I].isDigit() && Fmt[I].unicode() < 128) {
        value = std::min(value * 10 + (Fmt[I].unicode() - '0'), 100000);
        ++I;
    }
    return value;
}

bool IsBlank(QChar C)
{
    return C.unicode() <= ' ';
}

} // namespace

QString Format(QStringView Fmt, std::initializer_list<TFormatArg> Args)
{
    const std::vector<const TFormatArg *> args = [&] {
        std::vector<const TFormatArg *> v;
        for (const auto &a : Args) {
            v.push_back(&a);
        }
        return v;
    }();
    QString result;
    size_t next = 0;
    auto takeArg = [&]() -> const TFormatArg & {
        if (next >= args.size()) {
            FormatError(Fmt);
        }
        return *args[next++];
    };
    auto takeCount = [&] {
        const TFormatArg &a = takeArg();
        if (a.Kind() != TFormatArg::TKind::Int) {
            FormatError(Fmt);
        }
        return static_cast<int>(std::clamp<long long>(a.Int(), -1, 100000));
    };
    qsizetype i = 0;
    while (i < Fmt.size()) {
        const QChar c = Fmt[i++];
        if (c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        if (i < Fmt.size() && Fmt[i] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++i;
            continue;
        }
        TSpec spec;
        // An index ("%1:s") or a width: digits followed by ':' are an index.
        qsizetype probe = i;
        const int number = ReadNumber(Fmt, probe);
        if (probe > i && probe < Fmt.size() && Fmt[probe] == QLatin1Char(':')) {
            next = static_cast<size_t>(number);
            i = probe + 1;
        }
        if (i < Fmt.size() && Fmt[i] == QLatin1Char('-')) {
            spec.LeftAlign = true;
            ++i;
        }
        if (i < Fmt.size() && Fmt[i] == QLatin1Char('*')) {
            spec.Width = takeCount();
            ++i;
        } else if (i < Fmt.size() && Fmt[i].isDigit()) {
            spec.Width = ReadNumber(Fmt, i);
        }
        if (i < Fmt.size() && Fmt[i] == QLatin1Char('.')) {
            ++i;
            if (i < Fmt.size() && Fmt[i] == QLatin1Char('*')) {
                spec.Precision = takeCount();
                ++i;
            } else {
                spec.Precision = ReadNumber(Fmt, i);
            }
        }
        if (i >= Fmt.size()) {
            FormatError(Fmt);
        }
        spec.Type = Fmt[i++];
        result += PadTo(FormatOne(spec, takeArg(), Fmt), spec);
    }
    return result;
}

QString IntToStr(Int64 Value)
{
    return QString::number(Value);
}

QString IntToHex(Int64 Value, Integer Digits)
{
    QString text = QString::number(static_cast<quint64>(Value), 16).toUpper();
    if (Value < 0 && Value >= std::numeric_limits<Integer>::min() && Digits <= 8) {
        text = QString::number(static_cast<Cardinal>(Value), 16).toUpper();
    }
    if (Digits > text.size()) {
        text.prepend(QString(Digits - text.size(), QLatin1Char('0')));
    }
    return text;
}

namespace {

/// Parses the framework's integer syntax into a magnitude, a sign and a hexadecimal flag.
bool ParseInteger(const QString &S, quint64 &Magnitude, bool &Negative, bool &Hex, int MaxHexDigits)
{
    qsizetype i = 0;
    const qsizetype n = S.size();
    while (i < n && (S[i] == QLatin1Char(' ') || S[i] == QLatin1Char('\t'))) {
        ++i;
    }
    Negative = false;
    if (i < n && (S[i] == QLatin1Char('+') || S[i] == QLatin1Char('-'))) {
        Negative = S[i] == QLatin1Char('-');
        ++i;
    }
    Hex = false;
    if (i < n
        && (S[i] == QLatin1Char('$') || S[i] == QLatin1Char('x') || S[i] == QLatin1Char('X'))) {
        Hex = true;
        ++i;
    } else if (i + 1 < n && S[i] == QLatin1Char('0')
               && (S[i + 1] == QLatin1Char('x') || S[i + 1] == QLatin1Char('X'))) {
        Hex = true;
        i += 2;
    }
    const qsizetype start = i;
    Magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = S[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (Hex && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10;
        } else if (Hex && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10;
        } else {
            return false;
        }
        if (Hex) {
            if (i - start >= MaxHexDigits && Magnitude != 0) {
                return false;
            }
            Magnitude = Magnitude * 16 + static_cast<quint64>(digit);
        } else {
            if (Magnitude > (std::numeric_limits<quint64>::max() - 9) / 10) {
                return false;
            }
            Magnitude = Magnitude * 10 + static_cast<quint64>(digit);
        }
    }
    return i > start;
}

} // namespace

namespace {

/// The framework's integer syntax for a signed type: hexadecimal fills the type's bits (all
/// ones reads as -1), decimal must lie within the type's range.
template<class T>
bool TryStrToSigned(const QString &S, T &Value)
{
    using U = std::make_unsigned_t<T>;
    quint64 magnitude = 0;
    bool negative = false;
    bool hex = false;
    if (!ParseInteger(S, magnitude, negative, hex, static_cast<int>(sizeof(T) * 2))) {
        return false;
    }
    const auto maxPositive = static_cast<quint64>(std::numeric_limits<T>::max());
    const quint64 limit = hex ? static_cast<quint64>(std::numeric_limits<U>::max())
                              : (negative ? maxPositive + 1 : maxPositive);
    if (magnitude > limit) {
        return false;
    }
    const auto bits = static_cast<U>(magnitude);
    Value = static_cast<T>(negative ? static_cast<U>(U(0) - bits) : bits);
    return true;
}

} // namespace

bool TryStrToInt(const QString &S, Integer &Value)
{
    return TryStrToSigned(S, Value);
}

Integer StrToInt(const QString &S)
{
    Integer value = 0;
    if (!TryStrToInt(S, value)) {
        throw CreateFmt<EConvertError>(SInvalidInteger, {S});
    }
    return value;
}

Integer StrToIntDef(const QString &S, Integer Default)
{
    Integer value = 0;
    return TryStrToInt(S, value) ? value : Default;
}

bool TryStrToInt64(const QString &S, Int64 &Value)
{
    return TryStrToSigned(S, Value);
}

Int64 StrToInt64Def(const QString &S, Int64 Default)
{
    Int64 value = 0;
    return TryStrToInt64(S, value) ? value : Default;
}

bool TryStrToFloat(const QString &S, double &Value)
{
    const QString text = Trim(S);
    bool sawDigit = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            sawDigit = true;
        } else if (u != u'.' && u != u'+' && u != u'-' && u != u'e' && u != u'E') {
            return false; // no group separators, no "inf" or "nan"
        }
    }
    if (!sawDigit) {
        return false;
    }
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(v)) {
        return false;
    }
    Value = v;
    return true;
}

double StrToFloat(const QString &S)
{
    double value = 0;
    if (!TryStrToFloat(S, value)) {
        throw CreateFmt<EConvertError>(SInvalidFloat, {S});
    }
    return value;
}

double StrToFloatDef(const QString &S, double Default)
{
    double value = 0;
    return TryStrToFloat(S, value) ? value : Default;
}

QString FloatToStr(double Value)
{
    if (std::isnan(Value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(Value)) {
        return Value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    }
    QString text = QString::number(Value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e < 0) {
        return text;
    }
    // "1e+20" -> "1E20", "1.5e-05" -> "1.5E-5"
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    exponent.remove(0, 1);
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) {
        exponent.remove(0, 1);
    }
    return text.left(e) + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString())
           + exponent;
}

QString Trim(const QString &S)
{
    return TrimRight(TrimLeft(S));
}

QString TrimLeft(const QString &S)
{
    qsizetype i = 0;
    while (i < S.size() && IsBlank(S[i])) {
        ++i;
    }
    return S.mid(i);
}

QString TrimRight(const QString &S)
{
    qsizetype n = S.size();
    while (n > 0 && IsBlank(S[n - 1])) {
        --n;
    }
    return S.left(n);
}

namespace {

int Sign(qsizetype V)
{
    return V < 0 ? -1 : (V > 0 ? 1 : 0);
}

char16_t AsciiUpper(char16_t C)
{
    return (C >= u'a' && C <= u'z') ? static_cast<char16_t>(C - 32) : C;
}

} // namespace

Integer CompareText(QStringView S1, QStringView S2)
{
    const qsizetype n = std::min(S1.size(), S2.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = AsciiUpper(S1[i].unicode());
        const char16_t b = AsciiUpper(S2[i].unicode());
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return Sign(S1.size() - S2.size());
}

bool SameText(QStringView S1, QStringView S2)
{
    return S1.size() == S2.size() && CompareText(S1, S2) == 0;
}

Integer AnsiCompareText(QStringView S1, QStringView S2)
{
    return Sign(QStringView(S1.toString().toCaseFolded()).compare(S2.toString().toCaseFolded()));
}

Integer AnsiCompareStr(QStringView S1, QStringView S2)
{
    const Integer folded = AnsiCompareText(S1, S2);
    if (folded != 0 || S1.size() != S2.size()) {
        return folded;
    }
    for (qsizetype i = 0; i < S1.size(); ++i) {
        if (S1[i] != S2[i]) {
            // Same letter in another case: the lower-case form sorts first.
            if (S1[i].isLower() != S2[i].isLower()) {
                return S1[i].isLower() ? -1 : 1;
            }
            return S1[i] < S2[i] ? -1 : 1;
        }
    }
    return 0;
}

bool AnsiSameText(QStringView S1, QStringView S2)
{
    return AnsiCompareText(S1, S2) == 0;
}

QString AnsiQuotedStr(const QString &S, QChar Quote)
{
    QString result;
    result.reserve(S.size() + 2);
    result += Quote;
    for (const QChar c : S) {
        result += c;
        if (c == Quote) {
            result += c;
        }
    }
    result += Quote;
    return result;
}

QString AnsiExtractQuotedStr(const QString &S, qsizetype &Pos, QChar Quote)
{
    if (Pos < 0 || Pos >= S.size() || S[Pos] != Quote) {
        return QString();
    }
    QString result;
    qsizetype i = Pos + 1;
    while (i < S.size()) {
        if (S[i] == Quote) {
            if (i + 1 < S.size() && S[i + 1] == Quote) {
                result += Quote;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        result += S[i++];
    }
    Pos = i;
    return result;
}

bool IsValidIdent(const QString &Ident)
{
    if (Ident.isEmpty()) {
        return false;
    }
    for (qsizetype i = 0; i < Ident.size(); ++i) {
        const char16_t c = Ident[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (digit && i > 0))) {
            return false;
        }
    }
    return true;
}

namespace {
constexpr qint64 MSecsPerDay = 86400000;
const QDate DateEpoch(1899, 12, 30);
} // namespace

TDateTime EncodeDateTime(const QDate &Date, const QTime &Time)
{
    const double days = static_cast<double>(DateEpoch.daysTo(Date));
    const double fraction
        = Time.isValid() ? Time.msecsSinceStartOfDay() / double(MSecsPerDay) : 0.0;
    // Before the epoch the fraction still counts forward from midnight: -1.25 is 29 Dec, 06:00.
    return days >= 0 ? days + fraction : days - fraction;
}

void DecodeDateTime(TDateTime Value, QDate &Date, QTime &Time)
{
    if (!std::isfinite(Value) || std::fabs(Value) > 3.0e6) {
        Date = QDate();
        Time = QTime();
        return;
    }
    const double days = std::trunc(Value);
    qint64 ms = std::llround(std::fabs(Value - days) * MSecsPerDay);
    ms = std::min(ms, MSecsPerDay - 1);
    Date = DateEpoch.addDays(static_cast<qint64>(days));
    Time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}
