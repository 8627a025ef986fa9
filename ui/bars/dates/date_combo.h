#pragma once

// A bar item that holds a date as its text. Typed text is read with the smart date rules and
// always rewritten in the locale's short date format, optionally after the short weekday name.
// Its drop-down is a date navigator with optional Today and Clear buttons; a click on the item
// without a click handler opens a small modal dialog with an edit box, a navigator and OK,
// Cancel, Today and Clear buttons.
//
// The item is a combo item whose drop-down window is the navigator; its control steps the
// shown date with "+" and "-" (TqxBarDateComboEditKeys).

#include "platform/fw/forms/forms.h"
#include "ui/bars/dates/calendar_table.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/windows/combo_controls.h"

class TEdit;
class TqxBarDateNavigator;

enum TqxBarDateOnStart : Byte { bdsToday, bdsNullDate, bdsCustom };

class TqxBarDateCombo : public TCustomqxBarCombo
{
    FW_CLASS(TqxBarDateCombo, TCustomqxBarCombo)

public:
    explicit TqxBarDateCombo(TComponent *AOwner);
    ~TqxBarDateCombo() override;

    void Loaded() override;

    /// Normalizes the text to the date it reads as (empty when it reads as none); from anyone
    /// but the item itself this makes the start choice custom.
    void SetText(const QString &Value) override;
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
    /// The text is stored only when the start choice is custom.
    bool IsTextStored() const { return FDateOnStart == bdsCustom; }

    // The drop-down.
    TqxBarDateNavigator *DropDownCalendar() const { return FDropDownCalendar; }
    /// Enter goes to the open navigator (it picks), other keys as for any combo.
    bool PassKeyToDropDown(Word Key, TShiftState Shift);
    bool CheckKeyForDropDownWindow(Word AKey, TShiftState AShift) override;
    TWinControl *GetDropDownWindow() override;
    /// Opens the navigator on the item's date (today when none) at the screen point.
    void DropDown(Integer X, Integer Y) override;
    void DropDown(TPoint ScreenPos) { DropDown(ScreenPos.X, ScreenPos.Y); }
    void CloseUp() override;
    bool DroppedDown() const { return FDroppedDown; }

    // The date dialog while it is open.
    TForm *Dialog() const { return FDialog; }
    TEdit *DialogEdit() const { return FDialogEdit; }
    TqxBarDateNavigator *DialogCalendar() const { return FDialogCalendar; }
    /// A double click on a date in the dialog's navigator.
    void CloseDialogWithOk();

protected:
    void ExecuteClickHandler() override;
    /// Shows the dialog modally and answers its result (tests answer it themselves).
    virtual TModalResult ExecuteDialog(TForm *Form);
    void ShowDateDialog();

private:
    void RefreshText();
    void ApplyDateOnStart();
    void LimitsChanged();
    void DropDownDatePicked(TObject *Sender);
    void DialogEditChange(TObject *Sender);
    void DialogDatePicked(TObject *Sender);
    void DialogButtonClick(TObject *Sender);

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
    bool FDroppedDown = false;
};

/// The date combo's control: "+" and "-" typed into its edit step the shown date.
class TqxBarDateComboControl : public TCustomqxBarComboControl
{
    FW_CLASS(TqxBarDateComboControl, TCustomqxBarComboControl)

public:
    explicit TqxBarDateComboControl(TqxBarItemLink *ALink)
        : TCustomqxBarComboControl(ALink)
    {}

    void InnerWndProc(TMessage &Message) override;
};

/// What the date combo's edit does with a typed character: "+" and "-" step the shown date by a
/// day (nothing when the edit reads as no date) and are never inserted.
class TqxBarDateComboEditKeys
{
public:
    /// True when the character was the item's: Key is then 0 and EditText may have changed.
    static bool FilterChar(const TqxBarDateCombo *Item, QString &EditText, QChar &Key);
};
