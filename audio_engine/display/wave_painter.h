#pragma once

// Paints the waveform area of the editor display: one lane per channel with its background,
// the selection band, the centre line and the waveform, then the markers, the cursor and the
// play position over every lane. The waveform comes from the document's summaries, one min/max
// run per pixel column (joined to the column before so steep edges stay connected), or, once
// fewer samples than columns are in view, from the samples themselves drawn as connected points.

#include "audio_engine/display/display_colors.h"
#include "audio_engine/display/pixel_view.h"
#include "audio_engine/display/wave_summary.h"

#include <array>
#include <cstdint>
#include <vector>

struct TWaveMarker
{
    Int64 Start = 0;
    Int64 Length = 0;
    bool Region = false;
};

/// What one picture of the display shows.
struct TWaveScene
{
    Int64 ViewStart = 0;
    Int64 ViewEnd = 0;
    Int64 SelStart = 0;
    Int64 SelEnd = 0;
    Int64 Cursor = 0;
    bool Playing = false; // the cursor is the play position
    double Range = 1.0;   // amplitude at a lane's edge (1 = full scale)
    std::array<TColor, 17> Colors = display_color::Defaults;
    std::vector<bool> Shown; // per channel; channels past the end are shown
    std::vector<TWaveMarker> Markers;

    TColor Color(Integer slot) const { return Colors[std::size_t(slot - 1)]; }
    bool ChannelShown(Integer channel) const
    {
        return std::size_t(channel) >= Shown.size() || Shown[std::size_t(channel)];
    }
};

namespace wave_geometry {
/// The lane of channel `channel` of `channels` inside `area`.
TRect Lane(const TRect &area, Integer channels, Integer channel);
/// Column of a frame in an area `width` pixels wide showing viewStart..viewEnd (may lie
/// outside 0..width-1).
Integer ColumnOf(Int64 frame, Int64 viewStart, Int64 viewEnd, Integer width);
/// The frame at column x (x may lie outside the area; not clamped to the document).
Int64 FrameAt(Integer x, Int64 viewStart, Int64 viewEnd, Integer width);
/// y of a value in a lane whose half height shows up to `range`, kept inside the lane.
Integer ValueY(double value, const TRect &lane, double range);
} // namespace wave_geometry

class TWavePainter
{
public:
    /// Lanes with their background, selection band, centre line and waveform.
    void PaintWave(TPixelView &view,
                   const TRect &area,
                   const TWaveScene &scene,
                   const TWaveSummary &summary);
    /// Markers, cursor and play position over every lane (after the wave or spectral picture).
    void PaintOverlay(TPixelView &view, const TRect &area, const TWaveScene &scene) const;

private:
    void PaintColumns(TPixelView &view,
                      const TRect &area,
                      const TWaveScene &scene,
                      const TWaveSummary &summary);
    void PaintPoints(TPixelView &view,
                     const TRect &area,
                     const TWaveScene &scene,
                     const TWaveSummary &summary);

    /// The extent of every column of one view of one summary's audio.
    struct TColumns
    {
        const TWaveSummary *Summary = nullptr;
        quint64 Revision = 0;
        Int64 ViewStart = 0;
        Int64 ViewEnd = 0;
        Integer Width = 0;
        Integer Count = 0;            // columns that show frames
        std::vector<TMinMax> Extents; // Count x channels
        std::uint64_t Used = 0;
    };
    /// The columns of the scene's view, computed or, for one of the views painted last, kept: a
    /// repaint of an unchanged view (an exposure, the cursor moving while playing, a zoom back
    /// out) draws them again without reading the summaries, whose cost grows with the frames a
    /// column covers.
    const TColumns &ColumnsFor(const TWaveScene &scene, const TWaveSummary &summary, Integer width);

    std::array<TColumns, 2> FColumns;
    std::uint64_t FUses = 0;
    std::vector<TMinMax> FExtent;
    std::vector<float> FSamples;
};
