#pragma once

// INI files with the profile service's rules.
//
// Sections and keys match without regard to case; values are trimmed of blanks and one pair of
// matching quotes around them is removed; sections and keys are listed in file order; of
// duplicate sections the first is read; a missing file reads as empty and is created by the
// first write; writing keeps the file's order and the lines it does not understand (see
// internal/ini_document.h). Files are read as UTF-8 (Latin-1 when not valid UTF-8) and written
// as UTF-8 with CR LF, through a temporary file in the same folder and a rename, so a failed
// write leaves the old file as it was and raises EIniFileException naming the file and the
// reason.
//
// Typed values are text: integers in decimal (read also as "$1F" or "0x1F"; text that is not an
// integer reads as the default), Booleans as "1" and "0" (read as integers: 0 is false, any
// other integer true), floating-point numbers with "." and dates as "yyyy-mm-dd", times as
// "hh:nn:ss", binary data as two upper-case hexadecimal digits per byte.
//
// TIniFile reads the file at every call and writes it at every change; TMemIniFile reads it
// once and writes it on UpdateFile.

#include "platform/fw/internal/ini_document.h"
#include "platform/fw/object.h"
#include "platform/fw/sys_utils.h"

class TStream;
class TStrings;

class TCustomIniFile : public TObject
{
    FW_CLASS(TCustomIniFile, TObject)

public:
    explicit TCustomIniFile(const QString &FileName)
        : FFileName(FileName)
    {}

    const QString &FileName() const { return FFileName; }

    virtual QString ReadString(const QString &Section, const QString &Ident, const QString &Default)
        = 0;
    virtual void WriteString(const QString &Section, const QString &Ident, const QString &Value)
        = 0;
    virtual Integer ReadInteger(const QString &Section, const QString &Ident, Integer Default);
    virtual void WriteInteger(const QString &Section, const QString &Ident, Integer Value);
    virtual bool ReadBool(const QString &Section, const QString &Ident, bool Default);
    virtual void WriteBool(const QString &Section, const QString &Ident, bool Value);
    virtual double ReadFloat(const QString &Section, const QString &Ident, double Default);
    virtual void WriteFloat(const QString &Section, const QString &Ident, double Value);
    virtual TDateTime ReadDate(const QString &Section, const QString &Ident, TDateTime Default);
    virtual void WriteDate(const QString &Section, const QString &Ident, TDateTime Value);
    virtual TDateTime ReadTime(const QString &Section, const QString &Ident, TDateTime Default);
    virtual void WriteTime(const QString &Section, const QString &Ident, TDateTime Value);
    virtual TDateTime ReadDateTime(const QString &Section, const QString &Ident, TDateTime Default);
    virtual void WriteDateTime(const QString &Section, const QString &Ident, TDateTime Value);
    /// Writes the value's bytes into Value at its position (which is then restored); the number
    /// of bytes, 0 when the value is missing or not binary data.
    virtual Integer ReadBinaryStream(const QString &Section, const QString &Name, TStream *Value);
    /// Writes the bytes of Value from its position to its end.
    virtual void WriteBinaryStream(const QString &Section, const QString &Name, TStream *Value);

    /// Replaces the list's content by the section's keys.
    virtual void ReadSection(const QString &Section, TStrings *Strings) = 0;
    virtual void ReadSections(TStrings *Strings) = 0;
    /// Replaces the list's content by "key=value" lines.
    virtual void ReadSectionValues(const QString &Section, TStrings *Strings);
    virtual void EraseSection(const QString &Section) = 0;
    virtual void DeleteKey(const QString &Section, const QString &Ident) = 0;
    virtual void UpdateFile() = 0;
    /// Whether the section holds at least one key.
    virtual bool SectionExists(const QString &Section);
    virtual bool ValueExists(const QString &Section, const QString &Ident);

protected:
    QString FFileName;
};

/// Reads at every call and writes through at every change.
class TIniFile : public TCustomIniFile
{
    FW_CLASS(TIniFile, TCustomIniFile)

public:
    explicit TIniFile(const QString &FileName)
        : TCustomIniFile(FileName)
    {}

    QString
    ReadString(const QString &Section, const QString &Ident, const QString &Default) override;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override;
    void ReadSection(const QString &Section, TStrings *Strings) override;
    void ReadSections(TStrings *Strings) override;
    void EraseSection(const QString &Section) override;
    void DeleteKey(const QString &Section, const QString &Ident) override;
    /// Writes are immediate; nothing is pending.
    void UpdateFile() override {}

private:
    /// The file as it is now; a file that cannot be read reads as empty.
    TIniDocument Load() const;
    /// Loads, applies Change, and saves when it changed something or the file is missing.
    template<class F>
    void Modify(F Change);
};

/// Reads the file once and keeps it in memory; UpdateFile writes it back.
class TMemIniFile : public TCustomIniFile
{
    FW_CLASS(TMemIniFile, TCustomIniFile)

public:
    /// An empty file name gives an in-memory image that UpdateFile never writes.
    explicit TMemIniFile(const QString &FileName);

    QString
    ReadString(const QString &Section, const QString &Ident, const QString &Default) override;
    void WriteString(const QString &Section, const QString &Ident, const QString &Value) override;
    void ReadSection(const QString &Section, TStrings *Strings) override;
    void ReadSections(TStrings *Strings) override;
    void EraseSection(const QString &Section) override;
    void DeleteKey(const QString &Section, const QString &Ident) override;
    /// Writes the whole image. A file that existed but could not be read when loaded is never
    /// overwritten (EIniFileException).
    void UpdateFile() override;

    /// Why the file existed but could not be read when loaded (then the image is empty); empty
    /// when it was read or did not exist.
    const QString &LoadError() const { return FLoadError; }
    void Clear() { FDocument.Clear(); }
    /// The image's lines.
    void GetStrings(TStrings *List) const;
    /// Replaces the image by these lines.
    void SetStrings(TStrings *List);
    /// Changes the file name; with Reload, the image is read from the new file.
    void Rename(const QString &FileName, bool Reload);

private:
    void LoadValues();

    TIniDocument FDocument;
    QString FLoadError; // why an existing file could not be read, if so
};
