/*
 * Runs a modal form that creates one bar item from a chosen class, category, name and caption.
 * Prepare ties the form to a manager and fills both lists, whose row numbers later serve as class
 * and category indexes. Choosing a class proposes a unique name, and OK creates the item while the
 * form is still open, so a rejected name can be corrected. ShowAddItemDialog runs these steps and
 * hands back the finished item.
 */
#include "ui/bars/customize/item_add_dialog.h"

#include "platform/fw/base_exception.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_registry.h"

TqxBarItemAddEditor::TqxBarItemAddEditor(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetBorderStyle(bsDialog);
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetClientWidth(263);
    SetClientHeight(150);
    SetCaption(QStringLiteral("Add New Mertavo Item"));

    const struct
    {
        TLabel **Label;
        const char *Name;
        const char *Caption;
    } labels[] = {{&LType, "LType", "Type:"},
                  {&LCategory, "LCategory", "Category:"},
                  {&LName, "LName", "Name:"},
                  {&LCaption, "LCaption", "Caption:"}};
    Integer top = 12;
    for (const auto &label : labels) {
        *label.Label = build.Add<TLabel>(QString::fromLatin1(label.Name));
        (*label.Label)->SetCaption(QString::fromLatin1(label.Caption));
        (*label.Label)->SetBounds(8, top + 3, 60, 13);
        // Label rows start at 12, 40, 68 and 96, the same tops as the four input fields placed
        // below; the extra 3 pixels lower the label text within its row.
        top += 28;
    }
    ComboBox1 = build.Add<TComboBox>(QStringLiteral("ComboBox1"));
    ComboBox1->SetStyle(csDropDownList);
    ComboBox1->SetDropDownCount(100);
    ComboBox1->SetBounds(72, 12, 183, 21);
    ComboBox1->OnSelect = TNotifyEvent(this, &TqxBarItemAddEditor::ComboBox1Click);
    ComboBox2 = build.Add<TComboBox>(QStringLiteral("ComboBox2"));
    ComboBox2->SetStyle(csDropDownList);
    ComboBox2->SetBounds(72, 40, 183, 21);
    Edit1 = build.Add<TEdit>(QStringLiteral("Edit1"));
    Edit1->SetBounds(72, 68, 183, 21);
    Edit2 = build.Add<TEdit>(QStringLiteral("Edit2"));
    Edit2->SetBounds(72, 96, 183, 21);
    Edit2->SetText(QStringLiteral("New Item"));

    BOk = build.Add<TButton>(QStringLiteral("BOk"));
    BOk->SetCaption(GetLocalizedResString(&qxSBAR_OK));
    BOk->SetBounds(102, 122, 73, 23);
    BOk->SetDefault(true);
    BOk->SetModalResult(mrOk);
    // The click handler works together with the button's modal result: it sets the result back to
    // mrNone when no item could be made, which keeps the dialog open.
    BOk->OnClick = TNotifyEvent(this, &TqxBarItemAddEditor::BOkClick);
    BCancel = build.Add<TButton>(QStringLiteral("BCancel"));
    BCancel->SetCaption(GetLocalizedResString(&qxSBAR_CANCEL));
    BCancel->SetBounds(182, 122, 73, 23);
    BCancel->SetCancel(true);
    BCancel->SetModalResult(mrCancel);
    OnShow = TNotifyEvent(this, &TqxBarItemAddEditor::FormShow);
    build.Finish();
}

void TqxBarItemAddEditor::Prepare(TqxBarManager *AManager, Integer ACategory)
{
    FManager = AManager;
    ComboBox2->Items()->Assign(AManager->Categories());
    // The list copies the manager's categories in order, so BOkClick can use the row number as the
    // category index. An index outside the range falls back to 0.
    ComboBox2->SetItemIndex(AManager->Categories()->IsValidIndex(ACategory) ? ACategory : 0);
    ComboBox1->Items()->Clear();
    if (TqxBarItemList *classes = BarItemList()) {
        for (Integer i = 0; i < classes->GetVisibleItemCount(); ++i) {
            // Rows follow the order of the visible classes, which ChosenClass relies on to turn a
            // row number back into a class. Sorting this list would break that.
            ComboBox1->Items()->Add(classes->GetVisibleItemClass(i)->ClassName());
        }
    }
    ComboBox1->SetItemIndex(0);
    // Called directly so that a name is already proposed before the user picks a class.
    ComboBox1Click(ComboBox1);
}

// Null when there is no class list, no row is selected or the index is past the visible classes.
// Both callers test for it.
TClass TqxBarItemAddEditor::ChosenClass() const
{
    TqxBarItemList *classes = BarItemList();
    const Integer index = ComboBox1->ItemIndex();
    return classes != nullptr && index >= 0 && index < classes->GetVisibleItemCount()
               ? classes->GetVisibleItemClass(index)
               : nullptr;
}

// Replaces whatever is in the name field, including a name the user typed, with a unique one for
// the chosen class.
void TqxBarItemAddEditor::ComboBox1Click(TObject *)
{
    TClass itemClass = ChosenClass();
    if (FManager == nullptr || itemClass == nullptr) {
        return;
    }
    Edit1->SetText(FManager->MakeUniqueItemName(itemClass));
}

void TqxBarItemAddEditor::FormShow(TObject *)
{
    SetActiveControl(Edit1);
}

void TqxBarItemAddEditor::BOkClick(TObject *)
{
    TClass itemClass = ChosenClass();
    if (FManager == nullptr || itemClass == nullptr) {
        SetModalResult(mrNone);
        return;
    }
    TqxBarItem *item = nullptr;
    try {
        // The item belongs to the manager's owner, not to this form, so it outlives the dialog.
        item = TqxBarItemClass(itemClass).Create(FManager->Owner());
        item->SetName(Edit1->Text());
        item->SetCategory(ComboBox2->ItemIndex());
        item->SetCaption(Edit2->Text());
        // Set last, after every property was accepted, so CreatedItem cannot return an item that
        // the handler below has freed.
        FItem = item;
    } catch (const Exception &) {
        // A name the form cannot take: the half-made item goes, a new name is proposed.
        if (item != nullptr) {
            item->Free();
        }
        ComboBox1Click(ComboBox1);
        SetModalResult(mrNone);
    }
}

TqxBarItem *ShowAddItemDialog(TqxBarManager *AManager, Integer ACategory)
{
    if (AManager == nullptr) {
        return nullptr;
    }
    TOwnedPtr<TqxBarItemAddEditor> dialog(new TqxBarItemAddEditor(nullptr));
    // An open customization form lends its font, so the two windows look alike.
    if (TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm()) {
        dialog->Font()->Assign(form->Font());
    }
    dialog->Prepare(AManager, ACategory);
    if (dialog->ShowModal() != mrOk) {
        return nullptr;
    }
    // The pointer is read before the dialog is destroyed on return; the item itself stays with its
    // owner.
    return dialog->CreatedItem();
}
