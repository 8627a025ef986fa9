#pragma once

// The "Synthesize Speech" dialog: typed text rendered into a WAV file by the speech synthesizer,
// with its progress; the dialog ends with OK when the file is complete, or with Cancel.

#include "platform/fw/forms/forms.h"
#include "vendor_audio/audio_devices.h"

#include <functional>
#include <memory>

class IAudioEditor2;
class TButton;
class TComboBox;
class TGroupBox;
class TLabel;
class TMemo;
class TProgressBar;

/// Makes the synthesizer the dialog owns.
using TSpeechEngineFactory = std::function<std::unique_ptr<ITextToAudio2>()>;

class TTextToSpeechForm
    : public TForm
    , private ITextToAudio2Events
{
    FW_CLASS(TTextToSpeechForm, TForm)

public:
    TTextToSpeechForm(TComponent *AOwner, const TSpeechEngineFactory &MakeEngine);
    ~TTextToSpeechForm() override;

    TGroupBox *GroupBoxText = nullptr;
    TMemo *MemoInputString = nullptr;
    TLabel *LabelVoice = nullptr;
    TComboBox *ComboBoxVoice = nullptr;
    TLabel *LabelProgress = nullptr;
    TProgressBar *ProgressBar = nullptr;
    TButton *ButtonSynthesize = nullptr;
    TButton *ButtonCancel = nullptr;

    Integer SampleRate = 44100;
    Integer Channels = 2;
    QString OutputFileName;

    /// Whether the synthesizer offers no voice (the dialog then ends with Cancel when shown).
    bool NoEngine() const { return FNoEngine; }

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void ComboBoxVoiceChange(TObject *Sender);
    void ButtonSynthesizeClick(TObject *Sender);
    void ButtonCancelClick(TObject *Sender);
    void AudioConvertBlock(Integer Percent);
    void AudioEndConvert();

private:
    void EnableInput(bool Enabled);
    void OnConvertBlock(Integer percent) override { AudioConvertBlock(percent); }
    void OnEndConvert() override { AudioEndConvert(); }

    std::unique_ptr<ITextToAudio2> FSpeech;
    bool FNoEngine = false;
};

/// The main window's speech command: the dialog writes OutputFileName (an old file of that name
/// is deleted first) in the document's format; on OK the file is inserted into the document at
/// the cursor. The file is deleted afterwards in every case. Returns whether speech was inserted.
bool RunSynthesizeSpeech(TComponent *Owner,
                         IAudioEditor2 &Editor,
                         Integer SampleRate,
                         Integer Channels,
                         const QString &OutputFileName,
                         const TSpeechEngineFactory &MakeEngine);
