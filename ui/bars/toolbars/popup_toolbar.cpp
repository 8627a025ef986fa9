// Popup toolbars: a toolbar window opened under another bar window's mark. It shows a hidden bar
// of its own, made for it and freed with it, and closes when the mark lets go of it.

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/common/windows/window_utils.h"

#include <algorithm>

TqxBarControl::TqxBarControl(TqxBarControl *AParentBarWindow, TqxBar *APopupBar)
    : TqxBarControl(APopupBar->BarManager(), nullptr)
{
    FPopupBar = APopupBar;
    SetParentBar(AParentBarWindow);
    TqxBar *own = APopupBar->GetBars()->AddBar();
    own->SetAllowQuickCustomizing(false);
    own->SetHidden(true);
    if (AParentBarWindow != nullptr) {
        own->Font()->Assign(AParentBarWindow->Font());
        Font()->Assign(AParentBarWindow->Font());
    }
    FBar = own;
    FPopupOwnBar = NewObjectLink(own);
    SetItemLinks(own->ItemLinks());
    own->ItemLinks()->SetBarControl(this);
    own->ItemLinks()->Internal = true;
}

void TqxBarControl::FreePopupOwnBar()
{
    TqcObjectLink *link = FPopupOwnBar;
    FPopupOwnBar = nullptr;
    // A bar on its way out already frees this window through its links.
    TqxBar *own = link->Target != nullptr ? FBar : nullptr;
    FreeObjectLink(link);
    FBar = nullptr;
    if (own == nullptr || own->IsDestroying()) {
        return;
    }
    DestroyItemControls();
    if (ItemLinks() != nullptr && ItemLinks()->BarControl() == this) {
        ItemLinks()->SetBarControl(nullptr);
    }
    SetItemLinks(nullptr);
    own->Free();
}

TPoint TqxBarControl::GetPopupSize()
{
    const TPoint size = CalcSizeForWidth(dsNone, GetMaxWidth(dsNone));
    const TRect m = GetNonClientMargins();
    return TPoint{size.X + m.Left + m.Right, size.Y + m.Top + m.Bottom};
}

void TqxBarControl::ShowPopupAt(const TRect &AOwnerRect, Integer APlacement)
{
    SetClosedByEscape(false);
    HandleNeeded();
    const TPoint size = GetPopupSize();
    const bool besideParent = ParentBar() != nullptr && ParentBar()->IsVertical();
    TPoint at;
    if (besideParent) {
        at = TPoint{AOwnerRect.Right, AOwnerRect.Top};
    } else if (APlacement == 0) {
        at = TPoint{AOwnerRect.Right - size.X, AOwnerRect.Bottom};
    } else {
        at = TPoint{AOwnerRect.Left, AOwnerRect.Bottom};
    }
    const TRect work = GetWorkAreaAtPoint(at);
    if (besideParent) {
        if (at.X + size.X > work.Right) {
            at.X = AOwnerRect.Left - size.X;
        }
        at.Y = std::max(work.Top, std::min(at.Y, work.Bottom - size.Y));
    } else {
        at.X = std::max(work.Left, std::min(at.X, work.Right - size.X));
        if (at.Y + size.Y > work.Bottom) {
            at.Y = AOwnerRect.Top - size.Y;
        }
    }
    OwnerBounds = AOwnerRect;
    SetWindowPos(Handle(), HWND_TOPMOST, at.X, at.Y, size.X, size.Y, SWP_NOACTIVATE);
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    SetVisible(true);
    CalcViewInfo();
    Invalidate();
}

void TqxBarControl::ShowPopupBelow(const TRect &AOwnerRect)
{
    ShowPopupAt(AOwnerRect, 1);
}

TRect TqxBarControl::GetParentMarkScreenRect() const
{
    auto *parent = dynamic_cast<TqxBarControl *>(ParentBar());
    return parent != nullptr && IsBarControlAlive(parent) ? parent->GetMarkScreenRect() : TRect{};
}

void TqxBarControl::ResetParentMark()
{
    auto *parent = dynamic_cast<TqxBarControl *>(ParentBar());
    if (parent != nullptr && IsBarControlAlive(parent)) {
        parent->SetMarkState(0);
    }
}

void TqxBarControl::DoHideAll()
{
    TqcObjectLinkScope self(this);
    // While customizing, leaving menu mode only clears the selection: the open menu stays, so
    // a press on another bar can drag a link into it.
    if (!IsCustomizing()) {
        ReleaseFocus();
    }
    if (!self.Alive()) {
        return;
    }
    TCustomqxBarControl::DoHideAll();
    if (!self.Alive() || !IsPopup()) {
        return;
    }
    // The press that closes the popup on its parent's mark must not open it again.
    TPoint cursor;
    GetCursorPos(&cursor);
    TCustomqxBarControl *parent = ParentBar();
    if (GetKeyState(VK_LBUTTON) < 0 && PointInRect(GetParentMarkScreenRect(), cursor)
        && parent != nullptr && IsBarControlAlive(parent)) {
        parent->IgnoreNextMouseClick();
    }
    ResetParentMark();
}
