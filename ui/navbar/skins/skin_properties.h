#pragma once

// The named objects a skin is made of. Every object has a name, the object that holds it and a
// change event; the holder gives each object it holds its own change handler, so a change
// anywhere in a skin reaches the skin and, through it, everyone who caches parts of it. Holders
// also keep a list of typed, named properties (integers, Booleans, colours, rectangles, sizes,
// texts) that painters look up by name.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/navbar/skins/skin_stream.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class TqxSkinProperty;

class TqxSkinCustomPersistentObject : public TPersistent
{
    FW_CLASS(TqxSkinCustomPersistentObject, TPersistent)

public:
    TqxSkinCustomPersistentObject(TPersistent *AOwner, const QString &AName);

    const QString &Name() const { return FName; }
    void SetName(const QString &Value);
    TPersistent *Owner() const { return FOwner; }
    void SetOwner(TPersistent *Value) { FOwner = Value; }
    TPersistent *GetOwner() const override { return FOwner; }
    /// 0 unused; 1 found by a skin information lookup; 2 made by one as a placeholder.
    Byte UsageMark() const { return FUsageMark; }
    void SetUsageMark(Byte Value) { FUsageMark = Value; }

    /// An object of the same class and name, assigned from this one.
    virtual std::unique_ptr<TqxSkinCustomPersistentObject> Clone() const = 0;

    TNotifyEvent OnChange;

protected:
    virtual void DoChange();
    /// A holder reports its own renaming as any other change of its own.
    virtual void NameChanged() { DoChange(); }

private:
    QString FName;
    TPersistent *FOwner;
    Byte FUsageMark = 0;
};

/// An object with a property list, an update lock and change propagation.
class TqxSkinPersistent : public TqxSkinCustomPersistentObject
{
    FW_CLASS(TqxSkinPersistent, TqxSkinCustomPersistentObject)

public:
    TqxSkinPersistent(TPersistent *AOwner, const QString &AName);
    ~TqxSkinPersistent() override;

    void BeginUpdate() { ++FUpdateLockCount; }
    /// Sends one change when something changed under the lock.
    void EndUpdate();
    Integer UpdateLockCount() const { return FUpdateLockCount; }

    Integer PropertyCount() const { return Integer(FProperties.size()); }
    TqxSkinProperty *Property(Integer Index) const
    {
        return FProperties.at(std::size_t(Index)).get();
    }
    /// A new property of a registered property class ("TqxSkinIntegerProperty", ...); null for
    /// a class name no property class has.
    TqxSkinProperty *AddProperty(const QString &AName, const QString &AClassName);
    template<class P>
    P *AddProperty(const QString &AName)
    {
        return static_cast<P *>(AdoptProperty(std::make_unique<P>(this, AName)));
    }
    /// The property of that name (names compare case-sensitively), or null.
    TqxSkinProperty *GetPropertyByName(const QString &AName) const;
    /// Puts the lists this object looks names up in into name order. The first lookup after a
    /// change does it, so the lists stay in name order from then on.
    virtual void Sort();
    virtual void DeleteProperty(TqxSkinProperty *AProperty);
    void ClearProperties();
    bool CompareProperties(const TqxSkinPersistent *AOther) const;
    /// Runs AWork under the update lock and forgets the changes it made.
    void RunLocked(const std::function<void()> &AWork);

    virtual void Changed();
    /// The change handler of every object this one holds.
    virtual void SubItemChanged(TObject *Sender);

    void Assign(TPersistent *Source) override;

protected:
    void NameChanged() override { Changed(); }
    /// Takes the object under this one: owner and change handler.
    void Adopt(TqxSkinCustomPersistentObject *AObject);
    TqxSkinProperty *AdoptProperty(std::unique_ptr<TqxSkinProperty> AProperty);
    void ReadProperties(TqxSkinReader &AReader);
    void WriteProperties(TqxSkinWriter &AWriter) const;
    /// Moves the properties of ASource here (replacing these).
    void TakeProperties(TqxSkinPersistent &ASource);
    /// Sorts the lists unless nothing changed since they were last sorted.
    void SortForLookup() const;

private:
    std::vector<std::unique_ptr<TqxSkinProperty>> FProperties;
    Integer FUpdateLockCount = 0;
    bool FChanged = false;
    mutable bool FSorted = false;
};

/// Name order of the lists a skin looks names up in (case-sensitive; equal names keep the order
/// they were added in).
template<class Item>
void SortSkinObjectsByName(std::vector<std::unique_ptr<Item>> &AList)
{
    std::stable_sort(AList.begin(), AList.end(), [](const auto &A, const auto &B) {
        return AnsiCompareStr(A->Name(), B->Name()) < 0;
    });
}

/// The first object of that name in a list in name order, by bisection; null when none.
template<class Item>
Item *FindSkinObjectByName(const std::vector<std::unique_ptr<Item>> &AList, const QString &AName)
{
    const auto found
        = std::lower_bound(AList.begin(), AList.end(), AName, [](const auto &A, const QString &B) {
              return AnsiCompareStr(A->Name(), B) < 0;
          });
    return found != AList.end() && AnsiCompareStr((*found)->Name(), AName) == 0 ? found->get()
                                                                                : nullptr;
}

/// The base of typed values.
class TqxSkinProperty : public TqxSkinCustomPersistentObject
{
    FW_CLASS(TqxSkinProperty, TqxSkinCustomPersistentObject)

public:
    using TqxSkinCustomPersistentObject::TqxSkinCustomPersistentObject;

    /// The value alone.
    virtual void ReadData(TqxSkinReader &AReader) = 0;
    virtual void WriteData(TqxSkinWriter &AWriter) const = 0;
    /// The name, then the value (the class name before them is read by the list).
    virtual void ReadFromStream(TqxSkinReader &AReader);
    /// Class name, name and value.
    virtual void WriteToStream(TqxSkinWriter &AWriter) const;
    /// The class name without "TqxSkin" and "Property".
    virtual QString GetDisplayName() const;
    /// Equal name, same class and equal value.
    virtual bool Compare(const TqxSkinProperty *AOther) const;

protected:
    virtual bool SameValue(const TqxSkinProperty *AOther) const = 0;
    void Changed() { DoChange(); }
};

/// A property class of one value type.
template<class Self, class V>
class TqxSkinValueProperty : public TqxSkinProperty
{
public:
    using TqxSkinProperty::TqxSkinProperty;

    const V &Value() const { return FValue; }
    void ReadData(TqxSkinReader &AReader) override
    {
        V value{};
        AReader.ReadValue(value);
        SetValue(value);
    }
    void WriteData(TqxSkinWriter &AWriter) const override { AWriter.WriteValue(FValue); }
    void SetValue(const V &AValue)
    {
        if (!(FValue == AValue)) {
            FValue = AValue;
            Changed();
        }
    }
    std::unique_ptr<TqxSkinCustomPersistentObject> Clone() const override
    {
        auto copy = std::make_unique<Self>(nullptr, Name());
        copy->FValue = FValue;
        return copy;
    }
    void Assign(TPersistent *Source) override
    {
        if (auto *source = dynamic_cast<Self *>(Source)) {
            SetValue(source->FValue);
        } else {
            TqxSkinProperty::Assign(Source);
        }
    }

protected:
    bool SameValue(const TqxSkinProperty *AOther) const override
    {
        return static_cast<const Self *>(AOther)->FValue == FValue;
    }
    V FValue{};
};

class TqxSkinIntegerProperty : public TqxSkinValueProperty<TqxSkinIntegerProperty, Integer>
{
    FW_CLASS(TqxSkinIntegerProperty, TqxSkinProperty)

public:
    using TqxSkinValueProperty::TqxSkinValueProperty;
};

class TqxSkinBooleanProperty : public TqxSkinValueProperty<TqxSkinBooleanProperty, bool>
{
    FW_CLASS(TqxSkinBooleanProperty, TqxSkinProperty)

public:
    using TqxSkinValueProperty::TqxSkinValueProperty;
};

class TqxSkinColor : public TqxSkinValueProperty<TqxSkinColor, TColor>
{
    FW_CLASS(TqxSkinColor, TqxSkinProperty)

public:
    TqxSkinColor(TPersistent *AOwner, const QString &AName);
};

class TqxSkinRectProperty : public TqxSkinValueProperty<TqxSkinRectProperty, TRect>
{
    FW_CLASS(TqxSkinRectProperty, TqxSkinProperty)

public:
    using TqxSkinValueProperty::TqxSkinValueProperty;
};

class TqxSkinSizeProperty : public TqxSkinValueProperty<TqxSkinSizeProperty, TSize>
{
    FW_CLASS(TqxSkinSizeProperty, TqxSkinProperty)

public:
    using TqxSkinValueProperty::TqxSkinValueProperty;
};

class TqxSkinStringProperty : public TqxSkinValueProperty<TqxSkinStringProperty, QString>
{
    FW_CLASS(TqxSkinStringProperty, TqxSkinProperty)

public:
    using TqxSkinValueProperty::TqxSkinValueProperty;
};

enum TqxSkinBorderSide : Byte { bsLeftSide, bsTopSide, bsRightSide, bsBottomSide };

/// One side of an element's frame: a band of Thin pixels in Color along that edge.
class TqxSkinBorder : public TqxSkinProperty
{
    FW_CLASS(TqxSkinBorder, TqxSkinProperty)

public:
    TqxSkinBorder(TPersistent *AOwner, const QString &AName, TqxSkinBorderSide ASide = bsLeftSide);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    Integer Thin() const { return FThin; }
    void SetThin(Integer Value);
    TqxSkinBorderSide Side() const { return FSide; }
    /// The band of Thin pixels along this side's edge of the rectangle, unless Color is clNone.
    void Draw(HDC DC, const TRect &ARect) const;

    /// Colour and width.
    void ReadData(TqxSkinReader &AReader) override;
    void WriteData(TqxSkinWriter &AWriter) const override;
    std::unique_ptr<TqxSkinCustomPersistentObject> Clone() const override;
    void Assign(TPersistent *Source) override;

protected:
    bool SameValue(const TqxSkinProperty *AOther) const override;

private:
    TColor FColor = clNone;
    Integer FThin = 1;
    TqxSkinBorderSide FSide;
};

/// The four sides, "Left", "Top", "Right", "Bottom".
class TqxSkinBorders : public TqxSkinProperty
{
    FW_CLASS(TqxSkinBorders, TqxSkinProperty)

public:
    TqxSkinBorders(TPersistent *AOwner, const QString &AName);
    ~TqxSkinBorders() override;

    TqxSkinBorder *Left() const { return FBorders[bsLeftSide].get(); }
    TqxSkinBorder *Top() const { return FBorders[bsTopSide].get(); }
    TqxSkinBorder *Right() const { return FBorders[bsRightSide].get(); }
    TqxSkinBorder *Bottom() const { return FBorders[bsBottomSide].get(); }
    TqxSkinBorder *Border(TqxSkinBorderSide ASide) const { return FBorders[ASide].get(); }
    /// The four sides' bands, left, top, right, bottom.
    void Draw(HDC DC, const TRect &ARect) const;

    /// Four border records; each side keeps its place, whatever name the record gives it.
    void ReadData(TqxSkinReader &AReader) override { ReadBorders(AReader, true); }
    void ReadBorders(TqxSkinReader &AReader, bool AWithClassNames);
    void WriteData(TqxSkinWriter &AWriter) const override;
    std::unique_ptr<TqxSkinCustomPersistentObject> Clone() const override;
    void Assign(TPersistent *Source) override;

protected:
    bool SameValue(const TqxSkinProperty *AOther) const override;

private:
    void BorderChanged(TObject *) { Changed(); }
    std::unique_ptr<TqxSkinBorder> FBorders[4];
};
