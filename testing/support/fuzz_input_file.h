#pragma once

// The fuzz harnesses of the readers that take a file name: the input's bytes written to one file
// of the process's own (in the temporary folder), rewritten for every input.

#include <QDir>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace fuzz_support {

/// Writes the bytes to "<temporary folder>/quillon-fuzz-<pid>/input.<extension>" and returns
/// its name; aborts when the file cannot be written (the run would test nothing).
inline QString WriteInputFile(const std::uint8_t *data, std::size_t size, const QString &extension)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/quillon-fuzz-%1").arg(getpid());
    static const bool made = QDir().mkpath(dir);
    const QString name = dir + QStringLiteral("/input.") + extension;
    const QByteArray path = QFile::encodeName(name);
    // A new file for every input: a reader's lease or mapping of the last one stays its own.
    unlink(path.constData());
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (!made || fd < 0) {
        std::abort();
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) {
            std::abort();
        }
        done += std::size_t(n);
    }
    close(fd);
    return name;
}

/// The extension the first byte of an input picks from `extensions` (the rest is the file).
template<std::size_t N>
inline QString
PickExtension(const std::uint8_t *&data, std::size_t &size, const char *const (&extensions)[N])
{
    if (size == 0) {
        return QString::fromLatin1(extensions[0]);
    }
    const std::size_t index = data[0] % N;
    ++data;
    --size;
    return QString::fromLatin1(extensions[index]);
}

} // namespace fuzz_support
