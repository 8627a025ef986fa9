#include "platform/win/shell/html_help.h"

#include "platform/win/folders.h"
#include "platform/win/shell/shell_execute.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QUrl>

#include <utility>

namespace {

QMutex g_lock;
QString g_folder;                       // empty: beside the executable
THtmlHelpResolver g_resolver = nullptr; // null: the help's own names

} // namespace

QString HelpFolder()
{
    {
        QMutexLocker locker(&g_lock);
        if (!g_folder.isEmpty()) {
            return g_folder;
        }
    }
    return QDir::cleanPath(ExeDir() + QStringLiteral("help"));
}

void SetHelpFolder(const QString &Folder)
{
    QMutexLocker locker(&g_lock);
    g_folder = Folder.isEmpty() ? QString() : QDir::cleanPath(Folder);
}

bool HtmlHelpInstalled()
{
    return QFileInfo(HelpFolder()).isDir();
}

QString HelpTopicFile(const QString &Address)
{
    const qsizetype separator = Address.indexOf(QStringLiteral("::/"));
    QString topic = separator >= 0 ? Address.mid(separator + 3) : Address;
    // A fragment ("#section") is part of the address, not of the file name.
    topic = topic.section(u'#', 0, 0);
    if (topic.isEmpty() || topic.startsWith(u'/')) {
        return QString();
    }
    for (const QString &step : topic.split(u'/')) {
        if (step.isEmpty() || step == QStringLiteral("..") || step == QStringLiteral(".")) {
            return QString();
        }
    }
    return HelpFolder() + u'/' + topic;
}

THelpResult ShowHelpTopic(const QString &Address)
{
    if (!HtmlHelpInstalled()) {
        return THelpResult::NotInstalled;
    }
    const QString file = HelpTopicFile(Address);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        return THelpResult::TopicMissing;
    }
    return ShellOpener().OpenUrl(QUrl::fromLocalFile(file)) ? THelpResult::Shown
                                                            : THelpResult::OpenFailed;
}

LONG_PTR HtmlHelp(HWND, const QString &Address, UINT Command, UINT_PTR)
{
    switch (Command) {
    case HH_DISPLAY_TOPIC:
        return ShowHelpTopic(Address) == THelpResult::Shown ? 1 : 0;
    case HH_INITIALIZE:
        return HtmlHelpInstalled() ? 1 : 0;
    case HH_UNINITIALIZE:
    case HH_CLOSE_ALL:
        return 1;
    default:
        return 0;
    }
}

THtmlHelpProc HtmlHelpProcAddress(const char *Name)
{
    THtmlHelpResolver resolver = nullptr;
    {
        QMutexLocker locker(&g_lock);
        resolver = g_resolver;
    }
    if (resolver != nullptr) {
        return resolver(Name);
    }
    if (Name == nullptr) {
        return nullptr;
    }
    const QByteArray name(Name);
    return name == "HtmlHelpA" || name == "HtmlHelpW" ? &HtmlHelp : nullptr;
}

THtmlHelpResolver SetHtmlHelpResolver(THtmlHelpResolver Resolver)
{
    QMutexLocker locker(&g_lock);
    return std::exchange(g_resolver, Resolver);
}
