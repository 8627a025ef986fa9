// The Customize dialog's pages that exist only while the manager is designed: the All commands
// page (every command in four columns: name, caption, link count and shortcut), the hidden Key
// Tips page, and the dialog's hooks on the manager that keep them current.

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/page_controls.h"
#include "platform/fw/stdctrls/tree_views.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/virtual_keys.h"
#include "ui/bars/accessibility/bar_accessibility_helper.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/customize/internal/dialog_list_helper.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/toolbars/toolbar_control.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace {

/// Items whose kind carries a shortcut of its own (the buttons).
bool MayHaveShortCut(TqxBarItem *AItem)
{
    // The cast also accepts classes derived from TqxBarButton and gives false for a null item.
    return dynamic_cast<TqxBarButton *>(AItem) != nullptr;
}

/// The four column texts of a command: name, caption, link count, shortcut.
std::array<QString, 4> ColumnTexts(TqxBarItem *AItem)
{
    // The order here fixes the meaning of each FAllCommandsColumns entry. Measuring and drawing
    // both take their texts from this function, so a width always belongs to the text drawn in
    // that column. A button with three links and no shortcut gives "3 link(s)" in the third column
    // and an empty fourth one.
    return {AItem->Name(),
            AItem->Caption(),
            QString::number(AItem->GetLinkCount()) + QStringLiteral(" link(s)"),
            AItem->ShortCut() != 0 ? ShortCutToText(AItem->ShortCut()) : QString()};
}

} // namespace

// Builds the controls and connects their events; captions, list helpers and the manager's events
// follow in InitializeDesignPages, which needs these controls to exist. Until this has run the
// page pointers are null, and the other methods test for that to tell whether there are design
// pages.
void TqxBarCustomizationForm::CreateDesignPages(TFormBuilder &ABuild)
{
    tsCommands = ABuild.Add<TTabSheet>(QStringLiteral("tsCommands"));
    tsCommands->SetPageControl(PageControl);
    LAllCommands = ABuild.Add<TListBox>(QStringLiteral("LAllCommands"), tsCommands);
    LAllCommands->SetBounds(8, 8, 333, 200);
    // The rows are added with empty strings, so LAllCommandsDrawItem has to paint them; with a
    // standard style the list would look blank.
    LAllCommands->SetStyle(lbOwnerDrawFixed);
    LAllCommands->SetMultiSelect(true);
    LAllCommands->SetItemHeight(16);
    LAllCommands->OnClick = TNotifyEvent(this, &TqxBarCustomizationForm::LAllCommandsClick);
    LAllCommands->OnDrawItem = TDrawItemEvent(this, &TqxBarCustomizationForm::LAllCommandsDrawItem);
    LAllCommands->OnKeyDown = TKeyEvent(this, &TqxBarCustomizationForm::LAllCommandsKeyDown);
    CBShowCommandsWithShortCut
        = ABuild.Add<TCheckBox>(QStringLiteral("CBShowCommandsWithShortCut"), tsCommands);
    CBShowCommandsWithShortCut->SetBounds(8, 216, 333, 17);
    // Ticked before OnClick is connected, so setting the initial state cannot start a
    // synchronization of a list that has no helper yet.
    CBShowCommandsWithShortCut->SetChecked(true);
    CBShowCommandsWithShortCut->OnClick
        = TNotifyEvent(this, &TqxBarCustomizationForm::CBShowCommandsWithShortCutClick);

    CreateGroupsPage(ABuild);

    TabSheet1 = ABuild.Add<TTabSheet>(QStringLiteral("TabSheet1"));
    TabSheet1->SetPageControl(PageControl);
    // The page stays out of the tab row, but its tree is filled like any other.
    TabSheet1->SetTabVisible(false);
    tvKeyTips = ABuild.Add<TTreeView>(QStringLiteral("tvKeyTips"), TabSheet1);
    tvKeyTips->SetAlign(alClient);
}

void TqxBarCustomizationForm::InitializeDesignPages()
{
    tsCommands->SetCaption(QStringLiteral(" All commands "));
    CBShowCommandsWithShortCut->SetCaption(
        QStringLiteral("Show commands that may have a shortcut"));
    tsGroups->SetCaption(QStringLiteral("Groups"));
    TabSheet1->SetCaption(QStringLiteral("Key Tips"));
    // The helper fills the list through FillAllCommands. A single rewritten row still measures
    // every row again, because the changed text may have been the widest of its column and the
    // column may now have to shrink.
    auto commands = std::make_unique<TqxBarDialogListHelper>(this, LAllCommands);
    commands->OnFill = [this] { FillAllCommands(); };
    commands->OnRewriteRow = [this](TObject *, Integer) { CalcAllCommandsColumns(); };
    FHelpers.push_back(std::move(commands));
    InitializeGroupsPage();
    FillKeyTips();
    // Every link change shows in the link counts, once the changes of the moment are done.
    TqxBarManager *manager = BarManager();
    manager->OnItemLinkAdd = TqxItemLinkEvent(this, &TqxBarCustomizationForm::ItemLinkChanged);
    manager->OnItemLinkChange = TqxItemLinkEvent(this, &TqxBarCustomizationForm::ItemLinkChanged);
    manager->OnItemLinkDelete = TqxItemLinkEvent(this, &TqxBarCustomizationForm::ItemLinkChanged);
}

// Mirrors the accessibility helpers as a tree by walking them depth first. The tree is cleared
// first, so a repeated call rebuilds it instead of doubling it.
void TqxBarCustomizationForm::FillKeyTips()
{
    TTreeNodes *nodes = tvKeyTips->Items();
    nodes->Clear();
    // A std::function rather than a plain lambda, because the body calls itself through the
    // captured name.
    const std::function<void(TqcAccessibilityHelper *, TTreeNode *)> add
        = [&](TqcAccessibilityHelper *AHelper, TTreeNode *AParent) {
              // A helper that is not selectable gets no node, and its children go under the
              // nearest selectable ancestor. If A is selectable, its child B is not and B's child
              // C is, C appears directly below A; with no such ancestor the parent is null and C
              // becomes a top-level node.
              TTreeNode *node = AParent;
              if (AHelper->IsSelectable()) {
                  TObject *served = AHelper->OwnerObject();
                  node = nodes->AddChild(AParent,
                                         served != nullptr ? served->ClassName() : QString());
              }
              for (Integer i = 0; i < AHelper->GetChildHelperCount(); ++i) {
                  if (TqcAccessibilityHelper *child = AHelper->GetChildHelper(i)) {
                      add(child, node);
                  }
              }
          };
    // The trees of the owner window: each of its dock sites and floating bars once, in the order
    // of the manager's bars.
    std::vector<TqcAccessibilityHelper *> roots;
    TqxBars *bars = BarManager()->Bars();
    for (Integer i = 0; i < bars->Count(); ++i) {
        TqxBarAccessibilityHelper *helper = GetHelperOfBarObject(bars->Items(i)->Control());
        TqcAccessibilityHelper *root = helper != nullptr ? helper->GetRootHelper() : nullptr;
        // Bars that share a root helper would each yield the same tree. Three bars, two of them
        // with a common root, give two trees.
        if (root != nullptr && std::find(roots.begin(), roots.end(), root) == roots.end()) {
            roots.push_back(root);
            add(root, nullptr);
        }
    }
}

// The manager's link events point at this dialog, so they are emptied before the base class goes
// on with the destruction; a link change after that would call into a dead form. A null tsCommands
// means that the dialog never set these events, and they are then left alone.
void TqxBarCustomizationForm::BeforeDestruction()
{
    TqxBarManager *manager = BarManager();
    if (tsCommands != nullptr && manager != nullptr) {
        manager->OnItemLinkAdd = TqxItemLinkEvent();
        manager->OnItemLinkChange = TqxItemLinkEvent();
        manager->OnItemLinkDelete = TqxItemLinkEvent();
    }
    TqxBarCustomCustomizationForm::BeforeDestruction();
}

void TqxBarCustomizationForm::ItemLinkChanged(TqxBarManager *, TqxBarItemLink *)
{
    // Only posts the request. Adding or deleting many links in one go thus does not measure and
    // redraw the list at every step.
    PostSynchronizeLater(LAllCommands);
}

void TqxBarCustomizationForm::SynchronizeAllLists()
{
    TqxBarCustomCustomizationForm::SynchronizeAllLists();
    // Both lists are null when the design pages were not created, hence the test in the loop.
    for (TCustomListBox *list : {LAllCommands, lbGroups}) {
        if (list != nullptr) {
            SynchronizeList(list, nullptr, 0);
        }
    }
}

void TqxBarCustomizationForm::DesignerSelectionChanged(TObject *Sender)
{
    TqxBarCustomCustomizationForm::DesignerSelectionChanged(Sender);
    // The selection can still change while the form or its manager is being torn down, and the
    // lists must not be touched then.
    if (IsDestroying() || BarManager() == nullptr || BarManager()->IsDestroying()) {
        return;
    }
    for (TCustomListBox *list : {LAllCommands, lbGroups}) {
        if (list != nullptr) {
            SynchronizeListSelection(list);
        }
    }
}

void TqxBarCustomizationForm::CommandsChanged(TObject *Sender, TComponent *AItem, Integer AAction)
{
    TqxBarCustomCustomizationForm::CommandsChanged(Sender, AItem, AAction);
    // The lists that show commands are told which item changed and how, so the arguments of the
    // base call are passed on unchanged.
    for (TCustomListBox *list : {LAllCommands, lbGroupItems}) {
        if (list != nullptr) {
            SynchronizeList(list, AItem, AAction);
        }
    }
}

// Appends the manager's items in their own order. Items with a negative category are left out, and
// with the box ticked so is everything that is not a button.
void TqxBarCustomizationForm::FillAllCommands()
{
    TqxBarManager *manager = BarManager();
    const bool shortCutsOnly = CBShowCommandsWithShortCut->Checked();
    for (Integer i = 0; i < manager->GetItemCount(); ++i) {
        TqxBarItem *item = manager->GetItem(i);
        if (item->Category() >= 0 && (!shortCutsOnly || MayHaveShortCut(item))) {
            // The row carries the item as its object and no text; drawing, measuring and selecting
            // all go through that object.
            LAllCommands->AddItem(QString(), item);
        }
    }
    CalcAllCommandsColumns();
}

// Sets each column to its widest text over all rows. It starts from zero so that columns can also
// become narrower, and an empty list ends with four zero widths.
void TqxBarCustomizationForm::CalcAllCommandsColumns()
{
    std::fill(std::begin(FAllCommandsColumns), std::end(FAllCommandsColumns), 0);
    TCanvas *canvas = Canvas();
    // Measuring is done on the form's canvas, so it needs the list's font; with the form's own
    // font the widths would not fit the drawn text.
    canvas->Font()->Assign(LAllCommands->Font());
    for (Integer row = 0; row < LAllCommands->Count(); ++row) {
        auto *item = dynamic_cast<TqxBarItem *>(LAllCommands->Items()->Objects(row));
        if (item == nullptr) {
            continue;
        }
        const std::array<QString, 4> texts = ColumnTexts(item);
        for (size_t column = 0; column < texts.size(); ++column) {
            FAllCommandsColumns[column]
                = std::max(FAllCommandsColumns[column], canvas->TextWidth(texts[column]));
        }
    }
    LAllCommands->Invalidate();
    // The four columns with their gaps scroll sideways when the list is narrower.
    Integer extent = 40;
    for (Integer width : FAllCommandsColumns) {
        extent += width;
    }
    LAllCommands->SetHorizontalExtent(extent);
}

// Paints one row from the item's current texts and the widths left by CalcAllCommandsColumns. If
// the texts grow without a new measurement, they run over the column lines.
void TqxBarCustomizationForm::LAllCommandsDrawItem(TWinControl *,
                                                   Integer Index,
                                                   TRect Rect,
                                                   TOwnerDrawState State)
{
    auto *item = dynamic_cast<TqxBarItem *>(LAllCommands->Items()->Objects(Index));
    // A row without a command is skipped here just as it is in the measuring loop.
    if (item == nullptr) {
        return;
    }
    TCanvas *canvas = LAllCommands->Canvas();
    const bool selected = State.Contains(odSelected);
    const TColor textColor = selected ? clHighlightText : LAllCommands->Font()->Color();
    canvas->Brush()->SetColor(selected ? clHighlight : LAllCommands->Color());
    canvas->FillRect(Rect);
    canvas->Font()->SetColor(textColor);
    canvas->Pen()->SetColor(textColor);
    const std::array<QString, 4> texts = ColumnTexts(item);
    const bool last = Index == LAllCommands->Count() - 1;
    Integer x = Rect.Left;
    for (size_t column = 0; column < texts.size(); ++column) {
        // The text stands 5 pixels inside its column, and the column ends 5 pixels after the
        // widest text. With widths of 80 and 120 the lines fall at 90 and 220 from the left edge,
        // and the second text starts at 95.
        canvas->TextOut(x + 5, Rect.Top, texts[column]);
        x += FAllCommandsColumns[column] + 10;
        if (column + 1 == texts.size()) {
            break;
        }
        // The column lines; below the last row they run on to the list's bottom.
        canvas->Pen()->SetColor(textColor);
        canvas->MoveTo(x, Rect.Top);
        canvas->LineTo(x, Rect.Bottom);
        if (last) {
            // This part lies outside the row, on the list's plain background, so it must not take
            // the highlight text colour of a selected last row.
            canvas->Pen()->SetColor(clWindowText);
            canvas->MoveTo(x, Rect.Bottom);
            canvas->LineTo(x, LAllCommands->ClientHeight());
        }
    }
}

void TqxBarCustomizationForm::LAllCommandsClick(TObject *)
{
    // The rows chosen in the list become the designer's selection; DesignerSelectionChanged
    // carries a selection made elsewhere back to the list.
    SelectionFromList(LAllCommands);
}

void TqxBarCustomizationForm::LAllCommandsKeyDown(TObject *, Word &Key, TShiftState)
{
    if (Key == VK_DELETE) {
        // Zeroing the key marks it as handled, so the list box does not process it as well.
        Key = 0;
        DeleteSelectedObjects(LAllCommands);
    }
}

void TqxBarCustomizationForm::CBShowCommandsWithShortCutClick(TObject *)
{
    // FillAllCommands reads the box itself, so refreshing the list is enough to apply the new
    // filter.
    SynchronizeList(LAllCommands, nullptr, 0);
}
