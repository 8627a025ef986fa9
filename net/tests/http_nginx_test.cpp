// The HTTP client against a real web server started by the tests on a loopback port: static
// files over a kept connection, HEAD, a redirect and a location behind Basic authentication.
// Skipped when the server program is not installed.

#include "http_client_events.h"
#include "http_test_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <unistd.h>

namespace {

using http_test::THttpEvents;

const char *const ServerProgram = "/usr/sbin/nginx";

class HttpNginxTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QFile::exists(QLatin1String(ServerProgram))) {
            return;
        }
        Folder = std::make_unique<QTemporaryDir>();
        const QString root = Folder->path();
        QDir(root).mkpath(QStringLiteral("www/private"));
        QDir(root).mkpath(QStringLiteral("temp"));
        Big = QByteArray(100000, '\0');
        std::mt19937 random(4242);
        for (char &c : Big) {
            c = static_cast<char>(random());
        }
        WriteFile(root + QStringLiteral("/www/big.bin"), Big);
        WriteFile(root + QStringLiteral("/www/index.html"), "<html><body>index</body></html>\n");
        WriteFile(root + QStringLiteral("/www/private/secret.txt"), "the secret\n");
        WriteFile(root + QStringLiteral("/htpasswd"), "user:{PLAIN}secret\n");
        Port = http_test::FreeLoopbackPort();
        const QString config
            = QStringLiteral(
                  "%1worker_processes 1;\n"
                  "events { worker_connections 64; }\n"
                  "http {\n"
                  "  access_log off;\n"
                  "  client_body_temp_path %2/temp/body;\n"
                  "  proxy_temp_path %2/temp/proxy;\n"
                  "  fastcgi_temp_path %2/temp/fastcgi;\n"
                  "  uwsgi_temp_path %2/temp/uwsgi;\n"
                  "  scgi_temp_path %2/temp/scgi;\n"
                  "  types { text/html html; text/plain txt; application/octet-stream bin; }\n"
                  "  server {\n"
                  "    listen 127.0.0.1:%3;\n"
                  "    root %2/www;\n"
                  "    keepalive_timeout 30;\n"
                  "    location = /old { return 302 /index.html; }\n"
                  "    location /private/ {\n"
                  "      auth_basic \"Private\";\n"
                  "      auth_basic_user_file %2/htpasswd;\n"
                  "    }\n"
                  "  }\n"
                  "}\n")
                  .arg(::geteuid() == 0 ? QStringLiteral("user root;\n") : QString(),
                       root,
                       QString::number(Port));
        WriteFile(root + QStringLiteral("/nginx.conf"), config.toUtf8());
        Server = std::make_unique<QProcess>();
        Server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Server->start(QLatin1String(ServerProgram),
                      {QStringLiteral("-p"),
                       root,
                       QStringLiteral("-e"),
                       root + QStringLiteral("/e.log"),
                       QStringLiteral("-c"),
                       root + QStringLiteral("/nginx.conf"),
                       QStringLiteral("-g"),
                       QStringLiteral("daemon off; pid %1/nginx.pid;").arg(root)});
        Running = Server->waitForStarted(5000) && http_test::WaitForListener(Port);
    }

    static void TearDownTestSuite()
    {
        if (Server) {
            Server->terminate();
            if (!Server->waitForFinished(5000)) {
                Server->kill();
                Server->waitForFinished(5000);
            }
        }
        Server.reset();
        Folder.reset();
    }

    static void WriteFile(const QString &Path, const QByteArray &Data)
    {
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Data);
    }

    void SetUp() override
    {
        if (!QFile::exists(QLatin1String(ServerProgram))) {
            GTEST_SKIP() << "the web server is not installed";
        }
        ASSERT_TRUE(Running) << "the web server did not start";
    }

    QString Url(const char *Path) const
    {
        return QStringLiteral("http://127.0.0.1:") + QString::number(Port) + QLatin1String(Path);
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline std::unique_ptr<QProcess> Server;
    static inline QByteArray Big;
    static inline int Port = 0;
    static inline bool Running = false;

    THttpCli Client{nullptr};
    THttpEvents Events{Client};
};

TEST_F(HttpNginxTest, FilesOverOneKeptConnection)
{
    Client.SetRequestVer(QStringLiteral("1.1"));
    Client.URL = Url("/big.bin");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Client.StatusCode(), 200);
    EXPECT_EQ(Client.ContentLength(), Big.size());
    EXPECT_TRUE(Events.DocumentBytes() == Big);

    Events.Lines.clear();
    Events.Document.Clear();
    Client.URL = Url("/index.html");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone(2)) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.DocumentBytes(), QByteArray("<html><body>index</body></html>\n"));
    EXPECT_EQ(Client.ContentType(), QStringLiteral("text/html"));
    EXPECT_FALSE(Events.Lines.contains(QStringLiteral("state:httpDnsLookup")));
    EXPECT_EQ(Events.Lines.first(), QStringLiteral("state:httpConnected"));
    EXPECT_EQ(Events.LastError, 0);
}

TEST_F(HttpNginxTest, HeadAnswersWithoutADocument)
{
    Client.URL = Url("/big.bin");
    Client.HeadAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Client.StatusCode(), 200);
    EXPECT_EQ(Client.ContentLength(), Big.size());
    EXPECT_TRUE(Events.Only(QStringLiteral("doc")).isEmpty());
    EXPECT_EQ(Events.Lines.last(), QStringLiteral("done:4:0"));
}

TEST_F(HttpNginxTest, RedirectIsFollowed)
{
    Client.URL = Url("/old");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Client.StatusCode(), 200);
    EXPECT_EQ(Client.LocationChangeCurCount(), 1);
    EXPECT_EQ(Events.DocumentBytes(), QByteArray("<html><body>index</body></html>\n"));
    EXPECT_EQ(Events.Lines.last(), QStringLiteral("done:1:0"));
}

TEST_F(HttpNginxTest, BasicAuthentication)
{
    const struct
    {
        const char *User;
        const char *Password;
        Integer Status;
    } cases[] = {{"user", "secret", 200}, {"user", "wrong", 401}, {"", "", 401}};
    for (const auto &c : cases) {
        THttpCli client(nullptr);
        THttpEvents events(client);
        client.SetRequestVer(QStringLiteral("1.1"));
        client.Username = QLatin1String(c.User);
        client.Password = QLatin1String(c.Password);
        client.URL = Url("/private/secret.txt");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        EXPECT_EQ(client.StatusCode(), c.Status) << c.Password;
        if (c.Status == 200) {
            EXPECT_EQ(events.DocumentBytes(), QByteArray("the secret\n"));
        }
        // One request without credentials, then one retry when there are credentials.
        EXPECT_EQ(events.Only(QStringLiteral("headerbegin")).size(),
                  QByteArray(c.User).isEmpty() ? 1 : 2);
    }
}

TEST_F(HttpNginxTest, MissingDocument)
{
    Client.URL = Url("/none.html");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone());
    EXPECT_EQ(Client.StatusCode(), 404);
    EXPECT_EQ(Events.LastError, 0);
    try {
        Client.Get();
        ADD_FAILURE() << "no exception";
    } catch (const EHttpException &E) {
        EXPECT_EQ(E.ErrorCode(), 404);
    }
}

} // namespace
