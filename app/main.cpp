// Quillon's executable: the program's title from the edition file, the application, then the
// start with its splash window, the program's windows and the message loop.

#include "app/shared/program_services.h"
#include "app/start/program_icon.h"
#include "app/start/program_start.h"
#include "app/start/ui_libraries.h"
#include "platform/fw/application.h"
#include "program/shared/edition.h"
#include "ui/graphics/imagelib/image_lib_formats.h"
#include "ui/graphics/png/png_picture.h"

int main(int argc, char **argv)
{
    // The title names the edition and the settings folder; it is set once, before anything.
    SetProgramTitle(ReadEditionTitle());
    const TApplicationInstance instance = Application->Initialize(argc, argv);
    // The user-interface libraries, for every window of the run. Their PNG picture registers
    // before the picture formats below, so that the image library's "png" is still the last.
    TUiLibraries libraries;
    // The picture formats, for the whole run, in the order of their units: the PNG picture
    // first, then the image library's formats, whose "png" takes over reading by extension.
    TPngPictureFormat pngPicture;
    TImageLibFormats imageFormats;
    // Every window of the program shows its icon on the desktop.
    SetProgramIcon();
    // What the modules offer each other: CD tracks for the engine, the shell's font routine for
    // the CD dialogs.
    TProgramServices services;
    TProgramStart start;
    return RunProgram(start);
}
