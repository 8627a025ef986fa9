#include "audio_engine/codec/container_checks.h"

#include <QFile>

#include <algorithm>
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

/// True when the four bytes could be a chunk's name: printable characters only.
bool LooksLikeChunkName(const QByteArray &bytes)
{
    return bytes.size() == 4 && std::all_of(bytes.begin(), bytes.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte >= 0x20 && byte < 0x7F;
           });
}

/// Where the chunk after the one of `len` bytes at `pos` begins. A chunk of odd length is followed
/// by a pad byte, but some writers leave it out: the next chunk then begins right after the data,
/// where its name shows and none shows a byte later.
qint64 NextChunk(QFile &f, qint64 pos, quint32 len)
{
    const qint64 end = pos + 8 + qint64(len);
    if ((len & 1) == 0 || !f.seek(end)) {
        return end + (len & 1);
    }
    const QByteArray after = f.read(5);
    if (!LooksLikeChunkName(after.mid(1, 4)) && LooksLikeChunkName(after.left(4))) {
        return end;
    }
    return end + 1;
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
        pos = NextChunk(f, pos, len);
    }
    return {};
}

quint16 Le16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint16(u[0] | u[1] << 8);
}

/// The fields of a WAV format block that turn bytes of audio data into frames.
struct TWaveFormat
{
    quint16 Tag = 0;
    quint32 Rate = 0;
    quint32 ByteRate = 0;
    quint16 BlockAlign = 0;
};

/// Frames of `bytes` of audio data in `format`: whole blocks for the formats whose block is one
/// frame, else by the byte rate; -1 when the format does not tell.
Int64 WaveFrames(const TWaveFormat &format, Int64 bytes)
{
    // PCM, float, A-law, mu-law and the extensible block (whose block is a frame of the formats a
    // demuxer takes it for).
    const bool framed = format.Tag == 1 || format.Tag == 3 || format.Tag == 6 || format.Tag == 7
                        || format.Tag == 0xFFFE;
    if (framed && format.BlockAlign > 0) {
        return bytes / format.BlockAlign;
    }
    if (format.ByteRate > 0 && format.Rate > 0) {
        // A damaged header may give any rate: beyond what a document can hold it tells nothing.
        const double frames = double(bytes) * format.Rate / format.ByteRate + 0.5;
        return frames < double(Int64(1) << 40) ? Int64(frames) : -1;
    }
    return -1;
}

// Walks the chunks to the data chunk and compares its size with what is there. A data chunk that
// runs past the end of the file is a file cut short: what it holds is whole. How much is missing
// it tells only when its size ends inside the RIFF chunk the header declares; one that runs past
// the RIFF chunk too has a size nothing else in the header agrees with (a writer that left it
// open or a damaged header), which tells nothing.
TContainerEnd CheckWave(QFile &f, qint64 size, Int64 decodedFrames)
{
    const QByteArray riff = f.read(8);
    if (riff.size() < 8) {
        return {};
    }
    const quint32 riffSize = Le32(riff.constData() + 4);
    f.seek(0);
    TWaveFormat format;
    TContainerEnd end;
    end.Problem = WalkRiffChunks(
        f, size, [&](const QByteArray &chunk, qint64 pos, quint32 len) -> std::optional<QString> {
            if (chunk == "fmt " && len >= 16) {
                f.seek(pos + 8);
                const QByteArray block = f.read(16);
                if (block.size() == 16) {
                    format.Tag = Le16(block.constData());
                    format.Rate = Le32(block.constData() + 4);
                    format.ByteRate = Le32(block.constData() + 8);
                    format.BlockAlign = Le16(block.constData() + 12);
                }
                return std::nullopt;
            }
            if (chunk != "data") {
                return std::nullopt;
            }
            if (len == 0 || len == 0xFFFFFFFFu) { // streaming writers leave the size open
                return QString();
            }
            const qint64 dataEnd = pos + 8 + qint64(len);
            if (dataEnd <= size) {
                return QString();
            }
            // Writers differ on whether the RIFF size counts a pad byte or its own header.
            constexpr qint64 Slack = 8;
            end.CutShort = true;
            const bool sizesAgree = riffSize != 0 && riffSize != 0xFFFFFFFFu
                                    && dataEnd <= 8 + qint64(riffSize) + Slack;
            const Int64 declared = WaveFrames(format, len);
            if (!sizesAgree) {
                end.MissingFrames = -1;
            } else if (declared >= 0 && decodedFrames >= 0) {
                end.MissingFrames = std::max<Int64>(declared - decodedFrames, 1);
            } else if (const Int64 missing = WaveFrames(format, dataEnd - size); missing >= 0) {
                end.MissingFrames = std::max<Int64>(missing, 1);
            }
            return QStringLiteral(
                       "its audio data ends %1 bytes before the size its header declares")
                .arg(dataEnd - size);
        });
    if (end.Problem.isEmpty()) {
        return {};
    }
    return end;
}

} // namespace

int MpegFrameBytes(const unsigned char *header)
{
    // Kilobits per second by bit-rate index: MPEG-1 Layer I, II, III; MPEG-2 and 2.5 Layer I;
    // MPEG-2 and 2.5 Layers II and III.
    static constexpr int Rates[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    };
    static constexpr int SampleRates[3] = {44100, 48000, 32000};
    if (header[0] != 0xFF || (header[1] & 0xE0) != 0xE0) {
        return 0;
    }
    const int version = (header[1] >> 3) & 3;     // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = 4 - ((header[1] >> 1) & 3); // 1, 2 or 3; 4: reserved
    const int rateIndex = header[2] >> 4;
    const int sampleIndex = (header[2] >> 2) & 3;
    if (version == 1 || layer == 4 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3) {
        return 0;
    }
    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? layer - 1 : layer == 1 ? 3 : 4;
    const int bitRate = Rates[table][rateIndex] * 1000;
    const int sampleRate = SampleRates[sampleIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    const int padding = (header[2] >> 1) & 1;
    if (layer == 1) {
        return (12 * bitRate / sampleRate + padding) * 4;
    }
    const int perSample = layer == 3 && !mpeg1 ? 72 : 144;
    return perSample * bitRate / sampleRate + padding;
}

QString ChunkNameText(const QByteArray &name)
{
    QString text;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text.append(QLatin1Char(c));
        } else {
            text.append(QStringLiteral("\\x%1").arg(
                QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'))));
        }
    }
    return text.trimmed();
}

TWaveChunkSizes CheckWaveChunkSizes(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    const qint64 size = f.size();
    TWaveChunkSizes result;
    bool afterAudio = false;
    result.Problem = WalkRiffChunks(
        f, size, [&](const QByteArray &chunk, qint64 pos, quint32 len) -> std::optional<QString> {
            // Audio data cut short or left open by a streaming writer is the final check's.
            if (chunk == "data") {
                afterAudio = true;
                return std::nullopt;
            }
            if (pos + 8 + qint64(len) <= size) {
                return std::nullopt;
            }
            if (afterAudio) {
                result.StrayAfterAudio = pos;
            }
            return QStringLiteral("its \"%1\" chunk%2 claims %3 bytes, more than the file holds")
                .arg(ChunkNameText(chunk),
                     afterAudio ? QStringLiteral(" after the audio") : QString())
                .arg(len);
        });
    return result;
}

namespace {

// A FORM file that ends before the size its header declares. Cut short when every chunk before
// the sound data is whole and the file ends inside the sound data chunk, which itself ends inside
// the FORM chunk: a file broken off, not one whose sizes disagree. The frames missing are those the
// COMM chunk declares less those decoded.
TContainerEnd CheckAiff(QFile &f, qint64 size, Int64 decodedFrames)
{
    const QByteArray head = f.read(12);
    if (head.size() < 12 || std::memcmp(head.constData(), "FORM", 4) != 0) {
        return {};
    }
    const qint64 declared = qint64(Be32(head.constData() + 4)) + 8;
    if (declared <= size) {
        return {};
    }
    TContainerEnd end;
    end.Problem = QStringLiteral("it ends %1 bytes before the size its header declares")
                      .arg(declared - size);
    Int64 declaredFrames = -1;
    qint64 pos = 12;
    for (int i = 0; i < 64 && pos + 8 <= size; ++i) {
        f.seek(pos);
        const QByteArray chunk = f.read(14);
        if (chunk.size() < 8) {
            break;
        }
        const qint64 chunkEnd = pos + 8 + qint64(Be32(chunk.constData() + 4));
        if (chunk.startsWith("COMM") && chunk.size() >= 14 && chunkEnd <= size) {
            declaredFrames = Be32(chunk.constData() + 10);
        }
        if (chunk.startsWith("SSND")) {
            end.CutShort = chunkEnd > size && chunkEnd <= declared;
            if (end.CutShort && declaredFrames >= 0 && decodedFrames >= 0) {
                end.MissingFrames = std::max<Int64>(declaredFrames - decodedFrames, 1);
            }
            break;
        }
        if (chunkEnd > size) {
            break; // a chunk other than the sound data torn: no tail merely missing
        }
        pos = chunkEnd + (chunkEnd & 1);
    }
    return end;
}

// An ASF file that ends before the size its File Properties object declares; and the play
// duration it declares, less the preroll its timestamps start at, in frames of `rate` Hz (unless
// it is a broadcast, whose duration is not known while it is written).
TContainerEnd CheckAsf(QFile &f, qint64 size, Integer rate)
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
        const QByteArray obj = f.read(92);
        if (obj.size() < 24) {
            break;
        }
        const quint64 len = Le64(obj.constData() + 16);
        if (std::memcmp(obj.constData(), fileProps, 16) == 0 && obj.size() >= 48) {
            TContainerEnd end;
            constexpr quint32 Broadcast = 1;
            if (obj.size() >= 92 && rate > 0 && (Le32(obj.constData() + 88) & Broadcast) == 0) {
                // 100-nanosecond units, and milliseconds for the preroll.
                const quint64 play = Le64(obj.constData() + 64);
                const quint64 preroll = Le64(obj.constData() + 80);
                const double seconds = double(play) / 1e7 - double(preroll) / 1e3;
                if (seconds > 0 && seconds < 1e7) {
                    end.DeclaredFrames = Int64(seconds * rate + 0.5);
                }
            }
            const quint64 declared = Le64(obj.constData() + 40);
            if (declared > quint64(size)) {
                // Cut short when the header is whole and only the data packets after it are
                // missing; the file tells no frame count (its duration is rounded).
                end.Problem = QStringLiteral("it ends %1 bytes before the size its header declares")
                                  .arg(declared - quint64(size));
                end.CutShort = headerSize <= quint64(size) && headerSize < declared;
            }
            return end;
        }
        if (len < 24 || len > quint64(size - pos)) {
            break;
        }
        pos += qint64(len);
    }
    return {};
}

// An Ogg stream declares no length: a file cut short is one whose last page does not end the
// stream, or that ends inside a page.
TContainerEnd CheckOgg(QFile &f, qint64 size)
{
    const qint64 window = std::min<qint64>(size, 70000);
    f.seek(size - window);
    const QByteArray tail = f.read(window);
    // Where the page that begins at `at` ends (past the tail when the file ends inside it).
    const auto pageEnd = [&tail](qsizetype at) -> qint64 {
        const auto *p = reinterpret_cast<const unsigned char *>(tail.constData() + at);
        const qsizetype room = tail.size() - at;
        if (room < 27 || room < 27 + p[26]) {
            return tail.size() + 1;
        }
        qint64 body = 0;
        for (int i = 0; i < p[26]; ++i) {
            body += p[27 + i];
        }
        return at + 27 + p[26] + body;
    };
    // Find the last page that ends exactly at the end of the file.
    const qsizetype last = tail.lastIndexOf("OggS");
    for (qsizetype at = last; at >= 0; at = at > 0 ? tail.lastIndexOf("OggS", at - 1) : -1) {
        if (pageEnd(at) != tail.size()) {
            continue;
        }
        if ((tail[at + 5] & 0x04) == 0) {
            return {QStringLiteral("its last page does not end the stream"), true, -1};
        }
        return {};
    }
    // Cut short when the file ends inside the last page it begins (of stream version 0).
    const bool torn = last >= 0 && pageEnd(last) > tail.size()
                      && (tail.size() - last < 5 || tail[last + 4] == 0);
    return {QStringLiteral("it does not end with a complete page"), torn, -1};
}

quint32 Be32At(const QByteArray &bytes, qsizetype at)
{
    return at + 4 <= bytes.size() ? Be32(bytes.constData() + at) : 0;
}

/// What the first frame of an MPEG audio stream declares of the whole stream.
struct TMpegDeclared
{
    Int64 Frames = -1; // samples per channel a decoder gives, less the encoder's delay and padding
    Int64 End = -1;    // the byte where the stream ends
};

// Reads the Xing or Info header (with the encoder's delay and padding after it, as the demuxer
// takes them) or the VBRI header from the first Layer III frame after any ID3v2 tags.
TMpegDeclared ReadMpegDeclared(QFile &f, qint64 size)
{
    qint64 start = 0;
    for (int tags = 0; tags < 8; ++tags) {
        f.seek(start);
        const QByteArray id3 = f.read(10);
        if (id3.size() < 10 || !id3.startsWith("ID3")) {
            break;
        }
        const auto *u = reinterpret_cast<const unsigned char *>(id3.constData());
        const qint64 body = qint64(u[6] & 0x7F) << 21 | qint64(u[7] & 0x7F) << 14
                            | qint64(u[8] & 0x7F) << 7 | qint64(u[9] & 0x7F);
        start += 10 + body + ((u[5] & 0x10) ? 10 : 0);
    }
    if (start >= size) {
        return {};
    }
    f.seek(start);
    const QByteArray frame = f.read(4 + 32 + 256);
    const auto *h = reinterpret_cast<const unsigned char *>(frame.constData());
    if (frame.size() < 4 || h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) {
        return {};
    }
    const int version = (h[1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (h[1] >> 1) & 3;   // 1: Layer III
    if (layer != 1 || version == 1 || ((h[2] >> 2) & 3) == 3) {
        return {};
    }
    const Int64 perFrame = version == 3 ? 1152 : 576;
    const bool mono = (h[3] >> 6) == 3;
    const qsizetype sideInfo = version == 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    TMpegDeclared declared;
    const qsizetype xing = 4 + sideInfo;
    const QByteArray tag = frame.mid(xing, 4);
    if (tag == "Xing" || tag == "Info") {
        const quint32 flags = Be32At(frame, xing + 4);
        qsizetype at = xing + 8;
        Int64 frames = -1;
        if (flags & 1) {
            frames = Be32At(frame, at);
            at += 4;
        }
        if (flags & 2) {
            const quint32 bytes = Be32At(frame, at);
            declared.End = bytes > 0 ? start + bytes : -1;
            at += 4;
        }
        at += (flags & 4) ? 100 : 0;
        at += (flags & 8) ? 4 : 0;
        if (frames <= 0) {
            return {};
        }
        declared.Frames = frames * perFrame;
        // The encoder's delay and padding, 12 bits each, 21 bytes into the encoder's tag.
        const QByteArray encoder = frame.mid(at, 4);
        if (at + 24 <= frame.size()
            && (encoder == "LAME" || encoder == "Lavf" || encoder == "Lavc")) {
            const auto *pad = reinterpret_cast<const unsigned char *>(frame.constData() + at + 21);
            const Int64 delay = Int64(pad[0]) << 4 | pad[1] >> 4;
            const Int64 padding = Int64(pad[1] & 0x0F) << 8 | pad[2];
            declared.Frames = std::max<Int64>(declared.Frames - delay - padding, 0);
        }
        return declared;
    }
    if (frame.mid(4 + 32, 4) == "VBRI") {
        const qsizetype at = 4 + 32;
        const quint32 bytes = Be32At(frame, at + 10);
        declared.End = bytes > 0 ? start + bytes : -1;
        declared.Frames = Int64(Be32At(frame, at + 14)) * perFrame;
        return declared.Frames > 0 ? declared : TMpegDeclared{};
    }
    return {};
}

// An MPEG stream whose frames give fewer samples than its first frame declares (less one frame
// for encoders that count the header's own frame). Cut short when the file also ends before the
// bytes the header declares, or declares none.
TContainerEnd CheckMpeg(QFile &f, qint64 size, Int64 decodedFrames)
{
    const TMpegDeclared declared = ReadMpegDeclared(f, size);
    const Int64 slack = 1152;
    TContainerEnd end;
    end.DeclaredFrames = declared.Frames > 0 ? declared.Frames : -1;
    if (declared.Frames <= 0 || decodedFrames < 0 || decodedFrames + slack >= declared.Frames) {
        return end;
    }
    end.MissingFrames = declared.Frames - decodedFrames;
    end.Problem = QStringLiteral("it ends %1 samples before the length its header declares")
                      .arg(end.MissingFrames);
    end.CutShort = declared.End <= 0 || declared.End > size;
    return end;
}

} // namespace

bool CanBeCutShort(const QString &extension)
{
    return extension == u"wav" || extension == u"ogg" || extension == u"mp3" || extension == u"mp2"
           || extension == u"mpga" || extension == u"aif" || extension == u"aiff"
           || extension == u"aifc" || extension == u"wma";
}

TContainerEnd CheckContainerComplete(const QString &fileName,
                                     const QString &extension,
                                     int rawFrameBytes,
                                     Int64 decodedFrames,
                                     Integer sampleRate)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    const qint64 size = f.size();
    if (rawFrameBytes > 1) {
        if (size % rawFrameBytes != 0) {
            return {QStringLiteral("it ends inside a sample frame"), false, -1};
        }
        return {};
    }
    if (extension == u"wav") {
        return CheckWave(f, size, decodedFrames);
    }
    if (extension == u"aif" || extension == u"aiff" || extension == u"aifc") {
        return CheckAiff(f, size, decodedFrames);
    }
    if (extension == u"wma") {
        return CheckAsf(f, size, sampleRate);
    }
    if (extension == u"ogg") {
        return CheckOgg(f, size);
    }
    if (extension == u"mp3" || extension == u"mp2" || extension == u"mpga") {
        return CheckMpeg(f, size, decodedFrames);
    }
    return {};
}
