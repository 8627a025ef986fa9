#pragma once

// The number logic of a spin edit: its text is always a formatted value (integer or floating
// point) with an optional prefix or suffix, kept within a range and stepped by an increment. The
// edit item that shows it supplies the text through a small interface, so that the logic does
// not depend on how the edit keeps and edits its text.

#include "platform/fw/events.h"
#include "platform/win/types.h"

#include <QString>

#include <functional>

enum TqxBarSpinEditPrefixPlace : Byte { ppStart, ppEnd };
enum TqxBarSpinEditValueType : Byte { svtInteger, svtFloat };
enum TqxBarSpinEditButton : Byte { sbNone, sbUp, sbDown };

/// What the spin logic needs of its edit item.
class IqxBarSpinEditText
{
public:
    virtual ~IqxBarSpinEditText() = default;
    /// The item's stored text, and the edit item's own setter for it.
    virtual QString GetStoredText() const = 0;
    virtual void SetStoredText(const QString &AText) = 0;
    /// The text being edited, or the stored text when nothing is edited.
    virtual QString GetCurrentText() const = 0;
    virtual void SetCurrentText(const QString &AText) = 0;
};

class TqxBarSpinEditValues
{
public:
    explicit TqxBarSpinEditValues(IqxBarSpinEditText *AText);

    double Increment() const { return FIncrement; }
    void SetIncrement(double Value);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double Value);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double Value);
    QString Prefix() const { return FPrefix; }
    void SetPrefix(const QString &Value);
    TqxBarSpinEditPrefixPlace PrefixPlace() const { return FPrefixPlace; }
    void SetPrefixPlace(TqxBarSpinEditPrefixPlace Value);
    TqxBarSpinEditValueType ValueType() const { return FValueType; }
    void SetValueType(TqxBarSpinEditValueType Value);

    /// Limits apply unless both are 0.
    bool HasLimits() const { return FMinValue != 0 || FMaxValue != 0; }
    double RoundValue(double Value) const;
    double ClampValue(double Value) const;
    QString FormatValue(double Value) const;
    QString AddPrefix(const QString &AText) const;
    QString RemovePrefix(const QString &AText) const;
    /// A text that does not convert reads as MinValue.
    double ParseValue(const QString &AText) const;
    double GetValue() const;
    double GetCurrentValue() const;
    void SetValue(double Value);
    void SetCurrentValue(double Value);
    /// The edit item's text setter: a text that does not convert is ignored; one that does is
    /// clamped, reformatted and given the prefix. False when ignored.
    bool SetText(const QString &AText);

    /// One step up or down of the edited value, then OnButtonClick.
    void DoButtonClick(TqxBarSpinEditButton AButton);
    /// Whether a typed character may enter the text (copy, backspace, paste, cut, digits, a
    /// minus sign while negative values are allowed, the decimal separator for floats).
    bool AcceptsChar(QChar AChar) const;

    std::function<void(TqxBarSpinEditButton)> OnButtonClick;

private:
    bool Convert(const QString &AText, double &AValue) const;

    IqxBarSpinEditText *FText;
    double FIncrement = 1;
    double FMaxValue = 0;
    double FMinValue = 0;
    QString FPrefix;
    TqxBarSpinEditPrefixPlace FPrefixPlace = ppEnd;
    TqxBarSpinEditValueType FValueType = svtInteger;
};
