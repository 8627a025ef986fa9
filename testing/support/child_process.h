#pragma once

// Child processes started by tests (the command-line encoder and prober make fixtures and
// reference decodes). A test that starts one says so where it is written, first thing in its
// body:
//
//     TEST(Codec, ...) {
//         QUILLON_STARTS_PROCESSES();
//         ...
//     }
//
// Every start goes through RunChildProcess, which fails the test that did not say so: the mark
// cannot go missing on a new test. The thread check (scripts/tsan.sh) sets
// QUILLON_TESTS_WITHOUT_PROCESSES, under which a marked test skips itself: ThreadSanitizer's
// runtime cannot follow the fork Qt makes while other threads run.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace testing_support {

/// Marks the running test as one that starts processes; true when such tests are left out of
/// this run (the environment names QUILLON_TESTS_WITHOUT_PROCESSES).
bool MarkStartsProcesses();

struct TChildRun
{
    bool Ok = false; // started, ended normally within the time, exit code 0
    int ExitCode = -1;
    QByteArray Output; // standard output
    QByteArray Errors; // standard error
};

/// Runs `program` with `arguments` to its end (at most `timeoutMs`) and gives what it said.
TChildRun
RunChildProcess(const QString &program, const QStringList &arguments, int timeoutMs = 120000);

} // namespace testing_support

#define QUILLON_STARTS_PROCESSES()                                                                 \
    if (::testing_support::MarkStartsProcesses())                                                  \
    GTEST_SKIP() << "starts child processes, which this run leaves out"
