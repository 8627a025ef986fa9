#include "ui/graphics/imagelib/pixel_formats.h"

Integer BitsPerPixelOf(TPixelFormat format)
{
    switch (format) {
    case pf1bit:
        return 1;
    case pf4bit:
        return 4;
    case pf8bit:
        return 8;
    case pf15bit:
    case pf16bit:
        return 16;
    case pf24bit:
        return 24;
    case pf32bit:
        return 32;
    case pfDevice:
    case pfCustom:
        break;
    }
    return 0;
}
