// Item images as the toolbar windows paint them: a disabled image faded, the large buttons' idle
// images grey until the pointer is over them, and the flat look's light idle images. Read from
// the windows' painted pixels.

#include "main_window_fixture.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/item_view_info.h"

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

    /// A red 16 by 16 image on the link's item.
    static void GiveRedGlyph(TqxBarItemLink *ALink)
    {
        FillGlyph(ALink->Item()->Glyph(), 16, clRed);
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

} // namespace
