/*
 * Gathers the failures of several steps into one text and creates the settings folder level by
 * level. Messages pile up in order until a folder failure is noted; that one closes the list, and
 * Text then sets the list between the caller's heading and consequence.
 */
#include "program/settings/settings_problems.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

void TSettingsProblems::Note(const QString &Message)
{
    if (FFolderMissing || FMessages.contains(Message)) {
        return;
    }
    FMessages.append(Message);
}

void TSettingsProblems::NoteFolder(const QString &Folder, const QString &Reason)
{
    Note(QStringLiteral("The settings folder \"%1\" could not be created: %2")
             .arg(QDir::toNativeSeparators(QDir::cleanPath(Folder)), Reason));
    // Set only after Note, which would otherwise drop the folder's own message.
    FFolderMissing = true;
}

QString TSettingsProblems::Text(const QString &Heading, const QString &Consequence) const
{
    QStringList paragraphs{Heading};
    paragraphs.append(FMessages);
    paragraphs.append(Consequence);
    return paragraphs.join(QStringLiteral("\n\n"));
}

bool ForceSettingsFolder(const QString &Folder, QString &Error)
{
    const QString path = QDir::cleanPath(QDir(Folder).absolutePath());
    // From the top down, so that the reason given is the first folder's that fails, not a
    // "No such file" of the ones below it.
    QString made;
    // Each round adds one level: "/home/u/x" is tested as "/home", then "/home/u", then
    // "/home/u/x".
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        made += QLatin1Char('/') + part;
        const QByteArray name = QFile::encodeName(made);
        struct stat info;
        // stat follows links, so a link to a folder passes as a folder.
        if (::stat(name.constData(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                Error = QString::fromLocal8Bit(std::strerror(ENOTDIR)) + QLatin1Char('.');
                return false;
            }
            continue;
        }
        // EEXIST is no failure: another process can make the folder between the stat and this
        // call.
        if (::mkdir(name.constData(), 0777) != 0 && errno != EEXIST) {
            Error = QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char('.');
            return false;
        }
    }
    return true;
}
