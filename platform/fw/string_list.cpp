#include "platform/fw/string_list.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/streams.h"
#include "platform/fw/text_files.h"

#include <algorithm>

namespace {

const QString LineBreak = QStringLiteral("\r\n");
// Line files are read whole; a larger file is refused rather than read into memory.
constexpr qint64 MaxLineFileBytes = 256 * 1024 * 1024;

bool IsBlankOrControl(QChar C)
{
    return C.unicode() <= ' ';
}

} // namespace

// ---- TStrings ----

void TStrings::Error(QStringView Msg, Integer Data) const
{
    throw CreateFmt<EStringListError>(Msg, {Data});
}

Integer TStrings::Add(const QString &S)
{
    const Integer index = GetCount();
    Insert(index, S);
    return index;
}

Integer TStrings::AddObject(const QString &S, TObject *AObject)
{
    const Integer index = Add(S);
    PutObject(index, AObject);
    return index;
}

void TStrings::AddStrings(TStrings *Strings)
{
    if (Strings == nullptr) {
        return;
    }
    TUpdateScope scope(*this);
    // Count read once: adding a list to itself copies it once.
    const Integer n = Strings->Count();
    for (Integer i = 0; i < n; ++i) {
        AddObject(Strings->Get(i), Strings->GetObject(i));
    }
}

void TStrings::InsertObject(Integer Index, const QString &S, TObject *AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::Exchange(Integer Index1, Integer Index2)
{
    TUpdateScope scope(*this);
    TObject *tempObject = GetObject(Index1);
    const QString tempString = Get(Index1);
    Put(Index1, Get(Index2));
    PutObject(Index1, GetObject(Index2));
    Put(Index2, tempString);
    PutObject(Index2, tempObject);
}

void TStrings::Move(Integer CurIndex, Integer NewIndex)
{
    if (CurIndex == NewIndex) {
        return;
    }
    const QString tempString = Get(CurIndex);
    TObject *tempObject = GetObject(CurIndex);
    if (NewIndex < 0 || NewIndex >= GetCount()) {
        Error(SListIndexError, NewIndex);
    }
    TUpdateScope scope(*this);
    Delete(CurIndex);
    InsertObject(NewIndex, tempString, tempObject);
}

void TStrings::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TStrings *>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    if (source == this) {
        return;
    }
    TUpdateScope scope(*this);
    Clear();
    FNameValueSeparator = source->FNameValueSeparator;
    FQuoteChar = source->FQuoteChar;
    FDelimiter = source->FDelimiter;
    FStrictDelimiter = source->FStrictDelimiter;
    AddStrings(source);
}

bool TStrings::Equals(const TStrings *Strings) const
{
    if (Strings == nullptr || Strings->GetCount() != GetCount()) {
        return false;
    }
    for (Integer i = 0; i < GetCount(); ++i) {
        if (Get(i) != Strings->Get(i)) {
            return false;
        }
    }
    return true;
}

Integer TStrings::IndexOf(const QString &S) const
{
    for (Integer i = 0; i < GetCount(); ++i) {
        if (CompareStrings(Get(i), S) == 0) {
            return i;
        }
    }
    return -1;
}

Integer TStrings::IndexOfName(const QString &Name) const
{
    for (Integer i = 0; i < GetCount(); ++i) {
        const QString s = Get(i);
        const qsizetype sep = s.indexOf(FNameValueSeparator);
        if (sep > 0 && CompareStrings(s.left(sep), Name) == 0) {
            return i;
        }
    }
    return -1;
}

Integer TStrings::IndexOfObject(TObject *AObject) const
{
    for (Integer i = 0; i < GetCount(); ++i) {
        if (GetObject(i) == AObject) {
            return i;
        }
    }
    return -1;
}

QString TStrings::Names(Integer Index) const
{
    const QString s = Get(Index);
    const qsizetype sep = s.indexOf(FNameValueSeparator);
    return sep > 0 ? s.left(sep) : QString();
}

QString TStrings::Values(const QString &Name) const
{
    const Integer index = IndexOfName(Name);
    return index >= 0 ? ValueFromIndex(index) : QString();
}

QString TStrings::ValueFromIndex(Integer Index) const
{
    const QString s = Get(Index);
    const qsizetype sep = s.indexOf(FNameValueSeparator);
    // A line without a separator has no value (not its text minus the first character).
    return sep >= 0 ? s.mid(sep + 1) : QString();
}

void TStrings::ReplaceLine(Integer Index, const QString &Line)
{
    if (!KeepsOwnOrder()) {
        Put(Index, Line);
        return;
    }
    // A sorted list cannot take a string in place; the changed line goes where it belongs.
    TUpdateScope scope(*this);
    TObject *obj = GetObject(Index);
    Delete(Index);
    AddObject(Line, obj);
}

void TStrings::SetValues(const QString &Name, const QString &Value)
{
    const Integer index = IndexOfName(Name);
    const QString line = Name + FNameValueSeparator + Value;
    if (Value.isEmpty()) {
        if (index >= 0) {
            Delete(index);
        }
    } else if (index < 0) {
        Add(line);
    } else {
        ReplaceLine(index, line);
    }
}

void TStrings::SetValueFromIndex(Integer Index, const QString &Value)
{
    if (Value.isEmpty()) {
        if (Index >= 0) {
            Delete(Index);
        }
        return;
    }
    if (Index < 0) {
        Add(FNameValueSeparator + Value);
        return;
    }
    ReplaceLine(Index, Names(Index) + FNameValueSeparator + Value);
}

QString TStrings::CommaText() const
{
    return DelimitedTextWith(QLatin1Char(','), QLatin1Char('"'), false);
}

void TStrings::SetCommaText(const QString &Value)
{
    SetDelimitedTextWith(Value, QLatin1Char(','), QLatin1Char('"'), false);
}

QString TStrings::DelimitedText() const
{
    return DelimitedTextWith(FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStrings::SetDelimitedText(const QString &Value)
{
    SetDelimitedTextWith(Value, FDelimiter, FQuoteChar, FStrictDelimiter);
}

QString TStrings::DelimitedTextWith(QChar Delim, QChar Quote, bool Strict) const
{
    const Integer n = GetCount();
    if (n == 1 && Get(0).isEmpty()) {
        return QString(2, Quote);
    }
    QString result;
    for (Integer i = 0; i < n; ++i) {
        const QString s = Get(i);
        const bool quote = std::any_of(s.begin(), s.end(), [&](QChar c) {
            return c == Quote || c == Delim || c == QChar(0) || (!Strict && IsBlankOrControl(c));
        });
        if (i > 0) {
            result += Delim;
        }
        result += quote ? AnsiQuotedStr(s, Quote) : s;
    }
    return result;
}

void TStrings::SetDelimitedTextWith(const QString &Value, QChar Delim, QChar Quote, bool Strict)
{
    auto isSkippable = [&](qsizetype p) {
        return !Strict && p < Value.size() && IsBlankOrControl(Value[p]) && Value[p] != Delim;
    };
    TUpdateScope scope(*this);
    Clear();
    qsizetype p = 0;
    while (isSkippable(p)) {
        ++p;
    }
    while (p < Value.size()) {
        QString s;
        if (Value[p] == Quote) {
            s = AnsiExtractQuotedStr(Value, p, Quote);
        } else {
            const qsizetype start = p;
            while (p < Value.size() && Value[p] != Delim
                   && (Strict || !IsBlankOrControl(Value[p]))) {
                ++p;
            }
            s = Value.mid(start, p - start);
        }
        Add(s);
        while (isSkippable(p)) {
            ++p;
        }
        if (p < Value.size() && Value[p] == Delim) {
            ++p;
            // A delimiter at the very end stands for one more, empty, string.
            if (p == Value.size()) {
                Add(QString());
            }
            while (isSkippable(p)) {
                ++p;
            }
        }
    }
}

QString TStrings::GetText() const
{
    QString result;
    for (Integer i = 0; i < GetCount(); ++i) {
        result += Get(i);
        result += LineBreak;
    }
    return result;
}

void TStrings::SetTextStr(const QString &Value)
{
    TUpdateScope scope(*this);
    Clear();
    qsizetype start = 0;
    const qsizetype n = Value.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && Value[end] != QLatin1Char('\r') && Value[end] != QLatin1Char('\n')) {
            ++end;
        }
        Add(Value.mid(start, end - start));
        if (end < n && Value[end] == QLatin1Char('\r')) {
            ++end;
        }
        if (end < n && Value[end] == QLatin1Char('\n')) {
            ++end;
        }
        start = end;
    }
}

void TStrings::BeginUpdate()
{
    if (FUpdateCount == 0) {
        SetUpdateState(true);
    }
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    if (FUpdateCount <= 0) {
        return;
    }
    --FUpdateCount;
    if (FUpdateCount == 0) {
        SetUpdateState(false);
    }
}

QStringList TStrings::ToStringList() const
{
    QStringList out;
    out.reserve(GetCount());
    for (Integer i = 0; i < GetCount(); ++i) {
        out << Get(i);
    }
    return out;
}

void TStrings::SetStringList(const QStringList &Items)
{
    TUpdateScope scope(*this);
    Clear();
    for (const QString &s : Items) {
        Add(s);
    }
}

void TStrings::LoadFromFile(const QString &FileName)
{
    QByteArray bytes;
    bool missing = false;
    QString error;
    if (!ReadWholeFile(FileName, MaxLineFileBytes, bytes, missing, error)) {
        throw CreateFmt<EFOpenError>(SFOpenError, {FileName, error});
    }
    SetTextStr(DecodeTextBytes(bytes));
}

void TStrings::SaveToFile(const QString &FileName) const
{
    QString error;
    if (!SaveFileSafely(FileName, GetText().toUtf8(), error)) {
        throw CreateFmt<EFCreateError>(SFCreateError, {FileName, error});
    }
}

void TStrings::LoadFromStream(TStream *Stream)
{
    const Int64 remaining = Stream->Size() - Stream->Position();
    if (remaining > MaxLineFileBytes) {
        throw CreateRes<EReadError>(SReadError);
    }
    QByteArray bytes;
    if (remaining > 0) {
        bytes.resize(static_cast<qsizetype>(remaining));
        bytes.resize(Stream->Read(bytes.data(), static_cast<Integer>(remaining)));
    }
    SetTextStr(DecodeTextBytes(bytes));
}

void TStrings::SaveToStream(TStream *Stream) const
{
    const QByteArray bytes = GetText().toUtf8();
    Stream->WriteBuffer(bytes.constData(), static_cast<Integer>(bytes.size()));
}

TObject *TStrings::GetObject(Integer) const
{
    return nullptr;
}

void TStrings::Put(Integer Index, const QString &S)
{
    TObject *tempObject = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, tempObject);
}

void TStrings::PutObject(Integer, TObject *) {}

void TStrings::SetUpdateState(bool) {}

Integer TStrings::CompareStrings(const QString &S1, const QString &S2) const
{
    return AnsiCompareText(S1, S2);
}

// ---- TStringList ----

TStringList::~TStringList()
{
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TStringList::CheckIndex(Integer Index) const
{
    if (Index < 0 || Index >= GetCount()) {
        Error(SListIndexError, Index);
    }
}

Integer TStringList::Add(const QString &S)
{
    return AddObject(S, nullptr);
}

Integer TStringList::AddObject(const QString &S, TObject *AObject)
{
    Integer index = GetCount();
    if (FSorted && Find(S, index)) {
        if (FDuplicates == dupIgnore) {
            return index;
        }
        if (FDuplicates == dupError) {
            Error(SDuplicateString, 0);
        }
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Insert(Integer Index, const QString &S)
{
    InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(Integer Index, const QString &S, TObject *AObject)
{
    if (FSorted) {
        Error(SSortedListError, 0);
    }
    if (Index < 0 || Index > GetCount()) {
        Error(SListIndexError, Index);
    }
    InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(Integer Index, const QString &S, TObject *AObject)
{
    Changing();
    FList.insert(FList.begin() + Index, TStringItem{S, AObject});
    Changed();
}

void TStringList::Delete(Integer Index)
{
    CheckIndex(Index);
    Changing();
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStringList::Clear()
{
    if (FList.empty()) {
        return;
    }
    Changing();
    FList.clear();
    Changed();
}

void TStringList::Exchange(Integer Index1, Integer Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
    Changed();
}

void TStringList::Move(Integer CurIndex, Integer NewIndex)
{
    // Checked first: deleting and then failing to re-insert would lose the string.
    if (FSorted && CurIndex != NewIndex) {
        Error(SSortedListError, 0);
    }
    TStrings::Move(CurIndex, NewIndex);
}

Integer TStringList::IndexOf(const QString &S) const
{
    if (!FSorted) {
        return TStrings::IndexOf(S);
    }
    Integer index = -1;
    return Find(S, index) ? index : -1;
}

bool TStringList::Find(const QString &S, Integer &Index) const
{
    bool found = false;
    Integer l = 0;
    Integer h = GetCount() - 1;
    while (l <= h) {
        const Integer i = (l + h) / 2;
        const Integer c = CompareStrings(FList[static_cast<size_t>(i)].FString, S);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                found = true;
                if (FDuplicates != dupAccept) {
                    l = i;
                }
            }
        }
    }
    Index = l;
    return found;
}

void TStringList::Sort()
{
    CustomSort([](TStringList *List, Integer Index1, Integer Index2) {
        return List->CompareStrings(List->FList[static_cast<size_t>(Index1)].FString,
                                    List->FList[static_cast<size_t>(Index2)].FString);
    });
}

void TStringList::CustomSort(const TStringListSortCompare &Compare)
{
    if (FSorted || GetCount() <= 1) {
        return;
    }
    Changing();
    // The comparison takes indexes into this list, so sort a permutation and apply it after.
    std::vector<Integer> order(FList.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<Integer>(i);
    }
    std::stable_sort(
        order.begin(), order.end(), [&](Integer a, Integer b) { return Compare(this, a, b) < 0; });
    std::vector<TStringItem> sorted;
    sorted.reserve(FList.size());
    for (Integer i : order) {
        sorted.push_back(FList[static_cast<size_t>(i)]);
    }
    FList.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (FSorted == Value) {
        return;
    }
    if (Value) {
        Sort();
    }
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value) {
        return;
    }
    FCaseSensitive = Value;
    if (FSorted) {
        FSorted = false;
        Sort();
        FSorted = true;
    }
}

QString TStringList::Get(Integer Index) const
{
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)].FString;
}

TObject *TStringList::GetObject(Integer Index) const
{
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)].FObject;
}

void TStringList::Put(Integer Index, const QString &S)
{
    if (FSorted) {
        Error(SSortedListError, 0);
    }
    CheckIndex(Index);
    Changing();
    FList[static_cast<size_t>(Index)].FString = S;
    Changed();
}

void TStringList::PutObject(Integer Index, TObject *AObject)
{
    CheckIndex(Index);
    Changing();
    FList[static_cast<size_t>(Index)].FObject = AObject;
    Changed();
}

void TStringList::SetUpdateState(bool Updating)
{
    if (Updating) {
        Changing();
    } else {
        Changed();
    }
}

Integer TStringList::CompareStrings(const QString &S1, const QString &S2) const
{
    return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0) {
        OnChange(this);
    }
}

void TStringList::Changing()
{
    if (UpdateCount() == 0) {
        OnChanging(this);
    }
}
