#include "app/shared/desktop_services.h"

namespace {

TAppDesktop DefaultDesktop;
TAppDesktop *InstalledDesktop = &DefaultDesktop;

} // namespace

void TAppDesktop::ShowBusyCursor(bool) {}

bool TAppDesktop::OpenTarget(const QString &)
{
    return false;
}

bool TAppDesktop::HasOpener()
{
    return false;
}

bool TAppDesktop::PickFolder(
    HWND, const QString &, UINT, const QString &, const QString &, QString &)
{
    return false;
}

DWORD TAppDesktop::LogicalDrives()
{
    return 0;
}

TAppDesktop::TDriveKind TAppDesktop::DriveKind(QChar)
{
    return TDriveKind::NoDrive;
}

bool TAppDesktop::FreeBytesAvailable(QChar, UInt64 &)
{
    return false;
}

QStringList TAppDesktop::ScreenFonts()
{
    return {};
}

QString TAppDesktop::HintFontName()
{
    return {};
}

TAppDesktop &AppDesktop()
{
    return *InstalledDesktop;
}

TAppDesktop *SetAppDesktop(TAppDesktop *Desktop)
{
    TAppDesktop *previous = InstalledDesktop == &DefaultDesktop ? nullptr : InstalledDesktop;
    InstalledDesktop = Desktop != nullptr ? Desktop : &DefaultDesktop;
    return previous;
}
