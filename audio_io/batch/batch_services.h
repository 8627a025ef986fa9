#pragma once

// The batch converter's services filled with the program's own routines: the stored output
// formats' setup and dialogs, and the effect and sample-rate dialogs that edit a command's values
// without preview. Only the audio components come from the caller (the program's engine).

#include "audio_io/batch/batch_converter_form.h"

#include <functional>

/// The editor's insert-silence dialog, which the program lends to the batch converter: shows the
/// silence time in milliseconds, centred over Owner; true and the new time on OK.
using TSilenceTimeEditor = std::function<bool(Integer &Milliseconds, TCustomForm &Owner)>;

TBatchConverterServices BatchConverterServices(TBatchComponentFactory Components,
                                               TSilenceTimeEditor EditSilenceTime);

/// Shows the dialog of Command's kind filled with its values, centred over Owner and without
/// Preview; on OK the values become the dialog's. False on Cancel; the insert-silence commands
/// go through EditSilenceTime (false while it is empty).
bool EditBatchCommand(TBatchCommand &Command,
                      TCustomForm &Owner,
                      const TSilenceTimeEditor &EditSilenceTime);

/// The main window's batch command: the converter owned by Owner, centred over it, shown modally
/// and freed. Its result is not used.
void RunBatchConverter(TComponent *Owner,
                       TBatchComponentFactory Components,
                       TSilenceTimeEditor EditSilenceTime);
