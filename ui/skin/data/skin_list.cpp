/*
 * Keeps a component's collection of stored skins, each wrapped in an item with a name. The list
 * component creates the collection, and each item creates its own stored skin and links it to that
 * list. File names set at design time load the skin at once; otherwise they are only recorded.
 */
#include "ui/skin/data/skin_list.h"

#include <QFileInfo>

TqsSkinListItem::TqsSkinListItem(TCollection *Collection)
    : TCollectionItem(Collection)
    , FSkin(std::make_unique<TqsCompressedStoredSkin>(nullptr))
{
    // Only a starting name, built from the position: the first item becomes "qsSkin0".
    Name = QStringLiteral("qsSkin%1").arg(Index());
    if (auto *items = dynamic_cast<TqsSkinListItems *>(Collection)) {
        FSkin->FStateSource = items->List();
    }
}

TqsSkinListItem::~TqsSkinListItem() = default;

void TqsSkinListItem::Assign(TPersistent *Source)
{
    auto *other = dynamic_cast<TqsSkinListItem *>(Source);
    if (other == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Copies data and names field by field; going through SetFileName could start another import.
    FSkin->SetCompressedData(other->FSkin->CompressedData());
    FSkin->Description = other->FSkin->Description;
    FSkin->FFileName = other->FSkin->FFileName;
    FSkin->FCompressedFileName = other->FSkin->FCompressedFileName;
    Name = other->Name;
}

void TqsSkinListItem::SetFileName(const QString &Value)
{
    // An item takes the new name only once the import went through: a failed one keeps the
    // name of the skin the item still describes.
    if (!FSkin->ActsAtDesignTime()) {
        FSkin->FFileName = Value;
        return;
    }
    // The import needs the full path to find the pictures, but the item keeps only the last part:
    // "skins/blue/skin.ini" becomes "skin.ini".
    FSkin->ImportSkinFile(Value);
    FSkin->FFileName = QFileInfo(Value).fileName();
}

void TqsSkinListItem::SetCompressedFileName(const QString &Value)
{
    if (!FSkin->ActsAtDesignTime()) {
        FSkin->FCompressedFileName = Value;
        return;
    }
    FSkin->LoadFromSknFile(Value);
    FSkin->FCompressedFileName = QFileInfo(Value).fileName();
}

TqsSkinListItems::TqsSkinListItems(TqsCompressedSkinList *AOwner)
    : TOwnedCollection(AOwner, TqsSkinListItem::StaticClass())
    , FList(AOwner)
{}

TqsSkinListItem *TqsSkinListItems::GetItem(Integer Index) const
{
    // The unchecked cast relies on the item class passed to the base constructor above.
    return static_cast<TqsSkinListItem *>(Items(Index));
}

TqsCompressedSkinList::TqsCompressedSkinList(TComponent *AOwner)
    : TComponent(AOwner)
    , FSkins(std::make_unique<TqsSkinListItems>(this))
{}

TqsCompressedSkinList::~TqsCompressedSkinList() = default;

void TqsCompressedSkinList::SetSkins(TqsSkinListItems *Value)
{
    FSkins->Assign(Value);
}
