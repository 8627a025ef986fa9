// The Customize dialog's lists: toolbars with their check boxes and commands, categories, and
// commands drawn as their entries and dragged onto the bars.

#include "platform/fw/actions/actions.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/stand_ins.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/text.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/model/customize_support.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/common/dragdrop/drag_and_drop.h"

#include <algorithm>
#include <utility>

namespace {

// Holds the callback that takes over a drag of a command out of the commands list. While it is
// empty, lbItemsMouseDown remembers the pressed command instead and lbItemsMouseUp drops it where
// the button is released.
TqxCommandDragHandler CommandDragHandler;

// Feeds the toolbars list. Each row carries its TqxBar as the row object, and the static_casts
// here and in aDeleteToolBarExecute rely on no other kind of object being put there.
class TqxBarCustomizationFormBarListHelper final : public TqxBarCustomizationFormListBoxHelper
{
public:
    using TqxBarCustomizationFormListBoxHelper::TqxBarCustomizationFormListBoxHelper;
    void Fill() override
    {
        TqxBarManager *manager = FForm->BarManager();
        for (Integer i = 0; i < manager->Bars()->Count(); ++i) {
            TqxBar *bar = manager->Bars()->Items(i);
            // Bars the program keeps out of sight are not the user's to show.
            if (bar->Hidden() && !manager->IsDesigning()) {
                continue;
            }
            FListBox->AddItem(bar->Caption(), bar);
        }
    }
    // Writes the caption into the existing row, so its position stays as it was when a toolbar is
    // renamed.
    void RewriteRow(TObject *AObject, Integer ARow) override
    {
        FListBox->Items()->SetStrings(ARow, static_cast<TqxBar *>(AObject)->Caption());
        FListBox->Invalidate();
    }
    void UpdateEvents() override { FForm->UpdateToolbarActions(); }
};

// Feeds the categories list. Its rows carry no objects, so a category is known by its row number
// alone, and SelectedRowObjects finds nothing in this list.
class TqxBarCustomizationFormCategoryListHelper final : public TqxBarCustomizationFormListBoxHelper
{
public:
    using TqxBarCustomizationFormListBoxHelper::TqxBarCustomizationFormListBoxHelper;
    void Fill() override
    {
        TqxBarManager *manager = FForm->BarManager();
        for (Integer i = 0; i < manager->Categories()->Count(); ++i) {
            // Leaving out hidden categories at run time makes row numbers differ from category
            // numbers. With categories 0 and 2 visible and 1 hidden, row 1 stands for category 2,
            // which is why the commands list has to translate the row.
            if (manager->IsDesigning() || manager->GetCategoryVisible(i)) {
                FListBox->AddItem(manager->Categories()->Strings(i), nullptr);
            }
        }
        // Choosing the first row gives the commands list a category to show; with no row chosen
        // its Fill adds nothing.
        if (FListBox->Count() > 0) {
            FListBox->SetItemIndex(0);
        }
    }
};

// Feeds the commands list from the row chosen in the categories list, so the categories must be
// filled and a row chosen before this Fill can add anything. Each row carries its TqxBarItem.
class TqxBarCustomizationFormItemsListHelper final : public TqxBarCustomizationFormListBoxHelper
{
public:
    using TqxBarCustomizationFormListBoxHelper::TqxBarCustomizationFormListBoxHelper;
    void Fill() override
    {
        TqxBarManager *manager = FForm->BarManager();
        const Integer row = FForm->GetCategoryList()->ItemIndex();
        if (row < 0) {
            return;
        }
        // At run time the rows stand for the visible categories only.
        const Integer category
            = manager->IsDesigning() ? row : manager->VisibleCategoryToIndex(row);
        std::vector<TqxBarItem *> items;
        manager->GetVisibleItemsOfCategory(category, items);
        for (TqxBarItem *item : items) {
            FListBox->AddItem(item->Caption(), item);
        }
    }
    void RewriteRow(TObject *AObject, Integer ARow) override
    {
        FListBox->Items()->SetStrings(ARow, static_cast<TqxBarItem *>(AObject)->Caption());
        FListBox->Invalidate();
    }
    void UpdateEvents() override { FForm->UpdateCommandActions(); }
};

// In a list with multiple selection ItemIndex is the row that has the focus, which need not be
// selected, so the row itself is asked there. In a single-selection list ItemIndex is the
// selection.
bool IsRowSelected(TCustomListBox *AList, Integer ARow)
{
    return AList->MultiSelect() ? AList->Selected(ARow) : AList->ItemIndex() == ARow;
}

// Gives the toolbar of the current row, or null when there is no current row or its object is not
// a toolbar. With several rows selected in design mode this is still one toolbar, the one at
// ItemIndex.
TqxBar *SelectedBar(TCustomListBox *AList)
{
    const Integer index = AList->ItemIndex();
    return index >= 0 ? dynamic_cast<TqxBar *>(AList->Items()->Objects(index)) : nullptr;
}

} // namespace

// Collects the objects from the top row down. Rows without an object are skipped, so the result
// can be shorter than the selection, and an empty result does not prove that no row is selected.
std::vector<TObject *> SelectedRowObjects(TCustomListBox *AList)
{
    std::vector<TObject *> objects;
    for (Integer i = 0; i < AList->Count(); ++i) {
        if (IsRowSelected(AList, i)) {
            if (TObject *object = AList->Items()->Objects(i)) {
                objects.push_back(object);
            }
        }
    }
    return objects;
}

// Removes the objects of the selected rows and moves the selection to a row that stays. ACallback,
// when given, replaces the plain Free for each object. With AWriteBack the new selection goes
// through the customized objects and back to the list; without it just the list is changed.
void TqxBarCustomizationForm::DeleteSelectedObjects(TCustomListBox *AList,
                                                    bool AWriteBack,
                                                    const std::function<void(TObject *)> &ACallback)
{
    // The row that takes the selection is found before anything goes.
    const Integer current = std::max(0, AList->ItemIndex());
    // The survivor is kept as an object because row numbers shift during the removal. The search
    // goes down from the current row first, then up. With rows 0 to 4, rows 1 and 2 selected and
    // row 2 current, row 3 is taken; with rows 3 and 4 selected and row 4 current, row 2 is.
    TObject *next = nullptr;
    for (Integer row = current + 1; row < AList->Count() && next == nullptr; ++row) {
        if (!IsRowSelected(AList, row)) {
            next = AList->Items()->Objects(row);
        }
    }
    for (Integer row = current - 1; row >= 0 && next == nullptr; --row) {
        if (!IsRowSelected(AList, row)) {
            next = AList->Items()->Objects(row);
        }
    }
    // The objects are copied out first, since removing them can change the very list they are read
    // from.
    const std::vector<TObject *> going = SelectedRowObjects(AList);
    AList->Items()->BeginUpdate();
    {
        // The scope ends the update even when a callback throws, and does so before the selection
        // is set below.
        TFinallyScope unlock([&] { AList->Items()->EndUpdate(); });
        for (auto it = going.rbegin(); it != going.rend(); ++it) {
            if (ACallback) {
                ACallback(*it);
            } else {
                (*it)->Free();
            }
        }
    }
    if (AWriteBack) {
        SelectObjectExclusively(dynamic_cast<TComponent *>(next));
        SynchronizeListSelection(AList);
    } else {
        // Looked up only now, after the removal, so the number fits the shortened list. It is -1
        // when nothing is left to select, which clears the current row too.
        const Integer row = next != nullptr ? AList->Items()->IndexOfObject(next) : -1;
        AList->ClearSelection();
        if (row >= 0) {
            AList->SetSelected(row, true);
        }
        AList->SetItemIndex(row);
    }
    BarManager()->DesignerModified();
}

// Installs a handler and returns the one it replaces, so a caller can put the former one back. An
// empty handler turns the list's own drop back on.
TqxCommandDragHandler SetCommandDragHandler(TqxCommandDragHandler AHandler)
{
    return std::exchange(CommandDragHandler, std::move(AHandler));
}

// Creates one helper for each list and sets the list properties that the drawing and mouse code
// below depend on. Several rows can be chosen in design mode only, for toolbars and commands
// alike.
void TqxBarCustomizationForm::AttachListHelpers()
{
    FHelpers.push_back(std::make_unique<TqxBarCustomizationFormBarListHelper>(this, lbBarsList));
    FHelpers.push_back(
        std::make_unique<TqxBarCustomizationFormCategoryListHelper>(this, lbCategories));
    FHelpers.push_back(std::make_unique<TqxBarCustomizationFormItemsListHelper>(this, lbItems));
    // Rows as high as the font's text plus a little room.
    lbBarsList->SetItemHeight(Canvas()->TextHeight(QStringLiteral("Zg")) + 2);
    lbBarsList->SetMultiSelect(BarManager()->IsDesigning());
    lbItems->SetMultiSelect(BarManager()->IsDesigning());
    // The commands list keeps no hold on the mouse: a drag of a command is the bars' own.
    TControlStyle style = lbItems->ControlStyle();
    style.Exclude(csCaptureMouse);
    // An opaque control has to paint its whole client area itself; lbItemsDrawItem therefore also
    // fills the space below the last row.
    style.Include(csOpaque);
    lbItems->SetControlStyle(style);
}

// --- toolbars ---

void TqxBarCustomizationForm::UpdateToolbarActions()
{
    TqxBar *bar = SelectedBar(lbBarsList);
    const bool designing = BarManager()->IsDesigning();
    aRenameToolBar->SetEnabled(bar != nullptr && (designing || !IsPredefinedBar(bar)));
    aResetToolBar->SetEnabled(bar != nullptr && IsPredefinedBar(bar) && bar->AllowReset());
    aNewToolBar->SetEnabled(true);
    // Every selected toolbar must be one that may go.
    const std::vector<TObject *> selected = SelectedRowObjects(lbBarsList);
    // The test for an empty selection is needed because all_of is true for an empty range, which
    // would enable Delete with nothing chosen.
    aDeleteToolBar->SetEnabled(!selected.empty()
                               && std::all_of(selected.begin(), selected.end(), [](TObject *row) {
                                      return IsBarDeletable(dynamic_cast<TqxBar *>(row));
                                  }));
}

// Shows or hides the toolbar of a row. CanCloseBar is asked in both directions, so a toolbar that
// may not be closed cannot be shown from here either; the user hears a beep instead.
void TqxBarCustomizationForm::ToggleBarVisible(Integer AIndex)
{
    TqxBar *bar = GetBarAt(AIndex);
    if (bar == nullptr) {
        return;
    }
    if (bar->CanCloseBar()) {
        bar->SetVisible(!bar->Visible());
        lbBarsList->Invalidate();
    } else {
        MessageBeep(0);
    }
}

// Draws a row as a check box square followed by the caption. The box is drawn from the toolbar's
// state at that moment, so repainting the list is enough to bring it up to date.
void TqxBarCustomizationForm::lbBarsListDrawItem(TWinControl *,
                                                 Integer Index,
                                                 TRect Rect,
                                                 TOwnerDrawState State)
{
    TCanvas *canvas = lbBarsList->Canvas();
    TqxBar *bar = GetBarAt(Index);
    if (bar == nullptr) {
        return;
    }
    const bool selected = State.Contains(odSelected);
    canvas->Brush()->SetColor(selected ? clHighlight : lbBarsList->Color());
    canvas->FillRect(Rect);
    // As wide as the row is high, which matches the X < ItemHeight test in lbBarsListMouseDown. In
    // a row 15 pixels high the square covers X 0 to 14 and left-to-right text starts at 17.
    const TRect square{Rect.Left, Rect.Top, Rect.Left + Rect.Height(), Rect.Bottom};
    ListPainter()->DrawToolbarCheckBox(canvas, square, bar->Visible(), bar->CanCloseBar());
    // The caption keeps 2 pixels from the square on the side it is read from.
    TRect text = Rect;
    text.Left = square.Right;
    if (lbBarsList->UseRightToLeftReading()) {
        text.Right -= 2;
    } else {
        text.Left += 2;
    }
    HDC dc = canvas->Handle();
    // Colors such as clHighlight are system color numbers, not RGB values, and GDI needs them
    // translated first.
    SetTextColor(dc, ColorToRGB(selected ? clHighlightText : lbBarsList->Font()->Color()));
    SetBkMode(dc, TRANSPARENT);
    // DT_NOPREFIX draws an ampersand in a caption as it is instead of underlining the letter after
    // it.
    DrawText(dc,
             bar->Caption(),
             -1,
             &text,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX
                 | lbBarsList->DrawTextBiDiModeFlagsReadingOnly());
}

void TqxBarCustomizationForm::lbBarsListMouseDown(
    TObject *, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // Stored before the early return, for every button, because lbBarsListDblClick is given no
    // coordinates and works from this point.
    FPressPoint = TPoint{X, Y};
    // A press marked as double is left out, so a double click on the square toggles the toolbar
    // once and not twice.
    if (Button != mbLeft || Shift.Contains(ssDouble)) {
        return;
    }
    const Integer row = lbBarsList->ItemAtPos(TPoint{X, Y}, true);
    // ItemAtPos gives -1 below the last row, so a press in the empty part of the list toggles
    // nothing. With rows of 15 pixels, X 14 toggles and X 15 just chooses the row.
    FToggledByPress = row >= 0 && X < lbBarsList->ItemHeight();
    if (FToggledByPress) {
        ToggleBarVisible(row);
    }
}

void TqxBarCustomizationForm::lbBarsListDblClick(TObject *)
{
    const Integer row = lbBarsList->ItemAtPos(FPressPoint, true);
    // The press of a double click on the square has toggled already.
    if (row >= 0 && FPressPoint.X >= lbBarsList->ItemHeight()) {
        ToggleBarVisible(row);
    }
}

void TqxBarCustomizationForm::lbBarsListClick(TObject *)
{
    SelectionFromList(lbBarsList);
}

// Space toggles the current row, Insert adds a toolbar and Delete removes the selected ones.
// Delete obeys the state set by UpdateToolbarActions, so the key cannot start a removal that the
// action refuses.
void TqxBarCustomizationForm::lbBarsListKeyDown(TObject *, Word &Key, TShiftState)
{
    switch (Key) {
    case VK_SPACE:
        ToggleBarVisible(lbBarsList->ItemIndex());
        break;
    case VK_INSERT:
        aNewToolBar->Execute();
        break;
    case VK_DELETE:
        if (aDeleteToolBar->Enabled()) {
            aDeleteToolBar->Execute();
        }
        break;
    default:
        break;
    }
}

void TqxBarCustomizationForm::aNewToolBarExecute(TObject *)
{
    // AddToolbar can return null; the selection then stays as it was.
    if (TqxBar *bar = BarManager()->AddToolbar(false, true)) {
        SelectObjectExclusively(bar);
    }
}

void TqxBarCustomizationForm::aRenameToolBarExecute(TObject *)
{
    BarManager()->RenameToolbar(SelectedBar(lbBarsList));
}

// Asks before deleting. One toolbar is named in the question, several get the plural text without
// names. Any answer but OK leaves everything in place.
void TqxBarCustomizationForm::aDeleteToolBarExecute(TObject *)
{
    const std::vector<TObject *> selected = SelectedRowObjects(lbBarsList);
    if (selected.empty()) {
        return;
    }
    QString text;
    if (selected.size() == 1) {
        text = GetLocalizedResString(&qxSBAR_WANTTODELETETOOLBAR)
                   .replace(QStringLiteral("%s"),
                            static_cast<TqxBar *>(selected.front())->Caption());
    } else {
        text = GetLocalizedResString(&qxSBAR_WANTTODELETETOOLBARS);
    }
    if (BarMessageBox(text, MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
        return;
    }
    DeleteSelectedObjects(lbBarsList);
    BringToFront();
}

void TqxBarCustomizationForm::aResetToolBarExecute(TObject *)
{
    BarManager()->ResetToolbar(SelectedBar(lbBarsList));
    // The boxes are drawn from each toolbar's Visible, so the rows are painted again after the
    // reset.
    lbBarsList->Invalidate();
    BringToFront();
}

// --- commands ---

void TqxBarCustomizationForm::lbCategoriesClick(TObject *)
{
    // The commands list is filled from the category row, so it has to be synchronized whenever
    // that row changes.
    SynchronizeList(lbItems, nullptr, 1);
}

void TqxBarCustomizationForm::lbItemsClick(TObject *)
{
    SelectionFromList(lbItems);
}

// Draws a command through the list painter, as an edit entry for edits and combos and as a plain
// entry otherwise. A row whose object is not a command is left unpainted.
void TqxBarCustomizationForm::lbItemsDrawItem(TWinControl *,
                                              Integer Index,
                                              TRect Rect,
                                              TOwnerDrawState State)
{
    TCanvas *canvas = lbItems->Canvas();
    auto *item = dynamic_cast<TqxBarItem *>(lbItems->Items()->Objects(Index));
    if (item == nullptr) {
        return;
    }
    const bool selected = State.Contains(odSelected);
    if (dynamic_cast<TqxCustomBarEdit *>(item) != nullptr) {
        // Edits and combos show their caption followed by an edit box.
        const bool combo = dynamic_cast<TCustomqxBarCombo *>(item) != nullptr;
        ListPainter()->DrawEditEntry(canvas, Rect, item, selected, combo);
    } else {
        ListPainter()->DrawEntry(canvas, Rect, item, item->Caption(), selected);
    }
    // No row is drawn for the space under the last one, so the last row paints it. If that row
    // ends at 60 in a client area 100 high, the strip from 60 to 100 is filled here.
    if (Index == lbItems->Count() - 1) {
        const TRect below{Rect.Left, Rect.Bottom, Rect.Right, lbItems->ClientHeight()};
        canvas->Brush()->SetColor(ListPainter()->GetEntryBackColor(false, nullptr));
        canvas->FillRect(below);
    }
    if (State.Contains(odFocused)) {
        ListPainter()->DrawEntryFocus(canvas, Rect, item);
    }
}

// Handles a press in three steps: find out whether it is a click or a drag, pass the selection on,
// then start the drag. The right button chooses the row under the mouse and never drags. A drag
// needs exactly one selected command.
void TqxBarCustomizationForm::lbItemsMouseDown(
    TObject *, TMouseButton Button, TShiftState, Integer X, Integer Y)
{
    FPressedCommand = nullptr;
    // DetectDrag processes messages while it waits, and the dialog can be destroyed in that time.
    // This link tells whether the form still exists before its members are touched again.
    TqcObjectLinkScope self(this);
    bool dragging = false;
    if (Button == mbLeft) {
        // A drag starts only once the mouse leaves the system's drag square; a click that
        // stays inside it has only chosen the row. The move that starts the drag has reached
        // the list too: the rows it chose on its way are given back.
        std::vector<Integer> chosen;
        for (Integer row = 0; row < lbItems->Count(); ++row) {
            if (IsRowSelected(lbItems, row)) {
                chosen.push_back(row);
            }
        }
        const Integer current = lbItems->ItemIndex();
        dragging = DetectDrag(lbItems->Handle()) == ddDrag;
        if (!self.Alive()) {
            return;
        }
        if (dragging) {
            lbItems->ClearSelection();
            for (Integer row : chosen) {
                // The list may have become shorter during the wait, so rows past its end are
                // skipped.
                if (row < lbItems->Count()) {
                    lbItems->SetSelected(row, true);
                }
            }
            lbItems->SetItemIndex(current);
        }
    } else if (Button == mbRight) {
        if (lbItems->CanFocus()) {
            lbItems->SetFocus();
        }
        // Exactly the row under the mouse, also where several rows may be chosen.
        const Integer row = lbItems->ItemAtPos(TPoint{X, Y}, true);
        // Setting a row in a multiple-selection list adds to the selection, so the old one is
        // cleared first. A press below the last row gives -1 and leaves nothing selected.
        lbItems->ClearSelection();
        if (row >= 0) {
            lbItems->SetSelected(row, true);
        }
        lbItems->SetItemIndex(row);
    }
    SelectionFromList(lbItems);
    if (!dragging) {
        return;
    }
    const std::vector<TObject *> selected = SelectedRowObjects(lbItems);
    // With two or more commands selected there is no single one to drag, so item stays null and
    // the press ends here.
    auto *item = selected.size() == 1 ? dynamic_cast<TqxBarItem *>(selected.front()) : nullptr;
    if (item == nullptr) {
        return;
    }
    if (CommandDragHandler) {
        // FPressedCommand is still null at this point, so lbItemsMouseUp does not drop the same
        // command a second time.
        CommandDragHandler(BarManager(), item);
        return;
    }
    // Without the bars' item drag the command goes where the button is released.
    FPressedCommand = item;
}

void TqxBarCustomizationForm::lbItemsMouseUp(
    TObject *, TMouseButton Button, TShiftState, Integer X, Integer Y)
{
    TqxBarItem *item = FPressedCommand;
    // Cleared before anything else runs, so one press leads to one drop at most.
    FPressedCommand = nullptr;
    if (Button == mbRight && BarManager()->IsDesigning()) {
        // The commands' popup: its entries show whether their command can run now.
        TPoint cursor;
        GetCursorPos(&cursor);
        CommandsPopupMenu->Popup(cursor.X, cursor.Y);
        return;
    }
    if (Button == mbLeft && item != nullptr) {
        // The mouse position is relative to the list and can lie outside it; the drop needs it in
        // screen coordinates to compare with the toolbar windows.
        DropCommandAt(item, lbItems->ClientToScreen(TPoint{X, Y}));
    }
}

// Adds a link to the command on the toolbar under a screen point. The first visible toolbar in the
// order of Bars whose window holds the point is taken. Returns false, with nothing changed, when
// there is none or it refuses the command.
bool TqxBarCustomizationForm::DropCommandAt(TqxBarItem *AItem, TPoint AScreenPoint)
{
    if (AItem == nullptr) {
        return false;
    }
    TqxBarControl *control = nullptr;
    for (Integer i = 0; i < BarManager()->Bars()->Count() && control == nullptr; ++i) {
        TqxBarControl *candidate = BarManager()->Bars()->Items(i)->Control();
        // HandleAllocated comes first because asking for Handle would create a window that does
        // not exist yet.
        if (candidate != nullptr && candidate->HandleAllocated() && candidate->Visible()) {
            TRect bounds;
            GetWindowRect(candidate->Handle(), &bounds);
            if (PointInRect(bounds, AScreenPoint)) {
                control = candidate;
            }
        }
    }
    if (control == nullptr || control->Bar() == nullptr) {
        return false;
    }
    TqxBar *bar = control->Bar();
    QString error;
    if (!bar->CanContainItem(AItem, error)) {
        return false;
    }
    // Before the link under the point, or at the end.
    const TPoint point = control->ScreenToClient(AScreenPoint);
    // The target position is worked out before the new link is added. With links A, B, C and the
    // point on B it is 1; the new link D is then moved there, giving A, D, B, C. On empty space it
    // is 3, the place after C.
    Integer index = bar->ItemLinks()->Count();
    if (TqxBarItemControl *target = control->GetControlAtPos(point)) {
        if (target->Link() != nullptr) {
            index = bar->ItemLinks()->IndexOfLink(target->Link());
        }
    }
    TqxBarItemLink *link = bar->ItemLinks()->AddItem(AItem);
    bar->ItemLinks()->MoveLink(bar->ItemLinks()->IndexOfLink(link), index);
    return true;
}
