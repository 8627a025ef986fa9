#include "platform/fw/forms/hint_window.h"

#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/stdctrls/internal/text_measure.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"

namespace {

constexpr UINT HintTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;

} // namespace

THintWindow::THintWindow(TComponent *AOwner)
    : TCustomControl(AOwner)
{
    FVisible = false;
    SetColor(clInfoBk);
    Font()->Assign(Screen->HintFont());
}

void THintWindow::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.WndParent = nullptr;
}

TRect THintWindow::CalcHintRect(Integer MaxWidth, const QString &AHint)
{
    TRect rect = stdctrls_internal::MeasureDrawText(
        Font(), AHint, TRect{0, 0, MaxWidth, 0}, HintTextFormat);
    // Room for the border and a little air around the text.
    rect.Right += 6;
    rect.Bottom += 2;
    return rect;
}

TRect THintWindow::CalcHintRect(Integer MaxWidth, const QString &AHint, void *)
{
    return CalcHintRect(MaxWidth, AHint);
}

void THintWindow::ActivateHintData(const TRect &Rect, const QString &AHint, void *)
{
    ActivateHint(Rect, AHint);
}

void THintWindow::ActivateHint(const TRect &Rect, const QString &AHint)
{
    SetCaption(AHint);
    SetBoundsRect(Rect);
    FActive = true;
    if (!Visible()) {
        SetVisible(true);
    } else {
        Invalidate();
    }
    if (HWND window = WindowHandle()) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void THintWindow::Paint()
{
    TCanvas *canvas = Canvas();
    canvas->SetFont(Font());
    canvas->Brush()->SetColor(Color());
    TRect rect = ClientRect();
    canvas->FillRect(rect);
    rect.Left += 2;
    rect.Top += 1;
    // The hint was sized with its font: draw with that font selected.
    HDC dc = canvas->DrawingHandle();
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, Caption(), -1, &rect, HintTextFormat);
}

void THintWindow::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_NCHITTEST:
        // The mouse goes through to the window below.
        Message.Result = HTTRANSPARENT;
        return;
    case CM_SHOWINGCHANGED:
        TCustomControl::Dispatch(Message);
        if (!Showing()) {
            FActive = false;
        }
        return;
    default:
        TCustomControl::Dispatch(Message);
        return;
    }
}
