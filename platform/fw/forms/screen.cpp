#include "platform/fw/forms/screen.h"

#include "platform/fw/actions/drag_manager.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/string_list.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_management.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>

TScreen *Screen = new TScreen(nullptr); // lives for the whole run
TMouse *Mouse = new TMouse();           // likewise

// ---- TScreen ----

TScreen::TScreen(TComponent *AOwner)
    : TComponent(AOwner)
{}

TScreen::~TScreen() = default;

TCustomForm *TScreen::Forms(Integer Index) const
{
    if (Index < 0 || Index >= FormCount()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    return FForms[static_cast<size_t>(Index)];
}

void TScreen::AddForm(TCustomForm *Form)
{
    if (Form != nullptr && std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) {
        FForms.push_back(Form);
    }
}

void TScreen::RemoveForm(TCustomForm *Form)
{
    std::erase(FForms, Form);
    if (FActiveForm == Form) {
        FActiveForm = nullptr;
        FActiveControl = nullptr;
        OnActiveFormChange(this);
    }
}

void TScreen::MoveFormToFront(TCustomForm *Form)
{
    const auto it = std::find(FForms.begin(), FForms.end(), Form);
    if (it != FForms.end() && it != FForms.begin()) {
        FForms.erase(it);
        FForms.insert(FForms.begin(), Form);
    }
}

void TScreen::SetActiveForm(TCustomForm *Form)
{
    if (FActiveForm == Form) {
        return;
    }
    FActiveForm = Form;
    if (Form == nullptr) {
        FActiveControl = nullptr;
    }
    OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl *Control)
{
    if (FActiveControl == Control) {
        return;
    }
    FActiveControl = Control;
    OnActiveControlChange(this);
}

void TScreen::SetCursor(TCursor Value)
{
    if (Value == FCursor) {
        return;
    }
    FCursor = Value;
    if (Value == crDefault) {
        // The window under the mouse chooses its own cursor again.
        TPoint point;
        GetCursorPos(&point);
        if (HWND window = WindowFromPoint(point); window != nullptr) {
            const LRESULT code
                = SendMessage(window,
                              WM_NCHITTEST,
                              0,
                              MAKELPARAM(static_cast<Word>(point.X), static_cast<Word>(point.Y)));
            SendMessage(window,
                        WM_SETCURSOR,
                        reinterpret_cast<WPARAM>(window),
                        MAKELPARAM(static_cast<Word>(code), static_cast<Word>(WM_MOUSEMOVE)));
            return;
        }
    }
    ::SetCursor(Cursors(Value));
}

HCURSOR TScreen::Cursors(TCursor Index) const
{
    return TCursorRegistry::Cursor(Index);
}

void TScreen::SetCursors(TCursor Index, HCURSOR Value)
{
    TCursorRegistry::SetCursor(Index, Value);
}

TFont *TScreen::HintFont()
{
    // Made on first use: the screen object exists before the painting layer's tables.
    if (FHintFont == nullptr) {
        FHintFont.reset(new TFont());
        NONCLIENTMETRICS metrics;
        if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) != 0) {
            HFONT font = CreateFontIndirect(&metrics.lfStatusFont);
            if (font != nullptr) {
                FHintFont->SetHandle(font);
                DeleteObject(font);
            }
        }
        FHintFont->SetColor(clInfoText);
    }
    return FHintFont.get();
}

TStrings *TScreen::Fonts()
{
    if (FFonts == nullptr) {
        FFonts.reset(new TStringList());
        FFonts->SetSorted(true);
        FFonts->SetDuplicates(dupIgnore);
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
            for (const QString &family : QFontDatabase::families()) {
                FFonts->Add(family);
            }
        }
    }
    return FFonts.get();
}

void TScreen::ResetFonts()
{
    FFonts.reset();
}

Integer TScreen::Width() const
{
    return GetSystemMetrics(SM_CXSCREEN);
}

Integer TScreen::Height() const
{
    return GetSystemMetrics(SM_CYSCREEN);
}

TRect TScreen::WorkAreaRect() const
{
    TRect area;
    if (SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0) == 0) {
        return Rect(0, 0, Width(), Height());
    }
    return area;
}

Integer TScreen::MonitorCount() const
{
    return static_cast<Integer>(ScreenLayout().Monitors().size());
}

// ---- TMouse ----

TPoint TMouse::CursorPos() const
{
    TPoint point;
    GetCursorPos(&point);
    return point;
}

void TMouse::SetCursorPos(TPoint Value)
{
    ::SetCursorPos(Value.X, Value.Y);
}

HWND TMouse::Capture() const
{
    return GetCapture();
}

void TMouse::SetCapture(HWND Value)
{
    if (Value == nullptr) {
        ReleaseCapture();
    } else {
        ::SetCapture(Value);
    }
}

Integer TMouse::WheelScrollLines() const
{
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return static_cast<Integer>(lines);
}

bool TMouse::IsDragging() const
{
    return DragManager().Dragging();
}
