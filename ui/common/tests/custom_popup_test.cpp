/*
 * Tests that open popup windows below or above an owner control and check when they open, where
 * they land, what closes them and which keys, focus moves and messages get through. Two fixtures
 * build real windows: one a plain form with two controls, the other an MDI main form with two
 * children. Simulated, sent or posted input goes to those windows, and small subclasses count the
 * presses and activation messages that arrive. A popup with its own message loop blocks inside
 * Popup until it closes, so such tests post their messages first; without the loop, Popup returns
 * while the popup is still shown.
 */
#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/common/popups/custom_popup_window.h"
#include "ui/common/tests/message_recorder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class TDropDown : public TqcCustomPopupWindow
{
    FW_CLASS(TDropDown, TqcCustomPopupWindow)

public:
    using TqcCustomPopupWindow::TqcCustomPopupWindow;
    // The answer to a press outside the popup. Left false, the press also reaches the control
    // under it; set true, that control never sees it.
    bool ConsumeOwnerClick = false;

    // The arguments are ignored, so a test decides the outcome through the field alone, wherever
    // the press lands.
    bool ProcessOutsideMouseDown(HWND, UINT, TPoint, TShiftState) override
    {
        return ConsumeOwnerClick;
    }
};

class TPressCounter : public TCustomControl
{
    FW_CLASS(TPressCounter, TCustomControl)

public:
    using TCustomControl::TCustomControl;
    // Goes up once per mouse-down that reaches the control, so 0 after a simulated press means
    // that something swallowed it on the way.
    Integer Presses = 0;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override
    {
        ++Presses;
        TCustomControl::MouseDown(Button, Shift, X, Y);
    }
};

class CustomPopup : public ::testing::Test
{
protected:
    // Builds the scene whose numbers the position checks rely on. The form has no border, so its
    // client area starts at its window corner: Owner at (10, 10) in the form covers {110, 110,
    // 190, 130} on the screen.
    CustomPopup()
    {
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(100, 100, 300, 200);
        for (TPressCounter *control : {Owner, Other}) {
            control->SetParent(Form.get());
        }
        Owner->SetBounds(10, 10, 80, 20);
        Other->SetBounds(150, 100, 50, 50);
        Form->Show();
    }
    ~CustomPopup() override
    {
        // The order matters. Popups go before the form that owns the controls they were opened
        // from, and the deferred deletions are flushed last, when both have queued theirs. Leaving
        // this to the member destructors would run them after the flush.
        ReleaseCapture();
        Popups.clear();
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Creates a popup ready for Popup but not yet shown. The fixture owns it through Popups, so
    // the returned pointer stays valid until teardown and must not be deleted by the test. T has
    // to derive from TDropDown to fit that list.
    template<class T = TDropDown>
    T *MakePopup(TControl *AOwner, bool ACapture = false)
    {
        auto *popup = new T(AOwner);
        Popups.emplace_back(popup);
        popup->SetCaptureFocus(ACapture);
        // Without its own loop Popup returns at once, which lets the test body act on the open
        // popup. Tests of the loop switch this on again.
        popup->SetOwnMessageLoop(false);
        popup->SetBounds(0, 0, 60, 40);
        popup->SetOwnerParent(Form.get());
        // These bounds are relative to the control's parent, which is why the owner parent set
        // above has to be the form that holds the control.
        popup->SetOwnerBounds(AOwner->BoundsRect());
        return popup;
    }

    // Declared before the two controls because their initialisers pass it as their owner; the form
    // frees them, so they are held as plain pointers.
    TOwnedPtr<TForm> Form{new TForm(nullptr)};
    TPressCounter *Owner = new TPressCounter(Form.get());
    TPressCounter *Other = new TPressCounter(Form.get());
    std::vector<TOwnedPtr<TDropDown>> Popups;
};

TEST_F(CustomPopup, OpensBelowAVisibleOwnerOnly)
{
    TDropDown *popup = MakePopup(Owner);
    Owner->Hide();
    // With its owner hidden, Popup simply returns and leaves the popup closed. The same object can
    // be opened later, once the owner is visible.
    popup->Popup(nullptr);
    EXPECT_FALSE(popup->IsShown());
    Owner->Show();
    popup->Popup(nullptr);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->Visible());
    // Left and top are the owner's lower left corner on the screen, 100 + 10 and 100 + 10 + 20;
    // the size of 60 by 40 from MakePopup gives 170 and 170.
    EXPECT_EQ(popup->BoundsRect(), (TRect{110, 130, 170, 170}));
}

/// A popup cut to the work area; with a step it only takes heights in whole steps.
class TShrinkingDropDown : public TDropDown
{
    FW_CLASS(TShrinkingDropDown, TDropDown)

public:
    using TDropDown::TDropDown;
    // Must not be 0, as it is used as a divisor. The value 1 leaves heights as they are.
    Integer HeightStep = 1;

    // Rounds the height down to a whole number of steps, keeping the top. With a step of 25, a
    // height of 410 becomes 400, so a popup standing above its owner has to be moved down by the
    // lost 10 to touch it again.
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override
    {
        TDropDown::SetBounds(ALeft, ATop, AWidth, AHeight - AHeight % HeightStep);
    }

protected:
    bool ShrinksToWorkArea() const override { return true; }
};

TEST_F(CustomPopup, APopupCutAtTheTopOfTheWorkAreaStillMeetsItsOwner)
{
    // A fixed screen makes the expected numbers independent of the machine. The work area is 40
    // lower than the monitor, ending at 760, which leaves 330 below the owner's bottom edge at
    // 430.
    TFixedScreenLayout layout{{TMonitorDesc{TRect{0, 0, 1000, 800}, TRect{0, 0, 1000, 760}}}};
    IScreenLayout *previous = SetScreenLayout(&layout);
    // The owner's top is at 410: a popup of 500 above it has more room there than below, so it
    // stays above and is cut at the work area's top.
    Form->SetBounds(100, 400, 300, 200);
    struct TCase
    {
        const char *Name;
        Integer HeightStep;
        TRect Bounds;
    };
    // Both cases must end at 410, the owner's top. Cutting gives a height of 410 from 0; with
    // steps of 25 only 400 fit, so the top comes down to 10.
    const TCase cases[] = {
        {"cut", 1, TRect{110, 0, 170, 410}},
        {"cut to whole steps", 25, TRect{110, 10, 170, 410}},
    };
    for (const TCase &c : cases) {
        auto *popup = MakePopup<TShrinkingDropDown>(Owner);
        popup->HeightStep = c.HeightStep;
        // Asks for the place above the owner, unlike the other tests, which leave the default of
        // opening below.
        popup->SetAlignVert(pahStart);
        popup->SetBounds(0, 0, 60, 500);
        popup->Popup(nullptr);
        ASSERT_TRUE(popup->IsShown()) << c.Name;
        EXPECT_EQ(popup->BoundsRect(), c.Bounds) << c.Name;
        popup->ClosePopup();
    }
    // The layout is a local object, so the previous one has to be back in place before it goes out
    // of scope.
    SetScreenLayout(previous);
}

TEST_F(CustomPopup, APressElsewhereInTheFormClosesAndGoesOn)
{
    TDropDown *popup = MakePopup(Owner);
    popup->Popup(nullptr);
    // ConsumeOwnerClick is false here, so the press does two things: it closes the popup and still
    // arrives at Other as an ordinary press.
    SimulateMouse(Other->Handle(), WM_LBUTTONDOWN, TPoint{5, 5});
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->Visible());
    EXPECT_EQ(Other->Presses, 1);
}

TEST_F(CustomPopup, APressOnTheOwnerAreaClosesWithoutReopening)
{
    TDropDown *popup = MakePopup(Owner);
    popup->ConsumeOwnerClick = true;
    popup->Popup(nullptr);
    SimulateMouse(Owner->Handle(), WM_LBUTTONDOWN, TPoint{5, 5});
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(Owner->Presses, 0);
    // Asking also clears the flag: the first call gives true, the second false. An owner that
    // toggles its popup can therefore skip one reopening without blocking later ones.
    EXPECT_TRUE(popup->TakeClosedByOwnerClick());
    EXPECT_FALSE(popup->TakeClosedByOwnerClick());
}

TEST_F(CustomPopup, HidingTheOwnerClosesItsPopupsAndTheLaterOnes)
{
    TDropDown *first = MakePopup(Other);
    TDropDown *second = MakePopup(Owner);
    TDropDown *third = MakePopup(Other);
    first->Popup(nullptr);
    second->Popup(nullptr);
    third->Popup(nullptr);
    ASSERT_EQ(ShownPopups().size(), 3u);
    // Hides the window directly, behind the framework's back. Popups are closed from the owner's
    // own one onwards in opening order, so the third goes too although its owner is Other, while
    // the first, opened earlier, stays.
    ShowWindow(Owner->Handle(), SW_HIDE);
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    EXPECT_FALSE(third->IsShown());

    // A control hidden by the framework (its window moved out of view) closes only its own.
    first->ClosePopup();
    // The window was hidden directly, so it is shown the same way. The first popup was closed just
    // before, so that reopening all three restores the order first, second, third.
    ShowWindow(Owner->Handle(), SW_SHOW);
    first->Popup(nullptr);
    second->Popup(nullptr);
    third->Popup(nullptr);
    Owner->Hide();
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
    EXPECT_TRUE(third->IsShown());
}

TEST_F(CustomPopup, DeactivatingTheApplicationClosesInactivePopups)
{
    TDropDown *popup = MakePopup(Owner);
    popup->Popup(nullptr);
    // A zero wParam says that the application is losing the activation. The message is sent to the
    // form, not to the popup, and still closes the popup.
    SendMessage(Form->Handle(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(CustomPopup, EscapeOnlyReleasesTheMouseOfTheCapturingPopup)
{
    TDropDown *popup = MakePopup(Owner, true);
    popup->Popup(nullptr);
    ASSERT_TRUE(popup->IsShown());
    // Captures the mouse by hand so that Escape has something to release. The key gives up the
    // capture and nothing more, so the popup has to be closed explicitly afterwards.
    SetCapture(popup->Handle());
    SimulateKeyPress(popup->Handle(), VK_ESCAPE);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(popup->IsShown());
    popup->ClosePopup();
    EXPECT_FALSE(popup->IsShown());
}

// Runs a popup's own loop and feeds it Alt keys from inside. Since Popup does not return until the
// popup closes, the form's window procedure is replaced by one that drives the steps, and the keys
// that get through are collected in the popup's OnKeyDown.
TEST_F(CustomPopup, ACapturingPopupsLoopDropsAltSpaceAndAltEnterButNotOtherAltKeys)
{
    TDropDown *popup = MakePopup(Owner, true);
    popup->SetOwnMessageLoop(true);
    std::vector<Word> reached;
    popup->OnKeyDown
        = TKeyEvent([&](TObject *, Word &Key, TShiftState) { reached.push_back(Key); });
    // One Alt key at a time, as a user types them: each step posts its key and the next step.
    const std::vector<WPARAM> keys = {VK_MENU, VK_SPACE, VK_RETURN, VK_DOWN, VK_F4};
    constexpr UINT nextStep = WM_APP + 21;
    // Index of the next key to post. After five keys it equals the size of the list, and the
    // following step closes the popup, which ends the loop and lets Popup return.
    std::size_t step = 0;
    const TWndMethod saved = Form->WindowProc();
    Form->SetWindowProc([&](TMessage &Message) {
        if (Message.Msg != nextStep) {
            saved(Message);
            return;
        }
        if (step == keys.size()) {
            popup->ClosePopup();
            return;
        }
        // Bit 29 of lParam marks the key as pressed with Alt held. The key is posted before the
        // next step, so the loop has dealt with it by the time that step runs.
        PostMessage(popup->Handle(), WM_SYSKEYDOWN, keys[step++], LPARAM(1) << 29);
        PostMessage(Form->Handle(), nextStep, 0, 0);
    });
    // Posted before the loop exists: the message waits in the queue until Popup starts fetching.
    PostMessage(Form->Handle(), nextStep, 0, 0);
    popup->Popup(nullptr);
    // Put back before the lambda's captured locals go out of scope, since the form outlives the
    // test body.
    Form->SetWindowProc(saved);
    EXPECT_FALSE(popup->IsShown());
    // Of the five keys two arrive. Besides Space and Enter, the press of Alt itself is held back
    // too.
    EXPECT_EQ(reached, (std::vector<Word>{VK_DOWN, VK_F4}));
}

TEST_F(CustomPopup, WhileAPopupWithoutItsOwnLoopIsShownOnlyItsAltKeysGetThrough)
{
    // Paging, the arrows and F4 are the popup's; any other Alt key does nothing meanwhile.
    for (bool capture : {false, true}) {
        TDropDown *popup = MakePopup(Owner, capture);
        popup->Popup(nullptr);
        ASSERT_TRUE(popup->IsShown()) << capture;
        // The keys go where the focus is: into a popup that takes it, else into the form.
        TWinControl *typedInto = capture ? static_cast<TWinControl *>(popup) : Other;
        if (!capture) {
            // A popup that does not capture leaves the focus alone, so a control of the form is
            // focused by hand to receive the keys.
            Other->SetFocus();
        }
        ASSERT_EQ(GetFocus(), typedInto->Handle()) << capture;
        // Lives for one round, so each round starts with an empty list and listens on the window
        // that is typed into this time.
        control_test::TMessageRecorder recorder(typedInto, WM_SYSKEYDOWN);
        // Alt is held down during the four presses, which makes them arrive as system keys, and
        // released afterwards so that the next round does not begin with it down.
        SimulateKey(typedInto->Handle(), VK_MENU, true);
        for (Word key : {Word('F'), Word(VK_PRIOR), Word(VK_SPACE), Word(VK_DOWN)}) {
            SimulateKeyPress(typedInto->Handle(), key);
        }
        SimulateKey(typedInto->Handle(), VK_MENU, false);
        // The letter F and Space are missing, and so is Alt itself; paging up and the down arrow
        // come through in the order typed, whichever window has the focus.
        EXPECT_EQ(recorder.Values, (std::vector<WPARAM>{VK_PRIOR, VK_DOWN})) << capture;
        popup->ClosePopup();
    }
}

TEST_F(CustomPopup, ACapturingPopupFocusesItsFirstTabStopInTabOrder)
{
    struct TCase
    {
        const char *Name;
        bool Nested;
    };
    // The first tab stop may sit inside a container that is none, or come later in creation
    // than in tab order.
    for (const TCase &c : {TCase{"nested", true}, TCase{"tab order", false}}) {
        TDropDown *popup = MakePopup(Owner, true);
        auto *first = new TCustomControl(popup);
        first->SetParent(popup);
        first->SetBounds(0, 0, 30, 20);
        auto *second = new TCustomControl(popup);
        // In the nested case the control sits in the first one, so finding it requires a search
        // below a container that is not a tab stop itself. In the other case both are direct
        // children of the popup.
        second->SetParent(c.Nested ? first : static_cast<TWinControl *>(popup));
        second->SetBounds(0, 0, 20, 10);
        second->SetTabStop(true);
        if (c.Nested) {
            first->SetTabStop(false);
        } else {
            first->SetTabStop(true);
            // Reverses creation order: the control made first gets place 1 and the later one place
            // 0, so a search by creation order would pick the wrong one.
            first->SetTabOrder(1);
            second->SetTabOrder(0);
        }
        popup->Popup(nullptr);
        // Checked in two ways, as the popup's own record of its focused control and as the window
        // that really has the keyboard focus.
        EXPECT_EQ(popup->FocusedControl(), second) << c.Name;
        EXPECT_EQ(GetFocus(), second->Handle()) << c.Name;
        popup->ClosePopup();
    }
}

// Ends a popup's own loop through a modal result and checks that it closes once and can be opened
// again. The form's window procedure turns a posted message into the result, because the test body
// is blocked in Popup meanwhile.
TEST_F(CustomPopup, AModalResultInItsOwnLoopClosesItForGood)
{
    TDropDown *popup = MakePopup(Owner, true);
    popup->SetOwnMessageLoop(true);
    Integer closed = 0;
    popup->OnClosed = TNotifyEvent([&closed](TObject *) { ++closed; });
    constexpr UINT answer = WM_APP + 22;
    const TWndMethod saved = Form->WindowProc();
    Form->SetWindowProc([&](TMessage &Message) {
        if (Message.Msg == answer) {
            popup->SetModalResult(mrOk);
            return;
        }
        saved(Message);
    });
    PostMessage(Form->Handle(), answer, 0, 0);
    // Locked, losing the activation as it hides does not close it: the modal result must.
    popup->LockDeactivate();
    popup->Popup(nullptr);
    popup->UnlockDeactivate();
    Form->SetWindowProc(saved);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->Visible());
    // Exactly one OnClosed, although ending the loop and hiding the window are both part of this
    // close.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ShownPopups().empty());

    // Closed for good, it opens again.
    popup->SetOwnMessageLoop(false);
    popup->Popup(nullptr);
    EXPECT_TRUE(popup->IsShown());
}

TEST_F(CustomPopup, ClosingAWindowClosesThePopupsItConcerns)
{
    struct TCase
    {
        const char *Name;
        // Whether the popup takes the focus; this decides if closing the form takes the popup
        // along.
        bool Capture;
        // Chooses the window that gets WM_CLOSE: the popup's own when true, the owner's form when
        // false.
        bool ClosePopupsOwnWindow;
        bool StaysOpen;
        // How often the form is asked whether it may close. This is 1 in the first case too, where
        // the message went to the popup.
        Integer FormCloses;
    };
    const TCase cases[] = {
        // The capturing popup closed by the user: it goes, and so does the window it belongs to.
        {"capturing popup closed", true, true, false, 1},
        // The owner's form closed: the inactive popup goes with it, a capturing one is not its.
        {"form closed, inactive popup", false, false, false, 1},
        {"form closed, capturing popup", true, false, true, 1},
    };
    Integer formCloses = 0;
    Form->OnCloseQuery = TCloseQueryEvent([&formCloses](TObject *, bool &CanClose) {
        ++formCloses;
        // Refusing keeps the form open, so one form serves all three cases; the count shows that
        // it was asked.
        CanClose = false;
    });
    for (const TCase &c : cases) {
        formCloses = 0;
        TDropDown *popup = MakePopup(Owner, c.Capture);
        popup->Popup(nullptr);
        ASSERT_TRUE(popup->IsShown()) << c.Name;
        SendMessage(c.ClosePopupsOwnWindow ? popup->Handle() : Form->Handle(), WM_CLOSE, 0, 0);
        EXPECT_EQ(popup->IsShown(), c.StaysOpen) << c.Name;
        EXPECT_EQ(formCloses, c.FormCloses) << c.Name;
        // Needed for the last case, where the popup is still shown; it would otherwise stay open
        // after the loop.
        popup->ClosePopup();
    }
}

TEST_F(CustomPopup, APopupWhoseWindowIsDestroyedIsClosedAsAForm)
{
    TDropDown *first = MakePopup(Owner);
    TDropDown *second = MakePopup(Other);
    Integer closes = 0;
    first->OnClose = TCloseEvent([&closes](TObject *, TCloseAction &) { ++closes; });
    first->Popup(nullptr);
    second->Popup(nullptr);
    // Destroys the window without calling ClosePopup. The popup still goes through the form's
    // closing, so OnClose fires once, and the other popup is left open.
    first->DestroyHandle();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(first->Visible());
    EXPECT_TRUE(second->IsShown());
    EXPECT_TRUE(second->Visible());
}

TEST_F(CustomPopup, ACapturingPopupClosesWhenAnotherWindowIsActivatedUnlessLocked)
{
    // A second form of the application, needed as a window that can take the activation away from
    // the popup.
    TOwnedPtr<TForm> elsewhere(new TForm(nullptr));
    elsewhere->SetBounds(500, 100, 100, 100);
    elsewhere->Show();
    for (bool locked : {false, true}) {
        TDropDown *popup = MakePopup(Owner, true);
        popup->Popup(nullptr);
        ASSERT_TRUE(popup->IsShown()) << locked;
        // The popup must be the active window first; otherwise activating the other form would
        // take nothing away from it.
        ASSERT_EQ(GetActiveWindow(), popup->Handle()) << locked;
        if (locked) {
            popup->LockDeactivate();
        }
        SetActiveWindow(elsewhere->Handle());
        // Unlocked, the popup closes as it loses the activation; locked, it stays, so the expected
        // state equals the flag.
        EXPECT_EQ(popup->IsShown(), locked) << locked;
        if (locked) {
            popup->UnlockDeactivate();
            popup->ClosePopup();
        }
    }
}

TEST_F(CustomPopup, TheOwnersFormKeepsAnActiveCaptionUntilItsLastPopupCloses)
{
    control_test::TMessageRecorder recorder(Form.get(), WM_NCACTIVATE);
    // A reference to the recorder's own list, so clearing it below drops what was recorded while
    // the windows were being set up.
    std::vector<WPARAM> &captions = recorder.Values;
    TOwnedPtr<TForm> elsewhere(new TForm(nullptr));
    elsewhere->SetBounds(500, 100, 100, 100);
    elsewhere->Show();
    // Activates another form, so that the owner's form has no right to an active caption once its
    // popups are gone.
    SetActiveWindow(elsewhere->Handle());
    TDropDown *first = MakePopup(Owner);
    TDropDown *second = MakePopup(Other);
    first->Popup(nullptr);
    second->Popup(nullptr);
    captions.clear();
    // Turning the caption inactive while a popup of the form is shown is refused.
    EXPECT_EQ(SendMessage(Form->Handle(), WM_NCACTIVATE, 0, 0), 1);
    EXPECT_TRUE(captions.empty());
    second->ClosePopup();
    EXPECT_TRUE(captions.empty()) << "a popup is still shown";
    // The last one closed, the form, not the active one, shows an inactive caption.
    first->ClosePopup();
    EXPECT_EQ(captions, std::vector<WPARAM>{0});
}

TEST_F(CustomPopup, AnInactivePopupIsAChildStyleToolWindowOfNoOtherWindow)
{
    TDropDown *popup = MakePopup(Owner);
    // Remembered to show below that opening a popup without focus capture leaves the activation
    // where it was.
    HWND active = GetActiveWindow();
    popup->Popup(nullptr);
    ASSERT_TRUE(popup->IsShown());
    HWND window = popup->Handle();
    EXPECT_NE(GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_EQ(GetWindowLongPtr(window, GWL_STYLE) & WS_POPUP, 0);
    EXPECT_NE(GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    // Child style without a parent: the window is not tied to the form, although its style says
    // child.
    EXPECT_EQ(GetParent(window), nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetActiveWindow(), active);

    // Taking the focus again makes a popup window owned by the owner's form.
    popup->ClosePopup();
    popup->SetCaptureFocus(true);
    popup->Popup(nullptr);
    // The handle is asked for again instead of reusing the local, as the changed style and owner
    // may come with a new window. For a popup-style window GetParent gives its owner.
    EXPECT_NE(GetWindowLongPtr(popup->Handle(), GWL_STYLE) & WS_POPUP, 0);
    EXPECT_EQ(GetParent(popup->Handle()), Form->Handle());
}

// Asks the popup about three shortcuts without opening it. Its own handler comes first, and the
// form's is asked only for keys the popup leaves unhandled.
TEST_F(CustomPopup, ShortcutsAreThePopupsOwnElseThoseOfTheOwnersForm)
{
    TDropDown *popup = MakePopup(Owner, true);
    const TShortCut ownKey = ShortCut('P', TShiftState{ssCtrl});
    const TShortCut formKey = ShortCut('F', TShiftState{ssCtrl});
    std::vector<TShortCut> formGot;
    popup->OnShortCut
        = TShortCutEvent([&](TShortCut Key, bool &Handled) { Handled = Key == ownKey; });
    Form->OnShortCut = TShortCutEvent([&](TShortCut Key, bool &Handled) {
        formGot.push_back(Key);
        Handled = Key == formKey;
    });
    EXPECT_TRUE(popup->IsShortCut(ownKey));
    EXPECT_TRUE(popup->IsShortCut(formKey));
    // Neither handler takes Ctrl+Q, but the form was asked, which makes it the second key in its
    // list after Ctrl+F.
    EXPECT_FALSE(popup->IsShortCut(ShortCut('Q', TShiftState{ssCtrl})));
    EXPECT_EQ(formGot.size(), 2u); // the popup's own key never reached the form
}

// A popup that names its own style and view info classes and records how it is made.
class TStyledViewInfo : public TqcContainerViewInfo
{
    FW_CLASS(TStyledViewInfo, TqcContainerViewInfo)
};

class TStyledStyle : public TqcContainerStyle
{
    FW_CLASS(TStyledStyle, TqcContainerStyle)

public:
    using TqcContainerStyle::TqcContainerStyle;
};

class TStyledDropDown : public TDropDown
{
    FW_CLASS(TStyledDropDown, TDropDown)

public:
    using TDropDown::TDropDown;
    // Holds what IsShown gave at the moment the window was being created, which cannot be seen
    // from outside.
    bool ShownWhileMade = false;

protected:
    // Names the class to create, not an object. A call from a base constructor would not reach
    // this override, so the style has to be made after construction.
    TqcContainerStyleClass GetStyleClass() const override
    {
        return TqcContainerStyleClass::Of<TStyledStyle>();
    }
    TqcContainerViewInfoClass GetViewInfoClass() const override
    {
        return TqcContainerViewInfoClass::Of<TStyledViewInfo>();
    }
    void CreateWnd() override
    {
        // Read before the inherited call, while the window does not exist yet. Reading it later
        // would miss the start of the creation.
        ShownWhileMade = IsShown();
        TDropDown::CreateWnd();
    }
};

TEST_F(CustomPopup, ADescendantNamesItsStyleAndViewInfoAndCountsAsShownWhileMade)
{
    // Built directly instead of through MakePopup, so it has neither owner bounds nor a list
    // entry, and is freed when the test ends.
    TOwnedPtr<TStyledDropDown> popup(new TStyledDropDown(Owner));
    EXPECT_NE(dynamic_cast<TStyledStyle *>(popup->Style()), nullptr);
    EXPECT_NE(dynamic_cast<TStyledViewInfo *>(popup->ViewInfo()), nullptr);
    // Two calls give the same object, so the client rectangle set on it below is the one that
    // alignment uses.
    EXPECT_EQ(popup->ViewInfo(), popup->ViewInfo());

    // Creates the window without opening the popup. It counts as shown during the creation only,
    // and is in neither state nor list afterwards.
    popup->HandleNeeded();
    EXPECT_TRUE(popup->ShownWhileMade);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(ShownPopups().empty());

    // Children are aligned in the view info's client rectangle.
    popup->SetBounds(0, 0, 80, 60);
    // Set before the child is aligned, because SetAlign already places the child in this
    // rectangle.
    popup->ViewInfo()->ClientRect = TRect{3, 4, 50, 30};
    auto *child = new TPressCounter(popup.get());
    child->SetParent(popup.get());
    child->SetAlign(alClient);
    EXPECT_EQ(child->BoundsRect(), (TRect{3, 4, 50, 30}));
}

// A form that counts the framework's activation messages it receives.
class TActivationCounter : public TForm
{
    FW_CLASS(TActivationCounter, TForm)

public:
    using TForm::TForm;
    // Counts CM_ACTIVATE and CM_DEACTIVATE together; the messages are still passed on to the form.
    Integer Received = 0;

protected:
    void Dispatch(TMessage &Message) override
    {
        if (Message.Msg == CM_ACTIVATE || Message.Msg == CM_DEACTIVATE) {
            ++Received;
        }
        TForm::Dispatch(Message);
    }
};

TEST_F(CustomPopup, AFocusMoveInsideAnOpenPopupRunsNoActivationBookkeeping)
{
    TOwnedPtr<TActivationCounter> counter(new TActivationCounter(nullptr));
    // The test sends messages straight to this form's window, so the window has to exist although
    // the form is not shown.
    counter->HandleNeeded();
    TDropDown *popup = MakePopup(Owner, true);
    auto *first = new TPressCounter(popup);
    auto *second = new TPressCounter(popup);
    for (TPressCounter *control : {first, second}) {
        control->SetParent(popup);
        control->SetTabStop(true);
    }
    second->SetBounds(0, 20, 10, 10);
    // Sends the message from within the focus change: SendMessage is synchronous, so it is handled
    // before SetFocus returns.
    second->OnEnter
        = TNotifyEvent([&](TObject *) { SendMessage(counter->Handle(), CM_DEACTIVATE, 0, 0); });
    // Opens with the focus on the first control, so that focusing the second is a move inside the
    // popup and not an entry from outside.
    popup->Popup(first);
    ASSERT_TRUE(popup->IsShown());
    second->SetFocus();
    ASSERT_EQ(popup->ActiveControl(), second);
    // The message sent by OnEnter was held back before reaching Dispatch. The same kind of message
    // sent after the move is counted, so the form itself does receive them.
    EXPECT_EQ(counter->Received, 0);
    SendMessage(counter->Handle(), CM_ACTIVATE, 0, 0); // outside a focus move it arrives
    EXPECT_EQ(counter->Received, 1);
}

// A drop-down opened from a control on one MDI child of the main form, beside another child.
class MDIChildPopup : public ::testing::Test
{
protected:
    MDIChildPopup()
    {
        AppForms().FormCreated(Main.get()); // the main form; it forgets it when freed
        // The main form becomes the MDI form before its children take their style, since an MDI
        // child lives in the client window of such a form.
        Main->SetFormStyle(fsMDIForm);
        Main->SetBounds(100, 100, 500, 320);
        Main->Show();
        for (TForm *child : {First, Second}) {
            child->SetFormStyle(fsMDIChild);
        }
        First->SetBounds(0, 0, 200, 150);
        Second->SetBounds(220, 0, 200, 150);
        First->Show();
        Second->Show();
        Owner->SetParent(First);
        Owner->SetBounds(10, 10, 80, 20);
        Other->SetParent(Second);
        Other->SetBounds(10, 10, 50, 50);
        Popup->SetCaptureFocus(false);
        Popup->SetOwnMessageLoop(false);
        Popup->SetBounds(0, 0, 60, 40);
        // The popup belongs to the first child, not to the main form, so the owner's bounds are
        // relative to that child.
        Popup->SetOwnerParent(First);
        Popup->SetOwnerBounds(Owner->BoundsRect());
    }
    ~MDIChildPopup() override
    {
        ReleaseCapture();
        // The popup was opened from a control on a child of the main form and goes first; the main
        // form then takes its children and their controls with it.
        Popup.reset();
        Lone.reset();
        Main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TOwnedPtr<TForm> Main{new TForm(nullptr)};
    TForm *First = new TForm(Main.get());
    TForm *Second = new TForm(Main.get());
    TPressCounter *Owner = new TPressCounter(First);
    TPressCounter *Other = new TPressCounter(Second);
    TOwnedPtr<TDropDown> Popup{new TDropDown(Owner)};
    TOwnedPtr<TForm> Lone{new TForm(nullptr)};
};

TEST_F(MDIChildPopup, TheFamilyIsTheClientTheParentFormAndTheOtherChildren)
{
    ASSERT_EQ(AppForms().MainForm(), Main.get());
    Lone->SetBounds(0, 0, 100, 80);
    Lone->Show();
    TOwnedPtr<TForm> plain(new TForm(nullptr));
    auto *plainOwner = new TPressCounter(plain.get());
    plainOwner->SetParent(plain.get());
    plain->Show();
    // Declared after its form, so it is destroyed before the form and the control it was made for.
    TOwnedPtr<TDropDown> plainPopup(new TDropDown(plainOwner));

    const struct
    {
        const char *What;
        TqcCustomPopupWindow *Popup;
        HWND Window;
        // Belonging depends on the popup as well as on the window: the main form counts for a
        // popup whose owner is on an MDI child, but not for one whose owner is on a plain form.
        bool InFamily;
    } cases[] = {
        {"the MDI client", Popup.get(), MDIClientOf(Main.get())->Handle(), true},
        {"the MDI parent form", Popup.get(), Main->Handle(), true},
        {"another child", Popup.get(), Second->Handle(), true},
        {"a control on another child", Popup.get(), Other->Handle(), true},
        {"a form outside the family", Popup.get(), Lone->Handle(), false},
        {"no window", Popup.get(), nullptr, false},
        {"an owner on a form that is no MDI child", plainPopup.get(), Main->Handle(), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsInMDIFamily(c.Popup, c.Window), c.InFamily) << c.What;
    }
}

TEST_F(MDIChildPopup, APressInTheFamilyClosesItAndGoesOn)
{
    Popup->Popup(nullptr);
    ASSERT_TRUE(Popup->IsShown());
    SimulateMouse(Other->Handle(), WM_LBUTTONDOWN, TPoint{5, 5});
    EXPECT_FALSE(Popup->IsShown());
    // The press is not used up by the closing: the control on the other child gets it.
    EXPECT_EQ(Other->Presses, 1);

    Popup->Popup(nullptr);
    ASSERT_TRUE(Popup->IsShown());
    // The point lies below both children, which end at 150 in the client window, so this is a
    // press on the empty MDI background.
    SimulateMouse(MDIClientOf(Main.get())->Handle(), WM_LBUTTONDOWN, TPoint{300, 250});
    EXPECT_FALSE(Popup->IsShown());
}

} // namespace
