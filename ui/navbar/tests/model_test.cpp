#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/exceptions.h"
#include "platform/win/message_queue.h"
#include "ui/common/core/core_services.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/model/nav_bar_item_action_link.h"
#include "ui/navbar/tests/nav_bar_fixture.h"

#include <string>
#include <vector>

namespace {

using navbar_test::NavBarFixture;

class NavBarModel : public NavBarFixture
{
protected:
    NavBarModel() { Bar->OptionsBehavior()->SideBar()->SetAllowSelectLinks(true); }
};

TEST_F(NavBarModel, SelectedLinkIndexIsClampedToTheLinks)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a", "b", "c"});
    struct
    {
        Integer Set;
        Integer Expected;
    } const cases[] = {{10, 2}, {1, 1}, {-7, -1}, {0, 0}, {-1, -1}};
    for (const auto &c : cases) {
        group->SetSelectedLinkIndex(c.Set);
        EXPECT_EQ(group->SelectedLinkIndex(), c.Expected) << c.Set;
    }
    Bar->OptionsBehavior()->SideBar()->SetAllowSelectLinks(false);
    group->SetSelectedLinkIndex(1);
    EXPECT_EQ(group->SelectedLinkIndex(), -1);
}

TEST_F(NavBarModel, OnlyOneGroupHoldsASelectionUnlessEachGroupMayHaveOne)
{
    TqxNavBarGroup *a = AddGroupWithLinks(QStringLiteral("A"), {"a1", "a2"});
    TqxNavBarGroup *b = AddGroupWithLinks(QStringLiteral("B"), {"b1"});
    std::vector<std::string> events;
    a->OnSelectedLinkChanged = [&](TObject *) { events.push_back("A"); };
    b->OnSelectedLinkChanged = [&](TObject *) { events.push_back("B"); };
    a->SetSelectedLinkIndex(1);
    events.clear();
    b->SetSelectedLinkIndex(0);
    EXPECT_EQ(a->SelectedLinkIndex(), -1);
    EXPECT_EQ(events, (std::vector<std::string>{"A", "B"}));

    Bar->OptionsBehavior()->SideBar()->SetEachGroupHasSelectedLink(true);
    a->SetSelectedLinkIndex(0);
    EXPECT_EQ(b->SelectedLinkIndex(), 0);
    // Switching the rule off again clears every group.
    Bar->OptionsBehavior()->SideBar()->SetEachGroupHasSelectedLink(false);
    EXPECT_EQ(a->SelectedLinkIndex(), -1);
    EXPECT_EQ(b->SelectedLinkIndex(), -1);
}

TEST_F(NavBarModel, SwitchingEitherSelectionRuleOffClearsEveryGroupsSelection)
{
    struct TCase
    {
        const char *Name;
        void (TqxNavBarSideBarBehaviorOptions::*Switch)(bool);
    };
    const TCase cases[] = {
        {"AllowSelectLinks", &TqxNavBarSideBarBehaviorOptions::SetAllowSelectLinks},
        {"EachGroupHasSelectedLink", &TqxNavBarSideBarBehaviorOptions::SetEachGroupHasSelectedLink},
    };
    TqxNavBarGroup *a = AddGroupWithLinks(QStringLiteral("A"), {"a1", "a2"});
    TqxNavBarGroup *b = AddGroupWithLinks(QStringLiteral("B"), {"b1"});
    std::vector<std::string> events;
    a->OnSelectedLinkChanged = [&](TObject *) { events.push_back("A"); };
    b->OnSelectedLinkChanged = [&](TObject *) { events.push_back("B"); };
    auto *options = Bar->OptionsBehavior()->SideBar();
    for (const TCase &c : cases) {
        options->SetAllowSelectLinks(true);
        options->SetEachGroupHasSelectedLink(true);
        a->SetSelectedLinkIndex(1);
        b->SetSelectedLinkIndex(0);
        ASSERT_EQ(a->SelectedLinkIndex(), 1) << c.Name;
        ASSERT_EQ(b->SelectedLinkIndex(), 0) << c.Name;
        events.clear();
        (options->*c.Switch)(false);
        EXPECT_EQ(a->SelectedLinkIndex(), -1) << c.Name;
        EXPECT_EQ(b->SelectedLinkIndex(), -1) << c.Name;
        EXPECT_EQ(events, (std::vector<std::string>{"A", "B"})) << c.Name;
    }
}

TEST_F(NavBarModel, SelectionFollowsTheLinkNotTheIndex)
{
    TqxNavBarGroup *group = AddGroupWithLinks(QStringLiteral("G"), {"a", "b", "c"});
    Integer changes = 0;
    group->OnSelectedLinkChanged = [&](TObject *) { ++changes; };
    group->SetSelectedLinkIndex(2);
    changes = 0;
    group->RemoveLink(0); // above the selected one: the index follows silently
    EXPECT_EQ(group->SelectedLinkIndex(), 1);
    EXPECT_EQ(changes, 0);
    group->RemoveLink(1); // the selected one
    EXPECT_EQ(group->SelectedLinkIndex(), -1);
    EXPECT_EQ(changes, 1);
}

TEST_F(NavBarModel, TopVisibleLinkIndexIsClamped)
{
    TqxNavBarGroup *two = AddGroupWithLinks(QStringLiteral("Two"), {"a", "b"});
    TqxNavBarGroup *none = AddGroup(QStringLiteral("None"));
    two->SetTopVisibleLinkIndex(5);
    EXPECT_EQ(two->TopVisibleLinkIndex(), 1);
    two->SetTopVisibleLinkIndex(-3);
    EXPECT_EQ(two->TopVisibleLinkIndex(), 0);
    none->SetTopVisibleLinkIndex(4);
    EXPECT_EQ(none->TopVisibleLinkIndex(), 0);

    // While loading the value is kept as read.
    Bar->BeginLoad();
    two->SetTopVisibleLinkIndex(7);
    EXPECT_EQ(two->TopVisibleLinkIndex(), 7);
    Bar->EndLoad();
    EXPECT_EQ(two->TopVisibleLinkIndex(), 7);
}

TEST_F(NavBarModel, SetIndexClampsFirstAndReportsOnlyARealMove)
{
    for (const char *caption : {"A", "B", "C"}) {
        AddGroup(QString::fromLatin1(caption));
    }
    TqxNavBarGroup *a = Bar->Groups()->Items(0);
    Integer reports = 0;
    Bar->Groups()->OnChange = [&](TObject *, TqcComponentCollectionItem *, Integer) { ++reports; };
    const auto order = [this] {
        QString captions;
        for (Integer i = 0; i < Bar->Groups()->Count(); ++i) {
            captions += Bar->Groups()->Items(i)->Caption();
        }
        return captions;
    };
    const struct
    {
        Integer Index;
        const char *Order;
        Integer Reports;
    } cases[] = {
        {-5, "ABC", 0}, // already first
        {5, "BCA", 1},
        {3, "BCA", 0}, // already last
        {-5, "ABC", 1},
        {1, "BAC", 1},
    };
    for (const auto &c : cases) {
        reports = 0;
        a->SetIndex(c.Index);
        EXPECT_EQ(order(), QString::fromLatin1(c.Order)) << c.Index;
        EXPECT_EQ(reports, c.Reports) << c.Index;
    }
    // Style items are collection items of the bar too.
    TqxNavBarStyleRepository *styles = Bar->OptionsStyle()->CustomStyleRepository();
    TqxNavBarStyleItem *first = styles->Add();
    styles->Add();
    first->SetIndex(9);
    EXPECT_EQ(styles->Items(1), first);
    // An item of no collection has no index to change.
    TOwnedPtr<TqxNavBarGroup> loose(new TqxNavBarGroup(Form.get()));
    loose->SetIndex(2);
    EXPECT_EQ(loose->GetIndex(), -1);
}

TEST_F(NavBarModel, FreeingAnItemRemovesEveryLinkToIt)
{
    TqxNavBarItem *item = AddItem(QStringLiteral("shared"));
    TqxNavBarGroup *a = AddGroup(QStringLiteral("A"));
    TqxNavBarGroup *b = AddGroup(QStringLiteral("B"));
    a->CreateLink(item);
    a->CreateLink(AddItem(QStringLiteral("other")));
    b->CreateLink(item);
    item->Free();
    EXPECT_EQ(a->LinkCount(), 1);
    EXPECT_EQ(a->Link(0)->Item()->Caption(), QStringLiteral("other"));
    EXPECT_EQ(b->LinkCount(), 0);
}

TEST_F(NavBarModel, FreeingAGroupLeavesNoReferenceToItOrItsLinks)
{
    TqxNavBarGroup *a = AddGroupWithLinks(QStringLiteral("A"), {"a"});
    TqxNavBarGroup *b = AddGroup(QStringLiteral("B"));
    Bar->SetActiveGroup(a);
    Bar->HotGroup = a;
    Bar->HotLink = Bar->PressedLink = Bar->SourceLink = a->Link(0);
    Integer changing = 0;
    // Even a handler that refuses cannot keep a freed group active.
    Bar->OnActiveGroupChanging = [&](TObject *, TqxNavBarGroup *, bool &AAllow) {
        ++changing;
        AAllow = false;
    };
    a->Free();
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(Bar->GetActiveGroup(), b);
    EXPECT_EQ(Bar->HotGroup, nullptr);
    EXPECT_EQ(Bar->HotLink, nullptr);
    EXPECT_EQ(Bar->PressedLink, nullptr);
    EXPECT_EQ(Bar->SourceLink, nullptr);
}

TEST_F(NavBarModel, ALinkToAnItemOfAnotherBarIsRefused)
{
    TqxNavBarGroup *group = AddGroup(QStringLiteral("G"));
    group->SetName(QStringLiteral("GroupA"));
    auto *other = new TqxNavBar(Form.get());
    TqxNavBarItem *foreign = other->Items()->Add();
    foreign->SetName(QStringLiteral("ItemB"));
    try {
        group->CreateLink(foreign);
        FAIL() << "no error";
    } catch (const EqxException &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("You cannot create a link to the 'ItemB' item within the "
                                 "'GroupA' group because they belong to different NavBar "
                                 "controls"));
    }
    EXPECT_EQ(group->LinkCount(), 0);
}

TEST_F(NavBarModel, AGroupItemOrStyleItemUnderAnythingButABarIsAClassConversionError)
{
    const std::pair<const char *, TqcComponentCollectionItem *> cases[] = {
        {"group", new TqxNavBarGroup(Form.get())},
        {"item", new TqxNavBarItem(Form.get())},
        {"style item", new TqxNavBarStyleItem(Form.get())},
    };
    for (const auto &[name, element] : cases) {
        SCOPED_TRACE(name);
        try {
            element->SetParentComponent(Form.get());
            ADD_FAILURE() << "no error";
        } catch (const EInvalidCast &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid class typecast"));
        }
        EXPECT_EQ(element->Collection(), nullptr);
    }
}

TEST_F(NavBarModel, TheBarAndItsModelsClassesAreFoundByName)
{
    for (const TClass navBarClass : {TqxNavBar::StaticClass(),
                                     TqxNavBarItemLink::StaticClass(),
                                     TqxNavBarItemLinks::StaticClass(),
                                     TqxNavBarGroupControl::StaticClass(),
                                     TqxNavBarGroup::StaticClass(),
                                     TqxNavBarItem::StaticClass(),
                                     TqxNavBarStyleItem::StaticClass()}) {
        EXPECT_EQ(GetClass(navBarClass->ClassName()), navBarClass)
            << navBarClass->ClassName().toStdString();
    }
}

TEST_F(NavBarModel, ExpandingAndCollapsingTellTheGroupOnce)
{
    TqxNavBarGroup *group = AddGroup(QStringLiteral("G"));
    std::vector<std::string> heard;
    group->OnExpanded = [&](TObject *Sender) {
        EXPECT_EQ(Sender, group);
        heard.emplace_back("expanded");
    };
    group->OnCollapsed = [&](TObject *Sender) {
        EXPECT_EQ(Sender, group);
        heard.emplace_back("collapsed");
    };
    const struct
    {
        bool Expanded;
        const char *Heard; // "" for nothing
    } steps[] = {{false, "collapsed"}, {false, ""}, {true, "expanded"}, {true, ""}};
    for (const auto &step : steps) {
        heard.clear();
        group->SetExpanded(step.Expanded);
        EXPECT_EQ(heard.empty() ? std::string() : heard.front(), step.Heard);
        EXPECT_LE(heard.size(), 1U);
    }
}

TEST_F(NavBarModel, ItemsAreFoundByTheirExactName)
{
    AddGroup(QStringLiteral("Unnamed"));
    TqxNavBarGroup *mail = AddGroup(QStringLiteral("Mail"));
    mail->SetName(QStringLiteral("GroupMail"));
    TqxNavBarGroup *notes = AddGroup(QStringLiteral("Notes"));
    notes->SetName(QStringLiteral("GroupNotes"));
    EXPECT_EQ(Bar->Groups()->FindItemByName(QStringLiteral("GroupNotes")), notes);
    EXPECT_EQ(Bar->Groups()->FindItemByName(QStringLiteral("GroupMail")), mail);
    EXPECT_EQ(Bar->Groups()->FindItemByName(QStringLiteral("groupmail")), nullptr);
    EXPECT_EQ(Bar->Groups()->FindItemByName(QStringLiteral("Mail")), nullptr);
}

TEST_F(NavBarModel, ACaptionThatRepeatsTheNameFollowsARename)
{
    TqxNavBarItem *same = AddItem(QString());
    same->SetName(QStringLiteral("Open"));
    same->SetCaption(QStringLiteral("Open"));
    same->SetName(QStringLiteral("OpenFile"));
    EXPECT_EQ(same->Caption(), QStringLiteral("OpenFile"));

    TqxNavBarItem *own = AddItem(QStringLiteral("Save as"));
    own->SetName(QStringLiteral("Save"));
    own->SetName(QStringLiteral("SaveAs"));
    EXPECT_EQ(own->Caption(), QStringLiteral("Save as"));
}

TEST_F(NavBarModel, VisibilityOfGroupsMovesTheActiveGroup)
{
    TqxNavBarGroup *a = AddGroup(QStringLiteral("A"));
    TqxNavBarGroup *b = AddGroup(QStringLiteral("B"));
    Bar->SetActiveGroup(a);
    a->SetVisible(false);
    EXPECT_EQ(Bar->GetActiveGroup(), b);
    b->SetVisible(false);
    EXPECT_EQ(Bar->GetActiveGroup(), nullptr);
    a->SetVisible(true);
    EXPECT_EQ(Bar->GetActiveGroup(), a);
}

TEST_F(NavBarModel, AnActionFillsOnlyTheValuesTheItemLeftAtTheirDefaults)
{
    auto *action = new TCustomAction(Form.get());
    action->SetCaption(QStringLiteral("Cut"));
    action->SetImageIndex(3);
    action->SetHint(QStringLiteral("Cut the selection"));

    TqxNavBarItem *plain = AddItem(QString());
    plain->SetAction(action);
    EXPECT_EQ(plain->Caption(), QStringLiteral("Cut"));
    EXPECT_EQ(plain->SmallImageIndex(), 3);
    EXPECT_EQ(plain->LargeImageIndex(), 3);

    // Read from a form with its own caption and image: those stay.
    TqxNavBarItem *own = AddItem(QString());
    action->Loading();
    Bar->BeginLoad();
    own->SetCaption(QStringLiteral("Cut out"));
    own->SetSmallImageIndex(5);
    own->SetAction(action);
    Bar->EndLoad();
    action->Loaded();
    EXPECT_EQ(own->Caption(), QStringLiteral("Cut out"));
    EXPECT_EQ(own->SmallImageIndex(), 5);
    EXPECT_EQ(own->Hint(), QStringLiteral("Cut the selection"));

    action->Free();
    EXPECT_EQ(plain->Action(), nullptr);
}

TEST_F(NavBarModel, LaterChangesOfTheActionReachTheItem)
{
    auto *action = new TCustomAction(Form.get());
    action->SetCaption(QStringLiteral("Cut"));
    TqxNavBarGroup *group = AddGroup(QStringLiteral("Edit"));
    TqxNavBarItem *item = AddItem(QString());
    item->SetAction(action);
    group->CreateLink(item);
    TqxNavBarItem *twin = AddItem(QString());
    twin->SetAction(action);

    action->SetCaption(QStringLiteral("Cut out"));
    action->SetHint(QStringLiteral("Cuts the selection"));
    action->SetImageIndex(7);
    for (TqxNavBarItem *each : {item, twin}) {
        EXPECT_EQ(each->Caption(), QStringLiteral("Cut out"));
        EXPECT_EQ(each->Hint(), QStringLiteral("Cuts the selection"));
        EXPECT_EQ(each->SmallImageIndex(), 7);
        EXPECT_EQ(each->LargeImageIndex(), 7);
    }
    // A disabled action's link is drawn disabled; a hidden action's item leaves the group.
    action->SetEnabled(false);
    EXPECT_FALSE(item->Enabled());
    TqxNavBarLinkViewInfo *link = Layout()->GetGroupViewInfo(0)->GetLink(0);
    EXPECT_NE(link->GetState() & sDisabled, 0);
    action->SetEnabled(true);
    EXPECT_TRUE(item->Enabled());
    action->SetVisible(false);
    EXPECT_FALSE(item->Visible());
    EXPECT_EQ(Layout()->GetGroupViewInfo(0)->GetLinkCount(), 0);
    action->SetVisible(true);

    // Unbound, the item keeps what it has and hears no more.
    item->SetAction(nullptr);
    action->SetCaption(QStringLiteral("Trim"));
    EXPECT_EQ(item->Caption(), QStringLiteral("Cut out"));
    EXPECT_EQ(twin->Caption(), QStringLiteral("Trim"));
    EXPECT_EQ(action->ClientCount(), 1);
    // An item freed before its action, and an action freed before its item, leave nothing behind.
    twin->Free();
    EXPECT_EQ(action->ClientCount(), 0);
    item->SetAction(action);
    action->Free();
    EXPECT_EQ(item->Action(), nullptr);
    EXPECT_EQ(item->ActionLink(), nullptr);
}

TEST_F(NavBarModel, TheActionLinkPassesOnOnlyWhatTheItemStillShowsOfTheAction)
{
    auto *action = new TCustomAction(Form.get());
    action->SetCaption(QStringLiteral("Cut"));
    action->SetImageIndex(2);
    TqxNavBarItem *item = AddItem(QString());
    item->SetAction(action);
    TqxNavBarItemActionLink *link = item->ActionLink();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsCaptionLinked());
    EXPECT_TRUE(link->IsImageIndexLinked());
    // An item given its own values no longer shows the action's.
    item->SetCaption(QStringLiteral("Scissors"));
    item->SetSmallImageIndex(4);
    EXPECT_FALSE(link->IsCaptionLinked());
    EXPECT_FALSE(link->IsImageIndexLinked());
    EXPECT_TRUE(link->IsEnabledLinked());
    link->SetCaption(QStringLiteral("ignored"));
    EXPECT_EQ(item->Caption(), QStringLiteral("Scissors"));
    link->SetEnabled(false);
    EXPECT_FALSE(item->Enabled());
    // A plain action (not a custom one) links nothing.
    auto *basic = new TBasicAction(Form.get());
    item->SetAction(basic);
    EXPECT_FALSE(item->ActionLink()->IsEnabledLinked());
    EXPECT_EQ(item->Action(), basic);
}

TEST_F(NavBarModel, UpdatingTheActionsAsksEachLinkedItemsActionOncePerLink)
{
    auto *action = new TCustomAction(Form.get());
    Integer updates = 0;
    action->OnUpdate = [&](TObject *) { ++updates; };
    TqxNavBarItem *twice = AddItem(QString());
    twice->SetAction(action);
    AddGroup(QStringLiteral("A"))->CreateLink(twice);
    AddGroup(QStringLiteral("B"))->CreateLink(twice);
    // An item in no group is not asked.
    AddItem(QString())->SetAction(action);
    Bar->InitiateAction();
    EXPECT_EQ(updates, 2);
}

/// One step of the program's loop: its idle handlers, then a posted message ends the wait.
void RunIdleStep(HWND AWake)
{
    Application->ProcessMessages();
    static const char key = 0;
    Application->AddIdleHandler(&key, [AWake] { PostMessage(AWake, WM_NULL, 0, 0); });
    Application->HandleMessage();
    Application->RemoveIdleHandler(&key);
    Application->ProcessMessages();
}

TEST_F(NavBarModel, AtIdleOnlyAShownBarUpdatesItsItemsActions)
{
    // An action in no action list: only the bar's own step reaches it.
    auto *action = new TCustomAction(Form.get());
    Integer updates = 0;
    action->OnUpdate = [&](TObject *) {
        ++updates;
        action->SetEnabled(false);
    };
    TqxNavBarItem *item = AddItem(QStringLiteral("Cut"));
    item->SetAction(action);
    AddGroup(QStringLiteral("Edit"))->CreateLink(item);
    RunIdleStep(Form->Handle());
    EXPECT_EQ(updates, 0); // the form is not shown
    Form->Show();
    RunIdleStep(Form->Handle());
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(item->Enabled());

    // A bar that an earlier step of the same idle frees is not asked any more.
    const char freer = 0;
    TqxNavBar *doomed = nullptr;
    Application->AddIdleHandler(&freer, [&] {
        doomed->Free();
        doomed = nullptr;
    });
    doomed = new TqxNavBar(Form.get());
    doomed->SetParent(Form.get());
    TqxNavBarItem *gone = doomed->Items()->Add();
    gone->SetAction(action);
    doomed->Groups()->Add()->CreateLink(gone);
    updates = 0;
    RunIdleStep(Form->Handle());
    Application->RemoveIdleHandler(&freer);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(updates, 1); // the first bar only
}

/// An item class that lays its links out in a fixed square and counts its drawings.
class TSquareItem : public TqxNavBarItem
{
    FW_CLASS(TSquareItem, TqxNavBarItem)

public:
    using TqxNavBarItem::TqxNavBarItem;

    class TCalculator : public TqxNavBarCustomGroupItemCalculator
    {
    public:
        void CalculateBounds(Integer X, Integer Y, TqxNavBarLinkViewInfo *ALink) const override
        {
            ALink->Bounds = {X, Y, X + 40, Y + 40};
            ALink->ImageBounds = {};
            ALink->CaptionBounds = {X + 4, Y + 4, X + 36, Y + 36};
        }
    };
    const TqxNavBarCustomGroupItemCalculator &GetCalculatorClass() const override
    {
        static const TCalculator calculator;
        return calculator;
    }
    void Draw(IqxNavBarLinkPainter *APainter, TqxNavBarLinkViewInfo *ALinkInfo) override
    {
        ++Drawn;
        TqxNavBarItem::Draw(APainter, ALinkInfo);
    }
    Integer Drawn = 0;
};

TEST_F(NavBarModel, AnItemClassLaysOutAndDrawsItsOwnLinks)
{
    TqxNavBarGroup *group = AddGroup(QStringLiteral("G"));
    auto *square = static_cast<TSquareItem *>(
        Bar->Items()->AddItemOfClass(TClassOf<TqxNavBarItem>::Of<TSquareItem>()));
    ASSERT_EQ(square->ClassType(), TSquareItem::StaticClass());
    EXPECT_EQ(Bar->Items()->Count(), 1);
    EXPECT_EQ(square->Owner(), Form.get());
    square->SetCaption(QStringLiteral("Square"));
    group->CreateLink(square);
    group->CreateLink(AddItem(QStringLiteral("plain")));
    TqxNavBarGroupViewInfo *info = Layout()->GetGroupViewInfo(0);
    const TRect first = info->GetLink(0)->Bounds;
    EXPECT_EQ(first.Width(), 40);
    EXPECT_EQ(first.Height(), 40);
    // The ordinary item below it is laid out across the row.
    EXPECT_EQ(info->GetLink(1)->Bounds.Top, first.Bottom);
    EXPECT_EQ(info->GetLink(1)->Bounds.Right, Bar->ViewInfo()->GetClientWidth() - first.Left);
    Paint();
    EXPECT_EQ(square->Drawn, 1);
}

TEST_F(NavBarModel, AssignedItemsKeepTheirClassesAndValues)
{
    TOwnedPtr<TForm> otherForm(new TForm(nullptr));
    auto *other = new TqxNavBar(otherForm.get());
    other->SetParent(otherForm.get());
    auto *square = static_cast<TSquareItem *>(
        other->Items()->AddItemOfClass(TClassOf<TqxNavBarItem>::Of<TSquareItem>()));
    square->SetCaption(QStringLiteral("Square"));
    square->SetEnabled(false);
    TqxNavBarItem *plain = other->Items()->Add();
    plain->SetCaption(QStringLiteral("Plain"));
    plain->SetSmallImageIndex(3);

    AddItem(QStringLiteral("gone"));
    Integer changes = 0;
    const TqcComponentCollectionChangeEvent barHandler = Bar->Items()->OnChange;
    Bar->Items()->OnChange
        = [&](TObject *ASender, TqcComponentCollectionItem *AItem, Integer AAction) {
              ++changes;
              barHandler(ASender, AItem, AAction);
          };
    Bar->Items()->Assign(other->Items());
    Bar->Items()->OnChange = barHandler;
    ASSERT_EQ(Bar->Items()->Count(), 2);
    EXPECT_EQ(Bar->Items()->Items(0)->ClassType(), TSquareItem::StaticClass());
    EXPECT_EQ(Bar->Items()->Items(0)->Caption(), QStringLiteral("Square"));
    EXPECT_FALSE(Bar->Items()->Items(0)->Enabled());
    EXPECT_EQ(Bar->Items()->Items(1)->ClassType(), TqxNavBarItem::StaticClass());
    EXPECT_EQ(Bar->Items()->Items(1)->SmallImageIndex(), 3);
    EXPECT_EQ(changes, 1);
}

} // namespace
