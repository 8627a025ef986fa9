/*
 * Shows a bar object's hint in a window that leaves measuring and drawing to a view info made anew
 * for each hint. ShowHint takes the view from the hint object's provider, else from the bar
 * window, else builds the plain text box. It then runs InitWindow, Calculate and the placing in
 * that order, since measuring needs the window's handle and font and placing needs the size. Paint
 * draws through the same view until the next ShowHint or the hiding of the window drops it.
 */
#include "ui/bars/hints/bar_hint_window.h"

#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/text.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/windows/window_utils.h"

// --- view infos ---

void TqxBarCustomHintViewInfo::InitWindow(TqxBarHintWindow *AWindow)
{
    AWindow->SetScreenTipMode(IsScreenTip());
    AWindow->HandleNeeded();
}

// The shortcut is appended with no separator, so the caller supplies one: "Save" and " (Ctrl+S)"
// give "Save (Ctrl+S)". A shortcut without a hint is dropped.
TqxBarHintViewInfo::TqxBarHintViewInfo(TqxBarManager *ABarManager,
                                       const QString &AHintText,
                                       const QString &AShortCutText,
                                       TPoint APosition)
    : TqxBarCustomHintViewInfo(ABarManager)
    , FText(AHintText.isEmpty() ? QString() : AHintText + AShortCutText)
    , FPosition(APosition)
{}

void TqxBarHintViewInfo::Calculate(TCanvas *ACanvas)
{
    if (FText.isEmpty()) {
        // Empty bounds are the signal on which ShowHint returns false.
        FBounds = TRect();
        return;
    }
    // Long hints wrap at the width of the work area under the mouse.
    const TRect work = GetWorkAreaAtPoint(FPosition);
    // Only the width limits the measuring; DT_CALCRECT stretches the bottom to the wrapped lines
    // and pulls the right edge in when the text is narrower.
    TRect rect{0, 0, work.Right - work.Left, 0};
    ::DrawText(
        ACanvas->DrawingHandle(), FText, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    TSize size{rect.Right - rect.Left, rect.Bottom - rect.Top};
    AdjustSize(size);
    FBounds = TRect{0, 0, size.cx, size.cy};
}

void TqxBarHintViewInfo::AdjustSize(TSize &ASize) const
{
    // Must stay in step with GetTextRect. Text measured at 100 by 13 gives bounds of 106 by 19,
    // and the text rectangle {3, 3, 105, 18} is then 102 by 15, enough for the lines to break
    // where they were measured.
    ASize.cx += 6;
    ASize.cy += 6;
}

TRect TqxBarHintViewInfo::GetTextRect() const
{
    return TRect{FBounds.Left + 3, FBounds.Top + 3, FBounds.Right - 1, FBounds.Bottom - 1};
}

void TqxBarHintViewInfo::Paint(TCanvas *ACanvas)
{
    TRect rect = FBounds;
    DrawEdge(ACanvas->DrawingHandle(), &rect, BDR_RAISEDOUTER, BF_RECT);
    DrawText(ACanvas);
}

void TqxBarHintViewInfo::DrawText(TCanvas *ACanvas)
{
    TRect rect = GetTextRect();
    // The glyphs are drawn over the window's own background. DT_NOPREFIX matches Calculate, so an
    // ampersand is measured and drawn as a plain character.
    SetBkMode(ACanvas->Handle(), TRANSPARENT);
    ::DrawText(ACanvas->DrawingHandle(), FText, -1, &rect, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
}

void TqxBarHintViewInfo::InitWindow(TqxBarHintWindow *AWindow)
{
    TqxBarCustomHintViewInfo::InitWindow(AWindow);
    AWindow->SetCaption(FText);
    SetupFont(AWindow);
    // Calculate measures with this canvas, so it needs the font SetupFont has just chosen, or the
    // box would be sized for another one.
    AWindow->Canvas()->SetFont(AWindow->Font());
    AWindow->SetColor(AppForms().HintColor());
}

void TqxBarHintViewInfo::SetupFont(TqxBarHintWindow *AWindow)
{
    // ShowHint accepts a null manager, which is treated like one that uses the system font: the
    // status bar font, or size 8 if the metrics can't be read.
    if (FBarManager == nullptr || FBarManager->UseSystemFont()) {
        NONCLIENTMETRICS metrics;
        if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
            AWindow->Font()->SetHandle(CreateFontIndirect(&metrics.lfStatusFont));
        } else {
            AWindow->Font()->SetSize(8);
        }
    } else {
        AWindow->Font()->Assign(FBarManager->Font());
    }
    // Set last, so the hint colour replaces whatever colour the chosen font brought along.
    AWindow->Font()->SetColor(Screen->HintFont()->Color());
}

// --- the window ---

TqxBarHintWindow::TqxBarHintWindow(TComponent *AOwner)
    : TqcBaseHintWindow(AOwner)
{
    // A starting colour; the plain text view sets the application's hint colour in its InitWindow.
    SetColor(clInfoBk);
    SetNeedEraseBackground(true);
    SetAnimationStyle(hasNone);
}

TqxBarHintWindow::~TqxBarHintWindow() = default;

IqxBarItemHintProvider *TqxBarHintWindow::GetHintProvider(TqxBarManager *AManager) const
{
    TObject *object = AManager != nullptr ? AManager->HintObject() : nullptr;
    return dynamic_cast<IqxBarItemHintProvider *>(object);
}

void TqxBarHintWindow::SetScreenTipMode(bool Value)
{
    // Hints of the same kind in a row keep the window handle.
    if (FScreenTipMode == Value) {
        return;
    }
    if (HandleAllocated()) {
        ShowWindow(WindowHandle(), SW_HIDE);
    }
    // Changed before the window is re-created, so that WMSize decides on the rounded region by the
    // new mode.
    FScreenTipMode = Value;
    RecreateHintWindow();
}

void TqxBarHintWindow::RecreateHintWindow()
{
    // Counts the switch even when no handle exists yet and nothing has to be re-created.
    ++FRecreateCount;
    if (HandleAllocated()) {
        RecreateWnd();
    }
}

bool TqxBarHintWindow::ShowHint(TqxBarManager *AManager,
                                const QString &AHintText,
                                const QString &AShortCutText)
{
    FViewInfo.reset();
    // The object places the hint itself; a bar window (its mark, its caption) lets its painter
    // do it; anything else gets the hint at the cursor.
    IqxBarItemHintProvider *provider = GetHintProvider(AManager);
    // Looked up only when the hint object is no provider, so at most one of the two pointers is
    // set.
    TCustomqxBarControl *window = provider == nullptr && AManager != nullptr
                                      ? dynamic_cast<TCustomqxBarControl *>(AManager->HintObject())
                                      : nullptr;
    TPoint cursor;
    GetCursorPos(&cursor);
    if (provider != nullptr) {
        FViewInfo.reset(provider->CreateHintViewInfo(AManager, AHintText, AShortCutText));
    } else if (window != nullptr) {
        FViewInfo.reset(window->CreateHintViewInfo(AHintText, AShortCutText, cursor, nullptr));
    }
    // Also catches a provider or bar window that returned no view.
    if (!FViewInfo) {
        FViewInfo.reset(new TqxBarHintViewInfo(AManager, AHintText, AShortCutText, cursor));
    }
    FViewInfo->InitWindow(this);
    FViewInfo->Calculate(Canvas());
    const TRect bounds = FViewInfo->Bounds();
    if (bounds.Right <= bounds.Left || bounds.Bottom <= bounds.Top) {
        return false;
    }
    const TSize size{bounds.Right - bounds.Left, bounds.Bottom - bounds.Top};
    TPoint at = cursor;
    if (provider != nullptr) {
        at = provider->CalcHintPosition(cursor, size);
    } else if (window != nullptr) {
        at = window->CalcHintPosition(window->ClientRect(), size, cursor);
    }
    // View bounds are turned into screen coordinates here: a 106 by 19 hint placed at (200, 300)
    // covers {200, 300, 306, 319}.
    ActivateHint(TRect{at.X, at.Y, at.X + size.cx, at.Y + size.cy}, AHintText);
    return true;
}

void TqxBarHintWindow::Paint()
{
    // There is no view before the first hint or after a hide, and then nothing is drawn.
    if (FViewInfo) {
        FViewInfo->Paint(Canvas());
    }
}

void TqxBarHintWindow::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_SIZE:
        // The handlers pass the message to the base class's Dispatch themselves, so it must not be
        // forwarded again here.
        WMSize(Message);
        return;
    case WM_SHOWWINDOW:
        WMShowWindow(Message);
        return;
    default:
        TqcBaseHintWindow::Dispatch(Message);
    }
}

void TqxBarHintWindow::WMSize(TMessage &Message)
{
    // The base handling may run code that frees this window; members are touched afterwards only
    // if the guard says it is still alive.
    TControlGuard guard(this);
    TqcBaseHintWindow::Dispatch(Message);
    // A screen tip has slightly rounded corners.
    if (guard.Alive() && FScreenTipMode && HandleAllocated()) {
        // The region leaves out its right and bottom edges, hence the added 1. After a successful
        // call the system owns the region, so it is not deleted here.
        SetWindowRgn(WindowHandle(),
                     CreateRoundRectRgn(0, 0, Width() + 1, Height() + 1, 2, 2),
                     IsWindowVisible(WindowHandle()));
    }
}

void TqxBarHintWindow::WMShowWindow(TMessage &Message)
{
    TControlGuard guard(this);
    TqcBaseHintWindow::Dispatch(Message);
    // A hidden hint has nothing left to show: the next one measures afresh.
    if (guard.Alive() && Message.WParam == 0) {
        // Only hiding (WParam 0) drops the view; when the window is being shown, Paint still needs
        // it.
        FViewInfo.reset();
    }
}
