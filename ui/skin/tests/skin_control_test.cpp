#include "ui/skin/controls/skin_control.h"

#include "platform/fw/graphics/image_list.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "ui/skin/controls/skin_button.h"
#include "ui/skin/controls/skin_check_radio_box.h"
#include "ui/skin/controls/skin_gauge.h"
#include "ui/skin/controls/skin_track_bar.h"
#include "ui/skin/tests/skin_test_support.h"
#include "ui/skin/tests/skinned_form.h"

using skin_test::SkinnedForm;
using testing_support::RgbOf;

namespace {

class SkinControlTest : public SkinnedForm
{};

} // namespace

TEST_F(SkinControlTest, ResizeKindsOfTheRecordingSkin)
{
    struct Case
    {
        TqsSkinCustomControl *Control;
        const char *Name;
        Integer Kind;
    };
    const Case cases[] = {{Add<TqsSkinGauge>(0, 0, 19, 193), "gauge", 0},
                          {Add<TqsSkinButton>(0, 0, 87, 30), "button", 2},
                          {Add<TqsSkinTrackBar>(0, 0, 18, 193), "trackbar", 3},
                          {Add<TqsSkinCheckRadioBox>(0, 0, 153, 25), "checkradio", -1}};
    for (const Case &c : cases) {
        c.Control->SetSkinDataName(QLatin1String(c.Name));
        c.Control->Repaint();
        EXPECT_EQ(c.Control->ResizeKind(), c.Kind) << c.Name;
    }
}

TEST_F(SkinControlTest, SizesFollowTheResizeKindOnEveryResize)
{
    auto *bar = Add<TqsSkinTrackBar>(0, 0, 18, 193, false);
    bar->SetSkinDataName(QStringLiteral("trackbar"));
    bar->SetSkinData(&Skin);
    bar->SetBounds(0, 0, 40, 120);
    EXPECT_EQ(bar->Width(), 18); // vertical only: the width stays the skin's
    EXPECT_EQ(bar->Height(), 120);

    auto *button = Add<TqsSkinButton>(0, 0, 87, 29);
    button->SetBounds(0, 0, 100, 50);
    EXPECT_EQ(button->Width(), 100); // horizontal only: the height stays the skin's
    EXPECT_EQ(button->Height(), 29);

    // A new element name alone resizes nothing.
    button->SetSkinDataName(QStringLiteral("gauge"));
    EXPECT_EQ(button->Width(), 100);
    button->Repaint();
    EXPECT_EQ(button->ResizeKind(), 0);
}

TEST_F(SkinControlTest, WithoutAnElementTheBuiltInLookOrTheBackgroundShows)
{
    auto *plain = Add<TqsSkinTrackBar>(10, 10, 40, 20, false);
    auto *bare = Add<TqsSkinTrackBar>(10, 40, 40, 20, false);
    bare->SetDrawDefault(false);
    const auto builtIn = Painted(plain);
    EXPECT_EQ(builtIn[0], RgbOf(clBtnShadow)); // the frame
    EXPECT_EQ(builtIn[41], RgbOf(clBtnFace));  // inside it
    Form->SetColor(TColor(0x336699));
    const auto background = Painted(bare);
    for (std::uint32_t p : background) {
        ASSERT_EQ(p, 0x996633u);
    }
}

TEST_F(SkinControlTest, AlphaBlendingMixesWithTheParentsBackground)
{
    Form->SetColor(TColor(0x000000));
    auto *gauge = Add<TqsSkinGauge>(10, 10, 19, 193);
    gauge->SetValue(0);
    const auto opaque = Painted(gauge);
    gauge->SetAlphaBlend(true);
    gauge->SetAlphaBlendValue(255);
    EXPECT_EQ(Painted(gauge), opaque);
    gauge->SetAlphaBlendValue(0);
    for (std::uint32_t p : Painted(gauge)) {
        ASSERT_EQ(p, 0u);
    }
}

TEST_F(SkinControlTest, TheHintImageListIsForgottenWhenItGoes)
{
    auto *button = Add<TqsSkinButton>(0, 0, 87, 30);
    auto *kept = new TImageList(Form.get());
    auto *freed = new TImageList(Form.get());
    button->SetHintImageList(kept);
    button->SetHintImageList(freed);
    // Only the list the control refers to now clears the reference.
    delete kept;
    EXPECT_EQ(button->HintImageList(), freed);
    delete freed;
    EXPECT_EQ(button->HintImageList(), nullptr);
}

TEST_F(SkinControlTest, ASkinThatGoesIsForgottenAndTheBuiltInLookComesBack)
{
    auto *stored = new TqsCompressedStoredSkin(Form.get());
    stored->SetCompressedData(RecordingSkinCompressedData());
    auto *skin = new TqsSkinData(Form.get());
    skin->SetCompressedStoredSkin(stored);
    auto *bar = Add<TqsSkinTrackBar>(10, 10, 18, 193, false);
    bar->SetSkinDataName(QStringLiteral("trackbar"));
    bar->SetSkinData(skin);
    ASSERT_NE(bar->DescriptorIndex(), -1);
    delete skin;
    EXPECT_EQ(bar->SkinData(), nullptr);
    EXPECT_EQ(Painted(bar)[0], RgbOf(clBtnShadow)); // the built-in frame
    EXPECT_EQ(bar->DescriptorIndex(), -1);
}

TEST_F(SkinControlTest, TheSkinGivesTheCursorAndItsMaskShapesTheWindow)
{
    // A 10 x 6 element whose mask picture is black in its left four columns.
    TBitmap mask(10, 6, pf24bit);
    mask.Canvas()->Brush()->SetColor(clWhite);
    mask.Canvas()->FillRect(TRect{0, 0, 10, 6});
    mask.Canvas()->Brush()->SetColor(clBlack);
    mask.Canvas()->FillRect(TRect{0, 0, 4, 6});
    TMemoryStream maskFile;
    mask.SaveToStream(&maskFile);
    const auto skin = [&](const char *MaskIndex, const char *CursorIndex) {
        return skin_test::Compress(skin_test::RawSkin(0,
                                                      {{}, {}},
                                                      {skin_test::BmpFile(10, 6), maskFile.Bytes()},
                                                      skin_test::Text({"[SKINCONTROLS]",
                                                                       "count=1",
                                                                       "0=gauge:gauge",
                                                                       "[gauge]",
                                                                       "pictureindex=0",
                                                                       MaskIndex,
                                                                       CursorIndex,
                                                                       "skinrect=0,0,10,6"})));
    };
    TqsCompressedStoredSkin shapedData(nullptr);
    shapedData.SetCompressedData(skin("maskpictureindex=1", "cursorindex=3"));
    TqsSkinData shaped(nullptr);
    shaped.SetCompressedStoredSkin(&shapedData);
    TqsCompressedStoredSkin plainData(nullptr);
    plainData.SetCompressedData(skin("maskpictureindex=-1", "cursorindex=-1"));
    TqsSkinData plain(nullptr);
    plain.SetCompressedStoredSkin(&plainData);

    auto *gauge = Add<TqsSkinGauge>(10, 10, 10, 6, false);
    gauge->HandleNeeded();
    gauge->SetUseSkinCursor(true);
    gauge->SetSkinData(&shaped);
    EXPECT_EQ(gauge->Cursor(), TCursor(4)); // the skin's first cursor number, 1, plus 3
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(gauge->Handle(), region), RGN_ERROR);
    EXPECT_TRUE(PtInRegion(region, 3, 3));
    EXPECT_FALSE(PtInRegion(region, 4, 3));

    gauge->SetSkinData(&plain);
    EXPECT_EQ(gauge->Cursor(), crDefault);
    EXPECT_EQ(GetWindowRgn(gauge->Handle(), region), RGN_ERROR);
    DeleteObject(region);
    gauge->SetSkinData(nullptr);
}
