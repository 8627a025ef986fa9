#pragma once

// The splash picture: "splash.png" beside the executable, a PNG with an alpha channel that is
// shown premultiplied by a layered window.

#include "platform/fw/object.h"

#include <QString>

class TBitmap;

inline constexpr char16_t SWrongBitmapFormat[] = u"Wrong bitmap format - must be 32 bits/pixel";

/// "splash.png" in the executable's folder.
QString SplashFileName();

/// Reads the picture and premultiplies it. A missing or damaged file raises the file's or the
/// image reader's error; a picture that does not decode to 32 bits per pixel (a PNG without
/// alpha) raises Exception with SWrongBitmapFormat.
TOwnedPtr<TBitmap> LoadSplashImage(const QString &FileName);
