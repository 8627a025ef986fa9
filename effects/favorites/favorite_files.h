#pragma once

// "Favorite.dat" and "Shortcut.dat" in the per-user folder, read and written through the
// profile service's INI files (section and key names match without regard to case).
//
// "Favorite.dat" holds one section per favourite, named after it, in list order, with the keys
// "ShortCut", "Effect", "Flag" and "ShowDialog" ("1" or "0"), written in that order.
// "Shortcut.dat" holds one section per command, "Action1" for the first, each with one key
// "Shortcut"; readers take the sections by their order and ignore the names.

#include "effects/favorites/favorite.h"
#include "effects/favorites/favorite_list.h"
#include "platform/win/types.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

/// The two files in GlobalVars.UserDataFolder.
QString FavoriteFileName();
QString ShortCutFileName();

/// Every favourite, in file order; none when the file does not exist. A file that exists but
/// cannot be read (or is larger than a settings file can be) raises EIniFileException saying so.
std::vector<TFavorite> ReadFavoriteFile(const QString &FileName);
/// The favourite of the Index-th section (from 0); none outside the file. Raises as
/// ReadFavoriteFile.
std::optional<TFavorite> ReadFavoriteAt(const QString &FileName, Integer Index);
/// Every favourite, in file order, kept compactly (the running program's list). Raises as
/// ReadFavoriteFile.
TFavoriteList LoadFavoriteList(const QString &FileName);

/// Writes the favourites' keys into their sections, which keep their place in the file (the
/// keyboard-shortcut editor's save).
void UpdateFavoriteFile(const QString &FileName, const std::vector<TFavorite> &Favorites);
/// Erases every section and writes the favourites in list order (the favourites editor's
/// save). The file is replaced in one step, so a failed write leaves the old one.
void RewriteFavoriteFile(const QString &FileName, const std::vector<TFavorite> &Favorites);

/// The twelve favourites a first run starts with, in order.
std::vector<TFavorite> DefaultFavorites();
/// Writes the defaults key by key into whatever the file holds (nothing is erased first).
void WriteDefaultFavorites(const QString &FileName);

/// The "Shortcut" value of every section in file order; none when the file does not exist. A
/// file that exists but cannot be read (or is larger than a settings file can be) raises
/// EIniFileException saying so.
QStringList ReadShortCutFile(const QString &FileName);
/// Writes entry i under "Action" + (i+1), updating the sections in place.
void WriteShortCutFile(const QString &FileName, const QStringList &ShortCuts);

/// Why a favourite cannot be stored under Name: a name the file cannot hold as a section
/// (blank, holding "]" or a line break, or with blanks around it, which the file would drop), or
/// one another favourite's section would share: a name differing only in letter case, or, when
/// Skip names the favourite being changed, an equal name. Favorites[Skip] is not compared; with
/// Skip -1 (a new favourite) an equal name is no problem here, since the caller asks whether to
/// overwrite that favourite. Empty when the name can be stored.
QString
FavoriteNameProblem(const QString &Name, const std::vector<TFavorite> &Favorites, Integer Skip);
