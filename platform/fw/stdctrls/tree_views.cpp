#include "platform/fw/stdctrls/tree_views.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/internal/hosted_widget.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/window_core.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <exception>
#include <functional>

namespace {

constexpr int NodeRole = Qt::UserRole + 1;

QTreeWidget *TreeOf(QWidget *AWidget)
{
    return static_cast<QTreeWidget *>(AWidget);
}

/// One image of a list with its masked pixels transparent.
QImage ListImage(TCustomImageList *AImages, Integer AIndex)
{
    // A colour no image of ours is drawn in stands for the pixels the mask leaves out.
    constexpr TColor Key = TColor(0xFE00FE);
    TBitmap bitmap(AImages->Width(), AImages->Height(), pf32bit);
    bitmap.Canvas()->Brush()->SetColor(Key);
    bitmap.Canvas()->FillRect(TRect{0, 0, AImages->Width(), AImages->Height()});
    AImages->Draw(bitmap.Canvas(), 0, 0, AIndex);
    QImage image
        = framework_bridge::BitmapToImage(bitmap.Handle()).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(0xFE, 0x00, 0xFE);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) {
                line[x] = 0;
            }
        }
    }
    return image;
}

} // namespace

/// Puts each row's image before its text, asking the view for it as the row is drawn.
class TTreeImageBridge final : public QStyledItemDelegate
{
public:
    TTreeImageBridge(TCustomTreeView *ATree, QObject *AParent)
        : QStyledItemDelegate(AParent)
        , FTree(ATree)
    {}

protected:
    void initStyleOption(QStyleOptionViewItem *AOption, const QModelIndex &AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        TCustomImageList *images = FTree->Images();
        auto *node = reinterpret_cast<TTreeNode *>(AIndex.data(NodeRole).value<quintptr>());
        if (images == nullptr || node == nullptr) {
            return;
        }
        // The room stays whether the node has an image or not.
        AOption->features |= QStyleOptionViewItem::HasDecoration;
        AOption->decorationSize = QSize(images->Width(), images->Height());
        const Integer index = FTree->ShownImageIndex(node);
        AOption->icon = QIcon();
        if (index >= 0 && index < images->Count()) {
            // A selected row shows its image as it is, not tinted with the selection.
            const QPixmap pixmap = QPixmap::fromImage(ListImage(images, index));
            AOption->icon.addPixmap(pixmap, QIcon::Normal);
            AOption->icon.addPixmap(pixmap, QIcon::Selected);
        }
    }

private:
    TCustomTreeView *FTree;
};

// --- node ---

TTreeNode::TTreeNode(TTreeNodes *AOwner, TTreeNode *AParent, const QString &AText)
    : FOwner(AOwner)
    , FParent(AParent)
    , FText(AText)
{}

TTreeNode::~TTreeNode()
{
    for (TTreeNode *child : FChildren) {
        delete child;
    }
}

TCustomTreeView *TTreeNode::TreeView() const
{
    return FOwner != nullptr ? FOwner->Owner() : nullptr;
}

TTreeNode *TTreeNode::Item(Integer AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FChildren[size_t(AIndex)] : nullptr;
}

Integer TTreeNode::Index() const
{
    const std::vector<TTreeNode *> &siblings = FOwner->SiblingsOf(FParent);
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    return found != siblings.end() ? Integer(found - siblings.begin()) : -1;
}

TTreeNode *TTreeNode::GetNextSibling() const
{
    const std::vector<TTreeNode *> &siblings = FOwner->SiblingsOf(FParent);
    const Integer index = Index();
    return index >= 0 && size_t(index) + 1 < siblings.size() ? siblings[size_t(index) + 1]
                                                             : nullptr;
}

TTreeNode *TTreeNode::GetNext() const
{
    if (!FChildren.empty()) {
        return FChildren.front();
    }
    for (const TTreeNode *node = this; node != nullptr; node = node->FParent) {
        if (TTreeNode *sibling = node->GetNextSibling()) {
            return sibling;
        }
    }
    return nullptr;
}

Integer TTreeNode::Level() const
{
    Integer level = 0;
    for (const TTreeNode *node = FParent; node != nullptr; node = node->FParent) {
        ++level;
    }
    return level;
}

void TTreeNode::Changed()
{
    if (TCustomTreeView *view = TreeView()) {
        if (QTreeWidgetItem *item = view->ItemOfNode(this)) {
            TCustomTreeView::TQuietScope quiet(view);
            item->setText(0, FText);
        }
        view->NodeChanged(this);
        view->RepaintRows();
    }
}

void TTreeNode::SetText(const QString &Value)
{
    if (FText != Value) {
        FText = Value;
        Changed();
    }
}

void TTreeNode::SetImageIndex(Integer Value)
{
    if (FImageIndex != Value) {
        FImageIndex = Value;
        Changed();
    }
}

void TTreeNode::SetSelectedIndex(Integer Value)
{
    if (FSelectedIndex != Value) {
        FSelectedIndex = Value;
        Changed();
    }
}

void TTreeNode::SetStateIndex(Integer Value)
{
    if (FStateIndex != Value) {
        FStateIndex = Value;
        Changed();
    }
}

void TTreeNode::SetExpanded(bool Value)
{
    if (FExpanded == Value || (Value && FChildren.empty())) {
        return;
    }
    TCustomTreeView *view = TreeView();
    if (view != nullptr && !(Value ? view->CanExpand(this) : view->CanCollapse(this))) {
        return;
    }
    FExpanded = Value;
    if (view == nullptr) {
        return;
    }
    if (QTreeWidgetItem *item = view->ItemOfNode(this)) {
        TCustomTreeView::TQuietScope quiet(view);
        item->setExpanded(Value);
    }
    if (Value) {
        view->Expand(this);
    } else {
        view->Collapse(this);
    }
}

void TTreeNode::Expand(bool ARecurse)
{
    SetExpanded(true);
    if (ARecurse) {
        for (TTreeNode *child : std::vector<TTreeNode *>(FChildren)) {
            child->Expand(true);
        }
    }
}

void TTreeNode::Collapse(bool ARecurse)
{
    SetExpanded(false);
    if (ARecurse) {
        for (TTreeNode *child : std::vector<TTreeNode *>(FChildren)) {
            child->Collapse(true);
        }
    }
}

bool TTreeNode::Selected() const
{
    return TreeView() != nullptr && TreeView()->Selected() == this;
}

void TTreeNode::SetSelected(bool Value)
{
    TCustomTreeView *view = TreeView();
    if (view == nullptr) {
        return;
    }
    if (Value) {
        view->SetSelected(this);
    } else if (view->Selected() == this) {
        view->SetSelected(nullptr);
    }
}

bool TTreeNode::Focused() const
{
    return TreeView() != nullptr && TreeView()->FocusedNode() == this;
}

void TTreeNode::SetFocused(bool Value)
{
    TCustomTreeView *view = TreeView();
    if (view == nullptr) {
        return;
    }
    if (Value) {
        view->SetFocusedNode(this);
    } else if (view->FocusedNode() == this) {
        view->SetFocusedNode(nullptr);
    }
}

void TTreeNode::MakeVisible()
{
    for (TTreeNode *node = FParent; node != nullptr; node = node->FParent) {
        node->SetExpanded(true);
    }
    TCustomTreeView *view = TreeView();
    QTreeWidgetItem *item = view != nullptr ? view->ItemOfNode(this) : nullptr;
    if (item != nullptr && view->ExistingWidget() != nullptr) {
        TreeOf(view->ExistingWidget())->scrollToItem(item);
    }
}

void TTreeNode::Delete()
{
    FOwner->Delete(this);
}

// --- nodes ---

TTreeNodes::TTreeNodes(TCustomTreeView *AOwner)
    : FOwner(AOwner)
{}

TTreeNodes::~TTreeNodes()
{
    Clear();
}

std::vector<TTreeNode *> &TTreeNodes::SiblingsOf(TTreeNode *AParent)
{
    return AParent != nullptr ? AParent->FChildren : FRoots;
}

Integer TTreeNodes::Count() const
{
    Integer count = 0;
    for (TTreeNode *node = GetFirstNode(); node != nullptr; node = node->GetNext()) {
        ++count;
    }
    return count;
}

TTreeNode *TTreeNodes::Item(Integer AIndex) const
{
    TTreeNode *node = GetFirstNode();
    for (Integer i = 0; node != nullptr && i < AIndex; ++i) {
        node = node->GetNext();
    }
    return AIndex >= 0 ? node : nullptr;
}

TTreeNode *TTreeNodes::Add(TTreeNode *ASibling, const QString &AText)
{
    return AddChild(ASibling != nullptr ? ASibling->Parent() : nullptr, AText);
}

TTreeNode *TTreeNodes::AddChild(TTreeNode *AParent, const QString &AText)
{
    auto *node = new TTreeNode(this, AParent, AText);
    SiblingsOf(AParent).push_back(node);
    if (FOwner != nullptr) {
        FOwner->NodesChanged();
    }
    return node;
}

void TTreeNodes::Delete(TTreeNode *ANode)
{
    if (ANode == nullptr || ANode->FOwner != this) {
        return;
    }
    // Each node is told of before its parent, the first remaining child first.
    while (!ANode->FChildren.empty()) {
        Delete(ANode->FChildren.front());
    }
    if (FOwner != nullptr) {
        FOwner->NodeGoing(ANode);
    }
    std::vector<TTreeNode *> &siblings = SiblingsOf(ANode->FParent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), ANode), siblings.end());
    delete ANode;
    if (FOwner != nullptr && !FClearing) {
        FOwner->NodesChanged();
    }
}

void TTreeNodes::Clear()
{
    FClearing = true;
    while (!FRoots.empty()) {
        Delete(FRoots.front());
    }
    FClearing = false;
    if (FOwner != nullptr) {
        FOwner->NodesChanged();
    }
}

void TTreeNodes::CopyChildren(const std::vector<TTreeNode *> &ASource, TTreeNode *AParent)
{
    for (const TTreeNode *source : ASource) {
        auto *node = new TTreeNode(this, AParent, source->FText);
        node->FImageIndex = source->FImageIndex;
        node->FSelectedIndex = source->FSelectedIndex;
        node->FStateIndex = source->FStateIndex;
        node->FExpanded = source->FExpanded;
        node->Data = source->Data;
        SiblingsOf(AParent).push_back(node);
        CopyChildren(source->FChildren, node);
    }
}

void TTreeNodes::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TTreeNodes *>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    if (source == this) {
        return;
    }
    FClearing = true;
    while (!FRoots.empty()) {
        Delete(FRoots.front());
    }
    FClearing = false;
    CopyChildren(source->FRoots, nullptr);
    if (FOwner != nullptr) {
        FOwner->NodesChanged();
    }
}

// --- view ---

TCustomTreeView::TCustomTreeView(TComponent *AOwner)
    : TWidgetControl(AOwner)
    , FNodes(new TTreeNodes(this))
{
    SetBounds(0, 0, 121, 97);
}

TCustomTreeView::~TCustomTreeView()
{
    FNodes->Clear();
}

QWidget *TCustomTreeView::CreateWidget()
{
    // A real click reaches the rows through the area's viewport handling.
    auto *tree = new stdctrls_internal::TViewportArea<QTreeWidget>();
    tree->setColumnCount(1);
    tree->header()->hide();
    tree->setIndentation(FIndent);
    tree->setRootIsDecorated(FShowRoot && FShowButtons);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setItemDelegate(new TTreeImageBridge(this, tree));
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [this](QTreeWidgetItem *AItem) {
        UserExpanded(AItem, true);
    });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [this](QTreeWidgetItem *AItem) {
        UserExpanded(AItem, false);
    });
    QObject::connect(tree,
                     &QTreeWidget::currentItemChanged,
                     tree,
                     [this](QTreeWidgetItem *AItem, QTreeWidgetItem *) { UserSelected(AItem); });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [this] { DblClick(); });
    FillTree(tree);
    return tree;
}

void TCustomTreeView::WidgetNotify(Word Code)
{
    Q_UNUSED(Code)
}

LRESULT TCustomTreeView::DialogCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void TCustomTreeView::Notification(TComponent *AComponent, TOperation Operation)
{
    TWidgetControl::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        if (AComponent == FImages) {
            FImages = nullptr;
        }
        if (AComponent == FStateImages) {
            FStateImages = nullptr;
        }
    }
}

TTreeNode *TCustomTreeView::NodeOfItem(QTreeWidgetItem *AItem) const
{
    return AItem != nullptr
               ? reinterpret_cast<TTreeNode *>(AItem->data(0, NodeRole).value<quintptr>())
               : nullptr;
}

QTreeWidgetItem *TCustomTreeView::ItemOfNode(TTreeNode *ANode) const
{
    QWidget *widget = ExistingWidget();
    if (widget == nullptr || ANode == nullptr || FRebuilding) {
        return nullptr;
    }
    // The rows are made in node order: walk the same path down.
    std::vector<Integer> path;
    for (TTreeNode *node = ANode; node != nullptr; node = node->Parent()) {
        path.push_back(node->Index());
    }
    QTreeWidget *tree = TreeOf(widget);
    QTreeWidgetItem *item = nullptr;
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        item = item == nullptr ? tree->topLevelItem(*step) : item->child(*step);
        if (item == nullptr) {
            return nullptr;
        }
    }
    return NodeOfItem(item) == ANode ? item : nullptr;
}

void TCustomTreeView::NodesChanged()
{
    SortAll();
    if (QWidget *widget = ExistingWidget()) {
        FillTree(TreeOf(widget));
    }
}

void TCustomTreeView::FillTree(QTreeWidget *ATree)
{
    TQuietScope quiet(this);
    FRebuilding = true;
    ATree->clear();
    QTreeWidgetItem *current = nullptr;
    QTreeWidgetItem *focused = nullptr;
    std::function<void(TTreeNode *, QTreeWidgetItem *)> add = [&](TTreeNode *ANode,
                                                                  QTreeWidgetItem *AParent) {
        auto *item = AParent != nullptr ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(ATree);
        item->setText(0, ANode->Text());
        item->setData(0, NodeRole, QVariant::fromValue(quintptr(ANode)));
        for (Integer i = 0; i < ANode->Count(); ++i) {
            add(ANode->Item(i), item);
        }
        item->setExpanded(ANode->Expanded());
        if (ANode == FSelected) {
            current = item;
        } else if (ANode == FFocused && FSelected == nullptr) {
            focused = item;
        }
    };
    for (TTreeNode *node = FNodes->GetFirstNode(); node != nullptr; node = node->GetNextSibling()) {
        add(node, nullptr);
    }
    ATree->setCurrentItem(current);
    if (focused != nullptr) {
        ATree->selectionModel()->setCurrentIndex(ATree->indexFromItem(focused),
                                                 QItemSelectionModel::NoUpdate);
    }
    FRebuilding = false;
}

void TCustomTreeView::SortChildren(std::vector<TTreeNode *> &ANodes)
{
    std::stable_sort(ANodes.begin(), ANodes.end(), [this](TTreeNode *A, TTreeNode *B) {
        Integer compare = 0;
        if (OnCompare) {
            OnCompare(this, A, B, 0, compare);
        } else {
            compare = A->Text().localeAwareCompare(B->Text());
        }
        return compare < 0;
    });
    for (TTreeNode *node : ANodes) {
        SortChildren(node->FChildren);
    }
}

void TCustomTreeView::SortAll()
{
    if (FSortType == stText || FSortType == stBoth) {
        SortChildren(FNodes->FRoots);
    }
}

void TCustomTreeView::NodeGoing(TTreeNode *ANode)
{
    Delete(ANode);
    if (FSelected == ANode) {
        FSelected = nullptr;
    }
    if (FFocused == ANode) {
        FFocused = nullptr;
    }
}

void TCustomTreeView::UserExpanded(QTreeWidgetItem *AItem, bool AExpanded)
{
    TTreeNode *node = NodeOfItem(AItem);
    if (Quiet() || FRebuilding || node == nullptr || node->Expanded() == AExpanded) {
        return;
    }
    node->SetExpanded(AExpanded);
    if (node->Expanded() != AExpanded) {
        // Refused: the row goes back as it was.
        TQuietScope quiet(this);
        AItem->setExpanded(node->Expanded());
    }
}

void TCustomTreeView::UserSelected(QTreeWidgetItem *AItem)
{
    if (Quiet() || FRebuilding) {
        return;
    }
    SetSelected(NodeOfItem(AItem));
}

void TCustomTreeView::SetSelected(TTreeNode *Value)
{
    if (Value == FSelected || (Value != nullptr && Value->Owner() != FNodes.get())) {
        return;
    }
    if (!CanChange(Value)) {
        if (QWidget *widget = ExistingWidget()) {
            TQuietScope quiet(this);
            TreeOf(widget)->setCurrentItem(ItemOfNode(FSelected));
        }
        return;
    }
    // The selected node is the keyboard's place; no selection leaves no place either.
    FSelected = Value;
    FFocused = Value;
    if (QWidget *widget = ExistingWidget()) {
        TQuietScope quiet(this);
        TreeOf(widget)->setCurrentItem(ItemOfNode(Value));
    }
    Change(Value);
}

void TCustomTreeView::SetFocusedNode(TTreeNode *Value)
{
    if (Value != nullptr && Value->Owner() != FNodes.get()) {
        return;
    }
    if (FSelected != nullptr) {
        return; // the selected node keeps the keyboard's place
    }
    FFocused = Value;
    if (QWidget *widget = ExistingWidget(); widget != nullptr && FSelected == nullptr) {
        // The keyboard's place moves without selecting: the arrows go on from here.
        TQuietScope quiet(this);
        QTreeWidget *tree = TreeOf(widget);
        QTreeWidgetItem *item = ItemOfNode(Value);
        tree->selectionModel()->setCurrentIndex(item != nullptr ? tree->indexFromItem(item)
                                                                : QModelIndex(),
                                                QItemSelectionModel::NoUpdate);
    }
}

void TCustomTreeView::SetImages(TCustomImageList *Value)
{
    if (FImages != nullptr) {
        FImages->RemoveFreeNotification(this);
    }
    FImages = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
    }
    // The rows make room for the images, or give it back.
    if (QWidget *widget = ExistingWidget()) {
        TreeOf(widget)->doItemsLayout();
    }
}

Integer TCustomTreeView::ShownImageIndex(TTreeNode *ANode)
{
    // What the handlers set here is drawn now: it asks for no second drawing.
    const bool asking = FAskingImage;
    FAskingImage = true;
    Integer index = -1;
    try {
        if (ANode == FSelected) {
            GetSelectedIndex(ANode);
            index = ANode->SelectedIndex();
        } else {
            GetImageIndex(ANode);
            index = ANode->ImageIndex();
        }
    } catch (...) {
        // Asked while the widget paints: a handler's failure is reported, not thrown.
        HandleDispatchException(std::current_exception());
    }
    FAskingImage = asking;
    return index;
}

void TCustomTreeView::RepaintRows()
{
    if (QWidget *widget = ExistingWidget(); widget != nullptr && !FAskingImage) {
        TreeOf(widget)->viewport()->update();
    }
}

void TCustomTreeView::GetImageIndex(TTreeNode *ANode)
{
    if (OnGetImageIndex) {
        OnGetImageIndex(this, ANode);
    }
}

void TCustomTreeView::GetSelectedIndex(TTreeNode *ANode)
{
    if (OnGetSelectedIndex) {
        OnGetSelectedIndex(this, ANode);
    }
}

void TCustomTreeView::SetStateImages(TCustomImageList *Value)
{
    if (FStateImages != nullptr) {
        FStateImages->RemoveFreeNotification(this);
    }
    FStateImages = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
    }
}

void TCustomTreeView::SetIndent(Integer Value)
{
    FIndent = std::max(Value, 0);
    if (QWidget *widget = ExistingWidget()) {
        TreeOf(widget)->setIndentation(FIndent);
    }
}

void TCustomTreeView::SetShowButtons(bool Value)
{
    FShowButtons = Value;
    if (QWidget *widget = ExistingWidget()) {
        TreeOf(widget)->setRootIsDecorated(FShowRoot && FShowButtons);
    }
}

void TCustomTreeView::SetShowRoot(bool Value)
{
    FShowRoot = Value;
    if (QWidget *widget = ExistingWidget()) {
        TreeOf(widget)->setRootIsDecorated(FShowRoot && FShowButtons);
    }
}

void TCustomTreeView::SetSortType(TSortType Value)
{
    if (FSortType != Value) {
        FSortType = Value;
        NodesChanged();
    }
}

void TCustomTreeView::FullExpand()
{
    for (TTreeNode *node = FNodes->GetFirstNode(); node != nullptr; node = node->GetNextSibling()) {
        node->Expand(true);
    }
}

void TCustomTreeView::FullCollapse()
{
    for (TTreeNode *node = FNodes->GetFirstNode(); node != nullptr; node = node->GetNextSibling()) {
        node->Collapse(true);
    }
}

TRect TCustomTreeView::NodeRect(TTreeNode *ANode)
{
    Widget();
    QTreeWidgetItem *item = ItemOfNode(ANode);
    if (item == nullptr) {
        return TRect{};
    }
    QTreeWidget *tree = TreeOf(Widget());
    const QRect rect = tree->visualItemRect(item);
    if (!rect.isValid()) {
        return TRect{};
    }
    const QPoint topLeft = tree->viewport()->mapTo(tree, rect.topLeft());
    return TRect{topLeft.x(), topLeft.y(), topLeft.x() + rect.width(), topLeft.y() + rect.height()};
}

TTreeNode *TCustomTreeView::GetNodeAt(Integer X, Integer Y)
{
    QTreeWidget *tree = TreeOf(Widget());
    const QPoint point = tree->viewport()->mapFrom(tree, QPoint(X, Y));
    QTreeWidgetItem *item = tree->itemAt(point);
    if (item == nullptr) {
        // itemAt answers for the label's columns only: a point left of it is the row's too.
        for (TTreeNode *node = FNodes->GetFirstNode(); node != nullptr; node = node->GetNext()) {
            const TRect row = NodeRect(node);
            if (!row.IsEmpty() && Y >= row.Top && Y < row.Bottom) {
                return node;
            }
        }
        return nullptr;
    }
    return NodeOfItem(item);
}

THitTests TCustomTreeView::GetHitTestInfoAt(Integer X, Integer Y)
{
    TTreeNode *node = GetNodeAt(X, Y);
    if (node == nullptr) {
        return THitTests{htNowhere};
    }
    const TRect row = NodeRect(node);
    if (X >= row.Left) {
        return THitTests{htOnItem, htOnLabel};
    }
    // Left of the label: the expand button takes the last indent step of a node with children.
    if (node->HasChildren() && X >= row.Left - FIndent) {
        return THitTests{htOnButton};
    }
    return THitTests{htOnIndent};
}

void TCustomTreeView::Change(TTreeNode *ANode)
{
    if (OnChange) {
        OnChange(this, ANode);
    }
}

bool TCustomTreeView::CanChange(TTreeNode *ANode)
{
    bool allow = true;
    if (OnChanging) {
        OnChanging(this, ANode, allow);
    }
    return allow;
}

bool TCustomTreeView::CanExpand(TTreeNode *ANode)
{
    bool allow = true;
    if (OnExpanding) {
        OnExpanding(this, ANode, allow);
    }
    return allow;
}

bool TCustomTreeView::CanCollapse(TTreeNode *ANode)
{
    bool allow = true;
    if (OnCollapsing) {
        OnCollapsing(this, ANode, allow);
    }
    return allow;
}

void TCustomTreeView::Expand(TTreeNode *ANode)
{
    if (OnExpanded) {
        OnExpanded(this, ANode);
    }
}

void TCustomTreeView::Collapse(TTreeNode *ANode)
{
    if (OnCollapsed) {
        OnCollapsed(this, ANode);
    }
}

void TCustomTreeView::Delete(TTreeNode *ANode)
{
    if (OnDeletion) {
        OnDeletion(this, ANode);
    }
}

void TCustomTreeView::NodeChanged(TTreeNode *ANode)
{
    Q_UNUSED(ANode)
}
