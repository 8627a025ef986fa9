/*
 * Builds the controls for the detailed WAV settings and moves three values between them and FVars.
 * The constructor only builds; LoadParams fills the controls before the dialog runs and
 * StoreParams reads them back after OK. Combo box positions are the stored indexes themselves, so
 * the lists must keep the order of the tables behind WavRateFromIndex and BitsFromIndex.
 */
#include "audio_io/formats/wave_format_specify_form.h"

#include "audio_io/formats/output_format_setup.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "program/forms/dialog_controls.h"

TWaveFormatSpecifyForm::TWaveFormatSpecifyForm(TComponent *AOwner, TGlobalVars &Vars)
    : TFormatSpecifyForm(AOwner, Vars)
{
    TFormBuilder build(this);
    BuildFrame(build, QStringLiteral("Configure Wave Settings"), 260, 170);

    AddDialogLabel(
        build, QStringLiteral("LabelSampleRate"), QStringLiteral("Sample &Rate:"), 12, 16);
    ComboBoxSampleRate = build.Add<TComboBox>(QStringLiteral("ComboBoxSampleRate"));
    ComboBoxSampleRate->SetStyle(csDropDownList);
    ComboBoxSampleRate->SetBounds(100, 12, 148, 21);
    // Taken from the lookup that the output setup uses, so the text shown and the rate written
    // agree: row 7 reads "44100 Hz".
    for (Integer i = 0; i < WavRateCount; ++i) {
        ComboBoxSampleRate->Items()->Add(QString::number(WavRateFromIndex(i))
                                         + QStringLiteral(" Hz"));
    }

    AddDialogLabel(build, QStringLiteral("LabelBitDepth"), QStringLiteral("&Bit Depth:"), 12, 46);
    ComboBoxBitDepth = build.Add<TComboBox>(QStringLiteral("ComboBoxBitDepth"));
    ComboBoxBitDepth->SetStyle(csDropDownList);
    ComboBoxBitDepth->SetBounds(100, 42, 148, 21);
    // Written out by hand, so the order must match BitsFromIndex: row 0 is 8 bits, row 3 is 32.
    for (const char *bits : {"8 bits", "16 bits", "24 bits", "32 bits"}) {
        ComboBoxBitDepth->Items()->Add(QString::fromLatin1(bits));
    }

    GroupBoxChannels = build.Add<TGroupBox>(QStringLiteral("GroupBoxChannels"));
    GroupBoxChannels->SetCaption(QStringLiteral("Channels"));
    GroupBoxChannels->SetBounds(12, 72, 236, 48);
    RadioButtonStereo
        = build.Add<TRadioButton>(QStringLiteral("RadioButtonStereo"), GroupBoxChannels);
    RadioButtonStereo->SetCaption(QStringLiteral("&Stereo"));
    RadioButtonStereo->SetBounds(12, 20, 90, 17);
    // Remains checked when the stored mode is neither 0 nor 1, in line with ChannelsFromMode,
    // which gives two channels for any mode but 1.
    RadioButtonStereo->SetChecked(true);
    RadioButtonMono = build.Add<TRadioButton>(QStringLiteral("RadioButtonMono"), GroupBoxChannels);
    RadioButtonMono->SetCaption(QStringLiteral("&Mono"));
    RadioButtonMono->SetBounds(120, 20, 90, 17);
    build.Finish();
}

void TWaveFormatSpecifyForm::LoadParams()
{
    ComboBoxSampleRate->SetItemIndex(FVars.OutputWAVSampleType);
    ComboBoxBitDepth->SetItemIndex(FVars.OutputWAVBitesPerSample);
    if (FVars.OutputWAVMode == 0) {
        RadioButtonStereo->SetChecked(true);
    } else if (FVars.OutputWAVMode == 1) {
        RadioButtonMono->SetChecked(true);
    }
}

void TWaveFormatSpecifyForm::StoreParams()
{
    // An item index of -1 would be stored as 255, which lies outside both tables, so the output
    // setup would use 44100 Hz and 16 bits.
    FVars.OutputWAVSampleType = static_cast<Byte>(ComboBoxSampleRate->ItemIndex());
    FVars.OutputWAVBitesPerSample = static_cast<Byte>(ComboBoxBitDepth->ItemIndex());
    if (RadioButtonStereo->Checked()) {
        FVars.OutputWAVMode = 0;
    } else if (RadioButtonMono->Checked()) {
        FVars.OutputWAVMode = 1;
    }
}
