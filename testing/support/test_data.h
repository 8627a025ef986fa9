#pragma once

// The folder of a module's test fixtures (<module>/tests/data), found from the test binary's own
// folder. The build gives each test binary the relative way there (TEST_DATA_REL) rather than an
// absolute path, so that the compiled tests are the same in every clone and the compiler cache
// serves them to a clone in another folder.

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace testing_support {

/// The absolute, cleaned path of this test binary's fixture folder (it need not exist).
inline QString TestDataDir()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/'
                           + QStringLiteral(TEST_DATA_REL));
}

} // namespace testing_support
