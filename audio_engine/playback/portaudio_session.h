#pragma once

// PortAudio is set up once for all its users in the process (output and capture devices) and
// torn down with the last one.

/// Sets PortAudio up for one more user; false when it cannot be set up (nothing to release then).
bool AcquirePortAudio();
/// Gives back what AcquirePortAudio granted.
void ReleasePortAudio();
