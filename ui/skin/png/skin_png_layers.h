#pragma once

// The chunks of the skin library's PNG image, each a layer object of the class its type names
// in the layer-class registry (or a plain TqsPngLayer that keeps its body untouched). Reading a
// layer reports failure instead of raising; the header layer owns the decoded image.

#include "platform/fw/object.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/graphics/png/png_chunk_fields.h"
#include "ui/graphics/png/png_codec.h"
#include "ui/graphics/png/png_raw_chunk.h"

#include <QByteArray>

#include <array>
#include <vector>

class TqsPngImage;
class TqsPngLayerIHDR;
class TStream;

class TqsPngLayer
    : public TObject
    , public TPngRawChunk
{
    FW_CLASS(TqsPngLayer, TObject)

public:
    using TConstructorArgs = TCtorArgs<TqsPngImage *>;

    explicit TqsPngLayer(TqsPngImage *AImage);

    /// The class name without "TqsPngLayer" when that rest has four letters, else empty.
    static QByteArray ClassChunkType(TClass AClass);

    /// Reads the body of Size bytes and the CRC; false when the CRC does not match, the data
    /// end early or the content is invalid.
    virtual bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size);
    /// Rebuilds the body from what the layer keeps and writes the chunk.
    virtual bool WriteChunk(TStream *Stream);
    /// Copies a layer of the same class; another class is ignored.
    virtual void CopyFrom(TqsPngLayer *Source);

    TqsPngImage *Image() const { return FImage; }
    TqsPngLayerIHDR *Header() const;

private:
    TqsPngImage *FImage;
};

using TqsPngLayerClass = TClassOf<TqsPngLayer>;

class TqsPngLayerIEND : public TqsPngLayer
{
    FW_CLASS(TqsPngLayerIEND, TqsPngLayer)

public:
    using TqsPngLayer::TqsPngLayer;
};

class TqsPngLayerIHDR
    : public TqsPngLayer
    , public TPngHeaderImage
{
    FW_CLASS(TqsPngLayerIHDR, TqsPngLayer)

public:
    using TqsPngLayer::TqsPngLayer;

    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
    void CopyFrom(TqsPngLayer *Source) override;

    /// Empty storage of the header's format, colour table set up for grey images.
    void AllocateImage();
    /// The colour table of grey images: the ramp of the stored depth through the gamma table.
    void BuildGreyPalette();
    /// The colour table's entries in use: a palette image's own entry count, 2^bits for grey
    /// images, 0 for images without a table.
    Integer ColorsUsed() const;
};

class TqsPngLayerIDAT : public TqsPngLayer
{
    FW_CLASS(TqsPngLayerIDAT, TqsPngLayer)

public:
    using TqsPngLayer::TqsPngLayer;

    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
    /// Whether the image data ran out, failed or broke off before the image's last row.
    bool DataMissing() const { return FDataMissing; }

private:
    bool FDataMissing = false;
};

class TqsPngLayerPLTE : public TqsPngLayer
{
    FW_CLASS(TqsPngLayerPLTE, TqsPngLayer)

public:
    using TqsPngLayer::TqsPngLayer;

    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
    void CopyFrom(TqsPngLayer *Source) override;

    Integer EntryCount = 0;
};

class TqsPngLayergAMA : public TqsPngLayer
{
    FW_CLASS(TqsPngLayergAMA, TqsPngLayer)

public:
    using TqsPngLayer::TqsPngLayer;

    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
    void CopyFrom(TqsPngLayer *Source) override;

    Cardinal GammaValue = 100000;
};

class TqsPngLayertRNS : public TqsPngLayer
{
    FW_CLASS(TqsPngLayertRNS, TqsPngLayer)

public:
    explicit TqsPngLayertRNS(TqsPngImage *AImage);

    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    void CopyFrom(TqsPngLayer *Source) override;
    COLORREF KeyColor() const;
    /// Makes Value the key colour. A palette image keys the first of its used entries with that
    /// colour, or, when none has it, the entry just past them.
    void SetKeyColor(COLORREF Value);

    std::array<Byte, 256> AlphaValues{};
    bool IsColorKey = false;
};

class TqsPngLayerpHYs : public TqsPngLayer
{
    FW_CLASS(TqsPngLayerpHYs, TqsPngLayer)

public:
    using TqsPngLayer::TqsPngLayer;

    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
    void CopyFrom(TqsPngLayer *Source) override;

    Cardinal PPUnitX = 0;
    Cardinal PPUnitY = 0;
    Byte UnitType = 0;
};

class TqsPngLayertIME
    : public TqsPngLayer
    , public TPngTimeStamp
{
    FW_CLASS(TqsPngLayertIME, TqsPngLayer)

public:
    using TqsPngLayer::TqsPngLayer;

    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
    void CopyFrom(TqsPngLayer *Source) override;
};

class TqsPngLayertEXt : public TqsPngLayer
{
    FW_CLASS(TqsPngLayertEXt, TqsPngLayer)

public:
    using TqsPngLayer::TqsPngLayer;

    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
    void CopyFrom(TqsPngLayer *Source) override;

    QByteArray Keyword;
    QByteArray Text;
};

class TqsPngLayerzTXt : public TqsPngLayertEXt
{
    FW_CLASS(TqsPngLayerzTXt, TqsPngLayertEXt)

public:
    using TqsPngLayertEXt::TqsPngLayertEXt;

    bool ReadChunk(TStream *Stream, const QByteArray &Type, Cardinal Size) override;
    bool WriteChunk(TStream *Stream) override;
};

/// The registered layer classes, the ten standard ones in registration order.
const std::vector<TqsPngLayerClass> &SkinPngLayerClasses();
/// A new layer of the first registered class for the type, or a TqsPngLayer, owned by Image
/// (not yet in its list), with ChunkType set.
TqsPngLayer *SkinPngLayerForType(const QByteArray &Type, TqsPngImage *Image);
/// A new layer of the class, typed by it.
TqsPngLayer *NewSkinPngLayer(TqsPngLayerClass AClass, TqsPngImage *Image);
