#pragma once

// The suite's optional trace collector. A socket or protocol client with a logger attached asks
// whether a category of lines is wanted and hands each wanted line over; the logger writes it
// to an event, a file and the debug output, optionally stamped with the time. It may be shared
// by components of several threads: every property write and every whole line run under its
// lock, so lines never interleave within a destination.

#include "platform/fw/base_exception.h"
#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/fw/sets.h"

#include <QString>

#include <memory>
#include <mutex>

class TFileStream;

enum TLogOption {
    loDestEvent,
    loDestFile,
    loDestOutDebug,
    loAddStamp,
    loWsockErr,
    loWsockInfo,
    loWsockDump,
    loSslErr,
    loSslInfo,
    loSslDump,
    loProtSpecErr,
    loProtSpecInfo,
    loProtSpecDump
};
using TLogOptions = TSet<TLogOption>;

enum TLogFileOption { lfoAppend, lfoOverwrite };

using TNetLogEvent = TMethod<void(TObject *Sender, TLogOption LogOption, const QString &Msg)>;

class ELoggerException : public Exception
{
public:
    using Exception::Exception;
};

class TNetLogger : public TComponent
{
    FW_CLASS(TNetLogger, TComponent)

public:
    explicit TNetLogger(TComponent *AOwner);
    ~TNetLogger() override;

    TLogOptions LogOptions() const;
    void SetLogOptions(TLogOptions Value);
    QString LogFileName() const;
    /// Another name closes the open file (the next file line opens the new one).
    void SetLogFileName(const QString &Value);
    TLogFileOption LogFileOption() const;
    void SetLogFileOption(TLogFileOption Value);
    TNetLogEvent OnNetLogEvent() const;
    void SetOnNetLogEvent(const TNetLogEvent &Value);

    /// Writes one line of Sender under LogOption to the chosen destinations. The caller has
    /// checked that LogOption is wanted. File errors reach the caller (ELoggerException "File
    /// name empty" without a name).
    void DoDebugLog(TObject *Sender, TLogOption LogOption, const QString &Msg);

    /// The stamp put before lines: the current time as hh:nn:ss:zzz.
    static QString TimeStampText();

private:
    void OpenLogFile();
    void CloseLogFile();
    void WriteToLogFile(const QString &Text);

    mutable std::recursive_mutex FLock;
    TLogOptions FLogOptions;
    QString FLogFileName;
    TLogFileOption FLogFileOption = lfoAppend;
    TNetLogEvent FOnNetLogEvent;
    std::unique_ptr<TFileStream> FLogStream;
};
