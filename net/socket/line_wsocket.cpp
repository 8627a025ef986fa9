#include "net/socket/line_wsocket.h"

#include "platform/win/message_queue.h"

#include <algorithm>
#include <cstring>

TCustomLineWSocket::TCustomLineWSocket(TComponent *AOwner)
    : TCustomSocksWSocket(AOwner)
{}

void TCustomLineWSocket::EnsureBuffer(Integer Size)
{
    if (static_cast<Integer>(FRcvdBuf.size()) < Size) {
        FRcvdBuf.resize(static_cast<size_t>(Size)); // grows, never shrinks; contents kept
    }
}

char *TCustomLineWSocket::Held()
{
    return FRcvdBuf.data() + FRcvdStart;
}

void TCustomLineWSocket::RemoveHeld(Integer Count)
{
    // Taking bytes from the front only moves the start: a burst of many short lines costs
    // its length, not its length times the number of lines.
    Count = std::clamp(Count, 0, FRcvdCnt);
    FRcvdCnt -= Count;
    FRcvdStart = FRcvdCnt == 0 ? 0 : FRcvdStart + Count;
    Held()[FRcvdCnt] = '\0';
}

void TCustomLineWSocket::CompactHeld()
{
    if (FRcvdStart > 0) {
        std::memmove(FRcvdBuf.data(), Held(), static_cast<size_t>(FRcvdCnt) + 1);
        FRcvdStart = 0;
    }
}

void TCustomLineWSocket::SetLineMode(bool Value)
{
    if (Value == FLineMode) {
        return;
    }
    FLineMode = Value;
    if (FRcvdCnt > 0 || FLineLength > 0) {
        PostMessage(Handle(), FMsgTriggerDataAvailable, 0, 0);
    }
}

Integer TCustomLineWSocket::SendLine(const QByteArray &Str)
{
    if (Str.isEmpty()) {
        return 0;
    }
    PutStringInSendBuffer(Str);
    if (LineEnd.isEmpty()) {
        Send(nullptr, 0); // still one drain for what was queued
    } else {
        SendStr(LineEnd);
    }
    return static_cast<Integer>(Str.size() + LineEnd.size());
}

Integer TCustomLineWSocket::GetRcvdCount()
{
    if (FLineMode) {
        return FLineLength;
    }
    return TCustomSocksWSocket::GetRcvdCount();
}

Integer TCustomLineWSocket::DoRecv(void *Buffer, Integer BufferSize, Integer Flags)
{
    if (FLineMode && FLineLength > 0) {
        // The ready line; what is read leaves the buffer at once, so an unread rest is always
        // at its start.
        const Integer n = std::max(0, std::min(BufferSize, FLineLength));
        std::memcpy(Buffer, Held(), static_cast<size_t>(n));
        RemoveHeld(n);
        FLineLength -= n;
        return n;
    }
    if (!FLineMode && FRcvdCnt > 0) {
        // Bytes left from line mode come first, in their order.
        const Integer n = std::max(0, std::min(BufferSize, FRcvdCnt));
        std::memcpy(Buffer, Held(), static_cast<size_t>(n));
        RemoveHeld(n);
        FLineLength = std::max(0, FLineLength - n);
        return n;
    }
    return TCustomSocksWSocket::DoRecv(Buffer, BufferSize, Flags);
}

void TCustomLineWSocket::TriggerLineLimitExceeded(Integer Cnt, bool &ClearData)
{
    if (OnLineLimitExceeded.Assigned()) {
        OnLineLimitExceeded(this, Cnt, ClearData);
    }
}

bool TCustomLineWSocket::SessionEnded() const
{
    // Only the close of the session (TriggerSessionClosed) releases the buffer, and this
    // layer's reads make it before anything is handed out.
    return FRcvdBuf.empty();
}

void TCustomLineWSocket::OfferLine()
{
    while (FLineMode && FLineLength > 0) {
        if (!TCustomSocksWSocket::TriggerDataAvailable(0)) {
            RemoveHeld(FLineLength); // nobody reads: the line is dropped
            FLineLength = 0;
        }
    }
}

bool TCustomLineWSocket::TriggerDataAvailable(Word ErrCode)
{
    if (!FLineMode || LineEnd.isEmpty() || SocksNegotiating()) {
        return TCustomSocksWSocket::TriggerDataAvailable(ErrCode);
    }
    Integer count = TCustomSocksWSocket::GetRcvdCount();
    if (count < 0) {
        return true;
    }
    if (count == 0) {
        count = 255;
    }
    // New bytes go after the held ones, which move to the front first (once per read).
    CompactHeld();
    EnsureBuffer(FRcvdCnt + count + 1);
    // Read past the line layer: the held bytes are this layer's own.
    Integer got = CountReceived(TCustomSocksWSocket::DoRecv(FRcvdBuf.data() + FRcvdCnt, count, 0));
    if (got < 1) {
        if (FRcvdCnt <= 0) {
            return true;
        }
        got = 0; // search what is held
    }
    QByteArray echo;
    if (got > 0) {
        if (LineEdit) {
            EditLine(got, echo);
        } else if (LineEcho) {
            echo = QByteArray(FRcvdBuf.data() + FRcvdCnt, got);
        }
    }
    const auto endLength = static_cast<Integer>(LineEnd.size());
    // A terminator split across two reads is found: the search starts before the new bytes.
    Integer searchFrom = std::max(0, FRcvdCnt - endLength);
    FRcvdCnt += got;
    FRcvdBuf[static_cast<size_t>(FRcvdCnt)] = '\0';
    if (!echo.isEmpty()) {
        // The echo goes out once the bytes are held: a send that finds the peer gone ends the
        // session, whose close hands everything held over as the last line and releases the
        // buffer. Nothing is left to search then.
        Send(echo.constData(), static_cast<Integer>(echo.size()));
        if (SessionEnded()) {
            return true;
        }
    }
    while (FLineMode) {
        const char *begin = Held();
        const char *end = begin + FRcvdCnt;
        const char *found
            = std::search(begin + searchFrom, end, LineEnd.constBegin(), LineEnd.constEnd());
        if (found == end) {
            if (LineLimit > 0 && FRcvdCnt > LineLimit) {
                FLineClearData = true;
                TriggerLineLimitExceeded(FRcvdCnt, FLineClearData);
                if (SessionEnded()) {
                    // The handler closed the socket; the close dropped the bytes unless the
                    // handler had asked to keep them, when they came as the last line.
                    FLineClearData = false;
                    return true;
                }
                if (FLineClearData) {
                    FRcvdCnt = 0;
                    FRcvdStart = 0;
                    FLineLength = 0;
                    FRcvdBuf[0] = '\0';
                }
                FLineClearData = false;
            }
            break;
        }
        FLineLength = static_cast<Integer>(found - begin) + endLength;
        FLineFound = true;
        OfferLine();
        if (SessionEnded()) {
            return true;
        }
        // Unless the handler switched line mode off in the middle of the line, the line has
        // left the buffer; a rest stays at its start, before the bytes that followed it.
        searchFrom = 0;
        while (!FLineMode && FRcvdCnt > 0) {
            const Integer held = FRcvdCnt;
            if (!TCustomSocksWSocket::TriggerDataAvailable(0)) {
                RemoveHeld(FRcvdCnt); // nobody reads ordinary data either: it is dropped
                FLineLength = 0;
                break;
            }
            if (FRcvdCnt == held && !FLineMode) {
                break; // the handler read nothing; it is offered again with the next data
            }
        }
    }
    return true;
}

void TCustomLineWSocket::EditLine(Integer &Len, QByteArray &Echo)
{
    const Integer held = FRcvdCnt;
    std::vector<char> copy;
    bool copying = false;
    Integer o = held;
    Integer low = held;
    const auto store = [&](char c) {
        if (static_cast<Integer>(copy.size()) <= o) {
            copy.resize(static_cast<size_t>(o + 256)); // grows by 256 as it is passed
        }
        copy[static_cast<size_t>(o)] = c;
    };
    for (Integer k = 0; k < Len; ++k) {
        const char c = FRcvdBuf[static_cast<size_t>(held + k)];
        if ((c == '\b' || c == '\t') && !copying) {
            // From the first editing key on, the line is rebuilt in a working copy.
            copying = true;
            copy.assign(FRcvdBuf.begin(), FRcvdBuf.begin() + o);
            copy.resize(static_cast<size_t>((held + Len + 256) / 256 * 256));
        }
        if (c == '\b') {
            if (LineEcho && o > 0) {
                Echo.append("\b \b", 3);
            }
            if (o > 0) {
                --o;
                low = std::min(low, o);
            }
        } else if (c == '\t') {
            do {
                if (LineEcho) {
                    Echo.append(' ');
                }
                store(' ');
                ++o;
            } while (o % 8 != 0);
        } else {
            if (LineEcho) {
                Echo.append(c);
            }
            if (copying) {
                store(c);
            }
            ++o;
        }
    }
    if (copying) {
        EnsureBuffer(o + 1);
        std::memcpy(FRcvdBuf.data(), copy.data(), static_cast<size_t>(o));
        FRcvdBuf[static_cast<size_t>(o)] = '\0';
        FRcvdCnt = low;
        Len = o - low;
    }
}

void TCustomLineWSocket::TriggerSessionClosed(Word ErrCode)
{
    if (!FRcvdBuf.empty()) {
        if (FLineMode && FRcvdCnt > 0 && !FLineClearData) {
            // A last line without a terminator is still a line.
            FLineLength = FRcvdCnt;
            OfferLine();
        }
        FRcvdBuf.clear();
        FRcvdBuf.shrink_to_fit();
        FRcvdCnt = 0;
        FRcvdStart = 0;
        FLineLength = 0;
    }
    TCustomSocksWSocket::TriggerSessionClosed(ErrCode);
}

void TCustomLineWSocket::DrainLineBuffer()
{
    Integer passes = 0;
    while (FRcvdCnt > 0) {
        ++passes;
        FLineFound = false;
        const Integer held = FRcvdCnt;
        TriggerDataAvailable(0);
        if (FRcvdCnt == 0 || (FLineMode && passes > 3 && !FLineFound)) {
            break;
        }
        if (!FLineMode && FRcvdCnt == held) {
            break; // nothing was read: no handler, or one that waits for more
        }
    }
}

void TCustomLineWSocket::WndProc(TMessage &MsgRec)
{
    if (MsgRec.Msg != FMsgTriggerDataAvailable || FMsgTriggerDataAvailable == 0) {
        TCustomSocksWSocket::WndProc(MsgRec);
        return;
    }
    try {
        DrainLineBuffer();
    } catch (...) {
        HandleBackgroundException(std::current_exception());
    }
}
