/*
 * Loads the strip of pictures into an image list and tells which picture belongs to a bar item.
 * Both halves count from the same two sources, the command table and the names in ButtonPictures,
 * so the width that LoadCommandPictures demands and the indexes that ButtonPictureIndex returns
 * stay in step.
 */
#include "app/main_form/command_images.h"

#include "app/main_form/bar_buttons.h"
#include "app/main_form/command_table.h"
#include "platform/fw/base_exception.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/streams.h"
#include "ui/graphics/png/png_picture.h"

#include <vector>

namespace {

/// After the commands' pictures: the bar buttons' in the table's order, then the pictured
/// sub-menus'.
const std::vector<const char16_t *> &ButtonPictures()
{
    // Built at the first call and kept for the program's life, so the span handed out by
    // ButtonPictureNames stays valid.
    static const std::vector<const char16_t *> names = [] {
        std::vector<const char16_t *> all;
        for (const TBarButtonInfo &button : BarButtonTable()) {
            all.push_back(button.Name);
        }
        for (const char16_t *subMenu : PicturedSubMenuNames()) {
            all.push_back(subMenu);
        }
        return all;
    }();
    return names;
}

/// The strip decoded into a 32-bit bitmap with straight alpha.
void DecodeStrip(const QByteArray &Data, TBitmap &Strip)
{
    TMemoryStream stream;
    stream.Write(Data.constData(), Integer(Data.size()));
    // Writing left the position at the end; the decoder has to read from the start.
    stream.SetPosition(0);
    TPNGPicture png;
    png.LoadFromStream(&stream);
    const Integer width = png.Width();
    const Integer height = png.Height();
    Strip.SetPixelFormat(pf32bit);
    Strip.SetSize(width, height);
    for (Integer y = 0; y < height; ++y) {
        const Byte *alpha = png.AlphaRowData(y);
        auto *row = static_cast<Byte *>(Strip.ScanLine(y));
        for (Integer x = 0; x < width; ++x) {
            const COLORREF c = COLORREF(png.ReadPixelColor(x, y));
            // Bytes go in as blue, green, red, alpha: the colour 0x00332211 is stored as 33 22 11.
            // A picture without alpha data becomes fully opaque.
            Byte *pixel = row + 4 * x;
            pixel[0] = Byte(GetBValue(c));
            pixel[1] = Byte(GetGValue(c));
            pixel[2] = Byte(GetRValue(c));
            pixel[3] = Byte(alpha != nullptr ? alpha[x] : 255);
        }
    }
}

} // namespace

std::span<const char16_t *const> ButtonPictureNames()
{
    return ButtonPictures();
}

Integer ButtonPictureIndex(QStringView Name)
{
    // Button pictures follow the 109 commands, so QuickBar, the first name, gets 109 and
    // HorizontalScale 110.
    const Integer commands = Integer(CommandTable().size());
    const std::vector<const char16_t *> &names = ButtonPictures();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (Name == QStringView(names[i])) {
            return commands + Integer(i);
        }
    }
    return -1;
}

Integer ButtonPictureIndex(TBarButtonId Id)
{
    // Needs no search, because the ids are numbered in the table's row order.
    return Integer(CommandTable().size()) + static_cast<Integer>(Id);
}

void LoadCommandPictures(TqcImageList &Images)
{
    // Any width but 32 selects the small strip; a list of another size is then refused by the
    // check below.
    const bool large = Images.Width() == 32;
    TBitmap strip;
    DecodeStrip(CommandPictureStrip(large), strip);
    // With 109 commands, 32 buttons and 4 sub-menus there are 145 pictures, so the small strip
    // must be 145 * 16 = 2320 pixels wide.
    const Integer expected
        = Integer(CommandTable().size() + ButtonPictures().size()) * Images.Width();
    if (strip.Width() != expected || strip.Height() != Images.Height()) {
        throw Exception(QStringLiteral("The command pictures are %1 x %2 pixels instead of %3 x %4")
                            .arg(strip.Width())
                            .arg(strip.Height())
                            .arg(expected)
                            .arg(Images.Height()));
    }
    Images.AddBitmap(&strip, nullptr);
}
