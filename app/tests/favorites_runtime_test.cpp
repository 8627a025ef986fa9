/*
 * Checks how favourites are read from their file, shown on a navigation bar, reached by key and
 * applied as effects. One fixture drives the runtime with a recording host, scripted dialogs and a
 * fake editor, and compares the logged transforms and the host's steps. The other builds the
 * favourites list on a bar and a key dispatcher that already holds a command list, so the order of
 * the two lists matters. The last test joins both halves on a real audio engine. Settings live in
 * the shared GlobalVars, so both fixtures set the defaults before a test begins.
 */
#include "app/favorites/favorites_runtime.h"

#include "app/favorites/favorites_list.h"
#include "app/start/ui_libraries.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "effects/dialogs/effect_kinds.h"
#include "effects/favorites/favorite_dialogs.h"
#include "effects/favorites/favorite_files.h"
#include "effects/favorites/favorite_kinds.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/actions/key_dispatcher.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/forms.h"
#include "program/settings/global_vars.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/temp_home.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/model/nav_bar_model.h"
#include "vendor_audio/audio_error.h"
#include "vendor_audio/fakes/fake_audio_editor.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using testing_support::TRecordingMessageBoxService;

/// The main window's side, recording the steps a favourite takes.
class TRecordingHost : public IFavoritesHost
{
public:
    explicit TRecordingHost(IAudioEditor2 &Editor)
        : FEditor(Editor)
    {}
    bool DocumentOpen() override { return Open; }
    IAudioEditor2 &Editor() override { return FEditor; }
    void StopTransport() override { Steps.append(QStringLiteral("stop")); }
    // Records "select" even when a selection exists and is left alone, so the step shows that the
    // runtime asked, not that the selection changed. With equal start and end, say 0 and 0 in a
    // document of length 1000, the selection becomes 0 to 1000.
    void SelectAllIfEmpty() override
    {
        Steps.append(QStringLiteral("select"));
        IAudioEditor2Position &position = FEditor.GetPosition();
        if (position.GetSelectionStart() == position.GetSelectionEnd()) {
            position.SetSelectionStart(0);
            position.SetSelectionEnd(position.GetLength());
        }
    }
    void SetModified(bool Value) override { Steps.append(Value ? u"modified"_s : u"clean"_s); }
    void Play() override { Steps.append(QStringLiteral("play")); }
    bool PreviewPlaying() override { return Previewing; }
    // Also clears the flag, so a second look at PreviewPlaying reports that the preview has ended.
    void StopPreview() override
    {
        Steps.append(QStringLiteral("stop preview"));
        Previewing = false;
    }
    TCustomForm &MainWindow() override { return *Window; }

    TOwnedPtr<TForm> Window{new TForm(nullptr)};

    bool Open = true;
    bool Previewing = false;
    QStringList Steps;

private:
    IAudioEditor2 &FEditor;
};

/// Dialogs that answer as scripted: OK stores StoreValues as the effect's values.
class TScriptedDialogs : public IFavoriteDialogs
{
public:
    // Takes the place of a modal dialog: it notes what would have been shown, then answers at
    // once. The note reads the first two values, so a kind that comes here needs at least two, and
    // StoreValues has room for six at most.
    bool RunAndStore(TEffectKind Kind, const TEffectValues &Values, TCustomForm *) override
    {
        // Shown by the favourite kind's place in the kind list.
        Integer place = -1;
        // There is no early exit, so if several kinds used the same dialog the last of them would
        // give the place. If none does, the place stays -1.
        for (const TFavoriteKind &kind : FavoriteKinds()) {
            if (kind.Dialog() == Kind) {
                place = FavoriteKindIndex(&kind);
            }
        }
        Shown.append(QStringLiteral("%1(%2,%3)").arg(place).arg(Values.at(0)).arg(Values.at(1)));
        if (Confirm) {
            const TEffectDialogSpec &spec = EffectDialogSpec(Kind);
            for (std::size_t i = 0; i < Values.size(); ++i) {
                // Stored is a pointer to a member of the settings, so this writes the global that
                // belongs to parameter i. With StoreValues {300, 60, -3}, parameter 2 of the low
                // shelf puts -3 into DefLowShelfGain.
                GlobalVars.*spec.Params[i].Stored = StoreValues[i];
            }
        }
        return Confirm;
    }
    std::optional<QString>
    EditParameters(TEffectKind, const TEffectValues &, TCustomForm *) override
    {
        return std::nullopt;
    }

    bool Confirm = true;
    // In the order of the effect's parameters, not of the editor call. Entries a test leaves out
    // are zero.
    std::array<Integer, 6> StoreValues{};
    QStringList Shown;
};

class FavoritesRuntime : public ::testing::Test
{
protected:
    FavoritesRuntime()
    {
        SetDefaultSettings(GlobalVars, QStringLiteral("/music"));
        Runtime.FileName = Dir.filePath(QStringLiteral("Favorite.dat"));
        // A standing length of 1000 makes the fake document count as non-empty; with zero, the
        // runtime refuses to apply an effect.
        Log.SetResult(QStringLiteral("Position.GetLength"), 1000);
    }
    // The settings are global and outlive the fixture, so values a test stored, such as
    // OP_PlayAfterEdit, are put back here.
    ~FavoritesRuntime() override { SetDefaultSettings(GlobalVars, QStringLiteral("/music")); }

    void Write(const std::vector<TFavorite> &Favorites)
    {
        RewriteFavoriteFile(Runtime.FileName, Favorites);
    }
    QStringList Transforms() const { return Log.Texts({QStringLiteral("Transform.")}); }

    QTemporaryDir Dir{testing_support::TemporaryHome() + QStringLiteral("/runXXXXXX")};
    // The order of these members matters: the editor is built on the log, the host on the editor,
    // and the runtime on the host and the dialogs. Destruction runs the other way, so the runtime
    // goes before what it was given.
    TFakeCallLog Log;
    TFakeAudioEditor Editor{Log};
    TRecordingHost Host{Editor};
    TScriptedDialogs Dialogs;
    TFavoritesRuntime Runtime{Host, Dialogs};
    TRecordingMessageBoxService Boxes;
};

// Effect takes the parameter list as text, such as "500,50,70", and Flag the name of the kind,
// such as "Echo".
TFavorite Favorite(const char *Name, const char *ShortCut, const char *Effect, const char *Flag)
{
    return {QString::fromLatin1(Name),
            QString::fromLatin1(ShortCut),
            QString::fromLatin1(Effect),
            QString::fromLatin1(Flag),
            false};
}

} // namespace

TEST_F(FavoritesRuntime, ShortcutRunsTheFirstFavouriteCarryingItExactly)
{
    // "Lower" comes first in the file but spells its key in small letters. Matching without regard
    // to case would run Amplify(10), and taking the last match would run Amplify(20); the expected
    // Echo rules out both.
    Write({Favorite("Lower", "ctrl+q", "10", "Amplify"),
           Favorite("First", "Ctrl+Q", "500,50,70", "Echo"),
           Favorite("Second", "Ctrl+Q", "20", "Amplify")});
    GlobalVars.OP_PlayAfterEdit = true;
    // No Reload comes before this key, yet the favourite has to run, so the runtime must read the
    // file by itself on first use.
    Runtime.RunFavoriteByShortCut(TextToShortCut(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(Transforms(), QStringList{QStringLiteral("Transform.Echo(500, 50, 70)")});
    EXPECT_EQ(Host.Steps, (QStringList{u"stop"_s, u"select"_s, u"modified"_s, u"play"_s}));

    Log.Clear();
    Runtime.RunFavoriteByShortCut(TextToShortCut(QStringLiteral("Ctrl+W")));
    EXPECT_TRUE(Transforms().isEmpty());
}

// A key or a click runs what the bar's last build read; neither reads the file again.
TEST_F(FavoritesRuntime, KeysAndLinksRunWhatTheLastReloadRead)
{
    Write({Favorite("Half", "Ctrl+Q", "50", "Amplify")});
    ASSERT_EQ(Runtime.Reload().Count(), 1);
    // With the file gone, the two runs below can succeed only from the list that Reload kept.
    ASSERT_TRUE(QFile::remove(Runtime.FileName));
    Runtime.RunFavoriteByShortCut(TextToShortCut(QStringLiteral("Ctrl+Q")));
    Runtime.RunFavoriteAt(0);
    EXPECT_EQ(Transforms(),
              (QStringList{QStringLiteral("Transform.Amplify(50)"),
                           QStringLiteral("Transform.Amplify(50)")}));

    Log.Clear();
    // Reading the missing file gives an empty list, which replaces the old one. The key then finds
    // no match and place 0 is out of range, and both are passed over without an effect.
    EXPECT_EQ(Runtime.Reload().Count(), 0);
    Runtime.RunFavoriteByShortCut(TextToShortCut(QStringLiteral("Ctrl+Q")));
    Runtime.RunFavoriteAt(0);
    EXPECT_TRUE(Transforms().isEmpty());
}

TEST_F(FavoritesRuntime, LinksRunByTheirPlaceInTheFile)
{
    Write(DefaultFavorites());
    struct Case
    {
        Integer Index;
        const char16_t *Call;
    };
    // The default file has twelve favourites at places 0 to 11, so 12 is the first place past the
    // end and -1 lies before the start. Their null call means that nothing may reach the editor.
    const Case cases[] = {
        {4, u"Transform.Normalize(75, -1)"},
        {10, u"Transform.HighPass(2000, 100)"},
        {9, u"Transform.Reverb(30, 60, 60, 30, 11025, 8)"},
        {12, nullptr},
        {-1, nullptr},
    };
    for (const Case &c : cases) {
        // Cleared in each round so that the comparison sees this favourite's call alone.
        Log.Clear();
        Runtime.RunFavoriteAt(c.Index);
        EXPECT_EQ(Transforms(),
                  c.Call != nullptr ? QStringList{QString::fromUtf16(c.Call)} : QStringList{})
            << c.Index;
    }
}

TEST_F(FavoritesRuntime, RefusalsApplyNothing)
{
    // No document, or an empty one: a box, and playback is left alone.
    Host.Open = false;
    Runtime.ApplyFavorite(Favorite("a", "", "50", "Amplify"));
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("You must choose a file to apply this effect."));
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONERROR));
    Host.Open = true;
    // Queued for the length check of the next call; the cases further down rely on the fixture's
    // 1000 to get past that check.
    Log.QueueResult(QStringLiteral("Position.GetLength"), 0);
    Runtime.ApplyFavorite(Favorite("a", "", "50", "Amplify"));
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("Can not apply this effect. The file is empty."));
    EXPECT_TRUE(Host.Steps.isEmpty());

    // An unknown kind does nothing at all.
    Runtime.ApplyFavorite(Favorite("a", "", "50", "amplify"));
    EXPECT_TRUE(Host.Steps.isEmpty());

    // Parameters that do not serve the kind stop it before any effect.
    EXPECT_THROW(Runtime.ApplyFavorite(Favorite("a", "", "5x", "Amplify")), EConvertError);
    EXPECT_THROW(Runtime.ApplyFavorite(Favorite("a", "", "500,50", "Echo")), EFavoriteError);
    EXPECT_THROW(Runtime.ApplyFavorite(Favorite("a", "", "1,2,3,4,5,6,7,8,9,10,11", "Echo")),
                 EFavoriteError);
    EXPECT_TRUE(Transforms().isEmpty());
    // Only "modified" is ruled out here, so the stop and the selection may already have happened
    // when the parameters fail.
    EXPECT_FALSE(Host.Steps.contains(QStringLiteral("modified")));
    // The two boxes are those of the missing and the empty document; bad parameters are reported
    // by exception, without a box.
    EXPECT_EQ(Boxes.Calls().size(), 2u);
}

// An effect the editor refuses raises in the favourite, with or without its dialog: the document
// is not marked modified and nothing plays.
TEST_F(FavoritesRuntime, AnEffectTheEditorRefusesMarksNothingAndPlaysNothing)
{
    // Turned on so that a missing "play" step shows the effect of the failure and not of the
    // setting.
    GlobalVars.OP_PlayAfterEdit = true;
    for (const bool withDialog : {false, true}) {
        Host.Steps.clear();
        Host.Previewing = withDialog;
        Log.Clear();
        // Set up again in each round, after the log has been cleared.
        Log.Fail(QStringLiteral("Transform.Echo"), audio_result::Busy, {}, true);
        TFavorite echo = Favorite("Echoes", "", "500,50,70", "Echo");
        echo.ShowDialog = withDialog;
        EXPECT_THROW(Runtime.ApplyFavorite(echo), EAudioError) << withDialog;
        // The refused call is still in the log, so a count of one shows that the effect was tried
        // once and not repeated.
        EXPECT_EQ(Transforms().size(), 1) << withDialog;
        EXPECT_EQ(Host.Steps,
                  withDialog ? (QStringList{u"stop"_s, u"select"_s, u"stop preview"_s})
                             : (QStringList{u"stop"_s, u"select"_s}))
            << withDialog;
    }
}

TEST_F(FavoritesRuntime, TheDialogPathAppliesWhatOkStored)
{
    TFavorite shelf = Favorite("Shelf", "", "200,40,9", "Low Shelf");
    shelf.ShowDialog = true;
    Dialogs.StoreValues = {300, 60, -3};
    Host.Previewing = true;
    Runtime.ApplyFavorite(shelf);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("17(200,40)")});
    // The stored values are in dialog order, frequency 300, then 60, then gain -3, while the
    // editor call takes the gain second. Hence (300, -3, 60); the favourite's own 200, 40 and 9
    // are not used.
    EXPECT_EQ(Transforms(), QStringList{QStringLiteral("Transform.LowShelf(300, -3, 60)")});
    EXPECT_EQ(GlobalVars.DefLowShelfGain, -3);
    EXPECT_EQ(Host.Steps, (QStringList{u"stop"_s, u"select"_s, u"stop preview"_s, u"modified"_s}));

    // Cancel: the stop and the selection happened, nothing else does.
    Log.Clear();
    Host.Steps.clear();
    Dialogs.Confirm = false;
    GlobalVars.OP_PlayAfterEdit = true;
    Runtime.ApplyFavorite(shelf);
    EXPECT_TRUE(Transforms().isEmpty());
    EXPECT_EQ(Host.Steps, (QStringList{u"stop"_s, u"select"_s}));
    EXPECT_EQ(GlobalVars.DefLowShelfFrequency, 300);

    // Invert never shows a dialog.
    Dialogs.Shown.clear();
    // Confirm is still false from the cancel above. Had a dialog been asked for, it would have
    // cancelled the effect, so the Invert call below also shows that none was.
    TFavorite invert = Favorite("Flip", "", "", "Invert");
    invert.ShowDialog = true;
    Runtime.ApplyFavorite(invert);
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
    EXPECT_EQ(Transforms(), QStringList{QStringLiteral("Transform.Invert()")});
}

namespace {

/// A list of the commands and the favourites list on one dispatcher, commands first.
class FavoritesKeys : public ::testing::Test
{
protected:
    // The command list joins the dispatcher before TFavoritesList is created and adds its own. The
    // dispatcher asks its lists in that order, which is what gives commands the first claim on a
    // key. The objects made with a plain new are owned by the form.
    FavoritesKeys()
    {
        SetDefaultSettings(GlobalVars, QStringLiteral("/music"));
        Commands = new TActionList(Form.get());
        Dispatcher = new TShortCutDispatcher(Form.get());
        Dispatcher->AddActionList(Commands);
        Bar = new TqxNavBar(Form.get());
        Group = Bar->Groups()->Add();
        List = std::make_unique<TFavoritesList>(Dispatcher, Bar, Group);
        FileName = Dir.filePath(QStringLiteral("Favorite.dat"));
        WriteDefaultFavorites(FileName);
    }

    // Adds a command to the list the dispatcher asks first; each run raises CommandRuns.
    TAction *AddCommand(const char *ShortCut)
    {
        auto *command = new TAction(Form.get());
        command->SetActionList(Commands);
        command->SetShortCut(TextToShortCut(QString::fromLatin1(ShortCut)));
        command->OnExecute = [this](TObject *) { CommandRuns++; };
        return command;
    }

    QTemporaryDir Dir{testing_support::TemporaryHome() + QStringLiteral("/keysXXXXXX")};
    QString FileName;
    // Started and ended around each test, as the program does around its run.
    TUiLibraries Libraries;
    TOwnedPtr<TForm> Form{new TForm(nullptr)};
    TActionList *Commands = nullptr;
    TShortCutDispatcher *Dispatcher = nullptr;
    TqxNavBar *Bar = nullptr;
    TqxNavBarGroup *Group = nullptr;
    // Declared after the form so that it is destroyed first, while the dispatcher and the bar it
    // was built on still exist.
    std::unique_ptr<TFavoritesList> List;
    Integer CommandRuns = 0;
};

} // namespace

TEST_F(FavoritesKeys, ItemsShowTheFileAndRebuildsReplaceThem)
{
    List->Build(ReadFavoriteFile(FileName), {});
    ASSERT_EQ(Group->LinkCount(), 12);
    EXPECT_EQ(Group->Link(0)->Item()->Caption(), QStringLiteral("Half Volume (Ctrl+H)"));
    EXPECT_EQ(Group->Link(2)->Item()->Caption(), QStringLiteral("Fade In"));
    EXPECT_EQ(Group->Link(2)->Item()->Hint(), QStringLiteral("Fade In  [Effect: 0,100]"));
    EXPECT_EQ(Group->Link(7)->Index(), 7);
    // One action for each key, in the order the keys first come: Ctrl+H, Ctrl+D, then Ctrl+1 to
    // Ctrl+7 (the three favourites without a key have none).
    ASSERT_EQ(List->ActionListFavorite()->ActionCount(), 9);
    // Place 4 follows from Ctrl+H, Ctrl+D, Ctrl+1 and Ctrl+2 at places 0 to 3.
    EXPECT_EQ(
        ShortCutToText(static_cast<TAction *>(List->ActionListFavorite()->Actions(4))->ShortCut()),
        QStringLiteral("Ctrl+3"));

    // The first entry keeps Ctrl+H, the second gets a text that is no key, and the third repeats
    // Ctrl+H. All three still appear on the bar, but only one action is made.
    std::vector<TFavorite> three = ReadFavoriteFile(FileName);
    three.resize(3);
    three[1].ShortCut = QStringLiteral("Ctrl+Nonsense");
    three[2].ShortCut = QStringLiteral("Ctrl+H");
    List->Build(three, {});
    EXPECT_EQ(Group->LinkCount(), 3);
    EXPECT_EQ(Bar->Items()->Count(), 3) << "the old items are gone";
    ASSERT_EQ(List->ActionListFavorite()->ActionCount(), 1) << "a key twice, and one that is none";
    EXPECT_EQ(
        ShortCutToText(static_cast<TAction *>(List->ActionListFavorite()->Actions(0))->ShortCut()),
        QStringLiteral("Ctrl+H"));
    // The commands and the current favourites make two; a list left over from the first build
    // would make three.
    EXPECT_EQ(Dispatcher->ActionListCount(), 2) << "the old list left the dispatcher";
}

namespace {

/// Counts what its owner announces to the components it holds.
class TAnnouncementCounter : public TComponent
{
public:
    using TComponent::TComponent;
    // Starts at zero after the base constructor has run, so the counter's own joining of its owner
    // is not counted.
    Integer Announced = 0;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        ++Announced;
    }
};

} // namespace

// Each component that joins or leaves an owner is announced to every component the owner holds;
// favourites owned by the main window made its start cost the square of their number.
TEST_F(FavoritesKeys, ManyFavoritesAreNoComponentsOfTheWindow)
{
    auto *counter = new TAnnouncementCounter(Form.get());
    // Taken after the counter was added, so it is part of the number compared below.
    const Integer owned = Form->ComponentCount();
    const std::vector<TFavorite> many(300, ReadFavoriteFile(FileName).front());
    List->Build(many, {});
    // The second build also removes what the first one made, so leaving is tested as well as
    // joining.
    List->Build(many, {});
    EXPECT_EQ(Group->LinkCount(), 300);
    EXPECT_EQ(List->ActionListFavorite()->ActionCount(), 1) << "the one key they share";
    EXPECT_EQ(Form->ComponentCount(), owned);
    EXPECT_EQ(counter->Announced, 0);
    List.reset();
    EXPECT_EQ(Dispatcher->ActionListCount(), 1) << "the list leaves the dispatcher when it goes";
    EXPECT_EQ(Bar->Items()->Count(), 300) << "the bar keeps its items until it goes";
}

TEST_F(FavoritesKeys, CommandsWinAKeyTheyShare)
{
    // Added after the favourites list was created, yet it still wins, because the order of the
    // lists decides and not the age of the action.
    AddCommand("Ctrl+H");
    TShortCut ran = 0;
    List->Build(ReadFavoriteFile(FileName),
                [&](TObject *Sender) { ran = static_cast<TAction *>(Sender)->ShortCut(); });
    EXPECT_TRUE(Dispatcher->IsShortCut(TextToShortCut(QStringLiteral("Ctrl+H"))));
    EXPECT_EQ(CommandRuns, 1);
    // Still zero, so the key stopped at the command and never reached the favourite. Ctrl+D below
    // has no command and passes on to the second list.
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(Dispatcher->IsShortCut(TextToShortCut(QStringLiteral("Ctrl+D"))));
    EXPECT_EQ(ShortCutToText(ran), QStringLiteral("Ctrl+D"));
}

TEST_F(FavoritesKeys, CtrlThreeEchoesTheWholeDocumentInTheEngine)
{
    // One second of mono sound at 22050 Hz. It is made anew for each use, so the two engines and
    // the later comparison start from equal samples.
    const auto tone = [] {
        std::vector<float> values(22050);
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = 0.5f * static_cast<float>(std::sin(static_cast<double>(i) * 0.05));
        }
        return TSampleArray::FromValues(std::move(values), 1, 22050);
    };
    TAudioEditorEngine engine;
    engine.NewDocument(22050, 1);
    engine.InsertSamples(tone());
    // An empty selection makes the host's SelectAllIfEmpty widen it to the whole document, which
    // the second engine below selects by hand.
    engine.GetPosition().SetSelectionStart(0);
    engine.GetPosition().SetSelectionEnd(0);
    TRecordingHost host(engine);
    TScriptedDialogs dialogs;
    TFavoritesRuntime runtime(host, dialogs);
    runtime.FileName = FileName;
    // The key travels the whole way: dispatcher, the favourite's action, this handler, then the
    // runtime, which looks the key up again in the same file.
    List->Build(ReadFavoriteFile(FileName), [&](TObject *Sender) {
        runtime.RunFavoriteByShortCut(static_cast<TAction *>(Sender)->ShortCut());
    });

    EXPECT_TRUE(Dispatcher->IsShortCut(TextToShortCut(QStringLiteral("Ctrl+3"))));

    // The same effect applied by hand to the whole of an equal document.
    TAudioEditorEngine expected;
    expected.NewDocument(22050, 1);
    expected.InsertSamples(tone());
    expected.GetPosition().SetSelectionStart(0);
    expected.GetPosition().SetSelectionEnd(expected.GetPosition().GetLength());
    expected.GetTransform().Echo(500, 50, 70);

    EXPECT_EQ(host.Steps.last(), QStringLiteral("modified"));
    ASSERT_EQ(engine.Length(), expected.Length());
    engine.GetPosition().SetSelectionStart(0);
    expected.GetPosition().SetSelectionStart(0);
    const TSampleArray got = engine.GetSamples(static_cast<Integer>(engine.Length()));
    const TSampleArray want = expected.GetSamples(static_cast<Integer>(expected.Length()));
    ASSERT_EQ(got.Count(), want.Count());
    // Equal results alone would also pass if the echo did nothing in both engines, so at least one
    // sample must differ from the original tone.
    bool changed = false;
    const TSampleArray original = tone();
    for (std::size_t i = 0; i < got.Count(); ++i) {
        ASSERT_EQ(got[i], want[i]) << i;
        changed = changed || got[i] != original[i];
    }
    EXPECT_TRUE(changed) << "the echo reached the samples";
}
