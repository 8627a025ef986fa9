#include "platform/fw/text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

QString DecodeTextBytes(const QByteArray &Bytes)
{
    QByteArrayView view(Bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        view = view.sliced(3);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(view);
    if (!utf8.hasError()) {
        return text;
    }
    return QString::fromLatin1(view);
}

bool SaveFileSafely(const QString &FileName, const QByteArray &Bytes, QString &Error)
{
    const QFileInfo info(FileName);
    const QDir folder = info.absoluteDir();
    if (!folder.exists()) {
        Error = QStringLiteral("The folder %1 does not exist.")
                    .arg(QDir::toNativeSeparators(folder.path()));
        return false;
    }
    if (info.isDir()) {
        Error = QStringLiteral("It is a folder.");
        return false;
    }
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly)) {
        Error = file.errorString();
        return false;
    }
    if (file.write(Bytes) != Bytes.size()) {
        Error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        Error = file.errorString();
        return false;
    }
    return true;
}

bool ReadWholeFile(
    const QString &FileName, qint64 MaxBytes, QByteArray &Bytes, bool &Missing, QString &Error)
{
    Missing = false;
    const QFileInfo info(FileName);
    if (!info.exists()) {
        Missing = true;
        Error = QStringLiteral("The file does not exist.");
        return false;
    }
    if (info.isDir()) {
        Error = QStringLiteral("It is a folder.");
        return false;
    }
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Error = file.errorString();
        return false;
    }
    const qint64 size = file.size();
    if (size > MaxBytes) {
        Error = QStringLiteral("The file is larger than %1 bytes.").arg(MaxBytes);
        return false;
    }
    // Read up to one byte past the limit: the size may grow between the check and the read.
    Bytes = file.read(MaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        Error = file.errorString();
        return false;
    }
    if (Bytes.size() > MaxBytes) {
        Error = QStringLiteral("The file is larger than %1 bytes.").arg(MaxBytes);
        return false;
    }
    return true;
}
