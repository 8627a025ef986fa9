/*
 * Draws short texts in small hint windows and keeps the list of those on show. Show makes a
 * window, ties it to the tip's data, has Prepare measure the text and plan the bounds, and queues
 * it; nothing appears until Apply shows the whole queue. The manager owns the windows in its main
 * list and frees them in Remove or its destructor, while the queue only borrows them.
 */
#include "ui/bars/accessibility/key_tip_windows.h"

#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/text.h"

#include <algorithm>

namespace {

// Room around the text inside the frame.
constexpr Integer TipPaddingX = 4;
constexpr Integer TipPaddingY = 2;

// Gives the near edge for one axis. With the point at 100 and a length of 17, the end code gives
// 83, the centre code 92 (17 / 2 rounds down to 8), and the start code or any unknown value 100.
Integer PlaceOnAxis(Integer APoint, Integer ALength, Byte AAlign)
{
    switch (AAlign) {
    case ktaEnd:
        return APoint - ALength;
    case ktaCenter:
        return APoint - ALength / 2;
    default:
        return APoint;
    }
}

} // namespace

// --- the window ---

TqxBarKeyTipWindow::TqxBarKeyTipWindow(TComponent *AOwner)
    : TqcBaseHintWindow(AOwner)
{
    SetColor(clInfoBk);
    SetNeedEraseBackground(true);
    // Tips come and go with each typed character: they appear at once.
    SetAnimationStyle(hasNone);
}

TRect TqxBarKeyTipWindow::PlaceTip(TPoint ABasePoint, TSize ASize, Byte AHorzAlign, Byte AVertAlign)
{
    const Integer left = PlaceOnAxis(ABasePoint.X, ASize.cx, AHorzAlign);
    const Integer top = PlaceOnAxis(ABasePoint.Y, ASize.cy, AVertAlign);
    return TRect{left, top, left + ASize.cx, top + ASize.cy};
}

void TqxBarKeyTipWindow::Prepare(
    const QString &AText, bool AEnabled, TPoint ABasePoint, Byte AHorzAlign, Byte AVertAlign)
{
    FText = AText;
    FEnabled = AEnabled;
    // The text is measured on the window's own canvas, so the handle is made first.
    HandleNeeded();
    Canvas()->SetFont(Font());
    // An empty text is measured as a space, which keeps the height of a normal line.
    const TSize text = Canvas()->TextExtent(AText.isEmpty() ? QStringLiteral(" ") : AText);
    const Integer height = text.cy + 2 * TipPaddingY;
    // A one-letter tip is at least as wide as it is high.
    const Integer width = std::max(text.cx + 2 * TipPaddingX, height);
    // A text of 7 by 13 gives a height of 13 + 4 = 17 and a width of max(7 + 8, 17) = 17, a
    // square.
    FPlannedBounds = PlaceTip(ABasePoint, TSize{width, height}, AHorzAlign, AVertAlign);
}

void TqxBarKeyTipWindow::ShowTip()
{
    ActivateHint(FPlannedBounds, FText);
}

void TqxBarKeyTipWindow::Paint()
{
    TCanvas *canvas = Canvas();
    TRect rect = ClientRect();
    canvas->Brush()->SetColor(clInfoBk);
    canvas->FillRect(rect);
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(rect);
    canvas->SetFont(Font());
    // A disabled command keeps its tip, which types but runs nothing: it is shown greyed.
    HDC dc = canvas->DrawingHandle(); // with the tip's font selected
    SetTextColor(dc, ColorToRGB(FEnabled ? clInfoText : clGrayText));
    SetBkMode(dc, TRANSPARENT);
    ::DrawText(
        dc, FText, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

// --- the manager ---

TqxBarKeyTipWindowsManager::~TqxBarKeyTipWindowsManager()
{
    FPending.clear();
    for (TqxBarKeyTipWindow *window : FWindows) {
        window->Free();
    }
}

// The pointer in the tip's data is looked up in this manager's list before use, so one that
// belongs elsewhere gives null and is never followed.
TqxBarKeyTipWindow *TqxBarKeyTipWindowsManager::WindowOf(const TqxBarKeyTipData *AData) const
{
    if (AData == nullptr) {
        return nullptr;
    }
    auto found = std::find(FWindows.begin(), FWindows.end(), AData->Window);
    return found != FWindows.end() ? *found : nullptr;
}

void TqxBarKeyTipWindowsManager::Show(TqxBarKeyTipData *AData)
{
    if (AData == nullptr || AData->Window != nullptr) {
        return;
    }
    auto *window = new TqxBarKeyTipWindow(nullptr);
    FWindows.push_back(window);
    AData->Window = window;
    const TqxBarKeyTipInfo &info = AData->Info;
    window->Prepare(AData->GetText(), info.Enabled, info.BasePoint, info.HorzAlign, info.VertAlign);
    FPending.push_back(window);
}

void TqxBarKeyTipWindowsManager::Remove(TqxBarKeyTipData *AData)
{
    // Looked up before the field is cleared, since WindowOf reads that field.
    TqxBarKeyTipWindow *window = WindowOf(AData);
    AData->Window = nullptr;
    if (window == nullptr) {
        return;
    }
    FWindows.erase(std::find(FWindows.begin(), FWindows.end(), window));
    // A tip may be removed before it was applied; left in the queue, its freed window would be
    // used by the next Apply.
    FPending.erase(std::remove(FPending.begin(), FPending.end(), window), FPending.end());
    window->Free();
}

void TqxBarKeyTipWindowsManager::Apply()
{
    std::vector<TqxBarKeyTipWindow *> pending;
    // The queue is emptied before the first window shows, so a tip added meanwhile waits for the
    // next Apply.
    pending.swap(FPending);
    for (TqxBarKeyTipWindow *window : pending) {
        window->ShowTip();
    }
}
