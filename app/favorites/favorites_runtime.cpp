/*
 * Runs a favourite picked from the bar or by its key on the open document. Both entry points look
 * it up in one cached list, read from the file on first use, and meet in ApplyFavorite, which
 * checks the document and the kind before playback or the selection is touched. The parsed values
 * then go straight into the edit or first through the effect's dialog.
 */
#include "app/favorites/favorites_runtime.h"

#include "app/effects/effect_apply.h"
#include "effects/favorites/favorite_dialogs.h"
#include "effects/favorites/favorite_files.h"
#include "effects/favorites/favorite_kinds.h"
#include "platform/fw/application.h"
#include "vendor_audio/audio_editor.h"

namespace {

void ShowError(const QString &Text)
{
    Application->MessageBox(Text, Application->Title(), MB_OK | MB_ICONERROR);
}

} // namespace

TFavoritesRuntime::TFavoritesRuntime(IFavoritesHost &Host, IFavoriteDialogs &Dialogs)
    : FileName(FavoriteFileName())
    , FHost(Host)
    , FDialogs(Dialogs)
{}

const TFavoriteList &TFavoritesRuntime::Reload()
{
    FFavorites = LoadFavoriteList(FileName);
    return *FFavorites;
}

const TFavoriteList &TFavoritesRuntime::Favorites()
{
    return FFavorites ? *FFavorites : Reload();
}

void TFavoritesRuntime::RunFavoriteAt(Integer Index)
{
    const TFavoriteList &favorites = Favorites();
    if (Index >= 0 && Index < favorites.Count()) {
        ApplyFavorite(favorites.At(Index));
    }
}

void TFavoritesRuntime::RunFavoriteByShortCut(TShortCut ShortCut)
{
    const TFavoriteList &favorites = Favorites();
    // Favourites keep their shortcuts as text, so the key is turned into text for the search; a
    // negative index means that none holds it.
    const Integer index = favorites.FindShortCut(ShortCutToText(ShortCut));
    if (index >= 0) {
        ApplyFavorite(favorites.At(index));
    }
}

void TFavoritesRuntime::ApplyFavorite(const TFavorite &Favorite)
{
    if (!FHost.DocumentOpen()) {
        ShowError(QStringLiteral("You must choose a file to apply this effect."));
        return;
    }
    if (FHost.Editor().GetPosition().GetLength() <= 0) {
        ShowError(QStringLiteral("Can not apply this effect. The file is empty."));
        return;
    }
    const TFavoriteKind *kind = FindFavoriteKind(Favorite.Flag);
    if (kind == nullptr) {
        return;
    }
    ApplyFavoriteEffect(*kind, Favorite);
}

void TFavoritesRuntime::ApplyFavoriteEffect(const TFavoriteKind &Kind, const TFavorite &Favorite)
{
    FHost.StopTransport();
    // This comes before the dialog as well as the edit, because a preview copies the selection.
    FHost.SelectAllIfEmpty();
    const TEffectValues values = ParseKindParameters(Kind, Favorite.Effect);
    // Invert and Reverse take nothing and never show a dialog.
    const std::optional<TEffectKind> dialog = Kind.Dialog();
    if (!dialog || !Favorite.ShowDialog) {
        // The lambda holds references to the parameter and to a local, so it has to run before
        // this method returns.
        ApplyEdit(FHost, [&Kind, &values](IAudioEditor2Transform &Transform) {
            Kind.Apply(Transform, values);
        });
        return;
    }
    const bool confirmed = FDialogs.RunAndStore(*dialog, values, &FHost.MainWindow());
    // A preview may outlast the dialog, so it is stopped before the cancelled case returns.
    if (FHost.PreviewPlaying()) {
        FHost.StopPreview();
    }
    if (!confirmed) {
        return;
    }
    // Only the kind is passed, not the parsed values: what the dialog stored is applied, including
    // the user's changes.
    ApplyStoredEdit(FHost, *dialog);
}
