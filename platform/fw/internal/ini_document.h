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
// Finding a section or a key goes through an index of the first section of each name and the
// first entry of each key in it, built on the first look-up after a change that moves lines, so
// that reading a whole file costs time in proportion to its size, however many sections it holds.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TIniDocument
{
public:
    void Clear()
    {
        FLines.clear();
        FIndexed = false;
    }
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
    enum class TKind { Other, Section, Entry };
    struct TLine
    {
        QString Text;
        TKind Kind = TKind::Other;
        QString Name;  // the section name, or the entry's key
        QString Value; // the entry's raw value (after "=")
    };
    static TLine ParseLine(const QString &Text);
    /// Index of the first section's header, or -1.
    qsizetype FindSection(const QString &Section) const;
    /// One past the section's last line.
    qsizetype SectionEnd(qsizetype Header) const;
    /// Index of the first entry of Key in the section starting at Header, or -1.
    qsizetype FindEntry(qsizetype Header, const QString &Key) const;
    void BuildIndex() const;
    /// Adds the line just appended at the end to a built index.
    void IndexAppendedLine() const;

    std::vector<TLine> FLines;
    // The index: the first header of each section name and, under each header, the first entry
    // of each key, by their folded names. Rebuilt when FIndexed is false.
    mutable QHash<QString, qsizetype> FSectionIndex;
    mutable QHash<std::pair<qsizetype, QString>, qsizetype> FEntryIndex;
    mutable qsizetype FLastHeader = -1;
    mutable bool FIndexed = false;
};
