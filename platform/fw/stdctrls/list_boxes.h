#pragma once

// Combo boxes and list boxes.
//
// Their items are a string list with objects; the control follows its changes. ItemIndex set by
// the program fires no event. A combo box the user changes (arrow keys, its list) fires OnClick,
// then OnSelect (OnChange when OnSelect is not assigned); typing into an editable one fires
// OnChange. A list box the user changes fires OnClick; a double click OnDblClick. An owner-drawn
// list box (lbOwnerDrawFixed) draws each item through OnDrawItem on its Canvas, items being
// ItemHeight pixels high; one with variable heights (lbOwnerDrawVariable) asks MeasureItem
// (OnMeasureItem) for each item's height, starting from ItemHeight, whenever it lays its items
// out, with the list's font on its Canvas.

#include "platform/fw/stdctrls/widget_control.h"

#include <memory>

class QComboBox;
class TCanvas;
class TStrings;

namespace stdctrls_internal {
class TControlItems;
}

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual };
/// The reading order of a list's texts.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

enum TOwnerDrawStateItem {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odHotLight,
    odInactive,
    odNoAccel,
    odNoFocusRect,
    odReserved1,
    odReserved2,
    odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

class TWinControl;
using TDrawItemEvent
    = TMethod<void(TWinControl *Control, Integer Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TMethod<void(TWinControl *Control, Integer Index, Integer &Height)>;

class TCustomComboBox : public TWidgetControl
{
    FW_CLASS(TCustomComboBox, TWidgetControl)

public:
    explicit TCustomComboBox(TComponent *AOwner);
    ~TCustomComboBox() override;

    TStrings *Items() const;
    void SetItems(TStrings *Value);
    Integer ItemIndex() const { return FItemIndex; }
    /// Selects an item (-1: none) without firing events; out-of-range values select nothing.
    void SetItemIndex(Integer Value);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle Value);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer Value);
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer Value) { FMaxLength = std::max(Value, 0); }
    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    void Clear();
    void AddItem(const QString &Item, TObject *AObject);

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    virtual void Change();
    virtual void Select();
    QWidget *CreateWidget() override;
    void WidgetNotify(Word Code) override;
    LRESULT DialogCode() override;
    void Dispatch(TMessage &Message) override;
    void DefaultHandler(TMessage &Message) override;

private:
    void ShowItems();
    QString ShownText() const;
    void SetEditable(QComboBox *Combo, bool Editable);

    std::unique_ptr<stdctrls_internal::TControlItems, TObjectDeleter> FItems;
    QString FText; // the edit text of an editable combo box without widget yet
    Integer FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    Integer FDropDownCount = 8;
    Integer FMaxLength = 0;
    bool FSorted = false;
};

class TComboBox : public TCustomComboBox
{
    FW_CLASS(TComboBox, TCustomComboBox)

public:
    explicit TComboBox(TComponent *AOwner)
        : TCustomComboBox(AOwner)
    {}
};

class TCustomListBox : public TWidgetControl
{
    FW_CLASS(TCustomListBox, TWidgetControl)

public:
    explicit TCustomListBox(TComponent *AOwner);
    ~TCustomListBox() override;

    TStrings *Items() const;
    void SetItems(TStrings *Value);
    Integer Count() const;
    Integer ItemIndex() const;
    /// Selects one item (-1: none) without firing events.
    void SetItemIndex(Integer Value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    bool Selected(Integer Index) const;
    void SetSelected(Integer Index, bool Value);
    Integer SelCount() const;
    void SelectAll();
    void ClearSelection();
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle Value);
    Integer ItemHeight() const { return FItemHeight; }
    void SetItemHeight(Integer Value);
    Integer TopIndex() const;
    void SetTopIndex(Integer Value);
    /// How wide the rows are for sideways scrolling, in pixels; the list scrolls sideways when
    /// it is narrower (0: the rows are as wide as the list).
    Integer HorizontalExtent() const { return FHorizontalExtent; }
    void SetHorizontalExtent(Integer Value);
    /// The item under a client point (-1, or Count with Existing false, when none is there).
    Integer ItemAtPos(TPoint Pos, bool Existing) const;
    /// An item's rectangle in client coordinates.
    TRect ItemRect(Integer Index) const;
    void Clear();
    void AddItem(const QString &Item, TObject *AObject);
    void DeleteSelected();
    /// The canvas owner-drawn items are drawn on (it can draw only inside OnDrawItem).
    TCanvas *Canvas() const { return FCanvas.get(); }
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode Value) { FBiDiMode = Value; }
    /// Whether the items read from right to left.
    bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
    /// The text flags of the reading order alone (DT_RTLREADING or none), for owner drawing.
    UINT DrawTextBiDiModeFlagsReadingOnly() const;

    TDrawItemEvent OnDrawItem;
    /// Asked for each item's height while a list of variable heights lays its items out.
    TMeasureItemEvent OnMeasureItem;

protected:
    /// OnDrawItem, or the plain text of the item.
    virtual void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State);
    /// The list's colour is its content's background, the button face too.
    void ApplyLook() override;
    /// The height of an item of a list of variable heights: OnMeasureItem, else as given.
    virtual void MeasureItem(Integer Index, Integer &Height);
    QWidget *CreateWidget() override;
    void WidgetNotify(Word Code) override;
    LRESULT DialogCode() override;
    bool ForwardToWidget(TMessage &Message) override;
    /// WM_VSCROLL: the rows scroll by a line or a page, as a standard list box's do.
    void Dispatch(TMessage &Message) override;

private:
    friend class TListBoxDrawBridge;
    /// An item's height in a list of variable heights, measured on the list's canvas.
    Integer MeasuredItemHeight(Integer Index);

    std::unique_ptr<stdctrls_internal::TControlItems, TObjectDeleter> FItems;
    TOwnedPtr<TCanvas> FCanvas;
    TListBoxStyle FStyle = lbStandard;
    TBiDiMode FBiDiMode = bdLeftToRight;
    Integer FItemHeight = 13;
    Integer FHorizontalExtent = 0;
    bool FMultiSelect = false;
    bool FSorted = false;
};

class TListBox : public TCustomListBox
{
    FW_CLASS(TListBox, TCustomListBox)

public:
    explicit TListBox(TComponent *AOwner)
        : TCustomListBox(AOwner)
    {}
};
