#pragma once

// The batch converter's services filled with the program's own routines: the stored output
// formats' setup and dialogs, and the effect and sample-rate dialogs that edit a command's values
// without preview. Only the audio components come from the caller (the program's engine).

#include "audio_io/batch/batch_converter_form.h"

TBatchConverterServices BatchConverterServices(TBatchComponentFactory Components);

/// Shows the dialog of Command's kind filled with its values, centred over Owner and without
/// Preview; on OK the values become the dialog's. False on Cancel, and for the insert-silence
/// commands, whose dialog the batch converter does not have.
bool EditBatchCommand(TBatchCommand &Command, TCustomForm &Owner);

/// The main window's batch command: the converter owned by Owner, centred over it, shown modally
/// and freed. Its result is not used.
void RunBatchConverter(TComponent *Owner, TBatchComponentFactory Components);
