#pragma once

// The messages of NTLM (version 1) authentication as carried Base64-encoded in HTTP
// Authorization headers and the SMTP AUTH NTLM exchange: the negotiation message (type 1), the
// server's challenge (type 2) and the authentication message (type 3) with the LM and NT
// responses.

#include "platform/fw/base_exception.h"

#include <QByteArray>
#include <QString>

/// Raised for a challenge message that cannot be read and for values a message cannot carry.
class ENtlmException : public Exception
{
public:
    using Exception::Exception;
};

/// What the server's challenge message holds. The names are made from the received bytes, one
/// character per byte.
struct TNTLM_Msg2_Info
{
    bool ResponseReceived = false;
    QString TargetName;
    QByteArray Challenge; // 8 bytes
    QString ServerName;
    QString DomainName;
};

/// The type-1 message for the workstation and domain (upper-cased, Latin-1; either may be
/// empty), Base64-encoded.
QByteArray BuildNtlmNegotiate(const QString &workstation, const QString &domain);

/// Reads the Base64 text of a type-2 message. An empty text gives a record with ResponseReceived
/// false. Every offset, length and entry is checked against the message: text that is not
/// Base64, not a challenge message, or names data outside it raises ENtlmException.
TNTLM_Msg2_Info ReadNtlmChallenge(const QByteArray &base64Text);

/// The type-3 message answering the 8-byte `challenge` for `user` with `password`, with the LM
/// and NT responses, Base64-encoded. Raises ENtlmException when the challenge is not 8 bytes.
QByteArray BuildNtlmAuthenticate(const QString &domain,
                                 const QString &workstation,
                                 const QString &user,
                                 const QByteArray &challenge,
                                 const QString &password);
