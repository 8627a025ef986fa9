#pragma once

// The tree view: a tree of text nodes with image indexes, shown by a Qt tree widget that the
// control rebuilds from its nodes. The nodes are the truth: the widget mirrors their text,
// expansion and selection, and reports the user's expanding, collapsing and choosing back.
// With Images, each row shows its node's image before the text: the selected node's
// SelectedIndex, every other node's ImageIndex, each asked for (OnGetSelectedIndex,
// OnGetImageIndex) just before the row is drawn, so that a program may supply them on demand.

#include "platform/fw/events.h"
#include "platform/fw/sets.h"
#include "platform/fw/stdctrls/widget_control.h"

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class TCustomImageList;
class TCustomTreeView;
class TTreeNodes;

enum THitTest {
    htAbove,
    htBelow,
    htNowhere,
    htOnItem,
    htOnButton,
    htOnIcon,
    htOnIndent,
    htOnLabel,
    htOnRight,
    htOnStateIcon,
    htToLeft,
    htToRight
};
using THitTests = TSet<THitTest>;
enum TSortType { stNone, stData, stText, stBoth };

class TTreeNode : public TObject
{
    FW_CLASS(TTreeNode, TObject)

public:
    TTreeNodes *Owner() const { return FOwner; }
    TCustomTreeView *TreeView() const;
    TTreeNode *Parent() const { return FParent; }
    Integer Count() const { return Integer(FChildren.size()); }
    bool HasChildren() const { return !FChildren.empty(); }
    TTreeNode *Item(Integer AIndex) const;
    TTreeNode *GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }
    TTreeNode *GetNextSibling() const;
    /// The next node in depth-first order (children first), null after the last.
    TTreeNode *GetNext() const;
    Integer Index() const;
    Integer Level() const;

    QString Text() const { return FText; }
    void SetText(const QString &Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    Integer SelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(Integer Value);
    Integer StateIndex() const { return FStateIndex; }
    void SetStateIndex(Integer Value);
    void *Data = nullptr;

    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool Value);
    void Expand(bool ARecurse);
    void Collapse(bool ARecurse);
    bool Selected() const;
    void SetSelected(bool Value);
    /// The node holds the keyboard's place in the tree (drawn with the focus frame); it need
    /// not be selected. The selected node always holds it.
    bool Focused() const;
    void SetFocused(bool Value);
    /// Expands the parents so that the node can be seen, and scrolls it into view.
    void MakeVisible();
    /// Frees the node with its children.
    void Delete();

private:
    friend class TTreeNodes;
    friend class TCustomTreeView;
    TTreeNode(TTreeNodes *AOwner, TTreeNode *AParent, const QString &AText);
    ~TTreeNode() override;
    void Changed();

    TTreeNodes *FOwner;
    TTreeNode *FParent;
    std::vector<TTreeNode *> FChildren;
    QString FText;
    Integer FImageIndex = -1;
    Integer FSelectedIndex = -1;
    Integer FStateIndex = -1;
    bool FExpanded = false;
};

class TTreeNodes : public TPersistent
{
    FW_CLASS(TTreeNodes, TPersistent)

public:
    explicit TTreeNodes(TCustomTreeView *AOwner);
    ~TTreeNodes() override;

    TCustomTreeView *Owner() const { return FOwner; }
    /// Every node, counted in depth-first order.
    Integer Count() const;
    TTreeNode *Item(Integer AIndex) const;
    TTreeNode *GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front(); }
    /// A node after the last sibling of ASibling (at the top level without one).
    TTreeNode *Add(TTreeNode *ASibling, const QString &AText);
    /// A node after the last child of AParent (at the top level without one).
    TTreeNode *AddChild(TTreeNode *AParent, const QString &AText);
    void Delete(TTreeNode *ANode);
    void Clear();
    /// Copies the nodes of other nodes: structure, texts, image indexes and data.
    void Assign(TPersistent *Source) override;

private:
    friend class TTreeNode;
    friend class TCustomTreeView;
    std::vector<TTreeNode *> &SiblingsOf(TTreeNode *AParent);
    void CopyChildren(const std::vector<TTreeNode *> &ASource, TTreeNode *AParent);

    TCustomTreeView *FOwner;
    std::vector<TTreeNode *> FRoots;
    bool FClearing = false;
};

using TTVChangedEvent = TMethod<void(TObject *Sender, TTreeNode *Node)>;
using TTVChangingEvent = TMethod<void(TObject *Sender, TTreeNode *Node, bool &AllowChange)>;
using TTVExpandingEvent = TMethod<void(TObject *Sender, TTreeNode *Node, bool &AllowExpansion)>;
using TTVCollapsingEvent = TMethod<void(TObject *Sender, TTreeNode *Node, bool &AllowCollapse)>;
using TTVExpandedEvent = TMethod<void(TObject *Sender, TTreeNode *Node)>;
using TTVCompareEvent = TMethod<void(
    TObject *Sender, TTreeNode *Node1, TTreeNode *Node2, Integer Data, Integer &Compare)>;

class TCustomTreeView : public TWidgetControl
{
    FW_CLASS(TCustomTreeView, TWidgetControl)

public:
    explicit TCustomTreeView(TComponent *AOwner);
    ~TCustomTreeView() override;

    TTreeNodes *Items() const { return FNodes.get(); }
    void SetItems(TTreeNodes *Value) { FNodes->Assign(Value); }
    TTreeNode *Selected() const { return FSelected; }
    void SetSelected(TTreeNode *Value);
    /// The node holding the keyboard's place (null: none); the arrows move on from it.
    TTreeNode *FocusedNode() const { return FFocused; }
    void SetFocusedNode(TTreeNode *Value);
    TCustomImageList *Images() const { return FImages; }
    void SetImages(TCustomImageList *Value);
    TCustomImageList *StateImages() const { return FStateImages; }
    void SetStateImages(TCustomImageList *Value);
    Integer Indent() const { return FIndent; }
    void SetIndent(Integer Value);
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool Value);
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool Value) { FShowLines = Value; }
    bool ShowRoot() const { return FShowRoot; }
    void SetShowRoot(bool Value);
    TSortType SortType() const { return FSortType; }
    void SetSortType(TSortType Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    void FullExpand();
    void FullCollapse();
    /// What lies at a client point: the node's label, its expand button, or nothing.
    THitTests GetHitTestInfoAt(Integer X, Integer Y);
    TTreeNode *GetNodeAt(Integer X, Integer Y);
    /// The node's row in client coordinates (empty when it is not shown).
    TRect NodeRect(TTreeNode *ANode);

    TTVChangedEvent OnChange;
    TTVChangingEvent OnChanging;
    TTVExpandingEvent OnExpanding;
    TTVExpandedEvent OnExpanded;
    TTVCollapsingEvent OnCollapsing;
    TTVExpandedEvent OnCollapsed;
    TTVCompareEvent OnCompare;
    TTVExpandedEvent OnDeletion;
    /// Asked for a node's ImageIndex just before its row is drawn unselected.
    TTVExpandedEvent OnGetImageIndex;
    /// Asked for a node's SelectedIndex just before its row is drawn selected.
    TTVExpandedEvent OnGetSelectedIndex;

protected:
    QWidget *CreateWidget() override;
    void WidgetNotify(Word Code) override;
    LRESULT DialogCode() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

    /// The selection moved to a node (null: none).
    virtual void Change(TTreeNode *ANode);
    virtual bool CanChange(TTreeNode *ANode);
    virtual bool CanExpand(TTreeNode *ANode);
    virtual bool CanCollapse(TTreeNode *ANode);
    virtual void Expand(TTreeNode *ANode);
    virtual void Collapse(TTreeNode *ANode);
    /// A node is about to go; it still has its place and text.
    virtual void Delete(TTreeNode *ANode);
    /// A node's text or an image index changed.
    virtual void NodeChanged(TTreeNode *ANode);
    /// OnGetImageIndex: the node's ImageIndex may be set before its row is drawn.
    virtual void GetImageIndex(TTreeNode *ANode);
    /// OnGetSelectedIndex: the node's SelectedIndex may be set before its row is drawn.
    virtual void GetSelectedIndex(TTreeNode *ANode);

private:
    friend class TTreeNode;
    friend class TTreeNodes;
    friend class TTreeImageBridge;
    /// The image a node's row shows now (-1: none), asked for as the row is drawn.
    Integer ShownImageIndex(TTreeNode *ANode);
    /// The rows are drawn again (an image of theirs changed).
    void RepaintRows();
    /// Rebuilds the widget's rows from the nodes.
    void NodesChanged();
    void FillTree(QTreeWidget *ATree);
    void SortChildren(std::vector<TTreeNode *> &ANodes);
    void SortAll();
    TTreeNode *NodeOfItem(QTreeWidgetItem *AItem) const;
    QTreeWidgetItem *ItemOfNode(TTreeNode *ANode) const;
    void UserExpanded(QTreeWidgetItem *AItem, bool AExpanded);
    void UserSelected(QTreeWidgetItem *AItem);
    void NodeGoing(TTreeNode *ANode);

    TOwnedPtr<TTreeNodes> FNodes;
    TTreeNode *FSelected = nullptr;
    TTreeNode *FFocused = nullptr;
    TCustomImageList *FImages = nullptr;
    TCustomImageList *FStateImages = nullptr;
    Integer FIndent = 19;
    TSortType FSortType = stNone;
    bool FShowButtons = true;
    bool FShowLines = true;
    bool FShowRoot = true;
    bool FReadOnly = false;
    bool FRebuilding = false;
    bool FAskingImage = false;
};

class TTreeView : public TCustomTreeView
{
    FW_CLASS(TTreeView, TCustomTreeView)

public:
    explicit TTreeView(TComponent *AOwner)
        : TCustomTreeView(AOwner)
    {}
};
