#include "platform/fw/graphics/cursors.h"

#include <map>

namespace {

HCURSOR Standard(TCursor Index)
{
    switch (Index) {
    case crDefault:
    case crArrow:
        return LoadCursor(nullptr, IDC_ARROW);
    case crNone:
        return nullptr;
    case crCross:
        return LoadCursor(nullptr, IDC_CROSS);
    case crIBeam:
        return LoadCursor(nullptr, IDC_IBEAM);
    case crSizeNESW:
        return LoadCursor(nullptr, IDC_SIZENESW);
    case crSizeNS:
        return LoadCursor(nullptr, IDC_SIZENS);
    case crSizeNWSE:
        return LoadCursor(nullptr, IDC_SIZENWSE);
    case crSizeWE:
        return LoadCursor(nullptr, IDC_SIZEWE);
    case crUpArrow:
        return LoadCursor(nullptr, IDC_UPARROW);
    case crHourGlass:
        return LoadCursor(nullptr, IDC_WAIT);
    case crDrag:
        return StandardCursor(TCursorShape::Drag);
    case crNoDrop:
        return StandardCursor(TCursorShape::NoDrop);
    case crHSplit:
        return StandardCursor(TCursorShape::HSplit);
    case crVSplit:
        return StandardCursor(TCursorShape::VSplit);
    case crMultiDrag:
        return StandardCursor(TCursorShape::MultiDrag);
    case crSQLWait:
        return StandardCursor(TCursorShape::Busy);
    case crNo:
        return LoadCursor(nullptr, IDC_NO);
    case crAppStart:
        return LoadCursor(nullptr, IDC_APPSTARTING);
    case crHelp:
        return LoadCursor(nullptr, IDC_HELP);
    case crHandPoint:
        return LoadCursor(nullptr, IDC_HAND);
    case crSizeAll:
        return LoadCursor(nullptr, IDC_SIZEALL);
    default:
        return LoadCursor(nullptr, IDC_ARROW);
    }
}

std::map<TCursor, HCURSOR> &Table()
{
    static auto *table = new std::map<TCursor, HCURSOR>();
    return *table;
}

} // namespace

HCURSOR TCursorRegistry::Cursor(TCursor Index)
{
    const auto it = Table().find(Index);
    return it != Table().end() ? it->second : Standard(Index);
}

void TCursorRegistry::SetCursor(TCursor Index, HCURSOR Value)
{
    auto &table = Table();
    const auto it = table.find(Index);
    if (it != table.end()) {
        if (it->second == Value) {
            return;
        }
        DestroyCursor(it->second);
        table.erase(it);
    }
    if (Value != nullptr) {
        table[Index] = Value;
    }
}
