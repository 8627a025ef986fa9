// The owner form's messages as the manager sees them: floating toolbars and open menus follow
// the activation, and floating toolbars are kept inside the work area.

#include "platform/fw/stdctrls/panels.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "platform/win/window_core.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/persistence/bar_layout.h"
#include "ui/bars/persistence/form_help.h"
#include "ui/bars/tests/bar_fixture.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/common/windows/window_utils.h"

namespace {

/// A command whose control may be told to hold on to its window's input.
class TBusyButton : public TqxBarButton
{
    FW_CLASS(TBusyButton, TqxBarButton)

public:
    using TqxBarButton::TqxBarButton;
    // Read afresh by the control at each question, so a test can flip it while the control exists.
    bool Busy = false;
};

class TBusyButtonControl : public TqxBarButtonControl
{
    FW_CLASS(TBusyButtonControl, TqxBarButtonControl)

public:
    using TqxBarButtonControl::TqxBarButtonControl;
    // Answers the reverse of Busy: a busy button makes its control refuse messages, which is what
    // keeps its toolbar on the screen when the form is deactivated.
    bool AcceptsMessages() const override { return !static_cast<TBusyButton *>(GetItem())->Busy; }
};

class FormMessageTest : public TBarFixture
{
protected:
    FormMessageTest()
    {
        // The form comes first, because a floating toolbar gets on the screen only together with
        // its form.
        Form->Show();
        Floating = AddBar(QStringLiteral("Floating"));
        Floating->ItemLinks()->AddItem(AddItem(QStringLiteral("Play")));
        Floating->SetDockingStyle(dsNone);
        Floating->Show();
        Docked = AddBar(QStringLiteral("Docked"));
        Docked->ItemLinks()->AddItem(AddItem(QStringLiteral("Stop")));
        Docked->SetDockingStyle(dsTop);
        Docked->Show();
    }

    // Hands the message straight to the manager, so the real active window stays as it is and only
    // the manager's view changes. AOther travels in the LPARAM, where WM_ACTIVATE carries the
    // other window of the switch; null means that none is known.
    void Activate(WPARAM AState, HWND AOther = nullptr)
    {
        Manager->ProcessFormMessage(
            Form->Handle(), WM_ACTIVATE, AState, reinterpret_cast<LPARAM>(AOther));
    }
    // Asks the window and not the bar, because the bar's own Visible() stays true while its window
    // is hidden. The bar must already have a control.
    bool Shows(TqxBar *ABar) { return IsWindowVisible(ABar->Control()->Handle()); }

    TqxBar *Floating = nullptr;
    TqxBar *Docked = nullptr;
};

TEST_F(FormMessageTest, FloatingToolbarsHideWithTheActivationAndComeBack)
{
    Activate(WA_ACTIVE);
    ASSERT_TRUE(Shows(Floating));
    Activate(WA_INACTIVE);
    EXPECT_FALSE(Shows(Floating));
    EXPECT_TRUE(Shows(Docked));
    EXPECT_TRUE(Floating->Visible()) << "the bar stays visible; only its window hides";
    Activate(WA_ACTIVE);
    EXPECT_TRUE(Shows(Floating));

    // Another window of the program that is not a form keeps them.
    Activate(WA_INACTIVE, Docked->Control()->Handle());
    EXPECT_TRUE(Shows(Floating));
    Activate(WA_ACTIVE);

    // Without the option only the activation is recorded.
    Manager->SetHideFloatingBarsWhenInactive(false);
    Activate(WA_INACTIVE);
    EXPECT_FALSE(Manager->MainFormActive());
    EXPECT_TRUE(Shows(Floating));
}

TEST_F(FormMessageTest, AToolbarShownFloatingComesOnTheScreenOnlyWithItsForm)
{
    auto floatNew = [this](const char *AName) {
        TqxBar *bar = AddBar(QString::fromLatin1(AName));
        bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Pause")));
        bar->SetDockingStyle(dsNone);
        bar->Show();
        return bar;
    };
    // Before the form is on the screen (a layout read while the form is built).
    Form->Hide();
    TqxBar *early = floatNew("Early");
    // The control exists even while it is kept off the screen; Shows() below dereferences it.
    ASSERT_NE(early->Control(), nullptr);
    EXPECT_FALSE(Shows(early));
    Form->Show();
    EXPECT_TRUE(Shows(early));

    // While the form is in the background and floating toolbars hide then.
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(300, 300, 100, 80);
    other->Show();
    // A real change of the active window, unlike Activate(): the manager has to learn of it from
    // the messages the form itself receives, which the assertion below confirms.
    SetActiveWindow(other->Handle());
    ASSERT_FALSE(Manager->MainFormActive());
    TqxBar *background = floatNew("Background");
    EXPECT_FALSE(Shows(background));
    SetActiveWindow(Form->Handle());
    EXPECT_TRUE(Shows(background));

    // Without the option a toolbar floats in the background too; docked ones always show.
    SetActiveWindow(other->Handle());
    // Set while the other form is still active, so the next toolbar is created with its own form
    // in the background.
    Manager->SetHideFloatingBarsWhenInactive(false);
    EXPECT_TRUE(Shows(floatNew("Kept")));
    Manager->SetHideFloatingBarsWhenInactive(true);
    Form->Hide();
    TqxBar *docked = AddBar(QStringLiteral("DockedLate"));
    docked->ItemLinks()->AddItem(AddItem(QStringLiteral("Loop")));
    docked->SetDockingStyle(dsTop);
    docked->Show();
    // The control's own flag is asked here and not Shows(), because IsWindowVisible is false for a
    // child window as long as its parent is hidden, and the form is hidden at this point.
    EXPECT_TRUE(docked->Control()->Visible());
}

TEST_F(FormMessageTest, SwitchingTheHidingOptionActsOnTheFloatingToolbarsAtOnce)
{
    Activate(WA_ACTIVE);
    // Going through active first makes this a true loss of the activation, which hides the toolbar
    // and gives the option something to bring back.
    Activate(WA_INACTIVE);
    ASSERT_FALSE(Shows(Floating));
    // Switched off while the form is inactive: the floating toolbars come back now.
    Manager->SetHideFloatingBarsWhenInactive(false);
    EXPECT_TRUE(Shows(Floating));
    EXPECT_FALSE(Manager->MainFormActive());
    // And on again: they go without waiting for the next activation.
    Manager->SetHideFloatingBarsWhenInactive(true);
    EXPECT_FALSE(Shows(Floating));
    EXPECT_TRUE(Shows(Docked));

    // While the form is active the option changes nothing on the screen.
    Activate(WA_ACTIVE);
    ASSERT_TRUE(Shows(Floating));
    // Off and on again: an active form must end up with the toolbar showing, whichever way the
    // option was last switched.
    Manager->SetHideFloatingBarsWhenInactive(false);
    Manager->SetHideFloatingBarsWhenInactive(true);
    EXPECT_TRUE(Shows(Floating));
}

TEST_F(FormMessageTest, AModalDialogOfTheProgramKeepsTheFloatingToolbarsOnTheScreen)
{
    // The form is disabled by the dialog before the dialog takes the activation: the form
    // counts as active until the dialog is gone.
    SetActiveWindow(Form->Handle());
    ASSERT_TRUE(Manager->MainFormActive());
    ASSERT_TRUE(Shows(Floating));
    TOwnedPtr<TForm> dialog(new TForm(Form.get()));
    dialog->SetBounds(60, 60, 200, 100);
    bool formDisabled = false;
    bool shownWhileOpen = false;
    bool activeWhileOpen = false;
    // Runs inside ShowModal, so what is seen there is stored in locals and checked after the
    // dialog has closed. Setting the modal result here ends the dialog at once; without it
    // ShowModal would go on waiting.
    dialog->OnActivate = [&](TObject *) {
        formDisabled = !IsWindowEnabled(Form->Handle());
        shownWhileOpen = Shows(Floating);
        activeWhileOpen = Manager->MainFormActive();
        dialog->SetModalResult(mrOk);
    };
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    // The precondition of the checks below: if the dialog had not disabled the form, they would
    // say nothing about the modal case.
    ASSERT_TRUE(formDisabled);
    EXPECT_TRUE(shownWhileOpen);
    EXPECT_TRUE(activeWhileOpen);
    EXPECT_TRUE(Shows(Floating));

    // Another program taking the activation while the dialog is open hides them; coming
    // back to the program shows them again, though the form itself gets no activation.
    EnableWindow(Form->Handle(), false);
    Manager->ProcessFormMessage(Form->Handle(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(Shows(Floating));
    Manager->ProcessFormMessage(Form->Handle(), WM_ACTIVATEAPP, 1, 0);
    EXPECT_TRUE(Shows(Floating));
    EXPECT_TRUE(Manager->MainFormActive());
    // Must come before the last step, which is about an enabled form; a disabled one would still
    // count as active.
    EnableWindow(Form->Handle(), true);

    // An enabled form that loses the activation to another form hides them as before.
    Activate(WA_INACTIVE, dialog->Handle());
    EXPECT_FALSE(Shows(Floating));
}

TEST_F(FormMessageTest, LosingTheActivationEndsTheKeyboardNavigationAndTheKeyTipWait)
{
    TqxBarNavigationController *navigation = BarNavigationController();
    ASSERT_NE(navigation, nullptr);
    Activate(WA_ACTIVE);
    // The wait needs an object to start from; the docked toolbar serves, as it stays on the screen
    // through the deactivation below.
    navigation->StartKeyTipsWaiting(GetHelperOfBarObject(Docked->Control()));
    ASSERT_TRUE(navigation->IsWaitingForKeyTips());
    // The form losing the mouse to another window stops the wait without showing key tips.
    Manager->ProcessFormMessage(Form->Handle(), WM_CANCELMODE, 0, 0);
    EXPECT_FALSE(navigation->IsWaitingForKeyTips());
    EXPECT_TRUE(Shows(Floating)) << "a cancelled mode is no deactivation";

    // The cancelled mode has ended the first wait, so a new one is needed for the deactivation to
    // end.
    navigation->StartKeyTipsWaiting(GetHelperOfBarObject(Docked->Control()));
    Activate(WA_INACTIVE);
    EXPECT_FALSE(navigation->IsWaitingForKeyTips());
}

TEST_F(FormMessageTest, AnOpenMenuClosesWhenTheProgramOrTheFormLosesTheActivation)
{
    auto *file = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    file->ItemLinks()->AddItem(AddItem(QStringLiteral("Open")));
    // Added to a toolbar that is already shown; the control is fetched from this link later, in
    // each row.
    TqxBarItemLink *link = Docked->ItemLinks()->AddItem(file);
    auto *panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(10, 40, 200, 100);
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(300, 300, 200, 100);
    other->Show();

    struct TCase
    {
        const char *Name;
        std::function<void()> Deactivate;
        // Whether the menu must be gone after Deactivate; the last row expects it to stay open.
        bool Closes;
    };
    const TCase cases[] = {
        {"the program is deactivated",
         [&] { Manager->ProcessFormMessage(Form->Handle(), WM_ACTIVATEAPP, 0, 0); },
         true},
        {"another form is activated", [&] { Activate(WA_INACTIVE, other->Handle()); }, true},
        {"a child of the form is activated",
         [&] { Activate(WA_INACTIVE, panel->Handle()); },
         false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Undoes the deactivation of the row before, first for the program and then for the form,
        // so each row opens its menu in an active form.
        Manager->ProcessFormMessage(Form->Handle(), WM_ACTIVATEAPP, 1, 0);
        Activate(WA_ACTIVE);
        auto *control = dynamic_cast<TqxBarSubItemControl *>(link->Control());
        ASSERT_NE(control, nullptr);
        // Opened as a click opens it: the toolbar enters menu mode and drops the menu.
        const TRect rect = link->ItemRect();
        const TPoint centre{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
        // The press and the release both land in the middle of the item; for an item from 10 to 50
        // across, that is x = 30.
        SimulateMouse(Docked->Control()->Handle(), WM_LBUTTONDOWN, centre);
        SimulateMouse(Docked->Control()->Handle(), WM_LBUTTONUP, centre);
        ASSERT_NE(control->SubMenu(), nullptr);
        ASSERT_TRUE(IsWindowVisible(control->SubMenu()->Handle()));

        c.Deactivate();
        // Comparing the two truths covers both outcomes: a closed menu leaves no submenu and no
        // active bar control, a kept one leaves both.
        EXPECT_EQ(control->SubMenu() == nullptr, c.Closes);
        EXPECT_EQ(GetActiveBarControl() == nullptr, c.Closes);
        // Closes the menu that the last row leaves open, so nothing stays active after the test.
        CloseActiveBarControl();
    }
}

TEST_F(FormMessageTest, AManagerOfAPanelInsideTheFormSeesTheFormsActivation)
{
    auto *panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(10, 40, 200, 100);
    // Owned by the panel and not by the form, so this manager has to find the form above its owner
    // to hear of the activation.
    auto *inner = new TqxBarManager(panel);
    TqxBar *innerFloating = inner->Bars()->Add();
    innerFloating->SetCaption(QStringLiteral("Inner"));
    innerFloating->ItemLinks()->AddItem(AddItem(QStringLiteral("Trim")));
    innerFloating->SetDockingStyle(dsNone);
    innerFloating->Show();
    ASSERT_TRUE(Shows(innerFloating));

    // As the form's window receives them, through the library's hook.
    SendMessage(Form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(inner->MainFormActive());
    SendMessage(Form->Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    // One message reaches both managers, the form's own and the panel's.
    EXPECT_FALSE(Manager->MainFormActive());
    EXPECT_FALSE(inner->MainFormActive());
    EXPECT_FALSE(Shows(innerFloating));
    SendMessage(Form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(inner->MainFormActive());
    EXPECT_TRUE(Shows(innerFloating));
}

TEST_F(FormMessageTest, AFloatingToolbarWhoseSelectedControlHoldsOnStaysWithTheDeactivation)
{
    // Registered before the item is put on the toolbar, so that its link makes the control that
    // can refuse messages.
    RegisterBarItem(TBusyButton::StaticClass(), TBusyButtonControl::StaticClass(), false);
    auto *busy = AddItem<TBusyButton>(QStringLiteral("Level"));
    TqxBarItemLink *link = Floating->ItemLinks()->AddItem(busy);
    Activate(WA_ACTIVE);
    ASSERT_NE(link->Control(), nullptr);
    // It is the selected control that can hold the toolbar, so the busy item is selected before
    // the activation is lost.
    Floating->Control()->SetSelectedControl(link->Control());
    // The same deactivation with only Busy changed: with true the toolbar stays, with false it
    // hides like any other. The activation at the end of each pass brings it back for the next.
    for (const bool holdsOn : {true, false}) {
        SCOPED_TRACE(holdsOn);
        busy->Busy = holdsOn;
        Activate(WA_INACTIVE);
        EXPECT_EQ(Shows(Floating), holdsOn);
        Activate(WA_ACTIVE);
    }
    // The selection is cleared before the item is freed, so the toolbar isn't left pointing at its
    // control; the class is unregistered last, when its only item is gone.
    Floating->Control()->SetSelectedControl(nullptr);
    busy->Free();
    UnregisterBarItem(TBusyButton::StaticClass());
}

TEST_F(FormMessageTest, TheFormsSystemCommandsHideAndShowItsFloatingToolbars)
{
    Activate(WA_ACTIVE);
    ASSERT_TRUE(Shows(Floating));
    const HWND floating = Floating->Control()->Handle();
    struct TCase
    {
        WPARAM Command;
        bool Shown;
    };
    // The low four bits of a system command are the platform's own.
    for (const TCase &c : {TCase{SC_MINIMIZE, false},
                           TCase{SC_RESTORE, true},
                           TCase{SC_CLOSE | 2, false},
                           TCase{SC_MAXIMIZE, true},
                           TCase{SC_MOVE, true}}) {
        SCOPED_TRACE(c.Command);
        InvalidateRect(floating, nullptr, true);
        Manager->ProcessFormMessage(Form->Handle(), WM_SYSCOMMAND, c.Command, 0);
        EXPECT_EQ(Shows(Floating), c.Shown);
        EXPECT_TRUE(Shows(Docked));
        // A window that has just been shown has an area to paint. GetUpdateRect returns false when
        // nothing is pending, so the painting was done within the command, as no message loop runs
        // in between.
        if (c.Command == SC_RESTORE || c.Command == SC_MAXIMIZE) {
            TRect pending;
            EXPECT_FALSE(GetUpdateRect(floating, &pending, false)) << "shown and painted at once";
        }
    }
    EXPECT_TRUE(Floating->Visible());
}

TEST_F(FormMessageTest, ADesignedFormClosingClosesItsOpenMenus)
{
    TqxBarControl *docked = Docked->Control();
    // The same close command in both passes: without designing the active bar control stays, with
    // designing it is closed.
    for (const bool designing : {false, true}) {
        SCOPED_TRACE(designing);
        Manager->SetDesigning(designing, false);
        // Stands in for an open menu: the docked toolbar is made the active bar control without
        // any mouse or keyboard input.
        docked->SetIsActive(true);
        SetActiveBarControl(docked);
        Manager->ProcessFormMessage(Form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(GetActiveBarControl() == nullptr, designing);
        // Clears what the pass without designing left active, so the next one starts from its own
        // setting.
        CloseActiveBarControl();
    }
    Manager->SetDesigning(false, false);
}

TEST_F(FormMessageTest, DesktopSettingsChangesReachTheFontOrTheFloatingToolbars)
{
    Activate(WA_ACTIVE);
    const TRect floating = Floating->Control()->BoundsRect();
    NONCLIENTMETRICS metrics;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    const Integer designedHeight = Manager->Font()->Height();
    // The manager's font starts out as the desktop's menu font; the heights expected below are
    // counted from this common value.
    ASSERT_EQ(designedHeight, metrics.lfMenuFont.lfHeight);
    // The desktop's menu font grows and its work area leaves the floating toolbar out.
    metrics.lfMenuFont.lfHeight = designedHeight - 4;
    // The work area begins 40 to the right of the toolbar's left edge, so a toolbar that is moved
    // into it ends exactly at floating.Left + 40.
    TFixedScreenLayout layout(
        {{TRect{0, 0, 1600, 1200}, TRect{floating.Left + 40, 0, 1600, 1200}}});
    // The layout is a local object, so the previous one has to be put back before the test
    // returns.
    IScreenLayout *previous = SetScreenLayout(&layout);
    struct TCase
    {
        WPARAM Setting;
        bool FontFollows;
        bool BarMoves;
    };
    // The rows differ only in the setting that the message names: 42 makes the font follow, 47
    // moves the toolbar, and 0 does neither.
    for (const TCase &c :
         {TCase{0, false, false}, TCase{42, true, false}, TCase{47, false, true}}) {
        SCOPED_TRACE(c.Setting);
        // The metrics change in every row, so a font that keeps its height shows that the
        // message's setting was decisive, not the metrics.
        ASSERT_TRUE(SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
        Manager->ProcessFormMessage(Form->Handle(), WM_SETTINGCHANGE, c.Setting, 0);
        EXPECT_EQ(Manager->Font()->Height(), c.FontFollows ? designedHeight - 4 : designedHeight);
        EXPECT_EQ(Floating->Control()->Left(), c.BarMoves ? floating.Left + 40 : floating.Left);
        // Back as it was for the next row.
        ResetSystemParameters();
        Manager->ApplySystemFont();
        Floating->Control()->SetBounds(
            floating.Left, floating.Top, floating.Width(), floating.Height());
    }
    SetScreenLayout(previous);
}

TEST_F(FormMessageTest, FloatingToolbarsAreKeptInTheWorkAreaAtTheOwnersCentre)
{
    TqxBar *away = AddBar(QStringLiteral("Away"));
    // The expected positions come from the work area at the middle of the form, the point from
    // which the manager is meant to choose it.
    const TRect work = GetWorkAreaAtPoint(
        TPoint{Form->Left() + Form->Width() / 2, Form->Top() + Form->Height() / 2});
    // A bar without a window is as large as its client and the floating frame the shown
    // floating toolbar has.
    TqxBarControl *shown = Floating->Control();
    // What the frame adds on both sides together: the whole window less its client area.
    const Integer frameWidth = shown->Width() - shown->ClientWidth();
    const Integer frameHeight = shown->Height() - shown->ClientHeight();
    ASSERT_GT(frameWidth, 0);
    ASSERT_GT(frameHeight, 0);
    struct Case
    {
        Integer Left, Top;
        Integer ExpectedLeft, ExpectedTop;
    };
    // Too far up and left goes to the corner of the work area, and a place inside stays. Too far
    // right is moved back by the full width: with a right edge of 1600 and a frame of 6, a left of
    // 1700 becomes 1600 - 80 - 6 = 1514.
    const Case cases[] = {
        {-500, -500, work.Left, work.Top},
        {work.Right + 100,
         work.Bottom + 100,
         work.Right - 80 - frameWidth,
         work.Bottom - 30 - frameHeight},
        {work.Left + 10, work.Top + 20, work.Left + 10, work.Top + 20},
    };
    for (const Case &c : cases) {
        // This toolbar is never shown, so its size can come only from the float client size set
        // here, and the place is read back from the bar and not from a window.
        away->SetDockingStyle(dsNone);
        away->SetFloatLeft(c.Left);
        away->SetFloatTop(c.Top);
        away->SetFloatClientWidth(80);
        away->SetFloatClientHeight(30);
        Manager->KeepFloatingBarsInWorkArea();
        EXPECT_EQ(away->FloatLeft(), c.ExpectedLeft) << c.Left;
        EXPECT_EQ(away->FloatTop(), c.ExpectedTop) << c.Top;
    }
}

} // namespace

namespace {

class FormHelpTest : public TBarFixture
{
protected:
    // Builds the path File, Export, Wave, which the help search walks from the innermost item
    // outwards.
    FormHelpTest()
    {
        Form->Show();
        File = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
        Export = AddItem<TqxBarSubItem>(QStringLiteral("&Export"));
        Wave = AddItem(QStringLiteral("&Wave"));
        File->ItemLinks()->AddItem(Export);
        Export->ItemLinks()->AddItem(Wave);
        MainMenu = AddBar(QStringLiteral("MainMenu"));
        MainMenu->SetIsMainMenu(true);
        MainMenu->ItemLinks()->AddItem(File);
        MainMenu->Show();
        // The handler is set by a free function and outlives no fixture: it captures this, so the
        // destructor has to remove it. It records the context and the popup flag and drops the
        // point.
        SetBarHelpHandler([this](Integer AContext, bool APopup, TPoint) {
            Shown.push_back({AContext, APopup});
        });
    }
    ~FormHelpTest() override
    {
        // Removed before the menus are closed, so nothing that happens on closing can be recorded
        // in a fixture on its way out.
        SetBarHelpHandler(nullptr);
        CloseActiveBarControl();
    }

    /// Opens File, then Export, and selects Wave, as the keyboard would leave them.
    void OpenMenus()
    {
        // The steps depend on each other: pressing File creates the menu in which Export's control
        // is found, and pressing Export creates the one that holds Wave. A failed assertion here
        // leaves only this helper, not the calling test.
        TqxBarItemControl *fileControl = MainMenu->ItemLinks()->Links(0)->Control();
        MainMenu->Control()->SetIsActive(true);
        SetActiveBarControl(MainMenu->Control());
        MainMenu->Control()->SetSelectedControl(fileControl);
        fileControl->PressAndClick(false);
        TCustomqxBarControl *fileMenu = File->ItemLinks()->BarControl();
        ASSERT_NE(fileMenu, nullptr);
        TqxBarItemControl *exportControl = File->ItemLinks()->Links(0)->Control();
        fileMenu->SetSelectedControl(exportControl);
        exportControl->PressAndClick(false);
        TCustomqxBarControl *exportMenu = Export->ItemLinks()->BarControl();
        ASSERT_NE(exportMenu, nullptr);
        // Wave is selected but not pressed, so the menus stay open and the search for help has an
        // innermost item to begin with.
        exportMenu->SetSelectedControl(Export->ItemLinks()->Links(0)->Control());
    }

    // For WM_HELP the LPARAM points at a HELPINFO; a local one is enough, as the message is
    // handled before the call returns.
    void AskHelp()
    {
        HELPINFO info;
        info.hItemHandle = Form->Handle();
        Manager->ProcessFormMessage(Form->Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    }

    TqxBarSubItem *File = nullptr;
    TqxBarSubItem *Export = nullptr;
    TqxBarButton *Wave = nullptr;
    TqxBar *MainMenu = nullptr;
    // One entry for each call of the help handler: the context and whether a popup was asked for.
    std::vector<std::pair<Integer, bool>> Shown;
};

TEST_F(FormHelpTest, HelpComesFromTheNearestMenuItemThatHasAContext)
{
    struct Case
    {
        Integer File, Export, Wave;
        Integer Expected;
    };
    // A context of 0 means none, so the search goes one level up: with 10, 20, 0 Wave has nothing
    // and Export's 20 is taken; with 10, 0, 0 it goes on to File.
    const Case cases[] = {
        {10, 20, 30, 30},
        {10, 20, 0, 20},
        {10, 0, 0, 10},
        {0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // Set before the menus are opened, and all three in each row, so no context is left over
        // from the row before.
        File->HelpContext = c.File;
        Export->HelpContext = c.Export;
        Wave->HelpContext = c.Wave;
        Shown.clear();
        OpenMenus();
        AskHelp();
        // With no context anywhere on the path the handler isn't called at all, rather than being
        // called with 0.
        if (c.Expected == 0) {
            EXPECT_TRUE(Shown.empty());
        } else {
            ASSERT_EQ(Shown.size(), 1u);
            EXPECT_EQ(Shown[0].first, c.Expected);
            EXPECT_FALSE(Shown[0].second) << "a topic unless the form shows the help icon";
        }
        // Also lets the next row open the menus anew, and holds even where no help was found.
        EXPECT_EQ(GetActiveBarControl(), nullptr) << "the menus close";
    }
    // The help icon among the form's border icons turns the same request into a popup, so the
    // second member of the entry becomes true.
    Form->SetBorderIcons({biSystemMenu, biHelp});
    Wave->HelpContext = 30;
    Shown.clear();
    OpenMenus();
    AskHelp();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_TRUE(Shown[0].second);
}

TEST_F(FormHelpTest, HelpAskedInAnotherFormWhileMenusAreOpenGoesToTheirManager)
{
    // A second form with a manager of its own; the first form's menus are open.
    TOwnedPtr<TForm> other(new TForm(nullptr));
    // It has no menus of its own, so an answer of 30 can come only from the first form's manager.
    new TqxBarManager(other.get());
    other->Show();
    Wave->HelpContext = 30;
    OpenMenus();
    ASSERT_NE(GetActiveBarControl(), nullptr);
    Shown.clear();
    HELPINFO info;
    info.hItemHandle = other->Handle();
    // Sent, the message passes the bars' window-procedure hook, which routes it.
    SendMessage(other->Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    // Exactly one entry: the request was routed to the manager with the open menus and not
    // answered a second time.
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].first, 30);
}

TEST_F(FormHelpTest, WithNoMenuOpenHelpComesFromTheItemUnderThePointer)
{
    File->HelpContext = 10;
    TCustomqxBarControl *bar = MainMenu->Control();
    // In the bar's client coordinates, as are all the points in the table; they are turned into
    // screen coordinates just before use.
    const TRect item = MainMenu->ItemLinks()->Links(0)->ItemRect();
    const TRect client = bar->ClientRect();
    struct Case
    {
        const char *Where;
        HWND Window;
        TPoint Point;
        std::vector<std::pair<Integer, bool>> Expected;
    } const cases[] = {
        {"over the item",
         bar->Handle(),
         TPoint{(item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2},
         {{10, false}}},
        {"over the bar beside it", bar->Handle(), TPoint{client.Right - 2, item.Top + 1}, {}},
        {"over a window that is no bar", Form->Handle(), item.TopLeft(), {}},
    };
    // Makes sure that the second row's point really lies beside the item; an item filling the bar
    // would make that row meaningless.
    ASSERT_LT(item.Right, client.Right - 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Where);
        // An open menu would let its selected item decide and not the pointer.
        ASSERT_EQ(GetActiveBarControl(), nullptr);
        Shown.clear();
        HELPINFO info;
        info.hItemHandle = c.Window;
        info.MousePos = bar->ClientToScreen(c.Point);
        Manager->ProcessFormMessage(Form->Handle(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(Shown, c.Expected);
    }
}

} // namespace
