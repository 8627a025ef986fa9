#pragma once

// The favourites editor: the favourites in a list, and the fields of the one selected. The user
// browses, or enters a new favourite ("New"), or changes the selected one ("Edit"); a shortcut
// typed for it is checked against the other favourites and against the commands' shortcuts of
// "Shortcut.dat", taking the key from its holder on Yes. Edit Settings opens the effect's dialog
// without preview to edit the parameters. The Close button writes "Favorite.dat" anew in list
// order and "Shortcut.dat" back; closing by the window's close box while browsing writes
// nothing.

#include "effects/favorites/favorite.h"
#include "platform/fw/forms/forms.h"

#include <QStringList>

#include <vector>

class IFavoriteDialogs;
class TAction;
class TActionList;
class TBasicAction;
class TButton;
class TCheckBox;
class TComboBox;
class TGroupBox;
class TLabel;
class TListBox;
class TMemo;
class TPageControl;
class TTabSheet;
class TEdit;
struct TFavoriteKind;
class TUiHotKeyEdit;

/// The modes of the fields.
inline constexpr char16_t EditModeNew[] = u"New";
inline constexpr char16_t EditModeEdit[] = u"Edit";

class TFavoriteForm : public TForm
{
    FW_CLASS(TFavoriteForm, TForm)

public:
    /// Dialogs opens the effect dialogs; CommandCaptions are the main window's commands in the
    /// order of "Shortcut.dat", for the clash question.
    TFavoriteForm(TComponent *AOwner, IFavoriteDialogs &Dialogs, QStringList CommandCaptions);
    ~TFavoriteForm() override;

    TListBox *ListBoxFavorite = nullptr;
    TButton *NewButton = nullptr;
    TButton *EditProButton = nullptr;
    TButton *DeleteButton = nullptr;
    TButton *UpButton = nullptr;
    TButton *DownButton = nullptr;
    TGroupBox *GroupBoxProperties = nullptr;
    TLabel *LabelName = nullptr;
    TEdit *NameEdit = nullptr;
    TButton *SaveProButton = nullptr;
    TButton *CancelButton = nullptr;
    TGroupBox *GroupBoxPress = nullptr;
    TUiHotKeyEdit *HotKey = nullptr;
    TButton *ButtonClear = nullptr;
    TPageControl *PageControlFunction = nullptr;
    TTabSheet *TabSheetFunction = nullptr;
    TLabel *LabelEffect = nullptr;
    TComboBox *FunctionComboBox = nullptr;
    TMemo *ParamerMemo = nullptr;
    TButton *EditSettingsButton = nullptr;
    TCheckBox *ShowDialogCheckBox = nullptr;
    TButton *CloseButton = nullptr;
    TActionList *ActionList = nullptr;
    TAction *NewAction = nullptr;
    TAction *EditAction = nullptr;
    TAction *DeleteAction = nullptr;
    TAction *UpAction = nullptr;
    TAction *DownAction = nullptr;
    TAction *SaveAction = nullptr;
    TAction *CancelAction = nullptr;
    TAction *EditFunctionAction = nullptr;

    // Handlers.
    void FormShow(TObject *Sender);
    void FormCloseQuery(TObject *Sender, bool &CanClose);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void CloseButtonClick(TObject *Sender);
    void ListBoxFavoriteClick(TObject *Sender);
    void FunctionComboBoxChange(TObject *Sender);
    void HotKeyChange(TObject *Sender);
    void ButtonClearClick(TObject *Sender);
    void NewActionExecute(TObject *Sender);
    void EditActionExecute(TObject *Sender);
    void DeleteActionExecute(TObject *Sender);
    void UpActionExecute(TObject *Sender);
    void DownActionExecute(TObject *Sender);
    void SaveActionExecute(TObject *Sender);
    void CancelActionExecute(TObject *Sender);
    void EditFunctionActionExecute(TObject *Sender);
    void ActionListUpdate(TBasicAction *Action, bool &Handled);

    const std::vector<TFavorite> &FavoriteItems() const { return FFavoriteItems; }
    const std::vector<TShortCut_> &CommandShortCuts() const { return FCommandShortCuts; }
    const QString &EditMode() const { return FEditMode; }
    Integer SelectedIndex() const { return FSelectedIndex; }

    /// Stores the fields into the list as the mode says; false when nothing was stored.
    bool StoreFavorite();

private:
    /// The kind the kind list shows; null for none.
    const TFavoriteKind *SelectedKind() const;
    void LoadFavoriteItems();
    void LoadCommandShortCuts();
    void FillFavoriteListBox();
    void ShowFavorite(Integer Index);
    /// Shows Index as the selected row and its fields.
    void SelectRow(Integer Index);
    void ResetFields();
    Integer FindFavoriteName(const QString &Name);
    void AppendFavorite();
    void ReplaceFavorite(Integer Index);
    TFavorite FieldsFavorite() const;
    void CheckFavoriteClash(const QString &Text);
    void CheckCommandClash(const QString &Text);
    void ClearFavoriteShortCut(Integer Index);
    void ClearCommandShortCut(Integer Index);
    void WriteCommandShortCuts();
    void MoveSelected(Integer Step);
    void FreeLists();
    Integer Ask(const QString &Text, const QString &Caption, UINT Buttons);
    void Inform(const QString &Text);

    IFavoriteDialogs &FDialogs;
    QStringList FCommandCaptions;
    std::vector<TFavorite> FFavoriteItems;
    std::vector<TShortCut_> FCommandShortCuts;
    QString FEditMode;
    Integer FSelectedIndex = -1;
};
