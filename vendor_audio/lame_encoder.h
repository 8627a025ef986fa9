#pragma once

// The MP3 encoder settings objects. The program configures one and hands it to the editor's file
// format (`IAudioEditor2FileFormat::SetMP3Encoder`) or to a file writer
// (`IAudioFile2::SetMP3Encoder`); the writer reads the object's state at that moment. The object
// keeps its state between setups.
//
// Meanings (all values are clamped, never rejected):
// - `SetPreset` 1..11 selects a complete setting, named after the quality labels the program shows:
//     1 16 kbit/s mono 8 kHz, 2 24 kbit/s mono 11.025 kHz, 3 32 kbit/s mono 22.05 kHz,
//     4 96 kbit/s joint stereo 24 kHz, 5 64 kbit/s mono 44.1 kHz, 6 112, 7 128, 8 160 kbit/s joint
//     stereo 44.1 kHz, 9 192, 10 256, 11 320 kbit/s stereo 44.1 kHz (all constant bit rate).
//   Setting a preset puts the object in preset mode; any of the detailed setters below puts it
//   back in detailed mode, so the last kind of setup wins.
// - `SetChannels` 1 or 2; `SetStereoMode` 1 stereo, 2 joint stereo, 4 dual channels (written as
//   plain stereo: the encoder library offers no dual-channel mode).
// - `SetVBRMode` 0 quality-driven variable bit rate, 4 average bit rate (`SetABRBitrate` kbit/s).
//   `SetVBRQuality` 0..9 where 9 is the best quality (the encoder's own scale is the reverse).
//   `SetMinBitrate`/`SetMaxBitrate` in kbit/s bound the variable rate where the encoder honours
//   them.
// - `SetWriteXingHeader` writes the header that carries the frame count (exact length and seeking).
// - `SetChecksum` is kept but frames are written without checksums: the encoder library we use
//   offers no error-protection switch. The file information reports it as "no CRC".

#include "vendor_audio/audio_types.h"

/// The state an encoder settings object holds (read by the writers).
struct TLameEncSettings
{
    bool PresetMode = true;
    Smallint Preset = 7;
    Integer Channels = 2;
    Integer StereoMode = 2;
    Integer MinBitrate = 32;
    Integer MaxBitrate = 320;
    Integer VBRMode = 0;
    Smallint VBRQuality = 5;
    Integer ABRBitrate = 128;
    bool WriteXingHeader = true;
    bool Checksum = false;
    friend bool operator==(const TLameEncSettings &, const TLameEncSettings &) = default;
};

/// The setters shared by both encoder settings objects.
class IAudioLameEncoder
{
public:
    virtual ~IAudioLameEncoder() = default;
    virtual void SetPreset(Smallint preset) = 0;
    virtual void SetChannels(Integer channels) = 0;
    virtual void SetStereoMode(Integer mode) = 0;
    virtual void SetMinBitrate(Integer kbps) = 0;
    virtual void SetMaxBitrate(Integer kbps) = 0;
    virtual void SetVBRMode(Integer mode) = 0;
    virtual void SetVBRQuality(Smallint quality) = 0;
    virtual void SetABRBitrate(Integer kbps) = 0;
    virtual void SetWriteXingHeader(WordBool write) = 0;
    virtual void SetChecksum(WordBool checksum) = 0;
    /// The state the writer encodes with.
    virtual TLameEncSettings Settings() const = 0;
};

/// The editor's encoder settings object (`TAudioEditor2LameEnc`).
class IAudioEditor2LameEnc : public IAudioLameEncoder
{};

/// The file writer's encoder settings object (`TAudioFile2LameEnc`).
class IAudioFile2LameEnc : public IAudioLameEncoder
{};
