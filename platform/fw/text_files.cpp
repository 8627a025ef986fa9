#include "platform/fw/text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemErrorText(int Code)
{
    return QString::fromLocal8Bit(std::strerror(Code)) + QLatin1Char('.');
}

} // namespace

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

bool SaveFileSafely(const QString &FileName, const QByteArray &Bytes, QString &Error, bool Sync)
{
    // A link is followed, so the file it points at is replaced and the link stays.
    const QFileInfo given(FileName);
    const QFileInfo info(given.isSymLink() ? given.symLinkTarget() : FileName);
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
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    struct stat old;
    const bool existed = ::stat(target.constData(), &old) == 0;

    // A hidden temporary beside the target, so that the rename stays within one file system.
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = QFile::encodeName(
            folder.absoluteFilePath(QLatin1Char('.') + info.fileName() + QLatin1Char('.')
                                    + QString::number(QRandomGenerator::global()->generate(), 36)));
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        Error = SystemErrorText(errno);
        return false;
    }
    auto fail = [&](int Code) {
        Error = SystemErrorText(Code);
        ::close(fd);
        ::unlink(temp.constData());
        return false;
    };
    if (existed && ::fchmod(fd, old.st_mode & 07777) != 0) {
        return fail(errno);
    }
    for (qsizetype done = 0; done < Bytes.size();) {
        const ssize_t n
            = ::write(fd, Bytes.constData() + done, static_cast<size_t>(Bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return fail(n < 0 ? errno : EIO);
        }
        done += n;
    }
    if (Sync && ::fdatasync(fd) != 0) {
        return fail(errno);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        Error = SystemErrorText(code);
        return false;
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int code = errno;
        ::unlink(temp.constData());
        Error = SystemErrorText(code);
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
    // One byte more than the size shows whether the file grew past the limit since the check.
    Bytes = file.read(size + 1);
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
