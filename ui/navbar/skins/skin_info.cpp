/*
 * Resolves the fixed names of a skin's parts into cached pointers and values for the painters.
 * Binding a skin, or a change reported by it, leads to InitializeSkinInfo, whose RunLookups
 * empties the hash maps and refills them from the SkinGroupLookups table: groups first, then
 * elements, then the values that belong to either. The getters read only these results. The maps
 * hold raw pointers into the owned skin, so they are rebuilt when the skin is replaced or changes.
 * Lookups may add placeholders to the skin and therefore run under its update lock.
 */
#include "ui/navbar/skins/skin_info.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "ui/common/gdiplus/gdiplus_classes.h"
#include "ui/navbar/skins/internal/skin_lookup_names.h"

#include <algorithm>

namespace {

// Key of FElements: "Form" and "FormContent" give "Form/FormContent". CacheElement stores and
// Element reads with it, so both must build the key here.
QString Key(const QString &AGroup, const QString &AElement)
{
    return AGroup + QLatin1Char('/') + AElement;
}

// Key of FProperties, FColorValues and FIntegerValues. A value of the group itself has an empty
// element name and so gets two slashes in a row, which keeps it apart from the values of the
// group's elements.
QString Key(const QString &AGroup, const QString &AElement, const QString &AName)
{
    return AGroup + QLatin1Char('/') + AElement + QLatin1Char('/') + AName;
}

/// The red cross a placeholder element shows.
std::unique_ptr<TqxGPImage> MakeRedCross()
{
    TBitmap bitmap(32, 32, pf32bit);
    TCanvas *canvas = bitmap.Canvas();
    canvas->Pen()->SetColor(clRed);
    canvas->Pen()->SetWidth(2);
    // Both lines end one step past the bitmap, whose pixels run from 0 to 31. The second starts at
    // (31, 0), passes the corner pixel (0, 31) and ends at (-1, 32), so the cross reaches all four
    // corners.
    canvas->MoveTo(0, 0);
    canvas->LineTo(32, 32);
    canvas->MoveTo(31, 0);
    canvas->LineTo(-1, 32);
    return TqxGPImage::CreateFromBitmap(&bitmap);
}

} // namespace

TqxSkinInfo::TqxSkinInfo(std::unique_ptr<TqxSkin> ASkin)
{
    // During base construction the virtual InitializeSkinInfo resolves to this class's version,
    // not to an override. A derived class has to run its own lookups from its own constructor.
    Bind(std::move(ASkin));
}

TqxSkinInfo::~TqxSkinInfo()
{
    // Unbinding runs the lookups without a skin, so nothing cached outlives the skin.
    Bind(nullptr);
}

void TqxSkinInfo::SetSkin(std::unique_ptr<TqxSkin> ASkin)
{
    // Given the skin already held, two pointers own one object. The argument gives up its share
    // without freeing it; going on to Bind would delete the skin while assigning it.
    if (ASkin != nullptr && ASkin.get() == FSkin.get()) {
        (void)ASkin.release();
        return;
    }
    Bind(std::move(ASkin));
}

void TqxSkinInfo::Bind(std::unique_ptr<TqxSkin> ASkin)
{
    // The old skin is still alive here. The scroll parts pointing into it and its listener entry
    // have to go before the assignment below frees it.
    if (FSkin != nullptr) {
        FinalizeSkinInfo();
        FSkin->RemoveListener(this);
    }
    FSkin = std::move(ASkin);
    if (FSkin != nullptr) {
        FSkin->AddListener(this);
    }
    // Runs for a null skin too: the maps then hold nulls and defaults instead of pointers into the
    // freed skin.
    InitializeSkinInfo();
}

// Looks everything up again, since a change may have added or removed parts. Pointers taken from
// the getters earlier should not be kept across this call.
void TqxSkinInfo::SkinChanged(TqxSkin *)
{
    FinalizeSkinInfo();
    InitializeSkinInfo();
}

// Drops the scroll parts, which RunLookups does not clear: without a skin LookUpScrollParts
// returns early, and old entries would go on pointing at freed elements. The maps need no such
// step, as RunLookups clears them itself.
void TqxSkinInfo::FinalizeSkinInfo()
{
    for (auto &kind : FScrollParts) {
        for (auto &part : kind) {
            part.reset();
        }
    }
}

TqxSkinControlGroup *TqxSkinInfo::CreatePlaceholderGroup(const QString &AName)
{
    TqxSkinControlGroup *group = FSkin->AddGroup(AName);
    // Mark 2 sets an added group apart from one found by name, which GetGroup marks with 1.
    group->SetUsageMark(2);
    return group;
}

TqxSkinElement *TqxSkinInfo::CreatePlaceholderElement(TqxSkinControlGroup *AGroup,
                                                      const QString &AName)
{
    TqxSkinElement *element = AGroup->AddElement(AName);
    element->SetUsageMark(2);
    // With one state in the set, AdjustState answers a request for esHot or esDisabled with
    // esNormal.
    element->Image()->SetStates(SkinStateBit(esNormal));
    element->Image()->SetStretch(smStretch);
    // Every placeholder shows the same cross: it is drawn once and shared.
    if (FPlaceholderPicture == nullptr) {
        FPlaceholderPicture = std::make_unique<TqxPNGImage>();
        FPlaceholderPicture->SetHandle(MakeRedCross());
    }
    // SetTexture copies the picture, so the cached cross stays with this object and serves later
    // skins too.
    element->Image()->SetTexture(FPlaceholderPicture.get());
    return element;
}

// Null without a skin. GetElement and the property helpers accept that null as owner and answer
// null or a default, so the same lookup run also works unbound.
TqxSkinControlGroup *TqxSkinInfo::GetGroup(const QString &AName)
{
    if (FSkin == nullptr) {
        return nullptr;
    }
    TqxSkinControlGroup *group = FSkin->GetGroupByName(AName);
    if (group == nullptr) {
        return CreatePlaceholderGroup(AName);
    }
    group->SetUsageMark(1);
    return group;
}

TqxSkinElement *
TqxSkinInfo::GetElement(TqxSkinControlGroup *AGroup, const QString &AName, bool ACreateIfMissing)
{
    if (AGroup == nullptr) {
        return nullptr;
    }
    TqxSkinElement *element = AGroup->GetElementByName(AName);
    if (element != nullptr) {
        element->SetUsageMark(1);
        return element;
    }
    // Without ACreateIfMissing the skin is left as it is, and the null tells readers of the cache
    // that the part is absent.
    return ACreateIfMissing ? CreatePlaceholderElement(AGroup, AName) : nullptr;
}

// Takes the group from FGroups, so groups must be cached before their elements; an unknown group
// gives null even with ACreateIfMissing set. A null result is stored as well, and a repeated call
// replaces the entry.
TqxSkinElement *
TqxSkinInfo::CacheElement(const QString &AGroup, const QString &AElement, bool ACreateIfMissing)
{
    TqxSkinElement *element = GetElement(FGroups.value(AGroup), AElement, ACreateIfMissing);
    FElements.insert(Key(AGroup, AElement), element);
    return element;
}

TqxSkinColor *TqxSkinInfo::GetColorProperty(TqxSkinPersistent *AOwner, const QString &AName)
{
    if (AOwner == nullptr) {
        return nullptr;
    }
    // The cast makes a property with the right name but another class count as missing. Unlike
    // groups and elements, a missing property is not added to the skin.
    auto *color = dynamic_cast<TqxSkinColor *>(AOwner->GetPropertyByName(AName));
    if (color != nullptr) {
        color->SetUsageMark(1);
    }
    return color;
}

TqxSkinIntegerProperty *TqxSkinInfo::GetIntegerProperty(TqxSkinPersistent *AOwner,
                                                        const QString &AName)
{
    if (AOwner == nullptr) {
        return nullptr;
    }
    auto *value = dynamic_cast<TqxSkinIntegerProperty *>(AOwner->GetPropertyByName(AName));
    if (value != nullptr) {
        value->SetUsageMark(1);
    }
    return value;
}

// A colour that is itself clDefault cannot be told from a missing one here; GetColorProperty can
// tell them apart.
TColor TqxSkinInfo::GetColorValue(TqxSkinPersistent *AOwner, const QString &AName)
{
    TqxSkinColor *color = GetColorProperty(AOwner, AName);
    return color != nullptr ? color->Value() : clDefault;
}

Integer
TqxSkinInfo::GetIntegerValue(TqxSkinPersistent *AOwner, const QString &AName, Integer ADefault)
{
    TqxSkinIntegerProperty *value = GetIntegerProperty(AOwner, AName);
    return value != nullptr ? value->Value() : ADefault;
}

void TqxSkinInfo::InitializeSkinInfo()
{
    // The placeholders and adjustments change the skin; that is no news to its listeners.
    if (FSkin != nullptr) {
        FSkin->RunLocked([this] { RunLookups(); });
    } else {
        RunLookups();
    }
}

// The order matters: CacheElement reads FGroups, LookUpGroupValues reads FGroups and FElements,
// and the three steps after it read these caches. Without a skin the table still fills the maps
// with nulls and defaults; only FSkinColors stays empty.
void TqxSkinInfo::RunLookups()
{
    FGroups.clear();
    FElements.clear();
    FProperties.clear();
    FIntegerValues.clear();
    FColorValues.clear();
    FSkinColors.clear();
    for (const TqxSkinGroupLookups &lookup : SkinGroupLookups()) {
        const QString name = QString::fromLatin1(lookup.Group);
        FGroups.insert(name, GetGroup(name));
    }
    for (const TqxSkinGroupLookups &lookup : SkinGroupLookups()) {
        const QString group = QString::fromLatin1(lookup.Group);
        for (const TqxSkinLookupElement &element : lookup.Elements) {
            CacheElement(group, QString::fromLatin1(element.Name), element.CreateIfMissing);
        }
    }
    LookUpGroupValues();
    MakeAdjustments();
    LookUpScrollParts();
    LookUpFormFrames();
    if (FSkin != nullptr) {
        for (const char *name : SkinInfoColorNames) {
            const QString colorName = QString::fromLatin1(name);
            TqxSkinColor *color = FSkin->GetColorByName(colorName);
            if (color != nullptr) {
                color->SetUsageMark(1);
            }
            FSkinColors.insert(colorName, color);
        }
    }
}

// An empty element name makes the group itself the owner, otherwise it is the cached element.
// slkColor, slkInteger and slkBoolean keep the property object, null when missing; the other kinds
// keep a copy of the value, with a default in its place.
void TqxSkinInfo::LookUpGroupValues()
{
    for (const TqxSkinGroupLookups &lookup : SkinGroupLookups()) {
        const QString group = QString::fromLatin1(lookup.Group);
        for (const TqxSkinLookupValue &value : lookup.Values) {
            const QString elementName = QString::fromLatin1(value.Element);
            const QString name = QString::fromLatin1(value.Name);
            TqxSkinPersistent *owner = elementName.isEmpty()
                                           ? static_cast<TqxSkinPersistent *>(FGroups.value(group))
                                           : FElements.value(Key(group, elementName));
            const QString key = Key(group, elementName, name);
            switch (value.Kind) {
            case slkColor:
                FProperties.insert(key, GetColorProperty(owner, name));
                break;
            case slkColorValue:
                FColorValues.insert(key, GetColorValue(owner, name));
                break;
            case slkInteger:
                FProperties.insert(key, GetIntegerProperty(owner, name));
                break;
            case slkIntegerValue:
                FIntegerValues.insert(key, GetIntegerValue(owner, name, value.Default));
                break;
            case slkBoolean: {
                TqxSkinProperty *property
                    = owner != nullptr ? owner->GetPropertyByName(name) : nullptr;
                auto *boolean = dynamic_cast<TqxSkinBooleanProperty *>(property);
                if (boolean != nullptr) {
                    boolean->SetUsageMark(1);
                }
                FProperties.insert(key, boolean);
                break;
            }
            case slkTextColor:
                // The static cast checks nothing, so a slkTextColor row must name an element; with
                // an empty element name the owner would be a group.
                FColorValues.insert(key,
                                    owner != nullptr
                                        ? static_cast<TqxSkinElement *>(owner)->TextColor()
                                        : clDefault);
                break;
            }
        }
    }
}

// Changes the skin itself, finding the elements through the cache. The colours set here do not
// build on their earlier values, so running it again after each skin change gives the same result.
void TqxSkinInfo::MakeAdjustments()
{
    TqxSkinElement *gridGroupPanel
        = Element(QStringLiteral("Grid"), QStringLiteral("GridGroupPanel"));
    if (gridGroupPanel != nullptr && !gridGroupPanel->Image()->Empty()) {
        gridGroupPanel->SetColor(clNone);
    }
    TqxSkinElement *formContent = Element(QStringLiteral("Form"), QStringLiteral("FormContent"));
    if (formContent != nullptr) {
        for (TqxSkinElement *element :
             {Element(QStringLiteral("PageControl"), QStringLiteral("TabButtonHorz")),
              Element(QStringLiteral("PageControl"), QStringLiteral("TabButtonVert")),
              Element(QStringLiteral("Common"), QStringLiteral("ScrollButton"))}) {
            if (element != nullptr) {
                element->SetColor(formContent->Color());
            }
        }
    }
}

void TqxSkinInfo::LookUpScrollParts()
{
    if (FSkin == nullptr) {
        return;
    }
    const QString common = QStringLiteral("Common");
    // All four buttons are picture blocks of this one element: 0 up, 1 down, 2 left, 3 right. Part
    // 2 of the horizontal bar thus draws block 3.
    TqxSkinElement *button = Element(common, QStringLiteral("ScrollButton"));
    auto set = [this](TqxSkinScrollBarKind AKind,
                      Integer APart,
                      TqxSkinElement *AElement,
                      Integer AImageIndex) {
        // The entry is made even when AElement is null, so a user of ScrollInfo has to test
        // Element too.
        auto info = std::make_unique<TqxSkinScrollInfo>();
        info->Element = AElement;
        info->ImageIndex = AImageIndex;
        FScrollParts[std::size_t(AKind)][std::size_t(APart)] = std::move(info);
    };
    set(sbkVertical, 1, button, 0);
    set(sbkVertical, 2, button, 1);
    set(sbkHorizontal, 1, button, 2);
    set(sbkHorizontal, 2, button, 3);
    set(sbkVertical, 3, Element(common, QStringLiteral("ScrollThumbVert")), 0);
    set(sbkHorizontal, 3, Element(common, QStringLiteral("ScrollThumbHorz")), 0);
    // Both page areas of a bar draw alike. Part 0 is not set and stays null.
    for (Integer part : {4, 5}) {
        set(sbkVertical, part, Element(common, QStringLiteral("ScrollContentVert")), 0);
        set(sbkHorizontal, part, Element(common, QStringLiteral("ScrollContentHorz")), 0);
    }
}

void TqxSkinInfo::LookUpFormFrames()
{
    const QString form = QStringLiteral("Form");
    // A missing element counts as 0, so without a skin the whole frame is zero.
    auto frameWidth = [this, &form](const char *AName) {
        TqxSkinElement *element = Element(form, QString::fromLatin1(AName));
        return element != nullptr ? element->Image()->FrameSize().cx : 0;
    };
    auto frameHeight = [this, &form](const char *AName) {
        TqxSkinElement *element = Element(form, QString::fromLatin1(AName));
        return element != nullptr ? element->Image()->FrameSize().cy : 0;
    };
    // The small form shares the frame elements of the normal form; only its caption differs.
    const TRect frame{frameWidth("FormFrameLeft"),
                      0,
                      frameWidth("FormFrameRight"),
                      frameHeight("FormFrameBottom")};
    FFormFrames = {frame, frame};
    // Reads the cache, so FontDelta is found only if the table lists it as slkInteger;
    // slkIntegerValue would put it into FIntegerValues.
    TqxSkinIntegerProperty *fontDelta = IntegerProperty(
        QStringLiteral("Ribbon"), QStringLiteral("FormCaption"), QStringLiteral("FontDelta"));
    // A delta of 3 stays 3, while -2, 0 or a missing property gives 1.
    FFormCaptionFontDelta = std::max(1, fontDelta != nullptr ? fontDelta->Value() : 0);
}

TqxSkinControlGroup *TqxSkinInfo::Group(const QString &AGroup) const
{
    return FGroups.value(AGroup);
}

TqxSkinElement *TqxSkinInfo::Element(const QString &AGroup, const QString &AElement) const
{
    return FElements.value(Key(AGroup, AElement));
}

TqxSkinIntegerProperty *TqxSkinInfo::IntegerProperty(const QString &AGroup,
                                                     const QString &AElement,
                                                     const QString &AName) const
{
    // FProperties holds colours as well; the key of one gives null here.
    return dynamic_cast<TqxSkinIntegerProperty *>(FProperties.value(Key(AGroup, AElement, AName)));
}

TColor
TqxSkinInfo::ColorValue(const QString &AGroup, const QString &AElement, const QString &AName) const
{
    return FColorValues.value(Key(AGroup, AElement, AName), clDefault);
}

Integer TqxSkinInfo::IntegerValue(const QString &AGroup,
                                  const QString &AElement,
                                  const QString &AName) const
{
    // A name listed as slkIntegerValue has an entry even when the skin lacks it, holding the
    // table's default. The 0 is for names that were not looked up.
    return FIntegerValues.value(Key(AGroup, AElement, AName), 0);
}

TqxSkinColor *TqxSkinInfo::SkinColor(const QString &AName) const
{
    return FSkinColors.value(AName);
}

const TqxSkinScrollInfo *TqxSkinInfo::ScrollInfo(TqxSkinScrollBarKind AKind, Integer APart) const
{
    // Parts count from 1 and index the array directly, which is why it has six places for five
    // parts.
    if (APart < 1 || APart >= SkinScrollPartCount) {
        return nullptr;
    }
    return FScrollParts[std::size_t(AKind)][std::size_t(APart)].get();
}

// The navigation bar's skin information

TqxNavBarSkinInfo::TqxNavBarSkinInfo(std::unique_ptr<TqxSkin> ASkin)
    : TqxSkinInfo(std::move(ASkin))
{
    // The base constructor ran the base lookups; the bar's own parts come on top.
    InitializeNavBarParts();
}

void TqxNavBarSkinInfo::InitializeSkinInfo()
{
    // The base run clears FElements, so the bar's elements have to be cached after it.
    TqxSkinInfo::InitializeSkinInfo();
    InitializeNavBarParts();
}

void TqxNavBarSkinInfo::InitializeNavBarParts()
{
    auto lookUp = [this] {
        CacheElement(QStringLiteral("NavBar"), QStringLiteral("DragDropItemTarget"));
        CacheElement(QStringLiteral("NavBar"), QStringLiteral("Separator"));
    };
    // The lock of the base lookups has ended by now. Without a new one, adding a placeholder would
    // reach SkinChanged and start the lookups again from inside this one.
    if (Skin() != nullptr) {
        Skin()->RunLocked(lookUp);
    } else {
        lookUp();
    }
}
