/*
 * Holds the bar's style values and carries their changes up to the options object. A setter stores
 * the value, marks it as assigned and calls the virtual Changed. A default style passes that to
 * its owning set; a repository item's style passes it to the item, which calls the reference lists
 * that listen to it. TqxNavBarStyleOptions joins these paths and the repository's own event into
 * one OnChange and drops the change kind. The reference lists do not own their items, so they
 * watch for their freeing.
 */
#include "ui/navbar/styles/nav_bar_styles.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/scope_guards.h"
#include "ui/common/graphics/drawing.h"

// --- TqxNavBarBaseStyle ---

TqxNavBarBaseStyle::TqxNavBarBaseStyle(TPersistent *AOwner)
    : TqcOwnedPersistent(AOwner)
    , FFont(std::make_unique<TFont>())
    , FImage(std::make_unique<TPicture>())
{
    FFont->OnChange = TNotifyEvent(this, &TqxNavBarBaseStyle::FontChanged);
    FImage->OnChange = TNotifyEvent(this, &TqxNavBarBaseStyle::ImageChanged);
}

TqxNavBarBaseStyle::~TqxNavBarBaseStyle()
{
    // The font and the picture are members that outlive this body, so their handlers are cut
    // before teardown can call back into a half-destroyed style.
    FFont->OnChange = {};
    FImage->OnChange = {};
}

void TqxNavBarBaseStyle::Assigned(TqxBarStyleAssignedValue Bit)
{
    if (TrackAssignedValues()) {
        FAssignedValues.Include(Bit);
    }
}

// A value equal to the current one changes neither the assigned set nor raises the event: on a new
// style SetBackColor(clWhite) does not add savBackColor. The bit goes in before Changed, so a
// listener already sees it.
template<class V>
void TqxNavBarBaseStyle::SetValue(V &Field, V Value, TqxBarStyleAssignedValue Bit)
{
    if (Field == Value) {
        return;
    }
    Field = Value;
    Assigned(Bit);
    Changed(2);
}

void TqxNavBarBaseStyle::SetAlphaBlending(Byte Value)
{
    SetValue(FAlphaBlending, Value, savAlphaBlending);
}

void TqxNavBarBaseStyle::SetAlphaBlending2(Byte Value)
{
    SetValue(FAlphaBlending2, Value, savAlphaBlending2);
}

void TqxNavBarBaseStyle::SetBackColor(TColor Value)
{
    SetValue(FBackColor, Value, savBackColor);
}

void TqxNavBarBaseStyle::SetBackColor2(TColor Value)
{
    SetValue(FBackColor2, Value, savBackColor2);
}

void TqxNavBarBaseStyle::SetGradientMode(TqxBarStyleGradientMode Value)
{
    SetValue(FGradientMode, Value, savGradientMode);
}

void TqxNavBarBaseStyle::SetHAlignment(TqxBarStyleHAlignment Value)
{
    SetValue(FHAlignment, Value, savHAlignment);
}

void TqxNavBarBaseStyle::SetVAlignment(TqxBarStyleVAlignment Value)
{
    SetValue(FVAlignment, Value, savVAlignment);
}

void TqxNavBarBaseStyle::SetFont(TFont *Value)
{
    FFont->Assign(Value);
    Assigned(savFont);
    Changed(1);
}

void TqxNavBarBaseStyle::SetAssignedValues(TqxBarStyleAssignedValues Value)
{
    if (FAssignedValues != Value) {
        FAssignedValues = Value;
        Changed(1);
    }
}

void TqxNavBarBaseStyle::SetImage(TPicture *Value)
{
    FImage->Assign(Value);
    Changed(1);
}

void TqxNavBarBaseStyle::ImageChanged(TObject *)
{
    // ResetValues and Assign settle the assigned set themselves at the end, so the picture's own
    // event must not add a bit or report meanwhile.
    if (FResetting) {
        return;
    }
    Assigned(savImage);
    Changed(1);
}

void TqxNavBarBaseStyle::FontChanged(TObject *)
{
    if (FResetting) {
        return;
    }
    Assigned(savFont);
    Changed(1);
}

void TqxNavBarBaseStyle::ResetValues()
{
    FResetting = true;
    FAlphaBlending = 255;
    FAlphaBlending2 = 255;
    FBackColor = clWhite;
    FBackColor2 = clWhite;
    FGradientMode = gmHorizontal;
    ResetFontToDefault(FFont.get());
    FFont->SetColor(clWindowText);
    FImage->SetGraphic(nullptr);
    FHAlignment = haLeft;
    FVAlignment = vaCenter;
    FAssignedValues = {};
    FResetting = false;
}

void TqxNavBarBaseStyle::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarBaseStyle *>(Source);
    if (source == nullptr) {
        TqcOwnedPersistent::Assign(Source);
        return;
    }
    // The copy is reported once, by the Changed(1) at the end, not value by value. The assigned
    // set is taken over from the source, so a value unassigned there is unassigned here too,
    // although it was just written.
    FResetting = true;
    FAlphaBlending = source->FAlphaBlending;
    FAlphaBlending2 = source->FAlphaBlending2;
    FBackColor = source->FBackColor;
    FBackColor2 = source->FBackColor2;
    FGradientMode = source->FGradientMode;
    FFont->Assign(source->FFont.get());
    FImage->Assign(source->FImage.get());
    FHAlignment = source->FHAlignment;
    FVAlignment = source->FVAlignment;
    FAssignedValues = source->FAssignedValues;
    FResetting = false;
    Changed(1);
}

void TqxNavBarBaseStyle::Changed(Integer AKind)
{
    if (OnChange) {
        OnChange(this, AKind);
    }
}

// --- TqxNavBarDefaultStyle ---

TqxNavBarDefaultStyle::TqxNavBarDefaultStyle(TqxNavBarDefaultStyles *AOwner, Integer AIndex)
    : TqxNavBarBaseStyle(AOwner)
    , FStyles(AOwner)
    , FIndex(AIndex)
{}

void TqxNavBarDefaultStyle::ResetToDefaults(bool AOnlyDefaults)
{
    if (!FStyles->OnAssignDefaults || (AOnlyDefaults && !FDefaultValues)) {
        return;
    }
    FStyles->OnAssignDefaults(this);
    // Writes made through the setters clear the flag in Changed, so it is raised only after the
    // handler returns.
    FDefaultValues = true;
}

void TqxNavBarDefaultStyle::Changed(Integer AKind)
{
    TqxNavBarBaseStyle::Changed(AKind);
    FStyles->StyleChanged(AKind);
    // Any reported change ends the default state, even an Assign from a style that still holds its
    // defaults.
    FDefaultValues = false;
}

// --- TqxNavBarDefaultStyles ---

TqxNavBarDefaultStyles::TqxNavBarDefaultStyles(TPersistent *AOwner)
    : TqcOwnedPersistent(AOwner)
{
    CreateStyles();
}

TqxNavBarDefaultStyles::~TqxNavBarDefaultStyles()
{
    DestroyStyles();
}

void TqxNavBarDefaultStyles::CreateStyles()
{
    for (Integer i = 0; i < NavBarDefaultStyleCount; ++i) {
        FStyles[std::size_t(i)] = std::make_unique<TqxNavBarDefaultStyle>(this, i);
    }
}

void TqxNavBarDefaultStyles::DestroyStyles()
{
    for (auto &style : FStyles) {
        style.reset();
    }
}

TqxNavBarDefaultStyle *TqxNavBarDefaultStyles::GetStyle(Integer Index) const
{
    if (Index < 0 || Index >= NavBarDefaultStyleCount) {
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    }
    return FStyles[std::size_t(Index)].get();
}

void TqxNavBarDefaultStyles::SetStyle(Integer Index, TqxNavBarBaseStyle *AStyle)
{
    GetStyle(Index)->Assign(AStyle);
}

void TqxNavBarDefaultStyles::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarDefaultStyles *>(Source);
    if (source == nullptr) {
        TqcOwnedPersistent::Assign(Source);
        return;
    }
    for (Integer i = 0; i < NavBarDefaultStyleCount; ++i) {
        // Each copy reports on its own, not once at the end, and its style no longer counts as
        // holding the view's defaults, whatever the source's flag says.
        GetStyle(i)->Assign(source->GetStyle(i));
    }
}

void TqxNavBarDefaultStyles::ResetStyles(bool AOnlyDefaults)
{
    // StyleChanged stays silent while the counter is above zero, and the guard lowers it even when
    // the handler throws. OnChange is not raised afterwards either, so the caller must do any
    // refresh itself.
    ++FUpdateCount;
    TFinallyScope done([&] { --FUpdateCount; });
    for (auto &style : FStyles) {
        style->ResetToDefaults(AOnlyDefaults);
    }
}

void TqxNavBarDefaultStyles::StyleChanged(Integer AKind)
{
    if (FUpdateCount == 0 && OnChange) {
        OnChange(this, AKind);
    }
}

// --- TqxNavBarStyleItem ---

TqxNavBarStyleItem::TqxNavBarStyleItem(TComponent *AOwner)
    : TqxNavBarComponentCollectionItem(AOwner)
    , FStyle(std::make_unique<TqxNavBarStyle>(this))
{
    FStyle->OnChange = TqxNavBarStyleChangeEvent(this, &TqxNavBarStyleItem::StyleChanged);
}

TqxNavBarStyleItem::~TqxNavBarStyleItem()
{
    // FHandlers is declared after FStyle and so is destroyed first; a late change of the style
    // must not reach it.
    FStyle->OnChange = {};
}

void TqxNavBarStyleItem::Assign(TPersistent *Source)
{
    if (auto *source = dynamic_cast<TqxNavBarStyleItem *>(Source)) {
        FStyle->Assign(source->Style());
        return;
    }
    TqcComponentCollectionItem::Assign(Source);
}

TqcComponentCollection *TqxNavBarStyleItem::GetCollectionFromParent(TComponent *AParent)
{
    // A null parent fails the cast too, so it raises the same error as a parent that is no style
    // host.
    auto *bar = dynamic_cast<IqxNavBarStyleHost *>(AParent);
    if (bar == nullptr) {
        throw CreateRes<EInvalidCast>(SInvalidCast);
    }
    return bar->StyleRepository();
}

void TqxNavBarStyleItem::StyleChanged(TObject *, Integer AKind)
{
    // The handlers get the address of a local parameter, valid only during the call, so they must
    // copy the kind at once.
    FHandlers.Invoke(this, &AKind);
}

TqxNavBarStyleRepository::TqxNavBarStyleRepository(TComponent *ABar)
    : TqxNavBarComponentCollection(ABar, TqcComponentCollectionItemClass::Of<TqxNavBarStyleItem>())
{}

// --- TqxNavBarBaseCustomStyles ---

TqxNavBarBaseCustomStyles::TqxNavBarBaseCustomStyles(TPersistent *AOwner, Integer ACount)
    : TqxNavBarNexusPersistent(AOwner)
    , FStyles(std::size_t(ACount), nullptr)
{}

TqxNavBarBaseCustomStyles::~TqxNavBarBaseCustomStyles()
{
    // With the event cleared first, emptying the list reports nothing. Each SetStyle then takes
    // the handler and the watch off an item that may outlive this object, while the base's
    // notificator still exists.
    OnChange = {};
    for (Integer i = 0; i < GetStyleCount(); ++i) {
        SetStyle(i, nullptr);
    }
}

void TqxNavBarBaseCustomStyles::SetStyle(Integer Index, TqxNavBarStyleItem *Value)
{
    TqxNavBarStyleItem *&slot = FStyles.at(std::size_t(Index));
    if (slot == Value) {
        return;
    }
    // DetachStyle reads the old item from the slot, so it must run before the slot is overwritten,
    // and AttachStyle reads the new one, so it runs after. With one item at indexes 0 and 3,
    // clearing 0 keeps the handler for 3; clearing 3 then removes it.
    DetachStyle(Index);
    slot = Value;
    AttachStyle(Index);
    Changed(0);
}

bool TqxNavBarBaseCustomStyles::IsReferencedElsewhere(Integer Index) const
{
    TqxNavBarStyleItem *item = FStyles.at(std::size_t(Index));
    for (Integer i = 0; i < GetStyleCount(); ++i) {
        if (i != Index && FStyles[std::size_t(i)] == item) {
            return true;
        }
    }
    return false;
}

void TqxNavBarBaseCustomStyles::AttachStyle(Integer Index)
{
    TqxNavBarStyleItem *item = FStyles.at(std::size_t(Index));
    if (item != nullptr) {
        Notificator()->AddSender(item);
        item->AddChangeHandler(TqcEventHandler(this, &TqxNavBarBaseCustomStyles::StyleItemChanged));
    }
}

void TqxNavBarBaseCustomStyles::DetachStyle(Integer Index)
{
    TqxNavBarStyleItem *item = FStyles.at(std::size_t(Index));
    // One handler and one watch serve every index that refers to the item: an element that
    // still uses it must go on hearing of its changes.
    if (item == nullptr || IsReferencedElsewhere(Index)) {
        return;
    }
    item->RemoveChangeHandler(TqcEventHandler(this, &TqxNavBarBaseCustomStyles::StyleItemChanged));
    Notificator()->RemoveSender(item);
}

void TqxNavBarBaseCustomStyles::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarBaseCustomStyles *>(Source);
    if (source == nullptr) {
        TqcOwnedPersistent::Assign(Source);
        return;
    }
    // Copies references, not styles, so both lists then point at the same items. The shorter list
    // sets the limit: copying four entries into a list of eight leaves indexes 4 to 7 as they
    // were.
    for (Integer i = 0; i < std::min(GetStyleCount(), source->GetStyleCount()); ++i) {
        SetStyle(i, source->GetStyle(i));
    }
}

void TqxNavBarBaseCustomStyles::StyleItemChanged(TObject *, void *Args)
{
    Changed(Args != nullptr ? *static_cast<Integer *>(Args) : 1);
}

void TqxNavBarBaseCustomStyles::FreeNotification(TComponent *AComponent)
{
    bool any = false;
    for (auto &slot : FStyles) {
        if (slot == AComponent) {
            // Cleared directly instead of through SetStyle: the item is going, so nothing is
            // detached, and several indexes that held it are reported together by one event.
            slot = nullptr;
            any = true;
        }
    }
    if (any) {
        Changed(0);
    }
}

void TqxNavBarBaseCustomStyles::Changed(Integer AKind)
{
    if (OnChange) {
        OnChange(this, AKind);
    }
}

// --- TqxNavBarStyleOptions ---

TqxNavBarStyleOptions::TqxNavBarStyleOptions(TComponent *ABar)
    : TqcOwnedPersistent(ABar)
    , FRepository(std::make_unique<TqxNavBarStyleRepository>(ABar))
    , FDefaultStyles(std::make_unique<TqxNavBarDefaultStyles>(ABar))
    , FCustomStyles(std::make_unique<TqxNavBarCustomStyles>(ABar))
{
    FDefaultStyles->OnChange
        = TqxNavBarStyleChangeEvent(this, &TqxNavBarStyleOptions::StylesChanged);
    FCustomStyles->OnChange
        = TqxNavBarStyleChangeEvent(this, &TqxNavBarStyleOptions::StylesChanged);
    FRepository->OnChange
        = TqcComponentCollectionChangeEvent(this, &TqxNavBarStyleOptions::RepositoryChanged);
}

TqxNavBarStyleOptions::~TqxNavBarStyleOptions()
{
    OnChange = {};
    // The custom styles hold plain pointers to repository items and detach from them as they go,
    // so they must be destroyed while the repository still exists.
    FCustomStyles.reset();
    FDefaultStyles.reset();
    FRepository.reset();
}

void TqxNavBarStyleOptions::StylesChanged(TObject *, Integer)
{
    if (OnChange) {
        OnChange(this);
    }
}

void TqxNavBarStyleOptions::RepositoryChanged(TObject *, TqcComponentCollectionItem *, Integer)
{
    if (OnChange) {
        OnChange(this);
    }
}
