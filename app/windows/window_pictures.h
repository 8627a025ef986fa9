#pragma once

// Pictures of the program's windows, PNG files beside the executable (drawn by the scripts in
// resources/); a missing or damaged file leaves the image empty.

#include <QString>

class TImage;

/// Loads the file beside the executable into the image; false when it is missing or unreadable.
bool LoadWindowPicture(TImage *Image, const QString &FileName);
