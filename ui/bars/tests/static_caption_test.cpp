// Where a static item's caption lands: its indent and alignment along a toolbar, down a
// vertical one and in a menu.

#include "bar_fixture.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/static_items.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"

#include <algorithm>

namespace {

// Draws a static item's caption through the bar window's painter onto an off-screen surface and
// finds from the pixels where the text landed. The fixture shows a bar holding one static, so that
// the test can take a live control, its window and that window's painter from it. Each table row
// then gets a fresh surface, draw parameters built by hand and one DrawStaticItem call. InkAlong
// reduces the result to a first and last position along the text, which is compared with the room
// the row allows.
class StaticCaptionTest : public TBarFixture
{
protected:
    StaticCaptionTest()
    {
        Form->Show();
        Bar = AddBar(QStringLiteral("Status"));
        Item = AddItem<TqxBarStatic>(QStringLiteral("MM"));
        Bar->ItemLinks()->AddItem(Item);
        Bar->Show();
    }

    /// The first and last pixel along the caption's direction that differ from the background.
    struct TInk
    {
        Integer First;
        Integer Last;
    };
    // Projects the ink onto one axis: y for a vertical caption, x otherwise. Any pixel that isn't
    // exactly the background colour counts, so blended glyph edges do too. Both ends are
    // inclusive. With no ink the result stays {INT_MAX, -1}, which fails the caller's First < Last
    // check.
    static TInk InkAlong(const TTestSurface &ASurface, bool AVertical, COLORREF ABackground)
    {
        TInk ink{INT_MAX, -1};
        for (Integer y = 0; y < ASurface.Height(); ++y) {
            for (Integer x = 0; x < ASurface.Width(); ++x) {
                if (ASurface.Color(x, y) != ABackground) {
                    const Integer along = AVertical ? y : x;
                    ink.First = std::min(ink.First, along);
                    ink.Last = std::max(ink.Last, along);
                }
            }
        }
        return ink;
    }

    TqxBar *Bar = nullptr;
    TqxBarStatic *Item = nullptr;
};

} // namespace

TEST_F(StaticCaptionTest, TheCaptionKeepsItsIndentAndLandsAsItsAlignmentSays)
{
    TqxBarItemControl *control = Item->GetLink(0)->Control();
    ASSERT_NE(control, nullptr);
    TCustomqxBarControl *window = control->BarControl();
    const TqxBarPainter *painter = window->GetPainter();
    const Integer quarter = window->TextSize() / 4;
    // Leading rows accept a start at From or one pixel later, so a quarter of 0 or 1 would let a
    // caption drawn with no indent pass.
    ASSERT_GT(quarter, 1) << "an indent that can be told from none";
    // Taken from the painter's own metrics, so the menu row checks that drawing agrees with them
    // and not with a fixed number.
    const Integer menuIndent = painter->GetMenuItemTextIndent(painter->GetGlyphAreaWidth(window));
    constexpr Integer Length = 160;
    constexpr Integer Across = 24;
    // The width counts along a horizontal bar and the height along a vertical one: with the 2
    // pixel gap, the room after an icon starts at 23 + 2 = 25 or at 22 + 2 = 24.
    const TSize button{23, 22};

    // Leading checks only From, Trailing only To, and Middle the midpoint of both.
    enum TLands { Leading, Trailing, Middle };
    struct Case
    {
        const char *Name;
        Integer PaintKind;
        TAlignment Alignment;
        bool WholeRect;
        bool Icon;
        TLands Lands;
        /// Where the caption's room starts and ends along it.
        Integer From;
        Integer To;
    };
    // PaintKind is 0 for a horizontal toolbar, 1 for a menu and 2 for a vertical toolbar.
    // Right-aligned text stops 2 pixels short of the end. Centring normally takes place in the
    // room left by the indent or icon, but over the full length with WholeRect or in a menu.
    const Case cases[] = {
        {"left", 0, taLeftJustify, false, false, Leading, quarter, Length},
        {"right", 0, taRightJustify, false, false, Trailing, 0, Length - 2},
        {"centred", 0, taCenter, false, false, Middle, quarter, Length},
        {"centred over the whole rectangle", 0, taCenter, true, false, Middle, 0, Length},
        {"left after an icon", 0, taLeftJustify, false, true, Leading, 23 + 2, Length},
        {"right beside an icon", 0, taRightJustify, false, true, Trailing, 0, Length - 2},
        {"down a vertical toolbar", 2, taLeftJustify, false, false, Leading, quarter, Length},
        {"up to a vertical toolbar's end",
         2,
         taRightJustify,
         false,
         false,
         Trailing,
         0,
         Length - 2},
        {"below an icon on a vertical toolbar", 2, taCenter, false, true, Middle, 22 + 2, Length},
        {"in a menu beside the icon column",
         1,
         taLeftJustify,
         false,
         true,
         Leading,
         menuIndent,
         Length},
        {"centred in a menu", 1, taCenter, false, true, Middle, 0, Length},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const bool vertical = c.PaintKind == 2;
        const COLORREF background = RGB(1, 2, 3);
        // The caption always has 160 pixels to run along and 24 across, so both directions share
        // the same expected numbers.
        TTestSurface surface(vertical ? Across : Length, vertical ? Length : Across, background);
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        if (vertical) {
            // Down a vertical toolbar captions are written in the window's font turned to run
            // downwards.
            LOGFONT font;
            GetObject(canvas.Font()->Handle(), &font);
            // Angles are in tenths of a degree, counted counterclockwise, so -900 turns the text a
            // quarter clockwise to read downwards.
            font.lfEscapement = -900;
            font.lfOrientation = -900;
            // Restricts the font mapper to TrueType fonts, which can be rotated; a raster font
            // might ignore the angle.
            font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
            HFONT turned = CreateFontIndirect(&font);
            canvas.Font()->SetHandle(turned);
            DeleteObject(turned);
        }
        TqxBarItemControlDrawParams params;
        params.Control = control;
        params.TargetCanvas = &canvas;
        params.PaintKind = c.PaintKind;
        params.IsEnabled = true;
        params.CaptionText = QStringLiteral("MM");
        params.ContentParts = c.Icon ? 3 : 2;
        params.ButtonSize = button;
        TqxBarStaticLikeControlDrawParams look;
        look.Alignment = c.Alignment;
        look.UseWholeRect = c.WholeRect;
        painter->DrawStaticItem(params, look, TRect{0, 0, surface.Width(), surface.Height()});
        canvas.SetHandle(nullptr);

        // What the static's background fill left is the background; the rest is the caption.
        const COLORREF fill = vertical ? surface.Color(Across / 2, Length - 1)
                                       : surface.Color(Length - 1, Across / 2);
        const TInk ink = InkAlong(surface, vertical, fill);
        ASSERT_LT(ink.First, ink.Last) << "the caption was drawn";
        switch (c.Lands) {
        case Leading:
            EXPECT_GE(ink.First, c.From);
            EXPECT_LE(ink.First, c.From + 1);
            break;
        case Trailing:
            // To is exclusive: with To = 158 the last ink pixel may be 157 or 156.
            EXPECT_LE(ink.Last, c.To - 1);
            EXPECT_GE(ink.Last, c.To - 2);
            break;
        case Middle:
            // The + 1 turns the inclusive last pixel into an exclusive end. Ink from 70 to 89
            // gives (70 + 89 + 1) / 2 = 80, the middle of 0 to 160.
            EXPECT_NEAR((ink.First + ink.Last + 1) / 2.0, (c.From + c.To) / 2.0, 1.0);
            break;
        }
    }
}
