// What a toolbar's mark offers: copies of the buttons that found no room, and the add-or-remove
// menu, made anew each time it opens, with its customize command going through the controller.

#include "customize_fixture.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/toolbars/quick_customization.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/toolbars/toolbar_mark.h"
#include "ui/common/core/object_links.h"

#include <algorithm>

namespace {

using namespace customize_testing;

// Each test fills Menu by hand through the toolbar's FillQuickPopup, where a user would click the
// mark, and then inspects the links that were put there. Menu gets the fixture's Manager, as the
// effect toolbar under test belongs to that manager's form.
class QuickCustomizeMenuTest : public CustomizeTest
{
protected:
    QuickCustomizeMenuTest()
        : Menu(new TqxBarPopupMenu(Form.get()))
        , SavedHooks(BarDesignController()->Hooks)
    {
        Menu->SetBarManager(Manager);
    }
    // The hooks live in the controller that the tests share, and the customize test sets lambdas
    // there that capture its locals by reference. Putting the saved set back keeps later tests
    // from calling into a stack frame that is gone.
    ~QuickCustomizeMenuTest() override { BarDesignController()->Hooks = SavedHooks; }

    TqxBarControl *Toolbar() const { return EffectBar->Control(); }
    /// The add-or-remove entry of a filled mark popup.
    TqxBarQuickAccessItem *AccessItem() const
    {
        TqxBarItemLinks *links = Menu->ItemLinks();
        // The entry is looked for in the last place only. The count is checked first because an
        // empty popup would give index -1, and the cast yields null when the last link holds some
        // other kind of item, so callers assert on the result before using it.
        return links->Count() > 0
                   ? dynamic_cast<TqxBarQuickAccessItem *>(links->Links(links->Count() - 1)->Item())
                   : nullptr;
    }
    /// What the add-or-remove menu lists as it opens: the buttons the check entries stand for,
    /// then the other entries' captions.
    static QStringList Opened(TqxBarQuickAccessItem *AAccess)
    {
        if (!AAccess->OnPopup.Assigned()) {
            return {};
        }
        // Calling the event by hand stands in for opening the submenu. The entries are made by
        // this handler, so the links must be read after it has run.
        AAccess->OnPopup(AAccess);
        QStringList captions;
        TqxBarItemLinks *links = AAccess->ItemLinks();
        for (Integer i = 0; i < links->Count(); ++i) {
            TqxBarItemLink *link = links->Links(i);
            auto *check = dynamic_cast<TqxBarQuickCustItem *>(link->Item());
            TqxBarItemLink *target = check != nullptr ? check->TargetOf(link) : nullptr;
            // A check entry whose target cannot be found is listed as "?", so that it fails the
            // comparison of the lists instead of dropping out unnoticed or being followed through
            // a null pointer.
            captions << (check == nullptr    ? link->Item()->Caption()
                         : target != nullptr ? target->Item()->Caption()
                                             : QStringLiteral("?"));
        }
        return captions;
    }

    TqxBarPopupMenu *Menu;
    TqxBarCustomizeHooks SavedHooks;
};

TEST_F(QuickCustomizeMenuTest, TheCopiesOfTheButtonsThatFoundNoRoomKeepWhatTheUserSetOnThem)
{
    // The form is made too narrow for the buttons, and the messages are processed so that the
    // toolbar lays itself out before its hidden links are asked for.
    Form->SetClientWidth(120);
    Application->ProcessMessages();
    ASSERT_TRUE(Toolbar()->Truncated());
    ASSERT_FALSE(GetHiddenToolbarLinks(Toolbar()).empty());
    TqxBarItemLink *fade = GetHiddenToolbarLinks(Toolbar()).back();
    fade->SetUserCaption(QStringLiteral("Fade Out"));
    fade->SetBeginGroup(true);
    Application->ProcessMessages();
    // The new caption and the separator can change the layout, so the hidden links are fetched
    // again. If the link had found room after all, the popup would hold no copy of it to look at.
    const auto hidden = GetHiddenToolbarLinks(Toolbar());
    ASSERT_NE(std::find(hidden.begin(), hidden.end(), fade), hidden.end());

    Toolbar()->FillQuickPopup(Menu->ItemLinks());
    TqxBarItemLink *copy = nullptr;
    for (Integer i = 0; i < Menu->ItemLinks()->Count(); ++i) {
        TqxBarItemLink *link = Menu->ItemLinks()->Links(i);
        // The copy is a link of its own but leads to the same item as the original, so the item is
        // what identifies it.
        if (link->Item() == fade->Item()) {
            copy = link;
        }
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->SourceLink(), fade);
    EXPECT_EQ(copy->UserCaption(), QStringLiteral("Fade Out"));
    EXPECT_TRUE(copy->StoredBeginGroup());
}

TEST_F(QuickCustomizeMenuTest, TheAddOrRemoveMenuIsMadeAnewEachTimeItOpens)
{
    Toolbar()->FillQuickPopup(Menu->ItemLinks());
    TqxBarQuickAccessItem *access = AccessItem();
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->Caption(), QStringLiteral("&Add or Remove Buttons"));
    EXPECT_TRUE(Menu->ItemLinks()->Links(Menu->ItemLinks()->Count() - 1)->StoredBeginGroup());
    const QStringList first = Opened(access);
    EXPECT_EQ(first, List({"Amplify", "Echo", "Fade", "&Reset Toolbar", "&Customize..."}));

    // A button added while the mark's popup is open is there the next time the menu opens, and
    // the entries of the last opening are gone.
    auto *check = dynamic_cast<TqxBarQuickCustItem *>(access->ItemLinks()->Links(0)->Item());
    ASSERT_NE(check, nullptr);
    // The second opening is expected to destroy this item, after which the plain pointer may not
    // be followed. The scope can still be asked whether the object lives.
    TqcObjectLinkScope oldCheck(check);
    // The item stays on the transport bar and gains a second link here. The link is appended,
    // which is why "Play" comes after "Fade" and before the two commands.
    EffectBar->ItemLinks()->AddItem(TransportBar->ItemLinks()->Links(0)->Item());
    EXPECT_EQ(Opened(access),
              List({"Amplify", "Echo", "Fade", "Play", "&Reset Toolbar", "&Customize..."}));
    EXPECT_FALSE(oldCheck.Alive());
}

TEST_F(QuickCustomizeMenuTest, ButtonsOfAnotherManagerAreListedOnlyWhileNotPlaced)
{
    auto other = std::make_unique<TForm>(nullptr);
    auto *otherManager = new TqxBarManager(other.get());
    auto *foreign = new TqxBarButton(other.get());
    ASSERT_EQ(foreign->GetBarManager(), otherManager);
    foreign->SetCaption(QStringLiteral("Foreign"));
    TqxBarItemLink *link = EffectBar->ItemLinks()->AddItem(foreign);
    Application->ProcessMessages();
    ASSERT_NE(link->Control(), nullptr);
    // This is what sets the foreign button apart: its control refuses customizing, though the link
    // sits on a bar of this manager.
    ASSERT_FALSE(link->Control()->CanCustomize());

    struct TCase
    {
        bool Visible;
        bool Listed;
    } cases[] = {{true, false}, {false, true}};
    for (const TCase &c : cases) {
        link->SetVisible(c.Visible);
        Application->ProcessMessages();
        // Emptying the popup first makes sure that the last link, which AccessItem reads, comes
        // from this round's fill.
        Menu->ItemLinks()->Clear();
        Toolbar()->FillQuickPopup(Menu->ItemLinks());
        TqxBarQuickAccessItem *access = AccessItem();
        ASSERT_NE(access, nullptr);
        EXPECT_EQ(Opened(access).contains(QStringLiteral("Foreign")), c.Listed) << c.Visible;
    }
    // The order matters: the popup's links and the toolbar's link go first, while the button they
    // lead to still exists, and the other form, which owns the button, goes last.
    Menu->ItemLinks()->Clear();
    link->Free();
    other.reset();
}

TEST_F(QuickCustomizeMenuTest, CustomizeGoesThroughTheControllerAndWaitsForAnOpenDialog)
{
    TqxBarDesignController *controller = BarDesignController();
    std::vector<TqxBarManager *> customized;
    bool dialogOpen = false;
    controller->Hooks.Customize = [&](TqxBarManager *AManager) { customized.push_back(AManager); };
    controller->Hooks.IsCustomizationFormOpen = [&] { return dialogOpen; };
    for (bool open : {false, true}) {
        // The flag is set before the popup is filled and the menu opened, so the entry is built
        // with the dialog's state for this round: enabled when closed, disabled when open.
        dialogOpen = open;
        Menu->ItemLinks()->Clear();
        Toolbar()->FillQuickPopup(Menu->ItemLinks());
        TqxBarQuickAccessItem *access = AccessItem();
        ASSERT_NE(access, nullptr);
        ASSERT_FALSE(Opened(access).isEmpty());
        TqxBarItem *customize
            = access->ItemLinks()->Links(access->ItemLinks()->Count() - 1)->Item();
        ASSERT_EQ(customize->Caption(), QStringLiteral("&Customize..."));
        EXPECT_EQ(customize->GetEnabled(), !open);
        if (!open) {
            customize->Click();
            // One click must reach the hook exactly once and carry the toolbar's own manager.
            EXPECT_EQ(customized, std::vector<TqxBarManager *>{Manager});
        }
    }
    Menu->ItemLinks()->Clear();
}

} // namespace
