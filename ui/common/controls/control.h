#pragma once

// The windowed control the library's visible controls derive from (the navigation bar, the status
// bar and its container). Over the framework's custom control it adds a canvas wrapper, a look
// and feel whose painter draws the border, its own scroll bars and size grip laid out along the
// client bounds, its own drag-and-drop besides the framework's drag, focus on click, the keys it
// wants from dialog navigation, a popup menu that may be a framework or a library popup menu,
// mouse-enter and mouse-leave events, font listeners and child components that go with it.
//
// Every handler that can run user code checks afterwards whether the control still exists: an
// event may free the control that fired it.

#include "platform/fw/actions/drag_manager.h"
#include "platform/fw/controls/custom_control.h"
#include "platform/fw/sets.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/ranges.h"
#include "ui/common/core/component_collections.h"
#include "ui/common/core/core_services.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/lookandfeel/look_and_feel.h"

#include <memory>
#include <vector>

class TDragImageList;
class TPopupMenu;
class TqcControl;
class TqcControlScrollBar;
class TqcDragAndDropObject;
class TqcSizeGrip;

enum TqcControlBorderStyle : Byte { qcbsNone, qcbsSingle };

enum TqcDragAndDropState : Byte { ddsNone, ddsStarting, ddsInProcess };

/// Keys a control handles itself instead of the dialog navigation.
enum TqcKey { kAll, kArrows, kChars, kTab };
using TqcKeys = TSet<TqcKey>;

/// Directions of wheel and middle-button scrolling.
enum TqcScrollDirection : Byte { qsdNone, qsdLeft, qsdRight, qsdUp, qsdDown };
/// What the wheel scrolls: nothing, the horizontal or the vertical scroll bar.
enum TqcWheelScrollDirection : Byte { wsdNone, wsdHorizontal, wsdVertical };

/// The library's popup menu as a control shows it.
class IqcPopupMenu
{
public:
    virtual ~IqcPopupMenu() = default;
    /// Whether the key message is a shortcut of the menu (the menu then runs it).
    virtual bool IsShortCutKey(TMessage &Message) = 0;
    virtual void Popup(Integer X, Integer Y) = 0;
};

/// Told when a control's font changes.
class IqcFontListener
{
public:
    virtual ~IqcFontListener() = default;
    virtual void Changed(TObject *Sender, TFont *AFont) = 0;
};

/// An object that holds the mouse inside a control and is told when it loses it.
class IqcMouseCaptureObject
{
public:
    virtual ~IqcMouseCaptureObject() = default;
    virtual void DoCancelMode() = 0;
};

/// Gives the look and feel of its owner.
class IqcLookAndFeelContainer
{
public:
    virtual ~IqcLookAndFeelContainer() = default;
    virtual TqcLookAndFeel *GetLookAndFeel() = 0;
};

using TqcDragAndDropObjectClass = TClassOf<TqcDragAndDropObject>;
using TDragImageListClass = TClassOf<TDragImageList>;

/// The drag object of the framework's drag from a TqcControl.
class TqcDragControlObject : public TDragControlObject
{
    FW_CLASS(TqcDragControlObject, TDragControlObject)

public:
    using TDragControlObject::TDragControlObject;
    /// The copy cursor while an accepting target is over it and the control copies.
    TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;
    /// Frees itself after the inherited handling.
    void Finished(TObject *Target, Integer X, Integer Y, bool Accepted) override;
};

using TqcDragControlObjectClass = TClassOf<TqcDragControlObject>;

/// A component a TqcControl owns as a child that goes with it.
class TqcControlChildComponent : public TqcComponent
{
    FW_CLASS(TqcControlChildComponent, TqcComponent)

public:
    explicit TqcControlChildComponent(TComponent *AOwner);
    /// For a control: owned by the control's owner when AAssignOwner is set, else by nobody.
    TqcControlChildComponent(TqcControl *AControl, bool AAssignOwner);
    ~TqcControlChildComponent() override;

    TqcControl *Control() const { return FControl; }
    virtual void SetControl(TqcControl *Value) { FControl = Value; }

    bool HasParent() const override { return FControl != nullptr; }
    TComponent *GetParentComponent() const override;
    void SetParentComponent(TComponent *Value) override;

protected:
    virtual void Initialize() {}

private:
    TqcControl *FControl = nullptr;
};

class TqcControl
    : public TCustomControl
    , public IqxResourceStringsListener
    , public IqcLookAndFeelContainer
{
    FW_CLASS(TqcControl, TCustomControl)

public:
    explicit TqcControl(TComponent *AOwner);
    ~TqcControl() override;

    // Appearance.
    TqcControlBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TqcControlBorderStyle Value);
    TqcCanvas *ControlCanvas() const { return FCanvas.get(); }
    TqcLookAndFeel *LookAndFeel() const { return FLookAndFeel.get(); }
    void SetLookAndFeel(TqcLookAndFeel *Value) { FLookAndFeel->Assign(Value); }
    TqcLookAndFeel *GetLookAndFeel() override { return FLookAndFeel.get(); }
    TqcLookAndFeelPainterClass GetLookAndFeelPainter() const;
    virtual Integer GetBorderSize() const;
    virtual TRect GetControlBounds() const;
    virtual TRect GetClientBounds() const;
    TRect ExplicitBounds() const { return FExplicitBounds; }

    // Input.
    void SetFocusOnClick(bool Value) { FFocusOnClick = Value; }
    TqcKeys Keys() const { return FKeys; }
    void SetKeys(TqcKeys Value) { FKeys = Value; }
    TCursor DefaultCursor() const { return FDefaultCursor; }
    virtual TCursor GetCursorAt(Integer X, Integer Y);
    virtual bool HasFocus() const { return Focused(); }
    virtual bool IsDesigning() const { return TCustomControl::IsDesigning(); }
    void SetMouseCaptureObject(TObject *Value);
    bool MouseButtonPressed() const { return FMouseButtonPressed; }

    // Popup menu: a framework TPopupMenu or a component implementing IqcPopupMenu.
    TComponent *PopupMenuComponent() const { return FPopupMenu; }
    void SetPopupMenu(TComponent *Value);
    TPopupMenu *GetPopupMenu() const;

    // Own scroll bars.
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    TqcControlScrollBar *HScrollBar() const { return FHScrollBar; }
    TqcControlScrollBar *VScrollBar() const { return FVScrollBar; }
    TqcSizeGrip *SizeGrip() const { return FSizeGrip; }
    bool IsHScrollBarVisible() const;
    bool IsVScrollBarVisible() const;
    bool IsScrollingContent() const { return FScrollingContent; }
    /// Writes the pending parameters of one bar (applied by UpdateScrollBars).
    void SetScrollBarParams(TScrollBarKind AKind,
                            Integer AMin,
                            Integer AMax,
                            Integer AStep,
                            Integer APage,
                            Integer APos,
                            bool AAllowShow,
                            bool AAllowHide);
    virtual void UpdateScrollBars();
    void ScrollStep(TqcScrollDirection ADirection);
    /// Middle-button scrolling: an anchor window and a loop of its own until a click, Escape or
    /// the loss of the mouse.
    void ScrollByMiddleButton();
    /// The anchor window while middle-button scrolling runs (null otherwise).
    HWND ScrollAnchorWindow() const { return FScrollAnchor; }

    // Own drag-and-drop.
    TqcDragAndDropState DragAndDropState() const { return FDragAndDropState; }
    void SetDragAndDropState(TqcDragAndDropState Value);
    TqcDragAndDropObject *GetDragAndDropObject();
    void FinishDragAndDrop(bool Accepted);
    /// The framework drag's images: null unless the control has some and they hold an image.
    TDragImageList *GetDragImages();

    TNotifyEvent OnFocusChanged;

    void WndProc(TMessage &Message) override;
    void Dispatch(TMessage &Message) override;
    /// The first parent also settles TabStop from the control's own answer (GetDefaultTabStop)
    /// unless it was set since construction.
    void SetParent(TWinControl *AParent) override;
    /// TabStop set from outside stands: the control's own answer no longer replaces it.
    void SetTabStop(bool Value);
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void DragOver(TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept) override;
    void DoStartDrag(TDragObject *&DragObject) override;
    void DoEndDrag(TObject *Target, Integer X, Integer Y) override;

    // Overridable behaviour; the base answers as noted.
    virtual bool ShowPopupMenu(TComponent *AMenu, Integer X, Integer Y);
    virtual bool IsInternalControl(TControl *AControl) const;
    virtual bool CanFocusOnClick() const;
    virtual bool CanFocusOnClickAt(Integer, Integer) const { return CanFocusOnClick(); }
    virtual bool FocusesOnChildClick(TControl *AChild) const;
    virtual bool NeedsScrollBars() const { return true; }
    virtual bool CanReceiveFocus() const;
    virtual bool IsCopyDragDrop() const;
    virtual bool WantsDesignMouse(Integer X, Integer Y, TShiftState Shift) const;
    virtual bool GetDefaultTabStop() const { return true; }

    /// Child components.
    virtual void AddChildComponent(TqcControlChildComponent *AChild);
    virtual void RemoveChildComponent(TqcControlChildComponent *AChild);

protected:
    void Paint() override;
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void DestroyWindowHandle() override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

    virtual void SelectAtDesignTime();
    virtual void HandleMouseDownDrag(TMouseButton Button, Integer X, Integer Y);
    virtual void BeforeMouseDown(TMouseButton, TShiftState, Integer, Integer) {}
    virtual void BringInternalControlsToFront();
    virtual void AfterMouseUp();
    virtual TqcWheelScrollDirection GetWheelScrollDirection() const;
    virtual void InitializeAfterCreateWnd();
    virtual bool ErasesBackground() const { return false; }
    virtual bool InvalidatesOnBoundsChange() const { return false; }
    virtual bool ConvertsMousePosToBounds() const { return true; }
    virtual void ParentBackgroundChanged() {}
    virtual void LookAndFeelChanged(TqcLookAndFeel *, TqcLookAndFeelValues) {}
    virtual bool AllowsWheelScrollWithoutBars(TqcScrollDirection) const { return false; }
    virtual TRect CalcHScrollBarBounds() const;
    virtual TRect CalcSizeGripBounds() const;
    virtual TRect CalcVScrollBarBounds() const;
    virtual void InitScrollBarsParameters() {}
    virtual bool NeedsScrollBar(TScrollBarKind) const { return false; }
    /// A new own scroll bar, without owner, for the kind (the control sets its kind, events and
    /// look and feel). A derived control that draws its bar differently answers with a bar of
    /// its own class; while the base control is being constructed the base's answer is used,
    /// so such a control calls RecreateScrollBar once it is ready.
    virtual TqcControlScrollBar *CreateScrollBar(TScrollBarKind AKind);
    /// Replaces the own scroll bar of the kind by a new one from CreateScrollBar, in the old
    /// one's place and with its pending parameters; the old one is freed.
    void RecreateScrollBar(TScrollBarKind AKind);
    virtual bool BringsScrollBarsToFront() const { return true; }
    virtual void ScrollContent(TScrollBarKind, TScrollCode, Integer &) {}
    virtual void SetInternalControlsBounds();
    virtual void UpdateInternalControlsState();
    virtual bool AllowsDragAtDesignTime(Integer, Integer) const { return true; }
    /// The class of the control's own drag-and-drop object: the stored one, else the base.
    virtual TqcDragAndDropObjectClass GetDragAndDropObjectClass() const;
    virtual void PaintDragImage(TqcCanvas *, const TRect &) {}
    virtual TDragImageListClass GetDragImagesClass() const;
    virtual TPoint GetDragImageSize() const { return TPoint{0, 0}; }
    virtual bool HasDragImages() const { return false; }
    virtual void InitDragImages(TDragImageList *AImages);
    virtual bool AllowsDragStart(Integer X, Integer Y) const;
    void TranslationChanged() override { ResourceStringsChanged(); }
    virtual void ResourceStringsChanged() {}

    virtual void CancelMouseOperations();
    /// The class of the drag object the framework's drag gets when OnStartDrag supplied none
    /// (none: the drag goes without an object of the control's). Such an object frees itself
    /// when the drag is finished.
    virtual TqcDragControlObjectClass GetDragObjectClass() const;
    virtual void DoMouseEnterControl(TControl *AControl);
    virtual void DoMouseLeaveControl(TControl *AControl);
    /// The framework's own enter and leave events are fired by the two above instead.
    void DoMouseEnter() override {}
    void DoMouseLeave() override {}
    virtual void BoundsChanged();
    virtual void ColorChanged() {}
    virtual void CursorChanged();
    virtual void DoFocusChanged();
    virtual void FontChanged();
    virtual void TextChanged() {}
    virtual void VisibleChanged() {}
    virtual bool KeepsPressWithoutFocus() const { return false; }
    virtual void DragAndDrop(const TPoint &P, bool &Accepted);
    virtual void EndDragAndDrop(bool Accepted);
    virtual bool StartDragAndDrop(const TPoint &) { return false; }
    virtual bool AllowsAutoDrag(Integer, Integer) const { return FDragAndDropState == ddsNone; }
    virtual bool AcceptsDragObject(TDragObject *) const { return true; }
    virtual void BeginDragAndDrop();
    /// The popup-menu shortcut search and the key that cancels a drag-and-drop; true when used.
    bool IsPopupMenuShortCut(TMessage &Message);
    void DoContextPopup(TPoint MousePos, bool &Handled) override;

private:
    friend class TqcControlScrollBar;

    void LookAndFeelChangeHandler(TqcLookAndFeel *Sender, TqcLookAndFeelValues AChanged);
    void ScrollBarScroll(TObject *Sender, TScrollCode ScrollCode, Integer &ScrollPos);
    void CreateScrollBars();
    /// Binds a new own scroll bar to the control: kind, scroll event, look and feel.
    void SetUpScrollBar(TqcControlScrollBar *ABar, TScrollBarKind AKind);
    void DestroyScrollBars();
    void RecreateScrollBars();
    void ParentInternalControls();
    void CheckScrollBarMetrics();
    void WMContextMenu(TMessage &Message);
    LRESULT WMGetDlgCode() const;
    void WMSetCursor(TMessage &Message);
    void CMInvalidate(TMessage &Message);
    bool HasParentBackground() const;

    TqcControlBorderStyle FBorderStyle = qcbsNone;
    bool FCalculatingScrollBarParams = false;
    std::unique_ptr<TqcCanvas> FCanvas;
    bool FCreatingWindow = false;
    TCursor FDefaultCursor = crDefault;
    TOwnedPtr<TqcDragAndDropObject> FDragAndDropObject;
    TqcDragAndDropObjectClass FDragAndDropObjectClass;
    TCursor FDragAndDropPrevCursor = crDefault;
    TqcDragAndDropState FDragAndDropState = ddsNone;
    TOwnedPtr<TDragImageList> FDragImages;
    bool FFinishingDragAndDrop = false;
    bool FFocusOnClick = true;
    std::vector<IqcFontListener *> FFontListeners;
    TqcControlScrollBar *FHScrollBar = nullptr;
    bool FInitialHScrollBarVisible = false;
    bool FInitialScrollBarsParams = false;
    bool FInitialVScrollBarVisible = false;
    TqcKeys FKeys;
    TOwnedPtr<TqcLookAndFeel> FLookAndFeel;
    bool FMouseButtonPressed = false;
    TObject *FMouseCaptureObject = nullptr;
    TPoint FMouseDownPos;
    bool FMouseRightButtonReleased = false;
    TComponent *FPopupMenu = nullptr;
    TScrollStyle FScrollBars = ssBoth;
    Integer FScrollBarsLockCount = 0;
    bool FScrollBarsUpdateNeeded = false;
    TqcSizeGrip *FSizeGrip = nullptr;
    bool FUpdatingScrollBars = false;
    TqcControlScrollBar *FVScrollBar = nullptr;
    bool FScrollingContent = false;
    bool FLastParentBackground = true;
    TRect FExplicitBounds;
    HWND FScrollAnchor = nullptr;
    bool FTabStopFollowsAnswer = false;
};

/// The framework drag object that is over a TqcControl now (null when none).
TDragObject *GetCurrentDragObject();
