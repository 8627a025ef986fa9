#include "platform/fw/stdctrls/list_views.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/internal/control_items.h"
#include "platform/fw/stdctrls/internal/hosted_widget.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/framework_bridge.h"

#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

using stdctrls_internal::TControlItems;
using stdctrls_internal::TItemSink;

namespace {

using TTreeWidget = stdctrls_internal::TViewportArea<QTreeWidget>;

// The list view's own report codes.
constexpr Word LVN_ITEMCHANGED = 1;
constexpr Word LVN_COLUMNCLICK = 2;

QTreeWidgetItem *RowOf(const TListItem *Item, void *Row)
{
    (void)Item;
    return static_cast<QTreeWidgetItem *>(Row);
}

TListItem *ItemOfRow(const QTreeWidgetItem *Row)
{
    return Row != nullptr
               ? reinterpret_cast<TListItem *>(Row->data(0, Qt::UserRole).value<quintptr>())
               : nullptr;
}

Qt::Alignment QtAlignment(TAlignment Value)
{
    switch (Value) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// ---- TListColumn, TListColumns ----

TListColumn::TListColumn(TCustomListView *Owner)
    : FOwner(Owner)
{}

void TListColumn::SetCaption(const QString &Value)
{
    FCaption = Value;
    FOwner->ColumnsChanged();
}

void TListColumn::SetWidth(Integer Value)
{
    FWidth = Value;
    FOwner->ColumnsChanged();
}

void TListColumn::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    FOwner->ColumnsChanged();
}

Integer TListColumn::Index() const
{
    return FOwner->Columns()->IndexOf(this);
}

TListColumns::~TListColumns()
{
    for (TListColumn *column : FColumns) {
        column->Free();
    }
}

TListColumn *TListColumns::Add()
{
    auto *column = new TListColumn(FOwner);
    FColumns.push_back(column);
    FOwner->ColumnsChanged();
    return column;
}

TListColumn *TListColumns::Items(Integer Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    return FColumns[static_cast<size_t>(Index)];
}

void TListColumns::Delete(Integer Index)
{
    TListColumn *column = Items(Index);
    FColumns.erase(FColumns.begin() + Index);
    column->Free();
    FOwner->ColumnsChanged();
}

void TListColumns::Clear()
{
    while (!FColumns.empty()) {
        Delete(Count() - 1);
    }
}

Integer TListColumns::IndexOf(const TListColumn *Column) const
{
    const auto it = std::find(FColumns.begin(), FColumns.end(), Column);
    return it == FColumns.end() ? -1 : static_cast<Integer>(it - FColumns.begin());
}

// ---- TListItem ----

TListItem::TListItem(TListItems *Owner)
    : FOwner(Owner)
{
    TItemSink sink;
    sink.Insert = [this](Integer, const QString &) { ShowTexts(); };
    sink.Remove = [this](Integer) { ShowTexts(); };
    sink.Replace = [this](Integer, const QString &) { ShowTexts(); };
    sink.Clear = [this] { ShowTexts(); };
    FSubItems.reset(new TControlItems(std::move(sink)));
}

TListItem::~TListItem() = default;

TCustomListView *TListItem::ListView() const
{
    return FOwner->Owner();
}

Integer TListItem::Index() const
{
    return FOwner->IndexOf(this);
}

TStrings *TListItem::SubItems() const
{
    return FSubItems.get();
}

void TListItem::SetSubItems(TStrings *Value)
{
    FSubItems->Assign(Value);
}

void TListItem::ShowTexts()
{
    QTreeWidgetItem *row = RowOf(this, FRow);
    if (row == nullptr) {
        return;
    }
    row->setText(0, FCaption);
    const Integer columns = std::max(ListView()->Columns()->Count(), FSubItems->Count() + 1);
    for (Integer i = 1; i < columns; ++i) {
        row->setText(i, i - 1 < FSubItems->Count() ? FSubItems->Strings(i - 1) : QString());
    }
}

void TListItem::SetCaption(const QString &Value)
{
    FCaption = Value;
    ShowTexts();
}

void TListItem::SetImageIndex(Integer Value)
{
    FImageIndex = Value;
    ListView()->ShowRowImage(this);
}

bool TListItem::Selected() const
{
    QTreeWidgetItem *row = RowOf(this, FRow);
    return row != nullptr && row->isSelected();
}

void TListItem::SetSelected(bool Value)
{
    QTreeWidgetItem *row = RowOf(this, FRow);
    if (row == nullptr || row->isSelected() == Value) {
        return;
    }
    TCustomListView *view = ListView();
    view->ReportChanges([&] {
        auto *tree = static_cast<QTreeWidget *>(view->Widget());
        if (Value && !view->MultiSelect()) {
            tree->setCurrentItem(
                row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else {
            row->setSelected(Value);
        }
    });
}

bool TListItem::Focused() const
{
    auto *tree = static_cast<QTreeWidget *>(ListView()->Widget());
    return FRow != nullptr && tree->currentItem() == RowOf(this, FRow);
}

void TListItem::SetFocused(bool Value)
{
    TCustomListView *view = ListView();
    auto *tree = static_cast<QTreeWidget *>(view->Widget());
    view->ReportChanges([&] {
        if (Value) {
            tree->setCurrentItem(RowOf(this, FRow), 0, QItemSelectionModel::NoUpdate);
        } else if (Focused()) {
            tree->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
        }
    });
}

void TListItem::MakeVisible(bool)
{
    auto *tree = static_cast<QTreeWidget *>(ListView()->Widget());
    tree->scrollToItem(RowOf(this, FRow));
}

void TListItem::Delete()
{
    FOwner->Delete(Index());
}

// ---- TListItems ----

TListItems::~TListItems()
{
    for (TListItem *item : FItems) {
        item->FRow = nullptr;
        item->Free();
    }
}

TListItem *TListItems::Add()
{
    return Insert(Count());
}

TListItem *TListItems::Insert(Integer Index)
{
    if (Index < 0 || Index > Count()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    auto *item = new TListItem(this);
    FItems.insert(FItems.begin() + Index, item);
    FOwner->RowAdded(item, Index);
    return item;
}

TListItem *TListItems::Item(Integer Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    return FItems[static_cast<size_t>(Index)];
}

Integer TListItems::IndexOf(const TListItem *Item) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<Integer>(it - FItems.begin());
}

void TListItems::Delete(Integer Index)
{
    TListItem *item = Item(Index);
    TControlGuard guard(FOwner);
    FOwner->OnDeletion(FOwner, item);
    if (!guard.Alive()) {
        return;
    }
    // The handler may have deleted it already.
    const Integer now = IndexOf(item);
    if (now < 0) {
        return;
    }
    FItems.erase(FItems.begin() + now);
    FOwner->RowRemoved(item);
    item->Free();
}

void TListItems::Clear()
{
    BeginUpdate();
    while (!FItems.empty()) {
        Delete(Count() - 1);
    }
    EndUpdate();
}

void TListItems::BeginUpdate()
{
    if (FUpdateCount++ == 0) {
        if (QWidget *widget = FOwner->ExistingWidget()) {
            widget->setUpdatesEnabled(false);
        }
    }
}

void TListItems::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0) {
        if (QWidget *widget = FOwner->ExistingWidget()) {
            widget->setUpdatesEnabled(true);
        }
    }
}

// ---- TCustomListView ----

TCustomListView::TCustomListView(TComponent *AOwner)
    : TWidgetControl(AOwner)
    , FColumns(std::make_unique<TListColumns>(this))
    , FItems(std::make_unique<TListItems>(this))
{
    FControlStyle = FControlStyle - TControlStyle{csCaptureMouse, csSetCaption};
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetBounds(Left(), Top(), 250, 150);
}

TCustomListView::~TCustomListView()
{
    // The rows go with the widget; the items must not reach for them.
    for (TListItem *item : FItems->FItems) {
        item->FRow = nullptr;
    }
}

QWidget *TCustomListView::CreateWidget()
{
    auto *tree = new TTreeWidget();
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
    tree->setHeaderHidden(!FShowColumnHeaders);
    tree->header()->setStretchLastSection(false);
    QObject::connect(tree->selectionModel(),
                     &QItemSelectionModel::selectionChanged,
                     tree,
                     [this](const QItemSelection &Selected, const QItemSelection &Deselected) {
                         if (Quiet()) {
                             return;
                         }
                         auto *view = static_cast<QTreeWidget *>(ExistingWidget());
                         for (const QModelIndex &index : Deselected.indexes()) {
                             if (index.column() == 0) {
                                 SelectionReported(view->itemFromIndex(index), false);
                             }
                         }
                         for (const QModelIndex &index : Selected.indexes()) {
                             if (index.column() == 0) {
                                 SelectionReported(view->itemFromIndex(index), true);
                             }
                         }
                         Notify(LVN_ITEMCHANGED);
                     });
    return tree;
}

void TCustomListView::SelectionReported(void *Row, bool IsSelected)
{
    if (TListItem *item = ItemOfRow(static_cast<QTreeWidgetItem *>(Row))) {
        FSelectionReports.emplace_back(item, IsSelected);
    }
}

void TCustomListView::ColumnsChanged()
{
    auto *tree = static_cast<QTreeWidget *>(Widget());
    TQuietScope quiet(this);
    const Integer count = std::max(FColumns->Count(), 1);
    tree->setColumnCount(count);
    QStringList labels;
    for (Integer i = 0; i < FColumns->Count(); ++i) {
        TListColumn *column = FColumns->Items(i);
        labels.append(column->Caption());
        tree->setColumnWidth(i, column->Width());
        tree->headerItem()->setTextAlignment(i, QtAlignment(column->Alignment()));
    }
    tree->setHeaderLabels(labels);
    for (TListItem *item : FItems->FItems) {
        item->ShowTexts();
    }
}

void TCustomListView::RowAdded(TListItem *Item, Integer Index)
{
    auto *tree = static_cast<QTreeWidget *>(Widget());
    TQuietScope quiet(this);
    auto *row = new QTreeWidgetItem();
    row->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(Item)));
    tree->insertTopLevelItem(Index, row);
    Item->FRow = row;
    Item->ShowTexts();
}

void TCustomListView::RowRemoved(TListItem *Item)
{
    auto *tree = static_cast<QTreeWidget *>(Widget());
    TQuietScope quiet(this);
    delete tree->takeTopLevelItem(tree->indexOfTopLevelItem(RowOf(Item, Item->FRow)));
    Item->FRow = nullptr;
    std::erase_if(FSelectionReports, [Item](const auto &Report) { return Report.first == Item; });
}

void TCustomListView::ShowRowImage(TListItem *Item)
{
    QTreeWidgetItem *row = RowOf(Item, Item->FRow);
    if (row == nullptr) {
        return;
    }
    if (FSmallImages == nullptr || Item->ImageIndex() < 0
        || Item->ImageIndex() >= FSmallImages->Count()) {
        row->setIcon(0, QIcon());
        return;
    }
    TBitmap bitmap;
    if (FSmallImages->GetBitmap(Item->ImageIndex(), &bitmap)) {
        row->setIcon(0,
                     QIcon(QPixmap::fromImage(framework_bridge::BitmapToImage(bitmap.Handle()))));
    }
}

void TCustomListView::SetSmallImages(TCustomImageList *Value)
{
    if (FSmallImages != nullptr) {
        FSmallImages->RemoveFreeNotification(this);
    }
    FSmallImages = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
    }
    for (TListItem *item : FItems->FItems) {
        ShowRowImage(item);
    }
}

void TCustomListView::Notification(TComponent *AComponent, TOperation Operation)
{
    TWidgetControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FSmallImages) {
        FSmallImages = nullptr;
    }
}

void TCustomListView::SetMultiSelect(bool Value)
{
    FMultiSelect = Value;
    static_cast<QTreeWidget *>(Widget())->setSelectionMode(
        Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TCustomListView::SetShowColumnHeaders(bool Value)
{
    FShowColumnHeaders = Value;
    static_cast<QTreeWidget *>(Widget())->setHeaderHidden(!Value);
}

TListItem *TCustomListView::Selected() const
{
    for (TListItem *item : FItems->FItems) {
        if (item->Selected()) {
            return item;
        }
    }
    return nullptr;
}

void TCustomListView::SetSelected(TListItem *Value)
{
    ReportChanges([&] {
        auto *tree = static_cast<QTreeWidget *>(Widget());
        if (Value == nullptr) {
            tree->clearSelection();
            return;
        }
        tree->setCurrentItem(RowOf(Value, Value->FRow),
                             0,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

TListItem *TCustomListView::ItemFocused() const
{
    auto *tree = static_cast<QTreeWidget *>(const_cast<TCustomListView *>(this)->Widget());
    return ItemOfRow(tree->currentItem());
}

void TCustomListView::SetItemFocused(TListItem *Value)
{
    if (Value != nullptr) {
        Value->SetFocused(true);
    } else if (TListItem *focused = ItemFocused()) {
        focused->SetFocused(false);
    }
}

Integer TCustomListView::SelCount() const
{
    return static_cast<Integer>(
        std::count_if(FItems->FItems.begin(), FItems->FItems.end(), [](const TListItem *Item) {
            return Item->Selected();
        }));
}

void TCustomListView::SelectAll()
{
    ReportChanges([this] { static_cast<QTreeWidget *>(Widget())->selectAll(); });
}

void TCustomListView::ClearSelection()
{
    ReportChanges([this] { static_cast<QTreeWidget *>(Widget())->clearSelection(); });
}

TListItem *TCustomListView::GetItemAt(Integer X, Integer Y) const
{
    auto *tree = static_cast<QTreeWidget *>(const_cast<TCustomListView *>(this)->Widget());
    const QPoint point = QPoint(X, Y) - tree->viewport()->pos();
    return ItemOfRow(tree->itemAt(point));
}

TListItem *TCustomListView::TopItem() const
{
    auto *tree = static_cast<QTreeWidget *>(const_cast<TCustomListView *>(this)->Widget());
    return ItemOfRow(tree->itemAt(QPoint(1, 1)));
}

TListItem *TCustomListView::FindCaption(
    Integer StartIndex, const QString &Value, bool Partial, bool Inclusive, bool Wrap) const
{
    const Integer count = FItems->Count();
    if (count == 0) {
        return nullptr;
    }
    Integer start = Inclusive ? StartIndex : StartIndex + 1;
    const auto matches = [&](const TListItem *Item) {
        return Partial ? Item->Caption().startsWith(Value, Qt::CaseInsensitive)
                       : SameText(Item->Caption(), Value);
    };
    for (Integer i = std::max(start, 0); i < count; ++i) {
        if (matches(FItems->FItems[static_cast<size_t>(i)])) {
            return FItems->FItems[static_cast<size_t>(i)];
        }
    }
    if (Wrap) {
        for (Integer i = 0; i < std::min(start, count); ++i) {
            if (matches(FItems->FItems[static_cast<size_t>(i)])) {
                return FItems->FItems[static_cast<size_t>(i)];
            }
        }
    }
    return nullptr;
}

void TCustomListView::Reorder(const std::vector<TListItem *> &Order)
{
    auto *tree = static_cast<QTreeWidget *>(Widget());
    TQuietScope quiet(this);
    std::vector<TListItem *> selected;
    for (TListItem *item : Order) {
        if (item->Selected()) {
            selected.push_back(item);
        }
    }
    TListItem *current = ItemFocused();
    while (tree->topLevelItemCount() > 0) {
        tree->takeTopLevelItem(0);
    }
    QList<QTreeWidgetItem *> rows;
    for (TListItem *item : Order) {
        rows.append(RowOf(item, item->FRow));
    }
    tree->addTopLevelItems(rows);
    FItems->FItems = Order;
    if (current != nullptr) {
        tree->setCurrentItem(RowOf(current, current->FRow), 0, QItemSelectionModel::NoUpdate);
    }
    for (TListItem *item : selected) {
        RowOf(item, item->FRow)->setSelected(true);
    }
}

bool TCustomListView::CustomSort(TLVCompare SortProc, LPARAM ParamSort)
{
    std::vector<TListItem *> order = FItems->FItems;
    if (SortProc != nullptr) {
        std::stable_sort(order.begin(), order.end(), [&](TListItem *A, TListItem *B) {
            return SortProc(reinterpret_cast<LPARAM>(A), reinterpret_cast<LPARAM>(B), ParamSort)
                   < 0;
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](TListItem *A, TListItem *B) {
            Integer compare = 0;
            if (OnCompare.Assigned()) {
                OnCompare(this, A, B, static_cast<Integer>(ParamSort), compare);
            } else {
                compare = AnsiCompareText(A->Caption(), B->Caption());
            }
            return compare < 0;
        });
    }
    Reorder(order);
    return true;
}

bool TCustomListView::AlphaSort()
{
    return CustomSort(nullptr, 0);
}

void TCustomListView::Scroll(Integer DX, Integer DY)
{
    auto *tree = static_cast<QTreeWidget *>(Widget());
    tree->horizontalScrollBar()->setValue(tree->horizontalScrollBar()->value() + DX);
    tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->value() + DY);
}

void TCustomListView::WidgetNotify(Word Code)
{
    if (Code == LVN_ITEMCHANGED) {
        TControlGuard guard(this);
        const auto reports = std::move(FSelectionReports);
        FSelectionReports.clear();
        for (const auto &[item, isSelected] : reports) {
            if (!guard.Alive()) {
                return;
            }
            if (FItems->IndexOf(item) >= 0) {
                OnSelectItem(this, item, isSelected);
            }
        }
    } else if (Code == LVN_COLUMNCLICK) {
        if (FPressedSection >= 0 && FPressedSection < FColumns->Count()) {
            TListColumn *column = FColumns->Items(FPressedSection);
            FPressedSection = -1;
            OnColumnClick(this, column);
        }
    }
}

LRESULT TCustomListView::DialogCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

Integer TCustomListView::HeaderSectionAt(TPoint Point) const
{
    auto *tree = static_cast<QTreeWidget *>(const_cast<TCustomListView *>(this)->Widget());
    QHeaderView *header = tree->header();
    if (header->isHidden() || !header->geometry().contains(QPoint(Point.X, Point.Y))) {
        return -1;
    }
    return header->logicalIndexAt(Point.X - header->x());
}

bool TCustomListView::ForwardToWidget(TMessage &Message)
{
    if (Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MBUTTONDBLCLK) {
        const TPoint point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        const Integer section = HeaderSectionAt(point);
        if (Message.Msg == WM_LBUTTONDOWN) {
            FPressedSection = section;
        }
        if (section >= 0 || (FPressedSection >= 0 && Message.Msg == WM_LBUTTONUP)) {
            // Header clicks are the control's own: a press and release on one column.
            if (Message.Msg == WM_LBUTTONUP) {
                if (section >= 0 && section == FPressedSection && FColumnClick) {
                    Notify(LVN_COLUMNCLICK);
                } else {
                    FPressedSection = -1;
                }
            }
            return true;
        }
    }
    return TWidgetControl::ForwardToWidget(Message);
}
