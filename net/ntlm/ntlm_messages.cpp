#include "net/ntlm/ntlm_messages.h"

#include "net/mime/base64.h"
#include "net/ntlm/internal/ntlm_responses.h"

#include <QtEndian>

using namespace ntlm_internal;

namespace {

const QByteArray Signature("NTLMSSP\0", 8);

constexpr quint32 NegotiateFlags = 0x8207; // Unicode, OEM, request target, NTLM, always sign
constexpr quint32 DomainSupplied = 0x1000;
constexpr quint32 WorkstationSupplied = 0x2000;
constexpr quint32 AuthenticateFlags = 0x8205; // Unicode, request target, NTLM, always sign

constexpr qsizetype NegotiateHeaderSize = 32;
constexpr qsizetype ChallengeMinimumSize = 32; // up to and including the challenge
constexpr qsizetype ChallengeHeaderSize = 48;  // with the target information buffer
constexpr qsizetype AuthenticateHeaderSize = 64;
// Far beyond any real challenge (a few hundred bytes), still well within what 16-bit buffers
// can describe.
constexpr qsizetype MaxChallengeText = 256 * 1024;

void PutWord(QByteArray &message, qsizetype at, quint16 value)
{
    qToLittleEndian(value, message.data() + at);
}

void PutCardinal(QByteArray &message, qsizetype at, quint32 value)
{
    qToLittleEndian(value, message.data() + at);
}

/// Writes a security buffer (length, maximum length, offset) at `at`.
void PutBuffer(QByteArray &message, qsizetype at, qsizetype length, qsizetype offset)
{
    if (length > 0xFFFF) {
        throw ENtlmException(QStringLiteral("NTLM message field too long (%1 bytes)").arg(length));
    }
    PutWord(message, at, static_cast<quint16>(length));
    PutWord(message, at + 2, static_cast<quint16>(length));
    PutCardinal(message, at + 4, static_cast<quint32>(offset));
}

quint16 GetWord(const QByteArray &message, qsizetype at)
{
    return qFromLittleEndian<quint16>(message.constData() + at);
}

quint32 GetCardinal(const QByteArray &message, qsizetype at)
{
    return qFromLittleEndian<quint32>(message.constData() + at);
}

[[noreturn]] void Malformed(const QString &why)
{
    throw ENtlmException(QStringLiteral("Invalid NTLM challenge: ") + why);
}

/// The bytes a security buffer at `at` names, checked against the message.
QByteArray BufferBytes(const QByteArray &message, qsizetype at, const char *what)
{
    const qsizetype length = GetWord(message, at);
    const qsizetype offset = GetCardinal(message, at + 4);
    if (length == 0) {
        return QByteArray();
    }
    if (offset > message.size() || length > message.size() - offset) {
        Malformed(QStringLiteral("the %1 (%2 bytes at %3) lies outside the %4-byte message")
                      .arg(QLatin1String(what))
                      .arg(length)
                      .arg(offset)
                      .arg(message.size()));
    }
    return message.mid(offset, length);
}

/// Reads the target information entries: a 16-bit type, a 16-bit length and the value each,
/// until the end entry (type 0, length 0) or the end of the block.
void ReadTargetInfo(const QByteArray &info, TNTLM_Msg2_Info &result)
{
    qsizetype pos = 0;
    while (pos < info.size()) {
        if (info.size() - pos < 4) {
            Malformed(QStringLiteral("a target information entry is cut short"));
        }
        const quint16 type = GetWord(info, pos);
        const qsizetype length = GetWord(info, pos + 2);
        if (type == 0 && length == 0) {
            break;
        }
        if (length > info.size() - pos - 4) {
            Malformed(QStringLiteral("a target information entry runs past its block"));
        }
        const QString value = QString::fromLatin1(info.mid(pos + 4, length));
        if (type == 1) {
            result.ServerName = value;
        } else if (type == 2) {
            result.DomainName = value;
        }
        pos += 4 + length;
    }
}

} // namespace

QByteArray BuildNtlmNegotiate(const QString &workstation, const QString &domain)
{
    const QByteArray host = workstation.toUpper().toLatin1();
    const QByteArray dom = domain.toUpper().toLatin1();
    QByteArray message(NegotiateHeaderSize, '\0');
    message.replace(0, Signature.size(), Signature);
    PutCardinal(message, 8, 1);
    quint32 flags = NegotiateFlags;
    if (!dom.isEmpty()) {
        flags |= DomainSupplied;
        PutBuffer(message, 16, dom.size(), NegotiateHeaderSize + host.size());
    }
    if (!host.isEmpty()) {
        flags |= WorkstationSupplied;
        PutBuffer(message, 24, host.size(), NegotiateHeaderSize);
    }
    PutCardinal(message, 12, flags);
    return Base64Encode(message + host + dom);
}

TNTLM_Msg2_Info ReadNtlmChallenge(const QByteArray &base64Text)
{
    TNTLM_Msg2_Info result;
    if (base64Text.isEmpty()) {
        return result;
    }
    if (base64Text.size() > MaxChallengeText) {
        Malformed(QStringLiteral("the message is too long"));
    }
    QByteArray message;
    try {
        message = Base64Decode(base64Text);
    } catch (const EBase64Exception &e) {
        Malformed(e.Message());
    }
    if (message.size() < ChallengeMinimumSize) {
        Malformed(QStringLiteral("the message has only %1 bytes").arg(message.size()));
    }
    if (!message.startsWith(Signature) || GetCardinal(message, 8) != 2) {
        Malformed(QStringLiteral("not a challenge message"));
    }
    result.ResponseReceived = true;
    result.TargetName = QString::fromLatin1(BufferBytes(message, 12, "target name"));
    result.Challenge = message.mid(24, 8);
    if (message.size() >= ChallengeHeaderSize) {
        ReadTargetInfo(BufferBytes(message, 40, "target information"), result);
    }
    return result;
}

QByteArray BuildNtlmAuthenticate(const QString &domain,
                                 const QString &workstation,
                                 const QString &user,
                                 const QByteArray &challenge,
                                 const QString &password)
{
    if (challenge.size() != 8) {
        throw ENtlmException(
            QStringLiteral("The NTLM challenge must have 8 bytes, not %1").arg(challenge.size()));
    }
    const QByteArray fields[] = {
        Utf16Le(domain),
        Utf16Le(user),
        Utf16Le(workstation),
        ChallengeResponse(LmHash(password), challenge),
        ChallengeResponse(NtHash(password), challenge),
    };
    // Where each field's security buffer sits in the header.
    const qsizetype bufferAt[] = {28, 36, 44, 12, 20};

    QByteArray message(AuthenticateHeaderSize, '\0');
    message.replace(0, Signature.size(), Signature);
    PutCardinal(message, 8, 3);
    PutCardinal(message, 60, AuthenticateFlags);
    for (int i = 0; i < 5; ++i) {
        PutBuffer(message, bufferAt[i], fields[i].size(), message.size());
        message += fields[i];
    }
    return Base64Encode(message);
}
