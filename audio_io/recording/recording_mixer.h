#pragma once

// Opens the desktop's mixer on its recording page (the result is not looked at).

void StartRecordingMixer();
