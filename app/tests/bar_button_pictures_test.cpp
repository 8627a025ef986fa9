#include "app/main_form/bar_buttons.h"
#include "app/main_form/command_images.h"
#include "app/main_form/command_table.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/object.h"
#include "platform/win/colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

// The carried picture strips hold one picture per command, then one per row of the bar-button
// table and one per pictured sub-menu, in that order. A row added to the table without its
// picture leaves the strips short: the image list refuses them and this test fails.
TEST(BarButtonPictures, EveryRowOfTheButtonTableHasItsOwnPicture)
{
    const auto commands = Integer(CommandTable().size());
    const auto pictures
        = commands + Integer(BarButtonTable().size() + PicturedSubMenuNames().size());
    for (const bool large : {false, true}) {
        const Integer size = large ? 32 : 16;
        TOwnedPtr<TqcImageList> images(new TqcImageList(size, size, nullptr));
        ASSERT_NO_THROW(LoadCommandPictures(*images)) << (large ? "large" : "small");
        EXPECT_EQ(images->Count(), pictures) << (large ? "large" : "small");
    }
    std::set<Integer> seen;
    for (std::size_t row = 0; row < BarButtonTable().size(); ++row) {
        const TBarButtonInfo &button = BarButtonTable()[row];
        const Integer index = ButtonPictureIndex(button.Name);
        EXPECT_EQ(index, ButtonPictureIndex(static_cast<TBarButtonId>(row)));
        EXPECT_GE(index, commands) << QString::fromUtf16(button.Name).toStdString();
        EXPECT_LT(index, pictures) << QString::fromUtf16(button.Name).toStdString();
        EXPECT_TRUE(seen.insert(index).second) << QString::fromUtf16(button.Name).toStdString();
    }
    for (const char16_t *subMenu : PicturedSubMenuNames()) {
        const Integer index = ButtonPictureIndex(subMenu);
        EXPECT_GE(index, commands) << QString::fromUtf16(subMenu).toStdString();
        EXPECT_LT(index, pictures) << QString::fromUtf16(subMenu).toStdString();
        EXPECT_TRUE(seen.insert(index).second) << QString::fromUtf16(subMenu).toStdString();
    }
}

namespace {

Integer Saturation(TColor Colour)
{
    const Integer r = GetRValue(Colour);
    const Integer g = GetGValue(Colour);
    const Integer b = GetBValue(Colour);
    return std::max({r, g, b}) - std::min({r, g, b});
}

} // namespace

// A command that cannot run shows its picture greyed and fainter, as the library's image list
// draws a disabled image; an enabled one shows it in its colours.
TEST(BarButtonPictures, ADisabledPictureIsDrawnGreyAndFainter)
{
    TOwnedPtr<TqcImageList> images(new TqcImageList(16, 16, nullptr));
    LoadCommandPictures(*images);
    const auto draw = [&](TBitmap &Target, Integer Index, bool Enabled) {
        Target.SetPixelFormat(pf32bit);
        Target.SetSize(16, 16);
        Target.Canvas()->Brush()->SetColor(clWhite);
        Target.Canvas()->FillRect(TRect{0, 0, 16, 16});
        images->Draw(Target.Canvas(), 0, 0, Index, Enabled);
    };
    // The most colourful pixel of all the pictures.
    Integer best = -1;
    Integer bestIndex = 0;
    TPoint bestPoint;
    for (Integer index = 0; index < images->Count(); ++index) {
        TBitmap enabled;
        draw(enabled, index, true);
        for (Integer y = 0; y < 16; ++y) {
            for (Integer x = 0; x < 16; ++x) {
                const Integer saturation = Saturation(enabled.Canvas()->Pixels(x, y));
                if (saturation > best) {
                    best = saturation;
                    bestIndex = index;
                    bestPoint = TPoint{x, y};
                }
            }
        }
    }
    ASSERT_GT(best, 100) << "the pictures have colours";
    TBitmap enabled;
    TBitmap disabled;
    draw(enabled, bestIndex, true);
    draw(disabled, bestIndex, false);
    const TColor normal = enabled.Canvas()->Pixels(bestPoint.X, bestPoint.Y);
    const TColor greyed = disabled.Canvas()->Pixels(bestPoint.X, bestPoint.Y);
    EXPECT_LT(Saturation(greyed), 40) << "picture " << bestIndex;
    const auto brightness
        = [](TColor Colour) { return GetRValue(Colour) + GetGValue(Colour) + GetBValue(Colour); };
    EXPECT_GT(brightness(greyed), brightness(normal)) << "fainter over the white background";
}
