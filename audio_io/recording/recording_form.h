#pragma once

// The recording console: records through the engine's recorder into the temporary file named by
// the settings, with a clock, a timed start, a stop-after countdown, recording without silence,
// the device and input line with its volume, and a level meter of its own on the default input.
// It ends with Keep (mrOk: the caller inserts the file) or Discard and the close box (mrCancel:
// the caller deletes it).

#include "audio_io/recording/recording_session.h"
#include "platform/fw/forms/forms.h"

#include <functional>
#include <memory>

class TAction;
class TActionList;
class TBasicAction;
class TButton;
class TComboBox;
class TFormBuilder;
class TGroupBox;
class TLabel;
class TPanel;
class TTimer;
class TdeAudioControlSource;
class TdeAudioIn;
class TqsCompressedStoredSkin;
class TqsPngImageList;
class TqsSkinButton;
class TqsSkinCheckRadioBox;
class TqsSkinData;
class TqsSkinGauge;
class TqsSkinTrackBar;

/// The form's blue panel (blue-green-red order).
constexpr TColor RecordingPanelColor = 0xA76E34;
/// Gauge values above this warn that the input is too loud.
constexpr Integer GaugeMaximum = 32512;

class TRecordControlForm
    : public TForm
    , public IRecordingView
{
    FW_CLASS(TRecordControlForm, TForm)

public:
    /// The level meter's wave input opens here; a failure to open it leaves the constructor.
    TRecordControlForm(TComponent *AOwner,
                       IAudioRecord2 &Record,
                       IAudioFile2 &File,
                       TGlobalVars &Settings);
    ~TRecordControlForm() override;

    /// The recording format, set by the caller before showing.
    Integer SampleRate() const { return FSession->SampleRate; }
    void SetSampleRate(Integer Value) { FSession->SampleRate = Value; }
    Integer Channels() const { return FSession->Channels; }
    void SetChannels(Integer Value) { FSession->Channels = Value; }

    TRecordingSession &Session() { return *FSession; }

    TPanel *PanelTitle = nullptr;
    TLabel *LabelTitle = nullptr;
    TPanel *PanelMain = nullptr;
    TGroupBox *GroupBoxTransport = nullptr;
    TLabel *LabelTime = nullptr;
    TLabel *LabelStatusCaptain = nullptr;
    TLabel *LabelLabelStatus = nullptr;
    TqsSkinButton *ButtonRecord = nullptr;
    TqsSkinButton *ButtonPause = nullptr;
    TqsSkinButton *ButtonDelete = nullptr;
    TqsSkinButton *ButtonTimerRecord = nullptr;
    TLabel *LabelRecordingTimer = nullptr;
    TLabel *LabelRecordingStops = nullptr;
    TLabel *LabelDevice = nullptr;
    TComboBox *ComboBoxDevice = nullptr;
    TLabel *LabelLineIn = nullptr;
    TComboBox *ComboBoxMixer = nullptr;
    TqsSkinButton *ButtonMixer = nullptr;
    TLabel *LabelAdjustInVista = nullptr;
    TqsSkinCheckRadioBox *CheckRecordingWithoutSilence = nullptr;
    TqsSkinButton *ButtonRWSSettings = nullptr;
    TGroupBox *GroupBoxInputLevel = nullptr;
    TqsSkinGauge *qsSkinGaugeLeft = nullptr;
    TqsSkinGauge *qsSkinGaugeRight = nullptr;
    TqsSkinTrackBar *ImageSliderVolume = nullptr;
    TLabel *LabelFull = nullptr;
    TLabel *LabelNone = nullptr;
    TLabel *LabelCurrent = nullptr;
    TLabel *LabelHigh = nullptr;
    TButton *ButtonKeep = nullptr;
    TButton *ButtonDiscard = nullptr;
    TButton *ButtonHelp = nullptr;

    TActionList *ActionList = nullptr;
    TAction *ActionRecord = nullptr;
    TAction *ActionPause = nullptr;
    TAction *ActionDelete = nullptr;
    TAction *ActionTimerRecord = nullptr;
    TAction *ActionMixer = nullptr;
    TAction *ActionKeep = nullptr;
    TAction *ActionDiscard = nullptr;
    TAction *ActionHelp = nullptr;
    TAction *ActionRWSSettings = nullptr;

    TTimer *TimerTimeDisplay = nullptr;
    TTimer *TimerAutoStop = nullptr;
    TTimer *TimerAutoStart = nullptr;
    TTimer *TimerDeLevel = nullptr;

    TdeAudioIn *deAudioIn = nullptr;
    TdeAudioControlSource *deAudioControlSource = nullptr;
    TqsCompressedStoredSkin *qsCompressedStoredSkin = nullptr;
    TqsSkinData *qsSkinData = nullptr;
    TqsPngImageList *qsPngImageList = nullptr;

    // Handlers.
    void FormShow(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void ComboBoxDeviceChange(TObject *Sender);
    void ComboBoxMixerChange(TObject *Sender);
    void ImageSliderVolumeChange(TObject *Sender);
    void ActionRecordExecute(TObject *Sender);
    void ActionPauseExecute(TObject *Sender);
    void ActionDeleteExecute(TObject *Sender);
    void ActionTimerRecordExecute(TObject *Sender);
    void ActionMixerExecute(TObject *Sender);
    void ActionKeepExecute(TObject *Sender);
    void ActionDiscardExecute(TObject *Sender);
    void ActionHelpExecute(TObject *Sender);
    void ActionRWSSettingsExecute(TObject *Sender);
    void ActionListUpdate(TBasicAction *Action, bool &Handled);
    void TimerTimeDisplayTimer(TObject *Sender);
    void TimerAutoStopTimer(TObject *Sender);
    void TimerAutoStartTimer(TObject *Sender);
    void TimerDeLevelTimer(TObject *Sender);
    void deAudioControlSourceDataChanged(TObject *Sender);
    void CheckRecordingWithoutSilenceClick(TObject *Sender);
    void LabelAdjustInVistaClick(TObject *Sender);

    // IRecordingView.
    void ShowMessage(const QString &Text, bool Information) override;
    void SessionChanged() override;

private:
    void BuildControls(TFormBuilder &build);
    void BuildComponents(TFormBuilder &build);
    void FitSkinButtons();
    void FillLines();
    void SelectLine();

    IAudioRecord2 &FRecord;
    TGlobalVars &FSettings;
    std::unique_ptr<TRecordingSession> FSession;
    /// Keep or Discard ended the dialog; the close box still has to stop.
    bool FEnded = false;
};
