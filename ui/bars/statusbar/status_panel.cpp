/*
 * Keeps the panels of a status bar: their settings, their styles and the collection that holds
 * them. A panel owns at most one style object, which draws its content and may overrule the stored
 * widths and the fixed flag. Changes reported by the setters end in the collection's Update, which
 * lays the whole bar out again. A panel needs its bar from before it joins the collection until
 * its style is gone, and a style may refuse to be removed.
 */
#include "ui/bars/statusbar/status_panel.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/scope_guards.h"
#include "ui/bars/statusbar/panel_styles.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/common/core/core_services.h"

namespace {

TqxStatusBarPanels *PanelsOf(TCollection *ACollection)
{
    // A null collection fails the cast as well, so callers get the exception and never a null
    // result.
    auto *panels = dynamic_cast<TqxStatusBarPanels *>(ACollection);
    if (panels == nullptr) {
        throw EInvalidOperation(
            QStringLiteral("A status-bar panel belongs to a status bar's panels"));
    }
    return panels;
}

} // namespace

// --- panel ---

TqxStatusBarPanel::TqxStatusBarPanel(TCollection *ACollection)
    : TCollectionItem(nullptr)
{
    // The bar and the reading order are set before the panel joins the collection, so that
    // whatever the joining sets off finds them in place. A wrong collection throws here, before
    // anything is joined.
    FBar = PanelsOf(ACollection)->GetStatusBar();
    FBiDiMode = FBar->BiDiMode();
    TCollectionItem::SetCollection(ACollection);
    // A bar being read gets its panels' styles from what it reads.
    if (!FBar->IsLoading() && !FBar->ComponentState().Contains(csReading)) {
        SetPanelStyleClass(FBar->GetDefaultPanelStyleClass());
    }
}

TqxStatusBarPanel::~TqxStatusBarPanel()
{
    // The style goes while the panel still knows its bar: container controls and key watchers
    // are released through it. Whether it may go was asked before (BeforeDestruction).
    FStyle.reset();
}

void TqxStatusBarPanel::BeforeDestruction()
{
    // A refusal is an exception, and an exception must not leave a destructor, so the question is
    // put here, ahead of it.
    CheckStyleCanBeDeleted();
    TCollectionItem::BeforeDestruction();
}

void TqxStatusBarPanel::CheckStyleCanBeDeleted() const
{
    const TComponentState state = FBar->ComponentState();
    // The style's refusal counts only in normal editing. While the bar is loading, reading,
    // updating or being destroyed, styles have to go without objection.
    if (FStyle && !FStyle->CanDelete() && !state.Contains(csLoading) && !state.Contains(csReading)
        && !state.Contains(csUpdating) && !state.Contains(csDestroying)) {
        throw EqxException(QStringLiteral("Selection contains a component introduced in an "
                                          "ancestor form which cannot be deleted"));
    }
}

void TqxStatusBarPanel::SetCollection(TCollection *Value)
{
    // Looked up first, so a collection of the wrong kind, or null, throws while the panel is still
    // where it was.
    TqxCustomStatusBar *bar = PanelsOf(Value)->GetStatusBar();
    TCollectionItem::SetCollection(Value);
    FBar = bar;
    // Needs the new FBar: a panel that follows its bar takes the reading order of the one it moved
    // to.
    ParentBiDiModeChanged();
}

QString TqxStatusBarPanel::GetDisplayName() const
{
    return FText.isEmpty() ? TCollectionItem::GetDisplayName() : FText;
}

void TqxStatusBarPanel::SetBiDiMode(TBiDiMode Value)
{
    // Setting a reading order explicitly ends following the bar, even when the value is the one
    // already in use.
    FParentBiDiMode = false;
    if (Value != FBiDiMode) {
        FBiDiMode = Value;
        Changed(false);
    }
}

void TqxStatusBarPanel::SetParentBiDiMode(bool Value)
{
    if (Value != FParentBiDiMode) {
        FParentBiDiMode = Value;
        if (Value) {
            ParentBiDiModeChanged();
        }
    }
}

void TqxStatusBarPanel::ParentBiDiModeChanged()
{
    if (FParentBiDiMode && FBiDiMode != FBar->BiDiMode()) {
        FBiDiMode = FBar->BiDiMode();
        Changed(false);
    }
}

void TqxStatusBarPanel::RestoreDefaults()
{
    FVisible = true;
    FMinWidth = 20;
    FWidth = 50;
    FFixed = true;
    FBevel = qxpbLowered;
    FWidthAssigned = false;
    FMinWidthAssigned = false;
    FParentBiDiMode = true;
    FBiDiMode = FBar->BiDiMode();
    Changed(true);
}

void TqxStatusBarPanel::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxStatusBarPanel *>(Source);
    if (source == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Without this, RestoreDefaults would wipe the very values that are to be copied.
    if (source == this) {
        return;
    }
    TUpdateScope scope(*Collection());
    RestoreDefaults();
    // The class comes first because SetPanelStyle only copies settings into a style that already
    // exists, and SetVisible further down tells that style.
    SetPanelStyleClassName(source->GetPanelStyleClassName());
    SetPanelStyle(source->PanelStyle());
    SetVisible(source->FVisible);
    SetBevel(source->FBevel);
    SetBiDiMode(source->FBiDiMode);
    SetFixed(source->FFixed);
    // The minimum goes before the width, since SetWidth raises its value to the current minimum.
    // Copying a width of 10 with a minimum of 5 the other way round would give 20, the default
    // minimum.
    if (source->FMinWidthAssigned) {
        SetMinWidth(source->FMinWidth);
    }
    // Has to follow SetBiDiMode, which switches the flag off.
    SetParentBiDiMode(source->FParentBiDiMode);
    SetText(source->FText);
    if (source->FWidthAssigned) {
        SetWidth(source->FWidth);
    }
    OnClick = source->OnClick;
    OnDblClick = source->OnDblClick;
    OnDrawPanel = source->OnDrawPanel;
}

void TqxStatusBarPanel::SetPanelStyle(TqxStatusBarPanelStyle *AStyle)
{
    // Copies the settings and never takes over AStyle; without a style of its own the panel
    // ignores the call.
    if (FStyle && AStyle != nullptr) {
        FStyle->Assign(AStyle);
    }
}

QString TqxStatusBarPanel::GetPanelStyleClassName() const
{
    return FStyle ? FStyle->ClassName() : QString();
}

void TqxStatusBarPanel::SetPanelStyleClassName(const QString &Value)
{
    SetPanelStyleClass(FindPanelStyleClass(Value));
}

void TqxStatusBarPanel::SetPanelStyleClass(const TqxStatusBarPanelStyleClass *AClass)
{
    if (AClass == FPanelStyleClass || !FBar->CanAcceptPanelStyleClass(AClass)) {
        return;
    }
    // The old style is gone before the new one is made, so the two never serve the panel together.
    // If the old one refuses, the exception leaves both class and style unchanged.
    DestroyPanelStyle();
    FPanelStyleClass = AClass;
    CreatePanelStyle();
}

void TqxStatusBarPanel::CreatePanelStyle()
{
    // A null class leaves the panel without a style, and the change is still reported.
    if (FPanelStyleClass != nullptr) {
        FStyle.reset(FPanelStyleClass->Create(this));
    }
    // Another style may size the panel differently.
    Changed(false);
}

void TqxStatusBarPanel::DestroyPanelStyle()
{
    CheckStyleCanBeDeleted();
    FStyle.reset();
}

void TqxStatusBarPanel::PanelStyleChanged()
{
    Changed(false);
}

void TqxStatusBarPanel::DoClick()
{
    if (OnClick) {
        OnClick(this);
    }
}

void TqxStatusBarPanel::DoDblClick()
{
    if (OnDblClick) {
        OnDblClick(this);
    }
}

bool TqxStatusBarPanel::StyleSizedByUser() const
{
    return !FStyle || FStyle->CanSizeByUser();
}

Integer TqxStatusBarPanel::GetDefaultMinWidth() const
{
    return FStyle ? FStyle->GetMinWidth() : 20;
}

Integer TqxStatusBarPanel::GetDefaultWidth() const
{
    // Without a style the first branch is taken, so FStyle is not null in the second.
    return StyleSizedByUser() ? 50 : FStyle->GetMinWidth();
}

Integer TqxStatusBarPanel::Width() const
{
    // A style that sizes itself hides an assigned width without erasing it. An assigned 120 reads
    // as the style's minimum width under such a style, and as 120 again under one the user may
    // size.
    return FWidthAssigned && StyleSizedByUser() ? FWidth : GetDefaultWidth();
}

Integer TqxStatusBarPanel::MinWidth() const
{
    return FMinWidthAssigned && StyleSizedByUser() ? FMinWidth : GetDefaultMinWidth();
}

bool TqxStatusBarPanel::GetFixed() const
{
    return StyleSizedByUser() ? FFixed : true;
}

void TqxStatusBarPanel::SetText(const QString &Value)
{
    if (Value != FText) {
        FText = Value;
        Changed(false);
    }
}

void TqxStatusBarPanel::SetWidth(Integer Value)
{
    FWidth = std::max(Value, FMinWidth);
    FWidthAssigned = true;
    Changed(false);
}

void TqxStatusBarPanel::SetMinWidth(Integer Value)
{
    FMinWidth = std::max(Value, 0);
    FMinWidthAssigned = true;
    // Keeps the width from falling below the minimum. Raising the minimum to 80 over the default
    // width of 50 makes the width 80 and marks it as assigned.
    if (FWidth < FMinWidth) {
        SetWidth(FMinWidth);
    }
    Changed(false);
}

void TqxStatusBarPanel::SetFixed(bool Value)
{
    FFixed = Value;
    Changed(false);
}

void TqxStatusBarPanel::SetBevel(TqxStatusBarPanelBevel Value)
{
    FBevel = Value;
    Changed(false);
}

void TqxStatusBarPanel::SetVisible(bool Value)
{
    FVisible = Value;
    if (FStyle) {
        FStyle->VisibleChanged();
    }
    Changed(false);
}

Integer TqxStatusBarPanel::AdjustLayoutWidth(Integer W) const
{
    if (!FStyle) {
        return W;
    }
    // Room for the one-pixel frame on either side, which the painter draws when the style does
    // not.
    if (!FStyle->DrawsPanelBorders()) {
        W += 2;
    }
    // The last panel also holds the grip, so its content keeps its room: a width of 50 with a
    // frame and a 16-pixel grip becomes 50 + 2 + 16 = 68.
    if (Index() == Collection()->Count() - 1 && FBar->IsSizeGripVisible()) {
        W += FBar->Painter()->GetSizeGripSize().cx;
    }
    return W;
}

void TqxStatusBarPanel::DrawContent(TqcCanvas *ACanvas,
                                    TRect R,
                                    const TqxStatusBarPainter *APainter) const
{
    if (FStyle) {
        FStyle->DrawContent(ACanvas, R, APainter);
    } else {
        // Without a style only the background is painted; the panel's text is not drawn.
        APainter->FillPanel(FBar, this, R, ACanvas);
    }
}

// --- the panels of a bar ---

TqxStatusBarPanels::TqxStatusBarPanels(TqxCustomStatusBar *AStatusBar)
    : TCollection(TqxStatusBarPanel::StaticClass())
    , FStatusBar(AStatusBar)
{}

TPersistent *TqxStatusBarPanels::GetOwner() const
{
    return FStatusBar;
}

void TqxStatusBarPanels::Update(TCollectionItem *)
{
    // The changed item is not looked at, because a new width in one panel can move all those after
    // it.
    FStatusBar->UpdatePanels();
}

void TqxStatusBarPanels::NotifyStylesLoaded()
{
    for (Integer i = 0; i < Count(); ++i) {
        // Panels without a style have nobody to tell and are skipped.
        if (TqxStatusBarPanelStyle *style = GetItem(i)->PanelStyle()) {
            style->Loaded();
        }
    }
}
