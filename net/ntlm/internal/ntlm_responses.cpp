#include "net/ntlm/internal/ntlm_responses.h"

#include "net/crypto/des.h"
#include "net/crypto/md4.h"

namespace ntlm_internal {

namespace {

/// Spreads 56 key bits over 8 bytes, 7 bits in each byte's high bits; the low bit is the parity
/// position, which DES does not read.
void ExpandDesKey(const Byte *key7, Byte *key8)
{
    key8[0] = key7[0];
    for (int i = 1; i < 7; ++i) {
        key8[i] = static_cast<Byte>((key7[i - 1] << (8 - i)) | (key7[i] >> i));
    }
    key8[7] = static_cast<Byte>(key7[6] << 1);
    for (int i = 0; i < 8; ++i) {
        key8[i] &= 0xFE;
    }
}

/// Encrypts 8 bytes with each 7-byte part of `keyMaterial` in turn.
QByteArray EncryptWithParts(const QByteArray &keyMaterial, const QByteArray &block)
{
    QByteArray out(keyMaterial.size() / 7 * 8, '\0');
    for (qsizetype part = 0; part < keyMaterial.size() / 7; ++part) {
        Byte key[8];
        ExpandDesKey(reinterpret_cast<const Byte *>(keyMaterial.constData()) + 7 * part, key);
        DesBlock(reinterpret_cast<const Byte *>(block.constData()),
                 reinterpret_cast<Byte *>(out.data()) + 8 * part,
                 key,
                 true);
    }
    return out;
}

} // namespace

QByteArray LmHash(const QString &password)
{
    QByteArray key = password.toUpper().left(14).toLatin1();
    key.append(QByteArray(14 - key.size(), '\0'));
    return EncryptWithParts(key, QByteArrayLiteral("KGS!@#$%"));
}

QByteArray Utf16Le(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray NtHash(const QString &password)
{
    return Md4Digest(Utf16Le(password));
}

QByteArray ChallengeResponse(const QByteArray &hash, const QByteArray &challenge)
{
    QByteArray key = hash.left(21);
    key.append(QByteArray(21 - key.size(), '\0'));
    return EncryptWithParts(key, challenge);
}

} // namespace ntlm_internal
