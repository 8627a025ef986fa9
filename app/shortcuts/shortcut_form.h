#pragma once

// The keyboard-shortcut editor: one row per command with its shortcut from "Shortcut.dat". The
// user assigns a key in the hot-key field or clears it; commands sharing a key are listed as
// conflicts, and OK is refused while there are any. Taking a key a favourite holds asks first
// and, on Yes, takes it from the favourite. OK writes both files and applies them; Cancel
// writes nothing.

#include "effects/favorites/favorite.h"
#include "platform/fw/forms/forms.h"

#include <vector>

class TButton;
class TCustomActionList;
class TGroupBox;
class THotKey;
class TLabel;
class TListItem;
class TListView;
class TMemo;

class TFormShortCut : public TForm
{
    FW_CLASS(TFormShortCut, TForm)

public:
    /// Commands: the main window's commands, whose order the file's sections follow.
    TFormShortCut(TComponent *AOwner, TCustomActionList *Commands);
    ~TFormShortCut() override;

    TListView *ShortCutListView = nullptr;
    TGroupBox *ShortCutGroupBox = nullptr;
    TLabel *LabelPress = nullptr;
    THotKey *HotKey = nullptr;
    TButton *ClearButton = nullptr;
    TLabel *LabelConflictingKeys = nullptr;
    TMemo *ConflictMemo = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;

    /// Told after OK wrote both files and before the shortcuts are applied again: the main
    /// window rebuilds its favourites.
    TNotifyEvent OnSaved;

    // Handlers.
    void FormShow(TObject *Sender);
    void ShortCutListViewSelectItem(TObject *Sender, TListItem *Item, bool Selected);
    void HotKeyChange(TObject *Sender);
    void ClearButtonClick(TObject *Sender);
    void ButtonOKClick(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);

    const std::vector<TFavorite> &FavoriteList() const { return FFavoriteList; }

private:
    void LoadShortCutList();
    void LoadFavoriteList();
    void CheckFavoriteShortCut(const QString &Text);
    void UpdateConflicts();
    bool ConflictListed(const QString &Line) const;
    void SaveShortCutFile();
    void SaveFavoriteList();
    /// The shortcut text of a row (its second column).
    static QString RowShortCut(TListItem *Row);
    static void SetRowShortCut(TListItem *Row, const QString &Text);

    TCustomActionList *FCommands;
    std::vector<TFavorite> FFavoriteList;
    QString FOldShortCut;
};
