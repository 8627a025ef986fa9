#include "app/windows/window_pictures.h"

#include "platform/fw/base_exception.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/fw/stdctrls/graphic_controls.h"

#include <QCoreApplication>
#include <QFileInfo>

bool LoadWindowPicture(TImage *Image, const QString &FileName)
{
    const QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + FileName;
    if (!QFileInfo::exists(file)) {
        return false;
    }
    try {
        Image->Picture()->LoadFromFile(file);
    } catch (const Exception &) {
        return false;
    }
    return true;
}
