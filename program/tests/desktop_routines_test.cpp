// The busy cursor, shell routines, drives and help over the platform's test services.

#include "platform/fw/base_exception.h"
#include "platform/win/folders.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/shell/drive_table.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/drives.h"
#include "program/shared/html_help.h"
#include "program/shared/screen_services.h"
#include "program/shared/shell_folders.h"
#include "program/shared/shell_routines.h"
#include "testing/support/fake_drive_table.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/recording_shell.h"
#include "testing/support/scripted_file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using testing_support::TFakeDriveTable;
using testing_support::TRecordingShellOpener;
using testing_support::TScriptedFileDialogService;

namespace {

// The cast comes before the shift, so products such as 90 * GB are computed in 64 bits.
constexpr UInt64 GB = UInt64(1) << 30;

// Stands in for the program's screen and keeps the cursors it is asked to show, in order, so that
// tests can check when the busy cursor goes up and comes down.
class TRecordingScreen : public TAppScreen
{
public:
    void SetCursor(TCursor Cursor) override { Cursors.push_back(Cursor); }

    std::vector<TCursor> Cursors;

private:
    // Declared after Cursors on purpose: members are built in order and destroyed in reverse, so
    // the list exists for as long as this screen is installed.
    TServiceScope<TAppScreen> FInstalled{&SetAppScreen, *this};
};

TEST(BusyCursor, NestsAndIgnoresAnUnmatchedEnd)
{
    TRecordingScreen screen;
    // The counter is shared by the whole process, so the test first makes sure that no wait is
    // open.
    ASSERT_EQ(WaitCount(), 0);

    EndWait(); // nothing to end: counter and cursor stay
    EXPECT_EQ(WaitCount(), 0);
    EXPECT_TRUE(screen.Cursors.empty());

    BeginWait();
    BeginWait();
    EndWait();
    EXPECT_EQ(WaitCount(), 1);
    // The hourglass is set on every begin and is still up after the inner end.
    EXPECT_EQ(screen.Cursors, (std::vector<TCursor>{crHourGlass, crHourGlass}));

    // Only the end that brings the counter back to 0 restores the default cursor.
    EndWait();
    EXPECT_EQ(WaitCount(), 0);
    EXPECT_EQ(screen.Cursors, (std::vector<TCursor>{crHourGlass, crHourGlass, crDefault}));
}

TEST(BusyCursor, GuardEndsOnAnException)
{
    TRecordingScreen screen;
    try {
        // The guard is destroyed while the exception leaves the block, so the wait has already
        // ended when the handler is entered.
        TWaitCursor wait;
        EXPECT_EQ(WaitCount(), 1);
        throw Exception(u"failed"_s);
    } catch (const Exception &) {
    }
    EXPECT_EQ(WaitCount(), 0);
    EXPECT_EQ(screen.Cursors, (std::vector<TCursor>{crHourGlass, crDefault}));
}

TEST(ShellRoutines, OpenRunsUnderTheBusyCursorAndIgnoresFailure)
{
    TRecordingScreen screen;
    TRecordingShellOpener opener;
    // The opener refuses the page. ShellOpen returns nothing, so the test can only check that the
    // request was made and that the cursor came down again.
    opener.SetResult(false);
    ShellOpen(u"https://example.invalid/support/"_s);
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(opener.Opened().size(), 1u);
    EXPECT_EQ(opener.Opened()[0], QUrl(u"https://example.invalid/support/"_s));
    EXPECT_EQ(screen.Cursors, (std::vector<TCursor>{crHourGlass, crDefault}));
    EXPECT_EQ(WaitCount(), 0);
}

TEST(ShellRoutines, FolderPickerChangesThePathOnlyWhenAFolderIsPicked)
{
    TScriptedFileDialogService dialogs;
    QString path = u"/music"_s;
    dialogs.Cancel();
    // The 65 fills the flags parameter, which BrowseForFolder leaves unused.
    EXPECT_FALSE(BrowseForFolder(nullptr, path, u"Please select a folder"_s, 65, QString()));
    EXPECT_EQ(path, u"/music"_s);
    // A reference to the recorded request, so it is checked before the next dialog is run.
    const TFileDialogRequest &asked = dialogs.Last();
    EXPECT_EQ(asked.Kind, TFileDialogKind::Folder);
    EXPECT_EQ(asked.InitialDir, u"/music"_s);
    EXPECT_EQ(asked.Title, u"Please select a folder"_s);
    EXPECT_TRUE(asked.Root.isEmpty());

    dialogs.Choose(u"/music/exports"_s);
    EXPECT_TRUE(BrowseForFolder(nullptr, path, u"Choose"_s, 65, u"/music"_s));
    EXPECT_EQ(path, u"/music/exports"_s);
    EXPECT_EQ(dialogs.Last().Root, u"/music"_s);
}

// One row of a test's drive table, which Fill turns into an entry of the fake table.
struct TDrive
{
    char Letter;
    UINT Type;
    std::optional<UInt64> Free; // none: the drive cannot be measured
};

/// A drive table holding these drives; a drive that cannot be measured reports no medium.
void Fill(TFakeDriveTable &Table, std::initializer_list<TDrive> Drives)
{
    for (const TDrive &drive : Drives) {
        // Tests whether a value is there, not whether it is non-zero: a full drive with 0 bytes
        // free still counts as measured.
        if (drive.Free) {
            // Drive 'C' gets the folder "/mnt/c".
            Table.AddDrive(drive.Letter,
                           drive.Type,
                           u"/mnt/"_s + QChar::fromLatin1(drive.Letter).toLower(),
                           *drive.Free);
        } else {
            TDriveInfo info;
            info.Letter = drive.Letter;
            info.Type = drive.Type;
            info.MediaPresent = false;
            Table.AddDrive(info);
        }
    }
}

TEST(Drives, FreeSpaceInGigabytesOrMinusOne)
{
    TFakeDriveTable table;
    // Multiplied before it is divided, so the integer arithmetic keeps the half: 1.5 GB.
    Fill(table, {{'C', DRIVE_FIXED, 3 * GB / 2}, {'D', DRIVE_CDROM, std::nullopt}});
    EXPECT_FLOAT_EQ(DriveFreeGB(u'C'), 1.5f);
    EXPECT_FLOAT_EQ(DriveFreeGB(u'c'), 1.5f);
    EXPECT_FLOAT_EQ(DriveFreeGB(u'D'), -1.0f);
    // A letter that is not in the table answers like a drive that cannot be measured.
    EXPECT_FLOAT_EQ(DriveFreeGB(u'Q'), -1.0f);
}

// Runs the choice over small drive tables. 'C' is expected both when it wins and when no fixed
// drive can be measured, so the rows for a real choice also use other letters.
TEST(Drives, LargestFixedDrive)
{
    const struct
    {
        const char *Name;
        // The elements live as long as the array of cases, because each list is initialized in
        // place from its braces.
        std::initializer_list<TDrive> Drives;
        char16_t Expected;
    } cases[] = {
        {"equal space: the first wins",
         {{'C', DRIVE_FIXED, 10 * GB}, {'D', DRIVE_FIXED, 10 * GB}},
         u'C'},
        {"the most space wins", {{'C', DRIVE_FIXED, 2 * GB}, {'E', DRIVE_FIXED, 7 * GB}}, u'E'},
        {"only fixed drives count",
         {{'C', DRIVE_FIXED, GB}, {'D', DRIVE_CDROM, 50 * GB}, {'F', DRIVE_REMOTE, 90 * GB}},
         u'C'},
        {"a drive that cannot be asked never wins",
         {{'C', DRIVE_FIXED, std::nullopt}, {'D', DRIVE_FIXED, 0}},
         u'D'},
        {"no fixed drive", {{'D', DRIVE_CDROM, GB}}, u'C'},
        {"no fixed drive answers", {{'E', DRIVE_FIXED, std::nullopt}}, u'C'},
        {"a full drive before one with room", {{'A', DRIVE_FIXED, 0}, {'Z', DRIVE_FIXED, 1}}, u'Z'},
    };
    for (const auto &c : cases) {
        // A new table for each row, so that drives of one case do not take part in the next.
        TFakeDriveTable table;
        Fill(table, c.Drives);
        EXPECT_EQ(LargestFixedDrive(), QChar(c.Expected)) << c.Name;
    }
}

TEST(Drives, CountsCdDrivesFromC)
{
    TFakeDriveTable table;
    EXPECT_EQ(CountCDDrives(), 0);
    // 'A' is a CD drive but lies before 'C', and 'C' is a fixed drive, which leaves 'E' and 'Z'.
    // Whether a medium is present makes no difference.
    Fill(table,
         {{'A', DRIVE_CDROM, std::nullopt},
          {'C', DRIVE_FIXED, GB},
          {'E', DRIVE_CDROM, std::nullopt},
          {'Z', DRIVE_CDROM, GB}});
    EXPECT_EQ(CountCDDrives(), 2);
}

TEST(ShellFolders, NamesOfTheSettingsAndTheirFallback)
{
    // Compared with the variables of the test run's own environment, which must therefore be set.
    // cleanPath drops a trailing slash, which the result does not have either.
    EXPECT_EQ(GetShellFolder(u"AppData"), QDir::cleanPath(qEnvironmentVariable("XDG_CONFIG_HOME")));
    EXPECT_EQ(GetShellFolder(u"My Music"), QDir::cleanPath(qEnvironmentVariable("XDG_MUSIC_DIR")));
    // An unknown name and an empty one both lead to the home folder.
    EXPECT_EQ(GetShellFolder(u"No Such Folder"), QDir::cleanPath(QDir::homePath()));
    EXPECT_EQ(GetShellFolder(u""), QDir::cleanPath(QDir::homePath()));
}

TEST(ShellFolders, TheSystemFolderHoldsTheSystemsCLibrary)
{
    const QString folder = GetSystemFolder();
    EXPECT_LE(folder.size(), 255);
    EXPECT_FALSE(folder.endsWith(u'/')) << folder.toStdString();
    // The pattern also matches names with a version after ".so", and finding one shows that the
    // folder is really the one with the shared libraries.
    EXPECT_FALSE(QDir(folder).entryList({u"libc.so*"_s}, QDir::Files).isEmpty())
        << folder.toStdString();
}

TEST(HtmlHelp, TopicAddressNamesTheProgramsHelpAndTheTopicInLowerCase)
{
    const QString address = HelpTopicAddress(u"BookmarksandRegions"_s);
    // Only the end is compared in full, since the path in front depends on where the test program
    // lies.
    EXPECT_TRUE(address.endsWith(u".chm::/bookmarksandregions.htm"_s)) << address.toStdString();
    EXPECT_TRUE(address.startsWith(ExeDir())) << address.toStdString();
}

// One test walks the binding through its states, since the binding lasts for the process.
TEST(HtmlHelp, BindsOnceInstalledAndOpensTopicsInTheBrowser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString helpFolder = dir.filePath(u"help"_s);
    // The folder is named but not yet made, so the help counts as not installed.
    SetHelpFolder(helpFolder);
    TRecordingShellOpener opener;
    const QString address = HelpTopicAddress(u"Effects"_s);

    // No help pages: the message, and nothing is bound.
    try {
        ShowHtmlHelp(nullptr, address, HH_DISPLAY_TOPIC, 0);
        // Reached only when the call did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "help without pages";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"HHCtrl.OCX not installed!\r HTMLHELP cannot displayed!"_s);
    }

    // Installed: a missing page gives 0 and says which page is missing; a present one is opened
    // as a local page, and when nothing opens it the user is told to open it himself. Every
    // caller gets these messages, not only those that go through ShowHelpPage.
    testing_support::TRecordingMessageBoxService boxes;
    // An empty folder is enough to get past the installed check; the pages themselves are looked
    // for later.
    ASSERT_TRUE(QDir().mkpath(helpFolder));

    // Installed, but without the entry point: the second message, and again nothing is bound.
    const THtmlHelpResolver own
        = SetHtmlHelpResolver([](const char *) -> THtmlHelpProc { return nullptr; });
    try {
        ShowHtmlHelp(nullptr, address, HH_DISPLAY_TOPIC, 0);
        ADD_FAILURE() << "help without its entry point";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), u"Function HTMLHELP cannot loaded!"_s);
    }
    // Failures to bind are thrown and show no message box.
    EXPECT_TRUE(boxes.Calls().empty());
    // The resolver must be back before the next request, which is the one that binds.
    SetHtmlHelpResolver(own);

    // Binds the help for the rest of the process. The folder is still empty, so the answer is 0,
    // nothing is opened and the first message box appears.
    EXPECT_EQ(ShowHtmlHelp(nullptr, address, HH_DISPLAY_TOPIC, 0), 0);
    EXPECT_TRUE(opener.Opened().empty());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_TRUE(boxes.Last().Text.startsWith(u"The help page "_s))
        << boxes.Last().Text.toStdString();
    EXPECT_TRUE(boxes.Last().Text.contains(u"effects.htm"_s)) << boxes.Last().Text.toStdString();
    // An empty file will do, because only its presence matters here.
    QFile page(helpFolder + u"/effects.htm"_s);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    EXPECT_EQ(ShowHtmlHelp(nullptr, address, HH_DISPLAY_TOPIC, 0), 1);
    ASSERT_EQ(opener.Opened().size(), 1u);
    // Compared as file infos, so that two spellings of one path count as equal.
    EXPECT_EQ(QFileInfo(opener.Opened()[0].toLocalFile()), QFileInfo(page.fileName()));
    // Still the one box from the missing page: a page that opens adds none.
    EXPECT_EQ(boxes.Calls().size(), 1u);
    // The page is there but the opener refuses it, which gives the same answer 0 as a missing page
    // but the other message.
    opener.SetResult(false);
    EXPECT_EQ(ShowHtmlHelp(nullptr, address, HH_DISPLAY_TOPIC, 0), 0);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_TRUE(boxes.Last().Text.startsWith(u"No web browser could be started"_s));
    EXPECT_TRUE(boxes.Last().Text.endsWith(QDir::toNativeSeparators(page.fileName())))
        << boxes.Last().Text.toStdString();
    opener.SetResult(true);

    // Once bound, a request after the pages went away reports a missing page, not an error.
    ASSERT_TRUE(QDir(helpFolder).removeRecursively());
    // The entry point is already kept, so ShowHtmlHelp skips the installed check that threw at the
    // start of this test and reports the page instead.
    EXPECT_EQ(ShowHtmlHelp(nullptr, address, HH_DISPLAY_TOPIC, 0), 0);
    EXPECT_EQ(boxes.Calls().size(), 3u);
    // Clears the folder set above, since the setting would outlast this test and its temporary
    // directory.
    SetHelpFolder(QString());
}

} // namespace
