// Builds the navigation bar's built-in skins from their descriptions and pictures
// (resources/navbar_skins) and writes their streams as a C++ source file holding the table
// NavBarSkinResources() reads.
//
//     nav_bar_skin_writer <output.cpp> <description.skin.ini>...
//
// A description names the skin, the resource it is found under, the shared element file, the
// folder of its pictures and the palette the element file's $Names stand for. Any fault in a
// description (an unknown key, a bad number, a missing picture) stops the build with its file
// and line, so a broken skin never reaches the program.

#include "platform/fw/streams.h"
#include "ui/common/gdiplus/gdiplus_classes.h"
#include "ui/navbar/skins/skin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <cstdio>
#include <stdexcept>

namespace {

// One "Key=Value" line. Where holds "file:line", so a fault found long after parsing can still
// name the line that caused it.
struct TEntry
{
    QString Key;
    QString Value;
    QString Where;
};

// Entries keep file order and repeated keys are not merged; which of them counts is up to the code
// that looks them up.
struct TSection
{
    QString Name;
    std::vector<TEntry> Entries;
};

// Ends the whole run: main catches the exception, prints its text and returns 1. Because it never
// returns, functions such as Value can end with it and need no return statement after it.
[[noreturn]] void Fail(const QString &AWhere, const QString &AWhat)
{
    throw std::runtime_error((AWhere + QStringLiteral(": ") + AWhat).toStdString());
}

/// Sections and their "Key=Value" lines in file order; ";" starts a comment line.
std::vector<TSection> ReadSections(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(AFileName, QStringLiteral("cannot be read"));
    }
    std::vector<TSection> sections;
    Integer lineNumber = 0;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        // Trimming also removes the carriage return that splitting at "\n" leaves on files with
        // Windows line ends.
        const QString line = QString::fromUtf8(raw).trimmed();
        const QString where = AFileName + QLatin1Char(':') + QString::number(lineNumber);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Position -1 means there is no "=" and 0 means the key is empty. An entry ahead of the
        // first section is refused too, since back() below needs a section to exist.
        if (equals <= 0 || sections.empty()) {
            Fail(where, QStringLiteral("expected [Section] or Key=Value"));
        }
        // The line is cut at its first "=", so a value may itself contain that sign.
        sections.back().Entries.push_back(
            {line.left(equals).trimmed(), line.mid(equals + 1).trimmed(), where});
    }
    return sections;
}

// The first section of that name wins. The pointer leads into ASections and holds only while that
// vector lives and is not changed.
const TSection *FindSection(const std::vector<TSection> &ASections, const QString &AName)
{
    for (const TSection &section : ASections) {
        if (section.Name == AName) {
            return &section;
        }
    }
    return nullptr;
}

// For required keys: the first match is returned, even if its value is empty, and a missing key
// stops the run. Optional keys have to be searched for in another way, as the constructor does for
// Omit.
QString Value(const TSection &ASection, const QString &AKey, const QString &AWhere)
{
    for (const TEntry &entry : ASection.Entries) {
        if (entry.Key == AKey) {
            return entry.Value;
        }
    }
    Fail(AWhere, QStringLiteral("[%1] lacks %2").arg(ASection.Name, AKey));
}

// The constructor reads both files and resolves the paths; Build then turns the stored sections
// into a skin. Palette names and values are checked only in Build, so a bad element value shows up
// there and not while loading.
class TDescription
{
public:
    explicit TDescription(const QString &AFileName);

    const QString &ResourceName() const { return FResource; }
    /// The skin the description and its element file describe.
    std::unique_ptr<TqxSkin> Build() const;

private:
    QString Expand(const TEntry &AEntry) const;
    Integer Number(const QString &AText, const TEntry &AEntry) const;
    TColor Colour(const TEntry &AEntry) const;
    std::vector<Integer> Numbers(const TEntry &AEntry, std::size_t ACount) const;
    TRect Rect(const TEntry &AEntry) const;
    void SetElementValue(TqxSkinElement *AElement, const TEntry &AEntry) const;
    bool SetImageValue(TqxSkinImage *AImage, const QString &AKey, const TEntry &AEntry) const;

    QString FResource;
    QString FSkinName;
    QDir FPictures;
    // Keyed by the name without its "$".
    QHash<QString, QString> FPalette;
    // Whole section names, "Group/Element", that Build leaves out, which lets skins share an
    // element file without having every element in it.
    QStringList FOmit;
    std::vector<TSection> FElements;
};

TDescription::TDescription(const QString &AFileName)
{
    const std::vector<TSection> sections = ReadSections(AFileName);
    const TSection *skin = FindSection(sections, QStringLiteral("Skin"));
    if (skin == nullptr) {
        Fail(AFileName, QStringLiteral("lacks [Skin]"));
    }
    FSkinName = Value(*skin, QStringLiteral("Name"), AFileName);
    FResource = Value(*skin, QStringLiteral("Resource"), AFileName);
    // The picture folder and the element file are found relative to the description's own folder,
    // so the result does not depend on the directory the tool is started in.
    const QDir folder = QFileInfo(AFileName).absoluteDir();
    FPictures = QDir(folder.filePath(Value(*skin, QStringLiteral("Pictures"), AFileName)));
    // Omit is optional, so it is searched for here instead of through Value, which would fail
    // without it. If the key is repeated, the last one counts.
    for (const TEntry &entry : skin->Entries) {
        if (entry.Key == QLatin1String("Omit")) {
            FOmit = entry.Value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        }
    }
    // A description may do without a palette as long as no value that gets expanded uses a "$"
    // name. A name given twice keeps its later value.
    if (const TSection *palette = FindSection(sections, QStringLiteral("Palette"))) {
        for (const TEntry &entry : palette->Entries) {
            FPalette.insert(entry.Key, entry.Value);
        }
    }
    FElements = ReadSections(folder.filePath(Value(*skin, QStringLiteral("Elements"), AFileName)));
}

// Replaces each comma-separated part that starts with "$" by its palette value: with Line=#112233
// in the palette, "$Line, 2" becomes "#112233,2". A palette value may hold commas itself and then
// supplies several parts, because callers split the joined text again.
QString TDescription::Expand(const TEntry &AEntry) const
{
    QStringList parts = AEntry.Value.split(QLatin1Char(','));
    for (QString &part : parts) {
        part = part.trimmed();
        if (part.startsWith(QLatin1Char('$'))) {
            const QString name = part.mid(1);
            // Checked on its own because value() would return an empty string for an unknown name
            // and hide the mistake.
            if (!FPalette.contains(name)) {
                Fail(AEntry.Where, QStringLiteral("the palette has no %1").arg(name));
            }
            part = FPalette.value(name);
        }
    }
    return parts.join(QLatin1Char(','));
}

// The whole text must be a decimal number within the range of Integer: " 12 " gives 12, while
// "12px" and an empty text fail. It does not expand "$" names; callers that allow them pass
// expanded text.
Integer TDescription::Number(const QString &AText, const TEntry &AEntry) const
{
    bool ok = false;
    const Integer value = AText.trimmed().toInt(&ok);
    if (!ok) {
        Fail(AEntry.Where, QStringLiteral("\"%1\" is not a number").arg(AText));
    }
    return value;
}

// Takes the first comma-separated item of the expanded value and swaps its outer bytes: "#112233"
// is read as 0x112233 and returned as 0x332211.
TColor TDescription::Colour(const TEntry &AEntry) const
{
    const QString text = Expand(AEntry).section(QLatin1Char(','), 0, 0);
    bool ok = text.size() == 7 && text.startsWith(QLatin1Char('#'));
    const uint rgb = text.mid(1).toUInt(&ok, 16);
    if (!ok) {
        Fail(AEntry.Where, QStringLiteral("\"%1\" is not a colour (#RRGGBB)").arg(text));
    }
    // Colours are stored with red in the low byte.
    return TColor(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// The count must match exactly, so callers can index the result without checking it again.
std::vector<Integer> TDescription::Numbers(const TEntry &AEntry, std::size_t ACount) const
{
    const QStringList parts = Expand(AEntry).split(QLatin1Char(','));
    if (std::size_t(parts.size()) != ACount) {
        Fail(AEntry.Where, QStringLiteral("expected %1 numbers").arg(ACount));
    }
    std::vector<Integer> values;
    for (const QString &part : parts) {
        values.push_back(Number(part, AEntry));
    }
    return values;
}

TRect TDescription::Rect(const TEntry &AEntry) const
{
    const std::vector<Integer> v = Numbers(AEntry, 4);
    return TRect{v[0], v[1], v[2], v[3]};
}

// AKey is the entry's key without its "Image" or "Glyph" prefix, so both pictures of an element
// share this code. False means only that the key is unknown; a known key with a bad value throws
// and reports its own reason.
bool TDescription::SetImageValue(TqxSkinImage *AImage,
                                 const QString &AKey,
                                 const TEntry &AEntry) const
{
    // A name's position is cast straight to TqxSkinElementState, so this list must keep the order
    // of that enumeration.
    static const QStringList states = {QStringLiteral("Normal"),
                                       QStringLiteral("Hot"),
                                       QStringLiteral("Pressed"),
                                       QStringLiteral("Disabled"),
                                       QStringLiteral("Active"),
                                       QStringLiteral("Focused"),
                                       QStringLiteral("DroppedDown"),
                                       QStringLiteral("Checked"),
                                       QStringLiteral("HotCheck"),
                                       QStringLiteral("ActiveDisabled"),
                                       QStringLiteral("CheckPressed")};
    // Serves two enumerations by position: a gradient may use all four names, a layout only the
    // first two.
    static const QStringList modes = {QStringLiteral("Horizontal"),
                                      QStringLiteral("Vertical"),
                                      QStringLiteral("ForwardDiagonal"),
                                      QStringLiteral("BackwardDiagonal")};
    static const QStringList stretches
        = {QStringLiteral("Stretch"), QStringLiteral("Tile"), QStringLiteral("NoResize")};
    // The bare key "Image" or "Glyph" names the picture file itself.
    if (AKey.isEmpty()) {
        const QString path = FPictures.filePath(AEntry.Value);
        if (!QFileInfo::exists(path)) {
            Fail(AEntry.Where, QStringLiteral("no picture %1").arg(path));
        }
        TqxPNGImage picture;
        picture.LoadFromFile(path);
        if (picture.Empty()) {
            Fail(AEntry.Where, QStringLiteral("%1 is not a PNG picture").arg(path));
        }
        AImage->SetTexture(&picture);
        AImage->SetImageName(AEntry.Value);
    } else if (AKey == QLatin1String("States")) {
        TqxSkinElementStates set = 0;
        for (const QString &name : AEntry.Value.split(QLatin1Char(','))) {
            // Blanks around a name are allowed. Each name adds its bit to the set, so their order
            // does not matter and a repeated name changes nothing.
            const qsizetype index = states.indexOf(name.trimmed());
            if (index < 0) {
                Fail(AEntry.Where, QStringLiteral("no state %1").arg(name));
            }
            set |= SkinStateBit(TqxSkinElementState(index));
        }
        AImage->SetStates(set);
    } else if (AKey == QLatin1String("Layout")) {
        const qsizetype index = modes.indexOf(AEntry.Value);
        // Rejects the two diagonals, at 2 and 3, as well as -1 for a name that is not in the list.
        if (index != 0 && index != 1) {
            Fail(AEntry.Where, QStringLiteral("a layout is Horizontal or Vertical"));
        }
        AImage->SetImageLayout(TqxSkinImageLayout(index));
    } else if (AKey == QLatin1String("Margins")) {
        AImage->SetMargins(Rect(AEntry));
    } else if (AKey == QLatin1String("Stretch")) {
        const qsizetype index = stretches.indexOf(AEntry.Value);
        if (index < 0) {
            Fail(AEntry.Where, QStringLiteral("no stretch mode %1").arg(AEntry.Value));
        }
        AImage->SetStretch(TqxSkinStretchMode(index));
    } else if (AKey == QLatin1String("Gradient")) {
        // Expanded before it is split, so a single palette name can stand for a whole
        // "Mode,#begin,#end" value.
        const QStringList parts = Expand(AEntry).split(QLatin1Char(','));
        const qsizetype mode = modes.indexOf(parts.value(0));
        if (parts.size() != 3 || mode < 0) {
            Fail(AEntry.Where, QStringLiteral("a gradient is Mode,#begin,#end"));
        }
        AImage->SetGradient(TqxSkinGradientMode(mode));
        // Colour takes an entry, so each part is wrapped in a temporary one that keeps the
        // original Where for its error message.
        AImage->SetGradientBeginColor(Colour({AEntry.Key, parts[1], AEntry.Where}));
        AImage->SetGradientEndColor(Colour({AEntry.Key, parts[2], AEntry.Where}));
    } else {
        return false;
    }
    return true;
}

// Applies one line of the element file. Alpha, ImageCount and the Integer keys parse their values
// as written, without palette names; the colours, rectangles, sizes, borders and gradients expand
// them first.
void TDescription::SetElementValue(TqxSkinElement *AElement, const TEntry &AEntry) const
{
    const QString &key = AEntry.Key;
    // Shared by the four border keys. "#112233,2" sets the colour 0x332211 and a width of 2, and
    // one palette name may supply both parts.
    const auto border = [this, &AEntry](TqxSkinBorder *ABorder) {
        const QStringList parts = Expand(AEntry).split(QLatin1Char(','));
        if (parts.size() != 2) {
            Fail(AEntry.Where, QStringLiteral("a border is #colour,width"));
        }
        ABorder->SetColor(Colour({AEntry.Key, parts[0], AEntry.Where}));
        ABorder->SetThin(Number(parts[1], AEntry));
    };
    if (key == QLatin1String("Color")) {
        AElement->SetColor(Colour(AEntry));
    } else if (key == QLatin1String("TextColor")) {
        AElement->SetTextColor(Colour(AEntry));
    } else if (key == QLatin1String("Alpha")) {
        // Clamped before the cast, which would otherwise wrap: 300 becomes 255 here, where a bare
        // cast to Byte would give 44.
        AElement->SetAlpha(Byte(std::clamp(Number(AEntry.Value, AEntry), 0, 255)));
    } else if (key == QLatin1String("ContentOffset")) {
        AElement->SetContentOffset(Rect(AEntry));
    } else if (key == QLatin1String("MinSize")) {
        const std::vector<Integer> v = Numbers(AEntry, 2);
        AElement->SetMinSize(TSize{v[0], v[1]});
    } else if (key == QLatin1String("ImageCount")) {
        // Has to be tested before the "Image" prefix below, where the rest of the key would be
        // "Count", which SetImageValue does not know.
        AElement->SetImageCount(Number(AEntry.Value, AEntry));
    } else if (key == QLatin1String("BorderLeft")) {
        border(AElement->Borders()->Left());
    } else if (key == QLatin1String("BorderTop")) {
        border(AElement->Borders()->Top());
    } else if (key == QLatin1String("BorderRight")) {
        border(AElement->Borders()->Right());
    } else if (key == QLatin1String("BorderBottom")) {
        border(AElement->Borders()->Bottom());
    } else if (key.startsWith(QLatin1String("Integer."))) {
        // Dropping the 8 characters of "Integer." leaves the property name, so "Integer.Indent=4"
        // adds a property "Indent" with the value 4.
        AElement->AddProperty<TqxSkinIntegerProperty>(key.mid(8))
            ->SetValue(Number(AEntry.Value, AEntry));
    } else if (key.startsWith(QLatin1String("Image"))
               && SetImageValue(AElement->Image(), key.mid(5), AEntry)) {
    } else if (key.startsWith(QLatin1String("Glyph"))
               && SetImageValue(AElement->Glyph(), key.mid(5), AEntry)) {
    } else {
        // Also reached for keys such as "ImageFoo": SetImageValue is called inside the conditions
        // above, so its false result lets the chain run on to here.
        Fail(AEntry.Where, QStringLiteral("unknown key %1").arg(key));
    }
}

// Makes a new skin on each call and hands it to the caller. Sections are taken in file order, and
// the entries of each are applied in file order too.
std::unique_ptr<TqxSkin> TDescription::Build() const
{
    auto skin = std::make_unique<TqxSkin>(FSkinName);
    for (const TSection &section : FElements) {
        // Skipped before the entries are looked at, so an omitted element may use palette names
        // this skin does not define.
        if (FOmit.contains(section.Name)) {
            continue;
        }
        const QStringList names = section.Name.split(QLatin1Char('/'));
        if (names.size() != 2 || names[0].isEmpty() || names[1].isEmpty()) {
            // A section does not record its own line, so the fault is placed at its first entry,
            // or at the section name if it has none.
            Fail(section.Entries.empty() ? section.Name : section.Entries.front().Where,
                 QStringLiteral("a section is [Group/Element]"));
        }
        // An existing group is reused, so the elements of one group may be spread over the file.
        TqxSkinControlGroup *group = skin->GetGroupByName(names[0]);
        if (group == nullptr) {
            group = skin->AddGroup(names[0]);
        }
        TqxSkinElement *element = group->AddElement(names[1]);
        for (const TEntry &entry : section.Entries) {
            SetElementValue(element, entry);
        }
    }
    return skin;
}

// Writes one byte array per skin, Skin0, Skin1 and so on, followed by a table that pairs each
// resource name with its array and size. ASkins must not be empty, since the generated table would
// then have no rows to take its length from; main ensures this by requiring a description.
QByteArray SourceText(const std::vector<std::pair<QString, QByteArray>> &ASkins)
{
    QByteArray text
        = "// Made by nav_bar_skin_writer from resources/navbar_skins at build time.\n\n"
          "#include \"ui/navbar/skins/nav_bar_skin_resources.h\"\n\n"
          "namespace {\n";
    for (std::size_t s = 0; s < ASkins.size(); ++s) {
        const QByteArray &data = ASkins[s].second;
        text += "\nconst unsigned char Skin" + QByteArray::number(qulonglong(s)) + "[] = {";
        for (qsizetype i = 0; i < data.size(); ++i) {
            text += i % 16 == 0 ? "\n    " : " ";
            // The cast matters because char may be signed: a byte of 255 would then be printed as
            // -1, which does not fit an unsigned char initializer.
            text += QByteArray::number(Byte(data[i])) + ',';
        }
        text += "\n};\n";
    }
    text += "\nconst TqxNavBarSkinResource Resources[] = {\n";
    for (std::size_t s = 0; s < ASkins.size(); ++s) {
        const QByteArray index = QByteArray::number(qulonglong(s));
        // The size is left to sizeof in the generated code, so it cannot drift from the array it
        // describes.
        text += "    {\"" + ASkins[s].first.toLatin1() + "\", Skin" + index
                + ", Integer(sizeof(Skin" + index + "))},\n";
    }
    text += "};\n\n} // namespace\n\n"
            "const TqxNavBarSkinResource *NavBarSkinResources(Integer &ACount)\n{\n"
            "    ACount = Integer(sizeof(Resources) / sizeof(Resources[0]));\n"
            "    return Resources;\n}\n";
    return text;
}

} // namespace

// Returns 0 on success, 1 when a description or the output fails and 2 for wrong usage, so a build
// can stop on anything but 0.
int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: nav_bar_skin_writer <output.cpp> <description>...\n");
        return 2;
    }
    try {
        // All skins are built and held in memory before the output is opened, so a fault in the
        // last description leaves an earlier output file as it was. The table follows the order of
        // the arguments.
        std::vector<std::pair<QString, QByteArray>> skins;
        for (int i = 2; i < argc; ++i) {
            const TDescription description(QString::fromLocal8Bit(argv[i]));
            TMemoryStream stream;
            description.Build()->SaveToStream(&stream);
            skins.emplace_back(description.ResourceName(), stream.Bytes());
        }
        QSaveFile file(QString::fromLocal8Bit(argv[1]));
        // QSaveFile writes to a temporary file and replaces the target only in commit, so the
        // steps must run in this order and a failed write never leaves a half-written source file
        // behind.
        if (!file.open(QIODevice::WriteOnly) || file.write(SourceText(skins)) < 0
            || !file.commit()) {
            std::fprintf(stderr, "nav_bar_skin_writer: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "nav_bar_skin_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
