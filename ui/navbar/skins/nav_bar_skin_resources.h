#pragma once

// The skins the program carries: streams of our own skins, made at build time from their
// descriptions and pictures (resources/navbar_skins) and looked up by resource name.

#include "platform/win/types.h"

struct TqxNavBarSkinResource
{
    const char *Name;
    const unsigned char *Data;
    Integer Size;
};

/// The table of built-in skins and its length.
const TqxNavBarSkinResource *NavBarSkinResources(Integer &ACount);
