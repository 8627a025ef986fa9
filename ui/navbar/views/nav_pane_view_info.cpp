/*
 * Lays out the navigation pane from top to bottom: header, content area or collapsed strip,
 * splitter, group buttons and overflow panel. CreateGroupViewInfos fills FGroupInfos with the
 * content area first, if there is one, and the buttons after it. CalculateGroupBounds then places
 * the parts at their natural heights, and UpdateScrollBar fits them to the client height by
 * stretching or shrinking the content and moving buttons from the end into the overflow panel.
 * Moved buttons wait in FMovedButtons until the next layout puts them back, so the order of these
 * passes matters. Colours, fonts and accessibility objects for the same parts are supplied here
 * too.
 */
#include "ui/navbar/views/nav_pane_view_info.h"

#include "platform/fw/forms/screen.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/texts/nav_bar_texts.h"
#include "ui/navbar/viewinfo/default_style_writer.h"
#include "ui/navbar/views/nav_pane_accessibility.h"

#include <algorithm>

namespace {

// An empty rectangle is returned unmoved, so a part that is not shown keeps its empty rectangle
// when the layout shifts.
TRect OffsetY(const TRect &R, Integer DY)
{
    return R.IsEmpty() ? R : RectOffsetXY(R, 0, DY);
}

Integer ScreenFontHeight(TFont *AFont)
{
    TqcScreenCanvas *canvas = GetScreenCanvas();
    const Integer height = canvas->GetFontHeight(AFont);
    // The screen canvas is shared, so its handle is given back as soon as the font is measured.
    canvas->ReleaseHandle();
    return height;
}

} // namespace

TqxNavPaneColors NavPaneColors()
{
    const TqxOffice11ColorSet &c = Office11Colors();
    // The colours go in by position, so this order has to match the members of TqxNavPaneColors.
    // They are read on each call, and a changed colour set is picked up the next time.
    return {c.Office11NavPaneColor1,
            c.Office11NavPaneColor2,
            c.Office11NavPaneColor3,
            c.Office11NavPaneColor4,
            c.Office11NavPaneColor5,
            c.Office11NavPaneColor6,
            c.Office11NavPaneColor7,
            c.Office11NavPaneColor8,
            c.Office11NavPaneColor9,
            c.Office11NavPaneColor10,
            c.Office11NavPaneColor11,
            c.Office11NavPaneColor12,
            c.Office11NavPaneColor13,
            c.Office11NavPaneColor14};
}

// --- sub-areas ---

TqxNavBarNavigationPaneCustomViewInfo::TqxNavBarNavigationPaneCustomViewInfo(
    TqxNavBarNavigationPaneViewInfo *AOwnerInfo)
    : TqxNavBarCustomViewInfo(AOwnerInfo->Painter())
    , FOwnerInfo(AOwnerInfo)
{}

TqxNavBarOverflowPanelViewInfo::TqxNavBarOverflowPanelViewInfo(
    TqxNavBarNavigationPaneViewInfo *AOwnerInfo)
    : TqxNavBarNavigationPaneCustomViewInfo(AOwnerInfo)
{}

TqxNavBarOverflowPanelViewInfo::~TqxNavBarOverflowPanelViewInfo()
{
    // The pane's destructor takes this object out of the accessibility root before it destroys the
    // panel.
    ReleasePaneAccessibilityHelper(FAccessibilityHelper);
}

TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper *
TqxNavBarOverflowPanelViewInfo::AccessibilityHelper()
{
    // Made on the first request and kept until the panel goes. The pane's constructor asks for it,
    // so the accessibility root must be set by then.
    if (FAccessibilityHelper == nullptr) {
        FAccessibilityHelper = CreatePaneAccessibilityHelper(
            new TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper(
                this, OwnerInfo()->AccessibilityRoot()));
    }
    return FAccessibilityHelper;
}

bool TqxNavBarOverflowPanelViewInfo::IsVisible() const
{
    return NavBar()->OptionsView()->ShowOverflowPanel();
}

Integer TqxNavBarOverflowPanelViewInfo::GetHeight() const
{
    Integer image = GetImageHeight();
    // If the group images share one height, the panel is at least as tall as the tallest image:
    // with 16-pixel panel images and 24-pixel group images it takes 24 plus the addon. With mixed
    // heights it keeps to its own 16.
    if (OwnerInfo()->AllGroupImagesSameHeight()) {
        image = std::max(image, OwnerInfo()->MaxGroupImageSize().cy);
    }
    return GetHeightAddon() + image;
}

Integer TqxNavBarOverflowPanelViewInfo::GetImageWidth() const
{
    return OwnerInfo()->GetImageSize(!NavBar()->OptionsView()->OverflowPanelUseSmallImages()).cx;
}

Integer TqxNavBarOverflowPanelViewInfo::GetImageHeight() const
{
    return OwnerInfo()->GetImageSize(!NavBar()->OptionsView()->OverflowPanelUseSmallImages()).cy;
}

TCustomImageList *TqxNavBarOverflowPanelViewInfo::GetImageList() const
{
    TqxNavBarImageOptions *images = NavBar()->OptionsImage();
    return NavBar()->OptionsView()->OverflowPanelUseSmallImages() ? images->SmallImages()
                                                                  : images->LargeImages();
}

Integer TqxNavBarOverflowPanelViewInfo::GetImageIndex(TqxNavBarGroup *AGroup) const
{
    // Has to follow the same option as GetImageList, since the index counts within the list chosen
    // there.
    return NavBar()->OptionsView()->OverflowPanelUseSmallImages() ? AGroup->SmallImageIndex()
                                                                  : AGroup->LargeImageIndex();
}

// Places the sign at the right end and packs the entries against it from the right. Entries of
// lower index are placed first, and those that do not fit get empty rectangles but stay in FItems,
// so Count may exceed VisibleItemCount.
void TqxNavBarOverflowPanelViewInfo::CalculateBounds(Integer ALeft, Integer ATop)
{
    Rect = {ALeft, ATop, OwnerInfo()->GetClientWidth() - ALeft, ATop + GetHeight()};
    const TRect offsets = GetContentOffsets();
    const TRect content{Rect.Left + offsets.Left,
                        Rect.Top + offsets.Top,
                        Rect.Right - offsets.Right,
                        Rect.Bottom - offsets.Bottom};
    SignRect = {content.Right - GetSignWidth(), content.Top, content.Right, content.Bottom};
    TRect entries = content;
    entries.Right = SignRect.Left - GetSignIndent();
    // A collapsed pane, or one too narrow, leaves no room for entries: the width becomes 0 instead
    // of negative, and so does VisibleItemCount.
    if (OwnerInfo()->IsCollapsed() || entries.Right <= entries.Left) {
        entries.Right = entries.Left;
    }
    const Integer width = GetButtonWidth();
    // With 100 pixels for entries, a button width of 24 and five entries, four are visible.
    VisibleItemCount = width > 0 ? std::min(entries.Width() / width, Count()) : 0;
    // The row ends at the sign: four buttons of 24 start 96 pixels left of entries.Right, and the
    // spare pixels stay on the left.
    Integer x = entries.Right - width * VisibleItemCount;
    for (Integer i = 0; i < Count(); ++i) {
        TqxNavBarOverflowPanelViewInfoItem &item = FItems[std::size_t(i)];
        if (i >= VisibleItemCount) {
            item.ButtonRect = {};
            item.ImageRect = {};
            continue;
        }
        item.ButtonRect = {x, entries.Top, x + width, entries.Bottom};
        const Integer top = entries.Top + (entries.Height() - GetImageHeight()) / 2;
        item.ImageRect = {x + GetImageIndent(),
                          top,
                          x + GetImageIndent() + GetImageWidth(),
                          top + GetImageHeight()};
        x += width;
    }
}

void TqxNavBarOverflowPanelViewInfo::OffsetBy(Integer DY)
{
    Rect = OffsetY(Rect, DY);
    SignRect = OffsetY(SignRect, DY);
    for (auto &item : FItems) {
        item.ButtonRect = OffsetY(item.ButtonRect, DY);
        item.ImageRect = OffsetY(item.ImageRect, DY);
    }
}

void TqxNavBarOverflowPanelViewInfo::AddItem(TqxNavBarGroup *AGroup)
{
    // Groups arrive from the last button upwards, so inserting at the front restores the bar's
    // order: of A, B, C and D, moving two adds D and then C, and the panel holds C, D.
    FItems.insert(FItems.begin(), TqxNavBarOverflowPanelViewInfoItem{AGroup, {}, {}});
}

void TqxNavBarOverflowPanelViewInfo::Clear()
{
    FItems.clear();
    Rect = {};
    SignRect = {};
    VisibleItemCount = 0;
}

Integer TqxNavBarOverflowPanelViewInfo::GetItemAtPos(TPoint P) const
{
    // Goes by the button rectangles of the last CalculateBounds and OffsetBy; -1 means that no
    // entry is under the point.
    for (Integer i = 0; i < Count(); ++i) {
        if (PointInRect(FItems[std::size_t(i)].ButtonRect, P)) {
            return i;
        }
    }
    return -1;
}

// --- group buttons ---

TqxNavBarStyleValues TqxNavBarNavigationPaneGroupViewInfo::GetCaptionValues() const
{
    TqxNavBarStyleValues values = TqxNavBarGroupViewInfo::GetCaptionValues();
    // The style's colours stand only when both are set. If either is clNone, the pair is replaced
    // together with the alpha values and the gradient direction.
    if (values.Color != clNone && values.Color2 != clNone) {
        return values;
    }
    const TqxNavPaneColors colors = NavPaneColors();
    const bool hot = (GetState() & sHot) != 0;
    // The active group counts as checked, and under the pointer it takes the pressed colours, not
    // the plain hot ones.
    if (NavBar()->GetActiveGroup() == Group()) {
        values.Color = hot ? colors.Pressed1 : colors.Checked1;
        values.Color2 = hot ? colors.Pressed2 : colors.Checked2;
    } else {
        values.Color = hot ? colors.Hot1 : colors.Button1;
        values.Color2 = hot ? colors.Hot2 : colors.Button2;
    }
    values.Alpha = 255;
    values.Alpha2 = 255;
    values.GradientMode = gmVertical;
    return values;
}

// --- the pane ---

TqxNavBarNavigationPaneViewInfo::TqxNavBarNavigationPaneViewInfo(
    TqxNavBarPainter *APainter, TOverflowPanelFactory AOverflowPanel)
    : TqxNavBarOffice3ViewInfo(APainter)
    , FOverflowPanel(AOverflowPanel != nullptr
                         ? AOverflowPanel(this)
                         : std::make_unique<TqxNavBarOverflowPanelViewInfo>(this))
    , FItemPanel(std::make_unique<TqxNavBarItemPanelViewInfo>(this))
    , FHeaderFont(std::make_unique<TFont>())
{
    // Held for as long as the objects hang under it: the bar releases its own object before its
    // painter goes.
    FAccessibilityRoot = NavBar()->GetAccessibilityHelper();
    FAccessibilityRoot->AddRef();
    // The order in which assistive clients and the keyboard walk them.
    FAccessibilityRoot->AddChildHelper(FItemPanel->AccessibilityHelper());
    // This object and the header sign's are created by these calls with FAccessibilityRoot as a
    // parameter, which is why the root is set first.
    FAccessibilityRoot->AddChildHelper(ActiveGroupCaptionPanelAccessibilityHelper());
    FAccessibilityRoot->AddChildHelper(HeaderSignAccessibilityHelper());
    FAccessibilityRoot->AddChildHelper(FOverflowPanel->AccessibilityHelper());
}

TqxNavBarNavigationPaneViewInfo::~TqxNavBarNavigationPaneViewInfo()
{
    // The painter drops its layout model without a release call; the reference goes with it.
    ReleaseViewResources();
    // The four objects leave the root while it is still held. After that the pane's two are
    // released, then the panels, and the reference to the root goes last.
    FAccessibilityRoot->RemoveChildHelper(FItemPanel->AccessibilityHelper());
    FAccessibilityRoot->RemoveChildHelper(FActiveGroupCaptionPanelHelper);
    FAccessibilityRoot->RemoveChildHelper(FHeaderSignHelper);
    FAccessibilityRoot->RemoveChildHelper(FOverflowPanel->AccessibilityHelper());
    ReleasePaneAccessibilityHelper(FActiveGroupCaptionPanelHelper);
    ReleasePaneAccessibilityHelper(FHeaderSignHelper);
    // Reset by hand rather than left to member destruction: the overflow panel releases its
    // accessibility object in its destructor, and that must happen before the root is released.
    FItemPanel.reset();
    FOverflowPanel.reset();
    FAccessibilityRoot->Release();
}

TqxNavBarPaneAccessibilityHelper *
TqxNavBarNavigationPaneViewInfo::ActiveGroupCaptionPanelAccessibilityHelper()
{
    if (FActiveGroupCaptionPanelHelper == nullptr) {
        FActiveGroupCaptionPanelHelper = CreatePaneAccessibilityHelper(
            new TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper(
                this, FAccessibilityRoot));
    }
    return FActiveGroupCaptionPanelHelper;
}

TqxNavBarPaneAccessibilityHelper *TqxNavBarNavigationPaneViewInfo::HeaderSignAccessibilityHelper()
{
    if (FHeaderSignHelper == nullptr) {
        FHeaderSignHelper = CreatePaneAccessibilityHelper(
            new TqxNavBarNavigationPaneHeaderSignAccessibilityHelper(this, FAccessibilityRoot));
    }
    return FHeaderSignHelper;
}

void TqxNavBarNavigationPaneViewInfo::CreateViewResources()
{
    FResources.Take();
}

void TqxNavBarNavigationPaneViewInfo::RefreshViewResources()
{
    FResources.Refresh();
}

void TqxNavBarNavigationPaneViewInfo::ReleaseViewResources()
{
    FResources.Release();
}

TRect TqxNavBarNavigationPaneViewInfo::GetGroupBorderOffsets() const
{
    TRect offsets = TqxNavBarOffice3ViewInfo::GetGroupBorderOffsets();
    // With the header off the content is the topmost part, so the frame's width is added above it.
    if (!NavBar()->OptionsView()->ShowHeader()) {
        offsets.Top += GetBorderWidth();
    }
    // ButtonCount falls as buttons move to the overflow panel, so the answer can change in the
    // course of one layout.
    if (ButtonCount() == 0) {
        offsets.Bottom += 1;
    }
    return offsets;
}

bool TqxNavBarNavigationPaneViewInfo::IsCollapsed() const
{
    return NavBar()->OptionsBehavior()->NavigationPane()->Collapsed();
}

TFont *TqxNavBarNavigationPaneViewInfo::HeaderFont() const
{
    // Resolved again on every call into the one font object owned here. The returned pointer stays
    // the same while its contents may change with the next call, so callers must not delete it.
    TqxNavBarViewInfo::ResolveFont(BarCustomStyle(nbcsNavigationPaneHeader),
                                   DefaultStyle(nbsNavigationPaneHeader),
                                   FHeaderFont.get());
    return FHeaderFont.get();
}

TColor TqxNavBarNavigationPaneViewInfo::HeaderFontColor() const
{
    const TColor color = ResolveFontColor(BarCustomStyle(nbcsNavigationPaneHeader),
                                          DefaultStyle(nbsNavigationPaneHeader));
    // clNone means that neither style settles the colour, and the view's own header colour steps
    // in.
    return color == clNone ? GetNavigationPaneHeaderFontColor() : color;
}

TqxNavBarGroupViewInfo *TqxNavBarNavigationPaneViewInfo::ContentArea() const
{
    // Relies on CreateGroupViewInfos adding the content area before any button. A collapsed pane
    // has none, so callers must expect null.
    return FHasContentArea && !FGroupInfos.empty() ? FGroupInfos.front().get() : nullptr;
}

TqxNavBarGroupViewInfo *TqxNavBarNavigationPaneViewInfo::GetActiveGroupButton() const
{
    TqxNavBarGroup *active = NavBar()->GetActiveGroup();
    // Starts past the content area, which belongs to the same group. Null means that the active
    // group has no button in the pane, for instance because it moved to the overflow panel.
    for (Integer i = FirstButtonIndex(); i < GetGroupViewInfoCount(); ++i) {
        if (GetGroupViewInfo(i)->Group() == active) {
            return GetGroupViewInfo(i);
        }
    }
    return nullptr;
}

Integer TqxNavBarNavigationPaneViewInfo::GetNavigationPaneCollapsedWidth() const
{
    // The sizes are cached in members, so this const method has to cast to fill them. The call
    // returns at once if they are still valid.
    const_cast<TqxNavBarNavigationPaneViewInfo *>(this)->CalculateMaxImageSize();
    const TRect content = FOverflowPanel->GetContentOffsets();
    const TRect signOffsets = GetHeaderSignOffsets();
    const Integer images = 2 * GetGroupCaptionImageIndent() + FMaxImageSize.cx;
    const Integer overflow = FOverflowPanel->GetSignWidth() + content.Left + content.Right;
    const Integer sign = GetGroupCaptionSignSize().cx + signOffsets.Left + signOffsets.Right;
    // The widest of the three parts decides. With a 24-pixel image, indents of 4 and an origin of
    // 1, images gives 32 and, if the others are smaller, the pane is 34 wide.
    return 2 * GetGroupsOrigin().X + std::max({images, overflow, sign});
}

Integer TqxNavBarNavigationPaneViewInfo::GetHeaderHeight() const
{
    if (!NavBar()->OptionsView()->ShowHeader()) {
        return 0;
    }
    // Text and sign share one row, so the taller one counts: a 13-pixel font beside an 8-pixel
    // sign gives 13 plus the addon.
    return GetNavigationPaneHeaderHeightAddon()
           + std::max(ScreenFontHeight(HeaderFont()), GetGroupCaptionSignSize().cy);
}

Integer TqxNavBarNavigationPaneViewInfo::GetSplitterHeight() const
{
    // The splitter comes and goes with the overflow panel; at height 0 it takes no room in the
    // sums of UpdateScrollBar.
    return FOverflowPanel->IsVisible() ? 7 : 0;
}

TqxNavBarStyleValues TqxNavBarNavigationPaneViewInfo::GetScrollButtonValues(bool ATop) const
{
    TqxNavBarStyleValues values = TqxNavBarOffice3ViewInfo::GetScrollButtonValues(ATop);
    if (values.Color != clNone && values.Color2 != clNone) {
        return values;
    }
    const TqxNavPaneColors colors = NavPaneColors();
    const TqxNavBarObjectStates state = GetScrollButtonState(ATop);
    // Several state bits may be set at once, so the order ranks them: pressed before active before
    // hot. Active uses the pressed pair with its two colours swapped.
    if ((state & sPressed) != 0) {
        values.Color = colors.Checked1;
        values.Color2 = colors.Checked2;
    } else if ((state & sActive) != 0) {
        values.Color = colors.Checked2;
        values.Color2 = colors.Checked1;
    } else if ((state & sHot) != 0) {
        values.Color = colors.Hot1;
        values.Color2 = colors.Hot2;
    } else {
        values.Color = colors.Button1;
        values.Color2 = colors.Button2;
    }
    values.Alpha = 255;
    values.Alpha2 = 255;
    values.GradientMode = gmVertical;
    return values;
}

void TqxNavBarNavigationPaneViewInfo::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    TqxNavBarDefaultStyleWriter style(AStyle, NavBar()->GetDefaultStyles());
    // True means that the style was one of the pane's own and is already filled in.
    if (style.AssignNavigationPaneStyle()) {
        return;
    }
    switch (AStyle->Index()) {
    case nbsBackground:
    case nbsGroupBackground:
        style.Reset(clWindow);
        break;
    case nbsGroupHeaderActive:
    case nbsGroupHeaderHotTracked:
    case nbsGroupHeaderPressed:
    case nbsItemHotTracked:
    case nbsItemPressed:
        // The base view copies these from the group header and the item.
        TqxNavBarViewInfo::AssignDefaultStyle(AStyle);
        if (IsButtonFaceWhite()) {
            style.SetFontColor(clHighlightText);
        }
        break;
    case nbsItem:
    case nbsItemDisabled:
        style.AssignItem(clWindowText, clGrayText);
        break;
    default:
        TqxNavBarViewInfo::AssignDefaultStyle(AStyle);
        break;
    }
}

// --- layout ---

void TqxNavBarNavigationPaneViewInfo::CreateGroupViewInfos()
{
    // These buttons belong to the previous set of groups; left here, RestoreButtons would append
    // them to the new one.
    FMovedButtons.clear();
    FMaxImageSizeCalculated = false;
    TqxNavBarBase *bar = NavBar();
    auto add = [this](TqxNavBarGroup *AGroup, bool AItemsShown, bool ACaptionShown) {
        FGroupInfos.push_back(
            Painter()->CreateGroupViewInfo(this, AGroup, AItemsShown, ACaptionShown));
        FGroupInfos.back()->CreateInfo();
    };
    TqxNavBarGroup *active = bar->GetActiveGroup();
    FHasContentArea = !IsCollapsed() && active != nullptr && active->Visible();
    // An active group that is visible gets two entries in an expanded pane: the content area here,
    // with links and no caption, and a button below, with caption and no links.
    if (FHasContentArea) {
        add(active, true, false);
    }
    // The buttons are also needed when captions are off but the overflow panel is shown, because
    // UpdateScrollBar fills the panel from them.
    if (FOverflowPanel->IsVisible() || bar->OptionsView()->ShowGroupCaptions()) {
        for (Integer i = 0; i < bar->Groups()->Count(); ++i) {
            if (bar->Groups()->Items(i)->Visible()) {
                add(bar->Groups()->Items(i), false, true);
            }
        }
    }
    // The active group's button is the pane's own object: a focus left on the group's caption
    // goes over to it.
    if (active != nullptr && bar->FocusedObject() != nullptr
        && bar->FocusedObject() == active->GetCaptionPanelAccessibilityHelper()) {
        bar->SetFocusedAccessibleObject(ActiveGroupCaptionPanelAccessibilityHelper());
    }
}

void TqxNavBarNavigationPaneViewInfo::RestoreButtons()
{
    // FMovedButtons is kept in bar order and was taken from the end, so appending it brings back
    // the full sequence.
    for (auto &button : FMovedButtons) {
        FGroupInfos.push_back(std::move(button));
    }
    FMovedButtons.clear();
}

void TqxNavBarNavigationPaneViewInfo::MoveGroupsToOverflowPanel(Integer ACount)
{
    // ACount is the total the panel should hold, not the number to add: with one entry present and
    // ACount 3, two more move. The loop ends early when the buttons run out, and the content area
    // is not moved.
    while (FOverflowPanel->IsVisible() && FOverflowPanel->Count() < ACount && ButtonCount() > 0) {
        // Taken from the back and put at the front, which keeps FMovedButtons in bar order. The
        // info stays alive there, though the pane no longer lays it out as a button.
        FMovedButtons.insert(FMovedButtons.begin(), std::move(FGroupInfos.back()));
        FGroupInfos.pop_back();
        FOverflowPanel->AddItem(FMovedButtons.front()->Group());
    }
}

// Measures every group of the bar, hidden ones included, with a short-lived view info each. The
// result is kept until CreateGroupViewInfos or CalculateGroupBounds clears the flag.
void TqxNavBarNavigationPaneViewInfo::CalculateMaxImageSize()
{
    if (FMaxImageSizeCalculated) {
        return;
    }
    FMaxImageSize = {FOverflowPanel->GetImageWidth(), FOverflowPanel->GetImageHeight()};
    FSameImageHeight = true;
    Integer firstHeight = -1;
    TqxNavBarGroups *groups = NavBar()->Groups();
    for (Integer i = 0; i < groups->Count(); ++i) {
        const std::unique_ptr<TqxNavBarGroupViewInfo> info
            = Painter()->CreateGroupViewInfo(this, groups->Items(i), false, true);
        const TSize size{info->GetImageWidth(), info->GetImageHeight()};
        if (firstHeight == -1) {
            // The first group sets the height the others are compared with: 24, 24 keeps the flag
            // true and 24, 16 clears it. The panel's own image size takes no part, and a bar
            // without groups leaves it true.
            firstHeight = size.cy;
        } else if (size.cy != firstHeight) {
            FSameImageHeight = false;
        }
        FMaxImageSize.cx = std::max(FMaxImageSize.cx, size.cx);
        FMaxImageSize.cy = std::max(FMaxImageSize.cy, size.cy);
    }
    FMaxImageSizeCalculated = true;
}

void TqxNavBarNavigationPaneViewInfo::CalculateHeaderBounds(Integer X, Integer &Y)
{
    HeaderSignRect = {};
    if (!NavBar()->OptionsView()->ShowHeader()) {
        // A hidden header keeps an empty strip at Y, so HeaderRect.Bottom is still a valid start
        // for the parts below. Y stays put and no group spacing is added.
        HeaderRect = {X, Y, GetClientWidth() - X, Y};
        HeaderTextRect = {};
        return;
    }
    HeaderRect = {X, Y, GetClientWidth() - X, Y + GetHeaderHeight()};
    const TRect textOffsets = GetHeaderTextOffsets();
    HeaderTextRect = {HeaderRect.Left + textOffsets.Left,
                      HeaderRect.Top + textOffsets.Top,
                      HeaderRect.Right - textOffsets.Right,
                      HeaderRect.Bottom - textOffsets.Bottom};
    if (NavBar()->OptionsBehavior()->NavigationPane()->Collapsible()) {
        const TRect margins = GetHeaderSignOffsets();
        const TSize size = GetGroupCaptionSignSize();
        // With the text area ending at 196, margins of 4 and a sign 10 wide, the sign runs from
        // 182 to 192 and the text is cut to end at 178.
        const Integer right = HeaderTextRect.Right - margins.Right;
        const Integer top = HeaderTextRect.Top + (HeaderTextRect.Height() - size.cy) / 2;
        HeaderSignRect = {right - size.cx, top, right, top + size.cy};
        HeaderTextRect.Right = HeaderSignRect.Left - margins.Left;
    }
    Y = HeaderRect.Bottom + GetSpaceBetweenGroups();
}

void TqxNavBarNavigationPaneViewInfo::CalculateSplitterBounds(Integer X, Integer &Y)
{
    // Y is left alone here, so without a splitter the buttons follow the content directly.
    if (!FOverflowPanel->IsVisible()) {
        SplitterRect = {};
        return;
    }
    SplitterRect = {X, Y, GetClientWidth() - X, Y + GetSplitterHeight()};
    Y = SplitterRect.Bottom + GetSpaceBetweenGroups();
}

Integer TqxNavBarNavigationPaneViewInfo::GetSizeGripSize() const
{
    return NavBar()->IsPopupInnerBar() ? 15 : 0;
}

void TqxNavBarNavigationPaneViewInfo::CalculateSizeGripBounds()
{
    const Integer size = GetSizeGripSize();
    // Tied to the corner of the client area and not to the parts above it, so it can be worked out
    // after the rest of the layout.
    SizeGripRect = size > 0 ? TRect{GetClientWidth() - size,
                                    GetClientHeight() - size,
                                    GetClientWidth(),
                                    GetClientHeight()}
                            : TRect{};
}

Integer TqxNavBarNavigationPaneViewInfo::ItemPanelMinHeight() const
{
    return FItemPanel->GetMinHeight();
}

// First pass: starts from the complete set of buttons and places everything at its natural height,
// without regard to the client height. UpdateScrollBar corrects that afterwards.
void TqxNavBarNavigationPaneViewInfo::CalculateGroupBounds(Integer X, Integer Y)
{
    TqxNavBarBase *bar = NavBar();
    RestoreButtons();
    FMaxImageSizeCalculated = false;
    // MoveGroupsToOverflowPanel counts the entries already present, so the old ones have to go or
    // too few buttons would move.
    FOverflowPanel->Clear();
    // With captions off nothing moves yet; UpdateScrollBar does it later.
    MoveGroupsToOverflowPanel(
        bar->OptionsView()->ShowGroupCaptions() ? bar->GetNavigationPaneOverflowGroupCount() : 0);
    FItemPanel->GroupInfo = ContentArea();
    FItemPanel->Collapsed = IsCollapsed();
    FItemPanel->CollapseBarGroup = bar->GetActiveGroup();
    // Comes after the three assignments above, since the items are rebuilt for the group and the
    // state just set.
    FItemPanel->RebuildItems();

    CalculateMaxImageSize();
    CalculateHeaderBounds(X, Y);
    if (TqxNavBarGroupViewInfo *content = ContentArea(); content != nullptr && !IsCollapsed()) {
        // A copy, because CalculateBounds moves its argument on. The next part starts from
        // FItemPanel->Rect.Bottom, whichever branch was taken.
        Integer y = Y;
        content->CalculateBounds(X, y);
        FItemPanel->Rect = content->Bounds;
        FItemPanel->CollapseBarRect = {};
    } else {
        FItemPanel->CalculateBounds(X, Y);
    }
    Y = FItemPanel->Rect.Bottom;
    CalculateSplitterBounds(X, Y);
    for (Integer i = FirstButtonIndex(); i < GetGroupViewInfoCount(); ++i) {
        // Each call moves Y down to where the next button starts.
        GetGroupViewInfo(i)->CalculateBounds(X, Y);
    }
}

// Second pass: spreads the difference between the natural and the client height. free is what the
// content gains, or loses if negative, and the parts below it shift by the same amount.
void TqxNavBarNavigationPaneViewInfo::UpdateScrollBar()
{
    TqxNavBarBase *bar = NavBar();
    const bool overflowShown = FOverflowPanel->IsVisible();
    const Integer overflowHeight = overflowShown ? FOverflowPanel->GetHeight() : 0;
    const Integer lastBottom = FGroupInfos.empty() ? HeaderRect.Bottom + ItemPanelMinHeight()
                                                   : FGroupInfos.back()->Bounds.Bottom;
    // The splitter lies above the buttons, so the last button's bottom already includes it; it is
    // subtracted only when there are no buttons.
    Integer free = GetClientHeight() - overflowHeight
                   - (ButtonCount() == 0 ? GetSplitterHeight() : 0) - lastBottom;
    // The change that would bring the content to its minimum height. Content of 350 with a minimum
    // of 100 gives -250, the most it may shrink before buttons have to move.
    const Integer room = ItemPanelMinHeight() - FItemPanel->Rect.Height();
    Integer shortfall = 0;
    if (free < room) {
        shortfall = room - free;
        free = room;
    }
    if (overflowShown) {
        Integer target = bar->GetNavigationPaneOverflowGroupCount();
        if (!bar->OptionsView()->ShowGroupCaptions()) {
            target = GetGroupViewInfoCount() - 1;
        } else {
            // Each button moved pays off its height. With free at -280 and room at -250 the
            // shortfall is 30; one button of 32 leaves -2.
            for (Integer i = ButtonCount() - 1; i >= 0 && shortfall > 0; --i) {
                shortfall -= Button(i)->Bounds.Height();
                ++target;
            }
        }
        // Hands the overshoot back to the content: from -250 and a shortfall of -2, free becomes
        // -248, so content of 350 ends at 102. A shortfall that the buttons could not cover is
        // taken from the content instead.
        free -= shortfall;
        MoveGroupsToOverflowPanel(target);
        // Placed as if nothing had shifted yet; OffsetBy below moves the panel by free along with
        // the buttons and the splitter.
        const Integer top = ButtonCount() == 0 || !bar->OptionsView()->ShowGroupCaptions()
                                ? SplitterRect.Bottom
                                : FGroupInfos.back()->Bounds.Bottom;
        FOverflowPanel->CalculateBounds(SplitterRect.Left, top);
    }
    if (TqxNavBarGroupViewInfo *content = ContentArea()) {
        content->StretchBy(0, free);
    }
    // Content area and item panel describe the same space, so both must change by the same amount.
    FItemPanel->GrowBy(free);
    for (Integer i = FirstButtonIndex(); i < GetGroupViewInfoCount(); ++i) {
        GetGroupViewInfo(i)->OffsetBy(0, free);
    }
    SplitterRect = OffsetY(SplitterRect, free);
    if (overflowShown) {
        FOverflowPanel->OffsetBy(free);
    }
    CalculateScrollButtonsBounds();
    CalculateSizeGripBounds();
    // Runs at the end because the moves above decide which entries the panel holds.
    FOverflowPanel->AccessibilityHelper()->SyncItemHelpers();
}

bool TqxNavBarNavigationPaneViewInfo::ExecuteViewAccel(QChar C)
{
    TqxNavBarBase *bar = NavBar();
    if (FOverflowPanel->IsVisible() && !IsCollapsed()) {
        // Goes through all the panel's entries, including those with no room for a button, so
        // their keys still work. Panel groups come before links, and the first match ends the
        // search.
        for (Integer i = 0; i < FOverflowPanel->Count(); ++i) {
            TqxNavBarGroup *group = FOverflowPanel->Items(i).Group;
            if (IsAccelChar(C, group->Caption())) {
                bar->DoGroupMouseUp(group);
                return true;
            }
        }
    }
    for (Integer i = 0; i < FItemPanel->Count(); ++i) {
        TqxNavBarItemLink *link = FItemPanel->Items(i).Link;
        // A link without an item has no caption to test, so the null check must stay in front.
        if (link->Item() != nullptr && link->CanSelect()
            && IsAccelChar(C, link->Item()->Caption())) {
            bar->DoLinkMouseUp(link);
            return true;
        }
    }
    return false;
}
