/*
 * Lays out the strip a navigation pane shows above its group buttons, turning the visible links of
 * one group into turned-caption entries below a collapse bar. RebuildItems gathers the entries,
 * CalculateBounds measures them at the minimum height, and GrowBy then hands out extra height and
 * settles which entries stay, so the three have to run in that order. While the pane is expanded
 * there are no entries and the strip merely reserves the active group's minimum height. An
 * existing accessibility helper is synced once rectangles or entries have changed.
 */
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/texts/nav_bar_texts.h"
#include "ui/navbar/views/nav_pane_accessibility.h"
#include "ui/navbar/views/nav_pane_view_info.h"

#include <algorithm>

// The navigation pane's item panel: the items of the active group laid out in rows above the
// group buttons, with the collapse bar's caption.

namespace {

// The width serves as a height in this file, because captions are drawn turned by a quarter. The
// canvas gives its handle back straight after measuring.
Integer ScreenTextWidth(TFont *AFont, const QString &AText)
{
    TqcScreenCanvas *canvas = GetScreenCanvas();
    canvas->SetFont(AFont);
    const Integer width = canvas->GetTextWidth(AText);
    canvas->ReleaseHandle();
    return width;
}

} // namespace

TqxNavBarItemPanelViewInfo::TqxNavBarItemPanelViewInfo(TqxNavBarNavigationPaneViewInfo *AOwnerInfo)
    : TqxNavBarNavigationPaneCustomViewInfo(AOwnerInfo)
    , FFont(std::make_unique<TFont>())
    , FItemFont(std::make_unique<TFont>())
{}

TqxNavBarItemPanelViewInfo::~TqxNavBarItemPanelViewInfo()
{
    ReleasePaneAccessibilityHelper(FAccessibilityHelper);
}

// Created on first request. The layout methods test the field instead of calling this, so laying
// out alone does not create a helper.
TqxNavBarItemPanelAccessibilityHelper *TqxNavBarItemPanelViewInfo::AccessibilityHelper()
{
    if (FAccessibilityHelper == nullptr) {
        FAccessibilityHelper = CreatePaneAccessibilityHelper(
            new TqxNavBarItemPanelAccessibilityHelper(this, OwnerInfo()->AccessibilityRoot()));
    }
    return FAccessibilityHelper;
}

// Reassigned from the header font at each call, so changes made to the returned font are lost at
// the next one. This object keeps ownership.
TFont *TqxNavBarItemPanelViewInfo::GetFont() const
{
    FFont->Assign(OwnerInfo()->HeaderFont());
    return FFont.get();
}

TFont *TqxNavBarItemPanelViewInfo::GetItemFont() const
{
    TqxNavBarViewInfo::ResolveFont(nullptr, OwnerInfo()->DefaultStyle(nbsItem), FItemFont.get());
    return FItemFont.get();
}

QString TqxNavBarItemPanelViewInfo::GetCollapseBarCaption() const
{
    TqxNavBarBase *bar = NavBar();
    if (bar->OptionsView()->ShowActiveGroupCaptionWhenCollapsed()
        && bar->GetActiveGroup() != nullptr) {
        return bar->GetActiveGroup()->Caption();
    }
    return NavBarText(sqxNavigationPaneCollapseBar);
}

// Collapsed, the caption's length decides: a caption 90 pixels long with a scaled margin of 4 at
// both ends needs 98.
Integer TqxNavBarItemPanelViewInfo::GetMinHeight() const
{
    if (Collapsed) {
        return ScreenTextWidth(GetFont(), GetCollapseBarCaption()) + 2 * ScaleValue(4);
    }
    return OwnerInfo()->GetActiveGroupMinHeight();
}

void TqxNavBarItemPanelViewInfo::RebuildItems()
{
    FItems.clear();
    if (!Collapsed || CollapseBarGroup == nullptr) {
        if (FAccessibilityHelper != nullptr) {
            FAccessibilityHelper->SyncItemHelpers();
        }
        return;
    }
    TCustomImageList *images = NavBar()->OptionsImage()->SmallImages();
    for (Integer i = 0; i < CollapseBarGroup->LinkCount(); ++i) {
        TqxNavBarItemLink *link = CollapseBarGroup->Link(i);
        if (link->Item() == nullptr || !link->Item()->Visible()) {
            continue;
        }
        TqxNavBarItemPanelViewInfoItem item;
        // Taken before the push, so it equals the entry's position in the list; with the middle
        // one of three links hidden, the others get 0 and 1.
        item.Index = Count();
        item.Link = link;
        item.ImageList = images;
        item.ImageIndex = link->Item()->SmallImageIndex();
        FItems.push_back(item);
    }
}

// Needs CollapseBarRect set, as it supplies the left and right edges. With ATop 100, a 60 pixel
// caption, indent 3 and image height 16, the caption spans 100 to 166, the image band ends at 182
// and the entry at 186. Without an image the band stays reserved but the last 4 pixels go.
void TqxNavBarItemPanelViewInfo::LayoutItems(Integer ATop)
{
    const TSize image = OwnerInfo()->GetImageSize(false);
    const Integer indent = OwnerInfo()->GetGroupCaptionImageIndent();
    Integer y = ATop;
    for (auto &item : FItems) {
        const QString caption = item.Link->Item()->Caption();
        item.CaptionRect = {CollapseBarRect.Left,
                            y,
                            CollapseBarRect.Right,
                            y + ScreenTextWidth(GetItemFont(), caption) + 2 * indent};
        const TRect band{CollapseBarRect.Left,
                         item.CaptionRect.Bottom,
                         CollapseBarRect.Right,
                         item.CaptionRect.Bottom + image.cy};
        const bool hasImage = item.ImageIndex >= 0;
        item.ImageRect
            = hasImage
                  ? Bounds(band.Left + (band.Width() - image.cx) / 2, band.Top, image.cx, image.cy)
                  : TRect{};
        item.ItemRect = {CollapseBarRect.Left,
                         item.CaptionRect.Top,
                         CollapseBarRect.Right,
                         band.Bottom + (hasImage ? 4 : 0)};
        y = item.ItemRect.Bottom;
    }
}

void TqxNavBarItemPanelViewInfo::CalculateBounds(Integer ALeft, Integer ATop)
{
    Rect = {ALeft, ATop, OwnerInfo()->GetClientWidth() - ALeft, ATop + GetMinHeight()};
    if (Collapsed) {
        // Provisional: the bar fills the strip and the entries overlap it from the top. GrowBy
        // reads their heights and then places both properly.
        CollapseBarRect = Rect;
        LayoutItems(Rect.Top);
    } else {
        CollapseBarRect = {};
    }
    if (FAccessibilityHelper != nullptr) {
        FAccessibilityHelper->SyncItemHelpers();
    }
}

void TqxNavBarItemPanelViewInfo::GrowBy(Integer AHeight)
{
    Rect.Bottom += AHeight;
    if (!Collapsed) {
        return;
    }
    // The collapse bar keeps the height its caption needs; entries that do not fit completely
    // below it are dropped, the rest sit at the bottom of the strip and the collapse bar takes
    // what is left above them.
    const Integer room = Rect.Height() - GetMinHeight();
    // For a strip 300 high with a minimum of 98 the room is 202. Entries of 86, 86 and 82 give 172
    // for two, the third would reach 254, so two stay and the bar gets 128. The loop stops at the
    // first misfit, even if a later entry is shorter, to keep the link order unbroken.
    Integer total = 0;
    Integer fitting = 0;
    for (const auto &item : FItems) {
        if (total + item.ItemRect.Height() > room) {
            break;
        }
        total += item.ItemRect.Height();
        ++fitting;
    }
    // Dropped entries come back only through RebuildItems.
    FItems.resize(std::size_t(fitting));
    const Integer rest = Rect.Height() - total;
    CollapseBarRect = {Rect.Left, Rect.Top, Rect.Right, Rect.Top + rest};
    LayoutItems(Rect.Top + rest);
    if (FAccessibilityHelper != nullptr) {
        FAccessibilityHelper->SyncItemHelpers();
    }
}

// Gives -1 over the collapse bar as well.
Integer TqxNavBarItemPanelViewInfo::GetItemAtPos(TPoint P) const
{
    for (Integer i = 0; i < Count(); ++i) {
        if (PointInRect(FItems[std::size_t(i)].ItemRect, P)) {
            return i;
        }
    }
    return -1;
}
