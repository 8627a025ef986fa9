#pragma once

// Small types shared by every layer of the navigation bar: the repaint levels, the state flags
// of groups and links, the controller's hit parts and the drag-and-drop permissions.

#include "platform/fw/sets.h"
#include "platform/win/types.h"

/// How much of the bar a change makes stale: rebuild the view information, lay out, or draw.
enum TqxNavBarChangeType { doRecreate, doRecalc, doRedraw };

/// State bits of a group or link as the painter sees them.
using TqxNavBarObjectStates = Integer;
constexpr TqxNavBarObjectStates sActive = 1;
constexpr TqxNavBarObjectStates sDisabled = 2;
constexpr TqxNavBarObjectStates sExpanded = 4;
constexpr TqxNavBarObjectStates sHot = 8;
constexpr TqxNavBarObjectStates sPressed = 16;
constexpr TqxNavBarObjectStates sSelected = 32;
constexpr TqxNavBarObjectStates sSpecial = 64;
constexpr TqxNavBarObjectStates sFocused = 128;

/// A part of the bar under the pointer: its kind and index; (-1, -1) is no part.
struct TqxNavBarPartCode
{
    Integer MajorPartIndex = -1;
    Integer MinorPartIndex = -1;
    friend bool operator==(const TqxNavBarPartCode &, const TqxNavBarPartCode &) = default;
};

enum TqxNavBarDragDropFlag { fAllowDragLink, fAllowDropLink, fAllowDragGroup, fAllowDropGroup };
using TqxNavBarDragDropFlags = TSet<TqxNavBarDragDropFlag>;

enum TqcTopBottom { vaTopAligned, vaBottomAligned };
