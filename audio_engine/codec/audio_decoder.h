#pragma once

// Decodes any supported input file to interleaved 32-bit float frames at the file's own rate and
// channel count, streaming, so a caller never needs the whole file in memory twice.
//
// Headerless files are read with fixed assumptions:
//   .raw   16-bit signed little-endian PCM, 44100 Hz, stereo
//   .vox   Dialogic (OKI) ADPCM, 8000 Hz, mono
//   .g721  G.726 at 32 kbit/s (4-bit codes), 8000 Hz, mono
//   .g723  G.726 at 24 kbit/s (3-bit codes), 8000 Hz, mono
//   .g726  G.726 at 32 kbit/s (4-bit codes), 8000 Hz, mono
// G.726 codes are packed right-justified (first code in the low bits), as RTP carries them.
// ".cda" names an audio CD track, read as 16-bit stereo at 44100 Hz through the installed CD
// track source (files/cd_track_source.h).
//
// Damage is never passed over silently. Every reader reads what can be decoded and learns what it
// lacks: the frames of a WAV, AIFF, WMA, MPEG audio or Ogg file that is whole but for its missing
// end, with the amount missing (container_checks.h, MissingFrames); the packets around those that
// fail to decode (or, for MPEG audio, decode to values far beyond full scale), the audio of a WAV
// file whose chunk after the audio claims more than the file holds, and an Ogg or WMA stream
// whose demuxer passed over damaged pages or packets, with what was left out (LeftOut). A file
// whose header cannot be read, that holds nothing that decodes, or whose own sizes disagree
// throws EAudioFileError. A reader that asks for it (TCutShort::Refuse) gets EAudioFileError for
// any damage instead.

#include "audio_engine/codec/audio_tags.h"
#include "audio_engine/codec/read_end.h"

#include <QString>

#include <cstdint>
#include <memory>

struct TDecodedFacts
{
    Integer SampleRate = 0;
    Integer Channels = 0;
    Int64 Frames = 0;    // from the header; exact for PCM, an estimate otherwise
    Integer BitRate = 0; // bits per second of the audio stream
    Integer BitsPerSample = 0;
    QString CodecName;   // "pcm_s16le", "mp3", ...
    QString Description; // "MPEG Layer-3, 192 kbps, 44,100 Hz, Stereo"
    TAudioTags Tags;
};

/// Overrides of the headerless assumptions (tests and callers that know better).
struct TRawAssumption
{
    Integer SampleRate = 44100;
    Integer Channels = 2;
};

/// What the decoder makes of a damaged file or one cut short (whole up to where it stops before
/// the length its header declares).
enum class TCutShort {
    Refuse, // EAudioFileError at the damage, or once the end is reached
    Read,   // what can be decoded; MissingFrames and LeftOut then tell what it lacks
};

class TAudioDecoder
{
public:
    explicit TAudioDecoder(const QString &fileName,
                           TCutShort cutShort = TCutShort::Read,
                           const TRawAssumption &raw = {});
    ~TAudioDecoder();
    TAudioDecoder(const TAudioDecoder &) = delete;
    TAudioDecoder &operator=(const TAudioDecoder &) = delete;

    const TDecodedFacts &Facts() const;
    /// Reads up to `maxFrames` frames into `out`; 0 at the end of the file.
    Integer Read(float *out, Integer maxFrames);
    /// True when the file holds 16-bit PCM that ReadPcm16 hands out as it is.
    bool HoldsPcm16() const;
    /// Reads up to `maxFrames` frames of the file's own 16-bit values (only when HoldsPcm16, and
    /// not mixed with Read on one decoder); 0 at the end of the file.
    Integer ReadPcm16(std::int16_t *out, Integer maxFrames);
    /// 0..1 through the file.
    double Progress() const;
    /// Checks, for a file whose `frames` frames were decoded by other means, leaving out the
    /// `skipped` parts, what the end of Read checks: throws EAudioFileError when the file ends
    /// before its header says (unless it is cut short and the decoder reads such files).
    void CheckComplete(Int64 frames, const TSkippedParts &skipped = {});
    /// Once the end was read (Read gave 0) or CheckComplete ran: 0 for a whole file; for a file
    /// cut short, read with TCutShort::Read, the frames (per channel) it lacks, or -1 when it does
    /// not tell how many.
    Int64 MissingFrames() const;
    /// Once the end was read or CheckComplete ran, for a file read with TCutShort::Read: what of it
    /// was damaged and left out while the rest was read, in words; empty when nothing was.
    QString LeftOut() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};

/// True when the extension (with dot, any case) names a file type the decoder reads.
bool IsDecodableExtension(const QString &extension);
