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

// A disabled picture: its colours moved most of the way to their grey, at this opacity.
constexpr Integer DisabledGreyPercent = 85;
constexpr Integer DisabledOpacityPercent = 45;

/// The strip decoded into a 32-bit bitmap with straight alpha, and its greyed, faded copy.
void DecodeStrip(const QByteArray &Data, TBitmap &Normal, TBitmap &Disabled)
{
    TMemoryStream stream;
    stream.Write(Data.constData(), Integer(Data.size()));
    stream.SetPosition(0);
    TPNGPicture png;
    png.LoadFromStream(&stream);
    const Integer width = png.Width();
    const Integer height = png.Height();
    Normal.SetPixelFormat(pf32bit);
    Normal.SetSize(width, height);
    Disabled.SetPixelFormat(pf32bit);
    Disabled.SetSize(width, height);
    for (Integer y = 0; y < height; ++y) {
        const Byte *alpha = png.AlphaRowData(y);
        auto *normal = static_cast<Byte *>(Normal.ScanLine(y));
        auto *disabled = static_cast<Byte *>(Disabled.ScanLine(y));
        for (Integer x = 0; x < width; ++x) {
            const COLORREF c = COLORREF(png.ReadPixelColor(x, y));
            const Integer a = alpha != nullptr ? alpha[x] : 255;
            const Integer r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            Byte *n = normal + 4 * x;
            n[0] = Byte(b);
            n[1] = Byte(g);
            n[2] = Byte(r);
            n[3] = Byte(a);
            const Integer grey = (r * 30 + g * 59 + b * 11) / 100;
            auto toGrey
                = [grey](Integer v) { return Byte(v + (grey - v) * DisabledGreyPercent / 100); };
            Byte *d = disabled + 4 * x;
            d[0] = toGrey(b);
            d[1] = toGrey(g);
            d[2] = toGrey(r);
            d[3] = Byte(a * DisabledOpacityPercent / 100);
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
    return Integer(CommandTable().size()) + static_cast<Integer>(Id);
}

TCommandImageList::TCommandImageList(bool Large, TComponent *AOwner)
    : TImageList(Large ? 32 : 16, Large ? 32 : 16, AOwner)
    , FDisabled(std::make_unique<TImageList>(Width(), Height(), nullptr))
{
    SetMasked(false);
    FDisabled->SetMasked(false);
    TBitmap normal;
    TBitmap disabled;
    DecodeStrip(CommandPictureStrip(Large), normal, disabled);
    const Integer expected = Integer(CommandTable().size() + ButtonPictures().size()) * Width();
    if (normal.Width() != expected || normal.Height() != Height()) {
        throw Exception(QStringLiteral("The command pictures are %1 x %2 pixels instead of %3 x %4")
                            .arg(normal.Width())
                            .arg(normal.Height())
                            .arg(expected)
                            .arg(Height()));
    }
    Add(&normal, nullptr);
    FDisabled->Add(&disabled, nullptr);
}

TCommandImageList::~TCommandImageList() = default;

void TCommandImageList::DoDraw(
    Integer Index, TCanvas *Canvas, Integer X, Integer Y, UINT Style, bool Enabled)
{
    if (Enabled) {
        TImageList::DoDraw(Index, Canvas, X, Y, Style, true);
        return;
    }
    ImageList_DrawEx(
        FDisabled->Handle(), Index, Canvas->Handle(), X, Y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, Style);
}
