#pragma once

// Running a favourite: by its item in the favourites bar (its place in "Favorite.dat"), or by
// its shortcut (the first favourite in the file that carries it). The favourite is read from the
// file at that moment, checked against the document, parsed, optionally shown in its effect's
// dialog, and applied to the selection (the whole document when nothing is selected).

#include "app/shared/main_window_host.h"
#include "effects/favorites/favorite.h"
#include "platform/fw/actions/shortcuts.h"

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

    IFavoritesHost &FHost;
    IFavoriteDialogs &FDialogs;
};
