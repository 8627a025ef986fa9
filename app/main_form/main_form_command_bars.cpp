// The command bar at the side of the waveform and its quick-edit and favourites bars.

#include "app/main_form/action_enabling.h"
#include "app/main_form/main_form.h"
#include "platform/fw/actions/actions.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "ui/navbar/options/nav_bar_options.h"

void TMainForm::BuildCommandBars()
{
    auto makeBar = [this](const QString &Name, TWinControl *Parent) {
        auto *bar = new TqxNavBar(this);
        bar->SetName(Name);
        bar->SetParent(Parent);
        return bar;
    };
    qxNavBarQuick = makeBar(QStringLiteral("qxNavBarQuick"), this);
    qxNavBarQuick->SetAlign(alLeft);
    qxNavBarQuick->SetWidth(190);

    // The quick-edit bar: one group per kind of command, its items running the actions.
    qxNavBarEdit = makeBar(QStringLiteral("qxNavBarEdit"), qxNavBarQuick);
    qxNavBarEdit->SetAlign(alClient);
    qxNavBarEdit->OptionsImage()->SetImages(TqxNavBarImageOptions::Small, SmallImages);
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

    // The favourites bar; the favourites concern fills it.
    qxNavBarF = makeBar(QStringLiteral("qxNavBarF"), qxNavBarQuick);
    qxNavBarF->SetAlign(alClient);
    qxNavBarF->SetVisible(false);
    qxNavBarF->OptionsImage()->SetImages(TqxNavBarImageOptions::Small, SmallImages);
    TqxNavBarGroup *favorites = qxNavBarF->Groups()->Add();
    favorites->SetName(QStringLiteral("qxNavBarFGroupFavorites"));
    favorites->SetCaption(QStringLiteral("Favorites"));
}
