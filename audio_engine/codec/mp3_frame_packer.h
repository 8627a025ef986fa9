#pragma once

// Lays the main data of Layer III frames out again, so that frames from separate encoder runs
// follow one another in one stream that decodes exactly as each run's own frames do.
//
// A frame's main data (its scale factors and Huffman codes) need not lie in the frame itself: it
// may begin up to 511 bytes (255 for MPEG-2) before the frame's side information ends, in the
// space earlier frames left over (the bit reservoir). Where two runs meet, the first run's frames
// leave a different amount of space than the second run's frames expect, so the frames are not
// simply put together: each frame's main data is taken out of its run and placed again as early as
// the stream allows. Placed as early as possible, a run's frames never need more room than they had
// in their own run, so only the frames right after a join can fail to fit; Slack tells when a
// run's frames are safe from there on.

#include "platform/win/types.h"

#include <cstdint>
#include <deque>
#include <vector>

/// One frame of a run with its main data taken out.
struct TMp3Frame
{
    std::vector<std::uint8_t> Head; // the header, CRC and side information
    std::vector<std::uint8_t> Main; // the frame's own main data
    int Area = 0;                   // bytes of the frame after its side information
    int Begin = 0;                  // main_data_begin in its own run
    Int64 Pts = 0;
    Int64 Duration = 0;
    std::vector<std::uint8_t> Trim; // the encoder's trim of the frame, as packet side data
};

/// Takes the main data out of a run's frames (whole frames, in order, the first with nothing
/// before it). False when a frame is no Layer III frame or its main data lies outside the run.
bool SplitMp3Frames(std::vector<TMp3Frame> &frames);

class TMp3FramePacker
{
public:
    /// Free bytes before the next frame's side information ends: a frame whose main data began
    /// this far back or less in its own run fits, and so does every frame of that run after it.
    int Slack() const { return int(FTop - FEnd); }
    /// True when `frame` can be added.
    bool Fits(const TMp3Frame &frame) const;
    /// Adds `frame` (which must fit) and places its main data.
    void Add(const TMp3Frame &frame);
    /// Moves the frames nothing later can reach into (all of them when `all`) to `out`, as
    /// whole frames' bytes in order.
    void TakeReady(bool all, std::vector<TMp3Frame> &out);

private:
    struct TPending
    {
        TMp3Frame Frame;
        std::vector<std::uint8_t> Bytes; // the area as laid out
        Int64 At = 0;                    // where the area begins in the stream of areas
    };
    Int64 StartOf(const TMp3Frame &frame) const;

    std::deque<TPending> FPending;
    Int64 FTop = 0; // the end of the last frame's area
    Int64 FEnd = 0; // the end of the last frame's main data
};
