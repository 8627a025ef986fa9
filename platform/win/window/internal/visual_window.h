#pragma once

// The window object behind an HWND that shows something: a TWindow that owns a widget, keeps
// the window's styles, place in the window tree, rectangles, update region and back buffer, and
// runs the default window procedure. Only the window layer includes this header.

#include "platform/win/gdi/icon_handles.h"
#include "platform/win/gdi/stand_ins.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window_core.h"

#include <QImage>
#include <QPointer>
#include <QRegion>

#include <vector>

class QWidget;

namespace window_internal {

class TWindowWidget;

class TVisualWindow final : public TWindow
{
public:
    TVisualWindow(const CREATESTRUCT &params, const WNDCLASS &windowClass);
    ~TVisualWindow() override;

    /// The visual window behind a live handle, else null.
    static TVisualWindow *From(HWND window);

    // Identity.
    DWORD Style = 0;
    DWORD ExStyle = 0;
    WNDCLASS Class;
    QString Text;
    LONG_PTR Id = 0;
    LONG_PTR UserData = 0;
    /// The icons WM_SETICON gave (not owned).
    HICON BigIcon = nullptr;
    HICON SmallIcon = nullptr;

    // The window tree: a child lives in its parent's client area; any other window is
    // top-level and stays above its owner.
    TVisualWindow *Parent = nullptr;
    HWND Owner = nullptr;
    std::vector<TVisualWindow *> Children; // topmost first
    bool IsChildWindow() const { return Parent != nullptr; }
    /// The top-level window this one belongs to (itself when top-level).
    TVisualWindow *Root();

    // Geometry. Rect is in the parent's client coordinates for a child, else on the screen.
    TRect Rect;
    /// Widths of the non-client frame on each side (Left, Top, Right, Bottom).
    TRect Insets;
    bool Minimized = false;
    bool Maximized = false;
    TRect RestoreRect;
    Integer Width() const { return Rect.Width(); }
    Integer Height() const { return Rect.Height(); }
    TRect ClientRect() const;
    /// The client rectangle in window coordinates.
    TRect ClientArea() const;
    TPoint ScreenOrigin() const;
    TPoint ClientScreenOrigin() const;
    /// Whether the window manager draws this window's frame (a top-level window with caption).
    bool UsesSystemFrame() const;
    /// Whether the window manager must keep the window at the size the program gives it: a
    /// frame it draws without a sizing border or a maximize box.
    bool HasFixedSystemFrame() const;
    bool Visible() const { return (Style & WS_VISIBLE) != 0; }
    bool Enabled() const { return (Style & WS_DISABLED) == 0; }
    /// Visible here and in every parent.
    bool Showing() const;
    /// Whether a screen point lies in the window (its rectangle and region).
    bool ContainsScreenPoint(TPoint point) const;

    // Painting.
    QRegion UpdateRegion; // client coordinates
    bool EraseNeeded = false;
    bool EraseFailed = false; // WM_ERASEBKGND answered 0: BeginPaint reports fErase
    bool FrameDirty = false;
    /// WM_SETREDRAW turned painting off: invalidation collects, nothing paints.
    bool RedrawOff = false;
    HBITMAP BackBuffer = nullptr;
    bool HasRegion = false;
    QRegion WindowRegion; // window coordinates
    /// The area of the window that may be drawn on, in window coordinates.
    QRegion WindowArea() const;

    // Layered windows.
    bool PerPixelAlpha = false;
    QImage LayeredImage;
    /// The screen's pixels under a per-pixel-alpha window where no compositing manager blends
    /// it: taken as the window is shown; the picture is blended over them with the program's
    /// windows beneath it as they look now (PictureBeneath).
    QImage ScreenBeneath;
    Byte ConstantAlpha = 255;
    COLORREF ColorKey = 0;
    DWORD LayeredFlags = 0;
    /// The window waited for the window system to put it on the screen since it was last
    /// shown, in vain: its updates no longer wait.
    bool ExposureWaitSpent = false;

    // Mouse-leave tracking (TrackMouseEvent).
    bool TrackingLeave = false;

    // Modality and stacking. A modal window keeps its owner's window tree from input (through
    // the window system as well, so that no widget of theirs takes any); while it is modal over a
    // topmost window of ours it stacks with the topmost windows. A window owned by a topmost one
    // is topmost as well.
    bool Modal = false;
    bool ModalOverTopmost = false;
    bool InTopmostBand() const;

    TWindowWidget *Widget() const;
    /// Makes the widget once the window's parent and styles are known.
    void CreateWidget();
    /// Puts Rect, the window flags, visibility and stacking on the widget.
    void SyncWidgetGeometry();
    void SyncWidgetFlags();
    void SyncWidgetVisibility(bool activate);
    /// A window the window manager frames and sizes learns its size limits from
    /// WM_GETMINMAXINFO and hands them on as the widget's minimum and maximum size; one with a
    /// fixed frame hands on its own size as both.
    void SyncSizeLimits();
    /// A back buffer of the window's size; a new size invalidates everything.
    void EnsureBackBuffer();
    /// Adds to the update region (client coordinates) and asks Qt for a paint.
    void Invalidate(const QRegion &region, bool erase);
    void InvalidateAll(bool erase);
    void ScheduleRepaint();
    /// Paints and shows the window now instead of at the next pass of the event loop.
    void RepaintNow();
    /// Runs WM_NCPAINT, WM_ERASEBKGND and WM_PAINT as needed. False when the window went away.
    bool PaintNow();
    /// The back buffer's pixels as an image (no copy; valid until the buffer changes).
    QImage BackBufferImage() const;
    /// Asks the window for its client insets (WM_NCCALCSIZE) and repositions the children
    /// when they change.
    void RecalcInsets(const TRect &newRect);
    /// Sends a message at once through the window's dispatch chain.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    void DefaultHandler(TMessage &message) override;

protected:
    void Dispatch(TMessage &message) override;

private:
    void PrepareDestroy();
    void DestroyChildren();
    void DrawDefaultFrame();

    QPointer<TWindowWidget> FWidget;
    bool FPainting = false;
};

/// The program's window-wide state: top-level windows in z-order, focus, activation, capture and
/// the window under the mouse. One user-interface thread owns it.
struct TWindowState
{
    std::vector<TVisualWindow *> TopLevel; // topmost first
    HWND Focus = nullptr;
    HWND Active = nullptr;
    HWND Capture = nullptr;
    HWND MouseWindow = nullptr;
    /// Depth of Qt event handling of our widgets: a widget is deleted later while it may be on
    /// the stack.
    Integer EventDepth = 0;
};

TWindowState &State();

/// Inserts a top-level window into the z-order (above the others of its band unless bottom).
/// The windows it owns stay above it: placed on top, it takes them along.
void PlaceTopLevel(TVisualWindow *window, HWND insertAfter);
/// Puts the widgets of the windows that the z-order keeps above `window` (only those it owns
/// with `ownedOnly`) back on top of it, lowest first, then the window system's own dialogs (file
/// and message boxes) parented to them.
void RaiseWindowsAbove(TVisualWindow *window, bool ownedOnly = false);
void RemoveTopLevel(TVisualWindow *window);
/// Whether a top-level window of the program other than `except` shows in the topmost band and
/// can be activated (hints and shadows do not count): a dialog opened now must stack above it.
bool TopmostWindowShows(const TVisualWindow *except);

/// The window under a screen point (WindowFromPoint), skipping one window and its descendants.
HWND FindWindowAt(TPoint point, HWND skip);

/// The window of a device context made by GetDC, GetWindowDC, GetDCEx or BeginPaint.
void RegisterWindowDc(HDC dc, HWND window);
void UnregisterWindowDc(HDC dc);
/// A device context on the back buffer: Area is in window coordinates, Origin the device
/// origin in window coordinates.
HDC MakeWindowDc(TVisualWindow *window, TPoint origin, const QRegion &area);

/// Activation and focus moves that the window system started (Qt's events), applied to our
/// state with the messages that belong to them.
void ActivateFromSystem(TVisualWindow *window, bool active);
void FocusFromSystem(HWND window);
/// Notes that we asked the window system to activate a window, so that its late report of an
/// earlier activation is not taken for a new one.
void RequestActivation(HWND window);
/// Takes the window system's activation of `window` into our state (messages, stacking of the
/// windows kept above it) without asking the window system to activate it again.
HWND AdoptActivation(HWND window);

/// What a per-pixel-alpha window that blends itself (no compositing manager) lies over, in window
/// coordinates at its size: the copy of the screen taken as it showed, with the program's windows
/// below it in the z-order drawn over the copy as their back buffers hold them now. A window that
/// came up or painted beneath it later so shows through its clear parts, instead of the desktop
/// the copy holds. (The window manager's frames and the toolkit's own controls stay as copied.)
QImage PictureBeneath(TVisualWindow *window);
/// Repaints the windows that blend themselves over `window` (one of its descendants painted, or it
/// went), so that they show it as it is now.
void RefreshBlendedAbove(TVisualWindow *window);

/// Whether Qt runs without a display (tests): it cannot raise, mask or grab top-level windows,
/// so those calls are left out there.
bool OffscreenPlatform();
/// Gives a shown top-level window on the default visual the screen's default colormap (X11 only;
/// elsewhere nothing happens).
void UseScreenColormap(QWidget *topLevel);
/// The screen's pixels in a rectangle of screen coordinates, windows included; null where the
/// window system gives none.
QImage GrabScreenPixels(const QRect &rect);

/// Called once when the first window is made: the application event filter and Qt settings.
void EnsureWindowSystem();

/// The kind of top-level window the window manager is shown for these styles: a window with an
/// owner, a captioned popup or a tool window stays above its owner, so it is a dialog (framed by
/// the window manager) or a utility window (tool windows, frames the program draws), both of
/// which carry their owner to the window manager; the rest, and windows that ask for a taskbar
/// button of their own, are normal windows.
Qt::WindowType TopLevelWindowType(DWORD style, DWORD exStyle, bool owned, bool systemFrame);

/// The widths of the frame the program draws for a window's styles (without a caption).
TRect EmulatedFrameInsets(DWORD style, DWORD exStyle);

/// Calls the hook chain of a kind (the newest hook first); 0 when none is installed.
LRESULT CallHookChain(Integer hookKind, Integer code, WPARAM wParam, LPARAM lParam);
/// Whether hooks of a kind are installed on the calling thread.
bool HasHooks(Integer hookKind);

} // namespace window_internal
