#include "app/favorites/favorites_list.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/actions/key_dispatcher.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/model/nav_bar_model.h"

#include <unordered_set>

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

TFavoritesList::TFavoritesList(TShortCutDispatcher *Dispatcher,
                               TqxCustomNavBar *Bar,
                               TqxNavBarGroup *Group)
    : FDispatcher(Dispatcher)
    , FBar(Bar)
    , FGroup(Group)
{}

TFavoritesList::~TFavoritesList()
{
    // The actions go with their list; the items stay with the bar, which frees them when it goes.
    if (FActionListFavorite != nullptr) {
        FActionListFavorite->Free();
    }
}

void TFavoritesList::FreeItems()
{
    // Only the items this list made, and only while the bar still has them: the bar frees its
    // items itself when it goes first.
    const std::unordered_set<TqxNavBarItem *> made(FItems.begin(), FItems.end());
    for (Integer i = FBar->Items()->Count() - 1; i >= 0; --i) {
        TqxNavBarItem *item = FBar->Items()->Items(i);
        if (made.contains(item)) {
            item->Free();
        }
    }
    FItems.clear();
}

void TFavoritesList::Build(const TFavoriteList &Favorites, TNotifyEvent OnExecute)
{
    FGroup->ClearLinks();
    FreeItems();
    if (FActionListFavorite != nullptr) {
        FActionListFavorite->Free();
    }
    // The list, its actions and the bar's items have no owner: a component joining an owner is
    // announced to every component the owner holds, which made the start cost grow with the
    // square of the favourites when the main window owned them. The list frees its actions; the
    // items are freed here on a rebuild, or by the bar's collection when the bar goes.
    FActionListFavorite = new TActionList(nullptr);
    if (FDispatcher != nullptr) {
        FDispatcher->AddActionList(FActionListFavorite);
    }
    std::unordered_set<TShortCut> keys;
    FItems.reserve(static_cast<std::size_t>(Favorites.Count()));
    for (Integer i = 0; i < Favorites.Count(); ++i) {
        const TFavorite favorite = Favorites.At(i);
        auto *item = new TqxNavBarItem(nullptr);
        item->SetParentComponent(FBar);
        FItems.push_back(item);
        item->SetCaption(FavoriteCaption(favorite));
        item->SetHint(FavoriteHint(favorite));
        FGroup->CreateLink(item);

        const TShortCut key = TextToShortCut(favorite.ShortCut);
        if (key != 0 && keys.insert(key).second) {
            auto *action = new TAction(nullptr);
            action->SetActionList(FActionListFavorite);
            action->OnExecute = OnExecute;
            action->SetShortCut(key);
        }
    }
}
