#pragma once

// The chunks of a PNG picture. Every chunk of the file becomes an object of the class its type
// names in the chunk-class registry, or a plain TChunk that keeps its body untouched. The header
// chunk owns the decoded image: a bottom-up device-independent bitmap with its colour table and,
// for images with alpha, a separate alpha plane.

#include "platform/fw/object.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/graphics/png/png_chunk_fields.h"
#include "ui/graphics/png/png_codec.h"
#include "ui/graphics/png/png_raw_chunk.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

class TPNGPicture;
class TChunkIHDR;
class TStream;

class TChunk
    : public TObject
    , public TPngRawChunk
{
    FW_CLASS(TChunk, TObject)

public:
    using TConstructorArgs = TCtorArgs<TPNGPicture *>;

    explicit TChunk(TPNGPicture *AImage);

    /// The chunk type a class stands for: its name without "TChunk" when that rest has four
    /// letters, else empty. Class operation.
    static QByteArray ClassChunkType(TClass AClass);

    /// Copies the content of a chunk of the same kind.
    virtual void CopyFrom(TChunk *Source);
    /// Reads the body of `Size` bytes and the CRC from the stream; false stops reading.
    virtual bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size);
    /// Rebuilds the body from what the chunk keeps and writes the chunk.
    virtual bool WriteChunk(TStream *Stream);

    /// The position in the owner's chunk list, -1 when absent.
    Integer IndexInImage() const;
    /// The owner's header chunk (raises when it has none).
    TChunkIHDR *HeaderOfImage() const;
    TPNGPicture *Image() const { return FImage; }

protected:
    /// Reads body and CRC; raises EPngInvalidCRC when they do not match or the stream holds
    /// fewer bytes than the length says (checked before anything is allocated).
    void ReadBody(TStream *Stream, const QByteArray &Type, Cardinal Size);

private:
    TPNGPicture *FImage;
};

using TChunkClass = TClassOf<TChunk>;

class TChunkIEND : public TChunk
{
    FW_CLASS(TChunkIEND, TChunk)

public:
    using TChunk::TChunk;
};

class TChunkIHDR
    : public TChunk
    , public TPngHeaderImage
{
    FW_CLASS(TChunkIHDR, TChunk)

public:
    using TChunk::TChunk;
    ~TChunkIHDR() override;

    void CopyFrom(TChunk *Source) override;
    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;

    /// Builds empty storage for the header's format (freeing the old one).
    void AllocateImage();
};

class TChunkIDAT : public TChunk
{
    FW_CLASS(TChunkIDAT, TChunk)

public:
    using TChunk::TChunk;

    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
};

class TChunkPLTE : public TChunk
{
    FW_CLASS(TChunkPLTE, TChunk)

public:
    using TChunk::TChunk;

    void CopyFrom(TChunk *Source) override;
    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
    /// The colour-table entry; raises EPngError for an index at or past EntryCount.
    RGBQUAD Entry(Integer Index) const;

    Integer EntryCount = 0;
};

class TChunkgAMA : public TChunk
{
    FW_CLASS(TChunkgAMA, TChunk)

public:
    explicit TChunkgAMA(TPNGPicture *AImage);

    void CopyFrom(TChunk *Source) override;
    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    /// The big-endian value of the body; a body of another length becomes 4 bytes holding 1.
    Cardinal GammaValue();
    void SetGammaValue(Cardinal Value);
};

class TChunktRNS : public TChunk
{
    FW_CLASS(TChunktRNS, TChunk)

public:
    explicit TChunktRNS(TPNGPicture *AImage);

    void CopyFrom(TChunk *Source) override;
    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
    /// The colour that stands for transparency (0 when there is none).
    COLORREF KeyColor() const;
    void SetKeyColor(COLORREF Value);

    std::array<Byte, 256> AlphaValues{};
    bool IsColorKey = false;
};

class TChunktIME
    : public TChunk
    , public TPngTimeStamp
{
    FW_CLASS(TChunktIME, TChunk)

public:
    using TChunk::TChunk;

    void CopyFrom(TChunk *Source) override;
    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
};

class TChunktEXt : public TChunk
{
    FW_CLASS(TChunktEXt, TChunk)

public:
    using TChunk::TChunk;

    void CopyFrom(TChunk *Source) override;
    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;

    QByteArray Keyword;
    QByteArray Text;
};

class TChunkzTXt : public TChunktEXt
{
    FW_CLASS(TChunkzTXt, TChunktEXt)

public:
    using TChunktEXt::TChunktEXt;

    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
};

/// A new chunk of the class owned by `Image` (not yet in its list), typed by its class.
TChunk *NewChunk(TChunkClass AClass, TPNGPicture *Image);

/// The process-wide chunk-class registry, in registration order.
void AddChunkClass(TChunkClass AClass);
/// Enters the nine standard classes: IEND, IHDR, IDAT, PLTE, gAMA, tRNS, tIME, tEXt, zTXt.
void RegisterStandardChunks();
void FreeChunkClasses();
const std::vector<TChunkClass> &ChunkClasses();
/// A new chunk of the first registered class for the type (case-sensitive), or a TChunk, owned
/// by `Image` (not yet in its list), with `ChunkType` set to the letters read.
TChunk *ChunkClassForType(const QByteArray &Type, TPNGPicture *Image);
