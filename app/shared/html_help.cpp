#include "app/shared/html_help.h"

#include "app/shared/desktop_services.h"
#include "app/shared/file_names.h"
#include "platform/fw/exception.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/folders.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString TopicSeparator = QStringLiteral("::/");

struct THelpBinding
{
    bool Pages = false;  // the help pages are installed
    bool Viewer = false; // something can show them
};

THelpBinding Binding;

/// The folder of the help pages that belong to a help file.
QString HelpFolder(const QString &HelpFile)
{
    return AddBackslash(QFileInfo(HelpFile).absolutePath()) + QStringLiteral("help/");
}

void Bind(const QString &HelpFile)
{
    if (!Binding.Pages) {
        if (!QFileInfo(HelpFolder(HelpFile)).isDir()) {
            throw Exception(QString::fromUtf16(SHelpNotInstalled));
        }
        Binding.Pages = true;
    }
    if (!Binding.Viewer) {
        if (!AppDesktop().HasOpener()) {
            throw Exception(QString::fromUtf16(SHelpNotLoaded));
        }
        Binding.Viewer = true;
    }
}

/// A topic is one page name: nothing that could lead out of the help folder.
bool IsPlainTopic(const QString &Topic)
{
    return !Topic.isEmpty() && !Topic.contains(QLatin1Char('/'))
           && !Topic.contains(QLatin1Char('\\')) && Topic != QStringLiteral(".")
           && Topic != QStringLiteral("..");
}

} // namespace

QString HelpTopicAddress(const QString &Topic)
{
    return Format(u"%s::/%s.htm",
                  {StripExtension(ParamStr(0)) + QStringLiteral(".chm"), Topic.toLower()});
}

Integer ShowHtmlHelp(HWND, const QString &Address, UINT Command, UINT_PTR)
{
    const qsizetype separator = Address.indexOf(TopicSeparator);
    const QString helpFile = separator < 0 ? Address : Address.left(separator);
    const QString topic
        = separator < 0 ? QString() : Address.mid(separator + TopicSeparator.size());
    Bind(helpFile);
    if (Command != HH_DISPLAY_TOPIC || !IsPlainTopic(topic)) {
        return 0;
    }
    const QString page = HelpFolder(helpFile) + topic;
    if (!QFileInfo(page).isFile()) {
        return 0;
    }
    return AppDesktop().OpenTarget(QUrl::fromLocalFile(page).toString()) ? 1 : 0;
}
