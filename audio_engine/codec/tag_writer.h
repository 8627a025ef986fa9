#pragma once

// Rewrites a file with other tags: the audio packets are copied unchanged into the same container
// through a temporary file, which replaces the file only when complete.

#include "audio_engine/codec/audio_tags.h"
#include "audio_engine/codec/output_format.h"

#include <QString>

void RewriteTags(const QString &fileName, const TAudioTags &tags);

/// Whether the encoder accepts `format` for input of `inputRate` and `inputChannels` (tried on
/// the encoder itself, nothing is written).
bool CanEncode(const TOutputFormat &format, Integer inputRate, Integer inputChannels);
