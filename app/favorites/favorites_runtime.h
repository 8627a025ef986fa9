#pragma once

// Running a favourite: by its item in the favourites bar (its place in "Favorite.dat"), or by
// its shortcut (the first favourite in the file that carries it). The favourites are read from
// the file when the bar is built (Reload), not at each run: the bar shows what a click runs, and
// a key costs no reading of a file that may hold millions. The favourite is checked against the
// document, parsed, optionally shown in its effect's dialog, and applied to the selection (the
// whole document when nothing is selected).

#include "app/shared/main_window_host.h"
#include "effects/favorites/favorite.h"
#include "effects/favorites/favorite_list.h"
#include "platform/fw/actions/shortcuts.h"

#include <optional>

class IAudioEditor2;
class IFavoriteDialogs;
class TCustomForm;
struct TFavoriteKind;

/// What running a favourite needs of the main window.
class IFavoritesHost : public IMainWindowHost
{
public:
    virtual bool DocumentOpen() = 0;
    virtual void SelectAllIfEmpty() = 0;
    virtual bool PreviewPlaying() = 0;
    virtual void StopPreview() = 0;
};

class TFavoritesRuntime
{
public:
    TFavoritesRuntime(IFavoritesHost &Host, IFavoriteDialogs &Dialogs);

    /// Reads the file again; the runs below take what it read (until then, what the first run
    /// reads). Raises EIniFileException as ReadFavoriteFile, keeping what was read before.
    const TFavoriteList &Reload();

    /// The favourite of the Index-th section; nothing for an index outside the file.
    void RunFavoriteAt(Integer Index);
    /// The first favourite in file order whose stored shortcut text is exactly ShortCut's text;
    /// nothing when none is.
    void RunFavoriteByShortCut(TShortCut ShortCut);
    /// Checks the document, then applies the favourite's kind; a "Flag" naming no kind does
    /// nothing. A parameter list that does not serve the kind raises (EConvertError,
    /// EFavoriteError) before any dialog or effect.
    void ApplyFavorite(const TFavorite &Favorite);

    /// "Favorite.dat" (the per-user file unless set).
    QString FileName;

private:
    void ApplyFavoriteEffect(const TFavoriteKind &Kind, const TFavorite &Favorite);
    /// What the last Reload read, read now when none has.
    const TFavoriteList &Favorites();

    IFavoritesHost &FHost;
    IFavoriteDialogs &FDialogs;
    std::optional<TFavoriteList> FFavorites;
};
