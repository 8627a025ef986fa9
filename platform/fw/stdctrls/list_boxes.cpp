#include "platform/fw/stdctrls/list_boxes.h"

#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/stdctrls/internal/control_items.h"
#include "platform/fw/stdctrls/internal/focus_frame.h"
#include "platform/fw/stdctrls/internal/hosted_widget.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window_core.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include <algorithm>
#include <exception>
#include <iterator>

using stdctrls_internal::TControlItems;
using stdctrls_internal::TItemSink;
using stdctrls_internal::TViewportArea;

namespace {

using TListWidget = TViewportArea<QListWidget>;

/// A drop-down list shows its focus as a dotted frame around the chosen item's text; a box the
/// user types into shows its caret instead.
class TComboWidget final : public stdctrls_internal::TFocusFramed<QComboBox>
{
public:
    using TFocusFramed::TFocusFramed;

protected:
    QRect FrameRect() const override
    {
        if (isEditable()) {
            return {};
        }
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    }
};

} // namespace

// ---- TCustomComboBox ----

void TCustomComboBox::SetEditable(QComboBox *Combo, bool Editable)
{
    if (Combo->isEditable() == Editable) {
        return;
    }
    Combo->setEditable(Editable);
    if (QLineEdit *line = Combo->lineEdit()) {
        // The platform's combo box completes nothing while the user types.
        Combo->setCompleter(nullptr);
        QObject::connect(line, &QLineEdit::textEdited, Combo, [this] { Notify(CBN_EDITCHANGE); });
    }
}

TCustomComboBox::TCustomComboBox(TComponent *AOwner)
    : TWidgetControl(AOwner)
{
    // Each change of the items goes to the widget at once; a widget made later takes them all.
    const auto combo = [this] { return static_cast<QComboBox *>(ExistingWidget()); };
    TItemSink sink;
    sink.Insert = [this, combo](Integer Index, const QString &Text) {
        if (FItemIndex >= Index) {
            ++FItemIndex;
        }
        if (combo() != nullptr) {
            TQuietScope quiet(this);
            combo()->insertItem(Index, Text);
            combo()->setCurrentIndex(FItemIndex);
        }
    };
    sink.Remove = [this, combo](Integer Index) {
        if (FItemIndex == Index) {
            FItemIndex = -1;
        } else if (FItemIndex > Index) {
            --FItemIndex;
        }
        if (combo() != nullptr) {
            TQuietScope quiet(this);
            combo()->removeItem(Index);
            combo()->setCurrentIndex(FItemIndex);
        }
    };
    sink.Replace = [this, combo](Integer Index, const QString &Text) {
        if (combo() != nullptr) {
            TQuietScope quiet(this);
            combo()->setItemText(Index, Text);
        }
    };
    sink.Clear = [this, combo] {
        FItemIndex = -1;
        if (combo() != nullptr) {
            TQuietScope quiet(this);
            combo()->clear();
        }
    };
    FItems.reset(new TControlItems(std::move(sink)));
    // No capture on a press: the list a press drops down is a popup of the toolkit that takes the
    // mouse itself (the release, the pick, a press outside it). A capture taken by the box would
    // outlive the list whenever the press's release reached the list instead of the box (a
    // release read after the list had opened, on a loaded machine), and the next click anywhere
    // in the window would go to the box and drop the list down again.
    FControlStyle = FControlStyle - TControlStyle{csClickEvents, csSetCaption, csCaptureMouse};
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetBounds(Left(), Top(), 145, 21);
}

TCustomComboBox::~TCustomComboBox() = default;

TStrings *TCustomComboBox::Items() const
{
    return FItems.get();
}

void TCustomComboBox::SetItems(TStrings *Value)
{
    FItems->Assign(Value);
}

QWidget *TCustomComboBox::CreateWidget()
{
    auto *combo = new TComboWidget();
    QObject::connect(
        combo, qOverload<int>(&QComboBox::activated), combo, [this] { Notify(CBN_SELCHANGE); });
    SetEditable(combo, FStyle == csDropDown || FStyle == csSimple);
    combo->addItems(FItems->ToStringList());
    combo->setMaxVisibleItems(std::max(FDropDownCount, 1));
    combo->setCurrentIndex(FItemIndex);
    return combo;
}

void TCustomComboBox::ShowItems()
{
    auto *combo = static_cast<QComboBox *>(Widget());
    TQuietScope quiet(this);
    combo->clear();
    combo->addItems(FItems->ToStringList());
    combo->setMaxVisibleItems(std::max(FDropDownCount, 1));
    combo->setCurrentIndex(FItemIndex);
    if (QLineEdit *line = combo->lineEdit()) {
        line->setText(FItemIndex >= 0 ? FItems->Strings(FItemIndex) : FText);
    }
}

void TCustomComboBox::SetItemIndex(Integer Value)
{
    if (Value < -1 || Value >= FItems->Count()) {
        Value = -1;
    }
    FItemIndex = Value;
    if (Value >= 0) {
        FText = FItems->Strings(Value);
    }
    TQuietScope quiet(this);
    auto *combo = static_cast<QComboBox *>(Widget());
    combo->setCurrentIndex(Value);
    if (combo->lineEdit() != nullptr && Value < 0) {
        combo->lineEdit()->setText(FText);
    }
}

void TCustomComboBox::SetStyle(TComboBoxStyle Value)
{
    if (FStyle == Value) {
        return;
    }
    FStyle = Value;
    auto *combo = static_cast<QComboBox *>(Widget());
    {
        TQuietScope quiet(this);
        SetEditable(combo, Value == csDropDown || Value == csSimple);
    }
    ShowItems();
    // The edit line made now takes neither focus nor mouse.
    if (HandleAllocated()) {
        Hosted().Attach(WindowHandle());
    }
}

void TCustomComboBox::SetSorted(bool Value)
{
    FSorted = Value;
    FItems->SetSorted(Value);
}

void TCustomComboBox::SetDropDownCount(Integer Value)
{
    FDropDownCount = Value;
    static_cast<QComboBox *>(Widget())->setMaxVisibleItems(std::max(Value, 1));
}

bool TCustomComboBox::DroppedDown() const
{
    auto *combo = static_cast<QComboBox *>(const_cast<TCustomComboBox *>(this)->Widget());
    return combo->view() != nullptr && combo->view()->isVisible();
}

void TCustomComboBox::SetDroppedDown(bool Value)
{
    auto *combo = static_cast<QComboBox *>(Widget());
    if (Value) {
        OnDropDown(this);
        combo->showPopup();
    } else {
        combo->hidePopup();
        OnCloseUp(this);
    }
}

void TCustomComboBox::Clear()
{
    FText.clear();
    FItems->Clear();
}

void TCustomComboBox::AddItem(const QString &Item, TObject *AObject)
{
    FItems->AddObject(Item, AObject);
}

QString TCustomComboBox::ShownText() const
{
    auto *combo = static_cast<QComboBox *>(const_cast<TCustomComboBox *>(this)->Widget());
    if (combo->lineEdit() != nullptr) {
        return combo->lineEdit()->text();
    }
    return FItemIndex >= 0 ? FItems->Strings(FItemIndex) : QString();
}

void TCustomComboBox::Change()
{
    OnChange(this);
}

void TCustomComboBox::Select()
{
    if (OnSelect.Assigned()) {
        OnSelect(this);
    } else {
        Change();
    }
}

void TCustomComboBox::WidgetNotify(Word Code)
{
    auto *combo = static_cast<QComboBox *>(Widget());
    TControlGuard guard(this);
    switch (Code) {
    case CBN_SELCHANGE:
        FItemIndex = combo->currentIndex();
        if (FItemIndex >= 0) {
            FText = FItems->Strings(FItemIndex);
        }
        Click();
        if (guard.Alive()) {
            Select();
        }
        return;
    case CBN_EDITCHANGE:
        FText = ShownText();
        FItemIndex = FItems->IndexOf(FText);
        Change();
        return;
    default:
        return;
    }
}

LRESULT TCustomComboBox::DialogCode()
{
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (DroppedDown()) {
        code |= DLGC_WANTALLKEYS;
    }
    return code;
}

void TCustomComboBox::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_SETTEXT: {
        const QString value
            = Message.LParam != 0 ? *reinterpret_cast<const QString *>(Message.LParam) : QString();
        Message.Result = 1;
        if (FStyle == csDropDownList) {
            // Only an item can be shown: the first one with that text.
            const Integer index = FItems->IndexOf(value);
            if (index >= 0) {
                SetItemIndex(index);
            }
            return;
        }
        FText = value;
        SetItemIndex(FItems->IndexOf(value));
        return;
    }
    default:
        if (!AnswerTextQuery(Message, [this] { return ShownText(); })) {
            TWidgetControl::Dispatch(Message);
        }
        return;
    }
}

void TCustomComboBox::DefaultHandler(TMessage &Message)
{
    if (Message.Msg == WM_CHAR && FMaxLength > 0 && FStyle != csDropDownList
        && Message.WParam >= 32) {
        auto *combo = static_cast<QComboBox *>(Widget());
        QLineEdit *line = combo->lineEdit();
        if (line != nullptr && line->text().size() - line->selectedText().size() >= FMaxLength) {
            return;
        }
    }
    TWidgetControl::DefaultHandler(Message);
}

// ---- TCustomListBox ----

/// Owner-drawn items: each is drawn by the list box's DrawItem on a bitmap the size of the item,
/// through the list box's canvas, and the bitmap is shown in the item's place.
class TListBoxDrawBridge final : public QStyledItemDelegate
{
public:
    TListBoxDrawBridge(TCustomListBox *ListBox, QObject *Parent)
        : QStyledItemDelegate(Parent)
        , FListBox(ListBox)
    {}

    QSize sizeHint(const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        if (FListBox->Style() == lbOwnerDrawVariable) {
            size.setHeight(FListBox->MeasuredItemHeight(Index.row()));
        } else if (FListBox->Style() != lbStandard) {
            size.setHeight(FListBox->ItemHeight());
        }
        size.setWidth(std::max(size.width(), FListBox->HorizontalExtent()));
        return size;
    }

    void paint(QPainter *Painter,
               const QStyleOptionViewItem &Option,
               const QModelIndex &Index) const override
    {
        if (FListBox->Style() == lbStandard && !FListBox->OnDrawItem.Assigned()) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        QRect area = Option.rect;
        if (area.isEmpty()) {
            return;
        }
        // The last row's handler draws on the list's whole client area, as an owner-drawn list
        // lets it: what it paints below the row (a fill, lines that run on) shows there. That
        // area keeps the list's background until the handler paints it.
        const auto *view = qobject_cast<const QAbstractItemView *>(Option.widget);
        const bool last = Index.row() == FListBox->Count() - 1;
        if (last && view != nullptr && view->viewport()->height() > area.bottom() + 1) {
            area.setBottom(view->viewport()->height() - 1);
        }
        TBitmap bitmap(area.width(), area.height(), pf32bit);
        HDC dc = bitmap.Canvas()->Handle();
        const TRect rect = FListBox->ItemRect(Index.row());
        SetWindowOrgEx(dc, rect.Left, rect.Top, nullptr);
        if (area.height() > Option.rect.height()) {
            const QWidget *viewport = view->viewport();
            const QColor background = viewport->palette().color(viewport->backgroundRole());
            TCanvas *below = bitmap.Canvas();
            below->Brush()->SetColor(TColor(
                RGB(Byte(background.red()), Byte(background.green()), Byte(background.blue()))));
            below->FillRect(
                TRect{rect.Left, rect.Bottom, rect.Left + area.width(), rect.Top + area.height()});
        }
        TOwnerDrawState state;
        if ((Option.state & QStyle::State_Selected) != 0) {
            state.Include(odSelected);
        }
        if ((Option.state & QStyle::State_HasFocus) != 0 || Index.row() == FListBox->ItemIndex()) {
            state.Include(odFocused);
        }
        if (!FListBox->Enabled()) {
            state.Include(odDisabled);
        }
        TCanvas *canvas = FListBox->Canvas();
        canvas->SetHandle(dc);
        canvas->SetFont(FListBox->Font());
        if (state.Contains(odSelected)) {
            canvas->Brush()->SetColor(clHighlight);
            canvas->Font()->SetColor(clHighlightText);
        } else {
            canvas->Brush()->SetColor(FListBox->Color());
        }
        // Handlers draw on the bare context too: it must hold the list's font, the one the items
        // are measured with, not the bold stock font of a fresh context.
        canvas->DrawingHandle();
        try {
            FListBox->DrawItem(Index.row(), rect, state);
        } catch (...) {
            // Painting runs in Qt's paint event: a handler's failure is reported, not thrown.
            HandleDispatchException(std::current_exception());
        }
        canvas->SetHandle(nullptr);
        Painter->drawImage(area.topLeft(), framework_bridge::BitmapToImage(bitmap.Handle()));
    }

private:
    TCustomListBox *FListBox;
};

TCustomListBox::TCustomListBox(TComponent *AOwner)
    : TWidgetControl(AOwner)
    , FCanvas(new TCanvas())
{
    const auto list = [this] { return static_cast<QListWidget *>(ExistingWidget()); };
    TItemSink sink;
    sink.Insert = [this, list](Integer Index, const QString &Text) {
        if (list() != nullptr) {
            TQuietScope quiet(this);
            list()->insertItem(Index, Text);
        }
    };
    sink.Remove = [this, list](Integer Index) {
        if (list() != nullptr) {
            TQuietScope quiet(this);
            delete list()->takeItem(Index);
        }
    };
    sink.Replace = [list](Integer Index, const QString &Text) {
        if (list() != nullptr) {
            list()->item(Index)->setText(Text);
        }
    };
    sink.Clear = [this, list] {
        if (list() != nullptr) {
            TQuietScope quiet(this);
            list()->clear();
        }
    };
    FItems.reset(new TControlItems(std::move(sink)));
    FControlStyle = FControlStyle - TControlStyle{csClickEvents, csSetCaption};
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetBounds(Left(), Top(), 121, 97);
}

TCustomListBox::~TCustomListBox() = default;

TStrings *TCustomListBox::Items() const
{
    return FItems.get();
}

void TCustomListBox::SetItems(TStrings *Value)
{
    FItems->Assign(Value);
}

QWidget *TCustomListBox::CreateWidget()
{
    auto *list = new TListWidget();
    list->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
    list->setItemDelegate(new TListBoxDrawBridge(this, list));
    list->setUniformItemSizes(FStyle != lbOwnerDrawVariable);
    QObject::connect(
        list, &QListWidget::itemSelectionChanged, list, [this] { Notify(LBN_SELCHANGE); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] { Notify(LBN_DBLCLK); });
    list->addItems(FItems->ToStringList());
    return list;
}

void TCustomListBox::SetHorizontalExtent(Integer Value)
{
    Value = std::max(Value, 0);
    if (Value == FHorizontalExtent) {
        return;
    }
    FHorizontalExtent = Value;
    if (auto *list = static_cast<QListWidget *>(ExistingWidget())) {
        list->doItemsLayout();
    }
}

Integer TCustomListBox::Count() const
{
    return FItems->Count();
}

Integer TCustomListBox::ItemIndex() const
{
    auto *list = static_cast<QListWidget *>(const_cast<TCustomListBox *>(this)->Widget());
    const Integer row = list->currentRow();
    if (!FMultiSelect && (row < 0 || !list->item(row)->isSelected())) {
        return -1;
    }
    return row;
}

void TCustomListBox::SetItemIndex(Integer Value)
{
    auto *list = static_cast<QListWidget *>(Widget());
    TQuietScope quiet(this);
    if (Value < 0 || Value >= Count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(
        Value, FMultiSelect ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(Value));
}

void TCustomListBox::SetMultiSelect(bool Value)
{
    FMultiSelect = Value;
    static_cast<QListWidget *>(Widget())->setSelectionMode(
        Value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TCustomListBox::Selected(Integer Index) const
{
    auto *list = static_cast<QListWidget *>(const_cast<TCustomListBox *>(this)->Widget());
    if (Index < 0 || Index >= Count()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    return list->item(Index)->isSelected();
}

void TCustomListBox::SetSelected(Integer Index, bool Value)
{
    auto *list = static_cast<QListWidget *>(Widget());
    if (Index < 0 || Index >= Count()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    TQuietScope quiet(this);
    if (!FMultiSelect && Value) {
        list->setCurrentRow(Index, QItemSelectionModel::ClearAndSelect);
        return;
    }
    list->item(Index)->setSelected(Value);
}

Integer TCustomListBox::SelCount() const
{
    auto *list = static_cast<QListWidget *>(const_cast<TCustomListBox *>(this)->Widget());
    return FMultiSelect ? static_cast<Integer>(list->selectedItems().size()) : -1;
}

void TCustomListBox::SelectAll()
{
    if (FMultiSelect) {
        TQuietScope quiet(this);
        static_cast<QListWidget *>(Widget())->selectAll();
    }
}

void TCustomListBox::ClearSelection()
{
    TQuietScope quiet(this);
    static_cast<QListWidget *>(Widget())->clearSelection();
}

void TCustomListBox::SetSorted(bool Value)
{
    FSorted = Value;
    FItems->SetSorted(Value);
}

void TCustomListBox::SetStyle(TListBoxStyle Value)
{
    FStyle = Value;
    auto *list = static_cast<QListWidget *>(Widget());
    list->setUniformItemSizes(Value != lbOwnerDrawVariable);
    list->doItemsLayout();
}

void TCustomListBox::SetItemHeight(Integer Value)
{
    if (Value > 0) {
        FItemHeight = Value;
        static_cast<QListWidget *>(Widget())->doItemsLayout();
    }
}

Integer TCustomListBox::TopIndex() const
{
    auto *list = static_cast<QListWidget *>(const_cast<TCustomListBox *>(this)->Widget());
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void TCustomListBox::SetTopIndex(Integer Value)
{
    auto *list = static_cast<QListWidget *>(Widget());
    if (Value >= 0 && Value < Count()) {
        list->scrollToItem(list->item(Value), QAbstractItemView::PositionAtTop);
    }
}

TRect TCustomListBox::ItemRect(Integer Index) const
{
    auto *list = static_cast<QListWidget *>(const_cast<TCustomListBox *>(this)->Widget());
    if (Index < 0 || Index >= Count()) {
        return TRect{};
    }
    const QRect rect = list->visualItemRect(list->item(Index));
    const QPoint origin = list->viewport()->pos();
    return Bounds(rect.x() + origin.x(), rect.y() + origin.y(), rect.width(), rect.height());
}

UINT TCustomListBox::DrawTextBiDiModeFlagsReadingOnly() const
{
    return UseRightToLeftReading() ? DT_RTLREADING : 0;
}

Integer TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const
{
    auto *list = static_cast<QListWidget *>(const_cast<TCustomListBox *>(this)->Widget());
    const QPoint inViewport = QPoint(Pos.X, Pos.Y) - list->viewport()->pos();
    const QModelIndex index = list->indexAt(inViewport);
    if (index.isValid()) {
        return index.row();
    }
    return Existing ? -1 : Count();
}

void TCustomListBox::Clear()
{
    FItems->Clear();
}

void TCustomListBox::AddItem(const QString &Item, TObject *AObject)
{
    FItems->AddObject(Item, AObject);
}

void TCustomListBox::DeleteSelected()
{
    for (Integer i = Count() - 1; i >= 0; --i) {
        if (Selected(i)) {
            FItems->Delete(i);
        }
    }
}

void TCustomListBox::ApplyLook()
{
    TWidgetControl::ApplyLook();
    QWidget *widget = ExistingWidget();
    if (widget == nullptr) {
        return;
    }
    // The base class keeps the style's content colour for a control of the button face (a
    // check box's box); a list whose colour is the button face shows it below its rows.
    QPalette palette = widget->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, stdctrls_internal::QtColorOf(Color()));
    }
    widget->setPalette(palette);
}

void TCustomListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State)
{
    if (OnDrawItem.Assigned()) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    FCanvas->FillRect(Rect);
    if (Index >= 0 && Index < Count()) {
        FCanvas->TextOut(Rect.Left + 2, Rect.Top, FItems->Strings(Index));
    }
}

void TCustomListBox::MeasureItem(Integer Index, Integer &Height)
{
    if (OnMeasureItem.Assigned()) {
        OnMeasureItem(this, Index, Height);
    }
}

Integer TCustomListBox::MeasuredItemHeight(Integer Index)
{
    Integer height = FItemHeight;
    // Measured outside painting too: the canvas then measures on a context of its own.
    const bool painting = FCanvas->HandleAllocated();
    TBitmap measure(1, 1, pf32bit);
    if (!painting) {
        FCanvas->SetHandle(measure.Canvas()->Handle());
        FCanvas->SetFont(Font());
    }
    try {
        MeasureItem(Index, height);
    } catch (...) {
        // Measuring runs in the widget's layout: a handler's failure is reported, not thrown.
        HandleDispatchException(std::current_exception());
    }
    if (!painting) {
        FCanvas->SetHandle(nullptr);
    }
    return std::max(height, 0);
}

void TCustomListBox::WidgetNotify(Word Code)
{
    if (Code == LBN_SELCHANGE) {
        Click();
    } else if (Code == LBN_DBLCLK) {
        DblClick();
    }
}

LRESULT TCustomListBox::DialogCode()
{
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

bool TCustomListBox::ForwardToWidget(TMessage &Message)
{
    return TWidgetControl::ForwardToWidget(Message);
}

void TCustomListBox::Dispatch(TMessage &Message)
{
    if (Message.Msg != WM_VSCROLL || !HandleAllocated()) {
        TWidgetControl::Dispatch(Message);
        return;
    }
    // The scroll codes SB_LINEUP to SB_BOTTOM, in order, as the scroll bar's own steps.
    static constexpr QAbstractSlider::SliderAction Steps[] = {
        QAbstractSlider::SliderSingleStepSub,
        QAbstractSlider::SliderSingleStepAdd,
        QAbstractSlider::SliderPageStepSub,
        QAbstractSlider::SliderPageStepAdd,
        QAbstractSlider::SliderNoAction, // SB_THUMBPOSITION
        QAbstractSlider::SliderNoAction, // SB_THUMBTRACK
        QAbstractSlider::SliderToMinimum,
        QAbstractSlider::SliderToMaximum,
    };
    const Word code = LOWORD(Message.WParam);
    if (code < std::size(Steps) && Steps[code] != QAbstractSlider::SliderNoAction) {
        static_cast<QListWidget *>(Widget())->verticalScrollBar()->triggerAction(Steps[code]);
    }
    Message.Result = 0;
}
