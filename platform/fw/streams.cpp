#include "platform/fw/streams.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/text_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---- TStream ----

void TStream::ReadBuffer(void *Buffer, Integer Count)
{
    if (Count < 0 || (Count != 0 && Read(Buffer, Count) != Count)) {
        throw CreateRes<EReadError>(SReadError);
    }
}

void TStream::WriteBuffer(const void *Buffer, Integer Count)
{
    if (Count < 0 || (Count != 0 && Write(Buffer, Count) != Count)) {
        throw CreateRes<EWriteError>(SWriteError);
    }
}

Int64 TStream::CopyFrom(TStream *Source, Int64 Count)
{
    if (Count == 0) {
        Source->SetPosition(0);
        Count = Source->Size();
    }
    if (Count < 0) {
        throw CreateRes<EReadError>(SReadError);
    }
    constexpr Int64 BufferSize = 0xF000;
    QByteArray buffer(static_cast<qsizetype>(std::min(Count, BufferSize)), Qt::Uninitialized);
    for (Int64 left = Count; left > 0;) {
        const auto n = static_cast<Integer>(std::min(left, BufferSize));
        Source->ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.constData(), n);
        left -= n;
    }
    return Count;
}

Int64 TStream::Size()
{
    const Int64 position = Seek(0, soCurrent);
    const Int64 size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

void TStream::SetSize(Int64) {}

// ---- TMemoryStream ----

Integer TMemoryStream::Read(void *Buffer, Integer Count)
{
    if (Count <= 0 || FPosition >= FData.size()) {
        return 0;
    }
    const auto n = static_cast<Integer>(std::min<Int64>(Count, FData.size() - FPosition));
    std::memcpy(Buffer, FData.constData() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

Integer TMemoryStream::Write(const void *Buffer, Integer Count)
{
    if (Count <= 0) {
        return 0;
    }
    const Int64 end = FPosition + Count;
    if (end > FData.size()) {
        SetSize(end);
    }
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition = end;
    return Count;
}

Int64 TMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin)
{
    Int64 base = 0;
    switch (Origin) {
    case soBeginning:
        break;
    case soCurrent:
        base = FPosition;
        break;
    case soEnd:
        base = FData.size();
        break;
    default:
        return -1;
    }
    if ((Offset < 0 && base + Offset < 0) || (Offset > 0 && Offset > MaxSize - base)) {
        return -1;
    }
    FPosition = base + Offset;
    return FPosition;
}

void TMemoryStream::SetSize(Int64 NewSize)
{
    if (NewSize < 0 || NewSize > MaxSize) {
        throw CreateRes<EStreamError>(SMemoryStreamError);
    }
    try {
        FData.resize(static_cast<qsizetype>(NewSize), '\0');
    } catch (const std::bad_alloc &) {
        throw CreateRes<EStreamError>(SMemoryStreamError);
    }
    FPosition = std::min(FPosition, NewSize);
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream *Stream)
{
    Stream->SetPosition(0);
    const Int64 count = Stream->Size();
    if (count > MaxSize) {
        throw CreateRes<EStreamError>(SMemoryStreamError);
    }
    SetSize(count);
    if (count != 0) {
        Stream->ReadBuffer(FData.data(), static_cast<Integer>(count));
    }
}

void TMemoryStream::SaveToStream(TStream *Stream)
{
    if (!FData.isEmpty()) {
        Stream->WriteBuffer(FData.constData(), static_cast<Integer>(FData.size()));
    }
}

void TMemoryStream::LoadFromFile(const QString &FileName)
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TMemoryStream::SaveToFile(const QString &FileName)
{
    QString error;
    if (!SaveFileSafely(FileName, FData, error)) {
        throw CreateFmt<EFCreateError>(SFCreateError, {FileName, error});
    }
}

// ---- TFileStream ----

namespace {

QString SystemError(int Error)
{
    return QString::fromLocal8Bit(std::strerror(Error)) + QLatin1Char('.');
}

} // namespace

TFileStream::TFileStream(const QString &FileName, Word Mode)
    : FFileName(FileName)
{
    const QByteArray path = FileName.toLocal8Bit();
    const bool create = (Mode & fmCreate) == fmCreate;
    int flags = O_CLOEXEC;
    if (create) {
        flags |= O_RDWR | O_CREAT | O_TRUNC;
    } else {
        switch (Mode & 0x3) {
        case fmOpenRead:
            flags |= O_RDONLY;
            break;
        case fmOpenWrite:
            flags |= O_WRONLY;
            break;
        case fmOpenReadWrite:
            flags |= O_RDWR;
            break;
        default:
            throw CreateFmt<EFOpenError>(SFOpenError, {FileName, SystemError(EINVAL)});
        }
    }
    do {
        FHandle = ::open(path.constData(), flags, 0666);
    } while (FHandle < 0 && errno == EINTR);
    if (FHandle >= 0) {
        struct stat st;
        if (::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(FHandle);
            FHandle = -1;
            errno = EISDIR;
        }
    }
    if (FHandle < 0) {
        const QString reason = SystemError(errno);
        if (create) {
            throw CreateFmt<EFCreateError>(SFCreateError, {FileName, reason});
        }
        throw CreateFmt<EFOpenError>(SFOpenError, {FileName, reason});
    }
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0) {
        ::close(FHandle);
    }
}

namespace {

/// Repeats a read or write until Count bytes are moved, the end is reached or it fails.
template<class F>
Integer TransferAll(Integer Count, F Step)
{
    Integer done = 0;
    while (done < Count) {
        const ssize_t n = Step(done, static_cast<size_t>(Count - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<Integer>(n);
    }
    return done;
}

} // namespace

Integer TFileStream::Read(void *Buffer, Integer Count)
{
    auto *out = static_cast<char *>(Buffer);
    return TransferAll(
        Count, [&](Integer Done, size_t Left) { return ::read(FHandle, out + Done, Left); });
}

Integer TFileStream::Write(const void *Buffer, Integer Count)
{
    const auto *in = static_cast<const char *>(Buffer);
    return TransferAll(
        Count, [&](Integer Done, size_t Left) { return ::write(FHandle, in + Done, Left); });
}

Int64 TFileStream::Seek(Int64 Offset, TSeekOrigin Origin)
{
    int whence = SEEK_SET;
    switch (Origin) {
    case soBeginning:
        break;
    case soCurrent:
        whence = SEEK_CUR;
        break;
    case soEnd:
        whence = SEEK_END;
        break;
    default:
        return -1;
    }
    return ::lseek(FHandle, static_cast<off_t>(Offset), whence);
}

Int64 TFileStream::Size()
{
    struct stat st;
    return ::fstat(FHandle, &st) == 0 ? static_cast<Int64>(st.st_size) : -1;
}

void TFileStream::SetSize(Int64 NewSize)
{
    int rc;
    do {
        rc = NewSize < 0 ? (errno = EINVAL, -1) : ::ftruncate(FHandle, static_cast<off_t>(NewSize));
    } while (rc < 0 && errno == EINTR);
    if (rc < 0) {
        throw CreateFmt<EStreamError>(SStreamSetSizeError, {FFileName, SystemError(errno)});
    }
    if (Position() > NewSize) {
        Seek(0, soEnd);
    }
}

// ---- TStringStream ----

TStringStream::TStringStream(const QString &AString)
{
    FData = AString.toUtf8();
}

QString TStringStream::DataString() const
{
    return QString::fromUtf8(FData);
}

QString TStringStream::ReadString(Integer Count)
{
    const auto n
        = static_cast<Integer>(std::clamp<Int64>(FData.size() - FPosition, 0, std::max(Count, 0)));
    QByteArray bytes(n, Qt::Uninitialized);
    bytes.resize(Read(bytes.data(), n));
    return QString::fromUtf8(bytes);
}

void TStringStream::WriteString(const QString &S)
{
    const QByteArray bytes = S.toUtf8();
    WriteBuffer(bytes.constData(), static_cast<Integer>(bytes.size()));
}
