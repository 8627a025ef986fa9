#pragma once

// The descriptor classes no control of ours draws, made from tables: each class is a schema of
// its type keyword, its class name, the schema it extends and its own keys in reading order. A
// key's type follows its name (…rect and …area rectangles, …point points, …color colours, the
// counts, sizes and offsets integers, the font keys a font, most others Booleans); a key can
// state its type and default after a colon ("bgpictureindex:i=-1"). Their values are kept by
// key and read through the typed accessors.
//
// The factories make the descriptor a SKINCONTROLS or SKINOBJECTS entry's keyword names, or
// null for an unknown keyword.

#include "ui/skin/data/skin_descriptors.h"

#include <QStringList>

#include <memory>
#include <variant>
#include <vector>

/// Class rules beyond reading keys.
enum TqsSchemaRule : Byte {
    srNone = 0,
    srFramesAtLeastOne = 1,   // a "framescount" below 1 becomes 1
    srNoMorphing = 2,         // "morphing" is False after reading
    srActiveRectFallback = 4, // empty active check, radio and arrow rectangles take the plain ones
    srOnlyUserKeys = 8,       // only "rollup", "skinrect" and "cursorindex" are read
    srNoFrame = 16,           // corner points and client rectangle are always zero
};

struct TqsDescriptorSchema
{
    const char *Keyword;
    const char *ClassName;
    const TqsDescriptorSchema *Parent;
    std::vector<const char *> Keys;
    Byte Rules = srNone;
};

/// The values of a table-made descriptor, by key.
class TqsSkinValueBag
{
public:
    using TValue = std::variant<Integer, bool, TRect, TPoint, QString, TFontStyles, QStringList>;

    bool Has(const QString &Key) const;
    Integer IntValue(const QString &Key) const;
    bool BoolValue(const QString &Key) const;
    TRect RectValue(const QString &Key) const;
    QString StrValue(const QString &Key) const;

    void SetValue(const QString &Key, TValue Value);
    TValue *Find(const QString &Key);
    const TValue *Find(const QString &Key) const;

    /// Reads or writes the keys of a schema chain, the root schema's first.
    void Visit(TSkinFieldVisitor &V, const TqsDescriptorSchema *Schema, bool Inherited = true);

private:
    std::vector<std::pair<QString, TValue>> FValues;
};

/// A table-made descriptor on top of one of the named classes.
template<class Base>
class TqsTableDescriptor : public Base
{
public:
    // Reports the named class it extends as its framework class; DescriptorClassName tells the
    // class the keyword stands for.
    TqsTableDescriptor(QString ASectionName, const TqsDescriptorSchema *ASchema)
        : Base(std::move(ASectionName))
        , FSchema(ASchema)
    {}

    QString DescriptorClassName() const override { return QLatin1String(FSchema->ClassName); }
    const TqsDescriptorSchema *Schema() const { return FSchema; }
    TqsSkinValueBag Values;

protected:
    void VisitFields(TSkinFieldVisitor &V) override;
    void AfterLoad() override;

private:
    Byte Rules() const;
    const TqsDescriptorSchema *FSchema;
};

using TqsTableSkinControl = TqsTableDescriptor<TqsDataSkinControl>;
using TqsTableSkinCustomControl = TqsTableDescriptor<TqsDataSkinCustomControl>;
using TqsTableSkinObject = TqsTableDescriptor<TqsDataSkinObject>;

/// The control descriptor of a SKINCONTROLS keyword, named ASectionName; null when unknown.
std::unique_ptr<TqsDataSkinControl> CreateControlDescriptor(const QString &Keyword,
                                                            const QString &ASectionName);
/// The object descriptor of a SKINOBJECTS keyword; null when unknown.
std::unique_ptr<TqsDataSkinObject> CreateObjectDescriptor(const QString &Keyword,
                                                          const QString &ASectionName);
