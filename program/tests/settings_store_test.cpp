// The settings record, its key table and the settings file.

#include "program/settings/settings_store.h"

#include "platform/fw/ini_files.h"
#include "platform/fw/string_list.h"
#include "program/settings/global_vars.h"
#include "program/settings/settings_keys.h"
#include "program/shared/edition.h"
#include "program/shared/shell_folders.h"
#include "testing/support/test_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Checks the table of persisted settings, the defaults, and the way both travel through the
// settings file. The helpers visit each key's member pointer, so one loop can print or change
// fields of different types. Most file tests take a fresh file under a title of their own, start
// from the defaults, load or save, and then look at the file through TMemIniFile or at the loaded
// record. Tests that set the program title empty it again, because it is shared by the whole
// process.
const QString MyMusic = u"/home/someone/Music"_s;

QString AppData()
{
    return GetShellFolder(u"AppData");
}

/// A settings file of its own for each test, in a fresh title folder.
QString FreshSettingsFile(const QString &Title)
{
    // Clears what an earlier run left, so that the first load finds no file. The call below makes
    // the title's folder again.
    QDir(AppData() + u'/' + Title).removeRecursively();
    return SettingsFileName(Title);
}

void WriteText(const QString &Path, const QByteArray &Text)
{
    QFile file(Path);
    // A failed ASSERT leaves just this helper: the test is marked as failed but goes on in its
    // caller.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Text);
}

QStringList SectionKeys(const QString &File, const QString &Section)
{
    TMemIniFile ini(File);
    TStringList keys;
    // The keys come in the order they have in the file, which the tests on key order depend on.
    ini.ReadSection(Section, &keys);
    QStringList out;
    for (Integer i = 0; i < keys.Count(); ++i) {
        out << keys[i];
    }
    return out;
}

TGlobalVars Defaults(const QString &UserDataFolder = u"/home/someone/.config/Quillon/"_s)
{
    TGlobalVars vars;
    // Must be set before the defaults are assigned, because the default of OP_WorkingFolder is
    // taken from it.
    vars.UserDataFolder = UserDataFolder;
    SetDefaultSettings(vars, MyMusic);
    return vars;
}

/// The field's value as the file writes it.
QString FieldText(const TGlobalVars &Vars, const TSettingKey &Key)
{
    // Key.Field is a variant of pointers to members. The visit picks the one the key holds, and
    // the branch for its type is chosen at compile time.
    return std::visit(
        [&](auto Field) -> QString {
            const auto &value = Vars.*Field;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>) {
                return value;
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? u"1"_s : u"0"_s;
            } else {
                // A Byte is printed as a number too, not as a character.
                return QString::number(value);
            }
        },
        Key.Field);
}

/// Every persisted field changed from its default in a way its type can hold.
void ChangeEveryField(TGlobalVars &Vars)
{
    // Counts the keys from 1 and goes into each new value, so that neighbouring fields get
    // different values and a mix-up between them shows.
    Integer n = 0;
    for (const TSettingKey &key : SystemSettingKeys()) {
        ++n;
        std::visit(
            [&](auto Field) {
                auto &value = Vars.*Field;
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, QString>) {
                    // Blanks and quotes at the ends must survive the file too.
                    value = u" \"/changed/folder %1\" "_s.arg(n);
                } else if constexpr (std::is_same_v<T, bool>) {
                    value = !value;
                } else if constexpr (std::is_same_v<T, Byte>) {
                    // Wraps within 8 bits. With n from 1 to 122 the amount added is 101 to 222,
                    // never a multiple of 256, so the result cannot equal the default.
                    value = static_cast<Byte>(value + 100 + n);
                } else {
                    // A default of 25 at n = 47 becomes 75 - 7 - 47 = 21. The value would stay the
                    // same only where twice the default equals 7 + n; the round-trip test reports
                    // such a field.
                    value = value * 3 - 7 - n;
                }
            },
            key.Field);
    }
}

TEST(SettingsKeys, TableHoldsTheSectionInFileOrder)
{
    const auto keys = SystemSettingKeys();
    ASSERT_EQ(keys.size(), 122u);
    EXPECT_EQ(QString::fromUtf16(keys.front().Key), u"LastOpenDir"_s);
    // Two pairs of neighbours inside the table, together with its ends and its size, show a key
    // that was inserted, dropped or moved.
    EXPECT_EQ(QString::fromUtf16(keys[45].Key), u"InsertSilenceTime"_s);
    EXPECT_EQ(QString::fromUtf16(keys[46].Key), u"DefAmplify"_s);
    EXPECT_EQ(QString::fromUtf16(keys[97].Key), u"DefChorusSweepPhase"_s);
    EXPECT_EQ(QString::fromUtf16(keys[98].Key), u"OutputWAVType"_s);
    EXPECT_EQ(QString::fromUtf16(keys.back().Key), u"OutputWMAPresets"_s);

    // Each comparison adds 0 or 1. The three counts leave 122 - 19 - 20 - 4 = 79 keys of other
    // types.
    Integer bytes = 0, bools = 0, strings = 0;
    for (const TSettingKey &key : keys) {
        bytes += key.Type() == TSettingType::stByte;
        bools += key.Type() == TSettingType::stBoolean;
        strings += key.Type() == TSettingType::stString;
    }
    EXPECT_EQ(bytes, 19);
    EXPECT_EQ(bools, 20);
    EXPECT_EQ(strings, 4);
}

TEST(SettingsFile, AFirstStartWritesTheKeysTypesAndDefaultsUsersRelyOn)
{
    // The transcription lists each key with its type and default; the program's own key table
    // plays no part in what is expected.
    QFile table(testing_support::TestDataDir() + u"/system_settings.txt"_s);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text))
        << table.fileName().toStdString();
    struct TExpected
    {
        QString Key, Type, Default;
    };
    std::vector<TExpected> expected;
    for (const QString &line : QString::fromUtf8(table.readAll()).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const QStringList parts = line.split(u' ');
        // Key, type and default are parted by single blanks, so a default in this list cannot
        // contain a blank itself.
        ASSERT_EQ(parts.size(), 3) << line.toStdString();
        expected.push_back({parts[0], parts[1], parts[2]});
    }
    ASSERT_EQ(expected.size(), 122u);

    const QString userFolder = u"/home/someone/.config/Quillon/"_s;
    const QString file = FreshSettingsFile(u"Transcribed"_s);
    TGlobalVars vars = Defaults(userFolder);
    // False means that there was no file to read; the same call has then written one with the
    // defaults, which the checks below read.
    EXPECT_FALSE(LoadSettings(vars, file));
    QStringList keys;
    for (const TExpected &row : expected) {
        keys << row.Key;
    }
    EXPECT_EQ(SectionKeys(file, u"SYSTEM"_s), keys) << "every key, in this order";

    TMemIniFile ini(file);
    for (const TExpected &row : expected) {
        QString value = row.Default;
        // The folders depend on the user, so the list holds placeholders for them. They are filled
        // with the same paths that the defaults were built from.
        value.replace(u"<MyMusic>"_s, MyMusic).replace(u"<UserDataFolder>"_s, userFolder);
        if (row.Type == u"Boolean"_s) {
            // The list spells Booleans as words, while the file holds 1 or 0.
            value = value == u"true"_s ? u"1"_s : u"0"_s;
        }
        EXPECT_EQ(ini.ReadString(u"SYSTEM"_s, row.Key, u"<missing>"_s), value)
            << row.Key.toStdString();
    }

    // The types: what a value out of the type's range turns into when it is read back.
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    QString written = QString::fromUtf8(text.readAll());
    text.close();
    for (const TExpected &row : expected) {
        // Tied to the start of a line and to the equals sign, so a key whose name is part of a
        // longer one does not change the other's line.
        const QRegularExpression line(u"(?m)^"_s + QRegularExpression::escape(row.Key) + u"=.*$"_s);
        // 300 is chosen because it does not fit in a Byte but fits in a wider number, so reading
        // it back tells the two apart.
        const QString odd = row.Type == u"string"_s    ? u"/odd folder"_s
                            : row.Type == u"Boolean"_s ? u"1"_s
                                                       : u"300"_s;
        written.replace(line, row.Key + u'=' + odd);
    }
    WriteText(file, written.toUtf8());
    TGlobalVars read = Defaults(userFolder);
    EXPECT_TRUE(LoadSettings(read, file));
    for (const TSettingKey &key : SystemSettingKeys()) {
        const QString name = QString::fromUtf16(key.Key);
        const auto row = std::find_if(
            expected.begin(), expected.end(), [&](const TExpected &R) { return R.Key == name; });
        // The row is used below, so a key that the list lacks has to stop the test here.
        ASSERT_NE(row, expected.end()) << name.toStdString();
        // The expected value follows the type in the list, not the type in the program. A field
        // declared with the wrong width gives 44 instead of 300, or the reverse: 300 - 256 = 44.
        const QString want = row->Type == u"string"_s    ? u"/odd folder"_s
                             : row->Type == u"Boolean"_s ? u"1"_s
                             : row->Type == u"Byte"_s    ? u"44"_s // 300 cut to its low 8 bits
                                                         : u"300"_s;
        EXPECT_EQ(FieldText(read, key), want)
            << name.toStdString() << " is " << row->Type.toStdString();
    }
}

TEST(SettingsDefaults, AssignsTableRunAndTimerDefaults)
{
    const TGlobalVars vars = Defaults(u"/data/Quillon/"_s);
    EXPECT_EQ(vars.LastOpenDir, MyMusic);
    EXPECT_EQ(vars.ExportFolder, MyMusic);
    EXPECT_EQ(vars.BatchFileSaveFolderpath, MyMusic);
    EXPECT_EQ(vars.OP_WorkingFolder, u"/data/Quillon/"_s);
    EXPECT_TRUE(vars.ShowStartDialog);
    EXPECT_FALSE(vars.ShowStatusBar);
    EXPECT_EQ(vars.OP_DefSample, 44100);
    EXPECT_EQ(vars.AccuAttackLevel, -45);
    EXPECT_EQ(vars.BookmarkFormTop, 200);
    EXPECT_EQ(vars.PreviewOperationTypes, -1);
    EXPECT_EQ(vars.DefNewFileSampleRate, 3);
    EXPECT_EQ(vars.DefReverbFrequency, 11025);
    EXPECT_EQ(vars.DefChorusSweepPhase, 90);
    EXPECT_EQ(vars.OutputWAVSampleType, 7);
    EXPECT_TRUE(vars.OutputMP3CBR);
    EXPECT_EQ(vars.OutputOGGQualityValue, 60);
    EXPECT_EQ(vars.OutputWMAPresets, 5);
    EXPECT_EQ(vars.DefNotchFrequency, 10000);
    EXPECT_EQ(vars.DefPeakEQGain, -10);
    EXPECT_EQ(vars.DefVibratoSweepPhase, 95);
    // The duration is held as a fraction of a day, so 24 * 60 * 60 turns it into seconds.
    EXPECT_DOUBLE_EQ(vars.TimerRecordDuration * 24 * 60 * 60, 30.0);
    // The per-run folders and addresses are not the defaults' business.
    EXPECT_EQ(vars.UserDataFolder, u"/data/Quillon/"_s);
    EXPECT_TRUE(vars.RecordingFolder.isEmpty());
    EXPECT_TRUE(vars.HomePageAddress.isEmpty());
}

TEST(SettingsFile, FolderIsTheTitlesFolderInsideApplicationData)
{
    const QString file = FreshSettingsFile(u"Quillon Test Edition"_s);
    EXPECT_EQ(file, AppData() + u"/Quillon Test Edition/system.dat"_s);
    EXPECT_TRUE(QFileInfo(AppData() + u"/Quillon Test Edition"_s).isDir());
    // The file itself is not made by asking for its name.
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST(SettingsFile, EmptyTitleOrUnusableFolderPutsTheFileInApplicationData)
{
    // With no title there is no folder of its own, and the file goes straight into the application
    // data folder.
    EXPECT_EQ(SettingsFileName(QString()), AppData() + u"/system.dat"_s);

    // A file in the folder's place: the folder cannot be made.
    WriteText(AppData() + u"/Blocked"_s, "not a folder");
    EXPECT_EQ(SettingsFileName(u"Blocked"_s), AppData() + u"/system.dat"_s);
    // A title whose folder would need parents.
    EXPECT_EQ(SettingsFileName(u"Missing/Deeper"_s), AppData() + u"/system.dat"_s);
    // The fallback must not leave half of the path behind: the parent folder was not made either.
    EXPECT_FALSE(QFileInfo::exists(AppData() + u"/Missing"_s));

    // The program's own title is used when none is given.
    SetProgramTitle(u"Quillon Own Title"_s);
    EXPECT_EQ(SettingsFileName(), AppData() + u"/Quillon Own Title/system.dat"_s);
    // Besides clearing the shared title, this sets up the last check: with neither a given title
    // nor a program title the plain folder is used.
    SetProgramTitle(QString());
    EXPECT_EQ(SettingsFileName(), AppData() + u"/system.dat"_s);
}

TEST(SettingsFile, FirstRunWritesEveryKeyWithItsDefault)
{
    const QString file = FreshSettingsFile(u"First Run"_s);
    TGlobalVars vars = Defaults();
    EXPECT_FALSE(LoadSettings(vars, file));
    ASSERT_TRUE(QFileInfo(file).isFile());

    QStringList expectedKeys;
    for (const TSettingKey &key : SystemSettingKeys()) {
        expectedKeys << QString::fromUtf16(key.Key);
    }
    EXPECT_EQ(SectionKeys(file, u"SYSTEM"_s), expectedKeys);

    TMemIniFile ini(file);
    for (const TSettingKey &key : SystemSettingKeys()) {
        const QString name = QString::fromUtf16(key.Key);
        // The expected text comes from the record after the load, so this also shows that a first
        // run leaves in memory the same values it wrote.
        EXPECT_EQ(ini.ReadString(u"SYSTEM"_s, name, u"<missing>"_s), FieldText(vars, key))
            << name.toStdString();
    }
    // Spot checks of the written forms.
    EXPECT_EQ(ini.ReadString(u"SYSTEM"_s, u"ShowStartDialog"_s, {}), u"1"_s);
    EXPECT_EQ(ini.ReadString(u"SYSTEM"_s, u"ShowStatusBar"_s, {}), u"0"_s);
    EXPECT_EQ(ini.ReadString(u"SYSTEM"_s, u"PreviewOperationTypes"_s, {}), u"-1"_s);
    EXPECT_EQ(ini.ReadString(u"SYSTEM"_s, u"LastOpenDir"_s, {}), MyMusic);

    // The second run finds the file and reads what the first wrote.
    TGlobalVars again = Defaults();
    // True this time, because the file written by the first load is there.
    EXPECT_TRUE(LoadSettings(again, file));
    EXPECT_EQ(again.DefAmplify, 25);
}

TEST(SettingsFile, SavedFieldsReadBackFieldForField)
{
    const QString file = FreshSettingsFile(u"Round Trip"_s);
    TGlobalVars saved = Defaults();
    ChangeEveryField(saved);
    SaveSettings(saved, file);

    TGlobalVars loaded = Defaults();
    // Starts from plain defaults, so a field that was not saved or not read shows up as its
    // default.
    EXPECT_TRUE(LoadSettings(loaded, file));
    for (const TSettingKey &key : SystemSettingKeys()) {
        EXPECT_EQ(FieldText(loaded, key), FieldText(saved, key))
            << QString::fromUtf16(key.Key).toStdString();
        // Guards the check above: a field that ChangeEveryField left at its default would compare
        // equal even if it never reached the file.
        EXPECT_NE(FieldText(loaded, key), FieldText(Defaults(), key))
            << QString::fromUtf16(key.Key).toStdString();
    }
}

TEST(SettingsFile, DamagedOrPartialFileKeepsTheDefaultsOfWhatIsMissing)
{
    const QString file = FreshSettingsFile(u"Damaged"_s);
    WriteText(file,
              "garbage line without equals\r\n"
              "[system]\r\n"
              "DefAmplify=loud\r\n"
              "defechodelaytime = 500\r\n"
              "ShowStartDialog=0\r\n"
              "DefNewFileSampleRate=300\r\n"
              "OutputWAVMode=-1\r\n"
              "OutputMP3CBR=2\r\n"
              "OutputMP3Checksum=yes\r\n"
              "ExportFolder=\r\n"
              "AccuAttackTime=99999999999\r\n"
              "[Other]\r\n"
              "DefNormalize=1\r\n");
    TGlobalVars vars = Defaults();
    // Damage does not count as a missing file: the load still reports true and takes what can be
    // used, key by key.
    EXPECT_TRUE(LoadSettings(vars, file));

    const TGlobalVars defaults = Defaults();
    EXPECT_EQ(vars.DefAmplify, 25);        // not a number
    // The blanks around the equals sign are dropped as well.
    EXPECT_EQ(vars.DefEchoDelayTime, 500); // key in another case
    EXPECT_FALSE(vars.ShowStartDialog);
    EXPECT_EQ(vars.DefNewFileSampleRate, 44); // low 8 bits of 300
    // -1 is 256 - 1 = 255 in 8 bits.
    EXPECT_EQ(vars.OutputWAVMode, 255);       // low 8 bits of -1
    EXPECT_TRUE(vars.OutputMP3CBR);           // any non-zero number
    EXPECT_FALSE(vars.OutputMP3Checksum);     // not a number: the default
    EXPECT_EQ(vars.ExportFolder, QString());  // present, though empty
    // 99999999999 is above 2147483647, so it is refused as a whole and not cut down as the Byte
    // values are.
    EXPECT_EQ(vars.AccuAttackTime, 100);      // beyond 32 bits
    EXPECT_EQ(vars.DefNormalize, 100);        // in another section
    EXPECT_EQ(vars.LastOpenDir, defaults.LastOpenDir);
    EXPECT_EQ(vars.OutputWMAPresets, defaults.OutputWMAPresets);
}

TEST(SettingsFile, SaveKeepsTheOtherSectionsAndSystemIsOneSection)
{
    const QString file = FreshSettingsFile(u"Sections"_s);
    WriteText(file,
              "[FormPos]\r\nx=12\r\n"
              "[Vertical]\r\nVisible=0\r\n");
    // The two writes below take no file name and go by the program's title, which must therefore
    // match the title of the file above.
    SetProgramTitle(u"Sections"_s);
    WriteSettingBool(u"System"_s, u"CommandBarOnTheLeft"_s, false);
    WriteSettingInt(u"WaveMode"_s, u"Mode"_s, 2);
    SaveSettings(Defaults(), file);
    SetProgramTitle(QString());

    TMemIniFile ini(file);
    TStringList sections;
    ini.ReadSections(&sections);
    // Two sections from the text written first, then System and WaveMode in the order of their
    // first write. A fifth would mean that the save had added a SYSTEM section beside System.
    ASSERT_EQ(sections.Count(), 4);
    EXPECT_EQ(sections[0], u"FormPos"_s);
    EXPECT_EQ(sections[1], u"Vertical"_s);
    // Compared in capitals because the section may keep the spelling it was first written with.
    EXPECT_EQ(sections[2].toUpper(), u"SYSTEM"_s);
    EXPECT_EQ(sections[3], u"WaveMode"_s);
    EXPECT_EQ(ini.ReadInteger(u"FormPos"_s, u"x"_s, 0), 12);
    EXPECT_FALSE(ini.ReadBool(u"Vertical"_s, u"Visible"_s, true));
    EXPECT_FALSE(ini.ReadBool(u"SYSTEM"_s, u"CommandBarOnTheLeft"_s, true));
    EXPECT_EQ(ini.ReadInteger(u"wavemode"_s, u"MODE"_s, 1), 2);
    // The 122 keys of the table and CommandBarOnTheLeft, which the save must keep although it is
    // not in the table.
    EXPECT_EQ(SectionKeys(file, u"system"_s).size(), 123);
}

} // namespace
