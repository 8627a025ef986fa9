// The edit item's control: its inner edit window, made with the control and shown over the edit
// box while the user edits.

#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/control_styles.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/common/core/object_links.h"

// --- edit control ---

TqxBarEditControl::TqxBarEditControl(TqxBarItemLink *ALink)
    : TqxBarCustomEditControl(ALink)
{
    // A toolbar being moved makes its controls in the window it swaps in and gives them their
    // edit windows when the move ends.
    TCustomqxBarControl *window = BarControl();
    if (window == nullptr || !window->Moving()) {
        AttachInnerWindow();
    }
}

TqxBarEditControl::~TqxBarEditControl()
{
    DetachInnerWindow(true);
}

TqxBarEdit *TqxBarEditControl::EditItem() const
{
    return dynamic_cast<TqxBarEdit *>(GetItem());
}

TWinControl *TqxBarEditControl::GetInnerWindow() const
{
    return FEditLink != nullptr && FEditLink->Target != nullptr ? FEdit : nullptr;
}

void TqxBarEditControl::CreateInnerWindow()
{
    if (BarControl() == nullptr || FEdit != nullptr) {
        return;
    }
    // The bar window frees its child windows with itself: the link tells when that happened.
    FEdit = new TEdit(nullptr);
    FEditLink = NewObjectLink(FEdit);
    FEdit->SetVisible(false);
    FEdit->SetBorderStyle(ebsNone);
    FEdit->SetAutoSelect(false);
    FEdit->SetBounds(0, 0, 100, 100);
    FEdit->SetParent(BarControl());
    FEdit->OnChange = TNotifyEvent(this, &TqxBarEditControl::InnerEditChange);
    SetFocusing(true);
    LoadText();
    SetFocusing(false);
    if (TqxBarEdit *item = EditItem()) {
        FEdit->SetMaxLength(item->MaxLength());
    }
}

void TqxBarEditControl::DestroyInnerWindow(bool ADestroy)
{
    TEdit *edit = static_cast<TEdit *>(GetInnerWindow());
    FreeObjectLink(FEditLink);
    FEditLink = nullptr;
    FEdit = nullptr;
    if (ADestroy && edit != nullptr) {
        edit->Free();
    }
}

void TqxBarEditControl::AttachInnerWindow()
{
    CreateInnerWindow();
    TqxBarCustomEditControl::AttachInnerWindow();
}

void TqxBarEditControl::DetachInnerWindow(bool ADestroy)
{
    TqxBarCustomEditControl::DetachInnerWindow(ADestroy);
    DestroyInnerWindow(ADestroy);
}

void TqxBarEditControl::InnerEditChange(TObject *Sender)
{
    Q_UNUSED(Sender)
    if (!Focusing() && WindowItem() != nullptr) {
        WindowItem()->CurChange();
    }
}

void TqxBarEditControl::SetFocused(bool Value)
{
    if (Value == Focused()) {
        return;
    }
    TqcObjectLinkScope self(this);
    if (Value && GetInnerWindow() != nullptr) {
        TqxBarEdit *item = EditItem();
        FEdit->SetReadOnly(item != nullptr && (item->ReadOnly() || item->NoEditor()));
    }
    TqxBarCustomEditControl::SetFocused(Value);
    if (self.Alive()) {
        Repaint();
    }
}

void TqxBarEditControl::SetInnerText(const QString &Text)
{
    if (GetInnerWindow() == nullptr) {
        return;
    }
    const bool changed = GetInnerText() != Text;
    if (changed) {
        // The painter tells the edit of the change once the text is in: the edit's own notice
        // of the new text is held back so that the change is reported once.
        const TNotifyEvent onChange = FEdit->OnChange;
        FEdit->OnChange = nullptr;
        TFinallyScope restore([&] { FEdit->OnChange = onChange; });
        TqxBarCustomEditControl::SetInnerText(Text);
    }
    if (TqxBarPainter *painter = Painter()) {
        painter->SelectEditText(this, FEdit->Handle(), changed);
    } else {
        FEdit->SelectAll();
    }
}

void TqxBarEditControl::PressControl(bool AByMouse)
{
    TqcObjectLinkScope self(this);
    TqxBarCustomEditControl::PressControl(AByMouse);
    if (self.Alive() && Focused() && GetInnerWindow() != nullptr) {
        FEdit->SelectAll();
    }
}

void TqxBarEditControl::LeaveEdit(bool ASave)
{
    TqcObjectLinkScope self(this);
    if (GetInnerWindow() != nullptr) {
        FEdit->SetVisible(false);
    }
    if (self.Alive() && ASave) {
        SaveText();
    }
}

void TqxBarEditControl::UpdateTextRect()
{
    // The inner edit keeps its text where the look puts the painted value.
    TWinControl *inner = GetInnerWindow();
    TqxBarPainter *painter = Painter();
    if (inner == nullptr || painter == nullptr || !inner->HandleAllocated()) {
        return;
    }
    const TRect window = GetWindowRectOrEmpty();
    TRect text{0, 0, window.Right - window.Left, window.Bottom - window.Top};
    painter->CalcEditTextRect(*DrawParams(), text);
    SendMessage(inner->WindowHandle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&text));
}

void TqxBarEditControl::ShowInnerWindow()
{
    if (GetInnerWindow() == nullptr) {
        return;
    }
    TqcObjectLinkScope self(this);
    PrepareDrawParams();
    CalcParts();
    if (TFont *font = GetFont()) {
        FEdit->SetFont(font);
    }
    FEdit->SetColor(GetEditBackColor());
    SetWindowRect(Parts()[epText]);
    FEdit->SetBoundsRect(GetWindowRectOrEmpty());
    FEdit->SetVisible(true);
    UpdateTextRect();
    SetFocusing(true);
    LoadText();
    SetFocusing(false);
    if (self.Alive() && GetInnerWindow() != nullptr && FEdit->HandleAllocated()) {
        ::SetFocus(FEdit->WindowHandle());
    }
}

bool TqxBarEditControl::IsTextPainted() const
{
    return !(Focused() && GetEnabled());
}

void TqxBarEditControl::GetTextFieldRect(TRect &ARect) const
{
    ARect = IsTextPainted() ? TRect{} : GetPartRect(epText);
}

void TqxBarEditControl::DrawTextField()
{
    if (GetEnabled()) {
        SetWindowRect(Parts()[epText]);
    }
    if (!IsTextPainted() || Painter() == nullptr) {
        return;
    }
    TCanvas *canvas
        = DrawParams()->TargetCanvas != nullptr ? DrawParams()->TargetCanvas : GetCanvas();
    TFont saved;
    saved.Assign(canvas->Font());
    if (TFont *font = GetFont()) {
        canvas->SetFont(font);
    }
    Painter()->DrawEditText(this, canvas, Parts()[epText]);
    canvas->SetFont(&saved);
}

void TqxBarEditControl::InnerWndProc(TMessage &Message)
{
    if (Message.Msg == WM_DESTROY) {
        // The window goes with its parent: only its handle is forgotten here.
        TqcObjectLinkScope self(this);
        SetFocused(false);
        if (self.Alive()) {
            CallInnerDefault(Message);
        }
        return;
    }
    TqxBarCustomEditControl::InnerWndProc(Message);
}

TqxBarWinControl::~TqxBarWinControl() = default;
