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

void Check(TMainForm &Form, TCommandId Command)
{
    Form.Action(Command)->SetChecked(true);
}

void SetViewMode(TMainForm &Form, TCommandId Command, Integer TypeView, Integer Mode)
{
    TWaitCursor wait;
    Check(Form, Command);
    Form.Editor().SetTypeView(TypeView);
    WriteSettingInt(QStringLiteral("WaveMode"), QStringLiteral("Mode"), Mode);
}

void SetScaleFormat(TMainForm &Form, TCommandId Command, bool Horizontal, Integer Format)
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
    TAction *action = Form.Action(Horizontal ? TCommandId::HorizontalFormatVisible
                                             : TCommandId::VerticalFormatVisiable);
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
    TAction *action = Form.Action(TCommandId::ShowCommandBar);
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
    Check(Form, Left ? TCommandId::BarOntheLeft : TCommandId::BarOntheRight);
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
        {TCommandId::WaveformMode,
         [](TMainForm &Form) { SetViewMode(Form, TCommandId::WaveformMode, 0, 1); }},
        {TCommandId::SpectralMode,
         [](TMainForm &Form) { SetViewMode(Form, TCommandId::SpectralMode, 1, 2); }},
        {TCommandId::HorizontalFormatDecimcal,
         [](TMainForm &Form) {
             SetScaleFormat(Form, TCommandId::HorizontalFormatDecimcal, true, sfTime);
         }},
        {TCommandId::HorizontalFormatSample,
         [](TMainForm &Form) {
             SetScaleFormat(Form, TCommandId::HorizontalFormatSample, true, sfSamples);
         }},
        {TCommandId::HorizontalFormatVisible, [](TMainForm &Form) { ToggleScale(Form, true); }},
        {TCommandId::VerticalFormatSample,
         [](TMainForm &Form) {
             SetScaleFormat(Form, TCommandId::VerticalFormatSample, false, sfSampleValues);
         }},
        {TCommandId::VerticalFormatNormalized,
         [](TMainForm &Form) {
             SetScaleFormat(Form, TCommandId::VerticalFormatNormalized, false, sfNormalized);
         }},
        {TCommandId::VerticalFormatDecibel,
         [](TMainForm &Form) {
             SetScaleFormat(Form, TCommandId::VerticalFormatDecibel, false, sfDecibels);
         }},
        {TCommandId::VerticalFormatVisiable, [](TMainForm &Form) { ToggleScale(Form, false); }},
        {TCommandId::ShowCommandBar, &ShowCommandBar},
        {TCommandId::BarOntheLeft, [](TMainForm &Form) { PlaceCommandBar(Form, true); }},
        {TCommandId::BarOntheRight, [](TMainForm &Form) { PlaceCommandBar(Form, false); }},
        {u"qxBarButtonQuickBar",
         [](TMainForm &Form) { Form.RunCommand(TCommandId::ShowCommandBar); }},
        {u"qxBarButtonShowCommandBar",
         [](TMainForm &Form) { Form.RunCommand(TCommandId::ShowCommandBar); }},
        {u"qxBarButtonBarOntheLeft",
         [](TMainForm &Form) { Form.RunCommand(TCommandId::BarOntheLeft); }},
        {u"qxBarButtonBarOntheRight",
         [](TMainForm &Form) { Form.RunCommand(TCommandId::BarOntheRight); }},
        {u"qxBarButtonHorizontalScale",
         [](TMainForm &Form) { Form.RunCommand(TCommandId::HorizontalFormatVisible); }},
        {u"qxBarButtonVerticalScale",
         [](TMainForm &Form) { Form.RunCommand(TCommandId::VerticalFormatVisiable); }},
        {u"qxBarButtonLeftChannel", [](TMainForm &Form) { ShowChannels(Form, true, false); }},
        {u"qxBarButtonRightChannel", [](TMainForm &Form) { ShowChannels(Form, false, true); }},
        {u"qxBarButtonBothChannels", [](TMainForm &Form) { ShowChannels(Form, true, true); }},
    };
}
