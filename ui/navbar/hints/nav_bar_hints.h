#pragma once

// Hints of group captions and links: the text comes from the group or the link's item (only the
// part before a "|") and handlers may change it; the window's rectangle is the text word-wrapped
// at the bar's width in the bar's Hint style. The controllers ask for them when the bar answers
// the platform's hint question.

#include "platform/win/types.h"

#include <QString>

class TqxNavBarBase;
class TqxNavBarGroup;
class TqxNavBarItemLink;

/// A hint window stands this far to the right of the pointer.
inline constexpr Integer NavBarHintOffsetX = 20;
/// The hint window's size for the shown text (at 0, 0): word-wrapped at the bar's width in the
/// hint font, 6 pixels added on the right and at the bottom.
TRect NavBarCalcHintRect(TqxNavBarBase *ANavBar);
QString NavBarGetGroupHintText(TqxNavBarBase *ANavBar, TqxNavBarGroup *AGroup);
QString NavBarGetLinkHintText(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink);
TRect NavBarGetGroupHintRect(TqxNavBarBase *ANavBar, TqxNavBarGroup *AGroup);
TRect NavBarGetLinkHintRect(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink);
