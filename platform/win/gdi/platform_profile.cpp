#include "platform/win/gdi/platform_profile.h"

namespace {

constexpr DWORD Major = 6;
constexpr DWORD Minor = 1;
constexpr DWORD Build = 7601;

QString ServicePack()
{
    return QStringLiteral("Service Pack 1");
}

} // namespace

BOOL GetVersionEx(OSVERSIONINFO *info)
{
    if (info == nullptr) {
        return 0;
    }
    info->dwMajorVersion = Major;
    info->dwMinorVersion = Minor;
    info->dwBuildNumber = Build;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    info->szCSDVersion = ServicePack();
    return 1;
}

DWORD Win32Platform()
{
    return VER_PLATFORM_WIN32_NT;
}

DWORD Win32MajorVersion()
{
    return Major;
}

DWORD Win32MinorVersion()
{
    return Minor;
}

DWORD Win32BuildNumber()
{
    return Build;
}

QString Win32CSDVersion()
{
    return ServicePack();
}

BOOL IsWow64Process(void *process, BOOL *wow64)
{
    (void)process;
    if (wow64 == nullptr) {
        return 0;
    }
    *wow64 = 1;
    return 1;
}
