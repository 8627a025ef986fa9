#pragma once

// The modal dialog that adds a new item to a bar manager: the kind of item (the classes users
// may add), its category, a unique name and a caption. A name the manager cannot take keeps the
// dialog open with a fresh suggestion.

#include "platform/fw/forms/forms.h"

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TqxBarItem;
class TqxBarManager;

class TqxBarItemAddEditor : public TForm
{
    FW_CLASS(TqxBarItemAddEditor, TForm)

public:
    explicit TqxBarItemAddEditor(TComponent *AOwner);

    TLabel *LType = nullptr;
    TLabel *LCategory = nullptr;
    TLabel *LName = nullptr;
    TLabel *LCaption = nullptr;
    /// The item classes users may add.
    TComboBox *ComboBox1 = nullptr;
    /// The manager's categories.
    TComboBox *ComboBox2 = nullptr;
    /// The item's name.
    TEdit *Edit1 = nullptr;
    /// The item's caption.
    TEdit *Edit2 = nullptr;
    TButton *BOk = nullptr;
    TButton *BCancel = nullptr;

    /// Fills the lists for the manager and proposes a category (an invalid index: the first).
    void Prepare(TqxBarManager *AManager, Integer ACategory);
    /// The item OK made, else null.
    TqxBarItem *CreatedItem() const { return FItem; }

private:
    void ComboBox1Click(TObject *Sender);
    void BOkClick(TObject *Sender);
    void FormShow(TObject *Sender);
    TClass ChosenClass() const;

    TqxBarManager *FManager = nullptr;
    TqxBarItem *FItem = nullptr;
};

/// The add-new-item dialog for the manager: the new item on OK, else null.
TqxBarItem *ShowAddItemDialog(TqxBarManager *AManager, Integer ACategory);
