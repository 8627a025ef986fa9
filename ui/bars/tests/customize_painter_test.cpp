// The entries of the customization form's commands list, per look: background, glyph strip,
// the sub-menu arrow and a container's caption, read back from a bitmap they were drawn on.

#include "bar_fixture.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/system_colors.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/model/toolbar_list_items.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"

#include <set>
#include <utility>
#include <vector>

namespace {

class CustomizePainterTest : public TBarFixture
{
protected:
    /// The entry drawn on a 160 by 22 bitmap; the colour at a point.
    TColor PixelOf(const TqxBarCustomizationFormPainter &APainter,
                   TqxBarItem *AItem,
                   bool ASelected,
                   TPoint APoint)
    {
        TOwnedPtr<TBitmap> bitmap(new TBitmap);
        bitmap->SetSize(160, 22);
        APainter.DrawEntry(
            bitmap->Canvas(), TRect{0, 0, 160, 22}, AItem, AItem->Caption(), ASelected);
        return bitmap->Canvas()->Pixels(APoint.X, APoint.Y);
    }
};

TEST_F(CustomizePainterTest, EachLookFillsTheEntryAndItsGlyphStrip)
{
    TqxBarButton *button = AddItem(QStringLiteral("Echo"));
    const TqxBarCustomizationFormStandardPainter standard;
    const TqxBarCustomizationFormFlatPainter flat(Manager);
    const TqxBarCustomizationFormOffice11Painter office11(Manager);
    const TPoint strip{3, 3};
    const TPoint body{150, 3};
    struct TCase
    {
        const char *Name;
        const TqxBarCustomizationFormPainter *Painter;
        bool Selected;
        TColor Strip;
        TColor Body;
    };
    const TColor office11Sel = Office11Colors().Office11SelectedColor;
    const TCase cases[] = {
        {"standard", &standard, false, clBtnFace, clBtnFace},
        // Selected without a glyph: the strip takes the selection colour too.
        {"standard selected", &standard, true, clHighlight, clHighlight},
        {"flat", &flat, false, Manager->GetFlatToolbarsSelColor(), clWindow},
        {"office 2003 selected", &office11, true, office11Sel, office11Sel},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(PixelOf(*c.Painter, button, c.Selected, strip), ColorToRGB(c.Strip)) << c.Name;
        EXPECT_EQ(PixelOf(*c.Painter, button, c.Selected, body), ColorToRGB(c.Body)) << c.Name;
    }
    // The flat looks frame a selected entry instead of drawing a focus rectangle.
    EXPECT_EQ(PixelOf(flat, button, true, TPoint{80, 0}), ColorToRGB(clHighlight));
}

TEST_F(CustomizePainterTest, OnlyThePlainLookDrawsAFocusRectangleInsetInTheEntry)
{
    TqxBarButton *button = AddItem(QStringLiteral("Echo"));
    const TqxBarCustomizationFormStandardPainter standard;
    const TqxBarCustomizationFormFlatPainter flat(Manager);
    const TqxBarCustomizationFormOffice11Painter office11(Manager);
    // The rows and columns of a white 160 by 22 entry the focus rectangle marked.
    auto marks = [&](const TqxBarCustomizationFormPainter &APainter) {
        TOwnedPtr<TBitmap> bitmap(new TBitmap);
        bitmap->SetSize(160, 22);
        bitmap->Canvas()->Brush()->SetColor(clWhite);
        bitmap->Canvas()->FillRect(TRect{0, 0, 160, 22});
        APainter.DrawEntryFocus(bitmap->Canvas(), TRect{0, 0, 160, 22}, button);
        std::set<Integer> columns;
        std::set<Integer> rows;
        for (Integer y = 0; y < 22; ++y) {
            for (Integer x = 0; x < 160; ++x) {
                if (bitmap->Canvas()->Pixels(x, y) != ColorToRGB(clWhite)) {
                    columns.insert(x);
                    rows.insert(y);
                }
            }
        }
        return std::make_pair(columns, rows);
    };
    const auto [columns, rows] = marks(standard);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(*columns.begin(), 2);
    EXPECT_EQ(*columns.rbegin(), 157);
    EXPECT_EQ(*rows.begin(), 2);
    EXPECT_EQ(*rows.rbegin(), 19);
    // The flat looks frame the selected entry instead.
    EXPECT_TRUE(marks(flat).first.empty());
    EXPECT_TRUE(marks(office11).first.empty());
}

TEST_F(CustomizePainterTest, AGlyphLeavesTheStripOfItsLookAroundIt)
{
    TqxBarButton *plain = AddItem(QStringLiteral("Echo"));
    TqxBarButton *pictured = AddItem(QStringLiteral("Fade"));
    pictured->Glyph()->SetSize(16, 16);
    pictured->Glyph()->Canvas()->Brush()->SetColor(clBlack);
    pictured->Glyph()->Canvas()->FillRect(TRect{0, 0, 16, 16});
    ASSERT_FALSE(pictured->Glyph()->Empty());
    const TqxBarCustomizationFormStandardPainter standard;
    const TqxBarCustomizationFormOffice11Painter office11(Manager);
    // Beside the 16-pixel picture centred in the 22-pixel strip.
    const TPoint beside{1, 1};
    for (const TqxBarCustomizationFormPainter *painter :
         {static_cast<const TqxBarCustomizationFormPainter *>(&standard),
          static_cast<const TqxBarCustomizationFormPainter *>(&office11)}) {
        EXPECT_EQ(PixelOf(*painter, pictured, false, beside),
                  PixelOf(*painter, plain, false, beside));
    }
}

TEST_F(CustomizePainterTest, ThePlainLookRaisesASelectedGlyphAndItsDropDownPart)
{
    TqxBarButton *pictured = AddItem(QStringLiteral("Fade"));
    pictured->Glyph()->SetSize(16, 16);
    pictured->Glyph()->Canvas()->Brush()->SetColor(clBlack);
    pictured->Glyph()->Canvas()->FillRect(TRect{0, 0, 16, 16});
    TqxBarButton *split = AddItem(QStringLiteral("Effect"));
    split->SetButtonStyle(bsDropDown);
    const TqxBarCustomizationFormStandardPainter standard;
    struct TCase
    {
        const char *Name;
        TqxBarButton *Item;
        bool Selected;
        TPoint Point;
        TColor Colour;
    };
    const TCase cases[] = {
        // A selected glyph keeps the strip's own colour inside a raised edge around the strip.
        {"strip inside", pictured, true, {2, 2}, clBtnFace},
        {"strip's left edge", pictured, true, {0, 5}, clBtnHighlight},
        {"strip's right edge", pictured, true, {21, 5}, clBtnShadow},
        {"unselected strip's edge", pictured, false, {0, 5}, clBtnFace},
        // The arrow part, the entry's last 13 pixels: raised when selected, else an etched
        // line one pixel left of it.
        {"selected arrow part's left", split, true, {147, 5}, clBtnHighlight},
        {"selected arrow part's right", split, true, {159, 5}, clBtnShadow},
        {"etched line, dark", split, false, {146, 5}, clBtnShadow},
        {"etched line, light", split, false, {147, 5}, clBtnHighlight},
        {"arrow part inside", split, false, {150, 2}, clBtnFace},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(PixelOf(standard, c.Item, c.Selected, c.Point), ColorToRGB(c.Colour)) << c.Name;
    }
}

TEST_F(CustomizePainterTest, AGlyphsTransparentColourShowsTheStripThroughIt)
{
    TqxBarButton *pictured = AddItem(QStringLiteral("Fade"));
    // A black square on a red ground: the left-bottom pixel names the transparent colour.
    TBitmap *glyph = pictured->Glyph();
    glyph->SetSize(16, 16);
    glyph->Canvas()->Brush()->SetColor(clRed);
    glyph->Canvas()->FillRect(TRect{0, 0, 16, 16});
    glyph->Canvas()->Brush()->SetColor(clBlack);
    glyph->Canvas()->FillRect(TRect{6, 6, 10, 10});
    const TqxBarCustomizationFormStandardPainter standard;
    const TqxBarCustomizationFormOffice11Painter office11(Manager);
    for (const TqxBarCustomizationFormPainter *painter :
         {static_cast<const TqxBarCustomizationFormPainter *>(&standard),
          static_cast<const TqxBarCustomizationFormPainter *>(&office11)}) {
        for (bool selected : {false, true}) {
            // The 16-pixel glyph stands at 3 in the 22-pixel strip.
            EXPECT_NE(PixelOf(*painter, pictured, selected, TPoint{4, 4}), ColorToRGB(clRed))
                << selected;
            EXPECT_EQ(PixelOf(*painter, pictured, selected, TPoint{11, 11}), ColorToRGB(clBlack))
                << selected;
        }
    }
}

TEST_F(CustomizePainterTest, TheOffice2003StripIsTheMenusTwoPartGradient)
{
    TqxBarButton *button = AddItem(QStringLiteral("Echo"));
    const TqxBarCustomizationFormOffice11Painter office11(Manager);
    // The menus' strip gradient over a strip as wide as the entry is high.
    TOwnedPtr<TBitmap> strip(new TBitmap);
    strip->SetSize(22, 22);
    FillTwoPartGradientRect(strip->Canvas()->Handle(),
                            TRect{0, 0, 22, 22},
                            Office11Colors().Office11MenuStripColor1,
                            Office11Colors().Office11MenuStripColor2,
                            true);
    for (Integer x : {0, 6, 11, 16, 21}) {
        for (Integer y : {1, 20}) {
            EXPECT_EQ(PixelOf(office11, button, false, TPoint{x, y}), strip->Canvas()->Pixels(x, y))
                << x << ", " << y;
        }
    }
}

TEST_F(CustomizePainterTest, TheOffice2003DropDownPartHasTheLooksFrames)
{
    TqxBarButton *split = AddItem(QStringLiteral("Effect"));
    split->SetButtonStyle(bsDropDown);
    const TqxBarCustomizationFormOffice11Painter office11(Manager);
    // The arrow part is the entry's last 13 pixels.
    const TPoint frame{147, 3};
    const TPoint inside{149, 3};
    EXPECT_EQ(PixelOf(office11, split, false, frame),
              ColorToRGB(Office11Colors().Office11BorderColor));
    EXPECT_EQ(PixelOf(office11, split, true, frame),
              ColorToRGB(Office11Colors().Office11SelectedBorderColor));
    for (bool selected : {false, true}) {
        EXPECT_EQ(PixelOf(office11, split, selected, inside),
                  ColorToRGB(office11.GetEntryBackColor(selected, split)))
            << selected;
    }
}

TEST_F(CustomizePainterTest, TheOffice2003SelectionFrameStaysVisibleOnABlackFace)
{
    TqxBarButton *button = AddItem(QStringLiteral("Echo"));
    const TqxBarCustomizationFormOffice11Painter office11(Manager);
    // The look's colours are taken under the classic scheme first, so that the black face
    // below is seen only by the frame's own check and leaves nothing behind for other tests.
    const TColor border = ColorToRGB(Office11Colors().Office11SelectedBorderColor);
    const TPoint frame{80, 0};
    EXPECT_EQ(PixelOf(office11, button, true, frame), border);
    TEditedSystemColorTable blackFace{{COLOR_BTNFACE, 0}};
    TServiceScope<ISystemColorTable> scope(SetSystemColorTable, blackFace);
    ASSERT_TRUE(IsButtonFaceBlack());
    // On a high-contrast black face the frame takes the highlight text colour instead.
    ASSERT_NE(ColorToRGB(clHighlightText), border);
    EXPECT_EQ(PixelOf(office11, button, true, frame), ColorToRGB(clHighlightText));
}

TEST_F(CustomizePainterTest, SubMenusShowAnArrowNineFromTheRight)
{
    TqxBarSubItem *menu = AddItem<TqxBarSubItem>(QStringLiteral("Effects"));
    TqxBarButton *button = AddItem(QStringLiteral("Echo"));
    const TqxBarCustomizationFormStandardPainter standard;
    EXPECT_TRUE(TqxBarCustomizationFormPainter::HasEntryArrow(menu));
    EXPECT_FALSE(TqxBarCustomizationFormPainter::HasEntryArrow(button));
    // The arrow's tip column starts at the right edge less 9, from 7 below the top.
    EXPECT_EQ(PixelOf(standard, menu, false, TPoint{151, 10}), ColorToRGB(clBtnText));
    EXPECT_EQ(PixelOf(standard, button, false, TPoint{151, 10}), ColorToRGB(clBtnFace));
}

TEST_F(CustomizePainterTest, AContainerThatMakesItsOwnLinksShowsItsCaptionInParenthesesAndNoArrow)
{
    const TqxBarCustomizationFormStandardPainter standard;
    // The whole entry, pixel by pixel, to compare with an entry of a known caption and arrow.
    const auto drawn = [&](TqxBarItem *AItem, bool ASelected) {
        TOwnedPtr<TBitmap> bitmap(new TBitmap);
        bitmap->SetSize(160, 22);
        standard.DrawEntry(
            bitmap->Canvas(), TRect{0, 0, 160, 22}, AItem, AItem->Caption(), ASelected);
        std::vector<TColor> pixels;
        for (Integer y = 0; y < 22; ++y) {
            for (Integer x = 0; x < 160; ++x) {
                pixels.push_back(bitmap->Canvas()->Pixels(x, y));
            }
        }
        return pixels;
    };
    TqxBarButton *inParentheses = AddItem(QStringLiteral("(Recent)"));
    auto *plainMenu = AddItem<TqxBarSubItem>(QStringLiteral("Recent"));
    struct TCase
    {
        const char *What;
        TqxBarItem *Entry;
        bool Arrow;
        TqxBarItem *Like;
    };
    const TCase cases[] = {
        {"a list", AddItem<TqxBarListItem>(QStringLiteral("Recent")), false, inParentheses},
        {"a container",
         AddItem<TqxBarContainerItem>(QStringLiteral("Recent")),
         false,
         inParentheses},
        // One that opens as a menu of its own is drawn as any sub-menu.
        {"an in-place sub item",
         AddItem<TqxBarInPlaceSubItem>(QStringLiteral("Recent")),
         true,
         plainMenu},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(TqxBarCustomizationFormPainter::HasEntryArrow(c.Entry), c.Arrow);
        EXPECT_EQ(PixelOf(standard, c.Entry, false, TPoint{151, 10}) == ColorToRGB(clBtnText),
                  c.Arrow);
        for (const bool selected : {false, true}) {
            EXPECT_TRUE(drawn(c.Entry, selected) == drawn(c.Like, selected)) << selected;
        }
    }
}

TEST_F(CustomizePainterTest, EditsShowTheirCaptionThenAnEditBoxAndCombosADropDownButton)
{
    auto *edit = AddItem<TqxBarEdit>(QStringLiteral("&Gain"));
    auto *combo = AddItem<TqxBarCombo>(QStringLiteral("Rate"));
    const TqxBarCustomizationFormStandardPainter standard;
    const TqxBarCustomizationFormFlatPainter flat(Manager);
    const TqxBarCustomizationFormOffice11Painter office11(Manager);
    const TqxBarCustomizationFormXPPainter xp;
    const TqxBarCustomizationFormPainter *painters[] = {&standard, &flat, &office11, &xp};
    for (const TqxBarCustomizationFormPainter *painter : painters) {
        for (bool selected : {false, true}) {
            SCOPED_TRACE(selected);
            for (TqxBarItem *item :
                 {static_cast<TqxBarItem *>(edit), static_cast<TqxBarItem *>(combo)}) {
                const bool isCombo = item == combo;
                TOwnedPtr<TBitmap> bitmap(new TBitmap);
                bitmap->SetSize(160, 22);
                TCanvas *canvas = bitmap->Canvas();
                canvas->Brush()->SetColor(clFuchsia);
                canvas->FillRect(TRect{0, 0, 160, 22});
                painter->DrawEditEntry(canvas, TRect{0, 0, 160, 22}, item, selected, isCombo);
                // The caption's background (in Office 2003 the glyph strip's gradient stands at
                // its left while not selected), the edit box's white interior, and a combo's
                // button.
                if (painter != &office11 || selected) {
                    EXPECT_EQ(canvas->Pixels(1, 1),
                              ColorToRGB(painter->GetEntryBackColor(selected, item)));
                }
                EXPECT_EQ(canvas->Pixels(100, 11), ColorToRGB(clWindow));
                const TColor nearRight
                    = canvas->Pixels(160 - painter->GetEditButtonWidth() / 2 - 2, 6);
                if (painter == &flat && !selected) {
                    // The flat look's resting button is the entry's own background.
                    EXPECT_EQ(nearRight, ColorToRGB(flat.GetEntryBackColor(false, item)));
                } else {
                    EXPECT_EQ(nearRight == ColorToRGB(clWindow), !isCombo);
                }
                // Nothing is left unpainted.
                for (int x = 0; x < 160; x += 7) {
                    EXPECT_NE(canvas->Pixels(x, 11), ColorToRGB(clFuchsia)) << x;
                }
            }
        }
    }
}

} // namespace
