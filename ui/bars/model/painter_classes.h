#pragma once

// The painter classes a manager picks from by its painter style. The looks register theirs at the
// library's start; a style without a class of its own draws with the standard one.

#include "platform/fw/object.h"
#include "ui/bars/base/bar_painter.h"

/// Makes AClass the painter of the painter style AStyle (a manager style or bmsSkinPainter),
/// replacing the one it had.
void RegisterBarPainterClass(Integer AStyle, TqxBarPainterClass AClass);
/// Forgets every registered painter class and frees the plain painter.
void UnregisterBarPainterClasses();
/// The class registered for the style, else the standard style's; null when none is registered.
TqxBarPainterClass GetBarPainterClassForStyle(Integer AStyle);
/// A shared painter of the standard style's class for what draws without a manager; null when
/// no class is registered. It lives until the classes are unregistered.
const TqxBarPainter *GetPlainBarPainter();
