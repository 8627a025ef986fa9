#pragma once

// The metafile picture class: a picture kept as drawing records, in either of the two metafile
// formats (the 16-bit one, with or without its placeable header, and the enhanced 32-bit one).
// It is drawn by playing the records into the destination rectangle, scaled to it; its size is
// the one the file's header gives. A picture is written back as the bytes it was read from.

#include "platform/fw/graphics/graphic.h"

#include <QByteArray>

#include <memory>

namespace graphics_internal {
struct TMetaPicture;
}

inline constexpr char16_t SInvalidMetafile[] = u"Metafile is not valid";

class TMetafile : public TGraphic
{
    FW_CLASS(TMetafile, TGraphic)

public:
    TMetafile();
    ~TMetafile() override;

    void Assign(TPersistent *Source) override;
    void Draw(TCanvas *ACanvas, const TRect &Rect) override;
    bool Empty() const override { return FData.isEmpty(); }
    Integer Width() const override { return FWidth; }
    Integer Height() const override { return FHeight; }
    /// The size the picture is shown at by default; the records keep their own coordinates.
    void SetWidth(Integer Value) override;
    void SetHeight(Integer Value) override;

    /// Reads a metafile from the stream's position to its end; a damaged or unknown file raises
    /// EInvalidGraphic ("Metafile is not valid") and leaves the picture as it was.
    void LoadFromStream(TStream *Stream) override;
    void SaveToStream(TStream *Stream) override;

    /// True for the enhanced 32-bit format.
    bool Enhanced() const;
    /// The bytes the picture was read from (empty for an empty picture).
    const QByteArray &Data() const { return FData; }

private:
    QByteArray FData;
    std::shared_ptr<const graphics_internal::TMetaPicture> FPicture;
    Integer FWidth = 0;
    Integer FHeight = 0;
};
