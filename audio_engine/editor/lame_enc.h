/*
 * One class template implements both MP3 encoder settings interfaces by keeping a single settings
 * struct. SetPreset switches that struct to preset mode, and the setters for channels, stereo
 * mode, bitrates and VBR switch it back, so the last of these calls decides. A consumer takes a
 * copy through Settings().
 */
#pragma once

// The engine's MP3 encoder settings objects: plain state holders read by the writers when the
// object is handed over (preset mode until a detailed setter is called, see lame_encoder.h).

#include "vendor_audio/lame_encoder.h"

#include <algorithm>

template<class TBase>
class TLameEncObject : public TBase
{
public:
    void SetPreset(Smallint preset) override
    {
        // Out-of-range presets are pulled to the nearest end instead of refused: 0 becomes 1 and
        // 40 becomes 11.
        FSettings.Preset = std::clamp<Smallint>(preset, 1, 11);
        FSettings.PresetMode = true;
    }
    void SetChannels(Integer channels) override
    {
        FSettings.Channels = std::clamp(channels, 1, 2);
        FSettings.PresetMode = false;
    }
    void SetStereoMode(Integer mode) override
    {
        FSettings.StereoMode = mode;
        FSettings.PresetMode = false;
    }
    void SetMinBitrate(Integer kbps) override
    {
        // A request for 4 is stored as 8 and one for 500 as 320; the other bitrate setters use the
        // same range.
        FSettings.MinBitrate = std::clamp(kbps, 8, 320);
        FSettings.PresetMode = false;
    }
    void SetMaxBitrate(Integer kbps) override
    {
        FSettings.MaxBitrate = std::clamp(kbps, 8, 320);
        FSettings.PresetMode = false;
    }
    void SetVBRMode(Integer mode) override
    {
        FSettings.VBRMode = mode;
        FSettings.PresetMode = false;
    }
    void SetVBRQuality(Smallint quality) override
    {
        FSettings.VBRQuality = std::clamp<Smallint>(quality, 0, 9);
        FSettings.PresetMode = false;
    }
    void SetABRBitrate(Integer kbps) override
    {
        FSettings.ABRBitrate = std::clamp(kbps, 8, 320);
        FSettings.PresetMode = false;
    }
    // This switch and the checksum leave PresetMode alone, so they can be combined with a preset.
    void SetWriteXingHeader(WordBool write) override { FSettings.WriteXingHeader = write != 0; }
    void SetChecksum(WordBool checksum) override { FSettings.Checksum = checksum != 0; }
    TLameEncSettings Settings() const override { return FSettings; }

private:
    TLameEncSettings FSettings;
};

using TAudioEditor2LameEnc = TLameEncObject<IAudioEditor2LameEnc>;
using TAudioFile2LameEnc = TLameEncObject<IAudioFile2LameEnc>;
