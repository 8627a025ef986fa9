#include "audio_engine/audio_limits.h"
#include "audio_engine/codec/audio_decoder.h"
#include "audio_engine/codec/audio_encoder.h"
#include "audio_engine/codec/ffmpeg_support.h"
#include "audio_engine/codec/mp3_frames.h"
#include "audio_engine/codec/mp3_stretch_encoder.h"
#include "audio_engine/codec/sample_converter.h"
#include "audio_engine/document/mapped_wave.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/editor/block_pipeline.h"
#include "audio_engine/editor/long_operation.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>

// The editor's document: opening (decoded or mapped in place), a new document, the output
// formats, saving and closing.

namespace {

constexpr Integer ChunkFrames = TSampleBlock::MaxFrames;

} // namespace

// ---- document -------------------------------------------------------------------------------

TBlockList TAudioEditorEngine::DecodeToDocumentFormat(
    const QString &fileName, TLongOperation &op, double from, double to, TReadNote &note)
{
    // A damaged file gives what can be decoded, as when it is opened.
    TAudioDecoder dec(fileName, TCutShort::Read);
    const TDecodedFacts &f = dec.Facts();
    const Integer outRate = FOpen ? FRate : f.SampleRate;
    const Integer outCh = FOpen ? Channels() : f.Channels;
    TSampleConverter conv(f.SampleRate, f.Channels, outRate, outCh);
    const TSampleBudget budget(outCh, QStringLiteral("The decoded file"));
    TBlockBuilder builder(outCh);
    std::vector<float> buf(std::size_t(ChunkFrames) * std::size_t(f.Channels));
    std::vector<float> out;
    while (Integer got = dec.Read(buf.data(), ChunkFrames)) {
        if (conv.IsIdentity()) {
            builder.Write(buf.data(), got);
        } else {
            out.clear();
            conv.Push(buf.data(), got, out);
            builder.Write(out.data(), Int64(out.size()) / outCh);
        }
        budget.Check(builder.Frames());
        op.Report(from + (to - from) * dec.Progress());
    }
    out.clear();
    conv.Finish(out);
    builder.Write(out.data(), Int64(out.size()) / outCh);
    // What is missing is told in the document's frames.
    const Int64 missing = dec.MissingFrames();
    note.MissingFrames
        = missing > 0 ? std::max<Int64>(missing * outRate / f.SampleRate, 1) : missing;
    note.LeftOutDamage = dec.LeftOut();
    return builder.Take();
}

void TAudioEditorEngine::TellReadNote(const TReadNote &note)
{
    FMissingFrames = note.MissingFrames;
    FLeftOutDamage = note.LeftOutDamage;
}

TBlockList
TAudioEditorEngine::MapWave(const QString &fileName, TAudioDecoder &dec, TLongOperation &op)
{
    const TDecodedFacts &facts = dec.Facts();
    if (facts.CodecName != QLatin1String("pcm_s16le")) {
        return TBlockList(facts.Channels);
    }
    const std::shared_ptr<const TMappedWave> wave = TMappedWave::Open(fileName);
    // The decoder read the same header; where the two disagree the decoder is right.
    if (!wave || wave->Channels() != facts.Channels || wave->SampleRate() != facts.SampleRate
        || wave->Frames() != facts.Frames) {
        return TBlockList(facts.Channels);
    }
    const Integer ch = wave->Channels();
    TBlockList list(ch);
    // The summaries from the file's bytes read a block at a time, not from the mapping: the
    // blocks point into the mapping, whose pages are touched only where they are read later.
    // The piece comes from the general heap: from the sample memory it would open a mapping of
    // its own and leave 4 MiB of it written and kept after the open.
    std::vector<std::int16_t> piece(std::size_t(TSampleBlock::MaxFrames) * std::size_t(ch));
    for (Int64 at = 0; at < wave->Frames(); at += TSampleBlock::MaxFrames) {
        const Integer frames
            = Integer(std::min<Int64>(TSampleBlock::MaxFrames, wave->Frames() - at));
        const std::int16_t *samples = wave->Samples() + at * ch;
        std::vector<float> summary;
        TSampleBlock::Summarize(wave->ReadFrames(at, frames, piece.data()) ? piece.data() : samples,
                                frames,
                                ch,
                                summary);
        list.Append(TSampleBlock::MakePcm16View(wave, samples, frames, ch, std::move(summary)));
        op.Report(double(at + frames) / double(wave->Frames()));
    }
    dec.CheckComplete(wave->Frames());
    return list;
}

TBlockList
TAudioEditorEngine::MapMp3(const QString &fileName, TAudioDecoder &dec, TLongOperation &op)
{
    // Bigger files are decoded: the copy taken when another program writes to the file must be
    // quick (leased_file.h).
    constexpr Int64 MaxMappedBytes = Int64(1) << 30;
    const TDecodedFacts &facts = dec.Facts();
    const Integer ch = facts.Channels;
    if (facts.CodecName != QLatin1String("mp3float") && facts.CodecName != QLatin1String("mp3")) {
        return TBlockList(ch);
    }
    std::shared_ptr<const TLeasedFile> file = TLeasedFile::Open(fileName, MaxMappedBytes);
    if (!file) {
        return TBlockList(ch);
    }
    const auto frames = std::make_shared<TMp3Frames>(std::move(file));
    // The first pass summarises the samples as it decodes them and keeps none: each block takes
    // its part of the summary (a block is a whole number of buckets).
    std::vector<float> summary;
    const bool scanned
        = frames->Scan(fileName, summary, [&](double progress) { op.Report(progress); });
    constexpr Integer Bucket = TSampleBlock::SummaryFrames;
    const std::size_t pair = 2 * std::size_t(ch);
    const auto bucketsOf = [](Int64 n) { return std::size_t((n + Bucket - 1) / Bucket); };
    if (!scanned || frames->Channels() != ch || frames->SampleRate() != facts.SampleRate
        || summary.size() != bucketsOf(frames->Frames()) * pair) {
        return TBlockList(ch);
    }
    TBlockList list(ch);
    for (Int64 at = 0; at < frames->Frames(); at += TSampleBlock::MaxFrames) {
        const Integer n = Integer(std::min<Int64>(TSampleBlock::MaxFrames, frames->Frames() - at));
        const auto from = summary.begin() + std::ptrdiff_t(bucketsOf(at) * pair);
        list.Append(TSampleBlock::MakeSourceView(
            frames, at, n, std::vector<float>(from, from + std::ptrdiff_t(bucketsOf(n) * pair))));
    }
    dec.CheckComplete(frames->Frames(), frames->Skipped());
    return list;
}

void TAudioEditorEngine::Open(const QString &fileName, Integer)
{
    if (FBusy) {
        CheckEditable();
    }
    Stop();
    // What a save of this file left when the program was killed in it.
    RemoveAbandonedParts(fileName);
    TLongOperation op(*this);
    // A file cut short opens with what it holds, a damaged one with what can be decoded; the
    // host learns what it lacks from GetFileInfo().
    TAudioDecoder dec(fileName, TCutShort::Read);
    const TDecodedFacts facts = dec.Facts();
    const TSampleBudget budget(facts.Channels, QStringLiteral("The decoded file"));
    TBlockList mapped = MapWave(fileName, dec, op);
    if (mapped.Empty()) {
        mapped = MapMp3(fileName, dec, op);
    }
    if (!mapped.Empty()) {
        ResetDocument(std::move(mapped), facts.SampleRate);
        FTags = facts.Tags;
        FDescription = facts.Description;
        FFileName = fileName;
        TellReadNote({dec.MissingFrames(), dec.LeftOut()});
        return;
    }
    TBlockBuilder builder(facts.Channels);
    // Decoded straight into the blocks, a cache-sized piece at a time so the builder summarises
    // each piece while it is hot; progress (which asks the file its size) once per block. 16-bit
    // PCM stays 16-bit until it is changed (document/sample_block.h).
    const bool pcm16 = dec.HoldsPcm16();
    for (Int64 pieces = 0;; ++pieces) {
        Integer room = TBlockBuilder::PieceFrames;
        Integer got = 0;
        if (pcm16) {
            std::int16_t *space = builder.SpacePcm16(room);
            got = dec.ReadPcm16(space, room);
            builder.CommitPcm16(got);
        } else {
            float *space = builder.Space(room);
            got = dec.Read(space, room);
            builder.Commit(got);
        }
        if (got == 0) {
            break;
        }
        if (pieces % (ChunkFrames / TBlockBuilder::PieceFrames) == 0) {
            budget.Check(builder.Frames());
            op.Report(dec.Progress());
        }
    }
    ResetDocument(builder.Take(), facts.SampleRate);
    FTags = facts.Tags;
    FDescription = facts.Description;
    FFileName = fileName;
    TellReadNote({dec.MissingFrames(), dec.LeftOut()});
}

void TAudioEditorEngine::NewDocument(Integer sampleRate, Integer channels)
{
    if (FBusy) {
        CheckEditable();
    }
    if (sampleRate < 1000 || sampleRate > 384000 || channels < 1 || channels > 8) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("A document of %1 Hz and %2 channel(s) cannot be made.")
                .arg(sampleRate)
                .arg(channels));
    }
    Stop();
    ResetDocument(TBlockList(channels), sampleRate);
    FTags = {};
    FFileName.clear();
    TellReadNote({});
    FDescription = QStringLiteral("New, ") + RateText(sampleRate) + QStringLiteral(", ")
                   + ChannelText(channels);
}

TOutputFormat TAudioEditorEngine::OutputFormatFor(TOutputKind kind) const
{
    if (const auto &f = FFormats[int(kind)]) {
        return *f;
    }
    switch (kind) {
    case TOutputKind::Wave:
        return WaveFormat(FRate, Channels(), 16);
    case TOutputKind::Mp3: {
        TOutputFormat f = Mp3CbrFormat(44100, 128, 2);
        f.SampleRate = 0; // the document's rate where MP3 has it
        f.Channels = std::min(Channels(), 2);
        return f;
    }
    case TOutputKind::Ogg:
        return OggFormat(FRate, std::min(Channels(), 2), 0, 0, 0, 500);
    case TOutputKind::Wma:
        return WmaProfileFormat(10);
    }
    return WaveFormat(FRate, Channels(), 16);
}

void TAudioEditorEngine::SetOutputFormat(TOutputKind kind, const TOutputFormat &format)
{
    FFormats[int(kind)] = format;
}

void TAudioEditorEngine::SaveAs(const QString &fileName, WordBool selectionOnly, Integer formatCode)
{
    CheckEditable();
    const TOutputFormat format = OutputFormatFor(KindFromCode(formatCode));
    const Int64 first = selectionOnly ? FSelStart : 0;
    const Int64 last = selectionOnly ? FSelEnd : Length();
    TLongOperation op(*this);
    TSafeFileWriter safe(fileName);
    TEncodedFacts facts;
    const auto encode = [&](bool allCores) {
        TAudioEncoder enc(safe.TempName(), format, FTags, FRate, Channels());
        if (allCores) {
            enc.UseAllCores();
        }
        const double total = double(std::max<Int64>(last - first, 1));
        Int64 done = 0;
        if (enc.TakesPcm16()) {
            // 16-bit WAV: 16-bit blocks go to the file as they are, the rest converted once, on
            // every core ahead of the file.
            VisitPcm16InOrder(
                FAudio,
                first,
                last,
                [&](const std::int16_t *p, Integer frames) { enc.WritePcm16(p, frames); },
                [&](double share) { op.Report(share); });
        } else {
            FAudio.Visit(first, last, [&](const float *p, Integer frames) {
                enc.Write(p, frames);
                done += frames;
                op.Report(done / total);
            });
        }
        enc.Finish();
        facts = enc.Facts();
    };
    try {
        try {
            encode(true);
        } catch (const EMp3JoinError &) {
            encode(false); // the stretches would not join: one encoder writes the file again
        }
    } catch (const EAudioFileError &e) {
        // The user asked for the file, not for its temporary neighbour: name the file.
        throw EAudioFileError(e.Code(),
                              QString(e.Message()).replace(safe.TempName(), safe.Target()));
    }
    safe.Commit();
    if (!selectionOnly) {
        FFileName = fileName;
        FDescription = facts.Description;
        TellReadNote({});
    }
}

void TAudioEditorEngine::Close()
{
    if (FBusy) {
        CheckEditable();
    }
    Stop();
    ResetDocument(TBlockList(2), 44100);
    FOpen = false;
    FTags = {};
    FDescription.clear();
    FFileName.clear();
    TellReadNote({});
}
