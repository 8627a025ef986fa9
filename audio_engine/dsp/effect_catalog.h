#pragma once

// Builds the processor of an effect request (effect_list.h names every effect and its
// parameters).

#include "audio_engine/dsp/audio_effect.h"
#include "audio_engine/dsp/effect_list.h"

#include <cstdint>
#include <memory>

/// Builds the processor. totalFrames is the length of the whole range the effect covers; the
/// fade and the envelope spread over it.
std::unique_ptr<TAudioEffect>
CreateEffect(const TEffectRequest &request, const TDspFormat &format, std::int64_t totalFrames);

/// True for the effects whose output at a frame depends on earlier frames (filters, delays,
/// modulation, dynamics, resampling); these keep their state between the blocks of a stream.
bool IsStatefulEffect(const TEffectRequest &request);
