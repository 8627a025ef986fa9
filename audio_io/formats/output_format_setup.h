#pragma once

// The stored output-format choices (the "Output..." settings of TGlobalVars) turned into the audio
// components' format calls. Every place that writes audio shares these: saving the document and
// exporting a region configure the editor's file format; the batch converter configures its file
// writer. Both sides issue the same calls in the same order.
//
// The routines read the settings only; they never write them. Stored indexes outside their tables
// are not rejected: the index tables give their fallbacks, and an out-of-range preset (MP3, OGG,
// WMA) configures nothing, so the component keeps the format it had. A failing component call
// throws (EAudioError) and is not caught here: the caller's save, export or batch step ends with it.

#include "program/settings/global_vars.h"
#include "vendor_audio/audio_editor.h"
#include "vendor_audio/audio_processing.h"
#include "vendor_audio/lame_encoder.h"

#include <QString>

/// The four save formats, in the order of their stored index ("ExportFormat",
/// "BatchFileFormatIndex" and the batch converter's format list).
enum class TSaveFormat : Integer {
    Wav = 0,
    Mp3 = 1,
    Ogg = 2,
    Wma = 3,
};

inline constexpr Integer OutputFormatCount = 4;

/// The format code IAudioEditor2::SaveAs takes: WAV 1, MP3 2, OGG 6, WMA 11.
Integer OutputFormatSaveCode(TSaveFormat Format);

/// The extension of a format, with its dot and in lower case (".wav", ".mp3", ".ogg", ".wma").
QString OutputFormatExtension(TSaveFormat Format);

/// The format of an extension (dot included, any letter case); false when it is none of the four.
bool OutputFormatFromExtension(const QString &Ext, TSaveFormat &Format);

/// The format of a stored index 0..3; false outside.
bool OutputFormatFromIndex(Integer Index, TSaveFormat &Format);

// Index tables: stored index -> value, with the fallback for an index outside the table.

inline constexpr Integer WavRateCount = 10;
inline constexpr Integer OggRateCount = 7;

/// 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, 96000 Hz; else 44100.
Integer WavRateFromIndex(Integer Index);
/// 8, 16, 24, 32 bits; else 16.
Integer BitsFromIndex(Integer Index);
/// WAV and OGG channel modes: 1 -> 1 channel, anything else -> 2.
Integer ChannelsFromMode(Integer Mode);
/// MP3 channel modes (Stereo, Joint Stereo, Dual Channels, Mono): 3 -> 1 channel, else 2.
Integer Mp3Channels(Integer Mode);
/// 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 kbit/s; else 192.
Integer Mp3CbrKbps(Integer Index);
/// The constant and average bit rates share one table.
Integer Mp3AbrKbps(Integer Index);
/// The MP3 table without 320: 32 .. 256 kbit/s; else 192.
Integer Mp3VbrMinKbps(Integer Index);
/// The MP3 table without 32: 40 .. 320 kbit/s; else 192.
Integer Mp3VbrMaxKbps(Integer Index);
/// 64, 96, 128, 160, 192, 256, 350 kbit/s; else 192.
Integer OggAbrKbps(Integer Index);

// Setup of the editor's file format before IAudioEditor2::SaveAs (the routine of every format is
// SetupOutputFormat below; the MP3 one configures the main window's encoder settings object and
// hands it to the file format).

void SetupWmaOutputFormat(const TGlobalVars &Vars, IAudioEditor2FileFormat &Format);

// Setup of a file writer (the batch converter's) before IAudioFile2::OpenWrite.

void SetupWmaOutputFormat(const TGlobalVars &Vars, IAudioFile2 &Writer);

/// The routine of one format (the encoder is used for MP3 only).
void SetupOutputFormat(const TGlobalVars &Vars,
                       TSaveFormat Format,
                       IAudioEditor2FileFormat &Target,
                       IAudioEditor2LameEnc &Encoder);
void SetupOutputFormat(const TGlobalVars &Vars,
                       TSaveFormat Format,
                       IAudioFile2 &Writer,
                       IAudioFile2LameEnc &Encoder);
