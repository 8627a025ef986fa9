#pragma once

// How much audio the engine makes. Many lengths come from callers (milliseconds of silence, a new
// rate, a speed, a count of values to read) and would otherwise ask for any amount of memory.
// The engine refuses, with EAudioArgumentError and before it allocates, to make
// - a document or an array longer than MaxAudioFrames frames: positions and lengths are 32-bit
//   on every interface (about 13.5 hours at 44.1 kHz, 6.2 hours at 96 kHz);
// - more new samples in one operation than fit in the memory the system reports available when
//   the operation starts.
// Audio that shares blocks (silence, copies, undo) costs no new memory and meets only the first
// limit.

#include "vendor_audio/audio_types.h"

#include <functional>

/// Most frames per channel a document or an array may hold.
constexpr Int64 MaxAudioFrames = 0x7FFFFFFF;

/// Throws EAudioArgumentError when audio of `frames` frames is longer than MaxAudioFrames; `what`
/// names the result in the message ("The document").
void CheckAudioLength(Int64 frames, const QString &what);

/// The room one operation has for new samples: MaxAudioFrames frames and the memory available
/// when the budget is made.
class TSampleBudget
{
public:
    TSampleBudget(Integer channels, QString what);
    /// Throws EAudioArgumentError when `frames` new frames do not fit.
    void Check(Int64 frames) const;

private:
    Integer FChannels;
    QString FWhat;
    Int64 FAvailableBytes;
};

/// A budget made and checked at once.
void CheckNewSamples(Int64 frames, Integer channels, const QString &what);

/// Replaces how the available memory is found (tests); an empty function restores the system's
/// answer (MemAvailable of /proc/meminfo, else the free physical pages).
void SetAvailableMemoryProbe(std::function<Int64()> probe);
