/*
 * Joins a bar combo item to a tree of nodes, shown in a drop-down window or in a modal dialog. A
 * choice in the drop-down runs from WndProc or DblClick through ChooseSelected and SetSelectedNode
 * to SelectedNodeChanged, which sets the text; a text set from elsewhere goes the other way and
 * looks up its node. The dialog works on a copy of the nodes and so hands back text. The combo
 * keeps a raw pointer to the chosen node, so the drop-down tree reports deleted and changed nodes
 * to it. Handlers may free either object, hence the TqcObjectLinkScope checks.
 */
#include "ui/bars/model/tree_view_combo.h"

#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/text.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/item_kind_controls.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/combo_glyphs.h"
#include "ui/bars/model/extended_dialogs.h"
#include "ui/bars/model/painter_classes.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

#include <functional>

namespace {

/// Bounds the repeated client-size settings of the dialog: sizes that do not come out equal
/// after a few passes are taken as they are.
constexpr Integer SizePasses = 3;

// Setting one side can change the other, as when a scroll bar comes or goes, so each pass first
// compares both and sets them again if either is off.
void SetClientSizeOf(TControl *AControl, Integer AWidth, Integer AHeight)
{
    for (Integer pass = 0; pass < SizePasses; ++pass) {
        if (AControl->ClientWidth() == AWidth && AControl->ClientHeight() == AHeight) {
            return;
        }
        AControl->SetClientWidth(AWidth);
        AControl->SetClientHeight(AHeight);
    }
}

} // namespace

// --- the tree ---

TqxBarTreeView::TqxBarTreeView(TComponent *AOwner)
    : TCustomTreeView(AOwner)
{
    SetVisible(false);
    SetReadOnly(true);
    SetBounds(0, 0, 150, 200);
}

void TqxBarTreeView::CreateParams(TCreateParams &Params)
{
    TCustomTreeView::CreateParams(Params);
    if (!IsDropDownTree) {
        return;
    }
    // A top-level tool window above everything; its frame is drawn here, not by the system.
    Params.Style &= ~WS_CHILD;
    Params.Style |= WS_POPUP;
    Params.ExStyle &= ~WS_EX_CLIENTEDGE;
    Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WndParent = nullptr;
    Params.WindowClass.style |= CS_SAVEBITS;
}

TTreeNode *TqxBarTreeView::FindNodeByText(const QString &AText) const
{
    // The first match in tree order wins: with "Red" under two parents, "red" finds the one that
    // comes first.
    for (TTreeNode *node = Items()->GetFirstNode(); node != nullptr; node = node->GetNext()) {
        if (node->Text().compare(AText, Qt::CaseInsensitive) == 0) {
            return node;
        }
    }
    return nullptr;
}

void TqxBarTreeView::ChooseSelected()
{
    TTreeNode *node = Selected();
    // When the combo refuses the node, the drop-down or dialog simply stays open.
    if (node == nullptr || TreeCombo == nullptr || !TreeCombo->CanSelectChosenNode(this)) {
        return;
    }
    if (IsDropDownTree) {
        TqxBarTreeViewCombo *combo = TreeCombo;
        // Closing can run handlers that free the combo, and this tree with it. The combo is
        // therefore held in a guarded local, and no member of the tree is read after the close.
        TqcObjectLinkScope comboAlive(combo);
        if (TqxBarItemLink *link = combo->GetActiveLink()) {
            link->GetOriginalLink()->NoteUsage(true);
        }
        CloseActiveBarControl();
        if (comboAlive.Alive()) {
            // The node itself is handed over, not its text, so that of two nodes with equal text
            // the clicked one becomes the choice.
            combo->SetSelectedNode(node);
        }
        return;
    }
    // This node belongs to the dialog's copy and goes when the dialog is freed. Its text lets
    // SetText find the counterpart in the drop-down tree.
    TreeCombo->SetText(node->Text());
    if (TForm *dialog = TreeCombo->Dialog()) {
        dialog->SetModalResult(mrOk);
    }
}

bool TqxBarTreeView::IsOnNode(const THitTests &AHitTests) const
{
    return AHitTests.Contains(htOnItem) || AHitTests.Contains(htOnIcon)
           || AHitTests.Contains(htOnLabel) || AHitTests.Contains(htOnStateIcon);
}

THitTests TqxBarTreeView::HitTestAtCursor()
{
    TPoint point;
    GetCursorPos(&point);
    point = ScreenToClient(point);
    return GetHitTestInfoAt(point.X, point.Y);
}

void TqxBarTreeView::DblClick()
{
    TqcObjectLinkScope self(this);
    TCustomTreeView::DblClick();
    // In this mode a single click merely selects. DblClick brings no coordinates, so the cursor's
    // position tells whether a node was hit.
    if (self.Alive() && TreeCombo != nullptr && TreeCombo->ChooseByDblClick()
        && IsOnNode(HitTestAtCursor())) {
        ChooseSelected();
    }
}

const TqxBarPainter *TqxBarTreeView::GetPainter() const
{
    if (IsDropDownTree && TreeCombo != nullptr) {
        TqxBarItemLink *link = TreeCombo->GetActiveLink();
        IqxBarItemControl *control = link != nullptr ? QueryItemControl(link->Control()) : nullptr;
        if (control != nullptr && control->Painter() != nullptr) {
            return control->Painter();
        }
    }
    TqxBarManager *manager = TreeCombo != nullptr ? TreeCombo->GetBarManager() : nullptr;
    if (manager != nullptr && manager->DefaultPainter() != nullptr) {
        return manager->DefaultPainter();
    }
    // A combo without a manager still gets the plain frame.
    return GetPlainBarPainter();
}

void TqxBarTreeView::RepaintFrame()
{
    if (!IsDropDownTree || TreeCombo == nullptr || !HandleAllocated()) {
        return;
    }
    if (const TqxBarPainter *painter = GetPainter()) {
        // The painter gets GripRect and CloseButtonRect to record where it draws; WM_NCHITTEST and
        // the tracking of the close button test the mouse against them later.
        painter->DrawDropDownFrame(WindowHandle(),
                                   TreeCombo->AllowResizing(),
                                   GripCorner,
                                   GripRect,
                                   CloseButtonRect,
                                   CloseButtonTracking,
                                   MouseAboveCloseButton);
    }
}

void TqxBarTreeView::SetMouseAboveCloseButton(bool Value)
{
    if (MouseAboveCloseButton != Value) {
        MouseAboveCloseButton = Value;
        RepaintFrame();
    }
}

void TqxBarTreeView::WndProc(TMessage &Message)
{
    // Base handling can run events that free the tree, so members are used after it just while
    // self is alive. dropDown is a local and can still be read then.
    TqcObjectLinkScope self(this);
    const bool dropDown = IsDropDownTree && TreeCombo != nullptr;
    switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
        // A click leaves the activation, and with it the focus, where it was.
        if (dropDown) {
            Message.Result = MA_NOACTIVATE;
            return;
        }
        break;
    case WM_LBUTTONDOWN:
        // Kept before the base class acts on the press: expanding a node can move others under the
        // cursor, and the release would then seem to hit a node.
        DownHitTest = GetHitTestInfoAt(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
        TCustomTreeView::WndProc(Message);
        return;
    case WM_MOUSEMOVE:
        // The capture brings moves here even from outside the window. CloseButtonRect is in screen
        // coordinates, so the cursor is read in them too.
        if (CloseButtonTracking) {
            TPoint point;
            GetCursorPos(&point);
            SetMouseAboveCloseButton(PointInRect(CloseButtonRect, point));
        }
        break;
    case WM_CAPTURECHANGED:
        TCustomTreeView::WndProc(Message);
        if (self.Alive() && CloseButtonTracking) {
            CloseButtonTracking = false;
            MouseAboveCloseButton = false;
            RepaintFrame();
        }
        return;
    case CM_MOUSELEAVE:
        TCustomTreeView::WndProc(Message);
        if (self.Alive() && !CloseButtonTracking) {
            SetMouseAboveCloseButton(false);
        }
        return;
    case WM_LBUTTONUP: {
        if (CloseButtonTracking) {
            // The press began on the close button: its release closes only over it.
            CloseButtonTracking = false;
            // The tracking flag is already down when ReleaseCapture sends WM_CAPTURECHANGED, so
            // that branch does not take this release for a cancelled press.
            const bool above = MouseAboveCloseButton;
            if (HandleAllocated() && GetCapture() == WindowHandle()) {
                ReleaseCapture();
            }
            if (above) {
                CloseActiveBarControl();
            } else if (self.Alive()) {
                RepaintFrame();
            }
            return;
        }
        TCustomTreeView::WndProc(Message);
        // A tree freed by the base class yields an empty set, which chooses nothing.
        const THitTests at = self.Alive() ? GetHitTestInfoAt(GET_X_LPARAM(Message.LParam),
                                                             GET_Y_LPARAM(Message.LParam))
                                          : THitTests{};
        // A press on a plus or minus button only expands or collapses.
        if (self.Alive() && TreeCombo != nullptr && !TreeCombo->ChooseByDblClick()
            && !(DownHitTest == THitTests{htOnButton}) && IsOnNode(at)) {
            ChooseSelected();
        }
        return;
    }
    case WM_KEYDOWN:
        if (Message.WParam == VK_RETURN) {
            ChooseSelected();
            Message.Result = 0;
            return;
        }
        break;
    case WM_NCCALCSIZE:
        TCustomTreeView::WndProc(Message);
        if (const TqxBarPainter *painter = dropDown ? GetPainter() : nullptr) {
            // With a nonzero WParam the system passes NCCALCSIZE_PARAMS, whose first rectangle is
            // the proposed window; otherwise LParam points to that rectangle itself. What the
            // painter takes off it becomes the frame that RepaintFrame draws.
            TRect *rect = Message.WParam != 0
                              ? &reinterpret_cast<NCCALCSIZE_PARAMS *>(Message.LParam)->rgrc[0]
                              : reinterpret_cast<TRect *>(Message.LParam);
            painter->AdjustDropDownRect(
                WindowHandle(), *rect, TreeCombo->AllowResizing(), TreeCombo, GripCorner);
        }
        return;
    case WM_NCPAINT:
        TCustomTreeView::WndProc(Message);
        if (dropDown && self.Alive()) {
            RepaintFrame();
        }
        return;
    case WM_NCHITTEST: {
        TCustomTreeView::WndProc(Message);
        const TPoint point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        if (!dropDown) {
            return;
        }
        if (PointInRect(GripRect, point)) {
            // A sizing code as the answer lets the system itself run the resize from the corner
            // that holds the grip.
            Message.Result = GetSizeGripHitTest(GripCorner);
            return;
        }
        // Over the close button only while the drop-down is the window on top and no other
        // window holds the mouse.
        const HWND capture = GetCapture();
        const bool above = GetTopWindow(nullptr) == WindowHandle()
                           && (capture == nullptr || CloseButtonTracking)
                           && PointInRect(CloseButtonRect, point);
        SetMouseAboveCloseButton(above);
        if (above) {
            // No default action runs over the close button.
            Message.Result = HTBORDER;
        }
        return;
    }
    case WM_NCLBUTTONDOWN: {
        const TPoint point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
        if (dropDown && PointInRect(CloseButtonRect, point) && HandleAllocated()) {
            // The capture turns the mouse input that follows into client messages, so the
            // WM_MOUSEMOVE and WM_LBUTTONUP branches carry this press to its end.
            CloseButtonTracking = true;
            MouseAboveCloseButton = true;
            SetCapture(WindowHandle());
            RepaintFrame();
            return;
        }
        break;
    }
    case WM_SYSCOLORCHANGE: {
        // The window takes the new colours by being made again; an open drop-down, a window of
        // its own without a parent control, shows again where it was.
        TCustomTreeView::WndProc(Message);
        if (!self.Alive() || !HandleAllocated()) {
            return;
        }
        const bool shown = dropDown && IsWindowVisible(WindowHandle());
        RecreateWnd();
        if (self.Alive() && shown) {
            // SetWindowPos needs a window, so one is made now if RecreateWnd left that for later.
            // SWP_NOACTIVATE leaves the activation where it is.
            HandleNeeded();
            SetWindowPos(WindowHandle(),
                         HWND_TOPMOST,
                         0,
                         0,
                         0,
                         0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        }
        return;
    }
    case WM_GETMINMAXINFO:
        TCustomTreeView::WndProc(Message);
        if (auto *info = reinterpret_cast<MINMAXINFO *>(Message.LParam)) {
            // The user cannot drag the window below 100 by 100, the same floor the combo's size
            // setters apply.
            info->ptMinTrackSize = TPoint{TqxBarTreeViewCombo::MinDropDownSize,
                                          TqxBarTreeViewCombo::MinDropDownSize};
        }
        return;
    default:
        break;
    }
    TCustomTreeView::WndProc(Message);
}

void TqxBarTreeView::SetFocus()
{
    if (!IsDropDownTree) {
        TCustomTreeView::SetFocus();
    }
}

void TqxBarTreeView::Change(TTreeNode *ANode)
{
    TqcObjectLinkScope self(this);
    TCustomTreeView::Change(ANode);
    // While the combo is edited the edit shows the node's text, not yet the item's.
    if (self.Alive() && IsDropDownTree && TreeCombo != nullptr && ANode != nullptr
        && TreeCombo->GetEditingLink() != nullptr) {
        TreeCombo->SetCurrentText(ANode->Text());
    }
}

void TqxBarTreeView::Delete(TTreeNode *ANode)
{
    if (IsDropDownTree && TreeCombo != nullptr) {
        // Told before the base class handles the deletion, so that the combo's pointer does not
        // outlive the node. The dialog's nodes are copies the combo does not point to.
        TreeCombo->NodeDeleted(ANode);
    }
    TCustomTreeView::Delete(ANode);
}

void TqxBarTreeView::NodeChanged(TTreeNode *ANode)
{
    TCustomTreeView::NodeChanged(ANode);
    // A renamed choice renames the item: when "Red" becomes "Crimson", the new text is carried
    // over.
    if (IsDropDownTree && TreeCombo != nullptr && !IsDestroying()
        && ANode == TreeCombo->SelectedNode()) {
        TreeCombo->SelectedNodeChanged();
    }
}

// --- the combo ---

TqxBarTreeViewCombo::TqxBarTreeViewCombo(TComponent *AOwner)
    : TCustomqxBarCombo(AOwner)
{
    PaintComboGlyph(Glyph(), TqxComboGlyph::TreeView);
    SetShowEditor(false);
    FTree = new TqxBarTreeView(this);
    // Has to be set before the tree's window is made, since CreateParams picks the window style by
    // it.
    FTree->IsDropDownTree = true;
    FTree->TreeCombo = this;
}

TqxBarTreeViewCombo::~TqxBarTreeViewCombo()
{
    if (FTree != nullptr) {
        // The tree is freed here, while the combo is still whole. Clearing TreeCombo first keeps
        // the deletion of its nodes from calling back into the combo.
        TqxBarTreeView *tree = FTree;
        FTree = nullptr;
        tree->TreeCombo = nullptr;
        tree->Free();
    }
}

void TqxBarTreeViewCombo::Loaded()
{
    TCustomqxBarCombo::Loaded();
    SetText(FLoadedText);
}

void TqxBarTreeViewCombo::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomqxBarCombo::Notification(AComponent, Operation);
    // When the tree is freed elsewhere its nodes go with it, so the choice is dropped together
    // with the tree.
    if (Operation == opRemove && AComponent == FTree) {
        FTree = nullptr;
        FSelectedNode = nullptr;
    }
}

void TqxBarTreeViewCombo::SetText(const QString &Value)
{
    if (GetText() == Value) {
        return;
    }
    // The nodes may not be there to search while loading; Loaded applies the text once that is
    // over.
    if (IsLoading()) {
        FLoadedText = Value;
        return;
    }
    // SelectedNodeChanged has already put the right node in place, and a lookup could swap it for
    // another: with "Other" under both "Fruit" and "Tools", choosing the second would end on the
    // first.
    if (!FInSelectedNodeChanged) {
        FSelectedNode = FTree != nullptr ? FTree->FindNodeByText(Value) : nullptr;
    }
    // The node is set before the text, so that handlers run by the text change already see the
    // matching SelectedNode, or null when no node has the text.
    TCustomqxBarCombo::SetText(Value);
}

void TqxBarTreeViewCombo::SetSelectedNode(TTreeNode *Value)
{
    if (FSelectedNode != Value) {
        FSelectedNode = Value;
        SelectedNodeChanged();
    }
}

void TqxBarTreeViewCombo::SelectedNodeChanged()
{
    struct TChanging
    {
        bool &Flag;
        ~TChanging() { Flag = false; }
    } changing{FInSelectedNodeChanged};
    FInSelectedNodeChanged = true;
    TqcObjectLinkScope self(this);
    const QString text = FSelectedNode != nullptr ? FSelectedNode->Text() : QString();
    // SetText returns early on an equal text and would report nothing, so a move between two nodes
    // of the same name calls Change directly.
    if (GetText() != text) {
        SetText(text);
    } else {
        Change();
    }
    if (self.Alive()) {
        UpdateControls();
    }
}

bool TqxBarTreeViewCombo::CanSelectChosenNode(TqxBarTreeView *ATree)
{
    bool can = true;
    if (OnCanSelectNode && ATree != nullptr) {
        OnCanSelectNode(this, ATree->Selected(), can);
    }
    return can;
}

void TqxBarTreeViewCombo::NodeDeleted(TTreeNode *ANode)
{
    if (ANode == FSelectedNode) {
        // Assigned directly, because SetSelectedNode(nullptr) would go on to clear the item's
        // text.
        FSelectedNode = nullptr;
    }
}

void TqxBarTreeViewCombo::SetShowImageInEdit(bool Value)
{
    if (FShowImageInEdit != Value) {
        FShowImageInEdit = Value;
        if (Images() != nullptr || StateImages() != nullptr) {
            RebuildBarWindows();
        }
    }
}

bool TqxBarTreeViewCombo::ShowsImageInEdit() const
{
    return FShowImageInEdit && FTree != nullptr
           && (Images() != nullptr || StateImages() != nullptr);
}

void TqxBarTreeViewCombo::SetDropDownHeight(Integer Value)
{
    // Smaller values are raised to the minimum: 40 gives 100, while 250 stays 250.
    FTree->SetHeight(std::max(Value, MinDropDownSize));
}

void TqxBarTreeViewCombo::SetDropDownWidth(Integer Value)
{
    FTree->SetWidth(std::max(Value, MinDropDownSize));
}

void TqxBarTreeViewCombo::SetImages(TCustomImageList *Value)
{
    // A list that comes or goes can change the answer of ShowsImageInEdit, and with it how the
    // edit is drawn.
    FTree->SetImages(Value);
    RebuildBarWindows();
}

void TqxBarTreeViewCombo::SetStateImages(TCustomImageList *Value)
{
    FTree->SetStateImages(Value);
    RebuildBarWindows();
}

bool TqxBarTreeViewCombo::CheckKeyForDropDownWindow(Word AKey, TShiftState AShift)
{
    return AKey == VK_RETURN || TCustomqxBarCombo::CheckKeyForDropDownWindow(AKey, AShift);
}

TWinControl *TqxBarTreeViewCombo::GetDropDownWindow()
{
    if (TWinControl *window = TCustomqxBarCombo::GetDropDownWindow()) {
        return window;
    }
    return FTree;
}

void TqxBarTreeViewCombo::DropDown(Integer X, Integer Y)
{
    if (FTree == nullptr) {
        return;
    }
    TqxBarItemLink *link = GetActiveLink();
    IqxBarItemControl *control = link != nullptr ? QueryItemControl(link->Control()) : nullptr;
    // Everything before the base class call at the end prepares the tree, so that it comes up
    // complete.
    ApplyEditColors(FTree);
    if (dynamic_cast<IqxBarEditBoxItemControl *>(control) != nullptr) {
        // The grip goes to the corner away from the item.
        IqxBarWindow *bar = QueryBarWindow(control->BarControl());
        // Both rectangles are compared in screen coordinates. An item 120 by 22 at 200, 300 and a
        // tree 150 by 200 dropped at 200, 322 give {200, 300, 320, 322} and {200, 322, 350, 522}:
        // the tree lies below, so the grip goes to a bottom corner.
        const TRect item = control->GetItemRect();
        const TPoint topLeft
            = bar != nullptr ? bar->GetWinControl()->ClientToScreen(item.TopLeft()) : TPoint{};
        FTree->GripCorner = GetSizeGripCorner(
            TRect{topLeft.X, topLeft.Y, topLeft.X + item.Width(), topLeft.Y + item.Height()},
            TRect{X, Y, X + FTree->Width(), Y + FTree->Height()});
    }
    if (FFullExpand) {
        FTree->FullExpand();
    }
    // Text that is typed but not yet taken over differs from the item's own, and the selection
    // follows it. If no node has that text, the selection is cleared.
    if (GetCurrentText() != GetText()) {
        FTree->SetSelected(FTree->FindNodeByText(GetCurrentText()));
    }
    if (FTree->Selected() == nullptr && FTree->Items()->GetFirstNode() != nullptr) {
        // The first node gets the focus, not the selection: selecting it could run Change and
        // overwrite the text being edited.
        FTree->Items()->GetFirstNode()->SetFocused(true);
        FTree->Items()->GetFirstNode()->MakeVisible();
    }
    if (FTree->Selected() != nullptr) {
        FTree->Selected()->MakeVisible();
    }
    TCustomqxBarCombo::DropDown(X, Y);
}

void TqxBarTreeViewCombo::DrawInterior(TqxBarItemControl *AControl,
                                       TCanvas *ACanvas,
                                       const TRect &ARect,
                                       TqxBarItemLink *ALink)
{
    if (!ShowsImageInEdit() || ACanvas == nullptr) {
        TCustomqxBarCombo::DrawInterior(AControl, ACanvas, ARect, ALink);
        return;
    }
    const bool editing = ALink != nullptr && ALink == GetEditingLink();
    // The link being edited shows the node now selected in the tree, other links the one already
    // chosen. The text below follows the same rule.
    TTreeNode *node = editing ? FTree->Selected() : FSelectedNode;
    TRect rect = ARect;
    ACanvas->FillRect(rect);
    rect.Left += 1;
    if (TCustomImageList *states = StateImages()) {
        // A missing or out-of-range state image takes no room. Images are centred by height:
        // between 2 and 22, one 16 high starts at (2 + 22 - 16) / 2 = 4.
        if (node != nullptr && node->StateIndex() >= 0 && node->StateIndex() < states->Count()) {
            states->Draw(ACanvas,
                         rect.Left,
                         (rect.Top + rect.Bottom - states->Height()) / 2,
                         node->StateIndex(),
                         true);
            rect.Left += states->Width();
        }
    }
    if (TCustomImageList *images = Images()) {
        Integer index = -1;
        if (node != nullptr && node->SelectedIndex() >= 0
            && node->SelectedIndex() < images->Count()) {
            index = node->SelectedIndex();
        } else if (node != nullptr && node->ImageIndex() >= 0
                   && node->ImageIndex() < images->Count()) {
            index = node->ImageIndex();
        }
        if (index >= 0) {
            images->Draw(
                ACanvas, rect.Left, (rect.Top + rect.Bottom - images->Height()) / 2, index, true);
        }
        // The width is reserved even when the node has no image, so texts line up. With both lists
        // 16 wide and ARect.Left 0, the state image is drawn at 1, the node image at 17 and the
        // text at 17 + 16 + 3 + 2 = 38.
        rect.Left += images->Width() + 3;
    }
    const QString text = editing ? GetCurrentText() : GetText();
    rect.Left += 2;
    rect.Right -= 2;
    // DT_NOPREFIX shows an ampersand in a node's text as it is, instead of underlining the next
    // letter.
    DrawText(ACanvas->DrawingHandle(), text, -1, &rect, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

// --- the dialog ---

void TqxBarTreeViewCombo::ExecuteClickHandler()
{
    TqcObjectLinkScope self(this);
    TCustomqxBarCombo::ExecuteClickHandler();
    // An OnClick handler takes the place of the dialog.
    if (self.Alive() && !OnClick.Assigned() && !ReadOnly() && FTree != nullptr) {
        ShowSelectDialog();
    }
}

TModalResult TqxBarTreeViewCombo::ExecuteDialog(TForm *AForm)
{
    return AForm->ShowModal();
}

void TqxBarTreeViewCombo::LayoutSelectDialog(TObject *Sender)
{
    Q_UNUSED(Sender)
    if (FDialog == nullptr || FDialogTree == nullptr) {
        return;
    }
    const Integer width = FDialogUnitWidth;
    const Integer height = FDialogUnitHeight;
    const Integer margin = height / 4;
    // Three margins stand across: left of the tree, before the buttons and after them. With
    // buttons of 84 by 25 the margin is 6, and a client area of 300 by 200 gives a tree of 198 by
    // 188, OK at 210, 6 and Cancel at 210, 37. A very small form gives a size of 0, not a negative
    // one.
    FDialogTree->SetBounds(margin,
                           margin,
                           std::max(FDialog->ClientWidth() - width - 3 * margin, 0),
                           std::max(FDialog->ClientHeight() - 2 * margin, 0));
    FDialogOk->SetBounds(FDialog->ClientWidth() - margin - width, margin, width, height);
    FDialogCancel->SetBounds(FDialogOk->Left(), margin + height + margin, width, height);
}

void TqxBarTreeViewCombo::ShowSelectDialog()
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    if (FAllowResizing) {
        form->SetBorderIcons(TBorderIcons{});
    } else {
        form->SetBorderStyle(bsDialog);
    }
    PrepareItemDialog(
        form.get(), GetLocalizedResString(&qxSBAR_TREEVIEWDIALOGCAPTION), GetBarManager());
    struct TDialogGone
    {
        TqxBarTreeViewCombo *Combo;
        ~TDialogGone()
        {
            Combo->FDialog = nullptr;
            Combo->FDialogTree = nullptr;
            Combo->FDialogOk = nullptr;
            Combo->FDialogCancel = nullptr;
        }
    } gone{this};
    FDialog = form.get();
    // IsDropDownTree stays false, so this tree is an ordinary child window that takes the focus
    // and does not report its nodes to the combo.
    auto *tree = new TqxBarTreeView(form.get());
    FDialogTree = tree;
    tree->TreeCombo = this;
    tree->SetParent(form.get());
    tree->SetVisible(true);
    tree->SetImages(Images());
    tree->SetStateImages(StateImages());
    tree->SetIndent(FTree->Indent());
    tree->SetShowButtons(FTree->ShowButtons());
    tree->SetShowLines(FTree->ShowLines());
    tree->SetShowRoot(FTree->ShowRoot());
    tree->SetSortType(FTree->SortType());
    tree->Items()->Assign(FTree->Items());
    // The client size depends on the real window's border and scroll bars, so the window is made
    // before it is matched to the drop-down's.
    tree->HandleNeeded();
    SetClientSizeOf(tree, FTree->ClientWidth(), FTree->ClientHeight());
    AddDialogButtons(form.get(), FDialogOk, FDialogCancel);

    TCanvas *canvas = form->Canvas();
    canvas->SetFont(form->Font());
    // Sizes follow the dialog's font: a "0" that is 7 wide and 15 high gives buttons 12 * 7 = 84
    // wide and 15 * 5 / 3 = 25 high, and a margin of 25 / 4 = 6.
    FDialogUnitWidth = 12 * canvas->TextWidth(QStringLiteral("0"));
    FDialogUnitHeight = MulDiv(canvas->TextHeight(QStringLiteral("0")), 5, 3);
    const Integer margin = FDialogUnitHeight / 4;
    tree->SetLeft(margin);
    tree->SetTop(margin);
    FDialogOk->SetBounds(
        tree->Left() + tree->Width() + margin, margin, FDialogUnitWidth, FDialogUnitHeight);
    FDialogCancel->SetBounds(FDialogOk->Left(),
                             margin + FDialogUnitHeight + margin,
                             FDialogUnitWidth,
                             FDialogUnitHeight);
    // The form is sized around the tree, the reverse of LayoutSelectDialog. A tree of 150 by 200
    // gives a client area of 150 + 84 + 18 = 252 by 200 + 12 = 212, from which the layout gets 150
    // by 200 again.
    SetClientSizeOf(
        form.get(), tree->Width() + FDialogUnitWidth + 3 * margin, tree->Height() + 2 * margin);
    // Attached after the form is sized, so that the layout answers later resizes and not the
    // half-set sizes of the passes above.
    form->OnResize = TNotifyEvent(this, &TqxBarTreeViewCombo::LayoutSelectDialog);

    if (FFullExpand) {
        tree->FullExpand();
    }
    tree->SetSelected(tree->FindNodeByText(GetText()));
    if (tree->Selected() == nullptr && tree->Items()->GetFirstNode() != nullptr) {
        tree->Items()->GetFirstNode()->SetFocused(true);
        tree->Items()->GetFirstNode()->MakeVisible();
    }
    // The dialog runs its own message loop, in which the combo may be freed.
    TqcObjectLinkScope self(this);
    const TModalResult result = ExecuteDialog(form.get());
    if (!self.Alive()) {
        return;
    }
    // After a double click or Return, ChooseSelected has already set this text and SetText
    // normally returns at once; a plain OK relies on this call.
    if (result == mrOk && tree->Selected() != nullptr) {
        SetText(tree->Selected()->Text());
    }
    // Resizing the dialog resizes the drop-down too.
    if (FTree != nullptr) {
        // Done after a cancelled dialog as well, since the size is kept apart from the choice.
        SetClientSizeOf(FTree, tree->ClientWidth(), tree->ClientHeight());
    }
}
