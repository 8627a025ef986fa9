#include "testing/support/child_process.h"

#include <QProcess>

#include <cstdlib>
#include <string>

namespace testing_support {

namespace {

// The full name of the test that last marked itself; a start from any other test fails it.
std::string &MarkedTest()
{
    static std::string name;
    return name;
}

std::string RunningTest()
{
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    if (!info) {
        return {};
    }
    return std::string(info->test_suite_name()) + "." + info->name();
}

} // namespace

bool MarkStartsProcesses()
{
    MarkedTest() = RunningTest();
    return std::getenv("QUILLON_TESTS_WITHOUT_PROCESSES") != nullptr;
}

TChildRun RunChildProcess(const QString &program, const QStringList &arguments, int timeoutMs)
{
    const std::string running = RunningTest();
    if (!running.empty() && MarkedTest() != running) {
        ADD_FAILURE() << running << " starts " << program.toStdString()
                      << " without QUILLON_STARTS_PROCESSES() at the start of its body";
    }
    TChildRun run;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    run.Output = process.readAllStandardOutput();
    run.Errors = process.readAllStandardError();
    run.ExitCode = process.exitCode();
    run.Ok = process.exitStatus() == QProcess::NormalExit
             && process.error() != QProcess::FailedToStart
             && process.state() == QProcess::NotRunning && run.ExitCode == 0;
    return run;
}

} // namespace testing_support
