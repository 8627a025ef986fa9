#pragma once

// What a customizing action of a link's popup changes on a link: the popup applies it to the
// link it works on, and in design mode the other selected links take it from that one.

#include "platform/win/types.h"

class TqxBarItemLink;

/// Copies one customizing setting of the link a popup works on to another link: reset, caption
/// (the item's), paint style, position, view levels, button group, distributed, group start,
/// visible, most recently used.
void CopyCustomizationAction(TqxBarItemLink *ATarget, TqxBarItemLink *ASource, Integer AAction);
