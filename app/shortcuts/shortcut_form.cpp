#include "app/shortcuts/shortcut_form.h"

#include "app/shortcuts/command_shortcuts.h"
#include "effects/favorites/favorite_files.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/stdctrls/pickers.h"
#include "platform/fw/string_list.h"
#include "program/forms/dialog_controls.h"

TFormShortCut::TFormShortCut(TComponent *AOwner, TCustomActionList *Commands)
    : TForm(AOwner)
    , FCommands(Commands)
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("Keyboard Shortcuts"), 646, 300, bsSingle);

    ShortCutListView = build.Add<TListView>(QStringLiteral("ShortCutListView"));
    ShortCutListView->SetBounds(8, 8, 404, 284);
    ShortCutListView->SetViewStyle(vsReport);
    ShortCutListView->SetReadOnly(true);
    ShortCutListView->SetRowSelect(true);
    ShortCutListView->SetHideSelection(false);
    ShortCutListView->SetColumnClick(false);
    TListColumn *column = ShortCutListView->Columns()->Add();
    column->SetCaption(QStringLiteral("Name"));
    column->SetWidth(280);
    column = ShortCutListView->Columns()->Add();
    column->SetCaption(QStringLiteral("Shortcut"));
    column->SetWidth(100);

    ShortCutGroupBox = build.Add<TGroupBox>(QStringLiteral("ShortCutGroupBox"));
    ShortCutGroupBox->SetCaption(QStringLiteral("Shortcut key"));
    ShortCutGroupBox->SetBounds(420, 8, 218, 82);
    LabelPress = build.Add<TLabel>(QStringLiteral("LabelPress"), ShortCutGroupBox);
    LabelPress->SetCaption(QStringLiteral("Press new shortcut key:"));
    LabelPress->SetBounds(10, 20, 150, 13);
    HotKey = build.Add<THotKey>(QStringLiteral("HotKey"), ShortCutGroupBox);
    HotKey->SetBounds(10, 42, 130, 21);
    // Every key may be a command's shortcut, plain function and editing keys too.
    HotKey->SetInvalidKeys({});
    HotKey->SetHotKey(0);
    ClearButton = build.Add<TButton>(QStringLiteral("ClearButton"), ShortCutGroupBox);
    ClearButton->SetCaption(QStringLiteral("Clear"));
    ClearButton->SetBounds(146, 40, 62, 25);

    LabelConflictingKeys = build.Add<TLabel>(QStringLiteral("LabelConflictingKeys"));
    LabelConflictingKeys->SetCaption(QStringLiteral("Conflicting keys:"));
    LabelConflictingKeys->SetBounds(420, 98, 120, 13);
    ConflictMemo = build.Add<TMemo>(QStringLiteral("ConflictMemo"));
    ConflictMemo->SetBounds(420, 116, 218, 140);
    ConflictMemo->SetReadOnly(true);
    ConflictMemo->SetScrollBars(ssVertical);

    ButtonOK = build.Add<TButton>(QStringLiteral("ButtonOK"));
    ButtonOK->SetCaption(QStringLiteral("&OK"));
    ButtonOK->SetBounds(482, 267, 75, 25);
    ButtonOK->SetDefault(true);
    ButtonCancel = build.Add<TButton>(QStringLiteral("ButtonCancel"));
    ButtonCancel->SetCaption(QStringLiteral("&Cancel"));
    ButtonCancel->SetBounds(563, 267, 75, 25);
    ButtonCancel->SetModalResult(mrCancel);
    ButtonCancel->SetCancel(true);

    ShortCutListView->OnSelectItem
        = TLVSelectItemEvent(this, &TFormShortCut::ShortCutListViewSelectItem);
    HotKey->OnChange = TNotifyEvent(this, &TFormShortCut::HotKeyChange);
    ClearButton->OnClick = TNotifyEvent(this, &TFormShortCut::ClearButtonClick);
    ButtonOK->OnClick = TNotifyEvent(this, &TFormShortCut::ButtonOKClick);
    OnShow = TNotifyEvent(this, &TFormShortCut::FormShow);
    OnClose = TCloseEvent(this, &TFormShortCut::FormClose);
    build.Finish();
}

TFormShortCut::~TFormShortCut() = default;

QString TFormShortCut::RowShortCut(TListItem *Row)
{
    return Row->SubItems()->Count() > 0 ? Row->SubItems()->Strings(0) : QString();
}

void TFormShortCut::SetRowShortCut(TListItem *Row, const QString &Text)
{
    if (Row->SubItems()->Count() == 0) {
        Row->SubItems()->Add(Text);
    } else {
        Row->SubItems()->SetStrings(0, Text);
    }
}

void TFormShortCut::FormShow(TObject *)
{
    // Emptied before the first row is selected, not after: the first row keeps its key when a
    // favourite's question is answered No.
    FOldShortCut.clear();
    LoadShortCutList();
    if (ShortCutListView->Items()->Count() > 0) {
        ShortCutListView->SetSelected(ShortCutListView->Items()->Item(0));
    }
    LoadFavoriteList();
    ConflictMemo->Lines()->Clear();
}

void TFormShortCut::LoadShortCutList()
{
    const QStringList captions = CommandCaptions(*FCommands);
    const QStringList stored = ReadShortCutFile(ShortCutFileName());
    ShortCutListView->Items()->Clear();
    for (qsizetype i = 0; i < captions.size(); ++i) {
        TListItem *row = ShortCutListView->Items()->Add();
        row->SetCaption(captions[i]);
        // A file with fewer sections than commands: the later commands show the shortcut they
        // have, which OK then writes.
        const auto *command
            = dynamic_cast<const TCustomAction *>(FCommands->Actions(static_cast<Integer>(i)));
        SetRowShortCut(row,
                       i < stored.size()    ? stored[i]
                       : command != nullptr ? ShortCutToText(command->ShortCut())
                                            : QString());
    }
}

void TFormShortCut::LoadFavoriteList()
{
    FFavoriteList = ReadFavoriteFile(FavoriteFileName());
}

void TFormShortCut::ShortCutListViewSelectItem(TObject *, TListItem *Item, bool Selected)
{
    if (!Selected || Item == nullptr) {
        return;
    }
    FOldShortCut = RowShortCut(Item);
    HotKey->SetHotKey(TextToShortCut(FOldShortCut));
}

void TFormShortCut::HotKeyChange(TObject *)
{
    TListItem *row = ShortCutListView->Selected();
    if (row == nullptr) {
        return;
    }
    const QString text = ShortCutToText(HotKey->HotKey());
    SetRowShortCut(row, text);
    CheckFavoriteShortCut(text);
    UpdateConflicts();
}

void TFormShortCut::CheckFavoriteShortCut(const QString &Text)
{
    if (Text.isEmpty()) {
        return;
    }
    for (TFavorite &favorite : FFavoriteList) {
        if (favorite.ShortCut != Text) {
            continue;
        }
        const QString question = QStringLiteral("The specified shorcut Key is already used by the "
                                                "\"%1\" favorite. Do you want to overwrite it")
                                     .arg(favorite.Name);
        if (Application->MessageBox(
                question, QStringLiteral("Overwrite Shortcut key"), MB_YESNO | MB_ICONQUESTION)
            == IDYES) {
            favorite.ShortCut.clear();
        } else {
            SetRowShortCut(ShortCutListView->Selected(), FOldShortCut);
            HotKey->SetHotKey(0);
        }
        return;
    }
}

void TFormShortCut::ClearButtonClick(TObject *)
{
    TListItem *row = ShortCutListView->Selected();
    if (row == nullptr) {
        return;
    }
    HotKey->SetHotKey(0);
    SetRowShortCut(row, QString());
    UpdateConflicts();
}

bool TFormShortCut::ConflictListed(const QString &Line) const
{
    TStrings *lines = ConflictMemo->Lines();
    for (Integer i = 0; i < lines->Count(); ++i) {
        if (lines->Strings(i) == Line) {
            return true;
        }
    }
    return false;
}

void TFormShortCut::UpdateConflicts()
{
    TStrings *lines = ConflictMemo->Lines();
    lines->Clear();
    TListItems *rows = ShortCutListView->Items();
    const auto line = [](TListItem *Row) {
        return QLatin1Char('[') + RowShortCut(Row) + QLatin1Char(']') + Row->Caption();
    };
    for (Integer i = 0; i < rows->Count(); ++i) {
        const QString text = RowShortCut(rows->Item(i));
        if (text.isEmpty()) {
            continue;
        }
        for (Integer j = i + 1; j < rows->Count(); ++j) {
            if (RowShortCut(rows->Item(j)) != text) {
                continue;
            }
            for (TListItem *row : {rows->Item(i), rows->Item(j)}) {
                if (!ConflictListed(line(row))) {
                    lines->Add(line(row));
                }
            }
        }
    }
}

void TFormShortCut::ButtonOKClick(TObject *)
{
    if (ConflictMemo->Lines()->Count() > 0) {
        Application->MessageBox(QStringLiteral("You must resolve any keyboard shortcut conflicts "
                                               "bofore continuing."),
                                Application->Title(),
                                MB_OK | MB_ICONINFORMATION);
        return;
    }
    SaveShortCutFile();
    SaveFavoriteList();
    if (OnSaved) {
        OnSaved(this);
    }
    ApplyShortcutFile(*FCommands, ShortCutFileName());
    SetModalResult(mrOk);
}

void TFormShortCut::SaveShortCutFile()
{
    QStringList shortCuts;
    TListItems *rows = ShortCutListView->Items();
    for (Integer i = 0; i < rows->Count(); ++i) {
        shortCuts.append(RowShortCut(rows->Item(i)));
    }
    WriteShortCutFile(ShortCutFileName(), shortCuts);
}

void TFormShortCut::SaveFavoriteList()
{
    UpdateFavoriteFile(FavoriteFileName(), FFavoriteList);
}

void TFormShortCut::FormClose(TObject *, TCloseAction &)
{
    FFavoriteList.clear();
}
