#include "platform/fw/actions/key_dispatcher.h"
#include "platform/fw/application.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_core.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

namespace {

class ActionsDispatchTest : public ::testing::Test
{
protected:
    ActionsDispatchTest()
        : Form(new TComponent(nullptr))
        , Commands(new TActionList(Form.get()))
        , Favorites(new TActionList(Form.get()))
        , Dispatcher(new TShortCutDispatcher(Form.get()))
    {
        Dispatcher->AddActionList(Commands);
        Dispatcher->AddActionList(Favorites);
    }

    TAction *Add(TActionList *list, const QString &name, const char16_t *shortCut)
    {
        auto *action = new TAction(Form.get());
        action->SetCaption(name);
        action->SetShortCut(TextToShortCut(QString::fromUtf16(shortCut)));
        action->SetActionList(list);
        action->OnExecute = [this, name](TObject *) { Ran << name; };
        return action;
    }

    TOwnedPtr<TComponent> Form;
    TActionList *Commands;
    TActionList *Favorites;
    TShortCutDispatcher *Dispatcher;
    QStringList Ran;
};

TEST_F(ActionsDispatchTest, KeyReachesTheExecuteHandlerOfItsAction)
{
    Add(Commands, QStringLiteral("Undo"), u"Ctrl+Z");
    Add(Commands, QStringLiteral("Stop"), u"Esc");
    EXPECT_TRUE(Dispatcher->IsShortCut('Z', {ssCtrl}));
    EXPECT_TRUE(Dispatcher->IsShortCut(VK_ESCAPE, {}));
    EXPECT_FALSE(Dispatcher->IsShortCut('Z', {ssCtrl, ssShift}));
    EXPECT_FALSE(Dispatcher->IsShortCut(0));
    EXPECT_EQ(Ran, QStringList({QStringLiteral("Undo"), QStringLiteral("Stop")}));
}

TEST_F(ActionsDispatchTest, CommandsWinOverFavouritesAndTheFirstOfAListDecides)
{
    TAction *command = Add(Commands, QStringLiteral("Command"), u"Ctrl+H");
    Add(Favorites, QStringLiteral("Half Volume"), u"Ctrl+H");
    Add(Favorites, QStringLiteral("Second Half Volume"), u"Ctrl+H");
    EXPECT_TRUE(Dispatcher->IsShortCut(TextToShortCut(QStringLiteral("Ctrl+H"))));
    EXPECT_EQ(Ran, QStringList({QStringLiteral("Command")}));

    // A disabled command lets the key go on to the next list.
    Ran.clear();
    command->OnUpdate = [](TObject *sender) { static_cast<TAction *>(sender)->SetEnabled(false); };
    EXPECT_TRUE(Dispatcher->IsShortCut(TextToShortCut(QStringLiteral("Ctrl+H"))));
    EXPECT_EQ(Ran, QStringList({QStringLiteral("Half Volume")}));
}

TEST_F(ActionsDispatchTest, SecondaryShortCutsAndTheFormsOwnHandler)
{
    TAction *play = Add(Commands, QStringLiteral("Play"), u"F9");
    play->SecondaryShortCuts().Add(QStringLiteral("Shift+Space"));
    EXPECT_TRUE(Dispatcher->IsShortCut(VK_SPACE, {ssShift}));
    EXPECT_EQ(Ran, QStringList({QStringLiteral("Play")}));

    Dispatcher->OnShortCut
        = [](TShortCut shortCut, bool &handled) { handled = shortCut == ShortCut(VK_F9, {}); };
    EXPECT_TRUE(Dispatcher->IsShortCut(VK_F9, {}));
    EXPECT_EQ(Ran.size(), 1); // the form's handler took it first
}

TEST_F(ActionsDispatchTest, RebuiltListReplacesTheFreedOne)
{
    Add(Favorites, QStringLiteral("old"), u"Ctrl+3");
    Favorites->Free(); // the favourites are rebuilt: the old list and its actions go
    EXPECT_EQ(Dispatcher->ActionListCount(), 1);
    EXPECT_FALSE(Dispatcher->IsShortCut('3', {ssCtrl}));

    auto *rebuilt = new TActionList(Form.get());
    Dispatcher->AddActionList(rebuilt);
    Dispatcher->AddActionList(rebuilt); // once only
    Add(rebuilt, QStringLiteral("Many Echoes"), u"Ctrl+3");
    EXPECT_EQ(Dispatcher->ActionListCount(), 2);
    EXPECT_EQ(Dispatcher->ActionLists(1), rebuilt);
    EXPECT_TRUE(Dispatcher->IsShortCut('3', {ssCtrl}));
    EXPECT_EQ(Ran, QStringList({QStringLiteral("Many Echoes")}));
}

TEST_F(ActionsDispatchTest, HandlerMayFreeTheListsOfTheDispatcher)
{
    TAction *exit = Add(Commands, QStringLiteral("Exit"), u"Alt+X");
    exit->OnUpdate = [this](TObject *) { Favorites->Free(); };
    exit->OnExecute = [this](TObject *) { Form.reset(); };
    // The update frees the next list and the handler frees everything; nothing is touched after.
    EXPECT_TRUE(Dispatcher->IsShortCut('X', {ssAlt}));
    EXPECT_EQ(Form, nullptr);
}

// Runs one step of the application's loop without blocking: a queued call makes sure there is
// an event for the step to serve after its idle work.
void RunOneLoopStep()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    Application->HandleMessage();
}

TEST_F(ActionsDispatchTest, IdleStepUpdatesEveryActionAfterEachBatchOfEvents)
{
    TAction *paste = Add(Commands, QStringLiteral("Paste"), u"Ctrl+V");
    TAction *favorite = Add(Favorites, QStringLiteral("Radio"), u"Ctrl+6");
    bool clipboardFilled = false;
    int updates = 0;
    Commands->OnUpdate = [&](TBasicAction *action, bool &) {
        ++updates;
        if (action == paste) {
            paste->SetEnabled(clipboardFilled);
        }
    };
    favorite->OnUpdate = [&](TObject *) { ++updates; };

    Application->ProcessMessages(); // whatever earlier tests left queued
    updates = 0;
    RunOneLoopStep();
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(paste->Enabled());

    // A queued message is a batch of its own: it is dispatched without an idle step, and the
    // next step updates again.
    HWND window = AllocateHWnd([&](TMessage &) { clipboardFilled = true; });
    PostMessage(window, WM_USER, 0, 0);
    Application->HandleMessage();
    EXPECT_EQ(updates, 2);
    RunOneLoopStep();
    EXPECT_EQ(updates, 4);
    EXPECT_TRUE(paste->Enabled());
    DeallocateHWnd(window);

    // A list still being built is left alone.
    Favorites->Loading();
    RunOneLoopStep();
    EXPECT_EQ(updates, 5);
    Favorites->Loaded();
}

} // namespace
