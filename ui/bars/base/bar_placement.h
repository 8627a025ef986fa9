#pragma once

// What a bar as data asks of the toolbar window that shows it, the dock site and row it sits in,
// and its caption buttons: all of them live above the bars. The toolbars install their side when
// the bar library starts; a bar exists only after that (its manager does). Until then a bar has
// no window, no site answers and no caption buttons are made.

#include "platform/win/types.h"
#include "ui/bars/base/docking_styles.h"
#include "ui/common/core/lists_and_registries.h"

class TCustomqxBarControl;
class TqxBar;
class TqxBarCaptionButtons;
class TqxBarManager;
class TqxDockControl;
class TqxDockRow;

class IqxBarPlacement
{
public:
    // --- the bar's toolbar window (each call on a bar that has one) ---
    /// A new window for the bar, of the class its dock site asks for, in the bar's font; null
    /// where no window can be made.
    virtual TCustomqxBarControl *CreateWindow(TqxBar *ABar, TqxDockControl *ADockControl) = 0;
    /// A window left waiting to be freed lets go of its bar.
    virtual void WindowBarGone(TCustomqxBarControl *AWindow) = 0;
    /// The window is on its way out already.
    virtual bool IsWindowDestroying(const TqxBar *ABar) = 0;
    virtual bool IsWindowDocked(const TqxBar *ABar) = 0;
    virtual bool IsWindowMoving(const TqxBar *ABar) = 0;
    virtual bool WindowHasFloatingCaption(const TqxBar *ABar) = 0;
    virtual TqxBarDockingStyle WindowDockingStyle(const TqxBar *ABar) = 0;
    /// The site the window sits in, null while it floats.
    virtual TqxDockControl *WindowDockSite(const TqxBar *ABar) = 0;
    virtual void RefreshWindowFont(TqxBar *ABar) = 0;
    virtual void RefreshWindowFrame(TqxBar *ABar) = 0;
    virtual void UpdateWindowCaption(TqxBar *ABar) = 0;
    /// A floating window lays out its caption buttons again and draws its frame.
    virtual void RefreshWindowCaption(TqxBar *ABar) = 0;
    virtual void WindowDockingStyleChanged(TqxBar *ABar) = 0;
    virtual void WindowCaptionButtonsChanged(TqxBar *ABar) = 0;
    /// The window keeps where it stands before it goes.
    virtual void SaveWindowPosition(TqxBar *ABar) = 0;
    /// The window docks in the site at the point given in the site's client coordinates.
    virtual void DockWindow(TqxBar *ABar, TqxDockControl *ADockControl, const TPoint &APoint) = 0;
    /// The window leaves its site and floats.
    virtual void UndockWindow(TqxBar *ABar) = 0;
    /// A floating window takes its size for its links at the given place.
    virtual void SetWindowFloatBounds(TqxBar *ABar, Integer ALeft, Integer ATop) = 0;
    virtual void ShowWindow(TqxBar *ABar) = 0;
    /// The bar's row forgets the window's place in it.
    virtual void RemoveWindowFromRow(TqxBar *ABar, TqxDockRow *ARow) = 0;

    // --- dock sites and rows ---
    virtual TqxBarDockingStyle DockSiteStyle(const TqxDockControl *ADockControl) = 0;
    virtual TqxBarManager *DockSiteManager(const TqxDockControl *ADockControl) = 0;
    /// The site is letting go of its bars' windows while its handle goes.
    virtual bool IsDockSiteHandleGoing(const TqxDockControl *ADockControl) = 0;
    virtual void UpdateDockSiteLayout(TqxDockControl *ADockControl) = 0;
    /// The site's row at the index; past the last one, one new row (AUpToIndex: new rows up to
    /// the index).
    virtual TqxDockRow *DockSiteRow(TqxDockControl *ADockControl, Integer AIndex, bool AUpToIndex)
        = 0;
    /// The row's place in its site, -1 where it has none.
    virtual Integer DockRowIndex(TqxDockRow *ARow) = 0;
    virtual void AddBarToRow(TqxDockRow *ARow, TqxBar *ABar) = 0;
    virtual void RemoveBarFromRow(TqxDockRow *ARow, TqxBar *ABar) = 0;

    // --- caption buttons ---
    /// The bar's caption buttons, telling AOnChange of each change; null where none can be made.
    virtual TqxBarCaptionButtons *CreateCaptionButtons(TqxBar *ABar,
                                                       TqcCollectionChangeEvent AOnChange)
        = 0;
    virtual void FreeCaptionButtons(TqxBarCaptionButtons *AButtons) = 0;
    virtual void AssignCaptionButtons(TqxBarCaptionButtons *ADest, TqxBarCaptionButtons *ASource)
        = 0;

protected:
    virtual ~IqxBarPlacement() = default;
};

/// The toolbars' side; before it is installed, one with no windows, sites or caption buttons.
IqxBarPlacement *BarPlacement();
/// Installs the toolbars' side (null takes it away); the one installed before, or null.
IqxBarPlacement *SetBarPlacement(IqxBarPlacement *APlacement);
