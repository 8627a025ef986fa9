#include "platform/fw/ini_files.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/streams.h"
#include "platform/fw/string_list.h"
#include "platform/fw/text_files.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <cctype>

namespace {

// An INI file larger than this is not a settings file; it is refused rather than read.
constexpr qint64 MaxIniFileBytes = 64 * 1024 * 1024;

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm:ss");

/// Reads the file into Document. Returns false with a reason when an existing file cannot be read.
bool LoadDocument(const QString &FileName, TIniDocument &Document, QString &Error)
{
    Document.Clear();
    QByteArray bytes;
    bool missing = false;
    if (!ReadWholeFile(FileName, MaxIniFileBytes, bytes, missing, Error)) {
        if (missing) {
            Error.clear();
        }
        return missing;
    }
    Document.SetText(DecodeTextBytes(bytes));
    return true;
}

void SaveDocument(const QString &FileName, const TIniDocument &Document, bool Sync)
{
    QString error;
    if (!SaveFileSafely(FileName, Document.ToBytes(), error, Sync)) {
        throw CreateFmt<EIniFileException>(SIniFileWriteError, {FileName, error});
    }
}

bool DecodeHex(const QString &Text, QByteArray &Bytes)
{
    if (Text.size() % 2 != 0) {
        return false;
    }
    for (const QChar c : Text) {
        if (!std::isxdigit(c.unicode() < 128 ? static_cast<unsigned char>(c.unicode()) : 'g')) {
            return false;
        }
    }
    Bytes = QByteArray::fromHex(Text.toLatin1());
    return true;
}

} // namespace

// ---- TCustomIniFile ----

Integer TCustomIniFile::ReadInteger(const QString &Section, const QString &Ident, Integer Default)
{
    return StrToIntDef(ReadString(Section, Ident, QString()), Default);
}

void TCustomIniFile::WriteInteger(const QString &Section, const QString &Ident, Integer Value)
{
    WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(const QString &Section, const QString &Ident, bool Default)
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString &Section, const QString &Ident, bool Value)
{
    WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString &Section, const QString &Ident, double Default)
{
    return StrToFloatDef(ReadString(Section, Ident, QString()), Default);
}

void TCustomIniFile::WriteFloat(const QString &Section, const QString &Ident, double Value)
{
    WriteString(Section, Ident, FloatToStr(Value));
}

TDateTime TCustomIniFile::ReadDate(const QString &Section, const QString &Ident, TDateTime Default)
{
    const QDate date = QDate::fromString(ReadString(Section, Ident, QString()), DateFormat);
    return date.isValid() ? EncodeDateTime(date, QTime(0, 0)) : Default;
}

void TCustomIniFile::WriteDate(const QString &Section, const QString &Ident, TDateTime Value)
{
    QDate date;
    QTime time;
    DecodeDateTime(Value, date, time);
    WriteString(Section, Ident, date.toString(DateFormat));
}

TDateTime TCustomIniFile::ReadTime(const QString &Section, const QString &Ident, TDateTime Default)
{
    const QTime time = QTime::fromString(ReadString(Section, Ident, QString()), TimeFormat);
    return time.isValid() ? EncodeDateTime(QDate(1899, 12, 30), time) : Default;
}

void TCustomIniFile::WriteTime(const QString &Section, const QString &Ident, TDateTime Value)
{
    QDate date;
    QTime time;
    DecodeDateTime(Value, date, time);
    WriteString(Section, Ident, time.toString(TimeFormat));
}

TDateTime
TCustomIniFile::ReadDateTime(const QString &Section, const QString &Ident, TDateTime Default)
{
    const QString text = ReadString(Section, Ident, QString());
    const QStringList parts = text.split(QLatin1Char(' '));
    const QDate date = QDate::fromString(parts.value(0), DateFormat);
    const QTime time = parts.size() == 2 ? QTime::fromString(parts[1], TimeFormat) : QTime(0, 0);
    if (!date.isValid() || !time.isValid() || parts.size() > 2) {
        return Default;
    }
    return EncodeDateTime(date, time);
}

void TCustomIniFile::WriteDateTime(const QString &Section, const QString &Ident, TDateTime Value)
{
    QDate date;
    QTime time;
    DecodeDateTime(Value, date, time);
    WriteString(
        Section, Ident, date.toString(DateFormat) + QLatin1Char(' ') + time.toString(TimeFormat));
}

Integer
TCustomIniFile::ReadBinaryStream(const QString &Section, const QString &Name, TStream *Value)
{
    QByteArray bytes;
    if (!DecodeHex(ReadString(Section, Name, QString()), bytes) || bytes.isEmpty()) {
        return 0;
    }
    const Int64 start = Value->Position();
    Value->WriteBuffer(bytes.constData(), static_cast<Integer>(bytes.size()));
    Value->SetPosition(start);
    return static_cast<Integer>(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const QString &Section, const QString &Name, TStream *Value)
{
    const Int64 count = Value->Size() - Value->Position();
    if (count > MaxIniFileBytes / 2) {
        throw CreateRes<EReadError>(SReadError);
    }
    QByteArray bytes(static_cast<qsizetype>(std::max<Int64>(count, 0)), '\0');
    Value->ReadBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
    WriteString(Section, Name, QString::fromLatin1(bytes.toHex().toUpper()));
}

void TCustomIniFile::ReadSectionValues(const QString &Section, TStrings *Strings)
{
    TStringList keys;
    ReadSection(Section, &keys);
    QStringList lines;
    for (Integer i = 0; i < keys.Count(); ++i) {
        lines << keys[i] + QLatin1Char('=') + ReadString(Section, keys[i], QString());
    }
    Strings->SetStringList(lines);
}

bool TCustomIniFile::SectionExists(const QString &Section)
{
    TStringList keys;
    ReadSection(Section, &keys);
    return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(const QString &Section, const QString &Ident)
{
    TStringList keys;
    ReadSection(Section, &keys);
    return keys.IndexOf(Trim(Ident)) >= 0;
}

// ---- TIniFile ----

TIniDocument TIniFile::Load() const
{
    TIniDocument document;
    QString error;
    LoadDocument(FFileName, document, error);
    return document;
}

template<class F>
void TIniFile::Modify(F Change)
{
    TIniDocument document;
    QString error;
    // A file that exists but cannot be read must not be replaced by what little we know.
    if (!LoadDocument(FFileName, document, error)) {
        throw CreateFmt<EIniFileException>(SIniFileWriteError, {FFileName, error});
    }
    const bool existed = QFileInfo::exists(FFileName);
    // Written at every change: the rename keeps the old file whole, and waiting for the disk
    // each time would make saving a few hundred settings take seconds.
    if (Change(document) || !existed) {
        SaveDocument(FFileName, document, false);
    }
}

QString TIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default)
{
    return Load().Read(Section, Ident).value_or(Default);
}

void TIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    TIniDocument::CheckEntry(Section, Ident, Value);
    Modify([&](TIniDocument &D) { return D.Write(Section, Ident, Value); });
}

void TIniFile::ReadSection(const QString &Section, TStrings *Strings)
{
    Strings->SetStringList(Load().Keys(Section));
}

void TIniFile::ReadSections(TStrings *Strings)
{
    Strings->SetStringList(Load().Sections());
}

void TIniFile::EraseSection(const QString &Section)
{
    if (!QFileInfo::exists(FFileName)) {
        return; // nothing to erase; erasing does not create the file
    }
    Modify([&](TIniDocument &D) { return D.EraseSection(Section); });
}

void TIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    if (!QFileInfo::exists(FFileName)) {
        return;
    }
    Modify([&](TIniDocument &D) { return D.DeleteKey(Section, Ident); });
}

// ---- TMemIniFile ----

TMemIniFile::TMemIniFile(const QString &FileName)
    : TCustomIniFile(FileName)
{
    LoadValues();
}

void TMemIniFile::LoadValues()
{
    FLoadError.clear();
    if (FFileName.isEmpty()) {
        FDocument.Clear();
        return;
    }
    if (!LoadDocument(FFileName, FDocument, FLoadError) && FLoadError.isEmpty()) {
        FLoadError = QStringLiteral("The file could not be read.");
    }
}

QString
TMemIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default)
{
    return FDocument.Read(Section, Ident).value_or(Default);
}

void TMemIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    FDocument.Write(Section, Ident, Value);
}

void TMemIniFile::ReadSection(const QString &Section, TStrings *Strings)
{
    Strings->SetStringList(FDocument.Keys(Section));
}

void TMemIniFile::ReadSections(TStrings *Strings)
{
    Strings->SetStringList(FDocument.Sections());
}

void TMemIniFile::EraseSection(const QString &Section)
{
    FDocument.EraseSection(Section);
}

void TMemIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    FDocument.DeleteKey(Section, Ident);
}

void TMemIniFile::UpdateFile()
{
    if (FFileName.isEmpty()) {
        return;
    }
    if (!FLoadError.isEmpty()) {
        throw CreateFmt<EIniFileException>(SIniFileWriteError, {FFileName, FLoadError});
    }
    SaveDocument(FFileName, FDocument, true);
}

void TMemIniFile::GetStrings(TStrings *List) const
{
    List->SetStringList(FDocument.Lines());
}

void TMemIniFile::SetStrings(TStrings *List)
{
    FDocument.SetLines(List->ToStringList());
}

void TMemIniFile::Rename(const QString &FileName, bool Reload)
{
    FFileName = FileName;
    if (Reload) {
        LoadValues();
    } else {
        FLoadError.clear();
    }
}
