#include "platform/win/window/input_state.h"

#include "platform/win/clock.h"
#include "platform/win/gdi/internal/qt_bridge.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/internal/input_tracking.h"
#include "platform/win/window/internal/visual_window.h"
#include "platform/win/window/internal/window_widget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QStyleHints>
#include <QWidget>

#include <array>
#include <cstring>

namespace {

struct TInputState
{
    std::array<Byte, 256> Keys{};
    TPoint Cursor;
    TPoint MessagePoint;
    DWORD MessageTime = 0;
    HCURSOR Shape = nullptr;
    Integer ShowCount = 0;
};

TInputState &Input()
{
    static TInputState state;
    return state;
}

constexpr Byte DownBit = 0x80;
constexpr Byte ToggleBit = 0x01;

void SetDown(Word key, bool down)
{
    Byte &state = Input().Keys[key & 0xFF];
    state = down ? Byte(state | DownBit) : Byte(state & ~DownBit);
}

/// The generic key follows its left and right keys.
void SyncGeneric(Word generic, Word left, Word right)
{
    SetDown(generic, window_internal::KeyDown(left) || window_internal::KeyDown(right));
}

Qt::CursorShape QtShapeOf(TCursorShape shape)
{
    switch (shape) {
    case TCursorShape::IBeam:
        return Qt::IBeamCursor;
    case TCursorShape::Wait:
    case TCursorShape::Busy:
        return Qt::WaitCursor;
    case TCursorShape::Cross:
        return Qt::CrossCursor;
    case TCursorShape::UpArrow:
        return Qt::UpArrowCursor;
    case TCursorShape::SizeNWSE:
        return Qt::SizeFDiagCursor;
    case TCursorShape::SizeNESW:
        return Qt::SizeBDiagCursor;
    case TCursorShape::SizeWE:
        return Qt::SizeHorCursor;
    case TCursorShape::SizeNS:
        return Qt::SizeVerCursor;
    case TCursorShape::SizeAll:
        return Qt::SizeAllCursor;
    case TCursorShape::No:
    case TCursorShape::NoDrop:
        return Qt::ForbiddenCursor;
    case TCursorShape::Hand:
        return Qt::PointingHandCursor;
    case TCursorShape::AppStarting:
        return Qt::BusyCursor;
    case TCursorShape::Help:
        return Qt::WhatsThisCursor;
    case TCursorShape::Drag:
    case TCursorShape::MultiDrag:
        return Qt::DragMoveCursor;
    case TCursorShape::HSplit:
        return Qt::SplitVCursor;
    case TCursorShape::VSplit:
        return Qt::SplitHCursor;
    case TCursorShape::Arrow:
    case TCursorShape::Custom:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

namespace window_internal {

void TrackKey(Word virtualKey, bool down)
{
    Byte &state = Input().Keys[virtualKey & 0xFF];
    if (down && (state & DownBit) == 0) {
        state ^= ToggleBit;
    }
    SetDown(virtualKey, down);
    switch (virtualKey) {
    case VK_SHIFT:
        SetDown(VK_LSHIFT, down);
        SetDown(VK_RSHIFT, false);
        break;
    case VK_CONTROL:
        SetDown(VK_LCONTROL, down);
        SetDown(VK_RCONTROL, false);
        break;
    case VK_MENU:
        SetDown(VK_LMENU, down);
        SetDown(VK_RMENU, false);
        break;
    case VK_LSHIFT:
    case VK_RSHIFT:
        SyncGeneric(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
        break;
    case VK_LCONTROL:
    case VK_RCONTROL:
        SyncGeneric(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
        break;
    case VK_LMENU:
    case VK_RMENU:
        SyncGeneric(VK_MENU, VK_LMENU, VK_RMENU);
        break;
    default:
        break;
    }
}

void TrackModifiers(Qt::KeyboardModifiers modifiers)
{
    const std::pair<Qt::KeyboardModifier, Word> pairs[] = {
        {Qt::ShiftModifier, VK_SHIFT},
        {Qt::ControlModifier, VK_CONTROL},
        {Qt::AltModifier, VK_MENU},
    };
    for (const auto &[modifier, key] : pairs) {
        const bool down = modifiers.testFlag(modifier);
        if (KeyDown(key) != down) {
            TrackKey(key, down);
        }
    }
}

void TrackButtons(Qt::MouseButtons buttons)
{
    SetDown(VK_LBUTTON, buttons.testFlag(Qt::LeftButton));
    SetDown(VK_RBUTTON, buttons.testFlag(Qt::RightButton));
    SetDown(VK_MBUTTON, buttons.testFlag(Qt::MiddleButton));
    SetDown(VK_XBUTTON1, buttons.testFlag(Qt::XButton1));
    SetDown(VK_XBUTTON2, buttons.testFlag(Qt::XButton2));
}

void TrackCursor(TPoint screenPoint)
{
    Input().Cursor = screenPoint;
}

void TrackMessage(TPoint screenPoint, DWORD time)
{
    Input().MessagePoint = screenPoint;
    Input().MessageTime = time;
}

bool KeyDown(Word virtualKey)
{
    return (Input().Keys[virtualKey & 0xFF] & DownBit) != 0;
}

void ApplyCursor(QWidget *widget)
{
    if (widget == nullptr) {
        return;
    }
    const TInputState &state = Input();
    if (state.ShowCount < 0) {
        widget->setCursor(Qt::BlankCursor);
        return;
    }
    HCURSOR cursor = state.Shape;
    if (cursor == nullptr) {
        widget->unsetCursor();
        return;
    }
    const TCursorShape shape = CursorShape(cursor);
    if (shape == TCursorShape::Custom) {
        const QImage image = gdi_internal::BitmapToImage(CursorImage(cursor));
        const TPoint hot = CursorHotSpot(cursor);
        widget->setCursor(QCursor(QPixmap::fromImage(image), hot.X, hot.Y));
    } else {
        widget->setCursor(QtShapeOf(shape));
    }
}

} // namespace window_internal

BOOL GetCursorPos(TPoint *point)
{
    if (point == nullptr) {
        return false;
    }
    *point = Input().Cursor;
    return true;
}

BOOL SetCursorPos(Integer x, Integer y)
{
    Input().Cursor = TPoint{x, y};
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
        && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        QCursor::setPos(x, y);
    }
    return true;
}

SHORT GetKeyState(Integer virtualKey)
{
    if (virtualKey < 0 || virtualKey > 0xFF) {
        return 0;
    }
    const Byte state = Input().Keys[static_cast<std::size_t>(virtualKey)];
    return static_cast<SHORT>(((state & DownBit) != 0 ? 0x8000 : 0) | (state & ToggleBit));
}

SHORT GetAsyncKeyState(Integer virtualKey)
{
    if (virtualKey < 0 || virtualKey > 0xFF) {
        return 0;
    }
    return (Input().Keys[static_cast<std::size_t>(virtualKey)] & DownBit) != 0
               ? static_cast<SHORT>(0x8000)
               : SHORT(0);
}

BOOL GetKeyboardState(Byte *keyState)
{
    if (keyState == nullptr) {
        return false;
    }
    std::memcpy(keyState, Input().Keys.data(), Input().Keys.size());
    return true;
}

BOOL SetKeyboardState(const Byte *keyState)
{
    if (keyState == nullptr) {
        return false;
    }
    std::memcpy(Input().Keys.data(), keyState, Input().Keys.size());
    return true;
}

UINT GetDoubleClickTime()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
        return static_cast<UINT>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    }
    return 500;
}

DWORD GetMessagePos()
{
    const TPoint p = Input().MessagePoint;
    return MAKELONG(Word(p.X), Word(p.Y));
}

LONG_PTR GetMessageTime()
{
    return static_cast<LONG_PTR>(Input().MessageTime);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = Input().Shape;
    Input().Shape = cursor;
    using window_internal::State;
    using window_internal::TVisualWindow;
    HWND holder = State().Capture != nullptr ? State().Capture : State().MouseWindow;
    if (TVisualWindow *w = TVisualWindow::From(holder)) {
        window_internal::ApplyCursor(w->Widget());
    }
    return previous;
}

HCURSOR GetCursor()
{
    return Input().Shape;
}

Integer ShowCursor(BOOL show)
{
    Integer &count = Input().ShowCount;
    count += show ? 1 : -1;
    return count;
}
