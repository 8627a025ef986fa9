#include "app/start/program_icon.h"

#include "platform/fw/application.h"
#include "platform/fw/graphics/icon.h"
#include "platform/fw/streams.h"
#include "ui/graphics/imagelib/png_graphic.h"

void SetProgramIcon()
{
    const QByteArray png = ProgramIconPng();
    TMemoryStream stream;
    stream.Write(png.constData(), Integer(png.size()));
    stream.SetPosition(0);
    TPNGGraphic artwork;
    artwork.LoadFromStream(&stream);
    // A 32-bit picture keeps its alpha as the icon's.
    TIcon icon;
    icon.Assign(&artwork);
    Application->SetIcon(&icon);
}
