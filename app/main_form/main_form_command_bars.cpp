// The command bar at the side of the waveform: a navigation pane whose two groups, "&Favorites"
// and "&Quick Edit", each host a bar of their own (the favourites bar and the quick-edit bar).

#include "app/main_form/action_enabling.h"
#include "app/main_form/command_images.h"
#include "app/main_form/main_form.h"
#include "platform/fw/actions/actions.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "ui/navbar/options/nav_bar_options.h"
#include "ui/navbar/styles/nav_bar_styles.h"

namespace {

// The command bar is a navigation pane; the two bars it hosts are the explorer-style view.
constexpr Integer CommandBarView = 13;
constexpr Integer HostedBarView = 16;

/// What a group of the command bar is made with.
struct THostedBarDesign
{
    const char16_t *GroupName;
    const char16_t *GroupCaption;
    TBarButtonId Picture;
    const char16_t *BarName;
    /// The height the group's control is designed with (the pane's layout gives it the rest).
    Integer OriginalHeight;
};

/// The window's bars set every default style of their view: "Tahoma" of 11 pixels, the group
/// headers bold, the pane's header 15 pixels and bold. The rest of each font's style stays as the
/// view gives it, so the explorer-style bars keep the underline under a hot-tracked link.
void SetDesignedFonts(TqxNavBar *Bar)
{
    TqxNavBarDefaultStyles *styles = Bar->GetDefaultStyles();
    for (Integer i = 0; i < styles->Count(); ++i) {
        TFont *font = styles->GetStyle(i)->Font();
        font->SetName(QStringLiteral("Tahoma"));
        const bool paneHeader = i == nbsNavigationPaneHeader;
        const bool bold = paneHeader || (i >= nbsGroupHeader && i <= nbsGroupHeaderPressed);
        font->SetHeight(paneHeader ? -15 : -11);
        TFontStyles style = font->Style();
        if (bold) {
            style.Include(fsBold);
        } else {
            style.Exclude(fsBold);
        }
        font->SetStyle(style);
    }
}

/// A group of the command bar whose content is the bar returned, filling the group's control.
TqxNavBar *HostedBar(TMainForm &Form, TqxNavBar *CommandBar, const THostedBarDesign &Design)
{
    TqxNavBarGroup *group = CommandBar->Groups()->Add();
    group->SetName(QString::fromUtf16(Design.GroupName));
    group->SetCaption(QString::fromUtf16(Design.GroupCaption));
    group->SetSmallImageIndex(ButtonPictureIndex(Design.Picture));
    group->SetUseControl(true);
    group->SetShowControl(true);
    group->Control()->SetOriginalHeight(Design.OriginalHeight);
    group->Control()->SetColor(clWhite);
    auto *bar = new TqxNavBar(&Form);
    bar->SetName(QString::fromUtf16(Design.BarName));
    bar->SetParent(group->Control());
    bar->SetAlign(alClient);
    bar->SetView(HostedBarView);
    SetDesignedFonts(bar);
    bar->OptionsBehavior()->Common()->ShowLinksHint = true;
    bar->OptionsImage()->SetImages(TqxNavBarImageOptions::Small, Form.SmallImages);
    return bar;
}

} // namespace

void TMainForm::BuildCommandBars()
{
    qxNavBarQuick = new TqxNavBar(this);
    qxNavBarQuick->SetName(QStringLiteral("qxNavBarQuick"));
    qxNavBarQuick->SetParent(this);
    qxNavBarQuick->SetBounds(0, 0, 217, 274);
    qxNavBarQuick->SetAlign(alLeft);
    qxNavBarQuick->SetView(CommandBarView);
    SetDesignedFonts(qxNavBarQuick);
    qxNavBarQuick->SetTabStop(true);
    qxNavBarQuick->OptionsBehavior()->NavigationPane()->AdjustWidthByPopup = true;
    qxNavBarQuick->OptionsBehavior()->SideBar()->SetAllowSelectLinks(true);
    qxNavBarQuick->OptionsBehavior()->SideBar()->SetEachGroupHasSelectedLink(true);
    qxNavBarQuick->OptionsView()->SetShowHeader(false);
    qxNavBarQuick->OptionsView()->SetShowOverflowPanel(false);
    qxNavBarQuick->OptionsImage()->SetImages(TqxNavBarImageOptions::Small, SmallImages);

    // The favourites bar; the favourites concern fills it.
    qxNavBarF
        = HostedBar(*this,
                    qxNavBarQuick,
                    {u"bgFavorites", u"&Favorites", TBarButtonId::Favorites, u"qxNavBarF", 93});
    qxNavBarF->OptionsBehavior()->Common()->DragDropFlags = {};
    TqxNavBarGroup *favorites = qxNavBarF->Groups()->Add();
    favorites->SetName(QStringLiteral("qxNavBarGroupF"));
    favorites->SetCaption(QStringLiteral("Favorites"));

    // The quick-edit bar: one group per kind of command, its items running the actions.
    qxNavBarEdit
        = HostedBar(*this,
                    qxNavBarQuick,
                    {u"bgQuickEdit", u"&Quick Edit", TBarButtonId::QuickBar, u"qxNavBarEdit", 239});
    for (const TQuickEditGroup &design : QuickEditGroups()) {
        TqxNavBarGroup *group = qxNavBarEdit->Groups()->Add();
        group->SetName(QuickEditGroupName(design));
        group->SetCaption(QString::fromUtf16(design.Caption));
        for (const TCommandId command : design.Commands) {
            TqxNavBarItem *item = qxNavBarEdit->Items()->Add();
            item->SetName(QuickEditItemName(command));
            item->SetAction(Action(command));
            group->CreateLink(item);
        }
    }
    // Each bar opens at its first group.
    for (TqxNavBar *bar : {qxNavBarQuick, qxNavBarF, qxNavBarEdit}) {
        bar->SetActiveGroupIndex(0);
    }
}
