/*
 * Checks the planning, playback and drawing of menu opening animations without opening a real
 * menu. A kind is settled first, then turned with the menu's final bounds and client size into a
 * list of frames, each holding window bounds, the part of the rendered image to show, and an
 * opacity. The plan tests compare those frames with hand-worked rectangles. The player tests step
 * a fake clock and collect what the callback receives, so timing is exact and needs no waiting.
 * The last test draws one frame between memory surfaces and reads back pixels.
 */
#include "ui/bars/windows/menu_animation.h"

#include "testing/support/fake_clock.h"
#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuAnimationChoice, RandomDrawsSplitIntoThirds)
{
    // The draws sit on both sides of each boundary: 0 to 32 unfolds, 33 to 65 slides and 66 to 99
    // fades, so the last share is one draw larger than the other two.
    struct TCase
    {
        Integer Draw;
        TqxBarMenuAnimations Kind;
    };
    for (const TCase c : {TCase{0, maUnfold},
                          TCase{32, maUnfold},
                          TCase{33, maSlide},
                          TCase{65, maSlide},
                          TCase{66, maFade},
                          TCase{99, maFade}}) {
        EXPECT_EQ(ChooseMenuAnimation(maRandom, [&] { return c.Draw; }), c.Kind) << c.Draw;
    }
    // A fixed kind never draws.
    EXPECT_EQ(ChooseMenuAnimation(maSlide, nullptr), maSlide);
}

// The first two calls set the accepted arguments; each call after them changes just one thing, so
// a failure points at the condition that was lost. A fade is refused here although it has a plan
// of its own, since its frames change opacity and not bounds.
TEST(MenuAnimationChoice, OnlyUnfoldAndSlideOfShownLinksOutsideCustomizingDrawFrames)
{
    EXPECT_TRUE(AnimatesMenuFrames(maUnfold, true, false, false));
    EXPECT_TRUE(AnimatesMenuFrames(maSlide, true, false, false));
    EXPECT_FALSE(AnimatesMenuFrames(maFade, true, false, false));
    EXPECT_FALSE(AnimatesMenuFrames(maNone, true, false, false));
    EXPECT_FALSE(AnimatesMenuFrames(maUnfold, false, false, false));
    EXPECT_FALSE(AnimatesMenuFrames(maUnfold, true, true, false));
    EXPECT_FALSE(AnimatesMenuFrames(maSlide, true, false, true));
}

// A menu window at (100, 50) with a 2-pixel frame around a W x H client area.
TRect FinalRect(Integer W, Integer H)
{
    // The 4 is the 2-pixel frame counted on both sides, so a 150 x 300 client gives {100, 50, 254,
    // 354}.
    return TRect{100, 50, 100 + W + 4, 50 + H + 4};
}

TEST(MenuAnimationPlan, UnfoldGrowsBothSidesByEightAndTheLastFrameAddsTheRest)
{
    const auto params
        = MakeMenuAnimationParams(maUnfold, FinalRect(150, 300), 150, 300, false, false);
    // The offset is height minus width, 300 - 150, and the distance is the shorter side. Starting
    // at 0 x 150, both sides can grow by the same amount and reach full size together.
    EXPECT_EQ(params.SizeOffset, 150);
    EXPECT_EQ(params.Distance, 150);
    EXPECT_EQ(params.ShownRect, (TRect{0, 0, 0, 150}));
    const auto plan = PlanMenuUnfoldOrSlide(params);
    ASSERT_EQ(plan.size(), 18u + 1u);
    // The last frame is left out because it jumps to the full size instead of following the step
    // formula. At i = 0, a is 8: the client area is 8 x 158 and shows image rows 142 to 300.
    for (std::size_t i = 0; i + 1 < plan.size(); ++i) {
        const Integer a = Integer(i + 1) * 8;
        EXPECT_EQ(plan[i].Bounds, (TRect{100, 50, 100 + a + 4, 50 + a + 150 + 4})) << i;
        // Opening down and right, the content slides down out of the top edge.
        EXPECT_EQ(plan[i].Source, (TRect{0, 300 - a - 150, a, 300})) << i;
    }
    // 18 steps of 8 reach 144 of the 150 pixels; the closing frame adds the remaining 6.
    EXPECT_EQ(plan[17].Source.Width(), 144);
    EXPECT_EQ(plan.back().Bounds, FinalRect(150, 300));
    EXPECT_EQ(plan.back().Source, (TRect{0, 0, 150, 300}));
}

TEST(MenuAnimationPlan, AWideMenuUnfoldsOverItsHeight)
{
    const auto params
        = MakeMenuAnimationParams(maUnfold, FinalRect(200, 40), 200, 40, false, false);
    // A negative offset, 40 - 200, marks a menu wider than it is high. The width then starts at
    // 160 and the height at 0, so the first step gives a client area of 168 x 8.
    EXPECT_EQ(params.SizeOffset, -160);
    EXPECT_EQ(params.Distance, 40);
    const auto plan = PlanMenuUnfoldOrSlide(params);
    // 40 divides evenly by 8, so the fifth step already has the full size and the closing frame
    // still follows it.
    ASSERT_EQ(plan.size(), 5u + 1u);
    EXPECT_EQ(plan[0].Bounds, (TRect{100, 50, 100 + 168 + 4, 50 + 8 + 4}));
}

TEST(MenuAnimationPlan, SlideRunsAtFullWidthInStepsOfSeventeen)
{
    const auto params
        = MakeMenuAnimationParams(maSlide, FinalRect(120, 200), 120, 200, false, false);
    const auto plan = PlanMenuUnfoldOrSlide(params);
    // 200 / 17 is 11 whole steps, reaching 187; the closing frame adds the last 13 rows.
    ASSERT_EQ(plan.size(), 11u + 1u);
    for (std::size_t i = 0; i + 1 < plan.size(); ++i) {
        EXPECT_EQ(plan[i].Bounds.Width(), 124) << i;
        EXPECT_EQ(plan[i].Bounds.Height(), Integer(i + 1) * 17 + 4) << i;
    }
}

TEST(MenuAnimationPlan, FlippedMenusKeepTheEdgeTheyOpenFrom)
{
    // Opened upward: the bottom edge stays and the top part of the image shows.
    auto plan = PlanMenuUnfoldOrSlide(
        MakeMenuAnimationParams(maSlide, FinalRect(120, 200), 120, 200, false, true));
    // The closing frame can stay in this loop: it shows the whole image at the final bounds, so
    // the same edges hold for it.
    for (const auto &frame : plan) {
        EXPECT_EQ(frame.Bounds.Bottom, FinalRect(120, 200).Bottom);
        EXPECT_EQ(frame.Source.Top, 0);
    }
    // Opened leftward: the right edge stays and the bottom-right part shows.
    plan = PlanMenuUnfoldOrSlide(
        MakeMenuAnimationParams(maUnfold, FinalRect(150, 300), 150, 300, true, false));
    for (const auto &frame : plan) {
        EXPECT_EQ(frame.Bounds.Right, FinalRect(150, 300).Right);
        EXPECT_EQ(frame.Bounds.Top, 50);
        EXPECT_EQ(frame.Source.Right, 150);
        EXPECT_EQ(frame.Source.Bottom, 300);
    }
}

TEST(MenuAnimationPlan, AnEmptyClientAreaGoesStraightToTheFinalBounds)
{
    const auto plan = PlanMenuUnfoldOrSlide(
        MakeMenuAnimationParams(maSlide, FinalRect(0, 0), 0, 0, false, false));
    // With no distance to cover there are no steps, yet the closing frame remains, so a plan still
    // ends at the final bounds.
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].Bounds, FinalRect(0, 0));
}

TEST(MenuAnimationPlan, FadeRisesFromTransparentToOpaqueOverTheDuration)
{
    const auto plan = PlanMenuFade(FinalRect(80, 60), 80, 60);
    // The extra frame is the transparent one shown at the start, before the first interval has
    // passed.
    ASSERT_EQ(plan.size(), std::size_t(MenuFadeDuration / Integer(MenuAnimationInterval)) + 1);
    EXPECT_EQ(plan.front().Opacity, 0);
    EXPECT_EQ(plan.back().Opacity, 255);
    for (std::size_t i = 1; i < plan.size(); ++i) {
        EXPECT_GT(plan[i].Opacity, plan[i - 1].Opacity);
        EXPECT_EQ(plan[i].Bounds, FinalRect(80, 60));
    }
}

// Plays a fade plan against the fake clock. Members are initialized in declaration order, so Plan
// has to stay above Player, whose initializer reads it, and the callback's Shown and Lasts are
// ready before Player exists.
class MenuAnimationPlayer : public ::testing::Test
{
protected:
    void Record(const TqxBarMenuAnimationFrame &AFrame, bool ALast)
    {
        Shown.push_back(AFrame);
        // Counting the last-frame flag, rather than storing it, lets the tests catch an end that
        // is reported twice.
        Lasts += ALast ? 1 : 0;
    }

    testing_support::TFakeClock Clock;
    std::vector<TqxBarMenuAnimationFrame> Shown;
    Integer Lasts = 0;
    TqxBarMenuAnimationPlan Plan = PlanMenuFade(FinalRect(80, 60), 80, 60);
    TqxBarMenuAnimationPlayer Player{
        Plan, [this](const TqxBarMenuAnimationFrame &f, bool last) { Record(f, last); }};
};

TEST_F(MenuAnimationPlayer, OneFrameAtStartThenOnePerTickUntilTheLast)
{
    Player.Start();
    EXPECT_TRUE(Player.IsAnimating());
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Opacity, 0);
    Clock.Advance(MenuAnimationInterval);
    EXPECT_EQ(Shown.size(), 2u);
    // The fade is over after its 150 ms.
    Clock.Advance(MenuFadeDuration);
    EXPECT_FALSE(Player.IsAnimating());
    EXPECT_EQ(Shown, Plan);
    EXPECT_EQ(Lasts, 1);
    // Time passing after the end must not bring another callback.
    Clock.Advance(100);
    EXPECT_EQ(Shown.size(), Plan.size());
}

TEST_F(MenuAnimationPlayer, ARealMouseMovementEndsAtTheFinalFrameAtOnce)
{
    Player.Start();
    Clock.Advance(2 * MenuAnimationInterval);
    // The pointer resting over the growing window reports where it is: nothing stops.
    Player.MouseMoved(TPoint{120, 70});
    Player.MouseMoved(TPoint{120, 70});
    EXPECT_TRUE(Player.IsAnimating());
    // Taken just before the move that counts, so the check below proves that the move skips the
    // remaining frames and adds only the closing one.
    const std::size_t before = Shown.size();
    Player.MouseMoved(TPoint{121, 70});
    EXPECT_FALSE(Player.IsAnimating());
    ASSERT_EQ(Shown.size(), before + 1);
    EXPECT_EQ(Shown.back(), Plan.back());
    EXPECT_EQ(Lasts, 1);
    // No tick follows a stop, and stopping again shows nothing more.
    Clock.Advance(200);
    Player.Stop();
    EXPECT_EQ(Shown.size(), before + 1);
}

TEST_F(MenuAnimationPlayer, MovesBeforeTheStartOrAfterTheEndAreIgnored)
{
    Player.MouseMoved(TPoint{1, 1});
    Player.MouseMoved(TPoint{2, 2});
    EXPECT_TRUE(Shown.empty());
    // The earlier points must not be kept as a reference: (3, 3) differs from (2, 2), but as the
    // first move since the start it does not end the animation.
    Player.Start();
    Player.MouseMoved(TPoint{3, 3});
    EXPECT_TRUE(Player.IsAnimating());
}

} // namespace

namespace {

TEST(MenuAnimationPlan, EachKindGetsItsPlanAndTheRestShowAtOnce)
{
    const TRect final = FinalRect(150, 300);
    EXPECT_EQ(PlanMenuAnimation(maUnfold, final, 150, 300, false, false).size(), 19u);
    // 17 whole steps of 17 reach 289 of the 300 rows, and the closing frame makes 18.
    EXPECT_EQ(PlanMenuAnimation(maSlide, final, 150, 300, false, false).size(), 300u / 17 + 1);
    EXPECT_EQ(PlanMenuAnimation(maFade, final, 150, 300, false, false).front().Opacity, 0);
    const auto none = PlanMenuAnimation(maNone, final, 150, 300, false, false);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].Bounds, final);
    EXPECT_EQ(none[0].Opacity, 255);
}

TEST(MenuAnimationPlan, AFrameShowsItsPartOfTheRenderedImage)
{
    // The image: top half red, bottom half blue; a sliding frame shows the bottom rows first.
    TTestSurface image(20, 40, RGB(255, 0, 0));
    const TRect bottom{0, 20, 20, 40};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(image.Dc(), &bottom, blue);
    DeleteObject(blue);
    TTestSurface client(20, 40, RGB(0, 255, 0));
    TqxBarMenuAnimationFrame frame;
    // Rows 25 to 40 are 15 rows, all from the blue half. They land at the client's top, filling
    // rows 0 to 14, while row 15 keeps the green it was created with.
    frame.Source = TRect{0, 25, 20, 40};
    DrawMenuAnimationFrame(client.Dc(), image.Dc(), frame);
    EXPECT_EQ(client.Color(5, 0), RGB(0, 0, 255));
    EXPECT_EQ(client.Color(5, 14), RGB(0, 0, 255));
    EXPECT_EQ(client.Color(5, 15), RGB(0, 255, 0));
}

} // namespace
