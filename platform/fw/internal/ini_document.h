#pragma once

// The text of an INI file as the profile service reads and writes it.
//
// The document is the file's lines. A line "[name]" starts a section; "key=value" inside a
// section is an entry; every other line (comments starting with ";", blank lines, text without
// "=", entries before the first section) is kept as it is and otherwise ignored. Section and
// key names are trimmed and match without regard to case. Values are trimmed of blanks and one
// pair of matching quotes ('' or "") around them is removed. When a section name appears more
// than once, the first section is the one read and written (erasing removes them all); within
// a section the first entry of a key wins.
//
// Writing changes the entry's line in place, adds a new key after the last entry of its
// section, and adds a new section at the end, so the file keeps its order and unknown lines.
// A value that reading would change (blanks around it, or quotes around it) is written inside
// double quotes, so that it reads back as written.
//
// Reading a whole file costs time in proportion to its size, however many sections it holds,
// and stays close to the same time per line for a file of a thousand lines and one of a million:
// - The lines are places in one text (the file as read, with the lines written since after
//   it), not a string each: a large file is a few allocations, not several per line.
// - Sections are found through a table of the first header of each name, built on the first
//   look-up after a change that moves lines. Its slots hold line numbers only, and the names are
//   compared and hashed without regard to case where they lie, so no look-up allocates. Each
//   slot keeps half its name's hash, so a look-up reads only the line of the name it wants.
// - A reader asking for several keys of a section, then for the next section, finds both where
//   the last look-up left off, without the table: its slots lie far apart in a large file.
// - A key is found by reading its section's lines from the header on, which lie together; only
//   a section of many lines has its keys in a table of their own.

#include "platform/win/types.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

class TIniDocument
{
public:
    void Clear();
    /// Splits the text at CR LF, LF or CR.
    void SetText(const QString &Text);
    void SetLines(const QStringList &Lines);
    QStringList Lines() const;
    /// The file's bytes: UTF-8, every line followed by CR LF.
    QByteArray ToBytes() const;

    std::optional<QString> Read(const QString &Section, const QString &Key) const;
    /// Raises EIniFileException for a name or value the file cannot hold (see CheckEntry).
    /// Returns whether the document changed.
    bool Write(const QString &Section, const QString &Key, const QString &Value);
    /// Section names in file order, each once.
    QStringList Sections() const;
    /// Key names of the section in file order, each once.
    QStringList Keys(const QString &Section) const;
    bool EraseSection(const QString &Section);
    bool DeleteKey(const QString &Section, const QString &Key);

    /// Checks that a section, key and value can be written: names not empty after trimming, no
    /// line breaks anywhere, no "]" in a section name, no "=" in a key, and a key that does not
    /// begin with "[" or ";".
    static void CheckEntry(const QString &Section, const QString &Key, const QString &Value);
    /// A raw value as read: trimmed, one pair of matching quotes removed.
    static QString Unquote(const QString &Raw);

private:
    enum class TKind : std::uint8_t { Other, Section, Entry };
    /// A line: its place in FText and, within it, the places of its name and value.
    struct TLine
    {
        qsizetype Start = 0;
        Integer Length = 0;
        Integer NameStart = 0; // the section name, or the entry's key (from Start)
        Integer NameLength = 0;
        Integer ValueStart = 0; // the entry's raw value, after "=" (from Start)
        Integer ValueLength = 0;
        TKind Kind = TKind::Other;
        // Kept by the index: a header that is the first of its name, and one whose entries are in
        // FEntrySlots.
        mutable bool FirstOfName = false;
        mutable bool KeysIndexed = false;
    };
    /// A slot of the section table: a first header, and the high half of its name's hash, which
    /// tells most other names apart without reading the header's line.
    struct TSectionSlot
    {
        std::uint32_t Line = 0; // the header's line + 1; 0 for an empty slot
        std::uint32_t Tag = 0;
    };
    /// A slot of the key table: an entry of an indexed section, by its header.
    struct TEntrySlot
    {
        std::uint32_t Header = 0; // the header's line + 1; 0 for an empty slot
        std::uint32_t Line = 0;
    };

    QStringView TextOf(const TLine &Line) const;
    QStringView NameOf(const TLine &Line) const;
    QStringView ValueOf(const TLine &Line) const;
    /// Parses the line FText[Start, Start + Length).
    TLine ParseLine(qsizetype Start, qsizetype Length) const;
    /// Adds Text at the end of FText, to be parsed as one line.
    TLine NewLine(const QString &Text);
    /// Splits FText from From to its end into lines, at CR LF, LF or CR.
    void SplitLines(qsizetype From);
    /// Drops the text of lines changed or removed once it outweighs the lines themselves.
    void DropDeadText();

    /// Index of the first section's header, or -1.
    qsizetype FindSection(QStringView Section) const;
    /// One past the section's last line.
    qsizetype SectionEnd(qsizetype Header) const;
    /// Index of the first entry of Key in the section starting at Header, or -1.
    qsizetype FindEntry(qsizetype Header, QStringView Key) const;
    void BuildIndex() const;
    /// Adds the line just appended at the end to a built index.
    void IndexAppendedLine() const;
    /// Adds a header to the section table, unless a section of its name is there already.
    void IndexHeader(qsizetype Header) const;
    /// Puts the keys of the section from Header to End in the key table.
    void IndexKeys(qsizetype Header, qsizetype End) const;
    void IndexKey(qsizetype Header, qsizetype Entry) const;

    QString FText;
    std::vector<TLine> FLines;
    qsizetype FLiveText = 0; // characters of FText that lines use

    // The index; rebuilt when FIndexed is false.
    mutable std::vector<TSectionSlot> FSectionSlots;
    mutable qsizetype FSectionCount = 0;
    mutable std::vector<TEntrySlot> FEntrySlots;
    mutable qsizetype FEntryCount = 0;
    mutable qsizetype FLastHeader = -1; // the last header, and the lines of its section so far
    mutable qsizetype FLastHeaderLines = 0;
    mutable qsizetype FLastFound = -1; // the header the last look-up found
    mutable bool FIndexed = false;
};
