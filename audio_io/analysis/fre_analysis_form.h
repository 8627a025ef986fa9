#pragma once

// The "Frequency Analysis" window: the spectrum display with its view and size choices, and the
// frequency (or sample offset) and level under the pointer. It lives from program start to end;
// the main window shows and hides it and feeds it blocks of the document's samples.

#include "platform/fw/forms/forms.h"
#include "vendor_audio/audio_devices.h"

#include <functional>

class IAudioEditor2;
class TBevel;
class TComboBox;
class TControl;
class TLabel;

/// The spectrum display: its control (placed in the window) and its interface.
struct TAnalysisDisplay
{
    TControl *Control = nullptr;
    IAudioVisualization2 *Display = nullptr;
};

/// Makes the display owned by Owner.
using TAnalysisDisplayFactory = std::function<TAnalysisDisplay(TComponent *Owner)>;

class TFreAnalysisForm
    : public TForm
    , private IAudioVisualization2Events
{
    FW_CLASS(TFreAnalysisForm, TForm)

public:
    TFreAnalysisForm(TComponent *AOwner, const TAnalysisDisplayFactory &MakeDisplay);

    TControl *AudioVisualizationControl = nullptr;
    IAudioVisualization2 *AudioVisualization = nullptr;
    TBevel *BevelLine = nullptr;
    TLabel *LabelFreqTitle = nullptr;
    TLabel *LabelFreq = nullptr;
    TLabel *LabelValueTitle = nullptr;
    TLabel *LabelValue = nullptr;
    TLabel *LabelType = nullptr;
    TComboBox *ComboBoxViewType = nullptr;
    TLabel *LabelFFTSize = nullptr;
    TComboBox *ComboBoxFFTSize = nullptr;

    /// Feeds the display from the document at the current position (the main window's).
    std::function<void()> OnFeed;

    void FormCreate(TObject *Sender);
    void FormShow(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void ComboBoxFFTSizeClick(TObject *Sender);
    void ComboBoxViewTypeClick(TObject *Sender);
    void AudioVisualizationMouseMove(Integer X, Integer Y, Integer XValue, Integer YValue);

private:
    void ApplyView();
    void OnMouseMove(Integer x, Integer y, Integer xValue, Integer yValue) override
    {
        AudioVisualizationMouseMove(x, y, xValue, yValue);
    }
};

/// Hands the window a block of the document at the selection start (or the cursor): 2 x the
/// display's WindowArraySize frames. Nothing is fetched while the window is hidden.
void FeedFrequencyAnalysis(TFreAnalysisForm &Form, IAudioEditor2 &Editor);
