/*
 * Declares a component that owns a collection of skin items, each of which owns one stored skin.
 * Most item accessors pass straight through to that skin, so the item itself holds little more
 * than its name. The collection also points back to its component, which lets a new item connect
 * its skin to it.
 */
#pragma once

// A list of stored skins from which a skin data component picks one by index.

#include "platform/fw/classes.h"
#include "platform/fw/collection.h"
#include "ui/skin/data/stored_skin.h"

#include <memory>

// Needed because the collection and the component refer to each other.
class TqsCompressedSkinList;

class TqsSkinListItem : public TCollectionItem
{
    FW_CLASS(TqsSkinListItem, TCollectionItem)

public:
    explicit TqsSkinListItem(TCollection *Collection);
    ~TqsSkinListItem() override;

    void Assign(TPersistent *Source) override;

    // The item keeps ownership. Assign copies into this same object, so the pointer stays valid
    // until the item is destroyed.
    TqsCompressedStoredSkin *StoredSkin() const { return FSkin.get(); }
    QString Description() const { return FSkin->Description; }
    void SetDescription(const QString &Value) { FSkin->Description = Value; }
    const QString &FileName() const { return FSkin->FileName(); }
    void SetFileName(const QString &Value);
    const QString &CompressedFileName() const { return FSkin->CompressedFileName(); }
    void SetCompressedFileName(const QString &Value);
    QString Name;

    /// The binary form-data property "Skin", in the ".skn" layout.
    void ReadSkin(TStream *Stream) { FSkin->LoadFromSknStream(Stream); }
    void WriteSkin(TStream *Stream) { FSkin->SaveToSknStream(Stream); }

protected:
    QString GetDisplayName() const override { return Name; }

private:
    std::unique_ptr<TqsCompressedStoredSkin> FSkin;
};

class TqsSkinListItems : public TOwnedCollection
{
    FW_CLASS(TqsSkinListItems, TOwnedCollection)

public:
    explicit TqsSkinListItems(TqsCompressedSkinList *AOwner);

    TqsSkinListItem *GetItem(Integer Index) const;
    TqsCompressedSkinList *List() const { return FList; }

private:
    // Not owned: the component owns this collection and so outlives it.
    TqsCompressedSkinList *FList;
};

class TqsCompressedSkinList : public TComponent
{
    FW_CLASS(TqsCompressedSkinList, TComponent)

public:
    explicit TqsCompressedSkinList(TComponent *AOwner);
    ~TqsCompressedSkinList() override;

    TqsSkinListItems *Skins() const { return FSkins.get(); }
    /// Copies the given collection.
    void SetSkins(TqsSkinListItems *Value);

private:
    std::unique_ptr<TqsSkinListItems> FSkins;
};
