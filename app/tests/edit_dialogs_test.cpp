/*
 * Drives the edit dialogs as real forms: text is set, focus moved, buttons clicked and keys
 * simulated, and the tests then read the boxes, the modal result and the recorded message boxes.
 * Most tests show the form without a modal loop, so they can look at it after a refused OK. The
 * last one goes through the function that opens the silence prompt modally, with scripted answers.
 * Focus matters throughout, because the time boxes take over their text when they are left or when
 * OK is clicked.
 */
#include "app/dialogs/number_prompt_form.h"
#include "app/dialogs/paste_mix_form.h"
#include "app/dialogs/select_time_form.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/recording_message_box.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class EditDialogs : public testing::Test
{
protected:
    EditDialogs()
    {
        // All keys up: the simulated Alt and letter keys work on the keyboard state, and a key
        // left down by another test would change what a typed character means.
        Byte keys[256] = {};
        SetKeyboardState(keys);
    }
    // No event loop runs between the tests, so objects waiting for a deferred delete would pile
    // up. This destroys them now, while the fixture still exists.
    ~EditDialogs() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    testing_support::TRecordingMessageBoxService Boxes;
};

// A five-minute document with the selection 0:10 .. 0:20.
TOwnedPtr<TSelectSpecifiedTimeForm> ShownTimeForm()
{
    // The range and the document's length are set before Show so that the form starts out with
    // them.
    TOwnedPtr<TSelectSpecifiedTimeForm> form(new TSelectSpecifiedTimeForm(nullptr));
    form->InitialStartMs = 10000;
    form->InitialEndMs = 20000;
    form->DocumentLengthMs = 300000;
    form->Show();
    return form;
}

// Enters the box, types the text and leaves it for the OK button.
void Type(TSelectSpecifiedTimeForm &form, TEdit *edit, const QString &text)
{
    // The order matters: the box must have the focus before it can lose it, and losing it is what
    // commits the text. OK only receives the focus here and is not clicked.
    edit->SetFocus();
    edit->SetText(text);
    form.ButtonOK->SetFocus();
}

TEST_F(EditDialogs, TheTimeBoxesCommitAndClampWhenLeft)
{
    enum TBox { Start, End, Length };
    const struct
    {
        TBox Box;
        const char *Text;
        // The three texts expected afterwards, as one box can change the others. Start 1:30 passes
        // the end and takes it along, leaving length 0. End 2.5 lies before the start and becomes
        // 0:10. Length 30 moves the end to 10 + 30 = 40 seconds. Length 10:00 stops at the
        // document's five minutes, which leaves 4:50. Text that is no valid time, such as "-5" or
        // "1,5", brings the old value back.
        const char *Start;
        const char *End;
        const char *LengthText;
    } cases[] = {
        {Start, "1:30", "0:01:30.000", "0:01:30.000", "0:00:00.000"},
        {Start, "5", "0:00:05.000", "0:00:20.000", "0:00:15.000"},
        {Start, "6:00", "0:05:00.000", "0:05:00.000", "0:00:00.000"},
        {Start, "-5", "0:00:10.000", "0:00:20.000", "0:00:10.000"},
        {End, "2.5", "0:00:10.000", "0:00:10.000", "0:00:00.000"},
        {End, "1:00", "0:00:10.000", "0:01:00.000", "0:00:50.000"},
        {End, "1:00:00", "0:00:10.000", "0:05:00.000", "0:04:50.000"},
        {End, "12:34:56:78", "0:00:10.000", "0:00:20.000", "0:00:10.000"},
        {Length, "30", "0:00:10.000", "0:00:40.000", "0:00:30.000"},
        {Length, "10:00", "0:00:10.000", "0:05:00.000", "0:04:50.000"},
        {Length, "1,5", "0:00:10.000", "0:00:20.000", "0:00:10.000"},
    };
    for (const auto &c : cases) {
        // A new form for each case, so each one starts again from 0:10 .. 0:20.
        auto form = ShownTimeForm();
        TEdit *edit = c.Box == Start ? form->EditStart
                      : c.Box == End ? form->EditEnd
                                     : form->EditLength;
        Type(*form, edit, QString::fromLatin1(c.Text));
        EXPECT_EQ(form->EditStart->Text(), QString::fromLatin1(c.Start)) << c.Text;
        EXPECT_EQ(form->EditEnd->Text(), QString::fromLatin1(c.End)) << c.Text;
        EXPECT_EQ(form->EditLength->Text(), QString::fromLatin1(c.LengthText)) << c.Text;
    }
}

TEST_F(EditDialogs, OkCommitsTheBoxThatHasTheFocus)
{
    auto form = ShownTimeForm();
    form->EditEnd->SetFocus();
    form->EditEnd->SetText(QStringLiteral("0:45"));
    // The box has not been left at this point, so the form itself must commit it: "0:45" becomes
    // 45000 ms while the start keeps its 10000.
    form->ButtonOK->Click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(form->StartMs, 10000);
    EXPECT_EQ(form->EndMs, 45000);
}

TEST_F(EditDialogs, PasteMixRefusesLevelsAbove100AndEmptyBoxes)
{
    const struct
    {
        // Both levels accept 0 to 100 inclusive; 101 in either box is refused, and an empty box is
        // refused as not being a number.
        const char *SelectPart;
        const char *InBuffer;
        const char *Message; // none: accepted
    } cases[] = {
        {"100", "100", nullptr},
        {"0", "55", nullptr},
        {"101", "100", "Mix Volume must be less than 100%. Please try again."},
        {"100", "999", "Mix Volume must be less than 100%. Please try again."},
        {"", "100", "'' is not a valid integer value"},
    };
    for (const auto &c : cases) {
        TOwnedPtr<TPasteMixForm> form(new TPasteMixForm(nullptr));
        form->Show();
        form->EditSelectPart->SetText(QString::fromLatin1(c.SelectPart));
        form->EditAudioInBuffer->SetText(QString::fromLatin1(c.InBuffer));
        const size_t before = Boxes.Calls().size();
        form->btnOK->Click();
        if (c.Message == nullptr) {
            EXPECT_EQ(form->ModalResult(), mrOk) << c.SelectPart;
            EXPECT_EQ(Boxes.Calls().size(), before);
        } else {
            // mrNone keeps a modal dialog open, so the user can correct the value after the
            // message.
            EXPECT_EQ(form->ModalResult(), mrNone) << c.SelectPart;
            EXPECT_EQ(Boxes.Last().Text, QString::fromLatin1(c.Message));
            EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONERROR));
        }
    }
}

TEST_F(EditDialogs, PasteMixLevelLabelsTakeTheKeysToTheirBoxes)
{
    TOwnedPtr<TPasteMixForm> form(new TPasteMixForm(nullptr));
    form->Show();
    // Alt with the label's letter, then a digit typed: the digit lands in that label's box.
    const auto altThenDigit = [](Word Letter, Word Digit) {
        // Kept from before Alt goes down, so that the whole key combination reaches one window.
        // The letter moves the focus, which is why the digit is sent to whatever GetFocus returns
        // afterwards.
        const HWND focused = GetFocus();
        SimulateKey(focused, VK_MENU, true);
        SimulateKeyPress(focused, Letter);
        SimulateKey(focused, VK_MENU, false);
        SimulateKeyPress(GetFocus(), Digit);
    };
    form->EditSelectPart->SetFocus();
    // With everything selected, the digit typed on returning to this box replaces the old number
    // instead of adding to it.
    form->EditSelectPart->SelectAll();
    altThenDigit('A', '9');
    EXPECT_TRUE(form->EditAudioInBuffer->Focused());
    altThenDigit('S', '6');
    EXPECT_TRUE(form->EditSelectPart->Focused());
    EXPECT_EQ(form->EditSelectPart->Text(), QStringLiteral("6"));
    // Exactly "9": the digit replaced the box's earlier content, so going there by its label
    // selects the text.
    EXPECT_EQ(form->EditAudioInBuffer->Text(), QStringLiteral("9"));
}

TEST_F(EditDialogs, TheNumberPromptsRefuseAnEmptyBoxInsideTheDialog)
{
    // Both prompts share one base form, so the same checks run through its box, button and Value.
    TOwnedPtr<TNumberPromptForm> forms[]
        = {TOwnedPtr<TNumberPromptForm>(new TRepeatLoopForm(nullptr)),
           TOwnedPtr<TNumberPromptForm>(new TInsertSilenceForm(nullptr))};
    for (auto &form : forms) {
        form->Show();
        form->EditValue->SetText(QString());
        form->ButtonOK->Click();
        // The refusal leaves the form open, and the steps below go on with the same one, as a user
        // would.
        EXPECT_EQ(form->ModalResult(), mrNone) << form->Caption().toStdString();
        EXPECT_EQ(Boxes.Last().Text, QStringLiteral("'' is not a valid integer value"));
        // Letters never get in; digits do.
        form->EditValue->SetFocus();
        // If the letter got in, the text would be "A3" and OK would refuse it; the value 3 shows
        // that only the digit arrived.
        SimulateKeyPress(form->EditValue->Handle(), 'A');
        SimulateKeyPress(form->EditValue->Handle(), '3');
        form->ButtonOK->Click();
        EXPECT_EQ(form->ModalResult(), mrOk);
        EXPECT_EQ(form->Value(), 3);
    }
}

TEST_F(EditDialogs, TheBatchSilenceRowsEditTheirTimeInTheSilenceDialog)
{
    TForm owner(nullptr);
    TScriptedModalDialogs dialogs;
    QString shownText;
    bool centred = false;
    // Both answers are scripted in advance and used in the order of the two calls below. This one
    // clicks OK, so the text passes the form's own check.
    dialogs.Then([&](TCustomForm &dialog) {
        // A cast to a reference throws if some other dialog was opened, so a wrong form fails the
        // test.
        auto &prompt = dynamic_cast<TInsertSilenceForm &>(dialog);
        shownText = prompt.EditSilenceTime()->Text();
        centred = prompt.Position() == poOwnerFormCenter;
        prompt.EditValue->SetText(QStringLiteral("2500"));
        prompt.ButtonOK->Click();
        return prompt.ModalResult();
    });
    // Types a 9 and cancels: the caller's value must not pick up the abandoned text.
    dialogs.Then([](TCustomForm &dialog) {
        dynamic_cast<TInsertSilenceForm &>(dialog).EditValue->SetText(QStringLiteral("9"));
        return mrCancel;
    });
    // Passed in and out: the 400 must appear in the box, and only a confirmed dialog writes a new
    // time, here 2500, back.
    Integer ms = 400;
    EXPECT_TRUE(EditSilenceTime(ms, owner));
    EXPECT_EQ(shownText, QStringLiteral("400"));
    EXPECT_TRUE(centred);
    EXPECT_EQ(ms, 2500);
    EXPECT_FALSE(EditSilenceTime(ms, owner)); // Cancel keeps the time
    EXPECT_EQ(ms, 2500);
}

} // namespace
