#include "ui/graphics/imagelib/image_lib_formats.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/icon.h"
#include "platform/fw/graphics/metafile.h"
#include "ui/graphics/imagelib/png_graphic.h"
#include "ui/graphics/jpeg/jpeg_image.h"

TFileFormatList *FileFormatList = nullptr;

TImageLibClasses FrameworkImageClasses()
{
    TImageLibClasses classes;
    classes.Bitmap = TBitmap::StaticClass();
    classes.Icon = TIcon::StaticClass();
    classes.Metafile = TMetafile::StaticClass();
    classes.JPEGImage = TJPEGImage::StaticClass();
    classes.PNGGraphic = TPNGGraphic::StaticClass();
    return classes;
}

TImageLibFormats::TImageLibFormats(const TImageLibClasses &Classes)
    : FClasses(Classes)
{
    RegisterImageLibFormats(FList, FClasses);
    FileFormatList = &FList;
}

TImageLibFormats::~TImageLibFormats()
{
    if (FileFormatList == &FList) {
        FileFormatList = nullptr;
    }
    UnregisterImageLibFormats(FList, FClasses);
}
