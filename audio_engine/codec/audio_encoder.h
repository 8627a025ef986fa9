#pragma once

// Encodes interleaved float frames into a file of one output format, converting rate and channels
// on the way (mono is duplicated into every channel; more channels are averaged into mono).
// The file named here is written directly; TSafeFileWriter puts it in place.

#include "audio_engine/codec/audio_tags.h"
#include "audio_engine/codec/output_format.h"

#include <QString>

#include <cstdint>
#include <memory>

/// What was really written (the profile table or the encoder may differ from the request).
struct TEncodedFacts
{
    Integer SampleRate = 0;
    Integer Channels = 0;
    Integer BitRate = 0; // bits per second; 0 for quality-driven rates
    QString Description;
};

class TAudioEncoder
{
public:
    TAudioEncoder(const QString &fileName,
                  const TOutputFormat &format,
                  const TAudioTags &tags,
                  Integer inputRate,
                  Integer inputChannels);
    ~TAudioEncoder();
    TAudioEncoder(const TAudioEncoder &) = delete;
    TAudioEncoder &operator=(const TAudioEncoder &) = delete;

    /// Encodes on every core where that gives a stream a decoder reads as one encoder's (MP3,
    /// OGG Vorbis without a bit-rate window and WMA, without a rate change;
    /// mp3_stretch_encoder.h, packet_stretch_encoder.h), from the first Write on; the input rate
    /// cannot change afterwards. True when it does. For MP3, Finish may then throw
    /// EMp3JoinError, after which the caller encodes again without it.
    bool UseAllCores();
    /// Input rate and channels of the next Write calls (the converter is rebuilt when they change).
    void SetInput(Integer rate, Integer channels);
    void Write(const float *frames, Integer count);
    /// True when the file is 16-bit PCM at the input's rate and channels, which WritePcm16 takes
    /// as it is stored.
    bool TakesPcm16() const;
    /// Writes `count` frames of 16-bit values straight into the file (only when TakesPcm16, and
    /// not mixed with Write on one encoder).
    void WritePcm16(const std::int16_t *frames, Integer count);
    /// Flushes the encoder and writes the trailer; the file is complete afterwards.
    void Finish();
    const TEncodedFacts &Facts() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

/// The FFmpeg encoder that writes the format (for WAV, the one of its bits).
const char *EncoderName(const TOutputFormat &format);

/// Removes the temporary files beside `target` that a save of it left when its process was killed
/// (".<name>.<pid>-<n>.part" of a process that no longer runs).
void RemoveAbandonedParts(const QString &target);

/// Writes a file through a temporary file in the target's folder that replaces the target only
/// when Commit succeeds; destroying the writer without Commit removes the temporary file and
/// leaves any old target untouched. The temporary file is ".<name>.<pid>-<n>.part", its name part
/// shortened where that would pass the longest name the folder takes, so that any name the folder
/// takes can be written; errors of the encoder writing it name the target.
class TSafeFileWriter
{
public:
    explicit TSafeFileWriter(const QString &target);
    ~TSafeFileWriter();
    TSafeFileWriter(const TSafeFileWriter &) = delete;
    TSafeFileWriter &operator=(const TSafeFileWriter &) = delete;
    /// The temporary file to write.
    const QString &TempName() const { return FTemp; }
    const QString &Target() const { return FTarget; }
    /// Renames the temporary file over the target; throws EAudioFileError when it cannot.
    void Commit();

private:
    QString FTarget;
    QString FTemp;
    bool FDone = false;
};
