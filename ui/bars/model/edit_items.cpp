/*
 * Handles the text of edit items, which lives in two places: FText holds the item's own text, and
 * the active link's edit control holds the text being edited. SetText stores a new text, refreshes
 * the controls and raises OnChange, while GetCurrentText and SetCurrentText work on the active
 * control and fall back to the item's text when no link is active. The focus and key methods pass
 * their events on to handlers that are set.
 */
#include "ui/bars/model/edit_items.h"

#include "platform/fw/controls/win_control.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/item_kind_controls.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/item_registry.h"
#include "ui/common/core/object_links.h"

namespace {

// Null stands both for a missing link and for a link whose control is not an edit, so callers need
// one test only.
IqxBarEditItemControl *EditControlOf(const TqxBarItemLink *ALink)
{
    return ALink != nullptr
               ? dynamic_cast<IqxBarEditItemControl *>(QueryItemControl(ALink->Control()))
               : nullptr;
}

} // namespace

// --- window item ---

TqxBarWindowItem::TqxBarWindowItem(TComponent *AOwner)
    : TqxBarItem(AOwner)
{}

void TqxBarWindowItem::SetText(const QString &Value)
{
    // An equal text ends here without OnChange, which also stops a handler that sets the same text
    // again from going round in circles.
    if (FText == Value) {
        return;
    }
    FText = Value;
    // The controls are refreshed before the event, so a handler finds them with the new text, and
    // again after it, as the handler may have changed the item. A handler may also free the item,
    // hence the check before the second refresh.
    UpdateControls();
    TqcObjectLinkScope self(this);
    Change();
    if (self.Alive()) {
        UpdateControls();
    }
}

TClass TqxBarWindowItem::GetItemControlClass(bool ARotated) const
{
    if (!ARotated) {
        return TqxBarItem::GetItemControlClass(false);
    }
    // Turned on its side, the edit has no room for its box: it shows as a button does.
    TqxBarItemList *registry = BarItemList();
    return registry != nullptr ? registry->FindItemControlClass(TqxBarButton::StaticClass())
                               : nullptr;
}

QString TqxBarWindowItem::GetCurrentText() const
{
    TqxBarItemLink *link = GetActiveLink();
    if (link == nullptr) {
        return GetText();
    }
    // The whole text of the inner window: input is never cut to a buffer's size.
    IqxBarEditItemControl *control = EditControlOf(link);
    // An active link whose control is not an edit gives an empty string, not the item's stored
    // text.
    return control != nullptr ? control->GetInnerText() : QString();
}

void TqxBarWindowItem::SetCurrentText(const QString &Value)
{
    TqxBarItemLink *link = GetActiveLink();
    if (link == nullptr) {
        SetText(Value);
        return;
    }
    if (IqxBarEditItemControl *control = EditControlOf(link)) {
        IqxBarItemControl *itemControl = QueryItemControl(link->Control());
        // This writes to the control only; FText and OnChange are not touched by this method
        // itself. Without an editor the item control is asked to repaint so that the new text
        // shows.
        control->SetInnerText(Value);
        if (FNoEditor) {
            itemControl->Repaint();
        }
    }
}

TqxBarItemLink *TqxBarWindowItem::GetEditingLink() const
{
    TqxBarItemLink *link = GetActiveLink();
    IqxBarEditItemControl *control = EditControlOf(link);
    // Being active is not enough: the link counts as editing only while its edit control has the
    // focus.
    return control != nullptr && control->Focused() ? link : nullptr;
}

void TqxBarWindowItem::FocusEditControl(bool AVisibleOnly)
{
    // The first link with both an edit control and a bar window gets the focus, and the search
    // ends there. If none qualifies, nothing changes.
    for (Integer i = 0; i < GetLinkCount(); ++i) {
        TqxBarItemLink *link = GetLink(i);
        TqxBarItemControl *control = EditControlOf(link) != nullptr ? link->Control() : nullptr;
        IqxBarWindow *window = QueryBarWindow(link->BarControl());
        if (control == nullptr || window == nullptr
            || (AVisibleOnly && !window->GetWinControl()->Visible())) {
            continue;
        }
        // The window holds the keyboard for the edit, as after a click on its box: Tab and
        // Escape in the edit then go on through the bar. Taking it may free the control.
        window->BarGetFocus(control);
        if (IqxBarItemControl *itemControl = QueryItemControl(control)) {
            itemControl->PressControl(false);
        }
        return;
    }
}

void TqxBarWindowItem::SetNoEditor(bool Value)
{
    if (FNoEditor != Value) {
        FNoEditor = Value;
        UpdateControls();
    }
}

void TqxBarWindowItem::Change()
{
    // Text set while the item is loading raises no OnChange, though SetText still stores it and
    // refreshes the controls. CurChange makes no such exception.
    if (OnChange && !IsLoading()) {
        OnChange(this);
    }
}

void TqxBarWindowItem::CurChange()
{
    if (OnCurChange) {
        OnCurChange(this);
    }
}

void TqxBarWindowItem::DoEnter()
{
    if (OnEnter) {
        OnEnter(this);
    }
}

void TqxBarWindowItem::DoExit()
{
    if (OnExit) {
        OnExit(this);
    }
}

void TqxBarWindowItem::KeyDown(Word &Key, TShiftState Shift)
{
    if (OnKeyDown) {
        OnKeyDown(this, Key, Shift);
    }
}

void TqxBarWindowItem::KeyPress(QChar &Key)
{
    if (OnKeyPress) {
        OnKeyPress(this, Key);
    }
}

void TqxBarWindowItem::KeyUp(Word &Key, TShiftState Shift)
{
    if (OnKeyUp) {
        OnKeyUp(this, Key, Shift);
    }
}

// --- edit ---

TqxCustomBarEdit::TqxCustomBarEdit(TComponent *AOwner)
    : TqxBarWindowItem(AOwner)
{
    TqxBarItem::SetWidth(100);
}

void TqxCustomBarEdit::SetWidth(Integer Value)
{
    // Zero and negative widths are ignored: an edit at its initial 100 stays at 100 after
    // SetWidth(0).
    if (Value > 0) {
        TqxBarItem::SetWidth(Value);
    }
}

bool TqxCustomBarEdit::CanSelectLink(TqxBarItemLink *ALink) const
{
    if (!GetEnabled()) {
        return false;
    }
    // An edit on a toolbar without its caption is entered by a click on its box only.
    const bool onToolbar = ALink != nullptr && ALink->Links() != nullptr
                           && dynamic_cast<TqxBar *>(ALink->Links()->LinksOwner()) != nullptr;
    // A null link, or one whose owner is not a toolbar, counts as off the toolbar, so an enabled
    // edit in a menu can be selected with or without its caption.
    return !onToolbar || ShowCaption();
}

void TqxBarEdit::DrawInterior(TqxBarItemControl *AControl,
                              TCanvas *ACanvas,
                              const TRect &ARect,
                              TqxBarItemLink *ALink)
{
    // The painter is reached through the item control, so without either of them nothing is drawn.
    IqxBarItemControl *control = QueryItemControl(AControl);
    if (control != nullptr && control->Painter() != nullptr) {
        control->Painter()->DrawItemListEntry(this, ALink, ARect, ACanvas);
    }
}
