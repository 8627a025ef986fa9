#include "platform/fw/internal/ini_document.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/sys_utils.h"

#include <algorithm>
#include <limits>

namespace {

/// A section of more lines than this has its keys in the key table; a smaller one is read line
/// by line, which costs less than hashing a key when the lines lie together.
constexpr qsizetype ScanLines = 16;

bool HasLineBreak(QStringView S)
{
    return S.contains(QLatin1Char('\r')) || S.contains(QLatin1Char('\n'));
}

bool IsQuote(QChar C)
{
    return C == QLatin1Char('"') || C == QLatin1Char('\'');
}

bool IsBlank(QChar C)
{
    return C.unicode() <= ' ';
}

/// Trimmed of blanks as the file's names and values are (Trim in sys_utils), without a copy.
QStringView Trimmed(QStringView S)
{
    qsizetype begin = 0;
    qsizetype end = S.size();
    while (begin < end && IsBlank(S[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(S[end - 1])) {
        --end;
    }
    return S.mid(begin, end - begin);
}

QStringView UnquoteView(QStringView Raw)
{
    const QStringView t = Trimmed(Raw);
    if (t.size() >= 2 && IsQuote(t.front()) && t.front() == t.back()) {
        return t.mid(1, t.size() - 2);
    }
    return t;
}

/// The case-folded code point at I, moving I past it. Two names match when their code points
/// fold alike, as QString::toCaseFolded compares them.
char32_t FoldedAt(QStringView S, qsizetype &I)
{
    const char16_t c = S[I].unicode();
    ++I;
    if (c < 0x80) {
        return c >= u'A' && c <= u'Z' ? char32_t(c + (u'a' - u'A')) : char32_t(c);
    }
    if (QChar::isHighSurrogate(c) && I < S.size() && QChar::isLowSurrogate(S[I].unicode())) {
        const char32_t code = QChar::surrogateToUcs4(c, S[I].unicode());
        ++I;
        return QChar::toCaseFolded(code);
    }
    return QChar::toCaseFolded(char32_t(c));
}

bool SameName(QStringView A, QStringView B)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < A.size() && j < B.size()) {
        if (FoldedAt(A, i) != FoldedAt(B, j)) {
            return false;
        }
    }
    return i == A.size() && j == B.size();
}

std::uint64_t Mix(std::uint64_t H)
{
    H ^= H >> 33;
    H *= 0xff51afd7ed558ccdULL;
    H ^= H >> 33;
    H *= 0xc4ceb9fe1a85ec53ULL;
    H ^= H >> 33;
    return H;
}

/// A hash of the name's folded code points: names that match hash alike.
std::uint64_t NameHash(QStringView Name)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (qsizetype i = 0; i < Name.size();) {
        h = (h ^ FoldedAt(Name, i)) * 0x100000001b3ULL;
    }
    return h;
}

std::uint64_t SectionHash(QStringView Name)
{
    return Mix(NameHash(Name));
}

std::uint64_t KeyHash(qsizetype Header, QStringView Key)
{
    return Mix(NameHash(Key) + std::uint64_t(Header) * 0x9e3779b97f4a7c15ULL);
}

/// Doubles an open-addressing table (16 slots at first) and puts its used slots back, each at
/// the first free slot from its hash on.
template<class TSlot, class TUsed, class THash>
void GrowTable(std::vector<TSlot> &Slots, TUsed Used, THash Hash)
{
    std::vector<TSlot> old(std::max<size_t>(16, 2 * Slots.size()));
    old.swap(Slots);
    const size_t mask = Slots.size() - 1;
    for (const TSlot &slot : old) {
        if (Used(slot)) {
            size_t i = Hash(slot) & mask;
            while (Used(Slots[i])) {
                i = (i + 1) & mask;
            }
            Slots[i] = slot;
        }
    }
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

void CheckLineLength(qsizetype Length)
{
    if (Length > std::numeric_limits<Integer>::max()) {
        throw EIniFileException(QStringLiteral("A line of an INI file cannot be longer than "
                                               "2147483647 characters."));
    }
}

} // namespace

// ---- Lines ----

QStringView TIniDocument::TextOf(const TLine &Line) const
{
    return QStringView(FText).mid(Line.Start, Line.Length);
}

QStringView TIniDocument::NameOf(const TLine &Line) const
{
    return QStringView(FText).mid(Line.Start + Line.NameStart, Line.NameLength);
}

QStringView TIniDocument::ValueOf(const TLine &Line) const
{
    return QStringView(FText).mid(Line.Start + Line.ValueStart, Line.ValueLength);
}

TIniDocument::TLine TIniDocument::ParseLine(qsizetype Start, qsizetype Length) const
{
    CheckLineLength(Length);
    TLine line;
    line.Start = Start;
    line.Length = Integer(Length);
    const QStringView text = QStringView(FText).mid(Start, Length);
    qsizetype begin = 0;
    qsizetype end = Length;
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    if (begin == end || text[begin] == QLatin1Char(';')) {
        return line;
    }
    // Offsets within the line, which CheckLineLength keeps within an Integer.
    const auto setName = [&](qsizetype From, qsizetype To) {
        const QStringView name = Trimmed(text.mid(From, To - From));
        line.NameStart = Integer(name.data() - text.data());
        line.NameLength = Integer(name.size());
    };
    if (text[begin] == QLatin1Char('[')) {
        const qsizetype close = text.mid(0, end).indexOf(QLatin1Char(']'), begin + 1);
        line.Kind = TKind::Section;
        setName(begin + 1, close < 0 ? end : close);
        return line;
    }
    const qsizetype eq = text.mid(0, end).indexOf(QLatin1Char('='), begin);
    if (eq <= begin) {
        return line;
    }
    setName(begin, eq);
    if (line.NameLength == 0) {
        return line;
    }
    line.Kind = TKind::Entry;
    line.ValueStart = Integer(eq + 1);
    line.ValueLength = Integer(end - eq - 1);
    return line;
}

TIniDocument::TLine TIniDocument::NewLine(const QString &Text)
{
    CheckLineLength(Text.size());
    const qsizetype start = FText.size();
    FText += Text;
    FLiveText += Text.size();
    return ParseLine(start, Text.size());
}

void TIniDocument::SplitLines(qsizetype From)
{
    const QChar *text = FText.constData();
    const qsizetype n = FText.size();
    // One allocation for the lines of a large file rather than a series of moves.
    FLines.reserve(FLines.size()
                   + static_cast<size_t>(QStringView(FText).mid(From).count(u'\n') + 1));
    qsizetype start = From;
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) {
            ++end;
        }
        FLines.push_back(ParseLine(start, end - start));
        FLiveText += end - start;
        if (end < n && text[end] == QLatin1Char('\r')) {
            ++end;
        }
        if (end < n && text[end] == QLatin1Char('\n')) {
            ++end;
        }
        start = end;
    }
}

void TIniDocument::DropDeadText()
{
    // Changed and removed lines leave their old text behind; once it outweighs the live text the
    // lines are copied to a new text, so a document written over and over stays its own size.
    if (FText.size() <= 2 * FLiveText + 4096) {
        return;
    }
    QString text;
    text.reserve(FLiveText);
    for (TLine &l : FLines) {
        const qsizetype start = text.size();
        text += TextOf(l);
        l.Start = start;
    }
    FText = std::move(text);
}

void TIniDocument::Clear()
{
    FText.clear();
    FLines.clear();
    FLiveText = 0;
    FIndexed = false;
}

void TIniDocument::SetText(const QString &Text)
{
    Clear();
    FText = Text;
    SplitLines(0);
}

void TIniDocument::SetLines(const QStringList &Lines)
{
    Clear();
    qsizetype characters = 0;
    for (const QString &l : Lines) {
        characters += l.size();
    }
    FText.reserve(characters);
    FLines.reserve(static_cast<size_t>(Lines.size()));
    for (const QString &l : Lines) {
        // A line that holds a line break is split, so the document stays line-shaped.
        if (HasLineBreak(l)) {
            const qsizetype from = FText.size();
            FText += l;
            SplitLines(from);
        } else {
            FLines.push_back(NewLine(l));
        }
    }
}

QStringList TIniDocument::Lines() const
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(FLines.size()));
    for (const TLine &l : FLines) {
        out << TextOf(l).toString();
    }
    return out;
}

QByteArray TIniDocument::ToBytes() const
{
    QString text;
    text.reserve(FLiveText + 2 * static_cast<qsizetype>(FLines.size()));
    for (const TLine &l : FLines) {
        text += TextOf(l);
        text += QLatin1String("\r\n");
    }
    return text.toUtf8();
}

QString TIniDocument::Unquote(const QString &Raw)
{
    return UnquoteView(Raw).toString();
}

// ---- The index ----

void TIniDocument::BuildIndex() const
{
    qsizetype sections = 0;
    for (const TLine &l : FLines) {
        sections += l.Kind == TKind::Section ? 1 : 0;
    }
    qsizetype slots = 16;
    while (slots < 2 * sections) {
        slots *= 2;
    }
    FSectionSlots.assign(static_cast<size_t>(slots), TSectionSlot());
    FSectionCount = 0;
    FEntrySlots.clear();
    FEntryCount = 0;
    FLastHeader = -1;
    FLastHeaderLines = 0;
    FLastFound = -1;
    FIndexed = true;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TLine &l = FLines[i];
        if (l.Kind == TKind::Section) {
            if (FLastHeaderLines > ScanLines) {
                IndexKeys(FLastHeader, static_cast<qsizetype>(i));
            }
            FLastHeader = static_cast<qsizetype>(i);
            FLastHeaderLines = 1;
            l.KeysIndexed = false;
            IndexHeader(FLastHeader);
        } else if (FLastHeader >= 0) {
            ++FLastHeaderLines;
        }
    }
    if (FLastHeaderLines > ScanLines) {
        IndexKeys(FLastHeader, static_cast<qsizetype>(FLines.size()));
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
        FLastHeaderLines = 1;
        l.KeysIndexed = false;
        IndexHeader(at);
        return;
    }
    if (FLastHeader < 0) {
        return;
    }
    ++FLastHeaderLines;
    if (FLines[static_cast<size_t>(FLastHeader)].KeysIndexed) {
        if (l.Kind == TKind::Entry) {
            IndexKey(FLastHeader, at);
        }
    } else if (FLastHeaderLines > ScanLines) {
        IndexKeys(FLastHeader, at + 1);
    }
}

void TIniDocument::IndexHeader(qsizetype Header) const
{
    if (2 * (FSectionCount + 1) > static_cast<qsizetype>(FSectionSlots.size())) {
        GrowTable(
            FSectionSlots,
            [](const TSectionSlot &Slot) { return Slot.Line != 0; },
            [this](const TSectionSlot &Slot) {
                return SectionHash(NameOf(FLines[Slot.Line - 1]));
            });
    }
    const TLine &header = FLines[static_cast<size_t>(Header)];
    const QStringView name = NameOf(header);
    const std::uint64_t hash = SectionHash(name);
    const auto tag = std::uint32_t(hash >> 32);
    const size_t mask = FSectionSlots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const TSectionSlot slot = FSectionSlots[i];
        if (slot.Line == 0) {
            FSectionSlots[i] = {std::uint32_t(Header + 1), tag};
            ++FSectionCount;
            header.FirstOfName = true;
            return;
        }
        if (slot.Tag == tag && SameName(NameOf(FLines[slot.Line - 1]), name)) {
            header.FirstOfName = false; // a later duplicate is never the one read
            return;
        }
    }
}

void TIniDocument::IndexKeys(qsizetype Header, qsizetype End) const
{
    FLines[static_cast<size_t>(Header)].KeysIndexed = true;
    for (qsizetype i = Header + 1; i < End; ++i) {
        if (FLines[static_cast<size_t>(i)].Kind == TKind::Entry) {
            IndexKey(Header, i);
        }
    }
}

void TIniDocument::IndexKey(qsizetype Header, qsizetype Entry) const
{
    if (2 * (FEntryCount + 1) > static_cast<qsizetype>(FEntrySlots.size())) {
        GrowTable(
            FEntrySlots,
            [](const TEntrySlot &Slot) { return Slot.Header != 0; },
            [this](const TEntrySlot &Slot) {
                return KeyHash(Slot.Header - 1, NameOf(FLines[Slot.Line]));
            });
    }
    const QStringView key = NameOf(FLines[static_cast<size_t>(Entry)]);
    const size_t mask = FEntrySlots.size() - 1;
    for (size_t i = KeyHash(Header, key) & mask;; i = (i + 1) & mask) {
        TEntrySlot &slot = FEntrySlots[i];
        if (slot.Header == 0) {
            slot = {std::uint32_t(Header + 1), std::uint32_t(Entry)};
            ++FEntryCount;
            return;
        }
        if (slot.Header == std::uint32_t(Header + 1) && SameName(NameOf(FLines[slot.Line]), key)) {
            return; // the first entry of a key wins
        }
    }
}

qsizetype TIniDocument::FindSection(QStringView Section) const
{
    if (!FIndexed) {
        BuildIndex();
    }
    const QStringView name = Trimmed(Section);
    // A reader mostly asks for several keys of one section in turn, and then for the next
    // section: both are found where the last look-up left off, without touching the table,
    // whose slots lie far apart in a large file.
    if (FLastFound >= 0) {
        if (SameName(NameOf(FLines[static_cast<size_t>(FLastFound)]), name)) {
            return FLastFound;
        }
        if (!FLines[static_cast<size_t>(FLastFound)].KeysIndexed) {
            const qsizetype next = SectionEnd(FLastFound);
            if (next < static_cast<qsizetype>(FLines.size())
                && FLines[static_cast<size_t>(next)].FirstOfName
                && SameName(NameOf(FLines[static_cast<size_t>(next)]), name)) {
                FLastFound = next;
                return FLastFound;
            }
        }
    }
    const std::uint64_t hash = SectionHash(name);
    const auto tag = std::uint32_t(hash >> 32);
    const size_t mask = FSectionSlots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const TSectionSlot slot = FSectionSlots[i];
        if (slot.Line == 0) {
            return -1;
        }
        if (slot.Tag == tag && SameName(NameOf(FLines[slot.Line - 1]), name)) {
            FLastFound = qsizetype(slot.Line) - 1;
            return FLastFound;
        }
    }
}

qsizetype TIniDocument::FindEntry(qsizetype Header, QStringView Key) const
{
    if (!FIndexed) {
        BuildIndex();
    }
    const QStringView key = Trimmed(Key);
    if (FLines[static_cast<size_t>(Header)].KeysIndexed) {
        // A long section of comments alone indexes no key, and the table may still be empty.
        if (FEntrySlots.empty()) {
            return -1;
        }
        const size_t mask = FEntrySlots.size() - 1;
        for (size_t i = KeyHash(Header, key) & mask;; i = (i + 1) & mask) {
            const TEntrySlot &slot = FEntrySlots[i];
            if (slot.Header == 0) {
                return -1;
            }
            if (slot.Header == std::uint32_t(Header + 1)
                && SameName(NameOf(FLines[slot.Line]), key)) {
                return qsizetype(slot.Line);
            }
        }
    }
    // A section of a few lines: its first entry of the key, reading on from the header.
    for (auto i = static_cast<size_t>(Header) + 1;
         i < FLines.size() && FLines[i].Kind != TKind::Section;
         ++i) {
        if (FLines[i].Kind == TKind::Entry && SameName(NameOf(FLines[i]), key)) {
            return static_cast<qsizetype>(i);
        }
    }
    return -1;
}

qsizetype TIniDocument::SectionEnd(qsizetype Header) const
{
    auto i = static_cast<size_t>(Header) + 1;
    while (i < FLines.size() && FLines[i].Kind != TKind::Section) {
        ++i;
    }
    return static_cast<qsizetype>(i);
}

// ---- Reading and writing ----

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
    return UnquoteView(ValueOf(FLines[static_cast<size_t>(entry)])).toString();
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
        FLines.push_back(NewLine(QLatin1Char('[') + Trim(Section) + QLatin1Char(']')));
        IndexAppendedLine();
        FLines.push_back(NewLine(key + QLatin1Char('=') + encoded));
        IndexAppendedLine();
        DropDeadText();
        return true;
    }
    if (const qsizetype entry = FindEntry(header, key); entry >= 0) {
        TLine &l = FLines[static_cast<size_t>(entry)];
        if (UnquoteView(ValueOf(l)) == Value) {
            return false; // reads as the value already: leave the line as it is
        }
        // The key keeps its name, so the index stays true.
        const QString text = NameOf(l).toString() + QLatin1Char('=') + encoded;
        FLiveText -= l.Length;
        l = NewLine(text);
        DropDeadText();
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
    FLines.insert(FLines.begin() + lastEntry + 1, NewLine(key + QLatin1Char('=') + encoded));
    if (at + 1 == FLines.size() && header == FLastHeader) {
        IndexAppendedLine(); // added at the end of the last section: no line moved
    } else {
        FIndexed = false;
    }
    DropDeadText();
    return true;
}

QStringList TIniDocument::Sections() const
{
    if (!FIndexed) {
        BuildIndex();
    }
    QStringList out;
    out.reserve(FSectionCount);
    for (const TLine &l : FLines) {
        // A name is listed at its first header, the one the index holds.
        if (l.Kind == TKind::Section && l.FirstOfName) {
            out << NameOf(l).toString();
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
        if (l.Kind == TKind::Entry && FindEntry(header, NameOf(l)) == i) {
            out << NameOf(l).toString();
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
    const QStringView name = Trimmed(Section);
    bool inErased = false;
    std::erase_if(FLines, [&](const TLine &l) {
        if (l.Kind == TKind::Section) {
            inErased = SameName(NameOf(l), name);
        }
        FLiveText -= inErased ? l.Length : 0;
        return inErased;
    });
    FIndexed = false;
    DropDeadText();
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
    const QStringView key = Trimmed(Key);
    const auto first = FLines.begin() + header + 1;
    const auto last = FLines.begin() + SectionEnd(header);
    FLines.erase(std::remove_if(first,
                                last,
                                [&](const TLine &l) {
                                    const bool drop
                                        = l.Kind == TKind::Entry && SameName(NameOf(l), key);
                                    FLiveText -= drop ? l.Length : 0;
                                    return drop;
                                }),
                 last);
    FIndexed = false;
    DropDeadText();
    return true;
}
