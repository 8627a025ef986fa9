#pragma once

// What a writer produces: container, codec and its settings, resolved from the settings calls of
// the file-format interfaces. Everything is validated here, so an encoder never starts on a
// format it would refuse half-way.

#include "vendor_audio/audio_types.h"
#include "vendor_audio/lame_encoder.h"

#include <QString>

enum class TOutputKind { Wave, Mp3, Ogg, Wma };

struct TOutputFormat
{
    TOutputKind Kind = TOutputKind::Wave;
    Integer SampleRate = 44100; // 0: the input's rate
    Integer Channels = 2;       // 0: the input's channels
    Integer Bits = 16;          // WAV: 8, 16, 24, 32
    // MP3
    Integer Kbps = 128;      // CBR / ABR rate, also WMA and OGG bit-rate mode
    bool Vbr = false;        // quality-driven variable rate
    bool Abr = false;        // average bit rate
    Integer LameQuality = 4; // encoder scale 0 best .. 9
    bool JointStereo = true;
    bool XingHeader = true;
    bool Checksum = false; // kept, not written (see lame_encoder.h)
    // OGG
    bool OggQualityMode = true;
    float OggQuality = 5.0f; // 0..10
    Integer MinKbps = 0;
    Integer MaxKbps = 0;
    // WMA
    Integer WmaProfile = 10;
};

/// Format code of IAudioEditor2::SaveAs -> kind; throws EAudioArgumentError for other codes.
TOutputKind KindFromCode(Integer code);

TOutputFormat WaveFormat(Integer sampleRate, Integer channels, Integer bits);
TOutputFormat Mp3CbrFormat(Integer sampleRate, Integer kbps, Integer channels);
/// An encoder settings object's state (preset or detailed) as an output format.
TOutputFormat Mp3EncoderFormat(const TLameEncSettings &settings);
TOutputFormat OggFormat(Integer sampleRate,
                        Integer channels,
                        Integer kbps,
                        Integer minKbps,
                        Integer maxKbps,
                        Smallint quality);
/// Profiles 36, 23, 16, 13, 11, 10, 8. Profile 36 is labelled 8 kbit/s, which the WMA encoder
/// refuses (it needs 24 kbit/s or more): it is written at 24 kbit/s, 8 kHz mono, and the file
/// information reports those real figures.
TOutputFormat WmaProfileFormat(Integer profile);

/// Whether the MP3 encoder takes this combination (MPEG-1/2/2.5 rate and bit-rate tables).
bool CanWriteMp3(Integer sampleRate, Integer kbps, Integer channels);

/// File extension a kind is normally written with (".wav", ...).
QString KindExtension(TOutputKind kind);
