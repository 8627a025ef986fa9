// The recording console's timed start and stop-after countdown, armed through the timer dialog
// from every state of the transport.

#include "audio_io/tests/recording_window_fixture.h"

#include <cmath>
#include <optional>

namespace {

/// What the timer dialog showed when its opener handed it over to be shown.
struct TTimerDialogSeen
{
    bool Manually = false;
    bool Automatically = false;
    bool StartChoiceEnabled = false;
    bool StartPickersEnabled = false;
    TDateTime StartDate = 0;
    TDateTime StartTime = 0;
    bool StopAfter = false;
    TDateTime Duration = 0;
};

/// Answers the timer dialog by showing it (its show handler sets the enabling) and cancelling.
TTimerDialogSeen SeeTimerDialog(TRecordingTimerForm &Timer)
{
    Timer.Show();
    TTimerDialogSeen seen;
    seen.Manually = Timer.RadioButtonManually->Checked();
    seen.Automatically = Timer.RadioButtonAutomatically->Checked();
    seen.StartChoiceEnabled
        = Timer.RadioButtonManually->Enabled() && Timer.RadioButtonAutomatically->Enabled();
    const bool dateEnabled = Timer.DateTimePickerAutomaticallyData->Enabled();
    EXPECT_EQ(Timer.DateTimePickerAutomaticallyTime->Enabled(), dateEnabled);
    seen.StartPickersEnabled = dateEnabled;
    seen.StartDate = Timer.DateTimePickerAutomaticallyData->DateTime();
    seen.StartTime = Timer.DateTimePickerAutomaticallyTime->DateTime();
    seen.StopAfter = Timer.CheckBoxStopAfter->Checked();
    seen.Duration = Timer.DateTimePickerWhenRecordingTime->Time();
    Timer.Hide();
    return seen;
}

/// Answers the timer dialog with OK: Stop After ticked with StopSeconds when given, unticked
/// otherwise, and a timed start at Start when given.
TModalAnswer<TRecordingTimerForm>::TRoutine
ChooseTimers(std::optional<int> StopSeconds, std::optional<TDateTime> Start = std::nullopt)
{
    return [StopSeconds, Start](TRecordingTimerForm &Timer) {
        if (Start) {
            Timer.RadioButtonAutomatically->SetChecked(true);
            Timer.DateTimePickerAutomaticallyData->SetDateTime(*Start);
            Timer.DateTimePickerAutomaticallyTime->SetDateTime(*Start);
        }
        Timer.CheckBoxStopAfter->SetChecked(StopSeconds.has_value());
        if (StopSeconds) {
            Timer.DateTimePickerWhenRecordingTime->SetTime(*StopSeconds / 86400.0);
        }
        Timer.ButtonOKClick(nullptr);
        return Timer.ModalResult();
    };
}

/// The whole second Seconds after the current one.
TDateTime WholeSecondsFromNow(int Seconds)
{
    return std::floor(Now()) + WholeSeconds(Now() - std::floor(Now())) + Seconds / 86400.0;
}

} // namespace

TEST_F(RecordingWindow, TimerRecordShowsTheStoredDurationAndTheArmedStart)
{
    Settings.TimerRecordDuration = 45.0 / 86400.0;
    Open();
    TTimerDialogSeen seen;
    TModalAnswer<TRecordingTimerForm> answer([&seen](TRecordingTimerForm &timer) {
        seen = SeeTimerDialog(timer);
        return mrCancel;
    });

    // Ready: a manual start, with the remembered duration.
    Form->ActionTimerRecord->Execute();
    EXPECT_TRUE(seen.Manually);
    EXPECT_FALSE(seen.Automatically);
    EXPECT_TRUE(seen.StartChoiceEnabled);
    EXPECT_FALSE(seen.StartPickersEnabled) << "no start moment to pick for a manual start";
    EXPECT_NEAR(seen.StartDate, Now(), 1.0 / 86400.0);
    EXPECT_FALSE(seen.StopAfter);
    EXPECT_NEAR(seen.Duration * 86400.0, 45.0, 1e-6);

    // Armed: the moment it is armed for, and the stop it was given.
    const TDateTime start = std::floor(Now()) + WholeSeconds(Now() - std::floor(Now())) + 0.5;
    answer.Routine = [start](TRecordingTimerForm &timer) {
        timer.RadioButtonAutomatically->SetChecked(true);
        timer.DateTimePickerAutomaticallyData->SetDateTime(start);
        timer.DateTimePickerAutomaticallyTime->SetDateTime(start);
        timer.CheckBoxStopAfter->SetChecked(true);
        timer.ButtonOKClick(nullptr);
        return timer.ModalResult();
    };
    Form->ActionTimerRecord->Execute();
    ASSERT_TRUE(Form->LabelRecordingTimer->Visible());
    answer.Routine = [&seen](TRecordingTimerForm &timer) {
        seen = SeeTimerDialog(timer);
        return mrCancel;
    };
    Form->ActionTimerRecord->Execute();
    EXPECT_FALSE(seen.Manually);
    EXPECT_TRUE(seen.Automatically);
    EXPECT_TRUE(seen.StartPickersEnabled);
    EXPECT_NEAR(seen.StartDate, start, 1e-9);
    EXPECT_NEAR(seen.StartTime, start, 1e-9);
    EXPECT_TRUE(seen.StopAfter);
    EXPECT_NEAR(seen.Duration * 86400.0, 45.0, 1e-6);
    EXPECT_TRUE(Form->LabelRecordingTimer->Visible()) << "cancel leaves the start armed";
}

// While recording only a stop may be set: a timed start then would hide the transport with
// nothing to bring it back.
TEST_F(RecordingWindow, WhileRecordingTimerRecordOffersOnlyTheStop)
{
    Open();
    Form->ActionRecord->Execute();
    ASSERT_EQ(Status(), QStringLiteral("[ Recording ]"));
    TTimerDialogSeen seen;
    const TModalAnswer<TRecordingTimerForm> answer([&seen](TRecordingTimerForm &timer) {
        seen = SeeTimerDialog(timer);
        return mrCancel;
    });
    Form->ActionTimerRecord->Execute();
    EXPECT_TRUE(seen.Manually);
    EXPECT_FALSE(seen.Automatically);
    EXPECT_FALSE(seen.StartChoiceEnabled);
    EXPECT_FALSE(seen.StartPickersEnabled);
    EXPECT_NEAR(seen.StartDate, Now(), 1.0 / 86400.0);
    EXPECT_NEAR(seen.StartTime, Now(), 1.0 / 86400.0);
}

TEST_F(RecordingWindow, TheCountdownEndsPausedWithItsMessage)
{
    Open();
    const TModalAnswer<TRecordingTimerForm> answer([](TRecordingTimerForm &timer) {
        timer.CheckBoxStopAfter->SetChecked(true);
        timer.DateTimePickerWhenRecordingTime->SetTime(3.0 / 86400.0);
        timer.ButtonOKClick(nullptr);
        return timer.ModalResult();
    });
    Form->ActionTimerRecord->Execute();
    EXPECT_TRUE(Form->LabelRecordingStops->Visible());
    EXPECT_EQ(Form->LabelRecordingStops->Caption(),
              QStringLiteral("Recording stops after: 00:00:03"));
    EXPECT_EQ(Settings.TimerRecordDuration * MsPerDay, 3000.0);

    Form->ActionRecord->Execute();
    Run(1500);
    EXPECT_EQ(Form->LabelRecordingStops->Caption(),
              QStringLiteral("Recording stops after: 00:00:01"));
    EXPECT_TRUE(Boxes.Calls().empty());
    Run(600);
    EXPECT_EQ(Status(), QStringLiteral("[ Paused ]"));
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("The timed recording is completed.\n\rClick on the Keep button to "
                             "open the recording in the sound editor."));
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(Form->LabelRecordingStops->Caption(),
              QStringLiteral("Recording stops after: 00:00:00"));
    EXPECT_FALSE(Form->LabelRecordingStops->Visible());
    const QString frozen = Form->LabelTime->Caption();
    EXPECT_EQ(Form->LabelTime->Font()->Color(), ClockOrange);
    Run(1000);
    EXPECT_EQ(Form->LabelTime->Caption(), frozen);
    EXPECT_TRUE(Form->ActionKeep->Enabled());

    // The countdown is gone with the pause: continuing records on without stopping.
    Form->ActionRecord->Execute();
    Run(10000);
    EXPECT_EQ(Status(), QStringLiteral("[ Recording ]"));
}

TEST_F(RecordingWindow, ATimedStartPressesRecordAndHidesTheTransportMeanwhile)
{
    Open();
    const TDateTime start
        = WholeSeconds(Now() - std::floor(Now())) + std::floor(Now()) + 3.0 / 86400.0;
    const TModalAnswer<TRecordingTimerForm> answer([start](TRecordingTimerForm &timer) {
        timer.RadioButtonAutomatically->SetChecked(true);
        timer.DateTimePickerAutomaticallyData->SetDateTime(start);
        timer.DateTimePickerAutomaticallyTime->SetDateTime(start);
        timer.ButtonOKClick(nullptr);
        return timer.ModalResult();
    });
    Form->ActionTimerRecord->Execute();
    EXPECT_TRUE(Form->LabelRecordingTimer->Visible());
    EXPECT_TRUE(
        Form->LabelRecordingTimer->Caption().startsWith(QStringLiteral("Recording Timer...  [ ")));
    EXPECT_FALSE(Form->ActionRecord->Visible());
    EXPECT_FALSE(Form->ActionPause->Visible());
    EXPECT_FALSE(Form->ActionDelete->Visible());

    Run(1900);
    EXPECT_EQ(Status(), QStringLiteral("[ Ready ]"));
    Run(200); // less than a second before the moment
    EXPECT_EQ(Status(), QStringLiteral("[ Recording ]"));
    EXPECT_FALSE(Form->LabelRecordingTimer->Visible());
    EXPECT_EQ(Form->LabelRecordingTimer->Caption(), QStringLiteral("Recording Timer..."));
    EXPECT_TRUE(Form->ActionRecord->Visible());
}

// A stop set while paused cannot count yet: the take is not growing. It shows its full duration
// until the user continues, and counts from there.
TEST_F(RecordingWindow, AStopSetWhilePausedCountsDownFromTheContinue)
{
    Open();
    const TModalAnswer<TRecordingTimerForm> answer(ChooseTimers(3));
    Form->ActionRecord->Execute();
    Run(1000);
    Form->ActionPause->Execute();
    Form->ActionTimerRecord->Execute();
    EXPECT_TRUE(Form->LabelRecordingStops->Visible());
    EXPECT_EQ(Form->LabelRecordingStops->Caption(),
              QStringLiteral("Recording stops after: 00:00:03"));
    EXPECT_FALSE(Form->TimerAutoStop->Enabled());
    Run(5000);
    EXPECT_EQ(Status(), QStringLiteral("[ Paused ]"));
    EXPECT_EQ(Form->LabelRecordingStops->Caption(),
              QStringLiteral("Recording stops after: 00:00:03"));

    Form->ActionRecord->Execute();
    Run(1500);
    EXPECT_EQ(Status(), QStringLiteral("[ Recording ]"));
    EXPECT_EQ(Form->LabelRecordingStops->Caption(),
              QStringLiteral("Recording stops after: 00:00:01"));
    EXPECT_TRUE(Boxes.Calls().empty());
    Run(600);
    EXPECT_EQ(Status(), QStringLiteral("[ Paused ]"));
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_TRUE(Boxes.Last().Text.startsWith(QStringLiteral("The timed recording is completed.")));
}

// Timer Record during a recording takes effect at once: a stop counts its whole duration from
// the OK, and unticking Stop After ends a countdown already running.
TEST_F(RecordingWindow, TimerRecordWhileRecordingRestartsOrEndsTheCountdown)
{
    const struct
    {
        const char *Name;
        std::optional<int> Before; // the stop armed before Record
        std::optional<int> During; // the stop chosen 2 s into the recording
    } cases[] = {
        {"armed, then armed again", 5, 5},
        {"armed, then unticked", 5, std::nullopt},
        {"first armed while recording", std::nullopt, 5},
    };
    for (const auto &c : cases) {
        Open();
        TModalAnswer<TRecordingTimerForm> answer(ChooseTimers(c.Before));
        if (c.Before) {
            Form->ActionTimerRecord->Execute();
        }
        Form->ActionRecord->Execute();
        Run(2000);
        answer.Routine = ChooseTimers(c.During);
        const size_t boxes = Boxes.Calls().size();
        Form->ActionTimerRecord->Execute();
        EXPECT_EQ(Form->TimerAutoStop->Enabled(), c.During.has_value()) << c.Name;
        EXPECT_EQ(Form->LabelRecordingStops->Visible(), c.During.has_value()) << c.Name;

        // A countdown left running from the start would have ended 2 s after the OK.
        Run(3500);
        EXPECT_EQ(Status(), QStringLiteral("[ Recording ]")) << c.Name;
        if (c.During) {
            EXPECT_EQ(Form->LabelRecordingStops->Caption(),
                      QStringLiteral("Recording stops after: 00:00:01"))
                << c.Name;
        }
        Run(600);
        EXPECT_EQ(Status(),
                  c.During ? QStringLiteral("[ Paused ]") : QStringLiteral("[ Recording ]"))
            << c.Name;
        EXPECT_EQ(Boxes.Calls().size(), boxes + (c.During ? 1u : 0u)) << c.Name;
    }
}

// The timed start presses Record: on a paused take that is a continue. Opening the file again
// would create it anew and lose what was recorded before the pause.
TEST_F(RecordingWindow, ATimedStartReachedWhilePausedContinuesTheTake)
{
    Open();
    Form->ActionRecord->Execute();
    Run(1000);
    Form->ActionPause->Execute();
    const TModalAnswer<TRecordingTimerForm> answer(
        ChooseTimers(std::nullopt, WholeSecondsFromNow(3)));
    Form->ActionTimerRecord->Execute();
    ASSERT_TRUE(Form->LabelRecordingTimer->Visible());
    Log.Clear();
    Run(1900);
    EXPECT_EQ(Status(), QStringLiteral("[ Paused ]"));
    Run(200);
    EXPECT_EQ(Status(), QStringLiteral("[ Recording ]"));
    EXPECT_EQ(Log.Texts({QStringLiteral("File.OpenWrite"),
                         QStringLiteral("File.Close"),
                         QStringLiteral("Record.SetFormat"),
                         QStringLiteral("Record.Start")}),
              Lines({"Record.Start()"}));
    EXPECT_EQ(Form->LabelTime->Font()->Color(), ClockWhite) << "a continue, not a new start";
    Run(1000);
    // The second before the pause still counts.
    EXPECT_TRUE(Form->LabelTime->Caption().startsWith(QStringLiteral("00:00:02")))
        << Form->LabelTime->Caption().toStdString();
}
