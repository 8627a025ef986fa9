#pragma once

// The favourites on the main window: the favourites bar's items and their shortcut actions, the
// run time that applies a favourite to the open document, the effect dialogs a favourite may
// show (with the effect commands' preview), and the two editors (favourites, keyboard shortcuts).

#include "app/effects/effect_preview.h"
#include "app/favorites/favorites_list.h"
#include "app/favorites/favorites_runtime.h"
#include "app/main_form/form_concern.h"
#include "effects/favorites/favorite_effect_dialogs.h"

#include <memory>
#include <optional>
#include <vector>

class TMainForm;
class TShortCutDispatcher;
class TqxBarPopupMenu;

class TFavoritesConcern
    : public TFormConcern
    , public IFavoritesHost
{
public:
    explicit TFavoritesConcern(TMainForm &Form);
    ~TFavoritesConcern() override;

    /// Rebuilds the bar's items and the shortcut actions from "Favorite.dat".
    void BuildList();
    /// The favourites editor; on OK the shortcuts are applied again and the list rebuilt.
    /// With StartNew it opens with a new, empty favourite to fill in.
    void OpenFavoritesEditor(bool StartNew = false);
    /// Shows the command bar with its "&Favorites" group open.
    void ShowFavoritesBar();
    /// The keyboard-shortcut editor, which rebuilds both itself on OK.
    void OpenShortcutEditor();
    /// Gives the commands the keys "Shortcut.dat" holds; a file that exists but cannot be read
    /// leaves every command its own key, with a box that says so.
    void ApplyShortcuts();

    TFavoritesRuntime &Runtime() { return FRuntime; }
    TFavoriteEffectDialogs &Dialogs() { return FDialogs; }
    TFavoritesList &List() { return FList; }
    TShortCutDispatcher &Dispatcher() { return *FDispatcher; }

    // IFavoritesHost over the window.
    bool DocumentOpen() override;
    IAudioEditor2 &Editor() override;
    void StopTransport() override;
    void SelectAllIfEmpty() override;
    void SetModified(bool Value) override;
    void Play() override;
    bool PreviewPlaying() override;
    void StopPreview() override;
    TCustomForm &MainWindow() override;

private:
    /// The favourites as the file holds them; none, with a box that says so, when the file exists
    /// but cannot be read (then nothing may be written over it).
    std::optional<std::vector<TFavorite>> ReadFavorites();
    /// Whether "Shortcut.dat" can be read (a missing file can); false, with the box, when not.
    bool ShortcutsReadable();
    /// The box of a settings file that was not read.
    void ReportUnreadFile(const QString &Message);
    void BuildEditGroup();
    void HookStatusPanels();
    void SelectionPanelClick(TObject *Sender);
    void SelectionPanelDblClick(TObject *Sender);

    TMainForm &FForm;
    /// The effect commands' preview (made before this concern, so freed after it).
    TEffectPreview &FPreview;
    TFavoriteEffectDialogs FDialogs;
    TFavoritesRuntime FRuntime;
    TShortCutDispatcher *FDispatcher;
    TFavoritesList FList;
    TqxBarPopupMenu *FSelectMenu = nullptr;
};
