#pragma once

// The desktop's sound mixer, which the main window's and the recording window's mixer commands
// start: the first mixer installed, on the page of the sound's way in, where a recorder's user
// picks the source and sets its level.

#include "platform/win/types.h"

#include <QString>

/// The mixer's command line: the variable QUILLON_MIXER when it is set, else the first desktop
/// mixer found on the path with the arguments that open its recording page; empty when there is
/// none.
QString SoundMixerCommandLine();

/// Starts the mixer on its recording page under the busy cursor. When none can be started a
/// message box owned by Owner says "No sound mixer could be started." and the result is false.
bool StartSoundMixer(HWND Owner);
