#pragma once

// The byte level of the skin stream: little-endian integers, IEEE doubles, colours as 32-bit
// integers and strings as a 32-bit byte count followed by that many bytes of 8-bit text. The
// reader never trusts a count or a length: each is checked against the bytes left in the stream
// and against a limit far above anything a skin needs, so a damaged stream fails with EqxSkin
// before anything is allocated for it.

#include "platform/fw/streams.h"
#include "platform/win/colors.h"
#include "ui/common/core/core_services.h"

#include <QByteArray>
#include <QString>

/// The errors of the skin classes.
class EqxSkin : public EqxException
{
public:
    using EqxException::EqxException;
};

/// Bounds of what a skin stream may declare.
struct TqxSkinStreamLimits
{
    static constexpr Integer MaxStringLength = 1 << 16;
    static constexpr Integer MaxListCount = 1 << 14;
    static constexpr Integer MaxPictureSize = 1 << 24;
    static constexpr Integer MaxPictureDimension = 4096;
    static constexpr Int64 MaxPicturePixels = Int64(1) << 22;
};

class TqxSkinReader
{
public:
    explicit TqxSkinReader(TStream *AStream);

    TStream *Stream() const { return FStream; }
    /// The bytes between the position and the end of the stream.
    Int64 Remaining() const;

    Integer ReadInteger();
    Byte ReadByte();
    Word ReadWord();
    bool ReadBoolean();
    double ReadDouble();
    TColor ReadColor() { return TColor(ReadInteger()); }
    TRect ReadRect();
    TSize ReadSize();
    QString ReadString();
    /// A count of records each at least AMinRecordSize bytes long.
    Integer ReadCount(Integer AMinRecordSize);
    // The values of the typed properties.
    void ReadValue(Integer &AValue) { AValue = ReadInteger(); }
    void ReadValue(bool &AValue) { AValue = ReadBoolean(); }
    void ReadValue(TRect &AValue) { AValue = ReadRect(); }
    void ReadValue(TSize &AValue) { AValue = ReadSize(); }
    void ReadValue(QString &AValue) { AValue = ReadString(); }
    /// A byte that must be at most AMax (an enumeration's ordinal).
    Byte ReadOrdinal(Byte AMax, const char *AWhat);

    [[noreturn]] static void Damaged(const QString &AReason);

private:
    TStream *FStream;
};

class TqxSkinWriter
{
public:
    explicit TqxSkinWriter(TStream *AStream)
        : FStream(AStream)
    {}

    TStream *Stream() const { return FStream; }
    void WriteInteger(Integer AValue);
    void WriteByte(Byte AValue);
    void WriteWord(Word AValue);
    void WriteBoolean(bool AValue) { WriteByte(AValue ? 1 : 0); }
    void WriteDouble(double AValue);
    void WriteColor(TColor AValue) { WriteInteger(Integer(AValue)); }
    void WriteRect(const TRect &AValue);
    void WriteSize(const TSize &AValue);
    void WriteString(const QString &AValue);
    void WriteBytes(const QByteArray &AValue);
    void WriteValue(Integer AValue) { WriteInteger(AValue); }
    void WriteValue(bool AValue) { WriteBoolean(AValue); }
    void WriteValue(const TRect &AValue) { WriteRect(AValue); }
    void WriteValue(const TSize &AValue) { WriteSize(AValue); }
    void WriteValue(const QString &AValue) { WriteString(AValue); }

private:
    TStream *FStream;
};

/// A window onto a range of another stream: reads and writes pass straight to the source, seeks
/// are taken relative to the window and kept inside it. Pictures are read through it so that a
/// picture reader sees its own bytes as a whole stream.
class TqxSkinPartStream : public TStream
{
    FW_CLASS(TqxSkinPartStream, TStream)

public:
    TqxSkinPartStream() = default;

    /// Points the window at ASize bytes of the source from its position.
    void Initialize(TStream *ASource, Int64 ASize);
    TStream *Source() const { return FSource; }
    Int64 WindowStart() const { return FWindowStart; }
    Int64 WindowEnd() const { return FWindowEnd; }

    Integer Read(void *Buffer, Integer Count) override;
    Integer Write(const void *Buffer, Integer Count) override;
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    Int64 Size() override { return FWindowEnd - FWindowStart; }

private:
    TStream *FSource = nullptr;
    Int64 FWindowStart = 0;
    Int64 FWindowEnd = 0;
};
