/*
 * Converts between text and number, with the text as the only store of the value: reading strips
 * the prefix and parses, writing rounds, clamps, formats and adds the prefix. The stored and the
 * edited text take the same path, and button steps work on the edited one. Changes of the limits,
 * the prefix or the value type read the number and write it back under the new settings.
 */
#include "ui/bars/model/spin_items.h"

#include "platform/fw/sys_utils.h"

#include <cmath>

TqxBarSpinEditValues::TqxBarSpinEditValues(IqxBarSpinEditText *AText)
    : FText(AText)
{}

double TqxBarSpinEditValues::RoundValue(double Value) const
{
    // Integers drop their fraction toward zero: 2.7 gives 2 and -2.7 gives -2.
    return FValueType == svtInteger ? std::trunc(Value) : Value;
}

double TqxBarSpinEditValues::ClampValue(double Value) const
{
    Value = RoundValue(Value);
    if (HasLimits()) {
        if (Value < FMinValue) {
            Value = FMinValue;
        } else if (Value > FMaxValue) {
            Value = FMaxValue;
        }
    }
    return Value;
}

QString TqxBarSpinEditValues::AddPrefix(const QString &AText) const
{
    return FPrefixPlace == ppStart ? FPrefix + AText : AText + FPrefix;
}

QString TqxBarSpinEditValues::FormatValue(double Value) const
{
    if (FValueType == svtFloat) {
        return AddPrefix(FloatToStr(Value));
    }
    // Beyond the integer range the text saturates instead of overflowing.
    const double whole = std::trunc(Value);
    // Converting a double outside the range of qint64 is undefined in C++, so the bounds are
    // tested before the cast.
    const qint64 number = whole >= 9.2e18    ? Q_INT64_C(9200000000000000000)
                          : whole <= -9.2e18 ? -Q_INT64_C(9200000000000000000)
                                             : qint64(whole);
    return AddPrefix(QString::number(number));
}

QString TqxBarSpinEditValues::RemovePrefix(const QString &AText) const
{
    if (FPrefix.isEmpty()) {
        return AText;
    }
    QString text = AText;
    // Only the first occurrence goes, wherever it stands, so the same code serves both places:
    // with "kg", "12kg" and "kg12" both give "12".
    const qsizetype at = text.indexOf(FPrefix);
    if (at >= 0) {
        text.remove(at, FPrefix.size());
    }
    return text;
}

bool TqxBarSpinEditValues::Convert(const QString &AText, double &AValue) const
{
    const QString text = RemovePrefix(AText);
    if (FValueType == svtFloat) {
        return TryStrToFloat(text, AValue);
    }
    Integer number = 0;
    // On failure AValue keeps what the caller put there.
    if (!TryStrToInt(text, number)) {
        return false;
    }
    AValue = number;
    return true;
}

double TqxBarSpinEditValues::ParseValue(const QString &AText) const
{
    double value = 0;
    return Convert(AText, value) ? value : FMinValue;
}

double TqxBarSpinEditValues::GetValue() const
{
    return ParseValue(FText->GetStoredText());
}

double TqxBarSpinEditValues::GetCurrentValue() const
{
    return ParseValue(FText->GetCurrentText());
}

void TqxBarSpinEditValues::SetValue(double Value)
{
    const double clamped = ClampValue(Value);
    // Numbers are compared, not texts: setting 7 leaves a stored "007" as it is.
    if (clamped != GetValue()) {
        FText->SetStoredText(FormatValue(clamped));
    }
}

void TqxBarSpinEditValues::SetCurrentValue(double Value)
{
    const double clamped = ClampValue(Value);
    if (clamped != GetCurrentValue()) {
        FText->SetCurrentText(FormatValue(clamped));
    }
}

bool TqxBarSpinEditValues::SetText(const QString &AText)
{
    double value = 0;
    if (!Convert(AText, value)) {
        return false;
    }
    // Written even when the number is unchanged, so "007" becomes "7" here.
    FText->SetStoredText(FormatValue(ClampValue(value)));
    return true;
}

void TqxBarSpinEditValues::SetIncrement(double Value)
{
    Value = RoundValue(Value);
    // A step must move the value: 0.5 truncates to 0 for integers and becomes 1, while floats keep
    // it.
    if ((FValueType == svtInteger && Value < 1) || (FValueType == svtFloat && Value <= 0)) {
        Value = 1;
    }
    FIncrement = Value;
}

void TqxBarSpinEditValues::SetMaxValue(double Value)
{
    Value = RoundValue(Value);
    if (Value == FMaxValue) {
        return;
    }
    FMaxValue = Value;
    // The limit set last wins and drags the other along. With 0 .. 10 and a value of 3, a maximum
    // of -5 makes both limits -5 and the value -5. A maximum of 0 with a minimum of 0 switches the
    // limits off, and the value stays 3.
    if (FMaxValue < FMinValue) {
        FMinValue = FMaxValue;
    }
    SetValue(ClampValue(GetValue()));
    SetCurrentValue(ClampValue(GetCurrentValue()));
}

void TqxBarSpinEditValues::SetMinValue(double Value)
{
    Value = RoundValue(Value);
    if (Value == FMinValue) {
        return;
    }
    FMinValue = Value;
    if (FMinValue > FMaxValue) {
        FMaxValue = FMinValue;
    }
    SetValue(ClampValue(GetValue()));
    SetCurrentValue(ClampValue(GetCurrentValue()));
}

void TqxBarSpinEditValues::SetPrefix(const QString &Value)
{
    // Read before the prefix changes, since parsing strips the current one: "5kg" would not
    // convert once the prefix is "lb". The result is "5lb".
    const double value = GetValue();
    if (FPrefix != Value) {
        FPrefix = Value;
        FText->SetStoredText(FormatValue(value));
    }
}

void TqxBarSpinEditValues::SetPrefixPlace(TqxBarSpinEditPrefixPlace Value)
{
    if (FPrefixPlace != Value) {
        const double value = GetValue();
        FPrefixPlace = Value;
        FText->SetStoredText(FormatValue(value));
    }
}

void TqxBarSpinEditValues::SetValueType(TqxBarSpinEditValueType Value)
{
    if (FValueType == Value) {
        return;
    }
    // Both numbers are taken under the old type, because "2.7" no longer converts once the type is
    // integer. They are set again last, after the step and the limits have been rounded, so 2.7
    // within 0 .. 10 ends as "2". Going to floats rewrites nothing.
    const double value = GetValue();
    const double current = GetCurrentValue();
    FValueType = Value;
    if (Value == svtInteger) {
        SetIncrement(FIncrement);
        SetMinValue(FMinValue);
        SetMaxValue(FMaxValue);
        SetValue(value);
        SetCurrentValue(current);
    }
}

void TqxBarSpinEditValues::DoButtonClick(TqxBarSpinEditButton AButton)
{
    // The setter clamps the step: 9 plus 5 with a maximum of 10 gives 10. sbNone changes nothing
    // but still raises the event.
    if (AButton == sbUp) {
        SetCurrentValue(GetCurrentValue() + FIncrement);
    } else if (AButton == sbDown) {
        SetCurrentValue(GetCurrentValue() - FIncrement);
    }
    if (OnButtonClick) {
        OnButtonClick(AButton);
    }
}

bool TqxBarSpinEditValues::AcceptsChar(QChar AChar) const
{
    const char16_t ch = AChar.unicode();
    if (ch == 3 || ch == 8 || ch == 22 || ch == 24) {
        return true;
    }
    if (ch >= u'0' && ch <= u'9') {
        return true;
    }
    // Characters are judged one by one, not by position, so "1-2" can be typed; it then fails to
    // convert.
    if (ch == u'-' && FMinValue < 0) {
        return true;
    }
    // The framework's number conversions read "." as the decimal separator.
    return ch == u'.' && FValueType == svtFloat;
}
