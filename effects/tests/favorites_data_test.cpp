/*
 * Checks the data side of the favourites, from the files on disk to the call that reaches the
 * audio transform. A favourite is read as text fields: its flag selects a kind, the kind turns the
 * parameter text into integers, and Apply passes them to the transform, here a fake that logs the
 * call. The file tests write into a temporary folder and compare both the parsed favourites and
 * the raw text. The remaining tests cover default texts, file names and the rules for a
 * favourite's name.
 */
#include "effects/favorites/favorite_files.h"
#include "effects/favorites/favorite_kinds.h"
#include "effects/favorites/favorite_params.h"
#include "platform/fw/exceptions.h"
#include "program/settings/global_vars.h"
#include "testing/support/temp_home.h"
#include "vendor_audio/fakes/fake_audio_editor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opened without the Text flag, so line ends arrive unchanged and the tests can check for \r\n.
// The open is checked with EXPECT because ASSERT needs a function that returns void.
QString ReadText(const QString &FileName)
{
    QFile file(FileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// A failed ASSERT leaves only this helper, and the calling test runs on. The file is closed when
// the helper returns, so the text is on disk before the code under test reads it.
void WriteText(const QString &FileName, const QString &Text)
{
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Text.toUtf8());
}

class FavoriteFiles : public ::testing::Test
{
protected:
    // Each test gets its own fixture object and so its own folder, which QTemporaryDir removes
    // afterwards. No test sees another's Favorite.dat.
    QTemporaryDir Dir{testing_support::TemporaryHome() + QStringLiteral("/favsXXXXXX")};
    QString File(const char *Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
};

} // namespace

TEST(FavoriteParamsParser, GivesTheValuesOrRefusesTheWholeList)
{
    EXPECT_EQ(ParseFavoriteParameters(QStringLiteral("-13,99,55")), (TEffectValues{-13, 99, 55}))
        << "one value per item, and no more";

    // Ten items are the most that pass; the list of eleven at the end of this test is the first
    // length refused.
    EXPECT_EQ(ParseFavoriteParameters(QStringLiteral("1,2,3,4,5,6,7,8,9,10")),
              (TEffectValues{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    struct Case
    {
        const char16_t *Text;
        const char16_t *Message;
    };
    // An empty text counts as one empty item, so it gives the same message as the gap in
    // "500,,70". One bad item refuses the list even when its neighbours are valid.
    const Case bad[] = {
        {u"", u"'' is not a valid integer value"},
        {u"500,,70", u"'' is not a valid integer value"},
        {u"500,5x,70", u"'5x' is not a valid integer value"},
        {u"1.5", u"'1.5' is not a valid integer value"},
    };
    for (const Case &c : bad) {
        try {
            ParseFavoriteParameters(QString::fromUtf16(c.Text));
            ADD_FAILURE() << "no error for " << QString::fromUtf16(c.Text).toStdString();
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf16(c.Message));
        }
    }
    // Eleven items are more than a favourite holds: refused.
    EXPECT_THROW(ParseFavoriteParameters(QStringLiteral("9,9,9,9,9,9,9,9,9,9,9")), EFavoriteError);
}

TEST(FavoriteParamsParser, AListShorterThanItsKindNeedsIsRefused)
{
    const auto kind = [](const char *Flag) -> const TFavoriteKind & {
        return *FindFavoriteKind(QString::fromLatin1(Flag));
    };
    // An earlier parse leaves nothing that a two-item Echo list could reuse.
    ParseFavoriteParameters(QStringLiteral("1,2,3"));
    EXPECT_THROW(ParseKindParameters(kind("Echo"), QStringLiteral("500,50")), EFavoriteError);
    // Extra items are allowed; only the leading ones are used.
    EXPECT_EQ(ParseKindParameters(kind("Amplify"), QStringLiteral("50,80")), TEffectValues{50});
    // Invert takes no values, so an empty text is valid here although ParseFavoriteParameters
    // refuses it.
    EXPECT_EQ(ParseKindParameters(kind("Invert"), QString()), TEffectValues{});
}

TEST(FavoriteKinds, ParametersReachTheTransformInTheKindsOrder)
{
    // Every kind by its flag, at its place in the kinds' list, with a parameter list whose items
    // differ, so that a flag that runs another effect, or an argument out of its place, shows.
    struct Case
    {
        const char16_t *Flag;
        const char16_t *Effect;
        const char16_t *Call;
    };
    // The text order is not always the call order: PeakEQ's "1000,50,-6" arrives as (-6, 1000,
    // 50), and Low Shelf's "200,40,9" as (200, 9, 40). Some kinds add a fixed argument of their
    // own, such as the -1 of Normalize and the 100 of Compressor and High Pass. Amplify drops its
    // surplus 80.
    const Case cases[] = {
        {u"Echo", u"500,50,70", u"Transform.Echo(500, 50, 70)"},
        {u"Vibrato", u"40,5,90", u"Transform.Vibrato(40, 5, 90)"},
        {u"Reverb", u"30,60,61,31,11025,8", u"Transform.Reverb(30, 60, 61, 31, 11025, 8)"},
        {u"Amplify", u"50,80", u"Transform.Amplify(50)"},
        {u"Fade", u"100,0", u"Transform.Fade(100, 0)"},
        {u"Normalize", u"75", u"Transform.Normalize(75, -1)"},
        {u"Compressor", u"-20,60", u"Transform.DynamicRangeCompressor(-20, 60, 100)"},
        {u"Chorus", u"1,2,3,4,5,6", u"Transform.Chorus(1, 2, 3, 4, 5, 6)"},
        {u"Flanger", u"6,5,4,3,2,1", u"Transform.Flanger(6, 5, 4, 3, 2, 1)"},
        {u"Phaser", u"20,30,40", u"Transform.Phaser(20, 30, 40)"},
        {u"Speed Change", u"200", u"Transform.SpeedChange(200)"},
        {u"Pitch Change", u"150", u"Transform.PitchChange(150)"},
        {u"PeakEQ", u"1000,50,-6", u"Transform.PeakEQ(-6, 1000, 50)"},
        {u"Notch Filter", u"3000,20", u"Transform.Notch(3000, 20)"},
        {u"Band Pass", u"4000,25", u"Transform.BandPass(4000, 25)"},
        {u"Low Pass", u"5000,35", u"Transform.LowPass(5000, 35)"},
        {u"High Pass", u"2000", u"Transform.HighPass(2000, 100)"},
        {u"Low Shelf", u"200,40,9", u"Transform.LowShelf(200, 9, 40)"},
        {u"High Shelf", u"8000,30,-4", u"Transform.HighShelf(8000, -4, 30)"},
        {u"Mix Stereo", u"0,100,100,0", u"Transform.MixStereoChannels(0, 100, 100, 0)"},
        {u"Invert", u"", u"Transform.Invert()"},
        {u"Reverse", u"", u"Transform.Reverse()"},
        {u"Noise Reduction", u"-13,99,55", u"Transform.NoiseReduction(-13, 99, 55)"},
    };
    // Equal sizes, together with the index check in the loop, make the table cover the whole list.
    // A new kind needs a row here at the same position.
    ASSERT_EQ(FavoriteKinds().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        const QString flag = QString::fromUtf16(c.Flag);
        TFakeCallLog log;
        TFakeAudioEditor editor(log);
        const TFavoriteKind *kind = FindFavoriteKind(flag);
        ASSERT_NE(kind, nullptr) << flag.toStdString();
        EXPECT_EQ(FavoriteKindIndex(kind), static_cast<Integer>(i)) << flag.toStdString();
        EXPECT_EQ(FavoriteKindNames().at(static_cast<qsizetype>(i)), flag);
        kind->Apply(editor.GetTransform(),
                    ParseKindParameters(*kind, QString::fromUtf16(c.Effect)));
        // The bare prefix collects whatever transform calls were made, so a second call fails the
        // test as well as a wrong one. The log is new for each case, which keeps earlier calls
        // out.
        EXPECT_EQ(log.Texts({QStringLiteral("Transform.")}),
                  QStringList{QString::fromUtf16(c.Call)})
            << flag.toStdString();
    }
    EXPECT_EQ(FindFavoriteKind(QStringLiteral("echo")), nullptr) << "the flag is compared exactly";
    EXPECT_EQ(FavoriteKindNames().size(), static_cast<qsizetype>(FavoriteKinds().size()));
    // A null kind gives -1, so the result of FindFavoriteKind can be passed on directly even for
    // an unknown flag.
    EXPECT_EQ(FavoriteKindIndex(nullptr), -1);
}

TEST(FavoriteKinds, DefaultTextsComeFromTheStoredValues)
{
    TGlobalVars vars;
    SetDefaultSettings(vars, QStringLiteral("/music"));
    const auto text = [&](const char *flag) {
        return DefaultParameterText(*FindFavoriteKind(QString::fromLatin1(flag)), vars);
    };
    EXPECT_EQ(text("Echo"), QStringLiteral("200,70,40"));
    EXPECT_EQ(text("Low Shelf"), QStringLiteral("10000,50,-10"));
    EXPECT_EQ(text("Invert"), QString());
    // The lambda holds vars by reference and the text is built on each call, so the changed gain
    // shows up at once, in third place.
    vars.DefPeakEQGain = 12;
    EXPECT_EQ(text("PeakEQ"), QStringLiteral("10000,50,12")) << "frequency, steepness, gain";
}

// The list the running program keeps gives back each favourite as the file holds it, and a key
// the first favourite that carries its text exactly.
TEST_F(FavoriteFiles, TheKeptListGivesBackEachFavouriteAndFindsAKeysFirst)
{
    const QString file = File("Favorite.dat");
    std::vector<TFavorite> favorites = DefaultFavorites();
    // The defaults are twelve, so this entry gets index 12 and the next one 13. It repeats the
    // Ctrl+H of the first default to give the search a duplicate.
    favorites.push_back({QStringLiteral("Again"),
                         QStringLiteral("Ctrl+H"),
                         QString(),
                         QStringLiteral("Invert"),
                         true});
    favorites.push_back({QStringLiteral("Lower"),
                         QStringLiteral("ctrl+q"),
                         QStringLiteral("7"),
                         QStringLiteral("Amplify"),
                         false});
    RewriteFavoriteFile(file, favorites);
    const TFavoriteList list = LoadFavoriteList(file);
    ASSERT_EQ(list.Count(), static_cast<Integer>(favorites.size()));
    for (Integer i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.At(i), favorites[static_cast<std::size_t>(i)]) << i;
    }
    // Ctrl+H finds index 0 and not the duplicate at 12, and Ctrl+Q misses the entry stored as
    // ctrl+q. An empty key is no special case: it finds the first favourite without a shortcut, at
    // index 2, so a caller with no key must not search.
    const std::pair<const char *, Integer> keys[]
        = {{"Ctrl+H", 0}, {"Ctrl+7", 11}, {"ctrl+q", 13}, {"Ctrl+Q", -1}, {"", 2}};
    for (const auto &[text, index] : keys) {
        EXPECT_EQ(list.FindShortCut(QString::fromLatin1(text)), index) << text;
    }
    EXPECT_EQ(TFavoriteList().FindShortCut(QString()), -1);
}

TEST_F(FavoriteFiles, DefaultsAreWrittenKeyByKeyAndReadBackInOrder)
{
    const QString file = File("Favorite.dat");
    // This section has no ShowDialog key and still counts as a favourite. It stays first, so each
    // default sits one place later than in DefaultFavorites: 1 + 12 gives the 13 expected below.
    WriteText(file, QStringLiteral("[Mine]\r\nShortCut=F2\r\nEffect=10\r\nFlag=Amplify\r\n"));
    WriteDefaultFavorites(file);
    const std::vector<TFavorite> read = ReadFavoriteFile(file);
    ASSERT_EQ(read.size(), 13u) << "the defaults join what the file held";
    EXPECT_EQ(read[0].Name, QStringLiteral("Mine"));
    EXPECT_EQ(read[1],
              (TFavorite{QStringLiteral("Half Volume"),
                         QStringLiteral("Ctrl+H"),
                         QStringLiteral("50"),
                         QStringLiteral("Amplify"),
                         false}));
    EXPECT_EQ(read[3].ShortCut, QString());
    EXPECT_EQ(read[12].Effect, QStringLiteral("-13,99,55"));
    EXPECT_TRUE(ReadText(file).contains(
        QStringLiteral("[Half Volume]\r\nShortCut=Ctrl+H\r\nEffect=50\r\nFlag=Amplify\r\n"
                       "ShowDialog=0\r\n")));
    ASSERT_TRUE(ReadFavoriteAt(file, 8).has_value());
    EXPECT_EQ(ReadFavoriteAt(file, 8)->Name, QStringLiteral("Many Echoes"));
    // Thirteen entries end at index 12, so 13 is the first position past the end. It gives an
    // empty optional, as does a negative index.
    EXPECT_FALSE(ReadFavoriteAt(file, 13).has_value());
    EXPECT_FALSE(ReadFavoriteAt(file, -1).has_value());
}

TEST_F(FavoriteFiles, RewriteSetsTheOrderAndUpdateKeepsIt)
{
    const QString file = File("Favorite.dat");
    std::vector<TFavorite> favorites = DefaultFavorites();
    favorites.resize(3);
    RewriteFavoriteFile(file, favorites);

    // The file holds Half Volume, Double Volume, Fade In, while the list now runs the other way
    // round. The update finds sections by name, so Fade In takes its new ShowDialog value but is
    // still read back at index 2.
    std::swap(favorites[0], favorites[2]);
    favorites[0].ShowDialog = true;
    UpdateFavoriteFile(file, favorites);
    std::vector<TFavorite> read = ReadFavoriteFile(file);
    EXPECT_EQ(read[0].Name, QStringLiteral("Half Volume")) << "updating keeps the sections' order";
    EXPECT_TRUE(read[2].ShowDialog);

    // After the swap the last entry is Half Volume. The rewrite drops its section and takes over
    // the list's order, which the update did not do.
    favorites.pop_back();
    RewriteFavoriteFile(file, favorites);
    read = ReadFavoriteFile(file);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Name, QStringLiteral("Fade In"));
    EXPECT_EQ(read[1].Name, QStringLiteral("Double Volume"));
}

TEST_F(FavoriteFiles, ShortcutFileIsReadBySectionOrder)
{
    const QString file = File("Shortcut.dat");
    // The empty shortcut still gets its own section; left out, Del would move up to the second
    // action.
    WriteShortCutFile(file, {QStringLiteral("Ctrl+Z"), QString(), QStringLiteral("Del")});
    EXPECT_EQ(ReadText(file),
              QStringLiteral("[Action1]\r\nShortcut=Ctrl+Z\r\n[Action2]\r\nShortcut=\r\n"
                             "[Action3]\r\nShortcut=Del\r\n"));
    // Other names and a swapped order: the order decides.
    WriteText(file, QStringLiteral("[b]\r\nShortcut=F9\r\n[a]\r\nShortcut=^z\r\n[c]\r\n"));
    EXPECT_EQ(ReadShortCutFile(file),
              (QStringList{QStringLiteral("F9"), QStringLiteral("^z"), QString()}));
}

TEST(FavoriteFileNames, AreAbsoluteAndCleanWhateverTheDataFolderLooksLike)
{
    // GlobalVars is shared by the whole test program, so the folder is put back at the end. The
    // checks use EXPECT, which lets a failure still reach that line.
    const QString kept = GlobalVars.UserDataFolder;
    // Cleaning drops the "./", cancels "old/.." and joins the double slash, leaving data/Quillon
    // under the current directory.
    GlobalVars.UserDataFolder = QStringLiteral("data/./old/..//Quillon/");
    const QString folder = QDir::currentPath() + QStringLiteral("/data/Quillon/");
    EXPECT_EQ(FavoriteFileName(), folder + QStringLiteral("Favorite.dat"));
    EXPECT_EQ(ShortCutFileName(), folder + QStringLiteral("Shortcut.dat"));
    GlobalVars.UserDataFolder = kept;
}

TEST(FavoriteNames, NamesTheFileCannotKeepApartAreRefused)
{
    const std::vector<TFavorite> favorites = {
        {QStringLiteral("Radio"), {}, {}, {}, false},
        {QStringLiteral("Fade In"), {}, {}, {}, false},
    };
    struct Case
    {
        const char16_t *Name;
        Integer Skip;
        bool Refused;
    };
    // Skip is the index of the favourite being edited, whose own name is not compared; -1 stands
    // for a new one. Hence "RADIO" passes with 0 but "radio" fails with 1. A "]" or a line break
    // would damage the section header that holds the name.
    const Case cases[] = {
        {u"Telephone", -1, false},
        {u"Radio", -1, false}, // a new favourite asks to overwrite instead
        {u"radio", -1, true},
        {u"RADIO", 0, false}, // renaming a favourite in case only
        {u"radio", 1, true},
        {u"Radio", 1, true}, // an edit onto another favourite's name
        {u"", -1, true},
        {u"  ", -1, true},
        {u" Radio2", -1, true},
        {u"a]b", -1, true},
        {u"a\nb", -1, true},
    };
    for (const Case &c : cases) {
        const QString problem = FavoriteNameProblem(QString::fromUtf16(c.Name), favorites, c.Skip);
        EXPECT_EQ(!problem.isEmpty(), c.Refused) << QString::fromUtf16(c.Name).toStdString();
    }
}
