// The tool commands: the batch converter, the frequency-analysis window and text to speech.

#include "app/dialogs/number_prompt_form.h"
#include "app/main_form/command_bindings.h"
#include "app/main_form/form_concern.h"
#include "app/main_form/main_form.h"
#include "app/main_form/tool_windows.h"
#include "audio_engine/display/visualization.h"
#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/editor/lame_enc.h"
#include "audio_engine/files/audio_file_engine.h"
#include "audio_engine/speech/text_to_speech.h"
#include "audio_io/analysis/fre_analysis_form.h"
#include "audio_io/batch/batch_services.h"
#include "audio_io/speech/text_to_speech_form.h"
#include "platform/fw/actions/actions.h"
#include "program/settings/global_vars.h"
#include "program/shared/file_names.h"
#include "vendor_audio/audio_editor.h"

#include <QCoreApplication>

#include <array>

namespace {

TBatchComponents EngineBatchComponents()
{
    TBatchComponents c;
    c.Reader = std::make_unique<TAudioFileEngine>();
    c.Writer = std::make_unique<TAudioFileEngine>();
    c.LeftTransform = std::make_unique<TAudioTransform>();
    c.RightTransform = std::make_unique<TAudioTransform>();
    c.Information = std::make_unique<TAudioInformationEngine>();
    c.LameEnc = std::make_unique<TLameEncObject<IAudioFile2LameEnc>>();
    return c;
}

void ShowFrequencyAnalysis(TMainForm &Form)
{
    TFreAnalysisForm &window = Form.Concern<TToolWindows>().Analysis();
    window.SetBounds(GlobalVars.FreAnalysisFormLeft,
                     GlobalVars.FreAnalysisFormTop,
                     GlobalVars.FreAnalysisFormWidth,
                     GlobalVars.FreAnalysisFormHeight);
    window.Show();
}

void RunBatch(TMainForm &Form)
{
    Form.StopTransport();
    RunBatchConverter(&Form, EngineBatchComponents, &EditSilenceTime);
}

/// The document's rate when it is a standard one (else 44100) and 1 or 2 channels (else 2).
void SpeechFormat(IAudioEditor2 &Editor, Integer &Rate, Integer &Channels)
{
    static constexpr std::array<Integer, 12> rates
        = {96000, 88200, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 6000};
    IAudioEditor2FileInfo &info = Editor.GetFileInfo();
    Rate = info.GetSampleRate();
    if (std::find(rates.begin(), rates.end(), Rate) == rates.end()) {
        Rate = 44100;
    }
    Channels = info.GetChannels() == 1 ? 1 : 2;
}

void TextToSpeech(TMainForm &Form)
{
    Form.StopTransport();
    if (!Form.DocumentOpen) {
        return;
    }
    Integer rate = 44100;
    Integer channels = 2;
    SpeechFormat(Form.Editor(), rate, channels);
    const QString output = AddBackslash(QCoreApplication::applicationDirPath())
                           + QStringLiteral("SynthesizeSpeech.wav");
    if (RunSynthesizeSpeech(&Form, Form.Editor(), rate, channels, output, MakeTextToAudio)) {
        Form.SetModified(true);
    }
}

} // namespace

TCommandBindings ToolsCommandBindings()
{
    return {
        {u"ActionBatch", &RunBatch},
        {u"ActionFrequencyAnalysis", &ShowFrequencyAnalysis},
        {u"ActionTextToSpeech",
         &TextToSpeech,
         // Speech goes into the open document; without one there is nowhere to put it yet.
         [](TMainForm &Form, TBasicAction &Action) {
             if (auto *action = dynamic_cast<TAction *>(&Action)) {
                 action->SetEnabled(Form.DocumentOpen);
             }
         }},
    };
}
