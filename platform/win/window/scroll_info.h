#pragma once

// The scroll information of a window's own scroll bars. Our windows draw no scroll bars in
// their frame; the windows that scroll are the standard controls over the toolkit's scrolling
// widgets, whose bars the widget keeps. Their range, page and position are read from there.

#include "platform/win/types.h"

constexpr Integer SB_HORZ = 0;
constexpr Integer SB_VERT = 1;
constexpr Integer SB_CTL = 2;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO
{
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    Integer nMin = 0;
    Integer nMax = 0;
    UINT nPage = 0;
    Integer nPos = 0;
    Integer nTrackPos = 0;
};

/// Fills the fields fMask asks for of the window's horizontal or vertical scroll bar (SB_HORZ,
/// SB_VERT): the range runs from nMin to nMax with the last position at nMax - nPage + 1, as the
/// platform counts it. False for an invalid handle, another bar code, or a window without that
/// scroll bar; the record is then left as it was.
BOOL GetScrollInfo(HWND window, Integer bar, SCROLLINFO *info);
