// The AUTH mechanisms of the SMTP client: PLAIN, LOGIN, CRAM-MD5, CRAM-SHA1 and NTLM, and the
// automatic choice that falls back from one to the next when the server answers 504.

#include "net/crypto/hmac.h"
#include "net/mime/base64.h"
#include "net/ntlm/ntlm_messages.h"
#include "net/smtp/smtp_client.h"

namespace {

constexpr Integer StepAuth = 10;
constexpr Integer NotSupported = 504;

QString Base64Text(const QByteArray &Bytes)
{
    return QString::fromLatin1(Base64Encode(Bytes));
}

QString HexDigest(const Byte *Digest, int Length)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(Digest), Length).toHex());
}

} // namespace

void TCustomSmtpClient::Auth()
{
    CheckReady();
    FCurrentStep = StepAuth;
    if (!FEhloAccepted) {
        SetFailure(QStringLiteral("500 ESMTP not supported."), 500);
        if (!FSequenceRunning) {
            FDoneReported = false;
            FRqType = smtpAuth;
        }
        EndRequest(500);
        return;
    }
    TSmtpAuthType type = AuthType;
    FAutoSelect = type == smtpAuthAutoSelect;
    if (FAutoSelect) {
        const auto offered
            = [this](const char *Name) { return FAuthTypesOffered.contains(QLatin1String(Name)); };
        if (offered("NTLM")) {
            type = smtpAuthNtlm;
        } else if (offered("CRAM-MD5")) {
            type = smtpAuthCramMD5;
        } else if (offered("CRAM-SHA1")) {
            type = smtpAuthCramSha1;
        } else if (offered("LOGIN")) {
            type = smtpAuthLogin;
        } else if (offered("PLAIN")) {
            type = smtpAuthPlain;
        } else {
            type = smtpAuthCramMD5;
        }
    }
    if (type == smtpAuthNone) {
        SetFailure(QStringLiteral("500 No Authentication Type Selected."), 500);
        if (!FSequenceRunning) {
            FSequencerContinuation = nullptr;
            FRqType = smtpAuth;
        }
        FDoneReported = false;
        EndRequest(500);
        return;
    }
    StartAuth(type);
}

void TCustomSmtpClient::StartAuth(TSmtpAuthType Type)
{
    switch (Type) {
    case smtpAuthPlain: {
        const QByteArray user = Username.toUtf8();
        const QByteArray identity = FromName.isEmpty() ? user : FromName.toUtf8();
        ContinueWith(smtpAuth,
                     QStringLiteral("AUTH PLAIN ")
                         + Base64Text(user + '\0' + identity + '\0' + Password.toUtf8()),
                     {235},
                     &TCustomSmtpClient::AuthPlainDone);
        break;
    }
    case smtpAuthLogin:
        ContinueWith(
            smtpAuth, QStringLiteral("AUTH LOGIN"), {334}, &TCustomSmtpClient::AuthLoginDone);
        break;
    case smtpAuthCramMD5:
        ContinueWith(
            smtpAuth, QStringLiteral("AUTH CRAM-MD5"), {334}, &TCustomSmtpClient::AuthCramMd5Done);
        break;
    case smtpAuthCramSha1:
        ContinueWith(smtpAuth,
                     QStringLiteral("AUTH CRAM-SHA1"),
                     {334},
                     &TCustomSmtpClient::AuthCramSha1Done);
        break;
    case smtpAuthNtlm:
        ContinueWith(smtpAuth,
                     QStringLiteral("AUTH NTLM ")
                         + QString::fromLatin1(BuildNtlmNegotiate(QString(), QString())),
                     {334},
                     &TCustomSmtpClient::AuthNtlmDone);
        break;
    default:
        break;
    }
}

/// A refused first step: under automatic choice a 504 tries the next mechanism, any other
/// refusal ends the request with its code.
void TCustomSmtpClient::AuthFailed(TSmtpAuthType Fallback)
{
    if (FAutoSelect && FStepResult == NotSupported && Fallback != smtpAuthNone) {
        StartAuth(Fallback);
        return;
    }
    if (FAutoSelect && FStepResult != NotSupported) {
        FErrorMessage = QStringLiteral("500 Authentication Type could not be determined.");
    }
    EndRequest(FStepResult);
}

void TCustomSmtpClient::AuthPlainDone()
{
    if (FStepResult != 0) {
        AuthFailed(smtpAuthNone);
        return;
    }
    EndRequest(0);
}

void TCustomSmtpClient::AuthLoginDone()
{
    if (FStepResult != 0) {
        AuthFailed(smtpAuthPlain);
        return;
    }
    ContinueWith(
        smtpAuth, Base64Text(Username.toUtf8()), {334}, &TCustomSmtpClient::AuthLoginUserDone);
}

void TCustomSmtpClient::AuthLoginUserDone()
{
    if (FStepResult != 0) {
        EndRequest(FStepResult);
        return;
    }
    ContinueWith(smtpAuth, Base64Text(Password.toUtf8()), {235});
}

void TCustomSmtpClient::AuthCramMd5Done()
{
    if (FStepResult != 0) {
        AuthFailed(smtpAuthCramSha1);
        return;
    }
    AnswerCram(false);
}

void TCustomSmtpClient::AuthCramSha1Done()
{
    if (FStepResult != 0) {
        AuthFailed(smtpAuthLogin);
        return;
    }
    AnswerCram(true);
}

void TCustomSmtpClient::AnswerCram(bool Sha1)
{
    const QString malformed = Sha1 ? QStringLiteral("500 Malformed SHA1 Challege: ")
                                   : QStringLiteral("500 Malformed MD5 Challege: ");
    QByteArray challenge;
    bool readable = FLastResponse.size() > 4;
    if (readable) {
        try {
            challenge = Base64Decode(FLastResponse.mid(4).trimmed().toLatin1());
        } catch (const EBase64Exception &) {
            readable = false;
        }
    }
    if (!readable) {
        SetFailure(malformed + FLastResponse, 500);
        EndRequest(500);
        return;
    }
    const QByteArray key = Password.toUtf8();
    Byte digest[20] = {};
    QString hex;
    if (Sha1) {
        HmacSha1(challenge.constData(),
                 static_cast<std::size_t>(challenge.size()),
                 key.constData(),
                 digest,
                 static_cast<std::size_t>(key.size()));
        hex = HexDigest(digest, 20);
    } else {
        HmacMd5(challenge.constData(),
                static_cast<std::size_t>(challenge.size()),
                key.constData(),
                digest,
                static_cast<std::size_t>(key.size()));
        hex = HexDigest(digest, 16);
    }
    ContinueWith(smtpAuth, Base64Text((Username + u' ' + hex).toUtf8()), {235});
}

void TCustomSmtpClient::AuthNtlmDone()
{
    if (FStepResult != 0) {
        // Only a 504 under automatic choice goes on to the next mechanism; any other refusal
        // keeps the server's own reply line as the error.
        if (FAutoSelect && FStepResult == NotSupported) {
            StartAuth(smtpAuthCramMD5);
        } else {
            EndRequest(FStepResult);
        }
        return;
    }
    TNTLM_Msg2_Info info;
    bool readable = FLastResponse.size() > 4;
    if (readable) {
        try {
            info = ReadNtlmChallenge(FLastResponse.mid(4).trimmed().toLatin1());
            readable = info.ResponseReceived;
        } catch (const ENtlmException &) {
            readable = false;
        }
    }
    if (!readable) {
        SetFailure(QStringLiteral("500 Malformed NtlmMsg2: ") + FLastResponse, 500);
        EndRequest(500);
        return;
    }
    ContinueWith(smtpAuth,
                 QString::fromLatin1(BuildNtlmAuthenticate(
                     QString(), QString(), Username, info.Challenge, Password)),
                 {235});
}
