// The Today and Clear buttons of a dropped-down date navigator: in the plain look a sunken push
// button while pressed and a raised one otherwise; in the flat look a framed face; the gradient
// look (TqxBarOffice11Painter) follows the desktop's own look when the manager uses it.

#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/model/bar_component.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/lookandfeel/look_and_feel.h"

namespace {

void Line(HDC DC, Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, Integer AColor)
{
    const TRect line{ALeft, ATop, ARight, ABottom};
    if (!line.IsEmpty()) {
        FillRect(DC, &line, GetSysColorBrush(AColor));
    }
}

} // namespace

void TqxBarPainter::DrawDateNavigatorButton(
    TObject *, HDC DC, bool APushed, const QString &AText, const TRect &ARect) const
{
    if (DC == nullptr) {
        return;
    }
    const TRect &r = ARect;
    if (APushed) {
        TRect frame = r;
        DrawFrameControl(DC, &frame, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    } else {
        FillRect(DC, &r, GetSysColorBrush(COLOR_BTNFACE));
        // Outer ring: face at the top and left, text colour at the bottom and right; the inner
        // ring lights the top and left and shades the bottom and right.
        Line(DC, r.Left, r.Top, r.Right, r.Top + 1, COLOR_BTNFACE);
        Line(DC, r.Left, r.Top, r.Left + 1, r.Bottom, COLOR_BTNFACE);
        Line(DC, r.Left, r.Bottom - 1, r.Right, r.Bottom, COLOR_BTNTEXT);
        Line(DC, r.Right - 1, r.Top, r.Right, r.Bottom, COLOR_BTNTEXT);
        Line(DC, r.Left + 1, r.Bottom - 2, r.Right - 1, r.Bottom - 1, COLOR_BTNSHADOW);
        Line(DC, r.Right - 2, r.Top + 1, r.Right - 1, r.Bottom - 1, COLOR_BTNSHADOW);
        Line(DC, r.Left + 1, r.Top + 1, r.Right - 2, r.Top + 2, COLOR_BTNHIGHLIGHT);
        Line(DC, r.Left + 1, r.Top + 1, r.Left + 2, r.Bottom - 2, COLOR_BTNHIGHLIGHT);
        Line(DC, r.Right - 2, r.Top + 1, r.Right - 1, r.Top + 2, COLOR_BTNFACE);
    }
    const TRect text{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
    DrawCenteredText(DC, text, true, AText, APushed ? 1 : 0);
}

void TqxBarFlatPainter::DrawDateNavigatorButton(
    TObject *, HDC DC, bool, const QString &AText, const TRect &ARect) const
{
    if (DC == nullptr) {
        return;
    }
    // A flat button looks the same pressed or not: a shaded line, a face-coloured ring inside
    // it, the caption in the middle.
    FrameRect(DC, &ARect, GetSysColorBrush(COLOR_BTNSHADOW));
    const TRect ring{ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
    FrameRect(DC, &ring, GetSysColorBrush(COLOR_BTNFACE));
    const TRect text{ARect.Left + 2, ARect.Top + 2, ARect.Right - 2, ARect.Bottom - 2};
    // The caption's opaque cell does not cover the whole inside, and the navigator leaves the
    // button's rectangle out of its own fill: the inside takes the face colour first, so no
    // earlier picture shows through.
    if (!text.IsEmpty()) {
        FillRect(DC, &text, GetSysColorBrush(COLOR_BTNFACE));
    }
    DrawCenteredText(DC, text, true, AText, 0);
}

void TqxBarOffice11Painter::DrawDateNavigatorButton(
    TObject *AItem, HDC DC, bool APushed, const QString &AText, const TRect &ARect) const
{
    // With the desktop's own look in use, the buttons follow it as the visual-styles look
    // draws them.
    if (DC != nullptr && UsesNativeDateNavigatorButton(AItem)) {
        TqxBarXPPainter::DrawThemedDateNavigatorFace(DC, APushed, ARect);
        DrawCenteredText(DC, ARect, false, AText, APushed ? 1 : 0);
        return;
    }
    TqxBarFlatPainter::DrawDateNavigatorButton(AItem, DC, APushed, AText, ARect);
}

bool TqxBarOffice11Painter::UsesNativeDateNavigatorButton(TObject *AItem)
{
    auto *item = dynamic_cast<TqxBarComponent *>(AItem);
    TqxBarManager *manager = item != nullptr ? item->GetBarManager() : nullptr;
    return manager != nullptr && manager->LookAndFeel() != nullptr
           && manager->LookAndFeel()->GetNativeStyle() && CanUseVisualStyleOf(totToolBar);
}

TColor TqxBarOffice11Painter::GetDateNavigatorHeaderColor()
{
    return GetBarOffice11Colors().Office11DateNavigatorHeaderColor;
}
