#include "platform/fw/controls/custom_control.h"

#include "platform/fw/exceptions.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_painting.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char16_t SParentRequired[] = u"Control '%s' has no parent window";

/// Canvases holding a device context of a window, oldest first. Only a few are kept; the
/// oldest lets go when another one needs a context.
std::vector<TControlCanvas *> &CanvasesWithContexts()
{
    static std::vector<TControlCanvas *> canvases;
    return canvases;
}

constexpr std::size_t CachedContexts = 4;

/// A context on the control's window; a control without a window of its own draws on its
/// parent's, moved to its place and clipped to its bounds.
HDC DeviceContextOf(TControl *Control, HWND &Window)
{
    if (auto *windowed = dynamic_cast<TWinControl *>(Control)) {
        Window = windowed->Handle();
        return GetDC(Window);
    }
    if (Control->Parent() == nullptr) {
        throw CreateFmt<EInvalidOperation>(SParentRequired, {Control->Name()});
    }
    HDC dc = DeviceContextOf(Control->Parent(), Window);
    SetViewportOrgEx(dc, Control->Left(), Control->Top(), nullptr);
    IntersectClipRect(dc, 0, 0, Control->Width(), Control->Height());
    return dc;
}

} // namespace

TControlCanvas::~TControlCanvas()
{
    FreeHandle();
}

void TControlCanvas::SetControl(TControl *Value)
{
    if (FControl != Value) {
        FreeHandle();
        FControl = Value;
    }
}

void TControlCanvas::CreateHandle()
{
    if (FControl == nullptr) {
        TCanvas::CreateHandle();
        return;
    }
    if (FDeviceContext == nullptr) {
        auto &canvases = CanvasesWithContexts();
        if (canvases.size() >= CachedContexts) {
            canvases.front()->FreeHandle();
        }
        FDeviceContext = DeviceContextOf(FControl, FWindow);
        canvases.push_back(this);
    }
    SetHandle(FDeviceContext);
}

void TControlCanvas::FreeHandle()
{
    if (FDeviceContext == nullptr) {
        return;
    }
    SetHandle(nullptr);
    ReleaseDC(FWindow, FDeviceContext);
    FDeviceContext = nullptr;
    FWindow = nullptr;
    std::erase(CanvasesWithContexts(), this);
}

void FreeWindowDeviceContexts(HWND Window)
{
    if (Window == nullptr) {
        return;
    }
    const std::vector<TControlCanvas *> canvases = CanvasesWithContexts();
    for (TControlCanvas *canvas : canvases) {
        if (canvas->DeviceWindow() == Window) {
            canvas->FreeHandle();
        }
    }
}

TCustomControl::TCustomControl(TComponent *AOwner)
    : TWinControl(AOwner)
    , FCanvas(new TControlCanvas)
{
    FCanvas->SetControl(this);
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::Dispatch(TMessage &Message)
{
    if (Message.Msg != WM_PAINT) {
        TWinControl::Dispatch(Message);
        return;
    }
    TControlGuard guard(this);
    FControlState.Include(csCustomPaint);
    TWinControl::Dispatch(Message);
    if (guard.Alive()) {
        FControlState.Exclude(csCustomPaint);
    }
}

void TCustomControl::PaintWindow(HDC DC)
{
    TControlGuard guard(this);
    TControlCanvas *canvas = FCanvas.get();
    canvas->Lock();
    canvas->SetHandle(DC);
    Paint();
    if (guard.Alive()) {
        canvas->SetHandle(nullptr);
        canvas->Unlock();
    }
}

void TCustomControl::Paint()
{
    FCanvas->SetFont(Font());
    FCanvas->Brush()->SetColor(Color());
    OnPaint(this);
}

TGraphicControl::TGraphicControl(TComponent *AOwner)
    : TControl(AOwner)
    , FCanvas(new TControlCanvas)
{
    FCanvas->SetControl(this);
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage &Message)
{
    if (Message.Msg != WM_PAINT) {
        TControl::Dispatch(Message);
        return;
    }
    if (Message.WParam == 0 || IsDestroying()) {
        return;
    }
    TControlGuard guard(this);
    TControlCanvas *canvas = FCanvas.get();
    canvas->Lock();
    canvas->SetHandle(reinterpret_cast<HDC>(Message.WParam));
    Paint();
    if (guard.Alive()) {
        canvas->SetHandle(nullptr);
        canvas->Unlock();
    }
}

void TGraphicControl::Paint()
{
    FCanvas->SetFont(Font());
    FCanvas->Brush()->SetColor(Color());
    OnPaint(this);
}
