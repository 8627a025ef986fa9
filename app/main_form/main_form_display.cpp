// The waveform's look at start: ruler font, border and colours, then the view choices stored in
// the settings file, applied by running their commands.

#include "app/main_form/main_form.h"
#include "audio_engine/display/amp_bar.h"
#include "audio_engine/display/audio_editor_control.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/ini_files.h"
#include "program/settings/settings_store.h"
#include "ui/bars/items/button_items.h"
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

    TIniFile settings(SettingsFileName());
    const Integer horizontal
        = settings.ReadInteger(QStringLiteral("Horizontal"), QStringLiteral("Format"), 2);
    if (horizontal == 1) {
        RunHandler(TCommandId::HorizontalFormatSample);
    } else if (horizontal == 2) {
        RunHandler(TCommandId::HorizontalFormatDecimcal);
    }
    // The visibility commands toggle, so the stored state is set as the check mark before.
    auto applyVisible = [&](const QString &Section,
                            TCommandId Command,
                            QStringView Button,
                            IAudioEditor2Scale &Scale) {
        const bool visible = settings.ReadBool(Section, QStringLiteral("Visible"), true);
        Action(Command)->SetChecked(visible);
        static_cast<TqxBarButton *>(BarItemNamed(Button))->SetDown(visible);
        Scale.SetVisible(visible);
    };
    applyVisible(QStringLiteral("Horizontal"),
                 TCommandId::HorizontalFormatVisible,
                 u"qxBarButtonHorizontalScale",
                 Editor().GetScaleX());
    const Integer vertical
        = settings.ReadInteger(QStringLiteral("Vertical"), QStringLiteral("Format"), 3);
    const TCommandId verticalCommands[] = {TCommandId::VerticalFormatSample,
                                           TCommandId::VerticalFormatNormalized,
                                           TCommandId::VerticalFormatDecibel};
    if (vertical >= 1 && vertical <= 3) {
        RunHandler(verticalCommands[vertical - 1]);
    }
    applyVisible(QStringLiteral("Vertical"),
                 TCommandId::VerticalFormatVisiable,
                 u"qxBarButtonVerticalScale",
                 Editor().GetScaleY());
    const Integer mode
        = settings.ReadInteger(QStringLiteral("WaveMode"), QStringLiteral("Mode"), 1);
    if (mode == 1) {
        RunHandler(TCommandId::WaveformMode);
    } else if (mode == 2) {
        RunHandler(TCommandId::SpectralMode);
    }
    RunHandler(
        settings.ReadBool(QStringLiteral("System"), QStringLiteral("CommandBarOnTheLeft"), true)
            ? TCommandId::BarOntheLeft
            : TCommandId::BarOntheRight);
    const bool showBar
        = settings.ReadBool(QStringLiteral("System"), QStringLiteral("ShowCommandBar"), true);
    Action(TCommandId::ShowCommandBar)->SetChecked(showBar);
    qxNavBarQuick->SetVisible(showBar);
    for (const char16_t *name : {u"qxBarButtonShowCommandBar", u"qxBarButtonQuickBar"}) {
        static_cast<TqxBarButton *>(BarItemNamed(name))->SetDown(showBar);
    }
}
