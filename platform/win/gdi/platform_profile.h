#pragma once

// The version answers of the desktop the program believes it runs on: a 64-bit NT 6.1 system
// (the program's own process counts as a 32-bit process on it) with a 96 dpi display.

#include "platform/win/types.h"

#include <QString>

inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFO
{
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    QString szCSDVersion;
};

BOOL GetVersionEx(OSVERSIONINFO *info);
/// The framework's version variables.
DWORD Win32Platform();
DWORD Win32MajorVersion();
DWORD Win32MinorVersion();
DWORD Win32BuildNumber();
QString Win32CSDVersion();
/// Whether the process runs as a 32-bit process on a 64-bit system: yes.
BOOL IsWow64Process(void *process, BOOL *wow64);
