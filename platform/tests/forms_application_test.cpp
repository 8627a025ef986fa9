// Forms in the application: shortcuts of action lists reaching their handlers through a form,
// action state on buttons, the idle update, key preview, dropped files, the screen's forms and
// cursor, hints, and message boxes and file dialogs answered inside a modal dialog.

#include "platform/fw/actions/actions.h"
#include "platform/fw/dialogs/file_dialogs.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/control_extras.h"
#include "platform/fw/forms/hint_window.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/tests/stdctrls_test_form.h"
#include "platform/win/shell/drop_files.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_management.h"
#include "testing/support/fake_clock.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/scripted_file_dialogs.h"

namespace {

using stdctrls_test::StdCtrls;

class FormsApplication : public StdCtrls
{
protected:
    FormsApplication()
    {
        Actions = new TActionList(Form.get());
        Bold = new TAction(Form.get());
        Bold->SetActionList(Actions);
        Bold->SetCaption(QStringLiteral("&Bold"));
        Bold->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+B")));
        Bold->OnExecute = Record("execute");
        Edit = Add<TEdit>(10, 10, 100, 21);
        Edit->SetFocus();
    }

    void PressWith(Word Modifier, Word Key)
    {
        SimulateKey(Edit->Handle(), Modifier, true);
        Press(Edit, Key);
        SimulateKey(Edit->Handle(), Modifier, false);
    }

    TActionList *Actions = nullptr;
    TAction *Bold = nullptr;
    TEdit *Edit = nullptr;
};

TEST_F(FormsApplication, AnActionsShortcutReachesItsHandlerBeforeTheFocusedControl)
{
    PressWith(VK_CONTROL, 'B');
    EXPECT_EQ(Events, (std::vector<std::string>{"execute"}));
    EXPECT_EQ(Edit->Text(), QString()); // the key went no further
    // A disabled action lets the key go on.
    Bold->SetEnabled(false);
    Bold->OnUpdate = [](TObject *) {};
    PressWith(VK_CONTROL, 'B');
    EXPECT_EQ(Events.size(), 1u);
}

TEST_F(FormsApplication, AButtonShowsItsActionAndClicksIt)
{
    auto *button = Add<TButton>(10, 50, 75, 25);
    button->SetAction(Bold);
    EXPECT_EQ(button->Caption(), QStringLiteral("&Bold"));
    Bold->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(IsWindowEnabled(button->Handle()));
    Bold->SetEnabled(true);
    Click(button, TPoint{5, 5});
    EXPECT_EQ(Events, (std::vector<std::string>{"execute"}));
    Bold->SetVisible(false);
    EXPECT_FALSE(button->Visible());
}

TEST_F(FormsApplication, TheIdleUpdateRunsAfterEachBatchOfEvents)
{
    auto *button = Add<TButton>(10, 50, 75, 25);
    button->SetAction(Bold);
    bool allowed = false;
    Integer updates = 0;
    Bold->OnUpdate = [&](TObject *) {
        ++updates;
        Bold->SetEnabled(allowed);
    };
    SimulateKeyPress(Edit->Handle(), 'A', TInputDelivery::Post);
    Application->HandleMessage();
    EXPECT_GE(updates, 1);
    EXPECT_FALSE(button->Enabled());
    allowed = true;
    SimulateKeyPress(Edit->Handle(), 'A', TInputDelivery::Post);
    Application->HandleMessage();
    EXPECT_TRUE(button->Enabled());
}

TEST_F(FormsApplication, ModalDialogsRunTheIdleUpdateAndAnswerBoxesAndFileDialogs)
{
    testing_support::TRecordingMessageBoxService boxes;
    testing_support::TScriptedFileDialogService files;
    files.Choose(QStringLiteral("/music/take.wav"));
    boxes.Answer(IDYES);
    TOwnedPtr<TForm> dialog(new TForm(Form.get()));
    auto *list = new TActionList(dialog.get());
    auto *ok = new TAction(dialog.get());
    ok->SetActionList(list);
    Integer updates = 0;
    ok->OnUpdate = [&](TObject *) { ++updates; };
    QString chosen;
    Integer answer = 0;
    dialog->OnShow = [&](TObject *) {
        TOpenDialog open(nullptr);
        if (open.Execute(dialog->Handle())) {
            chosen = open.FileName();
        }
        answer = MessageBox(
            dialog->Handle(), QStringLiteral("Keep it?"), QStringLiteral("Test"), MB_YESNO);
        SimulateKeyPress(dialog->Handle(), VK_ESCAPE, TInputDelivery::Post);
    };
    auto *cancel = new TButton(dialog.get());
    cancel->SetParent(dialog.get());
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(chosen, QStringLiteral("/music/take.wav"));
    EXPECT_EQ(answer, IDYES);
    EXPECT_EQ(boxes.Last().Text, QStringLiteral("Keep it?"));
    EXPECT_GE(updates, 1);
}

TEST_F(FormsApplication, KeyPreviewLetsTheFormSeeKeysFirst)
{
    Form->SetKeyPreview(true);
    Form->OnKeyDown = [&](TObject *, Word &Key, TShiftState) {
        Events.push_back("form " + std::to_string(Key));
        if (Key == 'X') {
            Key = 0;
        }
    };
    Form->OnKeyPress = [&](TObject *, QChar &Key) {
        if (Key == QLatin1Char('y')) {
            Key = QLatin1Char('z');
        }
    };
    Edit->OnKeyDown = [&](TObject *, Word &Key, TShiftState) {
        Events.push_back("edit " + std::to_string(Key));
    };
    Press(Edit, 'X');
    Press(Edit, 'Y');
    EXPECT_EQ(Events, (std::vector<std::string>{"form 88", "form 89", "edit 89"}));
    EXPECT_EQ(Edit->Text(), QStringLiteral("xz"));
}

/// A form that records the files dropped on it.
class TDropForm : public TForm
{
public:
    explicit TDropForm(TComponent *AOwner)
        : TForm(AOwner)
    {}
    QStringList Dropped;
    TPoint Where;

protected:
    void Dispatch(TMessage &Message) override
    {
        if (Message.Msg != WM_DROPFILES) {
            TForm::Dispatch(Message);
            return;
        }
        auto drop = reinterpret_cast<HDROP>(Message.WParam);
        const UINT count = DragQueryFile(drop, DRAG_QUERY_FILE_COUNT, nullptr);
        for (UINT i = 0; i < count; ++i) {
            QString name;
            DragQueryFile(drop, i, &name);
            Dropped.append(name);
        }
        DragQueryPoint(drop, &Where);
        DragFinish(drop);
    }
};

TEST_F(StdCtrls, DroppedFilesArriveOnAFormAsDropFiles)
{
    TOwnedPtr<TDropForm> form(new TDropForm(nullptr));
    form->Show();
    EXPECT_FALSE(DeliverDroppedFiles(form->Handle(), {QStringLiteral("/a.wav")}, TPoint{1, 1}));
    DragAcceptFiles(form->Handle(), true);
    EXPECT_TRUE(DeliverDroppedFiles(
        form->Handle(), {QStringLiteral("/a.wav"), QStringLiteral("/b.mp3")}, TPoint{12, 34}));
    EXPECT_EQ(form->Dropped, (QStringList{QStringLiteral("/a.wav"), QStringLiteral("/b.mp3")}));
    EXPECT_EQ(form->Where, (TPoint{12, 34}));
}

TEST_F(StdCtrls, TheScreenKnowsTheFormsAndTheActiveOne)
{
    EXPECT_GE(Screen->FormCount(), 1);
    EXPECT_EQ(Screen->ActiveForm(), Form.get());
    TOwnedPtr<TForm> second(new TForm(nullptr));
    const Integer count = Screen->FormCount();
    second->Show();
    EXPECT_EQ(Screen->ActiveForm(), second.get());
    EXPECT_EQ(Screen->Forms(0), second.get()); // the order of activation
    second.reset();
    EXPECT_EQ(Screen->FormCount(), count - 1);
    EXPECT_EQ(Screen->PixelsPerInch(), 96);
    EXPECT_THROW(Screen->Forms(99), EListError);

    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(GetCursor(), Screen->Cursors(crHourGlass));
    // Moving over a window keeps the screen's cursor.
    SimulateMouse(Form->Handle(), WM_MOUSEMOVE, TPoint{30, 30});
    EXPECT_EQ(GetCursor(), Screen->Cursors(crHourGlass));
    Screen->SetCursor(crDefault);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(StdCtrls, HintsShowTheShortPartAfterThePauseAndTellTheLongPart)
{
    EXPECT_EQ(GetShortHint(QStringLiteral("Open|Opens a file")), QStringLiteral("Open"));
    EXPECT_EQ(GetLongHint(QStringLiteral("Open|Opens a file")), QStringLiteral("Opens a file"));
    EXPECT_EQ(GetLongHint(QStringLiteral("Plain")), QStringLiteral("Plain"));

    testing_support::TFakeClock clock;
    auto *button = Add<TButton>(10, 60, 75, 25);
    button->SetHint(QStringLiteral("Save|Saves the document"));
    SetControlShowHint(Form.get(), true); // the button shows hints through its parent
    Integer told = 0;
    AppForms().OnHint = [&](TObject *) { ++told; };
    SetCursorPos(button->ClientOrigin().X + 5, button->ClientOrigin().Y + 5);
    SimulateMouse(button->Handle(), WM_MOUSEMOVE, TPoint{5, 5});
    AppForms().Idle();
    EXPECT_EQ(AppForms().Hint(), QStringLiteral("Saves the document"));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(AppForms().HintWindow(), nullptr);
    clock.Advance(AppForms().HintPause());
    Application->ProcessMessages();
    ASSERT_NE(AppForms().HintWindow(), nullptr);
    EXPECT_EQ(AppForms().HintWindow()->Caption(), QStringLiteral("Save"));
    EXPECT_TRUE(AppForms().HintWindow()->Showing());
    // A click ends it.
    SimulateMouse(button->Handle(), WM_LBUTTONDOWN, TPoint{5, 5});
    SimulateMouse(button->Handle(), WM_LBUTTONUP, TPoint{5, 5});
    EXPECT_EQ(AppForms().HintWindow(), nullptr);
    AppForms().OnHint = nullptr;
    AppForms().CancelHint();
}

} // namespace
