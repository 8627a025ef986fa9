/*
 * Reads the title and version from an INI file beside the executable and keeps the program's title
 * in one static string behind its getter and setter. Reading a title does not set it; the caller
 * has to pass it to SetProgramTitle.
 */
#include "program/shared/edition.h"

#include "platform/fw/application.h"
#include "platform/fw/ini_files.h"
#include "platform/win/folders.h"
#include "program/shared/file_names.h"

namespace {

// Built on first use, so the string is ready whenever it is first asked for.
QString &StoredTitle()
{
    static QString title;
    return title;
}

} // namespace

QString EditionFileName()
{
    return AddBackslash(ExeDir()) + QStringLiteral("lame.dll");
}

TEditionInfo ReadEditionInfo(const QString &FileName)
{
    TIniFile ini(FileName);
    const QString section = QStringLiteral("SYSTEM");
    return {ini.ReadString(section, QStringLiteral("Name"), QString()),
            ini.ReadString(section, QStringLiteral("Version"), QString())};
}

QString ReadEditionTitle()
{
    return ReadEditionInfo(EditionFileName()).Name;
}

const QString &ProgramTitle()
{
    return StoredTitle();
}

void SetProgramTitle(const QString &Title)
{
    StoredTitle() = Title;
    Application->SetTitle(Title);
}
