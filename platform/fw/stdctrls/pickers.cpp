#include "platform/fw/stdctrls/pickers.h"

#include "platform/fw/controls/control_types.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/virtual_keys.h"

#include <QDateTimeEdit>
#include <QLineEdit>

#include <cmath>

namespace {

constexpr Word PickerChanged = 1;

THKInvalidKey CombinationOf(TShiftState Shift)
{
    const bool shift = Shift.Contains(ssShift);
    const bool ctrl = Shift.Contains(ssCtrl);
    const bool alt = Shift.Contains(ssAlt);
    if (shift && ctrl && alt) {
        return hcShiftCtrlAlt;
    }
    if (ctrl && alt) {
        return hcCtrlAlt;
    }
    if (shift && alt) {
        return hcShiftAlt;
    }
    if (shift && ctrl) {
        return hcShiftCtrl;
    }
    if (alt) {
        return hcAlt;
    }
    if (ctrl) {
        return hcCtrl;
    }
    return shift ? hcShift : hcNone;
}

bool IsModifierKey(Word Key)
{
    return Key == VK_SHIFT || Key == VK_CONTROL || Key == VK_MENU;
}

} // namespace

// ---- TCustomHotKey ----

TCustomHotKey::TCustomHotKey(TComponent *AOwner)
    : TWidgetControl(AOwner)
{
    FControlStyle = FControlStyle - TControlStyle{csClickEvents, csSetCaption};
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetBounds(Left(), Top(), 121, 19);
}

QWidget *TCustomHotKey::CreateWidget()
{
    auto *edit = new QLineEdit();
    edit->setReadOnly(true);
    edit->setText(FHotKey == 0 ? QStringLiteral("None") : ShortCutToText(FHotKey));
    return edit;
}

void TCustomHotKey::ShowHotKey(const QString &Text)
{
    static_cast<QLineEdit *>(Widget())->setText(Text);
}

void TCustomHotKey::SetHotKey(TShortCut Value)
{
    FHotKey = Value;
    ShowHotKey(Value == 0 ? QStringLiteral("None") : ShortCutToText(Value));
}

TShortCut TCustomHotKey::Validated(Word Key, TShiftState Shift) const
{
    if (FInvalidKeys.Contains(CombinationOf(Shift))) {
        // The field's rule: a refused combination takes the substitute modifiers.
        Shift = TShiftState{};
        if (FModifiers.Contains(hkShift)) {
            Shift.Include(ssShift);
        }
        if (FModifiers.Contains(hkCtrl)) {
            Shift.Include(ssCtrl);
        }
        if (FModifiers.Contains(hkAlt)) {
            Shift.Include(ssAlt);
        }
    }
    return ShortCut(Key, Shift);
}

void TCustomHotKey::Change()
{
    OnChange(this);
}

LRESULT TCustomHotKey::DialogCode()
{
    return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
}

bool TCustomHotKey::ForwardToWidget(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const auto key = static_cast<Word>(Message.WParam);
        const TShiftState shift = KeyDataToShiftState(Message.LParam);
        if (IsModifierKey(key)) {
            // While only modifiers are held, the field shows them.
            ShowHotKey(ShortCutToText(ShortCut(VK_SPACE, shift)).chopped(KeyName(VK_SPACE).size()));
            return true;
        }
        if ((key == VK_BACK || key == VK_DELETE) && shift.Empty()) {
            FHotKey = 0;
        } else {
            FHotKey = Validated(key, shift);
        }
        ShowHotKey(FHotKey == 0 ? QStringLiteral("None") : ShortCutToText(FHotKey));
        Change();
        return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (IsModifierKey(static_cast<Word>(Message.WParam))) {
            ShowHotKey(FHotKey == 0 ? QStringLiteral("None") : ShortCutToText(FHotKey));
        }
        return true;
    case WM_CHAR:
    case WM_SYSCHAR:
        return true; // the field takes keys, not characters
    default:
        return TWidgetControl::ForwardToWidget(Message);
    }
}

// ---- TDateTimePicker ----

TDateTimePicker::TDateTimePicker(TComponent *AOwner)
    : TWidgetControl(AOwner)
{
    FControlStyle = FControlStyle - TControlStyle{csClickEvents, csSetCaption};
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    FDateTime = EncodeDateTime(QDate::currentDate(), QTime::currentTime());
    SetBounds(Left(), Top(), 186, 21);
}

QWidget *TDateTimePicker::CreateWidget()
{
    auto *edit = new QDateTimeEdit();
    QObject::connect(
        edit, &QDateTimeEdit::dateTimeChanged, edit, [this] { Notify(PickerChanged); });
    return edit;
}

void TDateTimePicker::ApplyLook()
{
    TWidgetControl::ApplyLook();
    ShowFormat();
    ShowValue();
}

void TDateTimePicker::ShowFormat()
{
    auto *edit = static_cast<QDateTimeEdit *>(Widget());
    TQuietScope quiet(this);
    QString format = FFormat;
    if (format.isEmpty()) {
        format = FKind == dtkTime ? QStringLiteral("H:mm:ss")
                                  : (FDateFormat == dfLong ? QStringLiteral("dddd, MMMM d, yyyy")
                                                           : QStringLiteral("M/d/yyyy"));
    }
    edit->setDisplayFormat(format);
    edit->setCalendarPopup(FKind == dtkDate && FDateMode == dmComboBox);
}

void TDateTimePicker::ShowValue()
{
    auto *edit = static_cast<QDateTimeEdit *>(Widget());
    TQuietScope quiet(this);
    QDate date;
    QTime time;
    DecodeDateTime(FDateTime, date, time);
    edit->setDateTime(QDateTime(date, time));
}

void TDateTimePicker::SetKind(TDateTimeKind Value)
{
    FKind = Value;
    ShowFormat();
    ShowValue();
}

void TDateTimePicker::SetDateMode(TDTDateMode Value)
{
    FDateMode = Value;
    ShowFormat();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat Value)
{
    FDateFormat = Value;
    ShowFormat();
}

void TDateTimePicker::SetFormat(const QString &Value)
{
    FFormat = Value;
    ShowFormat();
    ShowValue();
}

void TDateTimePicker::SetDateTime(TDateTime Value)
{
    FDateTime = Value;
    ShowValue();
}

TDateTime TDateTimePicker::Date() const
{
    return std::floor(FDateTime);
}

void TDateTimePicker::SetDate(TDateTime Value)
{
    SetDateTime(std::floor(Value) + Time());
}

TDateTime TDateTimePicker::Time() const
{
    return FDateTime - std::floor(FDateTime);
}

void TDateTimePicker::SetTime(TDateTime Value)
{
    SetDateTime(Date() + (Value - std::floor(Value)));
}

void TDateTimePicker::Change()
{
    OnChange(this);
}

void TDateTimePicker::WidgetNotify(Word Code)
{
    if (Code != PickerChanged) {
        return;
    }
    const QDateTime shown = static_cast<QDateTimeEdit *>(Widget())->dateTime();
    // A time picker changes the time of day only, a date picker the day only.
    if (FKind == dtkTime) {
        FDateTime = Date() + (EncodeDateTime(QDate(1899, 12, 30), shown.time()));
    } else {
        FDateTime = EncodeDateTime(shown.date(), QTime(0, 0)) + Time();
    }
    Change();
}
