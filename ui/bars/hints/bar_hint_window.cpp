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
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_routines.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/windows/window_utils.h"

// --- view infos ---

void TqxBarCustomHintViewInfo::InitWindow(TqxBarHintWindow *AWindow)
{
    AWindow->SetScreenTipMode(IsScreenTip());
    AWindow->HandleNeeded();
}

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
        FBounds = TRect();
        return;
    }
    // Long hints wrap at the width of the work area under the mouse.
    const TRect work = GetWorkAreaAtPoint(FPosition);
    TRect rect{0, 0, work.Right - work.Left, 0};
    ::DrawText(
        ACanvas->DrawingHandle(), FText, -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    TSize size{rect.Right - rect.Left, rect.Bottom - rect.Top};
    AdjustSize(size);
    FBounds = TRect{0, 0, size.cx, size.cy};
}

void TqxBarHintViewInfo::AdjustSize(TSize &ASize) const
{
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
    SetBkMode(ACanvas->Handle(), TRANSPARENT);
    ::DrawText(ACanvas->DrawingHandle(), FText, -1, &rect, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
}

void TqxBarHintViewInfo::InitWindow(TqxBarHintWindow *AWindow)
{
    TqxBarCustomHintViewInfo::InitWindow(AWindow);
    AWindow->SetCaption(FText);
    SetupFont(AWindow);
    AWindow->Canvas()->SetFont(AWindow->Font());
    AWindow->SetColor(AppForms().HintColor());
}

void TqxBarHintViewInfo::SetupFont(TqxBarHintWindow *AWindow)
{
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
    AWindow->Font()->SetColor(Screen->HintFont()->Color());
}

// --- item controls ---

bool TqxBarItemControlHint::IsAvailable() const
{
    TCustomqxBarControl *window = FControl->BarControl();
    if (window == nullptr || !window->HandleAllocated() || !IsWindowVisible(window->Handle())) {
        return false;
    }
    // A toolbar in menu mode shows no hints; a menu shows them only when its kind asks for it.
    const bool canShow = window->GetBarControlKind() == bckSubMenu
                             ? (window->GetBehaviorFlags() & 4) != 0
                             : !window->IsActive();
    if (!canShow) {
        return false;
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    return window->GetControlAtPos(window->ScreenToClient(cursor)) == FControl;
}

QString TqxBarItemControlHint::GetHintText()
{
    const QString hint = FControl->GetHint();
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar >= 0 ? hint.left(bar) : hint;
}

QString TqxBarItemControlHint::GetShortCutText()
{
    return FormatShortCutSuffix(FControl->GetShortCut());
}

bool TqxBarItemControlHint::IsHintEnabled()
{
    return FControl->GetEnabled();
}

TPoint TqxBarItemControlHint::GetHintPosition(TPoint ACursor, Integer AHeight)
{
    const Integer offset = MulDiv(20, Screen != nullptr ? Screen->PixelsPerInch() : 96, 96);
    const TRect work = GetWorkAreaAtPoint(ACursor);
    if (ACursor.Y + offset + AHeight > work.Bottom) {
        TCustomqxBarControl *window = FControl->BarControl();
        return TPoint{ACursor.X, window->ClientToScreen(TPoint{0, 0}).Y - AHeight};
    }
    return TPoint{ACursor.X, ACursor.Y + offset};
}

// --- the window ---

TqxBarHintWindow::TqxBarHintWindow(TComponent *AOwner)
    : TqcBaseHintWindow(AOwner)
{
    SetColor(clInfoBk);
    SetNeedEraseBackground(true);
    SetAnimationStyle(hasNone);
}

TqxBarHintWindow::~TqxBarHintWindow() = default;

IqxBarHintProvider *TqxBarHintWindow::GetHintProvider(TqxBarManager *AManager) const
{
    TObject *object = AManager != nullptr ? AManager->HintObject() : nullptr;
    if (auto *provider = dynamic_cast<IqxBarHintProvider *>(object)) {
        return provider;
    }
    // An item control brings no provider of its own: its hint is read through one made here.
    auto *control = dynamic_cast<TqxBarItemControl *>(object);
    if (control == nullptr) {
        return nullptr;
    }
    FItemHint = std::make_unique<TqxBarItemControlHint>(control);
    return FItemHint->IsAvailable() ? FItemHint.get() : nullptr;
}

void TqxBarHintWindow::SetScreenTipMode(bool Value)
{
    if (FScreenTipMode == Value) {
        return;
    }
    if (HandleAllocated()) {
        ShowWindow(WindowHandle(), SW_HIDE);
    }
    FScreenTipMode = Value;
    RecreateHintWindow();
}

void TqxBarHintWindow::RecreateHintWindow()
{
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
    IqxBarHintProvider *provider = GetHintProvider(AManager);
    TPoint cursor;
    GetCursorPos(&cursor);
    if (provider != nullptr) {
        FViewInfo.reset(provider->CreateHintViewInfo(AManager, AHintText, AShortCutText));
    }
    if (!FViewInfo) {
        FViewInfo.reset(new TqxBarHintViewInfo(AManager, AHintText, AShortCutText, cursor));
    }
    FViewInfo->InitWindow(this);
    FViewInfo->Calculate(Canvas());
    const TRect bounds = FViewInfo->Bounds();
    if (bounds.Right <= bounds.Left || bounds.Bottom <= bounds.Top) {
        return false;
    }
    const Integer width = bounds.Right - bounds.Left;
    const Integer height = bounds.Bottom - bounds.Top;
    const TPoint at = provider != nullptr ? provider->GetHintPosition(cursor, height) : cursor;
    ActivateHint(TRect{at.X, at.Y, at.X + width, at.Y + height}, AHintText);
    return true;
}

void TqxBarHintWindow::Paint()
{
    if (FViewInfo) {
        FViewInfo->Paint(Canvas());
    }
}

void TqxBarHintWindow::Dispatch(TMessage &Message)
{
    TqcBaseHintWindow::Dispatch(Message);
    // A screen tip has slightly rounded corners.
    if (Message.Msg == WM_SIZE && FScreenTipMode && HandleAllocated()) {
        SetWindowRgn(WindowHandle(),
                     CreateRoundRectRgn(0, 0, Width() + 1, Height() + 1, 2, 2),
                     IsWindowVisible(WindowHandle()));
    }
    // A hidden hint has nothing left to show: the next one measures afresh.
    if (Message.Msg == WM_SHOWWINDOW && Message.WParam == 0) {
        FViewInfo.reset();
    }
}
