#include "ui/skin/controls/skin_button.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "testing/support/fake_clock.h"
#include "ui/skin/tests/skin_test_support.h"
#include "ui/skin/tests/skinned_form.h"

#include <algorithm>
#include <functional>

using skin_test::SkinnedForm;

namespace {

class SkinButtonTest : public SkinnedForm
{
protected:
    SkinButtonTest()
    {
        Button = Add<TqsSkinButton>(10, 10, 87, 30, false);
        Button->SetUseSkinSize(false);
        Button->SetSkinData(&Skin);
        Button->OnClick = [this](TObject *) { ++Clicks; };
    }

    void Mouse(TqsSkinButton *B, UINT Msg, TPoint At)
    {
        ASSERT_TRUE(SimulateMouse(B->Handle(), Msg, At));
    }
    void Press(TqsSkinButton *B) { Mouse(B, WM_LBUTTONDOWN, TPoint{5, 5}); }
    void Release(TqsSkinButton *B, TPoint At = TPoint{5, 5}) { Mouse(B, WM_LBUTTONUP, At); }

    /// Whether the painted button shows the face at (FX, FY) of the skin picture in its corner
    /// (the 3 x 5 top-left part that never stretches and carries no content).
    bool ShowsFace(TqsSkinButton *B, Integer FX, Integer FY)
    {
        return ShowsSkin(Painted(B), B->Width(), 0, 0, 3, 5, FX, FY);
    }

    testing_support::TFakeClock Clock;
    TqsSkinButton *Button = nullptr;
    Integer Clicks = 0;
};

} // namespace

TEST_F(SkinButtonTest, TheRecordingSkinMakesAHorizontalFreeSizeButton)
{
    EXPECT_EQ(Button->ResizeKind(), 2);
    EXPECT_EQ(Button->Width(), 87);
    EXPECT_EQ(Button->Height(), 30);
    Button->Repaint();
    EXPECT_EQ(Button->SizedClientRect(), (TRect{3, 5, 84, 26}));

    // With the skin's size the height follows the face.
    auto *sized = Add<TqsSkinButton>(10, 50, 87, 40);
    EXPECT_EQ(sized->Height(), 29);
    EXPECT_EQ(sized->Width(), 87);
}

TEST_F(SkinButtonTest, AFaceOfItsOwnSizeKeepsTheGlyphInsideItsOwnClientArea)
{
    // Our pressed face is one pixel narrower than the others (48 against 49), so on an 87-wide
    // button its client area ends at 85 where the others end at 84; the pressed glyph also
    // shifts one pixel right and down.
    constexpr TColor GlyphColor = 0x12AB34;
    TImageList images(nullptr);
    images.SetWidth(24);
    images.SetHeight(24);
    TBitmap glyph(24, 24, pf24bit);
    glyph.Canvas()->Brush()->SetColor(GlyphColor);
    glyph.Canvas()->FillRect(TRect{0, 0, 24, 24});
    images.Add(&glyph, nullptr);
    Button->SetImageList(&images);
    Button->SetImageIndex(0);
    const auto glyphLeft = [&] {
        const auto pixels = Painted(Button);
        const std::size_t row = std::size_t(15 * Button->Width());
        for (Integer x = 0; x < Button->Width(); ++x) {
            if (pixels[row + std::size_t(x)] == skin_test::Rgb(GlyphColor)) {
                return x;
            }
        }
        return Integer(-1);
    };

    struct Case
    {
        const char *Name;
        TButtonLayout Layout;
        Integer Margin;
        bool Pressed;
        Integer GlyphLeft;
    };
    const Case cases[] = {
        {"centred", blGlyphLeft, -1, false, 3 + 81 / 2 - 25 / 2},
        {"centred, pressed", blGlyphLeft, -1, true, 3 + 82 / 2 - 25 / 2 + 1},
        {"right", blGlyphRight, 4, false, 84 - 4 - 24},
        {"right, pressed", blGlyphRight, 4, true, 85 - 4 - 24 + 1},
    };
    for (const Case &c : cases) {
        Button->SetLayout(c.Layout);
        Button->SetMargin(c.Margin);
        if (c.Pressed) {
            Press(Button);
            ASSERT_TRUE(ShowsFace(Button, 44, 30)) << c.Name;
        }
        EXPECT_EQ(glyphLeft(), c.GlyphLeft) << c.Name;
        if (c.Pressed) {
            Release(Button);
            ASSERT_TRUE(SimulateMouseLeave(Button->Handle()));
            Clock.Advance(200);
        }
    }
    Button->SetImageList(nullptr);
}

TEST_F(SkinButtonTest, EachStateShowsItsFace)
{
    // Faces of the recording skin: normal 44,78; hot 44,0; down and disabled 44,30.
    EXPECT_TRUE(ShowsFace(Button, 44, 78));
    Mouse(Button, WM_MOUSEMOVE, TPoint{5, 5});
    ASSERT_TRUE(Button->MouseIn());
    Clock.Advance(200);
    EXPECT_TRUE(ShowsFace(Button, 44, 0));
    Press(Button);
    EXPECT_TRUE(ShowsFace(Button, 44, 30));
    Release(Button);
    Button->SetEnabled(false);
    EXPECT_TRUE(ShowsFace(Button, 44, 30));
}

TEST_F(SkinButtonTest, OurFacesAreRoundedOnThePanelWithABorderOnEachSide)
{
    // Faces are drawn opaque, so their corners carry the colour of the recording window's panel
    // and the skin's transparent colour must show nowhere.
    constexpr std::uint32_t Panel = 0x346EA7;
    constexpr std::uint32_t Key = 0xFF00FF;
    const auto look = [&](const char *State) {
        const auto pixels = Painted(Button);
        const Integer w = Button->Width();
        const Integer h = Button->Height();
        const auto at = [&](Integer x, Integer y) { return pixels[std::size_t(y * w + x)]; };
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), Key), 0) << State;
        for (const TPoint corner :
             {TPoint{0, 0}, TPoint{w - 1, 0}, TPoint{0, h - 1}, TPoint{w - 1, h - 1}}) {
            EXPECT_EQ(at(corner.X, corner.Y), Panel)
                << State << " at " << corner.X << "," << corner.Y;
        }
        EXPECT_NE(at(0, h / 2), Panel) << State;
        EXPECT_EQ(at(w - 1, h / 2), at(0, h / 2)) << State << ": the right border";
    };
    look("normal");
    Mouse(Button, WM_MOUSEMOVE, TPoint{5, 5});
    Clock.Advance(200);
    look("hot");
    Press(Button);
    look("pressed");
    Release(Button);
    Button->SetEnabled(false);
    look("disabled");
}

TEST_F(SkinButtonTest, ADisabledAndReEnabledButtonForgetsThePointerAndItsMorph)
{
    // Record and Pause are disabled and enabled again while the pointer may rest elsewhere.
    Button->SetCanFocused(false);
    Mouse(Button, WM_MOUSEMOVE, TPoint{5, 5});
    for (int i = 0; i < 7; ++i) {
        Clock.Advance(20);
    }
    ASSERT_TRUE(Button->MouseIn());
    ASSERT_EQ(Button->MorphFactor(), 1.0);
    Button->SetEnabled(false);
    Button->SetEnabled(true);
    EXPECT_FALSE(Button->MouseIn());
    EXPECT_EQ(Button->MorphFactor(), 0.0);
    EXPECT_FALSE(Button->MorphTimerRunning());
    EXPECT_TRUE(ShowsFace(Button, 44, 78)) << "the normal face";
}

TEST_F(SkinButtonTest, MorphStepsAFifthEveryTwentyMilliseconds)
{
    Button->SetCanFocused(false);
    Mouse(Button, WM_MOUSEMOVE, TPoint{5, 5});
    ASSERT_TRUE(Button->MorphTimerRunning());
    std::vector<double> factors;
    for (int i = 0; i < 7; ++i) {
        Clock.Advance(20);
        factors.push_back(Button->MorphFactor());
    }
    // The sum of fifths may fall just short of 1 and take one more step.
    ASSERT_GE(factors.size(), 4u);
    EXPECT_NEAR(factors[0], 0.2, 1e-9);
    EXPECT_NEAR(factors[1], 0.4, 1e-9);
    EXPECT_NEAR(factors[3], 0.8, 1e-9);
    EXPECT_EQ(factors.back(), 1.0);
    EXPECT_FALSE(Button->MorphTimerRunning());

    // Half-way the face is the blend of the normal and the hot face.
    ASSERT_TRUE(SimulateMouseLeave(Button->Handle()));
    Clock.Advance(60);
    const double k = Button->MorphFactor();
    ASSERT_GT(k, 0.0);
    ASSERT_LT(k, 1.0);
    const auto pixels = Painted(Button);
    const std::uint32_t normal = SkinPixel(44, 78);
    const std::uint32_t hot = SkinPixel(44, 0);
    for (int shift : {16, 8, 0}) {
        const double n = (normal >> shift) & 0xFF;
        const double h = (hot >> shift) & 0xFF;
        EXPECT_NEAR(double((pixels[0] >> shift) & 0xFF), n + (h - n) * k, 1.0);
    }
}

TEST_F(SkinButtonTest, ClicksComeOnReleaseInsideOnly)
{
    Press(Button);
    EXPECT_TRUE(Button->Down());
    EXPECT_EQ(Clicks, 0);
    Release(Button);
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(Button->Down());

    Press(Button);
    Mouse(Button, WM_MOUSEMOVE, TPoint{200, 5});
    Release(Button, TPoint{200, 5});
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(Button->Down());
}

TEST_F(SkinButtonTest, AnActionRunsOnceEvenWhenItsHandlerIsTheButtonsToo)
{
    TAction action(nullptr);
    Integer runs = 0;
    action.OnExecute = [&runs](TObject *) { ++runs; };
    Button->SetAction(&action);
    Button->OnClick = action.OnExecute;
    Button->ExecuteClick();
    EXPECT_EQ(runs, 1);

    Button->OnClick = [this](TObject *) { ++Clicks; };
    Button->ExecuteClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Clicks, 1);
}

TEST_F(SkinButtonTest, ModalResultReachesTheFormOnlyWhenFocusable)
{
    Button->SetModalResult(mrOk);
    Button->SetCanFocused(false);
    Button->ExecuteClick();
    EXPECT_EQ(Form->ModalResult(), mrNone);
    Button->SetCanFocused(true);
    Button->ExecuteClick();
    EXPECT_EQ(Form->ModalResult(), mrOk);
}

TEST_F(SkinButtonTest, GroupButtonsReleaseEachOther)
{
    auto *other = Add<TqsSkinButton>(10, 50, 87, 30);
    for (bool allUp : {false, true}) {
        SCOPED_TRACE(allUp ? "AllowAllUp" : "not AllowAllUp");
        for (TqsSkinButton *b : {Button, other}) {
            b->SetDown(false);
            b->SetGroupIndex(1);
            b->SetAllowAllUp(allUp);
        }
        Press(Button);
        Release(Button);
        EXPECT_TRUE(Button->Down());
        Press(other);
        Release(other);
        EXPECT_TRUE(other->Down());
        EXPECT_EQ(Button->Down(), allUp);
        // Pressing a down button again releases it only with AllowAllUp.
        Press(other);
        Release(other);
        EXPECT_EQ(other->Down(), !allUp);
    }
}

TEST_F(SkinButtonTest, HeldRepeatButtonClicksAfterHalfASecondThenEveryInterval)
{
    struct Case
    {
        Integer Interval;
        std::vector<Int64> Clicks; // ms after the press, held for 990 ms
    };
    const Case cases[] = {{100, {600, 700, 800, 900}}, {500, {}}, {200, {700, 900}}};
    for (const Case &c : cases) {
        Button->SetRepeatMode(true);
        Button->SetRepeatInterval(c.Interval);
        std::vector<Int64> at;
        const Int64 start = GetTickCount64();
        Button->OnClick = [&](TObject *) { at.push_back(GetTickCount64() - start); };
        Press(Button);
        Clock.Advance(990);
        EXPECT_EQ(at, c.Clicks) << "interval " << c.Interval;
        Release(Button);
        EXPECT_EQ(at.size(), c.Clicks.size() + 1) << "interval " << c.Interval;
        EXPECT_FALSE(Button->RepeatTimerRunning());
    }
}

TEST_F(SkinButtonTest, CaptionColoursByFaceWithTheGreyFallback)
{
    // Our skin's disabled colour differs from the normal one.
    Button->SetEnabled(false);
    Button->Repaint();
    EXPECT_EQ(Button->FaceFontColor(false, false), TColor(16776959));

    // A skin whose disabled colour equals the normal one draws disabled captions grey.
    QByteArray raw = skin_test::Inflate(RecordingSkinCompressedData());
    raw.replace("disabledfontcolor=16776959", "disabledfontcolor=16777215");
    TqsCompressedStoredSkin stored(nullptr);
    stored.SetCompressedData(skin_test::Compress(raw));
    TqsSkinData skin(nullptr);
    skin.SetCompressedStoredSkin(&stored);
    Button->SetSkinData(&skin);
    Button->Repaint();
    EXPECT_EQ(Button->FaceFontColor(false, false), clGray);
    Button->SetEnabled(true);
    EXPECT_EQ(Button->FaceFontColor(false, false), TColor(16777215));
    Button->SetSkinData(nullptr);
}

TEST_F(SkinButtonTest, DefaultsAndIgnoredValues)
{
    TqsSkinButton b(nullptr);
    EXPECT_EQ(b.Spacing(), 1);
    b.SetSpacing(4);
    EXPECT_FALSE(b.IsSpacingStored());
    b.SetMargin(8);
    b.SetMargin(-2);
    EXPECT_EQ(b.Margin(), 8);
    b.SetGroupIndex(2);
    EXPECT_FALSE(b.CanFocused());
    EXPECT_FALSE(b.TabStop());
}

TEST_F(SkinButtonTest, TheCaptionIsDrawnInTheSkinsFontColourWithoutABackground)
{
    const auto bare = Painted(Button);
    Button->SetCaption(QStringLiteral("Record"));
    const auto captioned = Painted(Button);
    Integer changed = 0;
    Integer notWhite = 0;
    for (std::size_t i = 0; i < bare.size(); ++i) {
        if (bare[i] != captioned[i]) {
            ++changed;
            notWhite += captioned[i] != 0xFFFFFFu ? 1 : 0;
        }
    }
    EXPECT_EQ(notWhite, 0);
    EXPECT_GT(changed, 20);
}

TEST_F(SkinButtonTest, TheKeyboardPressesClicksAndPicksTheDefaultAndCancelButtons)
{
    Button->SetCaption(QStringLiteral("&Record"));
    auto *ok = Add<TqsSkinButton>(110, 10, 87, 30);
    ok->SetDefault(true);
    auto *cancel = Add<TqsSkinButton>(110, 50, 87, 30);
    cancel->SetCancel(true);
    auto *edit = new TEdit(Form.get());
    edit->SetParent(Form.get());
    edit->SetBounds(10, 100, 80, 20);
    Integer okClicks = 0;
    Integer cancelClicks = 0;
    ok->OnClick = [&okClicks](TObject *) { ++okClicks; };
    cancel->OnClick = [&cancelClicks](TObject *) { ++cancelClicks; };
    TApplicationForms::Install();
    // Keys as the user types them: through the queue, where the form sees them first.
    auto type = [](TWinControl *AControl, Word AKey, bool ADown) {
        SimulateKey(AControl->Handle(), AKey, ADown, TInputDelivery::Post);
        Application->ProcessMessages();
    };

    struct TCase
    {
        const char *Name;
        TWinControl *Focus;
        std::function<void()> Keys;
        Integer Clicks;
        Integer Ok;
        Integer Cancel;
    };
    const TCase cases[] = {
        {"Enter on the button",
         Button,
         [&] {
             type(Button, VK_RETURN, true);
             type(Button, VK_RETURN, false);
         },
         1,
         0,
         0},
        {"Enter in an edit",
         edit,
         [&] {
             type(edit, VK_RETURN, true);
             type(edit, VK_RETURN, false);
         },
         0,
         1,
         0},
        {"Escape",
         edit,
         [&] {
             type(edit, VK_ESCAPE, true);
             type(edit, VK_ESCAPE, false);
         },
         0,
         0,
         1},
        {"the accelerator",
         ok,
         [&] {
             type(ok, 'R', true);
             type(ok, 'R', false);
         },
         1,
         0,
         0},
    };
    for (const TCase &c : cases) {
        Clicks = okClicks = cancelClicks = 0;
        c.Focus->SetFocus();
        c.Keys();
        EXPECT_EQ(Clicks, c.Clicks) << c.Name;
        EXPECT_EQ(okClicks, c.Ok) << c.Name;
        EXPECT_EQ(cancelClicks, c.Cancel) << c.Name;
    }
    EXPECT_TRUE(Button->Focused()) << "the accelerator focuses its button";

    // Space holds the button down and clicks when it comes up.
    Clicks = 0;
    type(Button, VK_SPACE, true);
    EXPECT_TRUE(Button->Down());
    EXPECT_EQ(Clicks, 0);
    type(Button, VK_SPACE, false);
    EXPECT_FALSE(Button->Down());
    EXPECT_EQ(Clicks, 1);
}

TEST_F(SkinButtonTest, ABecomingDefaultButtonTakesEnterWithoutAFocusChange)
{
    auto *ok = Add<TqsSkinButton>(110, 10, 87, 30);
    auto *edit = new TEdit(Form.get());
    edit->SetParent(Form.get());
    edit->SetBounds(10, 100, 80, 20);
    Integer okClicks = 0;
    ok->OnClick = [&okClicks](TObject *) { ++okClicks; };
    TApplicationForms::Install();
    auto enter = [edit] {
        SimulateKey(edit->Handle(), VK_RETURN, true, TInputDelivery::Post);
        Application->ProcessMessages();
        SimulateKey(edit->Handle(), VK_RETURN, false, TInputDelivery::Post);
        Application->ProcessMessages();
    };
    edit->SetFocus();

    // The focus stays in the edit: the button hears of it from the form at once, and shows
    // itself as the one Enter clicks.
    ok->SetDefault(true);
    EXPECT_TRUE(ok->MouseIn());
    enter();
    EXPECT_EQ(okClicks, 1);

    ok->SetDefault(false);
    enter();
    EXPECT_EQ(okClicks, 1);
    EXPECT_TRUE(edit->Focused());

    // A button made default before it has a window takes Enter once it has one.
    auto *late = new TqsSkinButton(Form.get());
    Integer lateClicks = 0;
    late->OnClick = [&lateClicks](TObject *) { ++lateClicks; };
    late->SetDefault(true);
    late->SetParent(Form.get());
    late->SetBounds(110, 50, 87, 30);
    late->SetSkinData(&Skin);
    enter();
    EXPECT_EQ(lateClicks, 1);
    EXPECT_TRUE(edit->Focused());
}

// Our windows take no focus from the toolkit on a click, so a focusable button takes it itself
// before the press counts; a press whose focus is refused is dropped, and a button that may not
// have the focus leaves it where it was.
TEST_F(SkinButtonTest, AClickTakesTheFocusFirstAndIsDroppedWhenTheFocusIsRefused)
{
    auto *edit = new TEdit(Form.get());
    edit->SetParent(Form.get());
    edit->SetBounds(10, 100, 80, 20);
    struct TCase
    {
        const char *Name;
        bool CanFocused;
        bool Refuses; // the button's OnEnter sends the focus back to the edit
        bool ButtonFocused;
        Integer Clicks;
    };
    const TCase cases[] = {
        {"a focusable button", true, false, true, 1},
        {"a button that takes no focus", false, false, false, 1},
        {"a button whose focus is refused", true, true, false, 0},
    };
    for (const TCase &c : cases) {
        Button->SetCanFocused(c.CanFocused);
        Button->OnEnter = nullptr;
        if (c.Refuses) {
            Button->OnEnter = [edit](TObject *) { edit->SetFocus(); };
        }
        edit->SetFocus();
        Clicks = 0;
        Press(Button);
        Release(Button);
        EXPECT_EQ(Button->Focused(), c.ButtonFocused) << c.Name;
        EXPECT_EQ(edit->Focused(), !c.ButtonFocused) << c.Name;
        EXPECT_EQ(Clicks, c.Clicks) << c.Name;
        EXPECT_FALSE(Button->Down()) << c.Name;
    }
}

// A window laid out for a narrower font widens a button to the least width that shows its glyph
// and caption: at that width the caption ends inside the face's client area, a few pixels short
// of its edge, and one line high.
TEST_F(SkinButtonTest, AtItsLeastWidthTheCaptionEndsJustInsideTheFace)
{
    TImageList images(nullptr);
    images.SetWidth(24);
    images.SetHeight(24);
    TBitmap glyph(24, 24, pf24bit);
    glyph.Canvas()->Brush()->SetColor(clBlack);
    glyph.Canvas()->FillRect(TRect{0, 0, 24, 24});
    images.Add(&glyph, nullptr);
    Button->SetImageList(&images);
    Button->SetImageIndex(0);
    Button->SetMargin(8);
    Button->SetSpacing(6);
    const std::uint32_t ink = skin_test::Rgb(ColorToRGB(Button->FaceFontColor(false, false)));
    for (const char *caption : {"Windows Mixer", "Timer Record", "Settings", "W"}) {
        Button->SetCaption(QString::fromLatin1(caption));
        const Integer least = Button->LeastWidthForContent();
        Button->SetBounds(10, 10, least, 30);
        Button->Repaint();
        const auto pixels = Painted(Button);
        // The caption's last column, over the rows the caption takes, right of the glyph.
        Integer last = -1;
        Integer rows = 0;
        for (Integer y = 0; y < Button->Height(); ++y) {
            bool inked = false;
            for (Integer x = 8 + 24 + 6; x < least; ++x) {
                if (pixels[std::size_t(y * least + x)] == ink) {
                    last = std::max(last, x);
                    inked = true;
                }
            }
            rows += inked ? 1 : 0;
        }
        const Integer clientRight = Button->SizedClientRect().Right;
        EXPECT_LT(last, clientRight) << caption;
        EXPECT_LE(clientRight - last, 5) << caption << ": no more room than the caption needs";
        EXPECT_LE(rows, 14) << caption << ": one line";
    }
    Button->SetImageList(nullptr);
}

// A button with no glyph of its own takes its action's image, cut out on the key colour; without
// a usable image it stays without a glyph, and a glyph it already has is kept.
TEST_F(SkinButtonTest, AnActionsImageGivesAnEmptyButtonItsGlyph)
{
    constexpr TColor Key = 0xFF00FF;
    constexpr TColor First = 0x12AB34;
    constexpr TColor Second = 0xC85634;
    constexpr TColor Own = 0x3456C8;
    // 16 x 16 images: a square of their colour at 4..11 on a masked-out white ground.
    const auto square = [](TColor Color) {
        auto *b = new TBitmap(16, 16, pf24bit);
        b->Canvas()->Brush()->SetColor(clWhite);
        b->Canvas()->FillRect(TRect{0, 0, 16, 16});
        b->Canvas()->Brush()->SetColor(Color);
        b->Canvas()->FillRect(TRect{4, 4, 12, 12});
        return TOwnedPtr<TBitmap>(b);
    };
    auto *images = new TCustomImageList(16, 16, Form.get());
    images->AddMasked(square(First).get(), clWhite);
    images->AddMasked(square(Second).get(), clWhite);
    auto *withImages = new TActionList(Form.get());
    withImages->SetImages(images);
    auto *withoutImages = new TActionList(Form.get());

    struct Case
    {
        const char *Name;
        TActionList *List;
        Integer Index;
        bool OwnGlyph;
        TColor Shown; // clNone: no glyph
    };
    const Case cases[] = {
        {"second image", withImages, 1, false, Second},
        {"first image", withImages, 0, false, First},
        {"no image index", withImages, -1, false, clNone},
        {"index past the list", withImages, 2, false, clNone},
        {"list without images", withoutImages, 0, false, clNone},
        {"action in no list", nullptr, 0, false, clNone},
        {"a glyph of its own", withImages, 1, true, Own},
    };
    const auto shows = [&](TqsSkinButton *B, TColor Color) {
        const auto pixels = Painted(B);
        return std::count(pixels.begin(), pixels.end(), skin_test::Rgb(Color));
    };
    Integer top = 50;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *button = Add<TqsSkinButton>(10, top, 87, 30, false);
        top += 32;
        button->SetUseSkinSize(false);
        button->SetSkinData(&Skin);
        if (c.OwnGlyph) {
            button->SetGlyph(square(Own).get());
        }
        auto *action = new TAction(Form.get());
        action->SetActionList(c.List);
        action->SetImageIndex(c.Index);
        button->SetAction(action);

        if (c.OwnGlyph) {
            EXPECT_EQ(button->Glyph()->Canvas()->Pixels(8, 8), Own);
        } else if (c.Shown == clNone) {
            EXPECT_TRUE(button->Glyph()->Empty());
        } else {
            ASSERT_EQ(button->Glyph()->Width(), 16);
            ASSERT_EQ(button->Glyph()->Height(), 16);
            EXPECT_EQ(button->Glyph()->Canvas()->Pixels(8, 8), c.Shown);
            EXPECT_EQ(button->Glyph()->Canvas()->Pixels(0, 0), Key);
        }
        // The painted button shows the glyph's square, and only its inside: the key colour
        // around it stays see-through.
        for (const TColor color : {First, Second, Own}) {
            EXPECT_EQ(shows(button, color), color == c.Shown ? 64 : 0) << std::hex << color;
        }
        EXPECT_EQ(shows(button, Key), 0);
        button->SetAction(nullptr);
        button->SetVisible(false);
    }
}
