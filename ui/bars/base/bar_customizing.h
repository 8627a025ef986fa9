#pragma once

// What the bars ask of customizing while the user rearranges them: whether the Customize dialog
// is open and what it shows, the sub-menu editor, the entries of a link's customizing popup and
// the quick-customization bar's closing. Customizing installs its side when the bar library
// starts; until then the bars behave as with no Customize dialog open.

#include <memory>

class TCustomListBox;
class TCustomqxBarControl;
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

protected:
    virtual ~IqxBarCustomizing() = default;
};

/// Customizing's side; before it is installed, one that has no dialog, editor or entries open.
IqxBarCustomizing *BarCustomizing();
/// Installs customizing's side (null takes it away); the one installed before, or null.
IqxBarCustomizing *SetBarCustomizing(IqxBarCustomizing *ACustomizing);
