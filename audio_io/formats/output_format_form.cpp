/*
 * Builds the dialog's controls in code and moves one format's choice between them and the settings
 * object. The constructor creates the radio buttons, the summary and the Configure button only
 * when the format's table entry has a Type, and later code takes their presence as the sign that
 * Type can be used. Showing the form brings enabling, preset texts and summary in line with what
 * LoadParams put in the controls. Configure runs the format's specify dialog on the same settings
 * object, which is written as soon as that inner dialog ends with OK.
 */
#include "audio_io/formats/output_format_form.h"

#include "audio_io/formats/format_presets.h"
#include "audio_io/formats/mp3_settings_specify_form.h"
#include "audio_io/formats/ogg_settings_specify_form.h"
#include "audio_io/formats/wave_format_specify_form.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "program/forms/dialog_controls.h"

#include <array>

namespace {

// One row per format. Type and Preset are pointers to members, so the same code reads and writes a
// different field for each format, in whichever TGlobalVars the form was given. Type, Summary and
// NewSpecify are null together in the WMA row.
struct TFormatDialogEntry
{
    const char16_t *Caption;
    const char16_t *HelpTopic;
    /// The stored choice of preset (0) or specified settings (1); null for WMA.
    Byte TGlobalVars::*Type;
    Byte TGlobalVars::*Preset;
    QString (*Summary)(const TGlobalVars &);
    TFormatSpecifyForm *(*NewSpecify)(TComponent *, TGlobalVars &);
};

// Gives the specify dialogs one plain function signature, so that the table can hold a pointer to
// each. The result is a new form, which ButtonConfigureClick takes into a TOwnedPtr.
template<class TSpecify>
TFormatSpecifyForm *NewSpecify(TComponent *Owner, TGlobalVars &Vars)
{
    return new TSpecify(Owner, Vars);
}

// The rows must stand in the order of TSaveFormat, because Entry uses the enum value as the index:
// Ogg is 2 and picks the third row.
const std::array<TFormatDialogEntry, OutputFormatCount> Entries = {{
    {u"Wave File Setup",
     u"WAVSettings",
     &TGlobalVars::OutputWAVType,
     &TGlobalVars::OutputWAVPersets,
     &WavSettingsSummary,
     &NewSpecify<TWaveFormatSpecifyForm>},
    {u"MP3 File Setup",
     u"MP3Settings",
     &TGlobalVars::OutputMP3Type,
     &TGlobalVars::OutputMP3Presets,
     &Mp3SettingsSummary,
     &NewSpecify<TMp3SettingsSpecifyForm>},
    {u"OGG File Setup",
     u"OGGSettings",
     &TGlobalVars::OutputOGGType,
     &TGlobalVars::OutputOGGPresets,
     &OggSettingsSummary,
     &NewSpecify<TOGGSettingsSpecifyForm>},
    {u"WMA File Setup", u"WMASettings", nullptr, &TGlobalVars::OutputWMAPresets, nullptr, nullptr},
}};

// There is no range check, so Format must be one of the four enumerators.
const TFormatDialogEntry &Entry(TSaveFormat Format)
{
    return Entries[static_cast<std::size_t>(Format)];
}

constexpr Integer FormWidth = 400;

} // namespace

// Vars is kept by reference and must outlive the form. Its values are not read here: the controls
// hold their starting state until LoadParams runs.
TOutputFormatForm::TOutputFormatForm(TComponent *AOwner, TSaveFormat Format, TGlobalVars &Vars)
    : TForm(AOwner)
    , FFormat(Format)
    , FVars(Vars)
{
    const TFormatDialogEntry &entry = Entry(Format);
    const bool specify = entry.Type != nullptr;
    TFormBuilder build(this);
    // Without the radio buttons the slider moves up from 38 to 14 and the button row from 214 to
    // 110, so the height passed below is 146 instead of 250.
    const Integer sliderTop = specify ? 38 : 14;
    const Integer buttonsTop = specify ? 214 : 110;
    SetupDialogForm(*this, QString::fromUtf16(entry.Caption), FormWidth, buttonsTop + 36);
    const TNotifyEvent radioClick(this, &TOutputFormatForm::RadioButtonPresetQualityClick);

    if (specify) {
        RadioButtonPresetQuality
            = build.Add<TRadioButton>(QStringLiteral("RadioButtonPresetQuality"));
        RadioButtonPresetQuality->SetCaption(QStringLiteral("&Preset Quality:"));
        RadioButtonPresetQuality->SetBounds(12, 12, 200, 17);
        // On a new form this remains the choice when the stored type is neither 0 nor 1, since
        // LoadParams then sets neither button.
        RadioButtonPresetQuality->SetChecked(true);
        RadioButtonPresetQuality->OnClick = radioClick;
    }
    LabelLowQuality = AddDialogLabel(build,
                                     QStringLiteral("LabelLowQuality"),
                                     QStringLiteral("Low Quality,\r\nSmall Size"),
                                     24,
                                     sliderTop);
    ImageSliderPreset = build.Add<TPresetSlider>(QStringLiteral("ImageSliderPreset"));
    ImageSliderPreset->SetBounds(100, sliderTop - 2, 200, 30);
    const TFormatPresetTable presets = FormatPresets(Format);
    // Slider positions are the stored preset indexes themselves, so the last one is Count - 1.
    SetSliderRange(*ImageSliderPreset, 0, presets.Count - 1);
    SetSliderValue(*ImageSliderPreset, presets.Initial);
    // Attached after the initial value is set, so that setting it cannot call the handler while
    // the two preset labels it writes to are still null.
    ImageSliderPreset->OnChange = TNotifyEvent(this, &TOutputFormatForm::ImageSliderPresetChange);
    LabelHighQuality = AddDialogLabel(build,
                                      QStringLiteral("LabelHighQuality"),
                                      QStringLiteral("High Quality,\r\nLarge Size"),
                                      310,
                                      sliderTop);
    LabelPresetQuality1 = AddDialogLabel(
        build, QStringLiteral("LabelPresetQuality1"), QString(), 100, sliderTop + 36);
    LabelPresetQuality1->Font()->SetStyle(TFontStyles{fsBold});
    LabelPresetQuality2 = AddDialogLabel(
        build, QStringLiteral("LabelPresetQuality2"), QString(), 100, sliderTop + 52);

    if (specify) {
        RadioButtonSpecifySettings
            = build.Add<TRadioButton>(QStringLiteral("RadioButtonSpecifySettings"));
        RadioButtonSpecifySettings->SetCaption(QStringLiteral("&Specify Settings:"));
        RadioButtonSpecifySettings->SetBounds(12, 118, 200, 17);
        RadioButtonSpecifySettings->OnClick = radioClick;
        LabelSpecifySettings
            = AddDialogLabel(build, QStringLiteral("LabelSpecifySettings"), QString(), 28, 140);
        // The summary gets a fixed box, 360 wide and 30 high, and wraps inside it instead of
        // growing with its text.
        LabelSpecifySettings->SetAutoSize(false);
        LabelSpecifySettings->SetWordWrap(true);
        LabelSpecifySettings->SetBounds(28, 140, FormWidth - 40, 30);
        ButtonConfigure = AddDialogButton(build,
                                          QStringLiteral("ButtonConfigure"),
                                          QStringLiteral("&Configure..."),
                                          mrNone,
                                          28,
                                          174);
        ButtonConfigure->SetWidth(90);
        ButtonConfigure->OnClick = TNotifyEvent(this, &TOutputFormatForm::ButtonConfigureClick);
    }

    ButtonOK = AddDialogButton(build,
                               QStringLiteral("ButtonOK"),
                               QStringLiteral("&OK"),
                               mrOk,
                               FormWidth - 245,
                               buttonsTop);
    ButtonCancel = AddDialogButton(build,
                                   QStringLiteral("ButtonCancel"),
                                   QStringLiteral("&Cancel"),
                                   mrCancel,
                                   FormWidth - 164,
                                   buttonsTop);
    ButtonHelp = AddDialogButton(build,
                                 QStringLiteral("ButtonHelp"),
                                 QStringLiteral("&Help"),
                                 mrNone,
                                 FormWidth - 83,
                                 buttonsTop);
    ButtonHelp->OnClick = TNotifyEvent(this, &TOutputFormatForm::ButtonHelpClick);
    OnShow = TNotifyEvent(this, &TOutputFormatForm::FormShow);
    build.Finish();
}

// Copies the stored choice into the controls. Enabling and texts follow in FormShow, so this can
// run before the form is shown.
void TOutputFormatForm::LoadParams()
{
    const TFormatDialogEntry &entry = Entry(FFormat);
    if (HasSpecify()) {
        const Byte type = FVars.*entry.Type;
        if (type == 0) {
            RadioButtonPresetQuality->SetChecked(true);
        } else if (type == 1) {
            RadioButtonSpecifySettings->SetChecked(true);
        }
    }
    SetSliderValue(*ImageSliderPreset, FVars.*entry.Preset);
}

// Stores the slider position whichever radio button is checked, so the preset is kept for a later
// switch back. With "Specify Settings" checked and the slider at 3, Type becomes 1 and Preset 3.
void TOutputFormatForm::StoreParams()
{
    const TFormatDialogEntry &entry = Entry(FFormat);
    if (HasSpecify()) {
        if (RadioButtonPresetQuality->Checked()) {
            FVars.*entry.Type = 0;
        } else if (RadioButtonSpecifySettings->Checked()) {
            FVars.*entry.Type = 1;
        }
    }
    FVars.*entry.Preset = static_cast<Byte>(SliderValue(*ImageSliderPreset));
}

// Refreshes what depends on the controls, however their state was set. The handlers ignore their
// sender, so null will do.
void TOutputFormatForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
    RadioButtonPresetQualityClick(nullptr);
    ImageSliderPresetChange(nullptr);
    ShowSummary();
}

// Serves both radio buttons and disables the side that is not chosen. The early return is needed
// for WMA, where the radio button pointers are null.
void TOutputFormatForm::RadioButtonPresetQualityClick(TObject *)
{
    if (!HasSpecify()) {
        return;
    }
    const bool preset = RadioButtonPresetQuality->Checked();
    for (TControl *control : std::initializer_list<TControl *>{LabelPresetQuality1,
                                                               LabelPresetQuality2,
                                                               LabelLowQuality,
                                                               ImageSliderPreset,
                                                               LabelHighQuality}) {
        control->SetEnabled(preset);
    }
    const bool specified = RadioButtonSpecifySettings->Checked();
    LabelSpecifySettings->SetEnabled(specified);
    ButtonConfigure->SetEnabled(specified);
}

void TOutputFormatForm::ImageSliderPresetChange(TObject *)
{
    TFormatPreset preset{};
    // If no preset is found for the position, both labels keep their earlier text.
    if (FindFormatPreset(FFormat, SliderValue(*ImageSliderPreset), preset)) {
        LabelPresetQuality1->SetCaption(QString::fromUtf16(preset.Name));
        LabelPresetQuality2->SetCaption(QString::fromUtf16(preset.Description));
    }
}

void TOutputFormatForm::ButtonConfigureClick(TObject *)
{
    const TFormatDialogEntry &entry = Entry(FFormat);
    if (entry.NewSpecify == nullptr) {
        return;
    }
    TOwnedPtr<TFormatSpecifyForm> specify(entry.NewSpecify(this, FVars));
    specify->LoadParams();
    // ShowSummary must follow StoreParams because it builds its text from FVars, not from the
    // specify form's controls. With any other result FVars is not stored to here and the summary
    // stays as it was.
    if (RunModalDialog(*specify) == mrOk) {
        specify->StoreParams();
        ShowSummary();
    }
}

void TOutputFormatForm::ButtonHelpClick(TObject *)
{
    ShowDialogHelp(*this, QString::fromUtf16(Entry(FFormat).HelpTopic));
}

void TOutputFormatForm::ShowSummary()
{
    const TFormatDialogEntry &entry = Entry(FFormat);
    // For WMA both the label and the summary function are null, and the call does nothing.
    if (LabelSpecifySettings != nullptr && entry.Summary != nullptr) {
        LabelSpecifySettings->SetCaption(entry.Summary(FVars));
    }
}
