#pragma once

// The wave-input system the program uses when no other is installed (see wave_in.h).

#include "platform/win/audio/wave_in.h"

namespace platform_internal {

TWaveInSystem &DefaultWaveInSystem();

} // namespace platform_internal
