#include "cd/cddb/local_cddb.h"

#include "platform/fw/message_box.h"

#include <QDir>
#include <QFile>

namespace {

QString WithDelimiter(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

/// Reads one line of at most `limit` bytes; the rest of a longer line is skipped unread.
QByteArray ReadLimitedLine(QFile &file, int limit)
{
    QByteArray line;
    char c = 0;
    while (file.getChar(&c)) {
        if (c == '\n') {
            break;
        }
        if (c == '\r') {
            char next = 0;
            if (file.peek(&next, 1) == 1 && next == '\n') {
                file.getChar(&next);
            }
            break;
        }
        if (line.size() < limit) {
            line += c;
        }
    }
    return line;
}

} // namespace

TLocalCDDB::TLocalCDDB()
{
    SetPath(QDir::currentPath());
}

void TLocalCDDB::SetPath(const QString &folder)
{
    FPath = WithDelimiter(folder);
    FCategoriesLoaded = LoadCategoryIndex();
    if (!FCategoriesLoaded
        && QDir::cleanPath(QDir(folder).absolutePath()) != QDir::cleanPath(QDir::currentPath())) {
        AppendToLog(FPath + QStringLiteral("index.log"),
                    QStringLiteral("Error => Cannot find the file ") + FPath
                        + QStringLiteral("Cat.idx"));
    }
}

bool TLocalCDDB::LoadCategoryIndex()
{
    QFile file(FPath + QStringLiteral("Cat.idx"));
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (QByteArray &category : FCategories) {
        if (file.atEnd()) {
            break;
        }
        category = ReadLimitedLine(file, MaxCategoryLength);
    }
    return true;
}

void AppendToLog(const QString &logPath, const QString &text)
{
    QFile file(logPath);
    if (!file.open(QIODevice::ReadWrite)) {
        MessageBox(nullptr,
                   QStringLiteral("Couldn't create log file!\nError message was: '") + text
                       + QLatin1Char('\''),
                   QStringLiteral("Error"),
                   MB_OK);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    if (!file.seek(file.size()) || file.write(bytes) != bytes.size() || !file.flush()) {
        MessageBox(nullptr,
                   QStringLiteral("Couldn't write into log file!\nError message was: '") + text
                       + QLatin1Char('\''),
                   QStringLiteral("Error"),
                   MB_OK);
    }
}
