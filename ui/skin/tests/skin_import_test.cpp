/*
 * Checks how a skin described by an ini file and its bitmaps becomes one compressed block of
 * bytes, and how that block then passes through .skn streams, .skn files and skin list items. The
 * import tests write a small skin to a temporary folder, import it into a stored skin, then
 * inflate the result to compare bytes or load it into skin data to look at pictures and names.
 * Failed loads are checked by what they leave behind: the old data, or an empty stored skin. The
 * last test shows that design mode decides whether setting a file name also reads the file.
 */
#include "platform/fw/exceptions.h"
#include "ui/skin/data/skin_data.h"
#include "ui/skin/data/skin_list.h"
#include "ui/skin/data/stored_skin.h"
#include "ui/skin/tests/skin_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace skin_test;

namespace {

class SkinImport : public ::testing::Test
{
protected:
    // Replaces a file of the same name, so one test can write its skin twice. The file is closed
    // when f goes out of scope, before an import opens it. A failed ASSERT_TRUE leaves only this
    // helper, and the calling test runs on.
    void Write(const QString &Name, const QByteArray &Bytes)
    {
        QFile f(FDir.filePath(Name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    }
    QString Path(const QString &Name) const { return FDir.filePath(Name); }

    // Mask goes unchanged into the mask= line: "" names no mask, and "missing.bmp" names a file
    // that is never written. m.bmp is written either way but matters only when Mask names it.
    void WriteSkin(const char *Mask, bool WithObjects = true)
    {
        QByteArray ini = Text({"[VERSION]", "ver=2", "skinname=Test", "[PICTURES]", "picture="});
        ini += QByteArray("mask=") + Mask + "\r\n";
        ini += Text({"activepicturescount=2",
                     "0=a.bmp",
                     "1=b.bmp",
                     "[FORMINFO]",
                     "clientrect=0,0,0,0",
                     "[SKINCONTROLS]",
                     "count=1",
                     "0=gauge:gauge",
                     "[gauge]",
                     "skinrect=0,0,3,2"});
        // Without objects the section header is still written, but no key follows it; the import
        // treats that as a missing section.
        ini += WithObjects ? Text({"[SKINOBJECTS]", "count=0"}) : Text({"[SKINOBJECTS]"});
        Write(QStringLiteral("skin.ini"), ini);
        // The two active pictures differ in size and colour, so a test can tell which one landed
        // at which index.
        Write(QStringLiteral("a.bmp"), BmpFile(3, 2, 0x0000FF));
        Write(QStringLiteral("b.bmp"), BmpFile(4, 5, 0x00FF00));
        Write(QStringLiteral("m.bmp"), BmpFile(2, 2, 0));
    }

    // GoogleTest builds a new fixture for each test, so no test sees another's files; the folder
    // is removed with the fixture.
    QTemporaryDir FDir;
};

} // namespace

TEST_F(SkinImport, ImportWritesTheStoredLayoutAndLoads)
{
    WriteSkin("");
    TqsCompressedStoredSkin stored(nullptr);
    stored.ImportSkinFile(Path(QStringLiteral("skin.ini")));
    ASSERT_FALSE(stored.IsEmpty());
    const QByteArray raw = Inflate(stored.CompressedData());
    // Little-endian 2, five flags of 1 for pictures without a name, then the active picture count
    // 2: 4 + 5 + 4 = 13 bytes. The explicit length is needed because the literal contains zero
    // bytes.
    EXPECT_EQ(raw.left(13), QByteArray("\x02\x00\x00\x00\x01\x01\x01\x01\x01\x02\x00\x00\x00", 13));

    TqsSkinData skin(nullptr);
    skin.LoadFromStoredSkin(&stored);
    ASSERT_FALSE(skin.Empty());
    ASSERT_EQ(skin.ActivePictureCount(), 2);
    EXPECT_EQ(skin.ActivePicture(1)->Height(), 5);
    EXPECT_EQ(skin.ActivePicture(0)->Canvas()->Pixels(1, 1), 0x0000FF);
    EXPECT_EQ(skin.SkinName, QStringLiteral("Test"));
    EXPECT_EQ(skin.ControlDescriptorCount(), 1);
}

TEST_F(SkinImport, APictureRecordIsWrittenWhenNamed)
{
    WriteSkin("m.bmp");
    TqsCompressedStoredSkin stored(nullptr);
    stored.ImportSkinFile(Path(QStringLiteral("skin.ini")));
    const QByteArray raw = Inflate(stored.CompressedData());
    // picture and inactive picture empty, then the mask's flag 0 and its BMP.
    EXPECT_EQ(raw.mid(4, 3), QByteArray("\x01\x01\x00", 3));
    // Offset 7 is the 4-byte number plus three flags. "BM" opens every BMP file, so the picture's
    // bytes follow their flag directly, with no name or length between.
    EXPECT_EQ(raw.mid(7, 2), QByteArray("BM"));
    TqsSkinData skin(nullptr);
    skin.LoadFromStoredSkin(&stored);
    EXPECT_EQ(skin.MaskPicture()->Width(), 2);
    EXPECT_EQ(skin.MaskPictureName, QStringLiteral("m.bmp"));
}

TEST_F(SkinImport, AMissingSectionChangesNothingAndAMissingPictureEmpties)
{
    const QByteArray before = Compress("kept");
    TqsCompressedStoredSkin stored(nullptr);
    stored.SetCompressedData(before);
    WriteSkin("", false);
    stored.ImportSkinFile(Path(QStringLiteral("skin.ini")));
    EXPECT_EQ(stored.CompressedData(), before);

    // This ini has all its sections, so the import gets as far as the picture it cannot open. By
    // then the earlier data is gone, unlike in the case above.
    WriteSkin("missing.bmp");
    EXPECT_THROW(stored.ImportSkinFile(Path(QStringLiteral("skin.ini"))), Exception);
    EXPECT_TRUE(stored.IsEmpty());
}

TEST_F(SkinImport, SknFilesRoundTripAndDamagedOnesStayEmpty)
{
    TqsCompressedStoredSkin stored(nullptr);
    stored.SetCompressedData(Compress("some skin"));
    TMemoryStream skn;
    stored.SaveToSknStream(&skn);
    // A .skn starts with two 32-bit numbers, the tag 2 and the compressed size, and the compressed
    // bytes follow.
    EXPECT_EQ(skn.Bytes().left(8), Int32(2) + Int32(Integer(stored.CompressedData().size())));
    TqsCompressedStoredSkin back(nullptr);
    back.LoadFromSknStream(&skn);
    EXPECT_EQ(back.CompressedData(), stored.CompressedData());

    Write(QStringLiteral("a.skn"), skn.Bytes());
    TqsCompressedStoredSkin fromFile(nullptr);
    fromFile.LoadFromSknFile(Path(QStringLiteral("a.skn")));
    EXPECT_EQ(fromFile.CompressedData(), stored.CompressedData());
    // A file that cannot be opened throws and also drops the skin loaded just before.
    EXPECT_THROW(fromFile.LoadFromSknFile(Path(QStringLiteral("none.skn"))), EFOpenError);
    EXPECT_TRUE(fromFile.IsEmpty());

    const QByteArray body = stored.CompressedData();
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
    };
    // Each case breaks one part of the tag, size, data layout; the fourth claims a single byte
    // more than the stream holds. None of them throws.
    const Case cases[] = {
        {"tag 4", Int32(4) + Int32(Integer(body.size())) + body},
        {"size 0", Int32(2) + Int32(0) + body},
        {"negative size", Int32(2) + Int32(-5) + body},
        {"size beyond the data", Int32(2) + Int32(Integer(body.size()) + 1) + body},
        {"no size", Int32(2)},
        {"nothing", QByteArray()},
    };
    for (const Case &c : cases) {
        TMemoryStream in;
        if (!c.Bytes.isEmpty()) {
            in.WriteBuffer(c.Bytes.constData(), Integer(c.Bytes.size()));
        }
        TqsCompressedStoredSkin skin(nullptr);
        // Filled beforehand, so that an empty result proves the load discarded the old data.
        skin.SetCompressedData(body);
        skin.LoadFromSknStream(&in);
        EXPECT_TRUE(skin.IsEmpty()) << c.Name;
    }
}

TEST_F(SkinImport, FileNamesAreOnlyStoredAtRunTime)
{
    TqsCompressedStoredSkin stored(nullptr);
    // Neither file exists, so reading either would fail; outside design mode the full path is just
    // kept.
    stored.SetFileName(Path(QStringLiteral("nothing-here.ini")));
    stored.SetCompressedFileName(Path(QStringLiteral("nothing-here.skn")));
    EXPECT_EQ(stored.FileName(), Path(QStringLiteral("nothing-here.ini")));
    EXPECT_TRUE(stored.IsEmpty());

    WriteSkin("");
    TqsCompressedSkinList list(nullptr);
    // In design mode the item imports the file as soon as it is named, and keeps the name without
    // its folder.
    list.SetDesigning(true);
    auto *item = static_cast<TqsSkinListItem *>(list.Skins()->Add());
    item->SetFileName(Path(QStringLiteral("skin.ini")));
    EXPECT_EQ(item->FileName(), QStringLiteral("skin.ini"));
    EXPECT_FALSE(item->StoredSkin()->IsEmpty());
    // An item keeps its names when the file cannot be read; a stored skin of its own takes them
    // before it reads.
    EXPECT_THROW(item->SetFileName(Path(QStringLiteral("gone/other.ini"))), Exception);
    EXPECT_THROW(item->SetCompressedFileName(Path(QStringLiteral("gone.skn"))), Exception);
    EXPECT_EQ(item->FileName(), QStringLiteral("skin.ini"));
    EXPECT_EQ(item->CompressedFileName(), QString());
    TqsCompressedStoredSkin designed(nullptr);
    designed.SetDesigning(true);
    EXPECT_THROW(designed.SetCompressedFileName(Path(QStringLiteral("gone.skn"))), Exception);
    EXPECT_EQ(designed.CompressedFileName(), QStringLiteral("gone.skn"));
    // Names the readable file again after the failed reads, since the comparisons below would also
    // hold between two empty skins.
    item->SetFileName(Path(QStringLiteral("skin.ini")));

    TqsCompressedSkinList copy(nullptr);
    copy.SetSkins(list.Skins());
    ASSERT_EQ(copy.Skins()->Count(), 1);
    EXPECT_EQ(copy.Skins()->GetItem(0)->StoredSkin()->CompressedData(),
              item->StoredSkin()->CompressedData());

    TMemoryStream value;
    item->WriteSkin(&value);
    TqsSkinListItem *other = static_cast<TqsSkinListItem *>(copy.Skins()->Add());
    // The item is newly added, so its matching data can only have come through the stream.
    other->ReadSkin(&value);
    EXPECT_EQ(other->StoredSkin()->CompressedData(), item->StoredSkin()->CompressedData());
}
