#pragma once

// The device-context API in one include: objects, contexts, drawing, regions, text, edges and
// frame controls, image lists, cursors, icons, system tables, the desktop stand-ins and the version
// profile. (The second graphics library has its own header, gdiplus.h.)

#include "platform/win/gdi/cursor_handles.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/gdi_types.h"
#include "platform/win/gdi/icon_handles.h"
#include "platform/win/gdi/image_lists.h"
#include "platform/win/gdi/platform_profile.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/stand_ins.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/text.h"
