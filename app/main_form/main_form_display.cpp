// The waveform's look at start: ruler font, border and colours, then the view choices stored in
// the settings file, applied by running their commands.

#include "app/main_form/main_form.h"
#include "app/main_form/view_choices.h"
#include "audio_engine/display/amp_bar.h"
#include "audio_engine/display/audio_editor_control.h"
#include "platform/fw/actions/actions.h"
#include "program/settings/settings_store.h"
#include "ui/bars/model/button_items.h"
#include "ui/navbar/control/nav_bar.h"

void TMainForm::SetupEditorDisplay()
{
    TAudioFont font;
    font.Name = QStringLiteral("Tahoma");
    font.Size = 7;
    font.Color = 0xF8DCA8;
    for (IAudioEditor2Scale *scale : {&Editor().GetScaleX(), &Editor().GetScaleY()}) {
        scale->SetFont(font);
        scale->SetOption(0);
    }
    Editor().SetTypeBorder(4);
    IAudioEditor2Colors &colors = Editor().GetColors();
    colors.SetColor09(0x640000);
    colors.SetColor14(0x640000);
    colors.SetColor13(0xFFFFFF);
    colors.SetColor11(0);
    colors.SetColor02(0xC80000);
    colors.SetColor05(0xC80000);
    colors.SetColor04(0);
    colors.SetColor03(0);
    colors.SetColor08(0);
    colors.SetColor10(0);
    colors.SetColor07(0x0000FF);
    colors.SetColor12(0);
    colors.SetColor06(0xFFFFFF);
    colors.SetColor01(0);
    colors.SetColor15(0x578EDB);
    colors.SetColor16(0x578EDB);
    colors.SetColor17(0x578EDB);
    LeftBar->SetValue(0);
    RightBar->SetValue(0);

    // The visibility commands toggle, so the stored state is set as the check mark before.
    auto applyVisible = [&](TViewSetting Setting,
                            TCommandId Command,
                            TBarButtonId Button,
                            IAudioEditor2Scale &Scale) {
        const bool visible = ReadViewSetting(Setting) != 0;
        Action(Command)->SetChecked(visible);
        BarButton(Button).SetDown(visible);
        Scale.SetVisible(visible);
    };
    const auto runStored = [&](TViewSetting Setting) {
        if (const TViewChoice *choice = ViewChoiceOf(Setting, ReadViewSetting(Setting))) {
            // The command shows the choice, then writes it back unchanged. That write fails
            // only when the file cannot be read, which the start names already; the choice
            // shows all the same.
            try {
                RunHandler(choice->Command);
            } catch (const Exception &) {
            }
        }
    };
    runStored(TViewSetting::HorizontalFormat);
    applyVisible(TViewSetting::HorizontalVisible,
                 TCommandId::HorizontalFormatVisible,
                 TBarButtonId::HorizontalScale,
                 Editor().GetScaleX());
    runStored(TViewSetting::VerticalFormat);
    applyVisible(TViewSetting::VerticalVisible,
                 TCommandId::VerticalFormatVisiable,
                 TBarButtonId::VerticalScale,
                 Editor().GetScaleY());
    runStored(TViewSetting::WaveMode);
    runStored(TViewSetting::CommandBarOnTheLeft);
    const bool showBar = ReadViewSetting(TViewSetting::ShowCommandBar) != 0;
    Action(TCommandId::ShowCommandBar)->SetChecked(showBar);
    qxNavBarQuick->SetVisible(showBar);
    for (const TBarButtonId button : {TBarButtonId::ShowCommandBar, TBarButtonId::QuickBar}) {
        BarButton(button).SetDown(showBar);
    }
}
