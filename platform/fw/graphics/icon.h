#pragma once

// The icon picture class: an icon file's image (the largest, deepest one the file holds) with
// its alpha, drawn blended over what lies beneath. A picture read from a file is written back
// as the bytes it was read from; one assigned from a bitmap is written as a one-image icon file.

#include "platform/fw/graphics/graphic.h"
#include "platform/win/gdi/icon_handles.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class TIcon : public TGraphic
{
    FW_CLASS(TIcon, TGraphic)

public:
    TIcon();
    ~TIcon() override;

    /// Takes another icon whole, or a bitmap's pixels (a 32-bit bitmap keeps its fourth byte as
    /// straight alpha when any pixel has one; any other bitmap becomes opaque).
    void Assign(TPersistent *Source) override;
    void Draw(TCanvas *ACanvas, const TRect &Rect) override;
    bool Empty() const override { return FPixels.empty(); }
    Integer Width() const override { return FWidth; }
    Integer Height() const override { return FHeight; }
    /// An icon's size is that of its image: setting it raises EInvalidGraphicOperation.
    void SetWidth(Integer Value) override;
    void SetHeight(Integer Value) override;

    /// Reads an icon file image from the stream's position to its end; data that is no icon
    /// raises EInvalidGraphic ("Icon image is not valid") and leaves the picture as it was.
    void LoadFromStream(TStream *Stream) override;
    void SaveToStream(TStream *Stream) override;

    /// Pixel (X, Y) as premultiplied 0xAARRGGBB; 0 outside the image.
    std::uint32_t Pixel(Integer X, Integer Y) const;
    /// The picture as an icon handle of the platform, made on first use and owned by the picture
    /// (it goes when the picture changes); null for an empty picture.
    HICON Handle();

protected:
    void Changed(TObject *Sender) override;

private:
    void ReleaseHandle();

    HICON FHandle = nullptr;
    Integer FWidth = 0;
    Integer FHeight = 0;
    std::vector<std::uint32_t> FPixels; // premultiplied ARGB, top row first
    QByteArray FData;                   // the file's bytes while unchanged
};

inline constexpr char16_t SInvalidIcon[] = u"Icon image is not valid";
inline constexpr char16_t SChangeIconSize[] = u"Cannot change the size of an icon";
