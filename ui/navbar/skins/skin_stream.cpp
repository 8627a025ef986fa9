/*
 * Converts skin values to and from bytes. The reader and writer mirror each other, so a change of
 * layout has to be made on both sides. Neither keeps any state but a stream pointer: the stream's
 * own position decides what is read next, and reads must follow the order of writing. The part
 * stream shares its source's position in the same way and only adds a start and an end to it.
 */
#include "ui/navbar/skins/skin_stream.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

TqxSkinReader::TqxSkinReader(TStream *AStream)
    : FStream(AStream)
{}

void TqxSkinReader::Damaged(const QString &AReason)
{
    throw EqxSkin(QStringLiteral("Damaged skin data: %1").arg(AReason));
}

// Never negative, so a position past the end counts as nothing left in the checks of ReadString
// and ReadCount.
Int64 TqxSkinReader::Remaining() const
{
    return std::max<Int64>(0, FStream->Size() - FStream->Position());
}

Integer TqxSkinReader::ReadInteger()
{
    uchar bytes[4];
    FStream->ReadBuffer(bytes, 4);
    return qFromLittleEndian<qint32>(bytes);
}

Byte TqxSkinReader::ReadByte()
{
    Byte value = 0;
    FStream->ReadBuffer(&value, 1);
    return value;
}

Word TqxSkinReader::ReadWord()
{
    uchar bytes[2];
    FStream->ReadBuffer(bytes, 2);
    return qFromLittleEndian<quint16>(bytes);
}

bool TqxSkinReader::ReadBoolean()
{
    // ReadOrdinal makes a byte above 1 raise EqxSkin instead of counting as true.
    return ReadOrdinal(1, "Boolean") != 0;
}

double TqxSkinReader::ReadDouble()
{
    uchar bytes[8];
    FStream->ReadBuffer(bytes, 8);
    const quint64 bits = qFromLittleEndian<quint64>(bytes);
    double value = 0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

TRect TqxSkinReader::ReadRect()
{
    TRect rect;
    rect.Left = ReadInteger();
    rect.Top = ReadInteger();
    rect.Right = ReadInteger();
    rect.Bottom = ReadInteger();
    return rect;
}

TSize TqxSkinReader::ReadSize()
{
    TSize size;
    size.cx = ReadInteger();
    size.cy = ReadInteger();
    return size;
}

QString TqxSkinReader::ReadString()
{
    const Integer length = ReadInteger();
    if (length < 0 || length > TqxSkinStreamLimits::MaxStringLength) {
        Damaged(QStringLiteral("a text of %1 bytes").arg(length));
    }
    if (length > Remaining()) {
        Damaged(QStringLiteral("a text runs past the end of the data"));
    }
    QByteArray bytes(length, Qt::Uninitialized);
    if (length > 0) {
        FStream->ReadBuffer(bytes.data(), length);
    }
    return QString::fromLatin1(bytes);
}

Integer TqxSkinReader::ReadCount(Integer AMinRecordSize)
{
    const Integer count = ReadInteger();
    // The product is taken in 64 bits so that it cannot overflow. For example, 5000 records of at
    // least 9 bytes need 45000 bytes left, and exactly 45000 passes.
    if (count < 0 || count > TqxSkinStreamLimits::MaxListCount
        || Int64(count) * AMinRecordSize > Remaining()) {
        Damaged(QStringLiteral("a list of %1 entries").arg(count));
    }
    return count;
}

Byte TqxSkinReader::ReadOrdinal(Byte AMax, const char *AWhat)
{
    const Byte value = ReadByte();
    if (value > AMax) {
        Damaged(QStringLiteral("%1 value %2").arg(QString::fromLatin1(AWhat)).arg(value));
    }
    return value;
}

void TqxSkinWriter::WriteInteger(Integer AValue)
{
    uchar bytes[4];
    qToLittleEndian<qint32>(AValue, bytes);
    FStream->WriteBuffer(bytes, 4);
}

void TqxSkinWriter::WriteByte(Byte AValue)
{
    FStream->WriteBuffer(&AValue, 1);
}

void TqxSkinWriter::WriteWord(Word AValue)
{
    uchar bytes[2];
    qToLittleEndian<quint16>(AValue, bytes);
    FStream->WriteBuffer(bytes, 2);
}

void TqxSkinWriter::WriteDouble(double AValue)
{
    quint64 bits = 0;
    std::memcpy(&bits, &AValue, sizeof(bits));
    uchar bytes[8];
    qToLittleEndian<quint64>(bits, bytes);
    FStream->WriteBuffer(bytes, 8);
}

void TqxSkinWriter::WriteRect(const TRect &AValue)
{
    WriteInteger(AValue.Left);
    WriteInteger(AValue.Top);
    WriteInteger(AValue.Right);
    WriteInteger(AValue.Bottom);
}

void TqxSkinWriter::WriteSize(const TSize &AValue)
{
    WriteInteger(AValue.cx);
    WriteInteger(AValue.cy);
}

void TqxSkinWriter::WriteString(const QString &AValue)
{
    WriteBytes(AValue.toLatin1());
}

void TqxSkinWriter::WriteBytes(const QByteArray &AValue)
{
    // The count is written even when it is 0, since ReadString reads one before anything else.
    WriteInteger(Integer(AValue.size()));
    if (!AValue.isEmpty()) {
        FStream->WriteBuffer(AValue.constData(), Integer(AValue.size()));
    }
}

// The source must already stand where the window is to begin. ASize must not be negative, because
// the clamp in Seek needs the start not to lie after the end.
void TqxSkinPartStream::Initialize(TStream *ASource, Int64 ASize)
{
    FSource = ASource;
    FWindowStart = ASource->Position();
    FWindowEnd = FWindowStart + ASize;
}

Integer TqxSkinPartStream::Read(void *Buffer, Integer Count)
{
    // Reads stop at the window's end, so that a picture reader never takes the bytes that
    // follow its picture.
    const Int64 left = FWindowEnd - FSource->Position();
    if (left <= 0 || Count <= 0) {
        return 0;
    }
    return FSource->Read(Buffer, Integer(std::min<Int64>(Count, left)));
}

// Not cut at the window's end as reads are: the end moves to where the source stands after the
// write, so a window opened with size 0 grows as it is filled.
Integer TqxSkinPartStream::Write(const void *Buffer, Integer Count)
{
    const Integer written = FSource->Write(Buffer, Count);
    FWindowEnd = FSource->Position();
    return written;
}

Int64 TqxSkinPartStream::Seek(Int64 Offset, TSeekOrigin Origin)
{
    Int64 target = 0;
    switch (Origin) {
    case soBeginning:
        target = FWindowStart + Offset;
        break;
    case soEnd:
        target = FWindowEnd + Offset;
        break;
    case soCurrent:
        target = FSource->Position() + Offset;
        break;
    }
    // With a window from 100 to 150, Seek(-10, soEnd) moves the source to 140 and returns 40,
    // while Seek(80, soBeginning) stops at 150 and returns 50.
    target = std::clamp(target, FWindowStart, FWindowEnd);
    FSource->Seek(target, soBeginning);
    return target - FWindowStart;
}
