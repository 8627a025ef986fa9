#pragma once

// The favourites as the main window shows them: one item per favourite in the favourites bar's
// "Favorites" group, captioned with its name and shortcut, and one action per favourite in a
// list of its own that carries the shortcut. The list is offered keys after the commands, so a
// command wins a key both hold. Every rebuild replaces the items and the whole action list.
// Neither the actions nor the items have an owner component (a component joining an owner is
// announced to all the owner holds, so thousands of favourites would cost the square of their
// number): this list frees its actions, and the bar's collection its items.

#include "effects/favorites/favorite.h"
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
    /// i, action i carries favourite i's shortcut (none when its text does not parse) and runs
    /// OnExecute.
    void Build(const std::vector<TFavorite> &Favorites, TNotifyEvent OnExecute);

    TActionList *ActionListFavorite() const { return FActionListFavorite; }

private:
    void FreeItems();

    TShortCutDispatcher *FDispatcher;
    TqxCustomNavBar *FBar;
    TqxNavBarGroup *FGroup;
    TActionList *FActionListFavorite = nullptr;
    std::vector<TqxNavBarItem *> FItems;
};
