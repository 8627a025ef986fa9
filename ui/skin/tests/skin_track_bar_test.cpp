#include "ui/skin/controls/skin_track_bar.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "ui/skin/tests/skinned_form.h"

#include <functional>

using skin_test::SkinnedForm;
using testing_support::RgbOf;

namespace {

/// The recording window's volume slider.
class SkinTrackBarTest : public SkinnedForm
{
protected:
    SkinTrackBarTest()
    {
        Bar = Add<TqsSkinTrackBar>(10, 10, 18, 193, false);
        Bar->SetMaxValue(65535);
        Bar->SetJumpWhenClick(true);
        Bar->SetDrawDefault(false);
        Bar->SetSkinDataName(QStringLiteral("trackbar"));
        Bar->SetSkinData(&Skin);
        Bar->SetValue(0);
        Bar->OnChange = [this](TObject *) { Events += 'C'; };
        Bar->OnLastChange = [this](TObject *) { Events += 'L'; };
        Bar->OnStartDragButton = [this](TObject *) { Events += 'S'; };
        Bar->Repaint();
    }

    void Mouse(UINT Msg, Integer Y)
    {
        ASSERT_TRUE(SimulateMouse(Bar->Handle(), Msg, TPoint{9, Y}));
    }
    /// The mouse row of the thumb's centre.
    Integer ThumbCentreY() { return Bar->ThumbRect().Top + Bar->ThumbRect().Height() / 2; }

    TqsSkinTrackBar *Bar = nullptr;
    std::string Events;
};

} // namespace

TEST_F(SkinTrackBarTest, TheRecordingSkinGivesAVerticalTrackWithItsTravel)
{
    EXPECT_EQ(Bar->ResizeKind(), 3);
    EXPECT_TRUE(Bar->Vertical());
    EXPECT_EQ(Bar->SizedTrackArea(), (TRect{0, 0, 18, 192}));
    EXPECT_EQ(Bar->ThumbMin(), 11);
    EXPECT_EQ(Bar->ThumbMax(), 181);
    EXPECT_EQ(Bar->ValueFromOffset(85), 32768); // 32767.5 goes to the even neighbour
    struct Case
    {
        Integer Offset, Value;
    };
    for (const Case c :
         {Case{0, 0}, Case{-4, 0}, Case{170, 65535}, Case{400, 65535}, Case{1, 386}}) {
        EXPECT_EQ(Bar->ValueFromOffset(c.Offset), c.Value) << "offset " << c.Offset;
    }
}

TEST_F(SkinTrackBarTest, TheThumbSitsAtTheValueAndTheTrackUnderIt)
{
    struct Case
    {
        Integer Value, ThumbTop;
    };
    // Top = 181 - Round(170 k) - 11.
    for (const Case c : {Case{0, 170}, Case{65535, 0}, Case{32768, 85}}) {
        Bar->SetValue(c.Value);
        const auto pixels = Painted(Bar);
        EXPECT_EQ(Bar->ThumbRect(), (TRect{0, c.ThumbTop, 18, c.ThumbTop + 23})) << c.Value;
        EXPECT_TRUE(ShowsSkin(pixels, 18, 0, c.ThumbTop, 18, 23, 120, 0)) << c.Value;
    }
    // Away from the thumb the track's fixed top shows.
    Bar->SetValue(0);
    EXPECT_TRUE(ShowsSkin(Painted(Bar), 18, 0, 0, 18, 9, 99, 0));
}

TEST_F(SkinTrackBarTest, DraggingMovesTheValueAndClampsAtTheEnds)
{
    const Integer y = ThumbCentreY();
    Mouse(WM_LBUTTONDOWN, y);
    EXPECT_TRUE(Bar->Dragging());
    EXPECT_EQ(Events, "S");
    // The thumb picture turns active while dragged.
    EXPECT_TRUE(ShowsSkin(Painted(Bar), 18, 0, Bar->ThumbRect().Top, 18, 23, 120, 26));
    Mouse(WM_MOUSEMOVE, y - 85);
    EXPECT_EQ(Bar->Value(), 32768);
    Mouse(WM_MOUSEMOVE, y - 500);
    EXPECT_EQ(Bar->Value(), 65535);
    Mouse(WM_MOUSEMOVE, y + 500);
    EXPECT_EQ(Bar->Value(), 0);
    Mouse(WM_LBUTTONUP, y + 500);
    EXPECT_EQ(Events, "SCCCL");
    EXPECT_FALSE(Bar->Dragging());
}

TEST_F(SkinTrackBarTest, APressWithoutMoveChangesNothing)
{
    Mouse(WM_LBUTTONDOWN, ThumbCentreY());
    Mouse(WM_LBUTTONUP, ThumbCentreY());
    EXPECT_EQ(Events, "SL");
    EXPECT_EQ(Bar->Value(), 0);
}

TEST_F(SkinTrackBarTest, AClickBesideTheThumbJumpsOnlyWhenAllowed)
{
    // Offset = 193 - Y - 11 - 0: Y 97 gives 85, the middle.
    Mouse(WM_LBUTTONDOWN, 97);
    Mouse(WM_LBUTTONUP, 97);
    EXPECT_EQ(Bar->Value(), 32768);
    EXPECT_EQ(Events, "C");

    Bar->SetJumpWhenClick(false);
    Mouse(WM_LBUTTONDOWN, 20);
    Mouse(WM_LBUTTONUP, 20);
    EXPECT_EQ(Bar->Value(), 32768);
}

TEST_F(SkinTrackBarTest, KeysAndWheelStepByOneOnlyWhenFocusable)
{
    Bar->SetValue(100);
    Events.clear();
    Bar->SetFocus();
    ASSERT_TRUE(SimulateKeyPress(Bar->Handle(), VK_UP));
    ASSERT_TRUE(SimulateMouseWheel(Bar->Handle(), TPoint{9, 9}, WHEEL_DELTA));
    EXPECT_EQ(Bar->Value(), 100);
    EXPECT_EQ(Events, "");

    Bar->SetCanFocused(true);
    Bar->SetFocus();
    ASSERT_TRUE(Bar->Focused());
    struct Case
    {
        Word Key;
        Integer Value;
    };
    for (const Case c :
         {Case{VK_UP, 101}, Case{VK_RIGHT, 102}, Case{VK_DOWN, 101}, Case{VK_LEFT, 100}}) {
        ASSERT_TRUE(SimulateKeyPress(Bar->Handle(), c.Key));
        EXPECT_EQ(Bar->Value(), c.Value) << c.Key;
    }
    ASSERT_TRUE(SimulateMouseWheel(Bar->Handle(), TPoint{9, 9}, WHEEL_DELTA));
    EXPECT_EQ(Bar->Value(), 101);
    ASSERT_TRUE(SimulateMouseWheel(Bar->Handle(), TPoint{9, 9}, -WHEEL_DELTA));
    EXPECT_EQ(Bar->Value(), 100);
    EXPECT_EQ(Events, "CLCLCLCLCLCL");
    // A step beyond the end still ends the interaction.
    Bar->SetValue(0);
    Events.clear();
    ASSERT_TRUE(SimulateKeyPress(Bar->Handle(), VK_DOWN));
    EXPECT_EQ(Events, "L");
}

TEST_F(SkinTrackBarTest, SetValueFiresOnlyOnAChange)
{
    Bar->SetValue(0);
    Bar->SetValue(-10);
    EXPECT_EQ(Events, "");
    Bar->SetValue(70000);
    EXPECT_EQ(Bar->Value(), 65535);
    EXPECT_EQ(Events, "C");
}

// The track bar shows a new value at once, before any paint pass, and leaves nothing to paint
// later; an unchanged value does nothing.
TEST_F(SkinTrackBarTest, AChangedValueIsShownAtOnce)
{
    const auto shown = [&] {
        HDC dc = GetDC(Bar->Handle());
        std::vector<std::uint32_t> pixels;
        for (Integer y = 0; y < Bar->Height(); ++y) {
            for (Integer x = 0; x < Bar->Width(); ++x) {
                pixels.push_back(skin_test::Rgb(GetPixel(dc, x, y)));
            }
        }
        ReleaseDC(Bar->Handle(), dc);
        return pixels;
    };
    TRect pending;
    ASSERT_FALSE(GetUpdateRect(Bar->Handle(), &pending, 0));
    for (const auto &[value, top] : {std::pair{65535, 0}, std::pair{32768, 85}}) {
        Bar->SetValue(value);
        EXPECT_TRUE(ShowsSkin(shown(), 18, 0, top, 18, 23, 120, 0)) << value;
        EXPECT_FALSE(GetUpdateRect(Bar->Handle(), &pending, 0)) << value;
    }
    const std::vector<std::uint32_t> before = shown();
    Events.clear();
    Bar->SetValue(32768);
    EXPECT_EQ(Events, "");
    EXPECT_FALSE(GetUpdateRect(Bar->Handle(), &pending, 0));
    EXPECT_EQ(shown(), before);
}

TEST_F(SkinTrackBarTest, WithoutASkinTheThumbShowsItsStateInItsColours)
{
    // 100 x 20, horizontal: track (2, 2, 98, 18), a 8 x 16 thumb travelling from 6 to 94.
    auto *plain = Add<TqsSkinTrackBar>(10, 10, 100, 20, false);
    plain->SetValue(50);
    const auto idle = Painted(plain);
    EXPECT_EQ(plain->ThumbRect(), (TRect{46, 2, 54, 18}));
    const std::uint32_t navy = 0x000080;
    struct Case
    {
        const char *State;
        std::function<void()> Enter;
        std::uint32_t Frame, Fill;
    };
    const Case cases[] = {
        {"idle", [] {}, RgbOf(clBtnShadow), RgbOf(clBtnFace)},
        {"focused but not focusable",
         [plain] { plain->SetFocus(); },
         RgbOf(clBtnShadow),
         RgbOf(clBtnFace)},
        {"focused",
         [plain] {
             plain->SetCanFocused(true);
             plain->SetFocus();
         },
         navy,
         0xB6BDD2},
        {"dragged",
         [plain] {
             ASSERT_TRUE(SimulateMouse(plain->Handle(), WM_LBUTTONDOWN, TPoint{50, 10}));
         },
         navy,
         0x8592B5},
    };
    for (const Case &c : cases) {
        c.Enter();
        const auto pixels = Painted(plain);
        EXPECT_EQ(pixels[std::size_t(2 * 100 + 46)], c.Frame) << c.State;
        EXPECT_EQ(pixels[std::size_t(10 * 100 + 50)], c.Fill) << c.State;
    }
    EXPECT_TRUE(plain->Dragging());
    // The groove: shadow above and left, highlight below and right.
    EXPECT_EQ(idle[std::size_t(9 * 100 + 20)], RgbOf(clBtnShadow));
    EXPECT_EQ(idle[std::size_t(10 * 100 + 20)], RgbOf(clBtnHighlight));
}
