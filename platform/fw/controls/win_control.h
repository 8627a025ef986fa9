#pragma once

// The windowed control: a control with a window of its own and child controls.
//
// The window is made when it is first needed (Handle, or when the control starts showing) by
// CreateHandle -> CreateWnd -> CreateParams -> CreateWindowHandle, and can be destroyed and made
// again (RecreateWnd) while the control lives; its text is kept meanwhile. The control shows
// while it and every parent are visible and the topmost parent shows as a window of its own (a
// form, or a control placed into a foreign window through ParentWindow).
//
// Children keep the order they were added in. Alignment lays them out in that order within each
// kind: top, bottom, left, right, client, then custom (left to AlignControls of descendants).

#include "platform/fw/controls/control.h"

#include <functional>
#include <vector>

class TWinControl : public TControl
{
    FW_CLASS(TWinControl, TControl)

public:
    explicit TWinControl(TComponent *AOwner);
    ~TWinControl() override;

    // The window.
    /// The window, made first when there is none.
    HWND Handle();
    /// The window if there is one; never makes it.
    HWND WindowHandle() const { return FHandle; }
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded();
    /// Destroys the window (and the children's) and makes it again if the control shows.
    void RecreateWnd();
    /// Destroys the windows of the control and its children; they are made again on demand.
    void DestroyHandle();
    /// A foreign window to live in when the control has no parent control.
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND Value);
    bool Showing() const { return FShowing; }

    // Children.
    Integer ControlCount() const { return static_cast<Integer>(FControls.size()); }
    /// The child at Index in the order the children were added; EListError outside the range.
    TControl *Controls(Integer Index) const;
    bool ContainsControl(const TControl *Control) const;
    /// The topmost visible (and enabled, unless AllowDisabled) child without a window of its own
    /// under a client point, or any child with AllowWinControls.
    TControl *ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
    void InsertControl(TControl *AControl);
    void RemoveControl(TControl *AControl);
    /// Sends a message to every child.
    void Broadcast(TMessage &Message);
    void NotifyControls(UINT Msg);

    // Alignment.
    void DisableAlign();
    void EnableAlign();
    bool AlignDisabled() const { return FAlignLevel > 0; }
    void Realign();
    /// Lays out the children again (AControl: the one that changed, or null).
    void AlignControl(TControl *AControl);

    // Focus.
    bool Focused() const;
    virtual bool CanFocus() const;
    virtual void SetFocus();
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    Integer TabOrder() const { return FTabOrder; }
    void SetTabOrder(Integer Value) { FTabOrder = Value; }
    /// The control of this window tree that had the focus last (kept by the topmost parent).
    TWinControl *FocusedControl() const { return FFocusedControl; }

    TBrush *Brush() const { return FBrush.get(); }

    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    void SetParent(TWinControl *AParent) override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void WndProc(TMessage &Message) override;
    void Dispatch(TMessage &Message) override;
    void DefaultHandler(TMessage &Message) override;
    void Loaded() override;

    /// Paints the children without windows of their own, from First on (null: all), into a
    /// device context of this window.
    void PaintControls(HDC DC, TControl *First);

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    virtual void CreateParams(TCreateParams &Params);
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams &Params);
    virtual void CreateHandle();
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    /// Lets go of the window without destroying it (it keeps its procedure, which still reaches
    /// this control): the control has no window until it makes or takes one again. A toolbar
    /// dragged between its site and a floating frame keeps both windows this way.
    HWND ReleaseWindowHandle();
    /// Takes a window this control made and let go of as its own again.
    void AdoptWindowHandle(HWND Window);
    /// Paints the client area into DC (the default window procedure's painting).
    virtual void PaintWindow(HDC DC);
    /// Narrows the area children are aligned in.
    virtual void AdjustClientRect(TRect &Rect);
    virtual void AlignControls(TControl *AControl, TRect &Rect);
    /// Whether this control, having no parent control, shows as a window of its own (forms).
    virtual bool ShowsAsTopLevel() const { return false; }
    /// Whether key messages of the controls inside go to this control first (a form's
    /// KeyPreview).
    virtual bool PreviewsKeys() const { return false; }
    /// A control of this window tree took the focus: CM_EXIT to the one that had it, CM_ENTER
    /// to the new one (forms keep their active control here).
    virtual void SetFocusedControl(TWinControl *Control);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(Word &Key, TShiftState Shift);
    virtual void KeyUp(Word &Key, TShiftState Shift);
    virtual void KeyPress(QChar &Key);
    /// The key handlers of a key message; true when the key was used up.
    bool DoKeyDown(TMessage &Message);
    bool DoKeyUp(TMessage &Message);
    bool DoKeyPress(TMessage &Message);
    /// The wheel turned: CM_MOUSEWHEEL to this control (a form passes it to its active control).
    virtual void MouseWheelHandler(TMessage &Message);
    void UpdateShowing();
    void UpdateControlState();
    /// Reads the window's place back into Left, Top, Width and Height.
    void UpdateBounds();
    /// Lets go of the device contexts the control's canvases keep.
    void FreeDeviceContexts();
    void BeforeDestruction() override;
    void SetZOrder(bool TopMost) override;

private:
    friend class TControl;

    void MainWndProc(TMessage &Message);
    bool DoKey(TMessage &Message,
               bool (TWinControl::*Preview)(TMessage &),
               const std::function<void(WPARAM &Key)> &Event);
    /// Passes a mouse message to the child without a window under the mouse (or holding the
    /// capture); true when one took it.
    bool IsControlMouseMsg(TMessage &Message);
    void TrackMouseControl(TMessage &Message);
    void PaintHandler(TMessage &Message);
    void ShowingChanged();
    void Insert(TControl *AControl);
    void Remove(TControl *AControl);
    void DestroyChildren();
    TWinControl *RootControl();

    HWND FHandle = nullptr;
    HWND FParentWindow = nullptr;
    bool FShowing = false;
    std::vector<TControl *> FControls;
    Integer FAlignLevel = 0;
    TOwnedPtr<TBrush> FBrush;
    bool FTabStop = false;
    Integer FTabOrder = -1;
    TWinControl *FFocusedControl = nullptr;
    TControl *FMouseControl = nullptr;
    bool FTrackingMouse = false;
};

/// The windowed control whose window this is, or null.
TWinControl *FindControl(HWND Window);
/// How many windows are known to belong to a control: each entry lives as long as its window.
std::size_t ControlWindowCount();
/// The control under a screen point (a child without a window when there is one there).
TControl *FindVCLWindow(TPoint Pos);
/// The control a drag over a screen point aims at (disabled ones too when allowed).
TControl *FindDragTarget(TPoint Pos, bool AllowDisabled);
