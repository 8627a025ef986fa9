#pragma once

// The Customize dialog: the Toolbars page (a check box per toolbar for its visibility, New,
// Rename, Delete and Reset), the Commands page (categories, and the commands of the chosen one
// drawn as their menu entries, dragged from the list onto a bar) and the Options page, whose
// controls change the manager's menu and toolbar options at once. Closing it ends customizing.

#include "platform/fw/controls/custom_control.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "ui/bars/customize/customization_form.h"

#include <functional>
#include <vector>

class TAction;
class TActionList;
class TBevel;
class TButton;
class TCheckBox;
class TComboBox;
class TLabel;
class TListBox;
class TPageControl;
class TPanel;
class TCheckableButton;
class TFormBuilder;
class TGroupBox;
class TImageList;
class TqcComponentList;
class TqxBarButton;
class TqxBarCombo;
class TqxBarGroup;
class TqxBarItemLink;
class TqxBarPopupMenu;
class TSpeedButton;
class TTabSheet;
class TTreeView;

class TqxBarCustomizationForm : public TqxBarCustomCustomizationForm
{
    FW_CLASS(TqxBarCustomizationForm, TqxBarCustomCustomizationForm)

public:
    explicit TqxBarCustomizationForm(TqxBarManager *AManager);

    TCustomListBox *GetBarList() const override;
    TCustomListBox *GetCategoryList() const override;
    TCustomListBox *GetCommandList() const override;
    void SelectPage(Integer AIndex) override;
    void ShowCommandsPage() override;
    void RefreshOptions() override;
    /// The help button shows the manager's glyph, when the manager asks for the button.
    void RefreshHelpButton() override;
    void DisplayDescription(const QString &AText) override;
    void UpdateToolbarActions() override;
    void UpdateCommandActions() override;
    void SynchronizeAllLists() override;
    /// The dialog's own menus take the style and look of the customized manager's bars.
    void RefreshAll() override;
    void DesignerSelectionChanged(TObject *Sender) override;

    /// Enables a list's actions from its selected rows (each action may be null): Add when
    /// the manager may add components, Delete when a row is chosen and every chosen object
    /// passes ACanDelete (without one: may go), Move Up and Move Down unless the chosen rows
    /// already are the first (last) ones.
    void UpdateListActions(TCustomListBox *AList,
                           TAction *AAdd,
                           TAction *ADelete,
                           TAction *AMoveUp,
                           TAction *AMoveDown,
                           const std::function<bool(TObject *)> &ACanDelete);
    /// Moves the objects of the list's chosen rows in AComponents one place up (ADirection -1)
    /// or down (1), gathered into one block in their order.
    void
    MoveSelectedObjects(TCustomListBox *AList, TqcComponentList *AComponents, Integer ADirection);

    /// Shows or hides the toolbar of a row; one that cannot be closed only beeps.
    void ToggleBarVisible(Integer AIndex);
    /// Inserts a command into the bar under a screen point, before the link the point is on
    /// (at the end when it is on none). True when a bar took it.
    bool DropCommandAt(TqxBarItem *AItem, TPoint AScreenPoint);

    TPanel *Panel1 = nullptr;
    TButton *BClose = nullptr;
    TSpeedButton *BHelp = nullptr;
    TPageControl *PageControl = nullptr;
    TTabSheet *tsToolbars = nullptr;
    TTabSheet *tsItems = nullptr;
    TTabSheet *tsOptions = nullptr;
    TLabel *LabelToobars = nullptr;
    TListBox *lbBarsList = nullptr;
    TButton *BBarNew = nullptr;
    TButton *BBarRename = nullptr;
    TButton *BBarDelete = nullptr;
    TButton *BBarReset = nullptr;
    TLabel *LabelCategories = nullptr;
    TLabel *LabelCommands = nullptr;
    TListBox *lbCategories = nullptr;
    TListBox *lbItems = nullptr;
    TLabel *LabelDescription = nullptr;
    TBevel *Bevel1 = nullptr;
    TLabel *DescriptionLabel = nullptr;
    /// The pictures of the list commands (TGroupGlyph's order), the command actions' images.
    TImageList *imgGroups = nullptr;
    TActionList *alCustomize = nullptr;
    TAction *aNewToolBar = nullptr;
    TAction *aRenameToolBar = nullptr;
    TAction *aDeleteToolBar = nullptr;
    TAction *aResetToolBar = nullptr;
    // The commands' actions: in design mode from the commands list's keys and popup.
    TAction *aAddItem = nullptr;
    TAction *aDeleteItem = nullptr;
    TAction *aMoveUpItem = nullptr;
    TAction *aMoveDownItem = nullptr;
    TAction *aSubMenuEditor = nullptr;
    TAction *aClearItemList = nullptr;
    /// The dialog's own bar manager: its two popup menus offer the categories' and the commands'
    /// commands with their pictures and keys, drawn in the look of the bars being customized.
    TqxBarManager *BarManager1 = nullptr;
    /// The categories list's popup in design mode.
    TqxBarPopupMenu *CategoriesPopupMenu = nullptr;
    TqxBarButton *CategoriesAdd = nullptr;
    TqxBarButton *CategoriesInsert = nullptr;
    TqxBarButton *CategoriesRename = nullptr;
    TqxBarButton *CategoriesVisible = nullptr;
    /// "Items Visible:" with the values Never, InCustomizing and Always.
    TqxBarCombo *CategoriesItemsVisible = nullptr;
    TqxBarButton *CategoriesDelete = nullptr;
    /// The commands list's popup in design mode: its entries run the actions above.
    TqxBarPopupMenu *CommandsPopupMenu = nullptr;
    TqxBarButton *CommandsAdd = nullptr;
    TqxBarButton *CommandsDelete = nullptr;
    TqxBarButton *CommandsClear = nullptr;
    TqxBarButton *CommandsMoveUp = nullptr;
    TqxBarButton *CommandsMoveDown = nullptr;
    TqxBarButton *CommandsSubMenuEditor = nullptr;
    /// Where the two "... modify" buttons go; freed once the labels have their text.
    TBevel *CategoriesPopupButtonPlace = nullptr;
    TBevel *CommandsPopupButtonPlace = nullptr;
    /// The "... modify" buttons beside the two labels (design mode only) that drop the popups.
    TCheckableButton *CategoriesPopupButton = nullptr;
    TCheckableButton *CommandsPopupButton = nullptr;

    // Design mode only: every command with its links and shortcut; the item groups; and the
    // key tips of the manager's form (a page never shown).
    TTabSheet *tsCommands = nullptr;
    TListBox *LAllCommands = nullptr;
    TCheckBox *CBShowCommandsWithShortCut = nullptr;
    TTabSheet *tsGroups = nullptr;
    TGroupBox *gbGroups = nullptr;
    TGroupBox *gpGroupItems = nullptr;
    TListBox *lbGroups = nullptr;
    TListBox *lbGroupItems = nullptr;
    TTabSheet *TabSheet1 = nullptr;
    TTreeView *tvKeyTips = nullptr;
    TActionList *alGroupCustomize = nullptr;
    TAction *aAddGroup = nullptr;
    TAction *aDeleteGroup = nullptr;
    TAction *aMoveUpGroup = nullptr;
    TAction *aMoveDownGroup = nullptr;
    TAction *aAddGroupItem = nullptr;
    TAction *aDeleteGroupItem = nullptr;
    TAction *aMoveUpGroupItem = nullptr;
    TAction *aMoveDownGroupItem = nullptr;

    TPanel *StandardOptionsPanel = nullptr;
    TCheckBox *CBLargeIcons = nullptr;
    TCheckBox *CBHint1 = nullptr;
    TCheckBox *CBHint2 = nullptr;
    TLabel *LabelMenuAnimations = nullptr;
    TComboBox *ComboBoxMenuAnimations = nullptr;
    TPanel *EnhancedOptionsPanel = nullptr;
    TLabel *Label3 = nullptr;
    TBevel *Bevel3 = nullptr;
    TCheckBox *CBMenusShowRecentItemsFirst = nullptr;
    TCheckBox *CBShowFullMenusAfterDelay = nullptr;
    TButton *BResetUsageData = nullptr;
    TLabel *Label2 = nullptr;
    TBevel *Bevel2 = nullptr;
    TCheckBox *CBLargeIconsEx = nullptr;
    TCheckBox *CBHint1Ex = nullptr;
    TCheckBox *CBHint2Ex = nullptr;
    TLabel *Label1 = nullptr;
    TComboBox *ComboBoxMenuAnimationsEx = nullptr;

protected:
    void InitializeControls() override;
    void CommandsChanged(TObject *Sender, TComponent *AItem, Integer AAction) override;
    void UnhookManagerEvents() override;
    void BeforeDestruction() override;
    void WndProc(TMessage &Message) override;
    void Resize() override;

private:
    /// The toolbars, categories and commands lists take the height the dialog gains over its
    /// built height; the description below the lists keeps to the page's bottom.
    void FollowHeight();
    // The design-mode pages (customize_dialog_all_commands.cpp, customize_dialog_groups.cpp).
    void CreateDesignPages(TFormBuilder &ABuild);
    void CreateGroupsPage(TFormBuilder &ABuild);
    void InitializeDesignPages();
    void InitializeGroupsPage();
    void FillAllCommands();
    /// The Key Tips page's tree: a node for each selectable accessibility helper of the manager's
    /// bars, named after the class of what it serves, under the node of its nearest selectable
    /// ancestor.
    void FillKeyTips();
    /// The widths of the four columns from every row's texts.
    void CalcAllCommandsColumns();
    void LAllCommandsClick(TObject *Sender);
    void
    LAllCommandsDrawItem(TWinControl *Control, Integer Index, TRect Rect, TOwnerDrawState State);
    void LAllCommandsKeyDown(TObject *Sender, Word &Key, TShiftState Shift);
    void CBShowCommandsWithShortCutClick(TObject *Sender);
    void ItemLinkChanged(TqxBarManager *Sender, TqxBarItemLink *ALink);
    TqxBarGroup *SelectedGroup() const;
    void FillGroups();
    void FillGroupItems();
    void SelectRememberedGroupItems();
    void UpdateGroupActions();
    void GroupsChanged(TObject *Sender, TComponent *AComponent, Integer AAction);
    void lbGroupsDrawItem(TWinControl *Control, Integer Index, TRect Rect, TOwnerDrawState State);
    void
    lbGroupItemsDrawItem(TWinControl *Control, Integer Index, TRect Rect, TOwnerDrawState State);
    void lbGroupsClick(TObject *Sender);
    void lbGroupItemsClick(TObject *Sender);
    void lbGroupsKeyDown(TObject *Sender, Word &Key, TShiftState Shift);
    void lbGroupItemsKeyDown(TObject *Sender, Word &Key, TShiftState Shift);
    void aAddGroupExecute(TObject *Sender);
    void aDeleteGroupExecute(TObject *Sender);
    void aMoveGroupExecute(TObject *Sender);
    void aAddGroupItemExecute(TObject *Sender);
    void aDeleteGroupItemExecute(TObject *Sender);
    void aMoveGroupItemExecute(TObject *Sender);

    void AttachListHelpers();
    /// The commands' actions.
    void CreateCommandActions();
    /// The dialog's own bar manager with the categories' and the commands' popups, and in
    /// design mode the two "... modify" buttons.
    void CreateFormBarManager();
    /// In design mode a button that drops the menu takes the placeholder's place, from 5 pixels
    /// right of the neighbour to the placeholder's right edge; at run time there is none (null).
    /// The placeholder is freed either way.
    TCheckableButton *ReplaceWithCheckButton(const QString &ACaption,
                                             TControl *APlace,
                                             TControl *ANeighbour,
                                             TqxBarPopupMenu *AMenu);
    /// A menu closed: its entries answer no key until it opens again, once the command chosen
    /// in it has run. The lists' own keys serve the entries' shortcuts, each on its own list.
    void FormMenuCloseUp(TObject *Sender);
    void DisableMenuCommands(TqxBarPopupMenu *AMenu);
    /// The commands' popup: each entry is enabled as its action is; a click runs the action.
    void CommandsPopupMenuPopup(TObject *Sender);
    void CommandsAddClick(TObject *Sender);
    void CommandsDeleteClick(TObject *Sender);
    void CommandsClearClick(TObject *Sender);
    void CommandsMoveUpClick(TObject *Sender);
    void CommandsMoveDownClick(TObject *Sender);
    void CommandsSubMenuEditorClick(TObject *Sender);

    // Categories (design mode).
    void lbCategoriesMouseDown(
        TObject *Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void lbCategoriesKeyDown(TObject *Sender, Word &Key, TShiftState Shift);
    /// The dragged category and its row move to the row under the mouse.
    void lbCategoriesDragOver(
        TObject *Sender, TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept);
    void lbCategoriesEndDrag(TObject *Sender, TObject *Target, Integer X, Integer Y);
    void CategoriesPopupMenuPopup(TObject *Sender);
    void CategoriesAddClick(TObject *Sender);
    void CategoriesInsertClick(TObject *Sender);
    void CategoriesRenameClick(TObject *Sender);
    void CategoriesVisibleClick(TObject *Sender);
    void CategoriesItemsVisibleChange(TObject *Sender);
    void CategoriesDeleteClick(TObject *Sender);
    /// The selected category's index in the manager, or -1.
    Integer SelectedCategory() const;
    /// Whether the selected category may go: another is left and every command of it may go.
    bool CanDeleteSelectedCategory() const;
    /// The categories list shows the manager's categories with the row selected, the commands
    /// list follows it, and the categories list takes the focus.
    void CategoriesChanged(Integer ARow);
    void InitializeOptionsPanel(TLabel *ALabel, TComboBox *ACombo);

    // Toolbars page.
    void aNewToolBarExecute(TObject *Sender);
    void aRenameToolBarExecute(TObject *Sender);
    void aDeleteToolBarExecute(TObject *Sender);
    void aResetToolBarExecute(TObject *Sender);
    void lbBarsListDrawItem(TWinControl *Control, Integer Index, TRect Rect, TOwnerDrawState State);
    void lbBarsListMouseDown(
        TObject *Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void lbBarsListDblClick(TObject *Sender);
    void lbBarsListClick(TObject *Sender);
    void lbBarsListKeyDown(TObject *Sender, Word &Key, TShiftState Shift);

    // Commands page.
    void lbCategoriesClick(TObject *Sender);
    void lbItemsClick(TObject *Sender);
    void lbItemsDrawItem(TWinControl *Control, Integer Index, TRect Rect, TOwnerDrawState State);
    void
    lbItemsMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void
    lbItemsMouseUp(TObject *Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
    void lbItemsKeyDown(TObject *Sender, Word &Key, TShiftState Shift);
    /// The designer opens the default event of the command double-clicked.
    void lbItemsDblClick(TObject *Sender);
    void aAddItemExecute(TObject *Sender);
    void aDeleteItemExecute(TObject *Sender);
    void aMoveItemExecute(TObject *Sender);
    void aSubMenuEditorExecute(TObject *Sender);
    void aClearItemListExecute(TObject *Sender);
    /// The selected commands, in row order.
    std::vector<TqxBarItem *> SelectedCommands() const;
    /// Frees the objects of the list's selected rows (or hands them to ACallback), the last
    /// first; the first unselected row after the current one (else before it) is selected
    /// afterwards, and with AWriteBack the list's selection becomes the bars' selection.
    void DeleteSelectedObjects(TCustomListBox *AList,
                               bool AWriteBack = true,
                               const std::function<void(TObject *)> &ACallback = {});

    // Options page.
    void CBMenusShowRecentItemsFirstClick(TObject *Sender);
    void CBShowFullMenusAfterDelayClick(TObject *Sender);
    void BResetUsageDataClick(TObject *Sender);
    void CBLargeIconsClick(TObject *Sender);
    void CBHint1Click(TObject *Sender);
    void CBHint1ExClick(TObject *Sender);
    void CBHint2Click(TObject *Sender);
    void ComboBoxMenuAnimationsClick(TObject *Sender);

    void BCloseClick(TObject *Sender);
    void BHelpClick(TObject *Sender);

    bool FRefreshingOptions = false;
    /// The categories' popup is loading the chosen category's values into its entries.
    bool FLoadingCategoryCommands = false;
    bool FToggledByPress = false;
    /// The client height the dialog was built for (0 while it is built), and how much taller
    /// than that its pages are laid out now.
    Integer FBuiltClientHeight = 0;
    Integer FAddedHeight = 0;
    TqxBarItem *FPressedCommand = nullptr;
    TPoint FPressPoint;
    /// The row of the category being dragged in design mode, from the press to the drag's end.
    Integer FDraggedCategory = -1;
    /// The All commands list's columns: name, caption, link count, shortcut.
    Integer FAllCommandsColumns[4] = {};
    /// The chosen members of the chosen group: the group members list keeps its own choice.
    std::vector<TComponent *> FGroupItemsSelection;
    TqcComponentListChangedEvent FSavedGroupsChange;
    bool FGroupsHooked = false;
};

/// The objects of a list's selected rows, in row order (a single-choice list: its chosen row).
std::vector<TObject *> SelectedRowObjects(TCustomListBox *AList);

/// The small button that stands in the dialog's design-mode layout for a popup menu: pressed,
/// it drops its menu and stays down until the menu closes.
class TCheckableButton : public TGraphicControl
{
    FW_CLASS(TCheckableButton, TGraphicControl)

public:
    explicit TCheckableButton(TComponent *AOwner);

    bool Down() const { return FDown; }
    /// Down drops the menu below the button, from its bottom-left corner; it comes up when the
    /// menu has closed.
    void SetDown(bool Value);
    TqxBarPopupMenu *DropDownMenu() const { return FDropDownMenu; }
    void SetDropDownMenu(TqxBarPopupMenu *Value);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void DoMouseEnter() override;
    void DoMouseLeave() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    /// The menu closed. A press on the button is what closed it when the left button is down
    /// over the button: that press must not drop the menu again.
    void MenuClosed();

    TqxBarPopupMenu *FDropDownMenu = nullptr;
    bool FDown = false;
    bool FHot = false;
    bool FIgnoreNextPress = false;
};

/// Drags a command from the commands list onto the bars. The item-drag of the bars installs
/// itself here; without one, the dialog inserts the command where the button is released.
using TqxCommandDragHandler = std::function<void(TqxBarManager *AManager, TqxBarItem *AItem)>;
/// Installs the drag and returns the one it replaces.
TqxCommandDragHandler SetCommandDragHandler(TqxCommandDragHandler AHandler);
