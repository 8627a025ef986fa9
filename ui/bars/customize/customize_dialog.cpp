// The Customize dialog: its pages and controls, and the Options page.

#include "ui/bars/customize/customize_dialog.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/page_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/customize/internal/dialog_glyphs.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"

#include <algorithm>

namespace {

// The margin panels' width on the right of the dialog.
constexpr Integer CloseButtonRightMargin = 6;

QString Res(const TqxResourceString &AString)
{
    return GetLocalizedResString(&AString);
}

// Returns the base type so that its address fits the factory variable below.
TqxBarCustomCustomizationForm *CreateCustomizationDialog(TqxBarManager *AManager)
{
    return new TqxBarCustomizationForm(AManager);
}

} // namespace

// The dialog's unit makes the Customize dialog the customization form of the process.
TqxCustomizationFormFactory CustomizationFormClass = &CreateCustomizationDialog;

// Builds the controls first, then the actions, the dialog's own bar manager and the list helpers,
// and calls InitializeForm once all of them exist. FBuiltClientHeight stays 0 until the end, so a
// resize that happens while the dialog is being built does not move the lists.
TqxBarCustomizationForm::TqxBarCustomizationForm(TqxBarManager *AManager)
    : TqxBarCustomCustomizationForm(AManager)
{
    TFormBuilder build(this);
    SetCaption(Res(qxSBAR_CAPTION));
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetPosition(poScreenCenter);
    SetClientWidth(366);
    SetClientHeight(310);
    // The form sees each key press before the focused control does.
    SetKeyPreview(true);

    imgGroups = build.Add<TImageList>(QStringLiteral("imgGroups"));
    AddGroupGlyphs(imgGroups);
    alCustomize = build.Add<TActionList>(QStringLiteral("alCustomize"));
    alCustomize->SetImages(imgGroups);
    // Takes the field by reference, so one call creates the action, stores it in the dialog and
    // connects its handler. The caption is left out here, because InitializeControls sets it from
    // the localized strings.
    auto addAction = [&](TAction *&AAction,
                         const char *AName,
                         void (TqxBarCustomizationForm::*AExecute)(TObject *)) {
        AAction = build.Add<TAction>(QString::fromLatin1(AName));
        AAction->SetActionList(alCustomize);
        AAction->SetCategory(QStringLiteral("ToolBars"));
        AAction->OnExecute = TNotifyEvent(this, AExecute);
    };
    addAction(aNewToolBar, "aNewToolBar", &TqxBarCustomizationForm::aNewToolBarExecute);
    addAction(aRenameToolBar, "aRenameToolBar", &TqxBarCustomizationForm::aRenameToolBarExecute);
    addAction(aDeleteToolBar, "aDeleteToolBar", &TqxBarCustomizationForm::aDeleteToolBarExecute);
    addAction(aResetToolBar, "aResetToolBar", &TqxBarCustomizationForm::aResetToolBarExecute);

    Panel1 = build.Add<TPanel>(QStringLiteral("Panel1"));
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(36);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetShowCaption(false);
    BClose = build.Add<TButton>(QStringLiteral("BClose"), Panel1);
    BClose->SetBounds(285, 7, 75, 23);
    // Esc and Enter both lead to Close. The option controls write to the manager as soon as they
    // are clicked, so the dialog has nothing to confirm or take back.
    BClose->SetCancel(true);
    BClose->SetDefault(true);
    BClose->OnClick = TNotifyEvent(this, &TqxBarCustomizationForm::BCloseClick);
    BHelp = build.Add<TSpeedButton>(QStringLiteral("BHelp"), Panel1);
    BHelp->SetBounds(8, 7, 24, 23);
    // Stays hidden until RefreshHelpButton has asked the manager whether the button is wanted.
    BHelp->SetVisible(false);
    BHelp->OnClick = TNotifyEvent(this, &TqxBarCustomizationForm::BHelpClick);

    PageControl = build.Add<TPageControl>(QStringLiteral("PageControl"));
    PageControl->SetAlign(alClient);
    tsToolbars = build.Add<TTabSheet>(QStringLiteral("tsToolbars"));
    tsToolbars->SetPageControl(PageControl);
    tsItems = build.Add<TTabSheet>(QStringLiteral("tsItems"));
    tsItems->SetPageControl(PageControl);
    tsOptions = build.Add<TTabSheet>(QStringLiteral("tsOptions"));
    tsOptions->SetPageControl(PageControl);
    PageControl->SetActivePage(tsToolbars);

    // The labels size themselves to their captions, which are set once the dialog knows its
    // texts: the heading lines and the controls beside a label start where its text ends.
    auto addLabel = [&](const char *AName, TWinControl *AParent, TPoint APosition) {
        TLabel *label = build.Add<TLabel>(QString::fromLatin1(AName), AParent);
        label->SetLeft(APosition.X);
        label->SetTop(APosition.Y);
        return label;
    };
    // The rectangles give left, top, right and bottom, not a size: TRect{8, 22, 235, 232} makes a
    // list 227 wide and 210 high. The button and check box helpers below read theirs the same way.
    auto addListBox = [&](const char *AName, TWinControl *AParent, TRect ABounds) {
        TListBox *list = build.Add<TListBox>(QString::fromLatin1(AName), AParent);
        list->SetBounds(ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height());
        return list;
    };
    auto addButton = [&](const char *AName, TWinControl *AParent, TRect ABounds) {
        TButton *button = build.Add<TButton>(QString::fromLatin1(AName), AParent);
        button->SetBounds(ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height());
        return button;
    };
    // The handler is connected before the box gets its state, and setting Checked from code raises
    // OnClick as a mouse click does. The handlers therefore test FRefreshingOptions before they
    // write to the manager.
    auto addCheckBox = [&](const char *AName,
                           TWinControl *AParent,
                           TRect ABounds,
                           void (TqxBarCustomizationForm::*AClick)(TObject *)) {
        TCheckBox *box = build.Add<TCheckBox>(QString::fromLatin1(AName), AParent);
        box->SetBounds(ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height());
        box->OnClick = TNotifyEvent(this, AClick);
        return box;
    };

    // Toolbars.
    LabelToobars = addLabel("LabelToobars", tsToolbars, TPoint{8, 6});
    lbBarsList = addListBox("lbBarsList", tsToolbars, TRect{8, 22, 235, 232});
    lbBarsList->SetStyle(lbOwnerDrawFixed);
    lbBarsList->OnDrawItem = TDrawItemEvent(this, &TqxBarCustomizationForm::lbBarsListDrawItem);
    lbBarsList->OnMouseDown = TMouseEvent(this, &TqxBarCustomizationForm::lbBarsListMouseDown);
    lbBarsList->OnDblClick = TNotifyEvent(this, &TqxBarCustomizationForm::lbBarsListDblClick);
    lbBarsList->OnClick = TNotifyEvent(this, &TqxBarCustomizationForm::lbBarsListClick);
    lbBarsList->OnKeyDown = TKeyEvent(this, &TqxBarCustomizationForm::lbBarsListKeyDown);
    BBarNew = addButton("BBarNew", tsToolbars, TRect{243, 22, 347, 44});
    // The button takes its caption, enabled state and click from the action, so it needs no
    // OnClick of its own. To change any of these, change the action; the same holds for the three
    // buttons below.
    BBarNew->SetAction(aNewToolBar);
    BBarRename = addButton("BBarRename", tsToolbars, TRect{243, 50, 347, 72});
    BBarRename->SetAction(aRenameToolBar);
    BBarDelete = addButton("BBarDelete", tsToolbars, TRect{243, 78, 347, 100});
    BBarDelete->SetAction(aDeleteToolBar);
    BBarReset = addButton("BBarReset", tsToolbars, TRect{243, 106, 347, 128});
    BBarReset->SetAction(aResetToolBar);

    // Commands.
    LabelCategories = addLabel("LabelCategories", tsItems, TPoint{8, 6});
    LabelCommands = addLabel("LabelCommands", tsItems, TPoint{151, 6});
    // Where the design-mode "... modify" buttons go, right of the labels' text.
    CategoriesPopupButtonPlace
        = build.Add<TBevel>(QStringLiteral("CategoriesPopupButtonPlace"), tsItems);
    CategoriesPopupButtonPlace->SetShape(bsSpacer);
    CategoriesPopupButtonPlace->SetBounds(68, 4, 75, 18);
    CommandsPopupButtonPlace
        = build.Add<TBevel>(QStringLiteral("CommandsPopupButtonPlace"), tsItems);
    CommandsPopupButtonPlace->SetShape(bsSpacer);
    CommandsPopupButtonPlace->SetBounds(220, 4, 125, 18);
    lbCategories = addListBox("lbCategories", tsItems, TRect{8, 22, 143, 170});
    lbCategories->OnClick = TNotifyEvent(this, &TqxBarCustomizationForm::lbCategoriesClick);
    lbCategories->OnMouseDown = TMouseEvent(this, &TqxBarCustomizationForm::lbCategoriesMouseDown);
    lbCategories->OnKeyDown = TKeyEvent(this, &TqxBarCustomizationForm::lbCategoriesKeyDown);
    lbCategories->OnDragOver = TDragOverEvent(this, &TqxBarCustomizationForm::lbCategoriesDragOver);
    lbCategories->OnEndDrag = TEndDragEvent(this, &TqxBarCustomizationForm::lbCategoriesEndDrag);
    lbItems = addListBox("lbItems", tsItems, TRect{151, 22, 345, 170});
    // The rows are painted by lbItemsDrawItem, each with the fixed height set on the next line.
    lbItems->SetStyle(lbOwnerDrawFixed);
    lbItems->SetItemHeight(22);
    lbItems->SetColor(clBtnFace);
    lbItems->OnDrawItem = TDrawItemEvent(this, &TqxBarCustomizationForm::lbItemsDrawItem);
    lbItems->OnClick = TNotifyEvent(this, &TqxBarCustomizationForm::lbItemsClick);
    lbItems->OnMouseDown = TMouseEvent(this, &TqxBarCustomizationForm::lbItemsMouseDown);
    lbItems->OnMouseUp = TMouseEvent(this, &TqxBarCustomizationForm::lbItemsMouseUp);
    lbItems->OnKeyDown = TKeyEvent(this, &TqxBarCustomizationForm::lbItemsKeyDown);
    lbItems->OnDblClick = TNotifyEvent(this, &TqxBarCustomizationForm::lbItemsDblClick);
    LabelDescription = addLabel("LabelDescription", tsItems, TPoint{8, 178});
    Bevel1 = build.Add<TBevel>(QStringLiteral("Bevel1"), tsItems);
    Bevel1->SetBounds(80, 185, 265, 2);
    Bevel1->SetShape(bsTopLine);
    DescriptionLabel = addLabel("DescriptionLabel", tsItems, TPoint{8, 196});
    // Auto-sizing must be off before the bounds are set, or the label would shrink to its caption.
    // With it off the box stays 335 by 40, and a long description wraps inside it.
    DescriptionLabel->SetAutoSize(false);
    DescriptionLabel->SetBounds(8, 196, 335, 40);
    DescriptionLabel->SetWordWrap(true);

    // Options: the plain look's short panel, or the personalized-menus panel.
    StandardOptionsPanel = build.Add<TPanel>(QStringLiteral("StandardOptionsPanel"), tsOptions);
    StandardOptionsPanel->SetAlign(alClient);
    StandardOptionsPanel->SetBevelOuter(bvNone);
    StandardOptionsPanel->SetShowCaption(false);
    CBLargeIcons = addCheckBox("CBLargeIcons",
                               StandardOptionsPanel,
                               TRect{12, 12, 300, 29},
                               &TqxBarCustomizationForm::CBLargeIconsClick);
    CBHint1 = addCheckBox("CBHint1",
                          StandardOptionsPanel,
                          TRect{12, 36, 300, 53},
                          &TqxBarCustomizationForm::CBHint1Click);
    CBHint2 = addCheckBox("CBHint2",
                          StandardOptionsPanel,
                          TRect{12, 60, 300, 77},
                          &TqxBarCustomizationForm::CBHint2Click);
    LabelMenuAnimations = addLabel("LabelMenuAnimations", StandardOptionsPanel, TPoint{12, 91});
    ComboBoxMenuAnimations
        = build.Add<TComboBox>(QStringLiteral("ComboBoxMenuAnimations"), StandardOptionsPanel);
    ComboBoxMenuAnimations->SetBounds(112, 88, 100, 21);

    EnhancedOptionsPanel = build.Add<TPanel>(QStringLiteral("EnhancedOptionsPanel"), tsOptions);
    EnhancedOptionsPanel->SetAlign(alClient);
    EnhancedOptionsPanel->SetBevelOuter(bvNone);
    EnhancedOptionsPanel->SetShowCaption(false);
    Label3 = addLabel("Label3", EnhancedOptionsPanel, TPoint{8, 6});
    Bevel3 = build.Add<TBevel>(QStringLiteral("Bevel3"), EnhancedOptionsPanel);
    Bevel3->SetBounds(190, 13, 155, 2);
    Bevel3->SetShape(bsTopLine);
    CBMenusShowRecentItemsFirst
        = addCheckBox("CBMenusShowRecentItemsFirst",
                      EnhancedOptionsPanel,
                      TRect{16, 26, 340, 43},
                      &TqxBarCustomizationForm::CBMenusShowRecentItemsFirstClick);
    // Starts 18 pixels to the right of the box above (34 against 16), because it depends on that
    // box: it is enabled only while the upper one is checked. CBHint2Ex is indented under
    // CBHint1Ex for the same reason.
    CBShowFullMenusAfterDelay
        = addCheckBox("CBShowFullMenusAfterDelay",
                      EnhancedOptionsPanel,
                      TRect{34, 48, 340, 65},
                      &TqxBarCustomizationForm::CBShowFullMenusAfterDelayClick);
    BResetUsageData = addButton("BResetUsageData", EnhancedOptionsPanel, TRect{16, 72, 146, 95});
    BResetUsageData->OnClick = TNotifyEvent(this, &TqxBarCustomizationForm::BResetUsageDataClick);
    Label2 = addLabel("Label2", EnhancedOptionsPanel, TPoint{8, 108});
    Bevel2 = build.Add<TBevel>(QStringLiteral("Bevel2"), EnhancedOptionsPanel);
    Bevel2->SetBounds(60, 115, 285, 2);
    Bevel2->SetShape(bsTopLine);
    // Shares its handler with CBLargeIcons on the other panel; the handler reads the new state
    // from Sender. CBHint1Ex has a handler of its own because it must also enable or disable
    // CBHint2Ex.
    CBLargeIconsEx = addCheckBox("CBLargeIconsEx",
                                 EnhancedOptionsPanel,
                                 TRect{16, 128, 340, 145},
                                 &TqxBarCustomizationForm::CBLargeIconsClick);
    CBHint1Ex = addCheckBox("CBHint1Ex",
                            EnhancedOptionsPanel,
                            TRect{16, 150, 340, 167},
                            &TqxBarCustomizationForm::CBHint1ExClick);
    CBHint2Ex = addCheckBox("CBHint2Ex",
                            EnhancedOptionsPanel,
                            TRect{34, 172, 340, 189},
                            &TqxBarCustomizationForm::CBHint2Click);
    Label1 = addLabel("Label1", EnhancedOptionsPanel, TPoint{16, 201});
    ComboBoxMenuAnimationsEx
        = build.Add<TComboBox>(QStringLiteral("ComboBoxMenuAnimationsEx"), EnhancedOptionsPanel);
    ComboBoxMenuAnimationsEx->SetBounds(112, 198, 100, 21);
    // With a pick-only list the user cannot type a text that has no index. The change handler
    // relies on this, as it turns the chosen index straight into an animation value.
    for (TComboBox *combo : {ComboBoxMenuAnimations, ComboBoxMenuAnimationsEx}) {
        combo->SetStyle(csDropDownList);
        combo->OnChange = TNotifyEvent(this, &TqxBarCustomizationForm::ComboBoxMenuAnimationsClick);
    }
    // The design pages use the same builder, so they have to be added before Finish. At run time
    // tsCommands stays null, and InitializeControls takes that as the sign to skip them.
    if (AManager->IsDesigning()) {
        CreateDesignPages(build);
    }
    build.Finish();
    CreateCommandActions();
    CreateFormBarManager();
    AttachListHelpers();
    InitializeForm();
    // Read only after InitializeForm, so that whatever height the dialog has by then counts as the
    // built one. From here on FollowHeight measures every change against it.
    FBuiltClientHeight = ClientHeight();
    FollowHeight();
}

// Can also run while the constructor is still setting sizes; FollowHeight ignores those calls.
void TqxBarCustomizationForm::Resize()
{
    TqxBarCustomCustomizationForm::Resize();
    FollowHeight();
}

// Applies only the difference from the last layout, which FAddedHeight remembers, so calling it
// again at the same height changes nothing. The controls are adjusted from their current bounds;
// code that sets their height or top elsewhere shifts every later layout by the same amount.
void TqxBarCustomizationForm::FollowHeight()
{
    if (FBuiltClientHeight <= 0) {
        return;
    }
    // With a built height of 310, growing to 350 gives added 40 and change 40. Shrinking to 330
    // then gives added 20 and change -20. Below 310 added stops at 0, so the lists never get
    // shorter than they were built.
    const Integer added = std::max(0, ClientHeight() - FBuiltClientHeight);
    const Integer change = added - FAddedHeight;
    if (change == 0) {
        return;
    }
    FAddedHeight = added;
    // The lists on hidden pages are resized too, so changing the page needs no new layout.
    for (TControl *list : {static_cast<TControl *>(lbBarsList),
                           static_cast<TControl *>(lbCategories),
                           static_cast<TControl *>(lbItems)}) {
        list->SetHeight(list->Height() + change);
    }
    // These move by the same amount as the lists grow, which keeps the gap between them.
    for (TControl *below : {static_cast<TControl *>(LabelDescription),
                            static_cast<TControl *>(Bevel1),
                            static_cast<TControl *>(DescriptionLabel)}) {
        below->SetTop(below->Top() + change);
    }
}

TCustomListBox *TqxBarCustomizationForm::GetBarList() const
{
    return lbBarsList;
}

TCustomListBox *TqxBarCustomizationForm::GetCategoryList() const
{
    return lbCategories;
}

TCustomListBox *TqxBarCustomizationForm::GetCommandList() const
{
    return lbItems;
}

// An index outside the existing pages, such as -1, is ignored and the active page stays.
void TqxBarCustomizationForm::SelectPage(Integer AIndex)
{
    if (AIndex >= 0 && AIndex < PageControl->PageCount()) {
        PageControl->SetActivePageIndex(AIndex);
    }
}

void TqxBarCustomizationForm::ShowCommandsPage()
{
    PageControl->SetActivePage(tsItems);
}

void TqxBarCustomizationForm::DisplayDescription(const QString &AText)
{
    DescriptionLabel->SetCaption(AText);
}

// Sets the texts and then places whatever depends on their width, so a caption has to be assigned
// before anything is measured against it. It needs a manager and both placeholder bevels, and it
// uses the bevels up.
void TqxBarCustomizationForm::InitializeControls()
{
    TqxBarManager *manager = BarManager();
    SetCaption(Res(qxSBAR_CAPTION));
    aNewToolBar->SetCaption(Res(qxSBAR_TNEW));
    aRenameToolBar->SetCaption(Res(qxSBAR_TRENAME));
    aDeleteToolBar->SetCaption(Res(qxSBAR_TDELETE));
    aResetToolBar->SetCaption(Res(qxSBAR_TRESET));
    // While designing there is no usage data for the user to reset, so the button is shown
    // disabled.
    BResetUsageData->SetEnabled(!manager->IsDesigning());
    BClose->SetCaption(Res(qxSBAR_CLOSE));
    // A translated caption may be longer: the button fits it and keeps to the right margin.
    BClose->SetWidth(Canvas()->TextWidth(RemoveAccelMarks(BClose->Caption())) + 49);
    // The width must be set first, as the left edge is counted back from the right. A caption 30
    // pixels wide gives a button of 79, and in a panel 366 wide it starts at 366 - 6 - 79 = 281.
    BClose->SetLeft(Panel1->ClientWidth() - CloseButtonRightMargin - BClose->Width());
    RefreshHelpButton();

    BBarReset->SetVisible(!manager->IsDesigning() && manager->CanResetBars());
    LabelToobars->SetCaption(Res(qxSBAR_TOOLBARS));
    // A label cannot take the focus itself, so its access key passes the focus to the list.
    LabelToobars->SetFocusControl(lbBarsList);
    tsToolbars->SetCaption(Res(qxSBAR_TABSHEET1));

    tsItems->SetCaption(Res(qxSBAR_TABSHEET2));
    LabelCategories->SetCaption(Res(qxSBAR_CATEGORIES));
    LabelCategories->SetFocusControl(lbCategories);
    LabelCommands->SetCaption(Res(qxSBAR_COMMANDS));
    LabelCommands->SetFocusControl(lbItems);
    LabelDescription->SetCaption(Res(qxSBAR_DESCRIPTION));
    // The labels have their text now: the "... modify" buttons take their places right of it.
    CategoriesPopupButton = ReplaceWithCheckButton(
        Res(qxSBAR_MODIFY), CategoriesPopupButtonPlace, LabelCategories, CategoriesPopupMenu);
    // The call has freed the bevel, so the field must not keep its address.
    CategoriesPopupButtonPlace = nullptr;
    CommandsPopupButton = ReplaceWithCheckButton(
        Res(qxSBAR_MODIFY), CommandsPopupButtonPlace, LabelCommands, CommandsPopupMenu);
    CommandsPopupButtonPlace = nullptr;

    tsOptions->SetCaption(Res(qxSBAR_TABSHEET3));
    if (tsCommands != nullptr) {
        InitializeDesignPages();
    }
    // RefreshOptions makes the same test to choose the visible panel. The two must agree, or the
    // panel on show would be the one without texts.
    if (manager->GetEffectiveStyle() == bmsStandard) {
        CBLargeIcons->SetCaption(Res(qxSBAR_LARGEICONS));
        CBHint1->SetCaption(Res(qxSBAR_HINTOPT1));
        CBHint2->SetCaption(Res(qxSBAR_HINTOPT2));
        InitializeOptionsPanel(LabelMenuAnimations, ComboBoxMenuAnimations);
    } else {
        Label3->SetCaption(Res(qxSBAR_PERSMENUSANDTOOLBARS));
        CBMenusShowRecentItemsFirst->SetCaption(Res(qxSBAR_MENUSSHOWRECENTITEMS));
        CBShowFullMenusAfterDelay->SetCaption(Res(qxSBAR_SHOWFULLMENUSAFTERDELAY));
        BResetUsageData->SetCaption(Res(qxSBAR_RESETUSAGEDATA));
        BResetUsageData->SetWidth(Canvas()->TextWidth(RemoveAccelMarks(BResetUsageData->Caption()))
                                  + 17);
        Label2->SetCaption(Res(qxSBAR_OTHEROPTIONS));
        CBLargeIconsEx->SetCaption(Res(qxSBAR_LARGEICONS));
        CBHint1Ex->SetCaption(Res(qxSBAR_HINTOPT1));
        CBHint2Ex->SetCaption(Res(qxSBAR_HINTOPT2));
        InitializeOptionsPanel(Label1, ComboBoxMenuAnimationsEx);
    }
    // The bevels run from the end of their labels to the right edge.
    for (auto [label, bevel] : {std::pair{LabelDescription, Bevel1},
                                std::pair{Label3, Bevel3},
                                std::pair{Label2, Bevel2}}) {
        // The right edge is taken from the old bounds before they are replaced. Bevel1 runs from
        // 80 for 265 pixels, so it ends at 345; a label that ends at 68 makes it start there with
        // a width of 277. A label reaching past the right edge gives a width of 0 instead of a
        // negative one.
        const Integer right = bevel->Left() + bevel->Width();
        const Integer left = label->Left() + label->Width();
        bevel->SetBounds(left, bevel->Top(), std::max(0, right - left), bevel->Height());
    }
}

// Fills one panel's animation label and combo box; InitializeControls calls it for the panel that
// fits the current style. The label sizes itself to its caption, so the caption comes first and
// the combo box is placed after it.
void TqxBarCustomizationForm::InitializeOptionsPanel(TLabel *ALabel, TComboBox *ACombo)
{
    ALabel->SetCaption(Res(qxSBAR_MENUANIMATIONS));
    const Integer labelRight = ALabel->Left() + ALabel->Width();
    // Moves the combo box only when the label comes closer than 10 pixels. A label from 12 to 107
    // pushes a combo box at 112 to 117, while one that ends at 100 leaves it where it is.
    if (ACombo->Left() < labelRight + 10) {
        ACombo->SetLeft(labelRight + 10);
    }
    ACombo->Items()->BeginUpdate();
    // Clearing keeps the texts from being added twice, but it also drops the selection.
    // RefreshOptions sets that again from the manager.
    ACombo->Items()->Clear();
    Integer widest = 0;
    // The order of the texts must follow the values of TqxBarMenuAnimations: RefreshOptions uses
    // the value as the row index, and ComboBoxMenuAnimationsClick casts the index back.
    for (const TqxResourceString *text : {&qxSBAR_MENUANIM1,
                                          &qxSBAR_MENUANIM2,
                                          &qxSBAR_MENUANIM3,
                                          &qxSBAR_MENUANIM4,
                                          &qxSBAR_MENUANIM5}) {
        ACombo->Items()->Add(GetLocalizedResString(text));
        widest = std::max(widest, Canvas()->TextWidth(GetLocalizedResString(text)));
    }
    ACombo->Items()->EndUpdate();
    ACombo->SetWidth(widest + 54);
    ALabel->SetFocusControl(ACombo);
}

// Copies the manager's settings into the controls of both panels, the hidden one included, so each
// pair of twin controls shows the same value. The option handlers call it after every write.
void TqxBarCustomizationForm::RefreshOptions()
{
    TqxBarManager *manager = BarManager();
    // Leaves before the flag is raised, so the flag cannot stay set on this path.
    if (manager == nullptr) {
        return;
    }
    // Setting a box below raises its click handler. Without the flag the handler would write the
    // value back to the manager and call RefreshOptions again from inside itself.
    FRefreshingOptions = true;
    const bool standard = manager->GetEffectiveStyle() == bmsStandard;
    StandardOptionsPanel->SetVisible(standard);
    EnhancedOptionsPanel->SetVisible(!standard);
    CBMenusShowRecentItemsFirst->SetChecked(manager->MenusShowRecentItemsFirst());
    CBShowFullMenusAfterDelay->SetChecked(manager->ShowFullMenusAfterDelay());
    // Reads the box set two lines above, so it has to come after it.
    CBShowFullMenusAfterDelay->SetEnabled(CBMenusShowRecentItemsFirst->Checked());
    CBLargeIcons->SetChecked(manager->ImageOptions()->LargeIcons());
    CBLargeIconsEx->SetChecked(manager->ImageOptions()->LargeIcons());
    CBHint1->SetChecked(manager->ShowHint());
    CBHint1Ex->SetChecked(manager->ShowHint());
    CBHint2->SetChecked(manager->ShowShortCutInHint());
    CBHint2Ex->SetChecked(manager->ShowShortCutInHint());
    CBHint2Ex->SetEnabled(CBHint1Ex->Checked());
    ComboBoxMenuAnimations->SetItemIndex(manager->MenuAnimations());
    ComboBoxMenuAnimationsEx->SetItemIndex(manager->MenuAnimations());
    FRefreshingOptions = false;
}

// The handlers on this page share one pattern: do nothing during a refresh, write the new value to
// the manager, then refresh. The controls thus end up showing what the manager holds, even if it
// did not take the value as given.
void TqxBarCustomizationForm::CBMenusShowRecentItemsFirstClick(TObject *)
{
    if (FRefreshingOptions) {
        return;
    }
    CBShowFullMenusAfterDelay->SetEnabled(CBMenusShowRecentItemsFirst->Checked());
    BarManager()->SetMenusShowRecentItemsFirst(CBMenusShowRecentItemsFirst->Checked());
    RefreshOptions();
}

void TqxBarCustomizationForm::CBShowFullMenusAfterDelayClick(TObject *)
{
    if (FRefreshingOptions) {
        return;
    }
    BarManager()->SetShowFullMenusAfterDelay(CBShowFullMenusAfterDelay->Checked());
    RefreshOptions();
}

// Needs no refresh guard, because RefreshOptions never touches this button, and no refresh
// afterwards, because no control on the page shows usage data.
void TqxBarCustomizationForm::BResetUsageDataClick(TObject *)
{
    BarManager()->ResetUsageData();
}

// Serves the boxes of both panels. Sender is cast without a check, so only a TCheckBox may be
// connected here. The refresh carries the new state over to the other panel's box.
void TqxBarCustomizationForm::CBLargeIconsClick(TObject *Sender)
{
    if (FRefreshingOptions) {
        return;
    }
    BarManager()->ImageOptions()->SetLargeIcons(static_cast<TCheckBox *>(Sender)->Checked());
    RefreshOptions();
}

// Also called directly by CBHint1ExClick, which passes its own Sender on.
void TqxBarCustomizationForm::CBHint1Click(TObject *Sender)
{
    if (FRefreshingOptions) {
        return;
    }
    BarManager()->SetShowHint(static_cast<TCheckBox *>(Sender)->Checked());
    RefreshOptions();
}

// Handles the dependent box and leaves the write to CBHint1Click, so the hint setting is written
// in one place for both panels.
void TqxBarCustomizationForm::CBHint1ExClick(TObject *Sender)
{
    if (FRefreshingOptions) {
        return;
    }
    CBHint2Ex->SetEnabled(CBHint1Ex->Checked());
    CBHint1Click(Sender);
}

// Serves CBHint2 and CBHint2Ex alike, with the state read from whichever was clicked.
void TqxBarCustomizationForm::CBHint2Click(TObject *Sender)
{
    if (FRefreshingOptions) {
        return;
    }
    BarManager()->SetShowShortCutInHint(static_cast<TCheckBox *>(Sender)->Checked());
    RefreshOptions();
}

void TqxBarCustomizationForm::ComboBoxMenuAnimationsClick(TObject *Sender)
{
    if (FRefreshingOptions) {
        return;
    }
    const Integer index = static_cast<TComboBox *>(Sender)->ItemIndex();
    // The index is cast to the enumeration only when it lies within its range. Any other index is
    // not written, and the refresh below puts the manager's current choice back into the combo
    // box.
    if (index >= maNone && index <= maFade) {
        BarManager()->SetMenuAnimations(TqxBarMenuAnimations(index));
    }
    RefreshOptions();
}

// Runs from InitializeControls and can be called again when the manager's help settings change.
// The glyph is set before the button is shown, so it does not appear with an old picture. It needs
// a manager, as there is no null test here.
void TqxBarCustomizationForm::RefreshHelpButton()
{
    TqxBarManager *manager = BarManager();
    BHelp->SetGlyph(manager->HelpButtonGlyph());
    BHelp->SetVisible(manager->ShowHelpButton());
}

void TqxBarCustomizationForm::BHelpClick(TObject *)
{
    ShowHelp();
}

// Closes the form instead of deleting it, so the form's own close handling runs while the button's
// click is still being served.
void TqxBarCustomizationForm::BCloseClick(TObject *)
{
    Close();
}
