#pragma once

// The program's real main window in a test: the bar and navigation-bar libraries started, the
// settings in the test's temporary home, the fake clock driving timers, and message boxes
// answered by the test. Documents are real: WriteToneWav makes a WAV file the engine opens.

#include "app/main_form/main_form.h"
#include "app/start/ui_libraries.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/app_forms.h"
#include "program/settings/global_vars.h"
#include "program/settings/settings_store.h"
#include "program/shared/edition.h"
#include "testing/support/fake_clock.h"
#include "testing/support/recording_message_box.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace apptest {

/// A 16-bit PCM WAV file of a sine tone.
inline QString WriteToneWav(const QString &Path, Integer Rate, Integer Channels, Integer Frames)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 bytes = static_cast<quint32>(Frames * Channels * 2);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(Channels) << quint32(Rate)
        << quint32(Rate * Channels * 2) << quint16(Channels * 2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    for (Integer i = 0; i < Frames; ++i) {
        const auto sample = static_cast<qint16>(12000 * std::sin(i * 2 * M_PI * 440 / Rate));
        for (Integer c = 0; c < Channels; ++c) {
            out << sample;
        }
    }
    QFile file(Path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
    return Path;
}

/// Keeps the settings record and the settings file as they are, and puts both back when it goes.
class TSettingsSnapshot
{
public:
    TSettingsSnapshot()
        : FVars(GlobalVars)
        , FFileName(SettingsFileName())
    {
        QFile file(FFileName);
        FExisted = file.open(QIODevice::ReadOnly);
        if (FExisted) {
            FBytes = file.readAll();
        }
    }
    ~TSettingsSnapshot()
    {
        GlobalVars = FVars;
        if (!FExisted) {
            QFile::remove(FFileName);
            return;
        }
        QFile file(FFileName);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(FBytes);
        }
    }
    TSettingsSnapshot(const TSettingsSnapshot &) = delete;
    TSettingsSnapshot &operator=(const TSettingsSnapshot &) = delete;

private:
    TGlobalVars FVars;
    QString FFileName;
    QByteArray FBytes;
    bool FExisted = false;
};

} // namespace apptest

class MainFormTest : public ::testing::Test
{
protected:
    explicit MainFormTest(const QString &Title = QStringLiteral("Quillon"))
    {
        SetProgramTitle(Title);
        FSettingsSnapshot.emplace();
        AppForms().CreateForm(Form);
    }
    /// For a test that prepares the start first and then calls Create.
    struct TCreateLater
    {};
    explicit MainFormTest(TCreateLater)
    {
        SetProgramTitle(QStringLiteral("Quillon"));
        FSettingsSnapshot.emplace();
    }
    ~MainFormTest() override
    {
        if (Form != nullptr) {
            Form->Free();
        }
        FSettingsSnapshot.reset();
        SetProgramTitle(QString());
    }

    void Create() { AppForms().CreateForm(Form); }

    TAction *Command(QStringView Name) const { return Form->ActionNamed(Name); }
    /// The enabled state after the idle update.
    bool Enabled(QStringView Name) const
    {
        UpdateActionLists();
        return Command(Name)->Enabled();
    }
    QString OpenTone(Integer Frames, Integer Rate = 44100, Integer Channels = 2)
    {
        const QString file = apptest::WriteToneWav(
            Folder.filePath(QStringLiteral("tone.wav")), Rate, Channels, Frames);
        EXPECT_TRUE(Form->OpenDocument(file));
        return file;
    }

    /// The window writes its state into the settings record and the settings file as the user
    /// changes it and when it closes; the next test starts from both as this one found them.
    std::optional<apptest::TSettingsSnapshot> FSettingsSnapshot;
    testing_support::TFakeClock Clock;
    testing_support::TRecordingMessageBoxService Boxes;
    TUiLibraries Libraries;
    QTemporaryDir Folder;
    TMainForm *Form = nullptr;
};
