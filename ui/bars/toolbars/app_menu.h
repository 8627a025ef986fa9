#pragma once

// The application menu window: a drop-down menu with a column of commands, an extra pane at
// the right of the commands for further entries, and a band of buttons along its bottom. The
// application menu component that opens it owns the window's links and supplies the buttons
// and the pane's settings. The pane and the buttons exist only outside customizing. The window
// lives with the toolbars: its pane is a toolbar window in a dock site of its own.

#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/sub_menu_control.h"

#include <memory>
#include <vector>

class TqxBar;
class TqxBarAccessibilityHelper;
class TqxBarApplicationMenuButton;
class TqxBarExtraPaneControl;
class TqxBarExtraPaneDockControl;
class TqxBarExtraPaneEntry;
class TqxBarExtraPaneListItem;
class TqxBarItem;
class TqcObjectLink;

/// The control that opens an application menu (its application button): it hands out the
/// accessibility helper the menu's key tips return to.
class IqxBarApplicationButton
{
public:
    virtual ~IqxBarApplicationButton() = default;
    virtual TqxBarAccessibilityHelper *GetApplicationButtonAccessibilityHelper() = 0;
};

/// What an application menu component supplies to its window (the owner object of the
/// window's links implements it).
class IqxBarApplicationMenu
{
public:
    virtual ~IqxBarApplicationMenu() = default;
    /// The bottom buttons, in order.
    virtual std::vector<TqxBarApplicationMenuButton *> GetButtons() const = 0;
    /// A fixed pane width in pixels at the menu item height of the plain look; 0 for none.
    virtual Integer ExtraPaneWidth() const = 0;
    /// The pane width as a fraction of the items width, used when there is no fixed width.
    virtual double ExtraPaneWidthRatio() const = 0;
    /// The entries the extra pane lists, in order.
    virtual std::vector<TqxBarExtraPaneEntry *> GetExtraPaneEntries() const = 0;
    /// The list item that shows the entries (null for a menu without a pane list).
    virtual TqxBarExtraPaneListItem *GetExtraPaneListItem() const = 0;
    /// The owner of the button links.
    virtual IqxBarLinksOwner *GetLinksOwner() = 0;
};

/// The links of the bottom buttons: they are no menu list, and they are placed in one row.
class TqxBarApplicationMenuButtonItemLinks : public TqxBarSubMenuControlItemLinks
{
    FW_CLASS(TqxBarApplicationMenuButtonItemLinks, TqxBarSubMenuControlItemLinks)

public:
    using TqxBarSubMenuControlItemLinks::TqxBarSubMenuControlItemLinks;
    bool IsMenuList() const override { return false; }
    /// Places the shown links right-aligned in the band, 6 pixels apart; links that do not fit
    /// get no rectangle.
    void PlaceButtons(const TRect &ARect);
    /// The same placement for given widths: the rectangle of each that fits, in order.
    static std::vector<TRect> PlaceButtonRects(const std::vector<Integer> &AWidths,
                                               const TRect &ARect);
    static constexpr Integer ButtonGap = 6;
};

class TqxBarApplicationMenuControl : public TqxBarSubMenuControl
{
    FW_CLASS(TqxBarApplicationMenuControl, TqxBarSubMenuControl)

public:
    /// Outside customizing the window makes the pane's dock site and the hidden pane bar.
    explicit TqxBarApplicationMenuControl(TqxBarManager *AOwner);
    ~TqxBarApplicationMenuControl() override;

    /// The application menu: the owner object of the window's links (null when it is none).
    IqxBarApplicationMenu *GetApplicationMenu() const;
    /// The pane and the buttons exist only outside customizing.
    bool IsExtraPaneShown() const { return !IsCustomizing(); }
    TqxBarApplicationMenuButtonItemLinks *ButtonLinks() const { return FButtonLinks.get(); }
    TRect ButtonsRect() const { return FButtonsRect; }
    TRect ExtraPaneRect() const { return FExtraPaneRect; }
    Integer ExtraPaneSize() const { return FExtraPaneSize; }
    /// Outside customizing: true, with the extra pane rectangle on the screen.
    bool GetExtraPaneScreenRect(TRect &ARect) const override;
    /// The class of the pane's dock site.
    virtual TClassOf<TqxBarExtraPaneDockControl> GetExtraPaneDockControlClass() const;
    /// Gives the button links one link to each button's internal item, refills the pane's list
    /// item with the pane entries and links it into the pane bar.
    void FillButtonsAndPane();
    /// The hidden bar whose links fill the pane (null while customizing).
    TqxBar *ExtraPaneBar() const;
    /// The pane's dock site, a child of this window (null while customizing).
    TqxBarExtraPaneDockControl *ExtraPaneDockControl() const;
    /// The pane's toolbar window (null while customizing or before the menu opens).
    TqxBarExtraPaneControl *ExtraPane() const;
    /// The pane bar's links outside customizing, else null.
    TqxBarItemLinks *GetExtraPaneLinks() const;
    /// Docks the pane bar in its site, shows it, and places the site over the extra pane
    /// rectangle.
    void ShowExtraPane();
    /// Copies of the menu's links, the pane's links and the button links (each remembering its
    /// original), rebuilt for every access-key search; made on first use.
    TqxBarItemLinks *GetAllLinks();

    Word GetBehaviorFlags() const override { return 158; }
    void SetItemLinks(TqxBarItemLinks *Value) override;
    void CalcLayout() override;
    TSize CalcItemsSize() override;
    TRect GetItemsMargins() const override;
    TRect GetItemsRect() const override;
    void MakeItemControlVisible(TqxBarItemControl *AControl) override;
    /// The placed bottom button at the point (null when none).
    TqxBarItemControl *GetButtonAtPos(TPoint APoint) const;
    /// The menu's items and, below them, the placed bottom buttons.
    TqxBarItemControl *GetControlAtPos(TPoint APoint) const override;
    /// The bottom buttons belong to the menu as its own links do.
    bool ContainsItemControl(const TqxBarItemControl *AControl) const override;
    /// The next link of the all-links list after AAfterLink (a copy) whose access key matches,
    /// round the end to the first; null when none does.
    TqxBarItemLink *FindLinkWithAccel(Word AKey, Integer AShift, TqxBarItemLink *AAfterLink);
    /// A key finds commands, pane entries and buttons alike: the search runs over the all-links
    /// list and answers the link the found copy was made from; null when none matches or the
    /// match is disabled; ANotUnique when the next match is another link.
    TqxBarItemLink *FindAccessKeyLink(Word AKey,
                                      Integer AShift,
                                      bool &ANotUnique,
                                      TqxBarItemLink *AAfterLink) override;
    /// One selection for the menu and its pane: selecting here drops the pane's.
    void ChangeSelectedControl(TqxBarItemControl *AControl) override;
    /// Selects the entry of a letter or digit key in any part of the menu and runs it when
    /// the key is unique; false when no entry has the key.
    bool HandleAccessKey(Word AKey, TqxBarItemLink *AAfterLink);
    void SelectAccessKeyControl(TqxBarItemControl *AControl, bool ANotUnique) override;
    /// Moves the keyboard selection along the cycle of the menu's items, the pane's entries
    /// and the bottom buttons; false when neither pane entries nor buttons can be selected.
    bool StepAcrossParts(bool AForward);
    /// Left and Right: the nearest selectable entry of the menu's items, the pane or the
    /// buttons in that direction from the selected one; false when there is none.
    bool StepSideways(bool ARight);
    /// The control the keyboard cycle reaches from ACurrent: the next (or previous) selectable
    /// one of its part, round into the neighbouring part; without ACurrent (or when it is not
    /// in the cycle) the first selectable of the menu's items; null when there is none.
    TqxBarItemControl *GetCycleNeighbour(TqxBarItemControl *ACurrent, bool AForward) const;
    /// The nearest selectable control beside ACurrent (left or right) in any part; a button
    /// looks over the whole height of the items. Null when there is none.
    TqxBarItemControl *GetSideNeighbour(TqxBarItemControl *ACurrent, bool ARight) const;
    /// The pane takes part in the keyboard cycle when more than one of its links fits.
    bool IsExtraPaneInCycle() const;

protected:
    TqxBarControlViewInfoClass GetViewInfoClass() const override;
    void CreateWnd() override;
    void Paint() override;
    /// The menu's items, then the buttons placed in their band.
    void CalcItemRects(Integer APaintType, Integer ATopIndex) override;
    /// The entries, then the application menu's background round them.
    void PaintMenu(TCanvas *ACanvas) override;
    /// A bottom button is drawn by the next paint over the band, as a button; the menu's own
    /// entries at once.
    void RepaintItemControl(TqxBarItemControl *AControl) override;
    void
    DrawBackgroundPart(TCanvas *ACanvas, const TRect &ARect, TColor AColor, HBRUSH ABrush) override;
    void DrawFrame(TCanvas *ACanvas, const TRect &ARect) override;
    /// Up, Down and Tab walk all three parts, Enter runs a selected pane entry, and letters and
    /// digits are first the access keys of all three parts.
    void Dispatch(TMessage &Message) override;

private:
    /// The sub-menu's items rectangle before the pane takes its share.
    TRect GetWholeItemsRect() const;
    void CalcAppMenuRects();
    void ReleaseButtonLinks();
    void CreateExtraPaneBar();
    void FreeExtraPane();
    void PaintAppMenuBackground(TCanvas *ACanvas);
    /// The selectable controls of the menu's items, the pane and the buttons, in that order.
    std::vector<TqxBarItemControl *> GetSelectableCycle() const;
    /// Selects the control in its own window and clears the selection of the other.
    void SelectAcrossParts(TqxBarItemControl *AControl);
    /// The control's rectangle on the screen; with AStretchButton a button's spans the height
    /// of the items.
    TRect GetControlScreenRect(const TqxBarItemControl *AControl, bool AStretchButton) const;

    std::unique_ptr<TqxBarApplicationMenuButtonItemLinks> FButtonLinks;
    std::unique_ptr<TqxBarItemLinks> FAllLinks;
    /// The pane bar and its site: the form and the manager own them too and may free them
    /// first (their own destruction).
    TqcObjectLink *FExtraPaneBar = nullptr;
    TqcObjectLink *FExtraPaneDockControl = nullptr;
    TRect FButtonsRect;
    TRect FExtraPaneRect;
    Integer FExtraPaneSize = 0;
};
