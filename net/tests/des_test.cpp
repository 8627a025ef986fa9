#include "net/crypto/des.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QByteArray Des(const QByteArray &key, const QByteArray &block, bool encrypt)
{
    QByteArray out(8, '\0');
    DesBlock(reinterpret_cast<const Byte *>(block.constData()),
             reinterpret_cast<Byte *>(out.data()),
             reinterpret_cast<const Byte *>(key.constData()),
             encrypt);
    return out;
}

TEST(Des, KnownAnswers)
{
    struct Case
    {
        const char *key, *plain, *cipher;
    };
    const Case cases[] = {
        {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"}, // the standard's example
        {"0123456789abcdef", "4e6f772069732074", "3fa40e8a984d4815"}, // "Now is t"
        {"0101010101010101", "8000000000000000", "95f8a5e5dd31d900"}, // variable plaintext
        {"8001010101010101", "0000000000000000", "95a8d72813daa94d"}, // variable key
        // The low bit of each key byte is never read.
        {"123556789abddef0", "0123456789abcdef", "85e813540f0ab405"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const QByteArray key = QByteArray::fromHex(c.key);
        const QByteArray plain = QByteArray::fromHex(c.plain);
        EXPECT_EQ(Des(key, plain, true).toHex(), c.cipher);
        EXPECT_EQ(Des(key, QByteArray::fromHex(c.cipher), false), plain);
    }
}

TEST(Des, DecryptionRestoresTheBlockInPlace)
{
    QRandomGenerator rng(46);
    for (int round = 0; round < 200; ++round) {
        Byte key[8], block[8], original[8];
        for (int i = 0; i < 8; ++i) {
            key[i] = static_cast<Byte>(rng.bounded(256));
            original[i] = block[i] = static_cast<Byte>(rng.bounded(256));
        }
        DesBlock(block, block, key, true);
        ASSERT_NE(QByteArray(reinterpret_cast<char *>(block), 8),
                  QByteArray(reinterpret_cast<char *>(original), 8));
        DesBlock(block, block, key, false);
        ASSERT_EQ(QByteArray(reinterpret_cast<char *>(block), 8),
                  QByteArray(reinterpret_cast<char *>(original), 8));
    }
}

} // namespace
