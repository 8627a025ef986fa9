/*
 * Launches a mixer program under a wait cursor, chosen by the platform version check; a failed
 * launch goes unreported.
 */
#include "audio_io/recording/recording_mixer.h"

#include "platform/win/shell/shell_execute.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/shell_folders.h"

void StartRecordingMixer()
{
    BeginWait();
    WinExec(IsVistaOrLater() ? QStringLiteral("pavucontrol --tab=4") : QStringLiteral("alsamixer"),
            SW_SHOWNORMAL);
    EndWait();
}
