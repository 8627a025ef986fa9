#include "net/mime/mime_files.h"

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

TOwnedPtr<TFileStream> OpenFileStream(const QString &fileName, Word mode)
{
    return TOwnedPtr<TFileStream>(new TFileStream(fileName, mode));
}

void CloseFileStream(TOwnedPtr<TFileStream> &stream)
{
    stream.reset();
}
