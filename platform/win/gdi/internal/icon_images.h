#pragma once

// The pictures of an icon handle as the toolkit holds them: a top-level window hands its icons to
// the desktop, which shows them in the title bar and the task switcher.

#include "platform/win/gdi/icon_handles.h"

#include <QIcon>

namespace gdi_internal {

/// Adds every image of the icon to Target; nothing for a null handle or one that is no icon.
void AddIconImages(QIcon &Target, HICON Icon);

} // namespace gdi_internal
