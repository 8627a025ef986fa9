#pragma once

// The main window's state for its Record and Text to Speech commands: the components each uses
// (tests replace them) and the window as both commands see it.

#include "app/recording/record_command.h"
#include "app/speech/speech_command.h"

#include <memory>

class TMainForm;

/// The components the window's Record command uses (commands_recording.cpp).
TRecordComponents &RecordComponentsOf(TMainForm &Form);
/// The synthesizer and file the window's Text to Speech command uses (commands_tools.cpp).
TSpeechComponents &SpeechComponentsOf(TMainForm &Form);
/// The main window as the record and speech commands see it.
std::unique_ptr<IRecordCommandHost> MainFormDocumentHost(TMainForm &Form);
