// The main window's start and its ways in: the edition, the first run's placement, the file on
// the command line or the welcome window after the window shows, dropped files, the waveform's
// mouse hook, the command pictures and the bar layout kept across a restart.

#include "app/main_form/command_images.h"
#include "app/start/program_start.h"
#include "app/windows/welcome_form.h"
#include "audio_engine/display/audio_editor_control.h"
#include "audio_engine/display/editor_view_parts.h"
#include "main_form_fixture.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/registry.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/shell/drop_files.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "program/forms/form_adapters.h"
#include "program/settings/form_placement.h"
#include "program/settings/global_vars.h"
#include "program/settings/settings_store.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/navbar/control/nav_bar.h"
#include "vendor_audio/audio_editor.h"

#include <QDir>
#include <QImage>

#include <vector>

namespace {

using namespace Qt::StringLiterals;

// ---- Editions --------------------------------------------------------------------------------

struct TEditionCase
{
    // Becomes the last part of the test's name through the generator in the instantiation, so it
    // must be unique in the table and hold only letters, digits and underscores, as GoogleTest
    // requires.
    const char *Name;
    QString Title;
    // What Visible() must return for each tool's command. The bar button is checked separately,
    // because its visibility is a TqxBarItemVisible value and not a bool.
    bool ToolsShown;
    TqxBarItemVisible ButtonsVisible;
    // Whether ApplyEdition with this title fills the three page addresses after they have been
    // cleared.
    bool Addresses;
};

// Runs the fixture once for each edition title. The title has to reach the base constructor, since
// that sets the program title before it creates the form; setting it in the test body would come
// after the window was already built.
class Editions
    : public MainFormTest
    , public ::testing::WithParamInterface<TEditionCase>
{
protected:
    // GetParam is a static member of WithParamInterface, so it can be used here although that base
    // is not constructed yet.
    Editions()
        : MainFormTest(GetParam().Title)
    {}
};

// Checks the edition in two steps: first what the window made of the title while it was being
// created, then what a direct call of ApplyEdition does to the addresses.
TEST_P(Editions, ShowOrHideTheSiblingToolsAndNameTheWebPages)
{
    const TEditionCase &c = GetParam();
    // The five sibling tools: each one's command and its large button on the bar.
    const std::pair<const char16_t *, const char16_t *> tools[] = {
        {u"ActionFileMerger", u"qxBarLargeButtonFileMerger"},
        {u"ActionWmaInformation", u"qxBarLargeButtonWmaInformation"},
        {u"ActionAudioCDBurner", u"qxBarLargeButtonAudioCDBurner"},
        {u"ActionAudioCDRipper", u"qxBarLargeButtonAudioCDRipper"},
        {u"ActionDiscEraser", u"qxBarLargeButtonDiscEraser"},
    };
    for (const auto &[command, buttonName] : tools) {
        const std::string name = QString::fromUtf16(command).toStdString();
        EXPECT_EQ(Command(command)->Visible(), c.ToolsShown) << name;
        TqxBarItem *button = Form->BarItemNamed(buttonName);
        // Stops the test on a wrong button name, because the next line dereferences the pointer.
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->Visible(), c.ButtonsVisible) << name;
    }
    // An edition names its pages; any other title leaves them as they were.
    GlobalVars.HomePageAddress.clear();
    GlobalVars.SupportPageAddress.clear();
    GlobalVars.CompanyPageAddress.clear();
    // All three addresses are empty at this point, so one that is filled afterwards was written by
    // this call and not left over from the window's creation.
    Form->ApplyEdition(c.Title);
    // The negation turns "has text" into a bool to compare with the case. For "other", whose title
    // is empty, Addresses is false and all three strings must still be empty.
    EXPECT_EQ(!GlobalVars.HomePageAddress.isEmpty(), c.Addresses);
    EXPECT_EQ(!GlobalVars.SupportPageAddress.isEmpty(), c.Addresses);
    EXPECT_EQ(!GlobalVars.CompanyPageAddress.isEmpty(), c.Addresses);
}

// The standard title hides the tools (false, ivNever), while the pro title and the empty one show
// them (true, ivAlways). Only the empty title expects no addresses.
INSTANTIATE_TEST_SUITE_P(
    Titles,
    Editions,
    ::testing::Values(TEditionCase{"standard", u"Quillon"_s, false, ivNever, true},
                      TEditionCase{"pro", u"Quillon Pro"_s, true, ivAlways, true},
                      TEditionCase{"other", QString(), true, ivAlways, false}),
    [](const auto &Info) { return std::string(Info.param.Name); });

// ---- The first run ---------------------------------------------------------------------------

class TFullHdScreen : public IPlacementScreen
{
public:
    // Installs itself as the screen that placement code asks for its size and remembers the one
    // before. Installing and restoring nest, so two of these must go in the reverse order of their
    // making.
    TFullHdScreen() { FPrevious = SetPlacementScreen(this); }
    ~TFullHdScreen() override { SetPlacementScreen(FPrevious); }
    // A fixed size makes the expected positions independent of the machine's display. A centred
    // 990 by 450 window starts at (1920 - 990) / 2 = 465 and (1080 - 450) / 2 = 315.
    TSize ScreenSize() const override { return TSize{1920, 1080}; }

private:
    // Held only to be put back by the destructor; it is not owned here.
    IPlacementScreen *FPrevious = nullptr;
};

// Puts off creating the window so that a test can first install a screen or remove the settings
// file. Form stays null until the test calls Create.
class MainFormFirstRun : public MainFormTest
{
protected:
    MainFormFirstRun()
        : MainFormTest(TCreateLater{})
    {}
};

TEST_F(MainFormFirstRun, CentresTheWindowAndPutsBothListsLowerRightCornersAtItsOwn)
{
    // Must stand before Create, which places the window. As a local it goes at the end of the test
    // body, before the fixture's destructor frees the form.
    TFullHdScreen screen;
    // A missing settings file is what makes the next Create a first run. The fixture took its
    // snapshot earlier, so a file that existed is put back afterwards.
    QFile::remove(SettingsFileName());
    Create();
    const TRect bounds = Form->BoundsRect();
    EXPECT_EQ(bounds.Left, 465);
    EXPECT_EQ(bounds.Top, 315);
    EXPECT_EQ(bounds.Right - bounds.Left, 990);
    EXPECT_EQ(bounds.Bottom - bounds.Top, 450);
    // Left plus width is the list window's right edge, which must meet the main window's: 465 +
    // 990 = 1455. The bottom edges meet in the same way at 315 + 450 = 765.
    EXPECT_EQ(GlobalVars.RegionFormLeft + GlobalVars.RegionFormWidth, bounds.Right);
    EXPECT_EQ(GlobalVars.RegionFormTop + GlobalVars.RegionFormHeight, bounds.Bottom);
    EXPECT_EQ(GlobalVars.BookmarkFormLeft + GlobalVars.BookmarkFormWidth, bounds.Right);
    EXPECT_EQ(GlobalVars.BookmarkFormTop + GlobalVars.BookmarkFormHeight, bounds.Bottom);
    // The settings now exist: the next start is not a first run and keeps its own placement.
    EXPECT_TRUE(QFile::exists(SettingsFileName()));
}

TEST_F(MainFormFirstRun, ALaterStartWithoutAStoredPlacementIsCentredAndOneWithItKeepsIt)
{
    TFullHdScreen screen;
    QFile::remove(SettingsFileName());
    Create();
    // The first run ended before it stored the window's place (killed, or the power went).
    Form->Free();
    // Free leaves the pointer dangling. It is cleared so that the fixture's destructor does not
    // free the form a second time if the assertion below ends the test.
    Form = nullptr;
    // Shows that the coming start is not a first run, so the centring checked after it comes from
    // the missing placement and not from a missing file.
    ASSERT_TRUE(QFile::exists(SettingsFileName()));
    Create();
    EXPECT_EQ(Form->BoundsRect(), Bounds(465, 315, 990, 450));
    // These bounds differ from the centred ones in all four numbers, so a start that ignored the
    // stored placement could not pass by chance.
    Form->SetBounds(100, 50, 800, 600);
    // The test stores the placement itself, so the last step does not depend on what the window
    // writes while it is being freed.
    SaveFormPlacement(u"FormPos"_s, *Form, SettingsFileName());
    Form->Free();
    Form = nullptr;
    Create();
    EXPECT_EQ(Form->BoundsRect(), Bounds(100, 50, 800, 600));
}

// ---- After the window shows ------------------------------------------------------------------

enum class TArgument { None, Tone, Text, Missing };

// One way of starting: what is on the command line, whether the welcome window is switched on, and
// which of the two outcomes must follow. Opens and Welcomes are never both true in the table.
struct TStartCase
{
    const char *Name;
    TArgument Argument;
    bool ShowStartDialog;
    bool Opens;
    bool Welcomes;
};

// Uses the fixture's default constructor, so the window exists but has not been shown when the
// test body begins. That leaves time to set the arguments and the welcome setting.
class AfterShow
    : public MainFormTest
    , public ::testing::WithParamInterface<TStartCase>
{};

TEST_P(AfterShow, OpensAnAudioFileGivenAsTheArgument)
{
    const TStartCase &c = GetParam();
    // Both files are written for each case, and the switch decides which path is passed. 4410
    // frames at 44100 Hz make a tenth of a second of sound.
    const QString tone = apptest::WriteToneWav(Folder.filePath(u"tone.wav"_s), 44100, 2, 4410);
    const QString text = Folder.filePath(u"notes.txt"_s);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not audio");
    // Closing flushes the text to disk before the window can look at the file.
    file.close();
    switch (c.Argument) {
    case TArgument::None:
        Form->Arguments.clear();
        break;
    case TArgument::Tone:
        Form->Arguments = QStringList{tone};
        break;
    case TArgument::Text:
        Form->Arguments = QStringList{text};
        break;
    case TArgument::Missing:
        Form->Arguments = QStringList{Folder.filePath(u"gone.wav"_s)};
        break;
    }
    // Set after the window was created and before it is shown, so the value of this case is the
    // one in force when the window decides about the welcome.
    GlobalVars.ShowStartDialog = c.ShowStartDialog;
    // A welcome window that comes up is noted and closed from inside its modal loop.
    bool welcomed = false;
    // The handler below captures local variables by reference, so the previous one is kept and put
    // back before those locals go out of scope.
    const TNotifyEvent previous = Screen->OnActiveFormChange;
    Screen->OnActiveFormChange = [&](TObject *) {
        // The cast gives null for any other active form, and also when there is none, so only the
        // welcome window is noted and closed.
        if (auto *welcome = dynamic_cast<TWelcomeStartForm *>(Screen->ActiveForm())) {
            welcomed = true;
            welcome->SetModalResult(mrCancel);
        }
    };
    Form->Show();
    // The timer set off by showing the window runs on the fake clock, so the opening or the
    // welcome happens inside this call and the results can be checked straight after it.
    Clock.Advance(200);
    Screen->OnActiveFormChange = previous;
    EXPECT_EQ(welcomed, c.Welcomes) << "the welcome window";
    EXPECT_EQ(Form->DocumentOpen, c.Opens);
    // The timer fired once and is off.
    EXPECT_FALSE(Form->TimerAfterShow->Enabled());
}

// The two cases with an unusable file keep the welcome setting on and still expect no welcome: an
// argument that cannot be opened does not fall back to it. Only an empty command line with the
// setting on brings it up.
INSTANTIATE_TEST_SUITE_P(
    CommandLines,
    AfterShow,
    ::testing::Values(TStartCase{"audio_file", TArgument::Tone, true, true, false},
                      TStartCase{"unsupported_file", TArgument::Text, true, false, false},
                      TStartCase{"missing_file", TArgument::Missing, true, false, false},
                      TStartCase{"nothing_welcome_off", TArgument::None, false, false, false},
                      TStartCase{"nothing_welcome_on", TArgument::None, true, false, true}),
    [](const auto &Info) { return std::string(Info.param.Name); });

// ---- Dropped files ---------------------------------------------------------------------------

TEST_F(MainFormTest, ADropOpensOneAudioFileAndNothingElse)
{
    // Both files are real audio, so when they are dropped together the refusal can only come from
    // there being two of them.
    const QString first = apptest::WriteToneWav(Folder.filePath(u"a.wav"_s), 44100, 1, 441);
    const QString second = apptest::WriteToneWav(Folder.filePath(u"b.wav"_s), 44100, 1, 441);
    const QString text = Folder.filePath(u"notes.txt"_s);
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder whose name ends like an audio file, to show that the extension alone is not enough
    // for a drop to open something.
    QDir(Folder.path()).mkdir(u"songs.wav"_s);
    // The drop that succeeds has to come last. Once a document is open DocumentOpen stays true,
    // and a refused drop after it could no longer be told from an accepted one.
    const std::pair<QStringList, bool> drops[] = {
        {{first, second}, false},
        {{text}, false},
        {{Folder.filePath(u"songs.wav"_s)}, false},
        {{Folder.filePath(u"gone.wav"_s)}, false},
        {{second}, true},
    };
    for (const auto &[files, opens] : drops) {
        // Delivery must succeed for refused drops too. Otherwise a false DocumentOpen might only
        // mean that the window never received the files.
        ASSERT_TRUE(DeliverDroppedFiles(Form->Handle(), files, TPoint{20, 20}));
        EXPECT_EQ(Form->DocumentOpen, opens) << files.join(u' ').toStdString();
    }
    EXPECT_EQ(Form->DocumentFileName, second);
}

// ---- The waveform's mouse hook ---------------------------------------------------------------

TEST_F(MainFormTest, TheWaveformsMenuOpensOnReleaseAndDoubleClicksDoNotReachIt)
{
    OpenTone(44100);
    Form->Show();
    HWND editor = Form->AudioEditor->Handle();
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    // A short selection set beforehand gives the double click something to change: if it got
    // through, the selection would grow to the document's full length.
    position.SetSelectionStart(100);
    position.SetSelectionEnd(200);
    const TPoint middle{Form->AudioEditor->Width() / 2, Form->AudioEditor->Height() / 2};

    // Unswallowed, a double click would select the whole document.
    ASSERT_TRUE(SimulateMouse(editor, WM_LBUTTONDBLCLK, middle));
    SimulateMouse(editor, WM_LBUTTONUP, middle);
    EXPECT_NE(position.GetSelectionEnd() - position.GetSelectionStart(), position.GetLength());

    bool shown = false;
    Form->PopupMenu->OnPopup = [&shown](TObject *) { shown = true; };
    SimulateMouse(editor, WM_RBUTTONDOWN, middle);
    // Pressing the right button alone must not bring up the menu; it belongs to the release below.
    EXPECT_FALSE(shown);
    EXPECT_FALSE(Form->PopupMenu->IsShowing());
    // The menu runs its own loop until the posted Escape closes it.
    SimulateKeyPress(Form->Handle(), VK_ESCAPE, TInputDelivery::Post);
    // Returns only after the menu has closed, so the Escape has to be in the queue already. It is
    // posted and not sent, so that it waits there for the menu's own loop to take it.
    SimulateMouse(editor, WM_RBUTTONUP, middle);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Form->PopupMenu->IsShowing());
}

TEST_F(MainFormTest, TheApplicationsHintShowsInTheFifthPanelOfTheFirstStatusBar)
{
    Form->Show();
    AppForms().SetHint(u"Open an audio file"_s);
    // Panels are counted from 0, so the fifth has index 4.
    EXPECT_EQ(Form->qxStatusBar1->Panels()->GetItem(4)->Text(), u"Open an audio file"_s);
    AppForms().SetHint(QString());
    EXPECT_EQ(Form->qxStatusBar1->Panels()->GetItem(4)->Text(), QString());
}

// ---- The real start with a file --------------------------------------------------------------

TEST_F(MainFormTest, StartingWithAToneShowsItsCaptionPanelsAndWaveform)
{
    // 44100 frames at 44100 Hz last exactly one second, which is where the length and the view end
    // of 0:00:01.000 below come from.
    const QString tone = apptest::WriteToneWav(Folder.filePath(u"start.wav"_s), 44100, 2, 44100);
    Form->Arguments = QStringList{tone};
    // A fixed size keeps the picture examined below from depending on a placement stored earlier.
    Form->SetBounds(0, 0, 990, 450);
    Form->Show();
    Clock.Advance(200);
    ASSERT_TRUE(Form->DocumentOpen);

    // The caption is checked at both ends only: the full path in front and the program title set
    // by the fixture behind. What stands between the brackets is left open.
    EXPECT_TRUE(Form->Caption().startsWith(tone + u" - [ "_s)) << Form->Caption().toStdString();
    EXPECT_TRUE(Form->Caption().endsWith(u" ] - Quillon"_s));
    EXPECT_EQ(Form->qxStatusBar1->Panels()->GetItem(0)->Text(), u"Stereo"_s);
    EXPECT_EQ(Form->qxStatusBar1->Panels()->GetItem(1)->Text(), u"0:00:01.000"_s);
    EXPECT_EQ(Form->qxStatusBar1->Panels()->GetItem(2)->Text(), u"View Start: 0:00:00.000"_s);
    EXPECT_EQ(Form->qxStatusBar1->Panels()->GetItem(3)->Text(), u"View End: 0:00:01.000"_s);
    EXPECT_EQ(Form->qxStatusBar2->Panels()->GetItem(0)->Text(), u"Original"_s);
    EXPECT_TRUE(
        Form->qxStatusBar2->Panels()->GetItem(3)->Text().endsWith(u" Current: Stereo,44,100 Hz"_s));

    // The tone fills both channels' wave areas with the waveform's colour over the black
    // background.
    Form->AudioEditor->Repaint();
    const QImage image = framework_bridge::WindowBackBuffer(Form->AudioEditor->WindowHandle());
    ASSERT_FALSE(image.isNull());
    // qRgb sets the alpha byte to 0xFF. Both sides of the comparison are masked with 0xFFFFFF so
    // that alpha plays no part.
    const QRgb waveform = qRgb(0, 0, 0xC8);
    Integer wave = 0;
    Integer black = 0;
    // Looks at the middle half of the width over the full height, which leaves out whatever is
    // drawn near the left and right edges.
    for (Integer x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
        for (Integer y = 0; y < image.height(); ++y) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            wave += pixel == (waveform & 0xFFFFFF) ? 1 : 0;
            black += pixel == 0 ? 1 : 0;
        }
    }
    // The number of pixels in the scanned half. For an 800 by 300 picture the loop covers columns
    // 200 to 599, so the area is 400 * 300 = 120000 and more than 12000 pixels must have the
    // waveform's colour.
    const Integer area = (image.width() / 2) * image.height();
    EXPECT_GT(wave, area / 10) << "waveform pixels " << wave << " of " << area;
    EXPECT_GT(black, 0);
}

// ---- Pictures --------------------------------------------------------------------------------

TEST_F(MainFormTest, EveryCommandAndButtonHasAPicture)
{
    // The image lists hold the commands' pictures and the buttons' pictures together, so a name
    // added to either table without a picture makes the counts differ.
    const Integer pictures = Integer(CommandTable().size() + ButtonPictureNames().size());
    EXPECT_EQ(Form->SmallImages->Count(), pictures);
    EXPECT_EQ(Form->LargeImages->Count(), pictures);
    EXPECT_EQ(Form->LargeImages->Width(), 32);
    for (const TCommandInfo &command : CommandTable()) {
        EXPECT_EQ(Command(command.Name)->ImageIndex(), command.ImageIndex);
    }
    for (const char16_t *name : ButtonPictureNames()) {
        TqxBarItem *item = Form->BarItemNamed(name);
        ASSERT_NE(item, nullptr) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(item->ImageIndex(), ButtonPictureIndex(name));
    }
    // An unknown name gives -1 and not the index of some other button's picture.
    EXPECT_EQ(ButtonPictureIndex(u"qxBarButtonNoSuch"), -1);
}

// ---- The bar layout across a restart ---------------------------------------------------------

class BarLayoutRestart : public MainFormTest
{
protected:
    ~BarLayoutRestart() override
    {
        // The next tests start from the designed layout again.
        if (Form != nullptr) {
            // The form goes before the key is deleted, because freeing it stores the bar layout;
            // in the other order the changed layout would be written back. Form is then cleared,
            // as the base destructor frees it when it is not null.
            Form->Free();
            Form = nullptr;
        }
        TRegistry registry;
        registry.DeleteKey(QString::fromUtf16(BarLayoutRegistryPath));
    }

    // Ends the window and starts a new one in the same process. Pointers to toolbars, links or
    // controls taken before the call are dangling after it and must be fetched again through Form.
    void Restart()
    {
        Form->Free();
        Form = nullptr;
        Create();
        Form->Show();
    }
};

TEST_F(BarLayoutRestart, AMovedAndAFloatingToolbarComeBackWhereTheyWere)
{
    Form->Show();
    Form->EffectBar->SetRow(4);
    Form->EffectBar->SetDockedLeft(60);
    Form->TransportBar->SetFloatLeft(240);
    Form->TransportBar->SetFloatTop(180);
    // With dsNone the toolbar floats. Its floating position is set before this, while it is still
    // docked.
    Form->TransportBar->SetDockingStyle(dsNone);
    Restart();
    EXPECT_EQ(Form->TransportBar->GetDockingStyle(), dsNone);
    EXPECT_EQ(Form->TransportBar->FloatLeft(), 240);
    EXPECT_EQ(Form->TransportBar->FloatTop(), 180);
    EXPECT_EQ(Form->EffectBar->GetDockingStyle(), dsTop);
    EXPECT_EQ(Form->EffectBar->DockedLeft(), 60);
    // Only the order of the rows is checked, not the number 4 given above: Effect must still lie
    // below the File toolbar.
    EXPECT_GT(Form->EffectBar->GetRow(), Form->FileBar->GetRow());

    // Docked again, it stays docked at the next start.
    Form->TransportBar->SetDockingStyle(dsTop);
    Restart();
    EXPECT_EQ(Form->TransportBar->GetDockingStyle(), dsTop);
}

TEST_F(BarLayoutRestart, TheDesignedToolbarsAreWhereTheRowPutThemAgainAtTheNextStart)
{
    // The row packs the Effect toolbar after Transport, short of its designed offset: the place the
    // user saw is the one stored and shown again.
    Form->Show();
    const TqxBarControl *effect = Form->EffectBar->Control();
    ASSERT_NE(effect, nullptr);
    const TPoint seen{effect->Left(), effect->Top()};
    EXPECT_EQ(Form->EffectBar->DockedLeft(), seen.X);
    EXPECT_EQ(Form->EffectBar->DockedTop(), seen.Y);
    // Frees the main window with the other forms, so Form is only cleared here; calling Free on it
    // as well would destroy it twice.
    FreeApplicationForms();
    Form = nullptr;
    Create();
    Form->Show();
    // The old control went with the old window, so the pointer is fetched anew. Only the position
    // copied into seen outlives the restart.
    effect = Form->EffectBar->Control();
    ASSERT_NE(effect, nullptr);
    // The extra parentheses keep the macro from splitting the braced value into two arguments at
    // its comma.
    EXPECT_EQ((TPoint{effect->Left(), effect->Top()}), seen);
}

TEST_F(BarLayoutRestart, AToolbarDockedAtTheLeftAndARemovedButtonStaySoAfterTheProgramEnds)
{
    Form->Show();
    Form->EffectBar->DockTo(dsLeft, nullptr);
    TqxBarItemLinks *links = Form->EffectBar->ItemLinks();
    const Integer count = links->Count();
    // At least two buttons are needed, so that the toolbar still has one after the removal and the
    // loop at the end has something to check.
    ASSERT_GT(count, 1);
    // The name is taken before the link is freed, since the item can no longer be reached through
    // that link afterwards.
    const QString removed = links->Links(0)->Item()->Name();
    // As the Customize dialog takes a button off a toolbar.
    links->Links(0)->Free();
    // The program's end: the message loop is over and its windows are freed.
    FreeApplicationForms();
    Form = nullptr;
    Create();
    Form->Show();
    EXPECT_EQ(Form->EffectBar->GetDockingStyle(), dsLeft);
    links = Form->EffectBar->ItemLinks();
    EXPECT_EQ(links->Count(), count - 1);
    // The count alone would also fit if a different button had gone missing, so the names show
    // that it is the removed one that stayed away.
    for (Integer i = 0; i < links->Count(); ++i) {
        EXPECT_NE(links->Links(i)->Item()->Name(), removed);
    }
}

} // namespace

// ---- View choices kept for the next start ----------------------------------------------------

TEST_F(MainFormFirstRun, ViewChoicesAreWrittenAtOnceAndComeBackAtTheNextStart)
{
    Create();
    OpenTone(4410); // the view commands need a document
    // Runs the idle update by hand, so that the commands' enabled state follows the document just
    // opened before any of them is run.
    UpdateActionLists();
    // Each command writes its choice to the settings file when it runs, not at exit.
    const struct
    {
        const char16_t *Command;
        const char *Section;
        const char *Key;
        // The value as text, just as it stands in the file. For the switches "0" means off, so
        // those commands turn off something that was on.
        const char *Written;
    } choices[] = {
        {u"ActionSpectralMode", "WaveMode", "Mode", "2"},
        {u"ActionHorizontalFormatSample", "Horizontal", "Format", "1"},
        {u"ActionHorizontalFormatVisible", "Horizontal", "Visible", "0"},
        {u"ActionVerticalFormatNormalized", "Vertical", "Format", "2"},
        {u"ActionVerticalFormatVisiable", "Vertical", "Visible", "0"},
        {u"ActionBarOntheRight", "System", "CommandBarOnTheLeft", "0"},
        {u"ActionShowCommandBar", "System", "ShowCommandBar", "0"},
    };
    for (const auto &choice : choices) {
        Form->RunCommand(choice.Command);
        // Opened anew after each command, so it reads what is on disk at that moment and not
        // values kept from an earlier round.
        TMemIniFile ini(SettingsFileName());
        // The default matches none of the expected values, so a key that was never written fails
        // the check visibly.
        EXPECT_EQ(ini.ReadString(QString::fromLatin1(choice.Section),
                                 QString::fromLatin1(choice.Key),
                                 u"<missing>"_s),
                  QString::fromLatin1(choice.Written))
            << QString::fromUtf16(choice.Command).toStdString();
    }
    // The next start (the process ended without closing the window) shows them again.
    Form->Free();
    Form = nullptr;
    Create();
    for (const char16_t *checked : {u"ActionSpectralMode",
                                    u"ActionHorizontalFormatSample",
                                    u"ActionVerticalFormatNormalized",
                                    u"ActionBarOntheRight"}) {
        EXPECT_TRUE(Command(checked)->Checked()) << QString::fromUtf16(checked).toStdString();
    }
    // The counterparts of the choices above must be unchecked, and so must the three switches that
    // were turned off.
    for (const char16_t *unchecked : {u"ActionWaveformMode",
                                      u"ActionHorizontalFormatDecimcal",
                                      u"ActionHorizontalFormatVisible",
                                      u"ActionVerticalFormatDecibel",
                                      u"ActionVerticalFormatVisiable",
                                      u"ActionShowCommandBar",
                                      u"ActionBarOntheLeft"}) {
        EXPECT_FALSE(Command(unchecked)->Checked()) << QString::fromUtf16(unchecked).toStdString();
    }
    // The file and the editor count the view type differently: Mode 2 in the file is type 1 in the
    // editor, and Mode 1 is type 0. The ruler formats use the same number in both.
    EXPECT_EQ(Form->Editor().GetTypeView(), 1);
    EXPECT_FALSE(Form->Editor().GetScaleX().GetVisible());
    EXPECT_FALSE(Form->Editor().GetScaleY().GetVisible());
    EXPECT_FALSE(Form->qxNavBarQuick->Visible());
    // The side is kept even while the command bar is hidden, so the two settings are restored
    // independently of each other.
    EXPECT_EQ(Form->qxNavBarQuick->Align(), alRight);
}

// Follows each choice through three places: the running editor, the settings file and the window
// of the next start. The window made at the end of a round is also the one in which the next round
// runs its commands.
TEST_F(MainFormFirstRun, EachFormatModeAndPlacementCommandSetsTheEditorAndComesBackAtTheNextStart)
{
    // Tells the shown lambda which part of the window to read for a choice, so that one loop can
    // check view type, ruler formats and bar side alike.
    enum TShown { shTypeView, shHorizontalFormat, shVerticalFormat, shBarOnTheLeft };
    struct TChoice
    {
        const char16_t *Command;
        const char *Section;
        const char *Key;
        const char *Written;
        TShown Shown;
        Integer Value; // what the editor (or the command bar's side, 1 left) shows
    };
    // A start follows each round. The first round leaves the first run's choices and the later
    // ones come back to them, so that every value is read from the file by a start whose window
    // did not show it before.
    const std::vector<std::vector<TChoice>> rounds = {
        {
            {u"ActionSpectralMode", "WaveMode", "Mode", "2", shTypeView, 1},
            {u"ActionHorizontalFormatSample", "Horizontal", "Format", "1", shHorizontalFormat, 1},
            {u"ActionVerticalFormatSample", "Vertical", "Format", "1", shVerticalFormat, 1},
            {u"ActionBarOntheRight", "System", "CommandBarOnTheLeft", "0", shBarOnTheLeft, 0},
        },
        {
            {u"ActionWaveformMode", "WaveMode", "Mode", "1", shTypeView, 0},
            {u"ActionHorizontalFormatDecimcal", "Horizontal", "Format", "2", shHorizontalFormat, 2},
            {u"ActionVerticalFormatNormalized", "Vertical", "Format", "2", shVerticalFormat, 2},
            {u"ActionBarOntheLeft", "System", "CommandBarOnTheLeft", "1", shBarOnTheLeft, 1},
        },
        {
            {u"ActionVerticalFormatDecibel", "Vertical", "Format", "3", shVerticalFormat, 3},
        },
    };
    // The format the rulers are drawn in, as the editor keeps it.
    const auto rulerFormat = [](IAudioEditor2Scale &Scale) {
        // The cast to a reference throws std::bad_cast if the scale is not a TViewScale, which
        // fails the test instead of reading a wrong object.
        return dynamic_cast<TViewScale &>(Scale).Settings().Format();
    };
    const auto shown = [&](TShown What) -> Integer {
        switch (What) {
        case shTypeView:
            return Form->Editor().GetTypeView();
        case shHorizontalFormat:
            return rulerFormat(Form->Editor().GetScaleX());
        case shVerticalFormat:
            return rulerFormat(Form->Editor().GetScaleY());
        case shBarOnTheLeft:
            return Form->qxNavBarQuick->Align() == alLeft ? 1 : 0;
        }
        // Not reached for the four listed values. No choice expects -1, so a value added to TShown
        // but not to the switch would fail its comparison.
        return -1;
    };
    Create();
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Needed in each round, because the window from the previous start has no document yet.
        OpenTone(4410); // the view commands need a document
        UpdateActionLists();
        for (const TChoice &choice : rounds[round]) {
            const std::string name = QString::fromUtf16(choice.Command).toStdString();
            // Stops the test if the command did not run, since the checks after it would then only
            // see the state from before.
            ASSERT_TRUE(Form->RunCommand(choice.Command)) << name;
            EXPECT_TRUE(Command(choice.Command)->Checked()) << name;
            EXPECT_EQ(shown(choice.Shown), choice.Value) << name;
            TMemIniFile ini(SettingsFileName());
            EXPECT_EQ(ini.ReadString(QString::fromLatin1(choice.Section),
                                     QString::fromLatin1(choice.Key),
                                     u"<missing>"_s),
                      QString::fromLatin1(choice.Written))
                << name;
        }
        Form->Free();
        Form = nullptr;
        Create();
        // Checks only what this round changed. The last round sets just the vertical format, and
        // its 3 must replace the 2 stored by the round before.
        for (const TChoice &choice : rounds[round]) {
            const std::string name = QString::fromUtf16(choice.Command).toStdString();
            EXPECT_TRUE(Command(choice.Command)->Checked()) << name << " after the start";
            // No document has been opened in this new window, so the value shown comes from the
            // settings alone.
            EXPECT_EQ(shown(choice.Shown), choice.Value) << name << " after the start";
        }
    }
}
