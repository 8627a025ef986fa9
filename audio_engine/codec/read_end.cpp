#include "audio_engine/codec/read_end.h"

#include "audio_engine/codec/container_checks.h"
#include "audio_engine/codec/ogg_pages.h"

#include <algorithm>

void TSkippedParts::Add(int parts, Int64 frames, Int64 at)
{
    if (FirstAt < 0) {
        FirstAt = at;
    }
    Parts += parts;
    Frames += frames;
}

int MpegFramesIn(int packetBytes, int referenceBytes)
{
    if (referenceBytes <= 0) {
        return 1;
    }
    return std::max((packetBytes + referenceBytes / 2) / referenceBytes, 1);
}

TReadOutcome JudgeReadEnd(const QString &fileName,
                          const QString &extension,
                          int rawFrameBytes,
                          Integer rate,
                          bool tolerant,
                          const TReadSeen &seen,
                          const std::function<bool()> &endsInTornFrame)
{
    TReadOutcome out;
    const auto seconds = [rate](Int64 frames) {
        return QString::number(double(frames) / std::max(rate, 1), 'f', 3);
    };
    TSkippedParts skipped = seen.Skipped;
    bool torn = seen.TornEnd;
    if (!skipped.Empty() && seen.Decoded == 0) {
        out.Refusal = QStringLiteral("none of its frames can be decoded");
        return out;
    }
    // The frames left out count towards the length the header declares: the file is no shorter
    // for them.
    TContainerEnd end = CheckContainerComplete(
        fileName, extension, rawFrameBytes, seen.Decoded + skipped.Frames, rate);
    // A packet left out at the very end of a file cut short is a piece of one the cut tore: no
    // damage, and the frames it would have given are among those missing.
    if (end.CutShort && !seen.SkippedLast.Empty()) {
        skipped.Parts -= seen.SkippedLast.Parts;
        skipped.Frames -= seen.SkippedLast.Frames;
        if (skipped.Empty()) {
            skipped = {};
        }
        torn = true;
        end = CheckContainerComplete(
            fileName, extension, rawFrameBytes, seen.Decoded + skipped.Frames, rate);
    }
    const bool ogg = extension == u"ogg";
    const bool asf = extension == u"wma";
    // An Ogg file whose last bytes belong to no whole page, yet do not begin one the file breaks
    // off in (a stretch of the file copied over its end, say), is damaged there, not cut short:
    // the demuxer passed those bytes over, and what the pages before them hold is read.
    if (ogg && tolerant && !end.Problem.isEmpty() && !end.CutShort && seen.Decoded > 0) {
        out.LeftOut.append(end.Problem
                           + QStringLiteral(", and the bytes after its last whole page were left "
                                            "out"));
        end = {};
    }
    // What the damage cost, where the container declares the stream's length: what the frames
    // read lack of it (an MPEG audio header's frame count, an Ogg stream's last granule position;
    // an ASF file's duration is rounded, and its last block may be part silence, so only whole
    // blocks count there). A broken packet's own length tells only roughly what it held, and an
    // Ogg page that fails its checksum or an ASF packet whose header cannot be parsed is passed
    // over by the demuxer without a word.
    Int64 lacking = -1;
    Int64 declared = -1;
    if (!end.CutShort && !torn) {
        declared = ogg ? seen.StreamFrames : end.DeclaredFrames;
        lacking = declared > 0 ? declared - seen.Decoded : -1;
        if (asf) {
            lacking = seen.BlockFrames > 0 ? lacking / seen.BlockFrames * seen.BlockFrames : -1;
        }
    }
    if (!skipped.Empty()) {
        out.LeftOut.append(
            QStringLiteral("%1 damaged %2 were left out (%3 s of audio, the first %4 s from "
                           "the start)")
                .arg(skipped.Parts)
                .arg(seen.MpegFrames ? QStringLiteral("frame(s)") : QStringLiteral("block(s)"),
                     seconds(lacking > 0 ? lacking : skipped.Frames),
                     seconds(skipped.FirstAt)));
        // Damaged bytes can take more frames with them than the decoder was handed: the frames
        // then fall short of the length the header declares though no byte is missing, and the
        // note says what that cost.
        if (!end.Problem.isEmpty() && !end.CutShort) {
            end = {};
        }
    } else if ((ogg || asf) && end.Problem.isEmpty() && lacking > 0) {
        const QString problem
            = ogg ? QStringLiteral("its pages hold %1 s less audio than its last page declares "
                                   "(damaged pages were left out)")
                        .arg(seconds(lacking))
                  : QStringLiteral("its packets hold %1 s less audio than its header declares "
                                   "(damaged packets were left out)")
                        .arg(seconds(lacking));
        if (!tolerant) {
            out.Refusal = problem;
            return out;
        }
        out.LeftOut.append(problem);
    } else if (ogg && seen.Decoded > 0) {
        // Pages copied again after themselves, or put out of order, pass the checksums and the
        // demuxer plays them as they come: the passage they hold plays twice, and the file holds
        // more audio than its last page declares.
        const TOggPageOrder order = FindOggPagesGoingBack(fileName);
        if (order.Page > 0) {
            QString problem = QStringLiteral("its pages go back at page %1").arg(order.Page);
            if (order.GranuleBefore >= 0) {
                problem
                    += QStringLiteral(", %1 s from the start").arg(seconds(order.GranuleBefore));
            }
            problem += QStringLiteral(" (pages repeated or out of order were read as they are)");
            // The length the last page declares is the stream's only when no copied page
            // ends the file.
            if (order.EndsHighest && declared > 0 && seen.Decoded > declared) {
                problem += QStringLiteral(", and they hold %1 s more audio than its last page "
                                          "declares")
                               .arg(seconds(seen.Decoded - declared));
            }
            if (!tolerant) {
                out.Refusal = problem;
                return out;
            }
            out.LeftOut.append(problem);
        }
    }
    if (end.Problem.isEmpty() && !torn && endsInTornFrame && endsInTornFrame()) {
        torn = true;
    }
    if (end.Problem.isEmpty() && torn) {
        end.Problem = QStringLiteral("its last frame is cut off");
        end.CutShort = true;
        end.MissingFrames = -1;
    }
    if (end.Problem.isEmpty()) {
        return out;
    }
    // A file broken off before its first frame holds nothing to open.
    if (!end.CutShort || !tolerant || seen.Decoded == 0) {
        out.Refusal = end.Problem;
        out.LeftOut.clear();
        return out;
    }
    out.Missing = end.MissingFrames;
    return out;
}
