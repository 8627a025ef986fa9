// The Customize dialog's own bar manager and the two popup menus it shows in design mode: the
// category commands (add, insert, rename, visible, the items' visibility, delete) and the command
// commands (add, delete, clear, move up and down, the sub-menu editor). Being bar menus, they
// show their pictures and keys and take the look of the bars the dialog customizes.

#include "platform/fw/actions/actions.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/string_list.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/customize/internal/dialog_glyphs.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/model/image_options.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/lookandfeel/look_and_feel.h"

#include <memory>

namespace {

/// Posted by a closing menu of the dialog (the menu in lParam): its entries stop answering keys
/// once the command chosen in it has run.
constexpr UINT qxWM_MENUCOMMANDSDONE = 0x8069;

// These numbers are positions in BarManager1's Categories, so they must follow the order in which
// CreateFormBarManager adds the two names.
constexpr Integer CategoriesCategory = 0;
constexpr Integer CommandsCategory = 1;

} // namespace

// Builds the manager, then the entries, then the two menus that link to them; the entries must
// exist before addMenu is called. The form is the owner of all of these components, so they are
// freed together with it.
void TqxBarCustomizationForm::CreateFormBarManager()
{
    BarManager1 = new TqxBarManager(this);
    BarManager1->SetName(QStringLiteral("BarManager1"));
    // The dialog's menus have their own two categories in place of the one a new manager
    // starts with.
    BarManager1->Categories()->Clear();
    BarManager1->Categories()->Add(QStringLiteral("Categories"));
    BarManager1->Categories()->Add(QStringLiteral("Commands"));
    for (Integer category : {CategoriesCategory, CommandsCategory}) {
        BarManager1->SetCategoryVisible(category, true);
        BarManager1->SetCategoryItemsVisible(category, ivAlways);
    }
    BarManager1->ImageOptions()->StretchGlyphs = false;
    BarManager1->SetUseSystemFont(false);
    // Taken from the customized manager once, when the menus are built. RefreshAll below passes on
    // the style and the look and feel, but not the font.
    BarManager1->Font()->Assign(BarManager()->Font());

    // Makes one menu button and ties its click to a method of this form. A null AGlyph means an
    // entry without a picture, and a shortcut of 0 means one without a key.
    const auto addButton = [this](Integer ACategory,
                                  const TqxResourceString &ACaption,
                                  const char *AHint,
                                  void (TqxBarCustomizationForm::*AClick)(TObject *),
                                  TShortCut AShortCut,
                                  const TGroupGlyph *AGlyph) {
        auto *button = new TqxBarButton(this);
        button->SetCategory(ACategory);
        button->SetCaption(GetLocalizedResString(&ACaption));
        button->SetHint(QString::fromLatin1(AHint));
        button->SetShortCut(AShortCut);
        if (AGlyph != nullptr) {
            // The bitmap belongs to this block and is freed at its end, after SetGlyph has run.
            TOwnedPtr<TBitmap> picture(MakeGlyph(*AGlyph));
            button->SetGlyph(picture.get());
        }
        button->OnClick = TNotifyEvent(this, AClick);
        // Until its menu opens, no entry answers a key (see FormMenuCloseUp).
        button->SetEnabled(false);
        return button;
    };
    // Named variables rather than plain constants, because addButton takes the glyph by address so
    // that null can stand for none.
    const TGroupGlyph add = ggAdd;
    const TGroupGlyph remove = ggDelete;
    const TGroupGlyph up = ggUp;
    const TGroupGlyph down = ggDown;
    using F = TqxBarCustomizationForm;

    CategoriesAdd
        = addButton(CategoriesCategory, qxSBAR_ADDEX, "Add", &F::CategoriesAddClick, 0, &add);
    // Insert and Delete each serve an entry in both menus. The keys do not clash as long as just
    // the menu that was opened has enabled entries, which is why entries start disabled and are
    // disabled again after closing.
    CategoriesInsert = addButton(CategoriesCategory,
                                 qxSBAR_INSERTEX,
                                 "Insert",
                                 &F::CategoriesInsertClick,
                                 VK_INSERT,
                                 nullptr);
    CategoriesRename = addButton(
        CategoriesCategory, qxSBAR_RENAMEEX, "Rename", &F::CategoriesRenameClick, 0, nullptr);
    CategoriesVisible = addButton(
        CategoriesCategory, qxSBAR_VISIBLE, "Visible", &F::CategoriesVisibleClick, 0, nullptr);
    // Makes the entry show a checked or unchecked state instead of being a plain command.
    CategoriesVisible->SetButtonStyle(bsChecked);
    CategoriesItemsVisible = new TqxBarCombo(this);
    CategoriesItemsVisible->SetCategory(CategoriesCategory);
    CategoriesItemsVisible->SetCaption(QStringLiteral("Items Visible:"));
    CategoriesItemsVisible->SetHint(QStringLiteral("Items Visible:"));
    CategoriesItemsVisible->SetWidth(100);
    CategoriesItemsVisible->SetShowEditor(false);
    for (const char *value : {"Never", "InCustomizing", "Always"}) {
        CategoriesItemsVisible->Items()->Add(QString::fromLatin1(value));
    }
    // No value is chosen at first. The change handler is attached after this line, so setting the
    // start value cannot reach CategoriesItemsVisibleChange.
    CategoriesItemsVisible->SetItemIndex(-1);
    CategoriesItemsVisible->OnChange = TNotifyEvent(this, &F::CategoriesItemsVisibleChange);
    // The combo is not made by addButton, so it has to be disabled here to follow the same rule as
    // the buttons.
    CategoriesItemsVisible->SetEnabled(false);
    CategoriesDelete = addButton(
        CategoriesCategory, qxSBAR_DELETE, "Delete", &F::CategoriesDeleteClick, VK_DELETE, &remove);

    CommandsAdd
        = addButton(CommandsCategory, qxSBAR_ADDEX, "Add", &F::CommandsAddClick, VK_INSERT, &add);
    CommandsDelete = addButton(
        CommandsCategory, qxSBAR_DELETE, "Delete", &F::CommandsDeleteClick, VK_DELETE, &remove);
    CommandsClear
        = addButton(CommandsCategory, qxSBAR_CLEAR, "Clear", &F::CommandsClearClick, 0, nullptr);
    // A shortcut is the key code combined with the flags of its modifier keys, here Ctrl with the
    // Up arrow.
    CommandsMoveUp = addButton(
        CommandsCategory, qxSBAR_MOVEUP, "Move Up", &F::CommandsMoveUpClick, scCtrl | VK_UP, &up);
    CommandsMoveDown = addButton(CommandsCategory,
                                 qxSBAR_MOVEDOWN,
                                 "Move Down",
                                 &F::CommandsMoveDownClick,
                                 scCtrl | VK_DOWN,
                                 &down);
    CommandsSubMenuEditor = addButton(CommandsCategory,
                                      qxSBAR_SUBMENUEDITOR,
                                      "SubMenu Editor",
                                      &F::CommandsSubMenuEditorClick,
                                      0,
                                      nullptr);

    // Makes a menu on the dialog's own manager from pairs of an entry and a flag that says whether
    // a new group begins at it. The popup handler prepares the entries when the menu opens, and
    // FormMenuCloseUp starts disabling them when it closes.
    const auto addMenu = [this](const char *AName,
                                std::initializer_list<std::pair<TqxBarItem *, bool>> ALinks,
                                void (TqxBarCustomizationForm::*APopup)(TObject *)) {
        auto *menu = new TqxBarPopupMenu(this);
        menu->SetName(QString::fromLatin1(AName));
        menu->SetBarManager(BarManager1);
        for (const auto &[item, beginsGroup] : ALinks) {
            menu->ItemLinks()->AddItem(item)->SetBeginGroup(beginsGroup);
        }
        menu->OnPopup = TNotifyEvent(this, APopup);
        menu->OnCloseUp = TNotifyEvent(this, &TqxBarCustomizationForm::FormMenuCloseUp);
        return menu;
    };
    // The flags give three groups: Add, Insert and Rename; then Visible and the items' visibility;
    // then Delete by itself.
    CategoriesPopupMenu = addMenu("CategoriesPopupMenu",
                                  {{CategoriesAdd, false},
                                   {CategoriesInsert, false},
                                   {CategoriesRename, false},
                                   {CategoriesVisible, true},
                                   {CategoriesItemsVisible, false},
                                   {CategoriesDelete, true}},
                                  &F::CategoriesPopupMenuPopup);
    CommandsPopupMenu = addMenu("CommandsPopupMenu",
                                {{CommandsAdd, false},
                                 {CommandsDelete, false},
                                 {CommandsClear, false},
                                 {CommandsMoveUp, true},
                                 {CommandsMoveDown, false},
                                 {CommandsSubMenuEditor, true}},
                                &F::CommandsPopupMenuPopup);
}

void TqxBarCustomizationForm::RefreshAll()
{
    TqxBarCustomCustomizationForm::RefreshAll();
    // The refresh can come while there is no BarManager1; then only the inherited part is done.
    if (BarManager1 != nullptr) {
        BarManager1->SetStyle(BarManager()->Style());
        BarManager1->LookAndFeel()->Assign(BarManager()->LookAndFeel());
    }
}

// Copies the enabled state of the dialog's actions to the menu entries. The actions are updated
// first, otherwise the menu would show the state of an earlier selection. The copy is made on
// opening and does not follow later changes of the actions.
void TqxBarCustomizationForm::CommandsPopupMenuPopup(TObject *)
{
    UpdateCommandActions();
    const std::pair<TqxBarButton *, TAction *> pairs[] = {
        {CommandsAdd, aAddItem},
        {CommandsDelete, aDeleteItem},
        {CommandsClear, aClearItemList},
        {CommandsMoveUp, aMoveUpItem},
        {CommandsMoveDown, aMoveDownItem},
        {CommandsSubMenuEditor, aSubMenuEditor},
    };
    for (const auto &[button, action] : pairs) {
        button->SetEnabled(action->Enabled());
    }
}

// The command entries do no work themselves. Each click runs the matching action, so the menu and
// the dialog's other ways to that action share one implementation.
void TqxBarCustomizationForm::CommandsAddClick(TObject *)
{
    aAddItem->Execute();
}

void TqxBarCustomizationForm::CommandsDeleteClick(TObject *)
{
    aDeleteItem->Execute();
}

void TqxBarCustomizationForm::CommandsClearClick(TObject *)
{
    aClearItemList->Execute();
}

void TqxBarCustomizationForm::CommandsMoveUpClick(TObject *)
{
    aMoveUpItem->Execute();
}

void TqxBarCustomizationForm::CommandsMoveDownClick(TObject *)
{
    aMoveDownItem->Execute();
}

void TqxBarCustomizationForm::CommandsSubMenuEditorClick(TObject *)
{
    aSubMenuEditor->Execute();
}

// Posting, not sending, is what delays the disabling: the message waits in the queue while the
// close-up handler returns and the chosen command runs. Disabling the entries right here would
// switch off the command before its click arrived.
void TqxBarCustomizationForm::FormMenuCloseUp(TObject *Sender)
{
    // The chosen entry runs after the menu has closed: its command goes first.
    if (HandleAllocated()) {
        PostMessage(Handle(), qxWM_MENUCOMMANDSDONE, 0, reinterpret_cast<LPARAM>(Sender));
    }
}

// Disables each command linked in a closed menu so that its shortcut stops working. The menu may
// have been opened again between the post and this call; its entries are then in use and are left
// alone.
void TqxBarCustomizationForm::DisableMenuCommands(TqxBarPopupMenu *AMenu)
{
    if (AMenu == nullptr || AMenu->IsShowing()) {
        return;
    }
    for (Integer i = 0; i < AMenu->ItemLinks()->Count(); ++i) {
        if (TqxBarItem *item = AMenu->ItemLinks()->Links(i)->Item()) {
            item->SetEnabled(false);
        }
    }
}

// Takes the dialog's private message out of the stream and hands everything else to the base form.
void TqxBarCustomizationForm::WndProc(TMessage &Message)
{
    if (Message.Msg == qxWM_MENUCOMMANDSDONE) {
        auto *menu = reinterpret_cast<TqxBarPopupMenu *>(Message.LParam);
        // The pointer came through the message queue, so it is compared with the two known menus
        // before it is used as one. Any other value is ignored.
        if (menu == CategoriesPopupMenu || menu == CommandsPopupMenu) {
            DisableMenuCommands(menu);
        }
        // The private message ends here and is not passed to the base form, whether or not the
        // menu was recognized.
        return;
    }
    TqxBarCustomCustomizationForm::WndProc(Message);
}
