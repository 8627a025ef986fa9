#pragma once

// The file list's row icon (resources/batch/audio_file.bmp, 16 x 16, magenta where nothing is
// drawn), carried in the library as generated source.

#include <QByteArray>

QByteArray BatchFileIconData();
