#pragma once

// String lists.
//
// TStrings is the abstract list of strings, each with an optional object, and everything built
// on top of the element access: name=value pairs (Names, Values, ValueFromIndex, with the
// NameValueSeparator, "=" by default), whole-text forms (Text: every line followed by CR LF;
// CommaText and DelimitedText with quoting), update brackets and line files. TStringList keeps
// the strings itself and can keep them sorted, with a rule for duplicates, matching with or
// without regard to case, and change events.
//
// Line files are written as UTF-8 with CR LF after every line, through a temporary file, and
// read accepting CR LF, LF or CR (UTF-8, or Latin-1 when the bytes are not valid UTF-8).

#include "platform/fw/classes.h"
#include "platform/fw/events.h"

#include <QStringList>

#include <functional>
#include <vector>

class TStream;

class TStrings : public TPersistent
{
    FW_CLASS(TStrings, TPersistent)

public:
    TStrings() = default;

    Integer Count() const { return GetCount(); }
    QString Strings(Integer Index) const { return Get(Index); }
    void SetStrings(Integer Index, const QString &S) { Put(Index, S); }
    QString operator[](Integer Index) const { return Get(Index); }
    TObject *Objects(Integer Index) const { return GetObject(Index); }
    void SetObjects(Integer Index, TObject *AObject) { PutObject(Index, AObject); }

    virtual Integer Add(const QString &S);
    virtual Integer AddObject(const QString &S, TObject *AObject);
    void Append(const QString &S) { Add(S); }
    virtual void AddStrings(TStrings *Strings);
    virtual void Insert(Integer Index, const QString &S) = 0;
    virtual void InsertObject(Integer Index, const QString &S, TObject *AObject);
    virtual void Delete(Integer Index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(Integer Index1, Integer Index2);
    /// Moves a string and its object; both indexes are checked before anything changes.
    virtual void Move(Integer CurIndex, Integer NewIndex);
    void Assign(TPersistent *Source) override;
    bool Equals(const TStrings *Strings) const;

    virtual Integer IndexOf(const QString &S) const;
    Integer IndexOfName(const QString &Name) const;
    Integer IndexOfObject(TObject *AObject) const;

    /// The part before the first separator, or empty when the line has none.
    QString Names(Integer Index) const;
    /// The part after the separator of the first line named Name, or empty.
    QString Values(const QString &Name) const;
    /// Sets the line named Name (added at the end when missing); an empty Value deletes it.
    void SetValues(const QString &Name, const QString &Value);
    QString ValueFromIndex(Integer Index) const;
    void SetValueFromIndex(Integer Index, const QString &Value);
    QChar NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(QChar Value) { FNameValueSeparator = Value; }

    QString Text() const { return GetText(); }
    void SetText(const QString &Value) { SetTextStr(Value); }
    /// DelimitedText with "," and '"', quoting strings that hold blanks, quotes or commas.
    QString CommaText() const;
    void SetCommaText(const QString &Value);
    QString DelimitedText() const;
    void SetDelimitedText(const QString &Value);
    QChar Delimiter() const { return FDelimiter; }
    void SetDelimiter(QChar Value) { FDelimiter = Value; }
    QChar QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(QChar Value) { FQuoteChar = Value; }
    /// When set, only the delimiter separates strings (blanks do not).
    bool StrictDelimiter() const { return FStrictDelimiter; }
    void SetStrictDelimiter(bool Value) { FStrictDelimiter = Value; }

    void BeginUpdate();
    void EndUpdate();

    /// The strings as a Qt list, and the content replaced by one (objects are dropped).
    QStringList ToStringList() const;
    void SetStringList(const QStringList &Items);

    /// Raises EFOpenError when the file cannot be read.
    virtual void LoadFromFile(const QString &FileName);
    /// Raises EFCreateError when the file cannot be written; the old file then stays as it was.
    virtual void SaveToFile(const QString &FileName) const;
    /// Reads from the stream's position to its end.
    virtual void LoadFromStream(TStream *Stream);
    virtual void SaveToStream(TStream *Stream) const;

protected:
    virtual QString Get(Integer Index) const = 0;
    virtual Integer GetCount() const = 0;
    virtual TObject *GetObject(Integer Index) const;
    /// Replaces the string at Index, keeping its object.
    virtual void Put(Integer Index, const QString &S);
    virtual void PutObject(Integer Index, TObject *AObject);
    virtual QString GetText() const;
    virtual void SetTextStr(const QString &Value);
    /// Told when the first BeginUpdate starts (true) and the last EndUpdate ends (false).
    virtual void SetUpdateState(bool Updating);
    /// The comparison used to find strings: without regard to case here.
    virtual Integer CompareStrings(const QString &S1, const QString &S2) const;
    /// Whether lines are kept in an order of their own, so a changed line must be re-inserted.
    virtual bool KeepsOwnOrder() const { return false; }
    Integer UpdateCount() const { return FUpdateCount; }
    [[noreturn]] void Error(QStringView Msg, Integer Data) const;

private:
    QString DelimitedTextWith(QChar Delim, QChar Quote, bool Strict) const;
    void SetDelimitedTextWith(const QString &Value, QChar Delim, QChar Quote, bool Strict);
    void ReplaceLine(Integer Index, const QString &Line);

    Integer FUpdateCount = 0;
    QChar FNameValueSeparator = QLatin1Char('=');
    QChar FDelimiter = QLatin1Char(',');
    QChar FQuoteChar = QLatin1Char('"');
    bool FStrictDelimiter = false;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList;
using TStringListSortCompare
    = std::function<Integer(TStringList *List, Integer Index1, Integer Index2)>;

class TStringList : public TStrings
{
    FW_CLASS(TStringList, TStrings)

public:
    TStringList() = default;
    ~TStringList() override;

    Integer Add(const QString &S) override;
    Integer AddObject(const QString &S, TObject *AObject) override;
    /// Not allowed on a sorted list (EStringListError "Operation not allowed on sorted list").
    void Insert(Integer Index, const QString &S) override;
    void InsertObject(Integer Index, const QString &S, TObject *AObject) override;
    void Delete(Integer Index) override;
    void Clear() override;
    void Exchange(Integer Index1, Integer Index2) override;
    void Move(Integer CurIndex, Integer NewIndex) override;
    Integer IndexOf(const QString &S) const override;
    /// Binary search of a sorted list: true when found; Index is the (first) match or the place
    /// where S belongs.
    virtual bool Find(const QString &S, Integer &Index) const;
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare &Compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    /// What a sorted list does with a string it holds already: ignore it, accept it, or raise
    /// EStringListError ("String list does not allow duplicates").
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);

    /// Called after and before every change, outside update brackets.
    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    QString Get(Integer Index) const override;
    Integer GetCount() const override { return static_cast<Integer>(FList.size()); }
    TObject *GetObject(Integer Index) const override;
    void Put(Integer Index, const QString &S) override;
    void PutObject(Integer Index, TObject *AObject) override;
    void SetUpdateState(bool Updating) override;
    Integer CompareStrings(const QString &S1, const QString &S2) const override;
    bool KeepsOwnOrder() const override { return FSorted; }
    virtual void Changed();
    virtual void Changing();
    virtual void InsertItem(Integer Index, const QString &S, TObject *AObject);

private:
    struct TStringItem
    {
        QString FString;
        TObject *FObject = nullptr;
    };
    void CheckIndex(Integer Index) const;

    std::vector<TStringItem> FList;
    TDuplicates FDuplicates = dupIgnore;
    bool FSorted = false;
    bool FCaseSensitive = false;
};
