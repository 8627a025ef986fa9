#pragma once

// The caption the program draws for a child window with WS_CAPTION (an MDI child): a bar along
// the frame's top with the window's small icon, its title and its minimize, maximize (or
// restore) and close buttons, in the active or the inactive caption colours. A minimized child
// is its caption alone; a maximized one has it outside its parent's client area. Only the window
// layer includes this header.

#include "platform/win/messages.h"

namespace window_internal {

class TVisualWindow;

/// Whether the window has a caption of ours: a child window with WS_CAPTION.
bool HasOwnCaption(const TVisualWindow &w);
/// The caption's height with its line below (0 without a caption).
Integer OwnCaptionHeight(const TVisualWindow &w);
/// The hit-test code of a point in window coordinates on the caption: HTSYSMENU, HTMINBUTTON,
/// HTMAXBUTTON, HTCLOSE or HTCAPTION; HTNOWHERE off the caption.
LRESULT CaptionHitTest(const TVisualWindow &w, TPoint point);
/// Draws the caption on the window's frame; Pressed names a button drawn pushed.
void DrawOwnCaption(TVisualWindow &w, LRESULT pressed = HTNOWHERE);
/// A press on a caption button: the button shows pushed while the mouse is held on it, and a
/// release on it sends its system command. False when the code names no button the window has.
bool TrackCaptionButton(TVisualWindow &w, LRESULT hit);
/// A press on the caption's icon: the window's system menu opens below the icon and the entry
/// chosen is sent as a system command. A second press on the icon closes the menu, and within
/// the double-click time the window too, as a double click on the icon does. False when the
/// window has no caption of ours with an icon.
bool TrackSystemMenu(TVisualWindow &w);

} // namespace window_internal
