/*
 * Works out the text and the window rectangle of group and link hints. Text starts from the model,
 * may be changed by a handler and is then shortened; rectangles are measured at the origin,
 * offered to a handler and finally shifted away from the pointer. Measuring reads ShownHintText
 * from the view info, so that text must be stored before a rectangle is asked for.
 */
#include "ui/navbar/hints/nav_bar_hints.h"

#include "platform/fw/forms/app_forms.h"
#include "platform/win/gdi/text.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/viewinfo/view_info.h"

namespace {

/// The text grows the window by this much on the right and at the bottom.
constexpr Integer HintTextMargin = 6;

} // namespace

TRect NavBarCalcHintRect(TqxNavBarBase *ANavBar)
{
    TqxNavBarViewInfo *info = ANavBar->ViewInfo();
    TRect r{0, 0, std::max(ANavBar->ClientWidth(), ANavBar->OriginalWidth()), 0};
    TqcScreenCanvas canvas;
    // The font has to be on the canvas before the text is measured with it.
    TqxNavBarViewInfo::ResolveFont(
        info->BarCustomStyle(nbcsHint), info->DefaultStyle(nbsHint), canvas.GetFont());
    if (DrawText(canvas.Canvas()->DrawingHandle(),
                 info->ShownHintText,
                 -1,
                 &r,
                 DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK)
        == 0) {
        // A failed measurement leaves an empty rectangle, so the margins alone give a 6 by 6
        // window.
        r.Right = r.Left;
        r.Bottom = r.Top;
    }
    canvas.ReleaseHandle();
    r.Right += HintTextMargin;
    r.Bottom += HintTextMargin;
    return r;
}

QString NavBarGetGroupHintText(TqxNavBarBase *ANavBar, TqxNavBarGroup *AGroup)
{
    QString text = AGroup->Hint();
    if (ANavBar->OnGetGroupHint) {
        ANavBar->OnGetGroupHint(ANavBar, AGroup, text);
    }
    // Shortened after the handler ran, so a "|" in the handler's text is cut as well: "Open|Opens
    // the folder" gives "Open".
    return GetShortHint(text);
}

QString NavBarGetLinkHintText(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink)
{
    // A link without an item starts with an empty text, which the handler may still fill.
    QString text = ALink->Item() != nullptr ? ALink->Item()->Hint() : QString();
    if (ANavBar->OnGetLinkHint) {
        ANavBar->OnGetLinkHint(ANavBar, ALink, text);
    }
    return GetShortHint(text);
}

TRect NavBarGetGroupHintRect(TqxNavBarBase *ANavBar, TqxNavBarGroup *AGroup)
{
    TRect r = NavBarCalcHintRect(ANavBar);
    if (ANavBar->OnCalcGroupHintRect) {
        ANavBar->OnCalcGroupHintRect(ANavBar, AGroup, ANavBar->ViewInfo(), r);
    }
    // The handler sees the rectangle before the shift. A result of 0, 0, 126, 19 becomes 20, 0,
    // 146, 19.
    return RectOffsetXY(r, NavBarHintOffsetX, 0);
}

TRect NavBarGetLinkHintRect(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink)
{
    TRect r = NavBarCalcHintRect(ANavBar);
    if (ANavBar->OnCalcLinkHintRect) {
        ANavBar->OnCalcLinkHintRect(ANavBar, ALink, ANavBar->ViewInfo(), r);
    }
    return RectOffsetXY(r, NavBarHintOffsetX, 0);
}
