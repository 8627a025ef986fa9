#pragma once

// What the bookmark and region windows need of the program around them: the editor holding the
// markers, the document's name, the main window's focus and a few of its commands, and the way
// dialogs are run. The main window fills it in the program; tests fill it with the recording
// editor or a real engine.

#include "app/shared/main_window_host.h"
#include "platform/fw/forms/form_types.h"
#include "platform/win/types.h"

#include <QString>

class IAudioEditor2;
class TCustomForm;

class IMarkerHost : public IMainWindowHost
{
public:
    /// The open document's full name ("" when none).
    virtual QString DocumentFileName() = 0;
    virtual void FocusMainWindow() = 0;
    /// The main window's Save Selection and Copy To New commands.
    virtual void SaveSelection() = 0;
    virtual void CopyToNew() = 0;
    /// Hands the stored settings of output format Index (0 WAV, 1 MP3, 2 OGG, 3 WMA) to the
    /// editor before a file is written in that format.
    virtual void SetupOutputFormat(Integer Index) = 0;
    /// The settings dialog of output format Index, centred over Over.
    virtual void ShowFormatSettings(Integer Index, TCustomForm *Over) = 0;
};
