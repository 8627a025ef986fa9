#include "platform/fw/internal/registry_store.h"

#include "platform/fw/registry.h"
#include "platform/fw/text_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace fw_registry {

namespace {

bool SameName(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// ---- escaping ----

QString Escape(const QString &S)
{
    QString out;
    out.reserve(S.size());
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S[i];
        const char16_t u = c.unicode();
        if (u == u'\\') {
            out += QLatin1String("\\\\");
        } else if (u == u'\t') {
            out += QLatin1String("\\t");
        } else if (u == u'\n') {
            out += QLatin1String("\\n");
        } else if (u == u'\r') {
            out += QLatin1String("\\r");
        } else if (u < 0x20 || u == 0x7F) {
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        } else if (c.isHighSurrogate() && i + 1 < S.size() && S[i + 1].isLowSurrogate()) {
            out += c;
            out += S[++i];
        } else if (c.isSurrogate()) {
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

bool HexValue(QStringView Digits, qsizetype Count, char16_t &Value)
{
    if (Digits.size() < Count) {
        return false;
    }
    Value = 0;
    for (qsizetype i = 0; i < Count; ++i) {
        const char16_t c = Digits[i].unicode();
        int d;
        if (c >= u'0' && c <= u'9') {
            d = c - u'0';
        } else if (c >= u'a' && c <= u'f') {
            d = c - u'a' + 10;
        } else if (c >= u'A' && c <= u'F') {
            d = c - u'A' + 10;
        } else {
            return false;
        }
        Value = static_cast<char16_t>(Value * 16 + d);
    }
    return true;
}

bool Unescape(QStringView S, QString &Out)
{
    Out.clear();
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S[i];
        if (c != QLatin1Char('\\')) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                return false; // control characters are always escaped
            }
            Out += c;
            continue;
        }
        if (++i >= S.size()) {
            return false;
        }
        char16_t value = 0;
        switch (S[i].unicode()) {
        case u'\\':
            Out += QLatin1Char('\\');
            break;
        case u't':
            Out += QLatin1Char('\t');
            break;
        case u'n':
            Out += QLatin1Char('\n');
            break;
        case u'r':
            Out += QLatin1Char('\r');
            break;
        case u'x':
            if (!HexValue(S.sliced(i + 1), 2, value)) {
                return false;
            }
            Out += QChar(value);
            i += 2;
            break;
        case u'u':
            if (!HexValue(S.sliced(i + 1), 4, value)) {
                return false;
            }
            Out += QChar(value);
            i += 4;
            break;
        default:
            return false;
        }
    }
    return true;
}

bool ValidName(const QString &Name, qsizetype Limit)
{
    return Name.size() <= Limit;
}

// ---- the shared stores ----

struct TStoreRegistry
{
    QString FileName;
    std::map<QString, std::weak_ptr<TRegistryStore>> Live;
};

TStoreRegistry &Stores()
{
    static TStoreRegistry stores;
    return stores;
}

QString DefaultFileName()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config)) {
        config = QDir::homePath() + QStringLiteral("/.config");
    }
    return config + QStringLiteral("/Quillon/registry.dat");
}

} // namespace

// ---- TRegKey ----

TRegKey *TRegKey::FindSubKey(const QString &AName) const
{
    for (const auto &k : SubKeys) {
        if (SameName(k->Name, AName)) {
            return k.get();
        }
    }
    return nullptr;
}

TRegKey *TRegKey::AddSubKey(const QString &AName)
{
    if (TRegKey *existing = FindSubKey(AName)) {
        return existing;
    }
    auto key = std::make_unique<TRegKey>();
    key->Name = AName;
    const auto at = std::lower_bound(
        SubKeys.begin(), SubKeys.end(), AName, [](const auto &k, const QString &n) {
            return k->Name.compare(n, Qt::CaseInsensitive) < 0;
        });
    return SubKeys.insert(at, std::move(key))->get();
}

bool TRegKey::RemoveSubKey(const QString &AName)
{
    const auto it = std::find_if(
        SubKeys.begin(), SubKeys.end(), [&](const auto &k) { return SameName(k->Name, AName); });
    if (it == SubKeys.end()) {
        return false;
    }
    SubKeys.erase(it);
    return true;
}

TRegValue *TRegKey::FindValue(const QString &AName)
{
    for (auto &v : Values) {
        if (SameName(v.Name, AName)) {
            return &v;
        }
    }
    return nullptr;
}

const TRegValue *TRegKey::FindValue(const QString &AName) const
{
    return const_cast<TRegKey *>(this)->FindValue(AName);
}

TRegValue &TRegKey::SetValue(const QString &AName)
{
    if (TRegValue *existing = FindValue(AName)) {
        return *existing;
    }
    Values.push_back(TRegValue{AName, rdUnknown, QString(), 0, QByteArray()});
    return Values.back();
}

bool TRegKey::RemoveValue(const QString &AName)
{
    const auto it = std::find_if(
        Values.begin(), Values.end(), [&](const TRegValue &v) { return SameName(v.Name, AName); });
    if (it == Values.end()) {
        return false;
    }
    Values.erase(it);
    return true;
}

bool SplitKeyPath(const QString &Path, QStringList &Parts)
{
    Parts.clear();
    for (const QString &part : Path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (!ValidName(part, MaxKeyNameLength)) {
            return false;
        }
        Parts << part;
    }
    return Parts.size() <= MaxKeyDepth;
}

// ---- TRegistryStore ----

std::shared_ptr<TRegistryStore> TRegistryStore::Acquire()
{
    TStoreRegistry &stores = Stores();
    const QString fileName = RegistryFileName();
    if (auto live = stores.Live[fileName].lock()) {
        return live;
    }
    auto store = std::make_shared<TRegistryStore>(fileName);
    stores.Live[fileName] = store;
    return store;
}

TRegistryStore::TRegistryStore(const QString &FileName)
    : FFileName(FileName)
{
    QByteArray bytes;
    bool missing = false;
    QString error;
    if (!ReadWholeFile(FFileName, MaxStoreBytes, bytes, missing, error)) {
        if (!missing) {
            // Too large to be ours is damage; anything else means the file is out of reach.
            if (QFileInfo(FFileName).isFile() && QFileInfo(FFileName).size() > MaxStoreBytes) {
                FDamaged = true;
            } else {
                FUnreadable = error;
            }
        }
        return;
    }
    FDamaged = !Parse(bytes, FRoot);
}

TRegistryStore::~TRegistryStore()
{
    QString error;
    if (!Flush(error)) {
        qWarning("The registry could not be saved to %s: %s",
                 qUtf8Printable(FFileName),
                 qUtf8Printable(error));
    }
}

TRegKey *TRegistryStore::Find(const QStringList &Parts)
{
    TRegKey *key = &FRoot;
    for (const QString &part : Parts) {
        key = key->FindSubKey(part);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

TRegKey *TRegistryStore::Create(const QStringList &Parts)
{
    TRegKey *key = &FRoot;
    for (const QString &part : Parts) {
        TRegKey *next = key->FindSubKey(part);
        if (next == nullptr) {
            next = key->AddSubKey(part);
            FDirty = true;
        }
        key = next;
    }
    return key;
}

bool TRegistryStore::Delete(const QStringList &Parts)
{
    if (Parts.isEmpty()) {
        return false;
    }
    TRegKey *parent = Find(Parts.mid(0, Parts.size() - 1));
    if (parent == nullptr || !parent->RemoveSubKey(Parts.back())) {
        return false;
    }
    FDirty = true;
    return true;
}

bool TRegistryStore::Flush(QString &Error)
{
    if (!FDirty) {
        return true;
    }
    if (!FUnreadable.isEmpty()) {
        Error = QStringLiteral("The existing file could not be read (%1), so it is left as it was.")
                    .arg(FUnreadable);
        return false;
    }
    const QFileInfo info(FFileName);
    if (!QDir().mkpath(info.absolutePath())) {
        Error = QStringLiteral("The folder %1 could not be created.")
                    .arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    if (FDamaged && info.exists()) {
        const QString aside = FFileName + QStringLiteral(".damaged");
        QFile::remove(aside);
        if (!QFile::rename(FFileName, aside)) {
            Error = QStringLiteral("The damaged file could not be kept aside as %1.").arg(aside);
            return false;
        }
    }
    if (!SaveFileSafely(FFileName, Serialize(FRoot), Error)) {
        return false;
    }
    FDamaged = false;
    FDirty = false;
    return true;
}

QByteArray TRegistryStore::Serialize(const TRegKey &Root)
{
    QString text = QStringLiteral("QuillonRegistry\t1\n");
    qsizetype keys = 0;
    qsizetype values = 0;
    QStringList path;
    auto writeKey = [&](auto &self, const TRegKey &Key) -> void {
        text += QLatin1Char('K');
        for (const QString &part : path) {
            text += QLatin1Char('\t') + Escape(part);
        }
        text += QLatin1Char('\n');
        ++keys;
        for (const TRegValue &v : Key.Values) {
            switch (v.Type) {
            case rdString:
                text += QLatin1String("S\t") + Escape(v.Name) + QLatin1Char('\t') + Escape(v.Text);
                break;
            case rdExpandString:
                text += QLatin1String("X\t") + Escape(v.Name) + QLatin1Char('\t') + Escape(v.Text);
                break;
            case rdInteger:
                text += QLatin1String("D\t") + Escape(v.Name) + QLatin1Char('\t')
                        + QString::number(v.Int);
                break;
            case rdBinary:
            case rdUnknown:
                text += QLatin1String("B\t") + Escape(v.Name) + QLatin1Char('\t')
                        + QString::fromLatin1(v.Bytes.toHex().toUpper());
                break;
            }
            text += QLatin1Char('\n');
            ++values;
        }
        for (const auto &sub : Key.SubKeys) {
            path << sub->Name;
            self(self, *sub);
            path.removeLast();
        }
    };
    writeKey(writeKey, Root);
    text += QStringLiteral("End\t%1\t%2\n").arg(keys).arg(values);
    return text.toUtf8();
}

bool TRegistryStore::Parse(const QByteArray &Bytes, TRegKey &Root)
{
    Root = TRegKey();
    auto damaged = [&] {
        Root = TRegKey();
        return false;
    };
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(Bytes);
    if (utf8.hasError() || !text.endsWith(QLatin1Char('\n'))) {
        return damaged();
    }
    const QStringList lines = text.left(text.size() - 1).split(QLatin1Char('\n'));
    if (lines.size() < 2 || lines.front() != QLatin1String("QuillonRegistry\t1")) {
        return damaged();
    }
    std::set<const TRegKey *> declared;
    TRegKey *current = nullptr;
    qsizetype keys = 0;
    qsizetype values = 0;
    for (qsizetype n = 1; n + 1 < lines.size(); ++n) {
        const QStringList fields = lines[n].split(QLatin1Char('\t'));
        const QString &tag = fields.front();
        if (tag == QLatin1String("K")) {
            TRegKey *key = &Root;
            if (fields.size() - 1 > MaxKeyDepth) {
                return damaged();
            }
            for (qsizetype f = 1; f < fields.size(); ++f) {
                QString part;
                if (!Unescape(fields[f], part) || part.isEmpty()
                    || !ValidName(part, MaxKeyNameLength) || part.contains(QLatin1Char('\\'))) {
                    return damaged();
                }
                key = key->AddSubKey(part);
            }
            if (!declared.insert(key).second) {
                return damaged();
            }
            current = key;
            ++keys;
            continue;
        }
        if (current == nullptr || fields.size() != 3 || tag.size() != 1) {
            return damaged();
        }
        QString name;
        if (!Unescape(fields[1], name) || !ValidName(name, MaxValueNameLength)
            || current->FindValue(name) != nullptr) {
            return damaged();
        }
        TRegValue value;
        value.Name = name;
        const QString &data = fields[2];
        switch (tag.front().unicode()) {
        case u'S':
        case u'X':
            value.Type = tag == QLatin1String("S") ? rdString : rdExpandString;
            if (!Unescape(data, value.Text) || value.Text.size() > MaxValueBytes / 2) {
                return damaged();
            }
            break;
        case u'D': {
            bool ok = false;
            const qlonglong v = data.toLongLong(&ok, 10);
            if (!ok || v < std::numeric_limits<Integer>::min()
                || v > std::numeric_limits<Integer>::max() || data.contains(QLatin1Char('+'))
                || data.contains(QLatin1Char(' '))) {
                return damaged();
            }
            value.Type = rdInteger;
            value.Int = static_cast<Integer>(v);
            break;
        }
        case u'B': {
            if (data.size() % 2 != 0 || data.size() / 2 > MaxValueBytes
                || !std::all_of(data.begin(), data.end(), [](QChar c) {
                       return c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
                              || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
                   })) {
                return damaged();
            }
            value.Type = rdBinary;
            value.Bytes = QByteArray::fromHex(data.toLatin1());
            break;
        }
        default:
            return damaged();
        }
        current->Values.push_back(std::move(value));
        ++values;
    }
    const QStringList trailer = lines.back().split(QLatin1Char('\t'));
    if (trailer.size() != 3 || trailer[0] != QLatin1String("End")
        || trailer[1] != QString::number(keys) || trailer[2] != QString::number(values)
        || declared.count(&Root) == 0) {
        return damaged();
    }
    return true;
}

} // namespace fw_registry

// ---- the store's file ----

QString RegistryFileName()
{
    const QString &set = fw_registry::Stores().FileName;
    return set.isEmpty() ? fw_registry::DefaultFileName() : set;
}

void SetRegistryFileName(const QString &FileName)
{
    fw_registry::Stores().FileName = FileName;
}
