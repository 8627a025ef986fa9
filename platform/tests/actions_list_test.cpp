#include "platform/fw/actions/action_links.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/exceptions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A client that records what its action pushes.
class TRecordingClient : public IActionClient
{
public:
    void SetCaption(const QString &Value) override { Log << QStringLiteral("caption ") + Value; }
    void SetEnabled(bool Value) override
    {
        Enabled = Value;
        Log << QStringLiteral("enabled %1").arg(Value);
    }
    void SetChecked(bool Value) override
    {
        Checked = Value;
        Log << QStringLiteral("checked %1").arg(Value);
    }
    void SetVisible(bool Value) override { Log << QStringLiteral("visible %1").arg(Value); }
    void SetHint(const QString &Value) override { Log << QStringLiteral("hint ") + Value; }
    void SetShortCut(TShortCut Value) override
    {
        Log << QStringLiteral("shortcut ") + ShortCutToText(Value);
    }
    void SetImageIndex(Integer Value) override { Log << QStringLiteral("image %1").arg(Value); }

    QStringList Log;
    bool Enabled = true;
    bool Checked = false;
};

// A link that shows everything but the caption (a client keeping its own text).
class TCaptionlessLink : public TActionLink
{
public:
    using TActionLink::TActionLink;
    bool IsCaptionLinked() const override { return false; }
};

class ActionsListTest : public ::testing::Test
{
protected:
    ActionsListTest()
        : Owner(new TComponent(nullptr))
        , List(new TActionList(Owner.get()))
    {}

    TAction *NewAction(const QString &caption)
    {
        auto *action = new TAction(Owner.get());
        action->SetCaption(caption);
        action->SetActionList(List);
        return action;
    }

    TOwnedPtr<TComponent> Owner;
    TActionList *List;
};

TEST_F(ActionsListTest, LinkingPushesTheWholeStateAndChangesFollow)
{
    TAction *action = NewAction(QStringLiteral("&Undo"));
    action->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+Z")));
    action->SetHint(QStringLiteral("Undo the last edit"));
    TRecordingClient button;
    TRecordingClient menuItem;
    TActionLink buttonLink(&button);
    TActionLink menuLink(&menuItem);
    buttonLink.SetAction(action);
    menuLink.SetAction(action);
    EXPECT_EQ(button.Log,
              QStringList({QStringLiteral("caption &Undo"),
                           QStringLiteral("enabled 1"),
                           QStringLiteral("checked 0"),
                           QStringLiteral("visible 1"),
                           QStringLiteral("hint Undo the last edit"),
                           QStringLiteral("shortcut Ctrl+Z"),
                           QStringLiteral("image -1")}));

    button.Log.clear();
    menuItem.Log.clear();
    action->SetEnabled(false);
    action->SetEnabled(false); // unchanged: nothing pushed
    EXPECT_EQ(button.Log, QStringList({QStringLiteral("enabled 0")}));
    EXPECT_EQ(menuItem.Log, QStringList({QStringLiteral("enabled 0")}));
    EXPECT_FALSE(button.Enabled);

    menuLink.SetAction(nullptr);
    action->SetImageIndex(4);
    EXPECT_EQ(menuItem.Log, QStringList({QStringLiteral("enabled 0")}));
    EXPECT_EQ(button.Log.last(), QStringLiteral("image 4"));
}

TEST_F(ActionsListTest, UnlinkedPropertiesAreNotPushed)
{
    TAction *action = NewAction(QStringLiteral("Cu&t"));
    TRecordingClient client;
    TCaptionlessLink link(&client);
    link.SetAction(action);
    action->SetCaption(QStringLiteral("Cut"));
    action->SetVisible(false);
    EXPECT_FALSE(client.Log.join(u'|').contains(QStringLiteral("caption")));
    EXPECT_EQ(client.Log.last(), QStringLiteral("visible 0"));
}

TEST_F(ActionsListTest, LinksAndActionsMayGoInEitherOrder)
{
    TRecordingClient client;
    auto link = std::make_unique<TActionLink>(&client);
    TAction *action = NewAction(QStringLiteral("a"));
    link->SetAction(action);
    int changes = 0;
    link->OnChange = [&](TObject *sender) {
        EXPECT_EQ(sender, action);
        ++changes;
    };
    action->SetChecked(true);
    EXPECT_EQ(changes, 1);
    link.reset();
    EXPECT_EQ(action->ClientCount(), 0);
    action->SetChecked(false); // no link left to tell

    TActionLink second(&client);
    second.SetAction(action);
    action->Free();
    EXPECT_EQ(second.Action(), nullptr);
    EXPECT_FALSE(second.Execute());
}

TEST_F(ActionsListTest, ExecuteUpdatesFirstAndRunsOnlyWhenEnabled)
{
    TAction *action = NewAction(QStringLiteral("&Play"));
    QStringList calls;
    bool enable = false;
    List->OnUpdate = [&](TBasicAction *a, bool &) {
        calls << QStringLiteral("list update");
        static_cast<TCustomAction *>(a)->SetEnabled(enable);
    };
    action->OnUpdate = [&](TObject *) { calls << QStringLiteral("own update"); };
    action->OnExecute = [&](TObject *sender) {
        EXPECT_EQ(sender, action);
        calls << QStringLiteral("execute");
    };
    EXPECT_FALSE(action->Execute());
    EXPECT_EQ(calls, QStringList({QStringLiteral("list update"), QStringLiteral("own update")}));

    calls.clear();
    enable = true;
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(calls.last(), QStringLiteral("execute"));

    // The list's handlers come first; setting Handled keeps the action's own from running.
    calls.clear();
    List->OnUpdate = [&](TBasicAction *, bool &handled) { handled = true; };
    List->OnExecute = [&](TBasicAction *, bool &handled) {
        calls << QStringLiteral("list execute");
        handled = true;
    };
    EXPECT_TRUE(action->Execute());
    EXPECT_EQ(calls, QStringList({QStringLiteral("list execute")}));
}

TEST_F(ActionsListTest, ActionWithoutHandlerReportsUnhandled)
{
    TAction *action = NewAction(QStringLiteral("idle"));
    EXPECT_FALSE(action->Execute());
    EXPECT_FALSE(action->Update());
}

TEST_F(ActionsListTest, AutoCheckAndGroupsBehaveLikeRadioItems)
{
    TAction *waveform = NewAction(QStringLiteral("Waveform Mode"));
    TAction *spectral = NewAction(QStringLiteral("Spectral Mode"));
    TAction *toggle = NewAction(QStringLiteral("Status Bar"));
    for (TAction *a : {waveform, spectral, toggle}) {
        a->SetAutoCheck(true);
        a->OnExecute = [](TObject *) {};
    }
    waveform->SetGroupIndex(1);
    spectral->SetGroupIndex(1);
    TRecordingClient waveformItem;
    TActionLink link(&waveformItem);
    link.SetAction(waveform);

    EXPECT_TRUE(waveform->Execute());
    EXPECT_TRUE(waveform->Checked());
    EXPECT_TRUE(waveformItem.Checked);
    EXPECT_TRUE(spectral->Execute());
    EXPECT_TRUE(spectral->Checked());
    EXPECT_FALSE(waveform->Checked());
    EXPECT_FALSE(waveformItem.Checked);
    EXPECT_TRUE(spectral->Execute()); // a checked group member stays checked
    EXPECT_TRUE(spectral->Checked());

    EXPECT_TRUE(toggle->Execute());
    EXPECT_TRUE(toggle->Checked());
    EXPECT_TRUE(toggle->Execute()); // without a group it toggles
    EXPECT_FALSE(toggle->Checked());

    // Joining a group while checked unchecks the group's checked member.
    toggle->SetChecked(true);
    toggle->SetGroupIndex(1);
    EXPECT_TRUE(toggle->Checked());
    EXPECT_FALSE(spectral->Checked());
}

TEST_F(ActionsListTest, FreeingTheListFreesItsActionsWhoeverOwnsThem)
{
    NewAction(QStringLiteral("Half Volume"));
    NewAction(QStringLiteral("Double Volume"));
    EXPECT_EQ(List->ActionCount(), 2);
    EXPECT_EQ(Owner->ComponentCount(), 3); // the list and its two actions
    EXPECT_EQ(List->Actions(1)->Index(), 1);
    EXPECT_THROW(List->Actions(2), EListError);
    List->Free();
    EXPECT_EQ(Owner->ComponentCount(), 0);
}

TEST_F(ActionsListTest, AnActionFreedByItsOwnerLeavesItsList)
{
    TAction *first = NewAction(QStringLiteral("first"));
    TAction *second = NewAction(QStringLiteral("second"));
    int listChanges = 0;
    List->OnChange = [&](TObject *) { ++listChanges; };
    first->Free();
    EXPECT_EQ(List->ActionCount(), 1);
    EXPECT_EQ(List->Actions(0), second);
    EXPECT_EQ(second->Index(), 0);
    EXPECT_EQ(listChanges, 1);

    TActionList other(nullptr);
    second->SetActionList(&other);
    EXPECT_EQ(List->ActionCount(), 0);
    EXPECT_EQ(second->ActionList(), &other);
    second->SetActionList(nullptr);
    EXPECT_EQ(second->Index(), -1);
}

} // namespace
