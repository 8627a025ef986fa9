#pragma once

// The desktop's sound mixer, which the main window's and the recording window's mixer commands
// start: the first mixer installed, on the page the command is about.

#include "platform/win/types.h"

#include <QString>

/// The page of the mixer a command opens where the mixer has pages: the sound's way out (the
/// main window) or its way in (the recording window).
enum class TMixerPage { Output, Input };

/// The mixer's command line: the variable QUILLON_MIXER when it is set, else the first desktop
/// mixer found on the path with the arguments that open the page; empty when there is none.
QString SoundMixerCommandLine(TMixerPage Page);

/// Starts the mixer under the busy cursor. When none can be started a message box owned by
/// Owner says "No sound mixer could be started." and the result is false.
bool StartSoundMixer(HWND Owner, TMixerPage Page);
