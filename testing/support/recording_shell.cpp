#include "testing/support/recording_shell.h"

namespace testing_support {

TRecordingShellOpener::TRecordingShellOpener()
    : FInstalled(&SetShellOpener, *this)
{}

bool TRecordingShellOpener::OpenUrl(const QUrl &Url)
{
    FOpened.push_back(Url);
    return FResult;
}

TRecordingProcessLauncher::TRecordingProcessLauncher()
    : FInstalled(&SetProcessLauncher, *this)
{}

bool TRecordingProcessLauncher::Start(const QString &Program,
                                      const QStringList &Arguments,
                                      const QString &WorkingDirectory)
{
    FStarted.push_back(TProcessStart{Program, Arguments, WorkingDirectory});
    return FResult;
}

} // namespace testing_support
