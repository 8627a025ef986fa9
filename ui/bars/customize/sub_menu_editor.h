#pragma once

// The sub-menu editor: a caption bar alone under which the entries of a sub item or popup menu
// are shown as a menu window for editing. One editor exists at a time; moving it drags the menu
// along, closing it hides the menu and frees the editor, and it goes away by itself when the
// owner of the edited entries is freed.

#include "platform/fw/forms/forms.h"

class TqxBarItemLinks;
class TqxBarSubMenuControl;

class TqxBarSubMenuEditor : public TForm
{
    FW_CLASS(TqxBarSubMenuEditor, TForm)

public:
    explicit TqxBarSubMenuEditor(TComponent *AOwner);
    ~TqxBarSubMenuEditor() override;

    TqxBarItemLinks *ItemLinks() const { return FItemLinks; }
    /// Edits the list (its owner is watched for being freed); null releases the editor.
    void SetItemLinks(TqxBarItemLinks *Value);
    /// The menu window of the edited list, while it is shown.
    TqxBarSubMenuControl *MenuWindow() const;

protected:
    void Dispatch(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void FormActivate(TObject *Sender);
    void FormClose(TObject *Sender, TCloseAction &Action);
    void FormDestroy(TObject *Sender);
    /// Puts the menu window at the editor's left edge right below it.
    void PlaceMenu(bool AShow);

    TqxBarItemLinks *FItemLinks = nullptr;
    TComponent *FLinksOwner = nullptr;
    Integer FSubMenuWidth = 0;
};

/// Opens the sub-menu editor for the list: the manager customizes, the customization form
/// shows its commands, and the editor shows the list's menu below its caption.
void ShowSubMenuEditor(TqxBarItemLinks *ALinks);
/// The open sub-menu editor, else null.
TqxBarSubMenuEditor *GetSubMenuEditor();
