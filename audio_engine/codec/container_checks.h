#pragma once

// Checks of a file's own length claims against the bytes that are there, for the containers whose
// demuxer quietly plays what it finds: a WAV, AIFF or ASF file cut short, an Ogg stream without
// its last page, a headerless PCM file that ends inside a frame. Every read is bounded by the file
// size and a fixed budget.

#include <QString>

/// An empty string when the file looks complete, else the reason ("ends before ...").
QString
CheckContainerComplete(const QString &fileName, const QString &extension, int rawFrameBytes);

/// For a RIFF file, an empty string when every chunk but the audio data fits in the file, else the
/// reason. Checked before the demuxer sees the file: it allocates what a tag chunk claims, so a few
/// bytes claiming gigabytes would take that much memory.
QString CheckWaveChunkSizes(const QString &fileName);
