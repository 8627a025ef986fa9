/*
 * Builds the spectrum window, keeps its display in step with the two combo boxes, and carries
 * samples from an editor to that display. The constructor makes the controls and wires the events;
 * showing the window or picking another view or size goes through ApplyView, which sets up the
 * display and then asks for samples through OnFeed. FeedFrequencyAnalysis reads the array size
 * back from the display, so the size has to be set before samples are fetched. GlobalVars carries
 * the window bounds from FormClose to FormCreate.
 */
#include "audio_io/analysis/fre_analysis_form.h"

#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "program/forms/dialog_controls.h"
#include "program/settings/global_vars.h"
#include "vendor_audio/audio_editor.h"

#include <array>

namespace {

// Rows of ComboBoxFFTSize in order: the row number is the index here, and the range check in
// ApplyView repeats the count of 3.
constexpr std::array<Integer, 3> FFTSizes = {256, 1024, 4096};
constexpr Integer InitialSizeRow = 1;
// The row of "Analog" in ComboBoxViewType; while it is shown, the position under the pointer is
// labelled "smpl" instead of "hz".
constexpr Integer TimeView = 0;

} // namespace

TFreAnalysisForm::TFreAnalysisForm(TComponent *AOwner, const TAnalysisDisplayFactory &MakeDisplay)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    // Whoever opens the window places it.
    SetupDialogForm(*this,
                    {.Caption = QStringLiteral("Frequency Analysis"),
                     .ClientWidth = 542,
                     .ClientHeight = 273,
                     .Border = bsSingle,
                     .Style = fsStayOnTop,
                     .Position = poDesigned});

    // An empty factory leaves both pointers null, and the window then works without a display; the
    // control and the interface are checked separately wherever they are used.
    if (MakeDisplay) {
        const TAnalysisDisplay display = MakeDisplay(this);
        AudioVisualizationControl = display.Control;
        AudioVisualization = display.Display;
    }
    if (AudioVisualizationControl != nullptr) {
        AudioVisualizationControl->SetParent(this);
        AudioVisualizationControl->SetBounds(0, 0, 542, 238);
    }
    BevelLine = build.Add<TBevel>(QStringLiteral("BevelLine"));
    BevelLine->SetBounds(0, 239, 542, 2);
    BevelLine->SetShape(bsTopLine);

    auto label = [&](const char *name, const char *caption, Integer left, Integer width) {
        TLabel *made = build.Add<TLabel>(QString::fromLatin1(name));
        made->SetCaption(QString::fromLatin1(caption));
        // The captions change while the window is open, so a fixed box keeps each label from
        // growing into its neighbour.
        made->SetAutoSize(false);
        made->SetBounds(left, 250, width, 14);
        return made;
    };
    LabelFreqTitle = label("LabelFreqTitle", "Freq:", 8, 28);
    LabelFreq = label("LabelFreq", "0 Hz", 38, 70);
    LabelValueTitle = label("LabelValueTitle", "Value:", 112, 32);
    LabelValue = label("LabelValue", "0 dB", 146, 60);
    LabelType = label("LabelType", "Type:", 214, 30);
    LabelFFTSize = label("LabelFFTSize", "FFT Size:", 390, 48);

    ComboBoxViewType = build.Add<TComboBox>(QStringLiteral("ComboBoxViewType"));
    ComboBoxViewType->SetStyle(csDropDownList);
    ComboBoxViewType->SetBounds(246, 246, 130, 21);
    // The row number goes to SetVisType as it is, so the order of these names must match the
    // display's view numbers.
    for (const char *view : {"Analog", "Linear", "Normal", "Fire", "Glass", "Kryptonite"}) {
        ComboBoxViewType->Items()->Add(QString::fromLatin1(view));
    }
    ComboBoxViewType->SetItemIndex(0);
    ComboBoxFFTSize = build.Add<TComboBox>(QStringLiteral("ComboBoxFFTSize"));
    ComboBoxFFTSize->SetStyle(csDropDownList);
    ComboBoxFFTSize->SetBounds(440, 246, 94, 21);
    for (Integer size : FFTSizes) {
        ComboBoxFFTSize->Items()->Add(QString::number(size));
    }
    ComboBoxFFTSize->SetItemIndex(InitialSizeRow);
    // Attached after the initial rows are set, so filling the boxes cannot run ApplyView during
    // construction.
    ComboBoxViewType->OnClick = TNotifyEvent(this, &TFreAnalysisForm::ComboBoxViewTypeClick);
    ComboBoxFFTSize->OnClick = TNotifyEvent(this, &TFreAnalysisForm::ComboBoxFFTSizeClick);

    OnCreate = TNotifyEvent(this, &TFreAnalysisForm::FormCreate);
    OnShow = TNotifyEvent(this, &TFreAnalysisForm::FormShow);
    OnClose = TCloseEvent(this, &TFreAnalysisForm::FormClose);
    build.Finish();
}

void TFreAnalysisForm::FormCreate(TObject *)
{
    // With a stored width or height of zero or less nothing is restored, and the constructor's
    // size stays.
    if (GlobalVars.FreAnalysisFormWidth > 0 && GlobalVars.FreAnalysisFormHeight > 0) {
        SetBounds(GlobalVars.FreAnalysisFormLeft,
                  GlobalVars.FreAnalysisFormTop,
                  GlobalVars.FreAnalysisFormWidth,
                  GlobalVars.FreAnalysisFormHeight);
    }
    if (AudioVisualization != nullptr) {
        TAudioFont font;
        font.Name = QStringLiteral("Tahoma");
        font.Size = 7;
        AudioVisualization->SetFont(font);
        AudioVisualization->SetEvents(this);
    }
}

void TFreAnalysisForm::FormShow(TObject *)
{
    ApplyView();
}

void TFreAnalysisForm::ApplyView()
{
    // Without a display the settings are skipped, but OnFeed below is still called.
    if (AudioVisualization != nullptr) {
        AudioVisualization->SetVisType(std::max<Integer>(ComboBoxViewType->ItemIndex(), 0));
        AudioVisualization->SetWindowFFTType(0);
        // With no row selected ItemIndex is negative: the view falls back to row 0 and the size to
        // InitialSizeRow, which is 1024.
        const Integer row = ComboBoxFFTSize->ItemIndex();
        AudioVisualization->SetWindowArraySize(
            FFTSizes[static_cast<std::size_t>(row >= 0 && row < 3 ? row : InitialSizeRow)]);
    }
    if (OnFeed) {
        OnFeed();
    }
}

void TFreAnalysisForm::ComboBoxFFTSizeClick(TObject *)
{
    ApplyView();
}

void TFreAnalysisForm::ComboBoxViewTypeClick(TObject *)
{
    ApplyView();
}

void TFreAnalysisForm::AudioVisualizationMouseMove(Integer, Integer, Integer XValue, Integer YValue)
{
    LabelValue->SetCaption(QStringLiteral("%1 dB").arg(YValue));
    // Asks the display, not the combo box, so the unit fits the view that produced XValue.
    const bool timeView
        = AudioVisualization != nullptr && AudioVisualization->GetVisType() == TimeView;
    LabelFreq->SetCaption(
        (timeView ? QStringLiteral("%1 smpl") : QStringLiteral("%1 hz")).arg(XValue));
}

void TFreAnalysisForm::FormClose(TObject *, TCloseAction &)
{
    LabelFreq->SetCaption(QStringLiteral("%1 hz").arg(0));
    LabelValue->SetCaption(QStringLiteral("%1 dB").arg(0));
    GlobalVars.FreAnalysisFormLeft = Left();
    GlobalVars.FreAnalysisFormTop = Top();
    GlobalVars.FreAnalysisFormWidth = Width();
    GlobalVars.FreAnalysisFormHeight = Height();
}

void FeedFrequencyAnalysis(TFreAnalysisForm &Form, IAudioEditor2 &Editor)
{
    if (!Form.Visible() || Form.AudioVisualization == nullptr) {
        return;
    }
    // Twice the array size is requested, for example 2048 for a size of 1024.
    const Integer size = Form.AudioVisualization->GetWindowArraySize();
    Form.AudioVisualization->SetArray(Editor.GetSamples(2 * size));
}
