/*
 * Builds and runs a modal dialog that turns typed text into a sound file, then hands that file to
 * the audio editor. RunSynthesizeSpeech puts the rate, channel count and path on the form, runs
 * it, and inserts the file only when the dialog ends with OK. Inside the form, a button click
 * starts the engine, and the engine's events move the progress bar and finally set the OK result.
 * FNoEngine is decided once, in FormCreate, and the later handlers check it before they use the
 * engine.
 */
#include "audio_io/speech/text_to_speech_form.h"

#include "platform/fw/application.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/message_box.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/stdctrls/ranges.h"
#include "platform/fw/string_list.h"
#include "program/forms/dialog_controls.h"
#include "program/forms/form_adapters.h"
#include "program/forms/modal_dialogs.h"
#include "program/shared/busy_cursor.h"
#include "vendor_audio/audio_editor.h"

#include <QFile>

namespace {

// The sample width is fixed here, while the rate and channel count come from the caller through
// the form's fields.
constexpr Integer SpeechBits = 16;

void ShowErrorBox(TForm *form, const QString &text)
{
    MessageBox(form->Handle(), text, Application->Title(), MB_OK | MB_ICONERROR);
}

} // namespace

TTextToSpeechForm::TTextToSpeechForm(TComponent *AOwner, const TSpeechEngineFactory &MakeEngine)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("Synthesize Speech"), 401, 271, bsSingle);

    GroupBoxText = build.Add<TGroupBox>(QStringLiteral("GroupBoxText"));
    GroupBoxText->SetCaption(QStringLiteral("&Text of Speech to Synthesize"));
    GroupBoxText->SetBounds(8, 8, 385, 222);
    MemoInputString = build.Add<TMemo>(QStringLiteral("MemoInputString"), GroupBoxText);
    MemoInputString->SetBounds(12, 20, 361, 128);
    MemoInputString->SetScrollBars(ssVertical);
    LabelVoice = build.Add<TLabel>(QStringLiteral("LabelVoice"), GroupBoxText);
    LabelVoice->SetCaption(QStringLiteral("&Voice or Speech Engine:"));
    LabelVoice->SetBounds(12, 158, 130, 14);
    ComboBoxVoice = build.Add<TComboBox>(QStringLiteral("ComboBoxVoice"), GroupBoxText);
    ComboBoxVoice->SetStyle(csDropDownList);
    ComboBoxVoice->SetBounds(146, 154, 227, 21);
    LabelVoice->SetFocusControl(ComboBoxVoice);
    LabelProgress = build.Add<TLabel>(QStringLiteral("LabelProgress"), GroupBoxText);
    LabelProgress->SetCaption(QStringLiteral("&Progress:"));
    LabelProgress->SetBounds(12, 190, 130, 14);
    ProgressBar = build.Add<TProgressBar>(QStringLiteral("ProgressBar"), GroupBoxText);
    ProgressBar->SetBounds(146, 188, 227, 16);
    ProgressBar->SetMin(0);
    ProgressBar->SetMax(100);

    ButtonSynthesize
        = AddHandledButton(build,
                           QStringLiteral("ButtonSynthesize"),
                           QStringLiteral("Synthesize Speech"),
                           dkEnter,
                           Bounds(190, 238, 120, 25),
                           TNotifyEvent(this, &TTextToSpeechForm::ButtonSynthesizeClick));
    // Cancel stops a synthesis under way before the dialog closes.
    ButtonCancel = AddHandledButton(build,
                                    QStringLiteral("ButtonCancel"),
                                    QStringLiteral("Cancel"),
                                    dkEscape,
                                    Bounds(318, 238, 75, 25),
                                    TNotifyEvent(this, &TTextToSpeechForm::ButtonCancelClick));
    ComboBoxVoice->OnChange = TNotifyEvent(this, &TTextToSpeechForm::ComboBoxVoiceChange);

    // Calling an empty std::function would throw. Without a factory FSpeech stays null, which
    // FormCreate treats like an engine with no voices.
    if (MakeEngine) {
        FSpeech = MakeEngine();
    }
    OnCreate = TNotifyEvent(this, &TTextToSpeechForm::FormCreate);
    OnShow = TNotifyEvent(this, &TTextToSpeechForm::FormShow);
    build.Finish();
}

TTextToSpeechForm::~TTextToSpeechForm()
{
    // FormCreate gave the engine a pointer to this form. It is withdrawn first, because FSpeech
    // itself is destroyed only after this body, when the form's own part is already gone.
    if (FSpeech) {
        FSpeech->SetEvents(nullptr);
    }
}

void TTextToSpeechForm::FormCreate(TObject *)
{
    const Integer count = FSpeech ? FSpeech->GetVoiceCount() : 0;
    if (count <= 0) {
        FNoEngine = true;
        ShowErrorBox(this, QStringLiteral("No Speech Engine detected."));
        return;
    }
    FSpeech->SetEvents(this);
    // A name can be read only for the engine's current voice, so the loop selects each voice in
    // turn. Afterwards index 0 is selected again, to agree with the first row shown in the box.
    for (Integer i = 0; i < count; ++i) {
        FSpeech->SetVoiceIndex(i);
        ComboBoxVoice->Items()->Add(FSpeech->GetVoiceName());
    }
    FSpeech->SetVoiceIndex(0);
    ComboBoxVoice->SetItemIndex(0);
}

void TTextToSpeechForm::FormShow(TObject *)
{
    // The error box was already shown by FormCreate, so this only ends the dialog.
    if (FNoEngine) {
        SetModalResult(mrCancel);
        return;
    }
    ReplaceDialogFont(*this);
}

void TTextToSpeechForm::ComboBoxVoiceChange(TObject *)
{
    if (FSpeech && !FNoEngine) {
        FSpeech->SetVoiceName(ComboBoxVoice->Text());
    }
}

// Cancel is left out on purpose: it has to stay usable while a synthesis runs with the inputs
// disabled.
void TTextToSpeechForm::EnableInput(bool Enabled)
{
    MemoInputString->SetEnabled(Enabled);
    LabelVoice->SetEnabled(Enabled);
    ComboBoxVoice->SetEnabled(Enabled);
    ButtonSynthesize->SetEnabled(Enabled);
}

void TTextToSpeechForm::ButtonSynthesizeClick(TObject *)
{
    if (MemoInputString->Lines()->Count() == 0) {
        ShowErrorBox(this, QStringLiteral("No Text of Speech to Synthesize."));
        return;
    }
    if (!FSpeech || FNoEngine) {
        return;
    }
    FSpeech->SetFormat(SampleRate, Channels);
    FSpeech->SetRate(0);
    FSpeech->SetVolume(100);
    FSpeech->SetOptionFlag(WordTrue);
    const TWaitCursor wait;
    // Disabled before the conversion starts, so a second click cannot start another one.
    // AudioEndConvert enables the inputs again.
    EnableInput(false);
    QString text = MemoInputString->Text();
    // Only the opening bracket is dropped, so no tag can begin in the text: "a <b> c" is spoken
    // from "a b> c".
    text.remove(QLatin1Char('<'));
    FSpeech->ConvertToFile(text, OutputFileName, SpeechBits);
}

void TTextToSpeechForm::ButtonCancelClick(TObject *)
{
    if (FSpeech && !FNoEngine) {
        FSpeech->Cancel();
    }
    // Set after the engine's Cancel, so an end event raised during that call cannot leave mrOk as
    // the result.
    SetModalResult(mrCancel);
}

void TTextToSpeechForm::AudioConvertBlock(Integer Percent)
{
    ProgressBar->SetPosition(Percent);
}

void TTextToSpeechForm::AudioEndConvert()
{
    EnableInput(true);
    SetModalResult(mrOk);
}

bool RunSynthesizeSpeech(TComponent *Owner,
                         IAudioEditor2 &Editor,
                         Integer SampleRate,
                         Integer Channels,
                         const QString &OutputFileName,
                         const TSpeechEngineFactory &MakeEngine)
{
    QFile::remove(OutputFileName);
    bool inserted = false;
    {
        // The inner block destroys the form, and the engine with it, before the file is deleted
        // for the last time.
        TTextToSpeechForm form(Owner, MakeEngine);
        form.SampleRate = SampleRate;
        form.Channels = Channels;
        form.OutputFileName = OutputFileName;
        const TModalResult result = RunModalDialog(form);
        if (result == mrOk && !form.NoEngine()) {
            // If InsertFile throws, the deletion at the end is never reached, so this guard
            // removes the file on that path.
            const TFailureScope removeFile([&OutputFileName] { QFile::remove(OutputFileName); });
            Editor.InsertFile(OutputFileName);
            inserted = true;
        }
    }
    QFile::remove(OutputFileName);
    return inserted;
}
