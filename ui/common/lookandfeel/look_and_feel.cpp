/*
 * Keeps the look-and-feel settings (kind, native style, skin name) in a tree of objects and works
 * out the painter for each. A value not assigned on an object comes from its master, and an object
 * without a master of its own follows one shared root. Setters store a value and call
 * NotifyChanged, which recalculates the state, picks the painter and tells the listeners; child
 * objects pass the change on down the tree. Controllers hold no settings themselves but read and
 * write those of the root, which exists between InitializeLookAndFeelUnit and
 * FinalizeLookAndFeelUnit.
 */
#include "ui/common/lookandfeel/look_and_feel.h"

#include "ui/common/core/core_services.h"
#include "ui/common/lookandfeel/look_and_feel_unit.h"
#include "ui/common/painters/painters.h"
#include "ui/common/painters/winxp_painter.h"

#include <algorithm>

namespace {

// The root is owned by the unit and freed only by FinalizeLookAndFeelUnit, so that no static
// destructor of another unit meets it half gone at exit.
TqcLookAndFeel *gRoot = nullptr;
bool gCreatingRoot = false;
bool gUnitEnded = false;
Integer gControllerCount = 0;

// Unlike GetRootLookAndFeel this never creates the root, so it can be called during shutdown.
// Callers must cope with null.
TqcLookAndFeel *RootIfExists()
{
    return gRoot;
}

} // namespace

bool SkinsInUse()
{
    return true;
}

TqcLookAndFeel *GetRootLookAndFeel()
{
    if (gRoot == nullptr && !gUnitEnded && !gCreatingRoot) {
        // The painter unit starts before the look-and-feel unit.
        GetExtendedStylePainters();
        // The constructor below calls this function again. The flag makes that inner call return
        // null, so the root neither creates a second root without end nor attaches to itself as a
        // listener.
        gCreatingRoot = true;
        auto *root = new TqcLookAndFeel(nullptr);
        root->MarkAsRoot();
        gRoot = root;
        gCreatingRoot = false;
    }
    return gRoot;
}

void InitializeLookAndFeelUnit()
{
    gUnitEnded = false;
    GetRootLookAndFeel();
}

void FinalizeLookAndFeelUnit()
{
    // Set before the delete, so that a later call of GetRootLookAndFeel returns null instead of
    // creating a new root.
    gUnitEnded = true;
    delete gRoot;
    gRoot = nullptr;
}

Integer LookAndFeelControllerCount()
{
    return gControllerCount;
}

// TqcLookAndFeel

TqcLookAndFeel::TqcLookAndFeel(TPersistent *AOwner)
    : TqcInterfacedPersistent(AOwner)
    , FPaletteNotifier(std::make_unique<TqcSystemPaletteChangedNotifier>())
{
    FCurrentState = FData;
    FPaletteNotifier->OnSystemPaletteChanged
        = TMethod<void()>(this, &TqcLookAndFeel::HandleSystemPaletteChange);
    // While the root itself is being built this is null, and its state stays the plain copy of
    // FData made above.
    if (GetRootLookAndFeel() != nullptr) {
        GetRootLookAndFeel()->AttachListener(this);
        RecalcCurrentState();
    }
    FCurrentState.Painter = ResolvePainter(0);
}

TqcLookAndFeel::~TqcLookAndFeel()
{
    if (auto *skins = CurrentExtendedStylePainters()) {
        skins->RemoveListener(this);
    }
    FPaletteNotifier.reset();
    // Listeners that leave now (children following the root again) leave the list unchanged,
    // so each one is told exactly once.
    FDestroying = true;
    // Going by index relies on DetachListener leaving the list alone while FDestroying is set.
    for (size_t i = 0; i < FListeners.size(); ++i) {
        FListeners[i]->MasterDestroying(this);
    }
    FDestroying = false;
    FListeners.clear();
    if (TqcLookAndFeel *master = GetEffectiveMaster()) {
        master->DetachListener(this);
    }
    if (FIsRoot && gRoot == this) {
        gRoot = nullptr;
    }
}

void TqcLookAndFeel::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqcLookAndFeel *>(Source);
    if (source == nullptr) {
        TqcInterfacedPersistent::Assign(Source);
        return;
    }
    if (source == this) {
        return;
    }
    SavePreviousState();
    FData = source->FData;
    FAssignedValues = source->FAssignedValues;
    // If the source follows this object directly, copying its master would make this object its
    // own master, so the present one is kept. A null FMaster is copied like any other and means
    // following the root.
    if (!FIsRoot && source->FMaster != this) {
        if (TqcLookAndFeel *master = GetEffectiveMaster()) {
            master->DetachListener(this);
        }
        FMaster = source->FMaster;
        if (TqcLookAndFeel *master = GetEffectiveMaster()) {
            master->AttachListener(this);
        }
    }
    NotifyChanged(ChangedSincePrevious());
}

void TqcLookAndFeel::AssignFromStyle(Integer AStyle)
{
    // The native style leaves the kind as it was. Another style first turns the native style off
    // and then sets the kind, so listeners can be told twice.
    SetNativeStyle(AStyle == lfsNative);
    if (!GetNativeStyle()) {
        SetKind(LookAndFeelKindOfStyle(AStyle));
    }
}

void TqcLookAndFeel::SetKind(TqcLookAndFeelKind Value)
{
    // The value counts as assigned even when nothing visibly changes. With a master at lfFlat,
    // setting lfFlat here notifies nobody, but a later change of the master to lfOffice11 no
    // longer reaches this object.
    const auto previous = FCurrentState.Kind;
    FAssignedValues.Include(lfvKind);
    FData.Kind = Value;
    if (GetEffectiveKind() != previous) {
        NotifyChanged({lfvKind});
    }
}

void TqcLookAndFeel::SetNativeStyle(bool Value)
{
    const auto previous = FCurrentState.NativeStyle;
    FAssignedValues.Include(lfvNativeStyle);
    FData.NativeStyle = Value;
    if (GetEffectiveNativeStyle() != previous) {
        NotifyChanged({lfvNativeStyle});
    }
}

void TqcLookAndFeel::SetSkinName(const QString &Value)
{
    const auto previous = FCurrentState.SkinName;
    FAssignedValues.Include(lfvSkinName);
    FData.SkinName = Value;
    if (GetEffectiveSkinName() != previous) {
        NotifyChanged({lfvSkinName});
    }
}

void TqcLookAndFeel::SetAssignedValues(TqcLookAndFeelValues Value)
{
    if (Value == FAssignedValues) {
        return;
    }
    SavePreviousState();
    // FData keeps the values that are no longer assigned, so they return when assigned again. With
    // lfFlat in FData and a master at lfStandard, taking lfvKind out changes the effective kind to
    // lfStandard and reports {lfvKind}.
    FAssignedValues = Value;
    NotifyChanged(ChangedSincePrevious());
}

TqcLookAndFeel *TqcLookAndFeel::GetEffectiveMaster() const
{
    if (FIsRoot) {
        return nullptr;
    }
    return FMaster != nullptr ? FMaster : RootIfExists();
}

void TqcLookAndFeel::SetMasterLookAndFeel(TqcLookAndFeel *Value)
{
    // Following itself directly is ignored without an error; only a longer ring throws, and it
    // does so before anything has been altered.
    if (FIsRoot || Value == this || Value == GetEffectiveMaster()) {
        return;
    }
    // A master that already follows this object would make the chain a ring: every change
    // would then travel round it for ever.
    for (auto *m = Value; m != nullptr; m = m->GetEffectiveMaster()) {
        if (m == this) {
            throw EqxException(QStringLiteral("A look and feel cannot follow itself"));
        }
    }
    SavePreviousState();
    if (TqcLookAndFeel *master = GetEffectiveMaster()) {
        master->DetachListener(this);
    }
    FMaster = Value;
    if (TqcLookAndFeel *master = GetEffectiveMaster()) {
        master->AttachListener(this);
    }
    NotifyChanged(ChangedSincePrevious());
}

void TqcLookAndFeel::AttachListener(IqcLookAndFeelListener *AListener)
{
    if (AListener == nullptr) {
        return;
    }
    const bool isController
        = dynamic_cast<TqcLookAndFeelController *>(AListener->GetListenerObject()) != nullptr;
    // Controllers edit the root's settings, so other objects do not take them as listeners.
    if (isController && !FIsRoot) {
        return;
    }
    // A listener is held once at most, so attaching again neither repeats its notifications nor
    // counts a controller twice.
    if (std::find(FListeners.begin(), FListeners.end(), AListener) != FListeners.end()) {
        return;
    }
    FListeners.push_back(AListener);
    if (isController) {
        ++gControllerCount;
    }
}

void TqcLookAndFeel::DetachListener(IqcLookAndFeelListener *AListener)
{
    const auto it = std::find(FListeners.begin(), FListeners.end(), AListener);
    if (it == FListeners.end() || FDestroying) {
        return;
    }
    FListeners.erase(it);
    if (FIsRoot
        && dynamic_cast<TqcLookAndFeelController *>(AListener->GetListenerObject()) != nullptr) {
        // When the last controller leaves the root, the values set through controllers have no
        // owner any more, so the root's assigned values are reset.
        if (--gControllerCount == 0) {
            ResetAssignedValues();
        }
    }
}

TqcLookAndFeelPainterClass TqcLookAndFeel::GetPainterForThemeType(TqxThemedObjectType AType) const
{
    if (FCurrentState.NativeStyle && CanUseVisualStyleOf(AType)) {
        return TqcWinXPLookAndFeelPainter::Instance();
    }
    return ResolvePainter(ThemedTypeBit(AType));
}

TqcLookAndFeelPainterClass TqcLookAndFeel::ResolvePainter(TqxThemedObjectTypes ATypes) const
{
    // The order decides: visual styles first, then the skin, then the kind. RecalcCurrentState
    // clears FSkinPainter under the native style, so a native object whose visual styles cannot be
    // used falls through to the painter of its kind, not to a skin.
    if (FCurrentState.NativeStyle && CanUseVisualStyles(ATypes)) {
        return TqcWinXPLookAndFeelPainter::Instance();
    }
    if (FSkinPainter != nullptr) {
        return FSkinPainter;
    }
    switch (FCurrentState.Kind) {
    case lfFlat:
        return TqcFlatLookAndFeelPainter::Instance();
    case lfStandard:
        return TqcStandardLookAndFeelPainter::Instance();
    case lfOffice11:
        return TqcOffice11LookAndFeelPainter::Instance();
    case lfUltraFlat:
    default:
        return TqcUltraFlatLookAndFeelPainter::Instance();
    }
}

void TqcLookAndFeel::NotifyChanged(TqcLookAndFeelValues AChangedValues)
{
    if (AChangedValues.Empty() && FCurrentState.SkinsInUse == SkinsInUse()) {
        return;
    }
    if (FDestroying) {
        return;
    }
    // Must come before the listeners are told, because children without an assigned value ask this
    // object for it while they recalculate.
    RecalcCurrentState();
    FCurrentState.Painter = ResolvePainter(0);
    if (auto *skins = CurrentExtendedStylePainters()) {
        // Listens to the style painters only while one of them serves as the skin.
        if (FSkinPainter != nullptr) {
            skins->AddListener(this);
        } else {
            skins->RemoveListener(this);
        }
    }
    // A listener that detaches itself during its call must not make the next one be skipped.
    size_t i = 0;
    while (i < FListeners.size()) {
        // With three listeners, if the second leaves during its call (i = 1), the size drops from
        // 3 to 2 and the third moves to index 1. So i stays where it is.
        const auto count = FListeners.size();
        FListeners[i]->MasterChanged(this, AChangedValues);
        if (FListeners.size() == count) {
            ++i;
        }
    }
    if (OnLookAndFeelChanged.Assigned()) {
        OnLookAndFeelChanged(this, AChangedValues);
    }
}

void TqcLookAndFeel::MasterChanged(TqcLookAndFeel *, TqcLookAndFeelValues AChangedValues)
{
    // Values assigned here hide those of the master. If the master reports {lfvKind, lfvSkinName}
    // and the kind is assigned here, only {lfvSkinName} goes on; an empty rest normally ends the
    // chain in NotifyChanged.
    NotifyChanged(AChangedValues - FAssignedValues);
}

void TqcLookAndFeel::MasterDestroying(TqcLookAndFeel *)
{
    // Falls back to the root. When the root itself is going, it is still the effective master, and
    // its list already holds this object, so attaching again changes nothing.
    SetMasterLookAndFeel(nullptr);
}

void TqcLookAndFeel::RecalcCurrentState()
{
    FCurrentState.Kind = GetEffectiveKind();
    FCurrentState.NativeStyle = GetEffectiveNativeStyle();
    FCurrentState.SkinName = GetEffectiveSkinName();
    FCurrentState.SkinsInUse = SkinsInUse();
    // Depends on the native style worked out above, so it has to come last.
    FSkinPainter = FCurrentState.NativeStyle ? nullptr : GetSkinPainter();
}

TqcLookAndFeelKind TqcLookAndFeel::GetEffectiveKind() const
{
    if (FAssignedValues.Contains(lfvKind)) {
        return FData.Kind;
    }
    const auto *master = GetEffectiveMaster();
    return master != nullptr ? master->GetKind() : lfUltraFlat;
}

bool TqcLookAndFeel::GetEffectiveNativeStyle() const
{
    if (FAssignedValues.Contains(lfvNativeStyle)) {
        return FData.NativeStyle;
    }
    const auto *master = GetEffectiveMaster();
    return master != nullptr ? master->GetNativeStyle() : false;
}

QString TqcLookAndFeel::GetEffectiveSkinName() const
{
    if (FAssignedValues.Contains(lfvSkinName)) {
        return FData.SkinName;
    }
    const auto *master = GetEffectiveMaster();
    return master != nullptr ? master->GetSkinName() : QString();
}

TqcLookAndFeelPainterClass TqcLookAndFeel::GetSkinPainter() const
{
    if (FAssignedValues.Contains(lfvSkinName)) {
        return FindSkinPainter(FData.SkinName);
    }
    const auto *master = GetEffectiveMaster();
    // The master looks up its own skin name, so an inherited skin gives the painter the master's
    // name stands for.
    return master != nullptr ? master->FindSkinPainter(master->GetSkinName()) : nullptr;
}

TqcLookAndFeelPainterClass TqcLookAndFeel::FindSkinPainter(const QString &AName) const
{
    const auto *skins = CurrentExtendedStylePainters();
    if (!SkinsInUse() || skins == nullptr) {
        return nullptr;
    }
    return skins->Find(AName);
}

void TqcLookAndFeel::HandleSystemPaletteChange()
{
    // The style itself need not have changed. Naming it keeps the set from being empty, so
    // NotifyChanged does not return early and the painter is chosen again.
    NotifyChanged({lfvNativeStyle});
}

// Call this before altering FData, FAssignedValues or FMaster; ChangedSincePrevious then compares
// the new effective values with this copy. Only the three values compared there are kept.
void TqcLookAndFeel::SavePreviousState()
{
    FPreviousState.Kind = FCurrentState.Kind;
    FPreviousState.NativeStyle = FCurrentState.NativeStyle;
    FPreviousState.SkinName = FCurrentState.SkinName;
}

TqcLookAndFeelValues TqcLookAndFeel::ChangedSincePrevious() const
{
    // Asks for the effective values rather than reading FCurrentState, which is still the old one
    // until NotifyChanged recalculates it.
    TqcLookAndFeelValues changed;
    if (GetEffectiveKind() != FPreviousState.Kind) {
        changed.Include(lfvKind);
    }
    if (GetEffectiveNativeStyle() != FPreviousState.NativeStyle) {
        changed.Include(lfvNativeStyle);
    }
    if (GetEffectiveSkinName() != FPreviousState.SkinName) {
        changed.Include(lfvSkinName);
    }
    return changed;
}

// TqcLookAndFeelController

TqcLookAndFeelController::TqcLookAndFeelController(TComponent *AOwner)
    : TComponent(AOwner)
{
    if (auto *root = GetRootLookAndFeel()) {
        root->AttachListener(this);
    }
}

TqcLookAndFeelController::~TqcLookAndFeelController()
{
    // Has to happen in this destructor: DetachListener recognises a controller by dynamic_cast,
    // which no longer finds this class once the base destructor runs.
    if (auto *root = RootIfExists()) {
        root->DetachListener(this);
    }
}

TqcLookAndFeelKind TqcLookAndFeelController::GetKind() const
{
    // Without a root the getters give the same defaults as an object that has no master:
    // lfUltraFlat, not native, no skin name.
    const auto *root = RootIfExists();
    return root != nullptr ? root->GetKind() : lfUltraFlat;
}

bool TqcLookAndFeelController::GetNativeStyle() const
{
    const auto *root = RootIfExists();
    return root != nullptr && root->GetNativeStyle();
}

QString TqcLookAndFeelController::GetSkinName() const
{
    const auto *root = RootIfExists();
    return root != nullptr ? root->GetSkinName() : QString();
}

void TqcLookAndFeelController::SetKind(TqcLookAndFeelKind Value)
{
    // Without a root the value is dropped, not kept for later. With one, it applies to all
    // controllers, as they share the root.
    if (auto *root = RootIfExists()) {
        root->SetKind(Value);
    }
}

void TqcLookAndFeelController::SetNativeStyle(bool Value)
{
    if (auto *root = RootIfExists()) {
        root->SetNativeStyle(Value);
    }
}

void TqcLookAndFeelController::SetSkinName(const QString &Value)
{
    if (auto *root = RootIfExists()) {
        root->SetSkinName(Value);
    }
}

void TqcLookAndFeelController::MasterChanged(TqcLookAndFeel *, TqcLookAndFeelValues)
{
    // The settings are read from the root when asked for, so there is nothing to refresh here;
    // only a form designer needs to hear of the change.
    if (IsDesigning() && OnDesignerModified.Assigned()) {
        OnDesignerModified();
    }
}

void TqcLookAndFeelController::MasterDestroying(TqcLookAndFeel *)
{
    if (IsDesigning() && OnDesignerModified.Assigned()) {
        OnDesignerModified();
    }
}
