#pragma once

// The main window's displays that follow the editor: the two status bars, the selection scroll
// bars under the waveform (which also set the selection) and the level bars during playback.

#include "platform/win/types.h"

#include <QString>

class TMainForm;

/// The rate and channel texts of the format panel.
QString StatusRateText(Integer SampleRate);
QString StatusChannelText(Integer Channels);
/// Scroll-bar position of a sample index and back (0 .. 65535 over the length, rounded half
/// to even); Length must be above 0.
Integer ScrollPositionOf(Integer Sample, Integer Length);
Integer SampleOfScrollPosition(Integer Position, Integer Length);
/// The level bar's value of a meter level.
Integer MeterBarValue(Integer Level);

class TStatusDisplay
{
public:
    explicit TStatusDisplay(TMainForm &Form);

    void ResetStatusPanels();
    void UpdateFormatPanel();
    void UpdatePositionPanels();
    /// Editor events.
    void ChangePosition();
    void ChangePlayPosition();
    void Meter(Integer LevelLeft, Integer LevelRight);
    /// Either scroll bar moved.
    void SelectionFromScrollBars();
    /// The modified panel.
    void ShowModified(bool Modified);
    /// The hint panel of the upper status bar.
    void ShowHint(const QString &Hint);

    /// Set while the position event moves the bars, and while the bars write the selection.
    bool PositionDriving = false;
    bool ScrollBarsDriving = false;

private:
    QString TimeText(Integer Sample) const;
    void SetPanel(Integer Bar, Integer Panel, const QString &Text);

    TMainForm &FForm;
};
