#pragma once

// What the bars ask of customizing while the user rearranges them: whether the Customize dialog
// is open and what it shows, the sub-menu editor, the entries of a link's customizing popup and
// the quick-customization bar's closing. Customizing installs its side when the bar library
// starts; until then the bars behave as with no Customize dialog open.

#include "platform/win/types.h"

#include <QString>

#include <memory>
#include <vector>

class TCustomListBox;
class TCustomqxBarControl;
class TqxBar;
class TqxBarItemControl;
class TqxBarItemLink;
class TqxBarItemLinks;
class TqxBarManager;
class TWinControl;

/// The entries of a link's customizing popup: kept while the popup is open, since their clicks
/// act on the link through them.
class IqxBarLinkPopupEntries
{
public:
    virtual ~IqxBarLinkPopupEntries() = default;
};

class IqxBarCustomizing
{
public:
    /// The open Customize dialog of any manager, else null.
    virtual TWinControl *CustomizationForm() = 0;
    /// The categories list of the open Customize dialog while it customizes the manager, else
    /// null.
    virtual TCustomListBox *CustomizationCategoryList(TqxBarManager *AManager) = 0;
    /// The open dialog follows the manager again: its lists, options and look.
    virtual void RefreshCustomizationForm() = 0;
    /// The open dialog's options follow the manager again.
    virtual void RefreshCustomizationFormOptions() = 0;
    /// The help button of the dialog open for the manager follows the manager again.
    virtual void RefreshCustomizationFormHelpButton(TqxBarManager *AManager) = 0;
    /// The open sub-menu editor, else null.
    virtual TWinControl *SubMenuEditor() = 0;
    /// Adds to the popup's links what can be changed on the link placed on the window; the
    /// entries live as long as the returned object.
    virtual std::unique_ptr<IqxBarLinkPopupEntries> FillLinkCustomizingPopup(
        TqxBarItemLink *ALink, TCustomqxBarControl *AWindow, TqxBarItemLinks *APopupLinks)
        = 0;
    /// A bar window selected a control (or none): an open quick-customization bar elsewhere
    /// starts closing.
    virtual void BarControlSelected(TCustomqxBarControl *AWindow, TqxBarItemControl *AControl) = 0;

    // The manager's customizing commands, for what they need of the bar windows and the dialogs.
    /// The manager is about to enter or leave customizing: its bar windows close their menus and
    /// let go of their item controls, which the other mode builds anew.
    virtual void ReleaseBarWindows(TqxBarManager *AManager) = 0;
    /// The manager entered or left customizing: the link lists and bar windows follow the mode,
    /// the Customize dialog opens or closes, and the bars repaint.
    virtual void CustomizingModeChanged(TqxBarManager *AManager) = 0;
    /// The Customize dialog open for the manager, else null.
    virtual TWinControl *CustomizationFormOf(const TqxBarManager *AManager) = 0;
    /// Asks for a toolbar's name in the name dialog (AMode 0 adds, 1 renames ABar); true with the
    /// typed name in AName when OK closed it.
    virtual bool
    AskToolbarName(QString &AName, Integer AMode, TqxBarManager *AManager, TqxBar *ABar)
        = 0;
    /// The row a new toolbar takes at its dock site: below the rows already there.
    virtual Integer NewToolbarRow(TqxBar *ABar) = 0;
    /// The windows of the manager's floating toolbars that have one, in bar order.
    virtual std::vector<HWND> FloatingBarWindows(TqxBarManager *AManager) = 0;
    /// While the bars are customized or designed the selection leaves AOld for AControl (or
    /// none): the old root toolbar, or the sub-menu editor's menu, lets go of it. AControl, or
    /// null when letting go freed it.
    virtual TqxBarItemControl *MoveItemControlSelection(TqxBarItemControl *AOld,
                                                        TqxBarItemControl *AControl)
        = 0;

protected:
    virtual ~IqxBarCustomizing() = default;
};

/// Customizing's side; before it is installed, one that has no dialog, editor or entries open.
IqxBarCustomizing *BarCustomizing();
/// Installs customizing's side (null takes it away); the one installed before, or null.
IqxBarCustomizing *SetBarCustomizing(IqxBarCustomizing *ACustomizing);
