// The edition file beside the executable.

#include "program/shared/edition.h"

#include "platform/fw/application.h"
#include "platform/win/folders.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Reads small INI texts through ReadEditionInfo and checks the name and version that come out,
// then checks where the file is looked for and how the program's title is set. The table test
// writes its texts one after another to the same temporary path. The title is state shared by the
// whole process, so the second test empties it again before it ends.
TEST(Edition, ReadsNameAndVersionOfSectionSystem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Absent or empty keys are expected as empty strings, not as errors. The binary text passes
    // its length, 12, because its first byte is zero and would otherwise end it at once.
    const struct
    {
        const char *Name;
        QByteArray Text;
        QString Title;
        QString Version;
    } cases[] = {
        {"both keys",
         "[SYSTEM]\r\nName=Quillon Pro\r\nVersion=1.0\r\n",
         u"Quillon Pro"_s,
         u"1.0"_s},
        {"other letter case", "[system]\nNAME = Quillon\n", u"Quillon"_s, QString()},
        {"empty name", "[SYSTEM]\r\nName=\r\nVersion=2.1\r\n", QString(), u"2.1"_s},
        {"name in another section", "[Other]\r\nName=Quillon\r\n", QString(), QString()},
        {"not an INI file", QByteArray("\x00\x01\x02MZ binary", 12), QString(), QString()},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(u"lame.dll"_s);
        QFile file(path);
        // Truncate drops the text of the case before, as the path stays the same.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Text);
        // Closing writes out the buffered bytes; the read below opens the path anew.
        file.close();
        const TEditionInfo info = ReadEditionInfo(path);
        EXPECT_EQ(info.Name, c.Title) << c.Name;
        EXPECT_EQ(info.Version, c.Version) << c.Name;
    }
    const TEditionInfo missing = ReadEditionInfo(dir.filePath(u"missing.dll"_s));
    EXPECT_TRUE(missing.Name.isEmpty());
    EXPECT_TRUE(missing.Version.isEmpty());
}

TEST(Edition, TheFileLivesBesideTheExecutableAndGivesTheTitle)
{
    EXPECT_EQ(EditionFileName(), ExeDir() + u"lame.dll"_s);
    SetProgramTitle(u"Quillon Pro"_s);
    EXPECT_EQ(ProgramTitle(), u"Quillon Pro"_s);
    EXPECT_EQ(Application->Title(), u"Quillon Pro"_s);
    // An empty title is taken as it is, and it leaves no title behind for the tests that follow.
    SetProgramTitle(QString());
    EXPECT_EQ(ProgramTitle(), QString());

    // The build copies the standard edition's file beside the executables of this folder.
    if (QFile::exists(EditionFileName())) {
        EXPECT_EQ(ReadEditionTitle(), u"Quillon"_s);
    }
}

} // namespace
