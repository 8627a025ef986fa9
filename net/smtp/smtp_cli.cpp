/*
 * Produces the body of a mail message one line per call. PrepareMime resets the read positions,
 * settles the body encoding and, when files are attached, queues the opening lines of a multipart
 * body. NextBodyLine then empties that queue first, goes on to the message text, then to lines
 * from OnGetData, and last to the files as Base64. FPreamble is the shared queue: part headers and
 * the closing boundary are added to it as well, so they go out before anything else is read.
 * PrepareData must run before the header lines are processed, because they depend on the boundary
 * and encoding chosen there.
 */
#include "net/smtp/smtp_cli.h"

#include "net/mime/base64.h"
#include "net/mime/mime_files.h"
#include "net/mime/quoted_printable.h"
#include "net/mime/text_folding.h"
#include "net/smtp/smtp_message.h"
#include "platform/fw/string_list.h"
#include "platform/win/clock.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

namespace {

constexpr Integer TextLineLength = 76;
constexpr Integer QPPieceLength = 75;

// The mode is used directly as an index, so the table must keep the order of TSmtpShareMode and
// grow with it.
Word ShareFlags(TSmtpShareMode Mode)
{
    static const Word Flags[]
        = {fmShareCompat, fmShareExclusive, fmShareDenyWrite, fmShareDenyRead, fmShareDenyNone};
    return Flags[Mode];
}

/// The line without blanks at its end (its indentation is part of the text).
QByteArray TrimEnd(const QByteArray &Line)
{
    qsizetype end = Line.size();
    // For " ab" followed by a space and a tab, end goes from 5 to 3; a line of blanks alone
    // becomes empty.
    while (end > 0 && (Line.at(end - 1) == ' ' || Line.at(end - 1) == '\t')) {
        --end;
    }
    return Line.left(end);
}

} // namespace

TSmtpCli::TSmtpCli(TComponent *AOwner)
    : TCustomSmtpClient(AOwner)
    , FEmailFiles(std::make_unique<TStringList>())
    , FPreamble(std::make_unique<TStringList>())
{}

TSmtpCli::~TSmtpCli() = default;

TStrings *TSmtpCli::EmailFiles() const
{
    return FEmailFiles.get();
}

void TSmtpCli::SetEmailFiles(TStrings *Value)
{
    // The old list is dropped before the new names are checked, so after an exception the list
    // holds just the names accepted before the missing file.
    FEmailFiles->Clear();
    if (Value == nullptr) {
        return;
    }
    for (Integer i = 0; i < Value->Count(); ++i) {
        const QString name = Value->Strings(i).trimmed();
        if (name.isEmpty()) {
            continue;
        }
        if (!QFileInfo::exists(name)) {
            throw SmtpException(QStringLiteral("File not found '") + name + u'\'');
        }
        FEmailFiles->Add(name);
    }
}

void TSmtpCli::CloseDataSources()
{
    FFile.reset();
}

void TSmtpCli::PrepareData()
{
    PrepareMime();
}

void TSmtpCli::PrepareMime()
{
    FTextPart = true;
    FFileIndex = 0;
    // NextBodyLine raises the number before asking, so OnGetData sees 1 for its first line.
    FTextLineNo = 0;
    FClosingQueued = false;
    FFile.reset();
    FBodyEncoding = DefaultEncoding;
    FText.clear();
    for (Integer i = 0; i < MailMessage()->Count(); ++i) {
        FText += EncodeMailText(MailMessage()->Strings(i), CharSet) + "\r\n";
    }
    // A position of -1 makes NextBodyLine pass over the text and ask OnGetData at once.
    FTextPos = FText.isEmpty() ? -1 : 0;
    // The switch to quoted-printable looks at the stored text only, not at lines OnGetData will
    // supply. It has to come before the preamble is built, since the part header names the
    // encoding.
    if (!FText.isEmpty() && (FBodyEncoding == smtpEnc7bit || FBodyEncoding == smtpEnc8bit)
        && !Allow8bitChars && NeedsEncoding(FText)) {
        FBodyEncoding = smtpEncQuotedPrintable;
    }
    FPreamble->Clear();
    if (FEmailFiles->Count() == 0) {
        // An empty boundary is how ProcessHeaderLine recognises a message without attachments.
        FBoundary.clear();
        return;
    }
    QDate date;
    QTime time;
    DecodeDateTime(Now(), date, time);
    FBoundary = QStringLiteral("= Multipart Boundary ") + date.toString(QStringLiteral("MMddyy"))
                + time.toString(QStringLiteral("hhmm"));
    // Mail readers skip text ahead of the first boundary. The empty line queued last ends the
    // header of the text part.
    FPreamble->Add(QStringLiteral("This is a multipart MIME message."));
    FPreamble->Add(QString());
    FPreamble->Add(QStringLiteral("--") + FBoundary);
    FPreamble->Add(QStringLiteral("Content-Type: ") + ContentTypeText()
                   + QStringLiteral("; charset=\"") + CharSet + u'"');
    FPreamble->Add(QStringLiteral("Content-Transfer-Encoding: ") + SmtpEncodingName(FBodyEncoding));
    FPreamble->Add(QString());
}

void TSmtpCli::ProcessHeaderLine(QByteArray &Line)
{
    if (!FBoundary.isEmpty()) {
        if (Line.left(13).compare("CONTENT-TYPE:", Qt::CaseInsensitive) == 0) {
            // The boundary contains spaces and an equals sign, so it must stand in quotes here.
            Line = "Content-Type: multipart/mixed;\r\n\tboundary=\"" + FBoundary.toLatin1() + '"';
        }
    } else if (Line.left(18).compare("CONTENT-TYPE: TEXT", Qt::CaseInsensitive) == 0
               && FBodyEncoding != smtpEnc7bit) {
        // Without attachments the encoding belongs in the message header; 7bit is the MIME default
        // and needs no line.
        Line += "\r\nContent-Transfer-Encoding: " + SmtpEncodingName(FBodyEncoding).toLatin1();
    }
}

QByteArray TSmtpCli::NextTextLine()
{
    QByteArray piece;
    switch (FBodyEncoding) {
    case smtpEnc7bit:
    case smtpEnc8bit:
        if (WrapMessageText) {
            NextCutPos(FText, "\r\n", "\t ,-.", piece, FTextPos, QByteArray(), TextLineLength);
        } else {
            // With "ab\r\ncd\r\n" the first call finds end 2 and moves to 4, the second finds 6
            // and moves to 8, the size, which becomes -1 below. The limit to the size covers a
            // last line without a line break.
            qsizetype end = FText.indexOf("\r\n", FTextPos);
            if (end < 0) {
                end = FText.size();
            }
            piece = FText.mid(FTextPos, end - FTextPos);
            FTextPos = std::min<qsizetype>(end + 2, FText.size());
        }
        piece = TrimEnd(piece);
        break;
    case smtpEncQuotedPrintable:
        EncodeQPPiece(FText, QPPieceLength, QByteArray(), piece, true, FTextPos, false);
        break;
    case smtpEncBase64:
        Base64EncodeNext(FText, TextLineLength, FTextPos, piece);
        break;
    }
    if (FTextPos >= FText.size()) {
        FTextPos = -1;
    }
    return piece;
}

bool TSmtpCli::NextBodyLine(Integer, QByteArray &Line)
{
    if (FPreamble->Count() > 0) {
        Line = FPreamble->Strings(0).toLatin1();
        FPreamble->Delete(0);
        return true;
    }
    while (FTextPart) {
        if (FTextPos >= 0) {
            Line = NextTextLine();
            return true;
        }
        // The LineNum argument is not used, because it would also count preamble and text lines;
        // OnGetData gets its own count.
        ++FTextLineNo;
        if (LineFromGetData(FTextLineNo, Line)) {
            return true;
        }
        FTextPart = false;
    }
    return NextFilePart(Line);
}

void TSmtpCli::FileDone()
{
    FFile.reset();
    ++FFileIndex;
    // With two files the index is 1 after the first and 2 after the second, and only then is the
    // closing boundary queued. The flag keeps it from being queued twice.
    if (FFileIndex >= FEmailFiles->Count() && !FClosingQueued) {
        FClosingQueued = true;
        FPreamble->Add(QString());
        FPreamble->Add(QStringLiteral("--") + FBoundary + QStringLiteral("--"));
    }
}

bool TSmtpCli::NextFilePart(QByteArray &Line)
{
    if (FFile) {
        bool more = false;
        Line = Base64LineFromStream(*FFile, more);
        if (!more) {
            FileDone();
        }
        return true;
    }
    if (FFileIndex >= FEmailFiles->Count()) {
        return false;
    }
    // The call that opens a file returns this empty line, which separates the previous part from
    // the boundary queued below.
    Line.clear();
    const QString fileName = FEmailFiles->Strings(FFileIndex);
    TSmtpBeforeOpenFileAction before = smtpBeforeOpenFileNone;
    OnBeforeFileOpen(this, FFileIndex, fileName, before);
    if (before == smtpBeforeOpenFileNext) {
        FileDone();
        return true;
    }
    if (before == smtpBeforeOpenFileAbort) {
        Abort();
        return false;
    }
    TSmtpAfterOpenFileAction after = smtpAfterOpenFileNone;
    try {
        // On failure FFile stays empty and FFileIndex unchanged, so a retry simply comes through
        // here again on the next call.
        FFile.reset(OpenFileStream(fileName, fmOpenRead | ShareFlags(ShareMode)).release());
    } catch (Exception &E) {
        if (!OnAfterFileOpen.Assigned()) {
            throw;
        }
        OnAfterFileOpen(this, FFileIndex, fileName, &E, after);
        switch (after) {
        case smtpAfterOpenFileNone:
            throw;
        case smtpAfterOpenFileNext:
            FileDone();
            return true;
        case smtpAfterOpenFileRetry:
            return true; // tried again for the next line
        case smtpAfterOpenFileAbort:
            Abort();
            return false;
        }
    }
    OnAfterFileOpen(this, FFileIndex, fileName, nullptr, after);
    switch (after) {
    case smtpAfterOpenFileNone:
        break;
    case smtpAfterOpenFileNext:
        FileDone();
        return true;
    case smtpAfterOpenFileRetry:
        FFile.reset();
        return true;
    case smtpAfterOpenFileAbort:
        FFile.reset();
        Abort();
        return false;
    }
    // The header is queued only once the file is open and accepted, so a skipped file leaves no
    // part behind.
    QueuePartHeader(fileName);
    return true;
}

QString TSmtpCli::EncodedFileName(const QString &FileName) const
{
    const QByteArray bytes = EncodeMailText(FileName, CharSet);
    QByteArray out;
    if (!Allow8bitChars && NeedsEncoding(bytes)) {
        HdrEncodeInLine(bytes,
                        QByteArray(),
                        FBodyEncoding == smtpEncBase64 ? 'B' : 'Q',
                        out,
                        FoldHeaders,
                        63,
                        CharSet.toLatin1());
    } else if (bytes.size() > 64 && FoldHeaders) {
        FoldText(bytes, " -_.", 63, out);
    } else {
        out = bytes;
    }
    return QString::fromLatin1(out);
}

void TSmtpCli::QueuePartHeader(const QString &Path)
{
    QString fileName = QFileInfo(Path).fileName();
    QString contentType = QString::fromLatin1(ContentTypeForFile(fileName));
    // The event runs before the name is encoded and the lines are built, so they use whatever it
    // leaves in its arguments.
    OnAttachContentType(this, FFileIndex, fileName, contentType);
    const QString shown = EncodedFileName(fileName);
    FPreamble->Add(QStringLiteral("--") + FBoundary);
    FPreamble->Add(QStringLiteral("Content-Type: ") + contentType + u';');
    FPreamble->Add(QStringLiteral("\tname=\"") + shown + u'"');
    FPreamble->Add(QStringLiteral("Content-Transfer-Encoding: base64"));
    FPreamble->Add(QStringLiteral("Content-Disposition: attachment;"));
    FPreamble->Add(QStringLiteral("\tfilename=\"") + shown + u'"');
    // The queue was empty before this part, so the handler sees just this part's header lines, and
    // can add more ahead of the empty line that ends them.
    OnAttachHeader(this, FFileIndex, fileName, FPreamble.get());
    FPreamble->Add(QString());
}
