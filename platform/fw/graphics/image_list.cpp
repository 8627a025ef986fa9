#include "platform/fw/graphics/image_list.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/gdi.h"

#include <algorithm>
#include <vector>

// TChangeLink

TChangeLink::~TChangeLink()
{
    if (FSender != nullptr) {
        FSender->UnRegisterChanges(this);
    }
}

void TChangeLink::Change()
{
    if (FSender != nullptr) {
        OnChange(FSender);
    }
}

// TCustomImageList

TCustomImageList::TCustomImageList(TComponent *AOwner)
    : TComponent(AOwner)
{}

TCustomImageList::TCustomImageList(Integer AWidth, Integer AHeight, TComponent *AOwner)
    : TComponent(AOwner)
    , FWidth(std::clamp(AWidth, 1, 4096))
    , FHeight(std::clamp(AHeight, 1, 4096))
{}

TCustomImageList::~TCustomImageList()
{
    for (TChangeLink *link : FLinks) {
        link->FSender = nullptr;
    }
    FreeHandle();
}

UINT TCustomImageList::ListFlags() const
{
    return ILC_COLOR32 | (FMasked ? ILC_MASK : 0);
}

void TCustomImageList::FreeHandle()
{
    if (FHandle != nullptr) {
        ImageList_Destroy(FHandle);
        FHandle = nullptr;
    }
}

void TCustomImageList::Initialize()
{
    FreeHandle();
    FHandle = ImageList_Create(FWidth, FHeight, ListFlags(), FAllocBy, FAllocBy);
    ImageList_SetBkColor(FHandle, FBkColor == clNone ? CLR_NONE : ColorToColorRef(FBkColor));
}

HIMAGELIST TCustomImageList::Handle()
{
    if (FHandle == nullptr) {
        Initialize();
    }
    return FHandle;
}

void TCustomImageList::SetSize(Integer AWidth, Integer AHeight)
{
    AWidth = std::clamp(AWidth, 1, 4096);
    AHeight = std::clamp(AHeight, 1, 4096);
    if (AWidth == FWidth && AHeight == FHeight) {
        return;
    }
    FWidth = AWidth;
    FHeight = AHeight;
    if (FHandle != nullptr) {
        Initialize();
    }
    Change();
}

void TCustomImageList::SetMasked(bool Value)
{
    if (FMasked == Value) {
        return;
    }
    FMasked = Value;
    if (FHandle != nullptr) {
        Initialize();
    }
    Change();
}

void TCustomImageList::SetBkColor(TColor Value)
{
    FBkColor = Value;
    if (FHandle != nullptr) {
        ImageList_SetBkColor(FHandle, Value == clNone ? CLR_NONE : ColorToColorRef(Value));
    }
    Change();
}

Integer TCustomImageList::Count()
{
    return FHandle == nullptr ? 0 : ImageList_GetImageCount(FHandle);
}

Integer TCustomImageList::Add(TBitmap *Image, TBitmap *Mask)
{
    if (Image == nullptr || Image->Empty()) {
        return -1;
    }
    Image->Dormant();
    if (Mask != nullptr) {
        Mask->Dormant();
    }
    const Integer index
        = ImageList_Add(Handle(), Image->Handle(), Mask == nullptr ? nullptr : Mask->Handle());
    Change();
    return index;
}

Integer TCustomImageList::AddMasked(TBitmap *Image, TColor MaskColor)
{
    if (Image == nullptr || Image->Empty()) {
        return -1;
    }
    Image->Dormant();
    const TColor color = MaskColor == clDefault ? Image->TransparentColor() : MaskColor;
    const Integer index = ImageList_AddMasked(Handle(), Image->Handle(), ColorToColorRef(color));
    Change();
    return index;
}

void TCustomImageList::Replace(Integer Index, TBitmap *Image, TBitmap *Mask)
{
    if (Image == nullptr || Image->Empty()) {
        return;
    }
    Image->Dormant();
    if (Mask != nullptr) {
        Mask->Dormant();
    }
    if (ImageList_Replace(
            Handle(), Index, Image->Handle(), Mask == nullptr ? nullptr : Mask->Handle())) {
        Change();
    }
}

void TCustomImageList::Delete(Integer Index)
{
    if (FHandle != nullptr && ImageList_Remove(FHandle, Index)) {
        Change();
    }
}

bool TCustomImageList::GetBitmap(Integer Index, TBitmap *Image)
{
    if (Image == nullptr || Index < 0 || Index >= Count()) {
        return false;
    }
    Image->SetSize(FWidth, FHeight);
    TCanvas *canvas = Image->Canvas();
    canvas->Brush()->SetColor(FBkColor == clNone ? clWhite : FBkColor);
    canvas->FillRect(Rect(0, 0, FWidth, FHeight));
    ImageList_Draw(FHandle, Index, canvas->Handle(), 0, 0, ILD_NORMAL);
    return true;
}

void TCustomImageList::Draw(TCanvas *Canvas, Integer X, Integer Y, Integer Index, bool Enabled)
{
    Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas *Canvas,
                            Integer X,
                            Integer Y,
                            Integer Index,
                            TDrawingStyle ADrawingStyle,
                            TImageType AImageType,
                            bool Enabled)
{
    if (Canvas == nullptr || FHandle == nullptr || Index < 0 || Index >= Count()) {
        return;
    }
    static constexpr UINT Styles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
    UINT style = Styles[std::size_t(ADrawingStyle)];
    if (AImageType == itMask) {
        style |= ILD_MASK;
    }
    DoDraw(Index, Canvas, X, Y, style, Enabled);
}

namespace {

// A dark, opaque pixel of an image: the part of it the disabled look embosses.
bool IsInk(const TPixelBuffer &image, const TPixelBuffer *mask, Integer x, Integer y)
{
    if (mask != nullptr && mask->GetNative(x, y) != 0) {
        return false;
    }
    const COLORREF c = image.ColorFromNative(image.GetNative(x, y));
    if (image.IsRaw32() && (image.GetNative(x, y) >> 24) == 0 && mask == nullptr && c == 0) {
        return false;
    }
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 192;
}

// Plain copies of one colour over the runs, moved by (dx, dy), whatever the mix mode.
void PaintRuns(HDC dc, const std::vector<TRect> &runs, COLORREF color, Integer dx, Integer dy)
{
    HBRUSH brush = CreateSolidBrush(color);
    for (const TRect &r : runs) {
        const TRect moved{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
        FillRect(dc, &moved, brush);
    }
    DeleteObject(brush);
}

} // namespace

void TCustomImageList::DoDraw(
    Integer Index, TCanvas *Canvas, Integer X, Integer Y, UINT Style, bool Enabled)
{
    HDC dc = Canvas->Handle();
    if (Enabled) {
        const COLORREF blend = FBlendColor == clNone ? CLR_DEFAULT : ColorToColorRef(FBlendColor);
        ImageList_DrawEx(FHandle, Index, dc, X, Y, 0, 0, CLR_DEFAULT, blend, Style);
        return;
    }
    // The disabled look: the image's dark opaque pixels embossed, highlight below right, shadow
    // in place.
    IMAGEINFO info;
    ImageList_GetImageInfo(FHandle, Index, &info);
    const TPixelBuffer &image = *framework_bridge::BitmapPixels(info.hbmImage);
    const TPixelBuffer *mask = framework_bridge::BitmapPixels(info.hbmMask);
    // The ink as runs of pixels per row, in the canvas's coordinates.
    std::vector<TRect> ink;
    for (Integer y = 0; y < FHeight; ++y) {
        Integer runStart = -1;
        for (Integer x = 0; x <= FWidth; ++x) {
            const bool inked = x < FWidth && IsInk(image, mask, info.rcImage.Left + x, y);
            if (inked && runStart < 0) {
                runStart = x;
            } else if (!inked && runStart >= 0) {
                ink.push_back(TRect{X + runStart, Y + y, X + x, Y + y + 1});
                runStart = -1;
            }
        }
    }
    PaintRuns(dc, ink, GetSysColor(COLOR_BTNHIGHLIGHT), 1, 1);
    PaintRuns(dc, ink, GetSysColor(COLOR_BTNSHADOW), 0, 0);
}

void TCustomImageList::Assign(TPersistent *Source)
{
    auto *list = dynamic_cast<TCustomImageList *>(Source);
    if (list == nullptr) {
        inherited::Assign(Source);
        return;
    }
    BeginUpdate();
    FWidth = list->FWidth;
    FHeight = list->FHeight;
    FAllocBy = list->FAllocBy;
    FBkColor = list->FBkColor;
    FBlendColor = list->FBlendColor;
    FDrawingStyle = list->FDrawingStyle;
    FImageType = list->FImageType;
    FMasked = list->FMasked;
    FShareImages = list->FShareImages;
    Initialize();
    if (list->FHandle != nullptr && list->Count() > 0) {
        IMAGEINFO info;
        ImageList_GetImageInfo(list->FHandle, 0, &info);
        // The other list's strips hold every image side by side.
        TBitmap image;
        image.SetHandle(framework_bridge::DuplicateBitmap(info.hbmImage));
        image.SetWidth(list->Count() * FWidth);
        TBitmap mask;
        if (info.hbmMask != nullptr) {
            mask.SetHandle(framework_bridge::DuplicateBitmap(info.hbmMask));
            mask.SetWidth(list->Count() * FWidth);
        }
        ImageList_Add(FHandle, image.Handle(), info.hbmMask != nullptr ? mask.Handle() : nullptr);
    }
    Change();
    EndUpdate();
}

void TCustomImageList::RegisterChanges(TChangeLink *Value)
{
    if (Value == nullptr || std::find(FLinks.begin(), FLinks.end(), Value) != FLinks.end()) {
        return;
    }
    if (Value->FSender != nullptr && Value->FSender != this) {
        Value->FSender->UnRegisterChanges(Value);
    }
    Value->FSender = this;
    FLinks.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink *Value)
{
    const auto it = std::find(FLinks.begin(), FLinks.end(), Value);
    if (it != FLinks.end()) {
        (*it)->FSender = nullptr;
        FLinks.erase(it);
    }
}

void TCustomImageList::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FChanged) {
        FChanged = false;
        Change();
    }
}

void TCustomImageList::Change()
{
    if (FUpdateCount > 0) {
        FChanged = true;
        return;
    }
    // A link's handler may unregister links: walk a copy and skip the ones that left.
    const std::vector<TChangeLink *> links = FLinks;
    for (TChangeLink *link : links) {
        if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) {
            link->Change();
        }
    }
    OnChange(this);
}
