#include "vendor_audio/fakes/fake_call_log.h"

namespace {

QString ArgText(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<TSampleArray>()) {
        const auto a = v.value<TSampleArray>();
        return a.IsNull() ? QStringLiteral("nil") : QStringLiteral("array[%1]").arg(a.Count());
    }
    if (v.metaType() == QMetaType::fromType<TAudioFont>()) {
        const auto f = v.value<TAudioFont>();
        return QStringLiteral("font(%1, %2, $%3)")
            .arg(f.Name)
            .arg(f.Size)
            .arg(static_cast<std::uint32_t>(f.Color), 6, 16, QLatin1Char('0'));
    }
    switch (v.typeId()) {
    case QMetaType::QString:
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    case QMetaType::Float:
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 10);
    default:
        return v.toString();
    }
}

} // namespace

QString TFakeCall::Text() const
{
    QStringList parts;
    for (const QVariant &a : Args) {
        parts << ArgText(a);
    }
    return Name + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void TFakeCallLog::Record(const QString &name, QVariantList args)
{
    FCalls.push_back({name, std::move(args)});
    const auto it = FFailures.find(name);
    if (it == FFailures.end()) {
        return;
    }
    const TFailure f = *it;
    if (f.Once) {
        FFailures.erase(it);
    }
    AudioCheck(f.Code, f.Message);
}

void TFakeCallLog::SetResult(const QString &name, const QVariant &value)
{
    FResults.insert(name, value);
}

void TFakeCallLog::QueueResult(const QString &name, const QVariant &value)
{
    FQueued[name].push_back(value);
}

void TFakeCallLog::Fail(const QString &name, HResult code, const QString &message, bool once)
{
    FFailures.insert(name, {code, message, once});
}

HResult TFakeCallLog::TakeFailure(const QString &name)
{
    const auto it = FFailures.find(name);
    if (it == FFailures.end()) {
        return audio_result::Ok;
    }
    const HResult code = it->Code;
    if (it->Once) {
        FFailures.erase(it);
    }
    return code;
}

QVariant TFakeCallLog::Take(const QString &name)
{
    auto q = FQueued.find(name);
    if (q != FQueued.end() && !q->empty()) {
        QVariant v = q->front();
        q->pop_front();
        return v;
    }
    return FResults.value(name);
}

QStringList TFakeCallLog::Texts(const QStringList &prefixes) const
{
    QStringList out;
    for (const TFakeCall &c : FCalls) {
        bool keep = prefixes.isEmpty();
        for (const QString &p : prefixes) {
            keep = keep || c.Name.startsWith(p);
        }
        if (keep) {
            out << c.Text();
        }
    }
    return out;
}
