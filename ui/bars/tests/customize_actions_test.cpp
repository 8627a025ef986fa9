// The Customize dialog's command actions: their captions and pictures, from the dialog's own
// image list.

#include "customize_fixture.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/scope_guards.h"

#include <vector>

namespace {

using namespace customize_testing;

/// The pixels of one picture of the list, row by row.
std::vector<TColor> PicturePixels(TCustomImageList *AImages, Integer AIndex)
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap());
    std::vector<TColor> pixels;
    // A picture the list cannot deliver gives an empty vector, which the caller has to tell apart
    // from a real picture before comparing.
    if (!AImages->GetBitmap(AIndex, bitmap.get())) {
        return pixels;
    }
    // The list's own size sets the bounds, so two pictures of one list give equally long vectors:
    // at 16 by 16 that is 256 colours, with pixel (x, y) at y * 16 + x.
    for (Integer y = 0; y < AImages->Height(); ++y) {
        for (Integer x = 0; x < AImages->Width(); ++x) {
            pixels.push_back(bitmap->Canvas()->Pixels(x, y));
        }
    }
    return pixels;
}

class CustomizeActionsTest : public CustomizeTest
{
protected:
    // Runs even when a failed ASSERT leaves the test body early, and before the base fixture is
    // torn down.
    ~CustomizeActionsTest() override { SetDesigning(false); }
};

// The image list is checked first: the indices expected of the actions tell something only if the
// pictures exist and differ.
TEST_F(CustomizeActionsTest, TheCommandActionsTakeTheirCaptionsAndPicturesFromTheDialogsImageList)
{
    TqxBarCustomizationForm *form = OpenOnCommandsPage(true);
    ASSERT_NE(form, nullptr);
    TCustomImageList *images = form->alCustomize->Images();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images, form->FindComponent(QStringLiteral("imgGroups")));
    // Add, delete, move up, move down, and the commands' own add and delete.
    ASSERT_EQ(images->Count(), 6);
    EXPECT_EQ(images->Width(), 16);
    EXPECT_EQ(images->Height(), 16);
    for (Integer i = 0; i < images->Count(); ++i) {
        const std::vector<TColor> picture = PicturePixels(images, i);
        ASSERT_FALSE(picture.empty()) << i;
        // Comparing with the earlier pictures only covers each pair once, 15 pairs for six
        // pictures.
        for (Integer j = 0; j < i; ++j) {
            EXPECT_NE(picture, PicturePixels(images, j)) << i << " looks like " << j;
        }
    }

    const struct
    {
        TAction *Action;
        const char *Caption;
        // -1 means no picture; no case here uses pictures 0 and 1.
        Integer ImageIndex;
    } cases[] = {
        {form->aAddItem, "Add Item", 4},
        {form->aDeleteItem, "Delete Item", 5},
        {form->aMoveUpItem, "Move Up", 2},
        {form->aMoveDownItem, "Move Down", 3},
        {form->aClearItemList, "Clear", -1},
        {form->aSubMenuEditor, "SubMenu Editor...", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Caption);
        // Stops the test here, since the checks below dereference the action.
        ASSERT_NE(c.Action, nullptr);
        EXPECT_EQ(c.Action->ActionList(), form->alCustomize);
        // The std::string on the left makes this compare the text, not the pointers.
        EXPECT_EQ(c.Action->Caption().toStdString(), c.Caption);
        EXPECT_EQ(c.Action->ImageIndex(), c.ImageIndex);
    }
    // The commands popup's own buttons keep their captions.
    EXPECT_EQ(form->CommandsAdd->Caption().toStdString(), "Add...");
    EXPECT_EQ(form->CommandsDelete->Caption().toStdString(), "Delete");
    form->BClose->Click();
}

} // namespace
