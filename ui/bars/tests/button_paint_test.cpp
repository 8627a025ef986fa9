// Buttons and sub items draw through the painter's button content in the Office 2003 look: what
// they show by paint style, the selected menu entry, the idle entry over the menu's band, and the
// opened main-menu title joined to its menu.

#include "main_window_fixture.h"
#include "platform/fw/application.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter_types.h"
#include "ui/common/graphics/office11_colors.h"

#include <QString>

namespace {

using ButtonPaintTest = TMainWindowFixture;

/// The colour at a point of what the control draws of itself on a surface of the window's size.
class TControlPicture
{
public:
    // Draws the control once, as it is at that moment, so the picture has to be taken after the
    // mouse or click that sets up the state. The surface is as large as the whole bar window
    // because the item's rectangle lies in window coordinates; points taken from ItemRect can
    // therefore be passed to At unshifted.
    explicit TControlPicture(TqxBarItemControl *AControl)
        : FSurface(AControl->BarControl()->Width(), AControl->BarControl()->Height(), 0x00FF00)
    {
        FCanvas.SetHandle(FSurface.Dc());
        AControl->DrawOnCanvas(&FCanvas, AControl->GetItemRect(), AControl->GetPaintType());
    }
    // Takes the surface's device context away from the canvas before either member is destroyed.
    ~TControlPicture() { FCanvas.SetHandle(nullptr); }
    TControlPicture(const TControlPicture &) = delete;
    TControlPicture &operator=(const TControlPicture &) = delete;

    COLORREF At(Integer X, Integer Y) const { return GetPixel(FSurface.Dc(), X, Y); }
    /// Whether any pixel of the rectangle has the colour.
    bool Holds(const TRect &ARect, COLORREF AColor) const
    {
        // Right and Bottom are exclusive, as in the rectangle itself, so an empty rectangle holds
        // no colour.
        for (Integer y = ARect.Top; y < ARect.Bottom; ++y) {
            for (Integer x = ARect.Left; x < ARect.Right; ++x) {
                if (At(x, y) == AColor) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    // Declared before the canvas, so it is built first and destroyed last: the context the canvas
    // draws on outlives it.
    TTestSurface FSurface;
    TCanvas FCanvas;
};

TEST_F(ButtonPaintTest, WhatAButtonShowsFollowsItsPaintStyle)
{
    auto *withImage = new TqxBarButton(Form.get());
    withImage->SetCaption(QStringLiteral("Glyphed"));
    withImage->Glyph()->SetSize(16, 16);
    withImage->Glyph()->Canvas()->Brush()->SetColor(clRed);
    withImage->Glyph()->Canvas()->FillRect(TRect{0, 0, 16, 16});
    auto *plain = new TqxBarButton(Form.get());
    plain->SetCaption(QStringLiteral("Plain"));
    EffectBar->ItemLinks()->AddItem(withImage);
    EffectBar->ItemLinks()->AddItem(plain);
    File->ItemLinks()->AddItem(withImage);
    File->ItemLinks()->AddItem(plain);
    // The menu has to be open before the loop, which needs a control for the links in File as well
    // as for those on the toolbar.
    ClickLink(MainMenu->ItemLinks()->Links(0));
    ASSERT_NE(MenuOf(File), nullptr);

    // Constant expressions, because icon | text is an int and the braces below accept it as a Byte
    // only when its value is known to fit.
    constexpr Byte icon = qxContentIcon;
    constexpr Byte text = qxContentText;
    struct TCase
    {
        TqxBarPaintStyle Style;
        bool InMenu;
        bool Image;
        // The parts expected exactly, not as a minimum. The icon bit does not depend on an image:
        // a plain button has it in a menu under psStandard, and on a toolbar under psCaptionGlyph.
        // With psCaptionInMenu the same glyphed button goes from icon on the toolbar to text in
        // the menu.
        Byte Parts;
    } cases[] = {
        {psStandard, false, true, icon},
        {psStandard, false, false, text},
        {psStandard, true, false, icon | text},
        {psCaption, false, true, text},
        {psCaptionInMenu, false, true, icon},
        {psCaptionInMenu, true, true, text},
        {psCaptionGlyph, false, false, icon | text},
    };
    for (const TCase &c : cases) {
        TqxBarButton *item = c.Image ? withImage : plain;
        // The style belongs to the item, which both its links share and which keeps it from one
        // case to the next, so each case sets its own.
        item->SetPaintStyle(c.Style);
        TqxBarItemLinks *links = c.InMenu ? File->ItemLinks() : EffectBar->ItemLinks();
        TqxBarItemLink *link = LinkCaptioned(links, item->Caption());
        ASSERT_NE(link, nullptr);
        ASSERT_NE(link->Control(), nullptr);
        // Works the parameters out again after the style change, so that the parts read next
        // belong to this case.
        link->Control()->CalcDrawParams(true);
        EXPECT_EQ(link->Control()->DrawParams()->ContentParts, c.Parts)
            << "style " << int(c.Style) << (c.InMenu ? " in a menu" : " on a toolbar")
            << (c.Image ? " with an image" : " without");
    }
}

TEST_F(ButtonPaintTest, TheSelectedMenuEntryTakesTheHotFillAndFrame)
{
    ClickLink(MainMenu->ItemLinks()->Links(0));
    TCustomqxBarControl *menu = MenuOf(File);
    ASSERT_NE(menu, nullptr);
    TqxBarItemLink *open = File->ItemLinks()->Links(1);
    TqxBarItemLink *save = File->ItemLinks()->Links(2);
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(open->ItemRect()));
    ASSERT_TRUE(open->Control()->IsSelected());
    const TqxOffice11ColorSet &colors = Office11Colors();

    const TRect r = open->ItemRect();
    const TControlPicture selected(open->Control());
    EXPECT_EQ(selected.At(r.Left, r.Top), colors.Office11SelectedBorderColor);
    // Right is exclusive: with Right at 100 the last column is 99 and this samples 98, one pixel
    // in from the edge. Half the height keeps it off the top and bottom frame.
    EXPECT_EQ(selected.At(r.Right - 2, (r.Top + r.Bottom) / 2), colors.Office11SelectedColor);
    EXPECT_EQ(selected.At(r.Left + 4, (r.Top + r.Bottom) / 2), colors.Office11SelectedColor)
        << "an entry without an image is hot across its glyph column too";
    EXPECT_TRUE(selected.Holds(r, colors.Office11TextColor)) << "the caption keeps the text colour";
    EXPECT_FALSE(selected.Holds(r, clWhite));

    // An idle entry lets the menu's band show in its glyph column and its own fill stays off.
    const TRect s = save->ItemRect();
    // The pointer is still over the other entry, so this one is drawn unselected.
    const TControlPicture idle(save->Control());
    // The same offset as in the selected entry, so both samples lie in the glyph column. The
    // checks only rule out two fills and leave the band's own colour open.
    const COLORREF glyphColumn = idle.At(s.Left + 4, (s.Top + s.Bottom) / 2);
    EXPECT_NE(glyphColumn, colors.Office11MenuColor);
    EXPECT_NE(glyphColumn, colors.Office11SelectedColor);
    EXPECT_FALSE(idle.Holds(s, colors.Office11SelectedColor));
}

TEST_F(ButtonPaintTest, TheOpenedMainMenuTitleJoinsItsMenu)
{
    TqxBarItemLink *title = MainMenu->ItemLinks()->Links(0);
    ClickLink(title);
    ASSERT_NE(MenuOf(File), nullptr);
    TqxBarItemControl *control = title->Control();
    ASSERT_TRUE(control->IsDroppedDown());
    const TRect r = title->ItemRect();
    const TControlPicture picture(control);
    const TqxOffice11ColorSet &colors = Office11Colors();
    // Halfway across, so that the side edges of the frame cannot be mistaken for the top or bottom
    // one.
    const Integer middle = (r.Left + r.Right) / 2;
    EXPECT_EQ(picture.At(middle, r.Top), colors.Office11BorderColor);
    EXPECT_NE(picture.At(middle, r.Bottom - 1), colors.Office11BorderColor)
        << "the edge toward the menu stays open";
    EXPECT_NE(picture.At(middle, r.Top + 2), colors.Office11SelectedColor)
        << "an open title is not drawn hot";
    EXPECT_TRUE(picture.Holds(r, colors.Office11TextColor));
}

TEST_F(ButtonPaintTest, AToolbarButtonIsAsWideAsItsGlyphAndCaption)
{
    auto *button = new TqxBarButton(Form.get());
    button->SetCaption(QStringLiteral("Normalize"));
    button->Glyph()->SetSize(16, 16);
    button->Glyph()->Canvas()->Brush()->SetColor(clRed);
    button->Glyph()->Canvas()->FillRect(TRect{0, 0, 16, 16});
    EffectBar->ItemLinks()->AddItem(button);
    TqxBarItemLink *link = LinkCaptioned(EffectBar->ItemLinks(), button->Caption());
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->Control(), nullptr);
    // Leaves the style it measured set on the button, so the order of the calls decides the style
    // that remains: psCaptionGlyph after the three below.
    const auto widthAs = [&](TqxBarPaintStyle AStyle) {
        button->SetPaintStyle(AStyle);
        return link->Control()->MeasureWidth();
    };
    const Integer glyphOnly = widthAs(psStandard);
    const Integer captionOnly = widthAs(psCaption);
    const Integer both = widthAs(psCaptionGlyph);
    EXPECT_GE(glyphOnly, 16 + 4) << "the glyph with room on both sides";
    EXPECT_LT(glyphOnly, captionOnly);
    // The glyph's square comes in front of the caption instead of being drawn over it.
    EXPECT_GE(both, captionOnly + 16);
    // Each single width brings its own room at the sides, so the two together are the upper limit.
    // With 22 for the glyph and 60 for the caption, both would have to lie between 76 and 82.
    EXPECT_LE(both, glyphOnly + captionOnly);
    // The toolbar follows a change of the item's style by itself: laid out anew.
    button->SetPaintStyle(psStandard);
    // Lets the pending layout run, so that the width kept is that of the glyph alone and not of
    // the style measured last.
    Application->ProcessMessages();
    const Integer placed = link->ItemRect().Width();
    button->SetPaintStyle(psCaptionGlyph);
    // No messages are processed after this second change: the rectangle must already be the new
    // one when it is read.
    EXPECT_GT(link->ItemRect().Width(), placed);
}

} // namespace
