/*
 * Checks image lists by drawing single images onto a surface of one image's size, and checks the
 * registry that maps cursor numbers to handles. Strip supplies the two test images and Draws
 * renders one of them and compares it with a small text picture, where '.' is a pixel left white.
 * Other tests follow change links through updates, unregistering and the list's destruction.
 */
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/fw/graphics/image_list.h"
#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

struct TCounter
{
    Integer Calls = 0;
    void Changed(TObject *) { ++Calls; }
};

// Two 2 x 2 images side by side: red with a blue top-left pixel, then blue.
TBitmap *Strip()
{
    // The caller owns the result; the tests hold it in a TOwnedPtr.
    auto *bitmap = new TBitmap(4, 2, pf24bit);
    bitmap->Canvas()->Brush()->SetColor(clRed);
    bitmap->Canvas()->FillRect(Rect(0, 0, 2, 2));
    bitmap->Canvas()->Brush()->SetColor(clBlue);
    bitmap->Canvas()->FillRect(Rect(2, 0, 4, 2));
    // Has to come after the red fill, which would paint over it.
    bitmap->Canvas()->SetPixels(0, 0, clBlue);
    return bitmap;
}

::testing::AssertionResult
Draws(TCustomImageList &list, Integer index, const std::string &picture, bool enabled = true)
{
    TTestSurface s(2, 2);
    TCanvas canvas;
    canvas.SetHandle(s.Dc());
    list.Draw(&canvas, 0, 0, index, enabled);
    canvas.SetHandle(nullptr);
    std::map<COLORREF, char> legend{{White, '.'}, {Red, 'R'}, {Blue, 'B'}};
    // The shadow colour is a system setting, so it is looked up at run time instead of standing in
    // the fixed legend.
    legend[GetSysColor(COLOR_BTNSHADOW)] = 's';
    return s.Matches(legend, Lines(picture));
}

TEST(GraphicsImageList, AddsMasksDrawsAndDeletes)
{
    TImageList list(2, 2, nullptr);
    TOwnedPtr<TBitmap> strip(Strip());
    // Add returns the index of the first new image. The strip is 4 pixels wide and an image 2, so
    // one call adds two images.
    EXPECT_EQ(list.Add(strip.get(), nullptr), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(Draws(list, 0, "BR\nRR\n"));
    EXPECT_EQ(list.AddMasked(strip.get(), clBlue), 2);
    EXPECT_TRUE(Draws(list, 2, ".R\nRR\n"));
    // The second image is entirely blue, the mask colour, so nothing of it is drawn.
    EXPECT_TRUE(Draws(list, 3, "..\n..\n"));
    // Later images move down by one: the plain blue image becomes index 0 and the masked red one
    // index 1, which GetBitmap reads below.
    list.Delete(0);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_TRUE(Draws(list, 0, "BB\nBB\n"));
    EXPECT_TRUE(Draws(list, 7, "..\n..\n")); // a bad index draws nothing

    TBitmap copy;
    ASSERT_TRUE(list.GetBitmap(1, &copy));
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.Canvas()->Pixels(0, 0), TColor(White)); // transparent on the white default
    EXPECT_FALSE(list.GetBitmap(5, &copy));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(nullptr, nullptr), -1);
}

TEST(GraphicsImageList, DisabledImagesAreEmbossed)
{
    TImageList list(2, 2, nullptr);
    TOwnedPtr<TBitmap> strip(Strip());
    list.AddMasked(strip.get(), clBlue);
    // The three red pixels turn to shadow; the highlight copy one pixel down-right is clipped
    // except where no shadow covers it.
    EXPECT_TRUE(Draws(list, 0, ".s\nss\n", false));
}

TEST(GraphicsImageList, ChangeLinksHearEveryChangeOnceAfterUpdates)
{
    TImageList list(nullptr);
    TChangeLink link;
    TCounter counter;
    link.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    list.RegisterChanges(&link);
    EXPECT_EQ(link.Sender(), &list);
    // Holds back notifications until EndUpdate: two size changes and an Add reach the link as one
    // call.
    list.BeginUpdate();
    list.SetWidth(2);
    list.SetHeight(2);
    TOwnedPtr<TBitmap> strip(Strip());
    list.Add(strip.get(), nullptr);
    EXPECT_EQ(counter.Calls, 0);
    list.EndUpdate();
    EXPECT_EQ(counter.Calls, 1);
    // Outside an update the link hears at once, and dropping the images does not count as a second
    // change.
    list.SetWidth(4); // a new size empties the list
    EXPECT_EQ(counter.Calls, 2);
    EXPECT_EQ(list.Count(), 0);
    list.UnRegisterChanges(&link);
    list.Clear();
    // Unregistering resets the link's sender, and the Clear after it is not heard.
    EXPECT_EQ(link.Sender(), nullptr);
    EXPECT_EQ(counter.Calls, 2);
}

TEST(GraphicsImageList, LinksOutlivingTheListAreLetGo)
{
    // Declared outside the block so that it outlives the list, whose destructor must reset the
    // sender; otherwise the link would point at a destroyed object.
    TChangeLink link;
    {
        TImageList list(nullptr);
        list.RegisterChanges(&link);
    }
    EXPECT_EQ(link.Sender(), nullptr);
}

TEST(GraphicsImageList, AssignCopiesSizeAndImages)
{
    TImageList source(2, 2, nullptr);
    TOwnedPtr<TBitmap> strip(Strip());
    source.AddMasked(strip.get(), clBlue);
    TImageList copy(nullptr);
    copy.Assign(&source);
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.Count(), 2);
    // The transparent corner shows that the mask was copied along with the colours.
    EXPECT_TRUE(Draws(copy, 0, ".R\nRR\n"));
}

TEST(GraphicsCursors, RegistryMapsNumbersToCursors)
{
    EXPECT_EQ(CursorShape(TCursorRegistry::Cursor(crHandPoint)), TCursorShape::Hand);
    EXPECT_EQ(CursorShape(TCursorRegistry::Cursor(crDefault)), TCursorShape::Arrow);
    EXPECT_EQ(TCursorRegistry::Cursor(crNone), nullptr);
    EXPECT_EQ(CursorShape(TCursorRegistry::Cursor(crDrag)), TCursorShape::Drag);
    // A number with nothing registered gives the arrow, while crNone above gives a null handle.
    EXPECT_EQ(CursorShape(TCursorRegistry::Cursor(2100)), TCursorShape::Arrow);

    TBitmap image(4, 4, pf32bit);
    HCURSOR custom = CreateCursorFromBitmap(image.Handle(), TPoint{2, 2});
    // The registry owns the cursor from here on, so the test must not destroy it while it is
    // registered.
    TCursorRegistry::SetCursor(2100, custom);
    EXPECT_EQ(TCursorRegistry::Cursor(2100), custom);
    TCursorRegistry::SetCursor(2100, nullptr); // destroys the registered cursor
    // Fails because the registry has already destroyed the cursor.
    EXPECT_FALSE(DestroyCursor(custom));
    EXPECT_EQ(CursorShape(TCursorRegistry::Cursor(2100)), TCursorShape::Arrow);
}

} // namespace
