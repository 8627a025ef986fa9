/*
 * Builds the addresses of help topics and hands help commands to an entry point that is looked up
 * on the first request and then kept for the process. ShowHelpPage makes the address and goes
 * through ShowHtmlHelp, which throws while nothing can be bound. Once bound, a zero answer to a
 * topic request becomes a message box.
 */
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

// The help's entry point once bound; null until then.
THtmlHelpProc HelpEntry = nullptr;
DWORD HelpCookie = 0;

} // namespace

QString HelpTopicAddress(const QString &Topic)
{
    // A program at /opt/app/tool and the topic "Effects" give "/opt/app/tool.chm::/effects.htm";
    // the path keeps its case.
    return Format(u"%s::/%s.htm",
                  {StripExtension(ParamStr(0)) + QStringLiteral(".chm"), Topic.toLower()});
}

namespace {

/// Says that the page of a help address could not be shown, naming its file so that the user
/// can open it himself.
void ReportPageNotShown(HWND Window, const QString &Address)
{
    const QString file = QDir::toNativeSeparators(HelpTopicFile(Address));
    const QString text
        = QFileInfo(file).isFile()
              ? QStringLiteral("No web browser could be started to show the help.\n\nOpen this "
                               "page in a web browser:\n%1")
                    .arg(file)
              : QStringLiteral("The help page %1 is not installed.").arg(file);
    MessageBox(Window, text, ProgramTitle(), MB_OK | MB_ICONINFORMATION);
}

} // namespace

Integer ShowHtmlHelp(HWND Window, const QString &Address, UINT Command, UINT_PTR Data)
{
    if (HelpEntry == nullptr) {
        if (!HtmlHelpInstalled()) {
            throw Exception(QString::fromUtf16(SHelpNotInstalled));
        }
        THtmlHelpProc entry = HtmlHelpProcAddress("HtmlHelpA");
        if (entry == nullptr) {
            throw Exception(QString::fromUtf16(SHelpEntryMissing));
        }
        // Stored only after both checks, so a failed attempt leaves the pointer null and the next
        // request looks again.
        HelpEntry = entry;
        HelpEntry(nullptr, QString(), HH_INITIALIZE, reinterpret_cast<UINT_PTR>(&HelpCookie));
    }
    const auto answer = static_cast<Integer>(HelpEntry(Window, Address, Command, Data));
    // Other commands may answer 0 without a message.
    if (Command == HH_DISPLAY_TOPIC && answer == 0) {
        ReportPageNotShown(Window, Address);
    }
    return answer;
}

void ShowHelpPage(HWND Window, const QString &Topic)
{
    ShowHtmlHelp(Window, HelpTopicAddress(Topic), HH_DISPLAY_TOPIC, 0);
}

QString HelpFolderUrl()
{
    return QUrl::fromLocalFile(HelpFolder() + u'/').toString();
}

QString HelpPageUrl(const QString &Topic, const QString &Section)
{
    // Goes through the topic's address, so this is the same file that the message box names.
    QUrl url = QUrl::fromLocalFile(HelpTopicFile(HelpTopicAddress(Topic)));
    if (!Section.isEmpty()) {
        url.setFragment(Section);
    }
    return url.toString();
}
