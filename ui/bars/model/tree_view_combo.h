#pragma once

// The tree view combo: a combo item whose drop-down is a tree of nodes. Choosing a node makes
// its text the item's text; a text that names a node (in any case) chooses it. The drop-down
// tree is a top-level tool window with a frame of its own (size grip and close button); a click
// on the item without a click handler opens a modal "Select item" dialog with a second tree.

#include "platform/fw/forms/forms.h"
#include "platform/fw/stdctrls/tree_views.h"
#include "ui/bars/model/combo_items.h"

class TButton;
class TqxBarPainter;
class TqxBarTreeViewCombo;

using TqxBarTreeViewComboCanSelectNodeEvent
    = TMethod<void(TqxBarTreeViewCombo *Sender, TTreeNode *Node, bool &CanSelect)>;

class TqxBarTreeView : public TCustomTreeView
{
    FW_CLASS(TqxBarTreeView, TCustomTreeView)

public:
    explicit TqxBarTreeView(TComponent *AOwner);

    bool IsDropDownTree = false;
    TqxBarTreeViewCombo *TreeCombo = nullptr;
    /// 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    Integer GripCorner = 3;
    /// Screen rectangles of the size grip and the close button, as last drawn.
    TRect GripRect;
    TRect CloseButtonRect;
    bool MouseAboveCloseButton = false;
    bool CloseButtonTracking = false;
    THitTests DownHitTest;

    /// The first node, depth first, whose text equals the text ignoring case; null when none.
    TTreeNode *FindNodeByText(const QString &AText) const;
    /// The selected node becomes the choice (when the combo allows it).
    void ChooseSelected();
    void WndProc(TMessage &Message) override;
    void DblClick() override;
    /// The drop-down tree never takes the focus: the combo's edit keeps it, and so the drop-down
    /// stays open while the user clicks its nodes.
    void SetFocus() override;

protected:
    bool TakesFocusOnClick() const override { return !IsDropDownTree; }
    void CreateParams(TCreateParams &Params) override;
    void Change(TTreeNode *ANode) override;
    void Delete(TTreeNode *ANode) override;
    void NodeChanged(TTreeNode *ANode) override;

private:
    bool IsOnNode(const THitTests &AHitTests) const;
    THitTests HitTestAtCursor();
    /// The look that reserves and draws the drop-down's frame: that of the item control the
    /// tree dropped down from, else the manager's, else the plain one (null while no look is
    /// registered).
    const TqxBarPainter *GetPainter() const;
    void RepaintFrame();
    /// Whether a screen point lies on the close button, for the hover state.
    void SetMouseAboveCloseButton(bool Value);
};

class TqxBarTreeViewCombo : public TCustomqxBarCombo
{
    FW_CLASS(TqxBarTreeViewCombo, TCustomqxBarCombo)

public:
    static constexpr Integer MinDropDownSize = 100;

    explicit TqxBarTreeViewCombo(TComponent *AOwner);
    ~TqxBarTreeViewCombo() override;

    void Loaded() override;

    TqxBarTreeView *Tree() const { return FTree; }
    TTreeNodes *Items() const { return FTree->Items(); }
    TTreeNode *SelectedNode() const { return FSelectedNode; }
    void SetSelectedNode(TTreeNode *Value);
    /// The node's text becomes the item's text; the controls repaint and OnChange fires.
    virtual void SelectedNodeChanged();
    /// What OnCanSelectNode answers for the tree's selected node (true without a handler).
    bool CanSelectChosenNode(TqxBarTreeView *ATree);
    /// The node of the text, or null; the item's text is kept either way.
    void SetText(const QString &Value) override;
    /// The node that goes: forgotten as the choice, the text stays.
    void NodeDeleted(TTreeNode *ANode);

    bool AllowResizing() const { return FAllowResizing; }
    void SetAllowResizing(bool Value) { FAllowResizing = Value; }
    bool ChooseByDblClick() const { return FChooseByDblClick; }
    void SetChooseByDblClick(bool Value) { FChooseByDblClick = Value; }
    bool FullExpand() const { return FFullExpand; }
    void SetFullExpand(bool Value) { FFullExpand = Value; }
    bool ShowImageInEdit() const { return FShowImageInEdit; }
    void SetShowImageInEdit(bool Value);
    /// ShowImageInEdit and an image list to show from.
    bool ShowsImageInEdit() const;
    Integer DropDownHeight() const { return FTree->Height(); }
    void SetDropDownHeight(Integer Value);
    Integer DropDownWidth() const { return FTree->Width(); }
    void SetDropDownWidth(Integer Value);
    TCustomImageList *Images() const { return FTree->Images(); }
    void SetImages(TCustomImageList *Value);
    TCustomImageList *StateImages() const { return FTree->StateImages(); }
    void SetStateImages(TCustomImageList *Value);

    bool CheckKeyForDropDownWindow(Word AKey, TShiftState AShift) override;
    TWinControl *GetDropDownWindow() override;
    void DropDown(Integer X, Integer Y) override;
    void DrawInterior(TqxBarItemControl *AControl,
                      TCanvas *ACanvas,
                      const TRect &ARect,
                      TqxBarItemLink *ALink) override;

    // The dialog while it is open.
    TForm *Dialog() const { return FDialog; }
    TqxBarTreeView *DialogTree() const { return FDialogTree; }

    TqxBarTreeViewComboCanSelectNodeEvent OnCanSelectNode;

protected:
    void ExecuteClickHandler() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    /// Shows the dialog modally and answers its result (tests answer it themselves).
    virtual TModalResult ExecuteDialog(TForm *AForm);

private:
    void ShowSelectDialog();
    void LayoutSelectDialog(TObject *Sender);

    TqxBarTreeView *FTree = nullptr;
    TTreeNode *FSelectedNode = nullptr;
    QString FLoadedText;
    TForm *FDialog = nullptr;
    TqxBarTreeView *FDialogTree = nullptr;
    TButton *FDialogOk = nullptr;
    TButton *FDialogCancel = nullptr;
    Integer FDialogUnitWidth = 0;
    Integer FDialogUnitHeight = 0;
    bool FAllowResizing = true;
    bool FChooseByDblClick = true;
    bool FFullExpand = false;
    bool FShowImageInEdit = true;
    bool FInSelectedNodeChanged = false;
};
