#include "ui/bars/windows/edit_controls.h"

#include "platform/fw/application.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_customizing.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

namespace {

bool IsDown(Integer AKey)
{
    return GetAsyncKeyState(AKey) < 0;
}

} // namespace

namespace {

/// The customizing popup's window while the Customize dialog is open and the window is one of
/// the dialog's; else null.
HWND CustomizingPopupOver(TWinControl *AWindow)
{
    TWinControl *dialog = BarCustomizing()->CustomizationForm();
    IqxBarDesignController *controller = QueryBarDesignController();
    if (AWindow == nullptr || dialog == nullptr || controller == nullptr
        || !AWindow->HandleAllocated() || !dialog->HandleAllocated()) {
        return nullptr;
    }
    const HWND window = AWindow->WindowHandle();
    if (window != dialog->WindowHandle() && !IsChild(dialog->WindowHandle(), window)) {
        return nullptr;
    }
    TqxBarPopupMenu *popup = controller->CustomizingPopup();
    TCustomqxBarControl *popupWindow
        = popup != nullptr ? popup->ItemLinks()->BarControl() : nullptr;
    return popupWindow != nullptr && popupWindow->HandleAllocated() ? popupWindow->WindowHandle()
                                                                    : nullptr;
}

/// Puts a window at the top of the always-on-top windows for the scope, and takes it out of
/// them again after when it was not one of them.
class TPopupKeptOnTop
{
public:
    explicit TPopupKeptOnTop(HWND AWindow)
        : FWindow(AWindow)
    {
        if (FWindow == nullptr) {
            return;
        }
        FWasTopmost = (GetWindowLong(FWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        SetWindowPos(FWindow, HWND_TOPMOST, 0, 0, 0, 0, Flags);
    }
    ~TPopupKeptOnTop()
    {
        if (FWindow != nullptr && !FWasTopmost && IsWindow(FWindow)) {
            SetWindowPos(FWindow, HWND_NOTOPMOST, 0, 0, 0, 0, Flags);
        }
    }
    TPopupKeptOnTop(const TPopupKeptOnTop &) = delete;
    TPopupKeptOnTop &operator=(const TPopupKeptOnTop &) = delete;

private:
    static constexpr UINT Flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    HWND FWindow;
    bool FWasTopmost = false;
};

} // namespace

// --- window control ---

TqxBarWindowItem *TqxBarWinControl::WindowItem() const
{
    return dynamic_cast<TqxBarWindowItem *>(GetItem());
}

QString TqxBarWinControl::GetInnerText() const
{
    // The whole text: what the user typed is never cut to a buffer's size.
    TWinControl *inner = GetInnerWindow();
    return inner != nullptr ? inner->Text() : QString();
}

void TqxBarWinControl::SetInnerText(const QString &Text)
{
    if (TWinControl *inner = GetInnerWindow()) {
        inner->SetText(Text);
    }
}

TRect TqxBarWinControl::GetWindowRectOrEmpty() const
{
    TqxBarWindowItem *item = WindowItem();
    if (!GetEnabled() || (item != nullptr && item->NoEditor())) {
        return TRect{};
    }
    return FInnerRect;
}

void TqxBarWinControl::SetWindowRect(const TRect &ARect)
{
    FInnerRect = ARect;
    TWinControl *inner = GetInnerWindow();
    if (inner != nullptr && inner->Visible() && inner->BoundsRect() != GetWindowRectOrEmpty()) {
        inner->SetBoundsRect(GetWindowRectOrEmpty());
        UpdateTextRect();
    }
}

void TqxBarWinControl::EnabledChanged()
{
    SetFocused(false);
    TqxBarItemControl::EnabledChanged();
}

bool TqxBarWinControl::IsClickable() const
{
    return BarControl() != nullptr && BarControl()->IsRotated();
}

bool TqxBarWinControl::CanSelect() const
{
    return TqxBarItemControl::CanSelect() && (GetItem() == nullptr || GetItem()->CanSelect);
}

void TqxBarWinControl::DeactivateControl(bool AAtOnce)
{
    TqxBarItemControl::DeactivateControl(AAtOnce);
    SetFocused(false);
}

void TqxBarWinControl::PressControl(bool AByMouse)
{
    TqcObjectLinkScope self(this);
    SetFocused(true);
    if (self.Alive()) {
        TqxBarItemControl::PressControl(AByMouse);
        ForwardClickToInnerWindow(AByMouse);
    }
}

void TqxBarWinControl::AttachInnerWindow()
{
    TWinControl *inner = GetInnerWindow();
    // Hooked once: a second hook would pass every message back to the first one for ever.
    if (inner == nullptr || FPreviousWndProc) {
        return;
    }
    FPreviousWndProc = inner->WindowProc();
    inner->SetWindowProc([this](TMessage &Message) {
        try {
            InnerWndProc(Message);
        } catch (...) {
            // A handler's error is reported and never leaves the window procedure.
            if (Application != nullptr) {
                Application->HandleException(this, std::current_exception());
            }
        }
    });
}

void TqxBarWinControl::DetachInnerWindow(bool ADestroy)
{
    Q_UNUSED(ADestroy)
    SetFocused(false);
    if (TWinControl *inner = GetInnerWindow(); inner != nullptr && FPreviousWndProc) {
        inner->SetWindowProc(FPreviousWndProc);
    }
    FPreviousWndProc = nullptr;
}

bool TqxBarWinControl::OwnsWindow(HWND AWindow) const
{
    TWinControl *inner = GetInnerWindow();
    if (AWindow == nullptr || inner == nullptr || !inner->HandleAllocated()) {
        return false;
    }
    return inner->WindowHandle() == AWindow || IsChild(inner->WindowHandle(), AWindow);
}

namespace {

/// The Shift and Ctrl keys held now, as a mouse message's key flags.
WPARAM ShiftAndCtrlKeyFlags()
{
    WPARAM flags = 0;
    if (GetKeyState(VK_SHIFT) < 0) {
        flags |= MK_SHIFT;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        flags |= MK_CONTROL;
    }
    return flags;
}

} // namespace

bool TqxBarWinControl::IsPointerOutsideInnerWindow() const
{
    TCustomqxBarControl *bar = BarControl();
    if (bar == nullptr || !bar->HandleAllocated()) {
        return false;
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    return !PointInRect(GetWindowRectOrEmpty(), bar->ScreenToClient(cursor));
}

void TqxBarWinControl::ForwardClickToInnerWindow(bool AFlag)
{
    TWinControl *inner = GetInnerWindow();
    if (!AFlag || inner == nullptr || !inner->HandleAllocated() || !IsPointerOutsideInnerWindow()) {
        return;
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    const TPoint point = inner->ScreenToClient(cursor);
    SendMessage(inner->WindowHandle(),
                WM_LBUTTONDOWN,
                ShiftAndCtrlKeyFlags(),
                MAKELPARAM(Word(point.X), Word(point.Y)));
}

void TqxBarWinControl::PressInActiveBar(bool AIsSelected, bool &AHandled)
{
    if (!AIsSelected || !FFocused) {
        TqxBarItemControl::PressInActiveBar(AIsSelected, AHandled);
        return;
    }
    // The user is editing: the press neither re-enters the edit nor selects its text again.
    AHandled = true;
    TCustomqxBarControl *bar = BarControl();
    if (bar == nullptr || !bar->HandleAllocated() || !IsPointerOutsideInnerWindow()) {
        return;
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    const TPoint point = bar->ScreenToClient(cursor);
    TMessage message{};
    message.Msg = WM_LBUTTONDOWN;
    message.WParam = MK_LBUTTON | ShiftAndCtrlKeyFlags();
    message.LParam = MAKELPARAM(Word(point.X), Word(point.Y));
    ForwardMouseMessage(bar->WindowHandle(), message);
}

void TqxBarWinControl::ForwardMouseMessage(HWND AWindow, const TMessage &Message)
{
    TWinControl *inner = GetInnerWindow();
    if (AWindow == nullptr || inner == nullptr || !inner->HandleAllocated()
        || Message.Msg < WM_MOUSEFIRST || Message.Msg > WM_MOUSEWHEEL) {
        return;
    }
    LPARAM lParam = Message.LParam;
    // The wheel's point is on the screen already.
    if (Message.Msg != WM_MOUSEWHEEL) {
        TPoint point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        ClientToScreen(AWindow, &point);
        ScreenToClient(inner->WindowHandle(), &point);
        lParam = MAKELPARAM(Word(point.X), Word(point.Y));
    }
    SendMessage(inner->WindowHandle(), Message.Msg, Message.WParam, lParam);
}

void TqxBarWinControl::CallInnerDefault(TMessage &Message)
{
    if (FPreviousWndProc) {
        FPreviousWndProc(Message);
    }
}

void TqxBarWinControl::SetFocused(bool Value)
{
    if (FFocused == Value) {
        return;
    }
    TqcObjectLinkScope self(this);
    TqxBarManager *manager = GetBarManager();
    FFocused = Value;
    if (Value) {
        // A hidden window still holding the focus (the inner window of an edit that Tab left)
        // could never take it back: the window remembered before it stays.
        const HWND focus = GetFocus();
        if (manager != nullptr && (focus == nullptr || IsWindowVisible(focus))) {
            manager->RememberFocusedWindow(FindControl(focus));
        }
        if (!Active()) {
            ActivateControl(true);
        }
        if (self.Alive() && BarControl() != nullptr) {
            BarControl()->ItemControlSelected(this);
        }
        if (self.Alive()) {
            ShowInnerWindow();
        }
        return;
    }
    // Escape always discards; leaving otherwise keeps the text only when the manager says so.
    const bool escaped
        = FEscaping || (IsDown(VK_ESCAPE) && !IsDown(VK_CONTROL) && !IsDown(VK_MENU));
    const bool save = manager != nullptr && manager->AlwaysSaveText() && !escaped;
    LeaveEdit(save);
    if (!self.Alive()) {
        return;
    }
    Repaint();
    if (manager == nullptr || manager->IsDestroying()) {
        return;
    }
    // The focus goes back where it was before the edit took it, unless the keyboard selection
    // only moves on to another object of the manager, or the manager is showing again the bars
    // whose windows went (they take their places first).
    if (manager->IsFocusChangeLocked() || manager->IsShowingRestoredBars()) {
        return;
    }
    TWinControl *before = manager->TakeRememberedFocusedWindow();
    auto *form = dynamic_cast<TCustomForm *>(manager->Owner());
    // Going back into the Customize dialog activates it: the customizing popup the edit may sit
    // in stays above everything meanwhile.
    TPopupKeptOnTop popupOnTop(CustomizingPopupOver(before));
    if (before != nullptr && before->IsVisible() && before->HandleAllocated()) {
        ::SetFocus(before->WindowHandle());
    } else if (form != nullptr && form->HandleAllocated()) {
        // A hidden form passes the focus on to the window after it, so that it is not lost
        // with the hidden edit.
        HWND next
            = form->Visible() ? form->WindowHandle() : GetWindow(form->WindowHandle(), GW_HWNDNEXT);
        if (next != nullptr) {
            ::SetFocus(next);
        }
    }
}

void TqxBarWinControl::LoadText()
{
    if (TqxBarWindowItem *item = WindowItem()) {
        SetInnerText(item->GetText());
    }
}

void TqxBarWinControl::SaveText()
{
    TqxBarWindowItem *item = WindowItem();
    if (item != nullptr && GetInnerWindow() != nullptr) {
        item->SetText(GetInnerText());
    }
}

// --- custom edit control ---

bool TqxBarCustomEditControl::GetDrawSelected() const
{
    return TqxBarItemControl::GetDrawSelected() && BarControl() != nullptr
           && !BarControl()->IsCustomizing();
}

TqxBarItemViewLevels TqxBarCustomEditControl::GetPossibleViewLevels() const
{
    return TqxBarItemControl::GetPossibleViewLevels() + TqxBarItemViewLevels{ivlControlOnly};
}

TRect TqxBarCustomEditControl::GetPartRect(Integer AIndex) const
{
    const_cast<TqxBarCustomEditControl *>(this)->CalcParts();
    return AIndex >= 0 && AIndex < Integer(FParts.size()) ? FParts[size_t(AIndex)] : TRect{};
}

void TqxBarCustomEditControl::CalcParts()
{
    FParts = TqxBarEditPartRects{};
    TqxBarItemControlDrawParams *params = DrawParams();
    params->Control = this;
    params->PaintKind = GetPaintType();
    params->ContentParts = GetViewStructure();
    if (Painter() != nullptr) {
        Painter()->CalcEditParts(*params, FParts.data());
    }
}

bool TqxBarCustomEditControl::ShowsCaption() const
{
    return GetPaintType() == ptMenu || (GetItem() != nullptr && GetItem()->ShowCaption());
}

Integer TqxBarCustomEditControl::GetCaptionAreaWidth() const
{
    auto *self = const_cast<TqxBarCustomEditControl *>(this);
    if ((self->GetViewStructure() & qxContentText) == 0 || GetCanvas() == nullptr
        || Painter() == nullptr) {
        return 0;
    }
    TqxBarItemControlDrawParams params;
    params.Control = const_cast<TqxBarCustomEditControl *>(this);
    params.PaintKind = GetPaintType();
    params.ContentParts = 2;
    const TRect margins = Painter()->GetEditPartMargins(params, epCaption);
    const Integer width = self->GetCaptionWidth();
    return margins.Left + width + (width != 0 ? margins.Right : 0);
}

Byte TqxBarCustomEditControl::GetDefaultViewStructure()
{
    Byte parts = ShowsCaption() ? qxContentText : 0;
    if (Painter() != nullptr && HasControlImage(this, GetImageSizeKind())) {
        TqxBarItemControlDrawParams params;
        params.Control = this;
        params.PaintKind = GetPaintType();
        if (Painter()->IsEditCaptionCentered(params)) {
            parts |= qxContentIcon;
        }
    }
    return parts;
}

Integer TqxBarCustomEditControl::GetIconAreaWidth() const
{
    auto *self = const_cast<TqxBarCustomEditControl *>(this);
    if (Painter() == nullptr || (self->GetViewStructure() & qxContentIcon) == 0) {
        return 0;
    }
    Integer index = -1;
    TCustomImageList *images = nullptr;
    TBitmap *glyph = nullptr;
    Integer width = GetBarManager() != nullptr ? GetBarManager()->GetGlyphSize() : 0;
    if (GetImageInfo(self->GetImageSizeKind(), false, index, images, glyph)) {
        width = images != nullptr ? images->Width() : glyph != nullptr ? glyph->Width() : width;
    }
    TqxBarItemControlDrawParams params;
    params.Control = self;
    params.PaintKind = GetPaintType();
    params.ContentParts = qxContentIcon;
    params.ButtonSize = DrawParams()->ButtonSize;
    const TRect margins = Painter()->GetEditPartMargins(params, epIcon);
    return width + margins.Left + margins.Right;
}

Integer TqxBarCustomEditControl::GetExtraAreaWidth() const
{
    if (Link() != nullptr && Link()->UserWidth() > 0) {
        return Link()->UserWidth();
    }
    return GetItem() != nullptr ? GetItem()->GetWidth() : 0;
}

void TqxBarCustomEditControl::GetEditRect(TRect &ARect) const
{
    ARect = GetItemRect();
    if (ARect.IsEmpty()) {
        return;
    }
    // A window that does not lay its client-aligned edits out by their parts keeps their box
    // at its own width against the right edge.
    TCustomqxBarControl *window = BarControl();
    if (GetAlign() == iaClient && window != nullptr && (window->GetBehaviorFlags() & 16) == 0) {
        ARect.Left = ARect.Right - GetExtraAreaWidth();
        return;
    }
    ARect.Left += GetCaptionAreaWidth() + GetIconAreaWidth();
}

Integer TqxBarCustomEditControl::CalcWidth()
{
    // In menus too: an edit is as wide as its caption, picture and box, not as a menu entry.
    return GetNormalWidth();
}

Integer TqxBarCustomEditControl::CalcHeight()
{
    Integer height = GetEditTextSize();
    if (ShowsCaption()) {
        // As high as the window's other entries: a menu of large items raises its rows.
        TCustomqxBarControl *window = BarControl();
        height
            = std::max(height, window != nullptr ? window->GetItemTextSize(this) : GetTextSize());
    }
    return height;
}

Integer TqxBarCustomEditControl::GetMinWidth()
{
    return GetCaptionAreaWidth() + GetMinEditWidth();
}

bool TqxBarCustomEditControl::AcceptsMouse() const
{
    if (GetPaintType() == ptMenu || (BarControl() != nullptr && BarControl()->IsCustomizing())) {
        return TqxBarItemControl::AcceptsMouse();
    }
    // Presses on the caption and icon of an edit on a bar do not enter it.
    return TqxBarItemControl::AcceptsMouse() && HotPart() != epIcon && HotPart() != epCaption;
}

TFont *TqxBarCustomEditControl::GetFont() const
{
    if (auto *edit = dynamic_cast<TqxCustomBarEdit *>(GetItem())) {
        if (TFont *font = edit->GetEditStyleViewParams().Font) {
            return font;
        }
    }
    if (BarControl() != nullptr) {
        return BarControl()->GetEditFont();
    }
    return GetBarManager() != nullptr ? GetBarManager()->EditFont() : nullptr;
}

HBRUSH TqxBarCustomEditControl::GetEditAreaBrush() const
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || BarControl() == nullptr) {
        return nullptr;
    }
    if (GetPaintType() == ptMenu && GetDrawSelected()) {
        return painter->GetSelectedBrush(BarControl());
    }
    return painter->WindowBackgroundBrush(BarControl());
}

TColor TqxBarCustomEditControl::GetEditBackColor() const
{
    if (Painter() == nullptr) {
        return clWindow;
    }
    TqxBarItemControlDrawParams params;
    params.Control = const_cast<TqxBarCustomEditControl *>(this);
    params.IsEnabled = GetEnabled();
    return Painter()->GetEditBoxBackColor(params);
}

void TqxBarCustomEditControl::GetEditBrush(HBRUSH &ABrush)
{
    if (!FEditBrush) {
        FEditBrush.reset(new TBrush);
    }
    FEditBrush->SetColor(GetEditBackColor());
    ABrush = FEditBrush->Handle();
}

HBRUSH TqxBarCustomEditControl::GetEditBrushHandle()
{
    HBRUSH brush = nullptr;
    GetEditBrush(brush);
    return brush;
}

TSize TqxBarCustomEditControl::EditTextExtent(const QString &AText) const
{
    TCanvas *canvas = GetCanvas();
    if (canvas == nullptr) {
        return TSize{};
    }
    TFont saved;
    saved.Assign(canvas->Font());
    if (TFont *font = GetFont()) {
        canvas->SetFont(font);
    }
    const TSize size = canvas->TextExtent(AText);
    canvas->SetFont(&saved);
    return size;
}

Integer TqxBarCustomEditControl::GetEditTextSize() const
{
    if (Painter() == nullptr) {
        return 0;
    }
    return Painter()->GetEditHeight(EditTextExtent(QStringLiteral("0")).cy);
}

void TqxBarCustomEditControl::DrawEditFrame()
{
    TqxBarItemControlDrawParams *params = DrawParams();
    TRect frame;
    if (FramesWholeItem() && GetPaintType() != ptMenu) {
        frame = GetItemRect();
    } else {
        GetEditRect(frame);
    }
    AdjustEditRect(frame);
    if (Painter() != nullptr) {
        TRect content = frame;
        Painter()->DrawEditBoxFrame(*params, content);
        // The box's content (the combo's button among it) is drawn inside the frame only.
        ExcludeFrameFromClip(params->TargetCanvas, frame, content);
    }
}

void TqxBarCustomEditControl::CalcOwnDrawParams(bool AFull)
{
    TqxBarWinControl::CalcOwnDrawParams(AFull);
    auto *params = dynamic_cast<TqxBarEditLikeControlDrawParams *>(DrawParams());
    if (AFull && params != nullptr) {
        params->FramesWholeItem = FramesWholeItem();
        params->IsFocused = Focused();
    }
}

void TqxBarCustomEditControl::DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind)
{
    Q_UNUSED(APaintKind)
    TqxBarPainter *painter = Painter();
    if (painter == nullptr) {
        return;
    }
    CalcParts();
    TqxBarItemControlDrawParams *params = DrawParams();
    params->TargetCanvas = ACanvas;
    params->IsNonRecent = NonRecent;
    // The frame takes itself out of the clip region: the next control gets it back.
    HDC dc = ACanvas->Handle();
    HRGN clip = nullptr;
    bool clipped = false;
    StoreDCClipRegion(dc, clip, clipped);
    painter->DrawEditLikeControl(*params, ARect);
    RestoreDCClipRegion(dc, clip, clipped);
    params->TargetCanvas = nullptr;
}
