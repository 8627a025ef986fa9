#include "app/main_form/bar_buttons.h"
#include "app/main_form/command_images.h"
#include "app/main_form/command_table.h"
#include "platform/fw/object.h"

#include <gtest/gtest.h>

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
        TOwnedPtr<TCommandImageList> images;
        ASSERT_NO_THROW(images.reset(new TCommandImageList(large, nullptr)))
            << (large ? "large" : "small");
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
