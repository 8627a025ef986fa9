#pragma once

// The slider's default pictures, carried by the library (drawn by resources/make_slider_art.py).

#include "effects/slider/image_slider.h"

#include <QByteArray>

/// The BMP file of a default picture: the horizontal thumb (40 x 13, two states), the horizontal
/// ruler pattern (10 x 8), the vertical thumb (26 x 20, two states), the vertical ruler (8 x 10).
QByteArray DefaultSliderArt(TSliderImage Index);
