// Quillon's executable: the program's title from the edition file, the application, then the
// start with its splash window, the program's windows and the message loop.

#include "app/shared/edition.h"
#include "app/start/program_start.h"
#include "platform/fw/application.h"
#include "ui/graphics/imagelib/image_lib_formats.h"

int main(int argc, char **argv)
{
    // The title names the edition and the settings folder; it is set once, before anything.
    SetProgramTitle(ReadEditionTitle());
    const TApplicationInstance instance = Application->Initialize(argc, argv);
    // The image library's picture formats, for the whole run.
    TImageLibFormats imageFormats;
    TProgramStart start;
    return RunProgram(start);
}
