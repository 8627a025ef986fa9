// Reply lines and message headers of the SMTP client, without a connection.

#include "net/smtp/smtp_message.h"

#include "net/smtp/smtp_reply.h"
#include "socket_test_support.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

namespace {

TEST(SmtpReplyTest, ReadsReplyCodes)
{
    // Blanks and a sign before the digits are passed over, so " \t+334 challenge" reads as 334.
    // The dash that marks a continued reply is the one right after the digits: "220-" is
    // continued, "-550 no" is not. Lines without digits, and a number as large as 2500000000000,
    // give SmtpNoReplyCode.
    const struct
    {
        const char *Line;
        Integer Code;
        bool Continued;
    } cases[] = {
        {"250 OK", 250, false},
        {"250-AUTH LOGIN", 250, true},
        {"220-", 220, true},
        {" \t+334 challenge", 334, false},
        {"-550 no", 550, false},
        {"hello", SmtpNoReplyCode, false},
        {"", SmtpNoReplyCode, false},
        {"+", SmtpNoReplyCode, false},
        {"2500000000000 huge", SmtpNoReplyCode, false},
    };
    for (const auto &c : cases) {
        // Starting from the opposite of the expected flag catches a call that leaves it unset,
        // also on lines that hold no code.
        bool continued = !c.Continued;
        EXPECT_EQ(SmtpReplyCode(QByteArray(c.Line), continued), c.Code) << c.Line;
        EXPECT_EQ(continued, c.Continued) << c.Line;
    }
}

TEST(SmtpReplyTest, CollectsOfferedMechanisms)
{
    // One list collects over all six lines. LOGIN and PLAIN are offered twice but kept once, at
    // their first place. The form with an equals sign and small letters counts too, names are
    // stored in capitals, and the double blanks of the last line make no empty entry. The
    // greeting, SIZE and a bare AUTH add nothing.
    QStringList offered;
    for (const char *line : {"250-mail.example greets you",
                             "250-AUTH LOGIN PLAIN",
                             "250-auth=login cram-md5",
                             "250-SIZE 10240000",
                             "250 AUTH",
                             "250-AUTH  NTLM   PLAIN"}) {
        CollectSmtpAuthTypes(QByteArray(line), offered);
    }
    EXPECT_EQ(offered,
              (QStringList{QStringLiteral("LOGIN"),
                           QStringLiteral("PLAIN"),
                           QStringLiteral("CRAM-MD5"),
                           QStringLiteral("NTLM")}));
}

TEST(SmtpReplyTest, OfferedMechanismsStayBounded)
{
    // A server that names new mechanisms line after line gets only the first ones kept.
    QStringList offered;
    for (int line = 0; line < 100; ++line) {
        // Round n offers M(2n) and M(2n+1), so the loop names M0 to M199 without a repeat and only
        // the limit can shorten the list.
        CollectSmtpAuthTypes("250-AUTH M" + QByteArray::number(2 * line) + " M"
                                 + QByteArray::number(2 * line + 1),
                             offered);
    }
    ASSERT_EQ(offered.size(), SmtpMaxAuthTypes);
    EXPECT_EQ(offered.first(), QStringLiteral("M0"));
    // The names count up from M0, so the last one kept carries the limit less one. A list that
    // dropped early names to admit later ones would fail here.
    EXPECT_EQ(offered.last(), QStringLiteral("M%1").arg(SmtpMaxAuthTypes - 1));
}

TEST(SmtpReplyTest, BufferCutsLinesAndStaysBounded)
{
    TSmtpReplyBuffer buffer;
    // The 14 bytes are the 9 of "250-one" with its line end and the first 5 of the next reply, as
    // when a read ends in the middle of a line.
    ASSERT_TRUE(buffer.Append("250-one\r\n250 t", 14));
    QByteArray line;
    ASSERT_TRUE(buffer.NextLine(line));
    EXPECT_EQ(line, QByteArray("250-one"));
    // "250 t" has no line end yet. It has to stay in the buffer, because the next Append brings
    // the rest of the same line.
    EXPECT_FALSE(buffer.NextLine(line));
    ASSERT_TRUE(buffer.Append("wo\r\n", 4));
    ASSERT_TRUE(buffer.NextLine(line));
    EXPECT_EQ(line, QByteArray("250 two"));
    EXPECT_EQ(buffer.Count(), 0);

    const QByteArray junk(TSmtpReplyBuffer::Capacity, 'x');
    // One byte more than the capacity is refused as a whole: the append of exactly Capacity bytes
    // that follows still finds all the room free. The extra byte counted here is the zero that
    // ends the QByteArray's data.
    EXPECT_FALSE(buffer.Append(junk.constData(), static_cast<Integer>(junk.size()) + 1));
    ASSERT_TRUE(buffer.Append(junk.constData(), static_cast<Integer>(junk.size())));
    EXPECT_EQ(buffer.Free(), 0);
    // A full buffer without a line end can take no more bytes and give no line, and Overflowed is
    // how the caller learns of it.
    EXPECT_TRUE(buffer.Overflowed());
    EXPECT_FALSE(buffer.NextLine(line));
}

TEST(SmtpMessageTest, ParsesAddresses)
{
    // Quotes protect a comma and are taken off, single ones too. Without angle brackets the word
    // holding the @ is the address and the text before it the name. An unclosed quote makes the
    // whole rest the address, an unclosed bracket runs to the end of the text, and a word without
    // @ is a name only.
    const struct
    {
        const char *Text;
        const char *Name;
        const char *Address;
    } cases[] = {
        {"John Doe <john@x.org>", "John Doe", "john@x.org"},
        {"\"Doe, John\" <john@x.org>", "Doe, John", "john@x.org"},
        {"'Jo' jo@x.org", "Jo", "jo@x.org"},
        {"  jane@y.org", "", "jane@y.org"},
        {"Jane jane@y.org", "Jane", "jane@y.org"},
        {"<only@z.org>", "", "only@z.org"},
        {"\"unclosed <a@b>", "", "unclosed <a@b>"},
        {"Name <open@b", "Name", "open@b"},
        {"   ", "", ""},
        {"justaname", "justaname", ""},
    };
    for (const auto &c : cases) {
        // Both results start with old text, so a case that expects an empty name or address also
        // proves that the call clears it.
        QString name = QStringLiteral("old");
        QString address = QStringLiteral("old");
        ParseAddress(QLatin1String(c.Text), name, address);
        EXPECT_EQ(name, QLatin1String(c.Name)) << c.Text;
        EXPECT_EQ(address, QLatin1String(c.Address)) << c.Text;
    }
}

TEST(SmtpMessageTest, AddressLines)
{
    TSmtpHeaderValues v;
    v.Allow8bitChars = false;
    QByteArrayList lines;
    AddAddressHeader(lines, "To:", QStringLiteral("John Doe <john@x.org>, jane@y.org"), v);
    EXPECT_EQ(lines, QByteArrayList{"To: \"John Doe\" <john@x.org>,jane@y.org"});

    lines.clear();
    // A semicolon separates addresses just as a comma does, but not inside quotes. The empty
    // entries from ";; ;" and from the comma at the end are dropped.
    AddAddressHeader(lines, "Cc:", QStringLiteral("\"Doe; John\" <a@b.c>;; ; d@e.f,"), v);
    EXPECT_EQ(lines, QByteArrayList{"Cc: \"Doe; John\" <a@b.c>,d@e.f"});

    lines.clear();
    // The text holds a single backslash, which has to be doubled inside a quoted name.
    AddAddressHeader(lines, "To:", QStringLiteral("Back\\slash <x@y.z>"), v);
    EXPECT_EQ(lines, QByteArrayList{"To: \"Back\\\\slash\" <x@y.z>"});

    lines.clear();
    // The accented letter is byte E9 in iso-8859-1, hence =E9. An encoded word stands without
    // quotes around it.
    AddAddressHeader(lines, "From:", QStringLiteral("Jos\u00e9 <jose@x.org>"), v);
    EXPECT_EQ(lines, QByteArrayList{"From: =?iso-8859-1?Q?Jos=E9?= <jose@x.org>"});

    v.FoldHeaders = true;
    lines.clear();
    AddAddressHeader(lines,
                     "To:",
                     QStringLiteral("first@example.org, second@example.org, third@example.org, "
                                    "fourth@example.org"),
                     v);
    // Three addresses with their commas make a line of 59 characters. The fourth would bring it to
    // 77, so it moves to a line of its own that starts with a tab, while the comma stays behind.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QByteArray("To: first@example.org,second@example.org,third@example.org,"));
    EXPECT_EQ(lines[1], QByteArray("\tfourth@example.org"));
}

// Date and message id are fixed texts here, so a test can compare the built header as a whole. The
// blanks around the subject are there to be trimmed.
TSmtpHeaderValues SampleValues()
{
    TSmtpHeaderValues v;
    v.HdrFrom = QStringLiteral("Ann <ann@a.org>");
    v.HdrTo = QStringLiteral("bob@b.org");
    v.HdrSubject = QStringLiteral("  Hello  ");
    v.DateText = QStringLiteral("Sun, 6 Nov 1994 08:49:37 +0100");
    v.MessageId = QStringLiteral("id@host");
    return v;
}

TEST(SmtpMessageTest, BuildsTheHeaderInItsOrder)
{
    TSmtpHeaderValues v = SampleValues();
    // No sender is set, so the Sender line repeats From. Values left unset, such as Cc, Reply-To
    // and the priority, produce no line at all.
    EXPECT_EQ(BuildSmtpHeader(v),
              (QByteArrayList{"From: Ann <ann@a.org>",
                              "To: bob@b.org",
                              "Subject: Hello",
                              "Sender: Ann <ann@a.org>",
                              "Mime-Version: 1.0",
                              "Content-Type: text/plain; charset=\"iso-8859-1\"",
                              "Date: Sun, 6 Nov 1994 08:49:37 +0100",
                              "Message-ID: <id@host>",
                              "X-Mailer: NetClient SMTP Component V6.4"}));

    // The same values now get their optional parts. The lines must still come out in the fixed
    // order, whatever the order of these assignments, and the receipt request goes to the From
    // address.
    v.HdrReplyTo = QStringLiteral("r@a.org");
    v.HdrReturnPath = QStringLiteral("p@a.org");
    v.HdrCc = QStringLiteral("c@c.org");
    v.HdrSender = QStringLiteral("s@a.org");
    v.HdrPriority = smtpPriorityLow;
    v.ConfirmReceipt = true;
    v.Allow8bitChars = false;
    v.HdrSubject = QStringLiteral("Caf\u00e9");
    v.ContentTypeText = QStringLiteral("text/html");
    EXPECT_EQ(BuildSmtpHeader(v),
              (QByteArrayList{"Reply-To: r@a.org",
                              "Return-Path: p@a.org",
                              "From: \"Ann\" <ann@a.org>",
                              "To: bob@b.org",
                              "Cc: c@c.org",
                              "Subject: =?iso-8859-1?Q?Caf=E9?=",
                              "Sender: s@a.org",
                              "Mime-Version: 1.0",
                              "Content-Type: text/html; charset=\"iso-8859-1\"",
                              "Date: Sun, 6 Nov 1994 08:49:37 +0100",
                              "X-Priority: 4",
                              "Priority: non-urgent",
                              "X-MSMail-Priority: Low",
                              "Message-ID: <id@host>",
                              "Disposition-Notification-To: \"Ann\" <ann@a.org>",
                              "X-Mailer: NetClient SMTP Component V6.4"}));
}

TEST(SmtpMessageTest, PriorityLinesAndLongSubjects)
{
    const struct
    {
        TSmtpPriority Priority;
        QByteArrayList Lines;
    } cases[] = {
        {smtpPriorityHighest, {"X-Priority: 1", "Priority: urgent", "X-MSMail-Priority: High"}},
        {smtpPriorityHigh, {"X-Priority: 2", "Priority: urgent", "X-MSMail-Priority: High"}},
        {smtpPriorityNormal, {"X-Priority: 3", "Priority: Normal", "X-MSMail-Priority: Normal"}},
        {smtpPriorityLowest, {"X-Priority: 5", "Priority: non-urgent", "X-MSMail-Priority: Low"}},
    };
    for (const auto &c : cases) {
        TSmtpHeaderValues v = SampleValues();
        v.HdrPriority = c.Priority;
        const QByteArrayList lines = BuildSmtpHeader(v);
        // The enum value is itself the number in the X-Priority line, so it finds the start of the
        // three priority lines. The other two lines are coarser: 1 and 2 both give urgent and
        // High.
        const qsizetype at = lines.indexOf("X-Priority: " + QByteArray::number(c.Priority));
        ASSERT_GE(at, 0);
        EXPECT_EQ(lines.mid(at, 3), c.Lines);
    }

    TSmtpHeaderValues v = SampleValues();
    v.FoldHeaders = true;
    // The subject has 20 + 16 * 5 = 100 characters, 109 with "Subject: ", so it cannot fit into
    // one line of 78.
    v.HdrSubject = QString(20, u'x') + QStringLiteral(" word").repeated(16);
    const QByteArrayList lines = BuildSmtpHeader(v);
    qsizetype at = 0;
    while (at < lines.size() && !lines.at(at).startsWith("Subject: ")) {
        ++at;
    }
    // This also fails when the search found no subject, since at then equals the number of lines.
    ASSERT_LT(at + 1, lines.size());
    EXPECT_TRUE(lines.at(at + 1).startsWith('\t'));
    for (const QByteArray &line : lines) {
        EXPECT_LE(line.size(), 78) << line.constData();
    }
}

TEST(SmtpMessageTest, DateTextIdAndDots)
{
    const TDateTime t = EncodeDateTime(QDate(1994, 11, 6), QTime(8, 49, 37, 5));
    // The last argument is the minutes to add to local time to reach UTC, so its sign turns round
    // in the text: -60 gives +0100, and 330 = 5 * 60 + 30 gives -0530.
    EXPECT_EQ(SmtpDateText(t, true, -60), QStringLiteral("Sun, 6 Nov 1994 08:49:37 +0100"));
    EXPECT_EQ(SmtpDateText(t, true, 330), QStringLiteral("Sun, 6 Nov 1994 08:49:37 -0530"));
    EXPECT_EQ(SmtpDateText(t, true, 0), QStringLiteral("Sun, 6 Nov 1994 08:49:37 -0000"));
    // With the flag off the offset of -60 is ignored and the zone reads -0000, the same as for an
    // offset of zero.
    EXPECT_EQ(SmtpDateText(t, false, -60), QStringLiteral("Sun, 6 Nov 1994 08:49:37 -0000"));

    // The id starts with the date and time down to three digits of milliseconds, here 005. After
    // the dot each number follows as four hex digits: 0 is 0000, 32766 is 7FFE and 9 is 0009.
    const Word randoms[4] = {0, 0x1a2b, 32766, 9};
    EXPECT_EQ(SmtpMessageId(t, randoms, QStringLiteral("host")),
              QStringLiteral("19941106084937005.00001A2B7FFE0009@host"));

    // A line holding just a dot ends the message in SMTP, so a dot at the start of a line is
    // doubled. One further on stays single.
    EXPECT_EQ(DotStuffed(".hidden"), QByteArray("..hidden"));
    EXPECT_EQ(DotStuffed("."), QByteArray(".."));
    EXPECT_EQ(DotStuffed("a.b"), QByteArray("a.b"));
}

} // namespace
