// The Customize dialog's category commands, offered in design mode: add, insert, rename and
// delete a category, show or hide it and choose when its commands show; and the "... modify"
// buttons that drop the categories' and the commands' popups.

#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/text.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/customize/name_dialog.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/model/customize_support.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/geometry.h"

// --- the "... modify" button ---

TCheckableButton::TCheckableButton(TComponent *AOwner)
    : TGraphicControl(AOwner)
{}

// The menu is not owned by the button and may be destroyed first. The button therefore registers
// for its free notification and withdraws from the previous menu, so that it hears only about the
// one it holds. Null is allowed and leaves the button without a menu.
void TCheckableButton::SetDropDownMenu(TqxBarPopupMenu *Value)
{
    if (Value == FDropDownMenu) {
        return;
    }
    if (FDropDownMenu != nullptr) {
        FDropDownMenu->RemoveFreeNotification(this);
    }
    FDropDownMenu = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
    }
}

void TCheckableButton::Notification(TComponent *AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    // Drops the pointer when the menu is destroyed, so that a later press does not open a dead
    // object.
    if (Operation == opRemove && AComponent == FDropDownMenu) {
        FDropDownMenu = nullptr;
    }
}

// Pressing the button also runs its menu, so SetDown(true) returns only after the menu has closed
// and MenuClosed has called SetDown(false). The early return for an unchanged state keeps a second
// call from opening the menu again.
void TCheckableButton::SetDown(bool Value)
{
    if (Value == FDown) {
        return;
    }
    FDown = Value;
    Invalidate();
    if (Value && FDropDownMenu != nullptr) {
        // The menu runs its own loop below the button; the button comes up once it has closed.
        TqcObjectLinkScope self(this);
        // The lower left corner in screen coordinates, so the menu drops directly below the
        // button.
        const TPoint corner = ClientToScreen(TPoint{0, Height()});
        FDropDownMenu->PopupWithOwner(
            corner.X, corner.Y, nullptr, true, TRect{}, true, Height(), 0);
        if (self.Alive()) {
            MenuClosed();
        }
    }
}

// Brings the button up and decides what to do with the press that closed the menu. If the left
// mouse button is held over this button at that moment, the same press is about to arrive in
// MouseDown and would open the menu again, so it is marked to be ignored.
void TCheckableButton::MenuClosed()
{
    if (FDown) {
        TPoint cursor;
        GetCursorPos(&cursor);
        const TPoint origin = ClientToScreen(TPoint{0, 0});
        const TRect bounds = Bounds(origin.X, origin.Y, Width(), Height());
        // The high bit of GetKeyState tells that the key is down at present; the low bit is only
        // its toggle state.
        FIgnoreNextPress = (GetKeyState(VK_LBUTTON) & 0x8000) != 0 && PointInRect(bounds, cursor);
    }
    SetDown(false);
}

void TCheckableButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    // The mark holds for one press only, so the next click opens the menu as usual.
    if (FIgnoreNextPress) {
        FIgnoreNextPress = false;
    } else if (Button == mbLeft) {
        SetDown(true);
    }
}

void TCheckableButton::DoMouseEnter()
{
    TGraphicControl::DoMouseEnter();
    FHot = true;
    Invalidate();
}

void TCheckableButton::DoMouseLeave()
{
    TGraphicControl::DoMouseLeave();
    FHot = false;
    Invalidate();
}

// Draws a sunken edge while down, a raised one while hovered and no edge otherwise. The caption
// moves one pixel right and down with the press.
void TCheckableButton::Paint()
{
    TCanvas *canvas = Canvas();
    TRect rect = ClientRect();
    // Hovering raises the button only while its form is the active one.
    const TCustomForm *form = GetParentForm(this);
    if ((FHot && form != nullptr && form->Active()) || FDown) {
        DrawEdge(canvas->Handle(), &rect, FDown ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    TRect text = RectInflated(rect, -1, -1);
    if (FDown) {
        text = RectOffsetXY(text, 1, 1);
    }
    SetBkMode(canvas->Handle(), TRANSPARENT);
    SetTextColor(canvas->Handle(), ColorToRGB(clBtnText));
    DrawText(
        canvas->Handle(), Caption(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

// --- the dialog's category commands ---

TCheckableButton *TqxBarCustomizationForm::ReplaceWithCheckButton(const QString &ACaption,
                                                                  TControl *APlace,
                                                                  TControl *ANeighbour,
                                                                  TqxBarPopupMenu *AMenu)
{
    // Takes over APlace and puts a button in its position. The placeholder goes away on every
    // path, so the caller must not use it afterwards; outside design mode nothing replaces it and
    // the result is null.
    if (APlace == nullptr) {
        return nullptr;
    }
    TOwnedPtr<TControl> place(APlace);
    if (!BarManager()->IsDesigning()) {
        return nullptr;
    }
    auto *button = new TCheckableButton(this);
    button->SetParent(APlace->Parent());
    button->SetCaption(ACaption);
    // The button starts 5 pixels after the neighbour and keeps the placeholder's right edge. A
    // neighbour at 8 with width 100 and a placeholder at 120 with width 60 give a button from 113
    // to 180. If the neighbour reaches past that edge, the width becomes 0 instead of negative.
    const Integer left = ANeighbour->Left() + ANeighbour->Width() + 5;
    const Integer right = APlace->Left() + APlace->Width();
    button->SetBounds(left, APlace->Top(), std::max(0, right - left), APlace->Height());
    button->SetDropDownMenu(AMenu);
    return button;
}

// Converts the selected row to an index into the manager's categories, or -1 without a selection.
// In design mode the two are equal; otherwise the list holds only visible categories. With the
// second of three hidden, row 1 stands for category 2.
Integer TqxBarCustomizationForm::SelectedCategory() const
{
    const Integer row = lbCategories->ItemIndex();
    if (row < 0) {
        return -1;
    }
    return BarManager()->IsDesigning() ? row : BarManager()->VisibleCategoryToIndex(row);
}

// One category must always remain, and every command listed for the selected one must be
// deletable. A category without commands passes the loop and can be deleted. The check reads
// lbItems, so that list has to be in step with the selected category.
bool TqxBarCustomizationForm::CanDeleteSelectedCategory() const
{
    if (lbCategories->Count() <= 1 || SelectedCategory() < 0) {
        return false;
    }
    for (Integer i = 0; i < lbItems->Count(); ++i) {
        auto *item = dynamic_cast<TqxBarItem *>(lbItems->Items()->Objects(i));
        if (item == nullptr || !item->IsDeletable(true)) {
            return false;
        }
    }
    return true;
}

// Brings the menu's commands up to date each time it opens. Without a selected category only
// adding stays enabled.
void TqxBarCustomizationForm::CategoriesPopupMenuPopup(TObject *)
{
    const Integer category = SelectedCategory();
    const bool selected = category >= 0;
    CategoriesAdd->SetEnabled(true);
    CategoriesInsert->SetEnabled(selected);
    CategoriesRename->SetEnabled(selected);
    CategoriesVisible->SetEnabled(selected);
    CategoriesVisible->SetDown(selected && BarManager()->GetCategoryVisible(category));
    CategoriesItemsVisible->SetEnabled(selected);
    if (selected) {
        // Setting the index may raise the change event. The flag makes
        // CategoriesItemsVisibleChange return at once, so merely opening the menu neither writes
        // the value back nor marks the design as modified.
        TFlagScope loading(FLoadingCategoryCommands);
        CategoriesItemsVisible->SetItemIndex(
            Integer(BarManager()->GetCategoryItemsVisible(category)));
    }
    CategoriesDelete->SetEnabled(CanDeleteSelectedCategory());
}

// The common last step after the category list has changed. The rows are refreshed first, then the
// row is chosen, and only then are the commands refreshed, since they depend on the chosen
// category. ARow is a row of the refreshed list; a value out of range leaves the selection as the
// refresh made it.
void TqxBarCustomizationForm::CategoriesChanged(Integer ARow)
{
    SynchronizeList(lbCategories, nullptr, 0);
    if (ARow >= 0 && ARow < lbCategories->Count()) {
        lbCategories->SetItemIndex(ARow);
    }
    SynchronizeList(lbItems, nullptr, 1);
    if (lbCategories->CanFocus()) {
        lbCategories->SetFocus();
    }
}

void TqxBarCustomizationForm::CategoriesAddClick(TObject *)
{
    QString name;
    if (!ShowNameDialog(name, true, 0, BarManager(), nullptr)) {
        return;
    }
    BarManager()->Categories()->Add(name);
    // The new category is appended, so its row is the last one.
    CategoriesChanged(BarManager()->Categories()->Count() - 1);
    BarManager()->DesignerModified();
}

void TqxBarCustomizationForm::CategoriesInsertClick(TObject *)
{
    const Integer category = SelectedCategory();
    QString name;
    // The selection is tested first, so without one no name is asked for.
    if (category < 0 || !ShowNameDialog(name, true, 1, BarManager(), nullptr)) {
        return;
    }
    // The new category takes the selected one's place and pushes it down: inserting at 2 makes the
    // old category 2 number 3, and row 2 then selects the new one.
    BarManager()->Categories()->Insert(category, name);
    CategoriesChanged(category);
    BarManager()->DesignerModified();
}

void TqxBarCustomizationForm::CategoriesRenameClick(TObject *)
{
    const Integer category = SelectedCategory();
    if (category < 0) {
        return;
    }
    // The dialog starts from the present name, and the category is written only if the dialog is
    // confirmed.
    QString name = BarManager()->Categories()->Strings(category);
    if (!ShowNameDialog(name, true, 2, BarManager(), nullptr)) {
        return;
    }
    BarManager()->Categories()->SetStrings(category, name);
    CategoriesChanged(lbCategories->ItemIndex());
    BarManager()->DesignerModified();
}

void TqxBarCustomizationForm::CategoriesVisibleClick(TObject *)
{
    const Integer category = SelectedCategory();
    if (category >= 0) {
        // Flips the manager's own value instead of reading the command's pressed state, which
        // CategoriesPopupMenuPopup merely copies from the manager.
        BarManager()->SetCategoryVisible(category, !BarManager()->GetCategoryVisible(category));
        BarManager()->DesignerModified();
    }
    if (lbCategories->CanFocus()) {
        lbCategories->SetFocus();
    }
}

void TqxBarCustomizationForm::CategoriesItemsVisibleChange(TObject *)
{
    if (FLoadingCategoryCommands) {
        return;
    }
    const Integer category = SelectedCategory();
    const Integer value = CategoriesItemsVisible->ItemIndex();
    if (category >= 0 && value >= 0) {
        // The index is cast straight to the enumeration, so the entries of CategoriesItemsVisible
        // must stay in the order of TqxBarItemVisible.
        BarManager()->SetCategoryItemsVisible(category, TqxBarItemVisible(value));
        SynchronizeList(lbItems, nullptr, 1);
        BarManager()->DesignerModified();
    }
    if (lbCategories->CanFocus()) {
        lbCategories->SetFocus();
    }
}

void TqxBarCustomizationForm::CategoriesDeleteClick(TObject *)
{
    const Integer category = SelectedCategory();
    // Tested again here because the Delete key reaches this method without the menu, where the
    // command would be disabled. It also covers a missing selection, so category is valid from
    // here on.
    if (!CanDeleteSelectedCategory()) {
        return;
    }
    QString text = GetLocalizedResString(&qxSBAR_WANTTODELETECATEGORY);
    if (BarMessageBox(
            text.replace(QStringLiteral("%s"), BarManager()->Categories()->Strings(category)),
            MB_OKCANCEL | MB_ICONWARNING)
        != IDOK) {
        return;
    }
    // Nothing of the category stays selected: the manager is.
    SelectObjectExclusively(nullptr);
    const Integer row = lbCategories->ItemIndex();
    BarManager()->Categories()->Delete(category);
    // The argument is worked out before the list is refreshed, while it still counts the deleted
    // row, so Count() - 2 is the last row that will remain. Deleting row 4 of five selects row 3;
    // deleting row 1 selects the category that moved up to row 1.
    CategoriesChanged(std::min(row, lbCategories->Count() - 2));
    BarManager()->DesignerModified();
}

void TqxBarCustomizationForm::lbCategoriesMouseDown(
    TObject *, TMouseButton Button, TShiftState, Integer X, Integer Y)
{
    if (Button == mbLeft) {
        if (BarManager()->IsDesigning() && lbCategories->ItemAtPos(TPoint{X, Y}, true) >= 0) {
            // The press has chosen the row; the drag waits for the mouse to move, and a click
            // that does not move ends it at once.
            FDraggedCategory = lbCategories->ItemIndex();
            lbCategories->SetDragMode(dmAutomatic);
            lbCategories->BeginDrag(false);
        }
        return;
    }
    if (Button != mbRight) {
        return;
    }
    if (lbCategories->CanFocus()) {
        lbCategories->SetFocus();
    }
    const Integer row = lbCategories->ItemAtPos(TPoint{X, Y}, true);
    // A right press does not move a list box's selection by itself, so the row under the mouse is
    // chosen first and the menu acts on what was clicked. Below the last row ItemAtPos gives -1
    // and the selection stays.
    if (row >= 0 && row != lbCategories->ItemIndex()) {
        lbCategories->SetItemIndex(row);
        SynchronizeList(lbItems, nullptr, 1);
    }
    if (BarManager()->IsDesigning()) {
        const TPoint point = lbCategories->ClientToScreen(TPoint{X, Y});
        CategoriesPopupMenu->Popup(point.X, point.Y);
    }
}

void TqxBarCustomizationForm::lbCategoriesKeyDown(TObject *, Word &Key, TShiftState Shift)
{
    // Only the bare keys count, and only in design mode; combinations with Shift, Ctrl or Alt are
    // left to the list.
    if (!BarManager()->IsDesigning() || Shift.Contains(ssShift) || Shift.Contains(ssCtrl)
        || Shift.Contains(ssAlt)) {
        return;
    }
    if (Key == VK_INSERT) {
        Key = 0;
        CategoriesInsertClick(nullptr);
    } else if (Key == VK_DELETE) {
        Key = 0;
        CategoriesDeleteClick(nullptr);
    }
}

// Reorders the categories while the mouse is still moving, so no separate drop step is needed.
// Only drags that come from this list are accepted.
void TqxBarCustomizationForm::lbCategoriesDragOver(
    TObject *, TObject *Source, Integer X, Integer Y, TDragState, bool &Accept)
{
    Accept = Source == static_cast<TObject *>(lbCategories);
    if (!Accept || FDraggedCategory < 0 || FDraggedCategory >= lbCategories->Count()) {
        return;
    }
    const Integer row = lbCategories->ItemAtPos(TPoint{X, Y}, true);
    if (row < 0 || row == FDraggedCategory) {
        return;
    }
    // In design mode the rows are the manager's categories one to one.
    BarManager()->Categories()->Move(FDraggedCategory, row);
    // The list moves together with the manager's categories, because SelectedCategory takes the
    // row as the category index in design mode.
    lbCategories->Items()->Move(FDraggedCategory, row);
    lbCategories->SetItemIndex(row);
    // The dragged category now sits at this row, and the next step has to start from there.
    // Dragging row 1 over row 3 moves 1 to 3; going back over row 2 then moves 3 to 2.
    FDraggedCategory = row;
}

void TqxBarCustomizationForm::lbCategoriesEndDrag(TObject *, TObject *, Integer, Integer)
{
    // With -1 DragOver moves nothing until a new press picks a row. Manual mode is restored so
    // that the next drag again begins only in lbCategoriesMouseDown.
    FDraggedCategory = -1;
    lbCategories->SetDragMode(dmManual);
}
