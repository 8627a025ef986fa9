// Time texts, file names and the small text routines.

#include "program/shared/file_names.h"
#include "program/shared/read_damage.h"
#include "program/shared/text_routines.h"
#include "program/shared/time_format.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

TEST(TimeFormat, FormatsHoursMinutesSecondsAndMilliseconds)
{
    const struct
    {
        Integer Ms;
        const char16_t *Text;
    } cases[] = {
        {0, u"0:00:00.000"},
        {1, u"0:00:00.001"},
        {59999, u"0:00:59.999"},
        {60000, u"0:01:00.000"},
        {3723004, u"1:02:03.004"},
        {36000000, u"10:00:00.000"},
        {std::numeric_limits<Integer>::max(), u"596:31:23.647"},
        {-1, u"-0:00:00.001"},
        {std::numeric_limits<Integer>::min(), u"-596:31:23.648"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatMs(c.Ms), QString::fromUtf16(c.Text)) << c.Ms;
    }
}

TEST(TimeFormat, PartsAndMillisecondsAreInverse)
{
    for (Integer ms :
         {0, 999, 1000, 59999, 3599999, 3723004, std::numeric_limits<Integer>::max()}) {
        Integer h = -1, m = -1, s = -1, milli = -1;
        MsToParts(ms, h, m, s, milli);
        EXPECT_GE(m, 0);
        EXPECT_LT(m, 60);
        EXPECT_LT(s, 60);
        EXPECT_LT(milli, 1000);
        EXPECT_EQ(PartsToMs(h, m, s, milli), ms);
    }
    Integer h = 0, m = 0, s = 0, milli = 0;
    MsToParts(3723004, h, m, s, milli);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(milli, 4);
}

TEST(TimeFormat, PartsSumBeyondThirtyTwoBitsIsExact)
{
    // Typed parts have no upper limit; their sum must stay visible as too large.
    EXPECT_EQ(PartsToMs(600, 0, 0, 0), Int64(2160000000));
    EXPECT_EQ(PartsToMs(0, 90, 90, 1500), Int64(90 * 60000 + 90 * 1000 + 1500));
    const Integer big = std::numeric_limits<Integer>::max();
    EXPECT_EQ(PartsToMs(big, big, big, big), Int64(big) * (3600000 + 60000 + 1000 + 1));
}

// A damaged file's note gives its length and what it lacks as the status bar gives a length: to
// the nearest millisecond, not cut short (the MP3 of the first row held 1,319,544 frames, 29.9216 s,
// which the status bar shows as 0:00:29.922).
TEST(ReadDamage, TheNoteGivesLengthsAsTheStatusBarDoes)
{
    const struct
    {
        Int64 Frames;
        Integer Rate;
        const char16_t *Text;
    } cases[] = {
        {1319544, 44100, u"0:00:29.922"},
        {22, 44100, u"0:00:00.000"},
        {23, 44100, u"0:00:00.001"},
        {47999, 48000, u"0:00:01.000"},
        {158759999, 44100, u"1:00:00.000"},
    };
    for (const auto &c : cases) {
        const QString held = QString::fromUtf16(c.Text);
        const QString opened = ReadDamageText(
            u"/music/a.mp3"_s, {0, u"a frame was left out"_s}, c.Frames, c.Rate, u"opened"_s);
        EXPECT_TRUE(opened.endsWith(u"What it holds, "_s + held + u", has been opened."_s))
            << opened.toStdString();
        const QString cut
            = ReadDamageText(u"/music/a.wav"_s, {c.Frames, {}}, 0, c.Rate, u"opened"_s);
        EXPECT_TRUE(cut.contains(u"is cut short: "_s + held)) << cut.toStdString();
    }
}

TEST(FileNames, AddBackslashEndsWithOneDelimiter)
{
    EXPECT_EQ(AddBackslash(QString()), QStringLiteral("/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/tmp")), QStringLiteral("/tmp/"));
    EXPECT_EQ(AddBackslash(QStringLiteral("/tmp/")), QStringLiteral("/tmp/"));
}

TEST(FileNames, AbsoluteFileNameResolvesAgainstTheCurrentFolder)
{
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QString here = QDir::currentPath();
    const struct
    {
        const char *Given;
        QString Kept;
    } cases[] = {
        {"../x.wav", QDir::cleanPath(here + QStringLiteral("/../x.wav"))},
        {"a/./b//c.wav", here + QStringLiteral("/a/b/c.wav")},
        {"/music/../tmp/x.wav", QStringLiteral("/tmp/x.wav")},
        {"sub/", here + QStringLiteral("/sub/")},
        {"D:/Track02.cda", QStringLiteral("D:/Track02.cda")},
        {"", QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(AbsoluteFileName(QString::fromLatin1(c.Given)), c.Kept) << c.Given;
    }
    QDir::setCurrent(before);
}

TEST(FileNames, ExistingFolderClimbsToAFolderThatIsThere)
{
    QTemporaryDir folder;
    const QString root = QDir::cleanPath(folder.path());
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("a")));
    EXPECT_EQ(ExistingFolder(root + QStringLiteral("/a")), root + QStringLiteral("/a/"));
    EXPECT_EQ(ExistingFolder(root + QStringLiteral("/a/Music/")), root + QStringLiteral("/a/"));
    EXPECT_EQ(ExistingFolder(root + QStringLiteral("/Music/Old/")), root + QStringLiteral("/"));
    EXPECT_EQ(ExistingFolder(QString()), AddBackslash(QDir::homePath()));
}

TEST(FileNames, StripExtensionTouchesOnlyTheFileNamePart)
{
    const struct
    {
        const char16_t *Path;
        const char16_t *Stripped;
        const char16_t *Extension;
    } cases[] = {
        {u"take.wav", u"take", u".wav"},
        {u"/music/take.final.mp3", u"/music/take.final", u".mp3"},
        {u"/music.d/take", u"/music.d/take", u""},
        {u"/music.d/", u"/music.d/", u""},
        {u"noext", u"noext", u""},
        {u"trailing.", u"trailing", u"."},
        {u"", u"", u""},
    };
    for (const auto &c : cases) {
        const QString path = QString::fromUtf16(c.Path);
        EXPECT_EQ(StripExtension(path), QString::fromUtf16(c.Stripped)) << path.toStdString();
        EXPECT_EQ(ExtractExtension(path), QString::fromUtf16(c.Extension)) << path.toStdString();
    }
}

TEST(FileNames, UniqueNameTakesTheFirstFreeNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    EXPECT_EQ(MakeUniqueFileName(QStringLiteral("take.wav"), folder), folder + u"/take.wav"_s);

    for (const char *name : {"take.wav", "take(1).wav", "take(3).wav"}) {
        QFile file(folder + u'/' + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(MakeUniqueFileName(QStringLiteral("take.wav"), folder), folder + u"/take(2).wav"_s);
    // The folder given with its delimiter gives the same path.
    EXPECT_EQ(MakeUniqueFileName(QStringLiteral("take.wav"), folder + u'/'),
              folder + u"/take(2).wav"_s);
    // Case matters: "TAKE.wav" is another file.
    EXPECT_EQ(MakeUniqueFileName(QStringLiteral("TAKE.wav"), folder), folder + u"/TAKE.wav"_s);
    // A name without extension.
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("notes")));
    EXPECT_EQ(MakeUniqueFileName(QStringLiteral("notes"), folder), folder + u"/notes(1)"_s);
}

TEST(FileNames, UniqueNameNeverHandsBackATakenName)
{
    // Every name up to (40000) is taken: counting goes on rather than reusing one.
    const auto taken = [](const QString &path) {
        if (path == u"/out/a.ogg") {
            return true;
        }
        const qsizetype open = path.indexOf(u'(');
        return open >= 0 && path.mid(open + 1, path.indexOf(u')') - open - 1).toInt() <= 40000;
    };
    EXPECT_EQ(MakeUniqueFileName(QStringLiteral("a.ogg"), QStringLiteral("/out"), taken),
              QStringLiteral("/out/a(40001).ogg"));
}

TEST(FileNames, SanitizeReplacesEveryForbiddenCharacter)
{
    EXPECT_EQ(SanitizeFileName(QStringLiteral("a/b:c?d"), QStringLiteral("_")),
              QStringLiteral("a_b_c_d"));
    EXPECT_EQ(SanitizeFileName(QStringLiteral("\\/:*?\"<>|"), QStringLiteral("_")),
              QStringLiteral("_________"));
    EXPECT_EQ(SanitizeFileName(QStringLiteral("x::y"), QStringLiteral("--")),
              QStringLiteral("x----y"));
    EXPECT_EQ(SanitizeFileName(QStringLiteral("Intro @ 0:01"), QString()),
              QStringLiteral("Intro @ 001"));
    EXPECT_EQ(SanitizeFileName(QStringLiteral("plain name.txt"), QStringLiteral("_")),
              QStringLiteral("plain name.txt"));
}

TEST(FileNames, KnownAudioExtensionsInAnyCase)
{
    ASSERT_EQ(KnownAudioExts.size(), 16);
    for (const QString &ext : KnownAudioExts) {
        EXPECT_TRUE(IsKnownAudioExt(ext)) << ext.toStdString();
        EXPECT_TRUE(IsKnownAudioExt(ext.toUpper())) << ext.toStdString();
    }
    EXPECT_TRUE(IsKnownAudioExt(QStringLiteral(".Mp3")));
    EXPECT_TRUE(IsKnownAudioExt(QStringLiteral(".AiFc")));
    for (const char *ext : {"wav", "", ".", ".flac", ".wav ", ".wavx", ". wav", ".mp"}) {
        EXPECT_FALSE(IsKnownAudioExt(QLatin1String(ext))) << ext;
    }
}

QStringList Pieces(const QString &text, QChar delimiter)
{
    const auto list = SplitToList(text, delimiter);
    QStringList pieces;
    for (Integer i = 0; i < list->Count(); ++i) {
        pieces << list->Strings(i);
    }
    return pieces;
}

TEST(TextRoutines, SplitKeepsEveryPieceEvenEmptyOnes)
{
    const struct
    {
        const char16_t *Text;
        QStringList Pieces;
    } cases[] = {
        {u"1:02:03", {u"1"_s, u"02"_s, u"03"_s}},
        {u"5", {u"5"_s}},
        {u"", {QString()}},
        {u"7:", {u"7"_s, QString()}},
        {u":7", {QString(), u"7"_s}},
        {u"::", {QString(), QString(), QString()}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Pieces(QString::fromUtf16(c.Text), u':'), c.Pieces);
    }
    EXPECT_EQ(Pieces(QStringLiteral("1.5"), u'.'), (QStringList{u"1"_s, u"5"_s}));
}

TEST(TextRoutines, FirstSpacePosIsOneBased)
{
    EXPECT_EQ(FirstSpacePos(QStringLiteral("Track 07")), 6);
    EXPECT_EQ(FirstSpacePos(QStringLiteral(" x")), 1);
    EXPECT_EQ(FirstSpacePos(QStringLiteral("none")), 4);
    EXPECT_EQ(FirstSpacePos(QString()), 0);
}

} // namespace
