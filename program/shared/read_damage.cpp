/*
 * Composes the message from up to three paragraphs separated by blank lines: what was left out,
 * what is missing at the end, and what was done with the rest. The first two are collected in a
 * list, so either may be absent without leaving a gap between the others.
 */
#include "program/shared/read_damage.h"

#include "platform/win/arithmetic.h"
#include "program/shared/time_format.h"

#include <QStringList>

#include <algorithm>

QString ReadDamageText(const QString &FileName,
                       const TReadDamage &Damage,
                       Int64 HeldFrames,
                       Integer SampleRate,
                       const QString &Done)
{
    // The status bar's own rule, so that the note and the status bar give one length.
    const auto timeText
        = [SampleRate](Int64 Frames) { return FormatMs(FramesToMs(Frames, SampleRate)); };
    QStringList problems;
    if (!Damage.LeftOut.isEmpty()) {
        // Both texts go in with one arg call, so a "%2" inside the file name is not taken for a
        // placeholder.
        problems.append(
            QStringLiteral("The file \"%1\" is damaged: %2.").arg(FileName, Damage.LeftOut));
    }
    // Tests for non-zero because a negative count is a shortage too, of unknown size.
    if (Damage.MissingFrames != 0) {
        const QString lacking
            = Damage.MissingFrames > 0
                  ? QStringLiteral("%1 (%2 samples) of the length its header declares are missing")
                        .arg(timeText(Damage.MissingFrames))
                        .arg(Damage.MissingFrames)
                  : QStringLiteral("it ends before its audio stream does, and how much is "
                                   "missing cannot be told");
        problems.append(QStringLiteral("The file \"%1\" is cut short: %2.").arg(FileName, lacking));
    }
    const QString rest
        = HeldFrames >= 0
              ? QStringLiteral("What it holds, %1, has been %2.").arg(timeText(HeldFrames), Done)
              : QStringLiteral("What it holds has been %1.").arg(Done);
    return problems.join(QStringLiteral("\r\n\r\n")) + QStringLiteral("\r\n\r\n") + rest;
}
