/*
 * Writes a navigation bar's view, styles, items and groups to an ini file and applies such a file
 * to a bar. A "Layout" section holds the counts and bar-wide values, and numbered sections such as
 * "Item0" or "Group2" hold one object each. Objects refer to one another by position: groups name
 * items by index, and style references name repository entries by index. Load therefore takes
 * styles first, then items, then groups, and the active group after them. Most missing keys fall
 * back to the object's present value, so a partial file changes just what it mentions.
 */
#include "ui/navbar/persistence/nav_bar_ini_layout.h"

#include "platform/fw/classes.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/fw/streams.h"
#include "platform/fw/string_list.h"
#include "ui/common/core/core_services.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/groupcontrol/group_control.h"

#include <algorithm>
#include <iterator>

namespace {

const QString LayoutSection = QStringLiteral("Layout");

// Ties an ini key to a slot of a style collection. One table serves both WriteStyleKeys and
// ReadStyleKeys, so a new entry is saved and loaded alike.
struct TStyleKey
{
    const char *Key;
    Integer Index;
};

// The bar's stored style references, in writing order.
const TStyleKey BarStyleKeys[] = {
    {"StyleBackgroundStyleIndex", nbcsBackground},
    {"StyleButtonStyleIndex", nbcsButton},
    {"StyleButtonHotTrackedStyleIndex", nbcsButtonHotTracked},
    {"StyleButtonPressedStyleIndex", nbcsButtonPressed},
    {"StyleDropTargetGroupStyleIndex", nbcsDropTargetGroup},
    {"StyleDropTargetLinkStyleIndex", nbcsDropTargetLink},
    {"StyleHintStyleIndex", nbcsHint},
    {"StyleNavigationPaneHeaderStyleIndex", nbcsNavigationPaneHeader},
};

const TStyleKey ItemStyleKeys[] = {
    {"StyleStyleIndex", nicsItem},
    {"StyleDisabledStyleIndex", nicsItemDisabled},
    {"StyleHotTrackedStyleIndex", nicsItemHotTracked},
    {"StylePressedStyleIndex", nicsItemPressed},
};

// A group's control and active hot-tracked and pressed header styles are not stored.
const TStyleKey GroupStyleKeys[] = {
    {"StyleBackgroundStyleIndex", ngcsBackground},
    {"StyleHeaderStyleIndex", ngcsHeader},
    {"StyleHeaderActiveStyleIndex", ngcsHeaderActive},
    {"StyleHeaderHotTrackedStyleIndex", ngcsHeaderHotTracked},
    {"StyleHeaderPressedStyleIndex", ngcsHeaderPressed},
};

// A layout file numbers the alignments in reading order: left, centre, right and top, centre,
// bottom; the painters' own order differs.
const TqxBarStyleHAlignment FileHAlignments[] = {haLeft, haCenter, haRight};
// The position in this array is the number in the file, so reordering it would change the meaning
// of files already saved.
const TqxBarStyleVAlignment FileVAlignments[] = {vaTop, vaCenter, vaBottom};

/// The file's number of an alignment.
template<typename TAlignment, std::size_t N>
Integer AlignmentToFile(const TAlignment (&AOrder)[N], TAlignment AValue)
{
    // haRight is found at position 2 and stored as 2. A value missing from the order yields the
    // array's length, 3, which AlignmentFromFile turns down when the file is read.
    return Integer(std::find(std::begin(AOrder), std::end(AOrder), AValue) - std::begin(AOrder));
}

/// The alignment a file's number stands for; false for a number outside the order.
template<typename TAlignment, std::size_t N>
bool AlignmentFromFile(const TAlignment (&AOrder)[N], Integer AValue, TAlignment &AResult)
{
    // Checked before indexing, because the number comes from the file. AResult is not written on
    // failure, so callers must test the result first.
    if (AValue < 0 || AValue >= Integer(N)) {
        return false;
    }
    AResult = AOrder[AValue];
    return true;
}

// Runs parallel to the fontStyles arrays in SaveStyles and LoadStyles: bold, italic, underline,
// strikeout. The three orders must change together.
const char *const FontStyleKeys[]
    = {"FontStyleBold", "FontStyleItalic", "FontStyleUnderline", "FontStyleStrikeOut"};

// Section("Item", 3) gives "Item3"; numbering starts at 0.
QString Section(const char *APrefix, Integer AIndex)
{
    return QString::fromLatin1(APrefix) + QString::number(AIndex);
}

QString Key(const char *AKey)
{
    return QString::fromLatin1(AKey);
}

void WriteStyleKeys(TCustomIniFile *AIniFile,
                    const QString &ASection,
                    TqxNavBarBaseCustomStyles *AStyles,
                    const TStyleKey *AKeys,
                    std::size_t ACount)
{
    for (std::size_t i = 0; i < ACount; ++i) {
        // An unset slot writes no key, which ReadStyleKeys later takes as "leave this reference
        // alone". The stored number is the style's place in the repository and thus also the
        // number of its "Style" section.
        if (TqxNavBarStyleItem *item = AStyles->GetStyle(AKeys[i].Index)) {
            AIniFile->WriteInteger(ASection, Key(AKeys[i].Key), item->GetIndex());
        }
    }
}

/// Assigns the repository items the stored indexes name. An index outside the repository is
/// ignored: it cannot name a style, and the reference stays as it was.
void ReadStyleKeys(TCustomIniFile *AIniFile,
                   const QString &ASection,
                   TqxNavBarBaseCustomStyles *AStyles,
                   TqxNavBarStyleRepository *ARepository,
                   const TStyleKey *AKeys,
                   std::size_t ACount)
{
    for (std::size_t i = 0; i < ACount; ++i) {
        const QString key = Key(AKeys[i].Key);
        // Tested separately because the 0 that ReadInteger falls back to is a valid index: without
        // the test an absent key would assign the first style.
        if (!AIniFile->ValueExists(ASection, key)) {
            continue;
        }
        const Integer index = AIniFile->ReadInteger(ASection, key, 0);
        if (index >= 0 && index < ARepository->GetCount()) {
            AStyles->SetStyle(AKeys[i].Index, ARepository->Items(index));
        }
    }
}

QString BytesToHex(const QByteArray &ABytes)
{
    // The bytes 0x0A and 0xFF become "0AFF", so the text is twice as long as the data.
    return QString::fromLatin1(ABytes.toHex().toUpper());
}

/// Two digits per byte; false for text that is not hexadecimal.
bool HexToBytes(const QString &AText, QByteArray &ABytes)
{
    // An odd last digit is dropped, as half a byte cannot be decoded: "0AF" has length 3, 3 / 2 *
    // 2 is 2, and "0A" remains.
    const QByteArray text = AText.toLatin1().left(AText.size() / 2 * 2);
    for (char c : text) {
        // QByteArray::fromHex skips characters that are not hexadecimal, so damaged text would
        // silently decode to other bytes unless it is refused here.
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    // Reached by empty text too, which counts as valid and gives no bytes. On refusal ABytes keeps
    // its former content.
    ABytes = QByteArray::fromHex(text);
    return true;
}

/// The item of the collection a section addresses: by name when the section names one, else by
/// caption, else (or when none matches) a new one.
TqxNavBarCustomItem *AddressItem(TqxNavBarCustomItems *AItems,
                                 TCustomIniFile *AIniFile,
                                 const QString &ASection,
                                 const std::function<TqxNavBarCustomItem *()> &AAdd)
{
    const QString name = AIniFile->ReadString(ASection, QStringLiteral("Name"), QString());
    const QString caption = AIniFile->ReadString(ASection, QStringLiteral("Caption"), QString());
    // A section with a name that matches nothing does not go on to its caption. A section named
    // "A" with the caption "Mail" thus adds a new object even if another one is already captioned
    // "Mail".
    if (!name.isEmpty()) {
        if (TqxNavBarCustomItem *found = AItems->FindItemByName(name)) {
            return found;
        }
    } else if (!caption.isEmpty()) {
        // Captions need not be unique: two nameless sections with the same caption can end at the
        // same object, and the later one then overwrites the values of the earlier.
        if (TqxNavBarCustomItem *found = AItems->FindItemByCaption(caption)) {
            return found;
        }
    }
    TqxNavBarCustomItem *added = AAdd();
    // A new object takes the stored name, so that loading the same file again finds it instead
    // of adding another one. A name the owner cannot take leaves it unnamed.
    if (!name.isEmpty()) {
        // The object has been added already, so a refused name must not end the load. The
        // remaining values of the section are still applied to it.
        try {
            added->SetName(name);
        } catch (const Exception &) {
        }
    }
    return added;
}

void ReadCustomItem(TCustomIniFile *AIniFile, const QString &ASection, TqxNavBarCustomItem *AItem)
{
    // The present caption is the fallback, so a section without the key keeps it. Later nameless
    // sections are matched against the caption set here.
    AItem->SetCaption(AIniFile->ReadString(ASection, QStringLiteral("Caption"), AItem->Caption()));
}

} // namespace

// Style references are indexes into the repository and mean nothing while it is empty. Load asks
// again for each stage, so after LoadStyles the answer reflects the styles just read.
bool TqxNavBarIniLayout::UsesStyles(bool AWithStyles) const
{
    return AWithStyles && FBar->OptionsStyle()->CustomStyleRepository()->GetCount() > 0;
}

// Saving

void TqxNavBarIniLayout::EraseLayoutSections(TCustomIniFile *AIniFile)
{
    TStringList sections;
    // The names are collected before the first erase, so erasing does not disturb the listing.
    AIniFile->ReadSections(&sections);
    for (Integer i = 0; i < sections.Count(); ++i) {
        const QString &name = sections.Strings(i);
        // The match is a case-sensitive substring test, so "Item12" goes, and so does a section
        // that merely contains one of the words. Sections the application keeps in the same file
        // need names without them.
        if (name.contains(QStringLiteral("Layout")) || name.contains(QStringLiteral("Group"))
            || name.contains(QStringLiteral("Item")) || name.contains(QStringLiteral("Style"))) {
            AIniFile->EraseSection(name);
        }
    }
}

void TqxNavBarIniLayout::Save(TCustomIniFile *AIniFile, bool AWithStyles)
{
    // Comes first because a smaller layout would otherwise leave old numbered sections behind. It
    // removes the style sections as well, so saving without styles drops styles stored earlier.
    EraseLayoutSections(AIniFile);
    AIniFile->WriteInteger(LayoutSection, QStringLiteral("View"), FBar->View());
    // Tests the flag alone, not UsesStyles: an empty repository is recorded as StyleCount 0, and
    // loading that empties the target's repository too.
    if (AWithStyles) {
        SaveStyles(AIniFile);
    }
    // The links that SaveGroups writes are positions in the item list, the same numbers that name
    // the item sections here.
    SaveItems(AIniFile, AWithStyles);
    SaveGroups(AIniFile, AWithStyles);
    if (UsesStyles(AWithStyles)) {
        WriteStyleKeys(AIniFile,
                       LayoutSection,
                       FBar->OptionsStyle()->CustomStyles(),
                       BarStyleKeys,
                       std::size(BarStyleKeys));
    }
    AIniFile->WriteInteger(
        LayoutSection, QStringLiteral("ActiveGroup"), FBar->GetActiveGroupIndex());
    AIniFile->WriteInteger(LayoutSection,
                           QStringLiteral("NavigationPaneMaxVisibleGroups"),
                           FBar->OptionsView()->MaxVisibleGroups());
}

void TqxNavBarIniLayout::SaveStyles(TCustomIniFile *AIniFile)
{
    TqxNavBarStyleRepository *repository = FBar->OptionsStyle()->CustomStyleRepository();
    AIniFile->WriteInteger(LayoutSection, QStringLiteral("StyleCount"), repository->GetCount());
    for (Integer i = 0; i < repository->GetCount(); ++i) {
        const QString section = Section("Style", i);
        TqxNavBarStyleItem *item = repository->Items(i);
        TqxNavBarStyle *style = item->Style();
        // Writes just the values the style has assigned. The presence of a key carries meaning:
        // LoadStyles marks a value as assigned when it finds its key.
        const TqxBarStyleAssignedValues assigned = style->AssignedValues();
        if (assigned.Contains(savBackColor)) {
            AIniFile->WriteInteger(
                section, QStringLiteral("BackColor"), Integer(style->BackColor()));
        }
        if (assigned.Contains(savBackColor2)) {
            AIniFile->WriteInteger(
                section, QStringLiteral("BackColor2"), Integer(style->BackColor2()));
        }
        if (assigned.Contains(savAlphaBlending)) {
            AIniFile->WriteInteger(
                section, QStringLiteral("AlphaBlending"), style->AlphaBlending());
        }
        if (assigned.Contains(savAlphaBlending2)) {
            AIniFile->WriteInteger(
                section, QStringLiteral("AlphaBlending2"), style->AlphaBlending2());
        }
        // One flag covers the whole font, so its properties are written together; when loading,
        // the FontName key stands for them as a group.
        if (assigned.Contains(savFont)) {
            TFont *font = style->Font();
            AIniFile->WriteInteger(section, QStringLiteral("FontCharset"), font->Charset());
            AIniFile->WriteInteger(section, QStringLiteral("FontColor"), Integer(font->Color()));
            AIniFile->WriteInteger(section, QStringLiteral("FontHeight"), font->Height());
            AIniFile->WriteString(section, QStringLiteral("FontName"), font->Name());
            AIniFile->WriteInteger(section, QStringLiteral("FontPitch"), Integer(font->Pitch()));
            AIniFile->WriteInteger(section, QStringLiteral("FontSize"), font->Size());
            const TFontStyle fontStyles[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
            for (std::size_t s = 0; s < std::size(fontStyles); ++s) {
                AIniFile->WriteBool(
                    section, Key(FontStyleKeys[s]), font->Style().Contains(fontStyles[s]));
            }
        }
        if (assigned.Contains(savGradientMode)) {
            AIniFile->WriteInteger(
                section, QStringLiteral("GradientMode"), Integer(style->GradientMode()));
        }
        TGraphic *graphic = style->Image()->Graphic();
        // An empty picture is left out even if it is marked as assigned, as there are no bytes to
        // restore it from.
        if (assigned.Contains(savImage) && graphic != nullptr && !graphic->Empty()) {
            TMemoryStream bytes;
            graphic->SaveToStream(&bytes);
            // The class name goes along with the bytes because loading has to create an object of
            // the right graphic class before it can read them.
            AIniFile->WriteString(section, QStringLiteral("ImageClass"), graphic->ClassName());
            AIniFile->WriteString(section, QStringLiteral("Image"), BytesToHex(bytes.Bytes()));
        }
        // Alignments pass through the file's own numbering instead of their enumerator values,
        // which LoadStyles reverses.
        if (assigned.Contains(savHAlignment)) {
            AIniFile->WriteInteger(section,
                                   QStringLiteral("HAlignment"),
                                   AlignmentToFile(FileHAlignments, style->HAlignment()));
        }
        if (assigned.Contains(savVAlignment)) {
            AIniFile->WriteInteger(section,
                                   QStringLiteral("VAlignment"),
                                   AlignmentToFile(FileVAlignments, style->VAlignment()));
        }
        // Written without a condition, since a tag belongs to the repository item and has no
        // assigned flag.
        AIniFile->WriteInteger(section, QStringLiteral("Tag"), Integer(item->Tag()));
    }
}

void TqxNavBarIniLayout::SaveItems(TCustomIniFile *AIniFile, bool AWithStyles)
{
    TqxNavBarItems *items = FBar->Items();
    // Written even when it is 0, since Load uses the key's presence to decide whether to go
    // through the items.
    AIniFile->WriteInteger(LayoutSection, QStringLiteral("ItemCount"), items->Count());
    for (Integer i = 0; i < items->Count(); ++i) {
        const QString section = Section("Item", i);
        TqxNavBarItem *item = items->Items(i);
        AIniFile->WriteString(section, QStringLiteral("Caption"), item->Caption());
        AIniFile->WriteBool(section, QStringLiteral("Enabled"), item->Enabled());
        AIniFile->WriteString(section, QStringLiteral("Hint"), item->Hint());
        AIniFile->WriteInteger(section, QStringLiteral("LargeImageIndex"), item->LargeImageIndex());
        // The name is the first thing AddressItem looks for, so a named item is found again after
        // its caption has changed.
        AIniFile->WriteString(section, QStringLiteral("Name"), item->Name());
        AIniFile->WriteInteger(section, QStringLiteral("SmallImageIndex"), item->SmallImageIndex());
        if (UsesStyles(AWithStyles)) {
            WriteStyleKeys(
                AIniFile, section, item->CustomStyles(), ItemStyleKeys, std::size(ItemStyleKeys));
        }
        AIniFile->WriteInteger(section, QStringLiteral("Tag"), Integer(item->Tag()));
        AIniFile->WriteBool(section, QStringLiteral("Visible"), item->Visible());
    }
}

void TqxNavBarIniLayout::SaveGroups(TCustomIniFile *AIniFile, bool AWithStyles)
{
    TqxNavBarGroups *groups = FBar->Groups();
    // As with the items, a 0 is written too, so that Load still enters LoadGroups and deals with
    // the groups' controls.
    AIniFile->WriteInteger(LayoutSection, QStringLiteral("GroupCount"), groups->Count());
    for (Integer i = 0; i < groups->Count(); ++i) {
        const QString section = Section("Group", i);
        TqxNavBarGroup *group = groups->Items(i);
        AIniFile->WriteString(section, QStringLiteral("Caption"), group->Caption());
        AIniFile->WriteBool(section, QStringLiteral("Expanded"), group->Expanded());
        AIniFile->WriteString(section, QStringLiteral("Hint"), group->Hint());
        AIniFile->WriteInteger(
            section, QStringLiteral("LargeImageIndex"), group->LargeImageIndex());
        AIniFile->WriteInteger(section, QStringLiteral("LinkCount"), group->LinkCount());
        for (Integer j = 0; j < group->LinkCount(); ++j) {
            // A link without an item still counts in LinkCount but gets no key. With three links
            // of which the second is empty, Link0ItemIndex and Link2ItemIndex are written, and
            // loading creates two links.
            if (TqxNavBarItem *item = group->Link(j)->Item()) {
                AIniFile->WriteInteger(
                    section, QStringLiteral("Link%1ItemIndex").arg(j), item->GetIndex());
            }
        }
        AIniFile->WriteBool(
            section, QStringLiteral("LinksUseSmallImages"), group->LinksUseSmallImages());
        AIniFile->WriteString(section, QStringLiteral("Name"), group->Name());
        AIniFile->WriteInteger(
            section, QStringLiteral("SelectedLinkIndex"), group->SelectedLinkIndex());
        AIniFile->WriteBool(section, QStringLiteral("ShowControl"), group->ShowControl());
        AIniFile->WriteBool(section, QStringLiteral("ShowAsIconView"), group->ShowAsIconView());
        AIniFile->WriteBool(section, QStringLiteral("ShowExpandButton"), group->ShowExpandButton());
        AIniFile->WriteInteger(
            section, QStringLiteral("SmallImageIndex"), group->SmallImageIndex());
        if (UsesStyles(AWithStyles)) {
            WriteStyleKeys(AIniFile,
                           section,
                           group->CustomStyles(),
                           GroupStyleKeys,
                           std::size(GroupStyleKeys));
        }
        AIniFile->WriteInteger(section, QStringLiteral("Tag"), Integer(group->Tag()));
        AIniFile->WriteInteger(
            section, QStringLiteral("TopVisibleLinkIndex"), group->TopVisibleLinkIndex());
        AIniFile->WriteBool(section, QStringLiteral("UseSmallImages"), group->UseSmallImages());
        AIniFile->WriteBool(section, QStringLiteral("Visible"), group->Visible());
        AIniFile->WriteBool(section, QStringLiteral("UseControl"), group->UseControl());
        // The control itself is not stored, just its component name. Loading looks that name up
        // among the components of the group's owner, so the control must exist there by then.
        if (group->UseControl() && group->Control() != nullptr) {
            AIniFile->WriteString(section, QStringLiteral("ControlName"), group->Control()->Name());
        }
    }
}

// Loading

void TqxNavBarIniLayout::CheckCounts(TCustomIniFile *AIniFile)
{
    // Bounds the counts that drive the loading loops. A missing count reads as 0 and a negative
    // one passes, since a loop that starts at 0 then runs no rounds.
    auto check = [AIniFile](const QString &ASection, const QString &AKey) {
        const Integer count = AIniFile->ReadInteger(ASection, AKey, 0);
        if (count > MaxCount) {
            throw EqxException(QStringLiteral("Invalid navigation bar layout: %1 %2 in section %3")
                                   .arg(AKey)
                                   .arg(count)
                                   .arg(ASection));
        }
        return count;
    };
    check(LayoutSection, QStringLiteral("StyleCount"));
    check(LayoutSection, QStringLiteral("ItemCount"));
    // The group count is checked before it drives the loop below, so that loop is bounded by
    // MaxCount too.
    const Integer groupCount = check(LayoutSection, QStringLiteral("GroupCount"));
    for (Integer i = 0; i < groupCount; ++i) {
        check(Section("Group", i), QStringLiteral("LinkCount"));
    }
}

void TqxNavBarIniLayout::Load(TCustomIniFile *AIniFile, bool AWithStyles)
{
    // Runs before the bar is touched: a file with an excessive count throws here and leaves the
    // bar as it was. The style count is checked even when styles are not to be loaded.
    CheckCounts(AIniFile);
    // Tied to this scope, so the update also ends when a later step throws.
    TUpdateScope update(*FBar);
    FBar->SetView(AIniFile->ReadInteger(LayoutSection, QStringLiteral("View"), FBar->View()));
    // A file saved without styles has no StyleCount, and the bar's repository is then kept instead
    // of being cleared.
    if (AWithStyles && AIniFile->ValueExists(LayoutSection, QStringLiteral("StyleCount"))) {
        LoadStyles(AIniFile);
    }
    // Must precede the groups, because LoadGroups turns the stored link numbers into items of this
    // list.
    if (AIniFile->ValueExists(LayoutSection, QStringLiteral("ItemCount"))) {
        LoadItems(AIniFile, AWithStyles);
    }
    if (AIniFile->ValueExists(LayoutSection, QStringLiteral("GroupCount"))) {
        LoadGroups(AIniFile, AWithStyles);
    }
    // The index refers to the group list as the file leaves it, hence its place after LoadGroups.
    // A missing key gives -1, fails the range test and leaves the active group alone.
    const Integer active = AIniFile->ReadInteger(LayoutSection, QStringLiteral("ActiveGroup"), -1);
    if (active >= 0 && active < FBar->Groups()->Count()) {
        FBar->SetActiveGroupIndex(active);
    }
    FBar->OptionsView()->SetMaxVisibleGroups(
        AIniFile->ReadInteger(LayoutSection,
                              QStringLiteral("NavigationPaneMaxVisibleGroups"),
                              FBar->OptionsView()->MaxVisibleGroups()));
    // Needs the repository to be filled, since the bar's references are indexes into it as well.
    if (UsesStyles(AWithStyles)) {
        LoadBarStyles(AIniFile);
    }
}

void TqxNavBarIniLayout::LoadStyles(TCustomIniFile *AIniFile)
{
    TqxNavBarStyleRepository *repository = FBar->OptionsStyle()->CustomStyleRepository();
    // The repository is emptied so that the new styles get the positions of their sections:
    // "Style0" becomes entry 0. Style references read later depend on this.
    repository->Clear();
    const Integer count = AIniFile->ReadInteger(LayoutSection, QStringLiteral("StyleCount"), 0);
    for (Integer i = 0; i < count; ++i) {
        const QString section = Section("Style", i);
        TqxNavBarStyleItem *item = repository->Add();
        TqxNavBarStyle *style = item->Style();
        // Callers pass the new style's own value as the default, so an absent key hands that same
        // value back to the setter.
        auto readInteger = [&](const char *AKey, Integer ADefault) {
            return AIniFile->ReadInteger(section, Key(AKey), ADefault);
        };
        style->SetBackColor(TColor(readInteger("BackColor", Integer(style->BackColor()))));
        style->SetBackColor2(TColor(readInteger("BackColor2", Integer(style->BackColor2()))));
        // The cast keeps the low eight bits, so a stored 300 arrives as 44.
        style->SetAlphaBlending(Byte(readInteger("AlphaBlending", style->AlphaBlending())));
        style->SetAlphaBlending2(Byte(readInteger("AlphaBlending2", style->AlphaBlending2())));
        TFont *font = style->Font();
        font->SetCharset(TFontCharset(readInteger("FontCharset", font->Charset())));
        font->SetColor(TColor(readInteger("FontColor", Integer(font->Color()))));
        font->SetHeight(readInteger("FontHeight", font->Height()));
        font->SetName(AIniFile->ReadString(section, QStringLiteral("FontName"), font->Name()));
        const Integer pitch = readInteger("FontPitch", Integer(font->Pitch()));
        // The number is checked before it is turned into an enumerator; one outside the range
        // leaves the pitch unchanged.
        if (pitch >= fpDefault && pitch <= fpFixed) {
            font->SetPitch(static_cast<TFontPitch>(pitch));
        }
        font->SetSize(readInteger("FontSize", font->Size()));
        // A style that reads False is never taken away.
        const TFontStyle fontStyles[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
        for (std::size_t s = 0; s < std::size(fontStyles); ++s) {
            // A missing key reads as False and so has no effect on the font either.
            if (AIniFile->ReadBool(section, Key(FontStyleKeys[s]), false)) {
                font->SetStyle(font->Style().Include(fontStyles[s]));
            }
        }
        const Integer gradient = readInteger("GradientMode", Integer(style->GradientMode()));
        // Same guard as for the pitch: a number that names no gradient mode is ignored.
        if (gradient >= gmHorizontal && gradient <= gmBackwardDiagonal) {
            style->SetGradientMode(static_cast<TqxBarStyleGradientMode>(gradient));
        }
        QByteArray imageBytes;
        // The key is tested first, since an absent picture would read as empty text, which
        // HexToBytes accepts. Odd characters in the text make the second test fail and the image
        // is left alone.
        if (AIniFile->ValueExists(section, QStringLiteral("Image"))
            && HexToBytes(AIniFile->ReadString(section, QStringLiteral("Image"), QString()),
                          imageBytes)) {
            const TClass graphicClass
                = GetClass(AIniFile->ReadString(section, QStringLiteral("ImageClass"), QString()));
            // The class name comes from the file, so it must be registered, descend from TGraphic
            // and be creatable before an object is made from it.
            if (graphicClass != nullptr && graphicClass->InheritsFrom(TGraphic::StaticClass())
                && graphicClass->CanCreate()) {
                // Picture data that its class cannot read leave the image as it was, as an
                // unknown class does.
                try {
                    TOwnedPtr<TGraphic> graphic(graphicClass->Create<TGraphic>());
                    TMemoryStream stream;
                    stream.WriteBuffer(imageBytes.constData(), Integer(imageBytes.size()));
                    // Writing left the position at the end of the data; without going back to the
                    // start, the graphic would find nothing to read.
                    stream.SetPosition(0);
                    graphic->LoadFromStream(&stream);
                    // Reached after a complete read, so a picture that fails halfway does not
                    // replace the style's image.
                    style->Image()->SetGraphic(graphic.get());
                } catch (const Exception &) {
                }
            }
        }
        TqxBarStyleHAlignment hAlignment;
        // The default is the present alignment translated into the file's number, because the
        // result is translated back. Passing the enumerator itself would mix up the two orders.
        if (AlignmentFromFile(
                FileHAlignments,
                readInteger("HAlignment", AlignmentToFile(FileHAlignments, style->HAlignment())),
                hAlignment)) {
            style->SetHAlignment(hAlignment);
        }
        TqxBarStyleVAlignment vAlignment;
        if (AlignmentFromFile(
                FileVAlignments,
                readInteger("VAlignment", AlignmentToFile(FileVAlignments, style->VAlignment())),
                vAlignment)) {
            style->SetVAlignment(vAlignment);
        }
        item->SetTag(readInteger("Tag", Integer(item->Tag())));
        // A stored value stays assigned even where it equals the new style's own value, which
        // its setter takes for no change.
        TqxBarStyleAssignedValues assigned = style->AssignedValues();
        // FontName speaks for all font keys. The image is not in the list, so its assigned flag
        // stays as the style reports it, whether or not the stored picture could be read.
        const std::pair<const char *, TqxBarStyleAssignedValue> storedValues[]
            = {{"BackColor", savBackColor},
               {"BackColor2", savBackColor2},
               {"AlphaBlending", savAlphaBlending},
               {"AlphaBlending2", savAlphaBlending2},
               {"FontName", savFont},
               {"GradientMode", savGradientMode},
               {"HAlignment", savHAlignment},
               {"VAlignment", savVAlignment}};
        // Flags are added and not removed, so values the setters above have marked as assigned
        // keep their mark.
        for (const auto &[key, value] : storedValues) {
            if (AIniFile->ValueExists(section, Key(key))) {
                assigned.Include(value);
            }
        }
        style->SetAssignedValues(assigned);
    }
}

void TqxNavBarIniLayout::LoadItems(TCustomIniFile *AIniFile, bool AWithStyles)
{
    TqxNavBarItems *items = FBar->Items();
    TqxNavBarStyleRepository *repository = FBar->OptionsStyle()->CustomStyleRepository();
    const Integer count = AIniFile->ReadInteger(LayoutSection, QStringLiteral("ItemCount"), 0);
    // Items that no section addresses stay in the bar; loading adds and updates but does not
    // delete.
    for (Integer i = 0; i < count; ++i) {
        const QString section = Section("Item", i);
        // The cast holds because both ways to an object, the lookup and the add, go through the
        // bar's own item collection.
        auto *item = static_cast<TqxNavBarItem *>(
            AddressItem(items, AIniFile, section, [items] { return items->Add(); }));
        ReadCustomItem(AIniFile, section, item);
        item->SetEnabled(AIniFile->ReadBool(section, QStringLiteral("Enabled"), item->Enabled()));
        item->SetHint(AIniFile->ReadString(section, QStringLiteral("Hint"), item->Hint()));
        item->SetLargeImageIndex(AIniFile->ReadInteger(
            section, QStringLiteral("LargeImageIndex"), item->LargeImageIndex()));
        item->SetSmallImageIndex(AIniFile->ReadInteger(
            section, QStringLiteral("SmallImageIndex"), item->SmallImageIndex()));
        // Evaluated after LoadStyles, so these indexes are resolved against the styles of the same
        // file.
        if (UsesStyles(AWithStyles)) {
            ReadStyleKeys(AIniFile,
                          section,
                          item->CustomStyles(),
                          repository,
                          ItemStyleKeys,
                          std::size(ItemStyleKeys));
        }
        item->SetTag(AIniFile->ReadInteger(section, QStringLiteral("Tag"), Integer(item->Tag())));
        item->SetVisible(AIniFile->ReadBool(section, QStringLiteral("Visible"), item->Visible()));
    }
}

void TqxNavBarIniLayout::LoadGroups(TCustomIniFile *AIniFile, bool AWithStyles)
{
    TqxNavBarGroups *groups = FBar->Groups();
    TqxNavBarItems *items = FBar->Items();
    TqxNavBarStyleRepository *repository = FBar->OptionsStyle()->CustomStyleRepository();
    const Integer count = AIniFile->ReadInteger(LayoutSection, QStringLiteral("GroupCount"), 0);
    // The groups' controls are given up while the file hands them out again by name.
    std::vector<std::pair<TqxNavBarGroup *, TqxNavBarGroupControl *>> released;
    for (Integer i = 0; i < groups->Count(); ++i) {
        TqxNavBarGroup *group = groups->Items(i);
        if (group->UseControl() && group->Control() != nullptr) {
            // The pair is recorded before the release, while the group still names its control.
            // The pass at the end of the method needs both to return or delete the control.
            released.emplace_back(group, group->Control());
            group->ReleaseGroupControl();
        }
    }
    for (Integer i = 0; i < count; ++i) {
        const QString section = Section("Group", i);
        auto *group = static_cast<TqxNavBarGroup *>(
            AddressItem(groups, AIniFile, section, [groups] { return groups->Add(); }));
        // Sets the caption before the next section is looked up, so a later nameless section can
        // match this group.
        ReadCustomItem(AIniFile, section, group);
        group->SetExpanded(
            AIniFile->ReadBool(section, QStringLiteral("Expanded"), group->Expanded()));
        group->SetHint(AIniFile->ReadString(section, QStringLiteral("Hint"), group->Hint()));
        group->SetLargeImageIndex(AIniFile->ReadInteger(
            section, QStringLiteral("LargeImageIndex"), group->LargeImageIndex()));
        group->SetLinksUseSmallImages(AIniFile->ReadBool(
            section, QStringLiteral("LinksUseSmallImages"), group->LinksUseSmallImages()));
        // The links are rebuilt from the file, and loading it twice would double them without
        // this. A section without LinkCount therefore leaves its group without links.
        group->ClearLinks();
        const Integer linkCount = AIniFile->ReadInteger(section, QStringLiteral("LinkCount"), 0);
        for (Integer j = 0; j < linkCount; ++j) {
            const Integer index
                = AIniFile->ReadInteger(section, QStringLiteral("Link%1ItemIndex").arg(j), -1);
            // A missing key gives -1 and is skipped, as is an index beyond the item list; the
            // other links keep their order.
            if (index >= 0 && index < items->Count()) {
                group->CreateLink(items->Items(index));
            }
        }
        // Follows the creation of the links, because the selection is a position among them.
        group->SetSelectedLinkIndex(AIniFile->ReadInteger(
            section, QStringLiteral("SelectedLinkIndex"), group->SelectedLinkIndex()));
        group->SetShowAsIconView(
            AIniFile->ReadBool(section, QStringLiteral("ShowAsIconView"), group->ShowAsIconView()));
        group->SetShowExpandButton(AIniFile->ReadBool(
            section, QStringLiteral("ShowExpandButton"), group->ShowExpandButton()));
        group->SetSmallImageIndex(AIniFile->ReadInteger(
            section, QStringLiteral("SmallImageIndex"), group->SmallImageIndex()));
        // The header and background references follow the same rule as the items': they are read
        // only when the repository has entries to point to.
        if (UsesStyles(AWithStyles)) {
            ReadStyleKeys(AIniFile,
                          section,
                          group->CustomStyles(),
                          repository,
                          GroupStyleKeys,
                          std::size(GroupStyleKeys));
        }
        group->SetTag(AIniFile->ReadInteger(section, QStringLiteral("Tag"), Integer(group->Tag())));
        group->SetTopVisibleLinkIndex(AIniFile->ReadInteger(
            section, QStringLiteral("TopVisibleLinkIndex"), group->TopVisibleLinkIndex()));
        group->SetUseSmallImages(
            AIniFile->ReadBool(section, QStringLiteral("UseSmallImages"), group->UseSmallImages()));
        group->SetVisible(AIniFile->ReadBool(section, QStringLiteral("Visible"), group->Visible()));
        // The control taken from this group before the loop is free by now, so its own name can be
        // found and accepted here, as can a control that belonged to another group.
        LoadGroupControl(AIniFile, section, group);
        // Two sections that address one group leave fewer groups than sections.
        group->SetIndex(std::min(i, groups->Count() - 1));
    }
    // Settles the controls that were released before the loop. One that a section has handed out
    // again has a group and is left alone.
    for (const auto &[group, control] : released) {
        if (control->Group() != nullptr) {
            continue;
        }
        // The former group still wants a control and got none, for example because no section
        // addressed it, so it gets its old one back.
        if (group->UseControl() && group->Control() == nullptr) {
            group->AcceptGroupControl(control);
        } else {
            // No group took the control and its former group no longer uses one or has another. It
            // is deleted here, so nothing may hold on to a control's pointer across a load.
            delete control;
        }
    }
}

void TqxNavBarIniLayout::LoadGroupControl(TCustomIniFile *AIniFile,
                                          const QString &ASection,
                                          TqxNavBarGroup *AGroup)
{
    // Stays null in all the cases that mean "no control": the file says not to use one, the name
    // is empty or unknown, or the control belongs to another group.
    TqxNavBarGroupControl *control = nullptr;
    if (AIniFile->ReadBool(ASection, QStringLiteral("UseControl"), AGroup->UseControl())) {
        const QString name = AIniFile->ReadString(ASection, QStringLiteral("ControlName"), {});
        TComponent *owner = AGroup->Owner();
        if (!name.isEmpty() && owner != nullptr) {
            // The name may belong to a component of another class; the cast then gives null, which
            // is treated like a name that was not found.
            control = dynamic_cast<TqxNavBarGroupControl *>(owner->FindComponent(name));
        }
        // A control another group holds stays with it: one control serves one group.
        if (control != nullptr && control->Group() != nullptr && control->Group() != AGroup) {
            control = nullptr;
        }
    }
    if (control == nullptr) {
        // Also tells the last pass of LoadGroups not to give the old control back: with UseControl
        // off, a control nobody claimed is deleted there.
        AGroup->SetUseControl(false);
        return;
    }
    // The group takes the control once it sits on the group's bar.
    if (control->Parent() != FBar) {
        // The group is set before the parent, so the control already knows its group when it
        // arrives on the bar.
        control->SetGroup(AGroup);
        control->SetParent(FBar);
    }
    AGroup->AcceptGroupControl(control);
    AGroup->SetUseControl(true);
    // Read after the control has been accepted and UseControl switched on, so the visibility
    // applies to a group that has its control.
    AGroup->SetShowControl(
        AIniFile->ReadBool(ASection, QStringLiteral("ShowControl"), AGroup->ShowControl()));
}

void TqxNavBarIniLayout::LoadBarStyles(TCustomIniFile *AIniFile)
{
    // The bar's own references lie in the "Layout" section beside the counts. Keys that are
    // missing or point outside the repository leave the bar's styles as they are.
    ReadStyleKeys(AIniFile,
                  LayoutSection,
                  FBar->OptionsStyle()->CustomStyles(),
                  FBar->OptionsStyle()->CustomStyleRepository(),
                  BarStyleKeys,
                  std::size(BarStyleKeys));
}
