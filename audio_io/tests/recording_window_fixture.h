/*
 * Test fixture that opens the recording form over fakes which write their calls into one shared
 * log. Construction installs the scripted wave input and fills the settings from a temporary
 * folder. A test then calls Open, moves time with Run, and reads the outcome through Calls and
 * Status. Status reads the form directly, so Open has to come first.
 */
#pragma once

// The recording console over the recording fakes of the recorder and the file writer, with the
// scripted wave input behind its level meter and the fake clock driving its timers.

#include "audio_io/capture/audio_in.h"
#include "audio_io/conversion/acm_errors.h"
#include "audio_io/recording/recording_form.h"
#include "audio_io/recording/recording_silence_form.h"
#include "audio_io/recording/recording_timer_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/stdctrls/pickers.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/fw/string_list.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/audio/scripted_wave_in.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "program/settings/global_vars.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/fake_clock.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/recording_shell.h"
#include "ui/skin/controls/skin_button.h"
#include "ui/skin/controls/skin_check_radio_box.h"
#include "ui/skin/controls/skin_gauge.h"
#include "ui/skin/controls/skin_track_bar.h"
#include "ui/skin/data/skin_data.h"
#include "ui/skin/data/stored_skin.h"
#include "vendor_audio/fakes/fake_audio_components.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

// Readable texts in failure messages.
inline void PrintTo(const QString &Text, std::ostream *Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

// 24 * 60 * 60 * 1000 = 86,400,000, for turning a value counted in days into milliseconds and
// back.
inline constexpr double MsPerDay = 86400000.0;

inline QStringList Lines(std::initializer_list<const char *> Texts)
{
    QStringList lines;
    for (const char *text : Texts) {
        lines << QString::fromLatin1(text);
    }
    return lines;
}

class RecordingWindow : public ::testing::Test
{
protected:
    // Input is declared before FPreviousSystem, so it is already built when its address is handed
    // over here.
    RecordingWindow()
        : FPreviousSystem(SetWaveInSystem(&Input))
    {
        SetDefaultSettings(Settings, Folder.path());
        Settings.RecordingFileName = Folder.filePath(QStringLiteral("Recording.wav"));
        Settings.HomePageAddress = QStringLiteral("https://example.net/");
    }
    ~RecordingWindow() override
    {
        // The form goes first, while the scripted input is still installed. Deferred deletes are
        // then flushed by hand, since no event loop runs here to do it, and only after that does
        // the previous wave input return.
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetWaveInSystem(FPreviousSystem);
    }

    /// Makes the window and shows it (its show handler runs).
    void Open()
    {
        Form.reset(new TRecordControlForm(nullptr, Record, File, Settings));
        Form->Show();
    }

    /// Lets the clock run; posted level blocks arrive.
    void Run(Int64 ms)
    {
        // The clock moves first, so that whatever the due timers post is already queued when the
        // events are processed.
        Clock.Advance(ms);
        QCoreApplication::processEvents();
    }

    QStringList Calls(const QString &prefix) const { return Log.Texts({prefix}); }
    QString Status() const { return Form->LabelLabelStatus->Caption(); }

    testing_support::TFakeClock Clock;
    testing_support::TRecordingMessageBoxService Boxes;
    TScriptedWaveInSystem Input{{TWaveInScriptStep::Tone(20000, 10000)}};
    QTemporaryDir Folder;
    TGlobalVars Settings;
    // Record and File keep writing to this log, so it is declared before them and outlives them.
    TFakeCallLog Log;
    TFakeAudioRecord Record{Log};
    TFakeAudioFile File{Log, QStringLiteral("File.")};
    TOwnedPtr<TRecordControlForm> Form;

private:
    TWaveInSystem *FPreviousSystem;
};
