/*
 * Drives a track bar through simulated mouse, wheel and key input and checks its value, its thumb
 * rectangle, the order of its events and the pixels it paints. The fixture holds one vertical bar
 * on the form's skin, whose handlers append a letter to Events: S for the start of a drag, C for a
 * change, L for the end of an interaction. Other tests add bars of their own, either without a
 * skin or on a small generated picture whose blocks each have a known colour, so that a pixel
 * tells which part of the skin was drawn there. Expected positions follow from one rule: the
 * thumb's centre travels between two limits, and the value is its share of that travel, counted
 * from the bottom on a vertical bar and from the left on a horizontal one.
 */
#include "ui/skin/controls/skin_track_bar.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "ui/skin/tests/skin_test_support.h"
#include "ui/skin/tests/skinned_form.h"

#include <cmath>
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
        // The bar is 18 x 193 and the skin's track 192 high. The handlers are attached after the
        // value is set, so the setup leaves Events empty.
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
        // Paints the bar now; AChangedValueIsShownAtOnce needs a start with no update region
        // pending.
        Bar->Repaint();
    }

    // Sends the message at column 9, the middle of the 18 pixel wide bar. The ASSERT ends this
    // helper, not the test.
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
    // The limits of the thumb's centre: 181 - 11 leaves a travel of 170 pixels for the values 0 to
    // 65535, or 385.5 per pixel.
    EXPECT_EQ(Bar->ThumbMin(), 11);
    EXPECT_EQ(Bar->ThumbMax(), 181);
    EXPECT_EQ(Bar->ValueFromOffset(85), 32768); // 32767.5 goes to the even neighbour
    struct Case
    {
        Integer Offset, Value;
    };
    // Offsets outside 0..170 are clamped to the ends. Offset 1 is worth 385.5, which is rounded to
    // 386.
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
    // Row 181, the centre at value 0. It is kept because the thumb moves away during the drag,
    // while the distances below count from the press.
    const Integer y = ThumbCentreY();
    Mouse(WM_LBUTTONDOWN, y);
    EXPECT_TRUE(Bar->Dragging());
    EXPECT_EQ(Events, "S");
    // The thumb picture turns active while dragged.
    EXPECT_TRUE(ShowsSkin(Painted(Bar), 18, 0, Bar->ThumbRect().Top, 18, 23, 120, 26));
    // 85 pixels up is half of the 170 pixel travel. The two moves of 500 pixels go past the ends
    // and stop at 65535 and 0.
    Mouse(WM_MOUSEMOVE, y - 85);
    EXPECT_EQ(Bar->Value(), 32768);
    Mouse(WM_MOUSEMOVE, y - 500);
    EXPECT_EQ(Bar->Value(), 65535);
    Mouse(WM_MOUSEMOVE, y + 500);
    EXPECT_EQ(Bar->Value(), 0);
    // Released where the last move went, so no further C comes before the L.
    Mouse(WM_LBUTTONUP, y + 500);
    EXPECT_EQ(Events, "SCCCL");
    EXPECT_FALSE(Bar->Dragging());
}

// A press on the thumb starts a drag even if nothing moves, so S and L come as a pair without a C
// between them.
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
    // A jump is no drag: neither S nor L is fired.
    EXPECT_EQ(Events, "C");

    Bar->SetJumpWhenClick(false);
    // The thumb now covers rows 85 to 107, so row 20 is beside it again, and the value has to
    // stay.
    Mouse(WM_LBUTTONDOWN, 20);
    Mouse(WM_LBUTTONUP, 20);
    EXPECT_EQ(Bar->Value(), 32768);
}

// Up and right add one, down and left take one away, and one wheel notch away from the user adds
// one on this vertical bar. While the bar can't take the focus, the same messages leave the value
// and Events alone.
TEST_F(SkinTrackBarTest, KeysAndWheelStepByOneOnlyWhenFocusable)
{
    Bar->SetValue(100);
    // Going from 0 to 100 fired a C that is not part of what is tested.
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
    // Six steps, four keys and two wheel notches, each firing C and then L.
    EXPECT_EQ(Events, "CLCLCLCLCLCL");
    // A step beyond the end still ends the interaction.
    Bar->SetValue(0);
    // Drops the C of the return from 100 to 0, so that the L seen below comes from the key alone.
    Events.clear();
    ASSERT_TRUE(SimulateKeyPress(Bar->Handle(), VK_DOWN));
    EXPECT_EQ(Events, "L");
}

TEST_F(SkinTrackBarTest, SetValueFiresOnlyOnAChange)
{
    Bar->SetValue(0);
    // -10 is clamped to 0 before it is compared with the current value, so it counts as no change.
    // 70000 becomes 65535, a real one. A value set by code fires C but no L.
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
    // Reads what the window shows right now, through its own DC, without asking for a paint.
    // Painted would not do here, as the point is what stands there before any paint.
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
    // Has to hold at the start, or an update region left from the setup would be taken for one
    // caused by SetValue.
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
    // The value 50 is half of the default range, so the centre is at 6 + 88 / 2 = 50 and the 8
    // pixel thumb covers columns 46 to 53.
    EXPECT_EQ(plain->ThumbRect(), (TRect{46, 2, 54, 18}));
    const std::uint32_t navy = 0x000080;
    struct Case
    {
        const char *State;
        std::function<void()> Enter;
        std::uint32_t Frame, Fill;
    };
    // The cases build on each other: all act on the same bar, and the dragged one still has the
    // focus given before it. Their order must stay.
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
        // Pixels lie row by row, 100 to a row: (46, 2) is the corner of the thumb's frame and (50,
        // 10) a point of its fill.
        EXPECT_EQ(pixels[std::size_t(2 * 100 + 46)], c.Frame) << c.State;
        EXPECT_EQ(pixels[std::size_t(10 * 100 + 50)], c.Fill) << c.State;
    }
    // The last case presses without releasing. This also catches a press that failed, since the
    // ASSERT in the lambda leaves just the lambda.
    EXPECT_TRUE(plain->Dragging());
    // The groove: shadow above and left, highlight below and right.
    EXPECT_EQ(idle[std::size_t(9 * 100 + 20)], RgbOf(clBtnShadow));
    // Column 20 is clear of the thumb, and rows 9 and 10 are the two lines of the groove.
    EXPECT_EQ(idle[std::size_t(10 * 100 + 20)], RgbOf(clBtnHighlight));
}

namespace {

// Turns a block's TColor, which has red in the low byte, into the form in which painted pixels are
// compared.
std::uint32_t BlockShown(Integer C, Integer R)
{
    return skin_test::Rgb(skin_test::BlockColor(C, R));
}

/// A track bar on a picture of 8 x 4 blocks of 10 pixels: the track is the first column of
/// blocks (vertical) or the last row's first four (horizontal), the active track the next ones,
/// and the 10 x 10 thumb block (4, 0) with its rows 3 to 6 in the key colour.
class BlocksTrackBar
{
public:
    BlocksTrackBar(TqsSkinTrackBar *B, bool Vertical, bool Active, const QList<QByteArray> &More)
        : Bar(B)
    {
        TBitmap picture(1, 1, pf24bit);
        skin_test::PaintBlocks(picture, 8, 4, 10);
        // Red and blue are equal in this colour, so it reads the same as a TColor and as a painted
        // pixel. Written as a decimal number it is the 16711935 of buttontransparentcolor.
        picture.Canvas()->Brush()->SetColor(0xFF00FF);
        picture.Canvas()->FillRect(TRect{40, 3, 50, 7});
        QList<QByteArray> lines{"[SKINCONTROLS]",
                                "count=1",
                                "0=trackbar:trackbar",
                                "[trackbar]",
                                "pictureindex=0",
                                "buttonrect=40,0,50,10",
                                "buttontransparentcolor=16711935"};
        if (Vertical) {
            // trackarea counts from the corner of skinrect, not of the picture: the horizontal
            // track starts at row 30 but its area at 0.
            lines += {"vertical=1", "skinrect=0,0,10,40", "trackarea=0,0,10,40"};
            if (Active) {
                lines += "activeskinrect=10,0,20,40";
            }
        } else {
            lines += {"vertical=0", "skinrect=0,30,40,40", "trackarea=0,0,40,10"};
            if (Active) {
                lines += "activeskinrect=40,30,80,40";
            }
        }
        QByteArray text;
        // More comes last and so falls into the [trackbar] section, the last one opened.
        for (const QByteArray &line : lines + More) {
            text += line + "\r\n";
        }
        Stored.SetCompressedData(skin_test::PictureSkin(picture, text));
        Skin.SetCompressedStoredSkin(&Stored);
        Bar->SetSkinDataName(QStringLiteral("trackbar"));
        Bar->SetSkinData(&Skin);
    }
    // The bar is not owned here and was made before this object. Detaching it keeps it from
    // pointing to Skin, which is destroyed next.
    ~BlocksTrackBar() { Bar->SetSkinData(nullptr); }

    TqsCompressedStoredSkin Stored{nullptr};
    TqsSkinData Skin{nullptr};
    TqsSkinTrackBar *Bar;
};

} // namespace

TEST_F(SkinTrackBarTest, TheActiveTrackLiesOnTheMinimumSideAndTheKeyColourShowsTheTrack)
{
    // Vertical 10 x 40 at 50: the thumb covers rows 15..24 around its centre row 20, its key
    // rows are 18..21 (looked at along column 5). Horizontal 40 x 10 at 25: the thumb covers
    // columns 8..17 around column 13 (looked at along row 4, all key colour in the thumb).
    struct Case
    {
        const char *Name;
        bool Vertical, Active, Transparent;
    };
    const Case cases[] = {
        {"vertical, active part", true, true, false},
        {"vertical, active part, see-through thumb", true, true, true},
        {"vertical, see-through thumb", true, false, true},
        {"horizontal, active part", false, true, false},
        {"horizontal, active part, see-through thumb", false, true, true},
        {"horizontal", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *bar = Add<TqsSkinTrackBar>(40, 10, c.Vertical ? 10 : 40, c.Vertical ? 40 : 10, false);
        BlocksTrackBar skin(bar,
                            c.Vertical,
                            c.Active,
                            {c.Transparent ? "buttontransparent=1" : "buttontransparent=0"});
        // The 10 pixel thumb leaves a travel of 30 from centre 5 to 35. Half of it puts the
        // vertical centre at row 20; a quarter is 7.5, rounded to 8, which puts the horizontal one
        // at column 13.
        bar->SetValue(c.Vertical ? 50 : 25);
        const Integer thumbFrom = c.Vertical ? 15 : 8;
        const Integer centre = c.Vertical ? 20 : 13;
        // The track's colour at p as if there were no thumb. The active part runs from the minimum
        // to the thumb's centre: below it on a vertical bar, left of it on a horizontal one. With
        // both active, row 25 is block (1, 2), column 12 is block (5, 3) and column 13 block (1,
        // 3).
        const auto track = [&](Integer p) {
            if (c.Vertical) {
                return c.Active && p >= centre ? BlockShown(1, p / 10) : BlockShown(0, p / 10);
            }
            return c.Active && p < centre ? BlockShown(4 + p / 10, 3) : BlockShown(p / 10, 3);
        };
        const auto pixels = Painted(bar);
        std::vector<std::uint32_t> shown, expected;
        for (Integer p = 0; p < 40; ++p) {
            shown.push_back(c.Vertical ? pixels[std::size_t(p * 10 + 5)]
                                       : pixels[std::size_t(4 * 40 + p)]);
            const bool inThumb = p >= thumbFrom && p < thumbFrom + 10;
            const bool key = !c.Vertical || (p >= thumbFrom + 3 && p < thumbFrom + 7);
            if (!inThumb) {
                expected.push_back(track(p));
            } else if (!key) {
                expected.push_back(BlockShown(4, 0));
            } else {
                // The see-through rows 18 to 21 straddle the centre, so with an active part they
                // show the plain track in 18 and 19 and the active one in 20 and 21.
                expected.push_back(c.Transparent ? track(p) : 0xFF00FF);
            }
        }
        EXPECT_EQ(shown, expected);
        // The next bar is put at the same place on the form.
        bar->SetVisible(false);
    }
}

TEST_F(SkinTrackBarTest, ABlendedTrackBarBlendsItsThumbWithTheTrackToo)
{
    // The thumb goes over the track at the control's opacity, and the whole over the form.
    auto *bar = Add<TqsSkinTrackBar>(40, 10, 10, 40, false);
    BlocksTrackBar skin(bar, true, false, {});
    bar->SetValue(50);
    bar->SetAlphaBlend(true);
    bar->SetAlphaBlendValue(200);
    // About 0.784, the share of the upper layer in both blends.
    const double a = 200 / 255.0;
    const std::uint32_t form = RgbOf(clBtnFace);
    const auto pixels = Painted(bar);
    const auto channel
        = [](std::uint32_t C, std::uint32_t Shift) { return double((C >> Shift) & 0xFF); };
    // Compares red, green and blue one by one. Two levels of difference are allowed, because
    // blending in whole numbers rounds where this calculation does not.
    const auto near
        = [&](std::uint32_t Shown, const std::function<double(std::uint32_t)> &Expected) {
              for (const std::uint32_t shift : {16u, 8u, 0u}) {
                  if (std::abs(channel(Shown, shift) - Expected(shift)) > 2.0) {
                      return false;
                  }
              }
              return true;
          };
    // Row 5: the track over the form.
    EXPECT_TRUE(near(pixels[5 * 10 + 5], [&](std::uint32_t s) {
        return channel(BlockShown(0, 0), s) * a + channel(form, s) * (1 - a);
    }));
    // Row 16: the thumb over the track (block (0, 1)), then over the form.
    EXPECT_TRUE(near(pixels[16 * 10 + 5], [&](std::uint32_t s) {
        const double thumb
            = channel(BlockShown(4, 0), s) * a + channel(BlockShown(0, 1), s) * (1 - a);
        return thumb * a + channel(form, s) * (1 - a);
    }));
    bar->SetVisible(false);
}

// A horizontal bar has its minimum at the left and turns the wheel the other way round from a
// vertical one: a turn away from the user moves it left.
TEST_F(SkinTrackBarTest, AHorizontalBarFollowsTheMouseAndTheWheelTheRightWay)
{
    // 100 x 20 without a skin: an 8 x 16 thumb travelling from 6 to 94, so with the range
    // 0..88 the value is the thumb's offset. At 44 the thumb covers columns 46..53.
    auto *bar = Add<TqsSkinTrackBar>(10, 10, 100, 20, false);
    ASSERT_FALSE(bar->Vertical());
    // With a travel of 88 pixels and a range of 88, one pixel is one value, so the expected
    // numbers can be read off the coordinates.
    bar->SetMaxValue(88);
    bar->SetJumpWhenClick(true);
    bar->SetCanFocused(true);
    const auto mouse = [bar](UINT Msg, Integer X) {
        return SimulateMouse(bar->Handle(), Msg, TPoint{X, 10});
    };
    const auto click
        = [&](Integer X) { return mouse(WM_LBUTTONDOWN, X) && mouse(WM_LBUTTONUP, X); };
    // Starts at column 50, the thumb's centre, so the value changes by the distance moved: to 70
    // gives 44 + 20 = 64.
    const auto drag = [&](Integer To) {
        return mouse(WM_LBUTTONDOWN, 50) && mouse(WM_MOUSEMOVE, To) && mouse(WM_LBUTTONUP, To);
    };
    const auto wheel = [bar](Integer Delta) {
        return SimulateMouseWheel(bar->Handle(), TPoint{50, 10}, Delta);
    };
    struct Case
    {
        const char *Name;
        std::function<bool()> Act;
        Integer Value;
    };
    const Case cases[] = {
        {"drag right", [&] { return drag(70); }, 64},
        {"drag left", [&] { return drag(30); }, 24},
        // Offset = X - 4 - 2: the thumb's centre lands under the click.
        {"click right of the thumb", [&] { return click(80); }, 74},
        {"click left of the thumb", [&] { return click(20); }, 14},
        {"wheel away from the user", [&] { return wheel(WHEEL_DELTA); }, 43},
        {"wheel toward the user", [&] { return wheel(-WHEEL_DELTA); }, 45},
    };
    for (const Case &c : cases) {
        // Each case starts from 44 again. The assertion on the thumb is what makes 50 a press on
        // it and 80 and 20 clicks beside it.
        bar->SetValue(44);
        bar->SetFocus();
        ASSERT_EQ(bar->ThumbRect(), (TRect{46, 2, 54, 18})) << c.Name;
        ASSERT_TRUE(c.Act()) << c.Name;
        EXPECT_EQ(bar->Value(), c.Value) << c.Name;
        EXPECT_FALSE(bar->Dragging()) << c.Name;
    }
}
