/*
 * Paints a scene in two passes: PaintWave fills the lanes and draws the waveform, and PaintOverlay
 * puts the markers and the cursor on top, so it has to run second. The functions in wave_geometry
 * turn frames into columns and values into rows; a column may lie outside the area, so the callers
 * clip or skip it. PaintWave hands the waveform to PaintColumns or PaintPoints, depending on how
 * many frames are in view. The extents PaintColumns draws come from ColumnsFor, which keeps them
 * in the painter between calls.
 */
#include "audio_engine/display/wave_painter.h"

#include <algorithm>
#include <cmath>

namespace wave_geometry {

// Both edges come from the same formula, so one lane's bottom is the next lane's top and rounding
// loses no row. A height of 100 with 3 channels gives 0 to 33, 33 to 66 and 66 to 100, bottoms
// exclusive.
TRect Lane(const TRect &area, Integer channels, Integer channel)
{
    channels = std::max(channels, 1);
    const Integer h = area.Height();
    return TRect{area.Left,
                 area.Top + h * channel / channels,
                 area.Right,
                 area.Top + h * (channel + 1) / channels};
}

Integer ColumnOf(Int64 frame, Int64 viewStart, Int64 viewEnd, Integer width)
{
    // An empty or reversed view counts as one frame, which keeps the division defined.
    const Int64 span = std::max<Int64>(viewEnd - viewStart, 1);
    const Int64 d = frame - viewStart;
    // Floor division, so frames left of the view land left of column 0.
    const Int64 num = d * width;
    Int64 q = num / span;
    // Integer division rounds towards zero, so a negative quotient with a remainder goes down by
    // one. With 1000 frames over 100 columns, frame -5 gives -500 / 1000 = 0, then -1.
    if (num % span != 0 && num < 0) {
        --q;
    }
    // A frame far from the view is held at 2^30 columns either way, so narrowing to Integer cannot
    // wrap it back into view.
    return Integer(std::clamp<Int64>(q, -(Int64(1) << 30), Int64(1) << 30));
}

// Rounds down, so ColumnOf does not always undo it: with 1000 frames over 300 columns, column 1
// starts at frame 3, but ColumnOf puts frame 3 in column 900 / 1000 = 0.
Int64 FrameAt(Integer x, Int64 viewStart, Int64 viewEnd, Integer width)
{
    const Int64 span = std::max<Int64>(viewEnd - viewStart, 1);
    if (width <= 0) {
        return viewStart;
    }
    const Int64 num = Int64(x) * span;
    Int64 q = num / width;
    if (num % width != 0 && num < 0) {
        --q;
    }
    return viewStart + q;
}

// Higher values get smaller rows. In a lane from 0 to 100 with range 1, the value 1 gives row 0,
// the value 0 gives 50, and -1 gives 100, clamped to 99 because Bottom is exclusive. The range
// must be above zero.
Integer ValueY(double value, const TRect &lane, double range)
{
    // In an empty lane Bottom - 1 lies above Top, and std::clamp does not allow an upper bound
    // below the lower one.
    if (lane.Height() <= 0) {
        return lane.Top;
    }
    const double half = lane.Height() / 2.0;
    const double centre = lane.Top + half;
    const double y = centre - value / range * half;
    return Integer(std::clamp(std::lround(y), long(lane.Top), long(lane.Bottom - 1)));
}

} // namespace wave_geometry

using namespace wave_geometry;

namespace {

/// A colour dimmed for a channel that is switched off.
TPixel Dimmed(TPixel wave, TPixel back)
{
    return MixPixels(wave, back, 80);
}

} // namespace

// Each lane is built from back to front, and the waveform is drawn after the loop, so no
// background or selection fill can cover it.
void TWavePainter::PaintWave(TPixelView &view,
                             const TRect &area,
                             const TWaveScene &scene,
                             const TWaveSummary &summary)
{
    const Integer channels = std::max(summary.Channels(), 1);
    const Integer width = area.Width();
    // Clamped so that the band ends at the area's edges. A selection wholly outside the view gives
    // selA equal to selB and draws no band.
    const Integer selA
        = std::clamp(ColumnOf(scene.SelStart, scene.ViewStart, scene.ViewEnd, width), 0, width);
    const Integer selB
        = std::clamp(ColumnOf(scene.SelEnd, scene.ViewStart, scene.ViewEnd, width), 0, width);
    for (Integer c = 0; c < channels; ++c) {
        const TRect lane = Lane(area, channels, c);
        const bool shown = scene.ChannelShown(c);
        const TPixel back
            = PixelOf(scene.Color(shown ? display_color::Background : display_color::DisabledBack));
        view.Fill(lane, back);
        if (scene.SelEnd > scene.SelStart && selB > selA) {
            view.Fill(TRect{area.Left + selA, lane.Top, area.Left + selB, lane.Bottom},
                      PixelOf(scene.Color(display_color::SelectionBack)));
        } else if (scene.SelEnd > scene.SelStart) {
            // A selection narrower than a column still shows as one column.
            const Integer x = ColumnOf(scene.SelStart, scene.ViewStart, scene.ViewEnd, width);
            // Tests the unclamped column: a selection scrolled off to the left has selA = selB = 0
            // as well, and would otherwise show up in column 0.
            if (x >= 0 && x < width) {
                view.VLine(area.Left + x,
                           lane.Top,
                           lane.Bottom - 1,
                           PixelOf(scene.Color(display_color::SelectionBack)));
            }
        }
        view.HLine(area.Left,
                   area.Right - 1,
                   ValueY(0.0, lane, scene.Range),
                   PixelOf(scene.Color(display_color::CentreLine)));
        if (c > 0) {
            view.HLine(area.Left,
                       area.Right - 1,
                       lane.Top,
                       PixelOf(scene.Color(display_color::ChannelSeparator)));
        }
    }
    // The lanes are already painted, so a document without frames still shows its background and
    // centre lines.
    if (summary.Frames() == 0 || width <= 0) {
        return;
    }
    // With at least one frame per column, FrameAt gives each column a stretch of its own. 500
    // frames over 800 columns are drawn as points, 800 frames as columns.
    if (scene.ViewEnd - scene.ViewStart < width) {
        PaintPoints(view, area, scene, summary);
    } else {
        PaintColumns(view, area, scene, summary);
    }
}

void TWavePainter::PaintColumns(TPixelView &view,
                                const TRect &area,
                                const TWaveScene &scene,
                                const TWaveSummary &summary)
{
    const Integer channels = std::max(summary.Channels(), 1);
    const Integer width = area.Width();
    // Left unclamped here, since these are compared with x and never used as positions to draw at.
    const Integer selA = ColumnOf(scene.SelStart, scene.ViewStart, scene.ViewEnd, width);
    const Integer selB = ColumnOf(scene.SelEnd, scene.ViewStart, scene.ViewEnd, width);
    std::vector<TRect> lanes;
    std::vector<TPixel> wave, selected;
    for (Integer c = 0; c < channels; ++c) {
        lanes.push_back(Lane(area, channels, c));
        TPixel w = PixelOf(scene.Color(display_color::Wave));
        TPixel s = PixelOf(scene.Color(display_color::SelectedWave));
        if (!scene.ChannelShown(c)) {
            w = Dimmed(w, PixelOf(scene.Color(display_color::DisabledBack)));
            s = Dimmed(s, PixelOf(scene.Color(display_color::SelectionBack)));
        }
        wave.push_back(w);
        selected.push_back(s);
    }
    // Refers to a slot inside FColumns that the next call of ColumnsFor may overwrite; nothing in
    // the loop below calls it.
    const TColumns &columns = ColumnsFor(scene, summary, width);
    const std::size_t ch = std::size_t(channels);
    // Count is below the width when the document ends before the view does, and the columns after
    // it keep their bare background.
    for (Integer x = 0; x < columns.Count; ++x) {
        // The same one-column minimum as in PaintWave, so the selected colour covers the same
        // columns as the band.
        const bool inSelection
            = scene.SelEnd > scene.SelStart && x >= selA && x < std::max(selB, selA + 1);
        for (Integer c = 0; c < channels; ++c) {
            // A copy, because the widening below must not reach the kept extents, which the next
            // column and later repaints read.
            TMinMax m = columns.Extents[std::size_t(x) * ch + std::size_t(c)];
            if (x > 0) {
                // Join the column to the one before, as a line from its last value would.
                const TMinMax &p = columns.Extents[std::size_t(x - 1) * ch + std::size_t(c)];
                // If the column before spans -0.2 to 0.1 and this one 0.4 to 0.6, Min drops to 0.1
                // and the bar touches its neighbour. Columns that already overlap stay as they
                // are.
                m.Min = std::min(m.Min, p.Max);
                m.Max = std::max(m.Max, p.Min);
            }
            const TRect &lane = lanes[std::size_t(c)];
            view.VLine(area.Left + x,
                       ValueY(m.Max, lane, scene.Range),
                       ValueY(m.Min, lane, scene.Range),
                       inSelection ? selected[std::size_t(c)] : wave[std::size_t(c)]);
        }
    }
}

// The revision in the key stands for the audio, channel count included. Range and colours are not
// part of it, as they are applied while drawing, so changing them reuses the kept extents.
const TWavePainter::TColumns &
TWavePainter::ColumnsFor(const TWaveScene &scene, const TWaveSummary &summary, Integer width)
{
    for (TColumns &kept : FColumns) {
        if (kept.Summary == &summary && kept.Revision == summary.Revision()
            && kept.ViewStart == scene.ViewStart && kept.ViewEnd == scene.ViewEnd
            && kept.Width == width) {
            kept.Used = ++FUses;
            return kept;
        }
    }
    // Replaces the slot used longest ago. A slot not filled yet has Used 0 and goes first, since
    // FUses is raised before it is stored.
    TColumns &columns
        = *std::min_element(FColumns.begin(),
                            FColumns.end(),
                            [](const TColumns &x, const TColumns &y) { return x.Used < y.Used; });
    const std::size_t ch = std::size_t(std::max(summary.Channels(), 1));
    columns.Summary = &summary;
    columns.Revision = summary.Revision();
    columns.ViewStart = scene.ViewStart;
    columns.ViewEnd = scene.ViewEnd;
    columns.Width = width;
    columns.Count = 0;
    // Resizing does not clear old pairs, so only the first Count columns hold values of this view.
    columns.Extents.resize(std::size_t(std::max(width, 0)) * ch);
    for (Integer x = 0; x < width; ++x) {
        const Int64 a = FrameAt(x, scene.ViewStart, scene.ViewEnd, width);
        const Int64 b = FrameAt(x + 1, scene.ViewStart, scene.ViewEnd, width);
        // Later columns start no earlier than this one, so none of them can show a frame either.
        if (a >= summary.Frames()) {
            break;
        }
        // The stretch is at least one frame long, since an empty one would come back as zeros and
        // draw a false dip to the centre line.
        summary.Extent(a, std::max(b, a + 1), FExtent);
        std::copy_n(
            FExtent.begin(), ch, columns.Extents.begin() + std::ptrdiff_t(std::size_t(x) * ch));
        columns.Count = x + 1;
    }
    columns.Used = ++FUses;
    return columns;
}

// Draws each channel as a line from sample to sample, working out columns in floating point
// because a frame is wider than a pixel here. Each segment takes the colour of the sample it ends
// at.
void TWavePainter::PaintPoints(TPixelView &view,
                               const TRect &area,
                               const TWaveScene &scene,
                               const TWaveSummary &summary)
{
    const Integer channels = std::max(summary.Channels(), 1);
    const Integer width = area.Width();
    const Int64 span = std::max<Int64>(scene.ViewEnd - scene.ViewStart, 1);
    // One sample either side, so the lines run on to the edges.
    const Int64 first = std::max<Int64>(scene.ViewStart - 1, 0);
    // One past the view, but not past the document. If the view starts well after the end, count
    // turns negative and nothing is drawn.
    const Int64 last = std::min<Int64>(scene.ViewEnd + 1, summary.Frames());
    const Int64 count = last - first;
    if (count <= 0) {
        return;
    }
    FSamples.resize(std::size_t(count * channels));
    summary.Read(first, count, FSamples.data());
    const double pixelsPerFrame = double(width) / double(span);
    // The half puts a sample in the middle of its frame's width: at 8 pixels per frame the view's
    // first frame lands at 4 and the next at 12. The floor keeps the frame before the view at -4.
    const auto xOf = [&](Int64 frame) {
        return area.Left
               + Integer(std::floor((double(frame - scene.ViewStart) + 0.5) * pixelsPerFrame));
    };
    // Each dot is 3 pixels wide, so from 8 pixels per frame on neighbouring dots stay apart.
    const bool dots = pixelsPerFrame >= 8.0;
    for (Integer c = 0; c < channels; ++c) {
        const TRect lane = Lane(area, channels, c);
        Integer px = 0, py = 0;
        for (Int64 i = 0; i < count; ++i) {
            const Int64 frame = first + i;
            const bool sel = frame >= scene.SelStart && frame < scene.SelEnd;
            TPixel color
                = PixelOf(scene.Color(sel ? display_color::SelectedWave : display_color::Wave));
            if (!scene.ChannelShown(c)) {
                color = Dimmed(color,
                               PixelOf(scene.Color(sel ? display_color::SelectionBack
                                                       : display_color::DisabledBack)));
            }
            const Integer x = xOf(frame);
            const Integer y = ValueY(FSamples[std::size_t(i * channels + c)], lane, scene.Range);
            if (i > 0) {
                // Keep the line inside the area: clip its ends to the columns shown.
                const Integer x0 = std::clamp(px, area.Left - 1, area.Right);
                const Integer x1 = std::clamp(x, area.Left - 1, area.Right);
                // The clamp allows one column beyond each edge, so a segment wholly to the left
                // ends at Left - 1 and one wholly to the right starts at Right; both are skipped.
                if (x1 >= area.Left && x0 < area.Right) {
                    // Moves the cut ends along the slope, so clipping does not tilt the line. With
                    // Left 0, a segment from (-4, 10) to (4, 26) is cut at column -1: t0 = 3 / 8
                    // and y0 = 16. A vertical segment has no width to divide by and keeps both
                    // ends.
                    const double t0 = px == x ? 0.0 : double(x0 - px) / double(x - px);
                    const double t1 = px == x ? 1.0 : double(x1 - px) / double(x - px);
                    const Integer y0 = Integer(std::lround(py + (y - py) * t0));
                    const Integer y1 = Integer(std::lround(py + (y - py) * t1));
                    view.Line(std::max(x0, area.Left), y0, std::min(x1, area.Right - 1), y1, color);
                }
            }
            // A dot reaches one pixel to each side, so those at the outermost columns are left out
            // rather than spill over the area.
            if (dots && x >= area.Left + 1 && x < area.Right - 1) {
                view.Fill(
                    TRect{x - 1, std::max(y - 1, lane.Top), x + 2, std::min(y + 2, lane.Bottom)},
                    color);
            }
            px = x;
            py = y;
        }
    }
}

// Later lines cover earlier ones: markers are drawn in list order and the cursor last, so it stays
// visible on top of a marker at the same frame.
void TWavePainter::PaintOverlay(TPixelView &view, const TRect &area, const TWaveScene &scene) const
{
    const Integer width = area.Width();
    const auto column
        = [&](Int64 frame) { return ColumnOf(frame, scene.ViewStart, scene.ViewEnd, width); };
    const auto line = [&](Int64 frame, Integer slot) {
        Integer x = column(frame);
        if (frame == scene.ViewEnd && x == width) {
            x = width - 1; // the document's end is drawn on the last column
        }
        // A line outside the view is skipped, not clamped, so it does not stick to the edge.
        if (x >= 0 && x < width) {
            view.VLine(area.Left + x, area.Top, area.Bottom - 1, PixelOf(scene.Color(slot)));
        }
    };
    for (const TWaveMarker &m : scene.Markers) {
        if (m.Region) {
            const TPixel p = PixelOf(scene.Color(display_color::Region));
            const Integer a = std::clamp(column(m.Start), 0, width);
            const Integer b = std::clamp(column(m.Start + m.Length), 0, width);
            view.Fill(TRect{area.Left + a, area.Top, area.Left + std::max(b, a + 1), area.Top + 3},
                      p);
            line(m.Start, display_color::Region);
            line(m.Start + m.Length, display_color::Region);
        } else {
            line(m.Start, display_color::Bookmark);
        }
    }
    line(scene.Cursor, scene.Playing ? display_color::PlayPosition : display_color::Cursor);
}
