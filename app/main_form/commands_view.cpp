// The view commands: waveform or spectral view, the rulers' formats and visibility, the command
// bar's placement and the channel buttons. Each choice is written to the settings file at once,
// so the next start restores it.

#include "app/main_form/command_bindings.h"
#include "app/main_form/main_form.h"
#include "audio_engine/display/audio_editor_control.h"
#include "platform/fw/actions/actions.h"
#include "program/settings/settings_store.h"
#include "program/shared/busy_cursor.h"
#include "ui/bars/items/button_items.h"
#include "ui/navbar/control/nav_bar.h"

namespace {

enum TScaleFormat : Integer {
    sfSamples = 1,
    sfTime = 2,
    sfSampleValues = 1,
    sfNormalized = 2,
    sfDecibels = 3
};

void Check(TMainForm &Form, QStringView Command)
{
    Form.ActionNamed(Command)->SetChecked(true);
}

void SetViewMode(TMainForm &Form, QStringView Command, Integer TypeView, Integer Mode)
{
    TWaitCursor wait;
    Check(Form, Command);
    Form.Editor().SetTypeView(TypeView);
    WriteSettingInt(QStringLiteral("WaveMode"), QStringLiteral("Mode"), Mode);
}

void SetScaleFormat(TMainForm &Form, QStringView Command, bool Horizontal, Integer Format)
{
    TWaitCursor wait;
    Check(Form, Command);
    IAudioEditor2Scale &scale = Horizontal ? Form.Editor().GetScaleX() : Form.Editor().GetScaleY();
    scale.SetFormat(Format);
    WriteSettingInt(Horizontal ? QStringLiteral("Horizontal") : QStringLiteral("Vertical"),
                    QStringLiteral("Format"),
                    Format);
}

void ToggleScale(TMainForm &Form, bool Horizontal)
{
    TWaitCursor wait;
    TAction *action = Form.ActionNamed(Horizontal ? u"ActionHorizontalFormatVisible"
                                                  : u"ActionVerticalFormatVisiable");
    action->SetChecked(!action->Checked());
    IAudioEditor2Scale &scale = Horizontal ? Form.Editor().GetScaleX() : Form.Editor().GetScaleY();
    scale.SetVisible(action->Checked());
    const bool visible = scale.GetVisible();
    if (auto *button = static_cast<TqxBarButton *>(Form.BarItemNamed(
            Horizontal ? u"qxBarButtonHorizontalScale" : u"qxBarButtonVerticalScale"))) {
        button->SetDown(visible);
    }
    WriteSettingBool(Horizontal ? QStringLiteral("Horizontal") : QStringLiteral("Vertical"),
                     QStringLiteral("Visible"),
                     visible);
}

void ShowCommandBar(TMainForm &Form)
{
    TWaitCursor wait;
    TAction *action = Form.ActionNamed(u"ActionShowCommandBar");
    action->SetChecked(!action->Checked());
    Form.qxNavBarQuick->SetVisible(action->Checked());
    for (const char16_t *name : {u"qxBarButtonShowCommandBar", u"qxBarButtonQuickBar"}) {
        static_cast<TqxBarButton *>(Form.BarItemNamed(name))->SetDown(action->Checked());
    }
    WriteSettingBool(
        QStringLiteral("System"), QStringLiteral("ShowCommandBar"), Form.qxNavBarQuick->Visible());
}

void PlaceCommandBar(TMainForm &Form, bool Left)
{
    TWaitCursor wait;
    Check(Form, Left ? u"ActionBarOntheLeft" : u"ActionBarOntheRight");
    Form.qxNavBarQuick->SetAlign(Left ? alLeft : alRight);
    static_cast<TqxBarButton *>(Form.BarItemNamed(u"qxBarButtonBarOntheLeft"))->SetDown(Left);
    static_cast<TqxBarButton *>(Form.BarItemNamed(u"qxBarButtonBarOntheRight"))->SetDown(!Left);
    WriteSettingBool(QStringLiteral("System"), QStringLiteral("CommandBarOnTheLeft"), Left);
}

void ShowChannels(TMainForm &Form, bool LeftChannel, bool RightChannel)
{
    IAudioEditor2Channel &channel = Form.Editor().GetChannel();
    channel.SetCurrentChannel(1);
    channel.SetChannelEnabled(LeftChannel);
    channel.SetCurrentChannel(2);
    channel.SetChannelEnabled(RightChannel);
}

} // namespace

TCommandBindings ViewCommandBindings()
{
    return {
        {u"ActionWaveformMode",
         [](TMainForm &Form) { SetViewMode(Form, u"ActionWaveformMode", 0, 1); }},
        {u"ActionSpectralMode",
         [](TMainForm &Form) { SetViewMode(Form, u"ActionSpectralMode", 1, 2); }},
        {u"ActionHorizontalFormatDecimcal",
         [](TMainForm &Form) {
             SetScaleFormat(Form, u"ActionHorizontalFormatDecimcal", true, sfTime);
         }},
        {u"ActionHorizontalFormatSample",
         [](TMainForm &Form) {
             SetScaleFormat(Form, u"ActionHorizontalFormatSample", true, sfSamples);
         }},
        {u"ActionHorizontalFormatVisible", [](TMainForm &Form) { ToggleScale(Form, true); }},
        {u"ActionVerticalFormatSample",
         [](TMainForm &Form) {
             SetScaleFormat(Form, u"ActionVerticalFormatSample", false, sfSampleValues);
         }},
        {u"ActionVerticalFormatNormalized",
         [](TMainForm &Form) {
             SetScaleFormat(Form, u"ActionVerticalFormatNormalized", false, sfNormalized);
         }},
        {u"ActionVerticalFormatDecibel",
         [](TMainForm &Form) {
             SetScaleFormat(Form, u"ActionVerticalFormatDecibel", false, sfDecibels);
         }},
        {u"ActionVerticalFormatVisiable", [](TMainForm &Form) { ToggleScale(Form, false); }},
        {u"ActionShowCommandBar", &ShowCommandBar},
        {u"ActionBarOntheLeft", [](TMainForm &Form) { PlaceCommandBar(Form, true); }},
        {u"ActionBarOntheRight", [](TMainForm &Form) { PlaceCommandBar(Form, false); }},
        {u"qxBarButtonQuickBar", [](TMainForm &Form) { Form.RunCommand(u"ActionShowCommandBar"); }},
        {u"qxBarButtonShowCommandBar",
         [](TMainForm &Form) { Form.RunCommand(u"ActionShowCommandBar"); }},
        {u"qxBarButtonBarOntheLeft",
         [](TMainForm &Form) { Form.RunCommand(u"ActionBarOntheLeft"); }},
        {u"qxBarButtonBarOntheRight",
         [](TMainForm &Form) { Form.RunCommand(u"ActionBarOntheRight"); }},
        {u"qxBarButtonHorizontalScale",
         [](TMainForm &Form) { Form.RunCommand(u"ActionHorizontalFormatVisible"); }},
        {u"qxBarButtonVerticalScale",
         [](TMainForm &Form) { Form.RunCommand(u"ActionVerticalFormatVisiable"); }},
        {u"qxBarButtonLeftChannel", [](TMainForm &Form) { ShowChannels(Form, true, false); }},
        {u"qxBarButtonRightChannel", [](TMainForm &Form) { ShowChannels(Form, false, true); }},
        {u"qxBarButtonBothChannels", [](TMainForm &Form) { ShowChannels(Form, true, true); }},
    };
}
