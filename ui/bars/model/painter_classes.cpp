/*
 * Maps painter styles to painter classes for the whole program and keeps one shared painter of the
 * standard class, built on first request. That painter is freed when the bmsStandard class is
 * registered again and when the map is cleared, so a pointer from GetPlainBarPainter must not be
 * kept across either call.
 */
#include "ui/bars/model/painter_classes.h"

#include "ui/bars/model/bar_manager.h"

#include <map>

namespace {

std::map<Integer, TqxBarPainterClass> &PainterClasses()
{
    static std::map<Integer, TqxBarPainterClass> classes;
    return classes;
}

TOwnedPtr<TqxBarPainter> &PlainPainter()
{
    static TOwnedPtr<TqxBarPainter> painter;
    return painter;
}

TqxBarPainterClass FindPainterClass(Integer AStyle)
{
    // A find, not operator[], so asking for an unknown style adds no empty entry to the map.
    const auto it = PainterClasses().find(AStyle);
    return it != PainterClasses().end() ? it->second : TqxBarPainterClass();
}

} // namespace

void RegisterBarPainterClass(Integer AStyle, TqxBarPainterClass AClass)
{
    PainterClasses()[AStyle] = AClass;
    if (AStyle == bmsStandard) {
        PlainPainter().reset();
    }
}

void UnregisterBarPainterClasses()
{
    PlainPainter().reset();
    PainterClasses().clear();
}

TqxBarPainterClass GetBarPainterClassForStyle(Integer AStyle)
{
    const TqxBarPainterClass found = FindPainterClass(AStyle);
    return found ? found : FindPainterClass(bmsStandard);
}

const TqxBarPainter *GetPlainBarPainter()
{
    if (!PlainPainter()) {
        if (const TqxBarPainterClass standard = FindPainterClass(bmsStandard)) {
            PlainPainter().reset(standard.Create(TqcLookAndFeelPainterClass()));
        }
    }
    return PlainPainter().get();
}
