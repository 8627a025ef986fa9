// Text the bar painters draw on a canvas's context must be drawn in the canvas's font, the one
// it is measured with; a fresh context holds the bold stock font instead.

#include "bar_fixture.h"
#include "bar_painter_test_support.h"
#include "ui/bars/hints/bar_hint_window.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/windows/item_controls.h"

#include <algorithm>

using namespace bar_painter_tests;

namespace {

const QString Sample = QStringLiteral("MMMMWWWW");

class PainterTextFontTest : public TBarFixture
{
public:
    PainterTextFontTest()
    {
        Form->Show();
        Edit = AddItem<TqxBarEdit>(QStringLiteral("Find"));
        Edit->SetText(Sample);
        Bar = AddBar(QStringLiteral("Tools"));
        Bar->ItemLinks()->AddItem(Edit);
        Bar->Show();
        Font.SetSize(8);
        Font.SetStyle(TFontStyles{});
        Font.SetColor(clBlack);
    }

    /// A canvas with the test font over the surface; nothing is measured on it beforehand.
    void Attach(TCanvas &ACanvas, TTestSurface &ASurface)
    {
        ACanvas.SetHandle(ASurface.Dc());
        ACanvas.SetFont(&Font);
        ACanvas.Brush()->SetColor(clWhite);
    }

    /// The sample's size in the test font, measured on a context of its own.
    TSize Measured()
    {
        TTestSurface surface(4, 4);
        TCanvas canvas;
        Attach(canvas, surface);
        const TSize size = canvas.TextExtent(Sample);
        canvas.SetHandle(nullptr);
        return size;
    }

    TqxBarItemControlDrawParams &Params(TCanvas &ACanvas)
    {
        TqxBarItemControl *control = Bar->ItemLinks()->Links(0)->Control();
        TqxBarItemControlDrawParams &p = *control->DrawParams();
        p.Control = control;
        p.TargetCanvas = &ACanvas;
        p.IsEnabled = true;
        p.CaptionText = Sample;
        return p;
    }

    TqxBarEdit *Edit = nullptr;
    TqxBar *Bar = nullptr;
    TFont Font;
    TTestPainter Painter;
};

TEST_F(PainterTextFontTest, TextIsDrawnAsWideAsTheCanvasFontMeasuresIt)
{
    const TSize expected = Measured();
    ASSERT_GT(expected.cx, 0);
    const TRect area{0, 0, 200, 30};
    struct Case
    {
        const char *Name;
        void (*Draw)(PainterTextFontTest &, TCanvas &);
    };
    const Case cases[] = {
        {"edit value in a list",
         [](PainterTextFontTest &t, TCanvas &c) {
             t.Painter.DrawItemListEntry(t.Edit, nullptr, TRect{0, 0, 200, 30}, &c);
         }},
        {"item caption",
         [](PainterTextFontTest &t, TCanvas &c) {
             t.Painter.DrawItemCaptionText(t.Params(c), TRect{0, 0, 200, 30}, DT_SINGLELINE, 0);
         }},
        {"edit caption",
         [](PainterTextFontTest &t, TCanvas &c) {
             t.Painter.DrawEditCaption(t.Params(c), TRect{0, 0, 200, 30});
         }},
    };
    for (const Case &c : cases) {
        TTestSurface surface(area.Right, area.Bottom, 0xFFFFFF);
        TCanvas canvas;
        Attach(canvas, surface);
        c.Draw(*this, canvas);
        canvas.SetHandle(nullptr);
        const TRect ink = surface.InkBounds(0xFFFFFF);
        ASSERT_FALSE(ink.IsEmpty()) << c.Name;
        EXPECT_LE(ink.Width(), expected.cx) << c.Name;
        EXPECT_GE(ink.Width(), expected.cx - 4) << c.Name;
        EXPECT_LE(ink.Height(), expected.cy) << c.Name;
    }
}

TEST_F(PainterTextFontTest, CaptionRectangleIsMeasuredInTheCanvasFont)
{
    TTestSurface surface(4, 4);
    TCanvas canvas;
    Attach(canvas, surface);
    const TRect rect = Painter.CalcCaptionTextRect(Params(canvas));
    canvas.SetHandle(nullptr);
    EXPECT_EQ(rect.Width(), Measured().cx);
}

TEST_F(PainterTextFontTest, AHintIsSizedAndDrawnInTheCanvasFont)
{
    const TSize expected = Measured();
    TqxBarHintViewInfo hint(Manager, Sample, QString(), TPoint{0, 0});
    TTestSurface surface(400, 60, 0xFFFFFF);
    TCanvas canvas;
    Attach(canvas, surface);
    hint.Calculate(&canvas);
    EXPECT_EQ(hint.Bounds().Width(), expected.cx + 6) << "the text and its 3-pixel margins";
    canvas.FillRect(TRect{0, 0, 400, 60});
    hint.Paint(&canvas);
    canvas.SetHandle(nullptr);
    const TRect ink = surface.InkBounds(0xFFFFFF);
    // The raised edge spans the hint; the text inside it must fit the measured width.
    EXPECT_LE(ink.Width(), expected.cx + 6);
}

} // namespace
