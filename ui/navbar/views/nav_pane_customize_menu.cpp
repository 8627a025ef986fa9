// The navigation pane's customize menu: the commands that show more or fewer group buttons, the
// groups to show or hide, and the groups that did not fit, each item drawn by the pane's painter
// in the pane's colours with the group's image or one of the menu's own.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/menus/menus.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/text.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/painters/element_painters.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/texts/nav_bar_texts.h"
#include "ui/navbar/views/nav_pane_controller.h"
#include "ui/navbar/views/nav_pane_painter.h"
#include "ui/navbar/views/nav_pane_view_info.h"

#include <algorithm>

namespace {

TCustomImageList *SmallImagesOf(TqxNavBarBase *ABar)
{
    return ABar->OptionsImage()->SmallImages();
}

Integer SmallImageCount(TqxNavBarBase *ABar)
{
    TCustomImageList *images = SmallImagesOf(ABar);
    // This count also splits the menu's image numbers: those below it are images in the bar's
    // list, those from it upwards belong to the menu's own list. Without a bar list it is 0 and
    // every number from 0 up is the menu's.
    return images != nullptr ? images->Count() : 0;
}

/// The picture stretched, keeping its aspect, into a square centred on a bitmap of the list's
/// size and background.
TOwnedPtr<TBitmap> ListPicture(TBitmap *APicture, Integer AWidth, Integer AHeight, TColor ABack)
{
    TOwnedPtr<TBitmap> bitmap(new TBitmap);
    bitmap->SetSize(AWidth, AHeight);
    bitmap->Canvas()->Brush()->SetColor(ABack);
    bitmap->Canvas()->FillRect(TRect{0, 0, AWidth, AHeight});
    // A missing or empty picture leaves a plain background bitmap, so the image still takes its
    // place in the list and later ones keep their numbers.
    if (APicture != nullptr && APicture->Width() > 0 && APicture->Height() > 0) {
        // For a 24 by 16 image the side is 16, left is 4 and top is 0, so the square sits centred
        // with 4 pixels free on either side.
        const Integer side = std::min(AWidth, AHeight);
        const Integer left = (AWidth - side) / 2;
        const Integer top = (AHeight - side) / 2;
        bitmap->Canvas()->StretchDraw(TRect{left, top, left + side, top + side}, APicture);
    }
    return bitmap;
}

TqxNavBarStyleValues Values(TColor AColor1, TColor AColor2, TqxBarStyleGradientMode AMode)
{
    TqxNavBarStyleValues values;
    values.Color = AColor1;
    values.Color2 = AColor2;
    values.GradientMode = AMode;
    return values;
}

} // namespace

// --- the controller's side: the menu ---

void TqxNavBarNavigationPaneController::BuildCustomizeMenuImages()
{
    TCustomImageList *small = SmallImagesOf(NavBar());
    FCustomizeMenuImages = std::make_unique<TImageList>(nullptr);
    // The menu's images take the size of the bar's small ones so that both kinds fit the same
    // column; without a bar list the image list keeps its default size.
    if (small != nullptr) {
        FCustomizeMenuImages->SetSize(small->Width(), small->Height());
    }
    // clNone is no colour to paint with, so a definite one replaces it. The same value fills the
    // bitmaps and serves as the mask below, which makes the area around each picture transparent.
    const TColor back = FCustomizeMenuImages->BkColor() == clNone ? TColor(0xFF00FF)
                                                                  : FCustomizeMenuImages->BkColor();
    // The order fixes the numbers: up arrow 0, down arrow 1, default group image 2.
    // BuildCustomizeMenu relies on it when it adds 0, 1 or 2 to the bar's image count.
    for (TqxNavPaneBitmapKind kind : {npbArrowUp, npbArrowDown, npbDefaultSmall}) {
        TOwnedPtr<TBitmap> picture = ListPicture(NavBarNavPaneBitmap(kind),
                                                 FCustomizeMenuImages->Width(),
                                                 FCustomizeMenuImages->Height(),
                                                 back);
        FCustomizeMenuImages->AddMasked(picture.get(), back);
    }
}

void TqxNavBarNavigationPaneController::BuildCustomizeMenu()
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarNavigationPaneViewInfo *info = PaneViewInfo();
    // The menu object is kept between showings; its items and images are rebuilt each time, so
    // captions, ticks and enabled states match the bar at that moment.
    if (FCustomizeMenu == nullptr) {
        FCustomizeMenu = std::make_unique<TPopupMenu>(nullptr);
    }
    BuildCustomizeMenuImages();
    TMenuItem *root = FCustomizeMenu->Items();
    root->Clear();
    // BuildCustomizeMenuImages has just replaced the list, so the menu must be given the new
    // pointer.
    FCustomizeMenu->SetImages(FCustomizeMenuImages.get());
    const Integer own = SmallImageCount(bar);
    auto add = [this](TMenuItem *AParent, const QString &ACaption, TNotifyEvent AClick) {
        auto *item = new TMenuItem(AParent);
        item->SetCaption(ACaption);
        item->OnDrawItem
            = TMenuDrawItemEvent(this, &TqxNavBarNavigationPaneController::CustomizeMenuDrawItem);
        // The caption has to be set before this test, since a line is recognised by its "-"
        // caption. Separators are drawn by the pane but get neither the measuring nor the click
        // handler.
        if (!item->IsLine()) {
            item->OnMeasureItem = TMenuMeasureItemEvent(
                this, &TqxNavBarNavigationPaneController::CustomizeMenuMeasureItem);
            item->OnClick = AClick;
        }
        AParent->Add(item);
        return item;
    };
    // A group's own small image when the list holds it, else the menu's default one.
    auto groupImage = [bar, own](TqxNavBarGroup *AGroup) {
        // With 10 images in the bar's list, index 3 stays 3, while -1 or 15 becomes 12, the menu's
        // default image.
        const Integer index = AGroup->SmallImageIndex();
        return index >= 0 && index < SmallImageCount(bar) ? index : own + 2;
    };
    TMenuItem *more = add(root,
                          NavBarText(sqxNavBarOffice11ShowMoreButtons),
                          TNotifyEvent(this, &TqxNavBarNavigationPaneController::MoreButtonsClick));
    // The click handlers do not test whether a change is possible; disabling the item here does
    // that for them.
    more->SetEnabled(bar->CanIncNavigationPaneVisibleGroups());
    more->SetImageIndex(own);
    TMenuItem *fewer
        = add(root,
              NavBarText(sqxNavBarOffice11ShowFewerButtons),
              TNotifyEvent(this, &TqxNavBarNavigationPaneController::FewerButtonsClick));
    fewer->SetEnabled(bar->CanDecNavigationPaneVisibleGroups());
    fewer->SetImageIndex(own + 1);
    // Without customizing, the whole submenu of groups is left out, while the other commands stay.
    if (bar->OptionsBehavior()->NavigationPane()->AllowCustomizing) {
        TMenuItem *customize = add(root, NavBarText(sqxNavBarOffice11AddRemoveButtons), {});
        customize->SetEnabled(bar->Groups()->Count() > 0);
        for (Integer i = 0; i < bar->Groups()->Count(); ++i) {
            TqxNavBarGroup *group = bar->Groups()->Items(i);
            if (!group->VisibleForCustomization()) {
                continue;
            }
            TMenuItem *item
                = add(customize,
                      group->Caption(),
                      TNotifyEvent(this, &TqxNavBarNavigationPaneController::GroupVisibilityClick));
            // The item flips its own tick when clicked, and GroupVisibilityClick copies that tick
            // to the group's visibility.
            item->SetAutoCheck(true);
            item->SetChecked(group->Visible());
            item->SetImageIndex(groupImage(group));
            // The tag is the index among all the bar's groups, not the place in the submenu: if
            // group 1 of three is skipped, the two items carry 0 and 2.
            item->SetTag(i);
        }
    }
    add(root, QStringLiteral("-"), {});
    TqxNavBarOverflowPanelViewInfo *overflow = info->OverflowPanel();
    // Items before VisibleItemCount have a button in the overflow panel; only the rest are listed.
    // With 5 items and 3 visible, these are items 3 and 4.
    for (Integer i = overflow->VisibleItemCount; i < overflow->Count(); ++i) {
        TqxNavBarGroup *group = overflow->Items(i).Group;
        TMenuItem *item
            = add(root,
                  group->Caption(),
                  TNotifyEvent(this, &TqxNavBarNavigationPaneController::OverflowGroupClick));
        item->SetChecked(group == bar->GetActiveGroup());
        item->SetImageIndex(groupImage(group));
        // The position in the overflow panel differs from the group's index, and
        // OverflowGroupClick looks the group up by the latter.
        item->SetTag(group->GetIndex());
    }
}

void TqxNavBarNavigationPaneController::CustomizeMenuDrawItem(TObject *Sender,
                                                              TCanvas *ACanvas,
                                                              const TRect &R,
                                                              bool ASelected)
{
    auto *item = dynamic_cast<TMenuItem *>(Sender);
    auto *painter = dynamic_cast<TqxNavBarNavigationPanePainter *>(NavBar()->Painter());
    if (item == nullptr || painter == nullptr) {
        return;
    }
    // The item's state is packed into independent bits, so one item can be selected, checked and
    // disabled at once.
    const Integer flags = (ASelected ? nmiSelected : 0) | (item->Checked() ? nmiChecked : 0)
                          | (item->Enabled() ? 0 : nmiDisabled);
    painter->DrawCustomizeMenuItem(
        ACanvas, R, flags, item->Caption(), item->ImageIndex(), FCustomizeMenuImages.get());
}

void TqxNavBarNavigationPaneController::CustomizeMenuMeasureItem(TObject *,
                                                                 TCanvas *,
                                                                 Integer &,
                                                                 Integer &AHeight)
{
    TCustomImageList *small = SmallImagesOf(NavBar());
    // The height comes from the bar's images, else the menu's own, else 16.
    const Integer imageHeight = small != nullptr                  ? small->Height()
                                : FCustomizeMenuImages != nullptr ? FCustomizeMenuImages->Height()
                                                                  : 16;
    // The indent is added above and below: an indent of 3 and a 16 pixel image give a row of 22.
    // The width is left as it came in.
    AHeight = 2 * PaneViewInfo()->OverflowPanel()->GetMenuImageIndent() + imageHeight;
}

// --- the painter's side: one item ---

void TqxNavBarNavigationPanePainter::DrawCustomizeMenuItem(TCanvas *ACanvas,
                                                           const TRect &R,
                                                           Integer AFlags,
                                                           const QString &ACaption,
                                                           Integer AImageIndex,
                                                           TCustomImageList *AMenuImages)
{
    TqcCanvas canvas(ACanvas);
    TqxNavBarOverflowPanelViewInfo *overflow = PaneViewInfo()->OverflowPanel();
    const TqxNavPaneColors colors = NavPaneColors();
    const Integer imageWidth = CustomizeMenuImageWidth(AMenuImages);
    const Integer indent = overflow->GetMenuImageIndent();
    // Painting goes from back to front: the row's background, the image column, the highlight, the
    // image and last the caption. Changing the order would cover earlier layers.
    canvas.FillRectWithColor(R, clMenu);
    // With R.Left at 0, an indent of 3 and images 16 wide, the column ends at 22.
    TRect column{R.Left, R.Top, R.Left + 2 * indent + imageWidth, R.Bottom};
    GetBackgroundPainter().DrawBackground(
        &canvas, column, false, clNone, Values(colors.Button1, colors.Button2, gmHorizontal));
    if (ACaption == QStringLiteral("-")) {
        // The separator's line begins half a column width past the column, at 33 for a column of
        // 22, and runs to the row's right edge. Nothing else is drawn for it.
        const Integer y = (R.Top + R.Bottom) / 2;
        canvas.GetPen()->SetStyle(psSolid);
        canvas.GetPen()->SetWidth(1);
        canvas.GetPen()->SetColor(MixWithBlack(colors.Button2, 80));
        canvas.MovePenTo(column.Right + column.Width() / 2, y);
        canvas.DrawLineTo(R.Right, y);
        return;
    }
    // One pixel less on each side keeps the frame of a checked item inside the column.
    column = {column.Left + 1, column.Top + 1, column.Right - 1, column.Bottom - 1};
    const bool selected = (AFlags & nmiSelected) != 0;
    const bool checked = (AFlags & nmiChecked) != 0;
    const bool disabled = (AFlags & nmiDisabled) != 0;
    const TqxNavBarCustomButtonPainter &button = GetButtonPainter();
    // Selection covers the whole row, so the mark of a checked item is drawn after it, on top. A
    // checked item that is not selected gets only the column marked.
    if (selected) {
        button.DrawButton(
            &canvas, R, Values(colors.Hot1, colors.Hot2, gmVertical), colors.Border, 0);
        if (checked) {
            button.DrawButton(&canvas,
                              column,
                              Values(colors.Checked1, colors.Checked2, gmVertical),
                              colors.Border,
                              0);
        }
    } else if (checked) {
        button.DrawButton(
            &canvas, column, Values(colors.Hot1, colors.Hot1, gmVertical), colors.Border, 0);
    }
    // The column has already lost one pixel per side, so one less is taken here. With an indent of
    // 3 and a row of 22, the image runs from 3 to 19, exactly 16 pixels.
    const Integer inset = indent - 1;
    const TRect imageRect{
        column.Left + inset, column.Top + inset, column.Right - inset, column.Bottom - inset};
    DrawCustomizeMenuImage(&canvas, imageRect, AImageIndex, AMenuImages, !disabled);
    TRect text{
        R.Left + 2 * indent + imageWidth + overflow->GetMenuTextIndent(), R.Top, R.Right, R.Bottom};
    TColor color = clMenuText;
    // Disabled takes precedence over selected. The highlight text colour is used only where the
    // button face resolves to white; both are converted first because system colour constants are
    // not RGB values.
    if (disabled) {
        color = clGrayText;
    } else if (selected && ColorToRGB(clBtnFace) == ColorToRGB(clWhite)) {
        color = clHighlightText;
    }
    DrawCustomizeMenuCaption(ACanvas, ACaption, text, color);
}

Integer TqxNavBarNavigationPanePainter::CustomizeMenuImageWidth(TCustomImageList *AMenuImages)
{
    TCustomImageList *small = SmallImagesOf(NavBar());
    // The order of choice is the same as in CustomizeMenuMeasureItem, so width and height come
    // from the same list.
    return small != nullptr ? small->Width() : AMenuImages != nullptr ? AMenuImages->Width() : 16;
}

void TqxNavBarNavigationPanePainter::DrawCustomizeMenuImage(TqcCanvas *ACanvas,
                                                            const TRect &R,
                                                            Integer AImageIndex,
                                                            TCustomImageList *AMenuImages,
                                                            bool AEnabled)
{
    TCustomImageList *small = SmallImagesOf(NavBar());
    const Integer own = SmallImageCount(NavBar());
    // With 10 images in the bar's list, number 4 is its image 4, and 11 is image 1 of the menu's
    // list, the down arrow. A negative number draws nothing.
    if (AImageIndex >= 0 && AImageIndex < own) {
        DrawNavBarImage(ACanvas, small, AImageIndex, R, AEnabled);
    } else if (AImageIndex >= own) {
        DrawNavBarImage(ACanvas, AMenuImages, AImageIndex - own, R, AEnabled);
    }
}

void TqxNavBarNavigationPanePainter::DrawCustomizeMenuCaption(TCanvas *ACanvas,
                                                              const QString &ACaption,
                                                              TRect R,
                                                              TColor AColor)
{
    HDC dc = ACanvas->DrawingHandle();
    // In transparent mode the text leaves the background and highlight beneath it visible; opaque
    // mode would fill the area behind the letters.
    SetBkMode(dc, TRANSPARENT);
    // SetTextColor expects an RGB value, so system colours such as clMenuText are resolved first.
    SetTextColor(dc, ColorToRGB(AColor));
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    DrawTextOnDC(dc, ACaption, R, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}
