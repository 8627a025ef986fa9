/*
 * Binds the batch converter to the program's own dialogs and format routines, packed as callbacks
 * that the converter form receives when it is built. Editing a command takes one of three ways by
 * its kind: the lent silence editor, the sample-rate form or an effect form. On each way the
 * dialog works on its own copy and the row's values are replaced only after OK, so a false result
 * means an unchanged row.
 */
#include "audio_io/batch/batch_services.h"

#include "audio_io/documents/convert_sample_rate_form.h"
#include "audio_io/documents/sample_rate_lists.h"
#include "audio_io/formats/format_dialog_runner.h"
#include "audio_io/formats/output_format_setup.h"
#include "effects/dialogs/effect_kinds.h"
#include "effects/frame/effect_form.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "program/forms/dialog_controls.h"

#include <memory>
#include <optional>

namespace {

// The row keeps the rate's list index first and the channel choice second. An empty row opens at
// DefaultRateIndex in stereo, because mono needs a second value equal to BatchChannelMono.
bool EditSampleRate(TBatchCommand &Command, TCustomForm &Owner)
{
    TConvertSampleRateForm form(&Owner);
    form.SetPosition(poOwnerFormCenter);
    const Integer rateIndex = Command.Values.empty() ? DefaultRateIndex : Command.Values[0];
    const bool mono = Command.Values.size() > 1 && Command.Values[1] == BatchChannelMono;
    form.Preselect(BatchConvertRate(rateIndex), mono ? 1 : 2);
    if (RunModalDialog(form) != mrOk) {
        return false;
    }
    Command.Values = {form.ComboBoxRate->ItemIndex(),
                      form.ChosenChannels() == 1 ? BatchChannelMono : BatchChannelStereo};
    return true;
}

} // namespace

bool EditBatchCommand(TBatchCommand &Command,
                      TCustomForm &Owner,
                      const TSilenceTimeEditor &EditSilenceTime)
{
    if (Command.Kind == TBatchCommandKind::InsertSilenceAtTheStart
        || Command.Kind == TBatchCommandKind::InsertSilenceAtTheEnd) {
        Integer milliseconds = Command.Values.empty() ? 0 : Command.Values[0];
        // An empty std::function throws when called, hence the test first. The editor gets a local
        // variable, so a time it changed before returning false is dropped.
        if (!EditSilenceTime || !EditSilenceTime(milliseconds, Owner)) {
            return false;
        }
        Command.Values = {milliseconds};
        return true;
    }
    if (Command.Kind == TBatchCommandKind::ConvertSampleType) {
        return EditSampleRate(Command, Owner);
    }
    // A kind without an effect dialog gives an empty optional, and the row counts as not edited.
    const std::optional<TEffectKind> kind = BatchCommandEffect(Command.Kind);
    if (!kind) {
        return false;
    }
    // Made without a preview host: no Preview button; LoadParams and StoreParams are never
    // called, so the stored effect defaults stay as they are.
    std::unique_ptr<TEffectForm> form(CreateEffectForm(*kind, &Owner, nullptr));
    form->SetPosition(poOwnerFormCenter);
    if (form->ButtonPreview() != nullptr) {
        form->ButtonPreview()->SetVisible(false);
    }
    form->SetValues(Command.Values);
    // The dialog refuses OK while an edit-only box holds no number in its range; should it close
    // with one all the same, the row keeps its values rather than take the stored default.
    if (RunModalDialog(*form) != mrOk || !form->ValuesValid()) {
        return false;
    }
    std::vector<Integer> values = form->Values();
    // The row must already hold as many values as the dialog returns: a row of 2 values refuses a
    // set of 3, even after OK.
    if (values.size() != Command.Values.size()) {
        return false;
    }
    Command.Values = std::move(values);
    return true;
}

TBatchConverterServices BatchConverterServices(TBatchComponentFactory Components,
                                               TSilenceTimeEditor EditSilenceTime)
{
    TBatchConverterServices services;
    services.Components = std::move(Components);
    services.FormatSetup = [](Integer Index, IAudioFile2 &Writer, IAudioFile2LameEnc &Encoder) {
        TSaveFormat format;
        // An index that names no format leaves Writer and Encoder untouched.
        if (OutputFormatFromIndex(Index, format)) {
            SetupOutputFormat(GlobalVars, format, Writer, Encoder);
        }
    };
    services.FormatSettings = [](Integer Index, TCustomForm &Owner) {
        TSaveFormat format;
        if (OutputFormatFromIndex(Index, format)) {
            ExecuteOutputFormatDialog(&Owner, format);
        }
    };
    // The editor is moved into the closure because the callback is used after this function has
    // returned.
    services.EditCommand
        = [edit = std::move(EditSilenceTime)](TBatchCommand &Command, TCustomForm &Owner) {
              return EditBatchCommand(Command, Owner, edit);
          };
    return services;
}

void RunBatchConverter(TComponent *Owner,
                       TBatchComponentFactory Components,
                       TSilenceTimeEditor EditSilenceTime)
{
    TBatchConverterForm form(
        Owner, BatchConverterServices(std::move(Components), std::move(EditSilenceTime)));
    RunModalDialog(form);
}
