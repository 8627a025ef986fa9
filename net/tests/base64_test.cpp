#include "net/mime/base64.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QByteArray RandomBytes(QRandomGenerator &rng, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (auto &b : bytes) {
        b = static_cast<char>(rng.bounded(256));
    }
    return bytes;
}

TEST(Base64, KnownVectors)
{
    const std::pair<QByteArray, const char *> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {QByteArray("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto &[bytes, coded] : cases) {
        EXPECT_EQ(Base64Encode(bytes), coded);
        EXPECT_EQ(Base64Decode(coded), bytes);
    }
}

TEST(Base64, MatchesQtOnRandomInput)
{
    QRandomGenerator rng(20240611);
    for (int round = 0; round < 400; ++round) {
        const QByteArray bytes = RandomBytes(rng, rng.bounded(300));
        const QByteArray coded = Base64Encode(bytes);
        ASSERT_EQ(coded, bytes.toBase64()) << round;
        ASSERT_EQ(Base64Decode(coded), bytes) << round;

        // Line breaks anywhere are skipped.
        QByteArray broken = coded;
        for (int i = rng.bounded(4); i > 0; --i) {
            broken.insert(rng.bounded(broken.size() + 1), rng.bounded(2) ? "\r\n" : "\n");
        }
        ASSERT_EQ(Base64Decode(broken), bytes) << broken.constData();
    }
}

TEST(Base64, RejectsMalformedText)
{
    const char *cases[] = {
        "Zm9v!",     // outside the alphabet
        "Zm 9v",     // blanks are not skipped
        "Zm9\x80",   // high byte
        "Z",         // groups cut short
        "Zg=",       //
        "Zm9vY",     //
        "=Zg=",      // "=" out of place
        "Z=g=",      //
        "Zm=v",      //
        "Zg==Zg==",  // text after the final padding
        "Zg==\r\nA", //
    };
    for (const char *text : cases) {
        EXPECT_THROW(Base64Decode(QByteArray(text)), EBase64Exception) << text;
    }

    QRandomGenerator rng(7);
    for (int round = 0; round < 200; ++round) {
        QByteArray coded = Base64Encode(RandomBytes(rng, 1 + rng.bounded(60)));
        if (rng.bounded(2)) {
            coded[rng.bounded(coded.size())] = "!-_ .\t\0~"[rng.bounded(8)];
        } else {
            coded.chop(1 + rng.bounded(3)); // cut into the last group
        }
        EXPECT_THROW(Base64Decode(coded), EBase64Exception) << coded.constData();
    }
}

TEST(Base64, EncodeNextMakesLinesOfTheMaximumLength)
{
    const QByteArray bytes = RandomBytes(*QRandomGenerator::global(), 100);
    qsizetype pos = 0;
    QByteArray first, second;
    Base64EncodeNext(bytes, 76, pos, first);
    EXPECT_EQ(first.size(), 76);
    EXPECT_EQ(pos, 57);
    Base64EncodeNext(bytes, 76, pos, second);
    EXPECT_EQ(second.size(), 60);
    EXPECT_GE(pos, bytes.size());
    EXPECT_EQ(first + second, bytes.toBase64());
}

TEST(Base64, LinesFromStream)
{
    struct Case
    {
        qsizetype size;
        std::vector<std::pair<qsizetype, bool>> lines; // length, More
    };
    const Case cases[] = {
        {0, {{0, false}}},
        {10, {{16, false}}},
        {54, {{72, true}, {0, false}}},
        {55, {{72, true}, {4, false}}},
        {108, {{72, true}, {72, true}, {0, false}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray bytes = RandomBytes(*QRandomGenerator::global(), c.size);
        TMemoryStream stream;
        stream.WriteBuffer(bytes.constData(), static_cast<Integer>(bytes.size()));
        stream.SetPosition(0);
        QByteArray all;
        for (const auto &[length, more] : c.lines) {
            bool gotMore = !more;
            const QByteArray line = Base64LineFromStream(stream, gotMore);
            EXPECT_EQ(line.size(), length);
            EXPECT_EQ(gotMore, more);
            all += line;
        }
        EXPECT_EQ(all, bytes.toBase64());
    }
}

} // namespace
