/*
 * Loads a packed skin and tells the forms about it. LoadFromStoredSkin announces the change,
 * clears the old skin, unpacks the data and passes them to ReadStoredSkin, which reads the
 * pictures in stream order and gives the remaining text to ReadDescription; that builds the
 * colours, window data and descriptors. FEmpty is true from before the first message until
 * everything has been read. The setters for the stored skin, the list and the index lead to the
 * same load, except at design time.
 */
#include "ui/skin/data/skin_data.h"

#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/ini_files.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/streams.h"
#include "platform/win/window_core.h"
#include "ui/skin/data/skin_descriptor_table.h"
#include "ui/skin/data/skin_list.h"
#include "ui/skin/data/skin_strings.h"
#include "ui/skin/data/stored_skin.h"

namespace {

/// The smallest BMP file: the 14-byte file header and the 12-byte core header.
constexpr Cardinal MinBmpFileSize = 26;

[[noreturn]] void InvalidBitmap()
{
    throw EInvalidGraphic(QString::fromUtf16(SInvalidBitmap));
}

// Takes four bytes in the machine's own byte order and moves the stream past them.
Integer ReadInt32(TMemoryStream &Data)
{
    Integer value = 0;
    Data.ReadBuffer(&value, 4);
    return value;
}

/// Reads the BMP file at the stream's position, exactly the length its file header gives.
void ReadBmp(TMemoryStream &Data, TBitmap *Target)
{
    const Int64 start = Data.Position();
    const Int64 remaining = Data.Size() - start;
    const QByteArray &bytes = Data.Bytes();
    // The length is tested first, so the two signature bytes are known to exist when they are
    // read.
    if (remaining < Int64(MinBmpFileSize) || bytes.at(qsizetype(start)) != 'B'
        || bytes.at(qsizetype(start + 1)) != 'M') {
        InvalidBitmap();
    }
    // The length field follows the two signature bytes and is copied bytewise, since start can be
    // any offset. With 1000 bytes remaining, a length of 600 is accepted, while 20 and 1200 are
    // rejected.
    Cardinal size = 0;
    std::memcpy(&size, bytes.constData() + start + 2, 4);
    if (size < MinBmpFileSize || Int64(size) > remaining) {
        InvalidBitmap();
    }
    // The loader gets a stream holding just this picture, so it cannot read into the next record.
    // The position is then set from the stored length, whatever the loader consumed.
    TMemoryStream slice;
    slice.WriteBuffer(bytes.constData() + start, Integer(size));
    slice.SetPosition(0);
    Target->LoadFromStream(&slice);
    Data.SetPosition(start + size);
}

// A record is a flag byte and, only when that byte is 0, a BMP file. Any other flag means an empty
// picture with no bytes after it.
void ReadPictureRecord(TMemoryStream &Data, TBitmap *Target)
{
    Byte flag = 0;
    Data.ReadBuffer(&flag, 1);
    if (flag != 0) {
        Target->SetSize(0, 0);
    } else {
        ReadBmp(Data, Target);
    }
}

// Accepts both line endings and drops the empty piece after a final newline: "a\r\nb\r\n" splits
// into "a\r", "b\r" and "", and comes back as "a" and "b".
QStringList SplitLines(const QByteArray &Text)
{
    QStringList lines = QString::fromLatin1(Text).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
    }
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

/// The entries "0" .. count-1 of an entry section, split at their first colon.
template<class F>
void ForEachEntry(TCustomIniFile *Ini, const QString &Section, F Each)
{
    // The cap keeps a damaged count from running the loop for an unreasonable time. A missing
    // entry reads as empty, has no colon and is skipped.
    const Integer count
        = std::min(Ini->ReadInteger(Section, QStringLiteral("count"), 0), MaxSkinListEntries);
    for (Integer i = 0; i < count; ++i) {
        const QString entry = Ini->ReadString(Section, QString::number(i), QString());
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            Each(entry.left(colon), entry.mid(colon + 1));
        }
    }
}

} // namespace

TqsSkinData::TqsSkinData(TComponent *AOwner)
    : TComponent(AOwner)
    , FPicture(std::make_unique<TBitmap>())
    , FInactivePicture(std::make_unique<TBitmap>())
    , FMaskPicture(std::make_unique<TBitmap>())
    , FRollUpPicture(std::make_unique<TBitmap>())
    , FRollUpMaskPicture(std::make_unique<TBitmap>())
    , FActivePictureNames(std::make_unique<TStringList>())
{}

TqsSkinData::~TqsSkinData()
{
    FEmpty = true;
    ReleaseDescriptors();
}

TBitmap *TqsSkinData::ActivePicture(Integer Index) const
{
    return Index >= 0 && Index < ActivePictureCount() ? FActivePictures[std::size_t(Index)].get()
                                                      : nullptr;
}

TqsDataSkinControl *TqsSkinData::ControlDescriptor(Integer Index) const
{
    return Index >= 0 && Index < ControlDescriptorCount()
               ? FControlDescriptors[std::size_t(Index)].get()
               : nullptr;
}

TqsDataSkinObject *TqsSkinData::ObjectDescriptor(Integer Index) const
{
    return Index >= 0 && Index < ObjectDescriptorCount()
               ? FObjectDescriptors[std::size_t(Index)].get()
               : nullptr;
}

Integer TqsSkinData::IndexOfControlDescriptor(const QString &Name) const
{
    for (std::size_t i = 0; i < FControlDescriptors.size(); ++i) {
        if (FControlDescriptors[i]->SectionName == Name) {
            return Integer(i);
        }
    }
    return -1;
}

// Destroys the descriptors and active pictures, so pointers obtained from ControlDescriptor,
// ObjectDescriptor or ActivePicture are invalid afterwards. The window picture indices go back to
// -1 because the list they index is gone. FEmpty and the window pictures are left to the caller.
void TqsSkinData::ReleaseDescriptors()
{
    FAreas.clear();
    FObjectDescriptors.clear();
    FControlDescriptors.clear();
    FActivePictures.clear();
    PopupWindow.WindowPictureIndex = -1;
    HintWindow.WindowPictureIndex = -1;
    FActivePictureNames->Clear();
    SkinColors.ResetToSystem();
}

void TqsSkinData::ResetSkin()
{
    ReleaseDescriptors();
    // The bitmaps are emptied, not replaced, so pointers returned by Picture() and its siblings
    // stay valid across a reload.
    for (TBitmap *b : {FPicture.get(),
                       FInactivePicture.get(),
                       FMaskPicture.get(),
                       FRollUpPicture.get(),
                       FRollUpMaskPicture.get()}) {
        b->SetSize(0, 0);
    }
    PictureName.clear();
    MaskPictureName.clear();
    RollUpPictureName.clear();
    RollUpMaskPictureName.clear();
    FEmpty = true;
}

void TqsSkinData::LoadFromStoredSkin(TqsCompressedStoredSkin *Source)
{
    if (Source == nullptr || Source->IsEmpty()) {
        return;
    }
    FEmpty = true;
    // Sent while the old descriptors and pictures still exist, so receivers can let go of them
    // before ResetSkin destroys them.
    BroadcastSkinMessage(SkinMsgBeforeLoad);
    ResetSkin();
    TMemoryStream data;
    {
        TFailureScope undo([&] {
            // A half-read skin must not look like a skin: drop whatever was read before the error.
            ResetSkin();
        });
        Source->DecompressTo(&data);
        data.SetPosition(0);
        // A tag above 3 is an unknown layout: the skin stays reset and Empty, and neither of the
        // two closing messages is sent.
        if (ReadInt32(data) > 3) {
            return;
        }
        ReadStoredSkin(data);
    }
    // Set before the messages, so a receiver that tests Empty() already sees the new skin.
    FEmpty = false;
    BroadcastSkinMessage(SkinMsgLoaded);
    BroadcastSkinMessage(SkinMsgAfterLoad);
}

// The tag decides which records exist, and nothing in the stream marks them, so the reading order
// must match exactly. Picture and mask are always read; tag 1 adds the roll-up pair, tag 3 the
// inactive picture, and tag 2 both. The inactive picture stands between picture and mask, the
// roll-up pair after the mask.
void TqsSkinData::ReadStoredSkin(TMemoryStream &Data)
{
    Data.SetPosition(0);
    const Integer tag = ReadInt32(Data);
    ReadPictureRecord(Data, FPicture.get());
    if (tag == 2 || tag == 3) {
        ReadPictureRecord(Data, FInactivePicture.get());
    }
    ReadPictureRecord(Data, FMaskPicture.get());
    if (tag == 1 || tag == 2) {
        ReadPictureRecord(Data, FRollUpPicture.get());
        ReadPictureRecord(Data, FRollUpMaskPicture.get());
    }
    const Integer count = ReadInt32(Data);
    for (Integer i = 0; i < count; ++i) {
        // Every picture consumes at least a BMP header, so a damaged count ends at the data.
        FActivePictures.push_back(std::make_unique<TBitmap>());
        ReadBmp(Data, FActivePictures.back().get());
    }
    // Everything after the last picture is the text of the description.
    const QByteArray &bytes = Data.Bytes();
    ReadDescription(bytes.mid(qsizetype(Data.Position())));
}

void TqsSkinData::ReadDescription(const QByteArray &Text)
{
    TStringList lines;
    lines.SetStringList(SplitLines(Text));
    TMemIniFile ini(QString{});
    ini.SetStrings(&lines);

    const QString version = QStringLiteral("VERSION");
    SkinName = ini.ReadString(version, QStringLiteral("skinname"), QString());
    SkinAuthor = ini.ReadString(version, QStringLiteral("skinauthor"), QString());
    AuthorEMail = ini.ReadString(version, QStringLiteral("authoremail"), QString());
    AuthorURL = ini.ReadString(version, QStringLiteral("authorurl"), QString());
    SkinComments = ini.ReadString(version, QStringLiteral("skincomments"), QString());

    const QString pictures = QStringLiteral("PICTURES");
    PictureName = ini.ReadString(pictures, QStringLiteral("picture"), QString());
    MaskPictureName = ini.ReadString(pictures, QStringLiteral("mask"), QString());
    RollUpPictureName = ini.ReadString(pictures, QStringLiteral("rolluppicture"), QString());
    RollUpMaskPictureName = ini.ReadString(pictures, QStringLiteral("rollupmask"), QString());
    ReadCountedList(&ini, pictures, QStringLiteral("activepictures"), FActivePictureNames.get());

    // Needs MaskPictureName, so the PICTURES section has to be read before this.
    FormInfo.LoadSection(&ini, MaskPictureName);
    PopupWindow.LoadSection(&ini);
    HintWindow.LoadSection(&ini);
    SkinColors.LoadSection(&ini);

    const QString areas = QStringLiteral("SKINAREAS");
    ForEachEntry(&ini, areas, [&](const QString &Name, const QString &Rest) {
        FAreas.push_back(TqsDataSkinArea{Name, ParseRect(Rest)});
    });
    ForEachEntry(
        &ini, QStringLiteral("SKINOBJECTS"), [&](const QString &Name, const QString &Kind) {
            if (auto object = CreateObjectDescriptor(Kind, Name)) {
                object->LoadSection(&ini);
                FObjectDescriptors.push_back(std::move(object));
            }
        });
    ForEachEntry(
        &ini, QStringLiteral("SKINCONTROLS"), [&](const QString &Name, const QString &Kind) {
            // An unknown kind gives null and is left out, so a descriptor's index is its place
            // among those created, not its entry number.
            if (auto control = CreateControlDescriptor(Kind, Name)) {
                control->LoadSection(&ini);
                FControlDescriptors.push_back(std::move(control));
            }
        });
}

// SendMessage returns only after the form has handled the message, so every form is done before
// the next step of a load. The owner form goes first and is passed over in the loop; the handler
// is called once per broadcast, after the forms.
void TqsSkinData::BroadcastSkinMessage(Cardinal Msg)
{
    auto send = [&](TCustomForm *Form) {
        SendMessage(Form->Handle(), Msg, WPARAM(this), LPARAM(SkinMessageParam));
    };
    auto *ownerForm = dynamic_cast<TCustomForm *>(Owner());
    if (ownerForm != nullptr) {
        send(ownerForm);
    }
    for (Integer i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm *form = Screen->Forms(i);
        if (form != ownerForm) {
            send(form);
        }
    }
    if (OnSkinMessage.Assigned()) {
        OnSkinMessage(this, Msg);
    }
}

// Assigning the same component again is not filtered out and loads the skin anew. The free
// notification lets Notification clear the pointer when the component goes away.
void TqsSkinData::SetCompressedStoredSkin(TqsCompressedStoredSkin *Value)
{
    if (FCompressedStoredSkin != nullptr) {
        FCompressedStoredSkin->RemoveFreeNotification(this);
    }
    FCompressedStoredSkin = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
    }
    if (!IsDesigning() && Value != nullptr) {
        LoadFromStoredSkin(Value);
    }
}

// Requires a list and an index within it; both callers check this first.
void TqsSkinData::LoadFromListEntry()
{
    LoadFromStoredSkin(FSkinList->Skins()->GetItem(FSkinIndex)->StoredSkin());
}

void TqsSkinData::SetSkinList(TqsCompressedSkinList *Value)
{
    if (FSkinList != nullptr) {
        FSkinList->RemoveFreeNotification(this);
    }
    FSkinList = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
    }
    // The range is checked here because SetSkinIndex stores any number while there is no list: an
    // index of 4 set earlier loads nothing from a list of three.
    if (!IsDesigning() && Value != nullptr && FSkinIndex >= 0
        && FSkinIndex < Value->Skins()->Count()) {
        LoadFromListEntry();
    }
}

void TqsSkinData::SetSkinIndex(Integer Value)
{
    if (Value == FSkinIndex) {
        return;
    }
    if (FSkinList == nullptr) {
        FSkinIndex = Value;
        return;
    }
    // With a list present, an index outside it is ignored and the current skin stays.
    if (Value < 0 || Value >= FSkinList->Skins()->Count()) {
        return;
    }
    FSkinIndex = Value;
    if (!IsDesigning()) {
        LoadFromListEntry();
    }
}

void TqsSkinData::SetSkinnableForm(bool Value)
{
    if (Value == FSkinnableForm) {
        return;
    }
    FSkinnableForm = Value;
    if (!IsDesigning() && !IsLoading()) {
        BroadcastSkinMessage(SkinMsgFormSkinnableChanged);
    }
}

void TqsSkinData::SetResourceStrData(TqsResourceStrData *Value)
{
    if (FResourceStrData != nullptr) {
        FResourceStrData->RemoveFreeNotification(this);
    }
    FResourceStrData = Value;
    if (Value != nullptr) {
        Value->FreeNotification(this);
    }
    if (!IsDesigning()) {
        BroadcastSkinMessage(SkinMsgStringsChanged);
    }
}

// Drops the pointer to a component that is being removed. The skin already loaded from it stays,
// since its pictures and descriptors are held here.
void TqsSkinData::Notification(TComponent *AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) {
        return;
    }
    if (AComponent == FCompressedStoredSkin) {
        FCompressedStoredSkin = nullptr;
    }
    if (AComponent == FResourceStrData) {
        FResourceStrData = nullptr;
    }
    if (AComponent == FSkinList) {
        FSkinList = nullptr;
    }
}
