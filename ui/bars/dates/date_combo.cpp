/*
 * Keeps a date as the text of a bar item, without a date field beside it: GetDate parses the text
 * and SetDate formats a date back into it. Both ways meet in SetText, which parses, limits and
 * reformats what it is given. FSettingText is raised around changes the item makes on its own
 * account, so that SetText leaves the start choice alone. Dates picked in the drop-down navigator
 * or accepted in the modal dialog come back through SetDate with the flag down, which makes the
 * start choice custom.
 */
#include "ui/bars/dates/date_combo.h"

#include "platform/fw/date_formats.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/arithmetic.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/mouse_capture.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/dates/smart_date.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/combo_glyphs.h"
#include "ui/bars/model/extended_dialogs.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/common/core/object_links.h"

#include <algorithm>

namespace {

// The space is part of the match, so a day name directly followed by other characters does not
// count. Empty names are skipped, because one would reduce the search to a lone space and match
// unrelated text.
bool HasDayNamePrefix(const QString &text)
{
    const TFormatSettings &settings = FormatSettings();
    for (const QString &name : settings.ShortDayNames) {
        if (!name.isEmpty() && text.contains(name + u' ', Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

} // namespace

TqxBarDateCombo::TqxBarDateCombo(TComponent *AOwner)
    : TCustomqxBarCombo(AOwner)
{
    PaintComboGlyph(Glyph(), TqxComboGlyph::Date);
    FShowTodayButton = true;
    FShowClearButton = true;
    // SetText would otherwise turn the default bdsToday into bdsCustom before anyone had chosen a
    // date.
    FSettingText = true;
    SetDate(TodayDate());
    FSettingText = false;
    // Made without an owner, so the destructor has to delete it.
    FDropDownCalendar = new TqxBarDateNavigator(nullptr);
    FDropDownCalendar->SetComboItem(this);
    FDropDownCalendar->SetDropDownMode(true);
    FShowDayText = true;
    RefreshText();
}

TqxBarDateCombo::~TqxBarDateCombo()
{
    delete FDropDownCalendar;
    FDropDownCalendar = nullptr;
}

void TqxBarDateCombo::Loaded()
{
    // Runs when the stored properties are in place. For bdsCustom it reads the loaded text back
    // and rewrites it under the loaded limits and weekday setting.
    ApplyDateOnStart();
    TCustomqxBarCombo::Loaded();
}

QString TqxBarDateCombo::DateComboText(TDateTime Value) const
{
    if (Value == NoDate) {
        return QString();
    }
    QString text;
    if (FShowDayText) {
        text = FormatDateTime(QStringLiteral("ddd "), Value);
    }
    return text + DateValueToText(false, false, Value);
}

// Undoes DateComboText: everything up to and including the first space goes when a short day name
// is found, so "Mon 3/4/2024" is parsed as "3/4/2024". Text without a day name is parsed whole,
// which lets the same code read both display forms.
TDateTime TqxBarDateCombo::DateComboTextToDate(const QString &Text)
{
    QString text = Text;
    if (HasDayNamePrefix(text)) {
        text = text.mid(text.indexOf(u' ') + 1);
    }
    return TextToDateValue(text, false);
}

TDateTime TqxBarDateCombo::GetDate() const
{
    return DateComboTextToDate(GetText());
}

// Limits are applied here and again in SetText. The second pass changes nothing for a date already
// in range, and covers callers that hand over text directly.
void TqxBarDateCombo::SetDate(TDateTime Value)
{
    SetText(DateComboText(LimitDate(Value)));
}

TDateTime TqxBarDateCombo::LimitDate(TDateTime Value) const
{
    if (Value == NoDate) {
        // Clearing the item stays possible under limits.
        return Value;
    }
    // The upper limit is applied last. The two setters keep a set minimum from exceeding a set
    // maximum, so the order does not push a date below the minimum.
    if (FMinDate != 0) {
        Value = std::max(Value, FMinDate);
    }
    if (FMaxDate != 0) {
        Value = std::min(Value, FMaxDate);
    }
    return Value;
}

void TqxBarDateCombo::SetText(const QString &Value)
{
    const QString normalized = DateComboText(LimitDate(DateComboTextToDate(Value)));
    if (!FSettingText) {
        FDateOnStart = bdsCustom;
    }
    TCustomqxBarCombo::SetText(normalized);
}

void TqxBarDateCombo::RefreshText()
{
    // The old value is saved rather than assuming false, so a call made while the flag is already
    // up does not lower it too early.
    const bool previous = FSettingText;
    FSettingText = true;
    // Reading the date and setting it again rebuilds the text with the current FShowDayText. This
    // works because parsing accepts the text with or without the weekday.
    SetDate(GetDate());
    FSettingText = previous;
}

void TqxBarDateCombo::SetDateOnStart(TqxBarDateOnStart Value)
{
    if (FDateOnStart != Value) {
        FDateOnStart = Value;
        ApplyDateOnStart();
    }
}

// Puts the start choice into the text while FSettingText is up; without that, SetText would
// overwrite the very choice being applied.
void TqxBarDateCombo::ApplyDateOnStart()
{
    const bool previous = FSettingText;
    FSettingText = true;
    switch (FDateOnStart) {
    case bdsToday:
        SetDate(TodayDate());
        break;
    case bdsNullDate:
        SetDate(NoDate);
        break;
    case bdsCustom:
        // The text stays the source here; it is only limited and formatted again.
        SetDate(GetDate());
        break;
    }
    FSettingText = previous;
}

void TqxBarDateCombo::SetMinDate(TDateTime Value)
{
    // Each limit is bounded by the other only while that one is set: 0 bounds nothing.
    const TDateTime limited = FMaxDate != 0 && Value != 0 ? std::min(FMaxDate, Value) : Value;
    if (limited != FMinDate) {
        FMinDate = limited;
        LimitsChanged();
    }
}

void TqxBarDateCombo::SetMaxDate(TDateTime Value)
{
    // A maximum below the minimum is raised to it: with a minimum of 100, setting 50 stores 100.
    // Setting 0 removes the limit whatever the minimum is.
    const TDateTime limited = FMinDate != 0 && Value != 0 ? std::max(FMinDate, Value) : Value;
    if (limited != FMaxDate) {
        FMaxDate = limited;
        LimitsChanged();
    }
}

// Rewrites the text only when the current date falls outside the new limits. The pull into range
// is the item's own change, so a start choice of today survives it.
void TqxBarDateCombo::LimitsChanged()
{
    const TDateTime date = GetDate();
    if (LimitDate(date) != date) {
        const bool previous = FSettingText;
        FSettingText = true;
        SetDate(date);
        FSettingText = previous;
    }
}

void TqxBarDateCombo::SetShowDayText(bool Value)
{
    if (FShowDayText != Value) {
        FShowDayText = Value;
        RefreshText();
    }
}

bool TqxBarDateCombo::PassKeyToDropDown(Word Key, TShiftState Shift)
{
    return Key == VK_RETURN || TCustomqxBarCombo::CheckKeyForDropDownWindow(Key, Shift);
}

bool TqxBarDateCombo::CheckKeyForDropDownWindow(Word AKey, TShiftState AShift)
{
    return PassKeyToDropDown(AKey, AShift);
}

TWinControl *TqxBarDateCombo::GetDropDownWindow()
{
    // A window supplied by the inherited combo takes precedence over the navigator.
    if (TWinControl *window = TCustomqxBarCombo::GetDropDownWindow()) {
        return window;
    }
    return FDropDownCalendar;
}

void TqxBarDateCombo::DropDown(Integer X, Integer Y)
{
    TDateTime date = GetDate();
    if (date == NoDate) {
        date = TodayDate();
    }
    FDropDownCalendar->SetViewDate(date);
    FDropDownCalendar->PickDate(date);
    // The handler, the buttons and the colours are set before the inherited call shows the window,
    // since the button settings also change the navigator's height.
    FDropDownCalendar->OnDatePicked = TNotifyEvent(this, &TqxBarDateCombo::DropDownDatePicked);
    FDropDownCalendar->SetShowToday(FShowTodayButton);
    FDropDownCalendar->SetShowClear(FShowClearButton);
    // The navigator's window is made with the item, before any control is active: the
    // colours of the control it drops from are given again on each drop.
    ApplyEditColors(FDropDownCalendar);
    // Raised before the inherited call, because CloseUp does nothing while the flag is down.
    FDroppedDown = true;
    TCustomqxBarCombo::DropDown(X, Y);
}

void TqxBarDateCombo::CloseUp()
{
    if (!FDroppedDown) {
        return;
    }
    // Lowered first, so that a nested CloseUp returns at once.
    FDroppedDown = false;
    if (FDropDownCalendar->HandleAllocated() && FDropDownCalendar->Visible()) {
        // The navigator may still hold the mouse from a press on an arrow, the title or a button.
        // Capture is given back before CloseTransients drops the state that press was using.
        if (GetCapture() == FDropDownCalendar->WindowHandle()) {
            ReleaseCapture();
        }
        FDropDownCalendar->CloseTransients();
    }
    TCustomqxBarCombo::CloseUp();
}

void TqxBarDateCombo::DropDownDatePicked(TObject *)
{
    if (TqxBarItemLink *link = GetActiveLink()) {
        link->GetOriginalLink()->NoteUsage(true);
        CloseActiveBarControl();
    }
    // The pick is copied before closing and written to the item afterwards. Clear arrives here as
    // NoDate, which empties the text.
    const TDateTime picked = FDropDownCalendar->GetPickFirst();
    CloseUp();
    SetDate(picked);
}

// ---- the date dialog ----

void TqxBarDateCombo::ExecuteClickHandler()
{
    // The click handler may destroy the item, so its members are read only after the link reports
    // it alive.
    TqcObjectLinkScope self(this);
    TCustomqxBarCombo::ExecuteClickHandler();
    if (self.Alive() && !OnClick.Assigned() && !ReadOnly()) {
        ShowDateDialog();
    }
}

TModalResult TqxBarDateCombo::ExecuteDialog(TForm *Form)
{
    return Form->ShowModal();
}

// Builds the form, lays it out from the navigator's measurements, runs it and copies the edit's
// date back on OK. The form owns its controls and this method owns the form; FDialog, FDialogEdit
// and FDialogCalendar only point at them while the dialog runs.
void TqxBarDateCombo::ShowDateDialog()
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    FDialog = form.get();
    form->SetBorderStyle(bsDialog);
    PrepareItemDialog(
        form.get(), GetLocalizedResString(&qxSBAR_DATEDIALOGCAPTION), GetBarManager());

    FDialogEdit = new TEdit(form.get());
    FDialogEdit->SetParent(form.get());
    FDialogEdit->OnChange = TNotifyEvent(this, &TqxBarDateCombo::DialogEditChange);
    FDialogEdit->HandleNeeded();

    FDialogCalendar = new TqxBarDateNavigator(form.get());
    FDialogCalendar->SetFrameStyle(0);
    FDialogCalendar->SetComboItem(this);
    FDialogCalendar->SetParent(form.get());
    FDialogCalendar->SetVisible(true);
    FDialogCalendar->OnDatePicked = TNotifyEvent(this, &TqxBarDateCombo::DialogDatePicked);
    // The window is needed now: the navigator measures itself when its window is created, and the
    // layout below reads its width, height and button sizes.
    FDialogCalendar->HandleNeeded();

    TButton *ok = nullptr;
    TButton *cancel = nullptr;
    AddDialogButtons(form.get(), ok, cancel);
    TButton *today = nullptr;
    TButton *clear = nullptr;
    if (FShowTodayButton) {
        today = new TButton(form.get());
        today->SetParent(form.get());
        today->SetCaption(TqxBarDateNavigator::GetTodayCaption());
        today->SetTag(1);
        today->OnClick = TNotifyEvent(this, &TqxBarDateCombo::DialogButtonClick);
    }
    if (FShowClearButton) {
        clear = new TButton(form.get());
        clear->SetParent(form.get());
        clear->SetCaption(TqxBarDateNavigator::GetClearCaption());
        clear->SetTag(2);
        clear->OnClick = TNotifyEvent(this, &TqxBarDateCombo::DialogButtonClick);
    }

    // Sizes scale with the navigator's font. A TodayWidth of 60 and a ButtonHeight of 24 give
    // buttons of 90 by 28 and a gap of 6; a navigator 150 wide then makes the client width 150 +
    // 90 + 18 = 258.
    const Integer buttonWidth = MulDiv(FDialogCalendar->TodayWidth(), 3, 2);
    const Integer buttonHeight = MulDiv(FDialogCalendar->ButtonHeight(), 7, 6);
    const Integer gap = FDialogCalendar->ButtonHeight() / 4;
    const Integer navigatorWidth = FDialogCalendar->Width();
    form->SetClientWidth(navigatorWidth + buttonWidth + 3 * gap);
    form->SetClientHeight(FDialogEdit->Height() + FDialogCalendar->Height() + 3 * gap);
    FDialogEdit->SetBounds(gap, gap, navigatorWidth, FDialogEdit->Height());
    FDialogCalendar->SetBounds(gap,
                               FDialogEdit->Top() + FDialogEdit->Height() + gap,
                               navigatorWidth,
                               FDialogCalendar->Height());
    const Integer buttonLeft = FDialogEdit->Left() + FDialogEdit->Width() + gap;
    ok->SetBounds(buttonLeft, gap, buttonWidth, buttonHeight);
    cancel->SetBounds(buttonLeft, ok->Top() + buttonHeight + gap, buttonWidth, buttonHeight);
    const Integer clientHeight = form->ClientHeight();
    if (today != nullptr) {
        // Today and Clear are placed from the bottom edge, and Today keeps the upper place even
        // when Clear is absent.
        today->SetBounds(
            buttonLeft, clientHeight - 2 * gap - 2 * buttonHeight, buttonWidth, buttonHeight);
    }
    if (clear != nullptr) {
        clear->SetBounds(buttonLeft, clientHeight - gap - buttonHeight, buttonWidth, buttonHeight);
    }

    // Filled once both fields are set, because DialogEditChange ignores changes while either is
    // null.
    FDialogEdit->SetText(DateComboText(GetDate()));
    TqcObjectLinkScope self(this);
    const TModalResult result = ExecuteDialog(form.get());
    // The item can be destroyed while the modal loop runs. Nothing of it may be touched then; the
    // local pointer still releases the form.
    if (!self.Alive()) {
        return;
    }
    if (result == mrOk) {
        // The edit's text decides, not the navigator's pick. Limits are applied only at this
        // point, by SetDate.
        SetDate(DateComboTextToDate(FDialogEdit->Text()));
    }
    // Cleared before the form is released at the end of the method, so late events from its
    // controls find null and return.
    FDialogCalendar = nullptr;
    FDialogEdit = nullptr;
    FDialog = nullptr;
}

void TqxBarDateCombo::CloseDialogWithOk()
{
    if (FDialog != nullptr) {
        FDialog->SetModalResult(mrOk);
    }
}

void TqxBarDateCombo::DialogEditChange(TObject *)
{
    if (FDialogEdit == nullptr || FDialogCalendar == nullptr) {
        return;
    }
    const TDateTime date = DateComboTextToDate(FDialogEdit->Text());
    // Half-typed text that reads as no date leaves the navigator's pick where it was; only an
    // emptied edit clears it.
    if (date == NoDate && !FDialogEdit->Text().isEmpty()) {
        return;
    }
    FDialogCalendar->PickDate(date);
}

void TqxBarDateCombo::DialogDatePicked(TObject *)
{
    if (FDialogEdit != nullptr && FDialogCalendar != nullptr) {
        FDialogEdit->SetText(DateComboText(FDialogCalendar->GetPickFirst()));
    }
}

void TqxBarDateCombo::DialogButtonClick(TObject *Sender)
{
    if (FDialogCalendar == nullptr) {
        return;
    }
    const auto *button = static_cast<TComponent *>(Sender);
    // Tag 1 is Today; the other button, with tag 2, picks no date.
    FDialogCalendar->PickDate(button->Tag() == 1 ? TodayDate() : NoDate);
    DialogDatePicked(Sender);
}

// ---- the edit's keys ----

void TqxBarDateComboControl::InnerWndProc(TMessage &Message)
{
    auto *item = dynamic_cast<TqxBarDateCombo *>(GetItem());
    if (Message.Msg == WM_CHAR && item != nullptr) {
        QChar key(char16_t(Message.WParam));
        QString text = GetInnerText();
        if (TqxBarDateComboEditKeys::FilterChar(item, text, key)) {
            if (text != GetInnerText()) {
                SetInnerText(text);
            }
            // The inherited handler still gets the message, but with a null character in place of
            // the sign.
            Message.WParam = key.unicode();
        }
    }
    TCustomqxBarComboControl::InnerWndProc(Message);
}

bool TqxBarDateComboEditKeys::FilterChar(const TqxBarDateCombo *Item, QString &EditText, QChar &Key)
{
    if (Key != u'+' && Key != u'-') {
        return false;
    }
    const TDateTime date = TqxBarDateCombo::DateComboTextToDate(EditText);
    if (date != NoDate) {
        // With weekday text on and a month-first locale, "+" turns "Mon 3/4/2024" into "Tue
        // 3/5/2024". The step itself is not limited; that happens when the text reaches the item's
        // SetText.
        EditText = Item->DateComboText(date + (Key == u'+' ? 1 : -1));
    }
    // The key is consumed even when no date could be read, so the sign does not end up in the
    // text.
    Key = QChar(0);
    return true;
}
