// Where CD lookups go: the public server unless the settings file names another.

#include "program/settings/cddb_server.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes each case's text to one settings file and compares all four settings read back with the
// expected ones. Cases that leave a key out expect its default.
TEST(CddbServerSettings, TheSectionOverridesTheDefaultsKeyByKey)
{
    const TCddbServerSettings defaults = DefaultCddbServerSettings();
    // Taken from the program because it depends on the user and machine; only its form can be
    // checked below.
    const QString me = DefaultCddbEmail();
    EXPECT_EQ(defaults,
              (TCddbServerSettings{QStringLiteral("gnudb.gnudb.org"),
                                   QStringLiteral("80"),
                                   QStringLiteral("/~cddb/cddb.cgi"),
                                   me}));
    // The user at this machine, never an address made up for every user alike.
    EXPECT_EQ(me.count(u'@'), 1);
    // With the single @ counted above, this leaves text on both sides of it.
    EXPECT_FALSE(me.startsWith(u'@') || me.endsWith(u'@') || me.contains(u' '));
    EXPECT_FALSE(me.contains(QStringLiteral("example")));
    struct Case
    {
        const char *Name;
        QByteArray Text;
        TCddbServerSettings Expected;
    };
    // The rows also fix that the section's name is matched in either case, that blanks around a
    // value are dropped, and that a path gains its leading slash. An unusable mail address falls
    // back to the default.
    const Case cases[] = {
        {"no section", "[SYSTEM]\r\nShowStatusBar=1\r\n", defaults},
        {"all three",
         "[cddb]\r\nServer=127.0.0.1\r\nPort=8080\r\nPath=/cgi/cddb.cgi\r\n",
         {QStringLiteral("127.0.0.1"),
          QStringLiteral("8080"),
          QStringLiteral("/cgi/cddb.cgi"),
          defaults.Email}},
        {"only the host; a blank port keeps 80",
         "[CDDB]\r\nServer= cddb.local \r\nPort=\r\n",
         {QStringLiteral("cddb.local"), QStringLiteral("80"), defaults.Path, defaults.Email}},
        {"a path without its slash",
         "[CDDB]\r\nPath=cddb.cgi\r\n",
         {defaults.Server, defaults.Port, QStringLiteral("/cddb.cgi"), defaults.Email}},
        {"the user's address",
         "[CDDB]\r\nEmail= ann@mail.example.org \r\n",
         {defaults.Server, defaults.Port, defaults.Path, QStringLiteral("ann@mail.example.org")}},
        {"no address keeps the default", "[CDDB]\r\nEmail=ann\r\n", defaults},
        {"nothing before the @", "[CDDB]\r\nEmail=@mail.org\r\n", defaults},
        {"a blank inside", "[CDDB]\r\nEmail=ann smith@mail.org\r\n", defaults},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("system.dat"));
    // Must come before the loop, which creates the file.
    EXPECT_EQ(ReadCddbServerSettings(name), defaults) << "a missing file";
    for (const Case &c : cases) {
        QFile file(name);
        // Truncating keeps the end of a longer earlier case out of this one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Text);
        // Closing writes out the buffered text before the reader opens the file by name.
        file.close();
        EXPECT_EQ(ReadCddbServerSettings(name), c.Expected) << c.Name;
    }
}

} // namespace
