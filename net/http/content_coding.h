#pragma once

// HTTP content codings: the process-wide registry of coding classes, the Accept-Encoding value
// built from it, and the per-client handler that chains decoders for a response's
// Content-Encoding so that every body byte passes through them on its way to the response
// stream and the document-data event.

#include "platform/fw/base_exception.h"
#include "platform/fw/events.h"
#include "platform/fw/streams.h"
#include "platform/win/types.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class EHttpContentCodingException : public Exception
{
public:
    using Exception::Exception;
};

/// Receives a piece of body data: a buffer and its byte count.
using THttpWriteProc = TMethod<void(const char *buffer, Integer count)>;

/// One content-coding decoder. It writes what it decodes to the output writer it was created
/// with.
class THttpContentCoding
{
public:
    explicit THttpContentCoding(THttpWriteProc outputWriter);
    virtual ~THttpContentCoding();
    THttpContentCoding(const THttpContentCoding &) = delete;
    THttpContentCoding &operator=(const THttpContentCoding &) = delete;

    /// Called once when the whole body has been written, to flush what the decoder holds back.
    virtual void Complete();
    /// Decodes a piece of the coded body.
    virtual void WriteBuffer(const char *buffer, Integer count) = 0;

protected:
    THttpWriteProc FOutputWriter;
};

/// The class side of a content coding, which the registry holds: the class's name, whether it is
/// available, its token and its constructor.
class THttpContentCodingClass
{
public:
    explicit THttpContentCodingClass(QString className);
    virtual ~THttpContentCodingClass();
    THttpContentCodingClass(const THttpContentCodingClass &) = delete;
    THttpContentCodingClass &operator=(const THttpContentCodingClass &) = delete;

    const QString &ClassName() const { return FClassName; }
    /// Whether the coding can be used now (true unless a coding says otherwise).
    virtual bool GetActive() const;
    /// The coding's token. By default the class name after "THttpContentCoding"; a class named
    /// otherwise must override it, or this raises EHttpContentCodingException.
    virtual QString GetCoding() const;
    virtual std::unique_ptr<THttpContentCoding> Create(THttpWriteProc outputWriter) const = 0;

private:
    QString FClassName;
};

/// Class side for a coding class whose constructor takes the output writer.
template<class TCoding>
class THttpContentCodingClassOf : public THttpContentCodingClass
{
public:
    using THttpContentCodingClass::THttpContentCodingClass;
    std::unique_ptr<THttpContentCoding> Create(THttpWriteProc outputWriter) const override
    {
        return std::make_unique<TCoding>(std::move(outputWriter));
    }
};

/// "identity": announced, and passes a body through unchanged when a response names it.
class THttpCCodIdentity : public THttpContentCoding
{
public:
    using THttpContentCoding::THttpContentCoding;
    static const THttpContentCodingClass &ClassRef();
    void WriteBuffer(const char *buffer, Integer count) override;
};

/// "*": announced, and passes a body through unchanged when a response names it.
class THttpCCodStar : public THttpContentCoding
{
public:
    using THttpContentCoding::THttpContentCoding;
    static const THttpContentCodingClass &ClassRef();
    void WriteBuffer(const char *buffer, Integer count) override;
};

/// The registry: coding classes with their default quality, in registration order.
class TContCodingsList
{
public:
    struct TEntry
    {
        const THttpContentCodingClass *CodingClass;
        float Quality;
    };

    /// An empty list; the process-wide one is ContCodingsList().
    TContCodingsList();

    void AddCoding(const THttpContentCodingClass &codingClass, float quality);
    /// The class whose token equals `name` without regard to case, searching from the last
    /// registered to the first; nullptr when there is none.
    const THttpContentCodingClass *FindCoding(const QString &name) const;

    Integer Count() const { return static_cast<Integer>(FEntries.size()); }
    const TEntry &Entry(Integer index) const { return FEntries.at(index); }

private:
    std::vector<TEntry> FEntries;
};

/// The process-wide registry, made on first use with "identity" and then "*", both of quality 0.
TContCodingsList &ContCodingsList();

/// One coding a handler may announce.
struct THttpContCodItem
{
    const THttpContentCodingClass *CodingClass = nullptr;
    bool Enabled = true;
    float Quality = 0;
};

/// The content-coding side of one HTTP client: it announces the accepted codings and routes each
/// response body through the decoders its Content-Encoding names.
class THttpContCodHandler
{
public:
    /// `responseStream` is the address of the client's response-stream slot, read at every write
    /// so that the stream currently assigned (or none) receives the data (a short write raises
    /// the stream's EWriteError); `outputWriter` raises the client's document-data event. The
    /// items come from `codings` in registry order.
    THttpContCodHandler(TStream *const *responseStream,
                        THttpWriteProc outputWriter,
                        const TContCodingsList &codings = ContCodingsList());
    ~THttpContCodHandler();
    THttpContCodHandler(const THttpContCodHandler &) = delete;
    THttpContCodHandler &operator=(const THttpContCodHandler &) = delete;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    bool QualityMode() const { return FUseQuality; }
    /// Whether Accept-Encoding carries quality values; a change recomputes the header.
    void SetQualityMode(bool value);

    /// The Accept-Encoding value; empty while the handler is disabled or nothing is announced.
    QString AcceptEncodingValue();

    /// Builds the decoder chain for a document's Content-Encoding value (a comma- or
    /// blank-separated list). A coding that is not registered makes the preparation fail and the
    /// body is then delivered as received; answers whether the chain was built.
    bool PrepareDecoding(const QString &value);
    /// Where the client writes body bytes: through the decoders, or straight to the response
    /// stream and the output writer.
    void WriteBuffer(const char *buffer, Integer count);
    /// Lets every decoder flush what it holds, from the last created to the first.
    void FinishDecoding();
    /// Frees the decoders; the body then goes straight to the stream and the output writer.
    void ClearDecoders();

private:
    struct TWriteScope;
    void DirectWrite(const char *buffer, Integer count);

    const TContCodingsList *FCodings;
    TStream *const *FResponseStream;
    THttpWriteProc FOutputWriter;
    THttpWriteProc FInputWriter;
    std::vector<std::unique_ptr<THttpContentCoding>> FDecoders;
    // Decoders cleared while a write runs through them are kept until the write has returned.
    std::vector<std::unique_ptr<THttpContentCoding>> FRetired;
    Integer FWriteDepth = 0;
    QList<THttpContCodItem> FItems;
    QString FHeaderText;
    bool FRecalc = true;
    bool FEnabled = false;
    bool FUseQuality = false;
};
