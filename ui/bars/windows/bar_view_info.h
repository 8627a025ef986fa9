#pragma once

// The layout record of a bar window: the view infos of the item controls it shows, in layout
// order, and one entry per group separator it decided to draw. Painting, hit testing and the
// accessibility objects read the record instead of recomputing the layout.

#include "platform/fw/classes.h"
#include "platform/win/types.h"

#include <vector>

class TCustomqxBarControl;
class TqxBarItemControl;
class TqxBarItemControlViewInfo;

/// One group separator: the control whose link begins the group, its rectangle in the window's
/// client coordinates, and whether it is a vertical bar between controls side by side.
struct TqxBarSeparatorInfo
{
    TqxBarItemControl *ItemControl = nullptr;
    TRect Bounds;
    bool Vertical = false;
};

class TCustomqxBarControlViewInfo : public TObject
{
    FW_CLASS(TCustomqxBarControlViewInfo, TObject)

public:
    /// A window names the class of its record (TCustomqxBarControl::GetViewInfoClass).
    using TConstructorArgs = TCtorArgs<TCustomqxBarControl *>;

    explicit TCustomqxBarControlViewInfo(TCustomqxBarControl *ABarControl)
        : FBarControl(ABarControl)
    {}

    TCustomqxBarControl *BarControl() const { return FBarControl; }
    /// Empties both collections; the view infos belong to their item controls.
    virtual void Clear();
    /// The base only clears; descendants clear and then lay out.
    virtual void Calculate() { Clear(); }

    Integer AddItemControlViewInfo(TqxBarItemControlViewInfo *AViewInfo);
    void RemoveItemControlViewInfo(TqxBarItemControlViewInfo *AViewInfo);
    bool HasItemControlViewInfo(const TqxBarItemControl *AControl) const;
    Integer GetItemControlCount() const { return Integer(FViewInfos.size()); }
    TqxBarItemControlViewInfo *GetItemControlViewInfo(Integer Index) const
    {
        return FViewInfos.at(size_t(Index));
    }

    void AddSeparator(const TRect &ABounds, bool AVertical, TqxBarItemControl *AControl);
    Integer GetSeparatorCount() const { return Integer(FSeparators.size()); }
    void GetSeparatorInfo(Integer Index, TRect &ABounds, bool &AVertical) const;
    const TqxBarSeparatorInfo &Separator(Integer Index) const
    {
        return FSeparators.at(size_t(Index));
    }
    /// The first separator of the control; AIndex is left alone when there is none.
    bool FindSeparatorOfControl(const TqxBarItemControl *AControl, Integer &AIndex) const;

private:
    TCustomqxBarControl *FBarControl;
    std::vector<TqxBarItemControlViewInfo *> FViewInfos;
    std::vector<TqxBarSeparatorInfo> FSeparators;
};

using TqxBarControlViewInfoClass = TClassOf<TCustomqxBarControlViewInfo>;

/// Position of an item control's view info in a list, -1 when absent.
Integer IndexOfItemControlViewInfo(const std::vector<TqxBarItemControlViewInfo *> &AList,
                                   const TqxBarItemControl *AControl);
