#pragma once

// Points HOME and the XDG folders at a fresh temporary folder for the life of the test process,
// so that no test reads or writes the real home folder.

#include <QString>

namespace testing_support {

/// Installs the temporary home; called by both test mains before anything else runs.
void InstallTemporaryHome();

/// The temporary home folder (valid after InstallTemporaryHome).
QString TemporaryHome();

} // namespace testing_support
