#pragma once

// The local category index "Cat.idx" and the parser that turns the lines of an xmcd database
// entry into the disc record.

#include "cd/cddb/cddb_protocol.h"
#include "cd/cddb/disc_record.h"

#include <QByteArray>
#include <QString>

#include <array>

/// What ParseEntry returns for an incomplete or corrupt entry.
constexpr Integer EntryIncomplete = -4;

/// Most bytes kept of one category name.
constexpr int MaxCategoryLength = 40;

/// One classified entry line: its kind, its track index where it has one, and its value.
struct TEntryParseRecord
{
    Byte Kind = 0;
    Integer Index = 0;
    QByteArray Text;
};

class TLocalCDDB
{
public:
    /// Takes the current folder as its path and reads the category index from there.
    TLocalCDDB();

    /// Stores the folder (with a trailing delimiter) and reads "Cat.idx" from it; when that
    /// fails for a folder other than the current one, the failure goes to "index.log" there.
    void SetPath(const QString &folder);
    /// True when "Cat.idx" could be opened.
    bool LoadCategoryIndex();

    /// Fills the disc record from the entry's lines (up to the first empty one). Returns 0 for
    /// a complete entry, EntryIncomplete otherwise; what was applied before a failure stays.
    Integer ParseEntry(TCDInfo &discInfo, const TEntryArray &entryLines) const;

    const std::array<QByteArray, 26> &Categories() const { return FCategories; }
    bool CategoriesLoaded() const { return FCategoriesLoaded; }
    const QString &Path() const { return FPath; }

private:
    std::array<QByteArray, 26> FCategories;
    bool FCategoriesLoaded = false;
    QString FPath;
};

/// Decodes the escapes of an xmcd value in one pass: backslash-n gives CR LF, backslash-t a TAB
/// and a backslash pair one backslash; any other backslash stays as it is.
QByteArray UnescapeXmcd(const QByteArray &value);

/// Appends the text to the log file (created when missing); failures show an error box.
void AppendToLog(const QString &logPath, const QString &text);
