// The settings file against faults of the disk and damage to the file: a write that fails
// leaves the previous file whole, and a damaged file gives the defaults and is replaced by a
// sound one on the next save, without an exception on the way in.

#include "platform/fw/exceptions.h"
#include "platform/fw/ini_files.h"
#include "program/settings/global_vars.h"
#include "program/settings/settings_problems.h"
#include "program/settings/settings_store.h"
#include "testing/support/write_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testing_support::TFileSizeLimit;
using testing_support::TReadOnlyFolder;

using testing_support::FileBytes;
using testing_support::WriteFileBytes;

namespace {

TGlobalVars Defaults(const QString &Folder)
{
    TGlobalVars vars;
    vars.UserDataFolder = Folder + u'/';
    SetDefaultSettings(vars, u"/home/someone/Music"_s);
    return vars;
}

class SettingsFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        File = Dir.path() + u"/system.dat"_s;
    }

    /// A settings file with DefAmplify 77, written the normal way; its bytes.
    QByteArray WriteOld()
    {
        TGlobalVars vars = Defaults(Dir.path());
        vars.DefAmplify = 77;
        SaveSettings(vars, File);
        return FileBytes(File);
    }

    /// Only the file itself: no temporary left beside it.
    QStringList FolderEntries() const
    {
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir Dir;
    QString File;
};

TEST_F(SettingsFaults, AWriteThatFailsMidwayLeavesThePreviousFileAndNoTemporary)
{
    const QByteArray old = WriteOld();
    ASSERT_GT(old.size(), 1000);
    TGlobalVars changed = Defaults(Dir.path());
    changed.DefAmplify = 150;
    {
        // The new file stops growing after its first 200 bytes, as on a disk that fills up.
        TFileSizeLimit full(200);
        EXPECT_THROW(SaveSettings(changed, File), Exception);
    }
    EXPECT_EQ(FileBytes(File), old);
    EXPECT_EQ(FolderEntries(), QStringList{u"system.dat"_s});
    TGlobalVars read = Defaults(Dir.path());
    EXPECT_TRUE(LoadSettings(read, File));
    EXPECT_EQ(read.DefAmplify, 77);
}

TEST_F(SettingsFaults, AReadOnlyFolderLeavesThePreviousFile)
{
    if (!testing_support::ReadOnlyFoldersHold()) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    const QByteArray old = WriteOld();
    TGlobalVars changed = Defaults(Dir.path());
    changed.DefAmplify = 150;
    {
        TReadOnlyFolder readOnly(Dir.path());
        EXPECT_THROW(SaveSettings(changed, File), Exception);
    }
    EXPECT_EQ(FileBytes(File), old);
}

TEST_F(SettingsFaults, ADamagedFileGivesTheDefaultsAndTheNextSaveReplacesIt)
{
    QByteArray longLine(1 << 20, 'x');
    const struct
    {
        const char *What;
        QByteArray Bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"binary with zero bytes",
         testing_support::RawBytes("\0\x01\xff[SYSTEM\0]\r\nDefAmplify\0=9\n\x80\x81")},
        {"not UTF-8",
         QByteArray("[SYSTEM]\r\nLastOpenDir=\xc3\x28\xa0\xa1\r\nDefAmplify=\xff\xfe\r\n")},
        {"cut off inside a key", QByteArray("[SYSTEM]\r\nShowStartDialog=0\r\nDefAmpl")},
        {"a megabyte on one line", "[SYSTEM]\r\nLastOpenDir=" + longLine},
        {"the key before any section", QByteArray("DefAmplify=9\r\n[SYSTEM]\r\n")},
        {"only equals signs", QByteArray("=\r\n==\r\n[]\r\n=[SYSTEM]\r\n")},
    };
    const TGlobalVars defaults = Defaults(Dir.path());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(WriteFileBytes(File, c.Bytes));
        TGlobalVars vars = Defaults(Dir.path());
        ASSERT_NO_THROW(LoadSettings(vars, File));
        EXPECT_EQ(vars.DefAmplify, defaults.DefAmplify);
        ASSERT_NO_THROW(SaveSettings(vars, File));
        // The file written over the damage reads back whole.
        TMemIniFile ini(File);
        EXPECT_EQ(ini.ReadInteger(u"SYSTEM"_s, u"DefAmplify"_s, -1), defaults.DefAmplify);
        EXPECT_EQ(ini.ReadString(u"SYSTEM"_s, u"LastOpenDir"_s, u"?"_s), vars.LastOpenDir);
    }
}

// A settings file that exists but cannot be read says which and why, instead of passing its
// defaults off as the user's settings; the record keeps what it had, and the file is never
// written over by what little is known. A folder in the file's place stops root too.
TEST_F(SettingsFaults, AFileThatCannotBeReadNamesItselfAndTheReasonAndIsLeftAsItIs)
{
    const struct
    {
        const char *What;
        bool NeedsPermissions;
        const char *Reason;
    } cases[] = {
        {"a folder in its place", false, "It is a folder."},
        {"no read permission", true, "Permission denied"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        if (c.NeedsPermissions && !testing_support::ReadOnlyFoldersHold()) {
            continue; // root reads a file without read permission regardless
        }
        QFile::remove(File);
        QDir(File).removeRecursively();
        QByteArray old;
        if (c.NeedsPermissions) {
            old = WriteOld();
            QFile::setPermissions(File, QFileDevice::Permissions());
        } else {
            ASSERT_TRUE(QDir().mkdir(File));
        }
        TGlobalVars vars = Defaults(Dir.path());
        vars.DefAmplify = 55;
        try {
            LoadSettings(vars, File);
            ADD_FAILURE() << "no exception";
        } catch (const EIniFileException &error) {
            EXPECT_TRUE(error.Message().contains(File)) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(QString::fromLatin1(c.Reason)))
                << error.Message().toStdString();
        }
        EXPECT_EQ(vars.DefAmplify, 55);
        EXPECT_THROW(SaveSettings(vars, File), Exception);
        if (c.NeedsPermissions) {
            QFile::setPermissions(File, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            EXPECT_EQ(FileBytes(File), old);
        } else {
            EXPECT_TRUE(QFileInfo(File).isDir());
        }
    }
}

// The settings folder in a place where no folder can be made: the reason is the system's, and
// every later problem, which only follows from it, stays out of the message.
TEST_F(SettingsFaults, ASettingsFolderThatCannotBeMadeIsTheOneProblemNamed)
{
    ASSERT_TRUE(WriteFileBytes(Dir.path() + u"/config"_s, "a file where a folder belongs"));
    const QString folder = Dir.path() + u"/config/Quillon/"_s;
    QString error;
    EXPECT_FALSE(ForceSettingsFolder(folder, error));
    EXPECT_EQ(error, u"Not a directory."_s);
    EXPECT_TRUE(ForceSettingsFolder(Dir.path() + u"/new/Quillon/"_s, error));
    EXPECT_TRUE(QFileInfo(Dir.path() + u"/new/Quillon"_s).isDir());

    TSettingsProblems problems;
    problems.Guard([] { throw EIniFileException(u"Unable to read a.dat. It is a folder."_s); });
    problems.Guard([] { throw EIniFileException(u"Unable to read a.dat. It is a folder."_s); });
    problems.NoteFolder(folder, error);
    problems.Guard([&] { SaveSettings(Defaults(Dir.path()), folder + u"system.dat"_s); });
    ASSERT_EQ(problems.Messages().size(), 2);
    EXPECT_EQ(problems.Messages()[1],
              u"The settings folder \"%1\" could not be created: Not a directory."_s.arg(
                  Dir.path() + u"/config/Quillon"_s));
    EXPECT_EQ(problems.Text(u"Heading"_s, u"After."_s),
              u"Heading\n\nUnable to read a.dat. It is a folder.\n\n"_s + problems.Messages()[1]
                  + u"\n\nAfter."_s);
}

} // namespace
