#pragma once

// Look and feel: the small settings object every painted control owns. Each setting (kind,
// native style, skin name) is assigned on the object or followed from its master; masters chain
// up to one program-wide root. From the effective settings the object resolves its painter class
// and tells its listeners whenever an effective setting changes. A controller component edits
// the root. System colour changes reach every look and feel through the palette listener.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/fw/sets.h"
#include "ui/common/core/component_collections.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/lookandfeel/palette_listener.h"
#include "ui/common/painters/painter.h"
#include "ui/common/painters/painter_resources.h"

#include <memory>
#include <vector>

enum TqcLookAndFeelValue { lfvKind, lfvNativeStyle, lfvSkinName };
using TqcLookAndFeelValues = TSet<TqcLookAndFeelValue>;
inline const TqcLookAndFeelValues lfvAll{lfvKind, lfvNativeStyle, lfvSkinName};

class TqcLookAndFeel;

/// Follows a look and feel. The lists that hold listeners do not own them.
class IqcLookAndFeelListener
{
public:
    virtual ~IqcLookAndFeelListener() = default;
    virtual TObject *GetListenerObject() = 0;
    virtual void MasterChanged(TqcLookAndFeel *Sender, TqcLookAndFeelValues AChangedValues) = 0;
    virtual void MasterDestroying(TqcLookAndFeel *Sender) = 0;
};

struct TqcLookAndFeelData
{
    TqcLookAndFeelKind Kind = lfUltraFlat;
    bool NativeStyle = false;
    QString SkinName;
    TqcLookAndFeelPainterClass Painter = nullptr;
    bool SkinsInUse = false;
};

using TqcLookAndFeelChangedEvent = TMethod<void(TqcLookAndFeel *, TqcLookAndFeelValues)>;

class TqcLookAndFeel
    : public TqcInterfacedPersistent
    , public IqcLookAndFeelListener
    , public IqcSkinPaintersListener
{
    FW_CLASS(TqcLookAndFeel, TqcInterfacedPersistent)

public:
    explicit TqcLookAndFeel(TPersistent *AOwner = nullptr);
    ~TqcLookAndFeel() override;

    void Assign(TPersistent *Source) override;
    /// NativeStyle := (style = 3); when it is then off, the kind of the style.
    void AssignFromStyle(Integer AStyle);

    TqcLookAndFeelKind GetKind() const { return FCurrentState.Kind; }
    bool GetNativeStyle() const { return FCurrentState.NativeStyle; }
    QString GetSkinName() const { return FCurrentState.SkinName; }
    void SetKind(TqcLookAndFeelKind Value);
    void SetNativeStyle(bool Value);
    void SetSkinName(const QString &Value);

    TqcLookAndFeelValues GetAssignedValues() const { return FAssignedValues; }
    void SetAssignedValues(TqcLookAndFeelValues Value);
    void ResetAssignedValues() { SetAssignedValues({}); }

    /// Null for the root; else the explicit master, else the root.
    TqcLookAndFeel *GetEffectiveMaster() const;
    TqcLookAndFeel *GetMasterLookAndFeel() const { return FMaster; }
    void SetMasterLookAndFeel(TqcLookAndFeel *Value);

    void AttachListener(IqcLookAndFeelListener *AListener);
    void DetachListener(IqcLookAndFeelListener *AListener);
    Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }

    TqcLookAndFeelPainterClass GetActivePainter() const { return FCurrentState.Painter; }
    TqcLookAndFeelPainterClass GetPainterForThemeType(TqxThemedObjectType AType) const;
    TqcLookAndFeelPainterClass ResolvePainter(TqxThemedObjectTypes ATypes) const;
    void NotifyChanged(TqcLookAndFeelValues AChangedValues);

    TqcLookAndFeelChangedEvent OnLookAndFeelChanged;

    // IqcLookAndFeelListener
    TObject *GetListenerObject() override { return this; }
    void MasterChanged(TqcLookAndFeel *Sender, TqcLookAndFeelValues AChangedValues) override;
    void MasterDestroying(TqcLookAndFeel *Sender) override;
    // IqcSkinPaintersListener
    void SkinPaintersChanged() override { NotifyChanged(lfvAll); }

    /// Makes this object the program-wide root (done once by the unit start).
    void MarkAsRoot() { FIsRoot = true; }

protected:
    virtual void RecalcCurrentState();
    virtual TqcLookAndFeelKind GetEffectiveKind() const;
    virtual bool GetEffectiveNativeStyle() const;
    virtual QString GetEffectiveSkinName() const;
    virtual TqcLookAndFeelPainterClass GetSkinPainter() const;
    virtual TqcLookAndFeelPainterClass FindSkinPainter(const QString &AName) const;
    virtual void HandleSystemPaletteChange();

private:
    void SavePreviousState();
    /// The values whose effective value differs from the previous state.
    TqcLookAndFeelValues ChangedSincePrevious() const;

    TqcLookAndFeelValues FAssignedValues;
    std::vector<IqcLookAndFeelListener *> FListeners;
    TqcLookAndFeelData FCurrentState;
    TqcLookAndFeelData FData;
    bool FDestroying = false;
    bool FIsRoot = false;
    TqcLookAndFeel *FMaster = nullptr;
    TqcLookAndFeelPainterClass FSkinPainter = nullptr;
    TqcLookAndFeelData FPreviousState;
    std::unique_ptr<TqcSystemPaletteChangedNotifier> FPaletteNotifier;
};

/// Edits the root look and feel. Only the root accepts controllers; when the last one goes, the
/// root forgets its assigned values.
class TqcLookAndFeelController
    : public TComponent
    , public IqcLookAndFeelListener
{
    FW_CLASS(TqcLookAndFeelController, TComponent)

public:
    explicit TqcLookAndFeelController(TComponent *AOwner);
    ~TqcLookAndFeelController() override;

    TqcLookAndFeelKind GetKind() const;
    bool GetNativeStyle() const;
    QString GetSkinName() const;
    void SetKind(TqcLookAndFeelKind Value);
    void SetNativeStyle(bool Value);
    void SetSkinName(const QString &Value);

    /// The form designer's "modified" notice; nothing happens at run time.
    TMethod<void()> OnDesignerModified;

    TObject *GetListenerObject() override { return this; }
    void MasterChanged(TqcLookAndFeel *, TqcLookAndFeelValues) override;
    void MasterDestroying(TqcLookAndFeel *) override;
};

/// The root (null after the look-and-feel unit has ended).
TqcLookAndFeel *GetRootLookAndFeel();
/// Ends the unit: frees the root; it is not made again.
void FinalizeLookAndFeelUnit();
/// Number of controllers attached to the root.
Integer LookAndFeelControllerCount();
/// The program-wide skins switch (always on here).
bool SkinsInUse();
