/*
 * Keeps a picture of the navigation bar in the bar's buffer and copies it to the target canvas,
 * redoing only what has become stale. Changes raise flags in InvalidateViewInfo; the next Paint
 * then rebuilds the layout objects, their bounds and the picture, in that order, because each step
 * builds on the one before. Drawing goes from the background through the groups to their links.
 * Where a part has a custom-draw event, its handler runs first and the default drawing follows
 * unless the handler reports the part as handled. Hints bypass the buffer and go to the canvas
 * they are given.
 */
#include "ui/navbar/painters/nav_bar_painter.h"

#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/controls/control_scroll_bars.h"
#include "ui/common/core/object_links.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/controller/nav_bar_controller.h"
#include "ui/navbar/viewinfo/view_info.h"

TqxNavBarPainter::TqxNavBarPainter(TqxNavBarBase *ANavBar)
    : TqxNavBarViewInfoFactory(ANavBar)
{}

TqxNavBarPainter::~TqxNavBarPainter()
{
    // Explicit resets fix the order whatever the member declarations say: the view info, which was
    // given this painter, goes last, while the painter's own members still exist.
    FCanvas.reset();
    FController.reset();
    FViewInfo.reset();
}

void TqxNavBarPainter::Assign(TPersistent *Source)
{
    // Another painter is accepted as a source but nothing is copied from it; other sources go to
    // the base class.
    if (dynamic_cast<TqxNavBarPainter *>(Source) != nullptr) {
        return;
    }
    TqxNavBarPersistent::Assign(Source);
}

TqxNavBarViewInfo *TqxNavBarPainter::ViewInfo()
{
    if (FViewInfo == nullptr) {
        // Stored before its resources are created, so a call back to ViewInfo() during that step
        // would find this object instead of making a second one.
        FViewInfo = CreateViewInfo();
        FViewInfo->CreateViewResources();
    }
    return FViewInfo.get();
}

TqxNavBarController *TqxNavBarPainter::Controller()
{
    if (FController == nullptr) {
        FController = CreateController();
    }
    return FController.get();
}

std::unique_ptr<TqxNavBarViewInfo> TqxNavBarPainter::CreateViewInfo()
{
    return std::make_unique<TqxNavBarViewInfo>(this);
}

std::unique_ptr<TqxNavBarController> TqxNavBarPainter::CreateController()
{
    return std::make_unique<TqxNavBarController>(NavBar());
}

TqcControlScrollBar *TqxNavBarPainter::CreateScrollBar()
{
    return TClassOf<TqcControlScrollBar>(GetScrollBarClass())
        .Create(static_cast<TComponent *>(nullptr));
}

TClass TqxNavBarPainter::GetScrollBarClass() const
{
    return TqcControlScrollBar::StaticClass();
}

void TqxNavBarPainter::InvalidateViewInfo(TqxNavBarChangeType AChange)
{
    // Each case falls into the next, so doRecreate raises three flags, doRecalc two and doRedraw
    // one. Flags are only raised here: a later doRedraw does not cancel a pending doRecreate.
    switch (AChange) {
    case doRecreate:
        FNeedRecreate = true;
        [[fallthrough]];
    case doRecalc:
        FNeedRecalc = true;
        [[fallthrough]];
    case doRedraw:
        FNeedRedraw = true;
        break;
    }
}

void TqxNavBarPainter::CheckViewInfo()
{
    if (FNeedRecreate) {
        // Cleared before the work, so that a change reported while CreateInfo runs raises the flag
        // again and is not lost; the two checks below do the same.
        FNeedRecreate = false;
        ViewInfo()->CreateInfo();
    }
}

void TqxNavBarPainter::CheckViewInfoBounds()
{
    if (FNeedRecalc) {
        FNeedRecalc = false;
        ViewInfo()->CalculateBounds();
    }
}

void TqxNavBarPainter::CheckDrawing()
{
    if (FNeedRedraw) {
        FNeedRedraw = false;
        DrawNavBarControl();
    }
}

TqcCanvas *TqxNavBarPainter::GetqcCanvas()
{
    TCanvas *target = NavBar()->Buffer()->Canvas();
    // The wrapper is tied to one canvas and is rebuilt when the buffer has another, so fetch it
    // anew for each drawing rather than keep the pointer.
    if (FCanvas == nullptr || FCanvasTarget != target) {
        FCanvas = std::make_unique<TqcCanvas>(target);
        FCanvasTarget = target;
    }
    return FCanvas.get();
}

void TqxNavBarPainter::PrepareBuffer()
{
    TqxNavBarBase *bar = NavBar();
    // The flags stay raised as well, so the first paint after the last unlock catches up.
    if (bar->UpdateLockCount() > 0) {
        return; // the last picture stays
    }
    const TRect client = bar->ClientRect();
    TBitmap *buffer = bar->Buffer();
    if (buffer->Width() == 0 || buffer->Height() == 0) {
        // Only a missing dimension is filled in: a buffer of 0 x 40 takes the client width and
        // keeps its 40. A buffer with both sizes set is not resized here.
        buffer->SetSize(buffer->Width() == 0 ? client.Width() : buffer->Width(),
                        buffer->Height() == 0 ? client.Height() : buffer->Height());
    }
    CheckViewInfo();
    CheckViewInfoBounds();
    CheckDrawing();
}

void TqxNavBarPainter::Paint(TCanvas *ATarget)
{
    TqxNavBarBase *bar = NavBar();
    PrepareBuffer();
    const TRect client = bar->ClientRect();
    // Tells whether the bar outlived each of the two calls below; once it is gone, neither the bar
    // nor its buffer may be touched.
    TqcObjectLinkScope alive(bar);
    // Only the rebuilt layout tells whether the focused link is still shown: a link its group
    // no longer lays out hands the focus to the group's caption.
    bar->UpdateFocusedAccessibleObject();
    if (!alive.Alive()) {
        return;
    }
    bar->CheckCollapseState();
    if (!alive.Alive()) {
        return;
    }
    HDC source = bar->Buffer()->Canvas()->Handle();
    BitBlt(ATarget->Handle(), 0, 0, client.Width(), client.Height(), source, 0, 0, SRCCOPY);
    // Removes any clip region still selected into the buffer's context, so that the next drawing
    // is not cut by it.
    SelectClipRgn(source, nullptr);
}

void TqxNavBarPainter::InvalidateScrollButtons()
{
    TqxNavBarBase *bar = NavBar();
    if (!bar->HandleAllocated()) {
        return;
    }
    // This only asks the window to repaint the button areas; the buffer itself is redrawn then
    // only if FNeedRedraw has been raised. A button with empty bounds has no area to repaint.
    for (const TRect &r : {ViewInfo()->ScrollUpBounds, ViewInfo()->ScrollDownBounds}) {
        if (!r.IsEmpty()) {
            InvalidateRect(bar->WindowHandle(), &r, 1);
        }
    }
}

void TqxNavBarPainter::DrawNavBarControl()
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarViewInfo *info = ViewInfo();
    bool handled = false;
    if (bar->OnCustomDraw()->Background) {
        bar->OnCustomDraw()->Background(bar, GetqcCanvas(), info, handled);
    }
    if (!handled) {
        DrawBackground();
    }
    HDC dc = GetqcCanvas()->GetHandle();
    for (Integer i = 0; i < info->GetGroupViewInfoCount(); ++i) {
        TqxNavBarGroupViewInfo *group = info->GetGroupViewInfo(i);
        if (RectVisible(dc, &group->Bounds)) {
            DrawGroup(group);
        }
    }
    // Painted after the groups so that the buttons, and then the drop marks, lie on top of them.
    DrawScrollButtons();
    DrawDropTargetGroupSelection();
    DrawDropTargetLinkSelection();
}

void TqxNavBarPainter::DrawGroup(TqxNavBarGroupViewInfo *AGroupInfo)
{
    DrawGroupClient(AGroupInfo);
    // Without a caption there is no focus frame either; with one, the frame is drawn even when a
    // handler drew the caption.
    if (!AGroupInfo->IsCaptionVisible()) {
        return;
    }
    bool handled = false;
    TqxNavBarBase *bar = NavBar();
    if (bar->OnCustomDraw()->GroupCaption) {
        bar->OnCustomDraw()->GroupCaption(bar, GetqcCanvas(), AGroupInfo, handled);
    }
    if (!handled) {
        DrawGroupCaption(AGroupInfo);
    }
    DrawGroupFocusRect(AGroupInfo);
}

void TqxNavBarPainter::DrawGroupClient(TqxNavBarGroupViewInfo *AGroupInfo)
{
    TqxNavBarBase *bar = NavBar();
    bool handled = false;
    if (bar->OnCustomDraw()->GroupClientBackground) {
        bar->OnCustomDraw()->GroupClientBackground(bar, GetqcCanvas(), AGroupInfo, handled);
    }
    if (!handled) {
        DrawGroupBackground(AGroupInfo);
        // All-zero offsets mean no border. A handler that takes over the background also takes
        // over the border.
        if (!(ViewInfo()->GetGroupBorderOffsets() == TRect{})) {
            DrawGroupBorder(AGroupInfo);
        }
    }
    // The hosted control covers the client area: neither links nor a foreground handler may
    // paint under it.
    if (AGroupInfo->ShowsGroupControl()) {
        return;
    }
    // Reset because the background handler may have left it true, which would suppress the links.
    handled = false;
    if (bar->OnCustomDraw()->GroupClientForeground) {
        bar->OnCustomDraw()->GroupClientForeground(bar, GetqcCanvas(), AGroupInfo, handled);
    }
    if (!handled) {
        DrawGroupItems(AGroupInfo);
    }
}

void TqxNavBarPainter::DrawGroupItems(TqxNavBarGroupViewInfo *AGroupInfo)
{
    TqcCanvas *canvas = GetqcCanvas();
    canvas->PushClipRegion();
    // Pops the clip on every way out, including an exception from an item's Draw, so that later
    // drawing is not confined to this group.
    TFinallyScope done([&] { canvas->PopClipRegion(); });
    canvas->IntersectClip(AGroupInfo->ItemsBounds);
    const TRect &items = AGroupInfo->ItemsBounds;
    for (Integer i = 0; i < AGroupInfo->GetLinkCount(); ++i) {
        TqxNavBarLinkViewInfo *link = AGroupInfo->GetLink(i);
        // Decided by the link's top edge alone: with items from 100 to 200, a link from 90 to 110
        // is left out whole, while one from 190 to 210 is drawn and clipped at 200.
        if (items.Top <= link->Bounds.Top && link->Bounds.Top <= items.Bottom) {
            // The item's class may draw its links its own way.
            if (link->Item() != nullptr) {
                link->Item()->Draw(this, link);
            } else {
                DrawLink(link);
            }
        }
    }
}

void TqxNavBarPainter::DrawGroupCaption(TqxNavBarGroupViewInfo *AGroupInfo)
{
    DrawGroupCaptionButton(AGroupInfo);
    DrawGroupCaptionText(AGroupInfo);
    if (AGroupInfo->IsCaptionImageVisible()) {
        DrawGroupCaptionImage(AGroupInfo);
    }
    if (AGroupInfo->IsCaptionSignVisible()) {
        DrawGroupCaptionSign(AGroupInfo);
    }
}

namespace {

void DrawTextTransparent(
    TqcCanvas *ACanvas, TFont *AFont, TColor AColor, const QString &AText, TRect R, UINT AFlags)
{
    TCanvas *canvas = ACanvas->Canvas();
    canvas->Font()->Assign(AFont);
    // Assign brings the source font's own colour along, so the wanted colour has to be set after
    // it.
    canvas->Font()->SetColor(AColor);
    HDC dc = canvas->DrawingHandle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(AColor));
    DrawTextOnDC(dc, AText, R, AFlags);
}

} // namespace

void TqxNavBarPainter::DrawGroupCaptionText(TqxNavBarGroupViewInfo *AGroupInfo)
{
    DrawTextTransparent(GetqcCanvas(),
                        AGroupInfo->GetCaptionFont(),
                        AGroupInfo->GetCaptionFontColor(),
                        AGroupInfo->Group()->Caption(),
                        AGroupInfo->CaptionTextBounds,
                        AGroupInfo->GetDrawTextFlags());
}

void TqxNavBarPainter::DrawLink(TqxNavBarLinkViewInfo *ALinkInfo)
{
    TqxNavBarBase *bar = NavBar();
    bool handled = false;
    if (bar->OnCustomDraw()->Link) {
        bar->OnCustomDraw()->Link(bar, GetqcCanvas(), ALinkInfo, handled);
    }
    if (!handled) {
        DrawLinkSelection(ALinkInfo);
        if (IsImageIndexValid(ALinkInfo->GetImageList(), ALinkInfo->GetImageIndex())
            && ALinkInfo->IsImageVisible()) {
            DrawLinkImage(ALinkInfo);
        }
        DrawLinkCaption(ALinkInfo);
    }
    // Outside the handled test: the focus frame goes over a custom-drawn link too.
    DrawLinkFocusRect(ALinkInfo);
}

void TqxNavBarPainter::DrawLinkCaption(TqxNavBarLinkViewInfo *ALinkInfo)
{
    if (ALinkInfo->Item() == nullptr) {
        return;
    }
    DrawTextTransparent(GetqcCanvas(),
                        ALinkInfo->GetCaptionFont(),
                        ALinkInfo->GetCaptionFontColor(),
                        ALinkInfo->Item()->Caption(),
                        ALinkInfo->CaptionBounds,
                        ALinkInfo->GetDrawTextFlags() | DT_END_ELLIPSIS);
}

void TqxNavBarPainter::DrawGroupFocusRect(TqxNavBarGroupViewInfo *AGroupInfo)
{
    // No focus test is needed here: empty FocusBounds make DrawDottedFrame return at once, so the
    // layout decides whether a frame appears.
    DrawDottedFrame(AGroupInfo->FocusBounds, AGroupInfo->GetCaptionFontColor());
}

void TqxNavBarPainter::DrawLinkFocusRect(TqxNavBarLinkViewInfo *ALinkInfo)
{
    DrawDottedFrame(ALinkInfo->FocusBounds, ALinkInfo->GetCaptionFontColor());
}

void TqxNavBarPainter::DrawSeparator(TqxNavBarLinkViewInfo *ALinkInfo)
{
    const TColor color = ALinkInfo->GetSeparatorColor();
    if (color != clNone) {
        GetqcCanvas()->FillRectWithColor(ALinkInfo->GetSeparatorRect(), color);
    }
}

void TqxNavBarPainter::DrawScrollButtons()
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarViewInfo *info = ViewInfo();
    if (info->IsTopScrollButtonVisible()) {
        bool handled = false;
        if (bar->OnCustomDraw()->TopScrollButton) {
            bar->OnCustomDraw()->TopScrollButton(bar, GetqcCanvas(), info, handled);
        }
        if (!handled) {
            DrawTopScrollButton();
        }
    }
    if (info->IsBottomScrollButtonVisible()) {
        bool handled = false;
        if (bar->OnCustomDraw()->BottomScrollButton) {
            bar->OnCustomDraw()->BottomScrollButton(bar, GetqcCanvas(), info, handled);
        }
        if (!handled) {
            DrawBottomScrollButton();
        }
    }
}

void TqxNavBarPainter::DrawDottedFrame(const TRect &R, TColor AColor)
{
    if (R.IsEmpty()) {
        return;
    }
    const TRect r{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    TqcCanvas *canvas = GetqcCanvas();
    auto dot = [&](Integer X, Integer Y) {
        // Only pixels with an odd x + y are set, so the corners, visited by both loops, come out
        // the same each time. For R (0, 0, 6, 6) the frame runs from 1 to 4, with dots at x 2 and
        // 4 in its top row.
        if (((X + Y) & 1) != 0) {
            canvas->SetPixel(X, Y, AColor);
        }
    };
    for (Integer x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        dot(x, r.Bottom - 1);
    }
    for (Integer y = r.Top; y < r.Bottom; ++y) {
        dot(r.Left, y);
        dot(r.Right - 1, y);
    }
}

// --- the hint window ---

void TqxNavBarPainter::DrawHintWindow(TqcCanvas *ACanvas, const TRect &R)
{
    // The caption or link the shown hint was worked out for, which the pointer was on then.
    TqxNavBarViewInfo *info = ViewInfo();
    // The group takes precedence if both are set; with neither, no hint event is raised here.
    if (info->HintGroup != nullptr) {
        DrawGroupHintWindow(ACanvas, R);
    } else if (info->HintLink != nullptr) {
        DrawLinkHintWindow(ACanvas, R);
    } else {
        DoDrawHint(ACanvas, R);
    }
}

namespace {

/// Whether the hint's custom-draw event drew the hint of AElement itself.
template<typename TEvent, typename TElement>
bool HintDrawnByEvent(const TEvent &AEvent,
                      TqxNavBarBase *ANavBar,
                      TqcCanvas *ACanvas,
                      TElement *AElement,
                      const QString &AText,
                      const TRect &R)
{
    // Stays false when no handler is assigned, so the callers fall back to DoDrawHint.
    bool handled = false;
    if (AEvent) {
        AEvent(ANavBar, ACanvas, AElement, AText, R, handled);
    }
    return handled;
}

} // namespace

void TqxNavBarPainter::DrawGroupHintWindow(TqcCanvas *ACanvas, const TRect &R)
{
    TqxNavBarViewInfo *info = ViewInfo();
    if (!HintDrawnByEvent(NavBar()->OnCustomDraw()->GroupHint,
                          NavBar(),
                          ACanvas,
                          info->HintGroup,
                          info->ShownHintText,
                          R)) {
        DoDrawHint(ACanvas, R);
    }
}

void TqxNavBarPainter::DrawLinkHintWindow(TqcCanvas *ACanvas, const TRect &R)
{
    TqxNavBarViewInfo *info = ViewInfo();
    // The handler gets the text stored for the shown hint, not one worked out again while
    // painting.
    if (!HintDrawnByEvent(NavBar()->OnCustomDraw()->LinkHint,
                          NavBar(),
                          ACanvas,
                          info->HintLink,
                          info->ShownHintText,
                          R)) {
        DoDrawHint(ACanvas, R);
    }
}
