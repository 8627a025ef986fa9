/*
 * Runs one recording from the command to the inserted result. It stops the transport, settles the
 * format from the open document or from the settings and prompt, and shows the recording console
 * as a modal dialog. PrepareConsole sets Settings.RecordingFileName, and the later steps find the
 * recording through that path alone. A kept recording goes into the open document, or into a new
 * one made for it.
 */
#include "app/recording/record_command.h"

#include "audio_engine/files/audio_file_engine.h"
#include "audio_engine/record/audio_recorder.h"
#include "audio_io/documents/sample_rate_lists.h"
#include "audio_io/recording/recording_form.h"
#include "platform/fw/application.h"
#include "platform/fw/message_box.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "program/settings/global_vars.h"
#include "program/shared/file_names.h"
#include "vendor_audio/audio_editor.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

constexpr Integer MaxRecordRate = 48000;

/// Makes the console, centred on the main window, for the format and a fresh temporary file.
TOwnedPtr<TRecordControlForm> PrepareConsole(IRecordCommandHost &Host,
                                             TGlobalVars &Settings,
                                             IAudioRecord2 &Record,
                                             IAudioFile2 &File,
                                             TRecordFormat Format)
{
    TCustomForm &owner = Host.MainWindow();
    TOwnedPtr<TRecordControlForm> console(new TRecordControlForm(&owner, Record, File, Settings));
    CentreOn(*console, &owner);
    // NewDocumentFormat sets no upper limit, so a rate of 96000 from there becomes 48000 here; for
    // an open document the limit was applied earlier.
    console->SetSampleRate(std::min(Format.SampleRate, MaxRecordRate));
    console->SetChannels(Format.Channels);
    QDir().mkpath(Settings.RecordingFolder);
    Settings.RecordingFileName
        = AddBackslash(Settings.RecordingFolder) + QStringLiteral("Recording.wav");
    // The file name is the same each time, so a file left from before has to go; otherwise
    // RecordingExists could take it for the new recording.
    QFile::remove(Settings.RecordingFileName);
    return console;
}

/// A kept recording must be there: a missing file is reported instead of being handed on (for
/// a new document, before the document is made, so that no empty one is left).
bool RecordingExists(IRecordCommandHost &Host, const TGlobalVars &Settings)
{
    if (QFile::exists(Settings.RecordingFileName)) {
        return true;
    }
    MessageBox(Host.MainWindow().Handle(),
               QStringLiteral("The recording \"%1\" could not be found. Nothing was inserted.")
                   .arg(Settings.RecordingFileName),
               Application->Title(),
               MB_OK | MB_ICONERROR);
    return false;
}

} // namespace

TRecordFormat DocumentFormat(Integer SampleRate, Integer Channels)
{
    TRecordFormat format;
    // Rates that are not offered for new files fall back to 44100, and channel counts other than 1
    // and 2 become 2, so 6 channels give 2.
    format.SampleRate = IsNewFileRate(SampleRate) ? SampleRate : 44100;
    format.Channels = Channels == 1 || Channels == 2 ? Channels : 2;
    return format;
}

TRecordFormat RecordFormatOfDocument(Integer SampleRate, Integer Channels)
{
    TRecordFormat format = DocumentFormat(SampleRate, Channels);
    // The limit follows the fallback: a rate that is not offered is 44100 by now and passes
    // unchanged.
    format.SampleRate = std::min(format.SampleRate, MaxRecordRate);
    return format;
}

bool NewDocumentFormat(IRecordCommandHost &Host, const TGlobalVars &Settings, TRecordFormat &Format)
{
    Format.SampleRate = Settings.OP_DefSample;
    Format.Channels = Settings.OP_DefChannel;
    // Without the prompt option the settings stand and the result is true. With it, the host gets
    // those values in Format and its answer decides.
    return !Settings.OP_PromptNewFile || Host.AskNewFileFormat(Format);
}

TRecordComponents EngineRecordComponents()
{
    TRecordComponents components;
    components.MakeRecord = [] { return MakeAudioRecord(); };
    components.MakeFile = []() -> std::unique_ptr<IAudioFile2> {
        auto file = std::make_unique<TAudioFileEngine>();
        file->SetOptionFlag(WordTrue);
        return file;
    };
    return components;
}

void RunRecordCommand(IRecordCommandHost &Host,
                      TGlobalVars &Settings,
                      const TRecordComponents &Components)
{
    Host.StopTransport();
    // Read once, because it decides both where the format comes from and whether a document is
    // made at the end.
    const bool documentOpen = Host.DocumentOpen();
    TRecordFormat format;
    if (documentOpen) {
        IAudioEditor2FileInfo &info = Host.Editor().GetFileInfo();
        format = RecordFormatOfDocument(info.GetSampleRate(), info.GetChannels());
    } else if (!NewDocumentFormat(Host, Settings, format)) {
        return;
    }
    // Both are declared before the console, which works on them, so they are destroyed after it on
    // every way out.
    const std::unique_ptr<IAudioRecord2> record = Components.MakeRecord();
    const std::unique_ptr<IAudioFile2> file = Components.MakeFile();
    TOwnedPtr<TRecordControlForm> console = PrepareConsole(Host, Settings, *record, *file, format);
    const bool kept = RunModalDialog(*console) == mrOk;
    // Taken from the console and not from format, whose rate may be above the limit, and read
    // before the console is destroyed.
    const Integer rate = console->SampleRate();
    const Integer channels = console->Channels();
    // The console is gone before the file is removed or inserted.
    console.reset();
    if (!kept) {
        QFile::remove(Settings.RecordingFileName);
        return;
    }
    if (!RecordingExists(Host, Settings)) {
        return;
    }
    // NewDocument is called only when no document was open. If it fails, the command ends and the
    // recording stays in its folder.
    if (!documentOpen && !Host.NewDocument(QStringLiteral("Untitled"), rate, channels)) {
        return;
    }
    Host.Editor().InsertFile(Settings.RecordingFileName);
    Host.SetModified(true);
}
