#pragma once

// One favourite as "Favorite.dat" keeps it, and one command's shortcut as "Shortcut.dat" keeps
// it: plain records the run time and both editors pass around.

#include <QString>

struct TFavorite
{
    /// The section name.
    QString Name;
    /// Shortcut text ("Ctrl+H"); empty for none.
    QString ShortCut;
    /// The parameter list, decimal integers joined by ",".
    QString Effect;
    /// The kind's name (favorite_kinds.h).
    QString Flag;
    /// Open the effect's dialog before applying.
    bool ShowDialog = false;

    friend bool operator==(const TFavorite &, const TFavorite &) = default;
};

struct TShortCut_
{
    QString ShortCut;
};
