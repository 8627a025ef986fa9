#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/theme_parts.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/themes.h"
#include "ui/navbar/painters/shell_style_resources.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/views/base_views.h"
#include "ui/navbar/views/xp_explorer_view.h"
#include "ui/navbar/views/xp_views.h"

#include <cstring>

namespace {

using navbar_test::NavBarFixture;

/// Switches the platform's drawn theme parts (and with them the shell-style module) on or off
/// and lets every cached theme handle and the shell-style set follow.
void UseThemeParts(bool AOn)
{
    SetThemePartsAvailable(AOn);
    CloseAllThemeHandles();
    RefreshShellStyleResources();
}

/// An opaque colour as the bar's pixels compare (without the alpha byte).
constexpr QRgb Rgb(int R, int G, int B)
{
    return qRgb(R, G, B) & 0xFFFFFF;
}

bool Near(QRgb A, QRgb B, int ATolerance = 3)
{
    return std::abs(qRed(A) - qRed(B)) <= ATolerance
           && std::abs(qGreen(A) - qGreen(B)) <= ATolerance
           && std::abs(qBlue(A) - qBlue(B)) <= ATolerance;
}

class StyledXPViews : public NavBarFixture
{
protected:
    StyledXPViews()
    {
        UseThemeParts(true);
        AddGroupWithLinks(QStringLiteral("A"), {"a", "b"});
        AddGroupWithLinks(QStringLiteral("B"), {"c"});
    }
    ~StyledXPViews() override { UseThemeParts(false); }
    QRgb At(const QImage &AImage, Integer X, Integer Y) { return AImage.pixel(X, Y) & 0xFFFFFF; }
};

TEST_F(StyledXPViews, ShellStyleSetReadsItsFontsAndBorderFromTheStyleSheet)
{
    AddRefShellStyleResources();
    AddRefShellStyleResources();
    const TqxNavBarShellStyleResources &res = NavBarShellStyleResources();
    ASSERT_TRUE(HasShellStyleModule());
    for (TBitmap *bitmap : res.Signs) {
        EXPECT_NE(bitmap, nullptr);
    }
    EXPECT_NE(res.Caption, nullptr);
    EXPECT_NE(res.SpecialCaption, nullptr);
    EXPECT_NE(res.Background, nullptr);
    const struct
    {
        TFont *Font;
        bool Bold;
        bool Underline;
        TColor Color;
    } fonts[] = {
        {res.CaptionFont, true, false, TColor(0xC65D21)},   // BODY, then .LEARNABOUTCAPTION
        {res.HotCaptionFont, true, true, TColor(0xFF8E42)}, // ... then A:HOVER
        {res.LinkFont, false, false, TColor(0xC65D21)},     // BODY, then A
        {res.HotLinkFont, false, true, TColor(0xFF8E42)},   // ... then A:HOVER
    };
    for (const auto &f : fonts) {
        ASSERT_NE(f.Font, nullptr);
        EXPECT_EQ(f.Font->Style().Contains(fsBold), f.Bold);
        EXPECT_EQ(f.Font->Style().Contains(fsUnderline), f.Underline);
        EXPECT_EQ(f.Font->Color(), f.Color);
        EXPECT_EQ(f.Font->Size(), 8);
    }
    EXPECT_EQ(res.GroupBorderColor, TColor(0xFFFFFF));

    // Two references load once; the second release frees.
    TBitmap *caption = res.Caption;
    ReleaseShellStyleResources();
    EXPECT_EQ(NavBarShellStyleResources().Caption, caption);
    ReleaseShellStyleResources();
    EXPECT_EQ(NavBarShellStyleResources().Caption, nullptr);
    EXPECT_EQ(NavBarShellStyleResources().GroupBorderColor, clNone);
    EXPECT_FALSE(HasShellStyleModule());
    RefreshShellStyleResources(); // without a reference nothing loads
    EXPECT_EQ(NavBarShellStyleResources().CaptionFont, nullptr);
}

TEST_F(StyledXPViews, WithoutTheModuleTheSetKeepsTheMessageFont)
{
    UseThemeParts(false);
    AddRefShellStyleResources();
    const TqxNavBarShellStyleResources &res = NavBarShellStyleResources();
    EXPECT_FALSE(HasShellStyleModule());
    EXPECT_EQ(res.Caption, nullptr);
    EXPECT_EQ(res.Signs[0], nullptr);
    ASSERT_NE(res.CaptionFont, nullptr);
    TFont message;
    CreateMessageFont(&message);
    EXPECT_EQ(res.CaptionFont->Name(), message.Name());
    EXPECT_FALSE(res.CaptionFont->Style().Contains(fsBold));
    EXPECT_EQ(res.GroupBorderColor, clNone);
    ReleaseShellStyleResources();
}

TEST_F(StyledXPViews, ExplorerBarDrawsTheShellStylePictures)
{
    Bar->SetView(11);
    const QImage image = Paint();
    TqxNavBarViewInfo *info = Layout();
    ASSERT_TRUE(IsXPExplorerBarThemed());
    EXPECT_EQ(info->GetGroupCaptionSignSize(), (TSize{22, 22}));
    TqxNavBarGroupViewInfo *group = info->GetGroupViewInfo(0);
    // The caption picture runs from white to light blue.
    const TRect caption = group->CaptionBounds;
    const Integer mid = (caption.Top + caption.Bottom) / 2;
    EXPECT_TRUE(Near(At(image, caption.Left + 3, mid), qRgb(255, 255, 255)));
    EXPECT_TRUE(Near(At(image, caption.Right - 2, mid), qRgb(198, 211, 247), 8));
    // The style's group heads have no fill colour: the caption takes their gradient.
    EXPECT_EQ(group->GetCaptionValues().Color, TColor(0xFFFFFF));
    EXPECT_EQ(group->GetCaptionValues().Color2, TColor(0xF7D3C6));
    // The caption text takes the style sheet's bold caption font in its colour.
    EXPECT_TRUE(group->GetCaptionFont()->Style().Contains(fsBold));
    EXPECT_EQ(group->GetCaptionFontColor(), TColor(0xC65D21));
    // The round sign is blended over the caption: its white face, and its blue chevrons.
    const TRect sign = group->SignBounds;
    EXPECT_EQ(At(image, sign.Left + 5, sign.Top + 11), Rgb(255, 255, 255));
    bool chevron = false;
    for (Integer y = sign.Top; y < sign.Bottom; ++y) {
        for (Integer x = sign.Left; x < sign.Right; ++x) {
            const QRgb c = At(image, x, y);
            chevron = chevron || (qBlue(c) > 150 && qRed(c) < 90);
        }
    }
    EXPECT_TRUE(chevron);
    // Below the groups the bar's background picture (blue, darker to the bottom).
    const Integer y = Bar->Height() - 3;
    const QRgb low = At(image, 40, y);
    EXPECT_TRUE(Near(low, qRgb(99, 117, 214), 6)) << std::hex << low;

    UseThemeParts(false);
    Bar->SetView(8);
    const QImage plain = Paint();
    Bar->SetView(11);
    EXPECT_EQ(Paint(), plain);
}

TEST_F(StyledXPViews, OfficeStyleDrawsButtonCaptionsOnTheTabBody)
{
    Bar->SetView(7);
    const QImage image = Paint();
    TqxNavBarViewInfo *info = Layout();
    // The active group's caption is the default button with its blue rim; the other is plain.
    const struct
    {
        Integer Group;
        QRgb Rim;
    } cases[] = {{0, Rgb(152, 180, 246)}, {1, Rgb(255, 255, 255)}};
    for (const auto &c : cases) {
        const TRect r = info->GetGroupViewInfo(c.Group)->CaptionBounds;
        EXPECT_EQ(At(image, r.Left, (r.Top + r.Bottom) / 2), Rgb(0, 60, 116)) << c.Group;
        EXPECT_EQ(At(image, r.Left + 1, r.Top + 1), c.Rim) << c.Group;
    }
    // The tab body: a gradient down to its light grey.
    const QRgb bottom = At(image, 5, Bar->Height() - 2);
    EXPECT_TRUE(Near(bottom, qRgb(236, 235, 230))) << std::hex << bottom;
}

TEST_F(StyledXPViews, HotLinkSitsOnAToolbarButton)
{
    // View 6 shares the painter; its links without pictures have no selection to show.
    for (const Integer view : {7}) {
        Bar->SetView(view);
        Paint(); // shown, so that the pointer reaches it
        TqxNavBarLinkViewInfo *link = Layout()->GetGroupViewInfo(0)->GetLink(0);
        const TRect selection = link->GetSelectionRect();
        Mouse(WM_MOUSEMOVE, Center(link->CaptionBounds));
        const QImage image = Paint();
        const Integer mid = (selection.Top + selection.Bottom) / 2;
        EXPECT_EQ(At(image, selection.Left, mid), Rgb(206, 206, 195)) << view;
        Mouse(WM_MOUSEMOVE, {Bar->Width() - 2, Bar->Height() - 2});
    }
}

// Views 6 and 7 draw their scroll buttons as the theme's scroll-bar arrows: normal, hot or
// pressed, pointing up at the top and down at the bottom.
TEST_F(StyledXPViews, ScrollButtonsAreTheThemesArrowButtonsInTheirState)
{
    AddGroupWithManyLinks(QStringLiteral("Many"), 20);
    Bar->SetBounds(0, 0, 150, 140);
    enum TState { Normal, Hot, Pressed };
    // The theme's colour of the first row inside each button's frame, by state.
    const QRgb faces[] = {Rgb(200, 214, 251), Rgb(221, 231, 254), Rgb(152, 177, 233)};
    const QRgb arrow = Rgb(77, 97, 133);
    for (const Integer view : {6, 7}) {
        Bar->SetView(view);
        Bar->SetActiveGroupIndex(2);
        Paint();
        Bar->GetActiveGroup()->SetTopVisibleLinkIndex(5);
        for (const bool top : {true, false}) {
            for (const TState state : {Normal, Hot, Pressed}) {
                SCOPED_TRACE(testing::Message()
                             << "view " << view << (top ? " up " : " down ") << int(state));
                TqxNavBarViewInfo *info = Layout();
                const TRect button = top ? info->ScrollUpBounds : info->ScrollDownBounds;
                ASSERT_FALSE(button.IsEmpty());
                Mouse(WM_MOUSEMOVE, state == Normal ? TPoint{2, 2} : Center(button));
                Bar->ScrollUpHeld = top && state == Pressed;
                Bar->ScrollDownHeld = !top && state == Pressed;
                Bar->InvalidateAll(doRedraw);
                const QImage image = Paint();
                EXPECT_EQ(At(image, button.Left + 2, button.Top + 1), faces[state]);
                EXPECT_EQ(At(image, button.Left + 2, button.Top), Rgb(255, 255, 255));
                // The arrow's widest row is its top one when it points down.
                const Integer cx = (button.Left + button.Right) / 2;
                const Integer row = (button.Top + button.Bottom) / 2 - 2;
                EXPECT_EQ(At(image, cx, row), arrow);
                EXPECT_EQ(At(image, cx - 3, row) == arrow, !top);
            }
        }
        Bar->ScrollUpHeld = false;
        Bar->ScrollDownHeld = false;
    }
}

// A themed button leaves itself out of what is drawn after it.
TEST(XPScrollButtons, AThemedButtonIsKeptFromLaterDrawing)
{
    UseThemeParts(true);
    TBitmap bitmap;
    bitmap.SetSize(40, 40);
    TqcCanvas canvas(bitmap.Canvas());
    canvas.FillRectWithColor({0, 0, 40, 40}, clLime);
    TqxNavBarXPScrollButtonsPainter painter;
    TqxNavBarBaseButtonPainter buttonPainter;
    TqxNavBarStyleValues values;
    painter.DrawTopButton(&canvas, {4, 4, 20, 20}, buttonPainter, values, clNone, 0);
    canvas.FillRectWithColor({0, 0, 40, 40}, clRed);
    TCanvas *pixels = bitmap.Canvas();
    SelectClipRgn(pixels->Handle(), nullptr); // so that every pixel reads back
    EXPECT_EQ(pixels->Pixels(6, 5), TColor(RGB(200, 214, 251)));
    EXPECT_EQ(pixels->Pixels(2, 2), ColorToRGB(clRed));
    EXPECT_EQ(pixels->Pixels(30, 30), ColorToRGB(clRed));
    UseThemeParts(false);
}

TEST(XPAlphaBlendBitmap, BlendsThePictureOverTheContextByItsAlpha)
{
    TBitmap target(2, 1, pf32bit);
    target.Canvas()->Brush()->SetColor(TColor(0x808080));
    target.Canvas()->FillRect({0, 0, 2, 1});
    TBitmap sign(2, 1, pf32bit);
    const Cardinal pixels[2] = {0xFF000000, 0x00FFFFFF}; // opaque black, clear white
    std::memcpy(sign.ScanLine(0), pixels, sizeof(pixels));
    AlphaBlendBitmap(0, 0, &sign, target.Canvas()->Handle());
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), TColor(0x010101));
    EXPECT_EQ(target.Canvas()->Pixels(1, 0), TColor(0x808080)); // ((255 * 128) >> 8) + 1
}

} // namespace
