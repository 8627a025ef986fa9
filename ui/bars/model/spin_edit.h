#pragma once

// The spin edit item: an edit item whose text is always a formatted number. The number rules
// live in TqxBarSpinEditValues; the item feeds them its stored and edited texts and turns the
// Up and Down keys and typed characters into steps and refusals.

#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/spin_items.h"

class TqxBarSpinEdit;
class IqxBarSpinEditItemControl;

using TqxBarSpinEditButtonClickEvent
    = TMethod<void(TqxBarSpinEdit *Sender, TqxBarSpinEditButton Button)>;

class TqxBarSpinEdit : public TqxBarEdit
{
    FW_CLASS(TqxBarSpinEdit, TqxBarEdit)

public:
    explicit TqxBarSpinEdit(TComponent *AOwner);

    double Increment() const { return FValues.Increment(); }
    void SetIncrement(double Value) { FValues.SetIncrement(Value); }
    double MaxValue() const { return FValues.MaxValue(); }
    void SetMaxValue(double Value) { FValues.SetMaxValue(Value); }
    double MinValue() const { return FValues.MinValue(); }
    void SetMinValue(double Value) { FValues.SetMinValue(Value); }
    QString Prefix() const { return FValues.Prefix(); }
    void SetPrefix(const QString &Value) { FValues.SetPrefix(Value); }
    TqxBarSpinEditPrefixPlace PrefixPlace() const { return FValues.PrefixPlace(); }
    void SetPrefixPlace(TqxBarSpinEditPrefixPlace Value) { FValues.SetPrefixPlace(Value); }
    TqxBarSpinEditValueType ValueType() const { return FValues.ValueType(); }
    void SetValueType(TqxBarSpinEditValueType Value) { FValues.SetValueType(Value); }
    double Value() const { return FValues.GetValue(); }
    void SetValue(double Value) { FValues.SetValue(Value); }
    void SetCurrentValue(double Value) { FValues.SetCurrentValue(Value); }
    const TqxBarSpinEditValues &Values() const { return FValues; }

    /// A text that is no number is ignored; any other is clamped and reformatted.
    void SetText(const QString &Value) override;
    /// One step of the edited value, then OnButtonClick.
    virtual void DoButtonClick(TqxBarSpinEditButton Button);

    void KeyDown(Word &Key, TShiftState Shift) override;
    void KeyPress(QChar &Key) override;
    void KeyUp(Word &Key, TShiftState Shift) override;

    TqxBarSpinEditButtonClickEvent OnButtonClick;

private:
    /// The control that edits the item now, when it is a spin edit's control.
    IqxBarSpinEditItemControl *EditingControl() const;

    /// The item's texts as the number rules see them: the stored text goes through the edit's
    /// own setter, so that the rules' formatted text is not parsed a second time.
    class TTexts : public IqxBarSpinEditText
    {
    public:
        explicit TTexts(TqxBarSpinEdit *AItem)
            : FItem(AItem)
        {}
        QString GetStoredText() const override { return FItem->GetText(); }
        void SetStoredText(const QString &AText) override { FItem->TqxBarEdit::SetText(AText); }
        QString GetCurrentText() const override { return FItem->GetCurrentText(); }
        void SetCurrentText(const QString &AText) override { FItem->SetCurrentText(AText); }

    private:
        TqxBarSpinEdit *FItem;
    };

    TTexts FTexts{this};
    TqxBarSpinEditValues FValues{&FTexts};
};
