/*
 * Builds and runs a modal list from which groups and items are picked for an item group. Prepare
 * fills the rows, storing each component as the row's object, while header rows carry text alone.
 * The draw handler tells the kinds of row apart by that text and object. When the dialog closes
 * with OK, the close query gathers the selected components, and ShowAddGroupItemsDialog copies
 * them out before the form is destroyed. Prepare has to run before the form is shown, since
 * drawing relies on its group and row height.
 */
#include "ui/bars/customize/group_items_dialog.h"

#include "platform/fw/forms/form_builder.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar_group.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"

namespace {

// A row whose text starts with this mark is drawn as a header, without the mark. Prepare also
// spells it inside the literal for the groups header, so both places must change together.
const QChar HeaderMark = QLatin1Char('~');

} // namespace

TfrmAddGroupItems::TfrmAddGroupItems(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetCaption(QStringLiteral("Add Group Items"));
    SetWidth(364);
    SetHeight(400);
    SetPosition(poScreenCenter);

    pnlBottom = build.Add<TPanel>(QStringLiteral("pnlBottom"));
    pnlBottom->SetAlign(alBottom);
    pnlBottom->SetHeight(33);
    pnlBottom->SetBevelOuter(bvNone);
    btnOk = build.Add<TButton>(QStringLiteral("btnOk"), pnlBottom);
    btnOk->SetCaption(GetLocalizedResString(&qxSBAR_OK));
    btnOk->SetDefault(true);
    btnOk->SetModalResult(mrOk);
    btnCancel = build.Add<TButton>(QStringLiteral("btnCancel"), pnlBottom);
    btnCancel->SetCaption(GetLocalizedResString(&qxSBAR_CANCEL));
    btnCancel->SetCancel(true);
    btnCancel->SetModalResult(mrCancel);
    const Integer right = ClientWidth() - 5;
    btnCancel->SetBounds(right - 76, 5, 76, 23);
    // The right-hand button is placed first and OK is measured from the same edge. For a client
    // width of 350, right is 345: Cancel spans 269 to 345 and OK 187 to 263, leaving a gap of 6.
    btnOk->SetBounds(right - 2 * 76 - 6, 5, 76, 23);

    // The list fills what is left inside a 5-pixel margin.
    pnlList = build.Add<TPanel>(QStringLiteral("pnlList"));
    pnlList->SetAlign(alClient);
    pnlList->SetBevelOuter(bvNone);
    pnlList->SetBorderWidth(5);
    lbGroupItems = build.Add<TListBox>(QStringLiteral("lbGroupItems"), pnlList);
    lbGroupItems->SetAlign(alClient);
    // Fixed owner drawing sends the rows to lbGroupItemsDrawItem and gives them one common height,
    // which Prepare sets.
    lbGroupItems->SetStyle(lbOwnerDrawFixed);
    lbGroupItems->SetMultiSelect(true);
    lbGroupItems->OnDrawItem = TDrawItemEvent(this, &TfrmAddGroupItems::lbGroupItemsDrawItem);
    OnCloseQuery = TCloseQueryEvent(this, &TfrmAddGroupItems::FormCloseQuery);
    build.Finish();
}

// AGroup must not be null, as it is used at once to find the manager. A group without a manager
// gets an empty list.
void TfrmAddGroupItems::Prepare(TqxBarGroup *AGroup)
{
    FGroup = AGroup;
    TqxBarManager *manager = AGroup->GetBarManager();
    TStrings *rows = lbGroupItems->Items();
    rows->BeginUpdate();
    rows->Clear();
    if (manager != nullptr) {
        Font()->Assign(manager->Font());
        lbGroupItems->Font()->Assign(manager->Font());
        TqxBarComponentList *groups = manager->GroupList();
        // A single entry would be the edited group itself, so the header would stand over nothing.
        // With 3 groups the header is followed by the 2 others.
        if (groups->Count() > 1) {
            rows->Add(QStringLiteral("~< Groups >"));
            for (Integer i = 0; i < groups->Count(); ++i) {
                auto *group = static_cast<TqxBarGroup *>(groups->Items(i));
                if (group != AGroup) {
                    rows->AddObject(group->Name(), group);
                }
            }
        }
        for (Integer c = 0; c < manager->Categories()->Count(); ++c) {
            std::vector<TqxBarItem *> items;
            // A category without visible items gets no header either.
            if (manager->GetVisibleItemsOfCategory(c, items) == 0) {
                continue;
            }
            rows->Add(HeaderMark + manager->Categories()->Strings(c));
            for (TqxBarItem *item : items) {
                rows->AddObject(item->Caption(), item);
            }
        }
    }
    rows->EndUpdate();
    // Every row is as high as a line of the list's font.
    TBitmap measure;
    measure.Canvas()->Font()->Assign(lbGroupItems->Font());
    lbGroupItems->SetItemHeight(measure.Canvas()->TextHeight(QStringLiteral("Qq")) + 2);
}

// Header rows are painted and left early. A group row uses the full width for its name; an item
// row is split into caption on the left and component name on the right.
void TfrmAddGroupItems::lbGroupItemsDrawItem(TWinControl *,
                                             Integer Index,
                                             TRect Rect,
                                             TOwnerDrawState)
{
    TCanvas *canvas = lbGroupItems->Canvas();
    if (Index == lbGroupItems->Count() - 1) {
        // Below the last row the list shows the button face down to its bottom.
        const TColor rowBrush = canvas->Brush()->Color();
        canvas->Brush()->SetColor(clBtnFace);
        // With 10 rows of 15 pixels in a list 200 high, this fills from 150 to 200. The row's
        // brush colour is put back afterwards because the code below still needs it.
        canvas->FillRect(TRect{Rect.Left, Rect.Bottom, Rect.Right, lbGroupItems->ClientHeight()});
        canvas->Brush()->SetColor(rowBrush);
    }
    QString text = lbGroupItems->Items()->Strings(Index);
    TObject *object = lbGroupItems->Items()->Objects(Index);
    if (text.startsWith(HeaderMark)) {
        text.remove(0, 1);
        canvas->Font()->SetColor(clBtnText);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->TextRect(Rect, Rect.Left + 2, Rect.Top + 1, text);
        return;
    }
    auto *item = dynamic_cast<TqxBarItem *>(object);
    auto *component = dynamic_cast<TqxBarComponent *>(object);
    TRect first = Rect;
    if (item != nullptr) {
        // For a row from 0 to 340 the caption ends at 170, the dividing line stands at 170 and the
        // name starts at 171.
        first.Right = (Rect.Left + Rect.Right) / 2;
    }
    // Kept before a member's white replaces it, so the divider's colour can still be chosen by
    // whether the row was highlighted.
    const TColor rowBrush = canvas->Brush()->Color();
    if (FGroup != nullptr && component != nullptr && FGroup->IndexOf(component) >= 0) {
        // Already a member: grey on white.
        canvas->Font()->SetColor(clBtnFace);
        canvas->Brush()->SetColor(clWindow);
    }
    canvas->FillRect(first);
    // One line, vertically centred, over the filled part.
    const QString shown = QStringLiteral("   ") + text;
    const Integer top = first.Top + (first.Height() - canvas->TextHeight(shown)) / 2;
    // The background is already filled, so the text is drawn with a clear brush. The solid style
    // returns before the name cell, which has no fill of its own.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(first, first.Left, top, shown);
    canvas->Brush()->SetStyle(bsSolid);
    if (item == nullptr) {
        return;
    }
    canvas->Pen()->SetColor(rowBrush == clHighlight ? clHighlightText : clWindowText);
    canvas->MoveTo(first.Right, Rect.Top);
    canvas->LineTo(first.Right, Rect.Bottom);
    TRect second{first.Right + 1, Rect.Top, Rect.Right, Rect.Bottom};
    canvas->TextRect(second, second.Left + 2, second.Top + 1, item->Name());
}

// The flag for closing is left alone, so this handler does not hold the dialog open. The choice is
// emptied first, so a close without OK leaves nothing chosen.
void TfrmAddGroupItems::FormCloseQuery(TObject *, bool &)
{
    FChosen.clear();
    if (ModalResult() != mrOk) {
        return;
    }
    for (Integer i = 0; i < lbGroupItems->Count(); ++i) {
        auto *component = dynamic_cast<TqxBarComponent *>(lbGroupItems->Items()->Objects(i));
        // Headers have no object, so the cast gives null and a selected header is ignored.
        if (component != nullptr && lbGroupItems->Selected(i)) {
            FChosen.push_back(component);
        }
    }
}

// On cancel or a null group AResult stays as it was. OK with nothing selected still returns true
// and appends nothing, so callers should not take true to mean new entries.
bool ShowAddGroupItemsDialog(TqxBarGroup *AGroup, std::vector<TqxBarComponent *> &AResult)
{
    if (AGroup == nullptr) {
        return false;
    }
    TOwnedPtr<TfrmAddGroupItems> dialog(new TfrmAddGroupItems(nullptr));
    dialog->Prepare(AGroup);
    if (dialog->ShowModal() != mrOk) {
        return false;
    }
    AResult.insert(AResult.end(), dialog->Chosen().begin(), dialog->Chosen().end());
    return true;
}
