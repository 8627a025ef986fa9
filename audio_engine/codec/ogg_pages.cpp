#include "audio_engine/codec/ogg_pages.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace {

constexpr qint64 HeaderBytes = 27;

quint32 Le32(const uchar *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

/// The page checksum's table: CRC-32 over the polynomial 0x04C11DB7, most significant bit first.
const std::array<quint32, 256> &CrcTable()
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 r = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            }
            t[i] = r;
        }
        return t;
    }();
    return table;
}

/// True when the page of `bytes` bytes at `page` holds its checksum (taken with the checksum's own
/// four bytes as zero).
bool ChecksumHolds(const uchar *page, qint64 bytes)
{
    const std::array<quint32, 256> &table = CrcTable();
    quint32 crc = 0;
    for (qint64 i = 0; i < bytes; ++i) {
        const uchar byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc == Le32(page + 22);
}

/// Where the next capture pattern "OggS" at or after `from` begins; `size` when none does.
qint64 NextCapture(const uchar *data, qint64 size, qint64 from)
{
    for (qint64 at = from; at + 4 <= size; ++at) {
        const void *found = std::memchr(data + at, 'O', std::size_t(size - at));
        if (!found) {
            return size;
        }
        at = static_cast<const uchar *>(found) - data;
        if (at + 4 <= size && std::memcmp(data + at, "OggS", 4) == 0) {
            return at;
        }
    }
    return size;
}

struct TStreamSeen
{
    quint32 Sequence = 0;
    Int64 Granule = -1;     // the highest given so far
    Int64 LastGranule = -1; // the last one given
};

} // namespace

TOggPageOrder FindOggPagesGoingBack(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < HeaderBytes) {
        return {};
    }
    const qint64 size = file.size();
    const uchar *data = file.map(0, size);
    if (!data) {
        return {};
    }
    std::map<quint32, TStreamSeen> streams;
    TOggPageOrder found;
    quint32 foundSerial = 0;
    Int64 pages = 0;
    for (qint64 at = NextCapture(data, size, 0); at + HeaderBytes <= size;) {
        const uchar *page = data + at;
        const int segments = page[26];
        qint64 bytes = HeaderBytes + segments;
        if (page[4] != 0 || at + bytes > size) {
            at = NextCapture(data, size, at + 1);
            continue;
        }
        for (int i = 0; i < segments; ++i) {
            bytes += page[HeaderBytes + i];
        }
        // A page that fails its checksum is passed over by the demuxer, and so here: the next
        // page is looked for inside it, as its length may be what was damaged.
        if (at + bytes > size || !ChecksumHolds(page, bytes)) {
            at = NextCapture(data, size, at + 1);
            continue;
        }
        ++pages;
        at += bytes;
        const quint32 serial = Le32(page + 14);
        const quint32 sequence = Le32(page + 18);
        const Int64 granule = Int64(quint64(Le32(page + 6)) | quint64(Le32(page + 10)) << 32);
        const auto seen = streams.find(serial);
        if (seen == streams.end()) {
            streams[serial] = {sequence, granule, granule};
            continue;
        }
        TStreamSeen &stream = seen->second;
        // -1 marks a page on which no packet ends: it tells no position.
        if (found.Page == 0
            && (sequence <= stream.Sequence || (granule >= 0 && granule < stream.Granule))) {
            found = {pages, stream.Granule, false};
            foundSerial = serial;
        }
        stream.Sequence = std::max(stream.Sequence, sequence);
        if (granule >= 0) {
            stream.Granule = std::max(stream.Granule, granule);
            stream.LastGranule = granule;
        }
    }
    if (found.Page > 0) {
        const TStreamSeen &stream = streams[foundSerial];
        found.EndsHighest = stream.LastGranule == stream.Granule;
    }
    return found;
}
