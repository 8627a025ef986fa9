#pragma once

// The recording buttons' glyphs (24 x 24 PNG files of resources/skin/glyphs), in image list
// order: record, pause, delete, timer, mixer, settings.

#include <QByteArray>

#include <vector>

std::vector<QByteArray> RecordingGlyphData();
