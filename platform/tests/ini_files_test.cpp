#include "platform/fw/ini_files.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/streams.h"
#include "platform/fw/string_list.h"
#include "platform/tests/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;
using fw_test::ReadBytes;
using fw_test::WriteBytes;

namespace {

using TIniFactory = std::function<std::unique_ptr<TCustomIniFile, TObjectDeleter>(const QString &)>;

struct IniKind
{
    const char *name;
    TIniFactory make;
};

const IniKind Kinds[] = {
    {"TIniFile",
     [](const QString &F) {
         return std::unique_ptr<TCustomIniFile, TObjectDeleter>(new TIniFile(F));
     }},
    {"TMemIniFile",
     [](const QString &F) {
         return std::unique_ptr<TCustomIniFile, TObjectDeleter>(new TMemIniFile(F));
     }},
};

const QByteArray ProfileSample = "; settings\r\n"
                                 "top=outside any section\r\n"
                                 "[System]\r\n"
                                 "Name = Quillon  \r\n"
                                 "Quoted=\"  padded  \"\r\n"
                                 "Single='x'\r\n"
                                 "Mixed=\"a'\r\n"
                                 "Empty=\r\n"
                                 "Spaces=   \t\r\n"
                                 "Dup=first\r\n"
                                 "Dup=second\r\n"
                                 "NoEquals\r\n"
                                 "; Commented=1\r\n"
                                 "[system]\r\n"
                                 "Extra=in the duplicate section\r\n"
                                 "[ Other ]\n"
                                 "  Key With Space = v\n"
                                 "Hex=$1F\r"
                                 "Hex2=0x10\r\n"
                                 "Bad=12abc\r\n"
                                 "Bool0=0\r\n"
                                 "Bool2=-2\r\n"
                                 "BoolText=true\r\n"
                                 "Float=2.5\r\n";

TEST(IniFiles, ReadingFollowsTheProfileRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"system.dat"_s);
    WriteBytes(path, ProfileSample);
    struct Case
    {
        const char *section;
        const char *key;
        const char *expected; // nullptr: the default
    };
    const Case cases[] = {
        {"System", "Name", "Quillon"},
        {"SYSTEM", "name", "Quillon"},
        {"system", "QUOTED", "  padded  "},
        {"System", "Single", "x"},
        {"System", "Mixed", "\"a'"},
        {"System", "Empty", ""},
        {"System", "Spaces", ""},
        {"System", "Dup", "first"},
        {"System", "Extra", nullptr}, // in the second [system]: the first section wins
        {"System", "NoEquals", nullptr},
        {"System", "; Commented", nullptr},
        {"Other", "Key With Space", "v"},
        {" other ", " key with space ", "v"},
        {"Missing", "Name", nullptr},
        {"", "top", nullptr},
    };
    for (const auto &kind : Kinds) {
        auto ini = kind.make(path);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " [" + c.section + "] " + c.key);
            const QString got = ini->ReadString(
                QString::fromLatin1(c.section), QString::fromLatin1(c.key), u"<default>"_s);
            EXPECT_EQ(got,
                      c.expected != nullptr ? QString::fromLatin1(c.expected) : u"<default>"_s);
        }
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(ini->ReadInteger(u"Other"_s, u"Hex"_s, -1), 31);
        EXPECT_EQ(ini->ReadInteger(u"Other"_s, u"Hex2"_s, -1), 16);
        EXPECT_EQ(ini->ReadInteger(u"Other"_s, u"Bad"_s, -1), -1);
        EXPECT_EQ(ini->ReadInteger(u"System"_s, u"Empty"_s, 7), 7);
        EXPECT_FALSE(ini->ReadBool(u"Other"_s, u"Bool0"_s, true));
        EXPECT_TRUE(ini->ReadBool(u"Other"_s, u"Bool2"_s, false));
        EXPECT_FALSE(ini->ReadBool(u"Other"_s, u"BoolText"_s, false));
        EXPECT_TRUE(ini->ReadBool(u"Other"_s, u"BoolText"_s, true));
        EXPECT_DOUBLE_EQ(ini->ReadFloat(u"Other"_s, u"Float"_s, 0), 2.5);
        EXPECT_DOUBLE_EQ(ini->ReadFloat(u"Other"_s, u"Bad"_s, 9), 9);

        TStringList list;
        ini->ReadSections(&list);
        EXPECT_EQ(list.ToStringList(), (QStringList{u"System"_s, u"Other"_s}));
        ini->ReadSection(u"SYSTEM"_s, &list);
        EXPECT_EQ(list.ToStringList(),
                  (QStringList{u"Name"_s,
                               u"Quoted"_s,
                               u"Single"_s,
                               u"Mixed"_s,
                               u"Empty"_s,
                               u"Spaces"_s,
                               u"Dup"_s}));
        ini->ReadSectionValues(u"system"_s, &list);
        EXPECT_EQ(list[0], u"Name=Quillon");
        EXPECT_EQ(list[6], u"Dup=first");
        EXPECT_TRUE(ini->SectionExists(u"other"_s));
        EXPECT_FALSE(ini->SectionExists(u"Missing"_s));
        EXPECT_TRUE(ini->ValueExists(u"System"_s, u"EMPTY"_s));
        EXPECT_FALSE(ini->ValueExists(u"System"_s, u"Extra"_s));
    }
}

TEST(IniFiles, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite)
{
    for (const auto &kind : Kinds) {
        SCOPED_TRACE(kind.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"new.ini"_s);
        auto ini = kind.make(path);
        EXPECT_EQ(ini->ReadString(u"A"_s, u"B"_s, u"d"_s), u"d");
        TStringList list;
        ini->ReadSections(&list);
        EXPECT_EQ(list.Count(), 0);
        ini->EraseSection(u"A"_s);
        ini->DeleteKey(u"A"_s, u"B"_s);
        EXPECT_FALSE(QFile::exists(path)); // reading and erasing create nothing
        ini->WriteString(u"Main"_s, u"Key"_s, u"Value"_s);
        ini->WriteBool(u"Main"_s, u"On"_s, true);
        ini->WriteBool(u"Main"_s, u"Off"_s, false);
        ini->WriteInteger(u"Main"_s, u"Count"_s, -45);
        ini->UpdateFile();
        EXPECT_EQ(ReadBytes(path),
                  QByteArray("[Main]\r\nKey=Value\r\nOn=1\r\nOff=0\r\nCount=-45\r\n"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList{u"new.ini"_s}); // no temporary left
    }
}

TEST(IniFiles, RewritingKeepsOrderAndUnknownLines)
{
    const QByteArray before = "; head comment\r\n"
                              "[Main]\r\n"
                              "Width=100\r\n"
                              "junk line\r\n"
                              "ShortCut=Ctrl+A\r\n"
                              "\r\n"
                              "[Dup]\r\n"
                              "a=1\r\n"
                              "[Other]\r\n"
                              "x=1\r\n"
                              "[dup]\r\n"
                              "b=2\r\n";
    const QByteArray after = "; head comment\r\n"
                             "[Main]\r\n"
                             "Width=200\r\n"
                             "junk line\r\n"
                             "ShortCut=Ctrl+B\r\n"
                             "Height=50\r\n"
                             "\r\n"
                             "[Other]\r\n"
                             "[New]\r\n"
                             "k=\" both ends \"\r\n";
    for (const auto &kind : Kinds) {
        SCOPED_TRACE(kind.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"order.ini"_s);
        WriteBytes(path, before);
        auto ini = kind.make(path);
        ini->WriteInteger(u"main"_s, u"WIDTH"_s, 200);
        ini->WriteString(u"Main"_s, u"Shortcut"_s, u"Ctrl+B"_s); // read back as "ShortCut"
        ini->WriteInteger(u"Main"_s, u"Height"_s, 50);
        ini->WriteString(u"Main"_s, u"Width"_s, u"200"_s); // unchanged
        ini->EraseSection(u"DUP"_s);
        ini->DeleteKey(u"Other"_s, u"X"_s);
        ini->WriteString(u"New"_s, u"k"_s, u" both ends "_s);
        ini->UpdateFile();
        EXPECT_EQ(ReadBytes(path), after);
        EXPECT_EQ(ini->ReadString(u"New"_s, u"K"_s, QString()), u" both ends ");
    }
}

TEST(IniFiles, ValuesReadBackAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"values.ini"_s);
    const QString values[] = {u" lead"_s,
                              u"trail "_s,
                              u"\"quoted\""_s,
                              u"'single'"_s,
                              u"\"half"_s,
                              u"a = b"_s,
                              u"été ✓"_s,
                              u""_s,
                              u"\t"_s,
                              u";not a comment"_s,
                              u"[x]"_s,
                              u"x\"y\"z"_s,
                              u"''"_s};
    TIniFile writer(path);
    for (int i = 0; i < int(std::size(values)); ++i) {
        writer.WriteString(u"V"_s, u"k"_s + QString::number(i), values[i]);
    }
    TMemIniFile reader(path);
    for (int i = 0; i < int(std::size(values)); ++i) {
        SCOPED_TRACE(values[i].toStdString());
        EXPECT_EQ(writer.ReadString(u"V"_s, u"k"_s + QString::number(i), u"?"_s), values[i]);
        EXPECT_EQ(reader.ReadString(u"V"_s, u"k"_s + QString::number(i), u"?"_s), values[i]);
    }

    const TDateTime when = EncodeDateTime(QDate(2024, 3, 1), QTime(13, 45, 10));
    writer.WriteDateTime(u"T"_s, u"When"_s, when);
    writer.WriteDate(u"T"_s, u"Day"_s, when);
    writer.WriteTime(u"T"_s, u"Hour"_s, when);
    writer.WriteFloat(u"T"_s, u"F"_s, 0.1);
    EXPECT_EQ(writer.ReadString(u"T"_s, u"When"_s, QString()), u"2024-03-01 13:45:10");
    EXPECT_DOUBLE_EQ(writer.ReadDateTime(u"T"_s, u"When"_s, 0), when);
    EXPECT_DOUBLE_EQ(writer.ReadDate(u"T"_s, u"Day"_s, 0),
                     EncodeDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(writer.ReadTime(u"T"_s, u"Hour"_s, 0),
                     EncodeDateTime(QDate(1899, 12, 30), QTime(13, 45, 10)));
    EXPECT_DOUBLE_EQ(writer.ReadDate(u"T"_s, u"F"_s, -1), -1);
    EXPECT_DOUBLE_EQ(writer.ReadFloat(u"T"_s, u"F"_s, 0), 0.1);

    TMemoryStream glyph;
    glyph.WriteBuffer("\x0A\xFF\x00\x7B", 4);
    glyph.SetPosition(1);
    writer.WriteBinaryStream(u"B"_s, u"Glyph"_s, &glyph);
    EXPECT_EQ(writer.ReadString(u"B"_s, u"Glyph"_s, QString()), u"FF007B");
    TMemoryStream back;
    EXPECT_EQ(writer.ReadBinaryStream(u"B"_s, u"Glyph"_s, &back), 3);
    EXPECT_EQ(back.Bytes(), QByteArray("\xFF\x00\x7B", 3));
    EXPECT_EQ(back.Position(), 0);
    writer.WriteString(u"B"_s, u"Odd"_s, u"ABC"_s);
    EXPECT_EQ(writer.ReadBinaryStream(u"B"_s, u"Odd"_s, &back), 0);
}

TEST(IniFiles, EntriesTheFileCannotHoldAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bad.ini"_s);
    WriteBytes(path, "[A]\r\nk=1\r\n");
    struct Case
    {
        const char16_t *section;
        const char16_t *key;
        const char16_t *value;
        const char16_t *message;
    };
    const Case cases[] = {
        {u"A]B", u"k", u"v", u"'A]B' is not a valid name for an INI file entry"},
        {u"  ", u"k", u"v", u"'  ' is not a valid name for an INI file entry"},
        {u"A", u"k=v", u"v", u"'k=v' is not a valid name for an INI file entry"},
        {u"A", u"", u"v", u"'' is not a valid name for an INI file entry"},
        {u"A", u"[k", u"v", u"'[k' is not a valid name for an INI file entry"},
        {u"A", u"k\nx", u"v", u"'k\nx' is not a valid name for an INI file entry"},
        {u"A", u"k", u"two\r\nlines", u"The value of k cannot hold a line break"},
    };
    for (const auto &kind : Kinds) {
        auto ini = kind.make(path);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " "
                         + QString::fromUtf16(c.message).toStdString());
            try {
                ini->WriteString(QString::fromUtf16(c.section),
                                 QString::fromUtf16(c.key),
                                 QString::fromUtf16(c.value));
                ADD_FAILURE() << "accepted";
            } catch (const EIniFileException &e) {
                EXPECT_EQ(e.Message(), QString::fromUtf16(c.message));
            }
        }
        ini->UpdateFile();
        EXPECT_EQ(ReadBytes(path), QByteArray("[A]\r\nk=1\r\n"));
    }
}

TEST(IniFiles, UnwritablePlacesGiveAClearError)
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath(u"plainfile"_s), "x");
    const QString missingFolder = dir.filePath(u"gone/settings.ini"_s);
    const QString underAFile = dir.filePath(u"plainfile/settings.ini"_s);
    for (const auto &kind : Kinds) {
        SCOPED_TRACE(kind.name);
        auto ini = kind.make(missingFolder);
        try {
            ini->WriteString(u"S"_s, u"k"_s, u"v"_s);
            ini->UpdateFile();
            FAIL();
        } catch (const EIniFileException &e) {
            EXPECT_EQ(e.Message().toStdString(),
                      (u"Unable to write to "_s + missingFolder + u". The folder "_s
                       + dir.filePath(u"gone"_s) + u" does not exist."_s)
                          .toStdString());
        }
        auto underFile = kind.make(underAFile);
        try {
            underFile->WriteString(u"S"_s, u"k"_s, u"v"_s);
            underFile->UpdateFile();
            FAIL();
        } catch (const EIniFileException &e) {
            EXPECT_TRUE(e.Message().startsWith(u"Unable to write to "_s + underAFile + u". "_s))
                << e.Message().toStdString();
        }
    }

    // A folder without write permission (meaningless for the superuser, who may write anyway).
    const QString locked = dir.filePath(u"locked"_s);
    ASSERT_TRUE(QDir().mkdir(locked));
    WriteBytes(locked + u"/old.ini"_s, "[S]\r\nk=old\r\n");
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() != 0) {
        TIniFile ini(locked + u"/old.ini"_s);
        EXPECT_THROW(ini.WriteString(u"S"_s, u"k"_s, u"new"_s), EIniFileException);
        EXPECT_EQ(ini.ReadString(u"S"_s, u"k"_s, QString()), u"old");
        EXPECT_THROW(TIniFile(locked + u"/new.ini"_s).WriteString(u"S"_s, u"k"_s, u"v"_s),
                     EIniFileException);
    }
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(IniFiles, AnUnreadableFileIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"folder.ini"_s);
    ASSERT_TRUE(QDir().mkdir(path)); // something that exists but is not a readable file
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(u"S"_s, u"k"_s, u"d"_s), u"d");
    EXPECT_THROW(ini.WriteString(u"S"_s, u"k"_s, u"v"_s), EIniFileException);
    TMemIniFile mem(path);
    mem.WriteString(u"S"_s, u"k"_s, u"v"_s);
    EXPECT_THROW(mem.UpdateFile(), EIniFileException);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(IniFiles, LookUpsFollowEveryChangeThatMovesLines)
{
    // Each step changes the image, then every look-up is checked against what the lines now say:
    // a key added to an early section moves every later line, an erase drops the first section
    // of a name and its duplicates, and a name repeated in another case is still the same name.
    TStringList lines;
    lines.SetText(
        u"[A]\r\nk=a1\r\n[B]\r\nk=b1\r\nk=b2\r\n[a]\r\nk=dup\r\nz=dup\r\n[C]\r\nk=c1\r\n"_s);
    TMemIniFile ini{QString()};
    ini.SetStrings(&lines);
    const auto look = [&] {
        QString out;
        TStringList names;
        ini.ReadSections(&names);
        for (Integer i = 0; i < names.Count(); ++i) {
            TStringList keys;
            ini.ReadSection(names.Strings(i), &keys);
            out += names.Strings(i) + u':';
            for (Integer j = 0; j < keys.Count(); ++j) {
                out += keys.Strings(j) + u'='
                       + ini.ReadString(names.Strings(i), keys.Strings(j), u"?"_s) + u' ';
            }
        }
        return out + u'|' + ini.ReadString(u"c"_s, u"K"_s, u"none"_s) + u'|'
               + ini.ReadString(u"A"_s, u"z"_s, u"none"_s);
    };
    const struct
    {
        const char *What;
        std::function<void()> Change;
        const char16_t *Expected;
    } steps[] = {
        {"as read", [] {}, u"A:k=a1 B:k=b1 C:k=c1 |c1|none"},
        {"key added to the first section",
         [&] { ini.WriteString(u"a"_s, u"n"_s, u"new"_s); },
         u"A:k=a1 n=new B:k=b1 C:k=c1 |c1|none"},
        {"value changed in place",
         [&] { ini.WriteString(u"C"_s, u"K"_s, u"c2"_s); },
         u"A:k=a1 n=new B:k=b1 C:k=c2 |c2|none"},
        {"first key of a section deleted",
         [&] { ini.DeleteKey(u"B"_s, u"k"_s); },
         u"A:k=a1 n=new B:C:k=c2 |c2|none"},
        {"a name and its duplicate erased",
         [&] { ini.EraseSection(u"A"_s); },
         u"B:C:k=c2 |c2|none"},
        {"the name comes back at the end",
         [&] { ini.WriteString(u"A"_s, u"z"_s, u"back"_s); },
         u"B:C:k=c2 A:z=back |c2|back"},
        {"a key added to the last section",
         [&] { ini.WriteString(u"a"_s, u"y"_s, u"1"_s); },
         u"B:C:k=c2 A:z=back y=1 |c2|back"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.What);
        step.Change();
        EXPECT_EQ(look().toStdString(), QString::fromUtf16(step.Expected).toStdString());
    }
}

TEST(IniFiles, ReadingHeadersInFileOrderFindsTheFirstSectionOfEachName)
{
    // A reader going through the file header by header asks next for the section after the one
    // it just read; when that header repeats an earlier name, the earlier section is the one read.
    TStringList lines;
    lines.SetText(
        u"[A]\r\nk=a1\r\n[B]\r\nk=b1\r\n[a]\r\nk=dup\r\n[C]\r\nk=c1\r\n[ b ]\r\nk=dup\r\n"_s);
    TMemIniFile ini{QString()};
    ini.SetStrings(&lines);
    QString got;
    for (const QString &header : {u"A"_s, u"B"_s, u"a"_s, u"C"_s, u" b "_s}) {
        got += ini.ReadString(header, u"k"_s, u"none"_s) + u' ';
    }
    EXPECT_EQ(got.toStdString(), "a1 b1 a1 c1 b1 ");
}

TEST(IniFiles, ALongSectionOfCommentsAloneHasNoKeys)
{
    // More lines than a section is read through line by line, none of them an entry: its keys
    // are looked up in a table that holds none (a crafted skin description found this).
    QString text = u"[Notes]\r\n"_s;
    for (int i = 0; i < 40; ++i) {
        text += u";note %1\r\n"_s.arg(i);
    }
    TStringList lines;
    lines.SetText(text);
    TMemIniFile ini{QString()};
    ini.SetStrings(&lines);
    EXPECT_EQ(ini.ReadString(u"Notes"_s, u"Point"_s, u"none"_s), u"none"_s);
    ini.WriteString(u"Notes"_s, u"Point"_s, u"1,2"_s);
    EXPECT_EQ(ini.ReadString(u"notes"_s, u"POINT"_s, u"none"_s), u"1,2"_s);
}

TEST(IniFiles, LongSectionsAndRewrittenValuesReadAsTheLinesSay)
{
    // A section of a few lines is read line by line, a long one through a table of its keys, and
    // the last one joins the table once it grows long key by key: each gives the first entry of
    // a key in any letter case, beyond ASCII too. A value written over and over leaves its old
    // text behind until the document drops it; the lines stay as written.
    QString text = u"[Small]\r\n\u00C9tat=1\r\n\u00E9tat=2\r\n[Big]\r\n"_s;
    for (int i = 0; i < 40; ++i) {
        text += u"k%1=v%1\r\n"_s.arg(i);
    }
    text += u"K7=duplicate\r\n[\U00010400 Deseret]\r\nx=1\r\n[Grows]\r\n"_s;
    TStringList lines;
    lines.SetText(text);
    TMemIniFile ini{QString()};
    ini.SetStrings(&lines);
    for (int i = 0; i < 40; ++i) {
        ini.WriteString(u"grows"_s, u"g%1"_s.arg(i), QString::number(i));
    }
    ini.WriteString(u"Grows"_s, u"G5"_s, u"five"_s);
    for (int i = 0; i < 20000; ++i) {
        ini.WriteString(u"Small"_s, u"\u00C9TAT"_s, QString::number(i));
    }
    const struct
    {
        const char16_t *Section;
        const char16_t *Key;
        const char16_t *Expected;
    } cases[] = {
        {u"small", u"\u00C9TAT", u"19999"},
        {u"BIG", u"k7", u"v7"},
        {u"big", u"K39", u"v39"},
        {u"Big", u"k40", u"none"},
        {u"\U00010428 deseret", u"X", u"1"},
        {u"Grows", u"g0", u"0"},
        {u"GROWS", u"g39", u"39"},
        {u"grows", u"g5", u"five"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Section).toStdString() + " "
                     + QString::fromUtf16(c.Key).toStdString());
        EXPECT_EQ(
            ini.ReadString(QString::fromUtf16(c.Section), QString::fromUtf16(c.Key), u"none"_s),
            QString::fromUtf16(c.Expected));
    }
    TStringList keys;
    ini.ReadSection(u"Big"_s, &keys);
    EXPECT_EQ(keys.Count(), 40);
    ini.ReadSection(u"Grows"_s, &keys);
    ASSERT_EQ(keys.Count(), 40);
    EXPECT_EQ(keys.Strings(39), u"g39");

    QString expected = text;
    expected.replace(u"\u00C9tat=1"_s, u"\u00C9tat=19999"_s);
    for (int i = 0; i < 40; ++i) {
        expected += u"g%1=%2\r\n"_s.arg(i).arg(i == 5 ? u"five"_s : QString::number(i));
    }
    ini.GetStrings(&lines);
    EXPECT_EQ(lines.Text().toStdString(), expected.toStdString());
}

TEST(IniFiles, WriteThroughAndInMemoryImages)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"shared.ini"_s);
    TIniFile first(path);
    TIniFile second(path);
    first.WriteString(u"S"_s, u"k"_s, u"1"_s);
    EXPECT_EQ(second.ReadString(u"S"_s, u"K"_s, QString()),
              u"1"); // each write is in the file at once

    TMemIniFile mem(path);
    mem.WriteString(u"S"_s, u"k"_s, u"2"_s);
    EXPECT_EQ(first.ReadString(u"S"_s, u"k"_s, QString()), u"1"); // not before UpdateFile
    mem.UpdateFile();
    EXPECT_EQ(first.ReadString(u"S"_s, u"k"_s, QString()), u"2");

    // A Latin-1 file is read as such and written back as UTF-8.
    WriteBytes(path, "[S]\r\nk=caf\xE9\r\n");
    TMemIniFile latin(path);
    EXPECT_EQ(latin.ReadString(u"S"_s, u"k"_s, QString()), u"café");
    latin.UpdateFile();
    EXPECT_EQ(ReadBytes(path), QByteArray("[S]\r\nk=caf\xC3\xA9\r\n"));

    TStringList lines;
    lines.SetText(u"[Layout]\r\nBarCount=2\r\n"_s);
    TMemIniFile image{QString()};
    image.SetStrings(&lines);
    EXPECT_EQ(image.ReadInteger(u"layout"_s, u"barcount"_s, 0), 2);
    image.WriteInteger(u"Layout"_s, u"BarCount"_s, 3);
    image.UpdateFile(); // no file behind it: nothing written
    image.GetStrings(&lines);
    EXPECT_EQ(lines.Text(), u"[Layout]\r\nBarCount=3\r\n");
    image.Rename(path, true);
    EXPECT_EQ(image.ReadString(u"S"_s, u"k"_s, QString()), u"café");
    image.Clear();
    EXPECT_EQ(image.ReadString(u"S"_s, u"k"_s, u"gone"_s), u"gone");
}

} // namespace
