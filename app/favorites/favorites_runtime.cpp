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

void TFavoritesRuntime::RunFavoriteAt(Integer Index)
{
    if (const std::optional<TFavorite> favorite = ReadFavoriteAt(FileName, Index)) {
        ApplyFavorite(*favorite);
    }
}

void TFavoritesRuntime::RunFavoriteByShortCut(TShortCut ShortCut)
{
    const QString text = ShortCutToText(ShortCut);
    for (const TFavorite &favorite : ReadFavoriteFile(FileName)) {
        if (favorite.ShortCut == text) {
            ApplyFavorite(favorite);
            return;
        }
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
    const Integer kind = FindFavoriteKind(Favorite.Flag);
    if (kind < 0) {
        return;
    }
    ApplyFavoriteEffect(kind, Favorite);
}

void TFavoritesRuntime::ApplyFavoriteEffect(Integer Kind, const TFavorite &Favorite)
{
    const TFavoriteKind &kind = FavoriteKind(Kind);
    FHost.StopTransport();
    FHost.SelectAllIfEmpty();
    // Invert and Reverse take nothing and never show a dialog.
    if (kind.ParamCount == 0 || !Favorite.ShowDialog) {
        ParseKindParameters(Kind, Favorite.Effect);
        const TFavoriteParamArray params = FavoriteParams;
        ApplyEdit(FHost, [&kind, &params](IAudioEditor2Transform &Transform) {
            kind.Apply(Transform, params);
        });
        return;
    }
    ParseKindParameters(Kind, Favorite.Effect);
    const bool confirmed = FDialogs.RunAndStore(Kind, FavoriteParams, &FHost.MainWindow());
    if (FHost.PreviewPlaying()) {
        FHost.StopPreview();
    }
    if (!confirmed) {
        return;
    }
    ApplyStoredEdit(FHost, static_cast<TEffectKind>(kind.Dialog));
}
