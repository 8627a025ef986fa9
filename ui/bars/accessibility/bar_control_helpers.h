#pragma once

// The accessibility helpers of the bars' on-screen objects: dock sites, toolbar and menu windows
// and item controls. Together they form the tree keyboard navigation walks: a dock site's children
// are its toolbars row by row, a toolbar's and a menu's children are their item controls; a menu
// hangs below the item control that opened it. They turn the arrows on vertical toolbars, walk
// menus with wrap-around, open and close menus from the keyboard and make the items' key tips.

#include "platform/fw/actions/shortcuts.h"
#include "ui/bars/accessibility/bar_accessibility_helper.h"
#include "ui/bars/base/bar_object_helpers.h"

#include <functional>

class TCustomqxBarControl;
class TqxBarControl;
class TqxBarItemControl;
class TqxBarItemLink;
class TqxBarItemLinks;
class TqxBarSubMenuControl;
class TqxDockControl;

/// What a dock site shows to keyboard navigation: its toolbars row by row. The dock site windows
/// implement it; the helpers read nothing else of them.
class IqxBarDockSiteView
{
public:
    virtual ~IqxBarDockSiteView() = default;
    virtual TqxBarManager *GetDockSiteBarManager() = 0;
    virtual Integer GetDockSiteRowCount() = 0;
    virtual Integer GetDockSiteRowBarCount(Integer ARow) = 0;
    virtual TCustomqxBarControl *GetDockSiteRowBar(Integer ARow, Integer AIndex) = 0;
    /// The dock site's window (null while it has none).
    virtual HWND GetDockSiteWindow() = 0;
    virtual TRect GetDockSiteScreenRect() = 0;
    virtual bool IsDockSiteVisible() = 0;
    /// The dock site itself (null once it is gone).
    virtual TObject *GetDockSiteObject() { return nullptr; }
};

/// The dock site a toolbar window is docked in (null when it floats or none is known); the dock
/// sites fill this in.
using TqxToolbarDockSiteResolver = std::function<IqxBarDockSiteView *(TqxBarControl *)>;
void SetToolbarDockSiteResolver(TqxToolbarDockSiteResolver AResolver);
/// The resolver's answer; without a resolver the dock site the toolbar window is docked in.
IqxBarDockSiteView *GetToolbarDockSite(TqxBarControl *AToolbar);
/// The view of a manager's dock site (null for null); it lives until the site goes.
IqxBarDockSiteView *GetDockSiteView(TqxDockControl *ASite);
IqxBarDockSiteView *GetDockedToolbarSite(TqxBarControl *AToolbar);

/// Makes the helpers known to the navigation controller (called when the library starts).
void InstallBarAccessibilityHelpers();
/// Makes the helpers known to the bar objects they stand for, so that an object that goes lets
/// its helper go (the first helper made does it, and the library's start).
void InstallBarObjectHelpers();
/// The helper of a bar window, item control or dock site, made on first use.
TqxBarAccessibilityHelper *GetBarObjectHelper(TObject *AObject);

class TqxDockControlAccessibilityHelper : public TqxBarAccessibilityHelper
{
public:
    TqxDockControlAccessibilityHelper(TObject *AOwner, IqxBarDockSiteView *ASite);

    IqxBarDockSiteView *GetDockControl() const { return FSite; }
    TqxBarManager *GetOwnerBarManager() override;
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override;
    Integer GetChildHelperCount() override;
    Integer GetChildHelperIndex(TqcAccessibilityHelper *AChild) override;
    HWND GetOwnerWindow() override;
    TRect GetScreenRect(Integer AChildID) override;
    Cardinal GetStateFlags(Integer AChildID) override;

private:
    IqxBarDockSiteView *FSite;
};

class TCustomqxBarControlAccessibilityHelper : public TqxBarAccessibilityHelper
{
public:
    explicit TCustomqxBarControlAccessibilityHelper(TCustomqxBarControl *AOwner);

    /// Key tips of hidden drop-down and edit controls have no window to come from here.
    [[noreturn]] virtual void RaiseNotSupported();
    virtual TCustomqxBarControl *GetHelperBarControl();
    virtual void GetItemKeyTipPosition(TqxBarItemControl *AControl,
                                       TPoint &APoint,
                                       Byte &AHorzAlign,
                                       Byte &AVertAlign);
    virtual TqxBarAccessibilityHelper *FindItemNeighbour(TqxBarItemControl *AControl,
                                                         Integer ADirection);
    virtual bool GetExtraNavigationFlag() { return false; }
    /// Drops the window's selected control.
    virtual void GetFocusedItemControl();
    TRect GetItemControlScreenRect(TqxBarItemControl *AControl);

    bool AllowsChildNavigation(Word AKey) override;
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override;
    Integer GetChildHelperCount() override;
    Integer GetChildHelperIndex(TqcAccessibilityHelper *AChild) override;
    HWND GetOwnerWindow() override;
    TRect GetScreenRect(Integer AChildID) override;
    Cardinal GetStateFlags(Integer AChildID) override;
    bool IsChildSimpleElement(Integer) override { return false; }

    /// The item controls of the window in the order they are shown.
    std::vector<TqxBarItemControl *> ItemControls();

protected:
    TCustomqxBarControl *Window() const { return FWindow; }

private:
    TCustomqxBarControl *FWindow;
};

class TqxBarControlAccessibilityHelper : public TCustomqxBarControlAccessibilityHelper
{
public:
    explicit TqxBarControlAccessibilityHelper(TqxBarControl *AOwner);

    TqxBarControl *GetBarControl() const;
    TqxBarManager *GetOwnerBarManager() override;
    TqxBarAccessibilityHelper *GetDefaultObject() override { return this; }
    bool ProcessNavigationKey(Word &AKey) override;
    /// Escape leaves menu mode on a toolbar that has no menu open.
    bool IsOwnNavigationKey(Word AKey) override;
    void DoSelect(bool ASetFocus) override;
    void DoUnselect(TqxBarAccessibilityHelper *ANextSelected) override;
    TqcAccessibilityHelper *GetParentHelper() override;
    /// Along the bar the mark follows the last item and comes before the first.
    TqxBarAccessibilityHelper *FindItemNeighbour(TqxBarItemControl *AControl,
                                                 Integer ADirection) override;
    /// The item controls, then the caption buttons' helper.
    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override;
    Integer GetChildHelperCount() override;
    Integer GetChildHelperIndex(TqcAccessibilityHelper *AChild) override;
};

class TqxBarSubMenuControlAccessibilityHelper : public TCustomqxBarControlAccessibilityHelper
{
public:
    explicit TqxBarSubMenuControlAccessibilityHelper(TqxBarSubMenuControl *AOwner);

    TqxBarSubMenuControl *GetSubMenuControl() const;
    TqxBarItemLinks *GetItemLinks() const;
    TqxBarManager *GetOwnerBarManager() override;
    bool ProcessNavigationKey(Word &AKey) override;
    TqxBarAccessibilityHelper *GetKeyTipParent() override;
    bool HasKeyTip() override { return true; }
    void ExecuteKeyTip() override;
    void GetItemKeyTipPosition(TqxBarItemControl *AControl,
                               TPoint &APoint,
                               Byte &AHorzAlign,
                               Byte &AVertAlign) override;
    void GetFocusedItemControl() override;
    TqxBarItemLink *GetAdjacentLink(TqxBarItemLink *ALink, bool AForward);
    void NavigateHorizontally(bool ALeft);
    void NavigateVertically(bool AUp, bool AByTab);
};

class TqxBarItemControlAccessibilityHelper : public TqxBarAccessibilityHelper
{
public:
    explicit TqxBarItemControlAccessibilityHelper(TqxBarItemControl *AOwner);

    TqxBarItemControl *GetItemControl() const { return FControl; }
    TCustomqxBarControlAccessibilityHelper *BarHelper();
    virtual bool ForwardsKeyTip() { return false; }
    void RunKeyTipAction();
    static bool IsCtrlLetterShortCut(TShortCut AShortCut);
    static QChar GetShortCutLetter(TShortCut AShortCut);

    TqxBarManager *GetOwnerBarManager() override;
    TqxBarAccessibilityHelper *FindNeighbour(Integer ADirection) override;
    bool ProcessNavigationKey(Word &AKey) override;
    bool IsOwnNavigationKey(Word AKey) override;
    void DoSelect(bool ASetFocus) override;
    void DoUnselect(TqxBarAccessibilityHelper *ANextSelected) override;
    TqcAccessibilityHelper *GetParentHelper() override;
    HWND GetOwnerWindow() override;
    TRect GetScreenRect(Integer AChildID) override;
    bool IsSelectable() override;
    Cardinal GetStateFlags(Integer AChildID) override;
    QString GetAssignedKeyTip() override;
    QString GetDefaultKeyTip() override;
    void GetKeyTipInfo(TqxBarKeyTipInfo &AInfo) override;

private:
    TqxBarItemControl *FControl;
};

class TqxBarButtonLikeControlAccessibilityHelper : public TqxBarItemControlAccessibilityHelper
{
public:
    using TqxBarItemControlAccessibilityHelper::TqxBarItemControlAccessibilityHelper;

    void PlaceKeyTip() override;
    bool ForwardsKeyTip() override { return OpensByKeyTip(); }
    virtual void ClickByKeyTip();
    virtual bool OpensByKeyTip() { return false; }
    /// Opens what the control opens; whether something is open now.
    virtual bool OpenByKeyTip() { return false; }
    void OpenAndShowKeyTips();
};

class TqxBarButtonControlAccessibilityHelper : public TqxBarButtonLikeControlAccessibilityHelper
{
public:
    using TqxBarButtonLikeControlAccessibilityHelper::TqxBarButtonLikeControlAccessibilityHelper;

    bool OpensByKeyTip() override;
    bool OpenByKeyTip() override;
};

class TqxBarSubItemControlAccessibilityHelper : public TqxBarButtonLikeControlAccessibilityHelper
{
public:
    using TqxBarButtonLikeControlAccessibilityHelper::TqxBarButtonLikeControlAccessibilityHelper;

    bool OpensByKeyTip() override { return true; }
    bool OpenByKeyTip() override;
};

/// An in-place sub item expands inside its menu: there the key tip has opened it once it ran.
class TqxBarInPlaceSubItemControlAccessibilityHelper
    : public TqxBarSubItemControlAccessibilityHelper
{
public:
    using TqxBarSubItemControlAccessibilityHelper::TqxBarSubItemControlAccessibilityHelper;

    bool OpenByKeyTip() override;
};
