#include "platform/fw/registry.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/streams.h"
#include "platform/fw/string_list.h"
#include "platform/tests/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using fw_registry::TRegistryStore;
using fw_registry::TRegKey;
using fw_test::ReadBytes;
using fw_test::WriteBytes;

namespace {

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FFile = FDir.filePath(u"Quillon/registry.dat"_s);
        SetRegistryFileName(FFile);
    }
    void TearDown() override { SetRegistryFileName(QString()); }

    QTemporaryDir FDir;
    QString FFile;
};

const QString Awkward = u"tab\there, line\nbreak, cr\r, back\\slash, bell\x07, é✓ 😀"_s;

TEST_F(RegistryTest, EveryTypeSurvivesTheFile)
{
    const QByteArray binary("\x00\xFF\x10 bytes", 9);
    {
        TRegistry reg;
        ASSERT_FALSE(QFile::exists(FFile));
        ASSERT_TRUE(reg.OpenKey(u"\\Software\\Quillon\\Bar0"_s, true));
        EXPECT_EQ(reg.CurrentPath(), u"Software\\Quillon\\Bar0");
        reg.WriteString(u"Caption"_s, u"Standard"_s);
        reg.WriteString(Awkward, Awkward);
        reg.WriteString(QString(), u"default value"_s);
        reg.WriteExpandString(u"Path"_s, u"%HOME%/x"_s);
        reg.WriteInteger(u"Row"_s, -5);
        reg.WriteBool(u"Visible"_s, true);
        reg.WriteFloat(u"Ratio"_s, 2.5);
        reg.WriteBinaryData(
            u"UserDefine"_s, binary.constData(), static_cast<Integer>(binary.size()));
        reg.WriteBinaryData(u"Empty"_s, nullptr, 0);
        ASSERT_TRUE(reg.OpenKey(u"ItemLink0"_s, true)); // relative to Bar0
        EXPECT_EQ(reg.CurrentPath(), u"Software\\Quillon\\Bar0\\ItemLink0");
        reg.WriteString(u"ItemName"_s, u"Open"_s);
        EXPECT_TRUE(reg.CreateKey(u"\\Software\\Quillon\\Bar1\\Empty\\Deep"_s));
        reg.CloseKey();
        EXPECT_EQ(reg.CurrentKey(), 0u);
    }
    const QByteArray file = ReadBytes(FFile);
    EXPECT_TRUE(file.startsWith("QuillonRegistry\t1\n"));
    EXPECT_TRUE(file.endsWith("End\t8\t10\n")) << file.constData();

    TRegistry reg; // a fresh store, read from the file
    ASSERT_TRUE(reg.OpenKey(u"software\\QUILLON\\bar0"_s, false));
    EXPECT_EQ(reg.ReadString(u"caption"_s), u"Standard");
    EXPECT_EQ(reg.ReadString(Awkward), Awkward);
    EXPECT_EQ(reg.ReadString(QString()), u"default value");
    EXPECT_EQ(reg.ReadString(u"Path"_s), u"%HOME%/x");
    EXPECT_EQ(reg.ReadInteger(u"Row"_s), -5);
    EXPECT_TRUE(reg.ReadBool(u"Visible"_s));
    EXPECT_DOUBLE_EQ(reg.ReadFloat(u"Ratio"_s), 2.5);
    EXPECT_EQ(reg.ReadBinaryData(u"UserDefine"_s), binary);
    EXPECT_EQ(reg.GetDataSize(u"Empty"_s), 0);
    struct TypeCase
    {
        const char16_t *name;
        TRegDataType type;
        Integer size;
    };
    const TypeCase types[] = {{u"Caption", rdString, 18},
                              {u"Path", rdExpandString, 18},
                              {u"Row", rdInteger, 4},
                              {u"Visible", rdInteger, 4},
                              {u"Ratio", rdBinary, 8},
                              {u"UserDefine", rdBinary, 9},
                              {u"Missing", rdUnknown, -1}};
    for (const auto &t : types) {
        SCOPED_TRACE(QString::fromUtf16(t.name).toStdString());
        EXPECT_EQ(reg.GetDataType(QString::fromUtf16(t.name)), t.type);
        EXPECT_EQ(reg.GetDataSize(QString::fromUtf16(t.name)), t.size);
    }
    TStringList names;
    reg.GetValueNames(&names); // creation order
    EXPECT_EQ(names.ToStringList(),
              (QStringList{u"Caption"_s,
                           Awkward,
                           QString(),
                           u"Path"_s,
                           u"Row"_s,
                           u"Visible"_s,
                           u"Ratio"_s,
                           u"UserDefine"_s,
                           u"Empty"_s}));
    EXPECT_TRUE(reg.HasSubKeys());
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\Quillon"_s, false));
    reg.GetKeyNames(&names);
    EXPECT_EQ(names.ToStringList(), (QStringList{u"Bar0"_s, u"Bar1"_s}));
    EXPECT_TRUE(reg.KeyExists(u"Bar1\\empty\\DEEP"_s));
    EXPECT_TRUE(reg.OpenKey(u"Bar0\\ItemLink0\\"_s, false));
    EXPECT_EQ(reg.ReadString(u"ItemName"_s), u"Open");
}

TEST_F(RegistryTest, KeysAndValuesAreManaged)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\A\\B\\C"_s, true));
    reg.WriteString(u"v"_s, u"1"_s);
    ASSERT_TRUE(reg.OpenKey(u"\\A"_s, false));
    reg.WriteInteger(u"x"_s, 1);
    EXPECT_TRUE(reg.ValueExists(u"X"_s));
    EXPECT_TRUE(reg.DeleteValue(u"x"_s));
    EXPECT_FALSE(reg.DeleteValue(u"x"_s));
    EXPECT_FALSE(reg.ValueExists(u"x"_s));
    EXPECT_FALSE(reg.OpenKey(u"Missing"_s, false));
    EXPECT_EQ(reg.CurrentPath(), u"A"); // a failed open leaves the open key as it was
    EXPECT_TRUE(reg.DeleteKey(u"b"_s)); // with everything under it
    EXPECT_FALSE(reg.KeyExists(u"\\A\\B\\C"_s));
    EXPECT_FALSE(reg.DeleteKey(u"b"_s));
    EXPECT_FALSE(reg.DeleteKey(u"\\"_s)); // never the root
    EXPECT_FALSE(reg.HasSubKeys());

    // Other roots are empty and refuse new keys.
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.OpenKey(u"Enum\\SCSI"_s, false));
    EXPECT_FALSE(reg.OpenKey(u"Software"_s, true));
    EXPECT_FALSE(reg.KeyExists(u"\\A"_s));
    try {
        reg.CreateKey(u"Enum\\SCSI"_s);
        FAIL();
    } catch (const ERegistryException &e) {
        EXPECT_EQ(e.Message(), u"Failed to create key Enum\\SCSI");
    }
    reg.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_TRUE(reg.KeyExists(u"\\A"_s));
    const QString tooLong(300, QLatin1Char('k'));
    EXPECT_FALSE(reg.OpenKey(tooLong, true));
    EXPECT_THROW(reg.CreateKey(tooLong), ERegistryException);
}

TEST_F(RegistryTest, WrongTypesAndClosedKeysRaiseClearErrors)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\T"_s, true));
    reg.WriteString(u"Text"_s, u"12"_s);
    reg.WriteInteger(u"Number"_s, 12);
    reg.WriteBinaryData(u"Blob"_s, "abcd", 4);
    char small[2];
    struct Case
    {
        const char *what;
        std::function<void()> op;
        const char16_t *message;
    };
    const Case cases[] = {
        {"missing integer", [&] { reg.ReadInteger(u"Nope"_s); }, u"Failed to get data for 'Nope'"},
        {"missing float", [&] { reg.ReadFloat(u"Nope"_s); }, u"Failed to get data for 'Nope'"},
        {"string as integer", [&] { reg.ReadInteger(u"Text"_s); }, u"Invalid data type for 'Text'"},
        {"integer as string",
         [&] { reg.ReadString(u"Number"_s); },
         u"Invalid data type for 'Number'"},
        {"binary as bool", [&] { reg.ReadBool(u"Blob"_s); }, u"Invalid data type for 'Blob'"},
        {"four bytes as float", [&] { reg.ReadFloat(u"Blob"_s); }, u"Invalid data type for 'Blob'"},
        {"integer as binary",
         [&] { reg.ReadBinaryData(u"Number"_s); },
         u"Invalid data type for 'Number'"},
        {"buffer too small",
         [&] { reg.ReadBinaryData(u"Blob"_s, small, 2); },
         u"Invalid data type for 'Blob'"},
        {"name too long",
         [&] { reg.WriteString(QString(20000, QLatin1Char('n')), u"x"_s); },
         u"Failed to set data for '"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.op();
            ADD_FAILURE() << "no error";
        } catch (const ERegistryException &e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf16(c.message)))
                << e.Message().toStdString();
        }
    }
    EXPECT_EQ(reg.ReadString(u"Nope"_s), u"");
    EXPECT_EQ(reg.ReadBinaryData(u"Nope"_s, small, 2), 0);

    ASSERT_TRUE(reg.OpenKeyReadOnly(u"\\T"_s));
    EXPECT_EQ(reg.ReadString(u"Text"_s), u"12");
    EXPECT_THROW(reg.WriteString(u"Text"_s, u"x"_s), ERegistryException);
    EXPECT_FALSE(reg.DeleteValue(u"Text"_s));
    EXPECT_FALSE(reg.OpenKeyReadOnly(u"\\Missing"_s));
    reg.CloseKey();
    try {
        reg.WriteInteger(u"Loose"_s, 1);
        FAIL();
    } catch (const ERegistryException &e) {
        EXPECT_EQ(e.Message(), u"Failed to set data for 'Loose'");
    }
    EXPECT_FALSE(reg.ValueExists(u"Text"_s));

    TRegistry readOnly(KEY_READ);
    ASSERT_TRUE(readOnly.OpenKey(u"\\T"_s, false));
    EXPECT_THROW(readOnly.WriteString(u"Text"_s, u"x"_s), ERegistryException);
}

TEST_F(RegistryTest, RegistryObjectsShareOneTree)
{
    TRegistry first;
    TRegistry second;
    ASSERT_TRUE(first.OpenKey(u"\\Shared"_s, true));
    first.WriteInteger(u"n"_s, 1);
    ASSERT_TRUE(second.OpenKey(u"\\shared"_s, false));
    EXPECT_EQ(second.ReadInteger(u"N"_s), 1);
    EXPECT_FALSE(QFile::exists(FFile)); // nothing saved before a key is closed
    first.CloseKey();
    EXPECT_TRUE(QFile::exists(FFile));
    // A key deleted by one object is gone for the other, which then cannot write to it.
    first.DeleteKey(u"\\Shared"_s);
    EXPECT_FALSE(second.ValueExists(u"n"_s));
    EXPECT_THROW(second.WriteInteger(u"n"_s, 2), ERegistryException);
}

TEST_F(RegistryTest, DamagedStoresReadAsEmpty)
{
    const QByteArray good = "QuillonRegistry\t1\nK\nK\tSoftware\nS\tName\tQuillon\nD\tCount\t3\nB\t"
                            "G\t0AFF\nEnd\t2\t3\n";
    TRegKey probe;
    ASSERT_TRUE(TRegistryStore::Parse(good, probe));
    ASSERT_NE(probe.FindSubKey(u"software"_s), nullptr);
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"garbage", "\x89PNG\r\n\x1a\n"},
        {"other header", "QuillonRegistry\t2\nK\nEnd\t1\t0\n"},
        {"no trailer", "QuillonRegistry\t1\nK\nK\tSoftware\n"},
        {"no final line end", "QuillonRegistry\t1\nK\nEnd\t1\t0"},
        {"wrong key count", "QuillonRegistry\t1\nK\nEnd\t2\t0\n"},
        {"wrong value count", "QuillonRegistry\t1\nK\nS\ta\tb\nEnd\t1\t0\n"},
        {"no root key", "QuillonRegistry\t1\nK\tA\nEnd\t1\t0\n"},
        {"value before any key", "QuillonRegistry\t1\nS\ta\tb\nK\nEnd\t1\t1\n"},
        {"duplicate key", "QuillonRegistry\t1\nK\nK\tA\nK\ta\nEnd\t3\t0\n"},
        {"duplicate value", "QuillonRegistry\t1\nK\nS\ta\tb\nD\tA\t1\nEnd\t1\t2\n"},
        {"empty key name", "QuillonRegistry\t1\nK\nK\t\nEnd\t2\t0\n"},
        {"bad escape", "QuillonRegistry\t1\nK\nS\ta\tb\\q\nEnd\t1\t1\n"},
        {"short hex escape", "QuillonRegistry\t1\nK\nS\ta\t\\x4\nEnd\t1\t1\n"},
        {"raw control character", "QuillonRegistry\t1\nK\nS\ta\tb\rc\nEnd\t1\t1\n"},
        {"integer too large", "QuillonRegistry\t1\nK\nD\ta\t2147483648\nEnd\t1\t1\n"},
        {"integer not a number", "QuillonRegistry\t1\nK\nD\ta\t12x\nEnd\t1\t1\n"},
        {"odd hex", "QuillonRegistry\t1\nK\nB\ta\tABC\nEnd\t1\t1\n"},
        {"not hex", "QuillonRegistry\t1\nK\nB\ta\tZZ\nEnd\t1\t1\n"},
        {"unknown record", "QuillonRegistry\t1\nK\nQ\ta\tb\nEnd\t1\t1\n"},
        {"extra field", "QuillonRegistry\t1\nK\nS\ta\tb\tc\nEnd\t1\t1\n"},
        {"invalid UTF-8", "QuillonRegistry\t1\nK\nS\ta\t\xC3\x28\nEnd\t1\t1\n"},
        {"blank line", "QuillonRegistry\t1\nK\n\nEnd\t1\t0\n"},
        {"key name too long",
         "QuillonRegistry\t1\nK\nK\t" + QByteArray(256, 'k') + "\nEnd\t2\t0\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TRegKey root;
        EXPECT_FALSE(TRegistryStore::Parse(c.bytes, root));
        EXPECT_TRUE(root.SubKeys.empty());
        EXPECT_TRUE(root.Values.empty());
    }
    // Every cut of a good file is handled (and is damaged, except the whole file).
    for (qsizetype n = 0; n < good.size(); ++n) {
        TRegKey root;
        EXPECT_FALSE(TRegistryStore::Parse(good.left(n), root)) << n;
    }
    for (qsizetype n = 0; n < good.size(); ++n) {
        QByteArray flipped = good;
        flipped[n] = static_cast<char>(flipped[n] ^ 0x5A);
        TRegKey root;
        TRegistryStore::Parse(flipped, root); // must not crash; either outcome is fine
    }
}

TEST_F(RegistryTest, DamagedFileIsKeptAsideWhenTheRegistryIsSaved)
{
    QDir().mkpath(QFileInfo(FFile).path());
    WriteBytes(FFile, "QuillonRegistry\t1\nK\nK\tSoftware\nS\tName\tQuil");
    {
        TRegistry reg;
        EXPECT_FALSE(reg.KeyExists(u"\\Software"_s));
        ASSERT_TRUE(reg.OpenKey(u"\\Software"_s, true));
        reg.WriteString(u"Name"_s, u"New"_s);
        reg.CloseKey();
    }
    EXPECT_EQ(ReadBytes(FFile + u".damaged"_s),
              QByteArray("QuillonRegistry\t1\nK\nK\tSoftware\nS\tName\tQuil"));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\Software"_s, false));
    EXPECT_EQ(reg.ReadString(u"Name"_s), u"New");
}

TEST_F(RegistryTest, UnsavableStoresRaiseWhenClosing)
{
    WriteBytes(FDir.filePath(u"plain"_s), "x");
    SetRegistryFileName(FDir.filePath(u"plain/registry.dat"_s));
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(u"\\K"_s, true));
        reg.WriteInteger(u"v"_s, 1);
        try {
            reg.CloseKey();
            FAIL();
        } catch (const ERegistryException &e) {
            EXPECT_TRUE(e.Message().startsWith(u"Unable to save the registry to "_s
                                               + FDir.filePath(u"plain/registry.dat"_s)))
                << e.Message().toStdString();
        }
    }
    // A store path that exists but cannot be read is left alone.
    const QString folderPath = FDir.filePath(u"isfolder.dat"_s);
    QDir().mkpath(folderPath);
    SetRegistryFileName(folderPath);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\K"_s, true));
    EXPECT_THROW(reg.CloseKey(), ERegistryException);
    EXPECT_TRUE(QFileInfo(folderPath).isDir());
}

TEST_F(RegistryTest, IniInterfaceOverAKey)
{
    {
        TRegistryIniFile ini(u"\\Software\\Quillon\\"_s);
        EXPECT_EQ(ini.RegIniFile().CurrentPath(), u"Software\\Quillon");
        ini.WriteString(u"Bar0"_s, u"Caption"_s, u"Standard"_s);
        ini.WriteInteger(u"Bar0"_s, u"Row"_s, 2);
        ini.WriteBool(u"Bar0"_s, u"Visible"_s, true);
        ini.WriteString(u"\\Software\\Quillon\\Bar0\\ItemLink0"_s, u"ItemName"_s, u"Open"_s);
        ini.WriteInteger(u"\\Software\\Quillon\\"_s, u"Version"_s, 45);
        ini.WriteString(u"Main"_s, u"Count"_s, u"7"_s);
        ini.WriteInteger(u"Main"_s, u"Count"_s, 8); // text stays text
        TMemoryStream glyph;
        glyph.WriteBuffer("\x01\x02\x03", 3);
        glyph.SetPosition(0);
        ini.WriteBinaryStream(u"Bar0\\ItemLink0"_s, u"UserDefine"_s, &glyph);
        ini.UpdateFile();
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\Quillon\\Bar0"_s, false));
    EXPECT_EQ(reg.GetDataType(u"Visible"_s), rdString); // Booleans are the strings "1" and "0"
    EXPECT_EQ(reg.ReadString(u"Visible"_s), u"1");
    EXPECT_EQ(reg.GetDataType(u"Row"_s), rdInteger);
    ASSERT_TRUE(reg.OpenKey(u"\\Software\\Quillon\\Main"_s, false));
    EXPECT_EQ(reg.GetDataType(u"Count"_s), rdString);
    EXPECT_EQ(reg.ReadString(u"Count"_s), u"8");
    reg.WriteString(u"Junk"_s, u"abc"_s);
    reg.WriteBinaryData(u"Blob"_s, "z", 1);

    TRegistryIniFile ini(u"\\Software\\Quillon"_s);
    EXPECT_EQ(ini.ReadString(u"bar0"_s, u"caption"_s, QString()), u"Standard");
    EXPECT_EQ(ini.ReadString(u"\\Software\\Quillon"_s, u"Version"_s, QString()), u"45");
    EXPECT_EQ(ini.ReadInteger(u"Main"_s, u"Count"_s, 0), 8);
    EXPECT_EQ(ini.ReadInteger(u"Main"_s, u"Junk"_s, -1), -1);
    EXPECT_EQ(ini.ReadInteger(u"Main"_s, u"Blob"_s, -1), -1);
    EXPECT_EQ(ini.ReadString(u"Main"_s, u"Blob"_s, u"d"_s), u"d");
    EXPECT_TRUE(ini.ReadBool(u"Bar0"_s, u"Visible"_s, false));
    EXPECT_EQ(ini.ReadInteger(u"Missing"_s, u"Row"_s, 100), 100);
    TMemoryStream back;
    EXPECT_EQ(ini.ReadBinaryStream(u"Bar0\\ItemLink0"_s, u"UserDefine"_s, &back), 3);
    EXPECT_EQ(back.Bytes(), QByteArray("\x01\x02\x03"));
    EXPECT_EQ(ini.ReadBinaryStream(u"Bar0"_s, u"Caption"_s, &back), 0);

    TStringList list;
    ini.ReadSections(&list);
    EXPECT_EQ(list.ToStringList(), (QStringList{u"Bar0"_s, u"Main"_s}));
    ini.ReadSection(u"Bar0"_s, &list);
    EXPECT_EQ(list.ToStringList(), (QStringList{u"Caption"_s, u"Row"_s, u"Visible"_s}));
    ini.ReadSectionValues(u"Bar0"_s, &list);
    EXPECT_EQ(list.ToStringList(),
              (QStringList{u"Caption=Standard"_s, u"Row=2"_s, u"Visible=1"_s}));
    EXPECT_TRUE(ini.SectionExists(u"Bar0\\ItemLink0"_s));
    EXPECT_TRUE(ini.ValueExists(u"Main"_s, u"count"_s));
    ini.DeleteKey(u"Main"_s, u"Count"_s);
    EXPECT_FALSE(ini.ValueExists(u"Main"_s, u"Count"_s));
    ini.EraseSection(u"\\Software\\Quillon\\Bar0"_s); // with its links
    EXPECT_FALSE(ini.RegIniFile().KeyExists(u"\\Software\\Quillon\\Bar0\\ItemLink0"_s));
    ini.ReadSections(&list);
    EXPECT_EQ(list.ToStringList(), (QStringList{u"Main"_s}));
}

} // namespace
