/*
 * Keeps a skin as zlib data in memory and inflates it only on request. The methods that fill
 * FCompressedStream clear it first and rewind it afterwards, so a reader starts at the first byte.
 * A stored file is a 4-byte tag, a 4-byte size and then the data. The file name setters import the
 * file at design time and otherwise just keep the name.
 */
#include "ui/skin/data/stored_skin.h"

#include "platform/fw/sys_utils.h"
#include "ui/skin/compression/zlib_streams.h"

#include <QFileInfo>

TqsCompressedStoredSkin::TqsCompressedStoredSkin(TComponent *AOwner)
    : TComponent(AOwner)
    , FCompressedStream(std::make_unique<TMemoryStream>())
{}

TqsCompressedStoredSkin::~TqsCompressedStoredSkin() = default;

void TqsCompressedStoredSkin::SetCompressedData(const QByteArray &Data)
{
    FCompressedStream->Clear();
    if (!Data.isEmpty()) {
        FCompressedStream->WriteBuffer(Data.constData(), Integer(Data.size()));
    }
    FCompressedStream->SetPosition(0);
}

void TqsCompressedStoredSkin::DecompressTo(TMemoryStream *Target)
{
    // A skin whose zlib stream stops early is damaged, not a shorter skin.
    if (!DecompressStreamData(Target, FCompressedStream.get(), MaxInflatedSkinSize)) {
        throw EDecompressionError(QString::fromUtf16(SZlibDecompressError));
    }
}

void TqsCompressedStoredSkin::ReadCompressedData(TStream *Stream)
{
    FCompressedStream->Clear();
    FCompressedStream->CopyFrom(Stream, 0);
    FCompressedStream->SetPosition(0);
}

void TqsCompressedStoredSkin::WriteCompressedData(TStream *Stream)
{
    const QByteArray &bytes = FCompressedStream->Bytes();
    if (!bytes.isEmpty()) {
        Stream->WriteBuffer(bytes.constData(), Integer(bytes.size()));
    }
}

void TqsCompressedStoredSkin::LoadFromSknFile(const QString &FileName)
{
    // Cleared before the file is opened, so a failure to open it leaves no earlier skin behind.
    FCompressedStream->Clear();
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromSknStream(&file);
}

// A header that fails a check ends the load without an exception; the caller can tell only by the
// stream being empty.
void TqsCompressedStoredSkin::LoadFromSknStream(TStream *Stream)
{
    FCompressedStream->Clear();
    Stream->SetPosition(0);
    Integer tag = 0;
    Integer size = 0;
    if (Stream->Read(&tag, 4) != 4 || tag > 3) {
        return;
    }
    if (Stream->Read(&size, 4) != 4) {
        return;
    }
    const Int64 remaining = Stream->Size() - Stream->Position();
    // Tested before copying, so a damaged size cannot start a large copy. In a 100-byte stream 92
    // bytes follow the header, so a size of 93 is refused.
    if (size <= 0 || size > remaining || size > MaxCompressedSkinSize) {
        return;
    }
    FCompressedStream->CopyFrom(Stream, size);
    FCompressedStream->SetPosition(0);
}

void TqsCompressedStoredSkin::SaveToSknStream(TStream *Stream)
{
    const Integer tag = 2;
    const Integer size = Integer(FCompressedStream->Size());
    Stream->WriteBuffer(&tag, 4);
    Stream->WriteBuffer(&size, 4);
    WriteCompressedData(Stream);
}

// While the component is loading, a file name is only stored; importing then would replace the
// skin data with the file's.
bool TqsCompressedStoredSkin::ActsAtDesignTime() const
{
    const TComponent *source = FStateSource != nullptr ? FStateSource : this;
    return source->IsDesigning() && !source->IsLoading();
}

void TqsCompressedStoredSkin::SetFileName(const QString &Value)
{
    if (!ActsAtDesignTime()) {
        FFileName = Value;
        return;
    }
    // Only the name is kept, without its folder; the import still needs the full path in Value.
    FFileName = QFileInfo(Value).fileName();
    ImportSkinFile(Value);
}

void TqsCompressedStoredSkin::SetCompressedFileName(const QString &Value)
{
    if (!ActsAtDesignTime()) {
        FCompressedFileName = Value;
        return;
    }
    FCompressedFileName = QFileInfo(Value).fileName();
    LoadFromSknFile(Value);
}
