/*
 * Builds the recording window in code and wires it to a recording session and to a separate level
 * meter. The constructor creates the session first, then the skin and the glyph list that the
 * buttons draw from, then the controls, and after them the actions and timers that refer to those
 * controls. The meter comes last as a chain: the wave input feeds the level source, whose
 * OnDataChanged moves the gauges. Once loading has finished, the buttons are measured again and
 * moved to fit their captions. The handlers bound here mostly pass commands and timer ticks on to
 * the session.
 */
#include "audio_io/recording/recording_form.h"

#include "audio_io/capture/audio_in.h"
#include "audio_io/levels/audio_control_source.h"
#include "audio_io/recording/recording_glyphs.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/fw/streams.h"
#include "program/forms/dialog_controls.h"
#include "ui/skin/controls/skin_button.h"
#include "ui/skin/controls/skin_check_radio_box.h"
#include "ui/skin/controls/skin_gauge.h"
#include "ui/skin/controls/skin_track_bar.h"
#include "ui/skin/data/skin_data.h"
#include "ui/skin/data/stored_skin.h"
#include "ui/skin/png/skin_png_image.h"
#include "ui/skin/png/skin_png_image_list.h"
#include "ui/skin/recording_skin.h"

#include <algorithm>

namespace {

// Both colours read the same in blue-green-red and red-green-blue order, unlike the panel colours.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Lime = 0x00FF00;

/// The level meter's capture: 16-bit stereo at 44100 Hz in blocks of 125 ms.
constexpr Cardinal MeterBufferSize = 22050;

} // namespace

// Record and Settings are kept as references, so both must outlive the form.
TRecordControlForm::TRecordControlForm(TComponent *AOwner,
                                       IAudioRecord2 &Record,
                                       IAudioFile2 &File,
                                       TGlobalVars &Settings)
    : TForm(AOwner)
    , FRecord(Record)
    , FSettings(Settings)
{
    // The session gets the form as its view while the control pointers are still null.
    // SessionChanged writes to LabelTime and the timers, so the session must not report a change
    // before the controls and components below are built.
    FSession = std::make_unique<TRecordingSession>(Record, File, Settings, *this);
    TFormBuilder build(this);
    // Whoever opens the window places it.
    SetupDialogForm(*this,
                    {.Caption = QStringLiteral("Recording"),
                     .ClientWidth = 502,
                     .ClientHeight = 382,
                     .Border = bsSingle,
                     .Position = poDesigned});

    qsCompressedStoredSkin
        = build.Add<TqsCompressedStoredSkin>(QStringLiteral("qsCompressedStoredSkin"));
    // The skin data is loaded into the store before qsSkinData is pointed at it, and qsSkinData in
    // turn exists before the controls that are given it.
    qsCompressedStoredSkin->SetCompressedData(RecordingSkinCompressedData());
    qsSkinData = build.Add<TqsSkinData>(QStringLiteral("qsSkinData"));
    qsSkinData->SetSkinnableForm(false);
    qsSkinData->SetCompressedStoredSkin(qsCompressedStoredSkin);
    qsPngImageList = build.Add<TqsPngImageList>(QStringLiteral("qsPngImageList"));
    qsPngImageList->SetPngWidth(24);
    qsPngImageList->SetPngHeight(24);
    // The order of the glyph data becomes the order of the image list, and the buttons pick their
    // glyph by position: 0 for Record, 1 Pause, 2 Delete, 3 Timer Record, 4 Mixer and 5 Settings.
    // Reordering the data would swap the pictures without any error.
    for (const QByteArray &data : RecordingGlyphData()) {
        TMemoryStream stream;
        stream.Write(data.constData(), Integer(data.size()));
        // Writing leaves the position at the end of the stream, so it is rewound for the PNG
        // loader to read from the first byte.
        stream.SetPosition(0);
        TqsPngImage png;
        png.LoadFromStream(&stream);
        static_cast<TqsPngImageItem *>(qsPngImageList->PngImages()->Add())->SetPngImage(&png);
    }

    // Controls come before components, because BuildComponents assigns actions and handlers to the
    // buttons, lists and slider made here.
    BuildControls(build);
    BuildComponents(build);

    // The meter captures through its own wave input rather than through FRecord, so the gauges can
    // move when nothing is being recorded.
    deAudioIn = build.Add<TdeAudioIn>(QStringLiteral("deAudioIn"));
    deAudioIn->SetBufferSize(MeterBufferSize);
    TdeWaveFormat *format = deAudioIn->Format();
    format->SetFormatTag(WAVE_FORMAT_PCM);
    format->SetSamplesPerSec(44100);
    format->SetBitsPerSample(16);
    format->SetChannels(2);
    // The derived fields must agree with the ones above: 2 channels of 16 bits are 4 bytes a
    // frame, and 44100 frames a second make 176400 bytes. Changing the rate, depth or channels
    // means changing these two as well.
    format->SetBlockAlign(4);
    format->SetAvgBytesPerSec(44100 * 4);
    deAudioControlSource = build.Add<TdeAudioControlSource>(QStringLiteral("deAudioControlSource"));
    deAudioControlSource->SetAudioSource(deAudioIn);
    deAudioControlSource->OnDataChanged
        = TNotifyEvent(this, &TRecordControlForm::deAudioControlSourceDataChanged);

    OnShow = TNotifyEvent(this, &TRecordControlForm::FormShow);
    OnClose = TCloseEvent(this, &TRecordControlForm::FormClose);
    // Loading ends here: the wave input opens (and a failure leaves the constructor).
    build.Finish();
    FitSkinButtons();
}

TRecordControlForm::~TRecordControlForm()
{
    // The timers and the meter stop before the session they drive goes.
    TimerDeLevel->SetEnabled(false);
    // FSession is a member and goes before the base class releases the components the form owns.
    // With the handler cleared, the level source's DataChanged finds nothing assigned and no
    // longer reaches the gauges.
    deAudioControlSource->OnDataChanged = nullptr;
}

// Lays out the window from top to bottom, creating each container before the controls that name it
// as parent. Child coordinates are relative to that container. The sizes given to skinned buttons
// and to the check box are provisional, since FitSkinButtons sets them again at the end of the
// constructor.
void TRecordControlForm::BuildControls(TFormBuilder &build)
{
    PanelTitle = build.Add<TPanel>(QStringLiteral("PanelTitle"));
    PanelTitle->SetBounds(0, 0, 502, 44);
    PanelTitle->SetColor(0x402010);
    PanelTitle->SetBevelOuter(bvNone);
    LabelTitle = build.Add<TLabel>(QStringLiteral("LabelTitle"), PanelTitle);
    LabelTitle->SetCaption(QStringLiteral("Recording Console"));
    LabelTitle->SetBounds(14, 10, 300, 24);
    LabelTitle->SetTransparent(true);
    LabelTitle->Font()->SetColor(White);
    LabelTitle->Font()->SetSize(14);
    LabelTitle->Font()->SetStyle(TFontStyles{fsBold});

    PanelMain = build.Add<TPanel>(QStringLiteral("PanelMain"));
    // The title's 44 and this panel's 294 end at 338, leaving the last 44 of the 382 client height
    // for Keep, Discard and Help.
    PanelMain->SetBounds(0, 44, 502, 294);
    PanelMain->SetColor(RecordingPanelColor);
    PanelMain->SetBevelOuter(bvNone);

    // Bounds holds the left, top, right and bottom edges, while SetBounds wants a width and a
    // height. The clock's {12, 16, 290, 60} therefore becomes 278 wide and 44 high.
    const auto label = [&](const QString &Name,
                           TWinControl *Parent,
                           const QString &Caption,
                           TRect Bounds,
                           TColor Color = White) {
        TLabel *made = build.Add<TLabel>(Name, Parent);
        made->SetCaption(Caption);
        made->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
        made->SetTransparent(true);
        made->Font()->SetColor(Color);
        return made;
    };
    // Takes edges like the label helper: {12, 82, 99, 112} is a button of 87 by 30, the same size
    // FitSkinButtons uses as the least for the transport row. No caption is set here, as it comes
    // from the action assigned in BuildComponents.
    const auto skinButton
        = [&](const QString &Name, TWinControl *Parent, TRect Bounds, Integer Image) {
              auto *made = build.Add<TqsSkinButton>(Name, Parent);
              made->SetUseSkinSize(false);
              made->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
              made->SetImageList(qsPngImageList);
              made->SetImageIndex(Image);
              made->SetMargin(8);
              made->SetSpacing(6);
              made->SetSkinData(qsSkinData);
              return made;
          };

    GroupBoxTransport = build.Add<TGroupBox>(QStringLiteral("GroupBoxTransport"), PanelMain);
    GroupBoxTransport->SetCaption(QStringLiteral("Transport"));
    GroupBoxTransport->SetBounds(8, 4, 302, 160);
    GroupBoxTransport->Font()->SetColor(White);
    LabelTime = label(QStringLiteral("LabelTime"),
                      GroupBoxTransport,
                      QStringLiteral("00:00:00:000"),
                      TRect{12, 16, 290, 60});
    // A negative height follows the Windows font convention: 37 is the height of the characters
    // themselves, without the internal leading.
    LabelTime->Font()->SetHeight(-37);
    LabelStatusCaptain = label(QStringLiteral("LabelStatusCaptain"),
                               GroupBoxTransport,
                               QStringLiteral("Status:"),
                               TRect{14, 62, 60, 76});
    LabelLabelStatus = label(QStringLiteral("LabelLabelStatus"),
                             GroupBoxTransport,
                             QStringLiteral("[ ]"),
                             TRect{60, 62, 200, 76});
    ButtonRecord
        = skinButton(QStringLiteral("ButtonRecord"), GroupBoxTransport, TRect{12, 82, 99, 112}, 0);
    ButtonPause
        = skinButton(QStringLiteral("ButtonPause"), GroupBoxTransport, TRect{104, 82, 191, 112}, 1);
    ButtonDelete = skinButton(
        QStringLiteral("ButtonDelete"), GroupBoxTransport, TRect{196, 82, 290, 112}, 2);
    ButtonTimerRecord = skinButton(
        QStringLiteral("ButtonTimerRecord"), GroupBoxTransport, TRect{12, 118, 142, 148}, 3);
    LabelRecordingTimer = label(QStringLiteral("LabelRecordingTimer"),
                                GroupBoxTransport,
                                QStringLiteral("Recording Timer..."),
                                TRect{148, 118, 298, 132},
                                Lime);
    // ActionListUpdate shows this label while a timed start is armed, and the one below while a
    // stop-after time is armed. SessionChanged supplies the text of both.
    LabelRecordingTimer->SetVisible(false);
    LabelRecordingStops = label(QStringLiteral("LabelRecordingStops"),
                                GroupBoxTransport,
                                QStringLiteral("Recording stops after: 00:00:00"),
                                TRect{148, 134, 298, 148},
                                Lime);
    LabelRecordingStops->SetVisible(false);

    LabelDevice = label(QStringLiteral("LabelDevice"),
                        PanelMain,
                        QStringLiteral("Device:"),
                        TRect{14, 176, 64, 190});
    ComboBoxDevice = build.Add<TComboBox>(QStringLiteral("ComboBoxDevice"), PanelMain);
    // With this style the user can choose a row but not type, so ItemIndex is either a real row or
    // -1 for no choice. The device handler relies on that.
    ComboBoxDevice->SetStyle(csDropDownList);
    ComboBoxDevice->SetBounds(70, 172, 238, 21);
    LabelLineIn = label(QStringLiteral("LabelLineIn"),
                        PanelMain,
                        QStringLiteral("Line In:"),
                        TRect{14, 204, 64, 218});
    ComboBoxMixer = build.Add<TComboBox>(QStringLiteral("ComboBoxMixer"), PanelMain);
    ComboBoxMixer->SetStyle(csDropDownList);
    ComboBoxMixer->SetBounds(70, 200, 238, 21);
    ButtonMixer = skinButton(QStringLiteral("ButtonMixer"), PanelMain, TRect{10, 228, 150, 255}, 4);
    // FormShow decides whether this label is visible, by the Windows version it runs on.
    LabelAdjustInVista = label(QStringLiteral("LabelAdjustInVista"),
                               PanelMain,
                               QStringLiteral("Adjust audio source in Vista"),
                               TRect{158, 234, 308, 248});
    // Underline and hand cursor make the label look like a link; its click handler is bound in
    // BuildComponents.
    LabelAdjustInVista->Font()->SetStyle(TFontStyles{fsUnderline});
    LabelAdjustInVista->SetCursor(crHandPoint);
    CheckRecordingWithoutSilence = build.Add<TqsSkinCheckRadioBox>(
        QStringLiteral("CheckRecordingWithoutSilence"), PanelMain);
    CheckRecordingWithoutSilence->SetBounds(10, 262, 186, 25);
    CheckRecordingWithoutSilence->SetSkinDataName(QStringLiteral("checkradio"));
    CheckRecordingWithoutSilence->SetCanFocused(false);
    CheckRecordingWithoutSilence->SetCaption(QStringLiteral("Recording without silence"));
    CheckRecordingWithoutSilence->SetSkinData(qsSkinData);
    ButtonRWSSettings
        = skinButton(QStringLiteral("ButtonRWSSettings"), PanelMain, TRect{198, 260, 308, 288}, 5);

    GroupBoxInputLevel = build.Add<TGroupBox>(QStringLiteral("GroupBoxInputLevel"), PanelMain);
    GroupBoxInputLevel->SetCaption(QStringLiteral("Input Level"));
    GroupBoxInputLevel->SetBounds(318, 4, 176, 284);
    GroupBoxInputLevel->Font()->SetColor(White);
    // Both gauges share one scale with the meter's peaks. The top of the scale is also the limit
    // above which the loudness warning appears, so a full gauge and the warning go together.
    const auto gauge = [&](const QString &Name, Integer X) {
        auto *made = build.Add<TqsSkinGauge>(Name, GroupBoxInputLevel);
        made->SetBounds(X, 22, 19, 193);
        made->SetVertical(true);
        made->SetMinValue(0);
        made->SetMaxValue(GaugeMaximum);
        made->SetSkinData(qsSkinData);
        return made;
    };
    qsSkinGaugeLeft = gauge(QStringLiteral("qsSkinGaugeLeft"), 44);
    qsSkinGaugeRight = gauge(QStringLiteral("qsSkinGaugeRight"), 66);
    ImageSliderVolume
        = build.Add<TqsSkinTrackBar>(QStringLiteral("ImageSliderVolume"), GroupBoxInputLevel);
    ImageSliderVolume->SetBounds(120, 22, 18, 193);
    ImageSliderVolume->SetVertical(true);
    ImageSliderVolume->SetMinValue(0);
    // The slider works in the recorder's own volume units, 0 to 65535, and its value is passed to
    // SetLineVolume unscaled. Only the caption beside it is turned into a percentage.
    ImageSliderVolume->SetMaxValue(65535);
    ImageSliderVolume->SetJumpWhenClick(true);
    ImageSliderVolume->SetMouseSupport(true);
    ImageSliderVolume->SetDrawDefault(false);
    ImageSliderVolume->SetSkinDataName(QStringLiteral("trackbar"));
    ImageSliderVolume->SetSkinData(qsSkinData);
    // A start value only. OnChange is not bound yet, so it does not reach the recorder, and
    // SelectLine replaces it with the line's real volume when the form is shown.
    ImageSliderVolume->SetValue(50);
    LabelFull = label(QStringLiteral("LabelFull"),
                      GroupBoxInputLevel,
                      QStringLiteral("100 %"),
                      TRect{8, 22, 42, 36});
    LabelNone = label(QStringLiteral("LabelNone"),
                      GroupBoxInputLevel,
                      QStringLiteral("0 %"),
                      TRect{8, 201, 42, 215});
    // The dots stand until the first slider change, when ImageSliderVolumeChange writes the
    // percentage.
    LabelCurrent = label(QStringLiteral("LabelCurrent"),
                         GroupBoxInputLevel,
                         QStringLiteral(".. %"),
                         TRect{110, 222, 170, 236});
    LabelHigh = label(QStringLiteral("LabelHigh"),
                      GroupBoxInputLevel,
                      QStringLiteral("Volume is too high!"),
                      TRect{10, 250, 170, 264},
                      Lime);
    // TimerDeLevelTimer shows and hides this warning from the latest peaks.
    LabelHigh->SetVisible(false);

    ButtonKeep = build.Add<TButton>(QStringLiteral("ButtonKeep"));
    ButtonKeep->SetBounds(258, 348, 75, 25);
    ButtonDiscard = build.Add<TButton>(QStringLiteral("ButtonDiscard"));
    ButtonDiscard->SetBounds(338, 348, 75, 25);
    // The same result as ActionDiscardExecute sets, after that handler has told the session to
    // discard.
    ButtonDiscard->SetModalResult(mrCancel);
    ButtonHelp = build.Add<TButton>(QStringLiteral("ButtonHelp"));
    ButtonHelp->SetBounds(418, 348, 75, 25);
}

// The skinned buttons keep their designed sizes where the glyph and the caption fit; where the
// caption is wider in the font it is drawn in, the button takes the least width that shows it
// whole, and what stands beside it on its row moves along. The skin and the actions' captions are
// known only once the form is loaded.
void TRecordControlForm::FitSkinButtons()
{
    // Returns the button's right edge so that the next one can be placed from it. At the designed
    // width Record ends at 12 + 87 = 99, Pause starts at 104 and ends at 191, and Delete starts at
    // 196. If Record needed 100, it would end at 112 and Pause would start at 117.
    const auto place = [](TqsSkinButton *Button, Integer Left, Integer Top, TSize Designed) {
        const Integer width = std::max(Designed.cx, Button->LeastWidthForContent());
        Button->SetBounds(Left, Top, width, Designed.cy);
        return Left + width;
    };
    // Moves only the left edge and keeps the right one, so a label gives up width instead of
    // running out of its box. The timer label spans 148 to 298: beside a button ending at 128 it
    // stays, but beside one ending at 162 it starts at 168 and is 130 wide. The label never moves
    // left of its place, and its width stops at 0.
    const auto follow = [](TLabel *Label, Integer Left) {
        const Integer right = Label->Left() + Label->Width();
        const Integer left = std::max(Label->Left(), Left);
        Label->SetBounds(left, Label->Top(), std::max(right - left, 0), Label->Height());
    };
    constexpr TSize TransportButton{87, 30};
    constexpr Integer ButtonGap = 5;
    Integer right = place(ButtonRecord, 12, 82, TransportButton);
    right = place(ButtonPause, right + ButtonGap, 82, TransportButton);
    place(ButtonDelete, right + ButtonGap, 82, TransportButton);
    // Both labels stand beside this one button, one above the other, so both follow the same edge.
    right = place(ButtonTimerRecord, 12, 118, TSize{116, 30});
    follow(LabelRecordingTimer, right + 6);
    follow(LabelRecordingStops, right + 6);
    right = place(ButtonMixer, 10, 228, TSize{121, 27});
    follow(LabelAdjustInVista, right + 8);
    // The check box and Settings share the last row: each at its designed size unless its
    // caption needs more, Settings ending where the lists above it end.
    const Integer checkWidth = std::max(153, CheckRecordingWithoutSilence->LeastWidthForContent());
    CheckRecordingWithoutSilence->SetBounds(10, 262, checkWidth, 25);
    const Integer settingsWidth = std::max(121, ButtonRWSSettings->LeastWidthForContent());
    const Integer listsRight = ComboBoxMixer->Left() + ComboBoxMixer->Width();
    // At the designed sizes the lists end at 70 + 238 = 308, so Settings starts at 308 - 121 =
    // 187, clear of the check box, which ends at 163. If the check box needed 190, Settings would
    // start at 202 instead and end at 323, past the lists: not overlapping the check box counts
    // for more than the common right edge.
    const Integer settingsLeft = std::max(listsRight - settingsWidth, 10 + checkWidth + 2);
    ButtonRWSSettings->SetBounds(settingsLeft, 260, settingsWidth, 30);
}

// Creates the parts without a window of their own and ties them to the controls. The controls must
// exist already, and the actions must exist before the buttons are given them.
void TRecordControlForm::BuildComponents(TFormBuilder &build)
{
    ActionList = build.Add<TActionList>(QStringLiteral("ActionList"));
    // This one handler sets the state of the actions; SessionChanged also calls it directly to
    // refresh them at once.
    ActionList->OnUpdate = TActionEvent(this, &TRecordControlForm::ActionListUpdate);
    // Execute is a pointer to a member function and is bound to this form, so a command needs just
    // a name, a caption and its handler.
    const auto action = [&](const QString &Name,
                            const QString &Caption,
                            void (TRecordControlForm::*Execute)(TObject *)) {
        TAction *made = build.Add<TAction>(Name);
        made->SetActionList(ActionList);
        made->SetCaption(Caption);
        made->OnExecute = TNotifyEvent(this, Execute);
        return made;
    };
    ActionRecord = action(QStringLiteral("ActionRecord"),
                          QStringLiteral("Record"),
                          &TRecordControlForm::ActionRecordExecute);
    ActionPause = action(QStringLiteral("ActionPause"),
                         QStringLiteral("Pause"),
                         &TRecordControlForm::ActionPauseExecute);
    ActionDelete = action(QStringLiteral("ActionDelete"),
                          QStringLiteral("Delete"),
                          &TRecordControlForm::ActionDeleteExecute);
    ActionTimerRecord = action(QStringLiteral("ActionTimerRecord"),
                               QStringLiteral("Timer Record"),
                               &TRecordControlForm::ActionTimerRecordExecute);
    ActionMixer = action(QStringLiteral("ActionMixer"),
                         QStringLiteral("Windows Mixer"),
                         &TRecordControlForm::ActionMixerExecute);
    // The ampersand marks the letter that serves as the keyboard shortcut of the button.
    ActionKeep = action(QStringLiteral("ActionKeep"),
                        QStringLiteral("&Keep"),
                        &TRecordControlForm::ActionKeepExecute);
    ActionDiscard = action(QStringLiteral("ActionDiscard"),
                           QStringLiteral("&Discard"),
                           &TRecordControlForm::ActionDiscardExecute);
    ActionHelp = action(QStringLiteral("ActionHelp"),
                        QStringLiteral("&Help"),
                        &TRecordControlForm::ActionHelpExecute);
    ActionRWSSettings = action(QStringLiteral("ActionRWSSettings"),
                               QStringLiteral("Settings"),
                               &TRecordControlForm::ActionRWSSettingsExecute);
    // A button linked to an action takes its caption, enabled state and visibility from it and
    // runs it when clicked. State changes therefore belong on the action, as in ActionListUpdate,
    // and not on the button.
    ButtonRecord->SetAction(ActionRecord);
    ButtonPause->SetAction(ActionPause);
    ButtonDelete->SetAction(ActionDelete);
    ButtonTimerRecord->SetAction(ActionTimerRecord);
    ButtonMixer->SetAction(ActionMixer);
    ButtonRWSSettings->SetAction(ActionRWSSettings);
    ButtonKeep->SetAction(ActionKeep);
    ButtonDiscard->SetAction(ActionDiscard);
    ButtonHelp->SetAction(ActionHelp);

    const auto timer = [&](const QString &Name,
                           Cardinal Interval,
                           bool Enabled,
                           void (TRecordControlForm::*Tick)(TObject *)) {
        auto *made = build.Add<TTimer>(Name);
        made->SetInterval(Interval);
        made->SetEnabled(Enabled);
        made->SetOnTimer(TNotifyEvent(this, Tick));
        return made;
    };
    // These three timers start disabled and belong to the session's state: SessionChanged switches
    // each on or off to match TimerRunning. Enabling one elsewhere would last only until the next
    // session change.
    TimerTimeDisplay = timer(
        QStringLiteral("TimerTimeDisplay"), 40, false, &TRecordControlForm::TimerTimeDisplayTimer);
    TimerAutoStop = timer(
        QStringLiteral("TimerAutoStop"), 50, false, &TRecordControlForm::TimerAutoStopTimer);
    TimerAutoStart = timer(
        QStringLiteral("TimerAutoStart"), 50, false, &TRecordControlForm::TimerAutoStartTimer);
    // The decay timer runs from the start, whatever the session does, because the meter is live as
    // long as the form is.
    TimerDeLevel
        = timer(QStringLiteral("TimerDeLevel"), 5, true, &TRecordControlForm::TimerDeLevelTimer);

    ComboBoxDevice->OnChange = TNotifyEvent(this, &TRecordControlForm::ComboBoxDeviceChange);
    ComboBoxMixer->OnChange = TNotifyEvent(this, &TRecordControlForm::ComboBoxMixerChange);
    // Bound after BuildControls has set the slider's range and start value, so those settings do
    // not call ImageSliderVolumeChange, which would write a volume to the recorder.
    ImageSliderVolume->OnChange = TNotifyEvent(this, &TRecordControlForm::ImageSliderVolumeChange);
    CheckRecordingWithoutSilence->OnClick
        = TNotifyEvent(this, &TRecordControlForm::CheckRecordingWithoutSilenceClick);
    LabelAdjustInVista->OnClick = TNotifyEvent(this, &TRecordControlForm::LabelAdjustInVistaClick);
}
