#include "program/shared/html_help.h"

#include "platform/fw/base_exception.h"
#include "platform/fw/message_box.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/folders.h"
#include "program/shared/edition.h"
#include "program/shared/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

bool HelpBound = false;
DWORD HelpCookie = 0;

} // namespace

QString HelpTopicAddress(const QString &Topic)
{
    return Format(u"%s::/%s.htm",
                  {StripExtension(ParamStr(0)) + QStringLiteral(".chm"), Topic.toLower()});
}

Integer ShowHtmlHelp(HWND Window, const QString &Address, UINT Command, UINT_PTR Data)
{
    if (!HelpBound) {
        if (!HtmlHelpInstalled()) {
            throw Exception(QString::fromUtf16(SHelpNotInstalled));
        }
        HelpBound = true;
        HtmlHelp(nullptr, QString(), HH_INITIALIZE, reinterpret_cast<UINT_PTR>(&HelpCookie));
    }
    return static_cast<Integer>(HtmlHelp(Window, Address, Command, Data));
}

void ShowHelpPage(HWND Window, const QString &Topic)
{
    const QString address = HelpTopicAddress(Topic);
    if (ShowHtmlHelp(Window, address, HH_DISPLAY_TOPIC, 0) != 0) {
        return;
    }
    const QString file = QDir::toNativeSeparators(HelpTopicFile(address));
    const QString text
        = QFileInfo(file).isFile()
              ? QStringLiteral("No web browser could be started to show the help.\n\nOpen this "
                               "page in a web browser:\n%1")
                    .arg(file)
              : QStringLiteral("The help page %1 is not installed.").arg(file);
    MessageBox(Window, text, ProgramTitle(), MB_OK | MB_ICONINFORMATION);
}

QString HelpPageUrl(const QString &Topic, const QString &Section)
{
    QUrl url = QUrl::fromLocalFile(HelpTopicFile(HelpTopicAddress(Topic)));
    if (!Section.isEmpty()) {
        url.setFragment(Section);
    }
    return url.toString();
}
