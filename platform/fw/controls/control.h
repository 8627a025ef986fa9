#pragma once

// The framework's control: a component with a place on its parent (bounds, alignment,
// visibility), a look (font, colour, text, cursor) and the handling of the messages that reach
// it.
//
// Every message a control gets goes through WindowProc (by default the virtual WndProc, which
// a user of the control may replace and chain), then Dispatch, which calls the handler for the
// message number in the most derived class that has one; a handler passes the message on to the
// next class up by calling that class's Dispatch, and what no class handles ends in
// DefaultHandler. Controls without a window of their own (graphic controls) get their messages
// from their parent through Perform; windowed controls (TWinControl) from their window.
//
// Any handler may free the control (a click handler closing its panel): every step that calls
// out checks with a TControlGuard that the control still lives before it goes on.

#include "platform/fw/classes.h"
#include "platform/fw/controls/control_types.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/fw/graphics/graphics_objects.h"

#include <memory>

class TWinControl;

class TControl
    : public TComponent
    , public IDragControl
{
    FW_CLASS(TControl, TComponent)

public:
    explicit TControl(TComponent *AOwner);
    ~TControl() override;

    // Place.
    TWinControl *Parent() const { return FParent; }
    /// Moves the control into another parent's control list (null: out of any).
    virtual void SetParent(TWinControl *AParent);
    Integer Left() const { return FLeft; }
    Integer Top() const { return FTop; }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect &Rect)
    {
        SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    }
    /// The client area in the control's own coordinates.
    virtual TRect ClientRect() const;
    Integer ClientWidth() const { return ClientRect().Width(); }
    Integer ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(Integer Value);
    void SetClientHeight(Integer Value);
    /// The screen point of the client area's origin.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(const TPoint &Point) const;
    TPoint ScreenToClient(TPoint Point) const override;
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    void BringToFront() { SetZOrder(true); }
    void SendToBack() { SetZOrder(false); }

    // State.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    /// Visible here and in every parent.
    virtual bool IsVisible() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);
    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
    TControlState ControlState() const { return FControlState; }
    void SetControlState(TControlState Value) { FControlState = Value; }

    // Look.
    QString Text() const;
    void SetText(const QString &Value);
    QString Caption() const { return Text(); }
    void SetCaption(const QString &Value) { SetText(Value); }
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    QString Hint() const { return FHint; }
    void SetHint(const QString &Value) { FHint = Value; }

    // Painting.
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }

    // Messages.
    /// Runs a message through WindowProc at once and returns its result.
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    const TWndMethod &WindowProc() const { return FWindowProc; }
    /// Replaces the first step of message handling (a replacement calls the previous one for
    /// what it does not handle).
    void SetWindowProc(TWndMethod Value) { FWindowProc = std::move(Value); }
    virtual void WndProc(TMessage &Message);
    /// Calls the handler for the message number; what no class handles goes to DefaultHandler.
    virtual void Dispatch(TMessage &Message);
    virtual void DefaultHandler(TMessage &Message);

    // Mouse.
    bool MouseCapture() const;
    void SetMouseCapture(bool Value);

    // Dragging.
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    TCursor DragCursor() const override { return FDragCursor; }
    void SetDragCursor(TCursor Value) { FDragCursor = Value; }
    /// Starts dragging the control with the mouse at the cursor position; a drag that is not
    /// immediate waits until the mouse has moved Threshold pixels (5 when negative).
    void BeginDrag(bool Immediate, Integer Threshold = -1);
    void EndDrag(bool Drop);
    bool Dragging() const;
    TObject *DragSender() override { return this; }
    void DragOver(TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept) override;
    void DragDrop(TObject *Source, Integer X, Integer Y) override;
    void DoStartDrag(TDragObject *&DragObject) override;
    void DoEndDrag(TObject *Target, Integer X, Integer Y) override;

    bool HasParent() const override { return FParent != nullptr; }
    TComponent *GetParentComponent() const override;
    void SetParentComponent(TComponent *Value) override;
    void Loaded() override;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TStartDragEvent OnStartDrag;
    TEndDragEvent OnEndDrag;
    /// Asked first when WM_CONTEXTMENU reaches the control.
    TContextPopupEvent OnContextPopup;

protected:
    virtual void Click();
    virtual void DblClick();
    virtual void Resize();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    /// The wheel turned over the control; true when it was used.
    virtual bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos);
    /// The context menu is asked for (OnContextPopup).
    virtual void DoContextPopup(TPoint MousePos, bool &Handled);
    /// WM_CONTEXTMENU through DoContextPopup: true, with the result 1, when it was handled.
    bool HandleContextMenuMessage(TMessage &Message);
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
    /// Asks the parent to realign its children after this one changed.
    void RequestAlign();
    virtual void SetZOrder(bool TopMost);
    /// Invalidates the control's rectangle in its parent.
    void InvalidateControl(bool IsVisible, bool IsOpaque);
    /// Tells the window that holds the mouse that its modal action ends (the forms' hook).
    void SendCancelMode(TControl *Sender);

    // Message handlers (each passes on with inherited::Dispatch where the framework does).
    void WMMouseDown(TMessage &Message, TMouseButton Button, TShiftState Shift);
    void WMMouseUp(TMessage &Message, TMouseButton Button);
    void WMMouseMove(TMessage &Message);

    TControlStyle FControlStyle;
    TControlState FControlState;
    TWinControl *FParent = nullptr;
    Integer FLeft = 0;
    Integer FTop = 0;
    Integer FWidth = 0;
    Integer FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    QString FText;

private:
    friend class TWinControl;
    friend class TControlGuard;

    void FontChanged(TObject *Sender);
    /// Handles a message while a drag from this control runs; true when it was used.
    bool DragMessage(TMessage &Message);
    void BeginAutoDrag();

    std::shared_ptr<bool> FAlive;
    TWndMethod FWindowProc;
    TAlign FAlign = alNone;
    TOwnedPtr<TFont> FFont;
    bool FParentFont = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    bool FUpdatingParentLook = false;
    TCursor FCursor = crDefault;
    QString FHint;
    TDragMode FDragMode = dmManual;
    TCursor FDragCursor = crDrag;
};

/// Tells whether a control still lives after a call that may have freed it.
class TControlGuard
{
public:
    explicit TControlGuard(const TControl *Control)
        : FAlive(Control != nullptr ? Control->FAlive : nullptr)
    {}
    bool Alive() const { return FAlive != nullptr && *FAlive; }
    bool Destroyed() const { return !Alive(); }

private:
    std::shared_ptr<bool> FAlive;
};

/// The control that holds the mouse capture: a windowed control holding it, or the graphic
/// control its parent holds it for.
TControl *GetCaptureControl();
/// Gives the capture to a control (a graphic control's parent window holds it for it), or
/// releases it for null.
void SetCaptureControl(TControl *Control);
