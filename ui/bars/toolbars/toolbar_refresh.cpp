// A toolbar window's repaints (deferred, and of one control), its font and its caption: the window
// shows its links in its bar's font and measures them again whenever that font changes, and is
// named after its bar.

#include "platform/fw/framework_messages.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

void TqxBarControl::RepaintBarLater()
{
    // A floating window and the standard look have nothing drawn over the site that needs
    // the queued layout first.
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->HasNonStandardStyle() && IsDocked()) {
        TCustomqxBarControl::RepaintBarLater();
    }
}

void TqxBarControl::RepaintItemControl(TqxBarItemControl *AControl)
{
    if (AControl == nullptr || !HandleAllocated()) {
        return;
    }
    // The control's bounds, and the rest of its row across them where it lies in one.
    const TRect r = RectUnionOf(GetItemControlBounds(AControl), GetItemControlRect(AControl));
    InvalidateRect(WindowHandle(), &r, false);
}

TFont *TqxBarControl::GetBarFont() const
{
    return FBar != nullptr ? FBar->Font() : nullptr;
}

TFont *TqxBarControl::GetEditFont() const
{
    TqxBar *bar = Bar();
    if (bar != nullptr && bar->UseOwnFont()) {
        return bar->EditFont();
    }
    return TCustomqxBarControl::GetEditFont();
}

void TqxBarControl::UpdateFont()
{
    if (TFont *font = GetBarFont()) {
        Font()->Assign(font);
    }
}

void TqxBarControl::RefreshFont()
{
    TqcObjectLinkScope self(this);
    UpdateFont();
    if (self.Alive()) {
        Perform(CM_FONTCHANGED, 0, 0);
    }
}

QString TqxBarControl::GetCaption() const
{
    return FBar != nullptr ? FBar->Caption() : QString();
}

void TqxBarControl::UpdateCaption()
{
    if (!HandleAllocated()) {
        return;
    }
    SetWindowText(WindowHandle(), GetCaption());
    Perform(WM_NCPAINT, 0, 0);
}

void TqxBarControl::CMFontChanged(TMessage &Message)
{
    TqcObjectLinkScope self(this);
    if (HandleAllocated()) {
        CalcMetrics();
        // The links move under the pointer: what it lit is no longer under it. A window being
        // made again keeps its selection.
        if (!IsInternalChange()) {
            TrackControl(nullptr);
            if (self.Alive()) {
                RepaintBar();
            }
        }
    }
    if (self.Alive()) {
        TCustomqxBarControl::WndProc(Message);
    }
}
