#pragma once

// The engine's audio CD tracks read from the machine's CD drives: a ".cda" track name the CD
// dialog returns opens as the samples of that track.

#include "audio_engine/files/cd_track_source.h"

class TCdDriveTrackSource : public ICdTrackSource
{
public:
    /// Reads through the process's CD drive access.
    std::unique_ptr<ICdTrackStream> Open(const QString &FileName) override;
};
