/*
 * Implements a self-drawn scroll bar whose view info turns range, page and position into
 * rectangles that painting and hit testing share. A mouse press picks a part, which becomes a
 * scroll code; ScrollByCode lets the scroll handler adjust the proposed position before it is
 * stored. Arrows and page areas repeat by timer, while a thumb drag runs the other way and derives
 * the position from the thumb's pixels. Handlers may destroy the bar, so a guard is checked after
 * calls that can reach them and before members are used again.
 */
#include "ui/common/scrollbars/scroll_bar.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/mouse_capture.h"
#include "ui/common/core/geometry.h"
#include "ui/common/painters/painter.h"
#include "ui/common/windows/message_windows.h"
#include "ui/common/windows/window_utils.h"

#include <algorithm>

namespace {

// How far a thumb drag may leave the bar before the thumb snaps back.
constexpr Integer TrackingZoneAlong = 34;
constexpr Integer TrackingZoneAcross = 136;
// The first wait is longer than the later ones, so a short click scrolls just once.
constexpr Cardinal FirstRepeatDelay = 400;
constexpr Cardinal RepeatInterval = 60;

// The thumb falls to the default, so pressing it reports scTrack with the position still
// unchanged.
TScrollCode CodeOfPart(TqcScrollBarPart APart)
{
    switch (APart) {
    case sbpLineUp:
        return scLineUp;
    case sbpLineDown:
        return scLineDown;
    case sbpPageUp:
        return scPageUp;
    case sbpPageDown:
        return scPageDown;
    default:
        return scTrack;
    }
}

} // namespace

// TqcScrollBarViewInfo

TqcScrollBarViewInfo::TqcScrollBarViewInfo(TqcScrollBar *AScrollBar)
    : FScrollBar(AScrollBar)
{}

bool TqcScrollBarViewInfo::Horizontal() const
{
    return FScrollBar->Kind() == sbHorizontal;
}

TRect TqcScrollBarViewInfo::MakeRect(Integer AAlongStart, Integer AAlongEnd) const
{
    if (Horizontal()) {
        return TRect{AAlongStart, 0, AAlongEnd, FScrollBar->Height()};
    }
    return TRect{0, AAlongStart, FScrollBar->Width(), AAlongEnd};
}

Integer TqcScrollBarViewInfo::TrackStart() const
{
    return Horizontal() ? TopLeftArrowRect.Right : TopLeftArrowRect.Bottom;
}

Integer TqcScrollBarViewInfo::TrackEnd() const
{
    return Horizontal() ? BottomRightArrowRect.Left : BottomRightArrowRect.Top;
}

Integer TqcScrollBarViewInfo::ThumbStart() const
{
    return Horizontal() ? ThumbRect.Left : ThumbRect.Top;
}

Integer TqcScrollBarViewInfo::ThumbLength() const
{
    return Horizontal() ? ThumbRect.Width() : ThumbRect.Height();
}

void TqcScrollBarViewInfo::CalculateLayout()
{
    const Integer length = Horizontal() ? FScrollBar->Width() : FScrollBar->Height();
    const Integer system
        = Horizontal() ? GetSystemMetrics(SM_CYHSCROLL) : GetSystemMetrics(SM_CXVSCROLL);
    // Capping at half the length keeps the arrows from overlapping on a short bar: with a system
    // size of 17 and a length of 20, each gets 10 and the track is empty. CalculateThumb must
    // follow, as it reads the track from these two rectangles.
    const Integer arrow = std::min(system, length / 2);
    TopLeftArrowRect = MakeRect(0, arrow);
    BottomRightArrowRect = MakeRect(length - arrow, length);
    CalculateThumb();
}

void TqcScrollBarViewInfo::CalculateThumb()
{
    // Emptied first, so that each early return leaves a bar without thumb or page areas; painting
    // and hit testing take an empty rectangle to mean the part is absent.
    ThumbRect = TRect{};
    PageUpRect = TRect{};
    PageDownRect = TRect{};
    if (!FScrollBar->Enabled()) {
        return;
    }
    const TqcScrollBar *bar = FScrollBar;
    const Integer track = TrackEnd() - TrackStart();
    Integer thumb;
    Integer offset;
    if (bar->PageSize() != 0) {
        // With a range of 0 to 99, a page of 10 and a track of 200, the thumb is 10 * 200 / 100 =
        // 20 long. The last position that shows a full page is 90, so position 45 gives an offset
        // of 180 * 45 / 90 = 90. Positions from 91 to 99 are capped at 90 and leave the thumb at
        // the end.
        thumb = std::min(track, MulDiv(bar->PageSize(), track, bar->Max() - bar->Min() + 1));
        if (track < FMinThumbSize || bar->Max() == bar->Min()) {
            return;
        }
        // Raised only after the track proved long enough, so the thumb still fits inside it.
        thumb = std::max(thumb, FMinThumbSize);
        const Integer range = bar->Max() - bar->Min() - bar->PageSize() + 1;
        // A page larger than the range leaves no room to move: the thumb stays at the start.
        offset = range > 0
                     ? MulDiv(track - thumb, std::min(bar->Position() - bar->Min(), range), range)
                     : 0;
    } else {
        // Without a page size the thumb has the fixed system length and Max itself is the last
        // position. Equal limits put it at the start, which also avoids a division by zero.
        thumb = Horizontal() ? GetSystemMetrics(SM_CXHTHUMB) : GetSystemMetrics(SM_CYVTHUMB);
        if (track < thumb) {
            return;
        }
        offset = (track == thumb || bar->Max() == bar->Min())
                     ? 0
                     : MulDiv(track - thumb, bar->Position() - bar->Min(), bar->Max() - bar->Min());
    }
    ThumbRect = MakeRect(TrackStart() + offset, TrackStart() + offset + thumb);
    UpdatePageRects();
}

void TqcScrollBarViewInfo::UpdateMinThumbSize()
{
    FMinThumbSize = FScrollBar->GetMinThumbSize();
}

void TqcScrollBarViewInfo::UpdatePageRects()
{
    if (ThumbRect.IsEmpty()) {
        PageUpRect = TRect{};
        PageDownRect = TRect{};
        return;
    }
    PageUpRect = MakeRect(TrackStart(), ThumbStart());
    PageDownRect = MakeRect(ThumbStart() + ThumbLength(), TrackEnd());
}

// Keeps the length but checks no limits and leaves the page areas as they were: the caller clamps
// the value and calls UpdatePageRects afterwards.
void TqcScrollBarViewInfo::MoveThumbTo(Integer AValue)
{
    const Integer thumb = ThumbLength();
    ThumbRect = MakeRect(AValue, AValue + thumb);
}

// TqcScrollBar

TqcScrollBar::TqcScrollBar(TComponent *AOwner)
    : TCustomControl(AOwner)
    , FBitmap(new TBitmap)
    , FLookAndFeel(new TqcLookAndFeel(this))
    , FThemeNotifier(std::make_unique<TqxThemeChangedNotificator>())
    , FTimer(new TqcTimer(nullptr))
{
    FControlStyle.Include(csCaptureMouse);
    FControlStyle.Include(csFramed);
    FControlStyle.Include(csOpaque);
    FCanvas = std::make_unique<TqcCanvas>(FBitmap->Canvas());
    FLookAndFeel->OnLookAndFeelChanged
        = TqcLookAndFeelChangedEvent(this, &TqcScrollBar::LookAndFeelChanged);
    FViewInfo.reset(GetViewInfoClass().Create(this));
    FThemeNotifier->OnThemeChanged = TMethod<void()>(this, &TqcScrollBar::ThemeChanged);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(FirstRepeatDelay);
    FTimer->SetOnTimer(TNotifyEvent(this, &TqcScrollBar::TimerTick));
    // Comes after the view info is created, because SetBounds skips the bitmap and the layout
    // while there is none. The two calls below also cover the case where the size did not change.
    SetBounds(Left(), Top(), 121, GetSystemMetrics(SM_CYHSCROLL));
    FViewInfo->UpdateMinThumbSize();
    FViewInfo->Update();
}

TqcScrollBar::~TqcScrollBar()
{
    // The timer and the theme notifier call back into the bar, so they go first. The canvas draws
    // on the bitmap and therefore goes before it.
    FTimer.reset();
    FThemeNotifier.reset();
    FViewInfo.reset();
    FLookAndFeel.reset();
    FCanvas.reset();
    FBitmap.reset();
}

TqcLookAndFeelPainterClass TqcScrollBar::Painter() const
{
    return FLookAndFeel->GetActivePainter();
}

void TqcScrollBar::ApplyScrollParams(
    Integer AMin, Integer AMax, Integer APosition, Integer APageSize, bool ARepaint)
{
    // Thrown before any field changes, so a rejected call leaves the bar as it was. A position
    // outside the limits is no error: 150 in a range of 0 to 100 becomes 100.
    if (AMax < AMin || AMax < APageSize) {
        throw EInvalidOperation(QString::fromUtf16(SScrollBarRange));
    }
    APosition = std::clamp(APosition, AMin, AMax);
    if (AMin == FMin && AMax == FMax && APosition == FPosition && APageSize == FPageSize) {
        return;
    }
    FMin = AMin;
    FMax = AMax;
    FPageSize = APageSize;
    const bool positionChanged = APosition != FPosition;
    if (positionChanged) {
        // A bar whose position moves is one that scrolls.
        SetEnabled(true);
    }
    FPosition = APosition;
    FViewInfo->CalculateThumb();
    if (ARepaint && HandleAllocated()) {
        Repaint();
    }
    // Notified last, when fields, thumb and screen already agree, and nothing touches the bar
    // after the handlers have run.
    if (positionChanged) {
        DoChange();
    }
}

void TqcScrollBar::SetKind(TScrollBarKind Value)
{
    if (FKind == Value) {
        return;
    }
    // Must be set before SetBounds, whose layout pass already reads the new orientation. While
    // loading, the bounds are left alone and only the layout is redone.
    FKind = Value;
    if (IsLoading()) {
        RecalcGeometry();
    } else {
        // The bar turns: width and height change places. A square bar keeps its bounds, but
        // its thumb's least length is the other orientation's.
        SetBounds(Left(), Top(), Height(), Width());
        RecalcGeometry();
    }
    Invalidate();
}

void TqcScrollBar::SetSmallChange(TScrollBarInc Value)
{
    // A step of zero would make the arrows do nothing, so the least value is 1.
    FSmallChange = std::max<TScrollBarInc>(Value, 1);
}

void TqcScrollBar::SetLargeChange(TScrollBarInc Value)
{
    FLargeChange = std::max<TScrollBarInc>(Value, 1);
}

void TqcScrollBar::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // Compared before the inherited call replaces the old size. The bitmap must match the control
    // because Paint copies it whole; an empty size keeps the previous bitmap and layout.
    const bool changed = AWidth != Width() || AHeight != Height();
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (changed && Width() > 0 && Height() > 0 && FViewInfo != nullptr) {
        FBitmap->SetSize(Width(), Height());
        RecalcGeometry();
    }
}

void TqcScrollBar::Loaded()
{
    TCustomControl::Loaded();
    RecalcGeometry();
}

void TqcScrollBar::RecalcGeometry()
{
    FViewInfo->UpdateMinThumbSize();
    FViewInfo->Update();
}

TqcScrollBarPart TqcScrollBar::GetPartAt(const TPoint &P) const
{
    if (!PointInRect(ClientRect(), P)) {
        return sbpNone;
    }
    const TqcScrollBarViewInfo &info = *FViewInfo;
    if (PointInRect(info.TopLeftArrowRect, P)) {
        return sbpLineUp;
    }
    if (PointInRect(info.BottomRightArrowRect, P)) {
        return sbpLineDown;
    }
    if (!info.ThumbRect.IsEmpty()) {
        if (PointInRect(info.ThumbRect, P)) {
            return sbpThumbnail;
        }
        if (PointInRect(info.PageUpRect, P)) {
            return sbpPageUp;
        }
        if (PointInRect(info.PageDownRect, P)) {
            return sbpPageDown;
        }
    }
    return sbpNone;
}

Integer TqcScrollBar::GetPositionFromThumb() const
{
    // Reverses CalculateThumb. With 0 to 99, a page of 10, a track of 200 and a thumb of 20, the
    // range is 90 and the room 180, so a thumb 90 pixels into the track gives 90 * 90 / 180 = 45.
    // Without room to move, the current position stands, which also avoids dividing by zero.
    const Integer range = FMax - FMin - (FPageSize > 0 ? FPageSize - 1 : 0);
    const Integer room = FViewInfo->TrackEnd() - FViewInfo->TrackStart() - FViewInfo->ThumbLength();
    if (room <= 0) {
        return FPosition;
    }
    return FMin + MulDiv(range, FViewInfo->ThumbStart() - FViewInfo->TrackStart(), room);
}

void TqcScrollBar::ScrollByCode(TScrollCode ACode)
{
    Integer position = FPosition;
    switch (ACode) {
    case scLineUp:
        position -= FSmallChange;
        break;
    case scLineDown:
        position += FSmallChange;
        break;
    case scPageUp:
        position -= FLargeChange;
        break;
    case scPageDown:
        position += FLargeChange;
        break;
    case scTop:
        position = FMin;
        break;
    case scBottom:
        position = FMax;
        break;
    default:
        break;
    }
    // Clamped twice: the handler first gets a valid proposal, and may then change it through the
    // reference. From 95 with a large change of 10 and a maximum of 99, it is offered 99, not 105.
    // It is called even when the position stays the same, as with scEndScroll.
    position = std::clamp(position, FMin, FMax);
    TControlGuard guard(this);
    DoScroll(ACode, position);
    if (!guard.Alive()) {
        return;
    }
    position = std::clamp(position, FMin, FMax);
    if (position == FPosition) {
        return;
    }
    // Tracking stores the position directly, so DoChange is not called here; other codes go
    // through SetPosition.
    if (ACode == scTrack) {
        FPosition = position;
        Repaint();
    } else {
        SetPosition(position);
    }
}

void TqcScrollBar::DoChange()
{
    Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
    OnChange(this);
}

TqcScrollBarViewInfoClass TqcScrollBar::GetViewInfoClass() const
{
    return TqcScrollBarViewInfoClass::Of<TqcScrollBarViewInfo>();
}

void TqcScrollBar::DoScroll(TScrollCode ACode, Integer &APosition)
{
    OnScroll(this, ACode, APosition);
}

Integer TqcScrollBar::GetMinThumbSize() const
{
    // The painter answers for the orientation the thumb runs along.
    return Painter()->GetScrollBarMinThumbSize(FKind == sbVertical);
}

bool TqcScrollBar::UsesHotTrack() const
{
    return Painter()->HotTracksButtons();
}

bool TqcScrollBar::IsRepeatingPart(TqcScrollBarPart APart)
{
    return APart == sbpLineUp || APart == sbpLineDown || APart == sbpPageUp || APart == sbpPageDown;
}

// Painting

void TqcScrollBar::Paint()
{
    // The parts are composed on the bitmap and copied in one step, so half-drawn states never
    // reach the screen.
    PaintAllParts();
    Canvas()->Draw(0, 0, FBitmap.get());
}

void TqcScrollBar::PaintAllParts()
{
    PaintBackground();
    PaintPart(sbpLineUp);
    PaintPart(sbpLineDown);
    if (!FViewInfo->ThumbRect.IsEmpty()) {
        PaintPart(sbpThumbnail);
    }
    if (!FViewInfo->PageUpRect.IsEmpty()) {
        PaintPart(sbpPageUp);
    }
    if (!FViewInfo->PageDownRect.IsEmpty()) {
        PaintPart(sbpPageDown);
    }
}

void TqcScrollBar::PaintBackground()
{
    Painter()->PaintScrollBarBackground(FCanvas.get(), ClientRect(), FKind == sbHorizontal);
}

void TqcScrollBar::PaintPart(TqcScrollBarPart APart)
{
    PaintPartInState(APart, PartState(APart));
}

void TqcScrollBar::PaintPartInState(TqcScrollBarPart APart, TqcElementState AState)
{
    if (APart < sbpLineUp || APart > sbpPageDown) {
        return;
    }
    DrawPart(FCanvas.get(), GetPartRect(APart), APart, AState);
}

void TqcScrollBar::DrawPart(TqcCanvas *ACanvas,
                            const TRect &R,
                            TqcScrollBarPart APart,
                            TqcElementState AState)
{
    Painter()->PaintScrollBarPart(ACanvas, FKind == sbHorizontal, R, APart, AState);
}

TRect TqcScrollBar::GetPartRect(TqcScrollBarPart APart) const
{
    switch (APart) {
    case sbpLineUp:
        return FViewInfo->TopLeftArrowRect;
    case sbpLineDown:
        return FViewInfo->BottomRightArrowRect;
    case sbpThumbnail:
        return FViewInfo->ThumbRect;
    case sbpPageUp:
        return FViewInfo->PageUpRect;
    case sbpPageDown:
        return FViewInfo->PageDownRect;
    default:
        return TRect{};
    }
}

TqcElementState TqcScrollBar::PartState(TqcScrollBarPart APart) const
{
    if (!Enabled()) {
        return cesDisabled;
    }
    if (APart == sbpThumbnail && !UsesHotTrack()) {
        return cesNormal;
    }
    // A pressed part looks pressed only while the cursor is on it. If the down arrow is held and
    // the cursor moves to the up arrow, the first is no longer hot and the second is not the
    // pressed one, so both look normal.
    if (APart != FHotPart) {
        return cesNormal;
    }
    if (FPressedPart != sbpNone) {
        return APart == FPressedPart ? cesPressed : cesNormal;
    }
    return IsDesigning() ? cesNormal : cesHot;
}

// Mouse and messages

void TqcScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (!guard.Alive() || Button != mbLeft) {
        return;
    }
    const TqcScrollBarPart part = GetPartAt(TPoint{X, Y});
    if (part == sbpNone) {
        return;
    }
    if (part == sbpThumbnail) {
        // The drag is measured from these saved values, and FSavePosition is what the bar returns
        // to when the cursor strays too far.
        FDownMousePos = TPoint{X, Y};
        FSavePosition = FPosition;
        FSaveThumbPos = TPoint{FViewInfo->ThumbRect.Left, FViewInfo->ThumbRect.Top};
    }
    FPressedPart = part;
    FHotPart = part;
    ScrollByCode(CodeOfPart(part));
    if (!guard.Alive()) {
        return;
    }
    // The first scroll has already happened above; the timer only adds the repeats.
    if (IsRepeatingPart(part)) {
        FTimer->SetInterval(FirstRepeatDelay);
        FTimer->SetEnabled(true);
    }
    Repaint();
}

void TqcScrollBar::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    TCustomControl::MouseMove(Shift, X, Y);
    if (!guard.Alive()) {
        return;
    }
    if (FPressedPart == sbpThumbnail) {
        DragThumb(X, Y);
        return;
    }
    const TqcScrollBarPart part = GetPartAt(TPoint{X, Y});
    if (FPressedPart != sbpNone) {
        // Repeating pauses while the cursor is off the pressed part and resumes when it returns.
        FTimer->SetEnabled(part == FPressedPart);
    }
    if (part != FHotPart) {
        FHotPart = part;
        if (UsesHotTrack()) {
            Repaint();
        }
    }
}

void TqcScrollBar::DragThumb(Integer X, Integer Y)
{
    const bool horizontal = FKind == sbHorizontal;
    const TRect zone = horizontal
                           ? RectInflated(ClientRect(), TrackingZoneAlong, TrackingZoneAcross)
                           : RectInflated(ClientRect(), TrackingZoneAcross, TrackingZoneAlong);
    TControlGuard guard(this);
    if (!FUnlimitedTracking && !PointInRect(zone, TPoint{X, Y})) {
        if (FPosition != FSavePosition) {
            FPosition = FSavePosition;
            FViewInfo->CalculateThumb();
            Repaint();
            // The handler gets a copy, so whatever it writes there does not alter the restored
            // position.
            Integer position = FPosition;
            DoScroll(scTrack, position);
        }
        return;
    }
    // Moving by the distance from the press point keeps the thumb from jumping to the cursor:
    // saved at 40, pressed at 45 and now at 60, it goes to 55. The inner maximum keeps the upper
    // limit from falling below the lower one, which std::clamp requires.
    const Integer saved = horizontal ? FSaveThumbPos.X : FSaveThumbPos.Y;
    const Integer moved = horizontal ? X - FDownMousePos.X : Y - FDownMousePos.Y;
    const Integer last = FViewInfo->TrackEnd() - FViewInfo->ThumbLength();
    FViewInfo->MoveThumbTo(std::clamp(
        saved + moved, FViewInfo->TrackStart(), std::max(last, FViewInfo->TrackStart())));
    FViewInfo->UpdatePageRects();
    Repaint();
    if (!guard.Alive()) {
        return;
    }
    const Integer position = GetPositionFromThumb();
    // Several pixels can map to one position, so the handler is called only when the position
    // really changes, and again with a copy.
    if (position != FPosition) {
        FPosition = position;
        Integer scrolled = position;
        DoScroll(scTrack, scrolled);
    }
}

void TqcScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    // Runs first because it clears FHotPart, which is then set again from the release point.
    CancelScrollTrack();
    if (!guard.Alive()) {
        return;
    }
    FHotPart = GetPartAt(TPoint{X, Y});
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TqcScrollBar::CancelScrollTrack()
{
    if (FPressedPart == sbpNone) {
        return;
    }
    TControlGuard guard(this);
    if (FPressedPart == sbpThumbnail) {
        // The position is stored before ScrollByCode, so scPosition only reports it, unless the
        // handler picks another value, which then goes through SetPosition.
        FPosition = GetPositionFromThumb();
        ScrollByCode(scPosition);
        if (!guard.Alive()) {
            return;
        }
    }
    FTimer->SetEnabled(false);
    // Cleared before scEndScroll is sent, so a handler that leads back here returns at once.
    FPressedPart = sbpNone;
    FHotPart = sbpNone;
    ScrollByCode(scEndScroll);
    if (!guard.Alive()) {
        return;
    }
    // Snaps the thumb from where it was dropped to the exact place of its position. With no page,
    // a range of 0 to 4 and 180 pixels of room, a drop at 50 means position 1, whose place is 45.
    FViewInfo->CalculateThumb();
    Invalidate();
}

void TqcScrollBar::TimerTick(TObject *)
{
    // Losing the capture ends the tracking. The null test matters because GetCapture returns null
    // when no window has it, which would equal a missing handle.
    if (GetCapture() == WindowHandle() && WindowHandle() != nullptr
        && IsRepeatingPart(FPressedPart)) {
        FTimer->SetInterval(RepeatInterval);
        TControlGuard guard(this);
        ScrollByCode(CodeOfPart(FPressedPart));
        if (!guard.Alive()) {
            return;
        }
        // Scrolling may have moved the thumb under a resting cursor. The part there is then no
        // longer the page area, and paging stops.
        const TPoint cursor = ScreenToClient(ReadMouseCursorPos());
        FTimer->SetEnabled(GetPartAt(cursor) == FPressedPart);
    } else {
        CancelScrollTrack();
    }
}

void TqcScrollBar::Dispatch(TMessage &Message)
{
    TControlGuard guard(this);
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // Reports the background as erased, since Paint covers it with the bitmap; erasing first
        // would flicker.
        Message.Result = 1;
        return;
    case WM_CANCELMODE:
        CancelScrollTrack();
        if (guard.Alive()) {
            TCustomControl::Dispatch(Message);
        }
        return;
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
        // Tracking ends before the thumb is recalculated: a thumb drag takes its final position
        // from the thumb's rectangle, which CalculateThumb empties on a disabled bar.
        if (!Enabled() || !Visible()) {
            CancelScrollTrack();
        }
        if (guard.Alive()) {
            FViewInfo->CalculateThumb();
            TCustomControl::Dispatch(Message);
        }
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TCustomControl::Dispatch(Message);
        if (guard.Alive()
            && (Message.LParam == 0 || Message.LParam == reinterpret_cast<LPARAM>(this))
            && (UsesHotTrack() || IsRepeatingPart(FPressedPart))) {
            // A thumb being dragged stays hot outside the bar, so it keeps its pressed look.
            if (Message.Msg == CM_MOUSELEAVE && FPressedPart != sbpThumbnail) {
                FHotPart = sbpNone;
            }
            Repaint();
        }
        return;
    case WM_SYSCOLORCHANGE:
        RecolorScrollBarPatterns();
        TCustomControl::Dispatch(Message);
        return;
    case CN_HSCROLL:
    case CN_VSCROLL:
        // The low word carries the scroll code, and the cast relies on TScrollCode having the same
        // numbers as the Windows codes.
        ScrollByCode(static_cast<TScrollCode>(LOWORD(Message.WParam)));
        Message.Result = 0;
        return;
    default:
        TCustomControl::Dispatch(Message);
    }
}

void TqcScrollBar::LookAndFeelChanged(TqcLookAndFeel *, TqcLookAndFeelValues)
{
    RecalcGeometry();
    Invalidate();
}

void TqcScrollBar::ThemeChanged()
{
    // The least thumb length comes from the painter and is cached, so it is read again before the
    // bar is redrawn.
    RecalcGeometry();
    RecolorScrollBarPatterns();
    Invalidate();
    if (Parent() != nullptr) {
        Parent()->Realign();
    }
}
