/*
 * Connects the manager's painter styles to the classes that draw them: one call registers a class
 * descriptor, not a painter object, for each of five styles, and its counterpart withdraws them
 * together. Registration has to come before a painter is looked up by style.
 */
#include "ui/bars/painters/painter_registration.h"

#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/painter_classes.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/xp_painter.h"

void InstallBarPainterClasses()
{
    // No skin bar painter is registered in this program: that style draws as the standard one.
    RegisterBarPainterClass(bmsStandard, TqxBarPainterClass::Of<TqxBarStandardPainter>());
    RegisterBarPainterClass(bmsEnhanced, TqxBarPainterClass::Of<TqxBarEnhancedPainter>());
    RegisterBarPainterClass(bmsFlat, TqxBarPainterClass::Of<TqxBarFlatPainter>());
    RegisterBarPainterClass(bmsXP, TqxBarPainterClass::Of<TqxBarXPPainter>());
    RegisterBarPainterClass(bmsOffice11, TqxBarPainterClass::Of<TqxBarOffice11Painter>());
}

void UninstallBarPainterClasses()
{
    UnregisterBarPainterClasses();
}
