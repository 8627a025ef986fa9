#include "platform/fw/internal/ini_document.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/sys_utils.h"

namespace {

bool HasLineBreak(const QString &S)
{
    return S.contains(QLatin1Char('\r')) || S.contains(QLatin1Char('\n'));
}

bool IsQuote(QChar C)
{
    return C == QLatin1Char('"') || C == QLatin1Char('\'');
}

/// Keeps the first line of a name: a later duplicate is never the one read.
template<typename TKey>
void AddFirst(QHash<TKey, qsizetype> &Index, const TKey &Key, qsizetype Line)
{
    if (!Index.contains(Key)) {
        Index.insert(Key, Line);
    }
}

/// The form two names take when they match without regard to case.
QString Folded(const QString &Name)
{
    return Name.toCaseFolded();
}

/// The text to write for a value so that reading gives the value back.
QString EncodeValue(const QString &Value)
{
    if (Value.isEmpty()) {
        return Value;
    }
    const bool blankEnds = Value.front().unicode() <= ' ' || Value.back().unicode() <= ' ';
    const bool quoted
        = Value.size() >= 2 && IsQuote(Value.front()) && Value.front() == Value.back();
    return (blankEnds || quoted) ? QLatin1Char('"') + Value + QLatin1Char('"') : Value;
}

} // namespace

TIniDocument::TLine TIniDocument::ParseLine(const QString &Text)
{
    TLine line;
    line.Text = Text;
    const QString t = Trim(Text);
    if (t.isEmpty() || t.front() == QLatin1Char(';')) {
        return line;
    }
    if (t.front() == QLatin1Char('[')) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.Kind = TKind::Section;
        line.Name = Trim(t.mid(1, close < 0 ? -1 : close - 1));
        return line;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) {
        return line;
    }
    const QString key = Trim(t.left(eq));
    if (key.isEmpty()) {
        return line;
    }
    line.Kind = TKind::Entry;
    line.Name = key;
    line.Value = t.mid(eq + 1);
    return line;
}

void TIniDocument::SetText(const QString &Text)
{
    Clear();
    // One allocation for the lines of a large file rather than a series of moves.
    FLines.reserve(static_cast<size_t>(Text.count(QLatin1Char('\n')) + 1));
    qsizetype start = 0;
    const qsizetype n = Text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && Text[end] != QLatin1Char('\r') && Text[end] != QLatin1Char('\n')) {
            ++end;
        }
        FLines.push_back(ParseLine(Text.mid(start, end - start)));
        if (end < n && Text[end] == QLatin1Char('\r')) {
            ++end;
        }
        if (end < n && Text[end] == QLatin1Char('\n')) {
            ++end;
        }
        start = end;
    }
}

void TIniDocument::SetLines(const QStringList &Lines)
{
    Clear();
    for (const QString &l : Lines) {
        // A line that holds a line break is split, so the document stays line-shaped.
        if (HasLineBreak(l)) {
            TIniDocument part;
            part.SetText(l);
            FLines.insert(FLines.end(), part.FLines.begin(), part.FLines.end());
        } else {
            FLines.push_back(ParseLine(l));
        }
    }
}

QStringList TIniDocument::Lines() const
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(FLines.size()));
    for (const TLine &l : FLines) {
        out << l.Text;
    }
    return out;
}

QByteArray TIniDocument::ToBytes() const
{
    QString text;
    for (const TLine &l : FLines) {
        text += l.Text;
        text += QLatin1String("\r\n");
    }
    return text.toUtf8();
}

QString TIniDocument::Unquote(const QString &Raw)
{
    const QString t = Trim(Raw);
    if (t.size() >= 2 && IsQuote(t.front()) && t.front() == t.back()) {
        return t.mid(1, t.size() - 2);
    }
    return t;
}

void TIniDocument::BuildIndex() const
{
    FSectionIndex.clear();
    FEntryIndex.clear();
    FSectionIndex.reserve(static_cast<qsizetype>(FLines.size() / 4));
    FEntryIndex.reserve(static_cast<qsizetype>(FLines.size()));
    FLastHeader = -1;
    FIndexed = true;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TLine &l = FLines[i];
        if (l.Kind == TKind::Section) {
            FLastHeader = static_cast<qsizetype>(i);
            AddFirst(FSectionIndex, Folded(l.Name), FLastHeader);
        } else if (l.Kind == TKind::Entry && FLastHeader >= 0) {
            AddFirst(FEntryIndex, std::pair{FLastHeader, Folded(l.Name)}, static_cast<qsizetype>(i));
        }
    }
}

void TIniDocument::IndexAppendedLine() const
{
    if (!FIndexed) {
        return;
    }
    const auto at = static_cast<qsizetype>(FLines.size()) - 1;
    const TLine &l = FLines.back();
    if (l.Kind == TKind::Section) {
        FLastHeader = at;
        AddFirst(FSectionIndex, Folded(l.Name), at);
    } else if (l.Kind == TKind::Entry && FLastHeader >= 0) {
        AddFirst(FEntryIndex, std::pair{FLastHeader, Folded(l.Name)}, at);
    }
}

qsizetype TIniDocument::FindSection(const QString &Section) const
{
    if (!FIndexed) {
        BuildIndex();
    }
    return FSectionIndex.value(Folded(Trim(Section)), -1);
}

qsizetype TIniDocument::FindEntry(qsizetype Header, const QString &Key) const
{
    if (!FIndexed) {
        BuildIndex();
    }
    return FEntryIndex.value({Header, Folded(Trim(Key))}, -1);
}

qsizetype TIniDocument::SectionEnd(qsizetype Header) const
{
    auto i = static_cast<size_t>(Header) + 1;
    while (i < FLines.size() && FLines[i].Kind != TKind::Section) {
        ++i;
    }
    return static_cast<qsizetype>(i);
}

std::optional<QString> TIniDocument::Read(const QString &Section, const QString &Key) const
{
    const qsizetype header = FindSection(Section);
    if (header < 0) {
        return std::nullopt;
    }
    const qsizetype entry = FindEntry(header, Key);
    if (entry < 0) {
        return std::nullopt;
    }
    return Unquote(FLines[static_cast<size_t>(entry)].Value);
}

void TIniDocument::CheckEntry(const QString &Section, const QString &Key, const QString &Value)
{
    const QString section = Trim(Section);
    if (section.isEmpty() || HasLineBreak(Section) || section.contains(QLatin1Char(']'))) {
        throw CreateFmt<EIniFileException>(SIniBadName, {Section});
    }
    const QString key = Trim(Key);
    if (key.isEmpty() || HasLineBreak(Key) || key.contains(QLatin1Char('='))
        || key.front() == QLatin1Char('[') || key.front() == QLatin1Char(';')) {
        throw CreateFmt<EIniFileException>(SIniBadName, {Key});
    }
    if (HasLineBreak(Value)) {
        throw CreateFmt<EIniFileException>(SIniBadValue, {key});
    }
}

bool TIniDocument::Write(const QString &Section, const QString &Key, const QString &Value)
{
    CheckEntry(Section, Key, Value);
    const QString key = Trim(Key);
    const QString encoded = EncodeValue(Value);
    const qsizetype header = FindSection(Section);
    if (header < 0) {
        FLines.push_back(ParseLine(QLatin1Char('[') + Trim(Section) + QLatin1Char(']')));
        IndexAppendedLine();
        FLines.push_back(ParseLine(key + QLatin1Char('=') + encoded));
        IndexAppendedLine();
        return true;
    }
    if (const qsizetype entry = FindEntry(header, key); entry >= 0) {
        TLine &l = FLines[static_cast<size_t>(entry)];
        if (Unquote(l.Value) == Value) {
            return false; // reads as the value already: leave the line as it is
        }
        // The key keeps its name, so the index stays true.
        l = ParseLine(l.Name + QLatin1Char('=') + encoded);
        return true;
    }
    const qsizetype end = SectionEnd(header);
    qsizetype lastEntry = header;
    for (qsizetype i = header + 1; i < end; ++i) {
        if (FLines[static_cast<size_t>(i)].Kind == TKind::Entry) {
            lastEntry = i;
        }
    }
    const auto at = static_cast<size_t>(lastEntry + 1);
    FLines.insert(FLines.begin() + lastEntry + 1, ParseLine(key + QLatin1Char('=') + encoded));
    if (at + 1 == FLines.size() && header == FLastHeader) {
        IndexAppendedLine(); // added at the end of the last section: no line moved
    } else {
        FIndexed = false;
    }
    return true;
}

QStringList TIniDocument::Sections() const
{
    if (!FIndexed) {
        BuildIndex();
    }
    QStringList out;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TLine &l = FLines[i];
        // A name is listed at its first header, the one the index holds.
        if (l.Kind == TKind::Section
            && FSectionIndex.value(Folded(l.Name)) == static_cast<qsizetype>(i)) {
            out << l.Name;
        }
    }
    return out;
}

QStringList TIniDocument::Keys(const QString &Section) const
{
    QStringList out;
    const qsizetype header = FindSection(Section);
    if (header < 0) {
        return out;
    }
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const TLine &l = FLines[static_cast<size_t>(i)];
        if (l.Kind == TKind::Entry && FindEntry(header, l.Name) == i) {
            out << l.Name;
        }
    }
    return out;
}

bool TIniDocument::EraseSection(const QString &Section)
{
    if (FindSection(Section) < 0) {
        return false;
    }
    // One pass drops every section of the name, the first and any later one.
    const QString name = Folded(Trim(Section));
    bool inErased = false;
    std::erase_if(FLines, [&](const TLine &l) {
        if (l.Kind == TKind::Section) {
            inErased = Folded(l.Name) == name;
        }
        return inErased;
    });
    FIndexed = false;
    return true;
}

bool TIniDocument::DeleteKey(const QString &Section, const QString &Key)
{
    const qsizetype header = FindSection(Section);
    if (header < 0) {
        return false;
    }
    if (FindEntry(header, Key) < 0) {
        return false;
    }
    const QString key = Folded(Trim(Key));
    for (qsizetype i = SectionEnd(header) - 1; i > header; --i) {
        const TLine &l = FLines[static_cast<size_t>(i)];
        if (l.Kind == TKind::Entry && Folded(l.Name) == key) {
            FLines.erase(FLines.begin() + i);
        }
    }
    FIndexed = false;
    return true;
}
