#pragma once

// The output format of one batch file: either the stored format the user chose (through the
// shared format routines), or the source's own format judged by its extension. The extension is
// compared exactly with the lower-case texts, so "x.WAV" goes the way of unknown extensions: the
// stored MP3 settings and ".mp3".
//
// Two things may change the layout the writer is declared with: a one-channel source with
// commands becomes two channels (its blocks come out of the commands as stereo), and the
// sample-rate row asks for its rate and channels. WAV is then written at 16 bits; MP3 and OGG at
// the source's bit rate (128 kbit/s for a stored format) when the encoder accepts it.

#include "audio_io/batch/batch_components.h"

#include <QString>

struct TBatchOutputLayout
{
    Integer SampleRate = 0; // 0: keep the chosen format's
    Integer Channels = 0;
    bool IsSet() const { return SampleRate > 0 || Channels > 0; }
};

struct TBatchFormatChoice
{
    bool UseSourceFormat = true;
    /// 0 WAV, 1 MP3, 2 OGG, 3 WMA; any other index sets no format and writes ".mp3".
    Integer FormatIndex = 1;
    TBatchOutputLayout Layout;
};

/// Configures Writer for Source (opened in Reader) and returns the output extension.
QString ChooseOutputFormat(const QString &Source,
                           IAudioFile2 &Reader,
                           IAudioFile2 &Writer,
                           IAudioFile2LameEnc &Encoder,
                           const TBatchFormatSetup &Setup,
                           const TBatchFormatChoice &Choice);

/// The WMA profile for a source bit rate in bit/s (36, 23, 16, 13, 11, 10 or 8).
Integer WmaProfileForBitrate(Integer BitsPerSecond);
