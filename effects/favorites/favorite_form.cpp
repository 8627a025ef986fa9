/*
 * Runs a modal editor that works on copies of the favourites and of the command shortcuts. Showing
 * the form loads both lists, the handlers change them in memory, and the Close path writes them
 * back. The mode string steers everything: empty means browsing, otherwise the fields belong to a
 * new favourite or to the selected one, and they reach the list only through StoreFavorite. List
 * box rows, list positions and FSelectedIndex must stay in step, so a change to the list is
 * followed by a refill and a new selection.
 */
#include "effects/favorites/favorite_form.h"

#include "effects/favorites/favorite_dialogs.h"
#include "effects/favorites/favorite_files.h"
#include "effects/favorites/favorite_kinds.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/page_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "program/forms/dialog_controls.h"
#include "ui/graphics/components/hotkey_edit.h"

// Builds the controls and connects the handlers, but reads no file; the data comes in with
// FormShow. Dialogs is kept as a reference, so it must outlive the form.
TFavoriteForm::TFavoriteForm(TComponent *AOwner,
                             IFavoriteDialogs &Dialogs,
                             QStringList CommandCaptions)
    : TForm(AOwner)
    , FDialogs(Dialogs)
    , FCommandCaptions(std::move(CommandCaptions))
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("Favorites"), 630, 292, bsSingle);

    ListBoxFavorite = build.Add<TListBox>(QStringLiteral("ListBoxFavorite"));
    ListBoxFavorite->SetBounds(8, 8, 170, 276);
    // The caption is left out here because the button takes it from the action it is tied to
    // further down.
    const auto button = [&](const char *Name, Integer Top, TWinControl *Parent = nullptr) {
        TButton *made = build.Add<TButton>(QString::fromLatin1(Name), Parent);
        made->SetBounds(184, Top, 75, 25);
        return made;
    };
    NewButton = button("NewButton", 8);
    EditProButton = button("EditProButton", 38);
    DeleteButton = button("DeleteButton", 68);
    UpButton = button("UpButton", 108);
    DownButton = button("DownButton", 138);

    GroupBoxProperties = build.Add<TGroupBox>(QStringLiteral("GroupBoxProperties"));
    GroupBoxProperties->SetCaption(QStringLiteral("Properties"));
    GroupBoxProperties->SetBounds(266, 4, 356, 248);
    LabelName = build.Add<TLabel>(QStringLiteral("LabelName"), GroupBoxProperties);
    LabelName->SetCaption(QStringLiteral("N&ame"));
    LabelName->SetBounds(12, 24, 40, 13);
    NameEdit = build.Add<TEdit>(QStringLiteral("NameEdit"), GroupBoxProperties);
    NameEdit->SetBounds(56, 20, 150, 21);
    LabelName->SetFocusControl(NameEdit);
    SaveProButton = build.Add<TButton>(QStringLiteral("SaveProButton"), GroupBoxProperties);
    SaveProButton->SetBounds(214, 18, 62, 25);
    CancelButton = build.Add<TButton>(QStringLiteral("CancelButton"), GroupBoxProperties);
    CancelButton->SetBounds(282, 18, 62, 25);

    GroupBoxPress = build.Add<TGroupBox>(QStringLiteral("GroupBoxPress"), GroupBoxProperties);
    GroupBoxPress->SetCaption(QStringLiteral("Press new shortcut key: "));
    GroupBoxPress->SetBounds(12, 50, 332, 52);
    HotKey = build.Add<TUiHotKeyEdit>(QStringLiteral("HotKey"), GroupBoxPress);
    HotKey->SetBounds(12, 20, 145, 21);
    // Until a favourite is chosen or made the field shows the bare Alt modifier.
    HotKey->SetHotKey(scAlt);
    ButtonClear = build.Add<TButton>(QStringLiteral("ButtonClear"), GroupBoxPress);
    ButtonClear->SetCaption(QStringLiteral("&Clear"));
    ButtonClear->SetBounds(218, 18, 62, 25);

    PageControlFunction
        = build.Add<TPageControl>(QStringLiteral("PageControlFunction"), GroupBoxProperties);
    PageControlFunction->SetBounds(12, 108, 332, 130);
    TabSheetFunction = build.Add<TTabSheet>(QStringLiteral("TabSheetFunction"));
    TabSheetFunction->SetPageControl(PageControlFunction);
    TabSheetFunction->SetCaption(QStringLiteral("Function"));
    LabelEffect = build.Add<TLabel>(QStringLiteral("LabelEffect"), TabSheetFunction);
    LabelEffect->SetCaption(QStringLiteral("E&ffect"));
    LabelEffect->SetBounds(8, 12, 40, 13);
    // The rows are the kind table's names in table order, so a row number doubles as an index into
    // FavoriteKinds(). SelectedKind and ShowFavorite both depend on that, so the list must not be
    // sorted or filtered.
    FunctionComboBox = AddDropDownList(build,
                                       QStringLiteral("FunctionComboBox"),
                                       FavoriteKindNames(),
                                       52,
                                       8,
                                       150,
                                       TabSheetFunction);
    FunctionComboBox->SetDropDownCount(15);
    LabelEffect->SetFocusControl(FunctionComboBox);
    ParamerMemo = build.Add<TMemo>(QStringLiteral("ParamerMemo"), TabSheetFunction);
    ParamerMemo->SetBounds(8, 36, 306, 36);
    // Parameters are not typed here. The text comes from the stored favourite, from a kind's
    // defaults or from the effect's dialog.
    ParamerMemo->SetReadOnly(true);
    EditSettingsButton = build.Add<TButton>(QStringLiteral("EditSettingsButton"), TabSheetFunction);
    EditSettingsButton->SetBounds(210, 6, 104, 25);
    ShowDialogCheckBox = AddDialogCheck(build,
                                        QStringLiteral("ShowDialogCheckBox"),
                                        QStringLiteral("Show Dialog"),
                                        Bounds(8, 78, 120, 17),
                                        TabSheetFunction);

    // Close writes the files before it ends the dialog, so it carries no modal result itself.
    CloseButton = AddDialogButton(
        build, QStringLiteral("CloseButton"), QStringLiteral("Close"), mrNone, 547, 259);
    CloseButton->SetDefault(true);

    ActionList = build.Add<TActionList>(QStringLiteral("ActionList"));
    ActionList->OnUpdate = TActionEvent(this, &TFavoriteForm::ActionListUpdate);
    // Ties a button to an action, so that ActionListUpdate can enable or disable the action
    // without touching the button.
    const auto action = [&](const char *Name,
                            const char *Caption,
                            void (TFavoriteForm::*Execute)(TObject *),
                            TButton *Button) {
        TAction *made = build.Add<TAction>(QString::fromLatin1(Name));
        made->SetActionList(ActionList);
        made->SetCaption(QString::fromLatin1(Caption));
        made->OnExecute = TNotifyEvent(this, Execute);
        Button->SetAction(made);
        return made;
    };
    NewAction = action("NewAction", "&New", &TFavoriteForm::NewActionExecute, NewButton);
    EditAction = action("EditAction", "&Edit", &TFavoriteForm::EditActionExecute, EditProButton);
    DeleteAction
        = action("DeleteAction", "&Delete", &TFavoriteForm::DeleteActionExecute, DeleteButton);
    UpAction = action("UpAction", "&Up", &TFavoriteForm::UpActionExecute, UpButton);
    DownAction = action("DownAction", "&Down", &TFavoriteForm::DownActionExecute, DownButton);
    SaveAction = action("SaveAction", "&Save", &TFavoriteForm::SaveActionExecute, SaveProButton);
    CancelAction
        = action("CancelAction", "&Cancel", &TFavoriteForm::CancelActionExecute, CancelButton);
    EditFunctionAction = action("EditFunctionAction",
                                "&Edit Settings...",
                                &TFavoriteForm::EditFunctionActionExecute,
                                EditSettingsButton);

    // The change handlers are connected only after the fields have their starting values, so
    // setting the bare Alt above cannot start a clash check.
    ListBoxFavorite->OnClick = TNotifyEvent(this, &TFavoriteForm::ListBoxFavoriteClick);
    FunctionComboBox->OnChange = TNotifyEvent(this, &TFavoriteForm::FunctionComboBoxChange);
    HotKey->OnChange = TNotifyEvent(this, &TFavoriteForm::HotKeyChange);
    ButtonClear->OnClick = TNotifyEvent(this, &TFavoriteForm::ButtonClearClick);
    CloseButton->OnClick = TNotifyEvent(this, &TFavoriteForm::CloseButtonClick);
    OnShow = TNotifyEvent(this, &TFavoriteForm::FormShow);
    OnCloseQuery = TCloseQueryEvent(this, &TFavoriteForm::FormCloseQuery);
    OnClose = TCloseEvent(this, &TFavoriteForm::FormClose);
    build.Finish();
}

TFavoriteForm::~TFavoriteForm() = default;

// The boxes belong to this dialog: when one closes, the keyboard goes back to the field it left
// (the shortcut field after a clash question, ready for the next key).
Integer TFavoriteForm::Ask(const QString &Text, const QString &Caption, UINT Buttons)
{
    return MessageBox(Handle(), Text, Caption, Buttons | MB_ICONQUESTION);
}

void TFavoriteForm::Inform(const QString &Text)
{
    MessageBox(Handle(), Text, Application->Title(), MB_OK | MB_ICONINFORMATION);
}

// Starts from the files at each showing, since FormClose empties both lists. With no row selected
// and no mode set, the form opens in browsing.
void TFavoriteForm::FormShow(TObject *)
{
    LoadFavoriteItems();
    FillFavoriteListBox();
    LoadCommandShortCuts();
    FSelectedIndex = -1;
    FEditMode.clear();
}

void TFavoriteForm::LoadFavoriteItems()
{
    FFavoriteItems = ReadFavoriteFile(FavoriteFileName());
}

void TFavoriteForm::LoadCommandShortCuts()
{
    // Without the clear, a second load would append to the first and shift every command away from
    // its entry.
    FCommandShortCuts.clear();
    for (const QString &text : ReadShortCutFile(ShortCutFileName())) {
        FCommandShortCuts.push_back({text});
    }
}

// Rebuilds the rows so that row i shows FFavoriteItems[i]. Clearing the items also drops the list
// box's selection, so callers select a row again afterwards.
void TFavoriteForm::FillFavoriteListBox()
{
    ListBoxFavorite->Items()->Clear();
    for (const TFavorite &favorite : FFavoriteItems) {
        ListBoxFavorite->Items()->Add(favorite.Name);
    }
}

// Also called directly by DeleteActionExecute to show the row it has just selected. With no row
// selected it leaves FSelectedIndex and the fields alone.
void TFavoriteForm::ListBoxFavoriteClick(TObject *)
{
    const Integer row = ListBoxFavorite->ItemIndex();
    if (row < 0) {
        return;
    }
    FSelectedIndex = row;
    ShowFavorite(row);
}

// Copies one favourite into the fields without changing the list or the mode. Index must be a
// valid position, since at() throws otherwise.
void TFavoriteForm::ShowFavorite(Integer Index)
{
    const TFavorite &favorite = FFavoriteItems.at(static_cast<std::size_t>(Index));
    ShowDialogCheckBox->SetChecked(favorite.ShowDialog);
    NameEdit->SetText(favorite.Name);
    HotKey->SetHotKey(TextToShortCut(favorite.ShortCut));
    if (const TFavoriteKind *kind = FindFavoriteKind(favorite.Flag)) {
        FunctionComboBox->SetItemIndex(FavoriteKindIndex(kind));
    }
    ParamerMemo->SetText(favorite.Effect);
}

// Sets the remembered index, the visible row and the fields together, so that they cannot
// disagree. Call it after FillFavoriteListBox, which loses the row.
void TFavoriteForm::SelectRow(Integer Index)
{
    FSelectedIndex = Index;
    ListBoxFavorite->SetItemIndex(Index);
    ShowFavorite(Index);
}

void TFavoriteForm::ActionListUpdate(TBasicAction *, bool &Handled)
{
    const bool browsing = FEditMode.isEmpty();
    const bool editing = !browsing;
    // List actions need a selected row and no edit in progress. Locking the list box during an
    // edit keeps FSelectedIndex on the favourite being edited until it is saved or cancelled.
    const bool selected = ListBoxFavorite->ItemIndex() >= 0 && browsing;
    ListBoxFavorite->SetEnabled(browsing);
    EditAction->SetEnabled(selected);
    DeleteAction->SetEnabled(selected);
    UpAction->SetEnabled(selected && FSelectedIndex != 0);
    // The last row cannot move down: with three rows and FSelectedIndex 2, 2 + 1 equals the count
    // and Down is disabled.
    DownAction->SetEnabled(selected && FSelectedIndex + 1 != ListBoxFavorite->Items()->Count());
    // The element type is spelled out because the pointers are of different control classes, from
    // which a braced list cannot deduce a common type.
    for (TControl *field : std::initializer_list<TControl *>{
             NameEdit, HotKey, FunctionComboBox, ShowDialogCheckBox, ButtonClear}) {
        field->SetEnabled(editing);
    }
    CancelAction->SetEnabled(editing);
    // A name made only of blanks counts as empty, so Save stays disabled for it. The other name
    // rules are checked in StoreFavorite.
    SaveAction->SetEnabled(editing && !NameEdit->Text().trimmed().isEmpty());
    EditFunctionAction->SetEnabled(editing && FunctionComboBox->ItemIndex() >= 0);
    NameEdit->SetColor(editing ? clWindow : clBtnFace);
    FunctionComboBox->SetColor(editing ? clWindow : clBtnFace);
    Handled = true;
}

// Leaves no function selected, so StoreFavorite refuses the entry until the user picks one.
void TFavoriteForm::ResetFields()
{
    NameEdit->SetText(QStringLiteral("Untitled"));
    HotKey->SetHotKey(0);
    FunctionComboBox->SetItemIndex(-1);
    ParamerMemo->SetText(QString());
    ShowDialogCheckBox->SetChecked(false);
}

// FSelectedIndex is kept, so that Cancel can return to the favourite shown before.
void TFavoriteForm::NewActionExecute(TObject *)
{
    FEditMode = QString::fromUtf16(EditModeNew);
    ResetFields();
}

// The fields already show the selected favourite, so only the mode changes, and the next
// ActionListUpdate unlocks them.
void TFavoriteForm::EditActionExecute(TObject *)
{
    FEditMode = QString::fromUtf16(EditModeEdit);
}

// Turns the combo box row into a table entry. Row -1, which means nothing chosen, gives null, as
// does a row past the table's end.
const TFavoriteKind *TFavoriteForm::SelectedKind() const
{
    const Integer row = FunctionComboBox->ItemIndex();
    const std::span<const TFavoriteKind> kinds = FavoriteKinds();
    return row >= 0 && static_cast<std::size_t>(row) < kinds.size()
               ? &kinds[static_cast<std::size_t>(row)]
               : nullptr;
}

void TFavoriteForm::FunctionComboBoxChange(TObject *)
{
    const TFavoriteKind *kind = SelectedKind();
    if (FEditMode.isEmpty() || kind == nullptr) {
        return;
    }
    // When the user tries another function and then comes back to the favourite's own, its stored
    // parameters return instead of the defaults. Comparing pointers is enough because both come
    // from the same kind table.
    if (FEditMode == QStringView(EditModeEdit) && FSelectedIndex >= 0) {
        const TFavorite &own = FFavoriteItems.at(static_cast<std::size_t>(FSelectedIndex));
        if (FindFavoriteKind(own.Flag) == kind) {
            ParamerMemo->SetText(own.Effect);
            return;
        }
    }
    // Any other choice starts from the values currently held in GlobalVars for that kind, and so
    // does every choice made for a new favourite.
    ParamerMemo->SetText(DefaultParameterText(*kind, GlobalVars));
}

// Passes the parameter text through the effect's dialog and back into the memo. The list itself
// changes only when the favourite is saved.
void TFavoriteForm::EditFunctionActionExecute(TObject *)
{
    const TFavoriteKind *kind = SelectedKind();
    if (kind == nullptr) {
        return;
    }
    // Kinds that are applied at once, such as ieInvert, have no dialog and therefore nothing to
    // edit.
    const std::optional<TEffectKind> dialog = kind->Dialog();
    if (!dialog) {
        Inform(QStringLiteral("No options in this command."));
        return;
    }
    // A list that does not parse, or is too short for the kind, raises here: no dialog opens.
    const TEffectValues values = ParseKindParameters(*kind, ParamerMemo->Text());
    // No result leaves the parameter text as it was.
    if (const std::optional<QString> text = FDialogs.EditParameters(*dialog, values, this)) {
        ParamerMemo->SetText(*text);
    }
}

// The field is read again for the second check on purpose. If the user answers No to the first
// question the field is reset to 0, so the second check should see the new state and not the
// refused key.
void TFavoriteForm::HotKeyChange(TObject *)
{
    CheckFavoriteClash(ShortCutToText(HotKey->HotKey()));
    CheckCommandClash(ShortCutToText(HotKey->HotKey()));
}

// Asks about the first favourite holding the same shortcut text and then stops. Yes takes the key
// from that favourite in memory at once, before the edited one is saved; No empties the field.
void TFavoriteForm::CheckFavoriteClash(const QString &Text)
{
    if (Text.isEmpty()) {
        return;
    }
    const bool editing = FEditMode == QStringView(EditModeEdit);
    for (std::size_t i = 0; i < FFavoriteItems.size(); ++i) {
        // While editing, the favourite's own entry is skipped, or its unchanged key would clash
        // with itself. In New mode every entry is compared, the selected one included.
        if ((editing && static_cast<Integer>(i) == FSelectedIndex)
            || FFavoriteItems[i].ShortCut != Text) {
            continue;
        }
        const QString question = QStringLiteral("The specified shortcut key is already used by "
                                                "the \"%1\" favorite. Do you want to overwrite it?")
                                     .arg(FFavoriteItems[i].Name);
        if (Ask(question, Application->Title(), MB_YESNO) == IDYES) {
            ClearFavoriteShortCut(static_cast<Integer>(i));
        } else {
            HotKey->SetHotKey(0);
        }
        return;
    }
}

// Works like CheckFavoriteClash, but against the commands. Caption i and shortcut i belong to the
// same command, which is why both lists are walked with one index.
void TFavoriteForm::CheckCommandClash(const QString &Text)
{
    if (Text.isEmpty()) {
        return;
    }
    // A "Shortcut.dat" shorter than the command list, or longer, is only compared as far as both
    // go.
    const std::size_t count
        = std::min(static_cast<std::size_t>(FCommandCaptions.size()), FCommandShortCuts.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (FCommandShortCuts[i].ShortCut != Text) {
            continue;
        }
        QString caption = FCommandCaptions[static_cast<qsizetype>(i)];
        // Drops the accelerator marks, so a caption such as "&Open" is shown as "Open" in the
        // question.
        caption.remove(QLatin1Char('&'));
        const QString question = QStringLiteral("The specified shortcut key is already used by "
                                                "the \"%1\" command. Do you want to overwrite it?")
                                     .arg(caption);
        if (Ask(question, Application->Title(), MB_YESNO) == IDYES) {
            ClearCommandShortCut(static_cast<Integer>(i));
        } else {
            HotKey->SetHotKey(0);
        }
        return;
    }
}

void TFavoriteForm::ClearFavoriteShortCut(Integer Index)
{
    FFavoriteItems.at(static_cast<std::size_t>(Index)).ShortCut.clear();
}

// Only the text is emptied. Removing the entry would move the later shortcuts to other commands,
// since they are matched by position.
void TFavoriteForm::ClearCommandShortCut(Integer Index)
{
    FCommandShortCuts.at(static_cast<std::size_t>(Index)).ShortCut.clear();
}

void TFavoriteForm::ButtonClearClick(TObject *)
{
    HotKey->SetHotKey(0);
}

// The mode ends only when something was stored; after a refusal the user stays in the fields and
// can correct them.
void TFavoriteForm::SaveActionExecute(TObject *)
{
    if (StoreFavorite()) {
        FEditMode.clear();
    }
}

// Reads the function name at the selected row, so a function must be chosen first; StoreFavorite
// checks this before it gets here.
TFavorite TFavoriteForm::FieldsFavorite() const
{
    TFavorite favorite;
    favorite.Name = NameEdit->Text();
    favorite.ShortCut = ShortCutToText(HotKey->HotKey());
    favorite.Effect = ParamerMemo->Text();
    favorite.Flag = FunctionComboBox->Items()->Strings(FunctionComboBox->ItemIndex());
    favorite.ShowDialog = ShowDialogCheckBox->Checked();
    return favorite;
}

// Checks the function, then the name, and only then touches the list. Edit overwrites the selected
// entry in place, while New either appends or, with the user's consent, overwrites the entry of
// the same name. The mode is left to the caller to clear.
bool TFavoriteForm::StoreFavorite()
{
    if (FEditMode.isEmpty()) {
        return false;
    }
    if (FunctionComboBox->ItemIndex() < 0) {
        Inform(QStringLiteral("You must select a function."));
        return false;
    }
    const bool editing = FEditMode == QStringView(EditModeEdit);
    // Names the file could not keep apart are refused, so no favourite is lost on writing.
    const QString problem
        = FavoriteNameProblem(NameEdit->Text(), FFavoriteItems, editing ? FSelectedIndex : -1);
    if (!problem.isEmpty()) {
        Inform(problem);
        return false;
    }
    if (editing) {
        ReplaceFavorite(FSelectedIndex);
        FillFavoriteListBox();
        SelectRow(FSelectedIndex);
        return true;
    }
    // The result has three meanings. With five favourites, -1 means the user declined, 0 to 4 is
    // the entry to overwrite, and 5 means the name is free and the favourite is appended.
    const Integer index = FindFavoriteName(NameEdit->Text());
    if (index < 0) {
        return false;
    }
    if (index == static_cast<Integer>(FFavoriteItems.size())) {
        AppendFavorite();
    } else {
        ReplaceFavorite(index);
    }
    // After an append, index equals the old size and so is the new last row; the same call
    // therefore selects the right row in both cases.
    FillFavoriteListBox();
    SelectRow(index);
    return true;
}

// Looks for an exactly equal name and asks before giving its position away. Returning the list's
// size for a free name keeps that case apart from the -1 of a refusal.
Integer TFavoriteForm::FindFavoriteName(const QString &Name)
{
    for (std::size_t i = 0; i < FFavoriteItems.size(); ++i) {
        if (FFavoriteItems[i].Name != Name) {
            continue;
        }
        const Integer answer = Ask(
            QStringLiteral("The specified name is already used. Do you want to overwrite it?"),
            QStringLiteral("Overwrite Shortcut key"),
            MB_YESNO);
        return answer == IDYES ? static_cast<Integer>(i) : -1;
    }
    return static_cast<Integer>(FFavoriteItems.size());
}

void TFavoriteForm::AppendFavorite()
{
    FFavoriteItems.push_back(FieldsFavorite());
}

void TFavoriteForm::ReplaceFavorite(Integer Index)
{
    FFavoriteItems.at(static_cast<std::size_t>(Index)) = FieldsFavorite();
}

// Drops what was typed by showing the stored favourite again. Shortcuts already taken from other
// holders are in the lists and are not affected.
void TFavoriteForm::CancelActionExecute(TObject *)
{
    FEditMode.clear();
    if (FSelectedIndex >= 0) {
        SelectRow(FSelectedIndex);
    }
}

// Swaps the selected favourite with its neighbour and lets the selection follow it. With row 2
// selected, a Step of -1 swaps entries 2 and 1 and selects row 1. A move past either end does
// nothing.
void TFavoriteForm::MoveSelected(Integer Step)
{
    const Integer target = FSelectedIndex + Step;
    if (FSelectedIndex < 0 || target < 0 || target >= static_cast<Integer>(FFavoriteItems.size())) {
        return;
    }
    std::swap(FFavoriteItems[static_cast<std::size_t>(FSelectedIndex)],
              FFavoriteItems[static_cast<std::size_t>(target)]);
    FillFavoriteListBox();
    SelectRow(target);
}

void TFavoriteForm::UpActionExecute(TObject *)
{
    MoveSelected(-1);
}

void TFavoriteForm::DownActionExecute(TObject *)
{
    MoveSelected(1);
}

// Removes the favourite from memory after a confirmation; the file keeps it until the Close path
// writes the list.
void TFavoriteForm::DeleteActionExecute(TObject *)
{
    if (FSelectedIndex < 0
        || Ask(QStringLiteral("Are you sure you want to delete this favorite?"),
               QStringLiteral("Confirm Favorite Delete"),
               MB_YESNO)
               != IDYES) {
        return;
    }
    FFavoriteItems.erase(FFavoriteItems.begin() + FSelectedIndex);
    FillFavoriteListBox();
    // Selects the row above the deleted one: deleting row 2 selects row 1. Deleting row 0 selects
    // the entry that has moved up into its place.
    if (FSelectedIndex - 1 >= 0) {
        FSelectedIndex = FSelectedIndex - 1;
    } else if (!FFavoriteItems.empty()) {
        FSelectedIndex = 0;
    } else {
        // Nothing left to select: no index may point past the empty list.
        FSelectedIndex = -1;
        ResetFields();
    }
    ListBoxFavorite->SetItemIndex(FSelectedIndex);
    // With an empty list the row is -1 and this call returns at once, so the fields keep the
    // values ResetFields gave them.
    ListBoxFavoriteClick(this);
}

// The modal result comes last, so if either write raises, the dialog is not ended with mrOk.
void TFavoriteForm::CloseButtonClick(TObject *)
{
    RewriteFavoriteFile(FavoriteFileName(), FFavoriteItems);
    WriteCommandShortCuts();
    SetModalResult(mrOk);
}

// Writes every loaded entry, emptied ones and those beyond the known commands included, so each
// shortcut keeps its position in the file.
void TFavoriteForm::WriteCommandShortCuts()
{
    QStringList texts;
    for (const TShortCut_ &entry : FCommandShortCuts) {
        texts.append(entry.ShortCut);
    }
    WriteShortCutFile(ShortCutFileName(), texts);
}

// Asks only when an edit is in progress. Yes and No both go through CloseButtonClick and write the
// files; Cancel, like any other answer, keeps the form open.
void TFavoriteForm::FormCloseQuery(TObject *, bool &CanClose)
{
    if (FEditMode.isEmpty()) {
        return;
    }
    const QString question = QStringLiteral("You are currently editing the \"%1\". Do you want to "
                                            "save your changes before continuing?")
                                 .arg(NameEdit->Text());
    switch (Ask(question, Application->Title(), MB_YESNOCANCEL)) {
    case IDYES:
        if (StoreFavorite()) {
            // Clearing the mode first means that a further close query finds nothing left to ask
            // about.
            FEditMode.clear();
            CloseButtonClick(this);
        } else {
            // The favourite was refused, so the form stays open with the fields as typed.
            CanClose = false;
        }
        return;
    case IDNO:
        // Only the field contents are given up. Changes already made to the lists, such as moves
        // and deletions, are still written.
        CloseButtonClick(this);
        return;
    default:
        CanClose = false;
        return;
    }
}

void TFavoriteForm::FormClose(TObject *, TCloseAction &)
{
    FreeLists();
}

// Empties both lists, so the form holds no entries until FormShow loads them again.
void TFavoriteForm::FreeLists()
{
    FFavoriteItems.clear();
    FCommandShortCuts.clear();
}
