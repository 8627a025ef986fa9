#pragma once

// The seam between the editor and the playback devices. The editor hands a playback an immutable
// snapshot of the document (blocks are shared, never copied) and a range; the playback reports
// back through TDocumentPlaybackEvents on the thread that called Start (the UI thread).

#include "audio_engine/document/block_list.h"

#include <memory>

class TDocumentPlaybackEvents
{
public:
    virtual ~TDocumentPlaybackEvents() = default;
    /// The frame now audible moved (about every 20-50 ms).
    virtual void PlaybackPosition(Int64 frame) = 0;
    /// Peak levels since the last report, 0..92 (92 + dBFS, clamped).
    virtual void PlaybackMeter(Integer left, Integer right) = 0;
    /// The range was played to its end (not after Stop).
    virtual void PlaybackEnded() = 0;
};

struct TPlaybackRequest
{
    TBlockList Audio;
    Integer Channels = 2;
    Integer SampleRate = 44100;
    Int64 First = 0;
    Int64 Last = 0; // exclusive
    bool Loop = false;
};

class TDocumentPlayback
{
public:
    virtual ~TDocumentPlayback() = default;
    /// Returns false when the device cannot be started (nothing plays).
    virtual bool Start(const TPlaybackRequest &request, TDocumentPlaybackEvents &events) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

/// Makes the playback of an editor.
class TDocumentPlaybackFactory
{
public:
    virtual ~TDocumentPlaybackFactory() = default;
    virtual std::unique_ptr<TDocumentPlayback> Make() = 0;
};

/// The factory editors use when they are given none: the device playback (playback/
/// device_playback.h, on the device MakeAudioOutput chooses) until another one is installed. The
/// slot follows the contract of TReplaceableService: SetDocumentPlaybackFactory installs (not
/// owned; nullptr brings the device playback back) and returns the factory that answered before.
TDocumentPlaybackFactory &DocumentPlaybackFactory();
TDocumentPlaybackFactory *SetDocumentPlaybackFactory(TDocumentPlaybackFactory *factory);

/// A playback from the installed factory.
std::unique_ptr<TDocumentPlayback> MakeDocumentPlayback();
