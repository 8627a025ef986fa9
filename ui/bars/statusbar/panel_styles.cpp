#include "ui/bars/statusbar/panel_styles.h"

#include "platform/fw/graphics/image_list.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/common/graphics/canvas.h"

// --- base ---

TqxStatusBarPanelStyle::TqxStatusBarPanelStyle(TqxStatusBarPanel *APanel)
    : FPanel(APanel)
    , FFont(new TFont)
{
    FFont->Assign(StatusBar()->Font());
    FFont->OnChange = TNotifyEvent(this, &TqxStatusBarPanelStyle::FontChanged);
}

TqxStatusBarPanelStyle::~TqxStatusBarPanelStyle()
{
    FFont->OnChange = nullptr;
}

TqxStatusBar *TqxStatusBarPanelStyle::StatusBar() const
{
    return FPanel->StatusBar();
}

void TqxStatusBarPanelStyle::Assign(TPersistent *Source)
{
    auto *style = dynamic_cast<TqxStatusBarPanelStyle *>(Source);
    if (style == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    if (style == this) {
        return;
    }
    TUpdateScope scope(*FPanel->Collection());
    AssignFrom(style);
}

TColor TqxStatusBarPanelStyle::Color() const
{
    return FColorAssigned ? FColor : GetDefaultColor();
}

TColor TqxStatusBarPanelStyle::GetDefaultColor() const
{
    return StatusBar()->Color();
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
    FColor = Value;
    FColorAssigned = true;
    Changed();
}

void TqxStatusBarPanelStyle::SetParentFont(bool Value)
{
    FParentFont = Value;
    if (Value) {
        ParentFontChanged();
    }
}

void TqxStatusBarPanelStyle::ParentFontChanged()
{
    if (!FParentFont) {
        return;
    }
    FInternalFontChange = true;
    FFont->Assign(StatusBar()->Font());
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
    FParentFont = true;
    ParentFontChanged();
}

void TqxStatusBarPanelStyle::AssignFrom(const TqxStatusBarPanelStyle *AStyle)
{
    RestoreDefaults();
    SetAlignment(AStyle->FAlignment);
    if (AStyle->FColorAssigned) {
        SetColor(AStyle->FColor);
    }
    if (!AStyle->FParentFont) {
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
    APainter->FillPanel(StatusBar(), FPanel, R, ACanvas);
}

void TqxStatusBarPanelStyle::AdjustTextColor(TColor &AColor, bool AActive) const
{
    if (AColor == clDefault) {
        StatusBar()->AdjustDefaultTextColor(AColor, AActive);
    }
}

void TqxStatusBarPanelStyle::AdjustLastPanelRect(TRect &R) const
{
    TqxStatusBar *bar = StatusBar();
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
        TqxStatusBar *bar = StatusBar();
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
    FAutoHint = false;
    FImageIndex = -1;
    FEllipsisType = qxetNone;
    TqxStatusBarPanelStyle::RestoreDefaults();
}

void TqxStatusBarTextPanelStyle::AssignFrom(const TqxStatusBarPanelStyle *AStyle)
{
    TqxStatusBarPanelStyle::AssignFrom(AStyle);
    if (const auto *text = dynamic_cast<const TqxStatusBarTextPanelStyle *>(AStyle)) {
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
    TqxStatusBar *bar = StatusBar();
    TCustomImageList *images = bar->Images();
    if (images != nullptr && FImageIndex >= 0 && FImageIndex < images->Count()) {
        images->Draw(ACanvas->Canvas(),
                     R.Left + 1,
                     (R.Top + R.Bottom) / 2 - images->Height() / 2,
                     FImageIndex,
                     bar->Enabled());
        R.Left += images->Width() + 2;
    }
    ACanvas->GetBrush()->SetStyle(bsClear);
    TColor color = Font()->Color();
    APainter->AdjustTextColor(bar, color);
    AdjustTextColor(color, true);
    ACanvas->SetFont(Font());
    ACanvas->GetFont()->SetColor(color);
    R.Left += 2;
    R.Right -= 2;
    QString text = Panel()->Text();
    R = APainter->GetPanelTextRect(bar, Panel(), R);
    if (OnGetText) {
        OnGetText(this, R, text);
    }
    static constexpr Integer Alignments[] = {qcAlignLeft, qcAlignRight, qcAlignHCenter};
    static constexpr Integer Ellipses[] = {0, qcShowEndEllipsis, qcShowPathEllipsis};
    ACanvas->OutputText(text,
                        R,
                        Alignments[Alignment()] | qcAlignVCenter | qcSingleLine
                            | Ellipses[FEllipsisType],
                        bar->Enabled());
    ACanvas->GetBrush()->SetStyle(bsSolid);
}

// --- state indicators ---

TColor TqxStatusBarStateIndicatorPanelStyle::IndicatorColor(TqxStatusBarStateIndicatorType AType)
{
    static constexpr TColor Colors[] = {clGray, clYellow, clBlue, clLime, clRed, clTeal, clPurple};
    return Colors[AType <= sitPurple ? AType : sitOff];
}

void TqxStatusBarStateIndicatorPanelStyle::SetSpacing(Integer Value)
{
    if (Value != FSpacing) {
        FSpacing = Value;
        Changed();
    }
}

void TqxStatusBarStateIndicatorPanelStyle::RestoreDefaults()
{
    FSpacing = 4;
    TqxStatusBarPanelStyle::RestoreDefaults();
}

void TqxStatusBarStateIndicatorPanelStyle::AssignFrom(const TqxStatusBarPanelStyle *AStyle)
{
    TqxStatusBarPanelStyle::AssignFrom(AStyle);
    if (const auto *lamps = dynamic_cast<const TqxStatusBarStateIndicatorPanelStyle *>(AStyle)) {
        FIndicators = lamps->FIndicators;
        SetSpacing(lamps->FSpacing);
        Changed();
    }
}

void TqxStatusBarStateIndicatorPanelStyle::AddIndicator(TqxStatusBarStateIndicatorType AType,
                                                        bool AVisible)
{
    FIndicators.push_back(TqxStatusBarStateIndicatorItem{AType, AVisible});
    Changed();
}

void TqxStatusBarStateIndicatorPanelStyle::SetIndicatorType(Integer Index,
                                                            TqxStatusBarStateIndicatorType AType)
{
    FIndicators.at(size_t(Index)).IndicatorType = AType;
    Changed();
}

Integer TqxStatusBarStateIndicatorPanelStyle::GetMinWidth()
{
    if (FIndicators.empty()) {
        return 20;
    }
    Integer width = FSpacing;
    for (const TqxStatusBarStateIndicatorItem &item : FIndicators) {
        if (item.Visible) {
            width += IndicatorSize.cx + FSpacing;
        }
    }
    return width;
}

void TqxStatusBarStateIndicatorPanelStyle::DrawContent(TqcCanvas *ACanvas,
                                                       TRect R,
                                                       const TqxStatusBarPainter *APainter)
{
    TqxStatusBarPanelStyle::DrawContent(ACanvas, R, APainter);
    Integer x = R.Left + FSpacing;
    const Integer y = (R.Top + R.Bottom) / 2 - IndicatorSize.cy / 2;
    for (const TqxStatusBarStateIndicatorItem &item : FIndicators) {
        if (!item.Visible) {
            continue;
        }
        ACanvas->FillRectWithColor(TRect{x, y, x + IndicatorSize.cx, y + IndicatorSize.cy},
                                   IndicatorColor(item.IndicatorType));
        x += IndicatorSize.cx + FSpacing;
    }
}

// --- keyboard states ---

TqxStatusBarKeyboardStateNotifier::TqxStatusBarKeyboardStateNotifier(TqxStatusBar *ABar)
    : FBar(ABar)
    , FTimer(new TTimer(nullptr))
{
    FTimer->SetInterval(100);
    FTimer->SetOnTimer(TNotifyEvent(this, &TqxStatusBarKeyboardStateNotifier::TimerFired));
    FTimer->SetEnabled(true);
}

TqxStatusBarKeyboardStateNotifier::~TqxStatusBarKeyboardStateNotifier() = default;

void TqxStatusBarKeyboardStateNotifier::Watch(Integer ACode)
{
    Unwatch(ACode);
    FKeys.push_back(TWatchedKey{ACode, Byte(GetKeyState(ACode) & 0xFF)});
}

void TqxStatusBarKeyboardStateNotifier::Unwatch(Integer ACode)
{
    auto it = std::find_if(
        FKeys.begin(), FKeys.end(), [ACode](const TWatchedKey &key) { return key.Code == ACode; });
    if (it != FKeys.end()) {
        FKeys.erase(it);
    }
}

bool TqxStatusBarKeyboardStateNotifier::Poll()
{
    bool changed = false;
    for (TWatchedKey &key : FKeys) {
        const Byte state = Byte(GetKeyState(key.Code) & 0xFF);
        if (state != key.State) {
            key.State = state;
            changed = true;
        }
    }
    if (changed) {
        FBar->UpdatePanels();
    }
    return changed;
}

void TqxStatusBarKeyboardStateNotifier::TimerFired(TObject *)
{
    Poll();
}

TqxStatusBarKeyboardStatePanelStyle::TqxStatusBarKeyboardStatePanelStyle(TqxStatusBarPanel *APanel)
    : TqxStatusBarPanelStyle(APanel)
    , FNotifier(new TqxStatusBarKeyboardStateNotifier(APanel->StatusBar()))
{
    struct TKey
    {
        TqxStatusBarKeyboardState State;
        Integer Code;
        const char *Active;
        const char *Inactive;
    };
    static constexpr TKey Keys[] = {{qxksCapsLock, VK_CAPITAL, "CAPS", "CAPS"},
                                    {qxksNumLock, VK_NUMLOCK, "NUM", "NUM"},
                                    {qxksScrollLock, VK_SCROLL, "SCRL", "SCRL"},
                                    {qxksInsert, VK_INSERT, "OVR", "INS"}};
    for (const TKey &key : Keys) {
        TqxStatusBarKeyStateAppearance &appearance = FAppearances[key.State];
        appearance.State = key.State;
        appearance.Code = key.Code;
        appearance.ActiveFontColor = Font()->Color();
        appearance.InactiveFontColor = clBtnShadow;
        appearance.ActiveCaption = QString::fromLatin1(key.Active);
        appearance.InactiveCaption = QString::fromLatin1(key.Inactive);
        FNotifier->Watch(key.Code);
    }
}

TqxStatusBarKeyboardStatePanelStyle::~TqxStatusBarKeyboardStatePanelStyle()
{
    for (Integer i = 3; i >= 0; --i) {
        FNotifier->Unwatch(FAppearances[i].Code);
    }
}

void TqxStatusBarKeyboardStatePanelStyle::RestoreDefaults()
{
    FKeyboardStates
        = TqxStatusBarKeyboardStates{qxksCapsLock, qxksNumLock, qxksScrollLock, qxksInsert};
    TqxStatusBarPanelStyle::RestoreDefaults();
}

void TqxStatusBarKeyboardStatePanelStyle::AssignFrom(const TqxStatusBarPanelStyle *AStyle)
{
    TqxStatusBarPanelStyle::AssignFrom(AStyle);
    if (const auto *keys = dynamic_cast<const TqxStatusBarKeyboardStatePanelStyle *>(AStyle)) {
        for (Integer i = 0; i < 4; ++i) {
            // The key each box watches stays; how it reads is taken.
            TqxStatusBarKeyStateAppearance &own = FAppearances[i];
            const TqxStatusBarKeyStateAppearance &other = keys->FAppearances[i];
            own.ActiveFontColor = other.ActiveFontColor;
            own.InactiveFontColor = other.InactiveFontColor;
            own.ActiveCaption = other.ActiveCaption;
            own.InactiveCaption = other.InactiveCaption;
        }
        SetKeyboardStates(keys->FKeyboardStates);
        SetFullRect(keys->FFullRect);
    }
}

void TqxStatusBarKeyboardStatePanelStyle::SetKeyboardStates(TqxStatusBarKeyboardStates Value)
{
    FKeyboardStates = Value;
    Changed();
}

void TqxStatusBarKeyboardStatePanelStyle::SetFullRect(bool Value)
{
    if (Value != FFullRect) {
        FFullRect = Value;
        Changed();
    }
}

std::vector<TqxStatusBarKeyStateAppearance *> TqxStatusBarKeyboardStatePanelStyle::ShownKeys()
{
    std::vector<TqxStatusBarKeyStateAppearance *> keys;
    for (TqxStatusBarKeyStateAppearance &appearance : FAppearances) {
        if (FKeyboardStates.Contains(appearance.State)) {
            keys.push_back(&appearance);
        }
    }
    return keys;
}

Integer
TqxStatusBarKeyboardStatePanelStyle::GetRectWidth(TqcCanvas *ACanvas,
                                                  const TqxStatusBarKeyStateAppearance &AKey) const
{
    return std::max(ACanvas->GetTextWidth(AKey.ActiveCaption),
                    ACanvas->GetTextWidth(AKey.InactiveCaption))
           + 4;
}

Integer TqxStatusBarKeyboardStatePanelStyle::GetMinWidth()
{
    const std::vector<TqxStatusBarKeyStateAppearance *> keys = ShownKeys();
    if (keys.empty()) {
        return 50;
    }
    TqxStatusBar *bar = StatusBar();
    TqcCanvas *canvas = bar->ControlCanvas();
    canvas->SetFont(Font());
    Integer width = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        width += GetRectWidth(canvas, *keys[i]) + (FFullRect ? 0 : 2);
        if (i + 1 < keys.size()) {
            width += bar->Painter()->GetSeparatorWidth(bar);
        }
    }
    return width;
}

void TqxStatusBarKeyboardStatePanelStyle::DrawContent(TqcCanvas *ACanvas,
                                                      TRect R,
                                                      const TqxStatusBarPainter *APainter)
{
    TqxStatusBarPanelStyle::DrawContent(ACanvas, R, APainter);
    ACanvas->SetFont(Font());
    const std::vector<TqxStatusBarKeyStateAppearance *> keys = ShownKeys();
    Integer x = R.Left;
    for (size_t i = 0; i < keys.size(); ++i) {
        const TqxStatusBarKeyStateAppearance &key = *keys[i];
        const bool active = !StatusBar()->IsDesigning() && (GetKeyState(key.Code) & 0xFF) == 1;
        TColor color = active ? key.ActiveFontColor : key.InactiveFontColor;
        APainter->AdjustTextColor(StatusBar(), color);
        AdjustTextColor(color, active);
        TRect box{x, R.Top, x + GetRectWidth(ACanvas, key) + (FFullRect ? 0 : 2), R.Bottom};
        const Integer right = box.Right;
        if (!FFullRect) {
            APainter->DrawPanelBorder(StatusBar(), Panel()->Bevel(), box, ACanvas);
        }
        ACanvas->GetBrush()->SetStyle(bsClear);
        ACanvas->GetFont()->SetColor(color);
        ACanvas->OutputText(active ? key.ActiveCaption : key.InactiveCaption,
                            box,
                            qcAlignHCenter | qcAlignVCenter | qcSingleLine);
        ACanvas->GetBrush()->SetStyle(bsSolid);
        if (i + 1 < keys.size()) {
            x = right + APainter->GetSeparatorWidth(StatusBar());
        }
    }
}

// --- container ---

TqxStatusBarContainerControl::TqxStatusBarContainerControl(TComponent *AOwner)
    : TqcControl(AOwner)
{
    TControlStyle style = ControlStyle();
    style.Include(csAcceptsControls).Include(csNoDesignVisible);
    SetControlStyle(style);
}

TqxStatusBarContainerControl::~TqxStatusBarContainerControl()
{
    if (FStyle != nullptr) {
        FStyle->FContainer = nullptr;
    }
}

void TqxStatusBarContainerControl::Paint()
{
    TqcControl::Paint();
    TqcCanvas *canvas = ControlCanvas();
    if (FStyle != nullptr) {
        FStyle->StatusBar()->Painter()->DrawContainerControl(FStyle);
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
    TqxStatusBar *bar = APanel->StatusBar();
    auto *container = new TqxStatusBarContainerControl(bar->Owner());
    container->SetParent(bar);
    SetContainer(container);
}

TqxStatusBarContainerPanelStyle::~TqxStatusBarContainerPanelStyle()
{
    if (TqxStatusBarContainerControl *container = FContainer) {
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
                = StatusBar()->FindContainerControl(other->FContainer->Name());
                same != nullptr && same != FContainer) {
                // The control made with this style is not left behind, unowned, on the bar.
                TqxStatusBarContainerControl *own = FContainer;
                SetContainer(same);
                if (own != nullptr) {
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

void TqxStatusBarContainerPanelStyle::SetContainer(TqxStatusBarContainerControl *Value)
{
    if (Value == FContainer) {
        return;
    }
    if (FContainer != nullptr) {
        FContainer->FStyle = nullptr;
    }
    FContainer = Value;
    if (FContainer != nullptr) {
        FContainer->FStyle = this;
    }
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
        AdjustLastPanelRect(R);
    }
    FContainer->SetBoundsRect(R);
    if (FAlignControl && !StatusBar()->IsDesigning()) {
        for (Integer i = 0; i < FContainer->ControlCount(); ++i) {
            FContainer->Controls(i)->SetBounds(0, 0, FContainer->Width(), FContainer->Height());
        }
    }
}

void TqxStatusBarContainerPanelStyle::VisibleChanged()
{
    if (FContainer != nullptr) {
        FContainer->SetVisible(Panel()->Visible());
    }
}

// --- registry ---

const std::vector<TqxStatusBarPanelStyleClass> &GetPanelStyleRegistry()
{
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
        if (styleClass.ClassName.compare(AClassName, Qt::CaseInsensitive) == 0) {
            return &styleClass;
        }
    }
    return nullptr;
}
