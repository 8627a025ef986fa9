#pragma once

// Where the engine gets the samples of an audio CD track (a ".cda" file name, which names a
// track on a drive rather than a file). The program installs the CD layer's reader at start;
// until then such a name is refused with a clear error.

#include <QString>

#include <cstdint>
#include <memory>

/// One open track: 44100 Hz, stereo, 16-bit samples.
class ICdTrackStream
{
public:
    virtual ~ICdTrackStream() = default;
    /// Frames in the track.
    virtual std::int64_t Frames() const = 0;
    /// Reads up to MaxFrames interleaved frames; 0 at the end. A drive failure raises an
    /// exception whose message is for the user.
    virtual int Read(std::int16_t *Out, int MaxFrames) = 0;
    /// 0..1 through the track.
    virtual double Progress() const = 0;
};

class ICdTrackSource
{
public:
    virtual ~ICdTrackSource() = default;
    /// Opens the track a name names; raises an exception whose message is for the user when
    /// it cannot.
    virtual std::unique_ptr<ICdTrackStream> Open(const QString &FileName) = 0;
};

/// The installed source.
ICdTrackSource &CdTrackSource();
/// Installs a source (not owned; null: none again) and returns the previous one.
ICdTrackSource *SetCdTrackSource(ICdTrackSource *Source);
