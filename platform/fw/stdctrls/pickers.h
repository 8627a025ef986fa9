#pragma once

// Fields that pick a value: the hot-key field, which takes the key combination typed into it,
// and the date and time picker.
//
// The hot-key field shows its HotKey as the program's shortcut text ("Ctrl+Z"; "None" when
// empty). A key typed with the modifiers held becomes the new HotKey and fires OnChange;
// Backspace and Delete without modifiers clear it. Setting HotKey from the program fires
// nothing. The date and time picker fires OnChange when the user changes its value.

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/stdctrls/widget_control.h"

enum THKModifier { hkShift, hkCtrl, hkAlt, hkExt };
using THKModifiers = TSet<THKModifier>;
enum THKInvalidKey {
    hcNone,
    hcShift,
    hcCtrl,
    hcAlt,
    hcShiftCtrl,
    hcShiftAlt,
    hcCtrlAlt,
    hcShiftCtrlAlt
};
using THKInvalidKeys = TSet<THKInvalidKey>;

class TCustomHotKey : public TWidgetControl
{
    FW_CLASS(TCustomHotKey, TWidgetControl)

public:
    explicit TCustomHotKey(TComponent *AOwner);

    TShortCut HotKey() const { return FHotKey; }
    void SetHotKey(TShortCut Value);
    /// Combinations refused: they take Modifiers instead.
    THKInvalidKeys InvalidKeys() const { return FInvalidKeys; }
    void SetInvalidKeys(THKInvalidKeys Value) { FInvalidKeys = Value; }
    THKModifiers Modifiers() const { return FModifiers; }
    void SetModifiers(THKModifiers Value) { FModifiers = Value; }

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    QWidget *CreateWidget() override;
    LRESULT DialogCode() override;
    bool ForwardToWidget(TMessage &Message) override;

private:
    void ShowHotKey(const QString &Text);
    TShortCut Validated(Word Key, TShiftState Shift) const;

    TShortCut FHotKey = 0;
    THKInvalidKeys FInvalidKeys{hcNone, hcShift};
    THKModifiers FModifiers{hkAlt};
};

class THotKey : public TCustomHotKey
{
    FW_CLASS(THotKey, TCustomHotKey)

public:
    explicit THotKey(TComponent *AOwner)
        : TCustomHotKey(AOwner)
    {}
};

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateMode { dmComboBox, dmUpDown };
enum TDTDateFormat { dfShort, dfLong };

class TDateTimePicker : public TWidgetControl
{
    FW_CLASS(TDateTimePicker, TWidgetControl)

public:
    explicit TDateTimePicker(TComponent *AOwner);

    TDateTimeKind Kind() const { return FKind; }
    void SetKind(TDateTimeKind Value);
    TDTDateMode DateMode() const { return FDateMode; }
    void SetDateMode(TDTDateMode Value);
    TDTDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TDTDateFormat Value);
    /// A display format of its own ("HH:mm:ss"); empty: the kind's standard format.
    const QString &Format() const { return FFormat; }
    void SetFormat(const QString &Value);
    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime Value);
    /// The whole days of DateTime; setting keeps the time of day.
    TDateTime Date() const;
    void SetDate(TDateTime Value);
    /// The fraction of DateTime; setting keeps the day.
    TDateTime Time() const;
    void SetTime(TDateTime Value);

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    QWidget *CreateWidget() override;
    void WidgetNotify(Word Code) override;
    void ApplyLook() override;

private:
    void ShowValue();
    void ShowFormat();

    TDateTime FDateTime = 0;
    TDateTimeKind FKind = dtkDate;
    TDTDateMode FDateMode = dmComboBox;
    TDTDateFormat FDateFormat = dfShort;
    QString FFormat;
};
