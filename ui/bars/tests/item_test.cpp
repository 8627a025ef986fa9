/*
 * Checks the behaviour of bar items through their properties and links. Values copied between
 * captions, hints and actions follow their source only while they still match it; clicks and
 * shortcuts pass through enabled items and menus. Sub items, popup menus and drop-down buttons
 * form a graph through their ItemLinks, and a link that would close a circle is refused with an
 * EqxException. List items turn their strings into generated entries when FillLinks is called.
 * Later tests cover button groups, large images and the loading order of a form.
 */
#include "bar_fixture.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/string_list.h"
#include "ui/bars/model/screen_tips.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/object_links.h"

#include <string>
#include <vector>

namespace {

using ItemTest = TBarFixture;

TEST_F(ItemTest, TheHintFollowsTheCaptionOnlyWhileItShowsIt)
{
    struct Case
    {
        const char *OldCaption;
        const char *OldHint;
        const char *NewCaption;
        const char *ExpectedHint;
    };
    // Before the new caption is set, the old one is compared with the short part of the hint,
    // leaving out the '&' and the closing dots: "Save &As..." matches "Save As". On a match that
    // part is replaced and the text after '|' stays, so "Open|Opens a file" becomes "Load|Opens a
    // file". "Opens the file" does not match and is kept.
    const Case cases[] = {
        {"", "", "&Open...", "Open"},
        {"&Open", "Open|Opens a file", "&Load", "Load|Opens a file"},
        {"&Open", "Opens the file", "&Load", "Opens the file"},
        {"Save &As...", "Save As", "&Export", "Export"},
    };
    for (const Case &c : cases) {
        TqxBarButton *item = AddItem(QString::fromLatin1(c.OldCaption));
        item->SetHint(QString::fromLatin1(c.OldHint));
        item->SetCaption(QString::fromLatin1(c.NewCaption));
        EXPECT_EQ(item->Hint(), QString::fromLatin1(c.ExpectedHint)) << c.NewCaption;
    }
    TqxBarSubItem *sub = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
    // Unlike the buttons above, a sub item takes no hint from its caption.
    EXPECT_TRUE(sub->Hint().isEmpty());
    EXPECT_EQ(sub->GetPlainCaption(), QStringLiteral("File"));
}

TEST_F(ItemTest, TheClickChainRunsTheManagerEventThenTheItemsHandler)
{
    std::vector<std::string> log;
    // Both handlers write to one log, so the order of its entries is the order of the calls.
    Manager->OnClickItem = [&log](TObject *, TqxBarItem *) { log.push_back("manager"); };
    TqxBarButton *item = AddItem(QStringLiteral("Play"));
    item->OnClick = [&log](TObject *) { log.push_back("item"); };
    item->Click();
    EXPECT_EQ(log, (std::vector<std::string>{"manager", "item"}));

    log.clear();
    item->SetEnabled(false);
    // A disabled item stops the click at the start: neither the manager's event nor the item's
    // handler runs.
    item->Click();
    EXPECT_TRUE(log.empty());
}

TEST_F(ItemTest, AnActionRunsOncePerClickUnlessTheItemHasItsOwnHandler)
{
    TOwnedPtr<TAction> action(new TAction(nullptr));
    Integer executed = 0;
    action->OnExecute = [&executed](TObject *) { ++executed; };
    action->SetCaption(QStringLiteral("&Cut"));
    action->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+X")));

    TqxBarButton *follower = AddItem(QString());
    // The item has no values of its own yet, so it takes the caption, the shortcut and the handler
    // from the action.
    follower->SetAction(action.get());
    EXPECT_EQ(follower->Caption(), QStringLiteral("&Cut"));
    EXPECT_EQ(follower->ShortCut(), action->ShortCut());
    EXPECT_TRUE(follower->OnClick == action->OnExecute);
    // The item's OnClick is the action's own handler here, so calling the handler and the action
    // one after the other would count two.
    follower->Click();
    EXPECT_EQ(executed, 1);

    Integer own = 0;
    TqxBarButton *ownHandler = AddItem(QString());
    ownHandler->SetAction(action.get());
    // A handler of its own replaces the action's for this item. The action's count stays at the 1
    // left by the click on the other item.
    ownHandler->OnClick = [&own](TObject *) { ++own; };
    ownHandler->Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(executed, 1);

    // Freeing the action leaves the items with their values.
    action.reset();
    // The item lets go of the freed action, so no dangling pointer is left, but the caption it
    // took over remains.
    EXPECT_EQ(follower->GetAction(), nullptr);
    EXPECT_EQ(follower->Caption(), QStringLiteral("&Cut"));
}

TEST_F(ItemTest, AnItemFollowsTheActionsCaptionOnlyWhileItShowsIt)
{
    TOwnedPtr<TAction> action(new TAction(nullptr));
    action->SetCaption(QStringLiteral("Copy"));
    TqxBarButton *item = AddItem(QString());
    item->SetAction(action.get());
    action->SetCaption(QStringLiteral("Copy All"));
    EXPECT_EQ(item->Caption(), QStringLiteral("Copy All"));
    // The item's caption now differs from the action's, so the next change of the action passes it
    // by.
    item->SetCaption(QStringLiteral("Duplicate"));
    action->SetCaption(QStringLiteral("Copy"));
    EXPECT_EQ(item->Caption(), QStringLiteral("Duplicate"));
    // The action happens to arrive at the item's own text. What counts is whether the two are
    // equal at the time of a change, not an earlier break, so the item follows again to "Clone".
    action->SetCaption(QStringLiteral("Duplicate"));
    action->SetCaption(QStringLiteral("Clone"));
    EXPECT_EQ(item->Caption(), QStringLiteral("Clone"));
    action->SetEnabled(false);
    EXPECT_FALSE(item->GetEnabled());
    // An action knows only visible or not; hidden becomes ivNever on the item.
    action->SetVisible(false);
    EXPECT_EQ(item->Visible(), ivNever);
}

/// Two execute handlers an action can switch between.
struct THandlers
{
    // An event bound to an object and a method can be built again and compared, which lets the
    // tests ask whose handler an item holds.
    void First(TObject *) { ++FirstRuns; }
    void Second(TObject *) { ++SecondRuns; }
    Integer FirstRuns = 0;
    Integer SecondRuns = 0;
};

TEST_F(ItemTest, AnItemFollowsTheActionsHelpAndHandlerOnlyWhileItHasTheActionsOwn)
{
    THandlers handlers;
    TOwnedPtr<TAction> action(new TAction(nullptr));
    action->SetHelpContext(120);
    // Help context and handler are set before the action is attached, so the first check sees them
    // taken over and the later ones see them followed.
    action->SetOnExecute(TNotifyEvent(&handlers, &THandlers::First));
    TqxBarButton *item = AddItem(QString());
    item->SetAction(action.get());
    EXPECT_EQ(item->HelpContext, 120);
    action->SetHelpContext(121);
    EXPECT_EQ(item->HelpContext, 121);
    action->SetOnExecute(TNotifyEvent(&handlers, &THandlers::Second));
    EXPECT_TRUE(item->OnClick == TNotifyEvent(&handlers, &THandlers::Second));

    // Values of the item's own stay.
    item->HelpContext = 7;
    // The item has 7 while the action had 121, so the change to 122 does not reach it.
    action->SetHelpContext(122);
    EXPECT_EQ(item->HelpContext, 7);
    item->OnClick = TNotifyEvent(&handlers, &THandlers::First);
    // The item holds First and the action held Second, so clearing the action's handler leaves the
    // item's alone.
    action->SetOnExecute(TNotifyEvent());
    EXPECT_TRUE(item->OnClick == TNotifyEvent(&handlers, &THandlers::First));
}

TEST_F(ItemTest, ACopiedItemKeepsTheScreenTipAndAnActionTakesTheItemsValues)
{
    THandlers handlers;
    auto *repository = new TqxBarScreenTipRepository(Form.get());
    auto *tip = static_cast<TqxBarScreenTip *>(repository->Items()->Add());
    TqxBarButton *source = AddItem(QStringLiteral("&Loop"));
    // The style comes first, because a plain button ignores SetDown.
    source->SetButtonStyle(bsChecked);
    source->SetDown(true);
    source->SetScreenTip(tip);
    source->SetHint(QStringLiteral("Loop|Plays the selection again and again"));
    source->SetShortCut(ShortCut('L', {ssCtrl}));
    source->SetImageIndex(4);
    source->HelpContext = 31;
    source->OnClick = TNotifyEvent(&handlers, &THandlers::First);

    TqxBarButton *copy = AddItem(QString());
    // Assign between two items also carries the screen tip, which the action below has no place
    // for in these checks.
    copy->Assign(source);
    EXPECT_EQ(copy->ScreenTip(), tip);
    EXPECT_EQ(copy->Caption(), QStringLiteral("&Loop"));

    TOwnedPtr<TAction> action(new TAction(nullptr));
    // The copy runs from the item to the action, the reverse of following an action: Down arrives
    // as Checked and OnClick as OnExecute.
    action->Assign(source);
    EXPECT_EQ(action->Caption(), QStringLiteral("&Loop"));
    EXPECT_TRUE(action->Checked());
    EXPECT_EQ(action->Hint(), source->Hint());
    EXPECT_EQ(action->ShortCut(), source->ShortCut());
    EXPECT_EQ(action->ImageIndex(), 4);
    EXPECT_EQ(action->HelpContext(), 31);
    EXPECT_TRUE(action->OnExecute == TNotifyEvent(&handlers, &THandlers::First));

    // Visibility maps onto the action's two states; shown-while-customizing leaves it.
    const std::pair<TqxBarItemVisible, bool> visibility[]
        = {{ivNever, false}, {ivInCustomizing, false}, {ivAlways, true}, {ivInCustomizing, true}};
    // The order of the rows matters, since one action is used for all of them. ivInCustomizing
    // comes once after ivNever and once after ivAlways, and must leave false in the first case and
    // true in the second.
    for (const auto &[visible, expected] : visibility) {
        source->SetVisible(visible);
        action->Assign(source);
        EXPECT_EQ(action->Visible(), expected) << int(visible);
    }
    // Anything but an action is refused.
    TOwnedPtr<TStringList> strings(new TStringList);
    EXPECT_THROW(strings->Assign(source), EConvertError);
}

/// A list of ACount square images of ASize pixels.
TCustomImageList *NewImageList(Integer ASize, Integer ACount)
{
    // The caller owns the list; the tests put it into a TOwnedPtr.
    auto *images = new TCustomImageList(nullptr);
    images->SetSize(ASize, ASize);
    // The images are added as one strip that the list cuts into squares: size 16 and count 2 give
    // a strip 32 wide and 16 high.
    TOwnedPtr<TBitmap> strip(new TBitmap);
    strip->SetSize(ASize * ACount, ASize);
    images->Add(strip.get(), nullptr);
    return images;
}

TEST_F(ItemTest, AnImageIndexCountsOnlyWithinItsList)
{
    TOwnedPtr<TCustomImageList> images(NewImageList(16, 2));
    ASSERT_EQ(images->Count(), 2);
    // With two images the valid indexes are 0 and 1, so the table tests both ends and the first
    // value beyond each.
    const std::pair<Integer, bool> cases[] = {{-1, false}, {0, true}, {1, true}, {2, false}};
    for (const auto &[index, expected] : cases) {
        EXPECT_EQ(TqxBarItem::IsImageInList(images.get(), index), expected) << index;
    }
    // Without a list no index names an image, not even 0.
    EXPECT_FALSE(TqxBarItem::IsImageInList(nullptr, 0));
}

TEST_F(ItemTest, ExceptionsOfAClickReachTheApplicationsHandler)
{
    QString reported;
    // Application is shared by the whole program and this handler refers to a local string, so it
    // is removed again before the test ends.
    Application->OnException = [&reported](TObject *, Exception &E) { reported = E.Message(); };
    TqxBarButton *item = AddItem(QStringLiteral("Fail"));
    item->OnClick = [](TObject *) { throw Exception(QStringLiteral("no device")); };
    // The exception ends inside Click, which passes it to the application's handler instead of the
    // caller.
    EXPECT_NO_THROW(item->Click());
    Application->OnException = nullptr;
    EXPECT_EQ(reported, QStringLiteral("no device"));
}

TEST_F(ItemTest, ShortcutsReachEnabledItemsAndTheirMenus)
{
    const TShortCut ctrlO = TextToShortCut(QStringLiteral("Ctrl+O"));
    TqxBarButton *open = AddItem(QStringLiteral("Open"));
    open->SetShortCut(ctrlO);
    Integer clicks = 0;
    open->OnClick = [&clicks](TObject *) { ++clicks; };
    TqxBarSubItem *file = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    file->ItemLinks()->AddItem(open);

    // The sub item looks for the key among its own links and clicks the item that has it. The
    // result tells whether one was found and run.
    EXPECT_TRUE(file->ExecuteShortCut(ctrlO));
    EXPECT_EQ(clicks, 1);
    // No entry has this key, so the menu reports it as not handled.
    EXPECT_FALSE(file->ExecuteShortCut(TextToShortCut(QStringLiteral("Ctrl+P"))));
    // A disabled menu hands no key to its entries.
    file->SetEnabled(false);
    EXPECT_FALSE(file->ExecuteShortCut(ctrlO));
    file->SetEnabled(true);
    open->SetEnabled(false);
    // The menu is enabled again but its entry is not, which is enough to refuse the key. The click
    // count is still 1 from the first call.
    EXPECT_FALSE(file->ExecuteShortCut(ctrlO));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ItemTest, RunTimeCustomizingEnablesOnlyItemsWithACategory)
{
    // Only this item is given a category, with index 0.
    TqxBarButton *categorized = AddItem(QStringLiteral("A"), 0);
    TqxBarButton *loose = AddItem(QStringLiteral("B"));
    // Both are disabled by their own setting, so an enabled result can only come from customizing.
    categorized->SetEnabled(false);
    loose->SetEnabled(false);
    Manager->SetIsCustomizing(true);
    EXPECT_TRUE(categorized->GetEnabled());
    EXPECT_FALSE(loose->GetEnabled());
    Manager->SetIsCustomizing(false);
    // Customizing only covered the item's own setting; it shows again as soon as customizing ends.
    EXPECT_FALSE(categorized->GetEnabled());
}

TEST_F(ItemTest, VisibilityDependsOnContentAndCustomizing)
{
    struct Case
    {
        TqxBarItemVisible Visible;
        bool Customizing;
        bool Expected;
    };
    TqxBarButton *item = AddItem(QStringLiteral("A"));
    // ivNever hides the item even while customizing, whereas ivInCustomizing shows it then and at
    // no other time.
    for (const Case &c : {Case{ivAlways, false, true},
                          Case{ivNever, true, false},
                          Case{ivInCustomizing, false, false},
                          Case{ivInCustomizing, true, true}}) {
        item->SetVisible(c.Visible);
        Manager->SetIsCustomizing(c.Customizing);
        EXPECT_EQ(item->IsActuallyVisible(), c.Expected) << int(c.Visible) << c.Customizing;
    }
    Manager->SetIsCustomizing(false);
    // Its visibility was not changed, so it is the missing content that hides this list item.
    TqxBarListItem *empty = AddItem<TqxBarListItem>(QStringLiteral("Recent"));
    EXPECT_FALSE(empty->IsActuallyVisible());
}

TEST_F(ItemTest, OnlyExactlyRegisteredClassesGetAnItemControl)
{
    class TOwnButton : public TqxBarButton
    {
    public:
        using TqxBarButton::TqxBarButton;
    };
    TqxBarButton *plain = AddItem(QStringLiteral("Plain"));
    EXPECT_EQ(plain->GetItemControlClass(), TqxBarButtonControl::StaticClass());
    TqxBarItem *sub = AddItem<TqxBarSubItem>(QStringLiteral("Sub"));
    EXPECT_EQ(sub->GetItemControlClass(), TqxBarSubItemControl::StaticClass());
    TqxBarItem *custom = AddItem<TqxBarItem>(QStringLiteral("Base"));
    // The base class has no control registered for it, so the answer is null rather than some
    // default control.
    EXPECT_EQ(custom->GetItemControlClass(), nullptr);
}

// --- buttons ---

TEST_F(ItemTest, CheckButtonsOfAGroupReleaseEachOther)
{
    TqxBarButton *buttons[3];
    for (auto &button : buttons) {
        button = AddItem(QStringLiteral("Mode"));
        button->SetButtonStyle(bsChecked);
        button->SetGroupIndex(1);
    }
    // Reads the three states anew at each call, so one comparison shows the whole group.
    const auto downs = [&buttons]() {
        return std::vector<bool>{buttons[0]->Down(), buttons[1]->Down(), buttons[2]->Down()};
    };
    buttons[0]->SetDown(true);
    buttons[1]->SetDown(true);
    // Pressing the second button has released the first; without AllowAllUp at most one is down.
    EXPECT_EQ(downs(), (std::vector<bool>{false, true, false}));
    // The last one down stays down, by program and by click.
    buttons[1]->SetDown(false);
    buttons[1]->Click();
    EXPECT_EQ(downs(), (std::vector<bool>{false, true, false}));
    // The setting belongs to the group: made on one button, it shows on another, and after that
    // the last button can be released.
    buttons[1]->SetAllowAllUp(true);
    EXPECT_TRUE(buttons[2]->AllowAllUp());
    buttons[1]->SetDown(false);
    EXPECT_EQ(downs(), (std::vector<bool>{false, false, false}));
}

TEST_F(ItemTest, PlainButtonsAreNeverDown)
{
    TqxBarButton *button = AddItem(QStringLiteral("Push"));
    // A button that is not of the checked style ignores both SetDown and SetGroupIndex without
    // raising an error.
    button->SetDown(true);
    EXPECT_FALSE(button->Down());
    button->SetGroupIndex(5);
    EXPECT_EQ(button->GroupIndex(), 0);
    button->SetButtonStyle(bsChecked);
    button->SetDown(true);
    ASSERT_TRUE(button->Down());
    // Giving up the checked style also releases the button, so a plain button cannot keep an old
    // down state.
    button->SetButtonStyle(bsDefault);
    EXPECT_FALSE(button->Down());
}

TEST_F(ItemTest, ADropDownMenuMayNotContainItsOwnButton)
{
    TqxBarButton *button = AddItem(QStringLiteral("Effects"));
    TqxBarPopupMenu *menu = new TqxBarPopupMenu(Form.get());
    TqxBarSubItem *sub = AddItem<TqxBarSubItem>(QStringLiteral("More"));
    // The sub item holds the button and the menu holds the sub item. Dropping this menu down from
    // the button would lead from the button through both back to itself.
    sub->ItemLinks()->AddItem(button);
    menu->ItemLinks()->AddItem(sub);
    try {
        button->SetDropDownMenu(menu);
        // FAIL leaves the test at once and throws nothing, so the catch below sees only the
        // refusal.
        FAIL() << "a recursive menu was accepted";
    } catch (const EqxException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("You cannot create recursive menus"));
    }
    // The refusal comes before anything is stored, so the button still has no menu.
    EXPECT_EQ(button->DropDownMenu(), nullptr);
    TqxBarPopupMenu *other = new TqxBarPopupMenu(Form.get());
    button->SetDropDownMenu(other);
    // The button has no links of its own here; it hands out those of its drop-down menu.
    EXPECT_EQ(button->GetItemLinks(), other->ItemLinks());
    // Freeing the menu clears the button's reference to it.
    other->Free();
    EXPECT_EQ(button->DropDownMenu(), nullptr);
}

TEST_F(ItemTest, APopupMenuRefusesTheItemsWhoseLinksLeadBackToIt)
{
    // Effects drops down Menu; Other drops down a second menu that holds Effects.
    TqxBarPopupMenu *menu = new TqxBarPopupMenu(Form.get());
    TqxBarButton *effects = AddItem(QStringLiteral("Effects"));
    effects->SetDropDownMenu(menu);
    TqxBarSubItem *more = AddItem<TqxBarSubItem>(QStringLiteral("More"));
    more->ItemLinks()->AddItem(effects);
    TqxBarPopupMenu *second = new TqxBarPopupMenu(Form.get());
    second->ItemLinks()->AddItem(effects);
    TqxBarButton *other = AddItem(QStringLiteral("Other"));
    other->SetDropDownMenu(second);
    TqxBarButton *plain = AddItem(QStringLiteral("Plain"));
    const QString recursive = QStringLiteral("You cannot create recursive menus");
    struct TCase
    {
        const char *What;
        TqxBarItem *Item;
        bool Refused;
    };
    // The menu is reached from Effects directly, from More through Effects, and from Other through
    // the second menu and Effects. Plain leads nowhere, so it is the one that may go in.
    const TCase cases[] = {
        {"the button the menu drops down from", effects, true},
        {"a sub item holding that button", more, true},
        {"a button whose menu holds that button", other, true},
        {"a button without a menu", plain, false},
    };
    for (const TCase &c : cases) {
        // A new string for each case, as the accepted item must leave it empty.
        QString error;
        // This only asks: it returns the answer and puts the reason into error. AddItem below must
        // come to the same decision with the same text.
        EXPECT_EQ(menu->CanContainItem(c.Item, error), !c.Refused) << c.What;
        EXPECT_EQ(error, c.Refused ? recursive : QString()) << c.What;
        const Integer count = menu->ItemLinks()->Count();
        if (c.Refused) {
            try {
                menu->ItemLinks()->AddItem(c.Item);
                // Records the failure and goes on, so the remaining cases are still checked.
                ADD_FAILURE() << c.What << " was accepted";
            } catch (const EqxException &e) {
                EXPECT_EQ(e.Message(), recursive) << c.What;
            }
            // A refused link must not stay behind half added.
            EXPECT_EQ(menu->ItemLinks()->Count(), count) << c.What;
        } else {
            menu->ItemLinks()->AddItem(c.Item);
            EXPECT_EQ(menu->ItemLinks()->Count(), count + 1) << c.What;
        }
    }
}

TEST_F(ItemTest, SubItemsRefuseThemselvesAndSeparatorsStayOffToolbars)
{
    TqxBarSubItem *outer = AddItem<TqxBarSubItem>(QStringLiteral("Outer"));
    TqxBarSubItem *inner = AddItem<TqxBarSubItem>(QStringLiteral("Inner"));
    // Inner already holds Outer, so adding Inner to Outer would close a circle of two; adding
    // Outer to itself is the shortest circle.
    inner->ItemLinks()->AddItem(outer);
    EXPECT_THROW(outer->ItemLinks()->AddItem(inner), EqxException);
    EXPECT_THROW(outer->ItemLinks()->AddItem(outer), EqxException);
    EXPECT_EQ(outer->ItemLinks()->Count(), 0);

    TqxBarSeparator *separator = AddItem<TqxBarSeparator>(QStringLiteral("Group"));
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    try {
        bar->ItemLinks()->AddItem(separator);
        FAIL() << "a separator was placed on a toolbar";
    } catch (const EqxException &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("A separator item cannot be placed on the specified toolbar"));
    }
    EXPECT_EQ(bar->ItemLinks()->Count(), 0);
    // The same separator is accepted in a sub item, so the refusal depends on the container and
    // not on the item.
    EXPECT_NO_THROW(inner->ItemLinks()->AddItem(separator));
}

TEST_F(ItemTest, LargeButtonsKeepTheSmallImageInStep)
{
    TqxBarLargeButton *button = AddItem<TqxBarLargeButton>(QStringLiteral("Record"));
    // While the images are kept in step, setting the large index sets the small one as well.
    button->SetLargeImageIndex(4);
    EXPECT_EQ(button->ImageIndex(), 4);
    EXPECT_TRUE(button->SyncImageIndex());
    // A small index set by hand ends this and leaves the large index alone.
    button->SetImageIndex(2);
    EXPECT_FALSE(button->SyncImageIndex());
    EXPECT_EQ(button->LargeImageIndex(), 4);
    // Turning it on again copies the large index 4 over the small one, so the 2 set before is
    // lost.
    button->SetSyncImageIndex(true);
    EXPECT_EQ(button->ImageIndex(), 4);
}

TEST_F(ItemTest, LargeButtonsLoadedWithOnlyASmallImageTakeItAsLarge)
{
    TqxBarLargeButton *button = new TqxBarLargeButton(Form.get());
    // Loading and Loaded enclose the property calls as reading from a form does. Between them the
    // values are only collected; the missing large index is filled in at the end.
    button->Loading();
    button->SetImageIndex(3);
    button->Loaded();
    // Only the small index 3 was read, so it becomes the large one too, and from then on both are
    // kept in step.
    EXPECT_EQ(button->LargeImageIndex(), 3);
    EXPECT_TRUE(button->SyncImageIndex());
}

TEST_F(ItemTest, LargeButtonsLoadedFromAFormKeepTheirImagesInStepOnlyWhereTheFormDid)
{
    // The values in the order a form holds them: the large image first, the small one after
    // all others, and only where it differs.
    struct TCase
    {
        const char *Name;
        Integer Large;
        Integer Small;
        bool SyncRead;
        Integer ImageIndex;
        Integer LargeImageIndex;
        bool Sync;
    };
    // With only the large index 4 read, the small one becomes 4 and sync stays on, whether or not
    // the form also held the sync value. A small index of 2 read after it counts as chosen, so
    // both values stay and sync ends.
    for (const TCase c : {TCase{"large only", 4, -2, false, 4, 4, true},
                          TCase{"large, sync read", 4, -2, true, 4, 4, true},
                          TCase{"both differ", 4, 2, false, 2, 4, false}}) {
        SCOPED_TRACE(c.Name);
        auto *button = new TqxBarLargeButton(Form.get());
        button->Loading();
        button->SetLargeImageIndex(c.Large);
        if (c.SyncRead) {
            button->SetSyncImageIndex(true);
        }
        // -2 is this table's sign that the form holds no small index, so the setter is not called
        // at all.
        if (c.Small != -2) {
            button->SetImageIndex(c.Small);
        }
        button->Loaded();
        EXPECT_EQ(button->ImageIndex(), c.ImageIndex);
        EXPECT_EQ(button->LargeImageIndex(), c.LargeImageIndex);
        EXPECT_EQ(button->SyncImageIndex(), c.Sync);
    }
}

// --- list items ---

TEST_F(ItemTest, ListItemsGenerateNumberedButtonsInPlace)
{
    TqxBarListItem *list = AddItem<TqxBarListItem>(QStringLiteral("Recent"));
    // The "-" makes no button: it lets the next entry begin a group.
    for (const char *text : {"a", "-", "b", "c"}) {
        list->Items()->Add(QString::fromLatin1(text));
    }
    list->ShowCheck = true;
    // The index counts the strings, so 2 is "b", although it is only the second button.
    list->SetItemIndex(2);
    TqxBarSubItem *menu = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    TqxBarItemLink *source = menu->ItemLinks()->AddItem(list);
    // The entries go in from position 1, behind the link of the list itself, which each of them
    // names as its source.
    list->FillLinks(menu->ItemLinks(), 1, source, true);

    TqxBarItemLinks *links = menu->ItemLinks();
    ASSERT_EQ(links->Count(), 4);
    const QStringList captions{
        QStringLiteral("&1 a"), QStringLiteral("&2 b"), QStringLiteral("&3 c")};
    // The first entry begins a group after the source link, "b" does so because of the "-" before
    // it, and "c" follows without one.
    const bool groups[] = {true, true, false};
    for (Integer i = 0; i < 3; ++i) {
        TqxBarItemLink *link = links->Links(i + 1);
        EXPECT_EQ(link->Item()->Caption(), captions[i]);
        EXPECT_EQ(link->StoredBeginGroup(), groups[i]) << i;
        EXPECT_EQ(link->SourceLink(), source);
    }
    // The links are the source, a, b and c, so link 2 is "b", the entry chosen above, and
    // ShowCheck makes it look pressed.
    EXPECT_TRUE(static_cast<TqxBarButton *>(links->Links(2)->Item())->Down());

    Integer clicks = 0;
    list->OnClick = [&clicks](TObject *) { ++clicks; };
    // A click on a generated entry acts on its list: it stores the index of the string and then
    // runs the list's own OnClick.
    links->Links(1)->Item()->Click();
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(clicks, 1);

    // Takes out the generated links from position 1 on and leaves the source link.
    list->RemoveGeneratedLinks(links, 1);
    EXPECT_EQ(links->Count(), 1);
}

TEST_F(ItemTest, AListItemsEntriesAreItsOwnAndGoWithIt)
{
    TqxBarListItem *list = AddItem<TqxBarListItem>(QStringLiteral("Recent"));
    for (const char *text : {"a", "b", "c"}) {
        list->Items()->Add(QString::fromLatin1(text));
    }
    TqxBarSubItem *menu = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    // Counted after the list and the menu were made, so a change could only come from the
    // generated entries.
    const Integer items = Manager->GetItemCount();
    list->FillLinks(menu->ItemLinks(), 0, nullptr, false);
    ASSERT_EQ(menu->ItemLinks()->Count(), 3);
    // The entries are no commands of the manager.
    EXPECT_EQ(Manager->GetItemCount(), items);
    std::vector<TqcObjectLink *> entries;
    for (Integer i = 0; i < 3; ++i) {
        TqxBarItem *entry = menu->ItemLinks()->Links(i)->Item();
        EXPECT_LT(Manager->ItemList()->IndexOf(entry), 0) << i;
        // An object link's Target becomes null when its object is freed, so the entries can be
        // checked later without touching freed memory. Each link has to be given back with
        // FreeObjectLink.
        entries.push_back(NewObjectLink(entry));
    }
    // One goes before the list does (its form may free it first); the list frees the others.
    static_cast<TqxBarItem *>(entries[1]->Target)->Free();
    // The list must cope with the entry that is already gone and free only the two that are left.
    list->Free();
    for (TqcObjectLink *entry : entries) {
        EXPECT_EQ(entry->Target, nullptr);
        FreeObjectLink(entry);
    }
    // The links in the menu went with their items.
    EXPECT_EQ(menu->ItemLinks()->Count(), 0);
}

TEST_F(ItemTest, AListItemAsksForItsEntriesAsItsMenuFillsAndStaysQuietMeanwhile)
{
    TqxBarListItem *list = AddItem<TqxBarListItem>(QStringLiteral("Recent"));
    TqxBarSubItem *menu = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    // Without strings and without a request handler there is nothing to show.
    EXPECT_FALSE(list->HasContent());
    // Each change of the strings outside the request rebuilds the list's windows.
    Integer rebuilds = 0;
    // Counts only the changes reported for this list, as the manager's item list reports other
    // components and actions too.
    Manager->ItemList()->OnListChanged = [&](TObject *, TComponent *AComponent, Integer AAction) {
        if (AComponent == list && AAction == clcChanged) {
            ++rebuilds;
        }
    };
    Integer requests = 0;
    bool fails = false;
    // The handler changes the strings three times, which would count as rebuilds if the list did
    // not keep quiet during the request.
    list->OnGetData = [&](TObject *Sender) {
        EXPECT_EQ(Sender, list);
        ++requests;
        list->Items()->Clear();
        list->Items()->Add(QStringLiteral("take.wav"));
        list->Items()->Add(QStringLiteral("mix.wav"));
        if (fails) {
            throw Exception(QStringLiteral("the list is gone"));
        }
    };
    // The handler alone is enough for a yes. It has not been called for this answer, as the count
    // of 0 after the next fill shows.
    EXPECT_TRUE(list->HasContent()) << "the request may bring entries";

    // The last argument says whether to ask for data first. With false the list is used as it
    // stands, here empty, so no link is made.
    list->FillLinks(menu->ItemLinks(), 0, nullptr, false);
    EXPECT_EQ(requests, 0) << "a fill that does not ask";
    EXPECT_EQ(menu->ItemLinks()->Count(), 0);
    list->FillLinks(menu->ItemLinks(), 0, nullptr, true);
    EXPECT_EQ(requests, 1);
    ASSERT_EQ(menu->ItemLinks()->Count(), 2);
    EXPECT_EQ(menu->ItemLinks()->Links(0)->Item()->Caption(), QStringLiteral("&1 take.wav"));
    EXPECT_EQ(menu->ItemLinks()->Links(1)->Item()->Caption(), QStringLiteral("&2 mix.wav"));
    EXPECT_EQ(rebuilds, 0) << "the strings the request set rebuilt nothing";
    list->Items()->Add(QStringLiteral("late.wav"));
    // The request is over, so a change from outside is reported again.
    EXPECT_EQ(rebuilds, 1);

    // A request that fails still lets the next change be heard.
    fails = true;
    TqxBarSubItem *other = AddItem<TqxBarSubItem>(QStringLiteral("Edit"));
    // The exception passes through FillLinks to the caller, after the strings were already
    // replaced.
    EXPECT_THROW(list->FillLinks(other->ItemLinks(), 0, nullptr, true), Exception);
    // Starts the count again, so the single change below is all it can show.
    rebuilds = 0;
    list->Items()->Add(QStringLiteral("after.wav"));
    EXPECT_EQ(rebuilds, 1);
    // The handler refers to locals of this test, so it is removed before they go.
    Manager->ItemList()->OnListChanged = nullptr;
}

TEST_F(ItemTest, ListItemsNumberBeyondNineWithLetters)
{
    TqxBarListItem *list = AddItem<TqxBarListItem>(QStringLiteral("Recent"));
    for (Integer i = 0; i < 11; ++i) {
        list->Items()->Add(QStringLiteral("f%1").arg(i));
    }
    TqxBarSubItem *menu = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    list->FillLinks(menu->ItemLinks(), 0, nullptr, false);
    ASSERT_EQ(menu->ItemLinks()->Count(), 11);
    // The numbers start at 1, so string 8 has the key 9. String 9 continues with A and string 10
    // with B, which keeps every access key to one character.
    EXPECT_EQ(menu->ItemLinks()->Links(8)->Item()->Caption(), QStringLiteral("&9 f8"));
    EXPECT_EQ(menu->ItemLinks()->Links(9)->Item()->Caption(), QStringLiteral("&A f9"));
    EXPECT_EQ(menu->ItemLinks()->Links(10)->Item()->Caption(), QStringLiteral("&B f10"));
}

TEST_F(ItemTest, DataIndexSkipsGroupSeparators)
{
    TqxBarListItem *list = AddItem<TqxBarListItem>(QStringLiteral("Recent"));
    struct Case
    {
        const char *Action;
        Integer Value;
        // The item index counts every string and the data index leaves out the "-". In "a", "-",
        // "b" the last string therefore has item index 2 and data index 1.
        Integer ItemIndex;
        Integer DataIndex;
    };
    for (const char *text : {"a", "-", "b"}) {
        list->Items()->Add(QString::fromLatin1(text));
    }
    // Data index 5 is past the two real entries, so the item index stops at 3, the number of
    // strings, and reads back as -1. Data index 0 and item index -1 go through unchanged.
    for (const Case &c : {Case{"item", 2, 2, 1},
                          Case{"data", 1, 2, 1},
                          Case{"data", 5, 3, -1},
                          Case{"data", 0, 0, 0},
                          Case{"item", -1, -1, -1}}) {
        // The first letter of the action chooses the setter, so each row sets one index and checks
        // both.
        if (c.Action[0] == 'i') {
            list->SetItemIndex(c.Value);
        } else {
            list->SetDataIndex(c.Value);
        }
        EXPECT_EQ(list->ItemIndex(), c.ItemIndex) << c.Action << c.Value;
        EXPECT_EQ(list->GetDataIndex(), c.DataIndex) << c.Action << c.Value;
    }
    list->Items()->Clear();
    list->SetDataIndex(0);
    // With no strings left, even data index 0 finds nothing and the item index becomes -1.
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ItemTest, DetachingBarIndexesAreClamped)
{
    TqxBarSubItem *sub = AddItem<TqxBarSubItem>(QStringLiteral("Tools"));
    AddBar(QStringLiteral("One"));
    // There is one bar, so 0 is the only index that names it. One past the end, far past the end
    // and below -1 all become -1, which stands for no bar.
    for (Integer value : {1, -2, 5}) {
        sub->SetDetachingBar(value);
        EXPECT_EQ(sub->DetachingBar(), -1) << value;
    }
    sub->SetDetachingBar(0);
    EXPECT_EQ(sub->DetachingBar(), 0);
}

TEST_F(ItemTest, ASubItemNamesItsTearOffBarAndHandsItsOptionsToItsLinks)
{
    TqxBarSubItem *sub = AddItem<TqxBarSubItem>(QStringLiteral("Tools"));
    EXPECT_EQ(sub->GetDetachedBar(), nullptr);
    AddBar(QStringLiteral("One"));
    TqxBar *two = AddBar(QStringLiteral("Two"));
    // The index counts the bars in the order they were added, so 1 names the second one.
    sub->SetDetachingBar(1);
    EXPECT_EQ(sub->GetDetachedBar(), two);
    sub->SetDetachingBar(-1);
    EXPECT_EQ(sub->GetDetachedBar(), nullptr);

    // The options are made apart from the sub item and then handed over. The size has to arrive as
    // an assigned option, since the links take their item size from it.
    TOwnedPtr<TqxBarItemOptions> options(new TqxBarItemOptions(sub->ItemLinks()));
    options->SetSize(misLarge);
    sub->SetItemOptions(options.get());
    EXPECT_TRUE(sub->GetItemOptions()->IsOptionAssigned(ioSize));
    EXPECT_EQ(sub->ItemLinks()->GetItemSize(), misLarge);
}

TEST_F(ItemTest, TheDesignersOwnSubItemsChangeTheFormSilently)
{
    TqxBarSubItem *own = AddItem<TqxBarSubItem>(QStringLiteral("Own"));
    TqxBarButton *entry = AddItem(QStringLiteral("Entry"));
    // Marked as internal before the link is added, because adding is what would mark the manager
    // as modified.
    own->SetInternal(true);
    own->ItemLinks()->AddItem(entry);
    EXPECT_FALSE(Manager->Modified());

    TqxBarSubItem *menu = AddItem<TqxBarSubItem>(QStringLiteral("Menu"));
    // The same entry in an ordinary sub item does mark the manager, so it is the internal flag
    // that made the difference.
    menu->ItemLinks()->AddItem(entry);
    EXPECT_TRUE(Manager->Modified());
}

TEST_F(ItemTest, ListItemsShowTheirStringsThroughTheDisplayText)
{
    class TUpperList : public TqxBarListItem
    {
    public:
        using TqxBarListItem::TqxBarListItem;
        // The override changes only the shown text; the string in Items stays as it was, and the
        // number is put in front as for other lists.
        QString GetDisplayText(const QString &AText) const override { return AText.toUpper(); }
    };
    auto *list = new TUpperList(Form.get());
    list->Items()->Add(QStringLiteral("take.wav"));
    TqxBarSubItem *menu = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    list->FillLinks(menu->ItemLinks(), 0, nullptr, false);
    ASSERT_EQ(menu->ItemLinks()->Count(), 1);
    EXPECT_EQ(menu->ItemLinks()->Links(0)->Item()->Caption(), QStringLiteral("&1 TAKE.WAV"));
}

TEST_F(ItemTest, LargeButtonsFindTheirPicturesOnlyInTheirOwnLists)
{
    // The list holds a single image, so 0 is its only valid index.
    TOwnedPtr<TCustomImageList> large(NewImageList(32, 1));
    Manager->ImageOptions()->SetLargeImages(large.get());

    TqxBarLargeButton *button = AddItem<TqxBarLargeButton>(QStringLiteral("Record"));
    button->SetLargeImageIndex(0);
    button->SetHotImageIndex(0);
    EXPECT_TRUE(button->HasLargeImage());
    // No hot list: the index names nothing.
    EXPECT_FALSE(button->HasHotImage());
    // The same list now serves as the hot list too, and the hot index 0 set earlier finds its
    // image without being set again.
    Manager->ImageOptions()->SetHotImages(large.get());
    EXPECT_TRUE(button->HasHotImage());
    button->SetLargeImageIndex(1);
    // Index 1 is past the end of the list, so the button has no large image although a list is
    // there.
    EXPECT_FALSE(button->HasLargeImage());

    TOwnedPtr<TBitmap> picture(new TBitmap);
    picture->SetSize(32, 32);
    button->SetHotGlyph(picture.get());
    EXPECT_EQ(button->HotGlyph()->Width(), 32);
    // The options would otherwise still point to the image list when the local pointer frees it at
    // the end of the test.
    Manager->ImageOptions()->SetHotImages(nullptr);
    Manager->ImageOptions()->SetLargeImages(nullptr);
}

} // namespace
