#include "ui/skin/data/skin_list.h"

#include <QFileInfo>

TqsSkinListItem::TqsSkinListItem(TCollection *Collection)
    : TCollectionItem(Collection)
    , FSkin(std::make_unique<TqsCompressedStoredSkin>(nullptr))
{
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
    FSkin->SetCompressedData(other->FSkin->CompressedData());
    FSkin->Description = other->FSkin->Description;
    FSkin->FFileName = other->FSkin->FFileName;
    FSkin->FCompressedFileName = other->FSkin->FCompressedFileName;
    Name = other->Name;
}

void TqsSkinListItem::SetFileName(const QString &Value)
{
    // The stored skin imports first and keeps the name without its folder.
    FSkin->SetFileName(Value);
}

void TqsSkinListItem::SetCompressedFileName(const QString &Value)
{
    FSkin->SetCompressedFileName(Value);
}

TqsSkinListItems::TqsSkinListItems(TqsCompressedSkinList *AOwner)
    : TOwnedCollection(AOwner, TqsSkinListItem::StaticClass())
    , FList(AOwner)
{}

TqsSkinListItem *TqsSkinListItems::GetItem(Integer Index) const
{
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
