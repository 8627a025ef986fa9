/*
 * Turns editor state into panel texts, scroll-bar positions and level-bar values, and turns
 * scroll-bar positions back into a selection. Position events flow from the editor to the bars,
 * and bar movements flow from the bars to the editor, so two flags mark which side is driving and
 * keep the one from answering the other. Times pass through the editor's own sample conversion
 * before they are formatted.
 */
#include "app/main_form/status_display.h"

#include "app/main_form/main_form.h"
#include "audio_engine/display/amp_bar.h"
#include "audio_io/documents/sample_rate_lists.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/ranges.h"
#include "program/shared/time_format.h"
#include "ui/bars/statusbar/status_bar.h"
#include "vendor_audio/audio_editor.h"

#include <cmath>

namespace {

// Must match the maximum that BuildLayout gives both scroll bars.
constexpr Integer ScrollRange = 65535;

/// Rounds half to even, as the bars' positions and the samples they stand for are rounded.
Integer RoundHalfEven(double Value)
{
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<Integer>(std::nearbyint(Value));
}

} // namespace

QString StatusRateText(Integer SampleRate)
{
    // The rates a document is made at; a file of another rate shows none.
    if (!IsNewFileRate(SampleRate)) {
        return QStringLiteral("No Frequency Info");
    }
    return GroupedRate(SampleRate) + QStringLiteral(" Hz");
}

QString StatusChannelText(Integer Channels)
{
    switch (Channels) {
    case 1:
        return QStringLiteral("Mono");
    case 2:
        return QStringLiteral("Stereo");
    default:
        return QStringLiteral("No Channels Info");
    }
}

Integer ScrollPositionOf(Integer Sample, Integer Length)
{
    // The cast comes before the division, which would otherwise drop the fraction. Sample 500 of
    // 1000 gives 32767.5, rounded to the even 32768.
    return RoundHalfEven(static_cast<double>(Sample) / Length * ScrollRange);
}

Integer SampleOfScrollPosition(Integer Position, Integer Length)
{
    // Position 32768 of length 1000 gives 500.008, so 500. In a long document one step spans many
    // samples, 100 at a length of 6553500, so a sample sent to a bar and back may return changed.
    return RoundHalfEven(Length * (static_cast<double>(Position) / ScrollRange));
}

Integer MeterBarValue(Integer Level)
{
    // Levels up to 67 show as 0, and each level above adds 4: 70 gives 12, 100 gives 132.
    return std::max(Level - 67, 0) * 4;
}

TStatusDisplay::TStatusDisplay(TMainForm &Form)
    : FForm(Form)
{}

void TStatusDisplay::SetPanel(Integer Bar, Integer Panel, const QString &Text)
{
    // Bar 1 is the upper bar; any other number selects the lower one. Panel must be an index that
    // BuildStatusBars created.
    TqxStatusBar *bar = Bar == 1 ? FForm.qxStatusBar1 : FForm.qxStatusBar2;
    bar->Panels()->GetItem(Panel)->SetText(Text);
}

QString TStatusDisplay::TimeText(Integer Sample) const
{
    Integer ms = 0;
    FForm.Editor().GetPosition().SamplesToMilliseconds(Sample, ms);
    return FormatMs(ms);
}

void TStatusDisplay::ResetStatusPanels()
{
    SetPanel(1, 0, QStringLiteral("Channel"));
    SetPanel(1, 1, QStringLiteral("Length"));
    SetPanel(1, 2, QStringLiteral("View Start"));
    SetPanel(1, 3, QStringLiteral("View End"));
    SetPanel(1, 4, QString());
    SetPanel(2, 0, QStringLiteral("Modified"));
    SetPanel(2, 1, QStringLiteral("Select Start"));
    SetPanel(2, 2, QStringLiteral("Select End"));
    SetPanel(2, 3, QStringLiteral("Format Description"));
}

void TStatusDisplay::UpdateFormatPanel()
{
    IAudioEditor2FileInfo &info = FForm.Editor().GetFileInfo();
    const QString channels = StatusChannelText(info.GetChannels());
    const QString rate = StatusRateText(info.GetSampleRate());
    // The channel text appears twice, alone on the upper bar and after "Current: " on the lower
    // one.
    SetPanel(1, 0, channels);
    SetPanel(2,
             3,
             QStringLiteral("Original: ") + info.GetFormatDescription() + QStringLiteral(" ")
                 + QStringLiteral("Current: ") + channels + QStringLiteral(",") + rate);
}

void TStatusDisplay::UpdatePositionPanels()
{
    IAudioEditor2Position &position = FForm.Editor().GetPosition();
    SetPanel(1, 2, QStringLiteral("View Start: ") + TimeText(position.GetViewStart()));
    SetPanel(1, 3, QStringLiteral("View End: ") + TimeText(position.GetViewEnd()));
    SetPanel(2, 1, QStringLiteral("Select Start: ") + TimeText(position.GetSelectionStart()));
    SetPanel(2, 2, QStringLiteral("Select End: ") + TimeText(position.GetSelectionEnd()));
    SetPanel(1, 1, TimeText(position.GetLength()));
}

void TStatusDisplay::ChangePosition()
{
    {
        // Setting a bar's position can call SelectionFromScrollBars, which returns at once while
        // this flag is set. Without it the rounded positions would overwrite the exact selection.
        TFlagScope driving(PositionDriving);
        UpdatePositionPanels();
        // While the user drags a bar, the panels still follow but the bars are left where the user
        // put them.
        if (!ScrollBarsDriving) {
            IAudioEditor2Position &position = FForm.Editor().GetPosition();
            const Integer length = position.GetLength();
            // An empty document has no scale to place the bars on, and the conversion would divide
            // by zero.
            if (length != 0) {
                FForm.ScrollBarStart->SetPosition(
                    ScrollPositionOf(position.GetSelectionStart(), length));
                FForm.ScrollBarEnd->SetPosition(
                    ScrollPositionOf(position.GetSelectionEnd(), length));
            }
        }
    }
    FForm.FeedFrequencyAnalysis();
}

void TStatusDisplay::ChangePlayPosition()
{
    // Playback borrows the "Select End" panel for the running cursor time, without a label; the
    // next UpdatePositionPanels puts the labelled selection end back.
    SetPanel(2, 2, TimeText(FForm.Editor().GetPosition().GetCursor()));
    FForm.FeedFrequencyAnalysis();
}

void TStatusDisplay::Meter(Integer LevelLeft, Integer LevelRight)
{
    FForm.RightBar->SetValue(MeterBarValue(LevelRight));
    FForm.LeftBar->SetValue(MeterBarValue(LevelLeft));
}

void TStatusDisplay::SelectionFromScrollBars()
{
    if (PositionDriving) {
        return;
    }
    // Held while the selection is written, so that position events raised by these calls do not
    // move the bars.
    TFlagScope driving(ScrollBarsDriving);
    IAudioEditor2Position &position = FForm.Editor().GetPosition();
    const Integer length = position.GetLength();
    const Integer a = SampleOfScrollPosition(FForm.ScrollBarStart->Position(), length);
    const Integer b = SampleOfScrollPosition(FForm.ScrollBarEnd->Position(), length);
    position.SetSelectionMode(true);
    // The bars may cross: with Start at 40000 and End at 10000, the smaller sample still becomes
    // the selection start.
    position.SetSelectionStart(std::min(a, b));
    position.SetSelectionEnd(std::max(a, b));
}

void TStatusDisplay::ShowModified(bool Modified)
{
    SetPanel(2, 0, Modified ? QStringLiteral("Modified") : QStringLiteral("Original"));
}

void TStatusDisplay::ShowHint(const QString &Hint)
{
    SetPanel(1, 4, Hint);
}
