#include "app/favorites/favorites_list.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/actions/key_dispatcher.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/model/nav_bar_model.h"

QString FavoriteCaption(const TFavorite &Favorite)
{
    if (Favorite.ShortCut.isEmpty()) {
        return Favorite.Name;
    }
    return QStringLiteral("%1 (%2)").arg(Favorite.Name, Favorite.ShortCut);
}

QString FavoriteHint(const TFavorite &Favorite)
{
    return QStringLiteral("%1  [Effect: %2]").arg(FavoriteCaption(Favorite), Favorite.Effect);
}

TFavoritesList::TFavoritesList(TComponent *Owner,
                               TShortCutDispatcher *Dispatcher,
                               TqxCustomNavBar *Bar,
                               TqxNavBarGroup *Group)
    : FOwner(Owner)
    , FDispatcher(Dispatcher)
    , FBar(Bar)
    , FGroup(Group)
{}

TFavoritesList::~TFavoritesList() = default;

void TFavoritesList::FreeItems()
{
    // Only the items this list made, and only while the bar still has them: the bar frees its
    // items itself when it goes first.
    for (Integer i = FBar->Items()->Count() - 1; i >= 0; --i) {
        TqxNavBarItem *item = FBar->Items()->Items(i);
        if (std::find(FItems.begin(), FItems.end(), item) != FItems.end()) {
            item->Free();
        }
    }
    FItems.clear();
}

void TFavoritesList::Build(const std::vector<TFavorite> &Favorites, TNotifyEvent OnExecute)
{
    FGroup->ClearLinks();
    FreeItems();
    if (FActionListFavorite != nullptr) {
        FActionListFavorite->Free();
    }
    FActionListFavorite = new TActionList(FOwner);
    if (FDispatcher != nullptr) {
        FDispatcher->AddActionList(FActionListFavorite);
    }
    for (const TFavorite &favorite : Favorites) {
        TqxNavBarItem *item = FBar->Items()->Add();
        FItems.push_back(item);
        item->SetCaption(FavoriteCaption(favorite));
        item->SetHint(FavoriteHint(favorite));
        FGroup->CreateLink(item);

        auto *action = new TAction(FOwner);
        action->SetActionList(FActionListFavorite);
        action->OnExecute = OnExecute;
        action->SetShortCut(TextToShortCut(favorite.ShortCut));
    }
}
