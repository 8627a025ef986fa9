#pragma once

// Combo items: an edit item with a drop-down window, and the string-list combo whose drop-down
// is a list box. The combo keeps ItemIndex and Text in step: choosing a string sets the text,
// and a text that is one of the strings chooses it.

#include "platform/fw/stdctrls/list_boxes.h"
#include "ui/bars/model/edit_items.h"

class TStringList;
class TqxBarPainter;
class TqxBarCustomCombo;

using TqxBarCheckKeyForDropDownWindowEvent
    = TMethod<void(TObject *Sender, Word Key, TShiftState Shift, bool &AcceptKey)>;
using TqxBarGetDropDownWindowEvent = TMethod<void(TObject *Sender, TWinControl *&Window)>;
using TqxBarDrawItemEvent
    = TMethod<void(TqxBarCustomCombo *Sender, Integer AIndex, TRect ARect, TOwnerDrawState AState)>;
using TqxBarMeasureItemEvent
    = TMethod<void(TqxBarCustomCombo *Sender, Integer AIndex, Integer &AHeight)>;

class TCustomqxBarCombo : public TqxBarEdit
{
    FW_CLASS(TCustomqxBarCombo, TqxBarEdit)

public:
    explicit TCustomqxBarCombo(TComponent *AOwner)
        : TqxBarEdit(AOwner)
    {}

    bool ShowEditor() const { return !NoEditor(); }
    void SetShowEditor(bool Value) { SetNoEditor(!Value); }
    /// Whether a key typed while the drop-down is open goes to it (all but Tab, Enter, Escape).
    virtual bool CheckKeyForDropDownWindow(Word AKey, TShiftState AShift);
    virtual TWinControl *GetDropDownWindow();
    virtual void PrepareDropDownWindow() {}
    /// Shows the drop-down window at a screen point below or beside the active control.
    virtual void DropDown(Integer X, Integer Y);
    virtual void CloseUp();
    virtual void AfterDropDown() {}
    /// The point adjusted to the work area at it, for a window of that size.
    TPoint AdjustDropDownPosition(TPoint APoint, TSize AWindowSize) const;
    /// Gives a window the font of the item's active edit control and the edit background and
    /// text colours its painter reports; false (nothing changed) without an active control.
    bool ApplyEditColors(TControl *AWindow) const;

    TqxBarCheckKeyForDropDownWindowEvent OnCheckKeyForDropDownWindow;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDropDown;
    TqxBarGetDropDownWindowEvent OnGetDropDownWindow;
};

/// The list a string combo drops down: a borderless top-level list drawn by the combo.
class TqxBarDropDownListBox : public TCustomListBox
{
    FW_CLASS(TqxBarDropDownListBox, TCustomListBox)

public:
    explicit TqxBarDropDownListBox(TqxBarCustomCombo *ACombo);

    TqxBarCustomCombo *Combo() const { return FCombo; }
    void SetDroppedWithButtonDown(bool Value) { FDroppedWithButtonDown = Value; }
    TqxBarPainter *GetPainter() const;
    void WndProc(TMessage &Message) override;

protected:
    /// The list never takes the focus: the combo's edit keeps it.
    bool TakesFocusOnClick() const override { return false; }
    void CreateParams(TCreateParams &Params) override;
    void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
    /// Each row as high as its combo measures it.
    void MeasureItem(Integer Index, Integer &Height) override;

private:
    void ListMouseMove(TPoint APoint);
    void ListLButtonUp(TMessage &Message);
    void ListKeyDown(TMessage &Message);
    /// The row the user chose goes to the active combo control.
    void ListClick();

    TqxBarCustomCombo *FCombo;
    bool FDroppedWithButtonDown = false;
};

class TqxBarCustomCombo : public TCustomqxBarCombo
{
    FW_CLASS(TqxBarCustomCombo, TCustomqxBarCombo)

public:
    explicit TqxBarCustomCombo(TComponent *AOwner);
    ~TqxBarCustomCombo() override;

    TStrings *Items() const;
    void SetItems(TStrings *Value);
    Integer ItemIndex() const { return FItemIndex; }
    void SetItemIndex(Integer Value);
    void SetText(const QString &Value) override;
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer Value) { FDropDownCount = std::max(Value, 1); }
    Integer DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(Integer Value) { FDropDownWidth = std::max(Value, 0); }
    Integer ItemHeight() const { return FItemHeight; }
    void SetItemHeight(Integer Value) { FItemHeight = std::max(Value, 0); }
    TqxBarDropDownListBox *ListBox() const { return FListBox; }

    /// The editing control's index while an edit runs, else ItemIndex.
    Integer GetCurItemIndex() const;
    Integer GetItemHeightAt(Integer AIndex);
    /// The string with the longest case-insensitive common prefix with the text (the earliest
    /// among equals), -1 when none shares a first character.
    Integer FindMatch(const QString &AText) const;
    void SyncListWithText();

    bool CheckKeyForDropDownWindow(Word AKey, TShiftState AShift) override;
    TWinControl *GetDropDownWindow() override;
    void PrepareDropDownWindow() override;
    void DropDown(Integer X, Integer Y) override;
    void AfterDropDown() override;
    void CloseUp() override;
    void CurChange() override;
    void DrawInterior(TqxBarItemControl *AControl,
                      TCanvas *ACanvas,
                      const TRect &ARect,
                      TqxBarItemLink *ALink) override;
    virtual void
    DrawItem(TqxBarPainter *APainter, Integer AIndex, TRect ARect, TOwnerDrawState AState);
    virtual TCanvas *GetCanvas() const;
    virtual Integer GetDropDownWidth();
    virtual void MeasureItem(Integer AIndex, Integer &AHeight);
    virtual void MeasureItemWidth(Integer AIndex, Integer &AWidth);

    TqxBarDrawItemEvent OnDrawItem;
    TqxBarMeasureItemEvent OnMeasureItem;

protected:
    /// A text's size in the font the entries are drawn in.
    TSize MeasureText(const QString &AText) const;
    /// The canvas entries are measured and drawn on while it is set (null: none).
    TCanvas *DrawingCanvas() const { return FDrawingCanvas; }
    void SetDrawingCanvas(TCanvas *ACanvas) { FDrawingCanvas = ACanvas; }

private:
    void ItemsChanged(TObject *Sender);

    TOwnedPtr<TStringList> FItems;
    TqxBarDropDownListBox *FListBox = nullptr;
    TCanvas *FDrawingCanvas = nullptr;
    Integer FItemIndex = -1;
    Integer FDropDownCount = 8;
    Integer FDropDownWidth = 0;
    Integer FItemHeight = 0;
    bool FSorted = false;
    bool FDrawingInterior = false;
};

class TqxBarCombo : public TqxBarCustomCombo
{
    FW_CLASS(TqxBarCombo, TqxBarCustomCombo)

public:
    explicit TqxBarCombo(TComponent *AOwner)
        : TqxBarCustomCombo(AOwner)
    {}
};
