// The message the SMTP client composes: body encodings and the multipart structure with
// attachments, written to a stream (no server involved).

#include "net/mime/base64.h"
#include "net/smtp/smtp_cli.h"
#include "platform/fw/streams.h"
#include "platform/fw/string_list.h"
#include "socket_test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs a client that writes its message to memory. A test sets text, files and hooks, then calls
// Compose, which waits for the request to end and splits the output into Header and Body for the
// checks.
class SmtpMimeTest : public ::testing::Test
{
protected:
    SmtpMimeTest()
    {
        Client.SendMode = smtpToStream;
        Client.OutputStream = &Output;
        Client.HdrFrom = QStringLiteral("a@x.org");
        Client.HdrTo = QStringLiteral("b@y.org");
        Client.HdrSubject = QStringLiteral("Files");
        // Done holds the request and its result as numbers, "5:0" for a composed message and
        // "5:426" for an aborted one. Being non-empty is also the sign that the request has ended.
        Client.OnRequestDone = [this](TObject *, TSmtpRequest Rq, Word Code) {
            Done = QStringLiteral("%1:%2").arg(Rq).arg(Code);
        };
    }

    QString MakeFile(const QString &Name, const QByteArray &Data)
    {
        const QString path = Folder.filePath(Name);
        QFile file(path);
        // An EXPECT is used because the ASSERT macros return without a value and so do not compile
        // in a method that returns one. The file is closed when the method returns, so its data is
        // written out before the client opens it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Data);
        return path;
    }

    void SetText(std::initializer_list<const char16_t *> Lines)
    {
        TStringList text;
        for (const char16_t *line : Lines) {
            text.Add(QString::fromUtf16(line));
        }
        Client.SetMailMessage(&text);
    }

    void SetFiles(const QStringList &Files)
    {
        TStringList files;
        for (const QString &file : Files) {
            // The blanks around each name and the empty entry at the end put every test with files
            // through the clean-up in SetEmailFiles: names must be trimmed and empty lines passed
            // over.
            files.Add(QStringLiteral("  ") + file + u' ');
        }
        files.Add(QString());
        Client.SetEmailFiles(&files);
    }

    /// Composes the message; its header and body lines.
    void Compose()
    {
        // The wait below ends as soon as Done is set. A second Compose in one test therefore needs
        // Done cleared first, or it would take the old result for the new one, and Output cleared
        // so that just the new message is split.
        Client.Data();
        ASSERT_TRUE(socket_test::PumpUntil([&] { return !Done.isEmpty(); }));
        EXPECT_EQ(Done, QStringLiteral("5:0"));
        const QByteArray message = Output.Bytes();
        ASSERT_TRUE(message.endsWith("\r\n"));
        const qsizetype split = message.indexOf("\r\n\r\n");
        ASSERT_GT(split, 0);
        // The first empty line ends the header. Keeping the line end of the last header line lets
        // a test look for "\r\n...\r\n" and so match whole lines, the last one included.
        Header = message.left(split + 2);
        // The final line end is cut off first, or the split would add an empty line that the
        // message does not have. Splitting at the line feed leaves a carriage return on the lines,
        // which the loop removes.
        Body = message.mid(split + 4).chopped(2).split('\n');
        for (QByteArray &line : Body) {
            if (line.endsWith('\r')) {
                line.chop(1);
            }
        }
    }

    // Taken from the header of the last composed message, so it is valid only after Compose. A
    // message that is not multipart gives an empty string.
    QString Boundary() const
    {
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("boundary=\"([^\"]+)\""))
                  .match(QString::fromLatin1(Header));
        return m.captured(1);
    }

    QTemporaryDir Folder;
    TSmtpCli Client{nullptr};
    TMemoryStream Output;
    QString Done;
    QByteArray Header;
    QList<QByteArray> Body;
};

TEST_F(SmtpMimeTest, EightBitTextBecomesQuotedPrintable)
{
    Client.Allow8bitChars = false;
    SetText({u"Caf\u00e9 au lait", u".dot"});
    Compose();
    EXPECT_TRUE(Header.contains("\r\nContent-Type: text/plain; charset=\"iso-8859-1\"\r\n"
                                "Content-Transfer-Encoding: quoted-printable\r\n"));
    // The line ends are encoded as data (=0D=0A), so both text lines form one body line. That is
    // also why ".dot" keeps its single dot: it no longer starts a line.
    EXPECT_EQ(Body, QList<QByteArray>{"Caf=E9 au lait=0D=0A.dot=0D=0A"});
}

TEST_F(SmtpMimeTest, BodyEncodingsAndWrapping)
{
    Client.DefaultEncoding = smtpEncBase64;
    SetText({u"line one", u"line two"});
    Compose();
    EXPECT_TRUE(Header.contains("\r\nContent-Transfer-Encoding: base64\r\n"));
    // The text is encoded as one block with a line end after each line, the last included, not
    // line by line.
    EXPECT_EQ(Body, QList<QByteArray>{Base64Encode("line one\r\nline two\r\n")});

    Output.Clear();
    Done.clear();
    // In a message without attachments 7bit is not announced, so the header must have no encoding
    // line. In a multipart message the text part does name it.
    Client.DefaultEncoding = smtpEnc7bit;
    Client.WrapMessageText = true;
    // The second line has 17 words, 17 * 5 - 1 = 84 characters, and has to break once to stay
    // within 76. The short first line must keep its indentation.
    SetText({u"  kept indentation",
             u"word word word word word word word word word word word "
             u"word word word word word word"});
    Compose();
    EXPECT_FALSE(Header.contains("Content-Transfer-Encoding"));
    ASSERT_EQ(Body.size(), 3);
    EXPECT_EQ(Body[0], QByteArray("  kept indentation"));
    EXPECT_LE(Body[1].size(), 76);
    // Joining the pieces with one blank gives back the text, so the break replaced exactly one
    // blank and lost no word.
    EXPECT_EQ(Body[1] + ' ' + Body[2], QByteArray("word ").repeated(16) + "word");
}

TEST_F(SmtpMimeTest, TwoAttachmentsMakeAMultipartBody)
{
    QByteArray binary(100, '\0');
    for (int i = 0; i < binary.size(); ++i) {
        // The bytes run from 255 down to 156, all above the 7-bit range, which shows up any
        // mistake with signed characters or text conversion.
        binary[i] = static_cast<char>(255 - i);
    }
    SetText({u"see attached"});
    SetFiles(
        {MakeFile(QStringLiteral("a.txt"), "hello"), MakeFile(QStringLiteral("b.bin"), binary)});
    Compose();
    const QByteArray boundary = Boundary().toLatin1();
    ASSERT_TRUE(boundary.startsWith("= Multipart Boundary ")) << Header.constData();
    // The boundary contains blanks and therefore has to stand in quotes. It goes on a folded line
    // of its own that starts with a tab.
    EXPECT_TRUE(Header.contains("\r\nContent-Type: multipart/mixed;\r\n\tboundary=\"" + boundary
                                + "\"\r\n"));
    // 100 bytes make 34 groups of four, 136 characters, written as one line of 72 and one of 64.
    const QByteArray b64 = Base64Encode(binary);
    // The whole body is compared because the empty lines matter: one ends each part header and one
    // stands before each boundary. The type follows the file extension, and the boundary with two
    // more dashes closes the message.
    EXPECT_EQ(Body,
              (QList<QByteArray>{"This is a multipart MIME message.",
                                 "",
                                 "--" + boundary,
                                 "Content-Type: text/plain; charset=\"iso-8859-1\"",
                                 "Content-Transfer-Encoding: 7bit",
                                 "",
                                 "see attached",
                                 "",
                                 "--" + boundary,
                                 "Content-Type: text/plain;",
                                 "\tname=\"a.txt\"",
                                 "Content-Transfer-Encoding: base64",
                                 "Content-Disposition: attachment;",
                                 "\tfilename=\"a.txt\"",
                                 "",
                                 "aGVsbG8=",
                                 "",
                                 "--" + boundary,
                                 "Content-Type: application/octet-stream;",
                                 "\tname=\"b.bin\"",
                                 "Content-Transfer-Encoding: base64",
                                 "Content-Disposition: attachment;",
                                 "\tfilename=\"b.bin\"",
                                 "",
                                 b64.left(72),
                                 b64.mid(72),
                                 "",
                                 "--" + boundary + "--"}));
}

TEST_F(SmtpMimeTest, SkippedOnlyFileStillClosesTheBoundary)
{
    SetText({u"text"});
    SetFiles({MakeFile(QStringLiteral("skip.txt"), "x")});
    QStringList opened;
    // Next before opening passes over the file. The index counts from 0, and the name arrives
    // without the blanks that SetFiles put around it.
    Client.OnBeforeFileOpen
        = [&](TObject *, Integer Idx, const QString &Name, TSmtpBeforeOpenFileAction &Action) {
              opened.append(QStringLiteral("%1:%2").arg(Idx).arg(QFileInfo(Name).fileName()));
              Action = smtpBeforeOpenFileNext;
          };
    Compose();
    EXPECT_EQ(opened, QStringList{QStringLiteral("0:skip.txt")});
    const QByteArray boundary = Boundary().toLatin1();
    ASSERT_GE(Body.size(), 4);
    // The header has already announced a multipart message, so the closing boundary is needed even
    // though no attachment was written. An extra empty line remains where the file would have
    // been.
    EXPECT_EQ(Body.mid(Body.size() - 4),
              (QList<QByteArray>{"text", "", "", "--" + boundary + "--"}));
    EXPECT_FALSE(Body.contains("Content-Disposition: attachment;"));
}

TEST_F(SmtpMimeTest, HooksShapeTheHeaderAndAddBodyLines)
{
    SetText({u"from the text"});
    Client.OnProcessHeader
        = [](TObject *, TStrings *Lines) { Lines->Add(QStringLiteral("X-Added: yes")); };
    // The hook may rewrite a line in place within Size bytes. The new subject is longer than
    // "Subject: Files", so the buffer must have room beyond the text it holds, and qstrncpy keeps
    // the result ended with a zero.
    Client.OnHeaderLine = [](TObject *, char *Line, Integer Size) {
        if (qstrncmp(Line, "Subject:", 8) == 0) {
            qstrncpy(Line, "Subject: Changed", static_cast<size_t>(Size));
        }
    };
    // Called after the message text is used up, with line numbers from 1, until it sets More to
    // false. Here calls 1 and 2 give a line and call 3 stops.
    Client.OnGetData = [](TObject *, Integer LineNum, char *Line, Integer MaxLen, bool &More) {
        if (LineNum > 2) {
            More = false;
            return;
        }
        qstrncpy(Line, LineNum == 1 ? ".from the handler" : "last", static_cast<size_t>(MaxLen));
    };
    Compose();
    EXPECT_TRUE(Header.contains("\r\nSubject: Changed\r\n"));
    EXPECT_TRUE(Header.endsWith("\r\nX-Added: yes\r\n"));
    // Lines from the handler get the same dot doubling as the text, although the message goes to a
    // stream.
    EXPECT_EQ(Body, (QList<QByteArray>{"from the text", "..from the handler", "last"}));

    Output.Clear();
    Done.clear();
    // With OwnHeaders the message text brings its own header, ended by its first empty line, and
    // none of the HdrFrom, HdrTo or HdrSubject values are added. OnHeaderLine is still set, yet
    // the subject comes through unchanged.
    Client.OwnHeaders = true;
    Client.OnProcessHeader = nullptr;
    SetText({u"Subject: mine", u"", u"body"});
    Compose();
    EXPECT_EQ(Header, QByteArray("Subject: mine\r\n"));
}

TEST_F(SmtpMimeTest, FileThatCannotBeOpenedFollowsTheAfterOpenAnswer)
{
    SetText({u"text"});
    const QString gone = MakeFile(QStringLiteral("gone.txt"), "x");
    SetFiles({gone, MakeFile(QStringLiteral("kept.txt"), "kept")});
    // The file is removed only after SetFiles, because SetEmailFiles refuses a name that does not
    // exist. This way the failure comes when the client opens it.
    QFile::remove(gone);
    QStringList seen;
    // The hook runs after each attempt to open, with a null E when it worked. Next on a failure
    // leaves that file out and goes on, so the message still ends with its closing boundary.
    Client.OnAfterFileOpen = [&](TObject *,
                                 Integer Idx,
                                 const QString &,
                                 Exception *E,
                                 TSmtpAfterOpenFileAction &Action) {
        seen.append(
            QStringLiteral("%1:%2").arg(Idx).arg(QLatin1String(E != nullptr ? "failed" : "open")));
        Action = E != nullptr ? smtpAfterOpenFileNext : smtpAfterOpenFileNone;
    };
    Compose();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0:failed"), QStringLiteral("1:open")}));
    EXPECT_FALSE(Body.contains("\tfilename=\"gone.txt\""));
    EXPECT_TRUE(Body.contains("\tfilename=\"kept.txt\""));
    EXPECT_TRUE(Body.contains(Base64Encode("kept")));
    EXPECT_EQ(Body.last(), "--" + Boundary().toLatin1() + "--");
}

TEST_F(SmtpMimeTest, AnswersToOpeningAnAttachment)
{
    using TAfter = TSmtpAfterOpenFileAction;
    // A failed open that gets no answer, or None, aborts with 426 and is reported to
    // OnBgException. Next drops the file, Retry opens it again even after a success, and Abort
    // ends the request with 426 but reports no exception.
    const struct
    {
        const char *Name;
        bool FirstGone;
        // The answer given for the first file only; the second keeps the action the client passed
        // in.
        TSmtpBeforeOpenFileAction Before;
        bool AfterHandler;
        std::vector<TAfter> After; // in turn; the last one stays
        const char *Seen;          // the answers asked, by file index and outcome
        const char *Done;
        bool FirstAttached;
        bool SecondAttached;
        bool Failure; // the open failure went to the background handling
    } cases[] = {
        {"no handler, file gone",
         true,
         smtpBeforeOpenFileNone,
         false,
         {},
         "",
         "5:426",
         false,
         false,
         true},
        {"None on a failure",
         true,
         smtpBeforeOpenFileNone,
         true,
         {smtpAfterOpenFileNone},
         "0:failed",
         "5:426",
         false,
         false,
         true},
        {"Retry, then Next on a failure",
         true,
         smtpBeforeOpenFileNone,
         true,
         {smtpAfterOpenFileRetry, smtpAfterOpenFileNext},
         "0:failed 0:failed 1:open",
         "5:0",
         false,
         true,
         false},
        {"Retry on a success",
         false,
         smtpBeforeOpenFileNone,
         true,
         {smtpAfterOpenFileRetry, smtpAfterOpenFileNone},
         "0:open 0:open 1:open",
         "5:0",
         true,
         true,
         false},
        {"Abort on a success",
         false,
         smtpBeforeOpenFileNone,
         true,
         {smtpAfterOpenFileAbort},
         "0:open",
         "5:426",
         false,
         false,
         false},
        {"Abort before opening",
         false,
         smtpBeforeOpenFileAbort,
         true,
         {smtpAfterOpenFileNone},
         "",
         "5:426",
         false,
         false,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // A client of its own for each case keeps hooks, state and output of one round out of the
        // next, so the fixture's client is not used here.
        TSmtpCli client(nullptr);
        TMemoryStream output;
        client.SendMode = smtpToStream;
        client.OutputStream = &output;
        client.HdrFrom = QStringLiteral("a@x.org");
        client.HdrTo = QStringLiteral("b@y.org");
        QString done;
        client.OnRequestDone = [&done](TObject *, TSmtpRequest Rq, Word Code) {
            done = QStringLiteral("%1:%2").arg(Rq).arg(Code);
        };
        QStringList failures;
        client.OnBgException
            = [&failures](TObject *, Exception &E, bool &) { failures.append(E.Message()); };
        const QString first = MakeFile(QStringLiteral("first.txt"), "first");
        TStringList files;
        files.Add(first);
        files.Add(MakeFile(QStringLiteral("second.txt"), "second"));
        client.SetEmailFiles(&files);
        if (c.FirstGone) {
            QFile::remove(first);
        }
        client.OnBeforeFileOpen
            = [&c](TObject *, Integer Idx, const QString &, TSmtpBeforeOpenFileAction &Action) {
                  if (Idx == 0) {
                      Action = c.Before;
                  }
              };
        QStringList seen;
        if (c.AfterHandler) {
            client.OnAfterFileOpen
                = [&](TObject *, Integer Idx, const QString &, Exception *E, TAfter &Action) {
                      // The number of calls so far picks the answer. With {Retry, Next} the first
                      // call gets entry 0 and the second entry 1; any later one would stay at the
                      // last entry. After is empty only in the case that sets no handler, so
                      // size() - 1 does not wrap round.
                      const auto turn = static_cast<std::size_t>(seen.size());
                      seen.append(QStringLiteral("%1:%2").arg(Idx).arg(
                          QLatin1String(E != nullptr ? "failed" : "open")));
                      Action = Idx == 0 ? c.After[std::min(turn, c.After.size() - 1)]
                                        : smtpAfterOpenFileNone;
                  };
        }
        TStringList text;
        text.Add(QStringLiteral("text"));
        client.SetMailMessage(&text);
        client.Data();
        // A plain failure and continue, where an ASSERT would leave the test and skip the
        // remaining cases.
        if (!socket_test::PumpUntil([&] { return !done.isEmpty(); })) {
            ADD_FAILURE() << "the request never ended";
            continue;
        }
        // Delivers events still queued when the request ended, so that the state and the list of
        // failures are final before they are checked.
        socket_test::PumpPending();
        EXPECT_EQ(done, QLatin1String(c.Done));
        EXPECT_EQ(seen.join(u' '), QLatin1String(c.Seen));
        EXPECT_EQ(client.State(), smtpReady);
        const QByteArray message = output.Bytes();
        // Counted, not just searched for: after Retry on a success the file has been opened twice
        // but may appear in the message only once.
        EXPECT_EQ(message.count("filename=\"first.txt\""), c.FirstAttached ? 1 : 0);
        EXPECT_EQ(message.contains(Base64Encode("first")), c.FirstAttached);
        EXPECT_EQ(message.contains("filename=\"second.txt\""), c.SecondAttached);
        // Only a message that went to its end is closed; an aborted one says why it ended.
        const bool whole = qstrcmp(c.Done, "5:0") == 0;
        EXPECT_EQ(message.endsWith("--\r\n"), whole);
        if (!whole) {
            EXPECT_EQ(client.ErrorMessage(), QStringLiteral("426 Operation aborted."));
        }
        // An ASSERT, since failures[0] below needs the entry to exist.
        ASSERT_EQ(failures.size(), c.Failure ? 1 : 0);
        if (c.Failure) {
            EXPECT_TRUE(failures[0].contains(QStringLiteral("first.txt")))
                << failures[0].toStdString();
        }
    }
}

// The lines from an attachment's boundary up to the empty line that ends its part header; a
// folded value shows as its own lines beginning with a tab.
QList<QByteArray> PartHeaderLines(const QList<QByteArray> &Body, const QByteArray &Boundary)
{
    // The match is on whole lines, so the closing line with its two extra dashes is not found.
    // With one attachment the last plain boundary is the attachment's, the one before it belongs
    // to the text.
    const qsizetype first = Body.lastIndexOf("--" + Boundary);
    if (first < 0) {
        return {};
    }
    const qsizetype end = Body.indexOf(QByteArray(), first);
    // Leaves out both the boundary and the empty line. With the boundary at 8 and the empty line
    // at 14 it takes 14 - 8 - 1 = 5 lines, 9 to 13.
    return Body.mid(first + 1, end - first - 1);
}

TEST_F(SmtpMimeTest, AttachmentNameInThePartHeader)
{
    // 71 characters, cut at the last dash that keeps the first piece within 63.
    const QString longName
        = QStringLiteral("quarterly-statement-for-the-northern-region-with-all-the-appendixes.txt");
    // The folded case relies on this length: the piece up to the last dash has 57 characters and
    // "appendixes.txt" the other 14.
    ASSERT_EQ(longName.size(), 71);
    const struct
    {
        const char *Name;
        QString FileName;
        bool Allow8bit;
        bool Fold;
        // Sets the encoding of the text and with it the form of an encoded file name: a B word for
        // Base64, otherwise a Q word. The attachment itself is sent as Base64 in all cases.
        TSmtpDefaultEncoding Encoding;
        bool Hooks;
        // The name is expected twice, in Content-Type and in Content-Disposition, and has to be
        // encoded or folded the same way in both.
        QList<QByteArray> Lines;
    } cases[] = {
        {"8-bit name kept 7-bit, Q word",
         QStringLiteral("r\u00e9sum\u00e9.txt"),
         false,
         false,
         smtpEnc7bit,
         false,
         {"Content-Type: text/plain;",
          "\tname=\"=?iso-8859-1?Q?r=E9sum=E9.txt?=\"",
          "Content-Transfer-Encoding: base64",
          "Content-Disposition: attachment;",
          "\tfilename=\"=?iso-8859-1?Q?r=E9sum=E9.txt?=\""}},
        {"8-bit name kept 7-bit, B word for a Base64 body",
         QStringLiteral("r\u00e9sum\u00e9.txt"),
         false,
         false,
         smtpEncBase64,
         false,
         {"Content-Type: text/plain;",
          "\tname=\"=?iso-8859-1?B?" + Base64Encode("r\xe9sum\xe9.txt") + "?=\"",
          "Content-Transfer-Encoding: base64",
          "Content-Disposition: attachment;",
          "\tfilename=\"=?iso-8859-1?B?" + Base64Encode("r\xe9sum\xe9.txt") + "?=\""}},
        {"8-bit name allowed as it is",
         QStringLiteral("r\u00e9sum\u00e9.txt"),
         true,
         false,
         smtpEnc7bit,
         false,
         {"Content-Type: text/plain;",
          "\tname=\"r\xe9sum\xe9.txt\"",
          "Content-Transfer-Encoding: base64",
          "Content-Disposition: attachment;",
          "\tfilename=\"r\xe9sum\xe9.txt\""}},
        {"long name folded",
         longName,
         true,
         true,
         smtpEnc7bit,
         false,
         {"Content-Type: text/plain;",
          "\tname=\"quarterly-statement-for-the-northern-region-with-all-the-",
          "\tappendixes.txt\"",
          "Content-Transfer-Encoding: base64",
          "Content-Disposition: attachment;",
          "\tfilename=\"quarterly-statement-for-the-northern-region-with-all-the-",
          "\tappendixes.txt\""}},
        {"long name left whole without folding",
         longName,
         true,
         false,
         smtpEnc7bit,
         false,
         {"Content-Type: text/plain;",
          "\tname=\"" + longName.toLatin1() + '"',
          "Content-Transfer-Encoding: base64",
          "Content-Disposition: attachment;",
          "\tfilename=\"" + longName.toLatin1() + '"'}},
        {"hooks rename, retype and add a line",
         QStringLiteral("data.txt"),
         true,
         false,
         smtpEnc7bit,
         true,
         {"Content-Type: text/csv;",
          "\tname=\"table.csv\"",
          "Content-Transfer-Encoding: base64",
          "Content-Disposition: attachment;",
          "\tfilename=\"table.csv\"",
          "X-Part: 0 table.csv"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Output.Clear();
        Done.clear();
        // The cases share the fixture's client, so each one sets all three options and depends on
        // nothing left by the case before.
        Client.Allow8bitChars = c.Allow8bit;
        Client.FoldHeaders = c.Fold;
        Client.DefaultEncoding = c.Encoding;
        QStringList asked;
        if (c.Hooks) {
            Client.OnAttachContentType
                = [&](TObject *, Integer FileNumber, QString &FileName, QString &ContentType) {
                      // Noted before the hook changes its arguments, so it records the file's own
                      // name and the type the client chose.
                      asked.append(
                          QStringLiteral("%1 %2 %3").arg(FileNumber).arg(FileName, ContentType));
                      FileName = QStringLiteral("table.csv");
                      ContentType = QStringLiteral("text/csv");
                  };
            Client.OnAttachHeader
                = [](TObject *, Integer FileNumber, const QString &FileName, TStrings *Lines) {
                      // FileName is already the new name given by OnAttachContentType, and the
                      // added line comes after the generated ones, at the end of the part header.
                      Lines->Add(QStringLiteral("X-Part: %1 %2").arg(FileNumber).arg(FileName));
                  };
        } else {
            // The hook captures asked, which lives for one round only. Clearing it keeps a later
            // case from writing to a list that is gone.
            Client.OnAttachContentType = nullptr;
            Client.OnAttachHeader = nullptr;
        }
        SetText({u"text"});
        SetFiles({MakeFile(c.FileName, "data")});
        Compose();
        // Joined into one text, so a mismatch prints as readable lines.
        EXPECT_EQ(PartHeaderLines(Body, Boundary().toLatin1()).join('\n').toStdString(),
                  QByteArrayList(c.Lines).join('\n').toStdString());
        // Renaming changes just the header: the data still comes from the file that was given.
        EXPECT_TRUE(Body.contains(Base64Encode("data")));
        if (c.Hooks) {
            EXPECT_EQ(asked, QStringList{QStringLiteral("0 data.txt text/plain")});
        }
    }
}

TEST_F(SmtpMimeTest, MissingFilesAreRefused)
{
    TStringList files;
    files.Add(Folder.filePath(QStringLiteral("none.txt")));
    try {
        // A missing file is refused here with an exception, before any request starts, and the
        // list of files stays empty.
        Client.SetEmailFiles(&files);
        ADD_FAILURE() << "accepted a missing file";
    } catch (const SmtpException &E) {
        EXPECT_EQ(E.Message(),
                  QStringLiteral("File not found '") + Folder.filePath(QStringLiteral("none.txt"))
                      + u'\'');
    }
    EXPECT_EQ(Client.EmailFiles()->Count(), 0);
}

} // namespace
