#include "net/mime/mime_files.h"

#include "platform/fw/exception.h"

QByteArray ContentTypeForFile(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const QString ext = dot > slash ? fileName.mid(dot + 1).toLower() : QString();
    if (ext == QLatin1String("htm") || ext == QLatin1String("html")) {
        return QByteArrayLiteral("text/html");
    }
    if (ext == QLatin1String("gif")) {
        return QByteArrayLiteral("image/gif");
    }
    if (ext == QLatin1String("bmp")) {
        return QByteArrayLiteral("image/bmp");
    }
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) {
        return QByteArrayLiteral("image/jpeg");
    }
    if (ext == QLatin1String("txt")) {
        return QByteArrayLiteral("text/plain");
    }
    return QByteArrayLiteral("application/octet-stream");
}

std::unique_ptr<QFile> OpenFileStream(const QString &fileName, QIODevice::OpenMode mode)
{
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(mode)) {
        throw Exception(
            QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file->errorString()));
    }
    return file;
}

void CloseFileStream(std::unique_ptr<QFile> &stream)
{
    stream.reset();
}
