#pragma once

// The framework's image list: images of one size in a platform image list, added from bitmaps
// with a mask bitmap or a mask colour, drawn normally, transparently or in the disabled look, and
// change links that tell the controls using the list when it changes.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/image_lists.h"

#include <vector>

class TBitmap;
class TCanvas;
class TCustomImageList;

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };

class TChangeLink : public TObject
{
    FW_CLASS(TChangeLink, TObject)

public:
    TChangeLink() = default;
    /// Leaves the list it is registered with.
    ~TChangeLink() override;

    TCustomImageList *Sender() const { return FSender; }
    virtual void Change();

    TNotifyEvent OnChange;

private:
    friend class TCustomImageList;
    TCustomImageList *FSender = nullptr;
};

class TCustomImageList : public TComponent
{
    FW_CLASS(TCustomImageList, TComponent)

public:
    /// 16 x 16 images, masked, growing by 4.
    explicit TCustomImageList(TComponent *AOwner);
    TCustomImageList(Integer AWidth, Integer AHeight, TComponent *AOwner);
    ~TCustomImageList() override;

    /// Copies size, properties and images of another image list.
    void Assign(TPersistent *Source) override;

    /// The platform list; made (and Initialize run) on first use.
    HIMAGELIST Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }

    Integer Width() const { return FWidth; }
    /// A new size empties the list.
    void SetWidth(Integer Value) { SetSize(Value, FHeight); }
    Integer Height() const { return FHeight; }
    void SetHeight(Integer Value) { SetSize(FWidth, Value); }
    void SetSize(Integer AWidth, Integer AHeight);
    Integer Count();
    Integer AllocBy() const { return FAllocBy; }
    void SetAllocBy(Integer Value) { FAllocBy = Value > 0 ? Value : 4; }
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor Value);
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor Value) { FBlendColor = Value; }
    TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TDrawingStyle Value) { FDrawingStyle = Value; }
    TImageType ImageType() const { return FImageType; }
    void SetImageType(TImageType Value) { FImageType = Value; }
    bool Masked() const { return FMasked; }
    /// Changing whether the list keeps masks empties it.
    void SetMasked(bool Value);
    bool ShareImages() const { return FShareImages; }
    void SetShareImages(bool Value) { FShareImages = Value; }

    /// Adds the images of a bitmap (several when it is a multiple of the width); returns the first
    /// index, or -1 when nothing was added.
    Integer Add(TBitmap *Image, TBitmap *Mask);
    /// Adds with the pixels of one colour transparent (clDefault: the bitmap's bottom-left pixel).
    Integer AddMasked(TBitmap *Image, TColor MaskColor);
    void Replace(Integer Index, TBitmap *Image, TBitmap *Mask);
    void Delete(Integer Index);
    void Clear() { Delete(-1); }
    /// Gives Image the list's size and draws the image into it (false for a bad index).
    bool GetBitmap(Integer Index, TBitmap *Image);

    void Draw(TCanvas *Canvas, Integer X, Integer Y, Integer Index, bool Enabled = true);
    void Draw(TCanvas *Canvas,
              Integer X,
              Integer Y,
              Integer Index,
              TDrawingStyle ADrawingStyle,
              TImageType AImageType,
              bool Enabled = true);

    void RegisterChanges(TChangeLink *Value);
    void UnRegisterChanges(TChangeLink *Value);
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    TNotifyEvent OnChange;

protected:
    /// Makes the platform list anew (at first use and after a size change). Overrides add their
    /// own set-up around the inherited one.
    virtual void Initialize();
    /// Draws one image; overrides may draw their own way.
    virtual void
    DoDraw(Integer Index, TCanvas *Canvas, Integer X, Integer Y, UINT Style, bool Enabled);
    /// Tells the change links and OnChange (once, after the outermost EndUpdate).
    virtual void Change();
    /// The platform list's creation flags (colour depth and mask).
    UINT ListFlags() const;
    void FreeHandle();

private:
    HIMAGELIST FHandle = nullptr;
    Integer FWidth = 16;
    Integer FHeight = 16;
    Integer FAllocBy = 4;
    TColor FBkColor = clNone;
    TColor FBlendColor = clNone;
    TDrawingStyle FDrawingStyle = dsNormal;
    TImageType FImageType = itImage;
    bool FMasked = true;
    bool FShareImages = false;
    Integer FUpdateCount = 0;
    bool FChanged = false;
    std::vector<TChangeLink *> FLinks;
};

class TDragImageList : public TCustomImageList
{
    FW_CLASS(TDragImageList, TCustomImageList)

public:
    using TCustomImageList::TCustomImageList;
};

class TImageList : public TDragImageList
{
    FW_CLASS(TImageList, TDragImageList)

public:
    using TDragImageList::TDragImageList;
};
