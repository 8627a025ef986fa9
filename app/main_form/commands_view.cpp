// The view commands: waveform or spectral view, the rulers' formats and visibility, the command
// bar's placement and the channel buttons. Each choice is written to the settings file at once,
// so the next start restores it.

#include "app/main_form/command_bindings.h"
#include "app/main_form/main_form.h"
#include "app/main_form/view_choices.h"
#include "audio_engine/display/audio_editor_control.h"
#include "platform/fw/actions/actions.h"
#include "program/settings/settings_store.h"
#include "program/shared/busy_cursor.h"
#include "ui/bars/model/button_items.h"
#include "ui/navbar/control/nav_bar.h"

namespace {

void Check(TMainForm &Form, TCommandId Command)
{
    Form.Action(Command)->SetChecked(true);
}

/// Makes a choice of the view table: the check mark, the editor, the settings file.
void Choose(TMainForm &Form, const TViewChoice &Choice)
{
    // Lives to the end of the function, so the busy cursor also covers the write to the settings
    // file.
    TWaitCursor wait;
    Check(Form, Choice.Command);
    // A choice carries two numbers: EditorValue is what the editor is given, Value is what the
    // settings file gets. They must not be swapped.
    switch (Choice.Setting) {
    case TViewSetting::HorizontalFormat:
        Form.Editor().GetScaleX().SetFormat(Choice.EditorValue);
        break;
    case TViewSetting::VerticalFormat:
        Form.Editor().GetScaleY().SetFormat(Choice.EditorValue);
        break;
    case TViewSetting::WaveMode:
        Form.Editor().SetTypeView(Choice.EditorValue);
        break;
    case TViewSetting::CommandBarOnTheLeft: {
        // Any value other than 0 means left. The two buttons are set as opposites, so exactly one
        // of them is down.
        const bool left = Choice.Value != 0;
        Form.qxNavBarQuick->SetAlign(left ? alLeft : alRight);
        Form.BarButton(TBarButtonId::BarOntheLeft).SetDown(left);
        Form.BarButton(TBarButtonId::BarOntheRight).SetDown(!left);
        break;
    }
    // A setting without a case here still gets its check mark and is still written to the file
    // below.
    default:
        break;
    }
    WriteViewSetting(Choice.Setting, Choice.Value);
}

// Flips the action's check mark first and lets the rest follow from it: the scale is shown or
// hidden by the mark, then the bar button and the settings file take what the scale reports.
void ToggleScale(TMainForm &Form, bool Horizontal)
{
    TWaitCursor wait;
    TAction *action = Form.Action(Horizontal ? TCommandId::HorizontalFormatVisible
                                             : TCommandId::VerticalFormatVisiable);
    action->SetChecked(!action->Checked());
    IAudioEditor2Scale &scale = Horizontal ? Form.Editor().GetScaleX() : Form.Editor().GetScaleY();
    scale.SetVisible(action->Checked());
    // Read back from the scale instead of reusing the mark, so that the button and the file show
    // the state the scale really took.
    const bool visible = scale.GetVisible();
    Form.BarButton(Horizontal ? TBarButtonId::HorizontalScale : TBarButtonId::VerticalScale)
        .SetDown(visible);
    WriteViewSetting(Horizontal ? TViewSetting::HorizontalVisible : TViewSetting::VerticalVisible,
                     visible ? 1 : 0);
}

// Works like ToggleScale: the action's mark is flipped and the bar follows it. Two bar buttons
// stand for this one command and are kept in step with the mark, while the file gets the
// visibility the bar itself reports.
void ShowCommandBar(TMainForm &Form)
{
    TWaitCursor wait;
    TAction *action = Form.Action(TCommandId::ShowCommandBar);
    action->SetChecked(!action->Checked());
    Form.qxNavBarQuick->SetVisible(action->Checked());
    for (const TBarButtonId button : {TBarButtonId::ShowCommandBar, TBarButtonId::QuickBar}) {
        Form.BarButton(button).SetDown(action->Checked());
    }
    WriteViewSetting(TViewSetting::ShowCommandBar, Form.qxNavBarQuick->Visible() ? 1 : 0);
}

// SetCurrentChannel chooses the channel that the next SetChannelEnabled acts on, so each pair must
// stay together and in this order. Channel 1 is the left one and 2 the right one; 2 is left as the
// current channel. Nothing is written to the settings file.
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
    // Buttons that mirror a command go through RunCommand, so a click and the command itself take
    // one path and the marks stay in step. The three channel buttons have no command in this table
    // and call ShowChannels directly.
    TCommandBindings bindings = {
        {TCommandId::HorizontalFormatVisible, [](TMainForm &Form) { ToggleScale(Form, true); }},
        {TCommandId::VerticalFormatVisiable, [](TMainForm &Form) { ToggleScale(Form, false); }},
        {TCommandId::ShowCommandBar, &ShowCommandBar},
        {TBarButtonId::QuickBar,
         [](TMainForm &Form) { Form.RunCommand(TCommandId::ShowCommandBar); }},
        {TBarButtonId::ShowCommandBar,
         [](TMainForm &Form) { Form.RunCommand(TCommandId::ShowCommandBar); }},
        {TBarButtonId::BarOntheLeft,
         [](TMainForm &Form) { Form.RunCommand(TCommandId::BarOntheLeft); }},
        {TBarButtonId::BarOntheRight,
         [](TMainForm &Form) { Form.RunCommand(TCommandId::BarOntheRight); }},
        {TBarButtonId::HorizontalScale,
         [](TMainForm &Form) { Form.RunCommand(TCommandId::HorizontalFormatVisible); }},
        {TBarButtonId::VerticalScale,
         [](TMainForm &Form) { Form.RunCommand(TCommandId::VerticalFormatVisiable); }},
        {TBarButtonId::LeftChannel, [](TMainForm &Form) { ShowChannels(Form, true, false); }},
        {TBarButtonId::RightChannel, [](TMainForm &Form) { ShowChannels(Form, false, true); }},
        {TBarButtonId::BothChannels, [](TMainForm &Form) { ShowChannels(Form, true, true); }},
    };
    for (const TViewChoice &choice : ViewChoices()) {
        // The capture refers to the element of the view table, not to a copy, so the table behind
        // ViewChoices must outlive the bindings.
        bindings.push_back({choice.Command, [&choice](TMainForm &Form) { Choose(Form, choice); }});
    }
    return bindings;
}
