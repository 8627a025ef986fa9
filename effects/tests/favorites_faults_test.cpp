// Favorite.dat and Shortcut.dat against faults of the disk and damage to the files: a write that
// fails leaves the previous file whole, and a damaged file is read without an exception and is
// replaced whole by the next rewrite.

#include "effects/favorites/favorite_files.h"
#include "effects/favorites/favorite_kinds.h"
#include "platform/fw/base_exception.h"
#include "testing/support/temp_home.h"
#include "testing/support/write_faults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using testing_support::FileBytes;
using testing_support::WriteFileBytes;

namespace {

class FavoriteFaults : public ::testing::Test
{
protected:
    QTemporaryDir Dir{testing_support::TemporaryHome() + u"/favfaultsXXXXXX"_s};
    QString Favorites = Dir.filePath(u"Favorite.dat"_s);
    QString ShortCuts = Dir.filePath(u"Shortcut.dat"_s);
};

TEST_F(FavoriteFaults, WritesThatFailMidwayLeaveThePreviousFiles)
{
    RewriteFavoriteFile(Favorites, DefaultFavorites());
    WriteShortCutFile(ShortCuts, {u"Ctrl+Z"_s, u"Del"_s});
    const QByteArray oldFavorites = FileBytes(Favorites);
    const QByteArray oldShortCuts = FileBytes(ShortCuts);
    std::vector<TFavorite> fewer = DefaultFavorites();
    fewer.resize(2);
    {
        testing_support::TFileSizeLimit full(16);
        EXPECT_THROW(RewriteFavoriteFile(Favorites, fewer), Exception);
        EXPECT_THROW(UpdateFavoriteFile(Favorites, fewer), Exception);
        EXPECT_THROW(WriteShortCutFile(ShortCuts, {u"F2"_s, u"F3"_s, u"F4"_s}), Exception);
    }
    EXPECT_EQ(FileBytes(Favorites), oldFavorites);
    EXPECT_EQ(FileBytes(ShortCuts), oldShortCuts);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no temporary is left beside the files";
}

TEST_F(FavoriteFaults, AReadOnlyFolderLeavesThePreviousFile)
{
    if (!testing_support::ReadOnlyFoldersHold()) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    RewriteFavoriteFile(Favorites, DefaultFavorites());
    const QByteArray old = FileBytes(Favorites);
    {
        testing_support::TReadOnlyFolder readOnly(Dir.path());
        EXPECT_THROW(RewriteFavoriteFile(Favorites, {}), Exception);
    }
    EXPECT_EQ(FileBytes(Favorites), old);
}

TEST_F(FavoriteFaults, DamagedFilesAreReadAndReplacedWhole)
{
    // Kinds: what running each favourite read would look up, in file order (-1: none).
    const struct
    {
        const char *What;
        QByteArray Bytes;
        std::vector<Integer> Kinds;
    } cases[] = {
        {"binary with zero bytes",
         testing_support::RawBytes("\0\x01[Half\0Volume]\r\nEffect=\xff\0\n"),
         {-1}},
        {"not UTF-8", QByteArray("[\xc3\x28]\r\nShortCut=\xa0\xa1\r\nFlag=Amp\xfflify\r\n"), {-1}},
        {"cut off inside a section", QByteArray("[Half Volume]\r\nShortCut=Ctrl+H\r\nEff"), {-1}},
        {"sections without keys", QByteArray("[a]\r\n[b]\r\n[]\r\n["), {-1, -1, -1}},
        {"numbers that are not",
         QByteArray("[x]\r\nEffect=9e999,-,,\r\nFlag=Echo\r\n"),
         {0}}, // Echo, the first kind
        {"a megabyte on one line", "[x]\r\nEffect=" + QByteArray(1 << 20, '7'), {-1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(WriteFileBytes(Favorites, c.Bytes));
        ASSERT_TRUE(WriteFileBytes(ShortCuts, c.Bytes));
        std::vector<TFavorite> read;
        ASSERT_NO_THROW(read = ReadFavoriteFile(Favorites));
        std::vector<Integer> kinds;
        for (const TFavorite &favorite : read) {
            // What running a favourite does first: its kind, or none for a name it does not know.
            kinds.push_back(FavoriteKindIndex(FindFavoriteKind(favorite.Flag)));
        }
        EXPECT_EQ(kinds, c.Kinds);
        ASSERT_NO_THROW(ReadShortCutFile(ShortCuts));
        ASSERT_NO_THROW(RewriteFavoriteFile(Favorites, DefaultFavorites()));
        EXPECT_EQ(ReadFavoriteFile(Favorites), DefaultFavorites());
    }
}

TEST_F(FavoriteFaults, AChangeByAnotherProgramIsReadAtOnce)
{
    // The list is kept between reads; a rewrite that keeps the file's size, made right after a
    // read (within one tick of the file system's clock), must still be seen.
    RewriteFavoriteFile(Favorites, DefaultFavorites());
    ASSERT_EQ(ReadFavoriteFile(Favorites), DefaultFavorites());
    QByteArray bytes = FileBytes(Favorites);
    const qsizetype at = bytes.indexOf("Ctrl+H");
    ASSERT_GE(at, 0);
    bytes[at + 5] = 'J';
    ASSERT_TRUE(WriteFileBytes(Favorites, bytes));
    EXPECT_EQ(ReadFavoriteFile(Favorites).front().ShortCut, u"Ctrl+J");
    EXPECT_EQ(ReadFavoriteAt(Favorites, 0)->ShortCut, u"Ctrl+J");
    ASSERT_TRUE(QFile::remove(Favorites));
    EXPECT_TRUE(ReadFavoriteFile(Favorites).empty());
}

} // namespace
