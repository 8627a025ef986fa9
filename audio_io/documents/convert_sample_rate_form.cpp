/*
 * Builds the dialog for a target sample rate and channel count and translates between its controls
 * and plain numbers. The constructor creates the controls with a default choice, Preselect
 * replaces that choice, and ChosenRate and ChosenChannels read it back after the dialog closes.
 * Rates pass through the shared conversion list, so the items and both index conversions must keep
 * the same order.
 */
#include "audio_io/documents/convert_sample_rate_form.h"

#include "audio_io/documents/sample_rate_lists.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "program/forms/dialog_controls.h"

TConvertSampleRateForm::TConvertSampleRateForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("Convert Sample Rate"), 250, 176, bsSingle);
    GroupBoxRate = build.Add<TGroupBox>(QStringLiteral("GroupBoxRate"));
    GroupBoxRate->SetCaption(QStringLiteral("Sample Rate:"));
    GroupBoxRate->SetBounds(8, 8, 234, 56);
    AddDialogLabel(build,
                   QStringLiteral("LabelNewRate"),
                   QStringLiteral("New Sample Rate:"),
                   12,
                   26,
                   GroupBoxRate);
    ComboBoxRate = AddDropDownList(
        build, QStringLiteral("ComboBoxRate"), ConvertRateItems(), 110, 22, 112, GroupBoxRate);
    ComboBoxRate->SetItemIndex(DefaultRateIndex);
    GroupBoxSChannels = build.Add<TRadioGroup>(QStringLiteral("GroupBoxSChannels"));
    GroupBoxSChannels->SetCaption(QStringLiteral("Channels"));
    GroupBoxSChannels->SetBounds(8, 72, 234, 56);
    GroupBoxSChannels->SetColumns(2);
    // The order of these two items must match ChannelItemMono and ChannelItemStereo, because the
    // selection is set and read by index.
    GroupBoxSChannels->Items()->Add(QStringLiteral("Mono"));
    GroupBoxSChannels->Items()->Add(QStringLiteral("Stereo"));
    GroupBoxSChannels->SetItemIndex(ChannelItemStereo);
    ButtonOK
        = AddDialogButton(build, QStringLiteral("ButtonOK"), QStringLiteral("&OK"), mrOk, 86, 142);
    ButtonCancel = AddDialogButton(
        build, QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"), mrCancel, 167, 142);
    OnShow = TNotifyEvent(this, &TConvertSampleRateForm::FormShow);
    build.Finish();
}

void TConvertSampleRateForm::Preselect(Integer Rate, Integer Channels)
{
    ComboBoxRate->SetItemIndex(ConvertRateIndex(Rate));
    // Any count other than 1 selects Stereo, so 6 channels would come back from ChosenChannels as
    // 2.
    GroupBoxSChannels->SetItemIndex(Channels == 1 ? ChannelItemMono : ChannelItemStereo);
}

Integer TConvertSampleRateForm::ChosenRate() const
{
    return ConvertRateFromIndex(ComboBoxRate->ItemIndex());
}

Integer TConvertSampleRateForm::ChosenChannels() const
{
    // No selection gives an index that is not Mono's and therefore counts as 2 channels.
    return GroupBoxSChannels->ItemIndex() == ChannelItemMono ? 1 : 2;
}

void TConvertSampleRateForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
}
