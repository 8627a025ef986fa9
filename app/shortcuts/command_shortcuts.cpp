#include "app/shortcuts/command_shortcuts.h"

#include "effects/favorites/favorite_files.h"
#include "platform/fw/actions/actions.h"

#include <QFileInfo>

namespace {

TCustomAction *Command(const TCustomActionList &Commands, Integer Index)
{
    return dynamic_cast<TCustomAction *>(Commands.Actions(Index));
}

} // namespace

void WriteDefaultShortcutFile(const TCustomActionList &Commands, const QString &FileName)
{
    if (QFileInfo::exists(FileName)) {
        return;
    }
    QStringList shortCuts;
    for (Integer i = 0; i < Commands.ActionCount(); ++i) {
        TCustomAction *command = Command(Commands, i);
        shortCuts.append(command != nullptr ? ShortCutToText(command->ShortCut()) : QString());
    }
    WriteShortCutFile(FileName, shortCuts);
}

void ApplyShortcutFile(TCustomActionList &Commands, const QString &FileName)
{
    const QStringList shortCuts = ReadShortCutFile(FileName);
    const Integer count = std::min(Commands.ActionCount(), static_cast<Integer>(shortCuts.size()));
    for (Integer i = 0; i < count; ++i) {
        if (TCustomAction *command = Command(Commands, i)) {
            command->SetShortCut(TextToShortCut(shortCuts[i]));
        }
    }
}

QStringList CommandCaptions(const TCustomActionList &Commands)
{
    QStringList captions;
    for (Integer i = 0; i < Commands.ActionCount(); ++i) {
        TCustomAction *command = Command(Commands, i);
        captions.append(command != nullptr ? QString(command->Caption()).remove(QLatin1Char('&'))
                                           : QString());
    }
    return captions;
}
