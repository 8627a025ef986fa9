#pragma once

// Streams: a position in a sequence of bytes that can be read, written and moved.
//
// Read and Write move as many bytes as they can and return the count; ReadBuffer and
// WriteBuffer insist on the whole count and raise EReadError ("Stream read error") or
// EWriteError ("Stream write error") otherwise. TMemoryStream keeps the bytes in memory,
// TFileStream reads and writes a file, TStringStream holds a text as UTF-8 bytes.

#include "platform/fw/object.h"

#include <QByteArray>
#include <QString>

enum TSeekOrigin : Word { soBeginning = 0, soCurrent = 1, soEnd = 2 };
// The older names of the same origins.
inline constexpr TSeekOrigin soFromBeginning = soBeginning;
inline constexpr TSeekOrigin soFromCurrent = soCurrent;
inline constexpr TSeekOrigin soFromEnd = soEnd;

class TStream : public TObject
{
    FW_CLASS(TStream, TObject)

public:
    TStream() = default;

    /// Copies up to Count bytes into Buffer; the number copied (0 at the end or on failure).
    virtual Integer Read(void *Buffer, Integer Count) = 0;
    /// Writes up to Count bytes from Buffer; the number written.
    virtual Integer Write(const void *Buffer, Integer Count) = 0;
    /// Moves the position; the new position, or -1 when the stream cannot move there.
    virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

    void ReadBuffer(void *Buffer, Integer Count);
    void WriteBuffer(const void *Buffer, Integer Count);
    /// Copies Count bytes from Source's position (0: all of Source, from its start); the count.
    Int64 CopyFrom(TStream *Source, Int64 Count);

    Int64 Position() { return Seek(0, soCurrent); }
    void SetPosition(Int64 Value) { Seek(Value, soBeginning); }
    virtual Int64 Size();
    /// Sets the size where the stream supports it (the default does nothing).
    virtual void SetSize(Int64 NewSize);
};

class TMemoryStream : public TStream
{
    FW_CLASS(TMemoryStream, TStream)

public:
    TMemoryStream() = default;

    Integer Read(void *Buffer, Integer Count) override;
    Integer Write(const void *Buffer, Integer Count) override;
    /// Any position at or after 0 is allowed; writing past the end fills the gap with zeros.
    /// A position before 0 is refused (-1, position unchanged).
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    Int64 Size() override { return FData.size(); }
    /// Raises EStreamError ("Out of memory while expanding memory stream") beyond the limit.
    void SetSize(Int64 NewSize) override;

    void *Memory() { return FData.data(); }
    const QByteArray &Bytes() const { return FData; }
    void Clear();
    void LoadFromStream(TStream *Stream);
    void SaveToStream(TStream *Stream);
    /// Raises EFOpenError / EFCreateError; saving goes through a temporary file.
    void LoadFromFile(const QString &FileName);
    void SaveToFile(const QString &FileName);

    /// The largest memory stream (1 GiB); larger sizes are refused with EStreamError.
    static constexpr Int64 MaxSize = Int64{1} << 30;

protected:
    QByteArray FData;
    Int64 FPosition = 0;
};

// Open modes of file streams. fmCreate makes (or empties) the file and opens it for reading
// and writing; the share flags are accepted and ignored.
inline constexpr Word fmCreate = 0xFF00;
inline constexpr Word fmOpenRead = 0x0000;
inline constexpr Word fmOpenWrite = 0x0001;
inline constexpr Word fmOpenReadWrite = 0x0002;
inline constexpr Word fmShareCompat = 0x0000;
inline constexpr Word fmShareExclusive = 0x0010;
inline constexpr Word fmShareDenyWrite = 0x0020;
inline constexpr Word fmShareDenyRead = 0x0030;
inline constexpr Word fmShareDenyNone = 0x0040;

class TFileStream : public TStream
{
    FW_CLASS(TFileStream, TStream)

public:
    /// Raises EFCreateError ("Cannot create file \"%s\". %s") or EFOpenError
    /// ("Cannot open file \"%s\". %s") with the system's reason.
    TFileStream(const QString &FileName, Word Mode);
    ~TFileStream() override;

    Integer Read(void *Buffer, Integer Count) override;
    Integer Write(const void *Buffer, Integer Count) override;
    Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
    Int64 Size() override;
    /// Raises EStreamError ("Cannot change the size of \"%s\". %s") when the file cannot be resized.
    void SetSize(Int64 NewSize) override;
    const QString &FileName() const { return FFileName; }

private:
    QString FFileName;
    int FHandle = -1;
};

class TStringStream : public TMemoryStream
{
    FW_CLASS(TStringStream, TMemoryStream)

public:
    explicit TStringStream(const QString &AString = QString());

    /// The whole content read as UTF-8.
    QString DataString() const;
    /// Reads Count bytes (fewer at the end) as UTF-8 text.
    QString ReadString(Integer Count);
    /// Writes S as UTF-8 at the position.
    void WriteString(const QString &S);
};
