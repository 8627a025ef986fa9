// Menus: the item tree, radio items, items showing actions, shortcuts, and popup menus shown by
// a right click through a recording popup service; owner-drawn items in the real menu.

#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/control_extras.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/menus/menus.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/tests/stdctrls_test_form.h"
#include "platform/win/replaceable_service.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <string>
#include <vector>

namespace {

using stdctrls_test::StdCtrls;

/// Records the popups asked for; the test picks items itself.
class TRecordingPopups final : public IPopupMenuService
{
public:
    // Only notes the request and returns, so no widget opens and the test goes on at once; the
    // real-menu tests below leave this service out.
    void Popup(TPopupMenu *Menu, TPoint Point) override { Shown.emplace_back(Menu, Point); }
    void MenuDestroyed(TPopupMenu *Menu) override { Destroyed.push_back(Menu); }

    // The point is kept as the caller passed it, which the right-click test compares with screen
    // coordinates.
    std::vector<std::pair<TPopupMenu *, TPoint>> Shown;
    // Compared by address only: the right-click test reads this after the menu has been freed, so
    // the pointers must not be followed.
    std::vector<TPopupMenu *> Destroyed;

private:
    // Declared last on purpose: members are built in order and destroyed in reverse, so both
    // vectors exist before the service is handed out and outlive this scope.
    TServiceScope<IPopupMenuService> FInstalled{&SetPopupMenuService, *this};
};

/// A mouse event of `Type` at a point of the menu widget.
void SendMouse(QMenu *Menu, QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons = Qt::NoButton)
{
    // A move names no button as its cause, while press and release name the left one. `Buttons` is
    // what is still held after the event, so the default suits a release or a bare hover.
    QMouseEvent event(Type,
                      QPointF(At),
                      QPointF(Menu->mapToGlobal(At)),
                      Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      Buttons,
                      Qt::NoModifier);
    // Delivered synchronously, so the menu has reacted by the time this returns; anything it posts
    // still waits for the event queue.
    QApplication::sendEvent(Menu, &event);
}

/// A press and release of the left button at a point of the menu widget.
void ClickAt(QMenu *Menu, QPoint At)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The held buttons include the left one on the press and no longer on the release, as Qt
        // reports a real click.
        QMouseEvent click(type,
                          QPointF(At),
                          QPointF(Menu->mapToGlobal(At)),
                          Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(Menu, &click);
    }
}

// `Owner` and `Parent` are separate ties: the owner is the component the item belongs to, the
// parent its place in the menu tree. The caller must not delete the result as well, except through
// Free, which the tests use.
TMenuItem *AddItem(TComponent *Owner, TMenuItem *Parent, const QString &Caption)
{
    auto *item = new TMenuItem(Owner);
    item->SetCaption(Caption);
    Parent->Add(item);
    return item;
}

TEST(MenusTree, ItemsFormATreeAndLeaveItWhenFreed)
{
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    auto *menu = new TPopupMenu(owner.get());
    TMenuItem *file = AddItem(owner.get(), menu->Items(), QStringLiteral("&File"));
    TMenuItem *open = AddItem(owner.get(), file, QStringLiteral("&Open"));
    TMenuItem *line = AddItem(owner.get(), file, QStringLiteral("-"));
    AddItem(owner.get(), file, QStringLiteral("E&xit"));
    EXPECT_TRUE(line->IsLine());
    EXPECT_EQ(file->Find(QStringLiteral("exit"))->MenuIndex(), 2);
    EXPECT_EQ(open->GetParentMenu(), menu);
    // Three sub-items make 0 to 2 the valid indexes, so 3 is the first one past the end.
    EXPECT_THROW(file->Items(3), EMenuError);
    EXPECT_THROW(menu->Items()->Add(open), EMenuError); // already in the tree
    // An index past the end is clamped rather than refused: 5 becomes 2, and the order is now
    // line, Exit, Open.
    open->SetMenuIndex(5);
    EXPECT_EQ(open->MenuIndex(), 2);
    line->Free();
    EXPECT_EQ(file->Count(), 2);
    // Freeing a parent frees its sub-items; the owner does not free them again.
    file->Free();
    EXPECT_EQ(menu->Items()->Count(), 0);
    // The owner held five components: the menu, File, Open, the line and Exit. Freeing the line
    // and then File with its two remaining sub-items leaves just the menu.
    EXPECT_EQ(owner->ComponentCount(), 1);
    // A doubled ampersand stands for a literal one and shrinks to "&"; the single one marks the
    // hotkey and goes.
    EXPECT_EQ(StripHotkey(QStringLiteral("Save && &Exit")), QStringLiteral("Save & Exit"));
}

TEST(MenusTree, RadioItemsOfAGroupAreCheckedOneAtATime)
{
    TOwnedPtr<TPopupMenu> menu(new TPopupMenu(nullptr));
    std::vector<TMenuItem *> items;
    // Items 0 and 1 share group 1 and item 2 is alone in group 2, so one click can show both the
    // exclusion and its limit.
    for (Byte group : {Byte(1), Byte(1), Byte(2)}) {
        TMenuItem *item = AddItem(menu.get(), menu->Items(), QStringLiteral("x"));
        item->SetRadioItem(true);
        item->SetGroupIndex(group);
        // Lets Click change the check mark by itself; no item here has an OnClick handler that
        // would do it.
        item->SetAutoCheck(true);
        items.push_back(item);
    }
    items[0]->SetChecked(true);
    items[2]->SetChecked(true);
    // Checking item 1 must uncheck item 0, its neighbour in group 1.
    items[1]->Click();
    EXPECT_FALSE(items[0]->Checked());
    EXPECT_TRUE(items[1]->Checked());
    EXPECT_TRUE(items[2]->Checked()); // another group
    items[1]->Click();                // a checked radio item stays checked
    EXPECT_TRUE(items[1]->Checked());
}

TEST(MenusTree, ItemsShowTheirActionAndShortcutsReachEnabledItems)
{
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    auto *list = new TActionList(owner.get());
    auto *action = new TAction(owner.get());
    action->SetActionList(list);
    action->SetCaption(QStringLiteral("&Rename"));
    action->SetShortCut(TextToShortCut(QStringLiteral("F2")));
    Integer executed = 0;
    action->OnExecute = [&](TObject *) { ++executed; };
    auto *menu = new TPopupMenu(owner.get());
    // Caption and shortcut are set on the action alone, so what the item reports below has come
    // through SetAction.
    TMenuItem *item = AddItem(owner.get(), menu->Items(), QString());
    item->SetAction(action);
    EXPECT_EQ(item->Caption(), QStringLiteral("&Rename"));
    EXPECT_EQ(item->ShortCut(), action->ShortCut());
    // More than a query: when an enabled item has the shortcut, the call also runs it, which is
    // why `executed` is 1 on the next line.
    EXPECT_TRUE(menu->IsShortCut(action->ShortCut()));
    EXPECT_EQ(executed, 1);
    // Disabling the action disables the item too. Both ways in, the shortcut and a direct Click,
    // must then leave the count at 1.
    action->SetEnabled(false);
    EXPECT_FALSE(item->Enabled());
    EXPECT_FALSE(menu->IsShortCut(action->ShortCut()));
    item->Click();
    EXPECT_EQ(executed, 1);
    // The item's own handler wins when it is not the action's.
    action->SetEnabled(true);
    Integer own = 0;
    item->OnClick = [&](TObject *) { ++own; };
    item->Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(executed, 1);
    // The item outlives its action here, so freeing the action has to clear the item's pointer to
    // it.
    action->Free();
    EXPECT_EQ(item->Action(), nullptr);
}

TEST_F(StdCtrls, ARightClickPopsUpTheControlsMenuWithUpdatedActions)
{
    TRecordingPopups popups;
    auto *view = Add<TListView>(10, 10, 200, 100);
    auto *menu = new TPopupMenu(Form.get());
    auto *action = new TAction(Form.get());
    bool rowSelected = false;
    // Captures the flag by reference, so the handler sees the value at the time of the update, not
    // the one at the time of assignment.
    action->OnUpdate = [&](TObject *) { action->SetEnabled(rowSelected); };
    TMenuItem *rename = AddItem(Form.get(), menu->Items(), QString());
    rename->SetAction(action);
    menu->OnPopup = Record("popup");
    SetControlPopupMenu(view, menu);
    rowSelected = true;
    SimulateMouse(view->Handle(), WM_RBUTTONDOWN, TPoint{20, 40});
    // Press and release at the same point make up one right click, and it must ask for exactly one
    // popup.
    SimulateMouse(view->Handle(), WM_RBUTTONUP, TPoint{20, 40});
    ASSERT_EQ(popups.Shown.size(), 1u);
    EXPECT_EQ(popups.Shown[0].first, menu);
    // The mouse events carry client coordinates, while the service is given the same point in
    // screen coordinates.
    EXPECT_EQ(popups.Shown[0].second, view->ClientToScreen(TPoint{20, 40}));
    EXPECT_EQ(menu->PopupComponent(), view);
    EXPECT_TRUE(rename->Enabled()); // updated before showing
    EXPECT_EQ(Events, (std::vector<std::string>{"popup"}));
    // Freeing the menu has two effects to check: the popup service is told, and the control drops
    // its reference instead of keeping a dangling one.
    menu->Free();
    EXPECT_EQ(popups.Destroyed, (std::vector<TPopupMenu *>{menu}));
    EXPECT_EQ(ControlPopupMenu(view), nullptr);
}

TEST_F(StdCtrls, AnEntrysCommandRunsOnceTheMenuHasFinishedWithTheClick)
{
    // The command may run a modal loop, which frees the hidden menu: that must not happen while
    // the menu is still handling the click that chose the entry.
    auto *menu = new TPopupMenu(Form.get());
    TMenuItem *rename = AddItem(Form.get(), menu->Items(), QStringLiteral("&Rename"));
    bool clickHandled = false;
    std::vector<bool> runs; // per run: whether the menu had finished with the click
    std::vector<std::string> order;
    rename->OnClick = [&](TObject *) {
        runs.push_back(clickHandled);
        order.emplace_back("click");
        // Stands in for the modal loop: a menu widget already queued for deletion is destroyed
        // right here, inside the command.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    menu->OnClose = [&](TObject *) { order.emplace_back("close"); };
    menu->Popup(120, 90);
    // A guarded pointer, since the widget may be deleted during the test; it then turns null and
    // the check near the end can still read it.
    QPointer<QMenu> shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    const QPoint at = shown->actionGeometry(shown->actions().front()).center();
    ClickAt(shown, at);
    // Set only after ClickAt has returned, so a command run from within the mouse events would
    // record false.
    clickHandled = true;
    EXPECT_TRUE(runs.empty());
    // The command was posted by the click and runs from this call, hence one entry in `runs`, and
    // that entry true.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(runs, std::vector<bool>{true});
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
    // The menu reports its end once, before the chosen entry's command runs.
    EXPECT_EQ(order, (std::vector<std::string>{"close", "click"}));
}

TEST_F(StdCtrls, AMenuClosedWithoutAChoiceOrByTheNextMenuReportsItsEnd)
{
    auto *first = new TPopupMenu(Form.get());
    auto *second = new TPopupMenu(Form.get());
    AddItem(Form.get(), first->Items(), QStringLiteral("&One"));
    AddItem(Form.get(), second->Items(), QStringLiteral("&Two"));
    std::vector<TPopupMenu *> closed;
    for (TPopupMenu *menu : {first, second}) {
        // `menu` is captured by value because the loop variable is gone when the handler runs;
        // `closed` is shared by reference.
        menu->OnClose = [&closed, menu](TObject *) { closed.push_back(menu); };
    }
    first->Popup(120, 90);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(closed.empty());
    // Opening the second menu ends the first, whose report must be there by the time Popup
    // returns.
    second->Popup(120, 90);
    EXPECT_EQ(closed, std::vector<TPopupMenu *>{first});
    QApplication::activePopupWidget()->close();
    // The first menu is listed once: closing the second must not report it again.
    EXPECT_EQ(closed, (std::vector<TPopupMenu *>{first, second}));
}

TEST_F(StdCtrls, OwnerDrawnItemsAreDrawnAndSizedByTheirHandlersAndStillChosenByTheMouse)
{
    auto *menu = new TPopupMenu(Form.get());
    TMenuItem *drawn = AddItem(Form.get(), menu->Items(), QStringLiteral("&Drawn"));
    TMenuItem *line = AddItem(Form.get(), menu->Items(), QStringLiteral("-"));
    TMenuItem *plain = AddItem(Form.get(), menu->Items(), QStringLiteral("&Plain"));
    std::vector<std::pair<TMenuItem *, bool>> painted; // item, selected
    const auto paint = [&](TObject *Sender, TCanvas *ACanvas, const TRect &R, bool ASelected) {
        auto *item = static_cast<TMenuItem *>(Sender);
        painted.emplace_back(item, ASelected);
        // TColor keeps red in the low byte, so 0x0000FF is red and appears as 0xFF0000 in the
        // image's RGB pixels. Green, in the middle byte, reads the same in both.
        ACanvas->Brush()->SetColor(ASelected ? TColor(0x0000FF) : TColor(0x00FF00));
        ACanvas->FillRect(R);
    };
    drawn->OnDrawItem = paint;
    line->OnDrawItem = paint;
    // Sets the height and leaves the width as it was given; 31 is checked against the entry's
    // geometry below.
    drawn->OnMeasureItem = [](TObject *, TCanvas *, Integer &, Integer &AHeight) { AHeight = 31; };
    Integer clicks = 0;
    drawn->OnClick = [&](TObject *) { ++clicks; };

    menu->Popup(120, 90);
    QPointer<QMenu> shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    const QList<QAction *> actions = shown->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(shown->actionGeometry(actions[0]).height(), 31);
    // The items' pixels: the handler's green, the plain item the platform's own.
    const QImage pixels = shown->grab().toImage();
    const QPoint face = shown->actionGeometry(actions[0]).center();
    EXPECT_EQ(pixels.pixel(face) & 0xFFFFFF, 0x00FF00u);
    EXPECT_NE(pixels.pixel(shown->actionGeometry(actions[2]).center()) & 0xFFFFFF, 0x00FF00u);
    // Grabbing the widget painted it and so filled `painted`. The separator has a handler and must
    // be listed; the plain item has none and must not be.
    const auto drawnItems = [&painted] {
        std::vector<TMenuItem *> items;
        for (const auto &[item, selected] : painted) {
            items.push_back(item);
        }
        return items;
    }();
    EXPECT_NE(std::find(drawnItems.begin(), drawnItems.end(), line), drawnItems.end());
    EXPECT_EQ(std::find(drawnItems.begin(), drawnItems.end(), plain), drawnItems.end());

    // The pointer over the item draws it selected; a click chooses it.
    QMouseEvent move(QEvent::MouseMove,
                     QPointF(face),
                     QPointF(shown->mapToGlobal(face)),
                     Qt::NoButton,
                     Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(shown, &move);
    // Drops the paints made so far, so that the selected one looked for below can only come from
    // the next grab.
    painted.clear();
    const QImage hot = shown->grab().toImage();
    EXPECT_EQ(hot.pixel(face) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(std::find(painted.begin(), painted.end(), std::pair{drawn, true}), painted.end());
    ClickAt(shown, face);
    // The click only posts the command, so the queue has to be emptied before the count is read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(clicks, 1);
}

TEST_F(StdCtrls, AMenuOpenedUnderThePointerHighlightsTheEntryAMoveOfAFewPixelsReaches)
{
    // A right click opens the menu with its corner under the pointer; the hand moves a little
    // onto the first entry, then on to the next, each move shorter than a drag.
    auto *menu = new TPopupMenu(Form.get());
    TMenuItem *first = AddItem(Form.get(), menu->Items(), QStringLiteral("&Select"));
    AddItem(Form.get(), menu->Items(), QStringLiteral("-"));
    AddItem(Form.get(), menu->Items(), QStringLiteral("&Rename"));
    TMenuItem *more = AddItem(Form.get(), menu->Items(), QStringLiteral("&More"));
    AddItem(Form.get(), more, QStringLiteral("&Inner"));
    Integer clicks = 0;
    first->OnClick = [&](TObject *) { ++clicks; };
    const QPoint corner(120, 90);
    QCursor::setPos(corner);
    menu->Popup(corner.x(), corner.y());
    QPointer<QMenu> shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    // Had the menu been shifted to fit the screen, the pointer would not be at its corner and the
    // distances below would mean nothing.
    ASSERT_EQ(shown->pos(), corner);
    const QList<QAction *> actions = shown->actions();
    // Inner belongs to the submenu of More, so the top level has four actions, the separator
    // included.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(shown->activeAction(), nullptr);

    const QRect firstEntry = shown->actionGeometry(actions[0]);
    const QRect thirdEntry = shown->actionGeometry(actions[2]);
    const QPoint onFirst(firstEntry.left() + 4, firstEntry.top() + 3);
    // Widget coordinates start at the corner where the pointer rests, so x + y of the target is
    // the length of the move. It has to stay below Qt's drag threshold for the test to cover small
    // moves.
    ASSERT_LT(onFirst.manhattanLength(), QApplication::startDragDistance());
    const struct
    {
        const char *Move;
        QPoint To;
        // Null where no entry may be highlighted, as on the separator.
        QAction *Highlighted;
    } moves[] = {
        {"onto the first entry", onFirst, actions[0]},
        {"onto the separator", shown->actionGeometry(actions[1]).center(), nullptr},
        {"on to the third entry", QPoint(onFirst.x(), thirdEntry.top() + 1), actions[2]},
        {"back onto the first entry", onFirst, actions[0]},
    };
    // The order matters, since each move starts from the highlight the last one left: the
    // separator has to clear it, and the final step leaves the first entry lit for the image taken
    // next.
    for (const auto &m : moves) {
        SendMouse(shown, QEvent::MouseMove, m.To);
        EXPECT_EQ(shown->activeAction(), m.Highlighted) << m.Move;
    }
    // The highlight shows in the entry's pixels.
    const QImage hot = shown->grab().toImage();
    // Grabbed after `hot` because it removes the highlight; the move that follows sets it again.
    const QImage plain = [&] {
        shown->setActiveAction(nullptr);
        return shown->grab().toImage();
    }();
    EXPECT_NE(hot.copy(firstEntry), plain.copy(firstEntry));

    // The release of the button that opened the menu, after a small move, chooses nothing; a
    // click on the highlighted entry does.
    SendMouse(shown, QEvent::MouseMove, onFirst);
    SendMouse(shown, QEvent::MouseButtonRelease, onFirst);
    // Runs whatever the release may have posted, so that a zero count means no command was chosen
    // and not merely that one is waiting.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(clicks, 0);
    ASSERT_FALSE(shown.isNull());
    // Press and release both reach the menu this time, unlike the lone release before.
    ClickAt(shown, onFirst);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(clicks, 1);
}

TEST_F(StdCtrls, ASubmenuHighlightsTheEntryUnderThePointerAtOnceToo)
{
    auto *menu = new TPopupMenu(Form.get());
    TMenuItem *more = AddItem(Form.get(), menu->Items(), QStringLiteral("&More"));
    AddItem(Form.get(), more, QStringLiteral("&Inner"));
    AddItem(Form.get(), more, QStringLiteral("&Other"));
    QCursor::setPos(QPoint(120, 90));
    menu->Popup(120, 90);
    auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(shown, nullptr);
    QMenu *sub = shown->actions().front()->menu();
    ASSERT_NE(sub, nullptr);
    // The submenu opens at the top right corner of its parent. The pointer is put there first, so
    // this menu too appears with its corner under the pointer.
    const QPoint corner = shown->mapToGlobal(shown->rect().topRight());
    QCursor::setPos(corner);
    sub->popup(corner);
    ASSERT_EQ(sub->pos(), corner);
    const QRect first = sub->actionGeometry(sub->actions()[0]);
    // A few pixels into the first entry, again a short move; the highlight must follow from this
    // single event.
    SendMouse(sub, QEvent::MouseMove, QPoint(first.left() + 3, first.top() + 4));
    EXPECT_EQ(sub->activeAction(), sub->actions()[0]);
    // The submenu is closed before the menu that its action belongs to.
    sub->close();
    shown->close();
}

} // namespace
