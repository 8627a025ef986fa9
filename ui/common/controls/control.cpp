/*
 * Builds and tears down the library's windowed base control, links its child components to it, and
 * routes window messages to its overridable hooks. Dispatch is the entry for messages: for each
 * one it decides whether the framework's handling runs before the hook, after it or not at all.
 * Geometry starts at the control bounds, loses the border and the visible scroll bars, and ends as
 * the client bounds that clip painting. A resize or a new border style goes through BoundsChanged,
 * which refreshes the bars before any repaint. Scroll bars are created in the constructor and set
 * up again once a window handle exists.
 */
#include "ui/common/controls/control.h"

#include "platform/fw/actions/drag_image_window.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/menus/menus.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/message_queue.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/controls/control_scroll_bars.h"
#include "ui/common/core/object_links.h"
#include "ui/common/dragdrop/drag_and_drop.h"
#include "ui/common/painters/painter.h"
#include "ui/common/windows/message_windows.h"
#include "ui/common/windows/window_utils.h"

#include <algorithm>

// TqcControlChildComponent

TqcControlChildComponent::TqcControlChildComponent(TComponent *AOwner)
    : TqcComponent(AOwner)
{
    Initialize();
}

// A null AControl is accepted even with AAssignOwner set: the component then starts with neither
// owner nor control.
TqcControlChildComponent::TqcControlChildComponent(TqcControl *AControl, bool AAssignOwner)
    : TqcComponent(AAssignOwner && AControl != nullptr ? AControl->Owner() : nullptr)
{
    SetControl(AControl);
}

TqcControlChildComponent::~TqcControlChildComponent()
{
    // The control is asked to let go, so an override of RemoveChildComponent can drop whatever it
    // keeps about the child. The SetControl(nullptr) that comes back runs this class's version,
    // because the descendant parts are already destroyed.
    if (FControl != nullptr) {
        FControl->RemoveChildComponent(this);
    }
}

TComponent *TqcControlChildComponent::GetParentComponent() const
{
    return FControl;
}

void TqcControlChildComponent::SetParentComponent(TComponent *Value)
{
    // A value that is not a TqcControl, null included, leaves the present link unchanged.
    if (auto *control = dynamic_cast<TqcControl *>(Value)) {
        control->AddChildComponent(this);
    }
}

// TqcControl

TqcControl::TqcControl(TComponent *AOwner)
    : TCustomControl(AOwner)
    , FLookAndFeel(new TqcLookAndFeel(this))
{
    InitializeControlsUnit();
    // A drag of one of these controls shows its drag images under the pointer.
    static const bool dragImagesQuery = [] {
        // Installed once, by the first control constructed, and then shared by all of them. The
        // query therefore sees drag sources of other classes too, and answers null for those.
        SetDragImagesQuery([](TObject *ASource) -> TDragImageList * {
            auto *control = dynamic_cast<TqcControl *>(ASource);
            return control != nullptr ? control->GetDragImages() : nullptr;
        });
        return true;
    }();
    Q_UNUSED(dragImagesQuery)
    if (HasDragImages()) {
        FControlStyle.Include(csDisplayDragImage);
    }
    FCanvas = std::make_unique<TqcCanvas>(Canvas());
    FDefaultCursor = Cursor();
    FLookAndFeel->OnLookAndFeelChanged
        = TqcLookAndFeelChangedEvent(this, &TqcControl::LookAndFeelChangeHandler);
    CreateScrollBars();
    // SetTabStop clears FTabStopFollowsAnswer, so the flag can only be raised after this call. In
    // the other order the base's answer would stay for good.
    SetTabStop(GetDefaultTabStop());
    // Only this class answers here, while the object is still being built: a descendant's own
    // answer is taken when the control first gets a parent.
    FTabStopFollowsAnswer = true;
    FControlStyle.Include(csParentBackground);
    GetResourceStringsRepository()->AddListener(this);
}

TqcControl::~TqcControl()
{
    // Unregistered first, so a change of language cannot call into a control that is partly torn
    // down.
    GetResourceStringsRepository()->RemoveListener(this);
    // Both kinds of drag are cancelled while the drag images, canvas and scroll bars still exist;
    // they are released further down.
    if (Dragging()) {
        EndDrag(false);
    }
    FinishDragAndDrop(false);
    DestroyScrollBars();
    if (FScrollAnchor != nullptr) {
        DestroyWindow(FScrollAnchor);
    }
    FFontListeners.clear();
    FDragImages.reset();
    FCanvas.reset();
    // Unhooked before the release, so a last change notice from the look and feel cannot come back
    // to this control.
    FLookAndFeel->OnLookAndFeelChanged = nullptr;
    FLookAndFeel.reset();
    if (FPopupMenu != nullptr) {
        FPopupMenu->RemoveFreeNotification(this);
    }
    InvalidateObjectLinks(this);
}

void TqcControl::LookAndFeelChangeHandler(TqcLookAndFeel *Sender, TqcLookAndFeelValues AChanged)
{
    // During shutdown the notice is dropped, since LookAndFeelChanged overrides may use objects
    // that are already going away.
    if ((Application != nullptr && Application->IsDestroying()) || IsDestroying()) {
        return;
    }
    LookAndFeelChanged(Sender, AChanged);
}

TqcLookAndFeelPainterClass TqcControl::GetLookAndFeelPainter() const
{
    return FLookAndFeel->GetActivePainter();
}

void TqcControl::SetBorderStyle(TqcControlBorderStyle Value)
{
    if (FBorderStyle != Value) {
        FBorderStyle = Value;
        BoundsChanged();
        // Needed besides BoundsChanged, which repaints only when InvalidatesOnBoundsChange answers
        // true, and the base answers false.
        Invalidate();
    }
}

Integer TqcControl::GetBorderSize() const
{
    return FBorderStyle == qcbsNone ? 0 : GetLookAndFeelPainter()->GetBorderWidth();
}

// Explicit bounds win when they are not empty. Otherwise the window's client area counts, and
// before a handle exists the stored width and height stand in for it.
TRect TqcControl::GetControlBounds() const
{
    if (!FExplicitBounds.IsEmpty()) {
        return FExplicitBounds;
    }
    if (HandleAllocated()) {
        return ClientRect();
    }
    return TRect{0, 0, Width(), Height()};
}

// For example, a 200 by 100 control with a border of 2 gives 2, 2, 198, 98. A visible horizontal
// bar 17 high lowers the bottom to 81, and a visible vertical bar 17 wide moves the right edge to
// 181.
TRect TqcControl::GetClientBounds() const
{
    TRect r = GetControlBounds();
    const Integer border = GetBorderSize();
    r = TRect{r.Left + border, r.Top + border, r.Right - border, r.Bottom - border};
    if (IsHScrollBarVisible()) {
        r.Bottom -= FHScrollBar->Height();
    }
    if (IsVScrollBarVisible()) {
        r.Right -= FVScrollBar->Width();
    }
    return r;
}

void TqcControl::SetPopupMenu(TComponent *Value)
{
    // A component of neither menu kind counts as null, so assigning one clears the current menu
    // instead of keeping it.
    if (Value != nullptr && dynamic_cast<TPopupMenu *>(Value) == nullptr
        && dynamic_cast<IqcPopupMenu *>(Value) == nullptr) {
        Value = nullptr;
    }
    if (FPopupMenu == Value) {
        return;
    }
    if (FPopupMenu != nullptr) {
        FPopupMenu->RemoveFreeNotification(this);
    }
    FPopupMenu = Value;
    if (FPopupMenu != nullptr) {
        // Asks to be told when the menu is freed; Notification then clears FPopupMenu, so neither
        // the setter nor the destructor touches a dead menu.
        FPopupMenu->FreeNotification(this);
    }
}

TPopupMenu *TqcControl::GetPopupMenu() const
{
    // Also null when a library menu is assigned; PopupMenuComponent returns either kind.
    return dynamic_cast<TPopupMenu *>(FPopupMenu);
}

void TqcControl::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) {
        FPopupMenu = nullptr;
    }
}

void TqcControl::AddChildComponent(TqcControlChildComponent *AChild)
{
    AChild->SetControl(this);
}

void TqcControl::RemoveChildComponent(TqcControlChildComponent *AChild)
{
    AChild->SetControl(nullptr);
}

bool TqcControl::IsInternalControl(TControl *AControl) const
{
    // The null test matters because the bars and the size grip may be null themselves, and a null
    // argument would then match.
    return AControl != nullptr
           && (AControl == FHScrollBar || AControl == FVScrollBar || AControl == FSizeGrip);
}

bool TqcControl::CanFocusOnClick() const
{
    // Asks GetDefaultTabStop, not the current TabStop, so turning TabStop off does not by itself
    // stop focus on click.
    return FFocusOnClick && !IsDesigning() && GetDefaultTabStop() && CanFocus();
}

bool TqcControl::FocusesOnChildClick(TControl *) const
{
    return CanFocusOnClick();
}

bool TqcControl::CanReceiveFocus() const
{
    if (!CanFocus()) {
        return false;
    }
    TCustomForm *form = GetParentForm(this);
    // Without a parent form the control's own CanFocus decides alone.
    return form == nullptr || (form->CanFocus() && form->Enabled() && form->Visible());
}

void TqcControl::SelectAtDesignTime()
{
    if (!IsDesigning()) {
        return;
    }
    // The walk covers the control and all its parents: one of them loading, being written or being
    // destroyed is enough to keep the designer from being told of a modification.
    for (const TControl *c = this; c != nullptr; c = c->Parent()) {
        if (c->IsLoading() || c->ComponentState().Contains(csWriting) || c->IsDestroying()) {
            return;
        }
    }
    NotifyControlDesignerModified(this);
}

// Painting

void TqcControl::Paint()
{
    if (FBorderStyle == qcbsSingle) {
        GetLookAndFeelPainter()->PaintControlBorder(FCanvas.get(), GetControlBounds());
        // Clipping follows the border drawing, so the content painted next cannot cover the border
        // or the visible bars.
        FCanvas->IntersectClip(GetClientBounds());
    }
    TControlGuard guard(this);
    TCustomControl::Paint();
    if (guard.Alive()) {
        UpdateInternalControlsState();
    }
}

void TqcControl::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    Params.Style |= WS_CLIPCHILDREN;
}

void TqcControl::CreateWnd()
{
    FCreatingWindow = true;
    {
        // Clears the flag even when window creation throws; otherwise the control would look as if
        // it were still creating its window.
        TFinallyScope done([&] { FCreatingWindow = false; });
        TCustomControl::CreateWnd();
    }
    RecreateScrollBars();
    InitializeAfterCreateWnd();
}

void TqcControl::DestroyWindowHandle()
{
    TCustomControl::DestroyWindowHandle();
    // A press begun in the old window must not complete as a click in a new one.
    FControlState.Exclude(csClicked);
}

void TqcControl::Resize()
{
    TControlGuard guard(this);
    TCustomControl::Resize();
    if (guard.Alive()) {
        BoundsChanged();
    }
}

void TqcControl::BoundsChanged()
{
    UpdateScrollBars();
    if (InvalidatesOnBoundsChange()) {
        Invalidate();
    }
}

void TqcControl::CursorChanged()
{
    FDefaultCursor = Cursor();
}

void TqcControl::DoFocusChanged()
{
    OnFocusChanged(this);
}

void TqcControl::FontChanged()
{
    TControlGuard guard(this);
    // Works on a copy, because a listener may add or remove listeners while it is being told,
    // which would invalidate the iteration.
    const std::vector<IqcFontListener *> listeners = FFontListeners;
    for (IqcFontListener *listener : listeners) {
        listener->Changed(this, Font());
        if (!guard.Alive()) {
            return;
        }
    }
    Invalidate();
}

void TqcControl::DoMouseEnterControl(TControl *AControl)
{
    OnMouseEnter(AControl);
}

void TqcControl::DoMouseLeaveControl(TControl *AControl)
{
    OnMouseLeave(AControl);
}

bool TqcControl::HasParentBackground() const
{
    return FControlStyle.Contains(csParentBackground);
}

void TqcControl::CMInvalidate(TMessage &Message)
{
    if (!HandleAllocated() || IsDestroying()) {
        return;
    }
    TControlGuard guard(this);
    if (Parent() != nullptr) {
        // WParam 1 marks a notice from a child. A parent of this class passes it on to its own
        // parent and stops at the test below, without invalidating its own window.
        Parent()->Perform(CM_INVALIDATE, 1, 0);
    }
    if (!guard.Alive() || Message.WParam != 0 || !HandleAllocated()) {
        return;
    }
    InvalidateRect(WindowHandle(), nullptr, !FControlStyle.Contains(csOpaque));
    if (!InvalidatesOnBoundsChange()) {
        return;
    }
    // Children that let the parent show through, being not opaque or drawing the parent's
    // background, have to be repainted with it. Opaque ones without the parent background keep
    // their picture.
    for (Integer i = 0; i < ControlCount(); ++i) {
        auto *child = dynamic_cast<TWinControl *>(Controls(i));
        if (child != nullptr && child->HandleAllocated()
            && (!child->ControlStyle().Contains(csOpaque)
                || child->ControlStyle().Contains(csParentBackground))) {
            InvalidateRect(child->WindowHandle(), nullptr, 1);
        }
    }
}

void TqcControl::SetParent(TWinControl *AParent)
{
    if (AParent != nullptr && FTabStopFollowsAnswer) {
        // SetTabStop lowers the flag, so a later change of parent keeps the value. A null parent
        // leaves the flag up for the next call.
        SetTabStop(GetDefaultTabStop());
    }
    TCustomControl::SetParent(AParent);
}

void TqcControl::SetTabStop(bool Value)
{
    // Cleared here and not only through CM_TABSTOPCHANGED, so setting the value already in force
    // also counts as a choice.
    FTabStopFollowsAnswer = false;
    TCustomControl::SetTabStop(Value);
}

void TqcControl::Dispatch(TMessage &Message)
{
    TControlGuard guard(this);
    switch (Message.Msg) {
    case CM_TABSTOPCHANGED:
        // Changed through the framework's own setter: that value stands too.
        FTabStopFollowsAnswer = false;
        TCustomControl::Dispatch(Message);
        return;
    case WM_ERASEBKGND:
        if (ErasesBackground()) {
            TCustomControl::Dispatch(Message);
        } else {
            // Zero tells the system that the background was not erased, which leaves filling it to
            // the painting code.
            Message.Result = 0;
        }
        return;
    case CM_INVALIDATE:
        CMInvalidate(Message);
        return;
    case CM_CURSORCHANGED:
        CursorChanged();
        TCustomControl::Dispatch(Message);
        return;
    case CM_FONTCHANGED:
        // The framework goes first here, so the listeners run after its own font handling; for a
        // colour change the order is reversed.
        TCustomControl::Dispatch(Message);
        if (guard.Alive()) {
            FontChanged();
        }
        return;
    case CM_COLORCHANGED:
        ColorChanged();
        if (guard.Alive()) {
            TCustomControl::Dispatch(Message);
        }
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        TCustomControl::Dispatch(Message);
        if (!guard.Alive()) {
            return;
        }
        // LParam carries the child that was entered or left; zero means this control itself.
        auto *control = Message.LParam != 0 ? reinterpret_cast<TControl *>(Message.LParam) : this;
        if (Message.Msg == CM_MOUSEENTER) {
            DoMouseEnterControl(control);
        } else {
            DoMouseLeaveControl(control);
        }
        return;
    }
    case CM_TEXTCHANGED:
        // Goes straight to DefaultHandler, so the framework's Dispatch does not see this message.
        DefaultHandler(Message);
        if (guard.Alive()) {
            TextChanged();
        }
        return;
    case CM_VISIBLECHANGED:
        TCustomControl::Dispatch(Message);
        if (guard.Alive()) {
            VisibleChanged();
        }
        return;
    case WM_CANCELMODE:
        // Finished first: the framework lets go of the mouse as a button release, which would
        // otherwise drop what is being dragged instead of cancelling it.
        FinishDragAndDrop(false);
        if (guard.Alive()) {
            TCustomControl::Dispatch(Message);
        }
        if (guard.Alive()) {
            CancelMouseOperations();
        }
        return;
    case WM_NCCALCSIZE:
        TCustomControl::Dispatch(Message);
        if (guard.Alive() && HandleAllocated()) {
            // Posted, not called, so the check runs from the message queue after the size
            // calculation has returned.
            PostMessage(WindowHandle(), QC_CHECKSCROLLBARMETRICS, 0, 0);
        }
        return;
    case QC_CHECKSCROLLBARMETRICS:
        CheckScrollBarMetrics();
        return;
    case WM_GETDLGCODE:
        Message.Result = WMGetDlgCode();
        return;
    case WM_SETCURSOR:
        WMSetCursor(Message);
        return;
    case WM_CONTEXTMENU:
        WMContextMenu(Message);
        return;
    case CM_DESIGNHITTEST:
        TCustomControl::Dispatch(Message);
        // The framework's own nonzero answer stands; WantsDesignMouse is asked only when it gave
        // none.
        if (guard.Alive() && Message.Result == 0) {
            Message.Result = WantsDesignMouse(GET_X_LPARAM(Message.LParam),
                                              GET_Y_LPARAM(Message.LParam),
                                              KeysToShiftState(Message.WParam))
                                 ? 1
                                 : 0;
        }
        return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        // The popup menu's shortcuts come before normal key handling, and Result 1 marks the key
        // as used. The search may run a menu command that frees the control, hence the test before
        // going on.
        if (IsPopupMenuShortCut(Message)) {
            Message.Result = 1;
            return;
        }
        if (guard.Alive()) {
            TCustomControl::Dispatch(Message);
        }
        return;
    default:
        TCustomControl::Dispatch(Message);
    }
}
