#pragma once

// The program's own path and arguments, and the per-user folders the program stores files in.

#include "platform/win/types.h"

#include <QString>

/// The command-line argument at an index: 0 is the executable's full path, 1.. the arguments
/// given; an empty string outside that range.
QString ParamStr(Integer index);

/// The number of arguments after the executable's path.
Integer ParamCount();

/// The executable's folder with a trailing "/", the place of the files that live "beside the
/// executable".
QString ExeDir();

/// The per-user application-data folder: $XDG_CONFIG_HOME when it is set to an absolute path,
/// otherwise ~/.config; without trailing "/".
QString AppDataFolder();

/// The system's folder: the folder of the system's shared libraries, the one the C library was
/// loaded from (as "/usr/lib/x86_64-linux-gnu"); "/usr/lib" when that cannot be told. Without
/// trailing "/".
QString SystemFolder();
