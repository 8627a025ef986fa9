#pragma once

// One loaded skin: the window pictures, the active pictures every skinned element is cut from,
// the element descriptors, the colours and the window geometry. Skinned controls point to one
// and find their descriptor by section name.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/string_list.h"
#include "ui/skin/data/skin_colors.h"
#include "ui/skin/data/skin_descriptors.h"
#include "ui/skin/data/skin_windows.h"

#include <memory>
#include <vector>

class TqsCompressedStoredSkin;
class TqsCompressedSkinList;
class TqsResourceStrData;
class TMemoryStream;

inline constexpr Cardinal SkinMsgBeforeLoad = 1225;
inline constexpr Cardinal SkinMsgLoaded = 1226;
inline constexpr Cardinal SkinMsgAfterLoad = 1227;
inline constexpr Cardinal SkinMsgStringsChanged = 1274;
inline constexpr Cardinal SkinMsgFormSkinnableChanged = 1294;
/// The lParam of every skin message.
inline constexpr Integer SkinMessageParam = 1000;

class TqsSkinData : public TComponent
{
    FW_CLASS(TqsSkinData, TComponent)

public:
    explicit TqsSkinData(TComponent *AOwner);
    ~TqsSkinData() override;

    /// Loads the skin Source keeps. Empty data change nothing. Damaged data raise the reading
    /// error (EDecompressionError, EInvalidGraphic, EReadError, EConvertError) and leave the
    /// skin cleared and Empty.
    void LoadFromStoredSkin(TqsCompressedStoredSkin *Source);
    /// The first control descriptor whose section name equals Name exactly, or -1.
    Integer IndexOfControlDescriptor(const QString &Name) const;
    void ResetSkin();
    void ReleaseDescriptors();
    /// Sends the message to the owner form and then to every other form of the screen; each
    /// send also reaches OnSkinMessage.
    void BroadcastSkinMessage(Cardinal Msg);

    TqsCompressedSkinList *SkinList() const { return FSkinList; }
    void SetSkinList(TqsCompressedSkinList *Value);
    Integer SkinIndex() const { return FSkinIndex; }
    void SetSkinIndex(Integer Value);
    bool SkinnableForm() const { return FSkinnableForm; }
    void SetSkinnableForm(bool Value);
    TqsCompressedStoredSkin *CompressedStoredSkin() const { return FCompressedStoredSkin; }
    void SetCompressedStoredSkin(TqsCompressedStoredSkin *Value);
    TqsResourceStrData *ResourceStrData() const { return FResourceStrData; }
    void SetResourceStrData(TqsResourceStrData *Value);
    bool EnableSkinEffects = true;

    bool Empty() const { return FEmpty; }
    TqsSkinColors SkinColors;
    TqsSkinFormInfo FormInfo;
    Integer StartCursorIndex = 1;
    TqsDataSkinPopupWindow PopupWindow;
    TqsDataSkinHintWindow HintWindow;

    TBitmap *Picture() const { return FPicture.get(); }
    TBitmap *InactivePicture() const { return FInactivePicture.get(); }
    TBitmap *MaskPicture() const { return FMaskPicture.get(); }
    TBitmap *RollUpPicture() const { return FRollUpPicture.get(); }
    TBitmap *RollUpMaskPicture() const { return FRollUpMaskPicture.get(); }
    Integer ActivePictureCount() const { return Integer(FActivePictures.size()); }
    /// The active picture at Index, or null outside the list.
    TBitmap *ActivePicture(Integer Index) const;

    QString PictureName, MaskPictureName, RollUpPictureName, RollUpMaskPictureName;
    TStrings *ActivePictureNames() const { return FActivePictureNames.get(); }

    Integer ControlDescriptorCount() const { return Integer(FControlDescriptors.size()); }
    TqsDataSkinControl *ControlDescriptor(Integer Index) const;
    Integer ObjectDescriptorCount() const { return Integer(FObjectDescriptors.size()); }
    TqsDataSkinObject *ObjectDescriptor(Integer Index) const;
    const std::vector<TqsDataSkinArea> &Areas() const { return FAreas; }

    QString SkinName, SkinAuthor, AuthorEMail, AuthorURL, SkinComments;

    /// Every skin message this component sends, with the message number.
    TMethod<void(TqsSkinData *Sender, Cardinal Msg)> OnSkinMessage;

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void ReadStoredSkin(TMemoryStream &Data);
    void ReadDescription(const QByteArray &Text);
    void LoadFromListEntry();

    TqsCompressedSkinList *FSkinList = nullptr;
    Integer FSkinIndex = 0;
    bool FSkinnableForm = true;
    TqsCompressedStoredSkin *FCompressedStoredSkin = nullptr;
    TqsResourceStrData *FResourceStrData = nullptr;
    bool FEmpty = true;
    std::unique_ptr<TBitmap> FPicture, FInactivePicture, FMaskPicture, FRollUpPicture,
        FRollUpMaskPicture;
    std::vector<std::unique_ptr<TBitmap>> FActivePictures;
    std::unique_ptr<TStringList> FActivePictureNames;
    std::vector<std::unique_ptr<TqsDataSkinObject>> FObjectDescriptors;
    std::vector<TqsDataSkinArea> FAreas;
    std::vector<std::unique_ptr<TqsDataSkinControl>> FControlDescriptors;
};
