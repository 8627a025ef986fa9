// A PNG image copied to the clipboard goes there flattened onto white: what it lets through
// shows white, and no alpha goes along.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/picture_clipboard.h"
#include "platform/win/shell/clipboard.h"
#include "ui/common/gdiplus/gdiplus_binding.h"
#include "ui/common/gdiplus/gdiplus_classes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(PNGImageClipboard, GoesOnAWhiteBitmapWithoutAlpha)
{
    ASSERT_TRUE(IsGdiPlusAvailable());
    // Premultiplied: opaque red, nothing at all, half-covering blue.
    auto pixels
        = std::make_shared<TqxRGBColors>(TqxRGBColors{0xFFFF0000u, 0x00000000u, 0x80000080u});
    TqxPNGImage image;
    image.SetHandle(TqxGPImage::CreateFromPixels(3, 1, pixels, true));
    ASSERT_FALSE(image.Empty());
    CopyGraphicToClipboard(&image);
    bool alpha = true;
    HBITMAP held = Clipboard()->GetAsBitmap(&alpha);
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(alpha) << "the clipboard got the image's alpha";
    TBitmap pasted;
    pasted.SetHandle(held);
    ASSERT_EQ(pasted.Width(), 3);
    ASSERT_EQ(pasted.Height(), 1);
    EXPECT_EQ(ColorToRGB(pasted.Canvas()->Pixels(0, 0)), ColorToRGB(clRed));
    EXPECT_EQ(ColorToRGB(pasted.Canvas()->Pixels(1, 0)), ColorToRGB(clWhite));
    // Half blue over white: red and green half white, blue full.
    const COLORREF half = ColorToRGB(pasted.Canvas()->Pixels(2, 0));
    EXPECT_NEAR(GetRValue(half), 127, 2);
    EXPECT_NEAR(GetGValue(half), 127, 2);
    EXPECT_EQ(GetBValue(half), 255);

    // An empty image clears the clipboard.
    TqxPNGImage empty;
    CopyGraphicToClipboard(&empty);
    EXPECT_FALSE(Clipboard()->HasFormat(CF_BITMAP));
}

} // namespace
