// The main window's start and close with settings files that cannot be read or written: the
// window is built whole on the defaults and says once what it could not read, and the close
// says once what it could not save and ends all the same.

#include "app/tests/main_form_fixture.h"
#include "effects/favorites/favorite_files.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/string_list.h"
#include "program/settings/global_vars.h"
#include "program/settings/settings_store.h"
#include "program/shared/file_names.h"
#include "program/shared/shell_folders.h"
#include "testing/support/write_faults.h"
#include "ui/bars/recent/recent_files_item.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/navbar/control/nav_bar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString PanelText(TqxStatusBar *Bar, Integer Index)
{
    return Bar->Panels()->GetItem(Index)->Text();
}

/// Folders in the places of the named settings files for its life (a fault that stops root
/// too); the files that were there are put aside and back.
class TFoldersInPlaceOf
{
public:
    explicit TFoldersInPlaceOf(const QStringList &Files)
        : FFiles(Files)
    {
        for (const QString &file : FFiles) {
            QFile::remove(file + u".aside"_s);
            QFile::rename(file, file + u".aside"_s);
            QDir().mkpath(file);
        }
    }
    ~TFoldersInPlaceOf()
    {
        for (const QString &file : FFiles) {
            QDir(file).removeRecursively();
            QFile::rename(file + u".aside"_s, file);
        }
    }
    TFoldersInPlaceOf(const TFoldersInPlaceOf &) = delete;
    TFoldersInPlaceOf &operator=(const TFoldersInPlaceOf &) = delete;

private:
    QStringList FFiles;
};

class SettingsFilesAtStart : public MainFormTest
{
protected:
    SettingsFilesAtStart()
        : MainFormTest(TCreateLater{})
    {}

    static QString UserFile(const QString &Name)
    {
        return AddBackslash(AddBackslash(GetShellFolder(u"AppData")) + u"Quillon"_s) + Name;
    }
};

TEST_F(SettingsFilesAtStart, UnreadableFilesGiveAWholeWindowOnDefaultsAndOneMessageNamingEach)
{
    const QStringList names{
        u"system.dat"_s, u"MRUList.dat"_s, u"Shortcut.dat"_s, u"Favorite.dat"_s};
    QStringList files;
    for (const QString &name : names) {
        files << UserFile(name);
    }
    std::optional<TFoldersInPlaceOf> folders(std::in_place, files);
    Create();

    ASSERT_EQ(Boxes.Calls().size(), 1u);
    const QString text = Boxes.Last().Text;
    for (const QString &file : files) {
        EXPECT_TRUE(text.contains(file)) << file.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_EQ(text.count(u"It is a folder."_s), files.size()) << text.toStdString();
    EXPECT_TRUE(Boxes.Last().Flags & MB_ICONWARNING);

    // Every step after the files ran: the panels' captions, the zoom buttons' pictures without
    // captions, the favourites pane's groups, the stored view choices' defaults.
    EXPECT_EQ(PanelText(Form->qxStatusBar1, 1), u"Length"_s);
    EXPECT_EQ(PanelText(Form->qxStatusBar2, 2), u"Select End"_s);
    EXPECT_TRUE(Form->ButtonZoomIn->Caption().isEmpty());
    EXPECT_TRUE(Form->ButtonZoomFull->Caption().isEmpty());
    ASSERT_GE(Form->qxNavBarF->Groups()->Count(), 2);
    EXPECT_EQ(Form->qxNavBarF->Groups()->Items(1)->Caption(), u"Edit Favorites"_s);
    EXPECT_TRUE(Form->Action(TCommandId::ShowCommandBar)->Checked());

    // The close cannot save the settings over the folder in their place: it says so once and
    // raises nothing, and writes nothing over what it could not read.
    TCloseAction action = caHide;
    EXPECT_NO_THROW(Form->FormClose(nullptr, action));
    ASSERT_EQ(Boxes.Calls().size(), 2u);
    EXPECT_TRUE(Boxes.Last().Text.contains(UserFile(u"system.dat"_s)))
        << Boxes.Last().Text.toStdString();
    for (const QString &file : files) {
        EXPECT_TRUE(QFileInfo(file).isDir()) << file.toStdString();
    }
    folders.reset();
}

TEST_F(SettingsFilesAtStart, AnUnreadableFileAloneIsNamedWithTheSystemsReason)
{
    if (!testing_support::ReadOnlyFoldersHold()) {
        GTEST_SKIP() << "root reads a file without read permission";
    }
    Create();
    Form->Free();
    Form = nullptr;
    const QString recent = UserFile(u"MRUList.dat"_s);
    ASSERT_TRUE(testing_support::WriteFileBytes(recent, "/music/a.wav\r\n"));
    QFile::setPermissions(recent, QFileDevice::Permissions());
    Create();
    QFile::setPermissions(recent, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_TRUE(Boxes.Last().Text.contains(recent));
    EXPECT_TRUE(Boxes.Last().Text.contains(u"Permission denied"_s));
    EXPECT_EQ(PanelText(Form->qxStatusBar1, 1), u"Length"_s);
    QFile::remove(recent);
}

TEST_F(SettingsFilesAtStart, TheRecentFilesReachTheFileMenuAndTheCloseWritesThemBack)
{
    Create();
    Form->Free();
    Form = nullptr;
    const QString recent = UserFile(u"MRUList.dat"_s);
    ASSERT_TRUE(testing_support::WriteFileBytes(recent, "/music/a.wav\r\n/music/b.wav\r\n"));
    Create();
    ASSERT_TRUE(Boxes.Calls().empty());
    TStrings *items = Form->qxBarMRUFiles->Items();
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Strings(0), u"/music/a.wav"_s);
    EXPECT_EQ(items->Strings(1), u"/music/b.wav"_s);

    QFile::remove(recent);
    TCloseAction action = caHide;
    Form->FormClose(nullptr, action);
    const QStringList written = QString::fromUtf8(testing_support::FileBytes(recent))
                                    .split(QRegularExpression(u"\r?\n"_s), Qt::SkipEmptyParts);
    EXPECT_EQ(written, (QStringList{u"/music/a.wav"_s, u"/music/b.wav"_s}));
    QFile::remove(recent);
}

// Settings that can be read but not written (here the disk takes no file larger than a few
// bytes): the close tries every file, the toolbars' layout too, says once that the settings
// could not be saved, and does not raise, so the window's close goes on and the program ends.
// The old file stays whole.
TEST_F(SettingsFilesAtStart, ACloseThatCannotSaveTheSettingsSaysSoOnceAndGoesOn)
{
    Create();
    ASSERT_TRUE(Boxes.Calls().empty());
    const QByteArray old = testing_support::FileBytes(SettingsFileName());
    ASSERT_GT(old.size(), 100);
    GlobalVars.DefAmplify = GlobalVars.DefAmplify + 1;
    {
        testing_support::TFileSizeLimit full(16);
        TCloseAction action = caHide;
        EXPECT_NO_THROW(Form->FormClose(nullptr, action));
        // The window's destruction that follows the close shows nothing more: the toolbars'
        // layout, which it saves, was named in the close's message.
        Form->Free();
        Form = nullptr;
    }
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    const QString text = Boxes.Last().Text;
    EXPECT_TRUE(text.contains(u"registry"_s)) << text.toStdString();
    EXPECT_TRUE(text.startsWith(u"The settings could not be saved"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(SettingsFileName())) << text.toStdString();
    EXPECT_TRUE(text.contains(u"File too large"_s)) << text.toStdString();
    EXPECT_EQ(testing_support::FileBytes(SettingsFileName()), old);
}

} // namespace
