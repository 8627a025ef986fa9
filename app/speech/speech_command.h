#pragma once

// The Text to Speech command: the speech dialog renders typed text into a temporary WAV file in
// the open document's format, and the file is inserted at the cursor; without a document the
// format comes from the defaults (or the new-file dialog) and a kept rendering becomes a new
// "Untitled" document.

#include "app/recording/record_command.h"
#include "audio_io/speech/text_to_speech_form.h"

#include <QString>

#include <functional>

/// The synthesizer of the window's command (tests replace it) and the file it writes.
struct TSpeechComponents
{
    TSpeechEngineFactory MakeEngine;
    /// The temporary file the dialog writes.
    QString OutputFileName;
};

/// The temporary file the dialog writes (in the temporary folder, named after the process).
QString SpeechOutputFileName();

void RunTextToSpeechCommand(IRecordCommandHost &Host,
                            const TGlobalVars &Settings,
                            const TSpeechComponents &Components);
