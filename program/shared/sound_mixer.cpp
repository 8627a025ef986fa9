/*
 * Chooses a mixer command and starts it. The environment variable comes first, then the table's
 * programs in order; an empty command stands for no mixer and is reported like a failed start.
 */
#include "program/shared/sound_mixer.h"

#include "platform/fw/message_box.h"
#include "platform/win/shell/shell_execute.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/edition.h"

#include <QProcessEnvironment>

namespace {

struct TMixer
{
    const char16_t *Name;
    const char16_t *RecordingArguments;
};

// Desktop mixers in the order they are looked for, each with the arguments that open the page
// of the input devices where it has such pages.
constexpr TMixer Mixers[] = {
    {u"pavucontrol", u"--tab=4"},
    {u"pwvucontrol", u""},
    {u"gnome-control-center", u"sound"},
    {u"xfce4-mixer", u""},
};

} // namespace

QString SoundMixerCommandLine()
{
    const QString configured
        = QProcessEnvironment::systemEnvironment().value(QStringLiteral("QUILLON_MIXER"));
    // A value of blanks counts as unset. Any other is used without added quotes, so it may carry
    // its own arguments.
    if (!configured.trimmed().isEmpty()) {
        return configured.trimmed();
    }
    for (const TMixer &mixer : Mixers) {
        const QString program = FindProgram(QString::fromUtf16(mixer.Name));
        if (!program.isEmpty()) {
            const QString args = QString::fromUtf16(mixer.RecordingArguments);
            // The quotes keep a path with blanks in one piece: "/usr/bin/pavucontrol" --tab=4.
            const QString quoted = QLatin1Char('"') + program + QLatin1Char('"');
            return args.isEmpty() ? quoted : quoted + QLatin1Char(' ') + args;
        }
    }
    return QString();
}

bool StartSoundMixer(HWND Owner)
{
    const QString command = SoundMixerCommandLine();
    UINT result = 0;
    {
        // The inner block takes the busy cursor down before a message box can appear.
        TWaitCursor wait;
        result = command.isEmpty() ? 0 : WinExec(command, SW_SHOWNORMAL);
    }
    // WinExec reports success by a value above 31.
    if (result <= 31) {
        MessageBox(Owner,
                   QStringLiteral("No sound mixer could be started."),
                   ProgramTitle(),
                   MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}
