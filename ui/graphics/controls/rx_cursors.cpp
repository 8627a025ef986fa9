#include "ui/graphics/controls/rx_cursors.h"

#include "platform/win/gdi/cursor_handles.h"

void RegisterRxCursors()
{
    Screen->SetCursors(crRxHand, StandardCursor(TCursorShape::Hand));
    Screen->SetCursors(crRxDragHand, StandardCursor(TCursorShape::Drag));
}
