#pragma once

// The names the skin information looks up: per group its elements and the colours and
// properties of the group and its elements, in lookup order, and the skin's own colours.

#include "platform/win/types.h"

#include <vector>

struct TqxSkinLookupElement
{
    const char *Name;
    bool CreateIfMissing = true;
};

enum TqxSkinLookupKind {
    slkColor,        // a colour property
    slkColorValue,   // a colour property's value
    slkInteger,      // an integer property
    slkIntegerValue, // an integer property's value
    slkBoolean,      // a Boolean property
    slkTextColor     // the element's own text colour
};

struct TqxSkinLookupValue
{
    TqxSkinLookupKind Kind;
    const char *Element; // empty: a value of the group
    const char *Name;
    Integer Default = 0;
};

struct TqxSkinGroupLookups
{
    const char *Group;
    std::vector<TqxSkinLookupElement> Elements;
    std::vector<TqxSkinLookupValue> Values;
};

const std::vector<TqxSkinGroupLookups> &SkinGroupLookups();
extern const char *const SkinInfoColorNames[13];
