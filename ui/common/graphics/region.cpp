// The owner of one platform region and its arithmetic.

#include "platform/win/gdi/gdi.h"
#include "ui/common/graphics/canvas.h"

// --- TqcRegion ---

TqcRegion::TqcRegion()
    : FHandle(CreateRectRgn(0, 0, 0, 0))
{}

// Takes over the handle: the destructor deletes it, so the caller must not.
TqcRegion::TqcRegion(HRGN AHandle)
    : FHandle(AHandle)
{}

TqcRegion::TqcRegion(const TRect &R)
    : FHandle(CreateRectRgnIndirect(&R))
{}

TqcRegion::TqcRegion(Integer Left, Integer Top, Integer Right, Integer Bottom)
    : FHandle(CreateRectRgn(Left, Top, Right, Bottom))
{}

TqcRegion::~TqcRegion()
{
    if (FHandle != nullptr) {
        DeleteObject(FHandle);
        FHandle = nullptr;
    }
}

bool TqcRegion::IsEmpty() const
{
    TRect box;
    // A failed call returns a different code, so an invalid handle does not count as empty.
    return GetRgnBox(FHandle, &box) == NULLREGION;
}

// Stores the result in this region's own handle. With ADestroyOther the other object is deleted,
// so it must come from new, must not be this region and must not be used afterwards. A null region
// changes nothing.
void TqcRegion::CombineWith(TqcRegion *ARegion, TqcRegionOperation AOperation, bool ADestroyOther)
{
    if (ARegion == nullptr) {
        return;
    }
    switch (AOperation) {
    case roSet:
        // RGN_COPY reads only the first source, hence the null second one.
        CombineRgn(FHandle, ARegion->FHandle, nullptr, RGN_COPY);
        break;
    case roAdd:
        CombineRgn(FHandle, FHandle, ARegion->FHandle, RGN_OR);
        break;
    case roSubtract:
        CombineRgn(FHandle, FHandle, ARegion->FHandle, RGN_DIFF);
        break;
    case roIntersect:
        CombineRgn(FHandle, FHandle, ARegion->FHandle, RGN_AND);
        break;
    }
    if (ADestroyOther) {
        delete ARegion;
    }
}

bool TqcRegion::IsEqual(const TqcRegion *ARegion) const
{
    if (ARegion == nullptr) {
        return false;
    }
    // Two empty regions are equal without comparing handles.
    return (IsEmpty() && ARegion->IsEmpty()) || IsEqualHandle(ARegion->FHandle);
}

bool TqcRegion::IsEqualHandle(HRGN ARegion) const
{
    return EqualRgn(FHandle, ARegion) != 0;
}

void TqcRegion::OffsetBy(Integer DX, Integer DY)
{
    OffsetRgn(FHandle, DX, DY);
}

TRect TqcRegion::BoundsRect() const
{
    TRect box;
    // An empty region gives an all-zero rectangle.
    GetRgnBox(FHandle, &box);
    return box;
}
