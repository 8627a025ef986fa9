/*
 * Separates Layer III main data from the frames that carry it and lays it out again as one
 * continuous reservoir. SplitMp3Frames measures and cuts out each frame's main data; the packer
 * then takes such frames through Fits, Add and TakeReady. Positions count area bytes only, as if
 * headers and side information were absent. FEnd never passes FTop as long as each added frame
 * fits, which keeps the rewritten main_data_begin from going negative.
 */
#include "audio_engine/codec/mp3_frame_packer.h"

#include <algorithm>

namespace {

/// What the header of a Layer III frame says about the side information after it.
struct TLayout
{
    bool Mpeg1 = false;
    int Channels = 0;
    int HeadBytes = 0; // header, CRC and side information
    int BeginBits = 0; // width of main_data_begin
    int FieldsAt = 0;  // bit of the side information where the first granule's fields begin
    int FieldBits = 0; // bits of one granule's fields for one channel
    int Granules = 0;
    bool Crc = false;
};

bool LayoutOf(const std::vector<std::uint8_t> &frame, TLayout &layout)
{
    // Requires the sync bits, the Layer III code and a version other than the reserved one.
    if (frame.size() < 4 || frame[0] != 0xFF || (frame[1] & 0xE0) != 0xE0
        || ((frame[1] >> 1) & 3) != 1 || ((frame[1] >> 3) & 3) == 1) {
        return false;
    }
    layout.Mpeg1 = ((frame[1] >> 3) & 3) == 3;
    layout.Crc = (frame[1] & 1) == 0;
    layout.Channels = ((frame[3] >> 6) & 3) == 3 ? 1 : 2;
    const bool mono = layout.Channels == 1;
    const int sideBytes = layout.Mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    layout.HeadBytes = 4 + (layout.Crc ? 2 : 0) + sideBytes;
    layout.BeginBits = layout.Mpeg1 ? 9 : 8;
    const int privateBits = layout.Mpeg1 ? (mono ? 5 : 3) : (mono ? 1 : 2);
    // For MPEG-1 stereo this is 9 + 3 + 8 = 20; four field blocks of 59 bits then bring it to 256
    // bits, exactly the 32 side bytes.
    layout.FieldsAt = layout.BeginBits + privateBits + (layout.Mpeg1 ? 4 * layout.Channels : 0);
    layout.FieldBits = layout.Mpeg1 ? 59 : 63;
    layout.Granules = layout.Mpeg1 ? 2 : 1;
    return int(frame.size()) >= layout.HeadBytes;
}

unsigned ReadBits(const std::uint8_t *p, int bit, int count)
{
    unsigned value = 0;
    for (int k = 0; k < count; ++k, ++bit) {
        value = (value << 1) | ((p[bit >> 3] >> (7 - (bit & 7))) & 1u);
    }
    return value;
}

void WriteBits(std::uint8_t *p, int bit, int count, unsigned value)
{
    for (int k = count - 1; k >= 0; --k, ++bit) {
        const std::uint8_t mask = std::uint8_t(0x80u >> (bit & 7));
        p[bit >> 3]
            = std::uint8_t(((value >> k) & 1u) ? (p[bit >> 3] | mask) : (p[bit >> 3] & ~mask));
    }
}

/// The frame's CRC-16 (polynomial 0x8005, start 0xFFFF) over the header's last two bytes and
/// the side information.
std::uint16_t FrameCrc(const std::vector<std::uint8_t> &head)
{
    unsigned crc = 0xFFFF;
    auto feed = [&](std::uint8_t byte) {
        for (int k = 7; k >= 0; --k) {
            const bool top = ((crc >> 15) & 1u) != ((byte >> k) & 1u);
            crc = (crc << 1) & 0xFFFF;
            if (top) {
                crc ^= 0x8005;
            }
        }
    };
    feed(head[2]);
    feed(head[3]);
    // Bytes 4 and 5 hold the CRC itself and are skipped. The head must already be cut to end with
    // its side information, or area bytes would be counted in.
    for (std::size_t k = 6; k < head.size(); ++k) {
        feed(head[k]);
    }
    return std::uint16_t(crc);
}

int MaxBegin(const TMp3Frame &frame)
{
    return ((frame.Head[1] >> 3) & 3) == 3 ? 511 : 255;
}

} // namespace

// Needs two passes, because main data can begin in earlier frames' areas and so is copied only
// once the areas are joined. On false the heads may already be cut, so the run cannot be used or
// split again.
bool SplitMp3Frames(std::vector<TMp3Frame> &frames)
{
    // The areas of the run one after another, as the decoder's reservoir sees them.
    std::vector<std::uint8_t> areas;
    std::vector<Int64> at(frames.size());
    std::vector<int> lengths(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        TMp3Frame &f = frames[i];
        TLayout layout;
        if (!LayoutOf(f.Head, layout)) {
            return false;
        }
        const std::uint8_t *side = f.Head.data() + 4 + (layout.Crc ? 2 : 0);
        f.Begin = int(ReadBits(side, 0, layout.BeginBits));
        Int64 bits = 0;
        for (int g = 0; g < layout.Granules * layout.Channels; ++g) {
            // The first 12 bits of each block give that granule and channel's main data length in
            // bits; the sum is rounded up to whole bytes.
            bits += ReadBits(side, layout.FieldsAt + g * layout.FieldBits, 12);
        }
        lengths[i] = int((bits + 7) / 8);
        at[i] = Int64(areas.size());
        areas.insert(areas.end(), f.Head.begin() + layout.HeadBytes, f.Head.end());
        f.Area = int(f.Head.size()) - layout.HeadBytes;
        f.Head.resize(std::size_t(layout.HeadBytes));
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Int64 start = at[i] - frames[i].Begin;
        // An area at 1000 with Begin 200 starts its data at 800; a start below 0 would need bytes
        // from before the run.
        if (start < 0 || start + lengths[i] > at[i] + frames[i].Area) {
            return false;
        }
        frames[i].Main.assign(areas.begin() + start, areas.begin() + start + lengths[i]);
    }
    return true;
}

Int64 TMp3FramePacker::StartOf(const TMp3Frame &frame) const
{
    // With FTop 1000 and FEnd 700, an MPEG-1 frame starts at 700, a begin of 300. With FEnd 300 it
    // starts at 489, since the field reaches back only 511, and the bytes between stay zero.
    return std::max(FEnd, FTop - MaxBegin(frame));
}

bool TMp3FramePacker::Fits(const TMp3Frame &frame) const
{
    return StartOf(frame) + Int64(frame.Main.size()) <= FTop + frame.Area;
}

void TMp3FramePacker::Add(const TMp3Frame &frame)
{
    const Int64 start = StartOf(frame);
    TPending p;
    p.Frame = frame;
    p.Frame.Main.clear();
    p.Bytes.assign(std::size_t(frame.Area), 0);
    p.At = FTop;
    // The frame's own area joins the queue before the copy, because its main data may run on into
    // it.
    FPending.push_back(std::move(p));
    // The main data over the areas of the frames it spans.
    Int64 pos = start;
    std::size_t from = 0;
    for (TPending &q : FPending) {
        const Int64 areaEnd = q.At + Int64(q.Bytes.size());
        // Areas that end at or before pos are passed over; a full one hands the rest to the next,
        // so one frame's data can span several.
        while (pos < areaEnd && from < frame.Main.size()) {
            q.Bytes[std::size_t(pos - q.At)] = frame.Main[from++];
            ++pos;
        }
    }
    TMp3Frame &placed = FPending.back().Frame;
    TLayout layout;
    LayoutOf(placed.Head, layout);
    WriteBits(
        placed.Head.data() + 4 + (layout.Crc ? 2 : 0), 0, layout.BeginBits, unsigned(FTop - start));
    // Rewriting main_data_begin changes bytes the CRC covers, so it is computed again afterwards.
    if (layout.Crc) {
        const std::uint16_t crc = FrameCrc(placed.Head);
        placed.Head[4] = std::uint8_t(crc >> 8);
        placed.Head[5] = std::uint8_t(crc & 0xFF);
    }
    FEnd = start + Int64(frame.Main.size());
    FTop += frame.Area;
}

void TMp3FramePacker::TakeReady(bool all, std::vector<TMp3Frame> &out)
{
    while (!FPending.empty()
           && (all || FPending.front().At + Int64(FPending.front().Bytes.size()) + 511 <= FTop)) {
        TPending &p = FPending.front();
        TMp3Frame f = std::move(p.Frame);
        f.Head.insert(f.Head.end(), p.Bytes.begin(), p.Bytes.end());
        out.push_back(std::move(f));
        FPending.pop_front();
    }
}
