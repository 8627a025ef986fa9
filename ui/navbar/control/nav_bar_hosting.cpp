/*
 * Lets groups, links and the navigation pane use the bar's controls, focus helpers, layout and
 * painter without building them themselves. Group controls are created and bound here, and
 * accessibility helpers are handed out with a reference that the holder gives back. The layout
 * calls go to the painter, which first brings the view information up to date and then its bounds.
 * Painting behind a group control relies on that layout and forces a recalculation when the group
 * is not yet in it.
 */
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/focus/nav_bar_focus_objects.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/painters/element_painters.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/persistence/nav_bar_ini_layout.h"
#include "ui/navbar/viewinfo/view_info.h"

// The bar's answers to the layers below it: the objects of the upper layers that groups, links
// and the navigation pane's controller own.

void TqxCustomNavBar::CreateGroupControl(TqxNavBarGroup *AGroup)
{
    auto *control = new TqxNavBarGroupControl(AGroup->Owner());
    // The control goes on the bar for its group first: the group takes only a control that
    // sits on its bar.
    control->SetGroup(AGroup);
    // A group named Mail gets a control named MailControl; an unnamed group leaves its control
    // unnamed.
    if (!AGroup->Name().isEmpty()) {
        control->SetName(AGroup->Name() + QStringLiteral("Control"));
    }
    control->SetParent(this);
    AGroup->AcceptGroupControl(control);
}

bool TqxCustomNavBar::IsGroupControlOnBar(TqxNavBarGroupControl *AControl) const
{
    return AControl->Parent() == this;
}

// Unbinding clears the control's group only while it still points to AGroup. A late unbind from a
// former group therefore cannot undo a newer binding.
TControl *TqxCustomNavBar::BindGroupControl(TqxNavBarGroupControl *AControl,
                                            TqxNavBarGroup *AGroup,
                                            bool ABound)
{
    if (ABound) {
        AControl->SetGroup(AGroup);
    } else if (AControl->Group() == AGroup) {
        AControl->SetGroup(nullptr);
    }
    return AControl;
}

// AKind decides how AElement is cast, with no runtime check: Link needs a TqxNavBarItemLink, and
// the other three kinds need a TqxNavBarGroup. The result carries one reference for the caller, to
// be given back through ReleaseAccessibilityHelper.
TqxNavBarCustomAccessibilityHelper *
TqxCustomNavBar::CreateAccessibilityHelper(TqxNavBarFocusElement AKind, TObject *AElement)
{
    TqxNavBarCustomAccessibilityHelper *helper = nullptr;
    switch (AKind) {
    case TqxNavBarFocusElement::Group:
        helper
            = new TqxNavBarGroupAccessibilityHelper(static_cast<TqxNavBarGroup *>(AElement), this);
        break;
    case TqxNavBarFocusElement::GroupCaptionPanel:
        helper = new TqxNavBarGroupCaptionPanelAccessibilityHelper(
            static_cast<TqxNavBarGroup *>(AElement), this);
        break;
    case TqxNavBarFocusElement::GroupLinkContainer:
        helper = new TqxNavBarItemLinkContainerAccessibilityHelper(
            static_cast<TqxNavBarGroup *>(AElement), this);
        break;
    case TqxNavBarFocusElement::Link:
        helper = new TqxNavBarItemLinkAccessibilityHelper(
            static_cast<TqxNavBarItemLink *>(AElement), this);
        break;
    }
    helper->AddRef();
    return helper;
}

void TqxCustomNavBar::ReleaseAccessibilityHelper(TqxNavBarCustomAccessibilityHelper *&AHelper)
{
    ReleaseNavBarAccessibilityHelper(AHelper);
}

Integer TqxCustomNavBar::NavigationPaneMinExpandedWidth()
{
    return ViewInfo()->GetNavigationPaneMinExpandedWidth();
}

void TqxCustomNavBar::CheckLayout()
{
    // The view information has to be current before bounds are worked out from it, so these two
    // calls keep this order.
    Painter()->CheckViewInfo();
    Painter()->CheckViewInfoBounds();
}

void TqxCustomNavBar::CheckLayoutBounds()
{
    Painter()->CheckViewInfoBounds();
}

Integer TqxCustomNavBar::FocusStateOf(TqxNavBarCustomAccessibilityHelper *AHelper)
{
    return NavBarFocusState(AHelper);
}

void TqxCustomNavBar::SaveToIniFile(TCustomIniFile *AIniFile, bool ASaveStyles)
{
    TqxNavBarIniLayout(this).Save(AIniFile, ASaveStyles);
}

void TqxCustomNavBar::LoadFromIniFile(TCustomIniFile *AIniFile, bool ALoadStyles)
{
    TqxNavBarIniLayout(this).Load(AIniFile, ALoadStyles);
}

bool TqxCustomNavBar::PaintGroupControlBackground(TqxNavBarGroup *AGroup,
                                                  TCanvas *ACanvas,
                                                  const TRect &R,
                                                  TColor AColor)
{
    TqxNavBarPainter *painter = Painter();
    painter->CheckViewInfo();
    TqxNavBarGroupViewInfo *info = ViewInfo()->GetGroupViewInfoByGroup(AGroup);
    if (info == nullptr) {
        // The layout may not have caught up with a group made visible just now.
        InvalidateAll(doRecalc);
        painter->CheckViewInfoBounds();
        info = ViewInfo()->GetGroupViewInfoByGroup(AGroup);
    }
    // Still no layout entry after the forced recalculation: nothing has been painted, and false
    // tells the caller so.
    if (info == nullptr) {
        return false;
    }
    // The control's own colour is its window's ground, under what the view draws.
    TqcCanvas canvas(ACanvas);
    canvas.FillRectWithColor(R, AColor);
    painter->DrawGroupControl(&canvas, R, info);
    return true;
}
