#pragma once

// Rectangle, point and size routines shared by every layout and painting routine of the
// libraries (right and bottom edges are exclusive; "div 2" truncates toward zero), and two small
// persistent classes that hold a rectangle or a size as sub-properties of a component and report
// their changes.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/win/types.h"

Integer RectWidth(const TRect &R);
Integer RectHeight(const TRect &R);
TSize RectSize(const TRect &R);
bool RectIsEmpty(const TRect &R);
bool RectIsNull(const TRect &R);
bool RectsEqual(const TRect &R1, const TRect &R2);
bool RectContainsRect(const TRect &Outer, const TRect &Inner);
bool PointInRect(const TRect &R, const TPoint &P);
bool PointInRectXY(const TRect &R, Integer X, Integer Y);
/// The overlap of both; an empty overlap becomes the zero rectangle and gives false.
bool IntersectRects(TRect &Result, const TRect &R1, const TRect &R2);
/// R1 when R2 has no positive width or height, else the smallest rectangle holding both.
TRect RectUnionOf(const TRect &R1, const TRect &R2);
TRect RectInflated(const TRect &R, Integer DX, Integer DY);
TRect RectInflatedSides(const TRect &R, Integer DL, Integer DT, Integer DR, Integer DB);
TRect RectInflatedByRect(const TRect &R, const TRect &Margins);
TRect RectDeflatedByRect(const TRect &R, const TRect &Margins);
TRect RectNegated(const TRect &R);
TRect RectTransposed(const TRect &R);
TRect RectOffsetXY(const TRect &R, Integer DX, Integer DY, bool Add = true);
TRect RectOffsetByPoint(const TRect &R, const TPoint &P, bool Add = true);
TRect RectShiftedHorz(const TRect &R, Integer DX);
TRect RectWithWidth(const TRect &R, Integer W);
TRect RectWithHeight(const TRect &R, Integer H);
TRect RectAtLeft(const TRect &R, Integer X, Integer W);
TRect RectSetLeftWidth(const TRect &R, Integer X, Integer W);
TRect RectMovedToLeft(const TRect &R, Integer X);
TRect RectAtRight(const TRect &R, Integer X, Integer W);
TRect RectAtTop(const TRect &R, Integer Y, Integer H);
TRect RectAtBottom(const TRect &R, Integer Y, Integer H);
TRect RectWithBottomRight(const TRect &R, const TPoint &P);
TRect MakeRectLTRB(Integer L, Integer T, Integer R, Integer B);
TRect MakeRectLTWH(Integer L, Integer T, Integer W, Integer H);
TRect RectCentered(const TRect &R, Integer W, Integer H);
TRect RectCenteredSize(const TRect &R, const TSize &Size);
TPoint RectCenterPoint(const TRect &R);
TPoint RectTopRight(const TRect &R);
TPoint RectBottomLeft(const TRect &R);
TPoint MakePoint(Integer X, Integer Y);
TPoint PointFromSize(const TSize &Size);
TPoint PointNegated(const TPoint &P);
bool PointsEqual(const TPoint &P1, const TPoint &P2);
TPoint PointOffsetXY(const TPoint &P, Integer DX, Integer DY, bool Add = true);
TPoint PointOffsetByPoint(const TPoint &P, const TPoint &Offset, bool Add = true);
TSize MakeSize(Integer CX, Integer CY);
TSize MakeSizeWH(Integer CX, Integer CY);
bool SizesEqual(const TSize &S1, const TSize &S2);
/// (A + B) halved and rounded toward minus infinity.
Integer RangeMidpoint(Integer A, Integer B);

/// A rectangle held as sub-properties Left, Top, Right and Bottom (indexes 0 to 3).
class TqcRect : public TPersistent
{
    FW_CLASS(TqcRect, TPersistent)

public:
    explicit TqcRect(TPersistent *AOwner = nullptr)
        : FOwner(AOwner)
    {}

    /// From another TqcRect; any other source is ignored.
    void Assign(TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    const TRect &GetRect() const { return FRect; }
    /// Stores the corrected rectangle and fires OnChange when it differs.
    void SetRect(const TRect &Value);
    /// Index 0..3 reads Left, Top, Right, Bottom; any other index reads Bottom.
    Integer GetValue(Integer Index) const;
    void SetValue(Integer Index, Integer Value);
    bool IsEqual(const TqcRect *Other) const;
    bool IsEqualRect(const TRect &R) const;

    Integer Left() const { return FRect.Left; }
    Integer Top() const { return FRect.Top; }
    Integer Right() const { return FRect.Right; }
    Integer Bottom() const { return FRect.Bottom; }

    TNotifyEvent OnChange;

protected:
    /// May adjust a rectangle before it is stored.
    virtual void DoCorrectRect(TRect & /*R*/) {}

private:
    TPersistent *FOwner;
    TRect FRect;
};

/// A size held as sub-properties Height (index 0) and Width (index 1); never negative.
class TqcSize : public TPersistent
{
    FW_CLASS(TqcSize, TPersistent)

public:
    explicit TqcSize(TPersistent *AOwner = nullptr)
        : FOwner(AOwner)
    {}

    /// From another TqcSize; any other source goes to the framework (its conversion error).
    void Assign(TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FOwner; }

    const TSize &GetSize() const { return FSize; }
    /// Negative values become 0; a change is stored and reported through Changed.
    virtual void SetSize(const TSize &Value);
    /// Index 0 the height, any other index the width.
    virtual Integer GetValue(Integer Index) const;
    void SetValue(Integer Index, Integer Value);
    virtual bool IsValueStored(Integer Index) const;
    bool IsEqual(const TqcSize *Other) const;

    Integer Height() const { return GetValue(0); }
    Integer Width() const { return GetValue(1); }

    TNotifyEvent OnChange;

protected:
    virtual void Changed();

private:
    TPersistent *FOwner;
    TSize FSize;
};
