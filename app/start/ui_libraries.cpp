#include "app/start/ui_libraries.h"

#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/item_registry.h"
#include "ui/common/fading/fader.h"
#include "ui/common/gdiplus/gdiplus_classes.h"
#include "ui/common/gdiplus/gdiplus_unit.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/composition.h"
#include "ui/common/graphics/shared_canvases.h"
#include "ui/common/lookandfeel/look_and_feel.h"
#include "ui/common/lookandfeel/look_and_feel_unit.h"
#include "ui/common/painters/painter_resources.h"
#include "ui/common/painters/painter_unit.h"
#include "ui/common/popups/custom_popup_window.h"
#include "ui/common/windows/message_windows.h"
#include "ui/graphics/controls/rx_cursors.h"
#include "ui/navbar/nav_bar_library.h"

TUiLibraries::TUiLibraries()
{
    InitializeSharedCanvases();
    InitializeCompositionUnit();
    InitializePainterUnit();
    InitializeLookAndFeelUnit();
    // The PNG picture registers through the units loader, which ends both at the binding's end.
    InitializeGdiPlusUnit();
    InitializePNGImageUnit();
    InitializeControlsUnit();
    InitializeContainerUnit();
    RegisterRxCursors();
    InitializeBarUnit();
    InitializeNavBarLibrary();
}

TUiLibraries::~TUiLibraries()
{
    FinalizeNavBarLibrary();
    FinalizeBarUnit();
    // The fader's timer lives on the controls unit's timer window: it goes first, and whatever
    // still fades is shown at its end picture and let go.
    FinalizeFader();
    FinalizeContainerUnit();
    FinalizeControlsUnit();
    FinalizePNGImageUnit();
    FinalizeGdiPlusUnit();
    FinalizeLookAndFeelUnit();
    FinalizePainterUnit();
    FinalizeCompositionUnit();
    FinalizeSharedCanvases();
}
