#include "net/mime/base64.h"
#include "net/ntlm/internal/ntlm_responses.h"
#include "net/ntlm/ntlm_messages.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The worked example of the NTLM documentation: the challenge message of server "SERVER" in
// domain "DOMAIN" with challenge 0123456789abcdef and its target information block.
const QByteArray ExampleChallenge
    = QByteArray::fromHex("4e544c4d53535000020000000c000c003000000001028100"
                          "0123456789abcdef0000000000000000620062003c000000"
                          "44004f004d00410049004e0002000c0044004f004d004100"
                          "49004e0001000c0053004500520056004500520004001400"
                          "64006f006d00610069006e002e0063006f006d0003002200"
                          "7300650072007600650072002e0064006f006d0061006900"
                          "6e002e0063006f006d0000000000");

// Its authentication message for user "user", password "SecREt01", workstation "WORKSTATION".
const QByteArray ExampleAuthenticate
    = QByteArray::fromHex("4e544c4d5353500003000000180018006a00000018001800"
                          "820000000c000c0040000000080008004c00000016001600"
                          "54000000000000009a0000000102000044004f004d004100"
                          "49004e00750073006500720057004f0052004b0053005400"
                          "4100540049004f004e00c337cd5cbd44fc9782a667af6d42"
                          "7c6de67c20c2d3e77c5625a98c1c31e81847466b29b2df46"
                          "80f39958fb8c213a9cc6");

/// The name as the record holds it: one character per received byte.
QString Bytewise(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

TEST(Ntlm, NegotiateMessages)
{
    const QByteArray empty = BuildNtlmNegotiate(QString(), QString());
    EXPECT_EQ(empty, "TlRMTVNTUAABAAAAB4IAAAAAAAAAAAAAAAAAAAAAAAA=");
    EXPECT_EQ(empty.size(), 44);

    // The documented example's layout, with this client's flags (0x8207 + domain + workstation).
    EXPECT_EQ(
        Base64Decode(BuildNtlmNegotiate(QStringLiteral("Workstation"), QStringLiteral("domain")))
            .toHex(),
        "4e544c4d5353500001000000"
        "07b20000"
        "060006002b000000"
        "0b000b0020000000"
        "574f524b53544154494f4e444f4d41494e");
    EXPECT_EQ(Base64Decode(BuildNtlmNegotiate(QStringLiteral("ws"), QString())).toHex(),
              "4e544c4d5353500001000000"
              "07a20000"
              "0000000000000000"
              "0200020020000000"
              "5753");
    EXPECT_EQ(Base64Decode(BuildNtlmNegotiate(QString(), QStringLiteral("dom"))).toHex(),
              "4e544c4d5353500001000000"
              "07920000"
              "0300030020000000"
              "0000000000000000"
              "444f4d");
}

TEST(Ntlm, ReadsChallengeMessages)
{
    const TNTLM_Msg2_Info info = ReadNtlmChallenge(Base64Encode(ExampleChallenge));
    EXPECT_TRUE(info.ResponseReceived);
    EXPECT_EQ(info.Challenge.toHex(), "0123456789abcdef");
    EXPECT_EQ(info.TargetName, Bytewise(QByteArray::fromHex("44004f004d00410049004e00")));
    EXPECT_EQ(info.DomainName, info.TargetName);
    EXPECT_EQ(info.ServerName, Bytewise(QByteArray::fromHex("530045005200560045005200")));

    // The shortest form: no context, no target information.
    const TNTLM_Msg2_Info minimal = ReadNtlmChallenge(Base64Encode(
        QByteArray::fromHex("4e544c4d53535000020000000000000000000000020200000123456789abcdef")));
    EXPECT_TRUE(minimal.ResponseReceived);
    EXPECT_EQ(minimal.Challenge.toHex(), "0123456789abcdef");
    EXPECT_TRUE(minimal.TargetName.isEmpty() && minimal.ServerName.isEmpty());

    const TNTLM_Msg2_Info none = ReadNtlmChallenge(QByteArray());
    EXPECT_FALSE(none.ResponseReceived);
    EXPECT_TRUE(none.Challenge.isEmpty());
}

TEST(Ntlm, RefusesMalformedChallenges)
{
    const auto patched = [](qsizetype at, const char *hex) {
        QByteArray message = ExampleChallenge;
        message.replace(at, QByteArray::fromHex(hex).size(), QByteArray::fromHex(hex));
        return Base64Encode(message);
    };
    const std::pair<const char *, QByteArray> cases[] = {
        {"not Base64", "TlRMTVNT!"},
        {"31 bytes", Base64Encode(ExampleChallenge.left(31))},
        {"signature", patched(0, "4e544c4d53535001")},
        {"message type", patched(8, "03000000")},
        {"target name past the end", patched(12, "0c000c00f8000000")},
        {"target name offset wraps", patched(12, "01000100ffffffff")},
        {"target name too long", patched(12, "ffffffff30000000")},
        {"target info past the end", patched(40, "63006300")},
        {"entry cut short", patched(40, "02000200")},
        {"entry longer than its block", patched(62, "ff00")},
        {"header cut at the target info", Base64Encode(ExampleChallenge.left(60))},
    };
    for (const auto &[name, text] : cases) {
        EXPECT_THROW(ReadNtlmChallenge(text), ENtlmException) << name;
    }

    // Random damage never reads outside the message: it parses or raises ENtlmException.
    QRandomGenerator rng(1996);
    for (int round = 0; round < 2000; ++round) {
        QByteArray message = ExampleChallenge.left(rng.bounded(ExampleChallenge.size() + 1));
        for (int i = rng.bounded(4); i > 0 && !message.isEmpty(); --i) {
            message[rng.bounded(message.size())] = static_cast<char>(rng.bounded(256));
        }
        try {
            const TNTLM_Msg2_Info info = ReadNtlmChallenge(Base64Encode(message));
            EXPECT_EQ(info.Challenge.size(), message.isEmpty() ? 0 : 8);
        } catch (const ENtlmException &) {
        }
    }
}

TEST(Ntlm, AuthenticateMessageMatchesTheWorkedExample)
{
    const QByteArray message
        = Base64Decode(BuildNtlmAuthenticate(QStringLiteral("DOMAIN"),
                                             QStringLiteral("WORKSTATION"),
                                             QStringLiteral("user"),
                                             QByteArray::fromHex("0123456789abcdef"),
                                             QStringLiteral("SecREt01")));
    // The same message with this client's empty session key buffer and flags 0x8205.
    QByteArray expected = ExampleAuthenticate;
    expected.replace(52, 12, QByteArray::fromHex("000000000000000005820000"));
    EXPECT_EQ(message.toHex(), expected.toHex());
}

TEST(Ntlm, PasswordHashesAndResponses)
{
    using namespace ntlm_internal;
    EXPECT_EQ(LmHash(QString()).toHex(), "aad3b435b51404eeaad3b435b51404ee");
    EXPECT_EQ(NtHash(QString()).toHex(), "31d6cfe0d16ae931b73c59d7e0c089c0");
    EXPECT_EQ(LmHash(QStringLiteral("SecREt01")).toHex(), "ff3750bcc2b22412c2265b23734e0dac");
    EXPECT_EQ(NtHash(QStringLiteral("SecREt01")).toHex(), "cd06ca7c7e10c99b1d33b7485a2ed808");

    // Past 14 characters a password changes the NT response only.
    const QByteArray challenge = QByteArray::fromHex("0011223344556677");
    const auto responses = [&](const char *password) {
        const QByteArray message
            = Base64Decode(BuildNtlmAuthenticate(QString(),
                                                 QStringLiteral("HOST"),
                                                 QStringLiteral("me"),
                                                 challenge,
                                                 QString::fromLatin1(password)));
        const qsizetype lmAt = qFromLittleEndian<quint32>(message.constData() + 16);
        return std::make_pair(message.mid(lmAt, 24), message.mid(lmAt + 24, 24));
    };
    const auto fourteen = responses("abcdefghijklmn");
    const auto longer = responses("ABCDEFGHIJKLMNopq");
    EXPECT_EQ(fourteen.first, longer.first);
    EXPECT_NE(fourteen.second, longer.second);
    EXPECT_EQ(responses("").first, ChallengeResponse(LmHash(QString()), challenge));

    EXPECT_THROW(
        BuildNtlmAuthenticate(QString(), QString(), QString(), QByteArray(7, 'x'), QString()),
        ENtlmException);
}

} // namespace
