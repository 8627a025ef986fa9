#pragma once

// The SMTP client with MIME messages: the text in the chosen body encoding and, when files are
// attached, a multipart/mixed body with each file as a Base64 part.

#include "net/smtp/smtp_client.h"

#include <memory>

class TFileStream;

class TSmtpCli : public TCustomSmtpClient
{
    FW_CLASS(TSmtpCli, TCustomSmtpClient)

public:
    explicit TSmtpCli(TComponent *AOwner);
    ~TSmtpCli() override;

    /// The files to attach. Assignment trims each line, skips empty ones and raises
    /// SmtpException "File not found '<name>'" for a file that does not exist.
    TStrings *EmailFiles() const;
    void SetEmailFiles(TStrings *Value);

    TSmtpAttachmentContentType OnAttachContentType;
    TSmtpAttachHeader OnAttachHeader;
    TSmtpBeforeFileOpenEvent OnBeforeFileOpen;
    TSmtpAfterFileOpenEvent OnAfterFileOpen;

protected:
    bool NextBodyLine(Integer LineNum, QByteArray &Line) override;
    void ProcessHeaderLine(QByteArray &Line) override;
    void PrepareData() override;
    void CloseDataSources() override;

private:
    /// Sets up the body for the next message: its encoding, the text, and the multipart
    /// preamble when files are attached.
    void PrepareMime();
    QByteArray NextTextLine();
    bool NextFilePart(QByteArray &Line);
    void FileDone();
    void QueuePartHeader(const QString &FileName);
    QString EncodedFileName(const QString &FileName) const;

    std::unique_ptr<TStringList> FEmailFiles;
    std::unique_ptr<TStringList> FPreamble;
    std::unique_ptr<TFileStream> FFile;
    bool FTextPart = false;
    QByteArray FText;
    qsizetype FTextPos = 0; // 0-based; -1 when the text has been sent
    Integer FTextLineNo = 0;
    TSmtpDefaultEncoding FBodyEncoding = smtpEnc7bit;
    QString FBoundary;
    Integer FFileIndex = 0;
    bool FClosingQueued = false;
};
