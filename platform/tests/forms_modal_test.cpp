// Forms built by the form builder, shown modally and ended by buttons, keys and Close.

#include "platform/fw/application.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Records the steps of its building and life.
std::vector<std::string> g_steps;

class TStepButton : public TButton
{
public:
    explicit TStepButton(TComponent *AOwner)
        : TButton(AOwner)
    {}
    void Loaded() override
    {
        g_steps.push_back("Loaded " + Name().toStdString() + (IsLoading() ? " (loading)" : ""));
        TButton::Loaded();
    }
};

/// A small dialog: OK (default, mrOk) and Cancel (cancel, mrCancel).
class TTestDialog : public TForm
{
public:
    explicit TTestDialog(TComponent *AOwner)
        : TForm(AOwner)
    {
        TFormBuilder build(this);
        SetCaption(QStringLiteral("Test"));
        SetBorderStyle(bsDialog);
        SetBounds(0, 0, 200, 100);
        ButtonOK = build.Add<TStepButton>(QStringLiteral("ButtonOK"));
        ButtonOK->SetCaption(QStringLiteral("&OK"));
        ButtonOK->SetBounds(20, 60, 75, 25);
        ButtonOK->SetDefault(true);
        ButtonOK->SetModalResult(mrOk);
        ButtonCancel = build.Add<TStepButton>(QStringLiteral("ButtonCancel"));
        ButtonCancel->SetCaption(QStringLiteral("&Cancel"));
        ButtonCancel->SetBounds(105, 60, 75, 25);
        ButtonCancel->SetCancel(true);
        ButtonCancel->SetModalResult(mrCancel);
        // Event handlers are assigned while the form loads: nothing fires yet.
        ButtonOK->OnClick = [](TObject *) { g_steps.push_back("OK clicked"); };
        OnCreate = [this](TObject *) {
            g_steps.push_back(std::string("Create") + (IsLoading() ? " (loading)" : ""));
        };
        build.Finish();
    }
    ~TTestDialog() override { g_steps.push_back("Destroyed"); }

    void Loaded() override
    {
        g_steps.push_back("Loaded form");
        TForm::Loaded();
    }

    TStepButton *ButtonOK = nullptr;
    TStepButton *ButtonCancel = nullptr;
};

class FormsModal : public ::testing::Test
{
protected:
    FormsModal()
    {
        g_steps.clear();
        Byte keys[256] = {};
        SetKeyboardState(keys);
    }
    ~FormsModal() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    /// Posts a key press to the form's window, delivered once the modal loop runs.
    static void PostKey(TCustomForm *Form, Word Key)
    {
        SimulateKeyPress(Form->Handle(), Key, TInputDelivery::Post);
    }

    TFixedScreenLayout Layout{{{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1040)}}};

private:
    TServiceScope<IScreenLayout> FInstalledLayout{&SetScreenLayout, Layout};
};

TEST_F(FormsModal, TheBuilderLoadsInCreationOrderThenRunsTheCreateHandler)
{
    TOwnedPtr<TTestDialog> dialog(new TTestDialog(nullptr));
    // Each is still loading when its Loaded begins; the form's create handler comes last.
    const std::vector<std::string> expected{
        "Loaded form", "Loaded ButtonOK (loading)", "Loaded ButtonCancel (loading)", "Create"};
    EXPECT_EQ(g_steps, expected);
    EXPECT_FALSE(dialog->IsLoading());
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(dialog->ButtonOK->Parent(), dialog.get());
    EXPECT_EQ(dialog->FindComponent(QStringLiteral("ButtonCancel")), dialog->ButtonCancel);
}

TEST_F(FormsModal, DialogKeysAndAcceleratorsEndTheDialog)
{
    struct TCase
    {
        Word Modifier; // held around the key (0: none)
        Word Key;
        TModalResult Expected;
        bool OkClicked;
    };
    const TCase cases[] = {
        {0, VK_RETURN, mrOk, true},          // the default button
        {0, VK_ESCAPE, mrCancel, false},     // the cancel button
        {VK_MENU, 'O', mrOk, true},          // "&OK"
        {VK_MENU, 'C', mrCancel, false},     // "&Cancel"
        {VK_SHIFT, VK_TAB, mrCancel, false}, // back to Cancel, then Escape
    };
    for (const TCase &c : cases) {
        g_steps.clear();
        TOwnedPtr<TTestDialog> dialog(new TTestDialog(nullptr));
        dialog->OnShow = [&](TObject *) {
            HWND window = dialog->Handle();
            if (c.Modifier != 0) {
                SimulateKey(window, c.Modifier, true, TInputDelivery::Post);
            }
            SimulateKeyPress(window, c.Key, TInputDelivery::Post);
            if (c.Modifier != 0) {
                SimulateKey(window, c.Modifier, false, TInputDelivery::Post);
            }
            if (c.Key == VK_TAB) {
                SimulateKeyPress(window, VK_ESCAPE, TInputDelivery::Post);
            }
        };
        EXPECT_EQ(dialog->ShowModal(), c.Expected) << c.Key;
        EXPECT_FALSE(dialog->Visible());
        EXPECT_FALSE(dialog->Modal());
        const bool clicked
            = std::find(g_steps.begin(), g_steps.end(), "OK clicked") != g_steps.end();
        EXPECT_EQ(clicked, c.OkClicked) << c.Key;
        if (c.Key == VK_TAB) {
            EXPECT_EQ(dialog->ActiveControl(), dialog->ButtonCancel);
        }
    }
}

TEST_F(FormsModal, CentresOnItsOwnerAndDisablesTheOtherWindows)
{
    TOwnedPtr<TForm> owner(new TForm(nullptr));
    owner->SetBounds(101, 50, 501, 301);
    owner->Show();
    TOwnedPtr<TTestDialog> dialog(new TTestDialog(owner.get()));
    dialog->SetPosition(poOwnerFormCenter);
    bool ownerEnabledDuringModal = true;
    TRect placed;
    dialog->OnShow = [&](TObject *) { PostKey(dialog.get(), VK_ESCAPE); };
    dialog->OnActivate = [&](TObject *) {
        ownerEnabledDuringModal = IsWindowEnabled(owner->Handle()) != 0;
        placed = dialog->BoundsRect();
    };
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    // left := owner left + (owner width - width) div 2, top likewise.
    EXPECT_EQ(placed, Bounds(101 + (501 - 200) / 2, 50 + (301 - 100) / 2, 200, 100));
    EXPECT_FALSE(ownerEnabledDuringModal);
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
}

TEST_F(FormsModal, AClickAfterADoubleClickClosedTheDialogIsTheOwners)
{
    // The double click in the dialog's list ends the dialog before the button goes up, and the
    // release never reaches the hidden list (the window system gives it to the widget that
    // grabbed the mouse, gone with the dialog). The next click is the owner's (a wizard's
    // Next), not the hidden list's.
    TOwnedPtr<TForm> owner(new TForm(nullptr));
    owner->SetBounds(100, 50, 400, 300);
    auto *next = new TButton(owner.get());
    next->SetParent(owner.get());
    next->SetBounds(300, 250, 75, 25);
    next->SetCaption(QStringLiteral("&Next >"));
    Integer nextClicks = 0;
    next->OnClick = [&](TObject *) { ++nextClicks; };
    owner->Show();
    TOwnedPtr<TTestDialog> dialog(new TTestDialog(owner.get()));
    auto *list = new TListBox(dialog.get());
    list->SetParent(dialog.get());
    list->SetBounds(10, 10, 180, 40);
    list->Items()->Add(QStringLiteral("Amplify"));
    list->OnDblClick = [&](TObject *) { dialog->SetModalResult(mrOk); };
    dialog->OnShow = [&](TObject *) {
        for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}) {
            SimulateMouse(list->Handle(), message, TPoint{5, 5}, 0, TInputDelivery::Post);
        }
    };
    ASSERT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(GetCapture(), nullptr);
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        SimulateMouse(next->Handle(), message, TPoint{10, 10});
    }
    QCoreApplication::sendPostedEvents();
    Application->ProcessMessages();
    EXPECT_EQ(nextClicks, 1);
}

TEST_F(FormsModal, AMessageBoxOpenedByAClickedButtonHasTheMouse)
{
    // The box waits inside the button's click: the button must have let the mouse go by then,
    // or the box could not be clicked. Whatever else holds the mouse lets it go for the box too.
    struct TCaptureAtShow final : IMessageBoxService
    {
        std::vector<HWND> Captures;
        Integer Show(HWND, const QString &, const QString &, UINT) override
        {
            Captures.push_back(GetCapture());
            return IDOK;
        }
    } boxes;
    TServiceScope<IMessageBoxService> installed{&SetMessageBoxService, boxes};
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(100, 50, 400, 300);
    auto *help = new TButton(form.get());
    help->SetParent(form.get());
    help->SetBounds(300, 250, 75, 25);
    HWND heldAtClick = nullptr;
    help->OnClick = [&](TObject *) {
        heldAtClick = GetCapture();
        MessageBox(form->Handle(), QStringLiteral("No help"), QStringLiteral("Quillon"), MB_OK);
    };
    form->Show();
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        SimulateMouse(help->Handle(), message, TPoint{10, 10});
    }
    EXPECT_EQ(heldAtClick, nullptr);
    ASSERT_EQ(boxes.Captures.size(), 1u);
    EXPECT_EQ(boxes.Captures[0], nullptr);

    SetCapture(form->Handle());
    MessageBox(form->Handle(), QStringLiteral("Done"), QStringLiteral("Quillon"), MB_OK);
    ASSERT_EQ(boxes.Captures.size(), 2u);
    EXPECT_EQ(boxes.Captures[1], nullptr);
}

TEST_F(FormsModal, TheFirstCreatedFormIsTheMainFormOthersCentreOnIt)
{
    ASSERT_EQ(AppForms().MainForm(), nullptr);
    TForm *main = nullptr;
    AppForms().CreateForm(main);
    TOwnedPtr<TForm> mainOwner(main); // owned by the application; freed here for the test
    TTestDialog *second = nullptr;
    AppForms().CreateForm(second);
    TOwnedPtr<TTestDialog> secondOwner(second);
    EXPECT_EQ(AppForms().MainForm(), main);
    EXPECT_EQ(main->Owner(), Application);
    main->SetBounds(100, 100, 600, 400);

    struct TCase
    {
        TPosition Position;
        TRect Expected;
    };
    const TCase cases[] = {
        {poMainFormCenter, Bounds(100 + (600 - 200) / 2, 100 + (400 - 100) / 2, 200, 100)},
        {poScreenCenter, Bounds((1920 - 200) / 2, (1080 - 100) / 2, 200, 100)},
        {poDesigned, Bounds(5, 6, 200, 100)},
    };
    for (const TCase &c : cases) {
        second->SetBounds(5, 6, 200, 100);
        second->SetPosition(c.Position);
        second->Show();
        EXPECT_EQ(second->BoundsRect(), c.Expected) << c.Position;
        second->Hide();
    }
    // A dialog larger than its owner is not placed above or left of the screen.
    auto *big = new TTestDialog(main); // freed with the main form
    big->SetBounds(0, 0, 900, 700);
    big->SetPosition(poOwnerFormCenter);
    big->Show();
    EXPECT_EQ(big->BoundsRect().TopLeft(), (TPoint{0, 0}));
    secondOwner.reset();
    mainOwner.reset();
    EXPECT_EQ(AppForms().MainForm(), nullptr);
}

TEST_F(FormsModal, TheCloseQueryCanKeepTheDialogOpen)
{
    TOwnedPtr<TTestDialog> dialog(new TTestDialog(nullptr));
    Integer queries = 0;
    dialog->OnCloseQuery = [&](TObject *, bool &CanClose) {
        ++queries;
        CanClose = queries > 1; // the first Escape is refused
        if (queries == 1) {
            PostKey(dialog.get(), VK_RETURN);
        }
    };
    TCloseAction seen = caNone;
    dialog->OnClose = [&](TObject *, TCloseAction &Action) { seen = Action; };
    dialog->OnShow = [&](TObject *) { PostKey(dialog.get(), VK_ESCAPE); };
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(seen, caHide);
}

TEST_F(FormsModal, AShownOrModalFormCannotBeShownModally)
{
    TOwnedPtr<TTestDialog> dialog(new TTestDialog(nullptr));
    dialog->Show();
    EXPECT_THROW(dialog->ShowModal(), EInvalidOperation);
}

TEST_F(FormsModal, ACloseActionOfFreeReleasesTheFormAfterTheLoop)
{
    auto *dialog = new TTestDialog(nullptr);
    dialog->OnClose = [](TObject *, TCloseAction &Action) { Action = caFree; };
    dialog->OnShow = [&](TObject *) { PostKey(dialog, VK_RETURN); };
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(std::count(g_steps.begin(), g_steps.end(), "Destroyed"), 0);
    Application->ProcessMessages(); // the release message frees it
    EXPECT_EQ(std::count(g_steps.begin(), g_steps.end(), "Destroyed"), 1);
}

} // namespace
