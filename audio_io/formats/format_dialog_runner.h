#pragma once

// The one way every opener shows a format dialog: the dialog of the format is created owned by
// the opener, centred over it, filled from the settings, shown modally; on OK its choices are
// stored into the settings. The dialog is freed in every case. Cancel leaves the type and preset
// as they were (settings a specify dialog wrote on its own OK stay written).

#include "audio_io/formats/output_format_setup.h"

class TComponent;

/// Shows the settings dialog of Format owned by Opener; true when the user chose OK (the choices
/// are then in Vars). Output that follows at once calls the format's setup routine next.
bool ExecuteOutputFormatDialog(TComponent *Opener,
                               TSaveFormat Format,
                               TGlobalVars &Vars = GlobalVars);
