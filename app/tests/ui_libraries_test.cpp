// The user-interface libraries around a run: the common control layer's units start with them
// and end with them, the units that use GDI+ through the units loader.

#include "app/start/ui_libraries.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/fw/object.h"
#include "ui/common/fading/fader.h"
#include "ui/common/gdiplus/gdiplus_binding.h"
#include "ui/common/gdiplus/gdiplus_classes.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/composition.h"
#include "ui/common/lookandfeel/look_and_feel.h"
#include "ui/common/windows/message_windows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

Integer gGdiPlusUserEnded = 0;

/// A hot-tracked element caught in the middle of its fade when the run ends.
class TFadingSpot : public IqxFadingObject
{
public:
    bool Attached = false;
    bool Detached = false;

    bool AllowsFading() override { return true; }
    void RepaintFadeFrame() override {}
    void AttachFading(IqxFadingElementData *) override { Attached = true; }
    void DetachFading() override { Detached = true; }
    void GetFadeImages(
        TBitmap *&ANormal, TBitmap *&AHot, Integer &, Integer &, Integer &, Integer &) override
    {
        ANormal = new TBitmap(2, 2, pf32bit);
        AHot = new TBitmap(2, 2, pf32bit);
    }
};

bool PngPictureRegistered()
{
    const auto formats = TPicture::FileFormats();
    return std::ranges::any_of(formats, [](const TPicture::TFileFormat &AFormat) {
        return AFormat.GraphicClass.Class() == TqxPNGImage::StaticClass();
    });
}

TEST(UiLibraries, TheCommonUnitsLiveFromTheStartToTheEndOfARun)
{
    gGdiPlusUserEnded = 0;
    TFadingSpot spot;
    {
        TUiLibraries libraries;
        ASSERT_NE(GetRootLookAndFeel(), nullptr);
        EXPECT_NE(GetPaintCanvas(), nullptr);
        EXPECT_NE(QcCheckerBrush(), nullptr);
        EXPECT_NE(GetSharedMessageWindow(), nullptr);
        EXPECT_TRUE(PngPictureRegistered());
        EXPECT_EQ(GetClass(u"TqxPNGImage"), TqxPNGImage::StaticClass());
        // A unit that starts using GDI+ during the run ends with the binding.
        GetUnitsLoader()->RegisterUnit(nullptr, [] { ++gGdiPlusUserEnded; });
        EXPECT_EQ(gGdiPlusUserEnded, 0);
        // The process-wide fader ends with the run, letting go of what still fades.
        GetFader()->SetMode(fmAlways);
        GetFader()->FadeIn(&spot);
        ASSERT_TRUE(spot.Attached);
        EXPECT_FALSE(spot.Detached);
    }
    EXPECT_TRUE(spot.Detached);
    EXPECT_EQ(GetFader()->Mode(), fmSystem) << "the next run makes a fresh fader";
    FinalizeFader();
    EXPECT_EQ(gGdiPlusUserEnded, 1);
    EXPECT_EQ(GetRootLookAndFeel(), nullptr);
    EXPECT_EQ(GetPaintCanvas(), nullptr);
    EXPECT_EQ(QcCheckerBrush(), nullptr);
    EXPECT_EQ(GetSharedMessageWindow(), nullptr);
    EXPECT_FALSE(PngPictureRegistered());
    EXPECT_EQ(GetClass(u"TqxPNGImage"), nullptr);

    // The next run (the next test's window) starts them again.
    TUiLibraries again;
    EXPECT_NE(GetRootLookAndFeel(), nullptr);
    EXPECT_NE(QcCheckerBrush(), nullptr);
    EXPECT_NE(GetPaintCanvas(), nullptr);
    EXPECT_TRUE(PngPictureRegistered());
}

} // namespace
