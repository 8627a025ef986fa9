#include "net/http/content_coding.h"

namespace {

const QLatin1String BaseClassName("THttpContentCoding");

/// The class side of the two announced codings: a fixed token over the class-name rule.
template<class TCoding>
class TFixedTokenClass : public THttpContentCodingClassOf<TCoding>
{
public:
    TFixedTokenClass(const char *className, const char *token)
        : THttpContentCodingClassOf<TCoding>(QString::fromLatin1(className))
        , FToken(QString::fromLatin1(token))
    {}
    QString GetCoding() const override { return FToken; }

private:
    QString FToken;
};

/// A quality in the "0.###" pattern with a "." whatever the locale.
QString FormatQuality(float quality)
{
    QString text = QString::number(static_cast<double>(quality), 'f', 3);
    while (text.endsWith(u'0')) {
        text.chop(1);
    }
    if (text.endsWith(u'.')) {
        text.chop(1);
    }
    if (text == QLatin1String("-0")) {
        text = QStringLiteral("0");
    }
    return text;
}

} // namespace

THttpContentCoding::THttpContentCoding(THttpWriteProc outputWriter)
    : FOutputWriter(std::move(outputWriter))
{}

THttpContentCoding::~THttpContentCoding() = default;

void THttpContentCoding::Complete() {}

THttpContentCodingClass::THttpContentCodingClass(QString className)
    : FClassName(std::move(className))
{}

THttpContentCodingClass::~THttpContentCodingClass() = default;

bool THttpContentCodingClass::GetActive() const
{
    return true;
}

QString THttpContentCodingClass::GetCoding() const
{
    if (!FClassName.startsWith(BaseClassName)) {
        throw EHttpContentCodingException(
            QStringLiteral("GetCoding must be overriden in %1").arg(FClassName));
    }
    return FClassName.mid(BaseClassName.size());
}

const THttpContentCodingClass &THttpCCodIdentity::ClassRef()
{
    static const TFixedTokenClass<THttpCCodIdentity> cls("THttpCCodIdentity", "identity");
    return cls;
}

void THttpCCodIdentity::WriteBuffer(const char *buffer, Integer count)
{
    FOutputWriter(buffer, count);
}

const THttpContentCodingClass &THttpCCodStar::ClassRef()
{
    static const TFixedTokenClass<THttpCCodStar> cls("THttpCCodStar", "*");
    return cls;
}

void THttpCCodStar::WriteBuffer(const char *buffer, Integer count)
{
    FOutputWriter(buffer, count);
}

TContCodingsList::TContCodingsList() = default;

void TContCodingsList::AddCoding(const THttpContentCodingClass &codingClass, float quality)
{
    FEntries.push_back({&codingClass, quality});
}

const THttpContentCodingClass *TContCodingsList::FindCoding(const QString &name) const
{
    for (auto it = FEntries.crbegin(); it != FEntries.crend(); ++it) {
        if (it->CodingClass->GetCoding().compare(name, Qt::CaseInsensitive) == 0) {
            return it->CodingClass;
        }
    }
    return nullptr;
}

TContCodingsList &ContCodingsList()
{
    static TContCodingsList list = [] {
        TContCodingsList l;
        l.AddCoding(THttpCCodIdentity::ClassRef(), 0);
        l.AddCoding(THttpCCodStar::ClassRef(), 0);
        return l;
    }();
    return list;
}

THttpContCodHandler::THttpContCodHandler(TStream *const *responseStream,
                                         THttpWriteProc outputWriter,
                                         const TContCodingsList &codings)
    : FCodings(&codings)
    , FResponseStream(responseStream)
    , FOutputWriter(std::move(outputWriter))
{
    FInputWriter = THttpWriteProc(this, &THttpContCodHandler::DirectWrite);
    for (Integer i = 0; i < codings.Count(); ++i) {
        const auto &entry = codings.Entry(i);
        FItems.append({entry.CodingClass, true, entry.Quality});
    }
}

THttpContCodHandler::~THttpContCodHandler() = default;

void THttpContCodHandler::SetQualityMode(bool value)
{
    if (value != FUseQuality) {
        FUseQuality = value;
        FRecalc = true;
    }
}

QString THttpContCodHandler::AcceptEncodingValue()
{
    if (!FEnabled) {
        return QString();
    }
    if (FRecalc) {
        FRecalc = false;
        QList<const THttpContCodItem *> usable;
        for (const auto &item : std::as_const(FItems)) {
            if (item.Enabled && item.CodingClass->GetActive()) {
                usable.append(&item);
            }
        }
        const bool withQuality = FUseQuality && usable.size() != 1;
        QString text;
        for (const THttpContCodItem *item : std::as_const(usable)) {
            const QString token = item->CodingClass->GetCoding();
            if (withQuality) {
                const QString entry = token + QLatin1String(";q=") + FormatQuality(item->Quality);
                text = text.isEmpty() ? entry : text + QLatin1String(", ") + entry;
            } else if (item->Quality > 0) {
                text = text.isEmpty() ? token : text + QLatin1String(", ") + token;
            }
        }
        FHeaderText = text;
    }
    return FHeaderText;
}

bool THttpContCodHandler::PrepareDecoding(const QString &value)
{
    ClearDecoders();
    if (!FEnabled || value.isEmpty()) {
        return true;
    }
    const QStringList tokens = QString(value).replace(u',', u' ').split(u' ', Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        const THttpContentCodingClass *cls = FCodings->FindCoding(token);
        if (cls == nullptr) {
            ClearDecoders();
            return false;
        }
        std::unique_ptr<THttpContentCoding> decoder = cls->Create(FInputWriter);
        THttpContentCoding *raw = decoder.get();
        FDecoders.push_back(std::move(decoder));
        FInputWriter = THttpWriteProc(raw, &THttpContentCoding::WriteBuffer);
    }
    return true;
}

/// Marks a write or completion in progress, so that decoders cleared meanwhile stay alive until
/// it has returned.
struct THttpContCodHandler::TWriteScope
{
    explicit TWriteScope(THttpContCodHandler &handler)
        : FHandler(handler)
    {
        ++FHandler.FWriteDepth;
    }
    ~TWriteScope()
    {
        if (--FHandler.FWriteDepth == 0) {
            FHandler.FRetired.clear();
        }
    }
    TWriteScope(const TWriteScope &) = delete;
    TWriteScope &operator=(const TWriteScope &) = delete;

    THttpContCodHandler &FHandler;
};

void THttpContCodHandler::WriteBuffer(const char *buffer, Integer count)
{
    const TWriteScope scope(*this);
    const THttpWriteProc writer = FInputWriter; // the chain may be replaced while it runs
    writer(buffer, count);
}

void THttpContCodHandler::FinishDecoding()
{
    const TWriteScope scope(*this);
    for (std::size_t i = FDecoders.size(); i > 0; --i) {
        if (i <= FDecoders.size()) {
            FDecoders[i - 1]->Complete();
        }
    }
}

void THttpContCodHandler::ClearDecoders()
{
    FInputWriter = THttpWriteProc(this, &THttpContCodHandler::DirectWrite);
    if (FWriteDepth > 0) {
        for (auto &decoder : FDecoders) {
            FRetired.push_back(std::move(decoder));
        }
    }
    FDecoders.clear();
}

void THttpContCodHandler::DirectWrite(const char *buffer, Integer count)
{
    TStream *stream = FResponseStream != nullptr ? *FResponseStream : nullptr;
    if (stream != nullptr) {
        stream->WriteBuffer(buffer, count);
    }
    FOutputWriter(buffer, count);
}
