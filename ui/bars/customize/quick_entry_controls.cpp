/*
 * Draws and drives the entries of a menu that shows and hides toolbar buttons. Each entry is
 * widened by a square area that takes a check glyph, and the ordinary button content is drawn
 * beside it. A check entry holds no caption, image or shortcut of its own: its getters look up the
 * target link through the entry's item on every call, so they follow the toolbar's present state
 * and return empty values when there is no target.
 */
#include "ui/bars/customize/quick_entry_controls.h"

#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/toolbars/quick_customization.h"
#include "ui/bars/windows/item_view_info.h"
#include "ui/common/core/object_links.h"

Integer TqxCustomQuickCustItemControl::CalcWidth()
{
    // Room for the square check area in front of the content.
    return TqxBarButtonControl::CalcWidth() + CalcHeight();
}

void TqxCustomQuickCustItemControl::DrawContent(TCanvas *ACanvas,
                                                const TRect &ARect,
                                                Integer APaintKind)
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || ACanvas == nullptr) {
        return;
    }
    TRect check = ARect;
    // The painter's call fills in both contentLeft and check, so the split between check area and
    // content is its decision; the values set here are only what it starts from.
    Integer contentLeft = ARect.Left;
    painter->CalcQuickCustCheckRect(this, ACanvas->Handle(), IsSelected(), contentLeft, check);
    TRect content = ARect;
    content.Left = contentLeft;
    TqxBarButtonControl::DrawContent(ACanvas, content, APaintKind);
    // The check area shows the entry's state as a checked menu item's glyph looks (its frame
    // and fill, hot under the pointer); the content's image keeps its place.
    const TRect image = ViewInfo()->ImageBounds;
    painter->DrawControlGlyph(this,
                              ACanvas->Handle(),
                              check,
                              check,
                              ptMenu,
                              {.NoImage = true, .Selected = IsSelected(), .Down = IsChecked()});
    // Puts back the bounds the content drawing recorded, in case the glyph call has replaced them
    // with the check square.
    ViewInfo()->ImageBounds = image;
    painter->DrawQuickCustSelection(BarControl(), ACanvas->Handle(), IsSelected(), check, content);
}

// Asks the entry's item to map this control's own link to a toolbar link. The result is null when
// the item is of another class or finds no target, so every getter built on this handles null.
TqxBarItemLink *TqxBarQuickCustItemControl::TargetLink() const
{
    auto *item = dynamic_cast<TqxBarQuickCustItem *>(GetItem());
    return item != nullptr ? item->TargetOf(Link()) : nullptr;
}

bool TqxBarQuickCustItemControl::IsChecked() const
{
    TqxBarItemLink *target = TargetLink();
    return target != nullptr && target->Visible();
}

QString TqxBarQuickCustItemControl::GetCaption() const
{
    TqxBarItemLink *target = TargetLink();
    return target != nullptr ? target->GetDisplayCaption() : QString();
}

TqxBarItem *TqxBarQuickCustItemControl::TargetItem() const
{
    TqxBarItemLink *target = TargetLink();
    return target != nullptr ? target->Item() : nullptr;
}

QString TqxBarQuickCustItemControl::GetHint() const
{
    TqxBarItem *item = TargetItem();
    return item != nullptr ? item->Hint() : QString();
}

TShortCut TqxBarQuickCustItemControl::GetShortCut() const
{
    TqxBarItem *item = TargetItem();
    return item != nullptr ? item->ShortCut() : TShortCut(0);
}

TBitmap *TqxBarQuickCustItemControl::GetGlyph() const
{
    TqxBarItemLink *target = TargetLink();
    return target != nullptr ? target->GetDisplayGlyph() : nullptr;
}

// -1 means no image. The index counts within the list GetSmallImages returns, so both must come
// from the same target item.
Integer TqxBarQuickCustItemControl::GetImageIndex() const
{
    TqxBarItem *item = TargetItem();
    return item != nullptr ? item->ImageIndex() : -1;
}

TCustomImageList *TqxBarQuickCustItemControl::GetSmallImages() const
{
    // The button may come from another manager than the menu's: its own images index it.
    TqxBarItem *item = TargetItem();
    return item != nullptr ? item->GetImages() : nullptr;
}

TBitmap *TqxBarQuickCustItemControl::GetLargeGlyph() const
{
    TqxBarItem *item = TargetItem();
    return item != nullptr ? item->LargeGlyph() : nullptr;
}

Integer TqxBarQuickCustItemControl::GetLargeImageIndex() const
{
    TqxBarItem *item = TargetItem();
    return item != nullptr ? item->LargeImageIndex() : -1;
}

void TqxBarQuickCustItemControl::ClickControl(bool AByMouse)
{
    // The inherited click can run code that frees this control, so the scope is asked before any
    // member is touched again.
    TqcObjectLinkScope self(this);
    TqxBarButtonControl::ClickControl(AByMouse);
    // The check follows the button it just showed or hid.
    if (self.Alive()) {
        Repaint();
    }
}

Integer TqxBarQuickCustExtButtonControl::GetMenuTextMetric() const
{
    // Adds the same height that CalcWidth adds, which keeps text start and total width in step.
    // The cast is needed because CalcHeight is not const.
    return TqxCustomQuickCustItemControl::GetMenuTextMetric()
           + const_cast<TqxBarQuickCustExtButtonControl *>(this)->CalcHeight();
}
