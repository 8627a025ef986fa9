#include "ui/skin/controls/skin_check_radio_box.h"

#include "platform/fw/graphics/image_list.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/system_colors.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "ui/skin/tests/skin_test_support.h"
#include "ui/skin/tests/skinned_form.h"

#include <algorithm>

using skin_test::SkinnedForm;

namespace {

class SkinCheckRadioBoxTest : public SkinnedForm
{
protected:
    /// A box with the recording window's settings, its clicks written to Log as its letter.
    TqsSkinCheckRadioBox *Box(char Letter, Integer Top, bool Radio = false, Integer Group = 0)
    {
        auto *b = Add<TqsSkinCheckRadioBox>(10, Top, 153, 25, false);
        b->SetSkinDataName(QStringLiteral("checkradio"));
        b->SetCanFocused(false);
        b->SetRadio(Radio);
        b->SetGroupIndex(Group);
        b->SetCaption(QStringLiteral("Recording without silence"));
        b->SetSkinData(&Skin);
        b->OnClick = [this, Letter](TObject *) { Log += Letter; };
        return b;
    }
    void Click(TqsSkinCheckRadioBox *B)
    {
        ASSERT_TRUE(SimulateMouse(B->Handle(), WM_LBUTTONDOWN, TPoint{5, 5}));
        ASSERT_TRUE(SimulateMouse(B->Handle(), WM_LBUTTONUP, TPoint{5, 5}));
    }

    std::string Log;
};

} // namespace

TEST_F(SkinCheckRadioBoxTest, TheFlatLookPutsTheCheckPictureAndCaptionWhereTheSkinSays)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    EXPECT_EQ(b->ResizeKind(), -1);
    // Unchecked, checked, hot unchecked, hot checked: the four check cells of our skin.
    struct Case
    {
        bool Checked, Hot;
        Integer X, Y;
    };
    for (const Case c : {Case{false, false, 44, 62},
                         Case{true, false, 60, 62},
                         Case{false, true, 76, 62},
                         Case{true, true, 92, 62}}) {
        b->SetChecked(c.Checked);
        ASSERT_TRUE(SimulateMouse(b->Handle(), WM_MOUSEMOVE, TPoint{5, 5}));
        if (!c.Hot) {
            ASSERT_TRUE(SimulateMouseLeave(b->Handle()));
        }
        ASSERT_EQ(b->MouseIn(), c.Hot);
        const auto pixels = Painted(b);
        EXPECT_EQ(b->CheckImagePos(), (TPoint{3, 6}));
        EXPECT_EQ(b->CaptionRect().Left, 21);
        // The cell's inside (its border corner is the transparent colour).
        EXPECT_TRUE(ShowsSkin(pixels, 153, 3 + 3, 6 + 3, 8, 7, c.X + 3, 62 + 3))
            << c.Checked << c.Hot;
    }
}

TEST_F(SkinCheckRadioBoxTest, SetCheckedAndSetStateFireOnClick)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    b->SetChecked(true);
    b->SetChecked(true);
    EXPECT_EQ(Log, "aa");
    b->SetState(cbGrayed);
    EXPECT_FALSE(b->Checked());
    b->SetChecked(false);
    EXPECT_EQ(b->State(), cbGrayed);
    EXPECT_EQ(Log, "aaaa");
}

TEST_F(SkinCheckRadioBoxTest, ANewCheckIsShownByTheNextPaintPass)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    // The window's own pixels, as the last paint pass left them.
    const auto shown = [b] {
        HDC dc = GetDC(b->Handle());
        std::vector<std::uint32_t> pixels;
        for (Integer y = 0; y < b->Height(); ++y) {
            for (Integer x = 0; x < b->Width(); ++x) {
                pixels.push_back(skin_test::Rgb(GetPixel(dc, x, y)));
            }
        }
        ReleaseDC(b->Handle(), dc);
        return pixels;
    };
    TRect pending;
    b->Repaint();
    ASSERT_FALSE(GetUpdateRect(b->Handle(), &pending, 0));
    // Checked, then unchecked: the skin's check cells at (60, 62) and (44, 62).
    for (const auto &[checked, cellX] : {std::pair{true, 60}, std::pair{false, 44}}) {
        b->SetChecked(checked);
        EXPECT_TRUE(GetUpdateRect(b->Handle(), &pending, 0)) << checked;
        UpdateWindow(b->Handle());
        EXPECT_TRUE(ShowsSkin(shown(), 153, 3 + 3, 6 + 3, 8, 7, cellX + 3, 62 + 3)) << checked;
    }
}

TEST_F(SkinCheckRadioBoxTest, RadioGroupsUncheckTheirCheckedSibling)
{
    TqsSkinCheckRadioBox *a = Box('a', 10, true, 1);
    TqsSkinCheckRadioBox *b = Box('b', 40, true, 1);
    TqsSkinCheckRadioBox *c = Box('c', 70, true, 0);
    c->SetChecked(true);
    a->SetChecked(true);
    Log.clear();
    Click(b);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(Log, "b");
    // Clicking a checked radio button does nothing.
    Click(b);
    EXPECT_TRUE(b->Checked());
    EXPECT_EQ(Log, "b");
}

TEST_F(SkinCheckRadioBoxTest, AllowGrayedClicksCycleThroughThreeStates)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    b->SetAllowGrayed(true);
    std::vector<TCheckBoxState> states;
    for (int i = 0; i < 3; ++i) {
        Click(b);
        states.push_back(b->State());
    }
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    EXPECT_EQ(Log, "aaa");
}

TEST_F(SkinCheckRadioBoxTest, SpaceTogglesOnlyAFocusableBox)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    b->SetFocus();
    ASSERT_TRUE(SimulateKeyPress(b->Handle(), VK_SPACE));
    EXPECT_FALSE(b->Checked());
    b->SetCanFocused(true);
    b->SetFocus();
    ASSERT_TRUE(b->Focused());
    ASSERT_TRUE(SimulateKeyPress(b->Handle(), VK_SPACE));
    EXPECT_TRUE(b->Checked());
}

TEST_F(SkinCheckRadioBoxTest, ReleaseAwayFromTheBoxIsNoClick)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    ASSERT_TRUE(SimulateMouse(b->Handle(), WM_LBUTTONDOWN, TPoint{5, 5}));
    ASSERT_TRUE(SimulateMouse(b->Handle(), WM_LBUTTONUP, TPoint{300, 5}));
    EXPECT_FALSE(b->Checked());
    EXPECT_EQ(Log, "");
}

TEST_F(SkinCheckRadioBoxTest, TheFocusAloneLeavesTheCheckPictureAndTheBoxFrameAsTheyAre)
{
    // A focusable box with the focus and the mouse elsewhere, then with the mouse over it.
    struct Case
    {
        const char *Name;
        bool Skinned, Flat;
    };
    for (const Case c : {Case{"skinned flat", true, true},
                         Case{"built-in flat", false, true},
                         Case{"built-in", false, false}}) {
        SCOPED_TRACE(c.Name);
        auto *b = Add<TqsSkinCheckRadioBox>(10, 10, 153, 25, false);
        b->SetSkinDataName(QStringLiteral("checkradio"));
        b->SetFlat(c.Flat);
        b->SetCanFocused(true);
        if (c.Skinned) {
            b->SetSkinData(&Skin);
        }
        b->SetFocus();
        ASSERT_TRUE(b->Focused());
        ASSERT_FALSE(b->MouseIn());
        // The skinned box shows its unchecked cell (44,62), whose top row and left column are
        // those of the active cell (76,62); the built-in box its frame.
        const auto focused = Painted(b);
        if (c.Skinned) {
            EXPECT_TRUE(ShowsSkin(focused, 153, 3, 6, 13, 12, 44, 62));
        } else {
            EXPECT_EQ(focused[std::size_t(5 * 153 + 3)], testing_support::RgbOf(clBtnShadow));
        }
        ASSERT_TRUE(SimulateMouse(b->Handle(), WM_MOUSEMOVE, TPoint{5, 5}));
        const auto hot = Painted(b);
        if (c.Skinned) {
            EXPECT_TRUE(ShowsSkin(hot, 153, 3, 6, 13, 12, 76, 62));
        } else {
            EXPECT_EQ(hot[std::size_t(5 * 153 + 3)], 0x000080u); // navy
        }
        ASSERT_TRUE(SimulateMouseLeave(b->Handle()));
        delete b;
    }
}

TEST_F(SkinCheckRadioBoxTest, TheOtherLookPlacesCheckAndCaptionInTheirAreasWithoutASkinRectangle)
{
    // An element without a skin rectangle whose four 8 x 8 check cells are plain colours (the
    // bottom-left pixel of each white, the colour that turns transparent).
    TBitmap picture(40, 10, pf24bit);
    picture.Canvas()->Brush()->SetColor(clWhite);
    picture.Canvas()->FillRect(TRect{0, 0, 40, 10});
    const TColor cells[] = {TColor(0x0000C0), TColor(0x00C000), TColor(0xC00000), TColor(0xC0C000)};
    for (Integer i = 0; i < 4; ++i) {
        picture.Canvas()->Brush()->SetColor(cells[i]);
        picture.Canvas()->FillRect(TRect{10 * i, 0, 10 * i + 8, 8});
        picture.Canvas()->SetPixels(10 * i, 7, clWhite);
    }
    TMemoryStream pictureFile;
    picture.SaveToStream(&pictureFile);
    TqsCompressedStoredSkin stored(nullptr);
    stored.SetCompressedData(
        skin_test::Compress(skin_test::RawSkin(0,
                                               {{}, {}},
                                               {pictureFile.Bytes()},
                                               skin_test::Text({"[SKINCONTROLS]",
                                                                "count=1",
                                                                "0=checkradio:checkradio",
                                                                "[checkradio]",
                                                                "pictureindex=0",
                                                                "maskpictureindex=-1",
                                                                "skinrect=0,0,0,0",
                                                                "checkimagearea=0,0,20,25",
                                                                "textarea=20,0,60,25",
                                                                "uncheckimagerect=0,0,8,8",
                                                                "checkimagerect=10,0,18,8",
                                                                "activeuncheckimagerect=20,0,28,8",
                                                                "activecheckimagerect=30,0,38,8",
                                                                "fontname=DejaVu Sans",
                                                                "fontheight=13",
                                                                "fontcolor=255",
                                                                "activefontcolor=16711680"}))));
    TqsSkinData skin(nullptr);
    skin.SetCompressedStoredSkin(&stored);

    auto *b = Add<TqsSkinCheckRadioBox>(10, 10, 100, 25, false);
    b->SetSkinDataName(QStringLiteral("checkradio"));
    b->SetFlat(false);
    b->SetCanFocused(true);
    b->SetCaption(QStringLiteral("Mono"));
    b->SetSkinData(&skin);
    ASSERT_EQ(b->ResizeKind(), -1);

    // What the box shows: the cell at its place and the caption's colour in the text area.
    struct Shown
    {
        std::uint32_t Cell;
        std::uint32_t Caption;
    };
    auto shown = [&]() -> Shown {
        const auto pixels = Painted(b);
        auto at = [&](Integer X, Integer Y) { return pixels[std::size_t(Y * 100 + X)]; };
        // The 8 x 8 cell centred in the check area: at (6, 8), all of one colour.
        const std::uint32_t cell = at(7, 9);
        for (Integer y = 8; y < 15; ++y) {
            for (Integer x = 6; x < 14; ++x) {
                EXPECT_EQ(at(x, y), cell) << x << "," << y;
            }
        }
        std::uint32_t caption = 0xFFFFFFFFu;
        for (Integer y = 0; y < 25; ++y) {
            for (Integer x = 0; x < 100; ++x) {
                if (at(x, y) == 0xFF0000u || at(x, y) == 0x0000FFu) {
                    EXPECT_GE(x, 20) << "caption ink left of the text area";
                    caption = at(x, y);
                }
            }
        }
        return {cell, caption};
    };

    // Normal: the unchecked cell and the caption in "fontcolor".
    Shown s = shown();
    EXPECT_EQ(s.Cell, testing_support::RgbOf(cells[0]));
    EXPECT_EQ(s.Caption, 0xFF0000u);
    // Focused: the active face's caption colour, but the check picture stays the normal one.
    b->SetChecked(true);
    b->SetFocus();
    ASSERT_TRUE(b->Focused());
    s = shown();
    EXPECT_EQ(s.Cell, testing_support::RgbOf(cells[1]));
    EXPECT_EQ(s.Caption, 0x0000FFu);
    // Under the mouse: the active check picture.
    ASSERT_TRUE(SimulateMouse(b->Handle(), WM_MOUSEMOVE, TPoint{5, 5}));
    s = shown();
    EXPECT_EQ(s.Cell, testing_support::RgbOf(cells[3]));
    EXPECT_EQ(s.Caption, 0x0000FFu);
    ASSERT_TRUE(SimulateMouseLeave(b->Handle()));
    delete b;
}

TEST_F(SkinCheckRadioBoxTest, AGrayedBoxShowsItsGrayedPictureOrItsCheckPictureWhitened)
{
    // Our skin has no grayed pictures: the check cell (60,62), or the hot one (92,62), is drawn
    // whitened by half. A skin with them shows them as they are.
    struct Case
    {
        const char *Name;
        bool GrayedCells, Hot;
        Integer CellX;
        bool Whitened;
    };
    const Case cases[] = {
        {"whitened", false, false, 60, true},
        {"hot, whitened", false, true, 92, true},
        {"grayed picture", true, false, 44, false},
        {"hot grayed picture", true, true, 76, false},
    };
    QByteArray raw = skin_test::Inflate(RecordingSkinCompressedData());
    raw.replace("checkimagerect=60,62,74,75",
                "checkimagerect=60,62,74,75\r\ngrayedcheckimagerect=44,62,58,75\r\n"
                "activegrayedcheckimagerect=76,62,90,75");
    TqsCompressedStoredSkin stored(nullptr);
    stored.SetCompressedData(skin_test::Compress(raw));
    TqsSkinData grayedSkin(nullptr);
    grayedSkin.SetCompressedStoredSkin(&stored);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TqsSkinCheckRadioBox *b = Box('a', 10);
        if (c.GrayedCells) {
            b->SetSkinData(&grayedSkin);
        }
        b->SetState(cbGrayed);
        if (c.Hot) {
            ASSERT_TRUE(SimulateMouse(b->Handle(), WM_MOUSEMOVE, TPoint{5, 5}));
        }
        const auto pixels = Painted(b);
        const std::uint32_t key = SkinPixel(c.CellX, 62 + 12);
        Integer compared = 0;
        Integer off = 0;
        for (Integer y = 0; y < 13; ++y) {
            for (Integer x = 0; x < 14; ++x) {
                const std::uint32_t source = SkinPixel(c.CellX + x, 62 + y);
                if (source == key) {
                    continue; // the cell's transparent colour
                }
                const std::uint32_t shown = pixels[std::size_t((6 + y) * 153 + 3 + x)];
                for (const int shift : {16, 8, 0}) {
                    const Integer s = Integer((source >> shift) & 0xFF);
                    const Integer want = c.Whitened ? (s + 255) / 2 : s;
                    off += std::abs(Integer((shown >> shift) & 0xFF) - want) > 1 ? 1 : 0;
                }
                ++compared;
            }
        }
        EXPECT_GT(compared, 50);
        EXPECT_EQ(off, 0);
        b->SetSkinData(nullptr);
        delete b;
    }
}

TEST_F(SkinCheckRadioBoxTest, WithoutASkinTheBoxDrawsItsCheckMarkAndItsRadioDot)
{
    // A 25 high box: the check mark from (7, 8), the dot filling 7..12 x 9..14. (13, 11) is on
    // the mark only, the dot's corners (7, 9) and (12, 14) not on the mark. The grey text gets a
    // colour of its own, apart from the shadow's.
    TEditedSystemColorTable greenGray{{COLOR_GRAYTEXT, RGB(0x20, 0x90, 0x40)}};
    TServiceScope<ISystemColorTable> scope(SetSystemColorTable, greenGray);
    struct Case
    {
        const char *Name;
        bool Flat, Radio, Enabled;
        TCheckBoxState State;
        std::uint32_t Mark, Dot;
    };
    const std::uint32_t face = testing_support::RgbOf(clBtnFace);
    const std::uint32_t black = 0;
    const std::uint32_t shadow = testing_support::RgbOf(clBtnShadow);
    const Case cases[] = {
        {"unchecked", true, false, true, cbUnchecked, face, face},
        {"checked", true, false, true, cbChecked, black, face},
        {"checked, disabled", true, false, false, cbChecked, shadow, face},
        {"grayed", true, false, true, cbGrayed, testing_support::RgbOf(clGrayText), face},
        {"radio", true, true, true, cbChecked, face, black},
        {"radio, disabled", true, true, false, cbChecked, face, shadow},
        {"radio, unchecked", true, true, true, cbUnchecked, face, face},
        {"other look, checked", false, false, true, cbChecked, black, face},
        {"other look, radio", false, true, true, cbChecked, face, black},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *b = Add<TqsSkinCheckRadioBox>(10, 10, 153, 25, false);
        b->SetFlat(c.Flat);
        b->SetRadio(c.Radio);
        b->SetState(c.State);
        b->SetEnabled(c.Enabled);
        const auto pixels = Painted(b);
        EXPECT_EQ(pixels[std::size_t(11 * 153 + 13)], c.Mark);
        EXPECT_EQ(pixels[std::size_t(9 * 153 + 7)], c.Dot);
        EXPECT_EQ(pixels[std::size_t(14 * 153 + 12)], c.Dot);
        delete b;
    }
}

TEST_F(SkinCheckRadioBoxTest, AWrappedCaptionAndAnImageFindTheirPlacesInTheFlatLook)
{
    // A 16 x 16 image of one colour, found among the box's pixels by that colour.
    constexpr TColor ImageColor = 0x12AB34;
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    TBitmap picture(16, 16, pf24bit);
    picture.Canvas()->Brush()->SetColor(ImageColor);
    picture.Canvas()->FillRect(TRect{0, 0, 16, 16});
    images.Add(&picture, nullptr);

    const QString shortCaption = QStringLiteral("Mono");
    const QString twoLines = QStringLiteral("Recording without silence");
    const QString lastWord = QStringLiteral("Keep the silence out");
    const QString manyLines = QStringLiteral("Recording without silence, stopped by the level");
    struct Case
    {
        const char *Name;
        bool Skinned, Wrap, Image;
        Integer Height;
        QString Caption;
        Integer CaptionLeft, ImageLeft, Lines;
    };
    const Case cases[] = {
        {"wrapped", true, true, false, 40, twoLines, 21, -1, 2},
        {"wrapped, taller than the box", true, true, false, 25, manyLines, 21, -1, 3},
        {"image", true, false, true, 40, shortCaption, 21 + 16 + 8, 21, 1},
        {"wrapped with an image", true, true, true, 40, twoLines, 21 + 16 + 8, 21, 2},
        // One line fits the text column less the image, not the room right of the image and
        // its gap: the last word goes to a second line, in view.
        {"wrapped with an image, the last word below",
         true,
         true,
         true,
         40,
         lastWord,
         21 + 16 + 8,
         21,
         2},
        {"built-in, image", false, false, true, 40, shortCaption, 22 + 16 + 5, 22, 1},
        {"built-in, wrapped with an image", false, true, true, 40, twoLines, 22 + 16 + 5, 22, 2},
        {"built-in, the last word below", false, true, true, 40, lastWord, 22 + 16 + 5, 22, 2},
    };
    const std::uint32_t background = testing_support::RgbOf(clBtnFace);
    const std::uint32_t imageRgb = testing_support::RgbOf(ImageColor);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto *b = Add<TqsSkinCheckRadioBox>(10, 10, 153, c.Height, false);
        b->SetSkinDataName(QStringLiteral("checkradio"));
        b->SetCanFocused(false);
        b->SetCaption(c.Caption);
        if (c.Skinned) {
            b->SetSkinData(&Skin);
        }
        // One line of the caption in the box's font.
        Painted(b);
        const Integer lineHeight = b->CaptionRect().Height();
        if (c.Image) {
            b->SetImages(&images);
            b->SetImageIndex(0);
        }
        b->SetWordWrap(c.Wrap);
        const auto pixels = Painted(b);
        auto at = [&](Integer X, Integer Y) { return pixels[std::size_t(Y * 153 + X)]; };

        // The image at its place, vertically centred, and nowhere else.
        const Integer imageTop = c.Height / 2 - 8;
        Integer imagePixels = 0;
        for (Integer y = 0; y < c.Height; ++y) {
            for (Integer x = 0; x < 153; ++x) {
                imagePixels += at(x, y) == imageRgb ? 1 : 0;
            }
        }
        if (c.Image) {
            EXPECT_TRUE(at(c.ImageLeft, imageTop) == imageRgb
                        && at(c.ImageLeft + 15, imageTop + 15) == imageRgb);
            EXPECT_EQ(imagePixels, 16 * 16);
        } else {
            EXPECT_EQ(imagePixels, 0);
        }

        // The caption's ink: what differs from the background right of the check picture.
        Integer left = 153, right = -1, top = c.Height, bottom = -1;
        for (Integer y = 0; y < c.Height; ++y) {
            for (Integer x = 19; x < 153; ++x) {
                if (at(x, y) != background && at(x, y) != imageRgb) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        const TRect r = b->CaptionRect();
        EXPECT_EQ(r.Left, c.CaptionLeft);
        EXPECT_EQ(r.Height(), c.Lines * lineHeight);
        // Centred in the box, but never above its top.
        const Integer captionTop = std::max(0, c.Height / 2 - c.Lines * lineHeight / 2);
        EXPECT_EQ(r.Top, captionTop);
        EXPECT_LE(r.Right, 151);
        // The ink lies inside that rectangle, starts at its left (a letter's bearing aside) and
        // runs over as many lines as it says, as far as the box shows them.
        EXPECT_GE(left, c.CaptionLeft);
        EXPECT_LE(left, c.CaptionLeft + 2);
        EXPECT_LT(right, r.Right);
        EXPECT_GE(top, captionTop);
        EXPECT_LT(bottom, std::min(r.Bottom, c.Height));
        if (r.Bottom <= c.Height) {
            EXPECT_GT(bottom - top + 1, (c.Lines - 1) * lineHeight);
        }
        b->SetImages(nullptr);
        delete b;
    }
}

// The least width holds the caption whole: its rectangle there is as wide as in a box with room
// to spare, and a pixel less cuts it.
TEST_F(SkinCheckRadioBoxTest, AtItsLeastWidthTheFlatCaptionIsWhole)
{
    TqsSkinCheckRadioBox *b = Box('a', 10);
    TImageList images(nullptr);
    images.SetWidth(16);
    images.SetHeight(16);
    TBitmap picture(16, 16, pf24bit);
    images.Add(&picture, nullptr);
    for (const bool withImage : {false, true}) {
        b->SetImages(withImage ? &images : nullptr);
        b->SetImageIndex(withImage ? 0 : -1);
        const auto captionWidth = [&](Integer Width) {
            b->SetBounds(10, 10, Width, 25);
            Painted(b);
            return b->CaptionRect().Width();
        };
        const Integer whole = captionWidth(300);
        const Integer least = b->LeastWidthForContent();
        EXPECT_EQ(captionWidth(least), whole) << withImage;
        EXPECT_LT(captionWidth(least - 1), whole) << withImage;
    }
}
