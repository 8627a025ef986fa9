// Captions the framework draws itself (labels, group boxes) and owner-drawn list items must be
// drawn in the font they are measured with; a paint context starts with the bold stock font.

#include "platform/fw/graphics/canvas.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "platform/tests/stdctrls_test_form.h"
#include "testing/support/gdi_test_surface.h"

#include <QWidget>

#include <algorithm>

namespace {

using stdctrls_test::StdCtrls;

const QString Sample = QStringLiteral("MMMMWWWW");

/// The size of the sample in the font, measured on a context of its own.
TSize Measured(TFont *AFont)
{
    TTestSurface surface(4, 4);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    canvas.SetFont(AFont);
    const TSize size = canvas.TextExtent(Sample);
    canvas.SetHandle(nullptr);
    return size;
}

/// The bounds of the near-black pixels (the text) inside an area; frames and fills are lighter.
TRect TextBounds(const TTestSurface &ASurface, const TRect &AArea)
{
    TRect bounds{AArea.Right, AArea.Bottom, AArea.Left, AArea.Top};
    for (Integer y = AArea.Top; y < AArea.Bottom; ++y) {
        for (Integer x = AArea.Left; x < AArea.Right; ++x) {
            const COLORREF c = ASurface.Color(x, y);
            if (std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 0x30) {
                bounds.Left = std::min(bounds.Left, x);
                bounds.Top = std::min(bounds.Top, y);
                bounds.Right = std::max(bounds.Right, x + 1);
                bounds.Bottom = std::max(bounds.Bottom, y + 1);
            }
        }
    }
    return bounds;
}

TEST_F(StdCtrls, CaptionsAreDrawnInTheFontTheyAreMeasuredWith)
{
    auto *label = Add<TLabel>(10, 10, 300, 40);
    label->SetAutoSize(false);
    auto *group = Add<TGroupBox>(10, 100, 300, 80);
    for (TControl *control : {static_cast<TControl *>(label), static_cast<TControl *>(group)}) {
        control->Font()->SetSize(8);
        control->Font()->SetStyle(TFontStyles{});
        control->Font()->SetColor(clBlack);
        control->SetCaption(Sample);
    }
    const TSize expected = Measured(label->Font());
    ASSERT_GT(expected.cx, 0);

    struct Case
    {
        const char *Name;
        HWND Window;
        TRect Area;
    };
    const Case cases[] = {
        // A label paints with its parent, in the parent's coordinates.
        {"label", Form->Handle(), TRect{10, 10, 310, 50}},
        {"group box", group->Handle(), TRect{0, 0, 300, 30}},
    };
    for (const Case &c : cases) {
        TTestSurface surface(400, 300, 0xFFFFFF);
        SendMessage(c.Window, WM_PAINT, WPARAM(surface.Dc()), 0);
        const TRect text = TextBounds(surface, c.Area);
        ASSERT_FALSE(text.IsEmpty()) << c.Name;
        EXPECT_LE(text.Width(), expected.cx) << c.Name;
        EXPECT_GE(text.Width(), expected.cx - 4) << c.Name;
        EXPECT_LE(text.Height(), expected.cy) << c.Name;
    }
}

TEST_F(StdCtrls, OwnerDrawnItemsFindTheListFontOnTheBareContext)
{
    auto *list = Add<TListBox>(10, 10, 300, 100);
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(30);
    list->Font()->SetSize(8);
    list->Font()->SetStyle(TFontStyles{});
    list->Font()->SetColor(clBlack);
    list->SetColor(clWhite);
    list->Items()->Add(Sample);
    const TSize expected = Measured(list->Font());
    TRect ink;
    bool drawn = false;
    list->OnDrawItem = [&](TWinControl *, Integer Index, TRect Rect, TOwnerDrawState) {
        if (Index != 0) {
            return;
        }
        drawn = true;
        TCanvas *canvas = list->Canvas();
        canvas->FillRect(Rect);
        // As handlers written for the context do: text straight on the handle.
        HDC dc = canvas->Handle();
        SetBkMode(dc, TRANSPARENT);
        TRect text = Rect;
        DrawText(dc, Sample, -1, &text, DT_SINGLELINE | DT_NOPREFIX);
        ink = TRect{Rect.Right, Rect.Bottom, Rect.Left, Rect.Top};
        for (Integer y = Rect.Top; y < Rect.Bottom; ++y) {
            for (Integer x = Rect.Left; x < Rect.Right; ++x) {
                const COLORREF c = ColorToRGB(canvas->Pixels(x, y));
                if (std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 0x30) {
                    ink.Left = std::min(ink.Left, x);
                    ink.Right = std::max(ink.Right, x + 1);
                }
            }
        }
    };
    list->Widget()->grab();
    ASSERT_TRUE(drawn);
    ASSERT_GT(ink.Width(), 0);
    EXPECT_LE(ink.Width(), expected.cx);
    EXPECT_GE(ink.Width(), expected.cx - 4);
}

} // namespace
