#include "audio_engine/codec/container_checks.h"

#include <QFile>

#include <cstring>
#include <optional>

namespace {

quint32 Le32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

quint32 Be32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[3]) | quint32(u[2]) << 8 | quint32(u[1]) << 16 | quint32(u[0]) << 24;
}

quint64 Le64(const char *p)
{
    return quint64(Le32(p)) | quint64(Le32(p + 4)) << 32;
}

/// A RIFF file's chunks in order (at most 64), each handed to visit(chunk, position, length) until
/// it returns a reason, which is then returned; an empty string when the chunks end first or the
/// file is no RIFF file.
template<typename TVisit>
QString WalkRiffChunks(QFile &f, qint64 size, TVisit visit)
{
    const QByteArray head = f.read(12);
    if (head.size() < 12 || std::memcmp(head.constData(), "RIFF", 4) != 0) {
        return {};
    }
    qint64 pos = 12;
    for (int i = 0; i < 64 && pos + 8 <= size; ++i) {
        f.seek(pos);
        const QByteArray ch = f.read(8);
        if (ch.size() < 8) {
            break;
        }
        const quint32 len = Le32(ch.constData() + 4);
        std::optional<QString> reason = visit(ch.left(4), pos, len);
        if (reason) {
            return *reason;
        }
        pos += 8 + qint64(len) + (len & 1);
    }
    return {};
}

// Walks the chunks to the data chunk and compares its size with what is there.
QString CheckWave(QFile &f, qint64 size)
{
    return WalkRiffChunks(
        f,
        size,
        [size](const QByteArray &chunk, qint64 pos, quint32 len) -> std::optional<QString> {
            if (chunk != "data") {
                return std::nullopt;
            }
            if (len == 0 || len == 0xFFFFFFFFu) { // streaming writers leave the size open
                return QString();
            }
            if (pos + 8 + qint64(len) > size) {
                return QStringLiteral(
                           "its audio data ends %1 bytes before the size its header declares")
                    .arg(pos + 8 + qint64(len) - size);
            }
            return QString();
        });
}

} // namespace

QString CheckWaveChunkSizes(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    const qint64 size = f.size();
    return WalkRiffChunks(
        f,
        size,
        [size](const QByteArray &chunk, qint64 pos, quint32 len) -> std::optional<QString> {
            // Audio data cut short or left open by a streaming writer is the final check's.
            if (chunk == "data" || pos + 8 + qint64(len) <= size) {
                return std::nullopt;
            }
            return QStringLiteral("its \"%1\" chunk claims %2 bytes, more than the file holds")
                .arg(QString::fromLatin1(chunk).trimmed())
                .arg(len);
        });
}

namespace {

QString CheckAiff(QFile &f, qint64 size)
{
    const QByteArray head = f.read(12);
    if (head.size() < 12 || std::memcmp(head.constData(), "FORM", 4) != 0) {
        return {};
    }
    const qint64 declared = qint64(Be32(head.constData() + 4)) + 8;
    if (declared > size) {
        return QStringLiteral("it ends %1 bytes before the size its header declares")
            .arg(declared - size);
    }
    return {};
}

QString CheckAsf(QFile &f, qint64 size)
{
    static const unsigned char header[16] = {0x30,
                                             0x26,
                                             0xB2,
                                             0x75,
                                             0x8E,
                                             0x66,
                                             0xCF,
                                             0x11,
                                             0xA6,
                                             0xD9,
                                             0x00,
                                             0xAA,
                                             0x00,
                                             0x62,
                                             0xCE,
                                             0x6C};
    static const unsigned char fileProps[16] = {0xA1,
                                                0xDC,
                                                0xAB,
                                                0x8C,
                                                0x47,
                                                0xA9,
                                                0xCF,
                                                0x11,
                                                0x8E,
                                                0xE4,
                                                0x00,
                                                0xC0,
                                                0x0C,
                                                0x20,
                                                0x53,
                                                0x65};
    const QByteArray head = f.read(30);
    if (head.size() < 30 || std::memcmp(head.constData(), header, 16) != 0) {
        return {};
    }
    const quint64 headerSize = Le64(head.constData() + 16);
    const quint32 count = Le32(head.constData() + 24);
    qint64 pos = 30;
    for (quint32 i = 0; i < count && i < 256 && pos + 24 <= size && quint64(pos) < headerSize;
         ++i) {
        f.seek(pos);
        const QByteArray obj = f.read(48);
        if (obj.size() < 24) {
            break;
        }
        const quint64 len = Le64(obj.constData() + 16);
        if (std::memcmp(obj.constData(), fileProps, 16) == 0 && obj.size() >= 48) {
            const quint64 declared = Le64(obj.constData() + 40);
            if (declared > quint64(size)) {
                return QStringLiteral("it ends %1 bytes before the size its header declares")
                    .arg(declared - quint64(size));
            }
            return {};
        }
        if (len < 24 || len > quint64(size - pos)) {
            break;
        }
        pos += qint64(len);
    }
    return {};
}

QString CheckOgg(QFile &f, qint64 size)
{
    const qint64 window = std::min<qint64>(size, 70000);
    f.seek(size - window);
    const QByteArray tail = f.read(window);
    // Find the last page that ends exactly at the end of the file.
    for (qsizetype at = tail.lastIndexOf("OggS"); at >= 0;
         at = at > 0 ? tail.lastIndexOf("OggS", at - 1) : -1) {
        if (at + 27 > tail.size()) {
            continue;
        }
        const auto *p = reinterpret_cast<const unsigned char *>(tail.constData() + at);
        const int segments = p[26];
        if (at + 27 + segments > tail.size()) {
            continue;
        }
        qint64 body = 0;
        for (int i = 0; i < segments; ++i) {
            body += p[27 + i];
        }
        if (at + 27 + segments + body != tail.size()) {
            continue;
        }
        if ((p[5] & 0x04) == 0) {
            return QStringLiteral("its last page does not end the stream");
        }
        return {};
    }
    return QStringLiteral("it does not end with a complete page");
}

} // namespace

QString CheckContainerComplete(const QString &fileName, const QString &extension, int rawFrameBytes)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    const qint64 size = f.size();
    if (rawFrameBytes > 1) {
        if (size % rawFrameBytes != 0) {
            return QStringLiteral("it ends inside a sample frame");
        }
        return {};
    }
    if (extension == u"wav") {
        return CheckWave(f, size);
    }
    if (extension == u"aif" || extension == u"aiff" || extension == u"aifc") {
        return CheckAiff(f, size);
    }
    if (extension == u"wma") {
        return CheckAsf(f, size);
    }
    if (extension == u"ogg") {
        return CheckOgg(f, size);
    }
    return {};
}
