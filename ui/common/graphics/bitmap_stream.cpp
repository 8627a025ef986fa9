/*
 * Packs the bytes of a saved bitmap into run-length coded blocks and unpacks them again, for
 * TqcBitmap's persisted data. WriteData saves the bitmap to memory and compresses the result only
 * when FCompressData is set; otherwise the plain form goes straight to the stream. ReadData looks
 * for the signature, so it takes both forms whatever the flag says. The compressor and the
 * expander share one control byte: its high bit marks a literal run, and its low seven bits count
 * blocks. Data that cannot be expanded end in an EInvalidGraphic from ReadData.
 */
#include "ui/common/graphics/bitmap_stream.h"

#include "platform/fw/graphics/graphic.h"
#include "platform/fw/streams.h"
#include "ui/common/graphics/bitmaps.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char Signature[4] = {'X', 'D', 'B', 'M'};
// Four bytes of size, four of signature and two of version; the stored size leaves these ten out.
constexpr Integer HeaderSize = 10;
/// Expanded data are bitmaps; anything larger than this is damaged data.
constexpr qsizetype MaxExpandedSize = qsizetype(1) << 30;

// Writes the lowest byte first whatever the host's byte order: 300 goes out as 2C 01 00 00.
void PutU32(QByteArray &Out, Cardinal V)
{
    for (int i = 0; i < 4; ++i) {
        Out.append(char((V >> (8 * i)) & 0xFF));
    }
}

Cardinal GetU32(const QByteArray &In, qsizetype At)
{
    Cardinal v = 0;
    for (int i = 0; i < 4; ++i) {
        v |= Cardinal(static_cast<Byte>(In.at(At + i))) << (8 * i);
    }
    return v;
}

bool BlocksEqual(const char *A, const char *B, Integer Size)
{
    return std::memcmp(A, B, std::size_t(Size)) == 0;
}

} // namespace

QByteArray CompressBitmapData(const QByteArray &Plain, Integer BitsPerPixel)
{
    const Integer block = std::clamp(BitsPerPixel / 8, 1, 255);
    // The odd bytes go raw to the front, so that the rest divides evenly: 100 bytes in blocks of 3
    // give a tail of 1 and 33 blocks.
    const auto tail = static_cast<Integer>(Plain.size() % block);
    QByteArray body;
    body.append(char(block));
    body.append(char(tail));
    body.append(Plain.constData(), tail);

    const char *data = Plain.constData() + tail;
    const qsizetype count = (Plain.size() - tail) / block;
    auto at = [&](qsizetype i) { return data + i * block; };
    qsizetype i = 0;
    while (i < count) {
        if (i + 1 >= count) {
            body.append(char(0x80 | 1));
            body.append(at(i), block);
            ++i;
            continue;
        }
        if (BlocksEqual(at(i), at(i + 1), block)) {
            Integer run = 2;
            while (run < CompressedBitmapMaxRun && i + run < count
                   && BlocksEqual(at(i + run), at(i), block)) {
                ++run;
            }
            body.append(char(run));
            body.append(at(i), block);
            i += run;
        } else {
            Integer run = 2;
            while (run < CompressedBitmapMaxRun && i + run < count
                   && !BlocksEqual(at(i + run), at(i + run - 1), block)) {
                ++run;
            }
            // A literal run that stops on an equal pair leaves its last block to the repeat
            // run that follows.
            if (i + run < count && run < CompressedBitmapMaxRun
                && BlocksEqual(at(i + run), at(i + run - 1), block)) {
                // For blocks A B B the run stops at 2 and drops to 1, giving 0x81 A and then 0x02
                // B.
                --run;
            }
            body.append(char(0x80 | run));
            body.append(at(i), qsizetype(run) * block);
            i += run;
        }
    }
    QByteArray out;
    PutU32(out, Cardinal(body.size()));
    out.append(Signature, 4);
    out.append(char(CompressedBitmapVersion & 0xFF));
    out.append(char(CompressedBitmapVersion >> 8));
    out.append(body);
    return out;
}

bool HasCompressedBitmapSignature(const QByteArray &Data)
{
    return Data.size() >= 8 && std::memcmp(Data.constData() + 4, Signature, 4) == 0;
}

std::optional<QByteArray> ExpandBitmapData(const QByteArray &Data, Integer *Consumed)
{
    if (!HasCompressedBitmapSignature(Data) || Data.size() < HeaderSize) {
        return std::nullopt;
    }
    const Cardinal size = GetU32(Data, 0);
    if (size > Cardinal(Data.size() - HeaderSize)) {
        return std::nullopt;
    }
    const qsizetype end = HeaderSize + qsizetype(size);
    // Set before the version is looked at, so that a caller can step over a form of unknown
    // version.
    if (Consumed != nullptr) {
        *Consumed = static_cast<Integer>(end);
    }
    const Word version = Word(static_cast<Byte>(Data.at(8)) | (static_cast<Byte>(Data.at(9)) << 8));
    QByteArray out;
    if (version != 1 && version != 2) {
        return out;
    }
    qsizetype pos = HeaderSize;
    Integer block = 1;
    if (version == 2) {
        if (end - pos < 2) {
            return std::nullopt;
        }
        block = std::max<Integer>(static_cast<Byte>(Data.at(pos)), 1);
        const Integer tail = static_cast<Byte>(Data.at(pos + 1));
        pos += 2;
        if (end - pos < tail) {
            return std::nullopt;
        }
        out.append(Data.constData() + pos, tail);
        pos += tail;
    }
    while (pos < end) {
        const auto control = static_cast<Byte>(Data.at(pos++));
        const Integer count = control & 0x7F;
        // With 3-byte blocks, control 0x85 is followed by 15 bytes and 0x05 by only 3, though both
        // expand to 15.
        const qsizetype bytes = (control & 0x80) != 0 ? qsizetype(count) * block : block;
        // Both limits are checked before the run is appended, since a repeat run can turn few
        // input bytes into many.
        if (end - pos < bytes || out.size() + qsizetype(count) * block > MaxExpandedSize) {
            return std::nullopt;
        }
        if ((control & 0x80) != 0) {
            out.append(Data.constData() + pos, bytes);
        } else {
            for (Integer k = 0; k < count; ++k) {
                out.append(Data.constData() + pos, block);
            }
        }
        pos += bytes;
    }
    return out;
}

// --- the bitmap's persisted data ---

void TqcBitmap::WriteData(TStream *AStream)
{
    if (!FCompressData) {
        SaveToStream(AStream);
        return;
    }
    TMemoryStream plain;
    SaveToStream(&plain);
    QByteArray bytes(static_cast<qsizetype>(plain.Size()), Qt::Uninitialized);
    plain.SetPosition(0);
    plain.ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
    const QByteArray packed = CompressBitmapData(bytes, GetBitmapBitsPerPixel(this));
    AStream->WriteBuffer(packed.constData(), static_cast<Integer>(packed.size()));
}

void TqcBitmap::ReadData(TStream *AStream)
{
    // The form's length is not known yet, so everything up to the stream's end is read and the
    // position is corrected afterwards.
    const Int64 start = AStream->Position();
    QByteArray rest(static_cast<qsizetype>(AStream->Size() - start), Qt::Uninitialized);
    AStream->ReadBuffer(rest.data(), static_cast<Integer>(rest.size()));
    if (!HasCompressedBitmapSignature(rest)) {
        AStream->SetPosition(start);
        LoadFromStream(AStream);
        return;
    }
    Integer consumed = 0;
    const std::optional<QByteArray> expanded = ExpandBitmapData(rest, &consumed);
    if (!expanded) {
        throw EInvalidGraphic(QString::fromUtf16(SInvalidBitmap));
    }
    // Leaves the stream just behind the form, so that whatever follows it can be read next.
    AStream->SetPosition(start + consumed);
    // Empty data also stand for an unknown version, which therefore loads as an empty bitmap
    // instead of failing.
    if (expanded->isEmpty()) {
        SetSize(0, 0);
        return;
    }
    TMemoryStream plain;
    plain.WriteBuffer(expanded->constData(), static_cast<Integer>(expanded->size()));
    plain.SetPosition(0);
    LoadFromStream(&plain);
}
