#pragma once

// Faults of the disk for the tests of the programs' file writers, made without root:
//  - TFileSizeLimit caps the size of any file the process writes (the limit on file size), so a
//    write beyond it fails with "File too large" partway through, as on a full disk;
//  - TReadOnlyFolder takes the write permission from a folder for its life. Root writes into it
//    regardless, so ReadOnlyFoldersHold tells whether the test can use it;
//  - RawBytes keeps the zero bytes of a literal, FileBytes and WriteFileBytes read and damage
//    files.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <cstddef>
#include <sys/resource.h>
#include <unistd.h>

namespace testing_support {

class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t Bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        // Past the limit a write fails with EFBIG instead of raising the signal that ends the
        // process.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

/// The bytes of a literal that may hold zero bytes, without its closing one.
template<std::size_t N>
QByteArray RawBytes(const char (&Text)[N])
{
    return QByteArray(Text, N - 1);
}

/// The whole file, or nothing when it cannot be read.
inline QByteArray FileBytes(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Puts Bytes in the file the plain way (no temporary), as damage to it would be; false when it
/// cannot be written.
inline bool WriteFileBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(Bytes) == Bytes.size();
}

inline bool ReadOnlyFoldersHold()
{
    return geteuid() != 0;
}

class TReadOnlyFolder
{
public:
    explicit TReadOnlyFolder(const QString &Folder)
        : FFolder(Folder)
        , FOld(QFile::permissions(Folder))
    {
        QFile::setPermissions(FFolder, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~TReadOnlyFolder() { QFile::setPermissions(FFolder, FOld); }
    TReadOnlyFolder(const TReadOnlyFolder &) = delete;
    TReadOnlyFolder &operator=(const TReadOnlyFolder &) = delete;

private:
    QString FFolder;
    QFile::Permissions FOld;
};

} // namespace testing_support
