#include "net/crypto/hmac.h"
#include "net/crypto/md4.h"
#include "net/crypto/md5.h"
#include "net/crypto/sha1.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QByteArray Md5Of(const QByteArray &data)
{
    TMd5Context context;
    Md5Start(context);
    Md5Add(context, data.constData(), static_cast<std::size_t>(data.size()));
    QByteArray digest(16, '\0');
    Md5Finish(reinterpret_cast<Byte *>(digest.data()), context);
    return digest;
}

QByteArray Sha1Of(const QByteArray &data)
{
    TSha1Context context;
    EXPECT_EQ(Sha1Start(&context), Sha1Success);
    EXPECT_EQ(Sha1Add(&context, data.constData(), static_cast<std::size_t>(data.size())),
              Sha1Success);
    QByteArray digest(20, '\0');
    EXPECT_EQ(Sha1Finish(&context, reinterpret_cast<Byte *>(digest.data())), Sha1Success);
    return digest;
}

QByteArray Hex(const QByteArray &bytes)
{
    return bytes.toHex();
}

TEST(Digests, Md4AndMd5MatchTheRfcSuites)
{
    struct Case
    {
        QByteArray input;
        const char *md4, *md5;
    };
    const Case cases[] = {
        {"", "31d6cfe0d16ae931b73c59d7e0c089c0", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "bde52cb31de33e46245e05fbdbd6fb24", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "a448017aaf21d8525fc10ae87aa6729d", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "d9130a8164549fe818874806e1c7014b", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz",
         "d79e1c308aa5bbcdeea8ed63df412da9",
         "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "043f8582f241db351ce627e153e7f0e4",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {QByteArray("1234567890").repeated(8),
         "e33b4ddc9c38f2199c3e7b164fcc0536",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input.constData());
        EXPECT_EQ(Hex(Md4Digest(c.input)), c.md4);
        EXPECT_EQ(Hex(Md5Of(c.input)), c.md5);
    }
}

TEST(Digests, Sha1MatchesTheFipsSuite)
{
    const std::pair<QByteArray, const char *> cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {QByteArray(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {QByteArray("01234567").repeated(80), "dea356a2cddd90c7a7ecedc5ebb563934f460452"},
    };
    for (const auto &[input, expected] : cases) {
        EXPECT_EQ(Hex(Sha1Of(input)), expected) << input.size();
    }
}

TEST(Digests, PiecewiseInputGivesTheSameDigest)
{
    QRandomGenerator rng(3174);
    for (int round = 0; round < 50; ++round) {
        QByteArray data(rng.bounded(600), '\0');
        for (auto &b : data) {
            b = static_cast<char>(rng.bounded(256));
        }
        TMd4Context md4;
        TMd5Context md5;
        TSha1Context sha1;
        Md4Start(md4);
        Md5Start(md5);
        Sha1Start(&sha1);
        for (qsizetype pos = 0; pos < data.size();) {
            const qsizetype n = std::min<qsizetype>(rng.bounded(130), data.size() - pos);
            const auto *p = data.constData() + pos;
            Md4Add(md4, p, static_cast<std::size_t>(n));
            Md5Add(md5, p, static_cast<std::size_t>(n));
            Sha1Add(&sha1, p, static_cast<std::size_t>(n));
            pos += n;
        }
        QByteArray d4(16, '\0'), d5(16, '\0'), d1(20, '\0');
        Md4Finish(md4, reinterpret_cast<Byte *>(d4.data()));
        Md5Finish(reinterpret_cast<Byte *>(d5.data()), md5);
        Sha1Finish(&sha1, reinterpret_cast<Byte *>(d1.data()));
        ASSERT_EQ(d4, Md4Digest(data));
        ASSERT_EQ(d5, Md5Of(data));
        ASSERT_EQ(d1, Sha1Of(data));
    }
}

TEST(Digests, Md4RefusesAContextNotStarted)
{
    TMd4Context context;
    Byte digest[16];
    try {
        Md4Add(context, "x", 1);
        FAIL() << "no exception";
    } catch (const MD4Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("MD4 not initialized"));
    }
    Md4Start(context);
    Md4AddString(context, QByteArray()); // adds nothing
    Md4Finish(context, digest);
    EXPECT_EQ(Hex(QByteArray(reinterpret_cast<char *>(digest), 16)),
              "31d6cfe0d16ae931b73c59d7e0c089c0");
    EXPECT_FALSE(context.Initialized);
    EXPECT_THROW(Md4Finish(context, digest), MD4Exception);
    EXPECT_THROW(Md4AddString(context, "abc"), MD4Exception);
}

TEST(Digests, Md5BlocksAndContextReuse)
{
    QByteArray big(40000, '\0');
    for (qsizetype i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>(i * 7);
    }
    TMd5Context context; // never started: it holds the initial state
    Md5AddBlock(context, big.constData(), static_cast<std::size_t>(big.size()));
    QByteArray digest(16, '\0');
    Md5Finish(reinterpret_cast<Byte *>(digest.data()), context);
    EXPECT_EQ(digest, Md5Of(big));

    // After Finish the context is ready for the next message.
    Md5Add(context, "abc", 3);
    Md5Finish(reinterpret_cast<Byte *>(digest.data()), context);
    EXPECT_EQ(Hex(digest), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Digests, Sha1ResultCodes)
{
    Byte digest[20];
    EXPECT_EQ(Sha1Start(nullptr), Sha1Null);
    TSha1Context context;
    Sha1Start(&context);
    EXPECT_EQ(Sha1Add(&context, nullptr, 0), Sha1Success);
    EXPECT_EQ(Sha1Add(&context, nullptr, 3), Sha1Null);
    EXPECT_EQ(Sha1Add(nullptr, "abc", 3), Sha1Null);
    EXPECT_EQ(Sha1Finish(&context, nullptr), Sha1Null);
    EXPECT_EQ(Sha1Add(&context, "abc", 3), Sha1Success);
    EXPECT_EQ(Sha1Finish(&context, digest), Sha1Success);
    EXPECT_EQ(Sha1Finish(&context, digest), Sha1Success); // computed once, written again
    EXPECT_EQ(Hex(QByteArray(reinterpret_cast<char *>(digest), 20)),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1Add(&context, "d", 1), Sha1StateError);
    EXPECT_EQ(Sha1Finish(&context, digest), Sha1StateError);
    EXPECT_EQ(Sha1Add(&context, "d", 1), Sha1StateError);
    EXPECT_EQ(Sha1Start(&context), Sha1Success);
    EXPECT_EQ(Sha1Finish(&context, digest), Sha1Success);
    EXPECT_EQ(Hex(QByteArray(reinterpret_cast<char *>(digest), 20)),
              "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Digests, HmacMatchesRfc2202)
{
    struct Case
    {
        QByteArray key, data;
        const char *md5, *sha1;
    };
    const QByteArray longKey(80, '\xaa');
    const Case cases[] = {
        {QByteArray(20, '\x0b'), "Hi There", "", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {QByteArray(16, '\x0b'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d", ""},
        {"Jefe",
         "what do ya want for nothing?",
         "750c783e6ab0b503eaa86e310a5db738",
         "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {QByteArray(20, '\xaa'),
         QByteArray(50, '\xdd'),
         "",
         "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {QByteArray(16, '\xaa'), QByteArray(50, '\xdd'), "56be34521d144c88dbb8c733f0e8b3f6", ""},
        {QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"),
         QByteArray(50, '\xcd'),
         "697eaf0aca3a3aea3a75164746ffaa79",
         "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {QByteArray(20, '\x0c'),
         "Test With Truncation",
         "",
         "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {QByteArray(16, '\x0c'), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c", ""},
        // Keys longer than the block are hashed first (for MD5 too, so long passwords work).
        {longKey,
         "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {longKey,
         "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "6f630fad67cda0ee1fb1f562db3aa53e",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.data.toHex().left(16).constData());
        const auto dataLength = static_cast<std::size_t>(c.data.size());
        const auto keyLength = static_cast<std::size_t>(c.key.size());
        if (*c.md5 != 0) {
            QByteArray digest(16, '\0');
            HmacMd5(c.data.constData(),
                    dataLength,
                    c.key.constData(),
                    reinterpret_cast<Byte *>(digest.data()),
                    keyLength);
            EXPECT_EQ(Hex(digest), c.md5);
        }
        if (*c.sha1 != 0) {
            QByteArray digest(20, '\0');
            HmacSha1(c.data.constData(),
                     dataLength,
                     c.key.constData(),
                     reinterpret_cast<Byte *>(digest.data()),
                     keyLength);
            EXPECT_EQ(Hex(digest), c.sha1);
        }
    }
}

} // namespace
