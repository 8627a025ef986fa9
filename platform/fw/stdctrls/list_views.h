#pragma once

// The list view in report style: columns with captions and widths, rows (items) with a caption,
// sub-items for the further columns, data of the program, an image of the small image list and a
// selected state.
//
// OnSelectItem is told of each row whose selected state changes, by the user or by the program.
// Clicking a column header fires OnColumnClick. CustomSort orders the rows with a compare
// routine (or OnCompare), which receives the items as LPARAM values. Items.BeginUpdate ...
// EndUpdate brackets many changes.

#include "platform/fw/stdctrls/std_types.h"
#include "platform/fw/stdctrls/widget_control.h"

#include <memory>
#include <vector>

class TCustomImageList;
class TCustomListView;
class TListItem;
class TListItems;
class TStrings;

namespace stdctrls_internal {
class TControlItems;
}

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TSortType { stNone, stData, stText, stBoth };

/// The comparison of two rows passed as LPARAM values (their TListItem pointers): negative, zero
/// or positive.
using TLVCompare = Integer (*)(LPARAM Item1, LPARAM Item2, LPARAM ParamSort);
using TLVCompareEvent = TMethod<void(
    TObject *Sender, TListItem *Item1, TListItem *Item2, Integer Data, Integer &Compare)>;
using TLVSelectItemEvent = TMethod<void(TObject *Sender, TListItem *Item, bool Selected)>;
using TLVDeletedEvent = TMethod<void(TObject *Sender, TListItem *Item)>;

class TListColumn : public TObject
{
    FW_CLASS(TListColumn, TObject)

public:
    explicit TListColumn(TCustomListView *Owner);

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    Integer Index() const;

private:
    TCustomListView *FOwner;
    QString FCaption;
    Integer FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
};

class TListColumns
{
public:
    explicit TListColumns(TCustomListView *Owner)
        : FOwner(Owner)
    {}
    ~TListColumns();
    TListColumns(const TListColumns &) = delete;
    TListColumns &operator=(const TListColumns &) = delete;

    TListColumn *Add();
    Integer Count() const { return static_cast<Integer>(FColumns.size()); }
    /// EListError outside 0 .. Count-1.
    TListColumn *Items(Integer Index) const;
    TListColumn *operator[](Integer Index) const { return Items(Index); }
    void Delete(Integer Index);
    void Clear();
    Integer IndexOf(const TListColumn *Column) const;

private:
    TCustomListView *FOwner;
    std::vector<TListColumn *> FColumns;
};

class TListItem : public TObject
{
    FW_CLASS(TListItem, TObject)

public:
    explicit TListItem(TListItems *Owner);
    ~TListItem() override;

    TListItems *Owner() const { return FOwner; }
    TCustomListView *ListView() const;
    Integer Index() const;

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &Value);
    /// The texts of the columns after the first.
    TStrings *SubItems() const;
    void SetSubItems(TStrings *Value);
    void *Data() const { return FData; }
    void SetData(void *Value) { FData = Value; }
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    bool Selected() const;
    void SetSelected(bool Value);
    bool Focused() const;
    void SetFocused(bool Value);

    /// Scrolls the row into view.
    void MakeVisible(bool PartialOK);
    /// Removes the row from its list and frees it.
    void Delete();

private:
    friend class TListItems;
    friend class TCustomListView;
    void ShowTexts();

    TListItems *FOwner;
    QString FCaption;
    std::unique_ptr<stdctrls_internal::TControlItems, TObjectDeleter> FSubItems;
    void *FData = nullptr;
    Integer FImageIndex = -1;
    void *FRow = nullptr; // the widget's row
};

class TListItems
{
public:
    explicit TListItems(TCustomListView *Owner)
        : FOwner(Owner)
    {}
    ~TListItems();
    TListItems(const TListItems &) = delete;
    TListItems &operator=(const TListItems &) = delete;

    TCustomListView *Owner() const { return FOwner; }
    /// A new row at the end.
    TListItem *Add();
    /// A new row at Index (0 .. Count).
    TListItem *Insert(Integer Index);
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    /// EListError outside 0 .. Count-1.
    TListItem *Item(Integer Index) const;
    TListItem *operator[](Integer Index) const { return Item(Index); }
    Integer IndexOf(const TListItem *Item) const;
    /// Frees the row at Index (OnDeletion first).
    void Delete(Integer Index);
    void Clear();
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TCustomListView;
    friend class TListItem;

    TCustomListView *FOwner;
    std::vector<TListItem *> FItems;
    Integer FUpdateCount = 0;
};

class TCustomListView : public TWidgetControl
{
    FW_CLASS(TCustomListView, TWidgetControl)

public:
    explicit TCustomListView(TComponent *AOwner);
    ~TCustomListView() override;

    TListColumns *Columns() const { return FColumns.get(); }
    TListItems *Items() const { return FItems.get(); }
    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle Value) { FViewStyle = Value; }
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool Value) { FRowSelect = Value; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value) { FHideSelection = Value; }
    bool ShowColumnHeaders() const { return FShowColumnHeaders; }
    void SetShowColumnHeaders(bool Value);
    /// Whether a click on a column header fires OnColumnClick.
    bool ColumnClick() const { return FColumnClick; }
    void SetColumnClick(bool Value) { FColumnClick = Value; }
    TCustomImageList *SmallImages() const { return FSmallImages; }
    void SetSmallImages(TCustomImageList *Value);

    /// The first selected row, or null; setting selects only that row (null: none).
    TListItem *Selected() const;
    void SetSelected(TListItem *Value);
    TListItem *ItemFocused() const;
    void SetItemFocused(TListItem *Value);
    Integer SelCount() const;
    void SelectAll();
    void ClearSelection();
    /// The row at a client point, or null.
    TListItem *GetItemAt(Integer X, Integer Y) const;
    TListItem *TopItem() const;
    /// The next row from StartIndex (after it unless Inclusive) whose caption is Value, or starts
    /// with it when Partial, without regard to case; Wrap goes on from the top.
    TListItem *FindCaption(
        Integer StartIndex, const QString &Value, bool Partial, bool Inclusive, bool Wrap) const;
    /// Orders the rows with SortProc (ParamSort is passed on), or with OnCompare when SortProc
    /// is null.
    bool CustomSort(TLVCompare SortProc, LPARAM ParamSort);
    /// Orders the rows with OnCompare, or by caption without regard to case.
    bool AlphaSort();
    void Scroll(Integer DX, Integer DY);

    TLVSelectItemEvent OnSelectItem;
    TLVCompareEvent OnCompare;
    TMethod<void(TObject *Sender, TListColumn *Column)> OnColumnClick;
    TLVDeletedEvent OnDeletion;

protected:
    QWidget *CreateWidget() override;
    void WidgetNotify(Word Code) override;
    LRESULT DialogCode() override;
    bool ForwardToWidget(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    friend class TListColumn;
    friend class TListColumns;
    friend class TListItem;
    friend class TListItems;

    void ColumnsChanged();
    void RowAdded(TListItem *Item, Integer Index);
    void RowRemoved(TListItem *Item);
    void ShowRowImage(TListItem *Item);
    void SelectionReported(void *Row, bool Selected);
    void Reorder(const std::vector<TListItem *> &Order);
    Integer HeaderSectionAt(TPoint Point) const;

    std::unique_ptr<TListColumns> FColumns;
    std::unique_ptr<TListItems> FItems;
    std::vector<std::pair<TListItem *, bool>> FSelectionReports;
    TCustomImageList *FSmallImages = nullptr;
    TViewStyle FViewStyle = vsReport;
    Integer FPressedSection = -1;
    bool FMultiSelect = false;
    bool FRowSelect = false;
    bool FReadOnly = false;
    bool FHideSelection = true;
    bool FShowColumnHeaders = true;
    bool FColumnClick = true;
};

class TListView : public TCustomListView
{
    FW_CLASS(TListView, TCustomListView)

public:
    explicit TListView(TComponent *AOwner)
        : TCustomListView(AOwner)
    {}
};
