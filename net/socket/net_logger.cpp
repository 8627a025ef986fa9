#include "net/socket/net_logger.h"

#include "platform/fw/streams.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/clock.h"
#include "platform/win/debug_output.h"

#include <QFileInfo>

TNetLogger::TNetLogger(TComponent *AOwner)
    : TComponent(AOwner)
{}

TNetLogger::~TNetLogger()
{
    Destroying();
    std::lock_guard lock(FLock);
    CloseLogFile();
}

TLogOptions TNetLogger::LogOptions() const
{
    std::lock_guard lock(FLock);
    return FLogOptions;
}

void TNetLogger::SetLogOptions(TLogOptions Value)
{
    std::lock_guard lock(FLock);
    FLogOptions = Value;
}

QString TNetLogger::LogFileName() const
{
    std::lock_guard lock(FLock);
    return FLogFileName;
}

void TNetLogger::SetLogFileName(const QString &Value)
{
    std::lock_guard lock(FLock);
    if (Value == FLogFileName) {
        return;
    }
    FLogFileName = Value;
    CloseLogFile();
}

TLogFileOption TNetLogger::LogFileOption() const
{
    std::lock_guard lock(FLock);
    return FLogFileOption;
}

void TNetLogger::SetLogFileOption(TLogFileOption Value)
{
    std::lock_guard lock(FLock);
    FLogFileOption = Value;
}

TNetLogEvent TNetLogger::OnNetLogEvent() const
{
    std::lock_guard lock(FLock);
    return FOnNetLogEvent;
}

void TNetLogger::SetOnNetLogEvent(const TNetLogEvent &Value)
{
    std::lock_guard lock(FLock);
    FOnNetLogEvent = Value;
}

QString TNetLogger::TimeStampText()
{
    QDate date;
    QTime time;
    DecodeDateTime(Now(), date, time);
    return Format(u"%.2d:%.2d:%.2d:%.3d", {time.hour(), time.minute(), time.second(), time.msec()});
}

void TNetLogger::DoDebugLog(TObject *Sender, TLogOption LogOption, const QString &Msg)
{
    std::lock_guard lock(FLock);
    if (IsDestroying()) {
        return;
    }
    const bool stamp = FLogOptions.Contains(loAddStamp);
    // Each destination gets its own stamp, taken when it is written.
    const auto line = [&] { return stamp ? TimeStampText() + QLatin1Char(' ') + Msg : Msg; };
    if (FLogOptions.Contains(loDestEvent) && FOnNetLogEvent.Assigned()) {
        FOnNetLogEvent(Sender, LogOption, line());
    }
    if (FLogOptions.Contains(loDestOutDebug)) {
        OutputDebugString(line());
    }
    if (FLogOptions.Contains(loDestFile)) {
        WriteToLogFile(line() + QStringLiteral("\r\n"));
    }
}

void TNetLogger::WriteToLogFile(const QString &Text)
{
    if (!FLogStream) {
        OpenLogFile();
    }
    const QByteArray bytes = Text.toLocal8Bit();
    FLogStream->WriteBuffer(bytes.constData(), static_cast<Integer>(bytes.size()));
}

void TNetLogger::OpenLogFile()
{
    CloseLogFile();
    if (FLogFileName.isEmpty()) {
        throw ELoggerException(QStringLiteral("File name empty"));
    }
    if (!QFileInfo::exists(FLogFileName)) {
        TFileStream(FLogFileName, fmCreate); // made empty, then closed again
    }
    FLogStream = std::make_unique<TFileStream>(FLogFileName, fmOpenReadWrite | fmShareDenyWrite);
    if (FLogFileOption == lfoAppend) {
        FLogStream->Seek(0, soEnd);
    } else {
        FLogStream->SetSize(0);
    }
}

void TNetLogger::CloseLogFile()
{
    FLogStream.reset();
}
