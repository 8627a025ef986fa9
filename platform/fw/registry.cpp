#include "platform/fw/registry.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/streams.h"
#include "platform/fw/string_list.h"

#include <cstring>

using fw_registry::TRegKey;
using fw_registry::TRegValue;

namespace {

HKEY NextHandle()
{
    static HKEY counter = 0;
    return ++counter;
}

/// Whether a value of this name and size fits the registry's limits.
bool FitsLimits(const QString &Name, const QString &Text, const QByteArray &Bytes)
{
    return Name.size() <= fw_registry::MaxValueNameLength
           && Text.size() <= fw_registry::MaxValueBytes / 2
           && Bytes.size() <= fw_registry::MaxValueBytes;
}

void SetValue(TRegKey *Key,
              const QString &Name,
              TRegDataType Type,
              const QString &Text,
              Integer Int,
              const QByteArray &Bytes)
{
    TRegValue &v = Key->SetValue(Name);
    v.Type = Type;
    v.Text = (Type == rdString || Type == rdExpandString) ? Text : QString();
    v.Int = Type == rdInteger ? Int : 0;
    v.Bytes = Type == rdBinary ? Bytes : QByteArray();
}

QStringList KeyNames(const TRegKey *Key)
{
    QStringList names;
    if (Key != nullptr) {
        for (const auto &k : Key->SubKeys) {
            names << k->Name;
        }
    }
    return names;
}

QStringList ValueNames(const TRegKey *Key)
{
    QStringList names;
    if (Key != nullptr) {
        for (const TRegValue &v : Key->Values) {
            names << v.Name;
        }
    }
    return names;
}

[[noreturn]] void RaiseSaveFailed(const QString &FileName, const QString &Error)
{
    throw CreateFmt<ERegistryException>(SRegSaveFailed, {FileName, Error});
}

} // namespace

// ---- TRegistry ----

TRegistry::TRegistry()
    : FStore(fw_registry::TRegistryStore::Acquire())
{}

TRegistry::TRegistry(LongWord AAccess)
    : TRegistry()
{
    FAccess = AAccess;
}

TRegistry::~TRegistry()
{
    QString error;
    if (!Flush(error)) {
        qWarning("The registry could not be saved to %s: %s",
                 qUtf8Printable(FStore->FileName()),
                 qUtf8Printable(error));
    }
}

void TRegistry::SetRootKey(HKEY Value)
{
    if (Value == FRootKey) {
        return;
    }
    CloseKey();
    FRootKey = Value;
}

bool TRegistry::ResolvePath(const QString &Key, QStringList &Path) const
{
    QStringList parts;
    if (!fw_registry::SplitKeyPath(Key, parts)) {
        return false;
    }
    const bool absolute = Key.startsWith(QLatin1Char('\\'));
    Path = (absolute || !FOpen) ? parts : FCurrentPath + parts;
    return Path.size() <= fw_registry::MaxKeyDepth;
}

void TRegistry::ChangeKey(const QStringList &Path, bool ReadOnly)
{
    FOpen = true;
    FReadOnly = ReadOnly;
    FCurrentPath = Path;
    FHandle = NextHandle();
}

bool TRegistry::OpenKey(const QString &Key, bool CanCreate)
{
    QStringList path;
    if (!IsCurrentUser() || !ResolvePath(Key, path)) {
        return false;
    }
    const bool relativeToReadOnly = FOpen && FReadOnly && !Key.startsWith(QLatin1Char('\\'));
    TRegKey *node = FStore->Find(path);
    if (node == nullptr && CanCreate && !relativeToReadOnly) {
        node = FStore->Create(path);
    }
    if (node == nullptr) {
        return false;
    }
    ChangeKey(path, (FAccess & KEY_SET_VALUE) == 0);
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString &Key)
{
    QStringList path;
    if (!IsCurrentUser() || !ResolvePath(Key, path) || FStore->Find(path) == nullptr) {
        return false;
    }
    ChangeKey(path, true);
    return true;
}

bool TRegistry::Flush(QString &Error)
{
    return FStore->Flush(Error);
}

void TRegistry::CloseKey()
{
    FOpen = false;
    FReadOnly = false;
    FCurrentPath.clear();
    QString error;
    if (!Flush(error)) {
        RaiseSaveFailed(FStore->FileName(), error);
    }
}

bool TRegistry::CreateKey(const QString &Key)
{
    QStringList path;
    const bool relativeToReadOnly = FOpen && FReadOnly && !Key.startsWith(QLatin1Char('\\'));
    if (!IsCurrentUser() || !ResolvePath(Key, path) || relativeToReadOnly) {
        throw CreateFmt<ERegistryException>(SRegCreateFailed, {Key});
    }
    FStore->Create(path);
    return true;
}

bool TRegistry::DeleteKey(const QString &Key)
{
    QStringList path;
    if (!IsCurrentUser() || !ResolvePath(Key, path)) {
        return false;
    }
    if (FOpen && FReadOnly && !Key.startsWith(QLatin1Char('\\'))) {
        return false;
    }
    return FStore->Delete(path);
}

bool TRegistry::KeyExists(const QString &Key)
{
    QStringList path;
    return IsCurrentUser() && ResolvePath(Key, path) && FStore->Find(path) != nullptr;
}

TRegKey *TRegistry::CurrentNode() const
{
    return (FOpen && IsCurrentUser()) ? FStore->Find(FCurrentPath) : nullptr;
}

bool TRegistry::HasSubKeys()
{
    const TRegKey *node = CurrentNode();
    return node != nullptr && !node->SubKeys.empty();
}

void TRegistry::GetKeyNames(TStrings *Strings)
{
    Strings->SetStringList(KeyNames(CurrentNode()));
}

void TRegistry::GetValueNames(TStrings *Strings)
{
    Strings->SetStringList(ValueNames(CurrentNode()));
}

const TRegValue *TRegistry::FindValue(const QString &Name) const
{
    const TRegKey *node = CurrentNode();
    return node != nullptr ? node->FindValue(Name) : nullptr;
}

bool TRegistry::ValueExists(const QString &Name)
{
    return FindValue(Name) != nullptr;
}

bool TRegistry::DeleteValue(const QString &Name)
{
    TRegKey *node = CurrentNode();
    if (node == nullptr || FReadOnly || !node->RemoveValue(Name)) {
        return false;
    }
    FStore->Changed();
    return true;
}

TRegDataType TRegistry::GetDataType(const QString &ValueName)
{
    const TRegValue *v = FindValue(ValueName);
    return v != nullptr ? v->Type : rdUnknown;
}

Integer TRegistry::GetDataSize(const QString &ValueName)
{
    TRegDataInfo info;
    return GetDataInfo(ValueName, info) ? info.DataSize : -1;
}

bool TRegistry::GetDataInfo(const QString &ValueName, TRegDataInfo &Value)
{
    const TRegValue *v = FindValue(ValueName);
    if (v == nullptr) {
        Value = TRegDataInfo();
        return false;
    }
    Value.RegData = v->Type;
    switch (v->Type) {
    case rdString:
    case rdExpandString:
        Value.DataSize = static_cast<Integer>((v->Text.size() + 1) * 2);
        break;
    case rdInteger:
        Value.DataSize = 4;
        break;
    case rdBinary:
    case rdUnknown:
        Value.DataSize = static_cast<Integer>(v->Bytes.size());
        break;
    }
    return true;
}

TRegKey *TRegistry::WritableNode(const QString &Name) const
{
    TRegKey *node = CurrentNode();
    if (node == nullptr || FReadOnly) {
        throw CreateFmt<ERegistryException>(SRegSetDataFailed, {Name});
    }
    return node;
}

void TRegistry::PutValue(const QString &Name,
                         TRegDataType Type,
                         const QString &Text,
                         Integer Int,
                         const QByteArray &Bytes)
{
    TRegKey *node = WritableNode(Name);
    if (!FitsLimits(Name, Text, Bytes)) {
        throw CreateFmt<ERegistryException>(SRegSetDataFailed, {Name});
    }
    SetValue(node, Name, Type, Text, Int, Bytes);
    FStore->Changed();
}

QString TRegistry::ReadString(const QString &Name)
{
    const TRegValue *v = FindValue(Name);
    if (v == nullptr) {
        return QString();
    }
    if (v->Type != rdString && v->Type != rdExpandString) {
        throw CreateFmt<ERegistryException>(SInvalidRegType, {Name});
    }
    return v->Text;
}

void TRegistry::WriteString(const QString &Name, const QString &Value)
{
    PutValue(Name, rdString, Value, 0, QByteArray());
}

void TRegistry::WriteExpandString(const QString &Name, const QString &Value)
{
    PutValue(Name, rdExpandString, Value, 0, QByteArray());
}

Integer TRegistry::ReadInteger(const QString &Name)
{
    const TRegValue *v = FindValue(Name);
    if (v == nullptr) {
        throw CreateFmt<ERegistryException>(SRegGetDataFailed, {Name});
    }
    if (v->Type != rdInteger) {
        throw CreateFmt<ERegistryException>(SInvalidRegType, {Name});
    }
    return v->Int;
}

void TRegistry::WriteInteger(const QString &Name, Integer Value)
{
    PutValue(Name, rdInteger, QString(), Value, QByteArray());
}

bool TRegistry::ReadBool(const QString &Name)
{
    return ReadInteger(Name) != 0;
}

void TRegistry::WriteBool(const QString &Name, bool Value)
{
    WriteInteger(Name, Value ? 1 : 0);
}

double TRegistry::ReadFloat(const QString &Name)
{
    const TRegValue *v = FindValue(Name);
    if (v == nullptr) {
        throw CreateFmt<ERegistryException>(SRegGetDataFailed, {Name});
    }
    double value = 0;
    if (v->Type != rdBinary || v->Bytes.size() != sizeof value) {
        throw CreateFmt<ERegistryException>(SInvalidRegType, {Name});
    }
    std::memcpy(&value, v->Bytes.constData(), sizeof value);
    return value;
}

void TRegistry::WriteFloat(const QString &Name, double Value)
{
    WriteBinaryData(Name, &Value, sizeof Value);
}

Integer TRegistry::ReadBinaryData(const QString &Name, void *Buffer, Integer BufSize)
{
    const QByteArray bytes = ReadBinaryData(Name);
    if (bytes.size() > BufSize) {
        throw CreateFmt<ERegistryException>(SInvalidRegType, {Name});
    }
    if (!bytes.isEmpty()) {
        std::memcpy(Buffer, bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    return static_cast<Integer>(bytes.size());
}

QByteArray TRegistry::ReadBinaryData(const QString &Name)
{
    const TRegValue *v = FindValue(Name);
    if (v == nullptr) {
        return QByteArray();
    }
    if (v->Type != rdBinary && v->Type != rdUnknown) {
        throw CreateFmt<ERegistryException>(SInvalidRegType, {Name});
    }
    return v->Bytes;
}

void TRegistry::WriteBinaryData(const QString &Name, const void *Buffer, Integer BufSize)
{
    if (BufSize < 0 || BufSize > fw_registry::MaxValueBytes) {
        throw CreateFmt<ERegistryException>(SRegSetDataFailed, {Name});
    }
    PutValue(Name, rdBinary, QString(), 0, QByteArray(static_cast<const char *>(Buffer), BufSize));
}

// ---- TRegistryIniFile ----

TRegistryIniFile::TRegistryIniFile(const QString &FileName, LongWord AAccess)
    : TCustomIniFile(FileName)
    , FRegistry(AAccess)
{
    FRegistry.OpenKey(FileName, true);
}

TRegKey *TRegistryIniFile::SectionKey(const QString &Section, bool Create)
{
    if (!FRegistry.FOpen || !FRegistry.IsCurrentUser()) {
        return nullptr;
    }
    QStringList parts;
    if (!fw_registry::SplitKeyPath(Section, parts)) {
        return nullptr;
    }
    const QStringList path
        = Section.startsWith(QLatin1Char('\\')) ? parts : FRegistry.FCurrentPath + parts;
    if (path.size() > fw_registry::MaxKeyDepth) {
        return nullptr;
    }
    return Create ? FRegistry.FStore->Create(path) : FRegistry.FStore->Find(path);
}

const TRegValue *TRegistryIniFile::FindEntry(const QString &Section, const QString &Ident)
{
    const TRegKey *key = SectionKey(Section, false);
    return key != nullptr ? key->FindValue(Ident) : nullptr;
}

void TRegistryIniFile::Put(const QString &Section,
                           const QString &Ident,
                           TRegDataType Type,
                           const QString &Text,
                           Integer Int,
                           const QByteArray &Bytes)
{
    if (FRegistry.FReadOnly) {
        throw CreateFmt<ERegistryException>(SRegSetDataFailed, {Ident});
    }
    TRegKey *key = SectionKey(Section, true);
    if (key == nullptr) {
        throw CreateFmt<ERegistryException>(SRegCreateFailed, {Section});
    }
    if (!FitsLimits(Ident, Text, Bytes)) {
        throw CreateFmt<ERegistryException>(SRegSetDataFailed, {Ident});
    }
    SetValue(key, Ident, Type, Text, Int, Bytes);
    FRegistry.FStore->Changed();
}

QString
TRegistryIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default)
{
    const TRegValue *v = FindEntry(Section, Ident);
    if (v == nullptr) {
        return Default;
    }
    switch (v->Type) {
    case rdString:
    case rdExpandString:
        return v->Text;
    case rdInteger:
        return IntToStr(v->Int);
    case rdBinary:
    case rdUnknown:
        break;
    }
    return Default;
}

void TRegistryIniFile::WriteString(const QString &Section,
                                   const QString &Ident,
                                   const QString &Value)
{
    Put(Section, Ident, rdString, Value, 0, QByteArray());
}

Integer TRegistryIniFile::ReadInteger(const QString &Section, const QString &Ident, Integer Default)
{
    const TRegValue *v = FindEntry(Section, Ident);
    if (v == nullptr) {
        return Default;
    }
    switch (v->Type) {
    case rdInteger:
        return v->Int;
    case rdString:
    case rdExpandString:
        return StrToIntDef(v->Text, Default);
    case rdBinary:
    case rdUnknown:
        break;
    }
    return Default;
}

void TRegistryIniFile::WriteInteger(const QString &Section, const QString &Ident, Integer Value)
{
    const TRegValue *v = FindEntry(Section, Ident);
    // A value that exists as text stays text.
    if (v != nullptr && (v->Type == rdString || v->Type == rdExpandString)) {
        Put(Section, Ident, v->Type, IntToStr(Value), 0, QByteArray());
        return;
    }
    Put(Section, Ident, rdInteger, QString(), Value, QByteArray());
}

Integer
TRegistryIniFile::ReadBinaryStream(const QString &Section, const QString &Name, TStream *Value)
{
    const TRegValue *v = FindEntry(Section, Name);
    if (v == nullptr || (v->Type != rdBinary && v->Type != rdUnknown) || v->Bytes.isEmpty()) {
        return 0;
    }
    const QByteArray bytes = v->Bytes;
    const Int64 start = Value->Position();
    Value->WriteBuffer(bytes.constData(), static_cast<Integer>(bytes.size()));
    Value->SetPosition(start);
    return static_cast<Integer>(bytes.size());
}

void TRegistryIniFile::WriteBinaryStream(const QString &Section,
                                         const QString &Name,
                                         TStream *Value)
{
    const Int64 count = Value->Size() - Value->Position();
    if (count > fw_registry::MaxValueBytes) {
        throw CreateFmt<ERegistryException>(SRegSetDataFailed, {Name});
    }
    QByteArray bytes(static_cast<qsizetype>(std::max<Int64>(count, 0)), '\0');
    Value->ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
    Put(Section, Name, rdBinary, QString(), 0, bytes);
}

void TRegistryIniFile::ReadSection(const QString &Section, TStrings *Strings)
{
    Strings->SetStringList(ValueNames(SectionKey(Section, false)));
}

void TRegistryIniFile::ReadSections(TStrings *Strings)
{
    Strings->SetStringList(KeyNames(FRegistry.CurrentNode()));
}

void TRegistryIniFile::EraseSection(const QString &Section)
{
    if (FRegistry.FReadOnly || !FRegistry.FOpen) {
        return;
    }
    QStringList parts;
    if (!fw_registry::SplitKeyPath(Section, parts) || parts.isEmpty()) {
        return;
    }
    const QStringList path
        = Section.startsWith(QLatin1Char('\\')) ? parts : FRegistry.FCurrentPath + parts;
    FRegistry.FStore->Delete(path);
}

void TRegistryIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    TRegKey *key = SectionKey(Section, false);
    if (key != nullptr && !FRegistry.FReadOnly && key->RemoveValue(Ident)) {
        FRegistry.FStore->Changed();
    }
}

void TRegistryIniFile::UpdateFile()
{
    QString error;
    if (!FRegistry.Flush(error)) {
        RaiseSaveFailed(FRegistry.FStore->FileName(), error);
    }
}
