// Item images as the toolbar windows paint them: a disabled image faded, the large buttons' idle
// images grey until the pointer is over them, and the flat look's light idle images. Read from
// the windows' painted pixels.

#include "bar_painter_test_support.h"
#include "main_window_fixture.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/model/static_items.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/item_view_info.h"
#include "ui/common/styles/styles.h"

#include <cstdlib>

namespace {

class GlyphDrawingTest : public TMainWindowFixture
{
protected:
    static void FillGlyph(TBitmap *AGlyph, Integer ASize, TColor AColor)
    {
        AGlyph->SetSize(ASize, ASize);
        AGlyph->Canvas()->Brush()->SetColor(AColor);
        AGlyph->Canvas()->FillRect(TRect{0, 0, ASize, ASize});
    }

    /// A red 16 by 16 image on the link's item; its left-bottom pixel, which gives a glyph's
    /// transparent colour, is white.
    static void GiveRedGlyph(TqxBarItemLink *ALink)
    {
        TBitmap *glyph = ALink->Item()->Glyph();
        FillGlyph(glyph, 16, clRed);
        glyph->Canvas()->SetPixels(0, 15, clWhite);
    }

    /// Paints the link's window as the window system would and reads the colour in the middle
    /// of the link's image (and, through ABeside, the pixel just left of the image).
    static COLORREF ImageCentre(TqxBarItemLink *ALink, COLORREF *ABeside = nullptr)
    {
        HWND window = ALink->BarControl()->Handle();
        InvalidateRect(window, nullptr, 0);
        UpdateWindow(window);
        const TRect image = ALink->Control()->ViewInfo()->ImageBounds;
        EXPECT_FALSE(image.IsEmpty());
        HDC dc = GetDC(window);
        const COLORREF centre = GetPixel(dc, (image.Left + image.Right) / 2, image.Top + 2);
        if (ABeside != nullptr) {
            *ABeside = GetPixel(dc, image.Left - 1, image.Top + 2);
        }
        ReleaseDC(window, dc);
        return centre;
    }

    /// The link's window painted anew, and the colour at an offset from its image's top-left
    /// corner.
    static COLORREF BesideImage(TqxBarItemLink *ALink, Integer ADX, Integer ADY)
    {
        HWND window = ALink->BarControl()->Handle();
        InvalidateRect(window, nullptr, 0);
        UpdateWindow(window);
        const TRect image = ALink->Control()->ViewInfo()->ImageBounds;
        HDC dc = GetDC(window);
        const COLORREF colour = GetPixel(dc, image.Left + ADX, image.Top + ADY);
        ReleaseDC(window, dc);
        return colour;
    }

    static bool IsGrey(COLORREF AColor)
    {
        return GetRValue(AColor) == GetGValue(AColor) && GetGValue(AColor) == GetBValue(AColor);
    }
    static void Hover(TqxBarItemLink *ALink)
    {
        SimulateMouse(ALink->BarControl()->Handle(), WM_MOUSEMOVE, Centre(ALink->ItemRect()));
    }
};

TEST_F(GlyphDrawingTest, ADisabledImageIsFadedInTheOffice2003Look)
{
    TqxBarItemLink *link = EffectBar->ItemLinks()->Links(0);
    GiveRedGlyph(link);
    EXPECT_EQ(ImageCentre(link), RGB(255, 0, 0));

    link->Item()->SetEnabled(false);
    // Faded: mostly the bar's background beside the image, a trace of red left.
    COLORREF beside = 0;
    const COLORREF faded = ImageCentre(link, &beside);
    EXPECT_NE(faded, RGB(255, 0, 0));
    EXPECT_GT(GetRValue(faded), GetRValue(beside) - 40);
    EXPECT_LT(std::abs(GetGValue(faded) - GetGValue(beside)), 80) << std::hex << faded;
    EXPECT_LT(std::abs(GetBValue(faded) - GetBValue(beside)), 80) << std::hex << faded;

    // Enabled again, the image is drawn as it is (not from a stale picture of its faded look).
    link->Item()->SetEnabled(true);
    EXPECT_EQ(ImageCentre(link), RGB(255, 0, 0));
}

TEST_F(GlyphDrawingTest, LargeButtonsShowGreyImagesUntilThePointerIsOverThem)
{
    TqxBarItemLink *link = LargeBar->ItemLinks()->Links(0);
    auto *button = dynamic_cast<TqxBarLargeButton *>(link->Item());
    ASSERT_NE(button, nullptr);
    FillGlyph(button->LargeGlyph(), 32, clRed);
    button->LargeGlyph()->Canvas()->SetPixels(0, 31, clWhite);
    ASSERT_TRUE(button->AutoGrayScale());

    const COLORREF idle = ImageCentre(link);
    EXPECT_TRUE(IsGrey(idle)) << std::hex << idle;
    EXPECT_NE(idle, RGB(255, 0, 0));
    Hover(link);
    EXPECT_EQ(ImageCentre(link), RGB(255, 0, 0));
    Hover(LargeBar->ItemLinks()->Links(1));
    EXPECT_TRUE(IsGrey(ImageCentre(link)));

    button->SetAutoGrayScale(false);
    EXPECT_EQ(ImageCentre(link), RGB(255, 0, 0));
}

TEST_F(GlyphDrawingTest, TheFlatLookLightensIdleImagesUntilThePointerIsOverThem)
{
    Manager->SetStyle(bmsFlat);
    TqxBarItemLink *link = EffectBar->ItemLinks()->Links(0);
    GiveRedGlyph(link);

    // Lighter red: red stays full, the others rise.
    const COLORREF idle = ImageCentre(link);
    EXPECT_EQ(GetRValue(idle), 255);
    EXPECT_GT(GetGValue(idle), 0);
    EXPECT_EQ(GetGValue(idle), GetBValue(idle));
    Hover(link);
    EXPECT_EQ(ImageCentre(link), RGB(255, 0, 0));
}

TEST_F(GlyphDrawingTest, TheLooksPutTheirStateBrushUnderAnImage)
{
    // Beside the image, inside the button's edge or the menu's glyph square, the look's brush
    // for the state shows.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);

    // A checked button of the enhanced look lies on the light checkerboard.
    Manager->SetStyle(bmsEnhanced);
    TqxBarItemLink *link = EffectBar->ItemLinks()->Links(0);
    GiveRedGlyph(link);
    auto *button = static_cast<TqxBarButton *>(link->Item());
    button->SetButtonStyle(bsChecked);
    button->SetDown(true);
    const COLORREF checker[] = {BesideImage(link, -1, 2), BesideImage(link, -2, 2)};
    EXPECT_TRUE((checker[0] == light && checker[1] == face)
                || (checker[0] == face && checker[1] == light))
        << std::hex << checker[0] << " " << checker[1];

    // The flat look fills a hot button with its hot brush.
    Manager->SetStyle(bmsFlat);
    link = EffectBar->ItemLinks()->Links(1);
    GiveRedGlyph(link);
    Hover(link);
    EXPECT_EQ(BesideImage(link, -2, 3), bar_painter_tests::BrushColour(Manager->FlatHotBrush()));

    // In a flat menu the glyph square takes the flat bar brush, with an image and without.
    TqxBarItemLink *withImage = File->ItemLinks()->Links(0);
    GiveRedGlyph(withImage);
    ClickLink(MainMenu->ItemLinks()->Links(0));
    ASSERT_NE(MenuOf(File), nullptr);
    TqxBarItemLink *without = File->ItemLinks()->Links(1);
    EXPECT_EQ(BesideImage(withImage, -1, 3),
              bar_painter_tests::BrushColour(Manager->FlatBarBrush()));
    EXPECT_EQ(BesideImage(without, 8, 8), bar_painter_tests::BrushColour(Manager->FlatBarBrush()));
    // The ring of the glyph square, idle, shows the menu's own light column.
    EXPECT_EQ(BesideImage(withImage, -2, 3),
              bar_painter_tests::BrushColour(Manager->FlatBarBrush()));
}

TEST_F(GlyphDrawingTest, ALabelInAColouredStyleKeepsItsColourAroundItsImageOnAPicture)
{
    // On a toolbar with a picture the glyph area is filled again: with the label's own colour,
    // not the picture.
    Manager->SetStyle(bmsStandard);
    TOwnedPtr<TBitmap> picture(new TBitmap);
    FillGlyph(picture.get(), 8, clBlue);
    EffectBar->BackgroundBitmap()->Assign(picture.get());
    auto *label = new TqxBarStatic(Form.get());
    label->SetCaption(QStringLiteral("Peak"));
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    style->SetColor(clLime);
    label->SetStyle(style.get());
    // A label shows an image of the manager's list.
    auto *images = new TImageList(Form.get());
    images->SetSize(16, 16);
    TBitmap red;
    FillGlyph(&red, 16, clRed);
    images->Add(&red, nullptr);
    Manager->ImageOptions()->SetImages(images);
    label->SetImageIndex(0);
    TqxBarItemLink *link = EffectBar->ItemLinks()->InsertLink(0);
    link->SetItem(label);
    EXPECT_EQ(BesideImage(link, -1, 3), RGB(0, 255, 0));
    label->SetStyle(nullptr);
}

TEST_F(GlyphDrawingTest, AnImagesGroundIsLeftOutWithTheGlyphCacheAsWithout)
{
    // A red square on a ground of its own: a glyph on white (its left-bottom pixel), a list
    // image without mask on the list's background colour.
    const auto paint = [](TBitmap *APicture, TColor AGround) {
        FillGlyph(APicture, 16, AGround);
        APicture->Canvas()->Brush()->SetColor(clRed);
        APicture->Canvas()->FillRect(TRect{2, 2, 14, 14});
    };
    auto *images = new TImageList(Form.get());
    images->SetSize(16, 16);
    TBitmap listed;
    paint(&listed, Manager->ImageOptions()->ImageListBkColor());
    images->Add(&listed, nullptr);
    Manager->ImageOptions()->SetImages(images);
    TqxBarItemLink *glyphed = EffectBar->ItemLinks()->Links(0);
    paint(glyphed->Item()->Glyph(), clWhite);
    TqxBarItemLink *fromList = EffectBar->ItemLinks()->Links(1);
    fromList->Item()->SetImageIndex(0);
    for (const bool cached : {true, false}) {
        Manager->ImageOptions()->CacheGlyphs = cached;
        for (TqxBarItemLink *link : {glyphed, fromList}) {
            SCOPED_TRACE(testing::Message()
                         << "cached " << cached << ", " << link->Item()->Caption().toStdString());
            EXPECT_EQ(ImageCentre(link), RGB(255, 0, 0));
            // The ground's corner shows what lies beside the image on its row.
            const Integer row = 14;
            EXPECT_EQ(BesideImage(link, 1, row), BesideImage(link, -1, row));
            EXPECT_NE(BesideImage(link, 1, row), ColorToRGB(clWhite));
            EXPECT_NE(BesideImage(link, 1, row), ColorToRGB(clFuchsia));
        }
    }
    Manager->ImageOptions()->CacheGlyphs = true;
}

TEST_F(GlyphDrawingTest, AHotImageInTheFlatLookRisesOverItsShadow)
{
    Manager->SetStyle(bmsFlat);
    TqxBarItemLink *link = EffectBar->ItemLinks()->Links(0);
    GiveRedGlyph(link);
    Hover(link);
    ImageCentre(link);
    const TRect image = link->Control()->ViewInfo()->ImageBounds;
    HDC dc = GetDC(link->BarControl()->Handle());
    // One pixel up and left of its place, the shadow two pixels below and right of that.
    EXPECT_EQ(GetPixel(dc, image.Left - 1, image.Top - 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, image.Right, image.Bottom), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(dc, image.Right - 1, image.Top + 2), GetSysColor(COLOR_BTNSHADOW));
    ReleaseDC(link->BarControl()->Handle(), dc);
}

} // namespace
