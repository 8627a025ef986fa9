#pragma once

// The favourites as the main window shows them: one item per favourite in the favourites bar's
// "Favorites" group, captioned with its name and shortcut, and in a list of its own the actions
// that carry their shortcuts: one for each key, that of the first favourite holding it (a key
// runs the first favourite whose shortcut text it is, so further actions with the same key could
// never run, and a favourite without a key has no use for one; a file of millions of favourites
// would otherwise cost an action each, and each idle moment a look at every one). The list is
// offered keys after the commands, so a command wins a key both hold. Every rebuild replaces the
// items and the whole action list.
// Neither the actions nor the items have an owner component (a component joining an owner is
// announced to all the owner holds, so thousands of favourites would cost the square of their
// number): this list frees its actions, and the bar's collection its items.

#include "effects/favorites/favorite.h"
#include "effects/favorites/favorite_list.h"
#include "platform/fw/events.h"

#include <vector>

class TActionList;
class TqxCustomNavBar;
class TqxNavBarGroup;
class TqxNavBarItem;
class TShortCutDispatcher;

/// "Half Volume (Ctrl+H)"; the name alone without a shortcut.
QString FavoriteCaption(const TFavorite &Favorite);
/// The caption, two blanks and "[Effect: " the parameter list "]".
QString FavoriteHint(const TFavorite &Favorite);

class TFavoritesList
{
public:
    /// Dispatcher is offered the action list after the commands' list; the items go into Group
    /// of Bar.
    TFavoritesList(TShortCutDispatcher *Dispatcher, TqxCustomNavBar *Bar, TqxNavBarGroup *Group);
    ~TFavoritesList();

    /// Rebuilds the items and the actions from Favorites (file order): item i is linked at index
    /// i; each key that a favourite's shortcut text gives (none when it does not parse) gets one
    /// action, in the order the keys first appear, which runs OnExecute.
    void Build(const TFavoriteList &Favorites, TNotifyEvent OnExecute);

    TActionList *ActionListFavorite() const { return FActionListFavorite; }

private:
    void FreeItems();

    TShortCutDispatcher *FDispatcher;
    TqxCustomNavBar *FBar;
    TqxNavBarGroup *FGroup;
    TActionList *FActionListFavorite = nullptr;
    std::vector<TqxNavBarItem *> FItems;
};
