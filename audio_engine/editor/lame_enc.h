#pragma once

// The engine's MP3 encoder settings objects: plain state holders read by the writers when the
// object is handed over (preset mode until a detailed setter is called, see lame_encoder.h).

#include "vendor_audio/lame_encoder.h"

#include <algorithm>

template<class Base>
class TLameEncObject : public Base
{
public:
    void SetPreset(Smallint v) override
    {
        FS.Preset = std::clamp<Smallint>(v, 1, 11), FS.PresetMode = true;
    }
    void SetChannels(Integer v) override
    {
        FS.Channels = std::clamp(v, 1, 2), FS.PresetMode = false;
    }
    void SetStereoMode(Integer v) override { FS.StereoMode = v, FS.PresetMode = false; }
    void SetMinBitrate(Integer v) override
    {
        FS.MinBitrate = std::clamp(v, 8, 320), FS.PresetMode = false;
    }
    void SetMaxBitrate(Integer v) override
    {
        FS.MaxBitrate = std::clamp(v, 8, 320), FS.PresetMode = false;
    }
    void SetVBRMode(Integer v) override { FS.VBRMode = v, FS.PresetMode = false; }
    void SetVBRQuality(Smallint v) override
    {
        FS.VBRQuality = std::clamp<Smallint>(v, 0, 9), FS.PresetMode = false;
    }
    void SetABRBitrate(Integer v) override
    {
        FS.ABRBitrate = std::clamp(v, 8, 320), FS.PresetMode = false;
    }
    void SetWriteXingHeader(WordBool v) override { FS.WriteXingHeader = v != 0; }
    void SetChecksum(WordBool v) override { FS.Checksum = v != 0; }
    TLameEncSettings Settings() const override { return FS; }

private:
    TLameEncSettings FS;
};

using TAudioEditor2LameEnc = TLameEncObject<IAudioEditor2LameEnc>;
using TAudioFile2LameEnc = TLameEncObject<IAudioFile2LameEnc>;
