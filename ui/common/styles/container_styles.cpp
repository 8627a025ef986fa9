/*
 * Keeps the look of a framed control as sets of four state styles and works out each value when it
 * is read. A getter normally tries the style's own assigned value, then the same-state style of
 * the controller, then a default that often falls back to the set's normal style. That normal
 * style alone holds the font, the look-and-feel and the controller link for its set. Setters store
 * a value, mark it assigned and end in Changed, which batches reports between BeginUpdate and
 * EndUpdate. A controller passes changes of its own set to its registered styles, so they travel
 * down a chain of controllers.
 */
#include "ui/common/styles/container_styles.h"

#include "ui/common/windows/window_utils.h"

#include <algorithm>

namespace {

// The order must follow TqcContainerStyleValue, because a value is used as the index and an index
// is cast back to a value: "Edges" stands at 3, which is csvEdges.
const char16_t *const ValueNames[ContainerStyleValueCount] = {u"BorderColor",
                                                              u"BorderStyle",
                                                              u"Color",
                                                              u"Edges",
                                                              u"Font",
                                                              u"HotTrack",
                                                              u"Shadow",
                                                              u"TextColor",
                                                              u"TextStyle",
                                                              u"TransparentBorder"};

// The border style of a hot or active state, by the normal style's border style.
constexpr TqcContainerBorderStyle HotBorderStyles[]
    = {cbsFlat, cbsThick, cbsThick, cbs3D, cbs3D, cbsUltraFlat, cbsOffice11};

} // namespace

// TqcContainerStyle

TqcContainerStyle::TqcContainerStyle(TPersistent *AOwner,
                                     bool ADirectAccessMode,
                                     TqcContainerStyle *AParentStyle,
                                     TqcContainerStateItem AState)
    : TqcInterfacedPersistent(AOwner)
    , FDirectAccessMode(ADirectAccessMode)
    , FParentStyle(AState != cnsNormal ? AParentStyle : nullptr)
    , FState(AState)
{
    if (FDirectAccessMode) {
        // The control holding such a style gives these four itself.
        FAssignedValues = {csvColor, csvFont, csvTextColor, csvTextStyle};
    }
    // A style without a parent acts as the normal one of its set and needs its own look-and-feel.
    // In direct access mode it gets no font: FFont stays null until SetFont or Assign supplies a
    // borrowed one.
    if (FParentStyle == nullptr) {
        if (!FDirectAccessMode) {
            FOwnedFont.reset(new TFont);
            FFont = FOwnedFont.get();
            FFont->OnChange = TNotifyEvent(this, &TqcContainerStyle::FontChanged);
        }
        FLookAndFeel.reset(new TqcLookAndFeel(this));
        FLookAndFeel->OnLookAndFeelChanged
            = [this](TqcLookAndFeel *, TqcLookAndFeelValues) { Changed(); };
    }
}

// FDestroying is raised first because leaving the controller resets the master look-and-feel, and
// a change reported from that must not reach OnChanged of a half-destroyed style.
TqcContainerStyle::~TqcContainerStyle()
{
    FDestroying = true;
    if (FParentStyle == nullptr && FStyleController != nullptr) {
        FStyleController->RemoveStyle(this);
    }
    if (FOwnedFont != nullptr) {
        FOwnedFont->OnChange = nullptr;
    }
}

// Only the outermost call reports, and only if something changed. After two BeginUpdate calls and
// three setters, the first EndUpdate takes the count from 2 to 1 silently and the second, reaching
// 0, reports once. A call without a matching BeginUpdate is ignored.
void TqcContainerStyle::EndUpdate()
{
    if (FUpdateCount <= 0) {
        return;
    }
    if (--FUpdateCount == 0 && FModified) {
        Changed();
    }
}

void TqcContainerStyle::Changed()
{
    if (FUpdateCount > 0) {
        FModified = true;
        return;
    }
    // Cleared before the handler runs, so a handler that opens and closes a batch without changing
    // anything does not cause a second report.
    FModified = false;
    // Direct access styles stay silent; whoever sets their values has to repaint without being
    // told.
    if (!FDestroying && !FDirectAccessMode) {
        OnChanged(this);
    }
}

// The link is read from the normal style but the state is this style's own, so a hot style gets
// the controller's hot style. Returns null when no controller is set, which sends the getters on
// to their defaults.
TqcContainerStyle *TqcContainerStyle::ControllerStyle() const
{
    TqcStyleController *controller = NormalStyle()->FStyleController;
    return controller != nullptr ? controller->Styles()->Style(FState) : nullptr;
}

// Resolution: the normal style for the shared values, the own value when assigned, the
// controller's resolution, the default.

TColor TqcContainerStyle::GetBorderColor() const
{
    if (FDirectAccessMode) {
        return clDefault;
    }
    if (FAssignedValues.Contains(csvBorderColor)) {
        return FBorderColor;
    }
    // The controller is asked before this set's own normal style, which is reached only through
    // the default. With a controller set, an unassigned hot style therefore ends at the
    // controller's normal colour, even if this set's normal style has a colour assigned.
    if (const TqcContainerStyle *style = ControllerStyle()) {
        return style->GetBorderColor();
    }
    return DefaultBorderColor();
}

TqcContainerBorderStyle TqcContainerStyle::GetBorderStyle() const
{
    if (FAssignedValues.Contains(csvBorderStyle)) {
        return FBorderStyle;
    }
    // In direct access mode an own assigned border style still counts, but the controller is
    // skipped.
    if (!FDirectAccessMode) {
        if (const TqcContainerStyle *style = ControllerStyle()) {
            return style->GetBorderStyle();
        }
    }
    return DefaultBorderStyle();
}

TColor TqcContainerStyle::GetColor() const
{
    if (FDirectAccessMode || FAssignedValues.Contains(csvColor)) {
        return FColor;
    }
    if (const TqcContainerStyle *style = ControllerStyle()) {
        return style->GetColor();
    }
    return DefaultColor();
}

Integer TqcContainerStyle::GetEdges() const
{
    if (FDirectAccessMode) {
        return 0;
    }
    // Edges are shared by the whole set. The parent is asked before the own flag is looked at, so
    // an FEdges value held by a non-normal style has no effect here.
    if (FParentStyle != nullptr) {
        return FParentStyle->GetEdges();
    }
    if (FAssignedValues.Contains(csvEdges)) {
        return FEdges;
    }
    if (const TqcContainerStyle *style = ControllerStyle()) {
        return style->GetEdges();
    }
    return DefaultEdges();
}

// Unlike the other values, the font is not resolved on reading: RefreshFont copies the
// controller's font into the normal style's font beforehand. The result is the live object, so
// editing it outside direct access mode marks the font as assigned through FontChanged. It can be
// null in direct access mode.
TFont *TqcContainerStyle::GetFont() const
{
    if (FDirectAccessMode) {
        return FFont;
    }
    return NormalStyle()->FFont;
}

bool TqcContainerStyle::GetHotTrack() const
{
    // Hot tracking is the one shared value that a direct access style can set for itself; edges,
    // shadow and border transparency are fixed in that mode.
    if (FDirectAccessMode) {
        return FAssignedValues.Contains(csvHotTrack) ? FHotTrack : DefaultHotTrack();
    }
    if (FParentStyle != nullptr) {
        return FParentStyle->GetHotTrack();
    }
    if (FAssignedValues.Contains(csvHotTrack)) {
        return FHotTrack;
    }
    if (const TqcContainerStyle *style = ControllerStyle()) {
        return style->GetHotTrack();
    }
    return DefaultHotTrack();
}

bool TqcContainerStyle::GetShadow() const
{
    if (FDirectAccessMode) {
        return false;
    }
    if (FParentStyle != nullptr) {
        return FParentStyle->GetShadow();
    }
    if (FAssignedValues.Contains(csvShadow)) {
        return FShadow;
    }
    if (const TqcContainerStyle *style = ControllerStyle()) {
        return style->GetShadow();
    }
    return DefaultShadow();
}

TColor TqcContainerStyle::GetTextColor() const
{
    if (FDirectAccessMode || FAssignedValues.Contains(csvTextColor)) {
        return FTextColor;
    }
    if (const TqcContainerStyle *style = ControllerStyle()) {
        return style->GetTextColor();
    }
    return DefaultTextColor();
}

TFontStyles TqcContainerStyle::GetTextStyle() const
{
    if (FDirectAccessMode || FAssignedValues.Contains(csvTextStyle)) {
        return FTextStyle;
    }
    if (const TqcContainerStyle *style = ControllerStyle()) {
        return style->GetTextStyle();
    }
    return DefaultTextStyle();
}

bool TqcContainerStyle::GetTransparentBorder() const
{
    if (FDirectAccessMode) {
        return true;
    }
    if (FParentStyle != nullptr) {
        return FParentStyle->GetTransparentBorder();
    }
    if (FAssignedValues.Contains(csvTransparentBorder)) {
        return FTransparentBorder;
    }
    if (const TqcContainerStyle *style = ControllerStyle()) {
        return style->GetTransparentBorder();
    }
    return DefaultTransparentBorder();
}

// Defaults

TColor TqcContainerStyle::DefaultBorderColor() const
{
    // The disabled state does not follow the normal style's colour, even an assigned one; only the
    // active and hot states inherit it.
    switch (FState) {
    case cnsDisabled:
        return clBtnShadow;
    case cnsNormal:
        return clWindowFrame;
    default:
        return FParentStyle != nullptr ? FParentStyle->GetBorderColor() : clWindowFrame;
    }
}

TqcContainerBorderStyle TqcContainerStyle::DefaultBorderStyle() const
{
    // A normal style takes its border from the look-and-feel kind; kinds without a case of their
    // own give cbs3D.
    if (FParentStyle == nullptr) {
        switch (LookAndFeel() != nullptr ? LookAndFeel()->GetKind() : lfStandard) {
        case lfFlat:
            return cbsFlat;
        case lfUltraFlat:
            return cbsUltraFlat;
        case lfOffice11:
            return cbsOffice11;
        default:
            return cbs3D;
        }
    }
    const TqcContainerBorderStyle normal = FParentStyle->GetBorderStyle();
    const bool hotRow = (FState == cnsActive || FState == cnsHotTrack) && GetHotTrack();
    // The table is indexed by the normal border style, so its seven entries must keep the order of
    // TqcContainerBorderStyle. cbsSingle (1) becomes cbsThick and cbsFlat (3) becomes cbs3D.
    // cbsNone (0) becomes cbsFlat, so a borderless control gains a border while active or hot.
    return hotRow ? HotBorderStyles[normal] : normal;
}

// The disabled state has no background of its own, unlike its border and text colours; it follows
// the normal style.
TColor TqcContainerStyle::DefaultColor() const
{
    return FParentStyle == nullptr ? clBtnFace : FParentStyle->GetColor();
}

TColor TqcContainerStyle::DefaultTextColor() const
{
    switch (FState) {
    case cnsDisabled:
        return clBtnShadow;
    // The normal text colour comes from the font, so changing the font's colour recolours the text
    // until csvTextColor is assigned.
    case cnsNormal:
        return GetFont() != nullptr ? GetFont()->Color() : clWindowText;
    default:
        return FParentStyle != nullptr ? FParentStyle->GetTextColor() : clWindowText;
    }
}

TFontStyles TqcContainerStyle::DefaultTextStyle() const
{
    if (FParentStyle != nullptr) {
        return FParentStyle->GetTextStyle();
    }
    return GetFont() != nullptr ? GetFont()->Style() : TFontStyles{};
}

// Setters

void TqcContainerStyle::ValueSet(TqcContainerStyleValue AValue)
{
    // The flag is set before the report, so a handler that reads the value back already gets the
    // new one.
    FAssignedValues.Include(AValue);
    Changed();
}

void TqcContainerStyle::SetBorderColor(TColor Value)
{
    // Equality alone is not enough to skip the work. A fresh style holds clDefault unassigned, and
    // setting clDefault must still mark it as assigned and stop the controller's colour from
    // applying. The other setters follow the same rule.
    if (FAssignedValues.Contains(csvBorderColor) && FBorderColor == Value) {
        return;
    }
    FBorderColor = Value;
    ValueSet(csvBorderColor);
}

void TqcContainerStyle::SetBorderStyle(TqcContainerBorderStyle Value)
{
    if (FAssignedValues.Contains(csvBorderStyle) && FBorderStyle == Value) {
        return;
    }
    FBorderStyle = Value;
    ValueSet(csvBorderStyle);
}

void TqcContainerStyle::SetColor(TColor Value)
{
    if (FAssignedValues.Contains(csvColor) && FColor == Value) {
        return;
    }
    FColor = Value;
    ValueSet(csvColor);
}

void TqcContainerStyle::SetEdges(Integer Value)
{
    // Setting a shared value on an active, disabled or hot style changes it for the whole set, and
    // the normal style does the reporting.
    if (Forwarded()) {
        FParentStyle->SetEdges(Value);
        return;
    }
    if (FAssignedValues.Contains(csvEdges) && FEdges == Value) {
        return;
    }
    FEdges = Value;
    ValueSet(csvEdges);
}

void TqcContainerStyle::SetFont(TFont *Value)
{
    if (Forwarded()) {
        FParentStyle->SetFont(Value);
        return;
    }
    // Only the pointer is kept and no change is reported. The caller still owns the font and must
    // keep it alive while this style uses it.
    if (FDirectAccessMode) {
        FFont = Value;
        return;
    }
    // Copies the contents into the style's own font. Marking csvFont and reporting are left to the
    // font's OnChange, which leads to FontChanged.
    FFont->Assign(Value);
}

void TqcContainerStyle::SetHotTrack(bool Value)
{
    if (Forwarded()) {
        FParentStyle->SetHotTrack(Value);
        return;
    }
    if (FAssignedValues.Contains(csvHotTrack) && FHotTrack == Value) {
        return;
    }
    FHotTrack = Value;
    ValueSet(csvHotTrack);
}

void TqcContainerStyle::SetShadow(bool Value)
{
    if (Forwarded()) {
        FParentStyle->SetShadow(Value);
        return;
    }
    if (FAssignedValues.Contains(csvShadow) && FShadow == Value) {
        return;
    }
    FShadow = Value;
    ValueSet(csvShadow);
}

void TqcContainerStyle::SetTextColor(TColor Value)
{
    if (FAssignedValues.Contains(csvTextColor) && FTextColor == Value) {
        return;
    }
    FTextColor = Value;
    ValueSet(csvTextColor);
}

void TqcContainerStyle::SetTextStyle(TFontStyles Value)
{
    if (FAssignedValues.Contains(csvTextStyle) && FTextStyle == Value) {
        return;
    }
    FTextStyle = Value;
    ValueSet(csvTextStyle);
}

void TqcContainerStyle::SetTransparentBorder(bool Value)
{
    if (Forwarded()) {
        FParentStyle->SetTransparentBorder(Value);
        return;
    }
    if (FAssignedValues.Contains(csvTransparentBorder) && FTransparentBorder == Value) {
        return;
    }
    FTransparentBorder = Value;
    ValueSet(csvTransparentBorder);
}

// Clearing a flag leaves the stored field alone: drop csvColor and include it again, and the
// earlier FColor is back. The font is the exception, since RefreshFont overwrites its contents
// once csvFont is gone.
void TqcContainerStyle::SetAssignedValues(TqcContainerStyleValues Value)
{
    if (FAssignedValues == Value) {
        return;
    }
    FAssignedValues = Value;
    if (FParentStyle == nullptr) {
        RefreshFont();
    }
    Changed();
}

void TqcContainerStyle::FontChanged(TObject *)
{
    // A raised lock means the style itself is filling the font, in RefreshFont or Assign, which
    // must not count as an assignment by the user.
    if (FFontAssignedLock > 0) {
        return;
    }
    FAssignedValues.Include(csvFont);
    Changed();
}

// Refills an unassigned font from the controller, or from a newly made font when there is none.
// Styles without an own font, which includes the non-normal ones, have nothing to refill.
void TqcContainerStyle::RefreshFont()
{
    if (FDirectAccessMode || FOwnedFont == nullptr || FAssignedValues.Contains(csvFont)) {
        return;
    }
    // Without the lock the copy would mark csvFont as assigned, and the style would stop following
    // its controller's font from then on.
    ++FFontAssignedLock;
    if (const TqcContainerStyle *style = ControllerStyle()) {
        FFont->Assign(style->GetFont());
    } else {
        TOwnedPtr<TFont> defaults(new TFont);
        FFont->Assign(defaults.get());
    }
    --FFontAssignedLock;
}

bool TqcContainerStyle::IsValueAssigned(TqcContainerStyleValue AValue) const
{
    if (AValue == csvTransparentBorder) {
        return false;
    }
    if (FAssignedValues.Contains(AValue)) {
        return true;
    }
    // Climbs the controllers in the same state. A value assigned only to the normal style does not
    // count as assigned for another state, although that state may show it.
    const TqcContainerStyle *style = ControllerStyle();
    return style != nullptr && style->IsValueAssigned(AValue);
}

// AValue is written only on success, so callers must test the result before using it.
bool TqcContainerStyle::GetStyleValue(const QString &APropertyName, TqcContainerStyleValue &AValue)
{
    for (Integer i = 0; i < ContainerStyleValueCount; ++i) {
        if (SameStringOptCase(APropertyName, QString::fromUtf16(ValueNames[i]), false)) {
            AValue = static_cast<TqcContainerStyleValue>(i);
            return true;
        }
    }
    return false;
}

QString TqcContainerStyle::GetStyleValueName(TqcContainerStyleValue AValue)
{
    return QString::fromUtf16(ValueNames[AValue]);
}

bool TqcContainerStyle::IsExtendedStylePropertyPublished(const QString &APropertyName) const
{
    if (SameStringOptCase(APropertyName, QStringLiteral("LookAndFeel"), false)
        || SameStringOptCase(APropertyName, QStringLiteral("StyleController"), false)) {
        return false;
    }
    TqcContainerStyleValue value;
    // Names that are not style values count as published; only the two names above and the values
    // in GetNotPublishedValues are held back.
    if (!GetStyleValue(APropertyName, value)) {
        return true;
    }
    return !GetNotPublishedValues().Contains(value);
}

// The answer does not depend on the state, so these five are held back for the normal style too
// unless a descendant overrides this.
TqcContainerStyleValues TqcContainerStyle::GetNotPublishedValues() const
{
    return TqcContainerStyleValues{csvEdges, csvFont, csvHotTrack, csvShadow, csvTransparentBorder};
}

// The value read is ignored, as its presence is enough. With csvFont included, SetAssignedValues
// leaves the font that has been read untouched.
void TqcContainerStyle::ReadIsFontAssigned(bool)
{
    TqcContainerStyleValues values = FAssignedValues;
    values.Include(csvFont);
    SetAssignedValues(values);
}

TqcLookAndFeel *TqcContainerStyle::LookAndFeel() const
{
    return NormalStyle()->FLookAndFeel.get();
}

TqcStyleController *TqcContainerStyle::BaseGetStyleController() const
{
    TqcStyleController *controller = NormalStyle()->FStyleController;
    return controller == GetDefaultStyleController() ? nullptr : controller;
}

void TqcContainerStyle::BaseSetStyleController(TqcStyleController *Value)
{
    TqcContainerStyle *normal = NormalStyle();
    // Only normal styles register with a controller, so a set of four is notified once per change.
    if (normal != this) {
        normal->BaseSetStyleController(Value);
        return;
    }
    if (Value == nullptr) {
        Value = GetDefaultStyleController();
    }
    if (Value == FStyleController) {
        return;
    }
    // A chain of controllers that leads back to this style would resolve for ever.
    for (TqcStyleController *c = Value; c != nullptr; c = c->Style()->FStyleController) {
        // Example: controller A follows controller B, and B's normal style is now given A. The
        // walk visits A, then B, finds this style there and returns with the old controller still
        // in place.
        if (c->Style() == this) {
            return;
        }
    }
    // The old controller must be left before the new one is joined. RemoveStyle clears the master
    // look-and-feel, so the reverse order would wipe the one AddStyle has just set.
    if (FStyleController != nullptr) {
        FStyleController->RemoveStyle(this);
    }
    FStyleController = Value;
    if (FStyleController != nullptr) {
        FStyleController->AddStyle(this);
    }
    ControllerChangedNotification();
}

// The font is refreshed first so that handlers see the new one. When this style belongs to a
// controller's set, the report leads into that controller's Changed and so on to its listeners.
void TqcContainerStyle::ControllerChangedNotification()
{
    RefreshFont();
    Changed();
}

void TqcContainerStyle::ControllerFreeNotification(TqcStyleController *AController)
{
    if (AController == FStyleController) {
        BaseSetStyleController(nullptr);
    }
}

// The flags are cleared before RefreshFont, which would otherwise return at once for an assigned
// font. The controller stays set, so the values resolve through it again. The batch merges the
// reports into one.
void TqcContainerStyle::RestoreDefaults()
{
    BeginUpdate();
    FAssignedValues = {};
    if (FParentStyle == nullptr) {
        FLookAndFeel->ResetAssignedValues();
        RefreshFont();
    }
    Changed();
    EndUpdate();
}

void TqcContainerStyle::Assign(TPersistent *Source)
{
    auto *style = dynamic_cast<TqcContainerStyle *>(Source);
    if (style == nullptr) {
        TqcInterfacedPersistent::Assign(Source);
        return;
    }
    BeginUpdate();
    if (FParentStyle == nullptr) {
        // Taken only by a normal style, since the other states read both through it. A controller
        // that would close a loop is refused here as well, and the old one stays.
        BaseSetStyleController(style->BaseGetStyleController());
        if (style->LookAndFeel() != nullptr) {
            FLookAndFeel->Assign(style->LookAndFeel());
        }
    }
    // The raw fields are copied, not the resolved values. Together with the flags copied below,
    // what was unassigned in the source stays unassigned and resolves through this style's own
    // controller and parent.
    FBorderColor = style->FBorderColor;
    FBorderStyle = style->FBorderStyle;
    FEdges = style->FEdges;
    FHotTrack = style->FHotTrack;
    FShadow = style->FShadow;
    FTransparentBorder = style->FTransparentBorder;
    FColor = style->FColor;
    if (FDirectAccessMode) {
        // The source's font is borrowed, not copied, so it must outlive its use here.
        FFont = style->GetFont();
        FTextColor = style->FTextColor;
    } else {
        if (FFont != nullptr && style->GetFont() != nullptr) {
            ++FFontAssignedLock;
            FFont->Assign(style->GetFont());
            // A direct access source keeps its text colour apart from its borrowed font, so the
            // colour is put into the copy.
            if (style->FDirectAccessMode) {
                FFont->SetColor(style->FTextColor);
            }
            --FFontAssignedLock;
        }
        FTextColor = style->FTextColor;
        FTextStyle = style->FTextStyle;
    }
    // Written directly because SetAssignedValues would run RefreshFont, which replaces the font
    // just copied when the source has no csvFont.
    FAssignedValues = style->FAssignedValues;
    Changed();
    EndUpdate();
}

// TqcContainerStyles

TqcContainerStyles::TqcContainerStyles(TPersistent *AOwner, TqcContainerStyleClass AStyleClass)
{
    // The normal style must exist first, as the other three keep a plain pointer to it.
    FStyles[cnsNormal].reset(AStyleClass.Create(AOwner, false, nullptr, cnsNormal));
    for (TqcContainerStateItem state : {cnsActive, cnsDisabled, cnsHotTrack}) {
        FStyles[state].reset(AStyleClass.Create(AOwner, false, FStyles[cnsNormal].get(), state));
    }
}

TqcContainerStyles::~TqcContainerStyles()
{
    // Destroys in reverse order, so the normal style goes last and the parent pointers of the
    // others never dangle.
    for (auto it = FStyles.rbegin(); it != FStyles.rend(); ++it) {
        it->reset();
    }
}

void TqcContainerStyles::SetOnChanged(const TNotifyEvent &AHandler)
{
    for (auto &style : FStyles) {
        style->OnChanged = AHandler;
    }
}

// TqcStyleController

TqcStyleController::TqcStyleController(TComponent *AOwner)
    : TComponent(AOwner)
{}

TqcContainerStyleClass TqcStyleController::GetStyleClass() const
{
    return TqcContainerStyleClass::Of<TqcContainerStyle>();
}

TqcContainerStylesClass TqcStyleController::GetStylesClass() const
{
    return TqcContainerStylesClass::Of<TqcContainerStyles>();
}

// A descendant names its classes through virtual operations, which its constructor cannot reach
// from here: the set is made when first asked for.
TqcContainerStyles *TqcStyleController::Styles() const
{
    if (FStyles == nullptr) {
        auto *self = const_cast<TqcStyleController *>(this);
        FStyles.reset(GetStylesClass().Create(self, GetStyleClass()));
        // Connected only after the set is complete, so building it does not notify listeners.
        FStyles->SetOnChanged(TNotifyEvent(self, &TqcStyleController::Changed));
    }
    return FStyles.get();
}

TqcStyleController::~TqcStyleController()
{
    FDestroying = true;
    // Takes the last listener anew each time, because the notification edits FListeners and would
    // break an iterator. Each pass removes at least that listener, so the loop ends.
    while (!FListeners.empty()) {
        TqcContainerStyle *listener = FListeners.back();
        listener->ControllerFreeNotification(this);
        // A style that let go of the controller has left the list already; one added without
        // taking the controller as its own leaves it here.
        TqcStyleController::RemoveStyle(listener);
    }
    // The set goes after the listeners have left, because their look-and-feel objects have the one
    // owned by its normal style as master.
    FStyles.reset();
}

void TqcStyleController::Changed(TObject *)
{
    OnStyleChanged(this);
    if (FDestroying) {
        return;
    }
    // Works on a copy, since a listener's handler may switch controllers and so edit FListeners
    // during the loop.
    const std::vector<TqcContainerStyle *> listeners = FListeners;
    for (TqcContainerStyle *style : listeners) {
        style->ControllerChangedNotification();
    }
}

void TqcStyleController::Loaded()
{
    TComponent::Loaded();
    Changed(this);
}

void TqcStyleController::AddStyle(TqcContainerStyle *AStyle)
{
    // A second registration is ignored, so a listener is notified once per change.
    if (std::find(FListeners.begin(), FListeners.end(), AStyle) != FListeners.end()) {
        return;
    }
    FListeners.push_back(AStyle);
    if (AStyle->LookAndFeel() != nullptr) {
        AStyle->LookAndFeel()->SetMasterLookAndFeel(Style()->LookAndFeel());
    }
}

void TqcStyleController::RemoveStyle(TqcContainerStyle *AStyle)
{
    const auto removed = std::erase(FListeners, AStyle);
    // A style that was not in the list keeps its master look-and-feel, which may come from another
    // controller.
    if (removed != 0 && AStyle->LookAndFeel() != nullptr) {
        AStyle->LookAndFeel()->SetMasterLookAndFeel(nullptr);
    }
}
