#pragma once

// What the bookmark and region windows share: an always-on-top window holding a report list of
// marker rows, an action list with the keys F2 (rename), Del (delete), Ctrl+A (select all) and
// F1 (help), a popup menu, sorting by column, and its bounds kept in four settings. Each row
// owns its record; the rows mirror markers of the editor, addressed by their index in the
// editor's marker list, which both windows share.

#include "app/markers/marker_sort.h"
#include "platform/fw/forms/forms.h"
#include "program/settings/global_vars.h"

#include <QStringList>

#include <memory>
#include <unordered_map>
#include <vector>

class IMarkerHost;
class TAction;
class TActionList;
class TBasicAction;
class TFormBuilder;
class TListColumn;
class TListItem;
class TListView;
class TPopupMenu;
struct TMarkerRow;

/// What differs between the two windows.
struct TMarkerListShape
{
    QString Caption;
    QString ListName;
    QString ActionListName;
    /// "Bookmark" or "Region": the name prompt reads "Enter <Kind> Name".
    QString Kind;
    QString DeleteCaption;
    QString DeleteQuestion;
    /// Column captions and widths.
    std::vector<std::pair<QString, Integer>> Columns;
    TColumnSortState::TCompare Ascending = nullptr;
    TColumnSortState::TCompare Descending = nullptr;
    /// The settings holding the window's left, top, width and height.
    Integer TGlobalVars::*Left = nullptr;
    Integer TGlobalVars::*Top = nullptr;
    Integer TGlobalVars::*Width = nullptr;
    Integer TGlobalVars::*Height = nullptr;
};

class TMarkerListForm : public TForm
{
    FW_CLASS(TMarkerListForm, TForm)

public:
    ~TMarkerListForm() override;

    TListView *List = nullptr;
    TActionList *Actions = nullptr;
    TAction *ActionRename = nullptr;
    TAction *ActionDelete = nullptr;
    TAction *ActionSelectAll = nullptr;
    TAction *ActionHelp = nullptr;
    TPopupMenu *PopupMenuList = nullptr;

    /// The other list, whose rows are renumbered along when a marker is deleted here.
    void SetPeer(TMarkerListForm *Peer) { FPeer = Peer; }

    /// Places the window from its settings and shows it.
    void Open();
    /// Removes every row.
    void ClearRows();
    Integer RowCount() const;
    /// The record of row Index (0-based).
    const TMarkerRow &RowRecord(Integer Index) const;
    const TMarkerRow *Record(const TListItem *Row) const;
    /// The selected rows, first to last.
    std::vector<TListItem *> SelectedRows() const;

    /// Removes the marker of Row from the editor, then the row, and lowers every later marker
    /// index in both lists.
    void DeleteMarkerRow(TListItem *Row);
    /// Every row of this list whose marker index is above Deleted moves down by one.
    void LowerMarkerIndexes(Integer Deleted);

    // Handlers.
    void ActionRenameExecute(TObject *Sender);
    void ActionDeleteExecute(TObject *Sender);
    void ActionSelectAllExecute(TObject *Sender);
    void ActionHelpExecute(TObject *Sender);
    void ActionListUpdate(TBasicAction *Action, bool &Handled);
    void ListColumnClick(TObject *Sender, TListColumn *Column);
    void FormClose(TObject *Sender, TCloseAction &Action);

protected:
    TMarkerListForm(TComponent *AOwner, IMarkerHost &Host, TMarkerListShape Shape);

    /// Adds the list, the action list and the shared actions; the window's constructor adds its
    /// own actions with AddAction and then the menu with BuildMenu.
    void BuildFrame(TFormBuilder &Build);
    template<class F>
    TAction *AddAction(TFormBuilder &Build,
                       const QString &Name,
                       const QString &Caption,
                       void (F::*Execute)(TObject *))
    {
        return AddActionFor(Build, Name, Caption, TNotifyEvent(static_cast<F *>(this), Execute));
    }
    /// The popup menu's entries in order; null is a separator.
    void BuildMenu(TFormBuilder &Build, const std::vector<TAction *> &Entries);

    /// Appends a row showing Record.
    TListItem *AppendRow(std::unique_ptr<TMarkerRow> Record);
    /// The texts of the columns after the first, then the marker index.
    virtual QStringList SubItemTexts(const TMarkerRow &Record) const = 0;
    /// Actions enabled only while a row is selected.
    std::vector<TAction *> FRowActions;

    IMarkerHost &FHost;
    TMarkerListShape FShape;

private:
    TAction *AddActionFor(TFormBuilder &Build,
                          const QString &Name,
                          const QString &Caption,
                          TNotifyEvent Execute);
    void ShowRecord(TListItem *Row);
    TMarkerRow *MutableRecord(const TListItem *Row) const;

    std::unordered_map<const TListItem *, std::unique_ptr<TMarkerRow>> FRecords;
    TMarkerListForm *FPeer = nullptr;
    TColumnSortState FSort;
};
