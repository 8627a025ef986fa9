// The recording console: its transport, meters, devices, silence settings and skin. Its timed
// start and stop-after countdown are in recording_timers_test.cpp, its dialogs on their own in
// recording_dialogs_test.cpp.

#include "audio_io/tests/recording_window_fixture.h"
#include "ui/skin/png/skin_png_image_list.h"

TEST_F(RecordingWindow, RecordPauseContinueAndDeleteWalkTheStates)
{
    Open();
    EXPECT_EQ(Status(), QStringLiteral("[ Ready ]"));
    EXPECT_FALSE(Form->ActionKeep->Enabled());
    // An empty file at the recording's path, so that Delete has something to remove further down.
    QFile(Settings.RecordingFileName).open(QIODevice::WriteOnly);

    // Set before the start, because the silence calls expected below belong to a start with
    // skipping switched on.
    Settings.AccuEnabled = true;
    Log.Clear();
    Form->ActionRecord->Execute();
    EXPECT_EQ(Status(), QStringLiteral("[ Recording ]"));
    EXPECT_TRUE(Form->ActionKeep->Enabled());
    EXPECT_FALSE(Form->ActionRecord->Enabled());
    // The order matters: the file is opened in the recorder's format, then its rate and channels
    // are read back and given to the recorder again, so both agree. Everything is set before
    // Start, and the error is asked for after it. The array size of 17640 is 44100 frames times 2
    // channels times 0.2 s.
    EXPECT_EQ(Log.Texts({QStringLiteral("Record."), QStringLiteral("File.")}),
              Lines({"Record.SetFormat(44100, 2)", "File.SetWaveFormat(44100, 2, 16)"})
                  + QStringList{QStringLiteral("File.OpenWrite(\"%1\", 1)")
                                    .arg(Settings.RecordingFileName)}
                  + Lines({"File.GetSampleRate()",
                           "File.GetChannels()",
                           "Record.SetFormat(44100, 2)",
                           "Record.SetSkipSilence(-1)",
                           "Record.SetSilenceAttackLevel(-45)",
                           "Record.SetSilenceAttackTime(100)",
                           "Record.SetSilenceReleaseLevel(-45)",
                           "Record.SetSilenceReleaseTime(300)",
                           "Record.CalcArraySize(200)",
                           "Record.SetArraySize(17640)",
                           "Record.Start()",
                           "Record.GetLastError()"}));

    Run(1234);
    // The caption shows the time at the last display tick, 1200 ms, and not the full 1234.
    EXPECT_EQ(Form->LabelTime->Caption(), QStringLiteral("00:00:01:200"));
    EXPECT_EQ(Form->LabelTime->Font()->Color(), ClockOrange);

    Form->ActionPause->Execute();
    EXPECT_EQ(Status(), QStringLiteral("[ Paused ]"));
    Run(5000); // the clock stands while paused
    EXPECT_EQ(Form->LabelTime->Caption(), QStringLiteral("00:00:01:200"));

    // The same action that starts a recording continues a paused one.
    Form->ActionRecord->Execute();
    EXPECT_EQ(Status(), QStringLiteral("[ Recording ]"));
    Run(800); // 1234 ms before the pause and 800 after
    // The 34 ms not shown before the pause were still counted. Ticks now run from the moment of
    // continuing, so 800 ms later one falls exactly on 2034.
    EXPECT_EQ(Form->LabelTime->Caption(), QStringLiteral("00:00:02:034"));
    EXPECT_EQ(Form->LabelTime->Font()->Color(), ClockWhite);

    Log.Clear();
    Form->ActionDelete->Execute();
    // The file is closed before it is removed, and the console goes back to its first state with
    // the clock at zero.
    EXPECT_EQ(Calls(QStringLiteral("File.")), Lines({"File.Close()"}));
    EXPECT_FALSE(QFile::exists(Settings.RecordingFileName));
    EXPECT_EQ(Status(), QStringLiteral("[ Ready ]"));
    EXPECT_FALSE(Form->ActionKeep->Enabled());
    EXPECT_EQ(Form->LabelTime->Caption(), QStringLiteral("00:00:00:000"));
    // Delete neither asks for confirmation nor reports an error here.
    EXPECT_TRUE(Boxes.Calls().empty());
}

TEST_F(RecordingWindow, AFailedStartOrContinueReturnsToReadyWithItsMessage)
{
    const struct
    {
        // Decides whether the failing call is the first start or the continue after a pause; the
        // two have different messages.
        bool PauseFirst;
        const char *Message;
    } cases[] = {{false, "Error when start recording."}, {true, "Error when continue recording."}};
    for (const auto &c : cases) {
        Open();
        if (c.PauseFirst) {
            Form->ActionRecord->Execute();
            Form->ActionPause->Execute();
        }
        // Queued after the start that has to succeed, so that the next start or continue is the
        // one to get the error. Clearing the log removes the recorded calls but not the queued
        // answer.
        Log.QueueResult(QStringLiteral("Record.GetLastError"), 4);
        Log.Clear();
        Form->ActionRecord->Execute();
        EXPECT_EQ(Boxes.Last().Text, QString::fromLatin1(c.Message));
        EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONERROR));
        EXPECT_EQ(Status(), QStringLiteral("[ Ready ]"));
        EXPECT_TRUE(Calls(QStringLiteral("File.")).contains(QStringLiteral("File.Close()")));
        // Nothing recorded before a failed start; after a failed continue the file is closed
        // and Keep hands it over.
        EXPECT_EQ(Form->ActionKeep->Enabled(), c.PauseFirst);
        // The clock display must not go on ticking once the recording has failed.
        EXPECT_FALSE(Form->TimerTimeDisplay->Enabled());
    }
}

TEST_F(RecordingWindow, ItsSkinIsLoadedFromItsStoredSkinAndEveryControlFindsItsElement)
{
    Open();
    // Looked up by component name, so renaming the component breaks this test.
    auto *stored = dynamic_cast<TqsCompressedStoredSkin *>(
        Form->FindComponent(QStringLiteral("qsCompressedStoredSkin")));
    ASSERT_NE(stored, nullptr);
    TqsSkinData *skin = Form->qsSkinData;
    EXPECT_EQ(skin->CompressedStoredSkin(), stored);
    EXPECT_FALSE(skin->Empty());
    EXPECT_FALSE(skin->SkinnableForm());
    EXPECT_TRUE(skin->EnableSkinEffects);
    EXPECT_EQ(skin->SkinIndex(), 0);
    const TqsSkinControl *controls[] = {Form->ButtonRecord,
                                        Form->ButtonPause,
                                        Form->ButtonDelete,
                                        Form->ButtonTimerRecord,
                                        Form->ButtonMixer,
                                        Form->ButtonRWSSettings,
                                        Form->CheckRecordingWithoutSilence,
                                        Form->qsSkinGaugeLeft,
                                        Form->qsSkinGaugeRight,
                                        Form->ImageSliderVolume};
    for (const TqsSkinControl *c : controls) {
        EXPECT_EQ(c->SkinData(), skin) << c->Name().toStdString();
        // An index of -1 means that the control found no element of its name in the skin.
        EXPECT_NE(c->DescriptorIndex(), -1) << c->Name().toStdString();
    }
}

// The six buttons take their glyphs from the window's own list, each its own picture.
TEST_F(RecordingWindow, EachButtonShowsItsOwnGlyphFromTheWindowsList)
{
    Open();
    TqsPngImageList *list = Form->qsPngImageList;
    // Fatal, as the loop below asks for six items by index.
    ASSERT_EQ(list->PngImages()->Count(), 6);
    EXPECT_EQ(list->Width(), 24);
    EXPECT_EQ(list->Height(), 24);
    EXPECT_EQ(list->Count(), 6);
    std::vector<QByteArray> pictures;
    for (Integer i = 0; i < 6; ++i) {
        auto *item = static_cast<TqsPngImageItem *>(list->PngImages()->Items(i));
        EXPECT_EQ(item->Name, QStringLiteral("PngImage%1").arg(i));
        ASSERT_FALSE(item->PngImage()->Empty()) << i;
        EXPECT_EQ(item->PngImage()->Width(), 24) << i;
        EXPECT_EQ(item->PngImage()->Height(), 24) << i;
        TMemoryStream stream;
        // The saved bytes make the pictures comparable: equal pictures would give equal bytes.
        item->PngImage()->SaveToStream(&stream);
        // The bytes are copied, since the stream is gone at the end of this round.
        pictures.emplace_back(static_cast<const char *>(stream.Memory()), int(stream.Size()));
    }
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        // Starting at a + 1 compares each pair once and no picture with itself: 15 pairs for six
        // pictures.
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            EXPECT_NE(pictures[a], pictures[b]) << a << " and " << b << " are one picture";
        }
    }
    // Listed in the order of the glyphs, since the button at position i is expected to show image
    // i. A new glyph in the middle of the list would shift those after it.
    const TqsSkinButton *buttons[] = {Form->ButtonRecord,
                                      Form->ButtonPause,
                                      Form->ButtonDelete,
                                      Form->ButtonTimerRecord,
                                      Form->ButtonMixer,
                                      Form->ButtonRWSSettings};
    for (Integer i = 0; i < 6; ++i) {
        EXPECT_EQ(buttons[i]->ImageList(), list) << buttons[i]->Name().toStdString();
        EXPECT_EQ(buttons[i]->ImageIndex(), i) << buttons[i]->Name().toStdString();
    }
}

// The skinned buttons and the check box keep their designed sizes where the caption fits in the
// font it is drawn in, and take the least width that shows it otherwise; nothing on a row runs
// into its neighbour or out of its group.
TEST_F(RecordingWindow, TheButtonsKeepTheirDesignedSizesUnlessTheCaptionNeedsMore)
{
    Open();
    struct TCase
    {
        TqsSkinButton *Button;
        // The designed size. The width is a lower limit that a longer caption may exceed, while
        // the height is fixed.
        Integer Width;
        Integer Height;
    };
    const TCase cases[] = {
        {Form->ButtonRecord, 87, 30},
        {Form->ButtonPause, 87, 30},
        {Form->ButtonDelete, 87, 30},
        {Form->ButtonTimerRecord, 116, 30},
        {Form->ButtonMixer, 121, 27},
        {Form->ButtonRWSSettings, 121, 30},
    };
    for (const TCase &c : cases) {
        const std::string name = c.Button->Name().toStdString();
        const Integer least = c.Button->LeastWidthForContent();
        // Taking the larger of the two keeps the test independent of the fonts on the machine: a
        // caption that needs 95 pixels makes an 87 pixel button 95 wide.
        EXPECT_EQ(c.Button->Width(), std::max(c.Width, least)) << name;
        EXPECT_EQ(c.Button->Height(), c.Height) << name;
    }
    TqsSkinCheckRadioBox *check = Form->CheckRecordingWithoutSilence;
    EXPECT_EQ(check->Width(), std::max(153, check->LeastWidthForContent()));
    EXPECT_EQ(check->Height(), 25);

    // Each control against the next one on its row, and the row's last against its bound.
    const auto right = [](const TControl *Control) { return Control->Left() + Control->Width(); };
    const struct
    {
        const TControl *Before;
        const TControl *After;
    } rows[] = {
        {Form->ButtonRecord, Form->ButtonPause},
        {Form->ButtonPause, Form->ButtonDelete},
        {Form->ButtonTimerRecord, Form->LabelRecordingTimer},
        {Form->ButtonTimerRecord, Form->LabelRecordingStops},
        {Form->ButtonMixer, Form->LabelAdjustInVista},
        {check, Form->ButtonRWSSettings},
    };
    for (const auto &row : rows) {
        // Strictly less, so at least one free column must lie between neighbours.
        EXPECT_LT(right(row.Before), row.After->Left())
            << row.Before->Name().toStdString() << " runs into " << row.After->Name().toStdString();
    }
    // Inside a group the bound is its client width, because the controls are placed relative to
    // the group; outside it is the left edge of the group next door.
    EXPECT_LE(right(Form->ButtonDelete), Form->GroupBoxTransport->ClientWidth());
    EXPECT_LE(right(Form->LabelRecordingTimer), Form->GroupBoxTransport->ClientWidth());
    EXPECT_LE(right(Form->ButtonRWSSettings), Form->GroupBoxInputLevel->Left());
    EXPECT_LE(right(Form->LabelAdjustInVista), Form->GroupBoxInputLevel->Left());
}

TEST_F(RecordingWindow, TheGaugesFollowTheInputAndFall)
{
    Open();
    // Long enough for a block of input to arrive and reach the gauges.
    Run(130);
    EXPECT_NEAR(Form->qsSkinGaugeLeft->Value(), 20000, 300);
    EXPECT_NEAR(Form->qsSkinGaugeRight->Value(), 10000, 300);
    EXPECT_FALSE(Form->LabelHigh->Visible());
    // Read exactly, because the first values are known only to within 300 while the fall is
    // checked to the unit.
    const Integer left = Form->qsSkinGaugeLeft->Value();
    Clock.Advance(20); // two decay ticks, no new block yet
    // Two ticks take 1000 off the gauge, which is 500 a tick.
    EXPECT_EQ(Form->qsSkinGaugeLeft->Value(), left - 1000);
}

TEST_F(RecordingWindow, AFullScaleNegativeInputReadsAsTooLoud)
{
    // Set before the window opens, because the window opens its input while it is being made.
    Input.SetScript({TWaveInScriptStep::Constant(-32768, 0)});
    Open();
    Run(130);
    // The lowest 16-bit sample has no positive counterpart, yet it has to fill the gauge rather
    // than wrap to a negative value. The silent right channel shows that the sides are kept apart.
    EXPECT_EQ(Form->qsSkinGaugeLeft->Value(), GaugeMaximum);
    EXPECT_EQ(Form->qsSkinGaugeRight->Value(), 0);
    // One more decay tick, after which the warning has to be visible.
    Clock.Advance(10);
    EXPECT_TRUE(Form->LabelHigh->Visible());
    EXPECT_EQ(Form->LabelHigh->Caption(), QStringLiteral("Volume is too high!"));
}

TEST_F(RecordingWindow, ThePercentOfTheLineVolume)
{
    const struct
    {
        // The percentage is cut, not rounded: 32767 of 65535 is 49.999 and shows as 49. A volume
        // of 50 is under one percent but not zero, so it shows as two dots to tell it from
        // silence.
        Integer Volume;
        const char *Shown;
    } cases[] = {{65535, "100 %"}, {32767, "49 %"}, {50, ".. %"}, {0, "0 %"}};
    for (const auto &c : cases) {
        // Set before the window opens, since the volume is read while the window fills its
        // controls.
        Log.SetResult(QStringLiteral("Record.GetLineVolume"), c.Volume);
        Open();
        EXPECT_EQ(Form->LabelCurrent->Caption(), QString::fromLatin1(c.Shown)) << c.Volume;
    }
}

// The device, the line and the volume the user picks reach the recorder.
TEST_F(RecordingWindow, TheChosenDeviceLineAndVolumeReachTheRecorder)
{
    Log.SetResult(QStringLiteral("Record.GetDeviceCount"), 2);
    for (const char *name : {"Card A", "Card B"}) {
        // Queued answers are used up one per call, so the first device asked gets the first name.
        Log.QueueResult(QStringLiteral("Record.GetDeviceName"), QString::fromLatin1(name));
    }
    Log.SetResult(QStringLiteral("Record.GetLineCount"), 2);
    Log.SetResult(QStringLiteral("Record.GetLineSelected"), QVariant(WordFalse));
    Log.SetResult(QStringLiteral("Record.GetLineHasVolume"), 1);
    Log.SetResult(QStringLiteral("Record.GetLineVolume"), 1000);
    Open();
    ASSERT_EQ(Form->ComboBoxDevice->Text(), QStringLiteral("Card A"));
    // Picks the next entry as a user would, with the focus on the box and the down key, and
    // returns the Set calls this caused. The log is cleared first so that earlier choices do not
    // show up.
    const auto choose = [this](TComboBox *Combo) {
        Log.Clear();
        Combo->SetFocus();
        SimulateKeyPress(Combo->Handle(), VK_DOWN);
        return Calls(QStringLiteral("Record.Set"));
    };

    // Another device: its lines are listed again and the first is selected.
    EXPECT_EQ(choose(Form->ComboBoxDevice),
              Lines({"Record.SetDevice(2)",
                     "Record.SetLine(1)",
                     "Record.SetLine(2)",
                     "Record.SetLine(1)",
                     "Record.SetLineSelected(-1)"}));
    EXPECT_EQ(Form->ComboBoxMixer->ItemIndex(), 0);

    // Another line, whose volume differs: the slider follows and writes it back.
    Log.SetResult(QStringLiteral("Record.GetLineVolume"), 32767);
    EXPECT_EQ(choose(Form->ComboBoxMixer),
              Lines({"Record.SetLine(2)",
                     "Record.SetLineSelected(-1)",
                     "Record.SetLine(2)",
                     "Record.SetLineVolume(32767)"}));
    EXPECT_EQ(Form->LabelCurrent->Caption(), QStringLiteral("49 %"));

    // The volume moved: the line's volume follows.
    Log.Clear();
    // Moving the slider sets the line first, so the volume goes to the line chosen in the box.
    Form->ImageSliderVolume->SetValue(65535);
    EXPECT_EQ(Calls(QStringLiteral("Record.Set")),
              Lines({"Record.SetLine(2)", "Record.SetLineVolume(65535)"}));
    EXPECT_EQ(Form->LabelCurrent->Caption(), QStringLiteral("100 %"));
}

// The volume slider is usable only on a line the mixer can set a volume for; the vendor reports
// the capability as any non-zero value, WordBool true included. Choosing another line of the
// same device must follow that line's capability, not keep the first line's.
TEST_F(RecordingWindow, TheVolumeSliderIsEnabledOnlyForALineWithAVolumeControl)
{
    const struct
    {
        const char *Name;
        // Tried with both 1 and -1, because a comparison with a single true value would switch the
        // slider off for one of them.
        Integer HasVolume;
        bool Enabled;
    } cases[] = {
        {"a line with a volume control", 1, true},
        {"a line whose control is reported as WordBool true", -1, true},
        {"a line without a volume control", 0, false},
    };
    for (const auto &c : cases) {
        Log.SetResult(QStringLiteral("Record.GetLineHasVolume"), c.HasVolume);
        Open();
        EXPECT_EQ(Form->ImageSliderVolume->Enabled(), c.Enabled) << c.Name;
    }

    // Two lines with no selection reported, so the window opens on the first and a key press can
    // move to the second.
    Log.SetResult(QStringLiteral("Record.GetLineCount"), 2);
    Log.SetResult(QStringLiteral("Record.GetLineSelected"), QVariant(WordFalse));
    Log.SetResult(QStringLiteral("Record.GetLineHasVolume"), 1);
    Open();
    ASSERT_TRUE(Form->ImageSliderVolume->Enabled());
    // The capability is changed before the key press, because the window asks for it while it
    // handles the new choice.
    const auto chooseLine = [this](Word Key, Integer HasVolume) {
        Log.SetResult(QStringLiteral("Record.GetLineHasVolume"), HasVolume);
        Form->ComboBoxMixer->SetFocus();
        SimulateKeyPress(Form->ComboBoxMixer->Handle(), Key);
    };
    chooseLine(VK_DOWN, 0);
    // Fatal, because the slider's state says nothing about the second line if the key did not move
    // the choice.
    ASSERT_EQ(Form->ComboBoxMixer->ItemIndex(), 1);
    EXPECT_FALSE(Form->ImageSliderVolume->Enabled()) << "the second line has no control";
    // Going back shows that the capability is asked for again on each change, and that a disabled
    // slider can recover.
    chooseLine(VK_UP, 1);
    ASSERT_EQ(Form->ComboBoxMixer->ItemIndex(), 0);
    EXPECT_TRUE(Form->ImageSliderVolume->Enabled()) << "back on the first line";
}

// The "Recording without silence" box shows the setting and a click changes it for the next
// start.
TEST_F(RecordingWindow, TheSilenceBoxShowsAndSetsSkippingForTheNextStart)
{
    // Both starting values, so that the box is seen to be switched on as well as off.
    for (const bool enabled : {true, false}) {
        Settings.AccuEnabled = enabled;
        Open();
        TqsSkinCheckRadioBox *box = Form->CheckRecordingWithoutSilence;
        EXPECT_EQ(box->Checked(), enabled);
        const TPoint middle{box->Width() / 2, box->Height() / 2};
        // A click is a press and a release at the same point inside the control.
        SimulateMouse(box->Handle(), WM_LBUTTONDOWN, middle);
        SimulateMouse(box->Handle(), WM_LBUTTONUP, middle);
        EXPECT_EQ(box->Checked(), !enabled);
        // The setting changes with the click itself and does not wait for the next start.
        EXPECT_EQ(Settings.AccuEnabled, !enabled);
        Log.Clear();
        Form->ActionRecord->Execute();
        // The click has reversed the setting, so a box that began checked now sends 0 and one that
        // began unchecked sends -1, WordBool true.
        EXPECT_EQ(Calls(QStringLiteral("Record.SetSkipSilence")),
                  QStringList{QStringLiteral("Record.SetSkipSilence(%1)").arg(enabled ? 0 : -1)})
            << enabled;
        // Brings the console back to its ready state before the next round.
        Form->ActionDelete->Execute();
    }
}

// "Settings" beside "Recording without silence" opens the silence dialog centred on the window
// with the stored levels; OK stores what the user set, and the next start hands it to the
// recorder in the recorder's order; Cancel keeps the stored levels.
TEST_F(RecordingWindow, TheSilenceSettingsAreStoredOnOkAndReachTheRecorder)
{
    Settings.AccuEnabled = true;
    Open();
    QFile(Settings.RecordingFileName).open(QIODevice::WriteOnly);
    TScriptedModalDialogs dialogs;
    const struct
    {
        TModalResult Answer;
        // The second row expects what the first one stored, so the rows depend on their order and
        // on sharing one set of settings.
        QStringList Shown;
        const char *Attack, *AttackTime, *Release, *ReleaseTime;
    } cases[] = {
        {mrOk, Lines({"-45", "100", "-45", "300"}), "-30", "50", "-60", "400"},
        {mrCancel, Lines({"-30", "50", "-60", "400"}), "-10", "20", "-20", "30"},
    };
    for (const auto &c : cases) {
        // Kept outside the handler, so that what the dialog showed can be checked after it has
        // closed.
        QStringList shown;
        TPoint centre;
        // Queued before the click, because the click does not return until the modal dialog has
        // been answered.
        dialogs.Then([&](TCustomForm &Dialog) {
            auto &silence = static_cast<TRecordingWithoutSilenceForm &>(Dialog);
            shown = QStringList{silence.EditAttackLevel->Text(),
                                silence.EditAttackTime->Text(),
                                silence.EditReleaseLevel->Text(),
                                silence.EditReleaseTime->Text()};
            centre = TPoint{Dialog.Left() + Dialog.Width() / 2, Dialog.Top() + Dialog.Height() / 2};
            silence.EditAttackLevel->SetText(QString::fromLatin1(c.Attack));
            silence.EditAttackTime->SetText(QString::fromLatin1(c.AttackTime));
            silence.EditReleaseLevel->SetText(QString::fromLatin1(c.Release));
            silence.EditReleaseTime->SetText(QString::fromLatin1(c.ReleaseTime));
            // The returned value becomes the dialog's modal result, as though the user had pressed
            // that button.
            return c.Answer;
        });
        TqsSkinButton *button = Form->ButtonRWSSettings;
        const TPoint middle{button->Width() / 2, button->Height() / 2};
        SimulateMouse(button->Handle(), WM_LBUTTONDOWN, middle);
        SimulateMouse(button->Handle(), WM_LBUTTONUP, middle);
        EXPECT_EQ(shown, c.Shown) << c.Answer;
        // One pixel of tolerance, because halving odd sizes rounds.
        EXPECT_NEAR(centre.X, Form->Left() + Form->Width() / 2, 1);
        EXPECT_NEAR(centre.Y, Form->Top() + Form->Height() / 2, 1);
        Log.Clear();
        Form->ActionRecord->Execute();
        // The same four values after both rows: OK stored them in the first, and Cancel in the
        // second must not replace them with -10, 20, -20 and 30.
        EXPECT_EQ(Log.Texts({QStringLiteral("Record.SetSilence")}),
                  Lines({"Record.SetSilenceAttackLevel(-30)",
                         "Record.SetSilenceAttackTime(50)",
                         "Record.SetSilenceReleaseLevel(-60)",
                         "Record.SetSilenceReleaseTime(400)"}))
            << c.Answer;
        Form->ActionDelete->Execute();
    }
}

TEST_F(RecordingWindow, DevicesThatCannotRecordAreLeftOutAndTheCurrentOneMovesOn)
{
    Log.SetResult(QStringLiteral("Record.GetDeviceCount"), 3);
    // The current device is the second, which is the one answered as unable to record just below.
    Log.SetResult(QStringLiteral("Record.GetDevice"), 2);
    for (const QVariant &answer : {QVariant(WordTrue), QVariant(WordFalse), QVariant(WordTrue)}) {
        Log.QueueResult(QStringLiteral("Record.GetDeviceCanRecord"), answer);
    }
    for (const char *name : {"Card A", "Card C"}) { // asked only of the devices that record
        Log.QueueResult(QStringLiteral("Record.GetDeviceName"), QString::fromLatin1(name));
    }
    Open();
    ASSERT_EQ(Form->ComboBoxDevice->Items()->Count(), 2);
    EXPECT_EQ(Form->ComboBoxDevice->Items()->Strings(0), QStringLiteral("Card A"));
    // The box has two entries for three devices, so its second entry is device 3. The entry's
    // position cannot be used as the device number once a device has been left out.
    EXPECT_EQ(Form->ComboBoxDevice->Text(), QStringLiteral("Card C"));
    // Only the last call counts, as others may have been made while the devices were being listed.
    EXPECT_TRUE(
        Calls(QStringLiteral("Record.SetDevice")).endsWith(QStringLiteral("Record.SetDevice(3)")));
}

TEST_F(RecordingWindow, WithoutAnInputDeviceTheStatusAndAFailedStartSaySo)
{
    // No device at all, and devices of which none records (outputs only).
    for (const Integer devices : {0, 2}) {
        Log.SetResult(QStringLiteral("Record.GetDeviceCount"), devices);
        // Matters for the second round, where two devices exist but neither can record. Both
        // rounds have to end in the same status and message.
        Log.SetResult(QStringLiteral("Record.GetDeviceCanRecord"), QVariant(WordFalse));
        Open();
        EXPECT_EQ(Form->ComboBoxDevice->Items()->Count(), 0);
        EXPECT_EQ(Status(), QStringLiteral("[ No input device ]")) << devices;
        // The start has to fail for its message to appear; the missing device adds a second
        // paragraph to the usual text.
        Log.QueueResult(QStringLiteral("Record.GetLastError"), 4);
        Form->ActionRecord->Execute();
        EXPECT_EQ(Boxes.Last().Text,
                  QStringLiteral("Error when start recording.\n\nNo input device was found."));
        // The failed start returns to the status for a missing device and not to the plain ready
        // status.
        EXPECT_EQ(Status(), QStringLiteral("[ No input device ]"));
    }
    // A device that records: the plain status and message.
    Log.SetResult(QStringLiteral("Record.GetDeviceCount"), 1);
    // Set back explicitly, because the answer given in the loop above stays in force until it is
    // replaced.
    Log.SetResult(QStringLiteral("Record.GetDeviceCanRecord"), QVariant(WordTrue));
    Open();
    EXPECT_EQ(Status(), QStringLiteral("[ Ready ]"));
    Log.QueueResult(QStringLiteral("Record.GetLastError"), 4);
    Form->ActionRecord->Execute();
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("Error when start recording."));
}

TEST_F(RecordingWindow, AMeterThatCannotOpenKeepsTheWindowFromOpening)
{
    // An input system without devices, so that opening the level meter fails.
    TScriptedWaveInSystem none({}, 0);
    SetWaveInSystem(&none);
    TOwnedPtr<TForm> owner(new TForm(nullptr));
    // The number before the attempt, so the check below does not depend on what a new form already
    // owns.
    const Integer ownedBefore = owner->ComponentCount();
    try {
        // The meter is opened during construction, so the exception comes from the constructor and
        // no console object ever exists.
        TRecordControlForm console(owner.get(), Record, File, Settings);
        FAIL() << "the window was made without its level meter";
    } catch (const EACMAudioInError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Error opening audio device for input.\r\nBad device ID."));
    }
    // No half-made window is left with the owner, and the recorder was never started.
    EXPECT_EQ(owner->ComponentCount(), ownedBefore);
    // Opening the meter comes before any recording, so neither the recorder nor the file may have
    // been started.
    EXPECT_TRUE(Calls(QStringLiteral("Record.Start")).isEmpty());
    EXPECT_TRUE(Calls(QStringLiteral("File.OpenWrite")).isEmpty());
}

TEST_F(RecordingWindow, NoLineIsReportedAndLineZeroIsSelected)
{
    Log.SetResult(QStringLiteral("Record.GetLineCount"), 0);
    Open();
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("No Line In detected. Please check the audio device."));
    // Searched for in the whole log, because its place among the other calls made on opening does
    // not matter here.
    EXPECT_TRUE(Log.Texts().contains(QStringLiteral("Record.SetLine(0)")));
}

TEST_F(RecordingWindow, RecordedBlocksGoToTheFileWhenTheyHoldSamples)
{
    Open();
    Form->ActionRecord->Execute();
    // The handler fetches the block itself with GetArray, so the answer has to be queued before
    // the event is fired.
    Log.QueueResult(QStringLiteral("Record.GetArray"),
                    QVariant::fromValue(TSampleArray::FromValues({0.25f, -0.25f}, 2, 44100)));
    Record.FireEndArrayRecord(1);
    Log.QueueResult(QStringLiteral("Record.GetArray"),
                    QVariant::fromValue(TSampleArray::FromValues({0.5f}, 1, 44100)));
    Record.FireEndArrayRecord(2);
    // Two blocks were announced and one was written: the array of two values reaches the file, the
    // array of one does not.
    EXPECT_EQ(Calls(QStringLiteral("File.Write")), Lines({"File.Write(array[2])"}));
}

// Keep, Discard and the close box each stop the recorder and close the file once before the
// window ends; the close box ends it as Discard does.
TEST_F(RecordingWindow, KeepDiscardAndTheCloseBoxStopBeforeTheyEndTheDialog)
{
    enum TWay { Keep, Discard, CloseBox };
    const struct
    {
        TWay Way;
        // Compared for Keep and Discard. The close box does not go through those actions, so its
        // value here is not looked at.
        TModalResult Result;
    } cases[] = {{Keep, mrOk}, {Discard, mrCancel}, {CloseBox, mrNone}};
    for (const auto &c : cases) {
        Open();
        QFile(Settings.RecordingFileName).open(QIODevice::WriteOnly);
        Form->ActionRecord->Execute();
        // Leaves in the log just the calls made by the way of closing under test.
        Log.Clear();
        if (c.Way == CloseBox) {
            Form->Close();
        } else {
            (c.Way == Keep ? Form->ActionKeep : Form->ActionDiscard)->Execute();
            EXPECT_EQ(Form->ModalResult(), c.Result);
        }
        // The exact list shows that both calls happen once and in this order. Stopping first means
        // that the recorder has ended before the file its blocks go to is closed.
        EXPECT_EQ(Log.Texts({QStringLiteral("Record.Stop"), QStringLiteral("File.Close")}),
                  (Lines({"Record.Stop()", "File.Close()"})))
            << c.Way;
        EXPECT_TRUE(QFile::exists(Settings.RecordingFileName)); // the caller's to delete
    }
}

TEST_F(RecordingWindow, TheMixerButtonStartsTheDesktopMixerOnItsInputPageOrSaysThereIsNone)
{
    // Records what would be started, so no real program runs.
    testing_support::TRecordingProcessLauncher launcher;
    // Both variables are saved because they belong to the whole test process and are put back at
    // the end. The configured mixer is removed so that the search goes to the path.
    const QByteArray path = qgetenv("PATH");
    const QByteArray configured = qgetenv("QUILLON_MIXER");
    qunsetenv("QUILLON_MIXER");
    // A mixer on the path, as the desktop's is found there.
    const QString bin = Folder.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile mixer(bin + QStringLiteral("/pavucontrol"));
    ASSERT_TRUE(mixer.open(QIODevice::WriteOnly));
    mixer.write("#!/bin/sh\n");
    mixer.close();
    // The execute permission is needed for the search to accept the file as a program.
    mixer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The path now holds this one folder, so a mixer installed on the machine cannot be found
    // instead.
    qputenv("PATH", bin.toLocal8Bit());
    Open();
    Form->ButtonMixer->ExecuteClick();
    // Fatal, since the next lines read the first entry.
    ASSERT_EQ(launcher.Started().size(), 1u);
    EXPECT_EQ(launcher.Started()[0].Program, mixer.fileName());
    EXPECT_EQ(launcher.Started()[0].Arguments, QStringList{QStringLiteral("--tab=4")});
    EXPECT_TRUE(Boxes.Calls().empty());

    // None on the path, or none that starts: the user is told.
    mixer.remove();
    // The folder on the path is empty now, so the search fails and a message appears in place of a
    // second start.
    Form->ButtonMixer->ExecuteClick();
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("No sound mixer could be started."));
    qputenv("PATH", path);
    // A null value means that the variable was not set before, and it is then left unset.
    if (!configured.isNull()) {
        qputenv("QUILLON_MIXER", configured);
    }
}

TEST_F(RecordingWindow, TheAdjustSourceLinkOpensThePageUnderTheHomePage)
{
    testing_support::TRecordingShellOpener opener;
    Open();
    // Calls the label's handler directly with the label as sender, which is what a click on the
    // link amounts to.
    const auto click = [this] { Form->LabelAdjustInVista->OnClick(Form->LabelAdjustInVista); };

    click();
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened().back().toString(),
              QStringLiteral("https://example.net/vistaproblem/"));

    // A home page of local pages: the folder's page opens, as a web site answers for a folder.
    const QString pages = Folder.filePath(QStringLiteral("site"));
    ASSERT_TRUE(QDir().mkpath(pages + QStringLiteral("/vistaproblem")));
    QFile index(pages + QStringLiteral("/vistaproblem/index.html"));
    // An empty page is enough, as it only has to exist for the folder to be answered with it.
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.close();
    // Changed while the window is open, so the address has to be read at the click and not kept
    // from the opening. The closing slash lets the page's folder be added straight after it.
    Settings.HomePageAddress = QUrl::fromLocalFile(pages + QStringLiteral("/")).toString();
    click();
    ASSERT_EQ(opener.Opened().size(), 2u);
    // A browser would show a local folder as a listing, so the index page inside is opened by its
    // own name.
    EXPECT_EQ(opener.Opened().back().toLocalFile(), index.fileName());
    EXPECT_TRUE(Boxes.Calls().empty());

    // Nothing can show it: the user is told; an edition without a home page has no such page.
    opener.SetResult(false);
    // The opener still notes the attempt it refuses, which makes it the third in the list.
    click();
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_TRUE(Boxes.Last().Text.startsWith(QStringLiteral("No web browser could be started")));
    Settings.HomePageAddress.clear();
    click();
    ASSERT_EQ(Boxes.Calls().size(), 2u);
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("This edition has no page for this command."));
    // Still three: without a home page the message comes at once and the opener is not asked.
    EXPECT_EQ(opener.Opened().size(), 3u);
}

// Keeps the console on the screen, recording from a scripted tone, for a look at it
// (--gtest_also_run_disabled_tests; RECORDING_FORM_SECONDS, default 5).
TEST(RecordingWindowOnScreen, DISABLED_Show)
{
    // Made before the form and destroyed after it, because the form's level meter reads from it as
    // long as the window exists.
    TScriptedWaveInSystem input({TWaveInScriptStep::Tone(26000, 15000, 0, 3.0)});
    // The system in use before is kept and put back at the end, so other tests in the same run are
    // not left with this one.
    TWaveInSystem *previous = SetWaveInSystem(&input);
    QTemporaryDir folder;
    TGlobalVars settings;
    SetDefaultSettings(settings, folder.path());
    settings.RecordingFileName = folder.filePath(QStringLiteral("Recording.wav"));
    settings.AccuEnabled = true;
    TFakeCallLog log;
    log.SetResult(QStringLiteral("Record.GetLineHasVolume"), 1);
    log.SetResult(QStringLiteral("Record.GetLineVolume"), 45000);
    log.SetResult(QStringLiteral("Record.GetDeviceName"), QStringLiteral("Scripted input"));
    log.SetResult(QStringLiteral("Record.GetLineName"), QStringLiteral("Line In"));
    TFakeAudioRecord record(log);
    TFakeAudioFile file(log, QStringLiteral("File."));
    {
        TRecordControlForm form(nullptr, record, file, settings);
        form.SetLeft(60);
        form.SetTop(60);
        form.Show();
        form.ActionRecord->Execute();
        bool ok = false;
        // The flag stays false if the variable is missing or not a number, and the five seconds
        // then apply.
        const int seconds = qEnvironmentVariableIntValue("RECORDING_FORM_SECONDS", &ok);
        QEventLoop loop;
        // Armed before the loop starts, because exec does not return until the timer ends it. The
        // running loop is what keeps the window painted and its timers going.
        QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The form has gone at the end of the inner block, so nothing is still reading from the
    // scripted input when it is replaced.
    SetWaveInSystem(previous);
}
