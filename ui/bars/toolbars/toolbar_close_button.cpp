// The buttons at the end of the main menu bar: the three buttons of a maximized MDI child
// (minimize, restore, close), or else the manager's close button, drawn like the child's close
// button (index 2). A press holds the mouse; the release on the pressed button sends the
// button's command to the child or fires the manager's OnCloseButtonClick, a release elsewhere
// only redraws. A button whose command the child's system menu grays is drawn disabled and
// cannot be pressed; restore always can.

#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/menus/system_menu.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/toolbars/toolbar_fading.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

namespace {

// Only one button can be held down at a time, whichever toolbar window it is on.
struct TMDIButtonState
{
    /// The window whose button is held down (compared only, never used).
    const void *Owner = nullptr;
    bool Pressed = false;
    // Whether the pointer is on a button: on the held one during a press, otherwise on the one
    // HotIndex names.
    bool Inside = false;
    Integer PressedIndex = 0;
    // Keeps its last value after the pointer leaves, so it names a lit button only while Inside is
    // true.
    Integer HotIndex = 0;
};

TMDIButtonState &SharedButtonState()
{
    static TMDIButtonState state;
    return state;
}

Integer ButtonWidth()
{
    return GetSystemMetrics(SM_CXMENUSIZE) - 2;
}

Integer ButtonHeight()
{
    return GetSystemMetrics(SM_CYMENUSIZE) - 4;
}

/// The command each button sends to the child.
constexpr WPARAM ButtonCommands[3] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE};

} // namespace

bool TqxBarControl::HasMDIButtons() const
{
    TqxBarManager *manager = GetBarManager();
    // The child's system menu must exist as well, because IsMDIButtonEnabled reads the state of
    // the buttons' commands from it.
    return FBar != nullptr && FBar->IsMainMenu() && manager != nullptr
           && manager->IsMDIChildMaximized()
           && GetSystemMenu(GetActiveMDIChildHandle(), false) != nullptr;
}

bool TqxBarControl::HasMDIOrCloseButtons() const
{
    if (HasMDIButtons()) {
        return true;
    }
    TqxBarManager *manager = GetBarManager();
    return FBar != nullptr && FBar->IsMainMenu() && manager != nullptr
           && manager->ShowCloseButton();
}

Integer TqxBarControl::GetMDIButtonsWidth() const
{
    // The extra 2 is the gap GetMDIButtonRect leaves before the close button: with buttons 18 wide
    // the run is 3 * 18 + 2 = 56. On a vertical bar the buttons are stacked, so the width is that
    // of one button.
    return HasMDIButtons() && !IsVertical() ? 3 * ButtonWidth() + 2 : ButtonWidth();
}

Integer TqxBarControl::GetMDIButtonsHeight() const
{
    return HasMDIButtons() && IsVertical() ? 3 * ButtonHeight() + 2 : ButtonHeight();
}

// Works the place out as if the bar were horizontal, `along` being its length and `across` its
// thickness, and turns the result at the end for a vertical bar. Whether the button exists is not
// tested here; without a maximized child every index gives the place of the single close button.
TRect TqxBarControl::GetMDIButtonRect(Integer AIndex) const
{
    const bool vertical = IsVertical();
    const TRect client = ClientRect();
    Integer along = vertical ? client.Height() : client.Width();
    const Integer across = vertical ? client.Width() : client.Height();
    const Integer alongSize = vertical ? ButtonHeight() : ButtonWidth();
    const Integer acrossSize = vertical ? ButtonWidth() : ButtonHeight();
    const Integer total = vertical ? GetMDIButtonsHeight() : GetMDIButtonsWidth();
    if (IsDocked()) {
        along -= GetMarkSize();
    }
    Integer y = (across - acrossSize) / 2;
    TqxBarItemLinks *links = ItemLinks();
    if (IsMultiRow() && links != nullptr && links->GetShownCount() > 0) {
        // The buttons sit at the far side of the last row: in a row of their own when no
        // control of that row reaches into their band, else centred in the row.
        bool reaches = false;
        TqxBarItemLink *last = links->GetShownLink(links->GetShownCount() - 1);
        for (Integer i = links->GetShownCount() - 1; i >= 0; --i) {
            const TqxBarItemLink *link = links->GetShownLink(i);
            const TRect r = link->ItemRect();
            // The turn at the end mirrors the across axis, so the far side of a vertical bar is
            // its left edge: there the band is 0 to acrossSize, elsewhere it is the lowest
            // acrossSize pixels.
            reaches = reaches || (vertical ? r.Left < acrossSize : r.Bottom > across - acrossSize);
            // The walk goes backwards, so the link that starts the last row ends it; controls of
            // earlier rows must not count.
            if (FRowStarts.count(link) != 0) {
                break;
            }
        }
        // With across 60, a last row 24 high and buttons 16 high, the shared row gives y = 60 - 4
        // - 16 = 40, so the button covers 40 to 56 of the row's 36 to 60. A row of their own gives
        // y = 44.
        y = reaches ? across - (GetLinkRowHeight(last) - acrossSize) / 2 - acrossSize
                    : across - acrossSize;
    }
    Integer left = along - alongSize;
    if (HasMDIButtons()) {
        // With along 400 and buttons 18 wide the total is 56, so the buttons start at 344, 362 and
        // 382, and the last one ends exactly at 400.
        left = along + AIndex * alongSize - total + (AIndex == 2 ? 2 : 0);
    }
    const TRect r{left, y, left + alongSize, y + acrossSize};
    if (!vertical) {
        return r;
    }
    // For across 30 and a button from y 14 to 30, the turned rectangle runs from x 0 to 16, while
    // the place along the bar becomes its top and bottom.
    return TRect{across - r.Bottom, r.Left, across - r.Top, r.Right};
}

// AMask holds the menu flags that count as disabled: a press tests MF_GRAYED and MF_DISABLED,
// tracking only MF_GRAYED.
bool TqxBarControl::IsMDIButtonEnabled(Integer AIndex, UINT AMask) const
{
    if (AIndex == 1) {
        return true;
    }
    if (!HasMDIButtons()) {
        // The manager's close button.
        return AIndex == 2 && HasMDIOrCloseButtons();
    }
    HMENU menu = GetSystemMenu(GetActiveMDIChildHandle(), false);
    const UINT state = GetMenuState(menu, UINT(ButtonCommands[AIndex]), MF_BYCOMMAND);
    // GetMenuState answers -1 when the menu has no such command, and the button then counts as
    // disabled.
    return state != UINT(-1) && (state & AMask) == 0;
}

// The codes handed to the painter are 0 normal, 1 disabled, 2 hot, 3 held with the pointer away
// and 4 held under the pointer. Disabled wins over the others.
Integer TqxBarControl::GetMDIButtonState(Integer AIndex) const
{
    if (!IsMDIButtonEnabled(AIndex)) {
        return 1;
    }
    const TMDIButtonState &state = SharedButtonState();
    const bool hot = state.Inside && state.HotIndex == AIndex;
    const bool pressed = state.Pressed && state.Owner == this && state.PressedIndex == AIndex;
    if (hot && pressed) {
        return 4;
    }
    return pressed ? 3 : (hot ? 2 : 0);
}

void TqxBarControl::DrawMDIButtons(TCanvas *ACanvas, Integer AMask)
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr || !HasMDIOrCloseButtons()) {
        return;
    }
    for (Integer i = 0; i < 3; ++i) {
        // Bit i of the mask stands for button i, so 7 draws all three and 4 the close button
        // alone.
        if ((AMask & (1 << i)) == 0) {
            continue;
        }
        const TRect r = GetMDIButtonRect(i);
        TqxBarControlMDIButtonFadingHelper *fading = MDIButtonFadingHelper(i);
        if (fading == nullptr || fading->IsIdle()) {
            painter->DrawMDIButton(this, ACanvas->Handle(), i, GetMDIButtonState(i), r);
        } else {
            fading->DrawFadeFrame(ACanvas->Handle(), r);
        }
    }
}

void TqxBarControl::RepaintMDIButtons()
{
    if (!HandleAllocated() || !HasMDIOrCloseButtons()) {
        return;
    }
    for (Integer i = HasMDIButtons() ? 0 : 2; i < 3; ++i) {
        const TRect r = GetMDIButtonRect(i);
        // The last argument asks for no erasing, since PaintBar fills the whole background itself.
        InvalidateRect(Handle(), &r, 0);
    }
}

// A disabled button is passed over like empty space, so -1 comes back on it as well as beside the
// buttons.
Integer TqxBarControl::MDIButtonAt(const TPoint &APoint, UINT AMask) const
{
    if (!HasMDIOrCloseButtons()) {
        return -1;
    }
    for (Integer i = HasMDIButtons() ? 0 : 2; i < 3; ++i) {
        if (IsMDIButtonEnabled(i, AMask) && PointInRect(GetMDIButtonRect(i), APoint)) {
            return i;
        }
    }
    return -1;
}

bool TqxBarControl::PressMDIButton(const TPoint &APoint)
{
    TqxBarManager *manager = GetBarManager();
    if (manager == nullptr || manager->IsCustomizingOrDesigning()) {
        return false;
    }
    const Integer index = MDIButtonAt(APoint, MF_GRAYED | MF_DISABLED);
    if (index < 0) {
        return false;
    }
    TMDIButtonState &state = SharedButtonState();
    state.Owner = this;
    state.Pressed = true;
    state.Inside = true;
    state.PressedIndex = index;
    state.HotIndex = index;
    RepaintMDIButtons();
    // With the capture, the moves and the release reach this window even when the pointer has left
    // it.
    SetCapture(Handle());
    return true;
}

void TqxBarControl::TrackMDIButtons(const TPoint &APoint)
{
    if (!HasMDIOrCloseButtons()) {
        return;
    }
    TMDIButtonState &state = SharedButtonState();
    if (state.Pressed && state.Owner != this) {
        return;
    }
    if (state.Pressed) {
        // During a press only the held button can light. HotIndex already equals PressedIndex from
        // PressMDIButton, so switching Inside is enough, and the other buttons stay at rest.
        const bool inside = PointInRect(GetMDIButtonRect(state.PressedIndex), APoint);
        if (inside != state.Inside) {
            state.Inside = inside;
            RepaintMDIButtons();
        }
        return;
    }
    const Integer index = MDIButtonAt(APoint, MF_GRAYED);
    const bool inside = index >= 0;
    const Integer hot = inside ? index : state.HotIndex;
    if (inside == state.Inside && hot == state.HotIndex) {
        return;
    }
    // Moving from button 0 straight to button 2 fades 0 out and 2 in. The old index has to be used
    // before HotIndex is overwritten below.
    if (state.Inside) {
        MDIButtonFadingHelper(state.HotIndex)->FadeOut();
    }
    state.Inside = inside;
    state.HotIndex = hot;
    if (inside) {
        MDIButtonFadingHelper(hot)->FadeIn();
    }
    RepaintMDIButtons();
}

bool TqxBarControl::ReleaseMDIButton(const TPoint &APoint)
{
    TMDIButtonState &state = SharedButtonState();
    // False tells WndProc that the release belongs to no press of this window, so it goes on to
    // the inherited handling.
    if (!state.Pressed || state.Owner != this) {
        return false;
    }
    const Integer pressed = state.PressedIndex;
    if (GetCapture() == Handle()) {
        ReleaseCapture();
    }
    // The press is over before the command goes out: SendMessage returns only after the child has
    // handled it, and the button must not look held meanwhile.
    state.Pressed = false;
    state.Inside = false;
    RepaintMDIButtons();
    // The buttons are looked up afresh, because they may have changed during the press. If the
    // child stopped being maximized while minimize was held, index 0 matches neither branch and
    // nothing is sent.
    const bool onIt = HasMDIOrCloseButtons() && PointInRect(GetMDIButtonRect(pressed), APoint);
    TqxBarManager *manager = GetBarManager();
    if (onIt && HasMDIButtons()) {
        SendMessage(GetActiveMDIChildHandle(), WM_SYSCOMMAND, ButtonCommands[pressed], 0);
    } else if (onIt && pressed == 2 && manager != nullptr) {
        manager->DoCloseButtonClick();
    }
    return true;
}

void TqxBarControl::CancelMDIButtonPress()
{
    TMDIButtonState &state = SharedButtonState();
    // Nothing to undo when no button is held or lit, and a press held by another window is left to
    // that window.
    if ((!state.Pressed && !state.Inside) || (state.Pressed && state.Owner != this)) {
        return;
    }
    if (state.Pressed && GetCapture() == Handle()) {
        ReleaseCapture();
    }
    state.Pressed = false;
    state.Inside = false;
    RepaintMDIButtons();
}
