/*
 * Declares a streaming engine that reads or writes one file at a time, and an information engine
 * that remembers the facts and tags of a file it has opened. The streaming engine owns its
 * decoder, encoder and safe writer through unique pointers, and which of them is set decides what
 * the getters answer and whether Read or Write is allowed.
 */
#pragma once

// IAudioFile2 and IAudioInformation2 over the codecs. Both read damaged files as the editor does
// (codec/audio_decoder.h). A writer writes through a temporary file beside its target that
// replaces the target at Close; a writer abandoned (Abandon, or destroyed without Close) removes
// the temporary file and leaves any old file untouched.

#include "audio_engine/codec/audio_decoder.h"
#include "audio_engine/codec/audio_encoder.h"
#include "vendor_audio/audio_processing.h"

#include <memory>

class TAudioFileEngine : public IAudioFile2
{
public:
    TAudioFileEngine();
    ~TAudioFileEngine() override;

    void OpenRead(const QString &fileName, Integer flags1, Integer flags2) override;
    void OpenWrite(const QString &fileName, Integer mode) override;
    TSampleArray Read(Integer count) override;
    Int64 GetMissingFrames() override;
    QString GetLeftOutDamage() override;
    void Write(const TSampleArray &samples) override;
    void Close() override;
    void Abandon() override;
    Integer GetLength() override;
    Integer GetFileSampleRate() override;
    Integer GetFileChannels() override;
    Integer GetFileBitrate() override;
    Integer GetSampleRate() override;
    Integer GetChannels() override;
    void SetWaveFormat(Integer sampleRate, Integer channels, Integer bits) override;
    void SetFormatFromFile(const QString &fileName) override;
    void SetMP3Format(Integer sampleRate, Integer kbps, Integer channels) override;
    void SetMP3Encoder(IAudioFile2LameEnc &encoder) override;
    void SetOGGFormat(Integer sampleRate,
                      Integer channels,
                      Integer kbps,
                      Integer minKbps,
                      Integer maxKbps,
                      Smallint quality) override;
    void SetWMAProfile(Integer profile) override;
    void SetInputFormat(Integer sampleRate, Integer channels) override;
    WordBool CanWriteMP3(Integer sampleRate, Integer kbps, Integer channels) override;
    WordBool CanWriteOGG(Integer sampleRate,
                         Integer channels,
                         Integer kbps,
                         Integer minKbps,
                         Integer maxKbps) override;
    void SetOptionFlag(WordBool flag) override { FOptionFlag = flag != 0; }

private:
    // Never returns, so callers can use their reader or writer directly after the null check that
    // leads here.
    [[noreturn]] void NotOpen() const;
    std::unique_ptr<TAudioDecoder> FReader;
    // Declared before FWriter on purpose: members are destroyed in reverse order, so the encoder
    // releases the temporary file before the safe writer removes it.
    std::unique_ptr<TSafeFileWriter> FSafe;
    std::unique_ptr<TAudioEncoder> FWriter;
    // Applies to the next OpenWrite and outlives Close, so several files can be written with one
    // setting.
    TOutputFormat FFormat;
    // Describes samples that arrive without a rate or channel count of their own; it is separate
    // from the output format in FFormat.
    Integer FInputRate = 44100;
    Integer FInputChannels = 2;
    Int64 FWritten = 0;
    bool FOptionFlag = false;
};

class TAudioInformationEngine : public IAudioInformation2
{
public:
    void Open(const QString &fileName) override;
    Integer GetLength() override;
    void SaveTo(const QString &fileName) override;
    void SetOptionFlag(WordBool flag) override { FOptionFlag = flag != 0; }
    const TDecodedFacts &Facts() const { return FFacts; }

private:
    bool FOpen = false;
    TDecodedFacts FFacts;
    QString FFileName;
    // -1 means not counted yet. GetLength fills it on first use and Open resets it, so a count
    // never carries over to another file.
    Int64 FExactFrames = -1;
    bool FOptionFlag = false;
};
