/*
 * Drives a TqxFader with a fake clock and checks which frames a button is shown, and when. The
 * fader asks the button for its two pictures and timings, attaches its frame data and calls
 * RepaintFadeFrame for each step; TFadingButton records what it sees there. Time passes only
 * through Clock.Advance, so frame counts are exact. A button must not go while the fader still
 * animates it, hence the calls to Clear at the end of tests that stop midway.
 */
#include "ui/common/fading/fader.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/system_tables.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TBitmap *Picture(std::uint32_t APixel, Integer ASize = 1)
{
    auto *bitmap = new TBitmap(ASize, ASize, pf32bit);
    for (Integer y = 0; y < ASize; ++y) {
        auto *row = static_cast<std::uint32_t *>(bitmap->ScanLine(y));
        std::fill(row, row + ASize, APixel);
    }
    return bitmap;
}

/// Fades between black and white and records the blue byte of every frame it is shown.
class TFadingButton : public TqxFadingObjectHelper
{
public:
    std::vector<Integer> Frames;
    std::vector<std::uint32_t> FirstPixels; // the whole first pixel of every frame
    bool Detached = false;
    bool EmptyHot = false;
    std::uint32_t NormalPixel = 0xFF000000u;
    Integer InDelay = 0; // 0: the defaults the fader offers
    Integer InCount = 0;
    Integer OutDelay = 0;

    bool AllowsFading() override { return true; }
    void AttachFading(IqxFadingElementData *AData) override
    {
        TqxFadingObjectHelper::AttachFading(AData);
        // Kept because RepaintFadeFrame gets no arguments and has to fetch the current frame from
        // here.
        FData = AData;
    }
    void DetachFading() override
    {
        TqxFadingObjectHelper::DetachFading();
        Detached = true;
    }
    void RepaintFadeFrame() override
    {
        const TqxGPImage *image = nullptr;
        ASSERT_TRUE(FData->GetFrameImage(image));
        // One channel is enough to follow the fade: between black and white all three are equal,
        // from 0 at the start to 255 when hot.
        Frames.push_back(static_cast<Integer>(image->Pixels()->front() & 0xFF));
        FirstPixels.push_back(image->Pixels()->front());
    }
    void GetFadeImages(TBitmap *&ANormal,
                       TBitmap *&AHot,
                       Integer &AOutDelay,
                       Integer &,
                       Integer &AInDelay,
                       Integer &AInCount) override
    {
        if (OutDelay != 0) {
            AOutDelay = OutDelay;
        }
        // Delay and count are handed over as a pair, so a test that sets only the delay also
        // passes a count of 0 and can check how the fader replaces it.
        if (InDelay != 0 || InCount != 0) {
            AInDelay = InDelay;
            AInCount = InCount;
        }
        ANormal = Picture(NormalPixel);
        AHot = EmptyHot ? new TBitmap : Picture(0xFFFFFFFFu);
    }

private:
    IqxFadingElementData *FData = nullptr;
};

class Fader : public ::testing::Test
{
protected:
    // Makes the tests independent of the system's animation setting; the test for that setting
    // switches to fmSystem itself.
    Fader() { Subject.SetMode(fmAlways); }

    // Declared before the fader so that it is in place when the fader is built and outlives it.
    testing_support::TFakeClock Clock;
    TqxFader Subject;
};

TEST_F(Fader, AFadeInShowsFourFramesAndEndsHot)
{
    TFadingButton button;
    Subject.FadeIn(&button);
    EXPECT_FALSE(button.IsIdle());
    EXPECT_TRUE(Subject.TimerRunning());
    Clock.Advance(40);
    // The first frame appears at once, then one every 10 ms in steps of 256 / 4 = 64; the fourth
    // step would be 256 and shows as 255.
    EXPECT_EQ(button.Frames, (std::vector<Integer>{0, 64, 128, 192, 255}));
    EXPECT_FALSE(button.Detached);
    // The last frame stays up for one more interval before the fader lets go of the button and
    // stops its timer.
    Clock.Advance(10);
    EXPECT_TRUE(button.Detached);
    EXPECT_TRUE(button.IsIdle());
    EXPECT_EQ(button.Frames.back(), 255);
    EXPECT_EQ(Subject.ElementCount(), 0);
    EXPECT_FALSE(Subject.TimerRunning());
}

TEST_F(Fader, TurningAroundContinuesFromTheMatchingStage)
{
    TFadingButton button;
    Subject.FadeIn(&button);
    Clock.Advance(20);
    ASSERT_EQ(Subject.FindElement(&button)->Stage(), 2);
    Subject.FadeOut(&button);
    // Half way in, stage 2 of 4, becomes stage 7 on the way out instead of 0, so the button does
    // not jump to full white first. The next frame is stage 8: 255 - 168 = 87.
    EXPECT_EQ(Subject.FindElement(&button)->Stage(), 7);
    // Fading out takes a frame every 20 ms: 255 - (256 div 12) * 8.
    Clock.Advance(20);
    EXPECT_EQ(button.Frames.back(), 255 - 21 * 8);
    Subject.Clear(); // before the button goes
}

TEST_F(Fader, TheEleventhAnimationEndsTheOldest)
{
    // Created at full size in one go, because the fader keeps working with the buttons' addresses
    // and they must not move.
    std::vector<TFadingButton> buttons(11);
    for (TFadingButton &button : buttons) {
        Subject.FadeIn(&button);
    }
    EXPECT_EQ(Subject.ElementCount(), 10);
    EXPECT_TRUE(buttons.front().Detached);
    // No time has passed, so the oldest shows only its first frame and then jumps straight to the
    // end picture.
    EXPECT_EQ(buttons.front().Frames, (std::vector<Integer>{0, 255}));
    EXPECT_FALSE(buttons.back().Detached);
    Subject.Clear();
}

TEST_F(Fader, NothingStartsWithoutAHotPictureOrWithAnimationsOff)
{
    TFadingButton empty;
    empty.EmptyHot = true;
    Subject.FadeIn(&empty);
    EXPECT_EQ(Subject.ElementCount(), 0);

    BOOL previous = 0;
    SystemParametersInfo(SPI_GETMENUANIMATION, 0, &previous, 0);
    SystemParametersInfo(SPI_SETMENUANIMATION, 0, nullptr, 0);
    Subject.SetMode(fmSystem);
    TFadingButton button;
    Subject.FadeIn(&button);
    EXPECT_EQ(Subject.ElementCount(), 0);
    EXPECT_TRUE(button.Frames.empty());
    // For this action the pointer itself is the on or off value, so any non-null pointer means on.
    // The setting outlives the test and has to be put back; the checks above are EXPECTs, so a
    // failure does not skip this line.
    SystemParametersInfo(SPI_SETMENUANIMATION, 0, previous ? &previous : nullptr, 0);
}

TEST_F(Fader, AskedTimingsAreKeptWithinTheirLimits)
{
    // (delay asked, frames asked, ms to advance, frames shown by then: the first, the steps and,
    // once ended, the end picture)
    const struct
    {
        Integer Delay;
        Integer Count;
        Integer Ms;
        std::size_t Shown;
    } cases[] = {
        {15, 100, 1000, 34}, // at most 32 frames
        {15, 0, 1000, 6},    // no count: the default 4
        {1000, 4, 290, 1},   // at most 300 ms a frame
        {1000, 4, 300, 2},
        {5, 4, 10, 2}, // under 10 ms: the default 15
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Delay << " ms, " << c.Count << " frames");
        TFadingButton button;
        button.InDelay = c.Delay;
        button.InCount = c.Count;
        Subject.FadeIn(&button);
        Clock.Advance(c.Ms);
        EXPECT_EQ(button.Frames.size(), c.Shown);
        Subject.Clear();
    }
    // Under 10 ms a frame is not taken: a fade out then keeps its default 20 ms.
    TFadingButton button;
    button.OutDelay = 5;
    Subject.FadeOut(&button);
    Clock.Advance(10);
    EXPECT_EQ(button.Frames.size(), 1U);
    Clock.Advance(10);
    EXPECT_EQ(button.Frames.size(), 2U);
    Subject.Clear();
}

TEST_F(Fader, ClearPixelsOfA32BitPictureShowUnlessBlack)
{
    // A picture drawn without alpha leaves its pixels at alpha 0: all but black ones show.
    const struct
    {
        std::uint32_t Drawn;
        std::uint32_t Shown;
    } cases[]
        = {{0x000000FFu, 0xFF0000FFu}, {0x00000000u, 0x00000000u}, {0x80123456u, 0x80123456u}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Drawn);
        TFadingButton button;
        button.NormalPixel = c.Drawn;
        Subject.FadeIn(&button);
        // No clock advance is needed, as FadeIn shows the normal picture at once.
        ASSERT_FALSE(button.FirstPixels.empty());
        EXPECT_EQ(button.FirstPixels.front(), c.Shown);
        Subject.Clear();
    }
}

} // namespace
