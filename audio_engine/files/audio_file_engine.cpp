/*
 * Reads and writes audio files as interleaved float samples, and answers questions about a file's
 * length and tags. The file engine holds either a decoder or an encoder with its safe writer, and
 * opening in one direction drops the other. Format setters fill FFormat, which OpenWrite passes to
 * the encoder, so they belong before it; written samples then go through the encoder into a
 * temporary file until Close commits it. The information engine copies the facts at Open and
 * decodes the file again only when an exact length is asked for.
 */
#include "audio_engine/files/audio_file_engine.h"

#include "audio_engine/audio_limits.h"
#include "audio_engine/codec/tag_writer.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>

namespace {

// Fits a 64-bit frame count into the interface's 32-bit result: -5 gives 0, and 3000000000 gives
// 2147483647 instead of wrapping to a negative length.
Integer Saturate(Int64 v)
{
    return Integer(std::clamp<Int64>(v, 0, 0x7FFFFFFF));
}

} // namespace

TAudioFileEngine::TAudioFileEngine()
    : FFormat(WaveFormat(44100, 2, 16))
{}

TAudioFileEngine::~TAudioFileEngine() = default; // an unfinished writer leaves the old file

void TAudioFileEngine::NotOpen() const
{
    throw EAudioStateError(audio_result::NotOpen, QStringLiteral("No audio file is open."));
}

void TAudioFileEngine::OpenRead(const QString &fileName, Integer, Integer)
{
    // An unfinished write is discarded here, not committed. The old reader goes before the new
    // decoder is made, so if that throws, nothing is left open.
    FWriter.reset();
    FSafe.reset();
    FReader.reset();
    FReader = std::make_unique<TAudioDecoder>(fileName);
}

void TAudioFileEngine::OpenWrite(const QString &fileName, Integer)
{
    FReader.reset();
    FWriter.reset();
    FSafe = std::make_unique<TSafeFileWriter>(fileName);
    // The encoder is given the temporary name, never the target's, so the target stays as it is
    // until Close commits.
    FWriter = std::make_unique<TAudioEncoder>(
        FSafe->TempName(), FFormat, TAudioTags{}, FInputRate, FInputChannels);
    // Reset only here, so GetLength still reports the written count after Close.
    FWritten = 0;
}

TSampleArray TAudioFileEngine::Read(Integer count)
{
    if (!FReader) {
        NotOpen();
    }
    const Integer ch = FReader->Facts().Channels;
    // Values come in whole frames: a count that holds none would answer an empty array, which
    // the caller takes for the end of the file.
    if (count < ch) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("A read of %1 value(s) holds no whole frame of %2 channel(s).")
                .arg(count)
                .arg(ch));
    }
    // Leftover values are dropped: 7 values of a stereo file ask for 3 frames.
    const Integer frames = count / ch;
    // The array grows with what is decoded, a piece at a time: a count far beyond the file asks
    // for no more memory than the file still holds.
    constexpr Integer Piece = 1 << 16;
    const TSampleBudget budget(ch, QStringLiteral("The block read"));
    TSampleArray a = TSampleArray::Empty(ch, FReader->Facts().SampleRate);
    std::vector<float> &values = a.Values();
    Integer done = 0;
    while (done < frames) {
        const Integer want = std::min(frames - done, Piece);
        // Checked before the array grows, so an oversized request fails before its memory is
        // taken. For 100000 frames the loop checks 65536 first, then 100000.
        budget.Check(Int64(done) + want);
        values.resize(std::size_t(done + want) * std::size_t(ch));
        const Integer got
            = FReader->Read(values.data() + std::size_t(done) * std::size_t(ch), want);
        done += got;
        // Cuts the array back to what was really decoded, so a short read leaves no run of zeros
        // and the next piece follows directly. A short read does not end the loop; only a read of
        // 0 frames does.
        values.resize(std::size_t(done) * std::size_t(ch));
        if (got == 0) {
            break;
        }
    }
    return a;
}

Int64 TAudioFileEngine::GetMissingFrames()
{
    return FReader ? FReader->MissingFrames() : 0;
}

QString TAudioFileEngine::GetLeftOutDamage()
{
    return FReader ? FReader->LeftOut() : QString();
}

void TAudioFileEngine::Write(const TSampleArray &samples)
{
    if (!FWriter) {
        NotOpen();
    }
    if (samples.IsEmpty()) {
        return;
    }
    // The array's own channel count and rate take precedence; the values from SetInputFormat fill
    // in only where the array carries none.
    const Integer ch = samples.Channels() > 0 ? samples.Channels() : FInputChannels;
    const Integer rate = samples.SampleRate() > 0 ? samples.SampleRate() : FInputRate;
    // Five values with two channels are refused here, before the encoder or the frame count has
    // changed.
    if (samples.Count() % std::size_t(ch) != 0) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("The array does not hold whole frames of %1 channel(s).").arg(ch));
    }
    // Set on every call, because each array may bring a different rate or channel count.
    FWriter->SetInput(rate, ch);
    const Integer frames = Integer(samples.Count() / std::size_t(ch));
    FWriter->Write(samples.Data(), frames);
    // Counts frames as handed in, at the input's rate.
    FWritten += frames;
}

void TAudioFileEngine::Close()
{
    if (FWriter) {
        // The order matters: Finish completes the encoded data, the reset releases the temporary
        // file, and only then does Commit put it in the target's place. If Finish throws, Commit
        // is not reached, and Abandon or destruction discards the attempt.
        FWriter->Finish();
        FWriter.reset();
        FSafe->Commit();
        FSafe.reset();
    }
    FReader.reset();
}

void TAudioFileEngine::Abandon()
{
    // The encoder lets go of the temporary file before the safe writer removes it.
    FWriter.reset();
    FSafe.reset();
    FReader.reset();
}

Integer TAudioFileEngine::GetLength()
{
    // An open reader answers with the decoder's frame count; otherwise the answer is the number of
    // frames passed to Write since the last OpenWrite.
    if (FReader) {
        return Saturate(FReader->Facts().Frames);
    }
    return Saturate(FWritten);
}

Integer TAudioFileEngine::GetFileSampleRate()
{
    if (FReader) {
        return FReader->Facts().SampleRate;
    }
    // The GetFile getters describe only an open file and answer 0 when there is none, unlike
    // GetSampleRate and GetChannels, which fall back to the configured format.
    return FWriter ? FWriter->Facts().SampleRate : 0;
}

Integer TAudioFileEngine::GetFileChannels()
{
    if (FReader) {
        return FReader->Facts().Channels;
    }
    return FWriter ? FWriter->Facts().Channels : 0;
}

Integer TAudioFileEngine::GetFileBitrate()
{
    if (FReader) {
        return FReader->Facts().BitRate;
    }
    return FWriter ? FWriter->Facts().BitRate : 0;
}

Integer TAudioFileEngine::GetSampleRate()
{
    if (FReader) {
        return FReader->Facts().SampleRate;
    }
    if (FWriter) {
        return FWriter->Facts().SampleRate;
    }
    // With nothing open, this is the rate chosen for the next write, or the input rate when the
    // format names none.
    return FFormat.SampleRate > 0 ? FFormat.SampleRate : FInputRate;
}

Integer TAudioFileEngine::GetChannels()
{
    if (FReader) {
        return FReader->Facts().Channels;
    }
    if (FWriter) {
        return FWriter->Facts().Channels;
    }
    return FFormat.Channels > 0 ? FFormat.Channels : FInputChannels;
}

void TAudioFileEngine::SetWaveFormat(Integer sampleRate, Integer channels, Integer bits)
{
    FFormat = WaveFormat(sampleRate, channels, bits);
}

void TAudioFileEngine::SetFormatFromFile(const QString &fileName)
{
    const TAudioDecoder source(fileName);
    const TDecodedFacts &f = source.Facts();
    const bool pcm = f.CodecName.startsWith(u"pcm_");
    // Only PCM sources of 8, 24 or 32 bits keep their depth; everything else, compressed files
    // included, becomes 16. A 24-bit PCM file gives 24, an MP3 file gives 16.
    const Integer bits
        = pcm && (f.BitsPerSample == 8 || f.BitsPerSample == 24 || f.BitsPerSample == 32)
              ? f.BitsPerSample
              : 16;
    FFormat = WaveFormat(f.SampleRate, std::clamp(f.Channels, 1, 8), bits);
}

void TAudioFileEngine::SetMP3Format(Integer sampleRate, Integer kbps, Integer channels)
{
    FFormat = Mp3CbrFormat(sampleRate, kbps, channels);
}

void TAudioFileEngine::SetMP3Encoder(IAudioFile2LameEnc &encoder)
{
    // The settings are read once, here; later changes to the encoder object need another call.
    FFormat = Mp3EncoderFormat(encoder.Settings());
}

void TAudioFileEngine::SetOGGFormat(Integer sampleRate,
                                    Integer channels,
                                    Integer kbps,
                                    Integer minKbps,
                                    Integer maxKbps,
                                    Smallint quality)
{
    FFormat = OggFormat(sampleRate, channels, kbps, minKbps, maxKbps, quality);
}

void TAudioFileEngine::SetWMAProfile(Integer profile)
{
    FFormat = WmaProfileFormat(profile);
}

void TAudioFileEngine::SetInputFormat(Integer sampleRate, Integer channels)
{
    // Both values are checked before either is stored, so a refused call leaves the previous input
    // format whole.
    if (sampleRate < 1000 || sampleRate > 384000 || channels < 1 || channels > 8) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("The input format %1 Hz, %2 channel(s) is not supported.")
                .arg(sampleRate)
                .arg(channels));
    }
    FInputRate = sampleRate;
    FInputChannels = channels;
}

WordBool TAudioFileEngine::CanWriteMP3(Integer sampleRate, Integer kbps, Integer channels)
{
    return ToWordBool(CanWriteMp3(sampleRate, kbps, channels));
}

WordBool TAudioFileEngine::CanWriteOGG(
    Integer sampleRate, Integer channels, Integer kbps, Integer minKbps, Integer maxKbps)
{
    // A format that is rejected by an EAudioError counts as "no" for the caller; other exceptions
    // still pass through.
    try {
        return ToWordBool(CanEncode(OggFormat(sampleRate,
                                              channels,
                                              kbps,
                                              minKbps,
                                              maxKbps,
                                              kbps > 0 ? Smallint(-1) : Smallint(500)),
                                    sampleRate,
                                    channels));
    } catch (const EAudioError &) {
        return WordFalse;
    }
}

void TAudioInformationEngine::Open(const QString &fileName)
{
    // Cleared first and set last, so a decoder that throws leaves the object closed. The decoder
    // lives only for this call, which is why the file name is kept for GetLength.
    FOpen = false;
    const TAudioDecoder d(fileName);
    FFacts = d.Facts();
    FFileName = fileName;
    FExactFrames = -1;
    FOpen = true;
}

Integer TAudioInformationEngine::GetLength()
{
    if (!FOpen) {
        return 0;
    }
    // Compressed headers count the encoder's priming and padding too; callers pad documents by
    // this length, so it is counted exactly by decoding (once per opened file).
    if (FExactFrames < 0) {
        // PCM has no encoder padding, so the frame count from Open is used without decoding.
        if (FFacts.CodecName.startsWith(u"pcm_")) {
            FExactFrames = FFacts.Frames;
        } else {
            // A separate decoder runs through the whole file in pieces, so the first call can be
            // slow. For 40000 frames it adds 16384, 16384 and 7232, then stops at 0. If decoding
            // throws, FExactFrames stays -1 and the next call counts again.
            TAudioDecoder d(FFileName);
            std::vector<float> buf(std::size_t(16384) * std::size_t(FFacts.Channels));
            Int64 n = 0;
            while (Integer got = d.Read(buf.data(), 16384)) {
                n += got;
            }
            FExactFrames = n;
        }
    }
    return Saturate(FExactFrames);
}

void TAudioInformationEngine::SaveTo(const QString &fileName)
{
    if (!FOpen) {
        throw EAudioStateError(audio_result::NotOpen, QStringLiteral("No audio file is open."));
    }
    // Writes the tags remembered from the opened file into the named file, which may be a
    // different one.
    RewriteTags(fileName, FFacts.Tags);
}
