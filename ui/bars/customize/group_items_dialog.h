#pragma once

// The modal dialog that picks groups and items to put into an item group: one list with a
// "~< Groups >" header over the manager's other groups, then a header per category over its
// visible items (caption and component name). Members the group already has are shown grey on
// white; OK hands the selected rows' objects back in row order.

#include "platform/fw/forms/forms.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/win/gdi/gdi_types.h"

#include <vector>

class TButton;
class TListBox;
class TPanel;
class TqxBarComponent;
class TqxBarGroup;
class TWinControl;

class TfrmAddGroupItems : public TForm
{
    FW_CLASS(TfrmAddGroupItems, TForm)

public:
    explicit TfrmAddGroupItems(TComponent *AOwner);

    TListBox *lbGroupItems = nullptr;
    TPanel *pnlList = nullptr;
    TPanel *pnlBottom = nullptr;
    TButton *btnOk = nullptr;
    TButton *btnCancel = nullptr;

    /// Fills the rows for the group (its manager's groups and items).
    void Prepare(TqxBarGroup *AGroup);
    /// After OK: the selected rows' groups and items in row order.
    const std::vector<TqxBarComponent *> &Chosen() const { return FChosen; }

private:
    void lbGroupItemsDrawItem(TWinControl *Control, Integer Index, TRect Rect, TOwnerDrawState);
    void FormCloseQuery(TObject *Sender, bool &CanClose);

    TqxBarGroup *FGroup = nullptr;
    std::vector<TqxBarComponent *> FChosen;
};

/// The add-group-items dialog for the group: true after OK, with the chosen groups and items
/// appended to AResult in row order.
bool ShowAddGroupItemsDialog(TqxBarGroup *AGroup, std::vector<TqxBarComponent *> &AResult);
