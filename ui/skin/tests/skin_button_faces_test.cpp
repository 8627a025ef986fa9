// The skinned button's faces on a skin of plain coloured blocks, where each face, frame and
// glyph cell shows as one colour: the frame animation, the focused face and its focus rectangle,
// the paint event, the bitmap glyph's cells, the faces of its own size, and the look without a
// skin.

#include "platform/fw/graphics/image_list.h"
#include "platform/win/window/input_simulation.h"
#include "testing/support/fake_clock.h"
#include "ui/skin/controls/skin_button.h"
#include "ui/skin/tests/skin_test_support.h"
#include "ui/skin/tests/skinned_form.h"

#include <memory>

using skin_test::SkinnedForm;

namespace {

/// Block (C, R) of the picture as the screen shows it.
std::uint32_t Shown(Integer C, Integer R)
{
    return skin_test::Rgb(skin_test::BlockColor(C, R));
}

/// A skin of one picture of 8 x 4 blocks of 20 pixels and a button whose normal face is block
/// (0, 0), its hot face block (1, 0), with the client rectangle 2,2,18,18, plus the given lines.
QByteArray BlocksSkin(const QList<QByteArray> &ButtonLines)
{
    TBitmap picture(1, 1, pf24bit);
    skin_test::PaintBlocks(picture, 8, 4, 20);
    QByteArray text = skin_test::Text({"[SKINCONTROLS]",
                                       "count=1",
                                       "0=button:button",
                                       "[button]",
                                       "pictureindex=0",
                                       "skinrect=0,0,20,20",
                                       "clientrect=2,2,18,18",
                                       "activeskinrect=20,0,40,20"});
    for (const QByteArray &line : ButtonLines) {
        text += line + "\r\n";
    }
    return skin_test::PictureSkin(picture, text);
}

class SkinButtonFacesTest : public SkinnedForm
{
protected:
    /// A button on the blocks skin with the further lines; one of W x H keeps its own size.
    TqsSkinButton *On(const QList<QByteArray> &Lines, Integer W = 0, Integer H = 0)
    {
        auto &stored = Stores.emplace_back(std::make_unique<TqsCompressedStoredSkin>(nullptr));
        stored->SetCompressedData(BlocksSkin(Lines));
        auto &skin = Skins.emplace_back(std::make_unique<TqsSkinData>(nullptr));
        skin->SetCompressedStoredSkin(stored.get());
        auto *b = Add<TqsSkinButton>(10, 10, W > 0 ? W : 20, H > 0 ? H : 20, false);
        b->SetCanFocused(false);
        b->SetUseSkinSize(W == 0);
        b->SetSkinData(skin.get());
        return b;
    }
    // The buttons go before the skins they use.
    ~SkinButtonFacesTest() override { Form.reset(); }

    std::uint32_t At(TqsSkinButton *B, Integer X, Integer Y)
    {
        return Painted(B)[std::size_t(Y * B->Width() + X)];
    }

    void Mouse(TqsSkinButton *B, UINT Msg)
    {
        ASSERT_TRUE(SimulateMouse(B->Handle(), Msg, TPoint{5, 5}));
    }

    testing_support::TFakeClock Clock;
    std::vector<std::unique_ptr<TqsCompressedStoredSkin>> Stores;
    std::vector<std::unique_ptr<TqsSkinData>> Skins;
};

/// A 4 x 4 glyph of one colour in an image list.
class OneGlyph
{
public:
    explicit OneGlyph(TColor Color)
    {
        Images.SetWidth(4);
        Images.SetHeight(4);
        TBitmap glyph(4, 4, pf24bit);
        glyph.Canvas()->Brush()->SetColor(Color);
        glyph.Canvas()->FillRect(TRect{0, 0, 4, 4});
        Images.Add(&glyph, nullptr);
    }
    TImageList Images{nullptr};
};

/// The top-left corner of the first pixel of the colour, row by row; (-1, -1) when none.
TPoint FirstOf(const std::vector<std::uint32_t> &Pixels, Integer W, std::uint32_t Color)
{
    for (std::size_t i = 0; i < Pixels.size(); ++i) {
        if (Pixels[i] == Color) {
            return TPoint{Integer(i) % W, Integer(i) / W};
        }
    }
    return TPoint{-1, -1};
}

} // namespace

TEST_F(SkinButtonFacesTest, TheFrameAnimationRunsForwardOnEnterAndBackOnLeave)
{
    struct Case
    {
        const char *Name;
        QByteArray Rect;
        std::uint32_t Frames[3];
    };
    const Case cases[] = {
        {"side by side", "animateskinrect=80,0,140,20", {Shown(4, 0), Shown(5, 0), Shown(6, 0)}},
        {"stacked", "animateskinrect=0,20,20,80", {Shown(0, 1), Shown(0, 2), Shown(0, 3)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *b = On({c.Rect, "framecount=3", "animateinterval=50"});
        Mouse(b, WM_MOUSEMOVE);
        ASSERT_TRUE(b->MouseIn());
        const std::vector<std::uint32_t> forward{
            c.Frames[0], c.Frames[1], c.Frames[2], Shown(1, 0), Shown(1, 0)};
        std::vector<std::uint32_t> seen;
        for (std::size_t i = 0; i < forward.size(); ++i) {
            seen.push_back(At(b, 10, 10));
            Clock.Advance(50);
        }
        EXPECT_EQ(seen, forward) << "after the last frame the hot face stays";

        ASSERT_TRUE(SimulateMouseLeave(b->Handle()));
        const std::vector<std::uint32_t> back{
            c.Frames[2], c.Frames[1], c.Frames[0], Shown(0, 0), Shown(0, 0)};
        seen.clear();
        for (std::size_t i = 0; i < back.size(); ++i) {
            seen.push_back(At(b, 10, 10));
            Clock.Advance(50);
        }
        EXPECT_EQ(seen, back) << "after the first frame the normal face stays";

        // A press stops the animation where it is.
        Mouse(b, WM_MOUSEMOVE);
        Mouse(b, WM_LBUTTONDOWN);
        Clock.Advance(50);
        EXPECT_EQ(At(b, 10, 10), Shown(1, 0)) << "the down face falls back to the hot one";
        Mouse(b, WM_LBUTTONUP);
        b->SetVisible(false);
    }
}

TEST_F(SkinButtonFacesTest, AFocusedButtonShowsItsFocusedFaceAndItsFocusRectangleWhenAsked)
{
    for (bool showFocus : {false, true}) {
        SCOPED_TRACE(showFocus ? "showfocus" : "no showfocus");
        auto *b = On({"focusedskinrect=60,0,80,20", showFocus ? "showfocus=1" : "showfocus=0"});
        EXPECT_EQ(At(b, 10, 10), Shown(0, 0));
        b->SetCanFocused(true);
        b->SetFocus();
        ASSERT_TRUE(b->Focused());
        const auto pixels = Painted(b);
        EXPECT_EQ(pixels[10 * 20 + 10], Shown(3, 0));
        // The focus rectangle runs along the client rectangle's edge: 2,2 .. 17,17.
        Integer marked = 0;
        for (Integer x = 2; x < 18; ++x) {
            marked += pixels[std::size_t(2 * 20 + x)] != Shown(3, 0) ? 1 : 0;
            marked += pixels[std::size_t(17 * 20 + x)] != Shown(3, 0) ? 1 : 0;
        }
        EXPECT_EQ(marked > 0, showFocus) << marked;
        EXPECT_EQ(pixels[1 * 20 + 10], Shown(3, 0)) << "nothing outside the client rectangle";
        b->SetVisible(false);
    }
}

TEST_F(SkinButtonFacesTest, EachStateShowsItsBitmapGlyphCell)
{
    // Four 6 x 6 cells, each with its key colour in its bottom-left pixel.
    const TColor cells[] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0};
    TBitmap glyph(24, 6, pf24bit);
    for (Integer n = 0; n < 4; ++n) {
        glyph.Canvas()->Brush()->SetColor(cells[n]);
        glyph.Canvas()->FillRect(TRect{n * 6, 0, n * 6 + 6, 6});
        glyph.Canvas()->SetPixels(n * 6, 5, 0xFF00FF);
    }
    auto *b = On({"downskinrect=40,0,60,20"});
    b->SetGlyph(&glyph);
    b->SetNumGlyphs(4);
    // The 6 x 6 glyph sits at 7,7 in the client rectangle, a pressed one at 8,8.
    const auto cellShown = [&] {
        const std::uint32_t c = At(b, 10, 10);
        for (Integer n = 0; n < 4; ++n) {
            if (c == skin_test::Rgb(cells[n])) {
                return n + 1;
            }
        }
        return 0;
    };
    EXPECT_EQ(cellShown(), 1) << "normal";
    Mouse(b, WM_MOUSEMOVE);
    Clock.Advance(200);
    EXPECT_EQ(cellShown(), 4) << "hot";
    Mouse(b, WM_LBUTTONDOWN);
    EXPECT_EQ(cellShown(), 3) << "pressed";
    EXPECT_EQ(At(b, 7, 7), Shown(2, 0)) << "the pressed glyph moves one pixel right and down";
    Mouse(b, WM_LBUTTONUP);
    ASSERT_TRUE(SimulateMouseLeave(b->Handle()));
    b->SetEnabled(false);
    EXPECT_EQ(cellShown(), 2) << "disabled";
}

TEST_F(SkinButtonFacesTest, ThePaintEventGetsTheSizedClientRectangleAndMayDrawTheContentItself)
{
    // A 40 x 40 button of its own size whose pressed face is 20 x 18: the glyph goes in the
    // pressed face's area, the event still gets the client rectangle sized from the skin.
    auto *b = On({"downskinrect=40,0,60,18"}, 40, 40);
    OneGlyph glyph(0x0000FF);
    b->SetImageList(&glyph.Images);
    b->SetImageIndex(0);
    Mouse(b, WM_MOUSEMOVE);
    Clock.Advance(200);
    Mouse(b, WM_LBUTTONDOWN);
    const auto drawn = Painted(b);
    ASSERT_NE(FirstOf(drawn, 40, skin_test::Rgb(0x0000FF)).X, -1);

    struct Call
    {
        TRect R;
        bool Down = false;
        bool MouseIn = false;
    };
    std::vector<Call> calls;
    bool keep = true;
    b->OnPaint = [&](TCanvas *, const TRect &R, bool ADown, bool AMouseIn, bool &DrawDefault) {
        calls.push_back(Call{R, ADown, AMouseIn});
        DrawDefault = keep;
    };
    EXPECT_EQ(Painted(b), drawn) << "the default content drawn after the event";
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().R, (TRect{2, 2, 38, 38}));
    EXPECT_TRUE(calls.back().Down);
    EXPECT_TRUE(calls.back().MouseIn);

    keep = false;
    EXPECT_EQ(FirstOf(Painted(b), 40, skin_test::Rgb(0x0000FF)).X, -1)
        << "the event took the content over";
    Mouse(b, WM_LBUTTONUP);
    b->OnPaint = nullptr;
    b->SetImageList(nullptr);
}

TEST_F(SkinButtonFacesTest, FacesOfItsOwnSizeFillTheButtonAndHoldTheirContent)
{
    // A 4 x 4 glyph centred in the content: X = centre - 2, Y = centre - 2, one pixel further
    // each way when pressed. The pressed face (20 x 18) is two rows lower than the skin's.
    struct Case
    {
        const char *Name;
        QList<QByteArray> Lines;
        Integer W, H;
        bool Pressed;
        TPoint Glyph;
    };
    const QByteArray down = "downskinrect=40,0,60,18";
    const QList<QByteArray> vertical{down, "lefttoppoint=2,2", "leftbottompoint=2,18"};
    const Case cases[] = {
        {"kind 0, stretched", {down}, 40, 40, false, TPoint{18, 18}},
        {"kind 0, stretched, pressed", {down}, 40, 40, true, TPoint{19, 20}},
        {"kind 3, nine slices", vertical, 20, 40, false, TPoint{8, 18}},
        {"kind 3, nine slices, pressed", vertical, 20, 40, true, TPoint{9, 20}},
    };
    const std::uint32_t glyphShown = skin_test::Rgb(0x0000FF);
    OneGlyph glyph(0x0000FF);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *b = On(c.Lines, c.W, c.H);
        b->SetImageList(&glyph.Images);
        b->SetImageIndex(0);
        EXPECT_EQ(b->ResizeKind(), c.Lines.size() == 1 ? 0 : 3);
        EXPECT_EQ(b->Width(), c.W);
        EXPECT_EQ(b->Height(), c.H);
        if (c.Pressed) {
            Mouse(b, WM_MOUSEMOVE);
            Clock.Advance(200);
            Mouse(b, WM_LBUTTONDOWN);
        }
        const auto pixels = Painted(b);
        EXPECT_EQ(FirstOf(pixels, c.W, glyphShown), c.Glyph);
        const std::uint32_t face = c.Pressed ? Shown(2, 0) : Shown(0, 0);
        EXPECT_EQ(pixels[std::size_t((c.H - 2) * c.W + c.W - 2)], face) << "the far corner";
        if (c.Pressed) {
            Mouse(b, WM_LBUTTONUP);
        }
        b->SetImageList(nullptr);
        b->SetVisible(false);
    }
}

TEST_F(SkinButtonFacesTest, WithoutASkinTheButtonShowsItsStateInItsColours)
{
    auto *b = Add<TqsSkinButton>(10, 10, 40, 20, false);
    b->SetCanFocused(false);
    const auto look = [&] {
        const auto pixels = Painted(b);
        return std::pair{pixels[0], pixels[std::size_t(5 * 40 + 5)]};
    };
    const std::uint32_t navy = skin_test::Rgb(0x800000);
    EXPECT_EQ(
        look(),
        std::pair(skin_test::Rgb(ColorToRGB(clBtnShadow)), skin_test::Rgb(ColorToRGB(clBtnFace))))
        << "idle";
    Mouse(b, WM_MOUSEMOVE);
    EXPECT_EQ(look(), std::pair(navy, skin_test::Rgb(RGB(182, 189, 210)))) << "hot";
    Mouse(b, WM_LBUTTONDOWN);
    EXPECT_EQ(look(), std::pair(navy, skin_test::Rgb(RGB(133, 146, 181)))) << "pressed";
    Mouse(b, WM_LBUTTONUP);
}
