/*
 * Provides what status-bar panel styles have in common, the text and container styles, and the
 * table that finds a style class by name. Most property changes end in Changed, which tells the
 * panel. Assign calls AssignFrom, whose base version first restores the defaults; derived versions
 * call it and then copy their own fields. Drawing is layered likewise, the base filling the
 * background first. A container style and its control point at each other, and whichever goes
 * first must cut both links before anything is freed.
 */
#include "ui/bars/statusbar/panel_styles.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/scope_guards.h"
#include "ui/bars/statusbar/indicator_panel_style.h"
#include "ui/bars/statusbar/keyboard_panel_style.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/common/graphics/canvas.h"

// --- base ---

TqxStatusBarPanelStyle::TqxStatusBarPanelStyle(TqxStatusBarPanel *APanel)
    : FPanel(APanel)
    , FFont(new TFont)
{
    // Copied before the handler is attached; otherwise FontChanged would take this copy for a font
    // set by the user and stop following the bar's.
    FFont->Assign(GetStatusBar()->Font());
    FFont->OnChange = TNotifyEvent(this, &TqxStatusBarPanelStyle::FontChanged);
}

TqxStatusBarPanelStyle::~TqxStatusBarPanelStyle()
{
    // FFont is destroyed after this body and must not call back into the style by then.
    FFont->OnChange = nullptr;
}

TqxCustomStatusBar *TqxStatusBarPanelStyle::GetStatusBar() const
{
    return FPanel->GetStatusBar();
}

void TqxStatusBarPanelStyle::Assign(TPersistent *Source)
{
    auto *style = dynamic_cast<TqxStatusBarPanelStyle *>(Source);
    if (style == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // AssignFrom begins by restoring defaults, so assigning a style to itself would wipe the very
    // values to be copied.
    if (style == this) {
        return;
    }
    // The copy makes several Changed calls; the panel's collection is held in an update until all
    // of them are done.
    TUpdateScope scope(*FPanel->Collection());
    AssignFrom(style);
}

TColor TqxStatusBarPanelStyle::Color() const
{
    // While no colour is assigned the default is asked for each time, so the panel follows a later
    // change of the bar's colour.
    return FColorAssigned ? FColor : GetDefaultColor();
}

TColor TqxStatusBarPanelStyle::GetDefaultColor() const
{
    return GetStatusBar()->Color();
}

void TqxStatusBarPanelStyle::SetAlignment(TAlignment Value)
{
    if (Value != FAlignment) {
        FAlignment = Value;
        Changed();
    }
}

void TqxStatusBarPanelStyle::SetColor(TColor Value)
{
    // There is no test for an equal value: after RestoreDefaults FColor is clBtnFace but
    // unassigned, and setting clBtnFace must still mark it as assigned.
    FColor = Value;
    FColorAssigned = true;
    Changed();
}

void TqxStatusBarPanelStyle::SetParentFont(bool Value)
{
    FParentFont = Value;
    // Turning the flag off leaves the font as it is, so nothing needs to be redrawn.
    if (Value) {
        ParentFontChanged();
    }
}

void TqxStatusBarPanelStyle::ParentFontChanged()
{
    if (!FParentFont) {
        return;
    }
    // Tells FontChanged that the style itself is copying the bar's font. Without it the first such
    // copy would clear FParentFont. As FontChanged then stays silent, Changed is called below.
    FInternalFontChange = true;
    FFont->Assign(GetStatusBar()->Font());
    FInternalFontChange = false;
    Changed();
}

void TqxStatusBarPanelStyle::FontChanged(TObject *)
{
    // A font set on the style itself no longer follows the bar's.
    if (!FInternalFontChange) {
        FParentFont = false;
        Changed();
    }
}

void TqxStatusBarPanelStyle::RestoreDefaults()
{
    FAlignment = taLeftJustify;
    FColorAssigned = false;
    FColor = clBtnFace;
    // Must be set before ParentFontChanged, which otherwise returns at once; that call also sends
    // the notification for all the fields written here.
    FParentFont = true;
    ParentFontChanged();
}

void TqxStatusBarPanelStyle::AssignFrom(const TqxStatusBarPanelStyle *AStyle)
{
    // A virtual call, so derived styles reset their fields here too, before they copy them from
    // the source.
    RestoreDefaults();
    SetAlignment(AStyle->FAlignment);
    // An unassigned colour is not copied, so this style goes on following its own bar and not the
    // source's.
    if (AStyle->FColorAssigned) {
        SetColor(AStyle->FColor);
    }
    if (!AStyle->FParentFont) {
        // Copied without FInternalFontChange, so FontChanged treats it as a font of the style's
        // own and clears FParentFont.
        FFont->Assign(AStyle->FFont.get());
    } else {
        ParentFontChanged();
    }
}

void TqxStatusBarPanelStyle::Changed()
{
    FPanel->PanelStyleChanged();
}

void TqxStatusBarPanelStyle::DrawContent(TqcCanvas *ACanvas,
                                         TRect R,
                                         const TqxStatusBarPainter *APainter)
{
    APainter->FillPanel(GetStatusBar(), FPanel, R, ACanvas);
}

void TqxStatusBarPanelStyle::AdjustTextColor(TColor &AColor, bool AActive) const
{
    // Any colour other than clDefault is an explicit choice and is left alone.
    if (AColor == clDefault) {
        GetStatusBar()->AdjustDefaultTextColor(AColor, AActive);
    }
}

void TqxStatusBarPanelStyle::AdjustLastPanelRect(TRect &R) const
{
    TqxCustomStatusBar *bar = GetStatusBar();
    // The grip lies over the last panel. With a grip 16 wide, a right edge of 300 becomes 284.
    if (FPanel->Index() == bar->Panels()->Count() - 1 && bar->IsSizeGripVisible()) {
        R.Right -= bar->Painter()->GetSizeGripSize().cx;
    }
}

// --- text ---

void TqxStatusBarTextPanelStyle::SetAutoHint(bool Value)
{
    if (Value == FAutoHint) {
        return;
    }
    if (Value) {
        // At most one panel receives the application's hints.
        TqxCustomStatusBar *bar = GetStatusBar();
        // The loop clears this style's flag as well; it is set again after the loop. Panels of
        // other styles fail the cast and are passed over.
        for (Integer i = 0; i < bar->Panels()->Count(); ++i) {
            if (auto *text = dynamic_cast<TqxStatusBarTextPanelStyle *>(
                    bar->Panels()->GetItem(i)->PanelStyle())) {
                text->FAutoHint = false;
            }
        }
    }
    FAutoHint = Value;
}

void TqxStatusBarTextPanelStyle::RestoreDefaults()
{
    // The fields are written directly because the base call at the end notifies the panel. An
    // image index of -1 means no image.
    FAutoHint = false;
    FImageIndex = -1;
    FEllipsisType = qxetNone;
    TqxStatusBarPanelStyle::RestoreDefaults();
}

void TqxStatusBarTextPanelStyle::AssignFrom(const TqxStatusBarPanelStyle *AStyle)
{
    TqxStatusBarPanelStyle::AssignFrom(AStyle);
    if (const auto *text = dynamic_cast<const TqxStatusBarTextPanelStyle *>(AStyle)) {
        // If the source had the hints, they move here: every other text panel on this style's bar
        // loses them, the source included when it sits on the same bar.
        SetAutoHint(text->FAutoHint);
        SetImageIndex(text->FImageIndex);
        SetEllipsisType(text->FEllipsisType);
        OnGetText = text->OnGetText;
    }
}

void TqxStatusBarTextPanelStyle::SetImageIndex(Integer Value)
{
    if (Value != FImageIndex) {
        FImageIndex = Value;
        Changed();
    }
}

void TqxStatusBarTextPanelStyle::SetEllipsisType(TqxStatusBarEllipsisType Value)
{
    if (Value != FEllipsisType) {
        FEllipsisType = Value;
        Changed();
    }
}

void TqxStatusBarTextPanelStyle::DrawContent(TqcCanvas *ACanvas,
                                             TRect R,
                                             const TqxStatusBarPainter *APainter)
{
    TqxStatusBarPanelStyle::DrawContent(ACanvas, R, APainter);
    TqxCustomStatusBar *bar = GetStatusBar();
    TCustomImageList *images = bar->Images();
    // An index of -1 or one past the end of the list draws no image and reserves no room for one.
    if (images != nullptr && FImageIndex >= 0 && FImageIndex < images->Count()) {
        images->Draw(ACanvas->Canvas(),
                     R.Left + 1,
                     (R.Top + R.Bottom) / 2 - images->Height() / 2,
                     FImageIndex,
                     bar->Enabled());
        // A 16-pixel image in a panel starting at 0 is drawn at 1, and the text area begins at 18,
        // or 20 with the margin added below.
        R.Left += images->Width() + 2;
    }
    ACanvas->GetBrush()->SetStyle(bsClear);
    TColor color = Font()->Color();
    APainter->AdjustTextColor(bar, color);
    AdjustTextColor(color, true);
    ACanvas->SetFont(Font());
    // Set after the font, which would otherwise bring its own colour back. The adjusted colour
    // goes to the canvas and is not stored in the style.
    ACanvas->GetFont()->SetColor(color);
    R.Left += 2;
    R.Right -= 2;
    QString text = Panel()->Text();
    R = APainter->GetPanelTextRect(bar, Panel(), R);
    // Called last, with the very rectangle and text that are about to be drawn.
    if (OnGetText) {
        OnGetText(this, R, text);
    }
    // Both tables are indexed by enum value, so their order must match TAlignment (left, right,
    // centre) and TqxStatusBarEllipsisType.
    static constexpr Integer Alignments[] = {qcAlignLeft, qcAlignRight, qcAlignHCenter};
    static constexpr Integer Ellipses[] = {0, qcShowEndEllipsis, qcShowPathEllipsis};
    ACanvas->OutputText(text,
                        R,
                        Alignments[Alignment()] | qcAlignVCenter | qcSingleLine
                            | Ellipses[FEllipsisType],
                        bar->Enabled());
    ACanvas->GetBrush()->SetStyle(bsSolid);
}

// --- container ---

TqxStatusBarContainerControl::TqxStatusBarContainerControl(TComponent *AOwner)
    : TqcControl(AOwner)
{
    TControlStyle style = ControlStyle();
    // The first flag lets the designer drop controls into the container; the second hides it at
    // design time too when it is not visible.
    style.Include(csAcceptsControls).Include(csNoDesignVisible);
    SetControlStyle(style);
}

TqxStatusBarContainerControl::~TqxStatusBarContainerControl()
{
    // Both links are cut before the panel drops its style. Otherwise the style's destructor would
    // find this control still attached and free it a second time.
    if (TqxStatusBarContainerPanelStyle *style = FStyle) {
        FStyle = nullptr;
        style->FContainer = nullptr;
        // A container panel without its container is no container panel.
        style->Panel()->SetPanelStyleClass(nullptr);
    }
}

void TqxStatusBarContainerControl::Paint()
{
    TqcControl::Paint();
    TqcCanvas *canvas = ControlCanvas();
    // A control without a style has no painter to ask and is filled with the plain button colour.
    if (FStyle != nullptr) {
        FStyle->GetStatusBar()->Painter()->DrawContainerControl(FStyle);
    } else {
        canvas->FillRectWithColor(ClientRect(), clBtnFace);
    }
    if (IsDesigning()) {
        // Shows where the container lies while it is empty at design time.
        TCanvas *target = canvas->Canvas();
        target->Pen()->SetColor(clBtnShadow);
        target->Brush()->SetColor(clBtnShadow);
        target->Brush()->SetStyle(bsBDiagonal);
        target->Rectangle(ClientRect());
        target->Brush()->SetStyle(bsSolid);
    }
}

TqxStatusBarContainerPanelStyle::TqxStatusBarContainerPanelStyle(TqxStatusBarPanel *APanel)
    : TqxStatusBarPanelStyle(APanel)
{
    TqxCustomStatusBar *bar = APanel->GetStatusBar();
    // While the bar is read or updated its containers come with it.
    if (!IsReadingOrUpdating(bar)) {
        auto *container = new TqxStatusBarContainerControl(bar->Owner());
        // Linked before it gets its parent, so it already has its style and the panel's visibility
        // when it appears on the bar.
        SetContainer(container);
        container->SetParent(bar);
        if (bar->IsDesigning()) {
            NameContainerControl(container);
        }
    }
}

bool TqxStatusBarContainerPanelStyle::IsReadingOrUpdating(const TqxCustomStatusBar *ABar)
{
    const TComponentState state = ABar->ComponentState();
    return state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csUpdating);
}

void TqxStatusBarContainerPanelStyle::NameContainerControl(TqxStatusBarContainerControl *AControl)
{
    const QString stem = GetStatusBar()->Name() + QStringLiteral("Container");
    // Starts at the panel's ID and counts up until a name is accepted. For a bar named Bar and ID
    // 2 it tries BarContainer2, then BarContainer3.
    for (Integer n = Panel()->ID();; ++n) {
        try {
            AControl->SetName(stem + QString::number(n));
            return;
        } catch (const EComponentError &) {
            // Taken: the next number.
        }
    }
}

TqxStatusBarContainerPanelStyle::~TqxStatusBarContainerPanelStyle()
{
    if (TqxStatusBarContainerControl *container = FContainer) {
        // The mirror of the control's destructor: with FStyle cleared, freeing the control does
        // not lead back to the panel and this style.
        container->FStyle = nullptr;
        FContainer = nullptr;
        container->Free();
    }
}

void TqxStatusBarContainerPanelStyle::RestoreDefaults()
{
    FAlignControl = true;
    TqxStatusBarPanelStyle::RestoreDefaults();
}

void TqxStatusBarContainerPanelStyle::AssignFrom(const TqxStatusBarPanelStyle *AStyle)
{
    TqxStatusBarPanelStyle::AssignFrom(AStyle);
    if (const auto *other = dynamic_cast<const TqxStatusBarContainerPanelStyle *>(AStyle)) {
        SetAlignControl(other->FAlignControl);
        // The control of that name on this bar, when the bar has one.
        if (other->FContainer != nullptr && !other->FContainer->Name().isEmpty()) {
            if (TqxStatusBarContainerControl *same
                = GetStatusBar()->FindContainerControl(other->FContainer->Name());
                same != nullptr && same != FContainer) {
                // The control made with this style is not left behind, unowned, on the bar.
                TqxStatusBarContainerControl *own = FContainer;
                SetContainer(same);
                if (own != nullptr) {
                    // SetContainer does not free a control that is replaced by another, so it is
                    // done here. It has already cleared own's link, so own's destructor leaves the
                    // panel's style alone.
                    own->Free();
                }
            }
        }
    }
}

void TqxStatusBarContainerPanelStyle::SetAlignControl(bool Value)
{
    if (Value != FAlignControl) {
        FAlignControl = Value;
        Changed();
    }
}

// Replacing one control by another leaves the old one to the caller. Setting null frees it, except
// while the bar is being read, updated or destroyed. The old control's link is cut first in either
// case, so that its destructor does not reset the panel's style.
void TqxStatusBarContainerPanelStyle::SetContainer(TqxStatusBarContainerControl *Value)
{
    if (Value == FContainer) {
        return;
    }
    TqxStatusBarContainerControl *old = FContainer;
    if (old != nullptr) {
        old->FStyle = nullptr;
    }
    FContainer = Value;
    if (FContainer != nullptr) {
        FContainer->FStyle = this;
    } else if (old != nullptr && !IsReadingOrUpdating(GetStatusBar())
               && !GetStatusBar()->IsDestroying()) {
        // Let go of, the control is not left on the bar.
        old->Free();
    }
    // A newly attached control takes over the panel's visibility at once.
    VisibleChanged();
}

void TqxStatusBarContainerPanelStyle::DrawContent(TqcCanvas *ACanvas,
                                                  TRect R,
                                                  const TqxStatusBarPainter *APainter)
{
    TqxStatusBarPanelStyle::DrawContent(ACanvas, R, APainter);
    if (FContainer == nullptr) {
        return;
    }
    if (APainter->PanelsExtendUnderSizeGrip()) {
        // The container is a control of its own and would cover the grip, so it is narrowed when
        // the panels reach under it.
        AdjustLastPanelRect(R);
    }
    // The control is positioned as part of drawing, so it follows the panel whenever that is
    // painted.
    FContainer->SetBoundsRect(R);
    if (FAlignControl && !GetStatusBar()->IsDesigning()) {
        for (Integer i = 0; i < FContainer->ControlCount(); ++i) {
            // Each child gets the whole container, so several children would lie on top of one
            // another. At design time they stay where they were put.
            FContainer->Controls(i)->SetBounds(0, 0, FContainer->Width(), FContainer->Height());
        }
    }
}

bool TqxStatusBarContainerPanelStyle::CanDelete() const
{
    // csAncestor marks a component that comes from an ancestor form; it cannot be removed in the
    // descendant, so its panel may not be deleted either.
    return FContainer == nullptr || !FContainer->ComponentState().Contains(csAncestor);
}

void TqxStatusBarContainerPanelStyle::VisibleChanged()
{
    if (FContainer != nullptr) {
        FContainer->SetVisible(Panel()->Visible());
    }
}

// --- registry ---

namespace {

/// Container controls are found by class name when forms are read, as long as the styles are.
struct TContainerControlRegistration
{
    TContainerControlRegistration() { RegisterClass(TqxStatusBarContainerControl::StaticClass()); }
    ~TContainerControlRegistration()
    {
        UnRegisterClass(TqxStatusBarContainerControl::StaticClass());
    }
};

} // namespace

const std::vector<TqxStatusBarPanelStyleClass> &GetPanelStyleRegistry()
{
    // Both statics are built on the first call, which is also when the container class gets
    // registered. They are destroyed in reverse order, so the registration outlasts the table.
    static const TContainerControlRegistration containerRegistration;
    // Each row holds the class name, the caption and a function that creates the style for a
    // panel. A new style needs a row here to be found by name.
    static const std::vector<TqxStatusBarPanelStyleClass> registry{
        {QStringLiteral("TqxStatusBarTextPanelStyle"),
         QStringLiteral("Text Panel"),
         [](TqxStatusBarPanel *panel) { return new TqxStatusBarTextPanelStyle(panel); }},
        {QStringLiteral("TqxStatusBarContainerPanelStyle"),
         QStringLiteral("Container Panel"),
         [](TqxStatusBarPanel *panel) { return new TqxStatusBarContainerPanelStyle(panel); }},
        {QStringLiteral("TqxStatusBarKeyboardStatePanelStyle"),
         QStringLiteral("Keyboard State Panel"),
         [](TqxStatusBarPanel *panel) { return new TqxStatusBarKeyboardStatePanelStyle(panel); }},
        {QStringLiteral("TqxStatusBarStateIndicatorPanelStyle"),
         QStringLiteral("State Indicator Panel"),
         [](TqxStatusBarPanel *panel) { return new TqxStatusBarStateIndicatorPanelStyle(panel); }},
    };
    return registry;
}

const TqxStatusBarPanelStyleClass *FindPanelStyleClass(const QString &AClassName)
{
    for (const TqxStatusBarPanelStyleClass &styleClass : GetPanelStyleRegistry()) {
        // Letter case does not matter. The result points into the static table, so it stays valid
        // and must not be freed; an unknown name gives null.
        if (styleClass.ClassName.compare(AClassName, Qt::CaseInsensitive) == 0) {
            return &styleClass;
        }
    }
    return nullptr;
}
