#include "app/speech/speech_command.h"

#include "platform/fw/scope_guards.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "vendor_audio/audio_editor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

QString SpeechOutputFileName()
{
    // The user's temporary folder, not the executable's: an installed program's folder is not
    // writable, and two running copies must not share one file.
    return QDir::temp().filePath(
        QStringLiteral("SynthesizeSpeech-%1.wav").arg(QCoreApplication::applicationPid()));
}

void RunTextToSpeechCommand(IRecordCommandHost &Host,
                            const TGlobalVars &Settings,
                            const TSpeechComponents &Components)
{
    const QString &OutputFileName = Components.OutputFileName;
    Host.StopTransport();
    if (Host.DocumentOpen()) {
        IAudioEditor2FileInfo &info = Host.Editor().GetFileInfo();
        const TRecordFormat format = DocumentFormat(info.GetSampleRate(), info.GetChannels());
        if (RunSynthesizeSpeech(&Host.MainWindow(),
                                Host.Editor(),
                                format.SampleRate,
                                format.Channels,
                                OutputFileName,
                                Components.MakeEngine)) {
            Host.SetModified(true);
        }
        return;
    }
    TRecordFormat format;
    if (!NewDocumentFormat(Host, Settings, format)) {
        return;
    }
    QFile::remove(OutputFileName);
    bool kept = false;
    {
        TTextToSpeechForm dialog(&Host.MainWindow(), Components.MakeEngine);
        CentreOn(dialog, &Host.MainWindow());
        dialog.SampleRate = format.SampleRate;
        dialog.Channels = format.Channels;
        dialog.OutputFileName = OutputFileName;
        kept = RunModalDialog(dialog) == mrOk && !dialog.NoEngine();
        format.SampleRate = dialog.SampleRate;
        format.Channels = dialog.Channels;
    }
    // A rendering that is kept becomes the new document's content; the file goes in any case.
    const TFinallyScope removeFile([&OutputFileName] { QFile::remove(OutputFileName); });
    if (kept && QFile::exists(OutputFileName)
        && Host.NewDocument(QStringLiteral("Untitled"), format.SampleRate, format.Channels)) {
        Host.Editor().InsertFile(OutputFileName);
        Host.SetModified(true);
    }
}
