#pragma once

// What the user is told of a file that was read though it is damaged or cut short: what of it
// was left out, how much is missing at its end, and what was done with the rest. Open, Insert
// File, Mix File and the batch converter say it alike.

#include "platform/win/types.h"

#include <QString>

/// What a reader of the audio engine said of a file once it had read it: the frames (per channel)
/// missing at its end (negative when the file does not tell how many, 0 when none are), and what
/// was damaged and left out, in words (empty when nothing was).
struct TReadDamage
{
    Int64 MissingFrames = 0;
    QString LeftOut;

    bool Any() const { return MissingFrames != 0 || !LeftOut.isEmpty(); }
};

/// The message of `Damage` in the file `FileName`, of which `HeldFrames` frames at `SampleRate` Hz
/// were read and then `Done` ("opened", "converted"; "What it holds, 0:00:01.500, has been
/// opened."); a negative HeldFrames leaves the length out.
QString ReadDamageText(const QString &FileName,
                       const TReadDamage &Damage,
                       Int64 HeldFrames,
                       Integer SampleRate,
                       const QString &Done);
