#include "ui/graphics/imagelib/image_lib_formats.h"

#include "platform/fw/graphics/bitmap.h"
#include "ui/graphics/imagelib/png_graphic.h"

TFileFormatList *FileFormatList = nullptr;

TImageLibClasses FrameworkImageClasses()
{
    // Icons, metafiles and JPEG images have no picture class here yet; their extensions stay
    // unknown to the picture class, which then reports them as such.
    TImageLibClasses classes;
    classes.Bitmap = TBitmap::StaticClass();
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
