/*
 * Keeps a bar window's layout record as two plain lists, filled entry by entry during layout and
 * read back by index or by control. Clear empties both together, so a new layout starts from
 * nothing. The lists hold bare pointers and delete none of them, so an entry must be taken out
 * before the object behind it goes.
 */
#include "ui/bars/windows/bar_view_info.h"

#include "ui/bars/windows/item_view_info.h"

#include <algorithm>

void TCustomqxBarControlViewInfo::Clear()
{
    FViewInfos.clear();
    FSeparators.clear();
}

// The first entry added gets 0. Duplicates are not looked for: an entry added twice takes two
// places.
Integer TCustomqxBarControlViewInfo::AddItemControlViewInfo(TqxBarItemControlViewInfo *AViewInfo)
{
    FViewInfos.push_back(AViewInfo);
    return Integer(FViewInfos.size()) - 1;
}

// Takes out the first match and ignores an absent one. Later entries move down by one, so indices
// held from before no longer fit.
void TCustomqxBarControlViewInfo::RemoveItemControlViewInfo(TqxBarItemControlViewInfo *AViewInfo)
{
    auto it = std::find(FViewInfos.begin(), FViewInfos.end(), AViewInfo);
    if (it != FViewInfos.end()) {
        FViewInfos.erase(it);
    }
}

bool TCustomqxBarControlViewInfo::HasItemControlViewInfo(const TqxBarItemControl *AControl) const
{
    return IndexOfItemControlViewInfo(FViewInfos, AControl) >= 0;
}

void TCustomqxBarControlViewInfo::AddSeparator(const TRect &ABounds,
                                               bool AVertical,
                                               TqxBarItemControl *AControl)
{
    FSeparators.push_back(TqxBarSeparatorInfo{AControl, ABounds, AVertical});
}

void TCustomqxBarControlViewInfo::GetSeparatorInfo(Integer Index,
                                                   TRect &ABounds,
                                                   bool &AVertical) const
{
    // at() throws for a bad index; a negative one becomes a huge size_t and is caught as well.
    const TqxBarSeparatorInfo &info = FSeparators.at(size_t(Index));
    ABounds = info.Bounds;
    AVertical = info.Vertical;
}

bool TCustomqxBarControlViewInfo::FindSeparatorOfControl(const TqxBarItemControl *AControl,
                                                         Integer &AIndex) const
{
    for (size_t i = 0; i < FSeparators.size(); ++i) {
        if (FSeparators[i].ItemControl == AControl) {
            AIndex = Integer(i);
            return true;
        }
    }
    return false;
}

Integer IndexOfItemControlViewInfo(const std::vector<TqxBarItemControlViewInfo *> &AList,
                                   const TqxBarItemControl *AControl)
{
    for (size_t i = 0; i < AList.size(); ++i) {
        if (AList[i] != nullptr && AList[i]->Control() == AControl) {
            return Integer(i);
        }
    }
    return -1;
}
