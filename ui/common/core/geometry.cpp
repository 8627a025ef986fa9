/*
 * Offers stateless arithmetic on rectangles, points and sizes, plus two persistent holders that
 * report changes. The free routines leave their inputs alone and do not reorder crossed edges;
 * RectIsEmpty is the test for those. In the holders, every write, including Assign and the indexed
 * setters, funnels into SetRect or SetSize, which adjusts the value, compares it with the stored
 * one, and stores and notifies only on a difference.
 */
#include "ui/common/core/geometry.h"

#include "platform/fw/class_registration.h"
#include "platform/win/arithmetic.h"

#include <algorithm>

// Negative when the edges are crossed; nothing is clamped.
Integer RectWidth(const TRect &R)
{
    return R.Right - R.Left;
}

Integer RectHeight(const TRect &R)
{
    return R.Bottom - R.Top;
}

TSize RectSize(const TRect &R)
{
    return {RectWidth(R), RectHeight(R)};
}

// Crossed edges count as empty too. {5, 0, 5, 10} is empty here, yet RectIsNull is false for it.
bool RectIsEmpty(const TRect &R)
{
    return !(R.Left < R.Right && R.Top < R.Bottom);
}

bool RectIsNull(const TRect &R)
{
    return R.Left == 0 && R.Top == 0 && R.Right == 0 && R.Bottom == 0;
}

bool RectsEqual(const TRect &R1, const TRect &R2)
{
    return R1 == R2;
}

// Shared edges count as inside, so a rectangle contains itself. An empty Inner gets no special
// treatment.
bool RectContainsRect(const TRect &Outer, const TRect &Inner)
{
    return Inner.Left >= Outer.Left && Inner.Right <= Outer.Right && Inner.Top >= Outer.Top
           && Inner.Bottom <= Outer.Bottom;
}

bool PointInRect(const TRect &R, const TPoint &P)
{
    return PointInRectXY(R, P.X, P.Y);
}

// {0, 0, 10, 10} holds (0, 0) and (9, 9) but not (10, 10), so adjoining rectangles never both
// claim a point.
bool PointInRectXY(const TRect &R, Integer X, Integer Y)
{
    return R.Left <= X && X < R.Right && R.Top <= Y && Y < R.Bottom;
}

bool IntersectRects(TRect &Result, const TRect &R1, const TRect &R2)
{
    // All four edges are computed before the assignment, so Result may be the same variable as R1
    // or R2.
    Result = {std::max(R1.Left, R2.Left),
              std::max(R1.Top, R2.Top),
              std::min(R1.Right, R2.Right),
              std::min(R1.Bottom, R2.Bottom)};
    // Rectangles that merely touch end here: 0..10 and 10..20 overlap in 10..10.
    if (RectIsEmpty(Result)) {
        Result = {};
        return false;
    }
    return true;
}

// Only R2 is tested for emptiness. A zero R1 still takes part: joined with {5, 5, 10, 10} it gives
// {0, 0, 10, 10}, so start a running union from a real rectangle.
TRect RectUnionOf(const TRect &R1, const TRect &R2)
{
    if (RectWidth(R2) <= 0 || RectHeight(R2) <= 0) {
        return R1;
    }
    return {std::min(R1.Left, R2.Left),
            std::min(R1.Top, R2.Top),
            std::max(R1.Right, R2.Right),
            std::max(R1.Bottom, R2.Bottom)};
}

// Negative amounts shrink the rectangle, and may cross its edges.
TRect RectInflated(const TRect &R, Integer DX, Integer DY)
{
    return {R.Left - DX, R.Top - DY, R.Right + DX, R.Bottom + DY};
}

TRect RectInflatedSides(const TRect &R, Integer DL, Integer DT, Integer DR, Integer DB)
{
    return {R.Left - DL, R.Top - DT, R.Right + DR, R.Bottom + DB};
}

TRect RectInflatedByRect(const TRect &R, const TRect &Margins)
{
    return RectInflatedSides(R, Margins.Left, Margins.Top, Margins.Right, Margins.Bottom);
}

// Undoes RectInflatedByRect with the same margins. Margins larger than the rectangle cross its
// edges: 0..10 with 6 on both sides gives 6..4, which RectIsEmpty reports as empty.
TRect RectDeflatedByRect(const TRect &R, const TRect &Margins)
{
    return {R.Left + Margins.Left,
            R.Top + Margins.Top,
            R.Right - Margins.Right,
            R.Bottom - Margins.Bottom};
}

TRect RectNegated(const TRect &R)
{
    return {-R.Left, -R.Top, -R.Right, -R.Bottom};
}

// Mirrors across the diagonal, so width and height change places and a horizontal layout can be
// reused vertically.
TRect RectTransposed(const TRect &R)
{
    return {R.Top, R.Left, R.Bottom, R.Right};
}

TRect RectOffsetXY(const TRect &R, Integer DX, Integer DY, bool Add)
{
    if (!Add) {
        DX = -DX;
        DY = -DY;
    }
    return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

TRect RectOffsetByPoint(const TRect &R, const TPoint &P, bool Add)
{
    return RectOffsetXY(R, P.X, P.Y, Add);
}

TRect RectShiftedHorz(const TRect &R, Integer DX)
{
    return {R.Left + DX, R.Top, R.Right + DX, R.Bottom};
}

TRect RectWithWidth(const TRect &R, Integer W)
{
    return {R.Left, R.Top, R.Left + W, R.Bottom};
}

TRect RectWithHeight(const TRect &R, Integer H)
{
    return {R.Left, R.Top, R.Right, R.Top + H};
}

TRect RectAtLeft(const TRect &R, Integer X, Integer W)
{
    return {X, R.Top, X + W, R.Bottom};
}

TRect RectSetLeftWidth(const TRect &R, Integer X, Integer W)
{
    return RectAtLeft(R, X, W);
}

// Keeps the width: 10..30 moved to 4 becomes 4..24.
TRect RectMovedToLeft(const TRect &R, Integer X)
{
    return RectSetLeftWidth(R, X, RectWidth(R));
}

// X is the exclusive right edge, not the start: X = 100 and W = 20 give 80..100.
TRect RectAtRight(const TRect &R, Integer X, Integer W)
{
    return {X - W, R.Top, X, R.Bottom};
}

TRect RectAtTop(const TRect &R, Integer Y, Integer H)
{
    return {R.Left, Y, R.Right, Y + H};
}

// Y is the exclusive bottom edge; the rectangle extends H upward from it.
TRect RectAtBottom(const TRect &R, Integer Y, Integer H)
{
    return {R.Left, Y - H, R.Right, Y};
}

TRect RectWithBottomRight(const TRect &R, const TPoint &P)
{
    return {R.Left, R.Top, P.X, P.Y};
}

TRect MakeRectLTRB(Integer L, Integer T, Integer R, Integer B)
{
    return {L, T, R, B};
}

TRect MakeRectLTWH(Integer L, Integer T, Integer W, Integer H)
{
    return {L, T, L + W, T + H};
}

TRect RectCentered(const TRect &R, Integer W, Integer H)
{
    const Integer left = DivTrunc(R.Left + R.Right - W, 2);
    const Integer top = DivTrunc(R.Top + R.Bottom - H, 2);
    return {left, top, left + W, top + H};
}

TRect RectCenteredSize(const TRect &R, const TSize &Size)
{
    return RectCentered(R, Size.cx, Size.cy);
}

TPoint RectCenterPoint(const TRect &R)
{
    return {DivTrunc(R.Left + R.Right, 2), DivTrunc(R.Top + R.Bottom, 2)};
}

TPoint RectTopRight(const TRect &R)
{
    return {R.Right, R.Top};
}

TPoint RectBottomLeft(const TRect &R)
{
    return {R.Left, R.Bottom};
}

TPoint MakePoint(Integer X, Integer Y)
{
    return {X, Y};
}

TPoint PointFromSize(const TSize &Size)
{
    return {Size.cx, Size.cy};
}

TPoint PointNegated(const TPoint &P)
{
    return {-P.X, -P.Y};
}

bool PointsEqual(const TPoint &P1, const TPoint &P2)
{
    return P1 == P2;
}

TPoint PointOffsetXY(const TPoint &P, Integer DX, Integer DY, bool Add)
{
    return Add ? TPoint{P.X + DX, P.Y + DY} : TPoint{P.X - DX, P.Y - DY};
}

TPoint PointOffsetByPoint(const TPoint &P, const TPoint &Offset, bool Add)
{
    return PointOffsetXY(P, Offset.X, Offset.Y, Add);
}

TSize MakeSize(Integer CX, Integer CY)
{
    return {CX, CY};
}

TSize MakeSizeWH(Integer CX, Integer CY)
{
    return {CX, CY};
}

bool SizesEqual(const TSize &S1, const TSize &S2)
{
    return S1 == S2;
}

// Adds in 64 bits so that large values cannot overflow. The shift rounds down: -3 and 0 give -2,
// where RectCenterPoint would give -1.
Integer RangeMidpoint(Integer A, Integer B)
{
    return static_cast<Integer>((Int64(A) + Int64(B)) >> 1);
}

// --- TqcRect ---

namespace {

// Forms name the rectangle's class in their data.
const TClassRegistration RectRegistration(TqcRect::StaticClass());

} // namespace

// Goes through SetRect, so correction and OnChange apply to copied values as well. The owner and
// the handler are not copied.
void TqcRect::Assign(TPersistent *Source)
{
    if (auto *other = dynamic_cast<TqcRect *>(Source)) {
        SetRect(other->GetRect());
    }
}

void TqcRect::SetRect(const TRect &Value)
{
    TRect r = Value;
    // Corrects before comparing, so a value that is corrected back to the stored one fires
    // nothing.
    DoCorrectRect(r);
    if (r != FRect) {
        // Stored before the event, so the handler reads the new rectangle.
        FRect = r;
        if (OnChange.Assigned()) {
            OnChange(this);
        }
    }
}

Integer TqcRect::GetValue(Integer Index) const
{
    switch (Index) {
    case 0:
        return FRect.Left;
    case 1:
        return FRect.Top;
    case 2:
        return FRect.Right;
    default:
        return FRect.Bottom;
    }
}

void TqcRect::SetValue(Integer Index, Integer Value)
{
    TRect r = FRect;
    switch (Index) {
    case 0:
        r.Left = Value;
        break;
    case 1:
        r.Top = Value;
        break;
    case 2:
        r.Right = Value;
        break;
    case 3:
        r.Bottom = Value;
        break;
    // An unknown index changes no edge, unlike GetValue, which treats it as Bottom.
    default:
        break;
    }
    SetRect(r);
}

bool TqcRect::IsEqual(const TqcRect *Other) const
{
    return Other != nullptr && Other->FRect == FRect;
}

bool TqcRect::IsEqualRect(const TRect &R) const
{
    return R == FRect;
}

// --- TqcSize ---

void TqcSize::Assign(TPersistent *Source)
{
    if (auto *other = dynamic_cast<TqcSize *>(Source)) {
        // Width comes first in TSize although its index is 1. Reading through the virtual GetValue
        // takes the values as a derived source presents them.
        SetSize({other->GetValue(1), other->GetValue(0)});
        return;
    }
    TPersistent::Assign(Source);
}

void TqcSize::SetSize(const TSize &Value)
{
    // Clamps before comparing: setting a width of -3 when it is already 0 reports no change.
    const TSize s{std::max(Value.cx, 0), std::max(Value.cy, 0)};
    if (s != FSize) {
        FSize = s;
        Changed();
    }
}

Integer TqcSize::GetValue(Integer Index) const
{
    return Index == 0 ? FSize.cy : FSize.cx;
}

void TqcSize::SetValue(Integer Index, Integer Value)
{
    TSize s = FSize;
    if (Index == 0) {
        s.cy = Value;
    } else {
        s.cx = Value;
    }
    SetSize(s);
}

// Asks the virtual GetValue, so an override there also decides what counts as zero.
bool TqcSize::IsValueStored(Integer Index) const
{
    return GetValue(Index) != 0;
}

bool TqcSize::IsEqual(const TqcSize *Other) const
{
    return Other != nullptr && Other->GetValue(0) == GetValue(0)
           && Other->GetValue(1) == GetValue(1);
}

// An override that does not call this version keeps OnChange from firing.
void TqcSize::Changed()
{
    if (OnChange.Assigned()) {
        OnChange(this);
    }
}
