// The busy cursor, shell routines, drives and help over a fake desktop.

#include "app/shared/busy_cursor.h"
#include "app/shared/drives.h"
#include "app/shared/html_help.h"
#include "app/shared/shell_routines.h"
#include "app/tests/fake_desktop.h"
#include "platform/fw/exception.h"
#include "platform/win/folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using TDriveKind = TAppDesktop::TDriveKind;

constexpr UInt64 GB = UInt64(1) << 30;

TEST(BusyCursor, NestsAndIgnoresAnUnmatchedEnd)
{
    TFakeDesktop desktop;
    ASSERT_EQ(WaitCount(), 0);

    EndWait(); // nothing to end: counter and cursor stay
    EXPECT_EQ(WaitCount(), 0);
    EXPECT_TRUE(desktop.CursorChanges.empty());

    BeginWait();
    BeginWait();
    EndWait();
    EXPECT_EQ(WaitCount(), 1);
    // The busy cursor is shown on every begin and is still up after the inner end.
    EXPECT_EQ(desktop.CursorChanges, (std::vector<bool>{true, true}));

    EndWait();
    EXPECT_EQ(WaitCount(), 0);
    EXPECT_EQ(desktop.CursorChanges, (std::vector<bool>{true, true, false}));
}

TEST(BusyCursor, GuardEndsOnAnException)
{
    TFakeDesktop desktop;
    try {
        TWaitCursor wait;
        EXPECT_EQ(WaitCount(), 1);
        throw Exception(QStringLiteral("failed"));
    } catch (const Exception &) {
    }
    EXPECT_EQ(WaitCount(), 0);
    EXPECT_EQ(desktop.CursorChanges, (std::vector<bool>{true, false}));
}

TEST(ShellRoutines, OpenRunsUnderTheBusyCursorAndIgnoresFailure)
{
    TFakeDesktop desktop;
    desktop.Opener = false;
    ShellOpen(QStringLiteral("https://example.invalid/support/"));
    EXPECT_EQ(desktop.Opened,
              std::vector<QString>{QStringLiteral("https://example.invalid/support/")});
    EXPECT_EQ(desktop.CursorChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(WaitCount(), 0);
}

TEST(ShellRoutines, FolderPickerChangesThePathOnlyWhenAFolderIsPicked)
{
    TFakeDesktop desktop;
    QString path = QStringLiteral("/music");
    EXPECT_FALSE(
        BrowseForFolder(nullptr, path, QStringLiteral("Please select a folder"), 65, QString()));
    EXPECT_EQ(path, QStringLiteral("/music"));
    EXPECT_EQ(desktop.PickerInitial, QStringLiteral("/music"));
    EXPECT_EQ(desktop.PickerTitle, QStringLiteral("Please select a folder"));
    EXPECT_EQ(desktop.PickerFlags, 65u);

    desktop.PickerAnswer = QStringLiteral("/music/exports");
    EXPECT_TRUE(
        BrowseForFolder(nullptr, path, QStringLiteral("Please select a folder"), 65, QString()));
    EXPECT_EQ(path, QStringLiteral("/music/exports"));
}

TEST(Drives, FreeSpaceInGigabytesOrMinusOne)
{
    TFakeDesktop desktop;
    desktop.Drives[u'C'] = {TDriveKind::Fixed, 3 * GB / 2};
    desktop.Drives[u'D'] = {TDriveKind::Fixed, std::nullopt};
    EXPECT_FLOAT_EQ(DriveFreeGB(u'C'), 1.5f);
    EXPECT_FLOAT_EQ(DriveFreeGB(u'c'), 1.5f);
    EXPECT_FLOAT_EQ(DriveFreeGB(u'D'), -1.0f);
    EXPECT_FLOAT_EQ(DriveFreeGB(u'Q'), -1.0f);
}

TEST(Drives, LargestFixedDrive)
{
    const struct
    {
        const char *Name;
        std::map<char16_t, TFakeDesktop::TDrive> Drives;
        char16_t Expected;
    } cases[] = {
        {"equal space: the first wins",
         {{u'C', {TDriveKind::Fixed, 10 * GB}}, {u'D', {TDriveKind::Fixed, 10 * GB}}},
         u'C'},
        {"the most space wins",
         {{u'C', {TDriveKind::Fixed, 2 * GB}}, {u'E', {TDriveKind::Fixed, 7 * GB}}},
         u'E'},
        {"only fixed drives count",
         {{u'C', {TDriveKind::Fixed, GB}},
          {u'D', {TDriveKind::CDRom, 50 * GB}},
          {u'F', {TDriveKind::Other, 90 * GB}}},
         u'C'},
        {"a drive that cannot be asked never wins",
         {{u'C', {TDriveKind::Fixed, std::nullopt}}, {u'D', {TDriveKind::Fixed, 0}}},
         u'D'},
        {"no fixed drive", {{u'D', {TDriveKind::CDRom, GB}}}, u'C'},
        {"no drive answers", {{u'E', {TDriveKind::Fixed, std::nullopt}}}, u'C'},
        {"a full drive before one with room",
         {{u'A', {TDriveKind::Fixed, 0}}, {u'Z', {TDriveKind::Fixed, 1}}},
         u'Z'},
    };
    for (const auto &c : cases) {
        TFakeDesktop desktop;
        desktop.Drives = c.Drives;
        EXPECT_EQ(LargestFixedDrive(), QChar(c.Expected)) << c.Name;
    }
}

TEST(Drives, CountsCdDrivesFromC)
{
    TFakeDesktop desktop;
    EXPECT_EQ(CountCDDrives(), 0);
    desktop.Drives = {{u'A', {TDriveKind::CDRom, 0}},
                      {u'C', {TDriveKind::Fixed, GB}},
                      {u'E', {TDriveKind::CDRom, 0}},
                      {u'Z', {TDriveKind::CDRom, 0}}};
    EXPECT_EQ(CountCDDrives(), 2);
}

TEST(HtmlHelp, TopicAddressNamesTheProgramsHelpAndTheTopicInLowerCase)
{
    const QString exe = ParamStr(0);
    const QString address = HelpTopicAddress(QStringLiteral("BookmarksandRegions"));
    EXPECT_TRUE(address.endsWith(QStringLiteral(".chm::/bookmarksandregions.htm")))
        << address.toStdString();
    EXPECT_TRUE(address.startsWith(QFileInfo(exe).absolutePath() + u'/')) << address.toStdString();
}

// One test walks the binding through its states, since the binding lasts for the process.
TEST(HtmlHelp, BindsOnceInstalledAndOpensTopicsInTheBrowser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString address = dir.path() + QStringLiteral("/quillon.chm::/effects.htm");
    TFakeDesktop desktop;

    // No help pages: the first message, and nothing is bound.
    try {
        ShowHtmlHelp(nullptr, address, HH_DISPLAY_TOPIC, 0);
        ADD_FAILURE() << "help without pages";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("HHCtrl.OCX not installed!\r HTMLHELP cannot displayed!"));
    }

    // Pages but nothing to show them with: the second message.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("help")));
    desktop.Opener = false;
    try {
        ShowHtmlHelp(nullptr, address, HH_DISPLAY_TOPIC, 0);
        ADD_FAILURE() << "help without a viewer";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Function HTMLHELP cannot loaded!"));
    }
    EXPECT_TRUE(desktop.Opened.empty());

    // Bound: a missing page gives 0, a present one is opened as a local page.
    desktop.Opener = true;
    EXPECT_EQ(ShowHtmlHelp(nullptr, address, HH_DISPLAY_TOPIC, 0), 0);
    EXPECT_TRUE(desktop.Opened.empty());
    QFile page(dir.path() + QStringLiteral("/help/effects.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    EXPECT_EQ(ShowHtmlHelp(nullptr, address, HH_DISPLAY_TOPIC, 0), 1);
    ASSERT_EQ(desktop.Opened.size(), 1u);
    EXPECT_EQ(QUrl(desktop.Opened[0]).toLocalFile(), page.fileName());

    // Other commands and topics that would leave the help folder open nothing.
    EXPECT_EQ(ShowHtmlHelp(nullptr, address, HH_INITIALIZE, 0), 0);
    EXPECT_EQ(
        ShowHtmlHelp(
            nullptr, dir.path() + QStringLiteral("/quillon.chm::/../x.htm"), HH_DISPLAY_TOPIC, 0),
        0);
    EXPECT_EQ(desktop.Opened.size(), 1u);

    // Once bound, it stays bound even when asked elsewhere.
    desktop.Opener = false;
    EXPECT_EQ(ShowHtmlHelp(nullptr, QStringLiteral("/nowhere/x.chm::/a.htm"), HH_DISPLAY_TOPIC, 0),
              0);
}

} // namespace
