#pragma once

// The values controls are described with: alignment, the control style and state sets, mouse
// buttons, the creation parameters of a window, the events of controls, and the conversions
// between message flags and shift states.

#include "platform/fw/actions/drag_manager.h"
#include "platform/fw/actions/shift_state.h"
#include "platform/fw/events.h"
#include "platform/fw/sets.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window_core.h"

#include <QChar>
#include <QString>

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using TAlignSet = TSet<TAlign>;

enum TControlStyleItem {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents,
    csNeedsBorderPaint,
    csParentBackground,
    csPannable,
    csAlignWithMargins,
    csGestures,
    csPaintBlackOpaqueOnGlass,
    csOverrideStylePaint
};
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking,
    csDesignerHide,
    csPanning,
    csRecreating,
    csAligning,
    csGlassPaint,
    csPrintClient
};
using TControlState = TSet<TControlStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

/// What a windowed control asks its window to be made with.
struct TCreateParams
{
    QString Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    Integer X = 0;
    Integer Y = 0;
    Integer Width = 0;
    Integer Height = 0;
    HWND WndParent = nullptr;
    void *Param = nullptr;
    WNDCLASS WindowClass;
    QString WinClassName;
};

using TMouseEvent
    = TMethod<void(TObject *Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = TMethod<void(TObject *Sender, TShiftState Shift, Integer X, Integer Y)>;
using TMouseWheelEvent = TMethod<void(
    TObject *Sender, TShiftState Shift, Integer WheelDelta, TPoint MousePos, bool &Handled)>;
/// The context menu of a control is asked for: the point in client coordinates, (-1, -1) when
/// the keyboard asked; a handler that sets Handled keeps the request.
using TContextPopupEvent = TMethod<void(TObject *Sender, TPoint MousePos, bool &Handled)>;
using TKeyEvent = TMethod<void(TObject *Sender, Word &Key, TShiftState Shift)>;
using TKeyPressEvent = TMethod<void(TObject *Sender, QChar &Key)>;
using TDragOverEvent = TMethod<void(
    TObject *Sender, TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept)>;
using TDragDropEvent = TMethod<void(TObject *Sender, TObject *Source, Integer X, Integer Y)>;
using TStartDragEvent = TMethod<void(TObject *Sender, TDragObject *&DragObject)>;
using TEndDragEvent = TMethod<void(TObject *Sender, TObject *Target, Integer X, Integer Y)>;

/// The shift state of the MK_* flags of a mouse message (Alt from the keyboard state).
TShiftState KeysToShiftState(WPARAM Keys);
/// The shift state of a key message's lParam (Alt from bit 29, Shift and Ctrl from the
/// keyboard state).
TShiftState KeyDataToShiftState(LPARAM KeyData);
/// The shift state of a 256-byte keyboard state.
TShiftState KeyboardStateToShiftState(const Byte *KeyboardState);
/// The shift state of the keys and buttons held now.
TShiftState GetShiftState();
