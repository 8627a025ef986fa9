// Cross-checks of the digests, HMAC and DES against the openssl command-line tool on inputs from
// a fixed seed. Skipped where the tool (or its legacy MD4/DES provider) is not available.

#include "net/crypto/des.h"
#include "net/crypto/hmac.h"
#include "net/crypto/md4.h"
#include "net/crypto/md5.h"
#include "net/crypto/sha1.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QStringList LegacyProviders = {QStringLiteral("-provider"),
                                     QStringLiteral("legacy"),
                                     QStringLiteral("-provider"),
                                     QStringLiteral("default")};

/// The tool's standard output for `input`, or nothing when it cannot run or fails.
std::optional<QByteArray> OpenSsl(const QStringList &args, const QByteArray &input)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (program.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(10000)) {
        return std::nullopt;
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

QByteArray RandomBytes(QRandomGenerator &rng, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (auto &b : bytes) {
        b = static_cast<char>(rng.bounded(256));
    }
    return bytes;
}

QStringList DigestArgs(const char *digest, bool legacy)
{
    QStringList args{QStringLiteral("dgst")};
    if (legacy) {
        args += LegacyProviders;
    }
    args << QStringLiteral("-binary") << QLatin1String(digest);
    return args;
}

TEST(OpenSslCrossCheck, Digests)
{
    if (!OpenSsl(DigestArgs("-md5", false), "x")) {
        GTEST_SKIP() << "openssl is not available";
    }
    const bool md4Available = OpenSsl(DigestArgs("-md4", true), "x").has_value();
    QRandomGenerator rng(1320);
    for (int round = 0; round < 6; ++round) {
        const QByteArray data = RandomBytes(rng, rng.bounded(3000));
        SCOPED_TRACE(data.size());

        QByteArray md5(16, '\0');
        TMd5Context md5Context;
        Md5Start(md5Context);
        Md5Add(md5Context, data.constData(), static_cast<std::size_t>(data.size()));
        Md5Finish(reinterpret_cast<Byte *>(md5.data()), md5Context);
        EXPECT_EQ(md5, OpenSsl(DigestArgs("-md5", false), data).value_or("failed"));

        QByteArray sha1(20, '\0');
        TSha1Context sha1Context;
        Sha1Start(&sha1Context);
        Sha1Add(&sha1Context, data.constData(), static_cast<std::size_t>(data.size()));
        Sha1Finish(&sha1Context, reinterpret_cast<Byte *>(sha1.data()));
        EXPECT_EQ(sha1, OpenSsl(DigestArgs("-sha1", false), data).value_or("failed"));

        if (md4Available) {
            EXPECT_EQ(Md4Digest(data), OpenSsl(DigestArgs("-md4", true), data).value_or("failed"));
        }
    }
    if (!md4Available) {
        GTEST_SKIP() << "openssl has no MD4 here; MD5 and SHA-1 were checked";
    }
}

TEST(OpenSslCrossCheck, Hmac)
{
    if (!OpenSsl(DigestArgs("-md5", false), "x")) {
        GTEST_SKIP() << "openssl is not available";
    }
    QRandomGenerator rng(2104);
    for (int round = 0; round < 6; ++round) {
        const QByteArray data = RandomBytes(rng, rng.bounded(500));
        // Keys around the 64-byte block, longer ones included.
        const QByteArray key = RandomBytes(rng, 1 + rng.bounded(140));
        SCOPED_TRACE(key.size());
        const auto hmacArgs = [&](const char *digest) {
            QStringList args = DigestArgs(digest, false);
            args << QStringLiteral("-mac") << QStringLiteral("HMAC") << QStringLiteral("-macopt")
                 << QStringLiteral("hexkey:") + QString::fromLatin1(key.toHex());
            return args;
        };
        QByteArray md5(16, '\0');
        HmacMd5(data.constData(),
                static_cast<std::size_t>(data.size()),
                key.constData(),
                reinterpret_cast<Byte *>(md5.data()),
                static_cast<std::size_t>(key.size()));
        EXPECT_EQ(md5, OpenSsl(hmacArgs("-md5"), data).value_or("failed"));
        QByteArray sha1(20, '\0');
        HmacSha1(data.constData(),
                 static_cast<std::size_t>(data.size()),
                 key.constData(),
                 reinterpret_cast<Byte *>(sha1.data()),
                 static_cast<std::size_t>(key.size()));
        EXPECT_EQ(sha1, OpenSsl(hmacArgs("-sha1"), data).value_or("failed"));
    }
}

TEST(OpenSslCrossCheck, DesBlocks)
{
    const auto desArgs = [](const QByteArray &key, bool decrypt) {
        QStringList args{QStringLiteral("enc")};
        args += LegacyProviders;
        args << QStringLiteral("-des-ecb") << QStringLiteral("-nopad") << QStringLiteral("-K")
             << QString::fromLatin1(key.toHex());
        if (decrypt) {
            args << QStringLiteral("-d");
        }
        return args;
    };
    if (!OpenSsl(desArgs(QByteArray(8, '\1'), false), QByteArray(8, '\0'))) {
        GTEST_SKIP() << "openssl with DES is not available";
    }
    QRandomGenerator rng(81);
    for (int round = 0; round < 6; ++round) {
        const QByteArray key = RandomBytes(rng, 8);
        // Several blocks at once: the tool runs ECB, one independent block each.
        const QByteArray plain = RandomBytes(rng, 8 * (1 + rng.bounded(4)));
        QByteArray cipher(plain.size(), '\0');
        for (qsizetype i = 0; i < plain.size(); i += 8) {
            DesBlock(reinterpret_cast<const Byte *>(plain.constData() + i),
                     reinterpret_cast<Byte *>(cipher.data() + i),
                     reinterpret_cast<const Byte *>(key.constData()),
                     true);
        }
        EXPECT_EQ(cipher.toHex(), OpenSsl(desArgs(key, false), plain).value_or("failed").toHex());
        EXPECT_EQ(plain.toHex(), OpenSsl(desArgs(key, true), cipher).value_or("failed").toHex());
    }
}

} // namespace
