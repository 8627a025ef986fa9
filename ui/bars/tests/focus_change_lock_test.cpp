// The focus while the keyboard selection moves between objects of one manager: the controller
// holds the manager's focus-change lock around the move (and lets go of it whatever happens),
// and a toolbar's edit that the selection leaves then gives the focus back to no one while the
// window it came from stays remembered.

#include "bar_fixture.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"

#include <optional>
#include <stdexcept>

namespace {

/// A helper that notes whether its manager's lock is held when it is selected or unselected.
class TLockNotingHelper : public TqxBarAccessibilityHelper
{
public:
    // The base class is given no bar object, so the manager passed here is kept and handed out by
    // GetOwnerBarManager; that answer is how each row of the test decides which manager an object
    // belongs to.
    explicit TLockNotingHelper(TqxBarManager *AManager)
        : TqxBarAccessibilityHelper(nullptr)
        , Manager(AManager)
    {
        // The tests keep helpers on the stack, so this reference is held for good: callers that
        // take and drop references of their own in pairs can't bring the count to zero.
        AddRef();
    }
    TqxBarManager *GetOwnerBarManager() override { return Manager; }
    void DoSelect(bool) override
    {
        // Noted before the throw below, so a selection that fails still leaves a value to check.
        LockedOnSelect = Seen == nullptr || Seen->IsFocusChangeLocked();
        if (Throws) {
            throw std::runtime_error("select");
        }
    }
    void DoUnselect(TqxBarAccessibilityHelper *) override
    {
        LockedOnUnselect = Seen == nullptr || Seen->IsFocusChangeLocked();
    }

    TqxBarManager *Manager;
    // The manager whose lock is read, kept apart from the one reported: an object of another
    // manager can then still note the state of the first manager's lock.
    TqxBarManager *Seen = nullptr;
    bool Throws = false;
    // Empty until the call comes, so comparing with a filled optional also fails when the call
    // never came, rather than passing for "not locked".
    std::optional<bool> LockedOnSelect;
    std::optional<bool> LockedOnUnselect;
};

using FocusChangeLockTest = TBarFixture;

TEST_F(FocusChangeLockTest, OnlyAMoveBetweenObjectsOfOneManagerHoldsItsLock)
{
    TOwnedPtr<TForm> otherForm(new TForm(nullptr));
    auto *other = new TqxBarManager(otherForm.get());
    TqxBarNavigationController *controller = BarNavigationController();
    ASSERT_NE(controller, nullptr);
    struct Case
    {
        const char *Name;
        bool HasOld;
        TqxBarManager *NewManager;
        bool Throws;
        bool Locked;
    };
    // The lock is expected only where an old object exists and both objects report the same
    // manager; a failing selection doesn't change that.
    const Case cases[] = {
        {"one manager", true, Manager, false, true},
        {"one manager, the selection fails", true, Manager, true, true},
        {"another manager", true, other, false, false},
        {"nothing selected before", false, Manager, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TLockNotingHelper oldObject(Manager);
        TLockNotingHelper newObject(c.NewManager);
        // Both objects watch the fixture's manager, even in the row where the new one reports the
        // other manager.
        oldObject.Seen = newObject.Seen = Manager;
        newObject.Throws = c.Throws;
        TLockNotingHelper *old = c.HasOld ? &oldObject : nullptr;
        if (c.Throws) {
            EXPECT_THROW(controller->ChangeSelection(false, &newObject, old), std::runtime_error);
        } else {
            controller->ChangeSelection(false, &newObject, old);
        }
        EXPECT_EQ(newObject.LockedOnSelect, std::optional<bool>(c.Locked));
        if (c.HasOld) {
            EXPECT_EQ(oldObject.LockedOnUnselect, std::optional<bool>(c.Locked));
        }
        // Checked after the throwing row as well, which shows that the lock is released while the
        // exception unwinds.
        EXPECT_FALSE(Manager->IsFocusChangeLocked()) << "the lock is let go";
    }
}

TEST_F(FocusChangeLockTest, AnEditTheSelectionLeavesKeepsTheWindowItCameFromForLater)
{
    Form->Show();
    auto *before = new TEdit(Form.get());
    before->SetParent(Form.get());
    auto *find = AddItem<TqxBarEdit>(QStringLiteral("Find"));
    auto *zoom = AddItem<TqxBarCombo>(QStringLiteral("Zoom"));
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    bar->ItemLinks()->AddItem(find);
    bar->ItemLinks()->AddItem(zoom);
    bar->Show();
    auto *edit = dynamic_cast<TqxBarEditControl *>(bar->ItemLinks()->Links(0)->Control());
    TqxBarItemControl *combo = bar->ItemLinks()->Links(1)->Control();
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(combo, nullptr);
    // The focus has to be here before the edit is entered, since this is the window the manager is
    // expected to remember at the end.
    SetFocus(before->Handle());

    // The edit is entered from the keyboard, by its key tip.
    find->KeyTip = QStringLiteral("F");
    TqxBarNavigationController *controller = BarNavigationController();
    controller->ShowKeyTips(GetBarObjectHelper(bar->Control()), QString());
    controller->ProcessKey(Word('F'), 0, nullptr, nullptr);
    ASSERT_TRUE(edit->Focused());

    // Both controls sit on one bar and so share a manager, which makes this a move under the lock.
    controller->ChangeSelection(false, GetBarObjectHelper(combo), GetBarObjectHelper(edit));
    EXPECT_FALSE(edit->Focused());
    EXPECT_NE(GetFocus(), before->Handle()) << "the edit gave the focus back on the way";
    // Taken last, after the focus has been checked: the focus wasn't returned to the first edit,
    // yet the manager can still name it.
    EXPECT_EQ(Manager->TakeRememberedFocusedWindow(), before) << "the edit forgot where it was";
}

} // namespace
