#include "ui/bars/customize/quick_entry_controls.h"

#include "ui/bars/customize/quick_customization.h"
#include "ui/bars/links/item_link.h"
#include "ui/bars/painters/bar_painter.h"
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
    Integer contentLeft = ARect.Left;
    painter->CalcQuickCustCheckRect(this, ACanvas->Handle(), IsSelected(), contentLeft, check);
    TRect content = ARect;
    content.Left = contentLeft;
    TqxBarButtonControl::DrawContent(ACanvas, content, APaintKind);
    painter->DrawQuickCustSelection(BarControl(), ACanvas->Handle(), IsSelected(), check, content);
    // The check area shows the entry's state in the menu's check look.
    painter->DrawGlyphAreaCheck(this, ACanvas->Handle(), check, 1, IsChecked());
}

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

QString TqxBarQuickCustItemControl::GetHint() const
{
    TqxBarItemLink *target = TargetLink();
    return target != nullptr && target->Item() != nullptr ? target->Item()->Hint() : QString();
}

void TqxBarQuickCustItemControl::ClickControl(bool AByMouse)
{
    TqcObjectLinkScope self(this);
    TqxBarButtonControl::ClickControl(AByMouse);
    // The check follows the button it just showed or hid.
    if (self.Alive()) {
        Repaint();
    }
}
