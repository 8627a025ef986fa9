// The main window's displays and transport steps on a real document: the status texts (with the
// play position while playing), the selection scroll bars' rounding, the level bars' mapping
// and the cursor steps at their bounds.

#include "app/dialogs/number_prompt_form.h"
#include "app/dialogs/select_time_form.h"
#include "app/main_form/progress_display.h"
#include "app/main_form/status_display.h"
#include "app/windows/progress_form.h"
#include "audio_engine/display/audio_editor_control.h"
#include "audio_engine/display/editor_view_parts.h"
#include "audio_engine/fakes/capture_output.h"
#include "audio_engine/playback/playback_stream.h"
#include "audio_io/documents/convert_sample_rate_form.h"
#include "main_form_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_management.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/scripted_file_dialogs.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/statusbar/status_bar.h"
#include "vendor_audio/audio_editor.h"

namespace {

// Checks what the main form shows and where it moves after commands, edits and simulated input, by
// reading back panel texts, view bounds, cursor and focus. The conversions behind the status texts
// and scroll bars are tested first as plain functions, without a form. The other tests use the
// fixture's Form, mostly with a tone opened by OpenTone at 44100 frames a second, so 11025 frames
// read as 0.250 s. Scripted dialogs and message boxes answer in place of a user, and their answers
// must be queued before the command that asks.
TEST(StatusTexts, RatesChannelsAndMeterLevels)
{
    EXPECT_EQ(StatusRateText(44100), QStringLiteral("44,100 Hz"));
    EXPECT_EQ(StatusRateText(6000), QStringLiteral("6,000 Hz"));
    // A rate close to a known one is not rounded to it: 44000 gets the fallback text.
    EXPECT_EQ(StatusRateText(44000), QStringLiteral("No Frequency Info"));
    EXPECT_EQ(StatusChannelText(1), QStringLiteral("Mono"));
    EXPECT_EQ(StatusChannelText(3), QStringLiteral("No Channels Info"));
    // The points lie on a line of 4 per level above 67, so 80 gives (80 - 67) * 4 = 52 and 92
    // gives 100. Level 0 shows that lower levels stop at 0 instead of going negative.
    const std::pair<Integer, Integer> levels[] = {{0, 0}, {67, 0}, {68, 4}, {80, 52}, {92, 100}};
    for (auto [level, value] : levels) {
        EXPECT_EQ(MeterBarValue(level), value) << level;
    }
}

TEST(StatusTexts, ScrollPositionsRoundHalfToEven)
{
    // A quarter: 16383.75 rounds up; a half: 32767.5 rounds to the even 32768.
    EXPECT_EQ(ScrollPositionOf(1000, 4000), 16384);
    EXPECT_EQ(ScrollPositionOf(2000, 4000), 32768);
    // The full length maps to 65535, the top of the scale on which the quarter and the half above
    // were computed.
    EXPECT_EQ(ScrollPositionOf(4000, 4000), 65535);
    // The way back absorbs the rounding: 32768 * 4000 / 65535 is about 2000.03, which gives frame
    // 2000 again.
    EXPECT_EQ(SampleOfScrollPosition(32768, 4000), 2000);
    EXPECT_EQ(SampleOfScrollPosition(0, 4000), 0);
}

// Reads one panel by its zero-based index and checks no bounds itself, so callers must pass an
// index the bar has: 0 to 4 for qxStatusBar1 and 0 to 3 for qxStatusBar2.
QString PanelText(TqxStatusBar *Bar, Integer Index)
{
    return Bar->Panels()->GetItem(Index)->Text();
}

TEST_F(MainFormTest, OpeningAFileShowsItsNameFormatLengthAndState)
{
    const QString file = OpenTone(44100);
    // Only the two ends of the caption are compared; the text between the brackets is not fixed by
    // this test.
    EXPECT_TRUE(Form->Caption().startsWith(file + QStringLiteral(" - [ ")));
    EXPECT_TRUE(Form->Caption().endsWith(QStringLiteral(" ] - Quillon")));
    EXPECT_EQ(PanelText(Form->qxStatusBar1, 0), QStringLiteral("Stereo"));
    EXPECT_EQ(PanelText(Form->qxStatusBar1, 1), QStringLiteral("0:00:01.000"));
    EXPECT_EQ(PanelText(Form->qxStatusBar2, 0), QStringLiteral("Original"));
    EXPECT_TRUE(PanelText(Form->qxStatusBar2, 3).startsWith(QStringLiteral("Original: ")));
    EXPECT_TRUE(
        PanelText(Form->qxStatusBar2, 3).endsWith(QStringLiteral(" Current: Stereo,44,100 Hz")));

    // The selection moves the bars; the bars moved by the user write the ordered selection.
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    position.SetSelectionStart(11025);
    position.SetSelectionEnd(22050);
    // 11025 of 44100 frames is a quarter, 16383.75 on the bar's scale, and 22050 is a half,
    // 32767.5. These round to 16384 and 32768, as in the plain function's test.
    EXPECT_EQ(Form->ScrollBarStart->Position(), 16384);
    EXPECT_EQ(Form->ScrollBarEnd->Position(), 32768);
    EXPECT_EQ(PanelText(Form->qxStatusBar2, 1), QStringLiteral("Select Start: 0:00:00.250"));
    // This puts the end bar before the start bar, which still stands at 16384. The two places are
    // written in ascending order, so the selection becomes 0 to 11025; 16384 converts back to
    // about 11025.17 and loses its fraction.
    Form->ScrollBarEnd->SetPosition(0);
    EXPECT_EQ(position.GetSelectionStart(), 0);
    EXPECT_EQ(position.GetSelectionEnd(), 11025);
}

// Without a document, at start and again after Close, the panels show their nine captions.
TEST_F(MainFormTest, TheStatusBarsShowTheirCaptionsAtStartAndAfterClose)
{
    // Gathers the five panels of the first bar and then the four of the second, the order in which
    // the captions are listed below.
    const auto panels = [this] {
        QStringList texts;
        for (TqxStatusBar *bar : {Form->qxStatusBar1, Form->qxStatusBar2}) {
            for (Integer i = 0; i < (bar == Form->qxStatusBar1 ? 5 : 4); ++i) {
                texts << PanelText(bar, i);
            }
        }
        return texts;
    };
    const QStringList captions = {QStringLiteral("Channel"),
                                  QStringLiteral("Length"),
                                  QStringLiteral("View Start"),
                                  QStringLiteral("View End"),
                                  QString(),
                                  QStringLiteral("Modified"),
                                  QStringLiteral("Select Start"),
                                  QStringLiteral("Select End"),
                                  QStringLiteral("Format Description")};
    EXPECT_EQ(panels(), captions);
    OpenTone(44100);
    Form->Editor().GetPosition().SetSelectionStart(11025);
    // Shows that the open document did replace the captions; otherwise the last comparison would
    // pass even if closing restored nothing.
    ASSERT_NE(panels(), captions);
    ASSERT_TRUE(Form->RunCommand(u"ActionCloseFile"));
    ASSERT_FALSE(Form->DocumentOpen);
    EXPECT_EQ(panels(), captions);
}

// Insert Silence at Current leaves the cursor before the silence, and the status bar and Set
// Selection tell that place too; the length panel shows the longer document also while zoomed
// in, where the insertion moves neither the selection nor the view.
TEST_F(MainFormTest, AfterAnInsertAtTheCursorTheStatusBarAndSetSelectionTellTheCursor)
{
    OpenTone(44100);
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    Form->Editor().SetView(11025, 33075);
    position.SetSelectionMode(0);
    position.SetCursor(22050);
    TScriptedModalDialogs dialogs;
    // The handler runs while the command shows its dialog. It enters 100 ms, which is 4410 frames
    // at this rate. The cast is unchecked, so the dialogs must be scripted in the order in which
    // the commands open them.
    dialogs.Then([](TCustomForm &f) {
        static_cast<TInsertSilenceForm &>(f).EditSilenceTime()->SetText(QStringLiteral("100"));
        return mrOk;
    });
    ASSERT_TRUE(Form->RunCommand(u"ActionInsertSilenceCurrent"));
    ASSERT_EQ(position.GetLength(), 44100 + 4410);
    EXPECT_EQ(position.GetCursor(), 22050);
    // Frame 22050 is 0.500 s. Both selection panels give the cursor's time here, as no range is
    // selected.
    EXPECT_EQ(PanelText(Form->qxStatusBar2, 1), QStringLiteral("Select Start: 0:00:00.500"));
    EXPECT_EQ(PanelText(Form->qxStatusBar2, 2), QStringLiteral("Select End: 0:00:00.500"));
    // 44100 + 4410 frames last 1.100 s.
    EXPECT_EQ(PanelText(Form->qxStatusBar1, 1), QStringLiteral("0:00:01.100"));

    // The starting values are checked inside the handler, while the dialog exists, and Cancel then
    // ends it without applying a selection.
    dialogs.Then([](TCustomForm &f) {
        const auto &dialog = static_cast<TSelectSpecifiedTimeForm &>(f);
        EXPECT_EQ(dialog.CursorMs, 500);
        EXPECT_EQ(dialog.InitialStartMs, 500);
        EXPECT_EQ(dialog.InitialEndMs, 500);
        return mrCancel;
    });
    ASSERT_TRUE(Form->RunCommand(u"ActionSelectSpecifiedTime"));
    // Both handlers must have run; without this count the expectations inside the second one could
    // be skipped unnoticed.
    EXPECT_EQ(dialogs.Shown().size(), 2u);
}

TEST_F(MainFormTest, DuringPlaybackTheSelectEndPanelShowsThePlayPosition)
{
    // Playback goes to this capture device while the scope lives, so both must be set up before
    // ActionPlay. The test then decides with Pump how many frames are played.
    TCaptureOutput device;
    const TCaptureOutputScope connections(device);
    OpenTone(44100);
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    position.SetSelectionStart(0);
    position.SetSelectionEnd(0);
    EXPECT_EQ(PanelText(Form->qxStatusBar2, 2), QStringLiteral("Select End: 0:00:00.000"));

    Form->RunCommand(u"ActionPlay");
    ASSERT_TRUE(device.Running());
    // A quarter and then a half of the second played: the bare time of the play position.
    device.Pump(11025);
    // Pumping moves the play position, and the clock then has to advance by one ticker interval
    // before the panel is read.
    Clock.Advance(TPlaybackTicker::IntervalMs);
    EXPECT_EQ(PanelText(Form->qxStatusBar2, 2), QStringLiteral("0:00:00.250"));
    device.Pump(11025);
    Clock.Advance(TPlaybackTicker::IntervalMs);
    EXPECT_EQ(PanelText(Form->qxStatusBar2, 2), QStringLiteral("0:00:00.500"));
    // Only the end panel is lent to the play position; the start panel keeps its selection text.
    EXPECT_EQ(PanelText(Form->qxStatusBar2, 1), QStringLiteral("Select Start: 0:00:00.000"));

    // The next position change writes the selection's text again.
    Form->RunCommand(u"ActionPlay");
    position.SetSelectionStart(0);
    position.SetSelectionEnd(22050);
    // The time equals the last play position shown, 0.500 s, so the "Select End: " label is what
    // proves that the selection's text is back.
    EXPECT_EQ(PanelText(Form->qxStatusBar2, 2), QStringLiteral("Select End: 0:00:00.500"));
}

TEST_F(MainFormTest, RewindAndForwardStopAtTheDocumentsBounds)
{
    OpenTone(10000);
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    // Each row holds the cursor to start from, the direction (true is forward) and the cursor
    // expected. One step is 2000 frames: 2001 goes back to 1, while 1500 stops at 0 and 9000
    // forward stops at the length, 10000.
    const std::tuple<Integer, bool, Integer> steps[] = {{1500, false, 0},
                                                        {2001, false, 1},
                                                        {5000, false, 3000},
                                                        {9000, true, 10000},
                                                        {7000, true, 9000}};
    for (auto [from, forward, to] : steps) {
        position.SetSelectionMode(false);
        position.SetCursor(from);
        Form->RunCommand(forward ? u"ActionForword" : u"ActionRewind");
        EXPECT_EQ(position.GetCursor(), to) << from;
    }
}

TEST_F(MainFormTest, VerticalZoomStepsByTwentyWithoutBounds)
{
    OpenTone(1000);
    // Five steps of 20 take the starting value of 100 down to 0. The sixth, below, goes on to -20,
    // which shows that zero is no limit.
    for (int i = 0; i < 5; ++i) {
        Form->RunCommand(u"ActionVerticalZoomIn");
    }
    EXPECT_EQ(Form->VerticalZoom, 0);
    Form->RunCommand(u"ActionVerticalZoomIn");
    EXPECT_EQ(Form->VerticalZoom, -20);
}

} // namespace

namespace {

TEST_F(MainFormTest, TheCloseQuestionAsksToSaveOrToExit)
{
    // Starts as true, so the refusal expected below has to be written by FormCloseQuery itself.
    bool canClose = true;
    // The answer is queued first, because the box asks for it while FormCloseQuery is running.
    // With no document open, the question is only about leaving the program.
    Boxes.Answer(IDNO);
    Form->FormCloseQuery(nullptr, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("Are you sure you want to exit Quillon?"));
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_YESNO | MB_ICONQUESTION));

    OpenTone(1000);
    Form->DocumentFileName = QStringLiteral("Untitled");
    // The modified mark is what turns the exit question into the one about saving.
    Form->SetModified(true);
    // Cancel keeps the window, and No lets it close without saving. Yes starts a save and has its
    // own test below.
    const std::pair<Integer, bool> answers[] = {{IDCANCEL, false}, {IDNO, true}};
    for (auto [answer, closes] : answers) {
        Boxes.Answer(answer);
        Form->FormCloseQuery(nullptr, canClose);
        EXPECT_EQ(canClose, closes) << answer;
        EXPECT_EQ(Boxes.Last().Text,
                  QStringLiteral("Do you want to save the changes you made to \"Untitled\"?"));
    }
}

// Yes to the close question with a save that is cancelled or fails: the window stays, with the
// document and its changes.
TEST_F(MainFormTest, YesToTheCloseQuestionWithASaveThatDoesNotHappenKeepsTheWindow)
{
    OpenTone(44100);
    Form->Show();
    // A real deletion, and not just the modified mark, gives the document something to lose: the
    // remaining 44100 - 11025 = 33075 frames must still be there after both attempts.
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    position.SetSelectionStart(0);
    position.SetSelectionEnd(11025);
    ASSERT_TRUE(Form->RunCommand(u"ActionDelete"));
    ASSERT_TRUE(Form->IsModified());
    testing_support::TScriptedFileDialogService files;
    TScriptedModalDialogs dialogs;
    // Records whether closing ever got as far as OnClose; it must stay false through both
    // attempts.
    bool closed = false;
    Form->OnClose = [&closed](TObject *, TCloseAction &) { closed = true; };

    // A new document: Yes asks for a name, and the Save dialog is cancelled.
    Form->DocumentFileName = QStringLiteral("Untitled");
    files.Cancel();
    Boxes.Answer(IDYES);
    Form->Close();
    // One request shows that Yes did lead to the Save dialog, so it was the cancelled dialog that
    // stopped the closing.
    EXPECT_EQ(files.Requests().size(), 1u);
    // A named document whose folder has gone: the save fails, and says why.
    Form->DocumentFileName = Folder.filePath(QStringLiteral("gone/tone.wav"));
    dialogs.Then([](TCustomForm &) { return mrOk; }); // the format's settings
    Boxes.Answer(IDYES);
    // A failed save leaves Close as an exception, whereas the cancelled one above let Close return
    // normally. In both cases the checks below must hold.
    EXPECT_THROW(Form->Close(), Exception);

    EXPECT_FALSE(closed);
    EXPECT_TRUE(Form->Visible());
    EXPECT_TRUE(Form->DocumentOpen);
    EXPECT_TRUE(Form->IsModified());
    EXPECT_EQ(position.GetLength(), 44100 - 11025);
    EXPECT_FALSE(QFileInfo::exists(Form->DocumentFileName));
}

// Undo and Redo of a conversion in a modified document (whose mark does not change) show the
// format given back, and the view keeps showing the whole document.
TEST_F(MainFormTest, UndoAndRedoOfAConversionShowTheFormatGivenBack)
{
    // Four seconds of sound: 176400 frames now and 11025 * 4 = 44100 after the conversion, so the
    // time shown stays the same while the frame count changes.
    OpenTone(44100 * 4);
    Form->SetModified(true);
    TScriptedModalDialogs dialogs;
    dialogs.Then([](TCustomForm &Dialog) {
        auto &convert = static_cast<TConvertSampleRateForm &>(Dialog);
        convert.ComboBoxRate->SetItemIndex(7); // 11025 Hz
        convert.GroupBoxSChannels->SetItemIndex(ChannelItemMono);
        return mrOk;
    });
    ASSERT_TRUE(Form->RunCommand(u"ActionConvertSampleRate"));
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    // The steps run in order on one undo history, each starting from what the one before left.
    // Length counts frames in the format that the step brings back.
    const struct
    {
        const char16_t *Command;
        const char *Channels;
        const char *Current;
        Integer Length;
    } steps[] = {
        {u"ActionUndo", "Stereo", " Current: Stereo,44,100 Hz", 44100 * 4},
        {u"ActionRedo", "Mono", " Current: Mono,11,025 Hz", 11025 * 4},
        {u"ActionUndo", "Stereo", " Current: Stereo,44,100 Hz", 44100 * 4},
    };
    for (const auto &step : steps) {
        const std::string name = QString::fromUtf16(step.Command).toStdString();
        ASSERT_TRUE(Form->RunCommand(step.Command)) << name;
        // A wrong length ends the test here, since the view checks below compare against the same
        // number.
        ASSERT_EQ(position.GetLength(), step.Length) << name;
        EXPECT_EQ(PanelText(Form->qxStatusBar1, 0), QString::fromLatin1(step.Channels)) << name;
        EXPECT_TRUE(PanelText(Form->qxStatusBar2, 3).endsWith(QString::fromLatin1(step.Current)))
            << name << " " << PanelText(Form->qxStatusBar2, 3).toStdString();
        EXPECT_EQ(position.GetViewStart(), 0) << name;
        // View bounds are counted in frames, so they must change with the format: the whole
        // document ends at 176400 in stereo and at 44100 after Redo. The panel says four seconds
        // in both.
        EXPECT_EQ(position.GetViewEnd(), step.Length) << name;
        EXPECT_EQ(PanelText(Form->qxStatusBar1, 3), QStringLiteral("View End: 0:00:04.000"))
            << name;
        EXPECT_TRUE(Form->IsModified()) << name;
    }
}

// Undo of an edit that shortened the document shows the view the edit found (here the whole
// document), and Redo the one it left; rounds of edits, undos and redos do not shrink the view.
TEST_F(MainFormTest, UndoOfAShorteningEditShowsTheViewTheEditFound)
{
    OpenTone(44100 * 4);
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    // All five commands share one document. Each round ends with an Undo, so the next one starts
    // again from the full length, which the first assertion in the loop confirms.
    for (const char16_t *command :
         {u"ActionDelete", u"ActionCut", u"ActionTrim", u"ActionTrimStart", u"ActionTrimEnd"}) {
        const std::string name = QString::fromUtf16(command).toStdString();
        ASSERT_EQ(position.GetViewEnd(), 44100 * 4) << name;
        // The second round catches a view that loses a little with each edit and undo, which a
        // single round might not show.
        for (int round = 0; round < 2; ++round) {
            // Set afresh in each round, because the edits and undos before may have moved them.
            // The selection is the second of four seconds, so there are frames before, inside and
            // after it, and each command has something to remove.
            position.SetSelectionMode(1);
            position.SetSelectionStart(44100);
            position.SetSelectionEnd(44100 * 2);
            position.SetCursor(44100);
            ASSERT_TRUE(Form->RunCommand(command)) << name;
            ASSERT_LT(position.GetLength(), 44100 * 4) << name;
            // Noted before the Undo, because this is the view end that Redo must bring back. It
            // depends on the command, so it is read and not given as a number.
            const Integer editedEnd = position.GetViewEnd();
            ASSERT_TRUE(Form->RunCommand(u"ActionUndo")) << name;
            ASSERT_EQ(position.GetLength(), 44100 * 4) << name;
            EXPECT_EQ(position.GetViewStart(), 0) << name << " round " << round;
            EXPECT_EQ(position.GetViewEnd(), 44100 * 4) << name << " round " << round;
            EXPECT_EQ(PanelText(Form->qxStatusBar1, 3), QStringLiteral("View End: 0:00:04.000"))
                << name << " round " << round;
            ASSERT_TRUE(Form->RunCommand(u"ActionRedo")) << name;
            EXPECT_EQ(position.GetViewEnd(), editedEnd) << name << " round " << round;
            // Undo is checked a second time because the Redo in between has set the shorter view
            // again.
            ASSERT_TRUE(Form->RunCommand(u"ActionUndo")) << name;
            EXPECT_EQ(position.GetViewEnd(), 44100 * 4) << name << " round " << round;
        }
    }
}

} // namespace

TEST_F(MainFormTest, TheWaveformHasTheKeysOnShowAndAgainAfterTheProgressWindow)
{
    // The test creates the progress window and owns it: it lends it to the form with SetWindow,
    // and at the end takes it back with nullptr before freeing it, so that the form keeps no
    // pointer to a freed window.
    TFormProgress *progress = nullptr;
    AppForms().CreateForm(progress);
    Form->Progress().SetWindow(progress);
    Form->Show();
    EXPECT_EQ(GetFocus(), Form->AudioEditor->Handle());
    OpenTone(44100);
    // Starting the operation shows the progress window, and the waveform loses the keyboard focus
    // while it is up.
    Form->Progress().BlockOperation(10);
    ASSERT_TRUE(progress->Visible());
    EXPECT_NE(GetFocus(), Form->AudioEditor->Handle());
    Form->Progress().EndOperation();
    // Ending the operation has to restore both the active window and the focus within it; an
    // active form with the focus elsewhere would not send keys to the waveform.
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    EXPECT_EQ(GetFocus(), Form->AudioEditor->Handle());
    Form->Progress().SetWindow(nullptr);
    progress->Free();
}

TEST_F(MainFormTest, WhenZoomedTheWheelAndTheArrowKeysMoveThroughTheDocument)
{
    TFormProgress *progress = nullptr;
    AppForms().CreateForm(progress);
    Form->Progress().SetWindow(progress);
    Form->Show();
    OpenTone(44100);
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    // Each step halves the view, so three take 44100 frames down to about 5512. That is under the
    // quarter asserted below and leaves plenty of document outside the view to scroll to.
    for (int i = 0; i < 3; ++i) {
        Form->RunCommand(u"ActionZoomIn");
    }
    const Integer span = position.GetViewEnd() - position.GetViewStart();
    ASSERT_LT(span, 44100 / 4);
    // The key presses further down go to whichever window has the focus, so it must be the
    // waveform before they start.
    ASSERT_EQ(GetFocus(), Form->AudioEditor->Handle());
    const HWND editor = Form->AudioEditor->Handle();
    const TPoint middle{Form->AudioEditor->Width() / 2, Form->AudioEditor->Height() / 2};

    // The wheel towards the user and Shift with it both move the view later; away, earlier.
    const struct
    {
        const char *Name;
        Integer Delta;
        WPARAM Keys;
        bool Later;
    } turns[] = {{"wheel down", -WHEEL_DELTA, 0, true},
                 {"Shift+wheel down", -WHEEL_DELTA, MK_SHIFT, true},
                 {"wheel up", WHEEL_DELTA, 0, false}};
    // The turns act on one view in this order. The two that move it later come first, which leaves
    // room for the last one to move it back.
    for (const auto &turn : turns) {
        const Integer before = position.GetViewStart();
        ASSERT_TRUE(SimulateMouseWheel(editor, middle, turn.Delta, turn.Keys)) << turn.Name;
        // Messages are processed before the view is read, so that anything the turn has queued has
        // taken effect.
        Application->ProcessMessages();
        EXPECT_EQ(position.GetViewStart() > before, turn.Later) << turn.Name;
        // For "wheel up" the line above only shows that the view did not move later; this one
        // shows that it moved at all.
        EXPECT_NE(position.GetViewStart(), before) << turn.Name;
        // Scrolling must keep the width of the view; a changed width would mean that the wheel had
        // zoomed.
        EXPECT_EQ(position.GetViewEnd() - position.GetViewStart(), span) << turn.Name;
    }
    // A sideways wheel: right is later.
    const Integer beforeSideways = position.GetViewStart();
    // The wheel distance is in the high word of the parameter and the key flags, none here, in the
    // low word. A positive distance means right.
    Form->AudioEditor->Perform(WM_MOUSEHWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_GT(position.GetViewStart(), beforeSideways);

    // The arrow keys move the cursor and keep it in view; the focus stays on the waveform.
    position.SetCursor(position.GetViewEnd() - 1);
    const Integer viewStart = position.GetViewStart();
    // The cursor starts one frame before the end of the view, so forty presses to the right must
    // carry it past the old end, viewStart + span, and make the view follow.
    for (int i = 0; i < 40; ++i) {
        // The focus is asked for again at each press, so a press that moved it would send the next
        // ones to another window.
        ASSERT_TRUE(SimulateKeyPress(GetFocus(), VK_RIGHT));
    }
    Application->ProcessMessages();
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_GT(position.GetCursor(), viewStart + span);
    EXPECT_GT(position.GetViewStart(), viewStart) << "the view follows the cursor";
    Form->Progress().SetWindow(nullptr);
    progress->Free();
}

TEST_F(MainFormTest, ZoomStepsHalveTheDistancesToTheCursor)
{
    OpenTone(100000);
    IAudioEditor2 &editor = Form->Editor();
    IAudioEditor2Position &position = editor.GetPosition();
    // The view 10000..90000 and the selection 30000..70000; the cursor is where the editor puts
    // it for that selection, and odd distances truncate.
    const auto setUp = [&] {
        editor.SetView(10000, 90000);
        position.SetSelectionStart(30000);
        position.SetSelectionEnd(70001);
        return position.GetCursor();
    };
    // The cursor is read from the editor and not assumed; the expected numbers are worked out from
    // it, which needs it to lie within the selection, as asserted next.
    const Integer c = setUp();
    ASSERT_GE(c, 30000);
    ASSERT_LE(c, 70001);
    // With c = 30000, for example, ActionZoomIn would give 10000 + 20000 / 2 = 20000 and 90000 -
    // 60000 / 2 = 60000. ActionZoomToRight measures its end from the selection's end: half of
    // 40001 truncates to 20000, giving 50001. ActionZoomToLeft measures its start from the
    // selection's start in the same way.
    const struct
    {
        const char16_t *Command;
        Integer Start, End;
    } steps[] = {
        {u"ActionZoomIn", 10000 + (c - 10000) / 2, 90000 - (90000 - c) / 2},
        {u"ActionZoomToRight", 10000 + (c - 10000) / 2, 70001 - (70001 - c) / 2},
        {u"ActionZoomToLeft", 30000 + (c - 30000) / 2, 90000 - (90000 - c) / 2},
        {u"ActionZoomToSelection", 30000, 70001},
        {u"ActionZoomFull", 0, 100000},
    };
    for (const auto &step : steps) {
        // Each command changes the view, so it is set up again for every row. The cursor must come
        // back to the same place, or the numbers in the table would not apply.
        EXPECT_EQ(setUp(), c);
        Form->RunCommand(step.Command);
        EXPECT_EQ(position.GetViewStart(), step.Start)
            << QString::fromUtf16(step.Command).toStdString();
        EXPECT_EQ(position.GetViewEnd(), step.End)
            << QString::fromUtf16(step.Command).toStdString();
    }
    // Zoom Out widens the view again around it.
    editor.SetView(40000, 60000);
    Form->RunCommand(u"ActionZoomOut");
    // Only the direction is checked on each side, not how far the view widens.
    EXPECT_LT(position.GetViewStart(), 40000);
    EXPECT_GT(position.GetViewEnd(), 60000);
    // Vertical zoom: 20 per step either way, from 100 at start.
    EXPECT_EQ(Form->VerticalZoom, 100);
    // The horizontal zooms above have left the value at 100. Out adds 20 and In takes 20 away, so
    // it goes 120, 100, 80.
    Form->RunCommand(u"ActionVerticalZoomOut");
    EXPECT_EQ(Form->VerticalZoom, 120);
    Form->RunCommand(u"ActionVerticalZoomIn");
    Form->RunCommand(u"ActionVerticalZoomIn");
    EXPECT_EQ(Form->VerticalZoom, 80);
}

TEST_F(MainFormTest, GoingToStartOrEndBringsTheCursorIntoView)
{
    OpenTone(100000);
    IAudioEditor2 &editor = Form->Editor();
    IAudioEditor2Position &position = editor.GetPosition();
    // The first row shows the rule: a view 10000 frames wide that must reach the end at 100000 has
    // to start at 90000. In the last row the start is already in view, so nothing may move.
    const struct
    {
        const char *Name;
        Integer ViewStart, ViewEnd;
        const char16_t *Command;
        Integer Start, End;
    } cases[] = {
        // The view keeps its width; the cursor ends at the far edge or the view stops at the
        // document's edge.
        {"end, far right", 10000, 20000, u"ActionEnd", 90000, 100000},
        {"start, far left", 80000, 90000, u"ActionStart", 0, 10000},
        {"start, in view", 0, 10000, u"ActionStart", 0, 10000},
    };
    for (const auto &c : cases) {
        editor.SetView(c.ViewStart, c.ViewEnd);
        Form->RunCommand(c.Command);
        EXPECT_EQ(position.GetViewStart(), c.Start) << c.Name;
        EXPECT_EQ(position.GetViewEnd(), c.End) << c.Name;
    }
    // Rewind and fast forward move the cursor by 2000 within the document and leave the view.
    editor.SetView(40000, 50000);
    position.SetCursor(45000);
    Form->RunCommand(u"ActionForword");
    EXPECT_EQ(position.GetCursor(), 47000);
    // Only 1000 frames are left from here, so the step is cut short at the document's end. That is
    // far outside the view of 40000 to 50000, which still has to stay.
    position.SetCursor(99000);
    Form->RunCommand(u"ActionForword");
    EXPECT_EQ(position.GetCursor(), 100000);
    EXPECT_EQ(position.GetViewStart(), 40000) << "fast forward does not scroll";
}

TEST_F(MainFormTest, TheChannelButtonsShowOneChannelOrBoth)
{
    OpenTone(4410);
    // Shown is read from the waveform's channel view, so the test sees what is displayed and not
    // just the state of the buttons. Channels count from 1: 1 is left and 2 is right.
    auto &channels = static_cast<TViewChannel &>(Form->AudioEditor->GetChannel());
    // The order matters, as the clicks build on each other: the second row must hide one channel
    // and show the other, and the last must bring the left one back.
    const struct
    {
        const char16_t *Button;
        const char *Hint;
        bool Left, Right;
    } rows[] = {{u"qxBarButtonLeftChannel", "Show Left Channel Only", true, false},
                {u"qxBarButtonRightChannel", "Show Right Channel Only", false, true},
                {u"qxBarButtonBothChannels", "Show Both Channels", true, true}};
    for (const auto &row : rows) {
        TqxBarItem *button = Form->BarItemNamed(row.Button);
        // A missing button ends the test here, before the pointer is used.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Hint(), QString::fromLatin1(row.Hint));
        button->Click();
        EXPECT_EQ(channels.Shown(1), row.Left) << row.Hint;
        EXPECT_EQ(channels.Shown(2), row.Right) << row.Hint;
    }
}
