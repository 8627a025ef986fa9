#pragma once

// Line mode: with LineMode on, received bytes are collected and handed to OnDataAvailable one
// complete line at a time (everything up to and including LineEnd); the handler reads the whole
// line with Receive or ReceiveStr, whose count is the line's length. LineEdit applies backspace
// and tab editing to what a remote terminal types, LineEcho echoes it back. More than LineLimit
// bytes without a line end raise OnLineLimitExceeded, after which they are dropped unless the
// handler clears ClearData.

#include "net/socket/socks_wsocket.h"

#include <vector>

using TLineLimitEvent = TMethod<void(TObject *Sender, Integer RcvdLength, bool &ClearData)>;

class TCustomLineWSocket : public TCustomSocksWSocket
{
    FW_CLASS(TCustomLineWSocket, TCustomSocksWSocket)

public:
    explicit TCustomLineWSocket(TComponent *AOwner);

    bool LineMode() const { return FLineMode; }
    /// A switch hands the bytes held so far over in the new mode, once the caller has returned
    /// to the message loop.
    virtual void SetLineMode(bool Value);
    /// Queues the text and LineEnd and sends them in one go; the bytes queued (0 for an empty
    /// text, which sends nothing).
    virtual Integer SendLine(const QByteArray &Str);

    /// Bytes received and held, not yet handed out.
    Integer RcvdCount() const { return FRcvdCnt; }

    QByteArray LineEnd = QByteArrayLiteral("\r\n");
    /// Most bytes held without a line end; 0 or less: no limit.
    Integer LineLimit = 65536;
    bool LineEcho = false;
    bool LineEdit = false;
    TLineLimitEvent OnLineLimitExceeded;

    void WndProc(TMessage &MsgRec) override;

protected:
    virtual void TriggerLineLimitExceeded(Integer Cnt, bool &ClearData);
    /// Edits the Len new bytes after the held ones; may lower the held count and change Len.
    /// With LineEcho, Echo gets what the remote terminal is to show (sent by the caller).
    virtual void EditLine(Integer &Len, QByteArray &Echo);
    bool TriggerDataAvailable(Word ErrCode) override;
    void TriggerSessionClosed(Word ErrCode) override;
    Integer GetRcvdCount() override;
    Integer DoRecv(void *Buffer, Integer BufferSize, Integer Flags) override;

private:
    void DrainLineBuffer();
    /// Offers the line until it has been read (or dropped when nobody reads).
    void OfferLine();
    /// Whether a handler or an echo that was just called out to closed the session, which
    /// released the buffer: nothing held is left to work on.
    bool SessionEnded() const;
    /// The first held byte.
    char *Held();
    void RemoveHeld(Integer Count);
    /// Moves the held bytes to the front of the buffer.
    void CompactHeld();
    void EnsureBuffer(Integer Size);

    bool FLineMode = false;
    std::vector<char> FRcvdBuf; // the held bytes from FRcvdStart on, followed by a zero byte
    Integer FRcvdStart = 0;
    Integer FRcvdCnt = 0;
    /// Bytes of the line ready to be read, LineEnd included; 0 when no line is ready.
    Integer FLineLength = 0;
    bool FLineFound = false;
    bool FLineClearData = false;
};
