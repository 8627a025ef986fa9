/*
 * Checks the new-file, sample-rate, tag and options dialogs and the rate lists behind them. Forms
 * are built without a parent and driven through their controls, after which control states and
 * settings fields are compared. Modal dialogs, message boxes and folder pickers are answered by
 * scripted services, which must be in place before the click or call that opens one. The options
 * form works on the settings object it is given, so a test can see whether a button wrote at once
 * or waited for StoreParams.
 */
#include "audio_io/documents/convert_sample_rate_form.h"
#include "audio_io/documents/edit_tags_form.h"
#include "audio_io/documents/new_file_form.h"
#include "audio_io/documents/options_form.h"
#include "audio_io/documents/sample_rate_lists.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/scripted_file_dialogs.h"

#include <gtest/gtest.h>

namespace {

// The conversion list holds ten rates and the new-file list twelve, so an index must not pass
// between them: 5 is 22050 Hz in the first and 24000 Hz in the second.
TEST(SampleRateLists, TheTwoListsAndTheirFallbacks)
{
    // 24000, 12000 and 0 are not in the conversion list, so they get index 3, the place of 44100.
    const struct
    {
        Integer Rate;
        Integer Index;
    } preselect[] = {{96000, 0}, {22050, 5}, {6000, 9}, {44100, 3}, {24000, 3}, {12000, 3}, {0, 3}};
    for (const auto &c : preselect) {
        EXPECT_EQ(ConvertRateIndex(c.Rate), c.Index) << c.Rate;
    }
    EXPECT_EQ(ConvertRateFromIndex(5), 22050);
    EXPECT_EQ(ConvertRateFromIndex(-1), 44100);
    EXPECT_EQ(ConvertRateFromIndex(10), 44100);
    EXPECT_EQ(ConvertRateItems().first(), QStringLiteral("96000 Hz"));

    Integer rate = 0;
    ASSERT_TRUE(NewFileRateFromIndex(5, rate));
    EXPECT_EQ(rate, 24000);
    // The new-file lookup has no fallback rate: an index past the end makes it return false and
    // leaves the default to the caller.
    EXPECT_FALSE(NewFileRateFromIndex(12, rate));
    const QStringList items = NewFileRateItems();
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items.first(), QStringLiteral("96,000"));
    EXPECT_EQ(items.last(), QStringLiteral("6,000"));
}

TEST(DocumentDialogs, TheNewFileDialogStartsAt44100Stereo)
{
    TOwnedPtr<TNewFileForm> form(new TNewFileForm(nullptr));
    EXPECT_EQ(form->Caption(), QStringLiteral("New Sample"));
    EXPECT_EQ(form->cbSampleRate->Text(), QStringLiteral("44,100"));
    EXPECT_TRUE(form->rbStereo->Checked());
    form->rbMono->SetChecked(true);
    EXPECT_FALSE(form->rbStereo->Checked());
}

// The question every new document asks: it shows the last choice (the designed 44100 Hz stereo
// where the settings hold none), and OK makes what was shown the format and the last choice.
TEST(DocumentDialogs, TheNewFileQuestionStartsFromTheLastChoiceAndKeepsTheNext)
{
    // The stored channel byte is a choice, not a count: 1 is mono and 0 stereo, while Channels is
    // 1 or 2. In the third row index 12 and channel 7 fit nothing, so the dialog shows index 3 and
    // stereo, and OK returns 44100 and 2 and writes back 3 and 0.
    const struct
    {
        Byte StoredIndex;
        Byte StoredChannels;
        TModalResult Answer;
        Integer ShownIndex;
        bool ShownMono;
        bool Chosen;
        Integer Rate;
        Integer Channels;
        Byte KeptIndex;
        Byte KeptChannels;
    } cases[] = {
        {10, 1, mrOk, 10, true, true, 8000, 1, 10, 1},
        {0, 0, mrOk, 0, false, true, 96000, 2, 0, 0},
        {12, 7, mrOk, 3, false, true, 44100, 2, 3, 0},
        {10, 1, mrCancel, 10, true, false, 22050, 1, 10, 1},
    };
    for (const auto &c : cases) {
        const std::string name = std::to_string(c.StoredIndex) + "/"
                                 + std::to_string(c.StoredChannels) + " answer "
                                 + std::to_string(c.Answer);
        TGlobalVars vars;
        SetDefaultSettings(vars, QStringLiteral("/music/"));
        vars.DefNewFileSampleRate = c.StoredIndex;
        vars.DefNewFileChannels = c.StoredChannels;
        TScriptedModalDialogs dialogs;
        Integer shownIndex = -1;
        bool shownMono = false;
        // Runs inside ChooseNewFileFormat while its dialog is open. The cast is unchecked and
        // relies on that dialog being the new-file form, which the caption check below confirms.
        dialogs.Then([&](TCustomForm &f) {
            auto &dialog = static_cast<TNewFileForm &>(f);
            shownIndex = dialog.cbSampleRate->ItemIndex();
            shownMono = dialog.rbMono->Checked();
            return c.Answer;
        });
        TForm owner(nullptr);
        // Starting at 22050 tells the cancelled row apart: had the shown choice been written, the
        // rate would read 8000.
        Integer rate = 22050;
        Integer channels = 1;
        EXPECT_EQ(ChooseNewFileFormat(owner, vars, rate, channels), c.Chosen) << name;
        EXPECT_EQ(dialogs.Shown(), std::vector<QString>{QStringLiteral("New Sample")}) << name;
        EXPECT_EQ(shownIndex, c.ShownIndex) << name;
        EXPECT_EQ(shownMono, c.ShownMono) << name;
        EXPECT_EQ(rate, c.Rate) << name;
        EXPECT_EQ(channels, c.Channels) << name;
        EXPECT_EQ(vars.DefNewFileSampleRate, c.KeptIndex) << name;
        EXPECT_EQ(vars.DefNewFileChannels, c.KeptChannels) << name;
    }
}

TEST(DocumentDialogs, TheConvertDialogReadsItsChoice)
{
    TOwnedPtr<TConvertSampleRateForm> form(new TConvertSampleRateForm(nullptr));
    EXPECT_EQ(form->ChosenRate(), 44100);
    EXPECT_EQ(form->ChosenChannels(), 2);
    form->Preselect(8000, 1);
    EXPECT_EQ(form->ComboBoxRate->Text(), QStringLiteral("8000 Hz"));
    EXPECT_EQ(form->ChosenChannels(), 1);
    // With no channel item selected the answer falls back to stereo.
    form->GroupBoxSChannels->SetItemIndex(-1);
    EXPECT_EQ(form->ChosenChannels(), 2);
}

TEST(DocumentDialogs, TheYearTakesAtMostSixDigitsAndNoLetters)
{
    TOwnedPtr<TEditID3Form> form(new TEditID3Form(nullptr));
    // A zeroed table marks every key as up, so a Shift or Ctrl left over from elsewhere cannot
    // alter the simulated keys.
    Byte keys[256] = {};
    SetKeyboardState(keys);
    form->Show();
    form->EditYear->SetFocus();
    // The A is dropped without counting towards the limit, so 1 9 9 9 0 1 fill the six places and
    // the final 2 is refused.
    for (const Word key :
         {Word('1'), Word('9'), Word('A'), Word('9'), Word('9'), Word('0'), Word('1'), Word('2')}) {
        SimulateKeyPress(form->EditYear->Handle(), key);
    }
    EXPECT_EQ(form->EditYear->Text(), QStringLiteral("199901"));
    Integer year = 0;
    EXPECT_TRUE(form->ReadYear(year));
    EXPECT_EQ(year, 199901);
    form->EditYear->SetText(QString());
    EXPECT_FALSE(form->ReadYear(year));
}

// Gives each options test its own settings and a scripted answerer for modal dialogs. Both outlive
// the forms, which are locals of the test bodies.
class OptionsDialog : public testing::Test
{
protected:
    OptionsDialog()
    {
        SetDefaultSettings(Vars, QStringLiteral("/music/"));
        Vars.OP_WorkingFolder = QStringLiteral("/data/");
    }

    TGlobalVars Vars;
    TScriptedModalDialogs Dialogs;
};

TEST_F(OptionsDialog, LoadsShowsAndStoresTheOptions)
{
    Vars.OP_PromptNewFile = false;
    Vars.OP_PlayAfterEdit = true;
    TOwnedPtr<TOptionsForm> form(new TOptionsForm(nullptr, Vars));
    form->LoadParams();
    form->Show();
    EXPECT_TRUE(form->RadioButtonUseDefault->Checked());
    EXPECT_TRUE(form->ButtonSetDefault->Enabled());
    EXPECT_FALSE(form->EditFolder->Enabled());
    EXPECT_FALSE(form->ButtonFolder->Enabled());
    EXPECT_EQ(form->EditFolder->Text(), QStringLiteral("/data/"));
    EXPECT_TRUE(form->CheckBoxPlayAfterEdit->Checked());

    form->RadioButtonPrompt->SetChecked(true);
    EXPECT_FALSE(form->ButtonSetDefault->Enabled());
    // The prompt choice and the folder choice are separate groups: selecting the specified folder
    // leaves RadioButtonPrompt checked, so StoreParams writes both OP_PromptNewFile true and
    // OP_UseDefFolder false.
    form->RadioButtonUseSpecifiedFolder->SetChecked(true);
    EXPECT_TRUE(form->ButtonFolder->Enabled());
    form->CheckBoxPlayAfterRegion->SetChecked(true);
    form->StoreParams();
    EXPECT_TRUE(Vars.OP_PromptNewFile);
    EXPECT_FALSE(Vars.OP_UseDefFolder);
    EXPECT_TRUE(Vars.OP_PlayAfterRegion);
    EXPECT_TRUE(Vars.OP_PlayAfterEdit);
}

// The working folder's "...": the folder picker starts at the stored folder under its title;
// a chosen folder is stored at once and shown, a cancelled picker changes neither.
TEST_F(OptionsDialog, TheFolderButtonStoresAndShowsTheChosenWorkingFolder)
{
    testing_support::TScriptedFileDialogService pickers;
    TOwnedPtr<TOptionsForm> form(new TOptionsForm(nullptr, Vars));
    form->LoadParams();
    form->Show();
    form->RadioButtonUseSpecifiedFolder->SetChecked(true);
    ASSERT_TRUE(form->ButtonFolder->Enabled());

    pickers.Choose(QStringLiteral("/recordings/work"));
    form->ButtonFolder->Click();
    EXPECT_EQ(pickers.Last().Kind, TFileDialogKind::Folder);
    EXPECT_EQ(pickers.Last().Title, QStringLiteral("Please select a folder"));
    EXPECT_EQ(pickers.Last().InitialDir, QStringLiteral("/data/"));
    EXPECT_EQ(pickers.Last().Owner, form->Handle());
    EXPECT_EQ(Vars.OP_WorkingFolder, QStringLiteral("/recordings/work"));
    EXPECT_EQ(form->EditFolder->Text(), QStringLiteral("/recordings/work"));

    pickers.Cancel();
    form->ButtonFolder->Click();
    EXPECT_EQ(pickers.Requests().size(), 2u);
    // The second picker opens at the folder just chosen, not at /data/, so the start folder is not
    // fixed when LoadParams runs.
    EXPECT_EQ(pickers.Last().InitialDir, QStringLiteral("/recordings/work"));
    EXPECT_EQ(Vars.OP_WorkingFolder, QStringLiteral("/recordings/work"));
    EXPECT_EQ(form->EditFolder->Text(), QStringLiteral("/recordings/work"));
}

TEST_F(OptionsDialog, SetDefaultWritesAtOnceAndMendsValuesOutsideTheLists)
{
    // 24000 is not in the conversion list and 3 is no channel choice, so the dialog opens on index
    // 3, which is 44100, and on stereo. Accepting it unchanged then replaces both stored values.
    Vars.OP_DefSample = 24000;
    Vars.OP_DefChannel = 3;
    TOwnedPtr<TOptionsForm> form(new TOptionsForm(nullptr, Vars));
    form->LoadParams();
    Integer shownIndex = -1;
    Integer shownChannel = -1;
    Dialogs.Then([&](TCustomForm &f) {
        auto &dialog = static_cast<TConvertSampleRateForm &>(f);
        shownIndex = dialog.ComboBoxRate->ItemIndex();
        shownChannel = dialog.GroupBoxSChannels->ItemIndex();
        return mrOk;
    });
    form->ButtonSetDefault->Click();
    EXPECT_EQ(shownIndex, 3);
    EXPECT_EQ(shownChannel, ChannelItemStereo);
    EXPECT_EQ(Vars.OP_DefSample, 44100);
    EXPECT_EQ(Vars.OP_DefChannel, 2);

    // A cancelled sample-rate dialog changes nothing.
    Vars.OP_DefSample = 8000;
    // The script's one answer went to the first click; this dialog finds none left, and 8000 has
    // to stay.
    form->ButtonSetDefault->Click();
    EXPECT_EQ(Vars.OP_DefSample, 8000);
}

TEST_F(OptionsDialog, OnlyYesDeletesTheRecentFiles)
{
    testing_support::TRecordingMessageBoxService boxes;
    TOwnedPtr<TOptionsForm> form(new TOptionsForm(nullptr, Vars));
    Integer cleared = 0;
    // The form reports a confirmed deletion through this callback. No and Cancel must leave the
    // count at 0, and IDYES raises it to 1.
    form->ClearRecentFiles = [&] { ++cleared; };
    for (const Integer answer : {IDNO, IDCANCEL, IDYES}) {
        boxes.Answer(answer);
        form->ButtonDeleteRecent->Click();
    }
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(boxes.Last().Text,
              QStringLiteral("Are you sure you want to delete your recent files list?"));
    EXPECT_EQ(boxes.Last().Flags, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(boxes.Last().Owner, form->Handle());
}

} // namespace
