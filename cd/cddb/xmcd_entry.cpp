// The xmcd entry parser of TLocalCDDB.

#include "cd/cddb/local_cddb.h"
#include "cd/cddb/reply_lines.h"

#include <limits>
#include <vector>

namespace {

enum : Byte {
    ekFrameOffset = 1,
    ekDiscLength = 2,
    ekRevision = 3,
    ekDiscId = 4,
    ekDiscTitle = 5,
    ekYear = 6,
    ekGenre = 7,
    ekTrackTitle = 8,
    ekExtD = 9,
    ekExtT = 10,
    ekPlayOrder = 11,
};

enum : Word {
    efXmcd = 0x01,
    efFrameOffsets = 0x02,
    efDiscLength = 0x04,
    efRevision = 0x08,
    efDiscId = 0x10,
    efDiscTitle = 0x20,
    efTrackTitle = 0x40,
    efExtD = 0x80,
    efExtT = 0x100,
    efPlayOrder = 0x200,
    efComplete = 0x3FF,
};

/// Index that marks a TTITLE or EXTT number that did not convert; applying it fails the parse.
constexpr Integer BadIndex = -1;

/// A frame offset or a length in seconds must give a minute that fits the position record.
constexpr qint64 MaxFrameOffset = 256 * 4500 - 1;
constexpr qint64 MaxDiscSeconds = 256 * 60 - 1;

Integer TrackIndex(const QByteArray &digits)
{
    qint64 index = 0;
    return ParseDecimal(digits, 0, CDMaxTracks - 1, index) ? Integer(index) : BadIndex;
}

/// Index and value of "<key>NN=value" or "<key>N=value"; no value when "=" is elsewhere.
TEntryParseRecord IndexedValue(Byte kind, const QByteArray &line, qsizetype keyLength)
{
    TEntryParseRecord record{kind, 0, {}};
    if (line.size() > keyLength + 2 && line.at(keyLength + 2) == '=') {
        record.Index = TrackIndex(line.mid(keyLength, 2));
        record.Text = line.mid(keyLength + 3);
    } else if (line.size() > keyLength + 1 && line.at(keyLength + 1) == '=') {
        record.Index = TrackIndex(line.mid(keyLength, 1));
        record.Text = line.mid(keyLength + 2);
    }
    return record;
}

struct TEntryClassifier
{
    Word Flags = 0;
    Integer OffsetCount = 0;
    std::vector<TEntryParseRecord> Records;

    void Add(TEntryParseRecord record)
    {
        if (record.Kind >= ekDiscId) {
            record.Text = UnescapeXmcd(record.Text);
        }
        if (Records.size() < size_t(CddbMaxEntryLines)) {
            Records.push_back(std::move(record));
        }
    }

    /// Classifies line `i`; returns the index of the next line to classify.
    int Classify(const TEntryArray &lines, int count, int i)
    {
        const QByteArray &line = lines[i];
        if (line.startsWith('#')) {
            if (line.mid(2, 20) == "Track frame offsets:") {
                Flags |= efFrameOffsets;
                return ReadOffsets(lines, count, i + 1);
            }
            if (line.mid(2, 12) == "Disc length:") {
                Flags |= efDiscLength;
                QByteArray seconds = line.mid(15);
                const qsizetype blank = seconds.indexOf(' ');
                Add({ekDiscLength, 0, blank >= 0 ? seconds.left(blank) : seconds});
            } else if (line.mid(2, 9) == "Revision:") {
                Flags |= efRevision;
                Add({ekRevision, 0, line.mid(12)});
            }
            return i + 1;
        }
        if (line.startsWith("DISCID=")) {
            Flags |= efDiscId;
            Add({ekDiscId, 0, line.mid(7)});
        } else if (line.startsWith("DTITLE=")) {
            Flags |= efDiscTitle;
            Add({ekDiscTitle, 0, line.mid(7)});
        } else if (line.startsWith("DYEAR=")) {
            Add({ekYear, 0, line.mid(6)});
        } else if (line.startsWith("DGENRE=")) {
            Add({ekGenre, 0, line.mid(7)});
        } else if (line.startsWith("TTITLE")) {
            Flags |= efTrackTitle;
            Add(IndexedValue(ekTrackTitle, line, 6));
        } else if (line.startsWith("EXTD=")) {
            Flags |= efExtD;
            Add({ekExtD, 0, line.mid(5)});
        } else if (line.startsWith("EXTT")) {
            Flags |= efExtT;
            Add(IndexedValue(ekExtT, line, 4));
        } else if (line.startsWith("PLAYORDER=")) {
            Flags |= efPlayOrder;
            Add({ekPlayOrder, 0, line.mid(10)});
        }
        return i + 1;
    }

    /// Offsets run until a "#" line (skipped), a "Disc length:" line (classified next) or the
    /// end. Only as many offsets as the track array holds are kept; later ones are skipped.
    int ReadOffsets(const TEntryArray &lines, int count, int i)
    {
        for (; i < count; ++i) {
            const QByteArray &line = lines[i];
            if (TrimLine(line) == "#") {
                return i + 1;
            }
            if (line.mid(2, 12) == "Disc length:") {
                return i;
            }
            if (OffsetCount < CDMaxTracks) {
                Add({ekFrameOffset, OffsetCount, TrimLine(line.mid(2))});
                ++OffsetCount;
            }
        }
        return i;
    }
};

/// Applies one record; false when its number does not convert or its index is bad.
bool Apply(const TEntryParseRecord &record, TCDInfo &info, bool &titleSplit)
{
    qint64 number = 0;
    switch (record.Kind) {
    case ekFrameOffset: {
        if (record.Text.isEmpty()) {
            return true;
        }
        if (!ParseDecimal(record.Text, 0, MaxFrameOffset, number)) {
            return false;
        }
        TCDTrackPos &pos = info.TOC.Tracks[record.Index];
        pos.Minute = Byte(number / 4500);
        pos.Second = Byte(number / 75 - pos.Minute * 60);
        pos.Frame = Byte(number - pos.Minute * 4500 - pos.Second * 75);
        pos.IsAudio = true;
        return true;
    }
    case ekDiscLength:
        if (!ParseDecimal(record.Text, 0, MaxDiscSeconds, number)) {
            return false;
        }
        info.TOC.LeadOut = {Byte(number / 60), Byte(number % 60), 0, false};
        return true;
    case ekRevision:
        if (!ParseDecimal(record.Text,
                          std::numeric_limits<Integer>::min(),
                          std::numeric_limits<Integer>::max(),
                          number)) {
            return false;
        }
        info.Revision = Integer(number);
        return true;
    case ekDiscId:
        info.DiscID += record.Text;
        return true;
    case ekDiscTitle: {
        const qsizetype slash = record.Text.indexOf(" / ");
        if (!titleSplit && slash >= 0) {
            info.Artist += record.Text.left(slash);
            info.Title = record.Text.mid(slash + 3);
            titleSplit = true;
        } else if (titleSplit) {
            info.Title += record.Text;
        } else {
            info.Artist += record.Text;
        }
        return true;
    }
    case ekYear:
        info.Year += record.Text;
        return true;
    case ekGenre:
        info.Genre += record.Text;
        return true;
    case ekTrackTitle:
    case ekExtT:
        if (record.Index == BadIndex) {
            return false;
        }
        (record.Kind == ekTrackTitle ? info.TrackTitles : info.ExtT)[record.Index] += record.Text;
        return true;
    case ekExtD:
        info.ExtD += record.Text;
        return true;
    default:
        return true;
    }
}

} // namespace

QByteArray UnescapeXmcd(const QByteArray &value)
{
    QByteArray result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c != '\\' || i + 1 >= value.size()) {
            result += c;
            continue;
        }
        const char next = value.at(i + 1);
        if (next == 'n') {
            result += "\r\n";
        } else if (next == 't') {
            result += '\t';
        } else if (next == '\\') {
            result += '\\';
        } else {
            result += c;
            continue;
        }
        ++i;
    }
    return result;
}

Integer TLocalCDDB::ParseEntry(TCDInfo &discInfo, const TEntryArray &entryLines) const
{
    const QByteArray category = discInfo.Category;
    discInfo = TCDInfo{};
    discInfo.Category = category;

    int count = 0;
    while (count < CddbMaxEntryLines && !entryLines[count].isEmpty()) {
        ++count;
    }
    TEntryClassifier classifier;
    for (int i = 0; i < count;) {
        i = classifier.Classify(entryLines, count, i);
    }
    discInfo.TOC.TrackCount = Byte(classifier.OffsetCount);
    for (const QByteArray &line : entryLines) {
        if (line.contains("# xmcd")) {
            classifier.Flags |= efXmcd;
            break;
        }
    }

    bool titleSplit = false;
    for (const TEntryParseRecord &record : classifier.Records) {
        if (!Apply(record, discInfo, titleSplit)) {
            return EntryIncomplete;
        }
    }
    return classifier.Flags == efComplete ? 0 : EntryIncomplete;
}
