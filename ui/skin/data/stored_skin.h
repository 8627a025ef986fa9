#pragma once

// A skin kept compressed: the zlib stream of a stored skin (tag, picture records, active
// pictures, description text), filled from form data, a ".skn" file or an import of a skin on
// disk (an INI description with its BMP pictures).

#include "platform/fw/classes.h"
#include "platform/fw/streams.h"

#include <QByteArray>
#include <QString>

#include <memory>

/// The most bytes a stored skin inflates to; larger data are refused.
inline constexpr Int64 MaxInflatedSkinSize = Int64(32) << 20;
/// The largest compressed skin a ".skn" file or stream may carry.
inline constexpr Int64 MaxCompressedSkinSize = Int64(32) << 20;

class TqsCompressedStoredSkin : public TComponent
{
    FW_CLASS(TqsCompressedStoredSkin, TComponent)

public:
    explicit TqsCompressedStoredSkin(TComponent *AOwner);
    ~TqsCompressedStoredSkin() override;

    bool IsEmpty() const { return FCompressedStream->Size() == 0; }
    /// The zlib stream as stored, byte for byte.
    const QByteArray &CompressedData() const { return FCompressedStream->Bytes(); }
    void SetCompressedData(const QByteArray &Data);

    /// Inflates all compressed data into Target. Raises EDecompressionError for damaged or
    /// incomplete data and for data that inflate beyond MaxInflatedSkinSize.
    void DecompressTo(TMemoryStream *Target);

    /// The binary form-data property: its value is the compressed data with no header.
    void ReadCompressedData(TStream *Stream);
    void WriteCompressedData(TStream *Stream);

    /// Builds the compressed data from a skin on disk. A description without one of the
    /// required sections changes nothing; a picture that cannot be read raises after the data
    /// were cleared.
    void ImportSkinFile(const QString &FileName);
    /// Reads a ".skn" file; raises EFOpenError (after clearing) when it cannot be opened.
    void LoadFromSknFile(const QString &FileName);
    /// Reads the ".skn" layout from the stream's start. A tag above 3, a size of 0 or a size
    /// larger than the bytes that follow leave the data empty.
    void LoadFromSknStream(TStream *Stream);
    /// Writes the ".skn" layout: tag 2, size, compressed data.
    void SaveToSknStream(TStream *Stream);

    const QString &FileName() const { return FFileName; }
    /// In design mode, outside form reading, imports the file and keeps its name without the
    /// folder; otherwise only stores the value.
    void SetFileName(const QString &Value);
    const QString &CompressedFileName() const { return FCompressedFileName; }
    void SetCompressedFileName(const QString &Value);
    QString Description;

    /// Whether the design-time setters act (the owning list's state for list items).
    bool ActsAtDesignTime() const;

private:
    friend class TqsSkinListItem;

    std::unique_ptr<TMemoryStream> FCompressedStream;
    QString FFileName;
    QString FCompressedFileName;
    TComponent *FStateSource = nullptr;
};
