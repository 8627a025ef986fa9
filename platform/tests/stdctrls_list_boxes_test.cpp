// Combo boxes and list boxes: items with objects, silent programmatic selection, the events of
// the user's changes, and owner-drawn items.

#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/string_list.h"
#include "platform/tests/stdctrls_test_form.h"
#include "platform/win/virtual_keys.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

using stdctrls_test::StdCtrls;

class TItemObject : public TObject
{};

TEST_F(StdCtrls, ComboBoxItemsKeepTheirObjectsAndTheSelectionFollowsChanges)
{
    auto *combo = Add<TComboBox>(10, 10, 120, 21);
    combo->SetStyle(csDropDownList);
    TItemObject first;
    TItemObject second;
    combo->AddItem(QStringLiteral("one"), &first);
    combo->AddItem(QStringLiteral("two"), &second);
    combo->OnChange = Record("Change");
    combo->SetItemIndex(1);
    EXPECT_TRUE(Events.empty()); // the program's selection fires nothing
    EXPECT_EQ(combo->Text(), QStringLiteral("two"));
    EXPECT_EQ(combo->Items()->Objects(combo->ItemIndex()), &second);

    combo->Items()->Insert(0, QStringLiteral("zero"));
    EXPECT_EQ(combo->ItemIndex(), 2); // still "two"
    combo->Items()->Delete(2);
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(7);
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetText(QStringLiteral("one"));
    EXPECT_EQ(combo->ItemIndex(), 1);
}

/// A drop-down list of three items, the first one picked.
void FillList(TComboBox *Combo)
{
    Combo->SetStyle(csDropDownList);
    for (const char *item : {"one", "two", "three"}) {
        Combo->Items()->Add(QString::fromLatin1(item));
    }
    Combo->SetItemIndex(0);
}

/// Sends a mouse event to the popup's window at the middle of the list's row `Row`, as the
/// window system delivers the mouse while the list is up.
void SendToListRow(QWidget *Popup, QEvent::Type Type, int Row, Qt::MouseButtons Buttons)
{
    auto *view = Popup->findChild<QAbstractItemView *>();
    ASSERT_NE(view, nullptr);
    const QPoint at
        = view->viewport()->mapTo(Popup, view->visualRect(view->model()->index(Row, 0)).center());
    const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(
        Type, QPointF(at), QPointF(Popup->mapToGlobal(at)), button, Buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(Popup->windowHandle(), &event);
}

TEST_F(StdCtrls, ADroppedDownListTakesTheMouseInItsOwnWindow)
{
    auto *combo = Add<TComboBox>(10, 10, 120, 21);
    FillList(combo);
    combo->SetDroppedDown(true);
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    SendToListRow(popup, QEvent::MouseMove, 2, Qt::NoButton);
    EXPECT_EQ(popup->findChild<QAbstractItemView *>()->currentIndex().row(), 2);
    combo->SetDroppedDown(false);
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(StdCtrls, APressThatDropsTheListDownLeavesTheMouseToTheList)
{
    auto *combo = Add<TComboBox>(10, 10, 120, 21);
    FillList(combo);
    auto *button = Add<TButton>(10, 200, 100, 25);
    button->OnClick = Record("Click");
    // The press drops the list down; its release, read only once the list is up, goes to the
    // list and never reaches the box.
    SimulateMouse(combo->Handle(), WM_LBUTTONDOWN, TPoint{60, 10});
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    SendToListRow(popup, QEvent::MouseButtonRelease, 0, Qt::NoButton);
    ASSERT_TRUE(combo->DroppedDown());
    SendToListRow(popup, QEvent::MouseMove, 2, Qt::NoButton);
    SendToListRow(popup, QEvent::MouseButtonPress, 2, Qt::LeftButton);
    SendToListRow(popup, QEvent::MouseButtonRelease, 2, Qt::NoButton);
    ASSERT_FALSE(combo->DroppedDown());
    // The next click goes where it is made: the button clicks, and the list stays closed.
    Click(button, TPoint{50, 12});
    EXPECT_EQ(Events, (std::vector<std::string>{"Click"}));
    EXPECT_FALSE(combo->DroppedDown());
    QCoreApplication::sendPostedEvents(); // the pick's report
    EXPECT_EQ(combo->Text(), QStringLiteral("three"));
}

TEST_F(StdCtrls, AComboBoxChangedByKeyFiresClickThenSelectOrChange)
{
    auto *combo = Add<TComboBox>(10, 10, 120, 21);
    combo->SetStyle(csDropDownList);
    for (const char *item : {"a", "b", "c"}) {
        combo->Items()->Add(QString::fromLatin1(item));
    }
    combo->SetItemIndex(0);
    combo->OnClick = Record("Click");
    combo->OnChange = Record("Change");
    combo->SetFocus();
    Press(combo, VK_DOWN);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(Events, (std::vector<std::string>{"Click", "Change"}));
    // With OnSelect assigned, it takes the place of OnChange.
    Events.clear();
    combo->OnSelect = Record("Select");
    Press(combo, VK_DOWN);
    EXPECT_EQ(combo->Text(), QStringLiteral("c"));
    EXPECT_EQ(Events, (std::vector<std::string>{"Click", "Select"}));
}

TEST_F(StdCtrls, TypingIntoAnEditableComboBoxFiresChange)
{
    auto *combo = Add<TComboBox>(10, 10, 120, 21);
    combo->Items()->Add(QStringLiteral("44100"));
    combo->OnChange = [&](TObject *) { Events.push_back(combo->Text().toStdString()); };
    combo->SetFocus();
    Press(combo, '4');
    Press(combo, '8');
    EXPECT_EQ(Events, (std::vector<std::string>{"4", "48"}));
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(StdCtrls, ListBoxClicksAndSelection)
{
    auto *list = Add<TListBox>(10, 10, 120, 100);
    for (const char *item : {"alpha", "beta", "gamma"}) {
        list->Items()->Add(QString::fromLatin1(item));
    }
    list->OnClick
        = [&](TObject *) { Events.push_back("Click " + std::to_string(list->ItemIndex())); };
    list->OnDblClick = Record("DblClick");
    list->SetItemIndex(0);
    EXPECT_TRUE(Events.empty());

    const TRect second = list->ItemRect(1);
    EXPECT_EQ(list->ItemAtPos(TPoint{second.Left + 2, second.Top + 2}, true), 1);
    EXPECT_EQ(list->ItemAtPos(TPoint{5, 95}, true), -1);
    Click(list, TPoint{second.Left + 2, second.Top + 2});
    EXPECT_EQ(Events, (std::vector<std::string>{"Click 1"}));
    EXPECT_TRUE(list->Focused());
    SimulateMouse(list->Handle(), WM_LBUTTONDBLCLK, TPoint{second.Left + 2, second.Top + 2});
    SimulateMouse(list->Handle(), WM_LBUTTONUP, TPoint{second.Left + 2, second.Top + 2});
    EXPECT_EQ(Events.back(), "DblClick");

    Events.clear();
    Press(list, VK_DOWN);
    EXPECT_EQ(Events, (std::vector<std::string>{"Click 2"}));
    // Removing an item keeps the selection on the item that stays selected.
    list->Items()->Delete(0);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), QStringLiteral("gamma"));
}

TEST_F(StdCtrls, MultiSelectListBox)
{
    auto *list = Add<TListBox>(10, 10, 120, 100);
    list->SetMultiSelect(true);
    for (const char *item : {"a", "b", "c", "d"}) {
        list->Items()->Add(QString::fromLatin1(item));
    }
    list->SetSelected(1, true);
    list->SetSelected(3, true);
    EXPECT_EQ(list->SelCount(), 2);
    list->DeleteSelected();
    EXPECT_EQ(list->Items()->CommaText(), QStringLiteral("a,c"));
    list->SelectAll();
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_THROW(list->Selected(9), EListError);
}

TEST_F(StdCtrls, OwnerDrawnItemsAreDrawnByOnDrawItem)
{
    auto *list = Add<TListBox>(10, 10, 150, 100);
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(24);
    list->Items()->Add(QStringLiteral("first"));
    list->Items()->Add(QStringLiteral("second"));
    list->SetItemIndex(1);
    std::vector<std::pair<Integer, TRect>> drawn;
    bool selectedSeen = false;
    list->OnDrawItem = [&](TWinControl *Control, Integer Index, TRect Rect, TOwnerDrawState State) {
        auto *box = static_cast<TListBox *>(Control);
        drawn.emplace_back(Index, Rect);
        selectedSeen = selectedSeen || (Index == 1 && State.Contains(odSelected));
        box->Canvas()->FillRect(Rect);
        box->Canvas()->TextOut(Rect.Left + 2, Rect.Top + 4, box->Items()->Strings(Index));
    };
    const QImage picture = list->Widget()->grab().toImage();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].second.Height(), 24);
    EXPECT_EQ(drawn[1].second.Top, drawn[0].second.Top + 24);
    EXPECT_EQ(list->ItemRect(1), drawn[1].second);
    EXPECT_TRUE(selectedSeen);
    EXPECT_FALSE(picture.isNull());
}

TEST_F(StdCtrls, AListOfVariableHeightsTakesEachItemsOwnHeight)
{
    auto *list = Add<TListBox>(10, 10, 150, 200);
    list->SetStyle(lbOwnerDrawVariable);
    list->SetItemHeight(10);
    std::vector<Integer> offered;
    Integer measured = 0;
    list->OnMeasureItem = [&](TWinControl *Control, Integer Index, Integer &Height) {
        offered.push_back(Height);
        // The canvas measures with the list's font while the items are laid out.
        measured = static_cast<TListBox *>(Control)->Canvas()->TextHeight(QStringLiteral("Qq"));
        Height = 10 + 6 * Index;
    };
    for (const char *text : {"short", "middle", "tall"}) {
        list->Items()->Add(QString::fromLatin1(text));
    }
    struct TRow
    {
        Integer Top, Height;
    };
    const TRow rows[] = {{0, 10}, {10, 16}, {26, 22}};
    const Integer top = list->ItemRect(0).Top;
    for (Integer i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list->ItemRect(i).Top - top, rows[i].Top);
        EXPECT_EQ(list->ItemRect(i).Height(), rows[i].Height);
    }
    EXPECT_EQ(list->ItemAtPos(TPoint{5, top + 30}, true), 2);
    ASSERT_FALSE(offered.empty());
    for (Integer height : offered) {
        EXPECT_EQ(height, 10) << "each item starts from ItemHeight";
    }
    EXPECT_GT(measured, 0);
    // A list of fixed heights gives every item ItemHeight.
    list->SetStyle(lbOwnerDrawFixed);
    EXPECT_EQ(list->ItemRect(2).Top - top, 20);
    EXPECT_EQ(list->ItemRect(2).Height(), 10);
}

TEST_F(StdCtrls, TheLastRowsHandlerPaintsTheEmptyAreaBelowIt)
{
    // What a handler draws below the last row shows down to the list's bottom; left alone,
    // that area keeps the list's colour. Rows above the last one draw only themselves.
    for (const bool paintBelow : {true, false}) {
        SCOPED_TRACE(paintBelow);
        auto *list = Add<TListBox>(10, 10, 150, 100);
        list->SetStyle(lbOwnerDrawFixed);
        list->SetItemHeight(24);
        list->SetColor(clYellow);
        list->Items()->Add(QStringLiteral("first"));
        list->Items()->Add(QStringLiteral("second"));
        list->OnDrawItem = [&](TWinControl *Control, Integer Index, TRect Rect, TOwnerDrawState) {
            auto *box = static_cast<TListBox *>(Control);
            box->Canvas()->Brush()->SetColor(clWhite);
            box->Canvas()->FillRect(Rect);
            if (paintBelow) {
                box->Canvas()->Brush()->SetColor(Index == 0 ? clBlue : clRed);
                box->Canvas()->FillRect(
                    TRect{Rect.Left, Rect.Bottom, Rect.Right, box->ClientHeight()});
            }
        };
        const QImage picture = list->Widget()->grab().toImage();
        const TRect last = list->ItemRect(1);
        for (const Integer y : {last.Bottom + 1, list->ClientHeight() - 4}) {
            EXPECT_EQ(picture.pixelColor(last.Left + 10, y),
                      paintBelow ? QColor(Qt::red) : QColor(Qt::yellow))
                << y;
        }
        // The first row's paint below it does not reach the second row.
        EXPECT_EQ(picture.pixelColor(last.Left + 10, last.Top + 4), QColor(Qt::white));
        list->Free();
    }
}

} // namespace

namespace {

TEST_F(StdCtrls, TheWheelScrollsAListBoxAListViewAndAMemoThatNoHandlerTookItFor)
{
    // The wheel goes to the focused control; none of these has an OnMouseWheel, so the turn
    // falls to the control's own widget, which scrolls by it.
    auto *list = Add<TListBox>(10, 10, 120, 100);
    auto *view = Add<TListView>(140, 10, 120, 100);
    view->SetViewStyle(vsReport);
    view->Columns()->Add()->SetWidth(100);
    auto *memo = Add<TMemo>(270, 10, 120, 100);
    memo->SetScrollBars(ssVertical);
    for (Integer i = 0; i < 100; ++i) {
        const QString text = QStringLiteral("line %1").arg(i);
        list->Items()->Add(text);
        view->Items()->Add()->SetCaption(text);
        memo->Lines()->Add(text);
    }
    const struct
    {
        const char *Control;
        TWinControl *Window;
        std::function<Integer()> FirstShown;
    } cases[] = {
        {"list box", list, [&] { return list->TopIndex(); }},
        {"list view",
         view,
         [&] { return view->TopItem() != nullptr ? view->TopItem()->Index() : -1; }},
        {"memo",
         memo,
         [&] {
             auto *area = qobject_cast<QAbstractScrollArea *>(memo->Widget());
             return area != nullptr ? Integer(area->verticalScrollBar()->value()) : -1;
         }},
    };
    for (const auto &c : cases) {
        c.Window->SetFocus();
        ASSERT_TRUE(c.Window->Focused()) << c.Control;
        ASSERT_EQ(c.FirstShown(), 0) << c.Control;
        SimulateMouseWheel(c.Window->Handle(), TPoint{20, 40}, -WHEEL_DELTA);
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(c.FirstShown(), 0) << c.Control << ": a turn towards the user";
        const Integer down = c.FirstShown();
        SimulateMouseWheel(c.Window->Handle(), TPoint{20, 40}, WHEEL_DELTA);
        QCoreApplication::sendPostedEvents();
        EXPECT_LT(c.FirstShown(), down) << c.Control << ": a turn away from the user";
    }
}

TEST_F(StdCtrls, AWheelHandlerThatTakesTheTurnLeavesTheListWhereItIs)
{
    auto *list = Add<TListBox>(10, 10, 120, 100);
    for (Integer i = 0; i < 100; ++i) {
        list->Items()->Add(QStringLiteral("line %1").arg(i));
    }
    Integer turns = 0;
    list->OnMouseWheel = [&](TObject *, TShiftState, Integer, TPoint, bool &Handled) {
        ++turns;
        Handled = true;
    };
    list->SetFocus();
    SimulateMouseWheel(list->Handle(), TPoint{20, 40}, -WHEEL_DELTA);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(list->TopIndex(), 0);
}

} // namespace
