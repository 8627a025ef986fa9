// The commands list in the visual-style look: the manager's visual-style bars pick it, and its
// focus frame leaves the glyph strip of a command with a glyph alone.

#include "bar_fixture.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/colors.h"
#include "recording_themes.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/bars/painters/xp_painter.h"

namespace {

class CustomizationXPPainterTest : public TBarFixture
{
protected:
    /// A white 160 by 22 bitmap with the entry's focus frame on it.
    static TOwnedPtr<TBitmap> FocusOf(const TqxBarCustomizationFormPainter &APainter,
                                      TqxBarItem *AItem)
    {
        TOwnedPtr<TBitmap> bitmap(new TBitmap);
        bitmap->SetSize(160, 22);
        bitmap->Canvas()->Brush()->SetColor(clWhite);
        bitmap->Canvas()->FillRect(TRect{0, 0, 160, 22});
        APainter.DrawEntryFocus(bitmap->Canvas(), TRect{0, 0, 160, 22}, AItem);
        return bitmap;
    }
    /// Whether the frame left a mark in the column (its dots skip every other pixel).
    static bool ColumnTouched(TBitmap *ABitmap, Integer X)
    {
        for (Integer y = 0; y < ABitmap->Height(); ++y) {
            if (ABitmap->Canvas()->Pixels(X, y) != ColorToRGB(clWhite)) {
                return true;
            }
        }
        return false;
    }
};

} // namespace

TEST_F(CustomizationXPPainterTest, TheVisualStyleBarsPickTheVisualStyleList)
{
    // A theme library stands in for the system's, so the visual-style bars are chosen here too.
    TRecordingThemes themes;
    SetVisualStylesLibrary(&themes);
    TFinallyScope restore([] {
        SetVisualStylesLibrary(nullptr);
        TqxBarXPPainter::MeasureThemeMetrics();
    });
    Manager->SetStyle(bmsXP);
    ASSERT_NE(dynamic_cast<TqxBarXPPainter *>(Manager->DefaultPainter()), nullptr);
    auto listPainter = CreateListPainter(Manager);
    EXPECT_NE(dynamic_cast<TqxBarCustomizationFormXPPainter *>(listPainter.get()), nullptr);
    // Without a theme library the same style falls back to the enhanced bars and their list.
    SetVisualStylesLibrary(nullptr);
    Manager->StyleChanged();
    EXPECT_EQ(dynamic_cast<TqxBarXPPainter *>(Manager->DefaultPainter()), nullptr);
    listPainter = CreateListPainter(Manager);
    EXPECT_EQ(dynamic_cast<TqxBarCustomizationFormXPPainter *>(listPainter.get()), nullptr);
}

TEST_F(CustomizationXPPainterTest, TheFocusFrameStandsBesideTheGlyphStrip)
{
    const TqxBarCustomizationFormXPPainter xp;
    const TqxBarCustomizationFormXPPainter *painter = &xp;

    TqxBarButton *plain = AddItem(QStringLiteral("Echo"));
    TqxBarButton *pictured = AddItem(QStringLiteral("Fade"));
    pictured->Glyph()->SetSize(16, 16);
    // Left edge of the entry: framed for a command without a glyph, left alone with one.
    EXPECT_TRUE(ColumnTouched(FocusOf(*painter, plain).get(), 0));
    TOwnedPtr<TBitmap> withGlyph = FocusOf(*painter, pictured);
    EXPECT_FALSE(ColumnTouched(withGlyph.get(), 0));
    EXPECT_FALSE(ColumnTouched(withGlyph.get(), 22));
    EXPECT_TRUE(ColumnTouched(withGlyph.get(), 23)) << "the frame starts after the strip";
}
