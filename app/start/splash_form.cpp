#include "app/start/splash_form.h"

#include "app/start/splash_image.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/stand_ins.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/timers.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"

namespace {

constexpr UINT_PTR TimerSplashId = 1;

} // namespace

TFormSplash::TFormSplash(TComponent *AOwner)
    : TComponent(AOwner)
    , ImageFileName(SplashFileName())
    , FLink(std::make_shared<TLink>(TLink{this, nullptr}))
{}

TFormSplash::~TFormSplash()
{
    FLink->Form = nullptr; // what the window still receives gets the default handling
    if (FHandle != nullptr && IsWindow(FHandle)) {
        KillTimer(FHandle, TimerSplashId);
        DestroyWindow(FHandle);
    }
}

HWND TFormSplash::Handle()
{
    if (FHandle == nullptr) {
        CreateHandle();
    }
    return FHandle;
}

void TFormSplash::CreateHandle()
{
    CREATESTRUCT params;
    params.style = WS_POPUP;
    params.dwExStyle = WS_EX_TOPMOST;
    params.lpszClass = QStringLiteral("TFormSplash");
    params.lpszName = QStringLiteral("FormSplash");
    const std::shared_ptr<TLink> link = FLink;
    CreateWindowWithProc(
        params,
        [link](TMessage &message) {
            if (link->Form != nullptr) {
                link->Form->WndProc(message);
            } else {
                message.Result
                    = DefWindowProc(link->Handle, message.Msg, message.WParam, message.LParam);
            }
        },
        [this](HWND handle) {
            FHandle = handle;
            FLink->Handle = handle;
        });
    if (FHandle != nullptr && !IsWindow(FHandle)) {
        FHandle = nullptr;
    }
}

void TFormSplash::ShowSplash()
{
    HWND window = Handle();
    const LONG_PTR exStyle = GetWindowLongPtr(window, GWL_EXSTYLE);
    if ((exStyle & WS_EX_LAYERED) == 0) {
        SetWindowLongPtr(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    }
    TOwnedPtr<TBitmap> image = LoadSplashImage(ImageFileName);

    // No frame: the client area is the whole window, centred on the screen.
    TSize size{image->Width(), image->Height()};
    SetWindowPos(window,
                 nullptr,
                 (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2,
                 size.cx,
                 size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    TPoint source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 0, AC_SRC_ALPHA};
    HDC picture = image->Canvas()->Handle();
    const auto showPicture = [&](Byte alpha) {
        blend.SourceConstantAlpha = alpha;
        UpdateLayeredWindow(
            window, nullptr, nullptr, &size, picture, &source, 0, &blend, ULW_ALPHA);
    };
    // The window is a picture with alpha from its first showing: where nothing composes windows,
    // the platform blends it over the screen it covers, which it can take only before showing.
    showPicture(0);
    ShowWindow(window, SW_SHOW);

    TTickWait wait(Sleep);
    RunSplashFade(wait, showPicture);
    image.reset();
    FTimerEnabled = SetTimer(window, TimerSplashId, SplashInterval, nullptr) != 0;
}

void TFormSplash::Close()
{
    if (FClosing) {
        return;
    }
    FClosing = true;
    if (FHandle != nullptr) {
        KillTimer(FHandle, TimerSplashId);
        FTimerEnabled = false;
    }
    OnClose(this);
    // The close action frees the form; the caller must not touch it afterwards.
    Free();
}

void TFormSplash::TimerSplashTimer()
{
    Close();
}

void TFormSplash::FormKeyPress()
{
    Close();
}

void TFormSplash::WMNCHitTest(TMessage &Message)
{
    // Every point of the picture is a caption: pressing anywhere drags the window.
    Message.Result = HTCAPTION;
}

void TFormSplash::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_NCHITTEST:
        WMNCHitTest(Message);
        return;
    case WM_TIMER:
        if (Message.WParam == TimerSplashId) {
            TimerSplashTimer(); // frees the form
            return;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        FormKeyPress(); // frees the form
        return;
    case WM_CLOSE:
        Close(); // frees the form
        return;
    default:
        break;
    }
    Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
}
