#include "effects/slider/image_slider.h"

#include "platform/fw/base_exception.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TImageSliderTest : public ::testing::Test
{
protected:
    TImageSliderTest()
    {
        Form.reset(new TForm(nullptr));
        Form->SetBounds(0, 0, 300, 200);
        Slider = new TImageSlider(Form.get());
        Slider->SetParent(Form.get());
        Slider->SetBounds(10, 10, 150, 40);
        Slider->OnChange = TNotifyEvent(this, &TImageSliderTest::SliderChange);
        Slider->OnChanged = TNotifyEvent(this, &TImageSliderTest::SliderChanged);
    }

    void SliderChange(TObject *) { ++Changes; }
    void SliderChanged(TObject *) { ++EndsOfAction; }

    void Show()
    {
        Form->Show();
        Slider->SetFocus();
    }

    /// The slider's pixel at (X, Y) once it has painted itself afresh.
    COLORREF Pixel(Integer X, Integer Y) const
    {
        HWND window = Slider->Handle();
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(window);
        const COLORREF color = GetPixel(dc, X, Y);
        ReleaseDC(window, dc);
        return color;
    }

    /// The x of the thumb's middle.
    Integer ThumbMiddle() const
    {
        return (Slider->ThumbRect().Left + Slider->ThumbRect().Right) / 2;
    }

    testing_support::TFakeClock Clock;
    std::unique_ptr<TForm, TObjectDeleter> Form;
    TImageSlider *Slider = nullptr;
    Integer Changes = 0;
    Integer EndsOfAction = 0;
};

TEST_F(TImageSliderTest, DefaultsGiveARulerOf138AndATravelOf118)
{
    EXPECT_EQ(Slider->Ruler()->Width(), 138);
    EXPECT_EQ(Slider->Ruler()->Height(), 8);
    EXPECT_EQ(Slider->ThumbRect().Right - Slider->ThumbRect().Left, 20);
    EXPECT_EQ(Slider->RulerLength(), 118);
    EXPECT_EQ(Slider->ValueToPosition(0), 6);
    EXPECT_EQ(Slider->ValueToPosition(100), 124);
    // 118 × 25 / 100 = 29.5 rounds to the even 30.
    EXPECT_EQ(Slider->ValueToPosition(50), 65);
    EXPECT_EQ(Slider->ValueToPosition(25), 6 + 30);
    EXPECT_EQ(Slider->PositionToValue(65), 50);
}

// The tick marks under a horizontal slider (the format dialogs' sliders show them): one at each
// step of the increment, taken in multiples until ticks are 4 pixels apart, long at both ends
// and short between, under the thumb's middle; a drawing handler replaces them.
TEST_F(TImageSliderTest, TicksMarkTheStepsLongAtTheEndsAndShortBetween)
{
    const COLORREF ink = ColorToRGB(clWindowText);
    const struct
    {
        const char *Name;
        Integer Increment;
        std::vector<Integer> Long, Short, None;
    } cases[] = {
        {"increment 10", 10, {0, 100}, {10, 50, 90}, {5, 55}},
        {"increment 1: every fourth value", 1, {0, 100}, {4, 8, 96}, {1, 2, 6}},
    };
    Show();
    const Integer top = Slider->PointsOrigin().Y;
    for (const auto &c : cases) {
        Slider->SetIncrement(c.Increment);
        const auto x = [&](Integer Value) {
            return Slider->ValueToPosition(Value)
                   + (Slider->ThumbRect().Right - Slider->ThumbRect().Left) / 2;
        };
        for (const Integer value : c.Long) {
            for (Integer dy = 0; dy < 5; ++dy) {
                EXPECT_EQ(Pixel(x(value), top + dy), ink)
                    << c.Name << " value " << value << " dy " << dy;
            }
            EXPECT_NE(Pixel(x(value), top + 5), ink) << c.Name << " value " << value;
        }
        for (const Integer value : c.Short) {
            for (Integer dy = 0; dy < 3; ++dy) {
                EXPECT_EQ(Pixel(x(value), top + dy), ink)
                    << c.Name << " value " << value << " dy " << dy;
            }
            EXPECT_NE(Pixel(x(value), top + 3), ink) << c.Name << " value " << value;
        }
        for (const Integer value : c.None) {
            EXPECT_NE(Pixel(x(value), top), ink) << c.Name << " value " << value;
        }
    }

    Integer drawn = 0;
    Slider->OnDrawPoints = [&](TObject *) { ++drawn; };
    const Integer zero
        = Slider->ValueToPosition(0) + (Slider->ThumbRect().Right - Slider->ThumbRect().Left) / 2;
    EXPECT_NE(Pixel(zero, top), ink) << "the handler draws instead";
    EXPECT_GT(drawn, 0);
    Slider->OnDrawPoints = TNotifyEvent();
    Slider->SetOptions(TSliderOptions{soSmooth});
    EXPECT_NE(Pixel(zero, top), ink) << "no ticks without the option";
}

TEST_F(TImageSliderTest, ValueIsClampedAndReportsOnlyRealChanges)
{
    Slider->SetValue(150);
    EXPECT_EQ(Slider->Value(), 100);
    EXPECT_EQ(Changes, 1);
    Slider->SetValue(150);
    EXPECT_EQ(Changes, 1);
    Slider->SetValue(-4);
    EXPECT_EQ(Slider->Value(), 0);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Slider->ThumbRect().Left, 6);
}

TEST_F(TImageSliderTest, RangeAndIncrementRules)
{
    Slider->SetMaxValue(5);
    EXPECT_EQ(Slider->Increment(), 5) << "the increment shrinks to the range";
    Slider->SetMinValue(5);
    EXPECT_EQ(Slider->MinValue(), 0) << "min >= max is ignored";
    Slider->SetRange(-20, 20);
    Slider->SetValue(30);
    EXPECT_EQ(Slider->Value(), 20);
    Slider->SetRange(0, 10);
    EXPECT_EQ(Slider->Value(), 10) << "a new range clamps the value";

    for (Integer bad : {0, -1, 11}) {
        try {
            Slider->SetIncrement(bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const Exception &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Value must be between 1 and 10"));
        }
    }
    Slider->SetIncrement(10);
    EXPECT_EQ(Slider->Increment(), 10);
}

TEST_F(TImageSliderTest, KeysStepToMultiplesOfTheIncrementCountedFromZero)
{
    Show();
    Slider->SetRange(-5, 100);
    Slider->SetValue(-5);
    struct TCase
    {
        Integer From;
        Word Key;
        Integer To;
    };
    const TCase cases[] = {
        {-5, VK_RIGHT, 0},
        {-5, VK_LEFT, -5}, // -10 lies outside the range: clamped to the minimum
        {37, VK_RIGHT, 40},
        {37, VK_LEFT, 30},
        {40, VK_LEFT, 30},
        {37, VK_HOME, -5},
        {37, VK_END, 100},
        {37, VK_UP, 37}, // a horizontal slider ignores up and down
    };
    for (const TCase &c : cases) {
        Slider->SetValue(c.From);
        const Integer ends = EndsOfAction;
        SimulateKeyPress(Slider->Handle(), c.Key);
        EXPECT_EQ(Slider->Value(), c.To) << c.From << " key " << c.Key;
        EXPECT_EQ(EndsOfAction, ends + (c.Key == VK_UP ? 0 : 1));
    }
    Slider->SetRange(-15, 100);
    Slider->SetValue(-5);
    SimulateKeyPress(Slider->Handle(), VK_LEFT);
    EXPECT_EQ(Slider->Value(), -10) << "from -5 a step down goes to -10, a multiple counted from 0";
}

TEST_F(TImageSliderTest, VerticalSliderHasItsMaximumAtTheTop)
{
    Slider->SetOrientation(soVertical);
    Slider->SetBounds(10, 10, 40, 150);
    Show();
    Slider->SetValue(100);
    const Integer top = Slider->ThumbRect().Top;
    Slider->SetValue(0);
    EXPECT_GT(Slider->ThumbRect().Top, top);
    SimulateKeyPress(Slider->Handle(), VK_UP);
    EXPECT_EQ(Slider->Value(), 10);
    SimulateKeyPress(Slider->Handle(), VK_DOWN);
    EXPECT_EQ(Slider->Value(), 0);
    EXPECT_EQ(Slider->PositionToValue(Slider->ValueToPosition(70)), 70);
}

TEST_F(TImageSliderTest, DraggingSnapsToMultiplesCountedFromTheMinimum)
{
    Slider->SetRange(-5, 95);
    Slider->SetOptions(TSliderOptions{soShowPoints});
    Show();
    const TPoint grip{ThumbMiddle(), Slider->ThumbRect().Top + 3};
    ASSERT_TRUE(SimulateMouse(Slider->Handle(), WM_LBUTTONDOWN, grip, MK_LBUTTON));
    EXPECT_TRUE(Slider->Dragging());
    SimulateMouse(Slider->Handle(), WM_MOUSEMOVE, TPoint{grip.X + 40, grip.Y}, MK_LBUTTON);
    const Integer dragged = Slider->Value();
    EXPECT_EQ((dragged + 5) % 10, 0) << dragged;
    EXPECT_GT(dragged, -5);
    EXPECT_EQ(Slider->ThumbRect().Left, Slider->ValueToPosition(dragged));
    EXPECT_EQ(EndsOfAction, 0);
    SimulateMouse(Slider->Handle(), WM_LBUTTONUP, TPoint{grip.X + 40, grip.Y});
    EXPECT_FALSE(Slider->Dragging());
    EXPECT_EQ(EndsOfAction, 1);
    // Dragging far past the end stops at the maximum.
    const TPoint again{ThumbMiddle(), grip.Y};
    SimulateMouse(Slider->Handle(), WM_LBUTTONDOWN, again, MK_LBUTTON);
    SimulateMouse(Slider->Handle(), WM_MOUSEMOVE, TPoint{again.X + 500, again.Y}, MK_LBUTTON);
    SimulateMouse(Slider->Handle(), WM_LBUTTONUP, TPoint{again.X + 500, again.Y});
    EXPECT_EQ(Slider->Value(), 95);
}

TEST_F(TImageSliderTest, PressBesideTheThumbRepeatsEvery400msUntilItPassesThePointer)
{
    Show();
    const TPoint beside{Slider->ValueToPosition(35) + 22, Slider->RulerPos().Y + 2};
    ASSERT_TRUE(SimulateMouse(Slider->Handle(), WM_LBUTTONDOWN, beside, MK_LBUTTON));
    EXPECT_TRUE(Slider->Repeating());
    EXPECT_EQ(Slider->Value(), 10) << "one step at once";
    Clock.Advance(399);
    EXPECT_EQ(Slider->Value(), 10);
    Clock.Advance(1);
    EXPECT_EQ(Slider->Value(), 20);
    Clock.Advance(400);
    EXPECT_EQ(Slider->Value(), 30);
    Clock.Advance(400);
    EXPECT_EQ(Slider->Value(), 40) << "the thumb reaches the pointer";
    Clock.Advance(2000);
    EXPECT_EQ(Slider->Value(), 40) << "and stops there";
    EXPECT_EQ(EndsOfAction, 0);
    SimulateMouse(Slider->Handle(), WM_LBUTTONUP, beside);
    EXPECT_FALSE(Slider->Repeating());
    EXPECT_EQ(EndsOfAction, 1);
    Clock.Advance(2000);
    EXPECT_EQ(Slider->Value(), 40);
}

TEST_F(TImageSliderTest, NoTravelAndShortPatternsNeverDivideByZero)
{
    // Narrower than the thumb: the thumb cannot travel, and every place means the minimum.
    Slider->SetBounds(10, 10, 20, 40);
    EXPECT_LE(Slider->RulerLength(), 0);
    EXPECT_EQ(Slider->PositionToValue(50), 0);
    Slider->SetValue(70);
    EXPECT_EQ(Slider->Value(), 70);
    Show();
    Form->Repaint();

    // A ruler pattern no longer than its two caps still builds a ruler of the full length.
    Slider->SetBounds(10, 10, 150, 40);
    TOwnedPtr<TBitmap> shortPattern(new TBitmap(3, 8));
    Slider->SetImage(siHRuler, shortPattern.get());
    EXPECT_TRUE(Slider->IsUserImage(siHRuler));
    EXPECT_EQ(Slider->Ruler()->Width(), 138);
    Slider->SetEdgeSize(5);
    EXPECT_EQ(Slider->EdgeSize(), 2) << "an edge of half the pattern or more is ignored";
    Form->Repaint();
}

/// A bitmap of the given size in one colour, with other colours over some of its rectangles.
TOwnedPtr<TBitmap> Filled(Integer AWidth,
                          Integer AHeight,
                          TColor AColor,
                          std::initializer_list<std::pair<TRect, TColor>> AParts = {})
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap(AWidth, AHeight, pf24bit));
    bitmap->Canvas()->Brush()->SetColor(AColor);
    bitmap->Canvas()->FillRect(TRect{0, 0, AWidth, AHeight});
    for (const auto &[rect, color] : AParts) {
        bitmap->Canvas()->Brush()->SetColor(color);
        bitmap->Canvas()->FillRect(rect);
    }
    return bitmap;
}

TEST_F(TImageSliderTest, TheThumbShowsItsPressedHalfWhileHeldOrDisabledOverTheBuiltRuler)
{
    // A thumb of two 10 by 12 halves, red (normal) and blue (pressed), and a ruler pattern 10
    // long whose two-pixel caps are green and whose middle is yellow.
    TOwnedPtr<TBitmap> thumb = Filled(20, 12, clRed, {{TRect{10, 0, 20, 12}, clBlue}});
    TOwnedPtr<TBitmap> pattern
        = Filled(10, 8, clYellow, {{TRect{0, 0, 2, 8}, clLime}, {TRect{8, 0, 10, 8}, clLime}});
    Slider->SetImage(siHThumb, thumb.get());
    Slider->SetImage(siHRuler, pattern.get());
    Slider->SetOptions(TSliderOptions{soThumbOpaque, soRulerOpaque});
    Show();
    // 150 wide: a ruler of 150 - 12 = 138 from x = 6; the thumb (12 high) is taller than the
    // ruler (8), so the thumb's top is at 6 and the ruler's at 6 + 2. Its travel is 138 - 10.
    Slider->SetValue(100);
    const Integer thumbLeft = 6 + 128;
    const Integer midY = 6 + 6;
    EXPECT_EQ(Pixel(thumbLeft + 5, midY), ColorToRGB(clRed));
    EXPECT_EQ(Pixel(6, 10), ColorToRGB(clLime)) << "the left cap";
    EXPECT_EQ(Pixel(7, 10), ColorToRGB(clLime));
    EXPECT_EQ(Pixel(8, 10), ColorToRGB(clYellow)) << "the middle repeated";
    EXPECT_EQ(Pixel(70, 10), ColorToRGB(clYellow));
    Slider->SetValue(0);
    EXPECT_EQ(Pixel(6 + 5, midY), ColorToRGB(clRed));
    EXPECT_EQ(Pixel(6 + 135, 10), ColorToRGB(clYellow));
    EXPECT_EQ(Pixel(6 + 136, 10), ColorToRGB(clLime)) << "the right cap ends the ruler";
    EXPECT_EQ(Pixel(6 + 137, 10), ColorToRGB(clLime));
    EXPECT_NE(Pixel(6 + 138, 10), ColorToRGB(clLime));

    // Held: the pressed half; let go: the normal one again.
    const TPoint grip{6 + 5, midY};
    ASSERT_TRUE(SimulateMouse(Slider->Handle(), WM_LBUTTONDOWN, grip, MK_LBUTTON));
    EXPECT_EQ(Pixel(6 + 5, midY), ColorToRGB(clBlue));
    SimulateMouse(Slider->Handle(), WM_LBUTTONUP, grip);
    EXPECT_EQ(Pixel(6 + 5, midY), ColorToRGB(clRed));
    // Disabled: the pressed half.
    Slider->SetEnabled(false);
    EXPECT_EQ(Pixel(6 + 5, midY), ColorToRGB(clBlue));
    EXPECT_EQ(Pixel(70, 10), ColorToRGB(clYellow));
}

TEST_F(TImageSliderTest, ABevelAndASingleThumbPictureLayTheSliderOutAgain)
{
    Slider->SetValue(50);
    Slider->SetBevelStyle(bvLowered);
    // The bevel takes a pixel on each side: a ruler of 150 - 2 - 12 = 136 from x = 7, and a
    // travel of 136 - 20 = 116, so 50 sits 58 pixels along.
    EXPECT_EQ(Slider->GetTrackRect(), (TRect{1, 1, 149, 39}));
    EXPECT_EQ(Slider->Ruler()->Width(), 136);
    EXPECT_EQ(Slider->RulerLength(), 116);
    EXPECT_EQ(Slider->ThumbRect().Left, 7 + 58);
    Show();
    EXPECT_EQ(Pixel(0, 20), ColorToRGB(clBtnShadow)) << "lowered: shadow on the left";
    EXPECT_EQ(Pixel(149, 20), ColorToRGB(clBtnHighlight)) << "and light on the right";
    Slider->SetBevelStyle(bvRaised);
    EXPECT_EQ(Pixel(0, 20), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(Pixel(149, 20), ColorToRGB(clBtnShadow));

    // One picture in the thumb image: the thumb is its whole width, 40, and travels 96.
    Slider->SetNumThumbStates(1);
    EXPECT_EQ(Slider->ThumbRect().Right - Slider->ThumbRect().Left, 40);
    EXPECT_EQ(Slider->RulerLength(), 96);
    EXPECT_EQ(Slider->ThumbRect().Left, 7 + 48);
    Slider->SetBevelStyle(bvNone);
    EXPECT_EQ(Slider->Ruler()->Width(), 138);
    EXPECT_EQ(Slider->ThumbRect().Left, 6 + 49);
    EXPECT_EQ(Slider->Value(), 50);
    EXPECT_EQ(Changes, 1) << "only the first setting of the value";
}

// The default pictures mark what is not theirs with magenta in their lower-left pixel: the rows
// above and below the groove and the thumb's corners. Unless a picture is drawn opaque, the
// slider's own colour shows there.
TEST_F(TImageSliderTest, TheDefaultPicturesLeaveTheirKeyColourOutUnlessOpaque)
{
    const COLORREF key = RGB(255, 0, 255);
    struct TCase
    {
        const char *Name;
        TSliderOptions Options;
        bool RulerKeyShows;
        bool ThumbKeyShows;
    };
    const TCase cases[] = {
        {"the defaults", {soShowFocus, soShowPoints, soSmooth}, false, false},
        {"an opaque ruler", {soSmooth, soRulerOpaque}, true, false},
        {"an opaque thumb", {soSmooth, soThumbOpaque}, false, true},
        {"both opaque", {soRulerOpaque, soThumbOpaque}, true, true},
    };
    Show();
    const COLORREF face = ColorToRGB(Slider->Color());
    for (const TCase &c : cases) {
        Slider->SetOptions(c.Options);
        // The ruler's first row is a key row; its middle lies well clear of the thumb.
        const TPoint ruler{Slider->RulerPos().X + 60, Slider->RulerPos().Y};
        const TPoint corner{Slider->ThumbRect().Left, Slider->ThumbRect().Top};
        EXPECT_EQ(Pixel(ruler.X, ruler.Y), c.RulerKeyShows ? key : face) << c.Name;
        EXPECT_EQ(Pixel(corner.X, corner.Y), c.ThumbKeyShows ? key : face) << c.Name;
        // The groove itself is drawn either way.
        EXPECT_NE(Pixel(ruler.X, ruler.Y + 3), face) << c.Name;
    }
}

// The focus frame is the only sign of which slider the arrow keys move: a dotted frame 2 pixels
// inside the track, drawn only while the slider has the focus and asks for the frame.
TEST_F(TImageSliderTest, TheFocusFrameFollowsTheFocusInsideTheTrack)
{
    auto *other = new TImageSlider(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(10, 100, 150, 40);
    Show();
    const COLORREF face = ColorToRGB(Slider->Color());
    // How many pixels of the column at X, between the frame's top and bottom, are not the face.
    const auto marked = [&](Integer X) {
        const TRect track = Slider->GetTrackRect();
        Integer count = 0;
        for (Integer y = track.Top + 2; y < track.Bottom - 2; ++y) {
            count += Pixel(X, y) != face ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(marked(2), 0) << "focused with the default options";
    EXPECT_GT(marked(147), 0) << "its right edge";
    EXPECT_EQ(marked(1), 0) << "nothing outside it";

    other->SetFocus();
    EXPECT_EQ(marked(2), 0) << "the focus moved away";
    Slider->SetFocus();
    EXPECT_GT(marked(2), 0) << "and came back";

    Slider->SetOptions(TSliderOptions{soSmooth});
    EXPECT_EQ(marked(2), 0) << "focused, without the option";

    Slider->SetOptions(TSliderOptions{soShowFocus});
    Slider->SetBevelStyle(bvLowered);
    EXPECT_EQ(marked(2), 0) << "the bevel moves the track, and the frame with it";
    EXPECT_GT(marked(3), 0);
    EXPECT_GT(marked(146), 0);
}

TEST_F(TImageSliderTest, ResettingAnImageDropsItsOpaqueOption)
{
    Slider->SetOptions(TSliderOptions{soThumbOpaque, soRulerOpaque, soSmooth});
    TOwnedPtr<TBitmap> thumb(new TBitmap(30, 10));
    Slider->SetImage(siHThumb, thumb.get());
    EXPECT_EQ(Slider->ThumbRect().Right - Slider->ThumbRect().Left, 15);
    Slider->SetImage(siHThumb, nullptr);
    EXPECT_FALSE(Slider->IsUserImage(siHThumb));
    EXPECT_EQ(Slider->Options(), (TSliderOptions{soRulerOpaque, soSmooth}));
    EXPECT_EQ(Slider->ThumbRect().Right - Slider->ThumbRect().Left, 20);
    Slider->SetImage(siHRuler, nullptr);
    EXPECT_EQ(Slider->Options(), (TSliderOptions{soSmooth}));
}

} // namespace
