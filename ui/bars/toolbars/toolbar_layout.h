#pragma once

// How a toolbar places its item controls and how big it is for a given length: one row, several
// rows (a floating or multi-line bar), or a column (docked at the left or right). It works on the
// measured sizes of the controls only, so that the dock site can ask a toolbar for its sizes many
// times per arrangement without touching a window.

#include "platform/win/types.h"
#include "ui/bars/base/docking_styles.h"
#include "ui/bars/model/bar_item.h"

#include <vector>

/// One control of a toolbar: what the layout reads and what it writes back.
struct TqxToolbarLayoutItem
{
    Integer Width = 0;
    Integer Height = 0;
    /// The control's own minimum width (bounds a stretched control).
    Integer MinWidth = 0;
    bool BeginGroup = false;
    TqxBarItemAlign Align = iaLeft;
    /// Position in the recently-used order among the showable controls; -1 when not in it.
    Integer RecentRank = -1;

    /// Written by the placement: the rectangle (empty when not placed), the thickness of its
    /// row and whether it ends its row.
    TRect Rect;
    Integer RowHeight = 0;
    bool LastInRow = false;
    /// Written by the row fitting and read by the placement: the control begins a new row.
    bool RowStart = false;
};

/// What the layout needs to know of the toolbar window.
struct TqxToolbarLayoutParams
{
    /// The window floats or its bar wraps into several rows.
    bool MultiRow = false;
    /// The mark's size while it is shown, else 0.
    Integer MarkSize = 0;
    Integer BeginGroupSize = 6;
    bool HasMDIOrCloseButtons = false;
    /// The length the MDI (or close) buttons take on a horizontal and on a vertical window.
    Integer MDIButtonsWidth = 0;
    Integer MDIButtonsHeight = 0;
    bool HasCloseButton = false;
    Integer CloseButtonWidth = 0;
    /// The size of one button for the manager's glyph size (the size of an empty toolbar).
    TSize EmptyButton{23, 22};
    bool CanHideAllItems = false;
    /// The shown links are the most recently used ones that fit.
    bool RecentItemsMode = false;
};

/// A floating toolbar is never narrower than this (client pixels).
constexpr Integer MinFloatingToolbarWidth = 51;

class TqxToolbarLayout
{
public:
    using TItems = std::vector<TqxToolbarLayoutItem>;

    TqxToolbarLayout(const TqxToolbarLayoutParams &AParams, TqxBarDockingStyle AStyle)
        : FParams(AParams)
        , FStyle(AStyle)
    {}

    /// Places the shown controls in a client area of the window's docking style; true when not
    /// every control got a place (the toolbar is truncated).
    bool PlaceItems(TItems &AShown, Integer AClientWidth, Integer AClientHeight) const;
    /// Decides the row breaks of the showable controls for a row length; ASize holds the minimum
    /// width and height and comes back with the size of the rows.
    void FitRows(TItems &AItems, TqxBarDockingStyle AStyle, Integer ALength, TPoint &ASize) const;

    Integer GetMinWidth(const TItems &AItems, TqxBarDockingStyle AStyle) const
    {
        return GetMinExtent(AItems, AStyle, false);
    }
    Integer GetMinHeight(const TItems &AItems, TqxBarDockingStyle AStyle) const
    {
        return GetMinExtent(AItems, AStyle, true);
    }
    Integer GetMaxWidth(const TItems &AItems, TqxBarDockingStyle AStyle) const
    {
        return GetMaxExtent(AItems, AStyle, false);
    }
    Integer GetMaxHeight(const TItems &AItems, TqxBarDockingStyle AStyle) const
    {
        return GetMaxExtent(AItems, AStyle, true);
    }
    /// The client size for a width (or height) along; AShownLimit comes back with the count of
    /// recently used controls to show (-1 for all).
    TPoint CalcSizeForWidth(TItems &AItems,
                            TqxBarDockingStyle AStyle,
                            Integer AWidth,
                            Integer *AShownLimit = nullptr) const;
    TPoint CalcSizeForHeight(TItems &AItems,
                             TqxBarDockingStyle AStyle,
                             Integer AHeight,
                             Integer *AShownLimit = nullptr) const;

    /// The controls shown under a limit of recently used ones, in their order.
    static TItems ShownForLimit(const TItems &AItems, Integer ALimit);

private:
    Integer GetMinExtent(const TItems &AItems, TqxBarDockingStyle AStyle, bool AHeight) const;
    Integer GetMaxExtent(const TItems &AItems, TqxBarDockingStyle AStyle, bool AHeight) const;
    TPoint
    CountFitting(const TItems &AItems, bool AVertical, Integer ALength, Integer *AShownLimit) const;
    Integer ButtonLength(bool AVertical) const;
    TPoint CalcSizeForLength(TItems &AItems,
                             TqxBarDockingStyle AStyle,
                             Integer ALength,
                             bool AHeight,
                             Integer *AShownLimit) const;

    TqxToolbarLayoutParams FParams;
    TqxBarDockingStyle FStyle;
};
