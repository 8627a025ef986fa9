/*
 * Drives the shortcut editor over five commands and checks the places where a key lives: the
 * form's rows, the shortcut and favourites files, and the commands themselves. Each test starts
 * from default files in a temporary folder. A key entered in the hot-key field goes to the
 * selected row and stays in the form until OK writes the files and updates the commands. Two rows
 * with the same key block OK, while a key held by a favourite raises a question whose answer the
 * test must queue beforehand.
 */
#include "app/shortcuts/command_shortcuts.h"
#include "app/shortcuts/shortcut_form.h"
#include "effects/favorites/favorite_files.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/stdctrls/pickers.h"
#include "platform/fw/string_list.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "program/settings/global_vars.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/temp_home.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using testing_support::TRecordingMessageBoxService;

// The caption carries its "&" mnemonic mark, and an empty ShortCut means the command has no key.
struct TCommandRow
{
    const char *Caption;
    const char *ShortCut;
};

// A few commands in the shape of the main window's list.
const TCommandRow kCommands[] = {
    {"&Undo", "Ctrl+Z"},
    {"&Redo", ""},
    {"Cu&t", "Ctrl+X"},
    {"&Copy", "Ctrl+C"},
    {"&Delete", "Del"},
};

class ShortcutEditor : public ::testing::Test
{
protected:
    // Sets up a first run: the data folder is chosen first, then the commands are built, and only
    // then are the default files written from them.
    ShortcutEditor()
    {
        // The trailing slash is needed because file names are appended straight to this folder.
        GlobalVars.UserDataFolder = Dir.path() + QLatin1Char('/');
        Commands = new TActionList(Owner.get());
        // The order of creation matters: a command's index here is also its row in the form and
        // its position in the shortcut file.
        for (const TCommandRow &row : kCommands) {
            auto *command = new TAction(Owner.get());
            command->SetActionList(Commands);
            command->SetCaption(QString::fromLatin1(row.Caption));
            command->SetShortCut(TextToShortCut(QString::fromLatin1(row.ShortCut)));
        }
        WriteDefaultFavorites(FavoriteFileName());
        WriteDefaultShortcutFile(*Commands, ShortCutFileName());
    }

    // Calls the show handler directly, without putting a window on screen; it also selects the
    // first row. Tests that send real key messages must call Show as well.
    void Open()
    {
        Form.reset(new TFormShortCut(Owner.get(), Commands));
        Form->OnSaved = [this](TObject *) { Saved++; };
        Form->FormShow(nullptr);
    }
    void Select(Integer Row)
    {
        Form->ShortCutListView->SetSelected(Form->ShortCutListView->Items()->Item(Row));
    }
    // Sets the field and then runs its change handler by hand, as a user's key would. The key
    // lands in the row selected at that moment, so Select comes first unless row 0 is meant.
    void TypeKey(const char *Text)
    {
        Form->HotKey->SetHotKey(TextToShortCut(QString::fromLatin1(Text)));
        Form->HotKeyChange(nullptr);
    }
    // The key text is the first sub-item; the item's caption holds the command's name.
    QString Row(Integer Index) const
    {
        return Form->ShortCutListView->Items()->Item(Index)->SubItems()->Strings(0);
    }
    QStringList Conflicts() const
    {
        QStringList lines;
        TStrings *memo = Form->ConflictMemo->Lines();
        for (Integer i = 0; i < memo->Count(); ++i) {
            lines.append(memo->Strings(i));
        }
        return lines;
    }
    // Reads the live command rather than the form, so it shows whether a key has really been
    // applied. The cast holds because the fixture puts only TAction objects in the list.
    QString CommandKey(Integer Index) const
    {
        return ShortCutToText(static_cast<TAction *>(Commands->Actions(Index))->ShortCut());
    }

    QTemporaryDir Dir{testing_support::TemporaryHome() + QStringLiteral("/keysXXXXXX")};
    TOwnedPtr<TComponent> Owner{new TComponent(nullptr)};
    TActionList *Commands = nullptr;
    // Declared after Owner so that it is destroyed first; otherwise Owner would free the form and
    // leave this pointer to delete it again.
    TOwnedPtr<TFormShortCut> Form;
    TRecordingMessageBoxService Boxes;
    Integer Saved = 0;
};

} // namespace

TEST_F(ShortcutEditor, TheFirstRunWritesEveryCommandAndTheFileAppliesByOrder)
{
    // "Redo" has no key but still takes a place as an empty string; without it the later keys
    // would shift to the wrong commands.
    EXPECT_EQ(ReadShortCutFile(ShortCutFileName()),
              (QStringList{QStringLiteral("Ctrl+Z"),
                           QString(),
                           QStringLiteral("Ctrl+X"),
                           QStringLiteral("Ctrl+C"),
                           QStringLiteral("Del")}));
    // An existing file is left as it is.
    WriteShortCutFile(ShortCutFileName(), {QStringLiteral("F2")});
    WriteDefaultShortcutFile(*Commands, ShortCutFileName());
    EXPECT_EQ(ReadShortCutFile(ShortCutFileName()).size(), 5);

    // Sections by order whatever their names; a short file leaves the later commands alone and
    // a long one never runs past the list.
    QFile file(ShortCutFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written by hand to use section names and a notation the program does not write itself: "^r"
    // is read as Ctrl+R. Two sections reach commands 0 and 1, so "Delete" at index 4 keeps Del.
    file.write("[x]\r\nShortcut=^r\r\n[y]\r\nShortcut=Ctrl+Z\r\n");
    file.close();
    ApplyShortcutFile(*Commands, ShortCutFileName());
    EXPECT_EQ(CommandKey(0), QStringLiteral("Ctrl+R"));
    EXPECT_EQ(CommandKey(1), QStringLiteral("Ctrl+Z"));
    EXPECT_EQ(CommandKey(4), QStringLiteral("Del"));
    // Nine keys for five commands: the last four have no command to go to.
    QStringList many(9, QStringLiteral("F3"));
    WriteShortCutFile(ShortCutFileName(), many);
    ApplyShortcutFile(*Commands, ShortCutFileName());
    EXPECT_EQ(CommandKey(4), QStringLiteral("F3"));
}

TEST_F(ShortcutEditor, ConflictsAreListedAndRefuseOk)
{
    Open();
    // The row shows "Cu&t" without its mnemonic mark.
    EXPECT_EQ(Form->ShortCutListView->Items()->Item(2)->Caption(), QStringLiteral("Cut"));
    Select(1);
    TypeKey("Ctrl+Z");
    // The key was typed in row 1, yet Undo comes first: conflicts are listed in row order and
    // include the row that already held the key.
    EXPECT_EQ(Conflicts(), (QStringList{u"[Ctrl+Z]Undo"_s, u"[Ctrl+Z]Redo"_s}));
    Select(3);
    TypeKey("Ctrl+Z");
    EXPECT_EQ(Conflicts(), (QStringList{u"[Ctrl+Z]Undo"_s, u"[Ctrl+Z]Redo"_s, u"[Ctrl+Z]Copy"_s}));

    Form->ButtonOKClick(nullptr);
    EXPECT_EQ(
        Boxes.Last().Text,
        QStringLiteral("You must resolve any keyboard shortcut conflicts bofore continuing."));
    // With mrNone a modal form stays open, so the user can still settle the conflict.
    EXPECT_EQ(Form->ModalResult(), mrNone);
    EXPECT_EQ(ReadShortCutFile(ShortCutFileName()).at(1), QString()) << "nothing written";

    // Row 3 is still selected, so this clears Copy; clearing row 1 next leaves Ctrl+Z to Undo
    // alone.
    Form->ClearButtonClick(nullptr);
    Select(1);
    Form->ClearButtonClick(nullptr);
    EXPECT_TRUE(Conflicts().isEmpty());
    Select(4);
    TypeKey("F7");
    Form->ButtonOKClick(nullptr);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_EQ(Saved, 1);
    EXPECT_EQ(ReadShortCutFile(ShortCutFileName()).at(4), QStringLiteral("F7"));
    EXPECT_EQ(CommandKey(4), QStringLiteral("F7")) << "applied to the commands";
    // A cleared row is applied too: Copy loses the Ctrl+C it started with.
    EXPECT_EQ(CommandKey(3), QString());
}

TEST_F(ShortcutEditor, TakingAFavouritesKeyAsksFirst)
{
    Open();
    // The first row, selected on show: No gives it back its own key.
    Boxes.Answer(IDNO);
    TypeKey("Ctrl+H");
    EXPECT_EQ(Boxes.Last().Caption, QStringLiteral("Overwrite Shortcut key"));
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("The specified shorcut Key is already used by the \"Half Volume\" "
                             "favorite. Do you want to overwrite it"));
    EXPECT_EQ(Row(0), QStringLiteral("Ctrl+Z"));
    EXPECT_EQ(Form->HotKey->HotKey(), 0);

    Select(2);
    Boxes.Answer(IDYES);
    TypeKey("Ctrl+H");
    EXPECT_EQ(Row(2), QStringLiteral("Ctrl+H"));
    Form->ButtonOKClick(nullptr);
    const std::vector<TFavorite> favorites = ReadFavoriteFile(FavoriteFileName());
    // Only the key moves to the command: "Half Volume" keeps its effect, and the next favourite
    // keeps its own key.
    EXPECT_EQ(favorites.front().ShortCut, QString());
    EXPECT_EQ(favorites.front().Effect, QStringLiteral("50"));
    EXPECT_EQ(favorites.at(1).ShortCut, QStringLiteral("Ctrl+D"));
    EXPECT_EQ(ReadShortCutFile(ShortCutFileName()).at(2), QStringLiteral("Ctrl+H"));
}

TEST_F(ShortcutEditor, CancelWritesNothing)
{
    // Taken before the form opens. Even after Yes to overwriting, the favourite must still have
    // its key on disk, since nothing is written before OK.
    const std::vector<TFavorite> before = ReadFavoriteFile(FavoriteFileName());
    Open();
    Select(2);
    Boxes.Answer(IDYES);
    TypeKey("Ctrl+H");
    // The handler takes the action by reference, so it needs a variable.
    TCloseAction action = caHide;
    Form->FormClose(nullptr, action);
    EXPECT_EQ(ReadFavoriteFile(FavoriteFileName()), before);
    EXPECT_EQ(ReadShortCutFile(ShortCutFileName()).at(2), QStringLiteral("Ctrl+X"));
    EXPECT_EQ(CommandKey(2), QStringLiteral("Ctrl+X"));
}

TEST_F(ShortcutEditor, AKeyOutsideTheNamedOnesIsAssignedByItsLayoutName)
{
    Open();
    Form->Show();
    Select(1);
    Form->HotKey->SetFocus();
    // Real key messages instead of TypeKey, to cover the field's own reading of a key. Control
    // stays down around the press so that it counts as a modifier.
    SimulateKey(Form->HotKey->Handle(), VK_CONTROL, true);
    SimulateKeyPress(Form->HotKey->Handle(), VK_VOLUME_UP);
    SimulateKey(Form->HotKey->Handle(), VK_CONTROL, false);
    EXPECT_EQ(Row(1), QStringLiteral("Ctrl+Volume Up")) << "the row keeps the key";
    Form->ButtonOKClick(nullptr);
    // The name must survive as text in both directions: written to the file, and turned back into
    // the same key for the command.
    EXPECT_EQ(ReadShortCutFile(ShortCutFileName()).at(1), QStringLiteral("Ctrl+Volume Up"));
    EXPECT_EQ(CommandKey(1), QStringLiteral("Ctrl+Volume Up")) << "applied to the command";
}

// The commands' own keys include plain ones (F1, F5), so the field takes a key as typed.
TEST_F(ShortcutEditor, APlainKeyIsTakenAsTyped)
{
    Open();
    Form->Show();
    Select(1);
    Form->HotKey->SetFocus();
    SimulateKeyPress(Form->HotKey->Handle(), VK_F5);
    EXPECT_EQ(Row(1), QStringLiteral("F5"));
    // A second press replaces the row's key instead of adding to it, and Shift alone is accepted
    // as the modifier.
    SimulateKey(Form->HotKey->Handle(), VK_SHIFT, true);
    SimulateKeyPress(Form->HotKey->Handle(), VK_F6);
    SimulateKey(Form->HotKey->Handle(), VK_SHIFT, false);
    EXPECT_EQ(Row(1), QStringLiteral("Shift+F6"));
}
