#pragma once

// A bar item that holds a date as its text. Typed text is read with the smart date rules and
// always rewritten in the locale's short date format, optionally after the short weekday name.
// Its drop-down is a date navigator with optional Today and Clear buttons; a click on the item
// without a click handler opens a small modal dialog with an edit box, a navigator and OK,
// Cancel, Today and Clear buttons.
//
// The item stands on the item base with the least a combo needs (its text, a drop-down that
// opens and closes, the keys passed to it); TqxBarDateComboEditKeys is what its edit control
// does with "+" and "-". Both move onto the combo item and its control once those exist.

#include "platform/fw/forms/forms.h"
#include "ui/bars/dates/calendar_table.h"
#include "ui/bars/items/bar_item.h"

class TEdit;
class TqxBarDateNavigator;

enum TqxBarDateOnStart : Byte { bdsToday, bdsNullDate, bdsCustom };

class TqxBarDateCombo : public TqxBarItem
{
    FW_CLASS(TqxBarDateCombo, TqxBarItem)

public:
    explicit TqxBarDateCombo(TComponent *AOwner);
    ~TqxBarDateCombo() override;

    void Loaded() override;

    // The value: the item's text.
    const QString &Text() const { return FText; }
    /// Normalizes the text to the date it reads as (empty when it reads as none); from anyone
    /// but the item itself this makes the start choice custom.
    void SetText(const QString &Value);
    TDateTime GetDate() const;
    void SetDate(TDateTime Value);
    /// The date within MinDate and MaxDate; a limit of 0 bounds nothing, and no date stays none.
    TDateTime LimitDate(TDateTime Value) const;
    QString DateComboText(TDateTime Value) const;
    static TDateTime DateComboTextToDate(const QString &Text);

    TqxBarDateOnStart DateOnStart() const { return FDateOnStart; }
    void SetDateOnStart(TqxBarDateOnStart Value);
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime Value);
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime Value);
    bool ShowDayText() const { return FShowDayText; }
    void SetShowDayText(bool Value);
    bool ShowTodayButton() const { return FShowTodayButton; }
    void SetShowTodayButton(bool Value) { FShowTodayButton = Value; }
    bool ShowClearButton() const { return FShowClearButton; }
    void SetShowClearButton(bool Value) { FShowClearButton = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    /// The text is stored only when the start choice is custom.
    bool IsTextStored() const { return FDateOnStart == bdsCustom; }

    // The drop-down.
    TqxBarDateNavigator *DropDownCalendar() const { return FDropDownCalendar; }
    bool PassKeyToDropDown(Word Key, TShiftState Shift) const;
    /// Opens the navigator on the item's date (today when none) with its top left corner at
    /// the screen point.
    void DropDown(TPoint ScreenPos);
    void CloseUp();
    bool DroppedDown() const { return FDroppedDown; }

    // The date dialog while it is open.
    TForm *Dialog() const { return FDialog; }
    TEdit *DialogEdit() const { return FDialogEdit; }
    TqxBarDateNavigator *DialogCalendar() const { return FDialogCalendar; }
    /// A double click on a date in the dialog's navigator.
    void CloseDialogWithOk();

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    void ExecuteClickHandler() override;
    /// Shows the dialog modally and answers its result (tests answer it themselves).
    virtual TModalResult ExecuteDialog(TForm *Form);
    void ShowDateDialog();

private:
    void WriteText(const QString &Value);
    void RefreshText();
    void ApplyDateOnStart();
    void LimitsChanged();
    void DropDownDatePicked(TObject *Sender);
    void DialogEditChange(TObject *Sender);
    void DialogDatePicked(TObject *Sender);
    void DialogButtonClick(TObject *Sender);

    QString FText;
    TqxBarDateOnStart FDateOnStart = bdsToday;
    TqxBarDateNavigator *FDropDownCalendar = nullptr;
    TqxBarDateNavigator *FDialogCalendar = nullptr;
    TEdit *FDialogEdit = nullptr;
    TForm *FDialog = nullptr;
    bool FSettingText = false;
    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    bool FShowDayText = true;
    bool FShowTodayButton = true;
    bool FShowClearButton = true;
    bool FReadOnly = false;
    bool FDroppedDown = false;
};

/// What the date combo's edit does with a typed character: "+" and "-" step the shown date by a
/// day (nothing when the edit reads as no date) and are never inserted.
class TqxBarDateComboEditKeys
{
public:
    /// True when the character was the item's: Key is then 0 and EditText may have changed.
    static bool FilterChar(const TqxBarDateCombo *Item, QString &EditText, QChar &Key);
};
