#pragma once

// The message header of an outgoing mail, built from the header values: address lines with
// display names, the subject, the date with its zone, the message id, priority and the mailer
// line. Header lines are bytes on the wire; the texts are converted with the message's
// character set first.

#include "net/smtp/smtp_types.h"
#include "platform/fw/sys_utils.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

/// Splits a mailbox ("Name <address>", "\"Name\" <address>", "address", "Name
/// address") into its display name and address.
void ParseAddress(const QString &Text, QString &Name, QString &Address);

/// `text` in the character set named (UTF-8 or any set the platform knows; Latin-1 for others).
QByteArray EncodeMailText(const QString &text, const QString &charSet);

/// The header values a message header is built from.
struct TSmtpHeaderValues
{
    QString HdrFrom;
    QString HdrTo;
    QString HdrCc;
    QString HdrReplyTo;
    QString HdrReturnPath;
    QString HdrSubject;
    QString HdrSender;
    TSmtpPriority HdrPriority = smtpPriorityNone;
    bool ConfirmReceipt = false;
    bool Allow8bitChars = true;
    bool FoldHeaders = false;
    QString CharSet = QStringLiteral("iso-8859-1");
    QString ContentTypeText = QStringLiteral("text/plain");
    TSmtpDefaultEncoding DefaultEncoding = smtpEnc7bit;
    QString DateText;  ///< see SmtpDateText
    QString MessageId; ///< without the angle brackets
};

/// Appends the address header `fieldName` (such as "To:") for the comma- or semicolon-separated
/// mailboxes of `value`, folded when the options ask for it.
void AddAddressHeader(QByteArrayList &lines,
                      const QByteArray &fieldName,
                      const QString &value,
                      const TSmtpHeaderValues &options);

/// The header lines of a message, in their order; a line may hold a fold (CR LF TAB).
QByteArrayList BuildSmtpHeader(const TSmtpHeaderValues &values);

/// "Sun, 6 Nov 1994 08:49:37 +0100": English names whatever the locale, and the zone from the
/// bias in minutes west of universal time (local time + bias = universal time); without a bias
/// ("zone unknown") the zone is "-0000".
QString SmtpDateText(TDateTime localTime, bool zoneKnown, Integer biasMinutes);

/// The bias of the local zone at `localTime` in minutes west of universal time; false when the
/// zone cannot be told.
bool LocalZoneBias(TDateTime localTime, Integer &biasMinutes);

/// "yyyymmddhhnnsszzz.XXXXXXXXXXXXXXXX@host" from the universal time, four numbers below
/// 32767 and the host name.
QString SmtpMessageId(TDateTime universalTime, const Word (&randoms)[4], const QString &hostName);

/// A body line as sent: one more "." in front of a line that starts with ".".
QByteArray DotStuffed(const QByteArray &line);
