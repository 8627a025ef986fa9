/*
 * Hands out one shared object per painter class: each Instance method, like
 * CustomLookAndFeelPainter for the base class, asks InstanceOf for its own type and gets the same
 * pointer on every call. Callers must not delete it.
 */
#include "ui/common/painters/painters.h"

#include "ui/common/painters/winxp_painter.h"

namespace {

template<class P>
TqcLookAndFeelPainterClass InstanceOf()
{
    // Painters hold no state, so one immortal instance per class serves every caller.
    struct TInstance : P
    {
        // Deriving from P is what gives access to the protected constructors of the painter
        // classes.
        TInstance() {}
    };
    static const TInstance instance;
    return &instance;
}

} // namespace

TqcLookAndFeelPainterClass CustomLookAndFeelPainter()
{
    return InstanceOf<TqcCustomLookAndFeelPainter>();
}
TqcLookAndFeelPainterClass TqcStandardLookAndFeelPainter::Instance()
{
    return InstanceOf<TqcStandardLookAndFeelPainter>();
}
TqcLookAndFeelPainterClass TqcFlatLookAndFeelPainter::Instance()
{
    return InstanceOf<TqcFlatLookAndFeelPainter>();
}
TqcLookAndFeelPainterClass TqcUltraFlatLookAndFeelPainter::Instance()
{
    return InstanceOf<TqcUltraFlatLookAndFeelPainter>();
}
TqcLookAndFeelPainterClass TqcOffice11LookAndFeelPainter::Instance()
{
    return InstanceOf<TqcOffice11LookAndFeelPainter>();
}
TqcLookAndFeelPainterClass TqcWinXPLookAndFeelPainter::Instance()
{
    return InstanceOf<TqcWinXPLookAndFeelPainter>();
}
