/*
 * Drives the favourites editor through its own handlers and checks it against real files in a
 * temporary folder. The fixture seeds a favourites file and a short-cut file, builds the form over
 * them and replaces the effect dialogs and message boxes with scripted ones. A test picks a row or
 * starts a new favourite, fills the fields, then saves, cancels or closes, comparing the list held
 * by the form with what can be read back from disk. The last two tests use no editor form: they
 * run the real effect dialogs with a routine answering in the user's place and check the parameter
 * text that comes back.
 */
#include "effects/favorites/favorite_dialogs.h"
#include "effects/favorites/favorite_effect_dialogs.h"
#include "effects/favorites/favorite_files.h"
#include "effects/favorites/favorite_form.h"
#include "effects/favorites/favorite_kinds.h"
#include "effects/frame/effect_form.h"
#include "effects/slider/image_slider.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/application.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "program/settings/global_vars.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/temp_home.h"
#include "ui/graphics/components/hotkey_edit.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Readable names in failure messages.
inline void PrintTo(const QString &Text, std::ostream *Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

namespace {

using testing_support::TRecordingMessageBoxService;

/// The kind-list place of the favourite kind whose dialog is Kind's.
Integer FavoriteKindOf(TEffectKind Kind)
{
    // Dialog() is empty for a kind without values, and an empty optional never equals a real
    // TEffectKind, so such kinds are passed over. If several kinds shared a dialog, the first in
    // the list would be returned.
    for (const TFavoriteKind &kind : FavoriteKinds()) {
        if (kind.Dialog() == Kind) {
            return FavoriteKindIndex(&kind);
        }
    }
    return -1;
}

// Stands in for the effect dialogs, so that a test decides what the user "typed" and sees which
// dialogs were asked for. No window opens: each request is logged in Opened and answered with the
// current Answer.
class TScriptedDialogs : public IFavoriteDialogs
{
public:
    bool RunAndStore(TEffectKind, const TEffectValues &, TCustomForm *) override { return false; }
    std::optional<QString>
    EditParameters(TEffectKind Kind, const TEffectValues &Values, TCustomForm *) override
    {
        // The log entry joins the kind's place with the first value only, so Echo at place 0 with
        // 200,70,40 gives "0:200". Values must therefore hold at least one element.
        Opened.append(QStringLiteral("%1:%2").arg(FavoriteKindOf(Kind)).arg(Values.at(0)));
        return Answer;
    }
    // Empty means the user cancelled. The value is not used up by a call: it answers each later
    // dialog too until the test changes or resets it.
    std::optional<QString> Answer;
    QStringList Opened;
};

// Each test gets its own folder, files and form, already shown once, so it starts with the default
// favourites loaded and nothing being edited. Handlers are called directly with a null sender, and
// setting a control from code is followed by its change handler where a test wants the effect of a
// user's action.
class FavoriteEditor : public ::testing::Test
{
protected:
    FavoriteEditor()
    {
        SetDefaultSettings(GlobalVars, QStringLiteral("/music"));
        // The folder has to be in the global settings before the two files below are written and
        // before the form is shown, since both the fixture and the form work on the files of the
        // current user folder. The slash is part of the stored value.
        GlobalVars.UserDataFolder = Dir.path() + QLatin1Char('/');
        WriteDefaultFavorites(FavoriteFileName());
        // Entries match the command captions given to the form by position: Ctrl+Z belongs to
        // Undo, Redo has no key and Ctrl+X belongs to Cut. Copy, the fourth caption, has no entry
        // at all, which the clash test relies on.
        WriteShortCutFile(ShortCutFileName(),
                          {QStringLiteral("Ctrl+Z"), QString(), QStringLiteral("Ctrl+X")});
        Form.reset(new TFavoriteForm(nullptr,
                                     Dialogs,
                                     {QStringLiteral("&Undo"),
                                      QStringLiteral("&Redo"),
                                      QStringLiteral("Cu&t"),
                                      QStringLiteral("&Copy")}));
        Form->FormShow(nullptr);
    }
    // GlobalVars outlives the fixture, so it goes back to the defaults here; otherwise a later
    // test could still be pointed at this test's temporary folder after it is removed.
    ~FavoriteEditor() override { SetDefaultSettings(GlobalVars, QStringLiteral("/music")); }

    void Click(Integer Row)
    {
        // Setting the index alone only moves the list box's highlight; the click handler is what
        // makes the form take up the row and fill its fields.
        Form->ListBoxFavorite->SetItemIndex(Row);
        Form->ListBoxFavoriteClick(nullptr);
    }
    void ChooseKind(const char *Flag)
    {
        // Relies on the combo box listing the kinds in the same order as FavoriteKinds(), so that
        // a place in that list can serve as the item index. The change handler then loads the
        // parameter text for the kind.
        Form->FunctionComboBox->SetItemIndex(
            FavoriteKindIndex(FindFavoriteKind(QString::fromLatin1(Flag))));
        Form->FunctionComboBoxChange(nullptr);
    }
    void TypeKey(const char *Text)
    {
        // Puts the key in the field and reports the change, which is where a clash is looked for.
        // No key messages are sent, so the field's own rule about adding Alt is not exercised this
        // way; the tests that need it use simulated keys.
        Form->HotKey->SetHotKey(TextToShortCut(QString::fromLatin1(Text)));
        Form->HotKeyChange(nullptr);
    }
    QStringList Names() const
    {
        // Reads the file afresh on each call, so it shows what has been written and not what the
        // form holds. Item() below is the opposite: it looks at the form's list in memory,
        // including changes not yet written.
        QStringList names;
        for (const TFavorite &favorite : ReadFavoriteFile(FavoriteFileName())) {
            names.append(favorite.Name);
        }
        return names;
    }
    const TFavorite &Item(Integer Index) const
    {
        return Form->FavoriteItems().at(static_cast<std::size_t>(Index));
    }

    // Members are destroyed in reverse order, so the form goes first, while the dialogs and
    // message boxes it uses still exist, and the folder goes last. Moving Form above them would
    // break that.
    QTemporaryDir Dir{testing_support::TemporaryHome() + QStringLiteral("/editorXXXXXX")};
    TScriptedDialogs Dialogs;
    TRecordingMessageBoxService Boxes;
    TOwnedPtr<TFavoriteForm> Form;
};

} // namespace

// What the editor lets the user do in each state, as the idle update sets it: the list only
// while no favourite is being edited (a click there would make Save write over another one),
// Edit and Delete with a row, Up and Down short of the ends, the fields and Cancel only while
// editing, Save with a name, the settings button with a kind; the two boxes look editable only
// while they are.
TEST_F(FavoriteEditor, TheActionsAndFieldsAreEnabledByWhatIsBeingDone)
{
    const Integer last = Form->ListBoxFavorite->Items()->Count() - 1;
    // The first and last rows must be different rows with at least one between them, or the cases
    // for Up and Down at the two ends would contradict each other.
    ASSERT_GT(last, 1);
    // The flags follow the order of the fields in the struct, and Fields stands for three controls
    // at once: the name, the kind and the shortcut. A case must leave the form in the state it
    // describes, because the checks run straight after its Setup.
    const struct
    {
        const char *Name;
        std::function<void()> Setup;
        bool List, Edit, Delete, Up, Down, Fields, Save, Cancel, Settings;
    } cases[] = {
        {"browsing, no row",
         [&] { Form->ListBoxFavorite->SetItemIndex(-1); },
         true,
         false,
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"browsing, first row",
         [&] { Click(0); },
         true,
         true,
         true,
         false,
         true,
         false,
         false,
         false,
         false},
        {"browsing, last row",
         [&] { Click(last); },
         true,
         true,
         true,
         true,
         false,
         false,
         false,
         false,
         false},
        {"new, untitled",
         [&] {
             Form->NewActionExecute(nullptr);
             ChooseKind("Echo");
         },
         false,
         false,
         false,
         false,
         false,
         true,
         true,
         true,
         true},
        {"new, a blank name",
         [&] {
             Form->NewActionExecute(nullptr);
             ChooseKind("Echo");
             // Three spaces count as no name, so Save goes off while Cancel and the settings
             // button stay on. The case above keeps the "Untitled" that a new favourite starts
             // with, which is enough for Save.
             Form->NameEdit->SetText(QStringLiteral("   "));
         },
         false,
         false,
         false,
         false,
         false,
         true,
         false,
         true,
         true},
        {"new, no kind",
         [&] {
             Form->NewActionExecute(nullptr);
             // The kind is cleared by hand so that the case does not depend on what an earlier one
             // chose. Save stays on because it looks at the name alone; only the settings button
             // needs a kind.
             Form->FunctionComboBox->SetItemIndex(-1);
         },
         false,
         false,
         false,
         false,
         false,
         true,
         true,
         true,
         false},
        {"editing the first",
         [&] {
             Click(0);
             Form->EditActionExecute(nullptr);
         },
         false,
         false,
         false,
         false,
         false,
         true,
         true,
         true,
         true},
    };
    for (const auto &c : cases) {
        // All cases share one form, so an edit left open by the previous case is cancelled first.
        // Without this the next Setup would click a row or start a new favourite in the middle of
        // an edit.
        if (!Form->EditMode().isEmpty()) {
            Form->CancelActionExecute(nullptr);
        }
        c.Setup();
        // Runs the update that normally happens when the program is idle. No message loop runs
        // between Setup and the checks, so without this call the actions would still show the
        // state of the case before.
        UpdateActionLists();
        EXPECT_EQ(Form->ListBoxFavorite->Enabled(), c.List) << c.Name;
        EXPECT_EQ(Form->EditAction->Enabled(), c.Edit) << c.Name;
        EXPECT_EQ(Form->DeleteAction->Enabled(), c.Delete) << c.Name;
        EXPECT_EQ(Form->UpAction->Enabled(), c.Up) << c.Name;
        EXPECT_EQ(Form->DownAction->Enabled(), c.Down) << c.Name;
        EXPECT_EQ(Form->NameEdit->Enabled(), c.Fields) << c.Name;
        EXPECT_EQ(Form->FunctionComboBox->Enabled(), c.Fields) << c.Name;
        EXPECT_EQ(Form->HotKey->Enabled(), c.Fields) << c.Name;
        EXPECT_EQ(Form->SaveAction->Enabled(), c.Save) << c.Name;
        EXPECT_EQ(Form->CancelAction->Enabled(), c.Cancel) << c.Name;
        EXPECT_EQ(Form->EditFunctionAction->Enabled(), c.Settings) << c.Name;
        const TColor look = c.Fields ? clWindow : clBtnFace;
        EXPECT_EQ(Form->NameEdit->Color(), look) << c.Name;
        EXPECT_EQ(Form->FunctionComboBox->Color(), look) << c.Name;
    }
}

TEST_F(FavoriteEditor, TheShortcutFieldStartsAtTheBareAltUntilAFavouriteIsMade)
{
    // The rectangle is left, top, right, bottom, so the field is 145 pixels wide and 21 high.
    EXPECT_EQ(Form->HotKey->BoundsRect(), (TRect{12, 20, 157, 41}));
    EXPECT_EQ(Form->HotKey->HotKey(), scAlt);
    Form->NewActionExecute(nullptr);
    EXPECT_EQ(Form->HotKey->HotKey(), 0);
}

// A favourite's key is typed into the field with a modifier: a plain key or one with Shift alone
// takes Alt instead, so that no favourite takes a key the document's editing needs.
TEST_F(FavoriteEditor, TheShortcutFieldGivesAltToPlainAndShiftOnlyKeys)
{
    struct TCase
    {
        const char *Name;
        // Modifiers pressed before Key and let go after it, in the order listed. Each row leaves
        // no modifier down, so the next row starts from a clean keyboard.
        std::vector<Word> Held;
        Word Key;
        const char *Shown;
    };
    const TCase cases[] = {
        {"a plain function key", {}, VK_F5, "Alt+F5"},
        {"a plain letter", {}, 'A', "Alt+A"},
        {"Shift and a letter", {VK_SHIFT}, 'A', "Alt+A"},
        {"Shift and a function key", {VK_SHIFT}, VK_F6, "Alt+F6"},
        {"Ctrl and a letter", {VK_CONTROL}, 'Q', "Ctrl+Q"},
        {"Shift, Ctrl and a letter", {VK_SHIFT, VK_CONTROL}, 'K', "Shift+Ctrl+K"},
        {"Alt and a function key", {VK_MENU}, VK_F7, "Alt+F7"},
    };
    Form->Show();
    Form->NewActionExecute(nullptr);
    // Key messages are sent to the field's own window, and a control can take the focus only when
    // its form is visible, hence Show() first.
    Form->HotKey->SetFocus();
    const HWND field = Form->HotKey->Handle();
    for (const TCase &c : cases) {
        for (const Word held : c.Held) {
            SimulateKey(field, held, true);
        }
        SimulateKeyPress(field, c.Key);
        for (const Word held : c.Held) {
            SimulateKey(field, held, false);
        }
        // Shift is replaced by Alt, not joined with it: Shift and F6 gives Alt+F6. Once Ctrl is
        // held as well, Shift is kept, as in Shift+Ctrl+K.
        EXPECT_EQ(ShortCutToText(Form->HotKey->HotKey()), QString::fromLatin1(c.Shown)) << c.Name;
    }
    EXPECT_TRUE(Boxes.Calls().empty()) << "no key of the table is taken already";
    // What the field shows is what Save stores.
    Form->NameEdit->SetText(QStringLiteral("Mine"));
    ChooseKind("Echo");
    // The last row of the table left Alt+F7 in the field, so finding Alt+F5 in the stored
    // favourite shows that this key press replaced it and that the stored text has the added Alt.
    SimulateKeyPress(field, VK_F5);
    ASSERT_TRUE(Form->StoreFavorite());
    EXPECT_EQ(Form->FavoriteItems().back().ShortCut, QStringLiteral("Alt+F5"));
}

TEST_F(FavoriteEditor, NewFavouriteTakesTheKindsDefaultsAndTheEditedSettings)
{
    Form->NewActionExecute(nullptr);
    EXPECT_EQ(Form->NameEdit->Text(), QStringLiteral("Untitled"));
    ChooseKind("Echo");
    EXPECT_EQ(Form->ParamerMemo->Text(), QStringLiteral("200,70,40"));
    Dialogs.Answer = QStringLiteral("500,70,40");
    Form->EditFunctionActionExecute(nullptr);
    // Echo is the first kind in the list, and the dialog was handed the 200 shown in the parameter
    // box, so the log reads "0:200".
    EXPECT_EQ(Dialogs.Opened, QStringList{QStringLiteral("0:200")});
    EXPECT_EQ(Form->ParamerMemo->Text(), QStringLiteral("500,70,40"));

    // Cancel in the dialog changes nothing; Invert has nothing to edit.
    Dialogs.Answer.reset();
    Form->EditFunctionActionExecute(nullptr);
    EXPECT_EQ(Form->ParamerMemo->Text(), QStringLiteral("500,70,40"));
    ChooseKind("Invert");
    EXPECT_EQ(Form->ParamerMemo->Text(), QString());
    Form->EditFunctionActionExecute(nullptr);
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("No options in this command."));
    // Both entries come from Echo: the accepted edit and the cancelled one. Invert ends in the
    // message box and does not reach the dialogs.
    EXPECT_EQ(Dialogs.Opened.size(), 2);

    Form->NameEdit->SetText(QStringLiteral("Flip"));
    Form->SaveActionExecute(nullptr);
    EXPECT_TRUE(Form->EditMode().isEmpty());
    // The twelve defaults take places 0 to 11, so a new favourite is added at 12 and becomes the
    // selected one.
    EXPECT_EQ(Form->SelectedIndex(), 12);
    EXPECT_EQ(Item(12).Flag, QStringLiteral("Invert"));
}

TEST_F(FavoriteEditor, EditModeGivesBackTheFavouritesOwnText)
{
    Click(0); // Half Volume, Amplify 50
    Form->EditActionExecute(nullptr);
    ChooseKind("Echo");
    EXPECT_EQ(Form->ParamerMemo->Text(), QStringLiteral("200,70,40"));
    // Back on the favourite's own kind, the box shows the favourite's 50 again and not the default
    // of Amplify. For a kind other than its own, as with Echo above, the kind's defaults are used.
    ChooseKind("Amplify");
    EXPECT_EQ(Form->ParamerMemo->Text(), QStringLiteral("50"));

    // A list too short for its kind opens no dialog.
    Form->ParamerMemo->SetText(QStringLiteral("500"));
    ChooseKind("Echo");
    // Has to follow ChooseKind, which fills the box with Echo's three defaults. Two values are
    // then one short of what Echo takes, and the error is raised before the dialog is asked for.
    Form->ParamerMemo->SetText(QStringLiteral("500,50"));
    EXPECT_THROW(Form->EditFunctionActionExecute(nullptr), EFavoriteError);
    EXPECT_TRUE(Dialogs.Opened.isEmpty());
}

TEST_F(FavoriteEditor, NamesAreOverwrittenOnYesAndRefusedWhenTheFileWouldMergeThem)
{
    Form->NewActionExecute(nullptr);
    ChooseKind("Amplify");
    Form->NameEdit->SetText(QStringLiteral("Radio"));
    Boxes.Answer(IDYES);
    EXPECT_TRUE(Form->StoreFavorite());
    EXPECT_EQ(Boxes.Last().Caption, QStringLiteral("Overwrite Shortcut key"));
    // Yes replaces Radio where it stands, at place 10, and adds nothing: the count stays at 12 and
    // only the kind of that item shows the change.
    EXPECT_EQ(Form->FavoriteItems().size(), 12u);
    EXPECT_EQ(Item(10).Flag, QStringLiteral("Amplify"));
    EXPECT_EQ(Form->SelectedIndex(), 10);
    EXPECT_EQ(Form->ListBoxFavorite->ItemIndex(), 10);

    Form->NewActionExecute(nullptr);
    ChooseKind("Amplify");
    Form->NameEdit->SetText(QStringLiteral("Radio"));
    Boxes.Answer(IDNO);
    EXPECT_FALSE(Form->StoreFavorite());
    EXPECT_EQ(Form->EditMode(), QStringLiteral("New"));

    const size_t boxes = Boxes.Calls().size();
    // Each of these names is refused with one message of its own, whereas the exact name "Radio"
    // leads to a question. "radio" and " Radio" differ from an existing name only in case or in a
    // leading space.
    for (const char *name : {"radio", "a]b", " Radio"}) {
        Form->NameEdit->SetText(QString::fromLatin1(name));
        EXPECT_FALSE(Form->StoreFavorite()) << name;
    }
    EXPECT_EQ(Boxes.Calls().size(), boxes + 3);
    EXPECT_EQ(Form->FavoriteItems().size(), 12u);

    // An edit onto another favourite's name would lose one of them in the file.
    Form->CancelActionExecute(nullptr);
    Click(0);
    Form->EditActionExecute(nullptr);
    Form->NameEdit->SetText(QStringLiteral("Fade In"));
    EXPECT_FALSE(Form->StoreFavorite());
    // Differs from the stored name only in case, but the name it matches is that of the favourite
    // being edited, so this is a plain rename and is allowed.
    Form->NameEdit->SetText(QStringLiteral("HALF VOLUME"));
    EXPECT_TRUE(Form->StoreFavorite());
    Form->CloseButtonClick(nullptr);
    EXPECT_EQ(Names().size(), 12);
    EXPECT_EQ(Names().first(), QStringLiteral("HALF VOLUME"));
}

TEST_F(FavoriteEditor, ShortcutClashesAskAndTakeTheKey)
{
    Form->NewActionExecute(nullptr);
    Boxes.Answer(IDYES);
    TypeKey("Ctrl+H");
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("The specified shortcut key is already used by the \"Half Volume\" "
                             "favorite. Do you want to overwrite it?"));
    // Yes takes the key from its old owner in memory at once, before the new favourite is saved.
    // No, in the next step, empties the field and leaves Ctrl+D with its favourite.
    EXPECT_EQ(Item(0).ShortCut, QString());

    Boxes.Answer(IDNO);
    TypeKey("Ctrl+D");
    EXPECT_EQ(Form->HotKey->HotKey(), 0);
    EXPECT_EQ(Item(1).ShortCut, QStringLiteral("Ctrl+D"));

    Boxes.Answer(IDYES);
    TypeKey("Ctrl+Z");
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("The specified shortcut key is already used by the \"Undo\" "
                             "command. Do you want to overwrite it?"));
    // The questions belong to the editor, so that the keyboard goes back to the shortcut field
    // for the next key.
    ASSERT_EQ(Boxes.Calls().size(), 3u);
    for (const testing_support::TMessageBoxCall &call : Boxes.Calls()) {
        EXPECT_EQ(call.Owner, Form->Handle());
    }
    // StoreFavorite has not been called here, yet the keys given up by Undo and Half Volume are
    // gone from both files after Close. Cut's Ctrl+X, which nobody asked for, stays.
    Form->CloseButtonClick(nullptr);
    EXPECT_EQ(ReadShortCutFile(ShortCutFileName()),
              (QStringList{QString(), QString(), QStringLiteral("Ctrl+X")}));
    EXPECT_EQ(ReadFavoriteFile(FavoriteFileName()).front().ShortCut, QString());

    // Retyping a favourite's own key in Edit mode asks nothing; a key no section of the short
    // file holds asks nothing either.
    Form->FormShow(nullptr);
    Click(1);
    Form->EditActionExecute(nullptr);
    const size_t boxes = Boxes.Calls().size();
    TypeKey("Ctrl+D");
    // Ctrl+C is free because the short-cut file was written with three entries and Copy is the
    // fourth command.
    TypeKey("Ctrl+C");
    EXPECT_EQ(Boxes.Calls().size(), boxes);
}

// The clash questions come from keys typed into the shortcut field itself: one question per
// combination (the key's release and letting go of Ctrl ask nothing more), a No takes the key
// back out of the field, a Yes keeps it and takes it from the command.
TEST_F(FavoriteEditor, KeysTypedIntoTheShortcutFieldAskAboutClashes)
{
    Form->Show();
    Form->NewActionExecute(nullptr);
    Form->HotKey->SetFocus();
    const HWND field = Form->HotKey->Handle();
    const auto typeCtrl = [&](Word Key) {
        SimulateKey(field, VK_CONTROL, true);
        SimulateKeyPress(field, Key);
        SimulateKey(field, VK_CONTROL, false);
    };

    Boxes.Answer(IDNO);
    typeCtrl('H');
    // The count is asserted before Last() is read: with no box shown there would be no call to
    // look at, and with two the release of a key would have asked again.
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("The specified shortcut key is already used by the \"Half Volume\" "
                             "favorite. Do you want to overwrite it?"));
    EXPECT_EQ(Boxes.Last().Caption, Application->Title());
    EXPECT_EQ(Boxes.Last().Owner, Form->Handle());
    EXPECT_EQ(Form->HotKey->HotKey(), 0);
    EXPECT_EQ(Item(0).ShortCut, QStringLiteral("Ctrl+H"));

    Boxes.Answer(IDYES);
    typeCtrl('Z');
    ASSERT_EQ(Boxes.Calls().size(), 2u);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("The specified shortcut key is already used by the \"Undo\" "
                             "command. Do you want to overwrite it?"));
    EXPECT_EQ(ShortCutToText(Form->HotKey->HotKey()), QStringLiteral("Ctrl+Z"));

    Form->NameEdit->SetText(QStringLiteral("Mine"));
    ChooseKind("Echo");
    ASSERT_TRUE(Form->StoreFavorite());
    Form->CloseButtonClick(nullptr);
    EXPECT_EQ(ReadFavoriteFile(FavoriteFileName()).back().ShortCut, QStringLiteral("Ctrl+Z"));
    // Yes moved the key for good: the new favourite has Ctrl+Z in its file, and Undo's entry, the
    // first one, is blank in the other.
    EXPECT_EQ(ReadShortCutFile(ShortCutFileName()).first(), QString());
}

TEST_F(FavoriteEditor, MovesAndDeletionsReachTheFileOnlyByClose)
{
    Click(11);
    Form->UpActionExecute(nullptr);
    EXPECT_EQ(Form->SelectedIndex(), 10);
    Click(0);
    Form->UpActionExecute(nullptr);
    EXPECT_EQ(Form->SelectedIndex(), 0) << "the first row does not move up";
    Boxes.Answer(IDYES);
    Form->DeleteActionExecute(nullptr);
    EXPECT_EQ(Boxes.Last().Caption, QStringLiteral("Confirm Favorite Delete"));
    // With no row above the deleted one the selection stays at 0, where Double Volume has moved up
    // from row 1.
    EXPECT_EQ(Form->SelectedIndex(), 0);
    EXPECT_EQ(Form->NameEdit->Text(), QStringLiteral("Double Volume"));

    // The window's close box while browsing writes nothing.
    bool canClose = true;
    Form->FormCloseQuery(nullptr, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(Names().at(10), QStringLiteral("Radio"));

    Form->CloseButtonClick(nullptr);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    // Cassette Noise Reduce went from 11 to 10 and pushed Radio to 11; deleting row 0 then brought
    // each one place down, to 9 and 10.
    const QStringList names = Names();
    EXPECT_EQ(names.size(), 11);
    EXPECT_EQ(names.at(0), QStringLiteral("Double Volume"));
    EXPECT_EQ(names.at(9), QStringLiteral("Cassette Noise Reduce"));
    EXPECT_EQ(names.at(10), QStringLiteral("Radio"));
}

// After a delete, a move or a cancel the selection, the list box, the list behind it and the
// fields must all name the same favourite: a selection left on the wrong row would show one
// favourite and let Edit and Save write over another.
TEST_F(FavoriteEditor, TheSelectionFollowsDeletesMovesAndCancels)
{
    QStringList defaults;
    for (const TFavorite &favorite : DefaultFavorites()) {
        defaults.append(favorite.Name);
    }
    // The cases below use fixed rows such as 5, 6 and 11, with 11 as the last one, so they hold
    // only for a list of exactly twelve.
    ASSERT_EQ(defaults.size(), 12);
    const struct
    {
        const char *Name;
        std::function<void()> Act;
        std::function<void(QStringList &)> Change; // what the act does to the default list
        Integer Selected;
    } cases[] = {
        {"delete a middle row, Yes",
         [&] {
             // A confirmed delete selects the row above: deleting 5 leaves 4 selected, and
             // deleting 11 leaves 10. After No the same row stays selected.
             Click(5);
             Boxes.Answer(IDYES);
             Form->DeleteActionExecute(nullptr);
         },
         [](QStringList &Names) { Names.removeAt(5); },
         4},
        {"delete the last row, Yes",
         [&] {
             Click(11);
             Boxes.Answer(IDYES);
             Form->DeleteActionExecute(nullptr);
         },
         [](QStringList &Names) { Names.removeAt(11); },
         10},
        {"delete a middle row, No",
         [&] {
             Click(5);
             Boxes.Answer(IDNO);
             Form->DeleteActionExecute(nullptr);
         },
         [](QStringList &) {},
         5},
        {"down from the first row",
         [&] {
             Click(0);
             Form->DownActionExecute(nullptr);
         },
         [](QStringList &Names) { Names.swapItemsAt(0, 1); },
         1},
        {"down from a middle row",
         [&] {
             Click(6);
             Form->DownActionExecute(nullptr);
         },
         [](QStringList &Names) { Names.swapItemsAt(6, 7); },
         7},
        {"down from the last row",
         [&] {
             Click(11);
             Form->DownActionExecute(nullptr);
         },
         [](QStringList &) {},
         11},
        {"cancel an edit of every field",
         [&] {
             Click(2);
             Form->EditActionExecute(nullptr);
             Form->NameEdit->SetText(QStringLiteral("Changed"));
             ChooseKind("Echo");
             Form->ParamerMemo->SetText(QStringLiteral("1,2,3"));
             Form->ShowDialogCheckBox->SetChecked(true);
             // Set without calling the change handler, so no clash question can come up here; the
             // case is about Cancel putting all the fields back.
             Form->HotKey->SetHotKey(TextToShortCut(QStringLiteral("Ctrl+K")));
             Form->CancelActionExecute(nullptr);
         },
         [](QStringList &) {},
         2},
    };
    for (const auto &c : cases) {
        // The acts change the form's list, so each case begins by writing the defaults again and
        // showing the form, which reloads them. Without both steps a delete or move would carry
        // over into the next case.
        RewriteFavoriteFile(FavoriteFileName(), DefaultFavorites());
        Form->FormShow(nullptr);
        c.Act();
        QStringList expected = defaults;
        c.Change(expected);
        QStringList held;
        for (const TFavorite &favorite : Form->FavoriteItems()) {
            held.append(favorite.Name);
        }
        EXPECT_EQ(held, expected) << c.Name;
        // Stops the test when the counts differ, because the loop below reads the list box by the
        // indexes of the expected list.
        ASSERT_EQ(Form->ListBoxFavorite->Items()->Count(), expected.size()) << c.Name;
        for (Integer i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(Form->ListBoxFavorite->Items()->Strings(i), expected.at(i)) << c.Name;
        }
        EXPECT_TRUE(Form->EditMode().isEmpty()) << c.Name;
        EXPECT_EQ(Form->SelectedIndex(), c.Selected) << c.Name;
        EXPECT_EQ(Form->ListBoxFavorite->ItemIndex(), c.Selected) << c.Name;
        // The fields show the selected favourite as it is stored.
        const TFavorite &shown = Item(c.Selected);
        EXPECT_EQ(Form->NameEdit->Text(), shown.Name) << c.Name;
        EXPECT_EQ(Form->FunctionComboBox->ItemIndex(),
                  FavoriteKindIndex(FindFavoriteKind(shown.Flag)))
            << c.Name;
        EXPECT_EQ(Form->ParamerMemo->Text(), shown.Effect) << c.Name;
        EXPECT_EQ(Form->ShowDialogCheckBox->Checked(), shown.ShowDialog) << c.Name;
        EXPECT_EQ(ShortCutToText(Form->HotKey->HotKey()), shown.ShortCut) << c.Name;
    }
    // The kept favourite and the moves are what Close writes.
    RewriteFavoriteFile(FavoriteFileName(), DefaultFavorites());
    Form->FormShow(nullptr);
    Click(5);
    Boxes.Answer(IDNO);
    Form->DeleteActionExecute(nullptr);
    // Acts on row 5, still selected after the refused delete, and swaps it with row 6. Had the
    // selection slipped, a different pair would change places in the file.
    Form->DownActionExecute(nullptr);
    Form->CloseButtonClick(nullptr);
    QStringList expected = defaults;
    expected.swapItemsAt(5, 6);
    EXPECT_EQ(Names(), expected);
}

TEST_F(FavoriteEditor, DeletingTheLastFavouriteResetsTheFields)
{
    // Leaves a single favourite, so deleting it empties the list. There is no row to select then,
    // and the fields return to "Untitled", no kind and no parameters instead of keeping the
    // deleted one's values.
    RewriteFavoriteFile(FavoriteFileName(), {DefaultFavorites().front()});
    Form->FormShow(nullptr);
    Click(0);
    Boxes.Answer(IDYES);
    Form->DeleteActionExecute(nullptr);
    EXPECT_TRUE(Form->FavoriteItems().empty());
    EXPECT_EQ(Form->SelectedIndex(), -1);
    EXPECT_EQ(Form->NameEdit->Text(), QStringLiteral("Untitled"));
    EXPECT_EQ(Form->FunctionComboBox->ItemIndex(), -1);
    EXPECT_EQ(Form->ParamerMemo->Text(), QString());
}

TEST_F(FavoriteEditor, ClosingWhileEditingAsksToSave)
{
    Click(2);
    Form->EditActionExecute(nullptr);
    Form->ShowDialogCheckBox->SetChecked(true);
    bool canClose = true;
    Boxes.Answer(IDCANCEL);
    Form->FormCloseQuery(nullptr, canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("You are currently editing the \"Fade In\". Do you want to save your "
                             "changes before continuing?"));
    // The handler reports through this variable, and the Cancel above left it false, so it is set
    // back to true before the second try. The edit is still open at this point, so the ticked box
    // is what Yes saves.
    canClose = true;
    Boxes.Answer(IDYES);
    Form->FormCloseQuery(nullptr, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(ReadFavoriteFile(FavoriteFileName()).at(2).ShowDialog);
}

// Save is offered on a name alone, so a new favourite without a kind is an ordinary slip: it is
// refused with a word, by the Save button and by Yes on the close question alike, and the
// favourite being entered stays as it is until a kind is chosen.
TEST_F(FavoriteEditor, SavingWithoutAKindAsksForOneAndKeepsEditing)
{
    const QString refusal = QStringLiteral("You must select a function.");
    Form->NewActionExecute(nullptr);
    Form->NameEdit->SetText(QStringLiteral("Mine"));
    ASSERT_EQ(Form->FunctionComboBox->ItemIndex(), -1);

    Form->SaveActionExecute(nullptr);
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text, refusal);
    EXPECT_EQ(Boxes.Last().Caption, Application->Title());
    // Only the icon bits of the flags are compared, so the buttons or other options of the box do
    // not matter here.
    EXPECT_EQ(Boxes.Last().Flags & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(Form->EditMode(), QStringLiteral("New"));
    EXPECT_EQ(Form->FavoriteItems().size(), 12u);

    Boxes.Answer(IDYES);
    bool canClose = true;
    Form->FormCloseQuery(nullptr, canClose);
    EXPECT_FALSE(canClose) << "the failed save keeps the dialog open";
    // Two boxes appear on this path: first the question about saving, answered Yes, then the
    // refusal, which is therefore the last one recorded.
    EXPECT_EQ(Boxes.Last().Text, refusal);
    EXPECT_EQ(Form->EditMode(), QStringLiteral("New"));
    EXPECT_EQ(Names().size(), 12) << "nothing written";

    ChooseKind("Echo");
    Form->SaveActionExecute(nullptr);
    EXPECT_TRUE(Form->EditMode().isEmpty());
    EXPECT_EQ(Form->FavoriteItems().size(), 13u);
    EXPECT_EQ(Form->FavoriteItems().back().Name, QStringLiteral("Mine"));
}

// No on the close question drops only the favourite being entered: the moves and deletions of the
// session are written and the dialog ends with OK, so the opener applies the keys again.
TEST_F(FavoriteEditor, NoOnTheCloseQuestionWritesTheSessionWithoutThePendingChange)
{
    Click(11);
    Form->UpActionExecute(nullptr);
    Click(0);
    Boxes.Answer(IDYES);
    Form->DeleteActionExecute(nullptr);
    Click(2);
    // Taken as a copy before the edit begins, to compare with the file later. Since row 0 has just
    // been deleted, row 2 now holds the favourite that was fourth in the defaults.
    const QString third = Item(2).Name;
    Form->EditActionExecute(nullptr);
    Form->NameEdit->SetText(QStringLiteral("Renamed"));

    Boxes.Answer(IDNO);
    bool canClose = true;
    Form->FormCloseQuery(nullptr, canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    const QStringList names = Names();
    ASSERT_EQ(names.size(), 11) << "the deletion is written";
    EXPECT_EQ(names.at(0), QStringLiteral("Double Volume"));
    EXPECT_EQ(names.at(9), QStringLiteral("Cassette Noise Reduce")) << "and the move";
    EXPECT_EQ(names.at(10), QStringLiteral("Radio"));
    EXPECT_FALSE(names.contains(QStringLiteral("Renamed"))) << "the declined change is not";
    EXPECT_EQ(names.at(2), third);
}

TEST(FavoriteEffectDialogs, EveryKindWithADialogFillsItsRowsInParameterOrder)
{
    SetDefaultSettings(GlobalVars, QStringLiteral("/music"));
    TFavoriteEffectDialogs dialogs(nullptr);
    QStringList seen;
    // While this object is alive it answers effect forms in the user's place: the routine gets the
    // form, notes its number of rows and accepts it unchanged. It also checks that no preview
    // button is visible.
    const TModalAnswer<TEffectForm> answer([&](TEffectForm &Form) {
        seen.append(QString::number(Form.ParamCount()));
        EXPECT_TRUE(Form.ButtonPreview() == nullptr || !Form.ButtonPreview()->Visible());
        return mrOk;
    });
    for (const TFavoriteKind &info : FavoriteKinds()) {
        const QString flag = QString::fromUtf16(info.Flag);
        const std::optional<TEffectKind> dialog = info.Dialog();
        if (!dialog) {
            EXPECT_EQ(info.ParamCount, 0)
                << flag.toStdString() << ": only kinds without values lack a dialog";
            continue;
        }
        const std::optional<QString> text
            = dialogs.EditParameters(*dialog, StoredKindParams(info, GlobalVars), nullptr);
        ASSERT_TRUE(text.has_value()) << flag.toStdString();
        // The dialog's rows are the favourite's parameters: what goes in comes back.
        EXPECT_EQ(*text, DefaultParameterText(info, GlobalVars)) << flag.toStdString();
        EXPECT_EQ(seen.last(), QString::number(info.ParamCount)) << flag.toStdString();
    }
    // A value the favourite holds, not the stored one, is what the dialog shows.
    EXPECT_EQ(dialogs.EditParameters(ekEcho, {500, 50, 70}, nullptr), QStringLiteral("500,50,70"));
    EXPECT_EQ(GlobalVars.DefEchoDelayTime, 200) << "the editor stores nothing";
}

TEST(FavoriteEffectDialogs, ABoxWithoutSliderGivesItsTextAsTyped)
{
    SetDefaultSettings(GlobalVars, QStringLiteral("/music"));
    TFavoriteEffectDialogs dialogs(nullptr);
    // Both dereferences need the kind to exist and to have a dialog; there is no check in between.
    const TEffectKind lowShelf = *FindFavoriteKind(QStringLiteral("Low Shelf"))->Dialog();
    const TEffectValues params{10000, 50, -10};
    const struct
    {
        const char *Typed;
        const char *Text;
    } cases[] = {
        {"12000", "12000,30,-10"},
        {"0800", "0800,30,-10"}, // not rewritten as 800
        {"", ",30,-10"},         // not the stored 10000
    };
    TModalAnswer<TEffectForm> answer;
    for (const auto &c : cases) {
        // The routine is set anew for each case because it captures that case by reference and is
        // used within the same turn of the loop. It changes the first two rows and leaves the
        // third, so 10000,50,-10 becomes 12000,30,-10 in the first case.
        answer.Routine = [&](TEffectForm &Form) {
            Form.Edit(0)->SetText(QString::fromLatin1(c.Typed));
            Form.Slider(1)->SetValue(30);
            return mrOk;
        };
        EXPECT_EQ(dialogs.EditParameters(lowShelf, params, nullptr), QString::fromLatin1(c.Text))
            << c.Typed;
    }
    // The empty piece is refused where the text is read, with the conversion's message.
    EXPECT_THROW(ParseFavoriteParameters(QStringLiteral(",30,-10")), EConvertError);
    EXPECT_EQ(GlobalVars.DefLowShelfFrequency, 10000) << "the editor stores nothing";
}
