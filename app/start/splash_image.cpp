#include "app/start/splash_image.h"

#include "app/start/premultiply.h"
#include "platform/fw/base_exception.h"
#include "platform/win/folders.h"
#include "program/shared/file_names.h"
#include "ui/graphics/imagelib/png_graphic.h"

QString SplashFileName()
{
    return AddBackslash(ExeDir()) + QStringLiteral("splash.png");
}

TOwnedPtr<TBitmap> LoadSplashImage(const QString &FileName)
{
    TOwnedPtr<TBitmap> image(new TPNGGraphic);
    image->LoadFromFile(FileName);
    if (image->PixelFormat() != pf32bit) {
        throw Exception(QString::fromUtf16(SWrongBitmapFormat));
    }
    PremultiplyAlpha(image.get());
    return image;
}
