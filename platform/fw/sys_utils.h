#pragma once

// The framework's text routines: message formatting, number conversions with the framework's
// rules, trimming, comparisons and quoting, and the day-count date type.
//
// Comparisons never depend on the machine's locale: "Ansi" comparisons fold case by Unicode
// rules and, when case matters, put a lower-case letter before its upper-case form, so sorted
// lists come out the same on every machine.

#include "platform/win/types.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <initializer_list>

/// One argument of Format: an integer, a floating-point number or a text.
class TFormatArg
{
public:
    enum class TKind { Int, UInt, Float, Text };

    TFormatArg(int value)
        : FKind(TKind::Int)
        , FInt(value)
    {}
    TFormatArg(long value)
        : FKind(TKind::Int)
        , FInt(value)
    {}
    TFormatArg(long long value)
        : FKind(TKind::Int)
        , FInt(value)
    {}
    TFormatArg(unsigned value)
        : FKind(TKind::UInt)
        , FUInt(value)
    {}
    TFormatArg(unsigned long value)
        : FKind(TKind::UInt)
        , FUInt(value)
    {}
    TFormatArg(unsigned long long value)
        : FKind(TKind::UInt)
        , FUInt(value)
    {}
    TFormatArg(double value)
        : FKind(TKind::Float)
        , FFloat(value)
    {}
    TFormatArg(const QString &value)
        : FKind(TKind::Text)
        , FText(value)
    {}
    TFormatArg(QStringView value)
        : FKind(TKind::Text)
        , FText(value.toString())
    {}
    TFormatArg(const char16_t *value)
        : FKind(TKind::Text)
        , FText(QString::fromUtf16(value))
    {}
    TFormatArg(QLatin1String value)
        : FKind(TKind::Text)
        , FText(value)
    {}
    TFormatArg(QChar value)
        : FKind(TKind::Text)
        , FText(value)
    {}
    // Narrow strings have no known encoding here; say u"..." or QStringLiteral.
    TFormatArg(const char *) = delete;

    TKind Kind() const { return FKind; }
    long long Int() const { return FInt; }
    unsigned long long UInt() const { return FUInt; }
    double Float() const { return FFloat; }
    const QString &Text() const { return FText; }

private:
    TKind FKind;
    long long FInt = 0;
    unsigned long long FUInt = 0;
    double FFloat = 0;
    QString FText;
};

/// The framework's Format: "%[index:][-][width][.precision]type" with the types d, u, x (upper-case
/// hex digits), s, f, e, g, n and "%%"; "*" takes a width or precision from the arguments. A specifier that does not fit its argument raises
/// EConvertError ("Format '%s' invalid or incompatible with argument").
QString Format(QStringView Fmt, std::initializer_list<TFormatArg> Args);

QString IntToStr(Int64 Value);
/// Upper-case hexadecimal, at least Digits digits (two's complement for negative values).
QString IntToHex(Int64 Value, Integer Digits);

/// Integer text as the framework reads it: optional leading blanks and sign, decimal digits or a
/// "$", "0x" or "x" hexadecimal prefix, nothing after the digits. Hexadecimal values up to
/// FFFFFFFF wrap into the negative range; decimal values must fit 32 bits.
bool TryStrToInt(const QString &S, Integer &Value);
Integer StrToInt(const QString &S); // raises EConvertError "'%s' is not a valid integer value"
Integer StrToIntDef(const QString &S, Integer Default);
bool TryStrToInt64(const QString &S, Int64 &Value);
Int64 StrToInt64Def(const QString &S, Int64 Default);

/// Floating-point text with "." as the decimal separator, surrounding blanks allowed.
bool TryStrToFloat(const QString &S, double &Value);
double
StrToFloat(const QString &S); // raises EConvertError "'%s' is not a valid floating point value"
double StrToFloatDef(const QString &S, double Default);
/// Fifteen significant digits, fixed or with an "E" exponent, "." as the decimal separator.
QString FloatToStr(double Value);

/// Removes characters up to and including the blank (control characters too) at the ends.
QString Trim(const QString &S);
QString TrimLeft(const QString &S);
QString TrimRight(const QString &S);

/// Case-insensitive comparisons of ASCII letters only, by character code otherwise.
Integer CompareText(QStringView S1, QStringView S2);
bool SameText(QStringView S1, QStringView S2);
/// Locale-free text comparisons (see the head of this file).
Integer AnsiCompareText(QStringView S1, QStringView S2);
Integer AnsiCompareStr(QStringView S1, QStringView S2);
bool AnsiSameText(QStringView S1, QStringView S2);

/// S between Quote characters, every Quote inside doubled.
QString AnsiQuotedStr(const QString &S, QChar Quote);
/// Reads a quoted text that starts at Pos (which must hold Quote): doubled quotes become one, the
/// text ends at the next single quote or at the end. Pos is left after the closing quote.
QString AnsiExtractQuotedStr(const QString &S, qsizetype &Pos, QChar Quote);

/// A name made of ASCII letters, digits and underscores that does not start with a digit.
bool IsValidIdent(const QString &Ident);

/// Days since 1899-12-30 with the time of day as the fraction (the framework's date type).
using TDateTime = double;
/// Wall-clock date and time to the day count and back (no time zone is involved). A time of day
/// is kept to the millisecond.
TDateTime EncodeDateTime(const QDate &Date, const QTime &Time);
void DecodeDateTime(TDateTime Value, QDate &Date, QTime &Time);
