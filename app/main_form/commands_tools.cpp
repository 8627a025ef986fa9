// The tool commands: the batch converter, the frequency-analysis window, text to speech
// (speech_command.h), the sibling tools of the larger edition and the sound mixer.

#include "app/dialogs/number_prompt_form.h"
#include "app/main_form/command_bindings.h"
#include "app/main_form/form_concern.h"
#include "app/main_form/main_form.h"
#include "app/main_form/recording_concerns.h"
#include "app/main_form/sibling_tool_commands.h"
#include "app/main_form/tool_windows.h"
#include "app/tools/sibling_tools.h"
#include "audio_engine/display/visualization.h"
#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/editor/lame_enc.h"
#include "audio_engine/files/audio_file_engine.h"
#include "audio_engine/speech/text_to_speech.h"
#include "audio_io/analysis/fre_analysis_form.h"
#include "audio_io/batch/batch_services.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/win/shell/shell_execute.h"
#include "program/forms/form_centring.h"
#include "program/settings/global_vars.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/edition.h"
#include "program/shared/file_names.h"
#include "program/shared/sound_mixer.h"
#include "vendor_audio/audio_editor.h"

#include <QCoreApplication>

#include <array>

namespace {

// Each row pairs a command with a bare program name, without a folder. ToolsCommandBindings makes
// one binding from every row and LaunchSiblingTool adds the folder, so a further tool needs only a
// row here and its command id.
constexpr std::array Tools = {
    TSiblingTool{TCommandId::FileMerger, u"quillon-file-merger"},
    TSiblingTool{TCommandId::WmaInformation, u"quillon-wma-info"},
    TSiblingTool{TCommandId::AudioCDBurner, u"quillon-cd-burner"},
    TSiblingTool{TCommandId::AudioCDRipper, u"quillon-cd-ripper"},
    TSiblingTool{TCommandId::DiscEraser, u"quillon-disc-eraser"},
};

// The returned struct owns all five components. Reader and Writer get an engine object each
// instead of sharing one.
TBatchComponents EngineBatchComponents()
{
    TBatchComponents c;
    c.Reader = std::make_unique<TAudioFileEngine>();
    c.Writer = std::make_unique<TAudioFileEngine>();
    c.Transform = std::make_unique<TAudioTransform>();
    c.Information = std::make_unique<TAudioInformationEngine>();
    c.LameEnc = std::make_unique<TLameEncObject<IAudioFile2LameEnc>>();
    return c;
}

void ShowFrequencyAnalysis(TMainForm &Form)
{
    TFreAnalysisForm &window = Form.Concern<TToolWindows>().Analysis();
    // The stored bounds are applied before Show, so the window comes up in its place instead of
    // jumping there.
    window.SetBounds(GlobalVars.FreAnalysisFormLeft,
                     GlobalVars.FreAnalysisFormTop,
                     GlobalVars.FreAnalysisFormWidth,
                     GlobalVars.FreAnalysisFormHeight);
    window.Show();
}

void RunBatch(TMainForm &Form)
{
    Form.StopTransport();
    // EngineBatchComponents is handed over as a function, not called here, so the batch converter
    // decides when the engines are made.
    RunBatchConverter(&Form, EngineBatchComponents, &EditSilenceTime);
}

void LaunchSiblingTool(TMainForm &Form, const QString &ExeName)
{
    Form.StopTransport();
    // The full path is built from the program's own folder, so the start does not depend on the
    // current directory.
    const QString file = AddBackslash(QCoreApplication::applicationDirPath()) + ExeName;
    LONG_PTR result = 0;
    {
        // The inner block ends the wait cursor before the error message can open; without it the
        // busy cursor would stay up behind the message box.
        TWaitCursor wait;
        result = ShellExecute(
            Form.Handle(), QStringLiteral("open"), file, SiblingToolArgument(), QString(), SW_SHOW);
    }
    // ShellExecute reports success with a value above 32. A result of 2, for example, means that
    // the file was not found, and the message then names the full path that was tried.
    if (result <= 32) {
        Application->MessageBox(QStringLiteral("The tool \"%1\" could not be started.").arg(file),
                                ProgramTitle(),
                                MB_OK | MB_ICONERROR);
    }
}

void RunMixer(TMainForm &Form)
{
    StartSoundMixer(Form.Handle());
}

} // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it.
std::span<const TSiblingTool> SiblingTools()
{
    return Tools;
}

/// The synthesizer and the file of the window's Text to Speech command.
class TSpeechConcern : public TFormConcern
{
public:
    explicit TSpeechConcern(TMainForm &)
    {
        // Both fields are filled once, when the concern is made; the form passed in is not used.
        Components.MakeEngine = MakeTextToAudio;
        Components.OutputFileName = SpeechOutputFileName();
    }
    TSpeechComponents Components;
};

// Returns a reference into the form's concern, so a caller that changes a component changes it for
// later commands too.
TSpeechComponents &SpeechComponentsOf(TMainForm &Form)
{
    return Form.Concern<TSpeechConcern>().Components;
}

TCommandBindings ToolsCommandBindings()
{
    TCommandBindings bindings = {
        {TCommandId::Batch, &RunBatch},
        {TCommandId::FrequencyAnalysis, &ShowFrequencyAnalysis},
        {TCommandId::TextToSpeech,
         [](TMainForm &Form) {
             RunTextToSpeechCommand(
                 *MainFormDocumentHost(Form), GlobalVars, SpeechComponentsOf(Form));
         }},
        {TCommandId::WindowsMixer, &RunMixer},
    };
    for (const TSiblingTool &tool : SiblingTools()) {
        // The lambda holds its own QString because it runs long after the loop. fromUtf16 without
        // a length reads up to the terminating zero, which the u"" literals in the table have.
        bindings.push_back(
            {tool.Command, [exe = QString::fromUtf16(tool.ExeName)](TMainForm &Form) {
                 LaunchSiblingTool(Form, exe);
             }});
    }
    return bindings;
}
