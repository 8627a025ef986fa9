// The recording window's timer and silence dialogs on their own: what OK refuses, the keys the
// boxes take, and which pickers the choices enable.

#include "audio_io/recording/recording_silence_form.h"
#include "audio_io/recording/recording_timer_form.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/pickers.h"
#include "platform/fw/sys_utils.h"
#include "program/settings/global_vars.h"
#include "testing/support/fake_clock.h"
#include "testing/support/recording_message_box.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

TEST(RecordingTimerDialog, ThePastIsRefusedToTheSecondAndAZeroDurationBecomesTen)
{
    // Day values count in days, so .5 is noon and seconds are divided by 86400. The clock stands
    // at 12:00:00.4.
    testing_support::TFakeClock clock(0, 45306.5 + 0.4 / 86400.0); // 0.4 s into a second
    testing_support::TRecordingMessageBoxService boxes;
    const struct
    {
        // From 12:00:00.4 these offsets give 12:00:00, 12:00:01 and 11:59:59. The first lies in
        // the current second and is refused all the same, as that second has already begun.
        double SecondsFromNow;
        bool Accepted;
    } cases[] = {{-0.4, false}, {0.6, true}, {-1.4, false}};
    for (const auto &c : cases) {
        TRecordingTimerForm dialog(nullptr);
        const TDateTime moment = Now() + c.SecondsFromNow / 86400.0;
        dialog.RadioButtonAutomatically->SetChecked(true);
        // Both pickers get the whole moment, so the date and the time of day the dialog reads
        // belong together even next to midnight.
        dialog.DateTimePickerAutomaticallyData->SetDateTime(moment);
        dialog.DateTimePickerAutomaticallyTime->SetDateTime(moment);
        // A duration of zero is not refused. Once OK has accepted the start, the picker itself
        // holds ten seconds, which is checked below.
        dialog.DateTimePickerWhenRecordingTime->SetTime(0);
        dialog.ButtonOKClick(nullptr);
        EXPECT_EQ(dialog.ModalResult() == mrOk, c.Accepted) << c.SecondsFromNow;
        if (!c.Accepted) {
            EXPECT_EQ(boxes.Last().Text,
                      QStringLiteral("The entered starting date and time has already passed."));
        } else {
            EXPECT_NEAR(dialog.DateTimePickerWhenRecordingTime->Time() * 86400.0, 10.0, 1e-6);
        }
    }
}

// The pickers follow the choices they belong to: both start pickers only for a start at a moment,
// the duration and its label only with a stop; as the opener left the choices on show, and at
// every click afterwards.
TEST(RecordingTimerDialog, ThePickersAreEnabledByTheChoicesTheyBelongTo)
{
    const struct
    {
        bool Automatically;
        bool StopAfter;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto &c : cases) {
        const std::string name = std::string(c.Automatically ? "automatic" : "manual")
                                 + (c.StopAfter ? ", stop after" : ", no stop");
        TRecordingTimerForm dialog(nullptr);
        // The opener's choices, then every picker enabled, so that only the show can set them.
        dialog.RadioButtonAutomatically->SetChecked(c.Automatically);
        dialog.RadioButtonManually->SetChecked(!c.Automatically);
        dialog.CheckBoxStopAfter->SetChecked(c.StopAfter);
        for (TControl *control :
             std::initializer_list<TControl *>{dialog.DateTimePickerAutomaticallyData,
                                               dialog.DateTimePickerAutomaticallyTime,
                                               dialog.DateTimePickerWhenRecordingTime,
                                               dialog.LabelHours}) {
            control->SetEnabled(true);
        }
        // The two start pickers share one expectation, the duration and its label the other. When
        // tells in a failure message which of the two moments went wrong.
        const auto expectEnabling = [&](bool Start, bool Stop, const char *When) {
            EXPECT_EQ(dialog.DateTimePickerAutomaticallyData->Enabled(), Start) << name << When;
            EXPECT_EQ(dialog.DateTimePickerAutomaticallyTime->Enabled(), Start) << name << When;
            EXPECT_EQ(dialog.DateTimePickerWhenRecordingTime->Enabled(), Stop) << name << When;
            EXPECT_EQ(dialog.LabelHours->Enabled(), Stop) << name << When;
        };
        // Showing the dialog has to bring the controls in line with the choices, since no click
        // has happened since they were all enabled by hand.
        dialog.Show();
        expectEnabling(c.Automatically, c.StopAfter, ": on show");
        // The other choice, clicked.
        (c.Automatically ? dialog.RadioButtonManually : dialog.RadioButtonAutomatically)
            ->SetChecked(true);
        // Both choices are now the reverse of what the case began with, so the expected states are
        // reversed as well.
        dialog.CheckBoxStopAfter->SetChecked(!c.StopAfter);
        expectEnabling(!c.Automatically, !c.StopAfter, ": after the clicks");
        dialog.Hide();
    }
}

TEST(RecordingSilenceDialog, LevelsMustLieBetweenMinus90And0)
{
    testing_support::TRecordingMessageBoxService boxes;
    const struct
    {
        const char *Attack;
        const char *Release;
        // Null where the levels are accepted. A refused case has one level out of range and the
        // other within it, so the message has to name the right box.
        const char *Refusal;
    } cases[] = {
        {"0", "-90", nullptr},
        {"1", "-45", "Attack Level must be less than 0 and more than -90. Please try again."},
        {"-45", "-91", "Release Level must be less than 0 and more than -90. Please try again."},
    };
    for (const auto &c : cases) {
        TRecordingWithoutSilenceForm dialog(nullptr);
        TGlobalVars settings;
        // Valid times, so that a refusal can come from the levels alone.
        settings.AccuAttackTime = 100;
        settings.AccuReleaseTime = 300;
        dialog.LoadParams(settings);
        dialog.EditAttackLevel->SetText(QString::fromLatin1(c.Attack));
        dialog.EditReleaseLevel->SetText(QString::fromLatin1(c.Release));
        dialog.ButtonOKClick(nullptr);
        if (c.Refusal == nullptr) {
            EXPECT_EQ(dialog.ModalResult(), mrOk);
            dialog.StoreParams(settings);
            // Both ends of the range are accepted: 0 and -90 pass, 1 and -91 do not.
            EXPECT_EQ(settings.AccuAttackLevel, 0);
            EXPECT_EQ(settings.AccuReleaseLevel, -90);
        } else {
            // With no modal result the dialog stays open, and the user can correct the level.
            EXPECT_EQ(dialog.ModalResult(), mrNone);
            EXPECT_EQ(boxes.Last().Text, QString::fromLatin1(c.Refusal));
        }
    }
}

TEST(RecordingSilenceDialog, AnEmptyTimeIsRefusedWhileTheDialogIsOpen)
{
    TRecordingWithoutSilenceForm dialog(nullptr);
    TGlobalVars settings;
    settings.AccuAttackLevel = -40;
    settings.AccuReleaseLevel = -40;
    settings.AccuAttackTime = 100;
    settings.AccuReleaseTime = 300;
    dialog.LoadParams(settings);
    dialog.EditReleaseTime->SetText(QString());
    // An empty box is no number, so the conversion throws out of the click handler before a modal
    // result is set. Levels and the other time are valid, which leaves the release time as the
    // cause.
    EXPECT_THROW(dialog.ButtonOKClick(nullptr), EConvertError);
    EXPECT_EQ(dialog.ModalResult(), mrNone);
}

TEST(RecordingSilenceDialog, TheMinusKeyOnlyWhereASignMayStand)
{
    TRecordingWithoutSilenceForm dialog(nullptr);
    const struct
    {
        // A minus may stand only at the start, and only if no other remains. In "45" it passes at
        // position 0 but not at 1. In "-45" it is refused at 0, unless the selection covers the
        // old sign and typing replaces it. Digits, the point and backspace pass; letters do not.
        const char *Text;
        Integer SelStart, SelLength;
        char Key;
        bool Passes;
    } cases[] = {
        {"", 0, 0, '-', true},
        {"45", 0, 0, '-', true},
        {"45", 1, 0, '-', false},
        {"-45", 0, 0, '-', false},
        {"-45", 0, 3, '-', true},
        {"45", 2, 0, '7', true},
        {"45", 2, 0, '.', true},
        {"45", 2, 0, 'a', false},
        {"45", 2, 0, '\b', true},
    };
    for (const auto &c : cases) {
        dialog.EditAttackLevel->SetText(QString::fromLatin1(c.Text));
        // The selection is set after the text because its positions refer to that text.
        dialog.EditAttackLevel->SetSelStart(c.SelStart);
        dialog.EditAttackLevel->SetSelLength(c.SelLength);
        // A variable of its own, because the handler takes the key by reference and clears it to
        // swallow the keystroke.
        QChar key = QLatin1Char(c.Key);
        dialog.EditAttackLevelKeyPress(nullptr, key);
        EXPECT_EQ(!key.isNull(), c.Passes) << c.Text << " " << c.Key;
    }
}
