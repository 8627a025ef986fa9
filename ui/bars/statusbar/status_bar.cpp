#include "ui/bars/statusbar/status_bar.h"

#include "platform/fw/actions/hint_action.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/statusbar/panel_styles.h"
#include "ui/bars/windows/sizable_frame.h"
#include "ui/common/core/object_links.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/themes.h"

namespace {

const TqxStatusBarStandardPainter StandardPainter;
const TqxStatusBarFlatPainter FlatPainter;
const TqxStatusBarOffice11Painter Office11Painter;
const TqxStatusBarXPPainter XPPainter;

} // namespace

// --- panel ---

TqxStatusBarPanel::TqxStatusBarPanel(TqxStatusBar *ABar)
    : FBar(ABar)
    , FBiDiMode(ABar->BiDiMode())
    , FStyle(new TqxStatusBarTextPanelStyle(this))
{}

void TqxStatusBarPanel::SetBiDiMode(TBiDiMode Value)
{
    FParentBiDiMode = false;
    if (Value != FBiDiMode) {
        FBiDiMode = Value;
        Changed();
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
        Changed();
    }
}

void TqxStatusBarPanel::RestoreDefaults()
{
    FVisible = true;
    FMinWidth = 20;
    FWidth = 50;
    FFixed = true;
    FBevel = qxpbLowered;
    FAlignment = taLeftJustify;
    FEllipsisType = qxetNone;
    FWidthAssigned = false;
    FMinWidthAssigned = false;
    FParentBiDiMode = true;
    FBiDiMode = FBar->BiDiMode();
    Changed();
}

void TqxStatusBarPanel::Assign(const TqxStatusBarPanel &ASource)
{
    if (&ASource == this) {
        return;
    }
    FBar->BeginUpdate();
    TFinallyScope done([&] { FBar->EndUpdate(); });
    RestoreDefaults();
    SetPanelStyleClassName(ASource.PanelStyleClassName());
    if (FStyle && ASource.FStyle) {
        FStyle->AssignFrom(ASource.FStyle.get());
    }
    SetVisible(ASource.FVisible);
    SetBevel(ASource.FBevel);
    SetBiDiMode(ASource.FBiDiMode);
    SetFixed(ASource.FFixed);
    if (ASource.FMinWidthAssigned) {
        SetMinWidth(ASource.FMinWidth);
    }
    SetParentBiDiMode(ASource.FParentBiDiMode);
    SetText(ASource.FText);
    if (ASource.FWidthAssigned) {
        SetWidth(ASource.FWidth);
    }
    SetAlignment(ASource.FAlignment);
    SetEllipsisType(ASource.FEllipsisType);
    OnClick = ASource.OnClick;
    OnDblClick = ASource.OnDblClick;
    OnDrawPanel = ASource.OnDrawPanel;
}

TqxStatusBarPanel::~TqxStatusBarPanel() = default;

QString TqxStatusBarPanel::PanelStyleClassName() const
{
    return FStyle ? FStyle->ClassName() : QString();
}

void TqxStatusBarPanel::SetPanelStyleClassName(const QString &Value)
{
    if (Value == PanelStyleClassName()) {
        return;
    }
    const TqxStatusBarPanelStyleClass *styleClass = FindPanelStyleClass(Value);
    FStyle.reset();
    if (styleClass != nullptr) {
        FStyle.reset(styleClass->Create(this));
    }
    Changed();
}

Integer TqxStatusBarPanel::Width() const
{
    return FStyle && !FStyle->CanSizeByUser() ? FStyle->GetMinWidth() : FWidth;
}

Integer TqxStatusBarPanel::MinWidth() const
{
    return FStyle && !FStyle->CanSizeByUser() ? FStyle->GetMinWidth() : FMinWidth;
}

bool TqxStatusBarPanel::Fixed() const
{
    return (FStyle && !FStyle->CanSizeByUser()) || FFixed;
}

Integer TqxStatusBarPanel::Index() const
{
    for (Integer i = 0; i < FBar->PanelCount(); ++i) {
        if (FBar->Panel(i) == this) {
            return i;
        }
    }
    return -1;
}

void TqxStatusBarPanel::Changed()
{
    FBar->UpdatePanels();
}

void TqxStatusBarPanel::SetText(const QString &Value)
{
    if (Value != FText) {
        FText = Value;
        Changed();
    }
}

void TqxStatusBarPanel::SetWidth(Integer Value)
{
    FWidth = std::max(Value, FMinWidth);
    FWidthAssigned = true;
    Changed();
}

void TqxStatusBarPanel::SetMinWidth(Integer Value)
{
    FMinWidth = std::max(Value, 0);
    FMinWidthAssigned = true;
    if (FWidth < FMinWidth) {
        SetWidth(FMinWidth);
    }
    Changed();
}

void TqxStatusBarPanel::SetFixed(bool Value)
{
    FFixed = Value;
    Changed();
}

void TqxStatusBarPanel::SetBevel(TqxStatusBarPanelBevel Value)
{
    FBevel = Value;
    Changed();
}

void TqxStatusBarPanel::SetVisible(bool Value)
{
    FVisible = Value;
    if (FStyle) {
        FStyle->VisibleChanged();
    }
    Changed();
}

void TqxStatusBarPanel::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    Changed();
}

void TqxStatusBarPanel::SetEllipsisType(TqxStatusBarEllipsisType Value)
{
    FEllipsisType = Value;
    Changed();
}

Integer TqxStatusBarPanel::AdjustLayoutWidth(Integer W) const
{
    if (!FStyle) {
        return W;
    }
    // Room for the bevel, unless the style draws its own borders.
    if (!FStyle->DrawsPanelBorders()) {
        W += 2;
    }
    if (Index() == FBar->PanelCount() - 1 && FBar->IsSizeGripVisible()) {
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
        APainter->FillPanel(FBar, this, R, ACanvas);
    }
}

void TqxStatusBarPanel::DrawText(TqcCanvas *ACanvas, TRect R, const QString &AText) const
{
    static constexpr Integer Alignments[] = {qcAlignLeft, qcAlignRight, qcAlignHCenter};
    static constexpr Integer Ellipses[] = {0, qcShowEndEllipsis, qcShowPathEllipsis};
    ACanvas->OutputText(AText,
                        R,
                        Alignments[FAlignment] | qcAlignVCenter | qcSingleLine
                            | Ellipses[FEllipsisType],
                        FBar->Enabled());
}

// --- layout ---

void TqxStatusBarViewInfo::CollectVisiblePanels(const TqxStatusBar *ABar)
{
    FPanels.clear();
    for (Integer i = 0; i < ABar->PanelCount(); ++i) {
        if (ABar->Panel(i)->Visible()) {
            FPanels.push_back(ABar->Panel(i));
        }
    }
}

void TqxStatusBarViewInfo::FillAutoWidth(const TqxStatusBar *ABar,
                                         TqcAutoWidthObject &AWidths) const
{
    const Integer separator = ABar->Painter()->GetSeparatorWidth(ABar);
    bool anyFlexible = false;
    for (size_t i = 0; i < FPanels.size(); ++i) {
        TqxStatusBarPanel *panel = FPanels[i];
        TqcAutoWidthItem *item = AWidths.AddItem();
        item->MinimalWidth = panel->GetLayoutMinWidth();
        item->PreferredWidth = panel->GetLayoutWidth();
        const bool last = i + 1 == FPanels.size();
        // With every panel fixed the last one takes up what is left.
        item->KeepsWidth = panel->Fixed() && !(last && !anyFlexible);
        anyFlexible = anyFlexible || !panel->Fixed();
        if (!last) {
            TqcAutoWidthItem *gap = AWidths.AddItem();
            gap->MinimalWidth = separator;
            gap->PreferredWidth = separator;
            gap->KeepsWidth = true;
        }
    }
}

void TqxStatusBarViewInfo::Calculate(const TqxStatusBar *ABar, const TRect &R)
{
    CollectVisiblePanels(ABar);
    FWidths.clear();
    FPanelsFillWidth = false;
    if (FPanels.empty()) {
        return;
    }
    TqcAutoWidthObject widths(Integer(FPanels.size()) * 2 - 1);
    FillAutoWidth(ABar, widths);
    widths.TargetWidth = R.Right - R.Left;
    widths.Calculate();
    FPanelsFillWidth = widths.GetTotalWidth() >= widths.TargetWidth;
    for (Integer i = 0; i < widths.GetCount(); ++i) {
        FWidths.push_back(widths.GetItem(i)->FittedWidth);
    }
}

Integer TqxStatusBarViewInfo::GetItemWidth(Integer Index) const
{
    return Index >= 0 && Index < GetItemCount() ? FWidths[size_t(Index)] : 0;
}

TqxStatusBarPanel *TqxStatusBarViewInfo::HitTest(const TRect &R, Integer X, Integer Y) const
{
    if (Y < R.Top || Y >= R.Bottom) {
        return nullptr;
    }
    Integer x = R.Left;
    for (size_t j = 0; j < FPanels.size(); ++j) {
        const Integer width = FWidths[j * 2];
        if (X >= x && X < x + width) {
            return FPanels[j];
        }
        x += width + GetItemWidth(Integer(j * 2 + 1));
    }
    return nullptr;
}

// --- status bar ---

TqxStatusBar::TqxStatusBar(TComponent *AOwner)
    : TqcControl(AOwner)
{
    TControlStyle style = ControlStyle();
    style.Exclude(csSetCaption);
    style.Include(csCaptureMouse).Include(csClickEvents).Include(csOpaque).Include(csDoubleClicks);
    SetControlStyle(style);
    SetColor(clBtnFace);
    SetHeight(20);
    SetAlign(alBottom);
    SetParentFont(false);
    AddOffice11ColorsRef();
    UpdatePainter();
}

TqxStatusBar::~TqxStatusBar()
{
    FDestroying = true;
    // The styles go first: container controls and key watchers still see their bar.
    FPanels.clear();
    ReleaseOffice11ColorsRef();
}

TqxStatusBarPanel *TqxStatusBar::AddPanel()
{
    FPanels.push_back(std::make_unique<TqxStatusBarPanel>(this));
    UpdatePanels();
    return FPanels.back().get();
}

void TqxStatusBar::DeletePanel(Integer Index)
{
    FPanels.erase(FPanels.begin() + Index);
    UpdatePanels();
}

void TqxStatusBar::SetBorderWidth(Integer Value)
{
    Value = std::max(Value, 0);
    if (Value != FBorderWidth) {
        FBorderWidth = Value;
        UpdatePanels();
    }
}

void TqxStatusBar::SetPaintStyle(TqxStatusBarPaintStyle Value)
{
    if (Value != FPaintStyle) {
        FPaintStyle = Value;
        UpdatePainter();
    }
}

void TqxStatusBar::SetSizeGrip(bool Value)
{
    if (Value != FSizeGrip) {
        FSizeGrip = Value;
        UpdatePanels();
    }
}

TqxStatusBarPaintStyle TqxStatusBar::GetEffectivePaintStyle() const
{
    if (FPaintStyle != stpsUseLookAndFeel) {
        return FPaintStyle;
    }
    if (LookAndFeel()->GetNativeStyle() && FThemesAvailable) {
        return stpsXP;
    }
    switch (LookAndFeel()->GetKind()) {
    case lfUltraFlat:
        return stpsFlat;
    case lfOffice11:
        return stpsOffice11;
    default:
        return stpsStandard;
    }
}

const TqxStatusBarPainter *TqxStatusBar::GetPainterClass() const
{
    // The visual-style painter only while the platform's theme draws status bars; otherwise
    // that style draws with the standard painter.
    switch (GetEffectivePaintStyle()) {
    case stpsXP:
        return FThemesAvailable ? static_cast<const TqxStatusBarPainter *>(&XPPainter)
                                : &StandardPainter;
    case stpsFlat:
        return &FlatPainter;
    case stpsOffice11:
        return &Office11Painter;
    default:
        return &StandardPainter;
    }
}

void TqxStatusBar::UpdatePainterClass()
{
    FThemesAvailable = CanUseVisualStyleOf(totStatus);
    FPainterClass = GetPainterClass();
}

void TqxStatusBar::UpdatePainter()
{
    UpdatePainterClass();
    UpdatePanels();
}

void TqxStatusBar::LookAndFeelChanged(TqcLookAndFeel *, TqcLookAndFeelValues)
{
    UpdatePainter();
}

void TqxStatusBar::CalculateIfReady()
{
    if (!FDestroying && FPainterClass != nullptr) {
        FViewInfo.Calculate(this, GetClientBounds());
    }
}

void TqxStatusBar::UpdatePanels()
{
    if (FUpdateCount > 0) {
        return;
    }
    CalculateIfReady();
    Invalidate();
}

void TqxStatusBar::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0) {
        UpdatePanels();
    }
}

void TqxStatusBar::SetBiDiMode(TBiDiMode Value)
{
    if (Value != FBiDiMode) {
        FBiDiMode = Value;
        Perform(CM_BIDIMODECHANGED);
    }
}

void TqxStatusBar::FontChanged()
{
    TqcControl::FontChanged();
    BeginUpdate();
    TFinallyScope done([&] { EndUpdate(); });
    for (const auto &panel : FPanels) {
        if (TqxStatusBarPanelStyle *style = panel->PanelStyle()) {
            style->ParentFontChanged();
        }
    }
}

TPoint TqxStatusBar::ClientToParentPoint(TPoint P, const TWinControl *AParent) const
{
    const TWinControl *parent = Parent();
    if (parent == nullptr) {
        throw EInvalidOperation(QStringLiteral("Control '%1' has no parent window").arg(Name()));
    }
    if (AParent == nullptr) {
        AParent = parent;
    }
    P.X += Left();
    P.Y += Top();
    for (; parent != AParent; parent = parent->Parent()) {
        if (parent == nullptr) {
            throw EInvalidOperation(
                QStringLiteral("Parent given is not a parent of '%1'").arg(Name()));
        }
        P.X += parent->Left();
        P.Y += parent->Top();
    }
    return P;
}

TqxStatusBarContainerControl *TqxStatusBar::FindContainerControl(const QString &AName) const
{
    for (const auto &panel : FPanels) {
        auto *style = dynamic_cast<TqxStatusBarContainerPanelStyle *>(panel->PanelStyle());
        if (style != nullptr && style->Container() != nullptr
            && style->Container()->Name().compare(AName, Qt::CaseInsensitive) == 0) {
            return style->Container();
        }
    }
    return nullptr;
}

void TqxStatusBar::Resize()
{
    TqcControl::Resize();
    UpdatePanels();
}

bool TqxStatusBar::IsSizeGripVisible() const
{
    if (!FSizeGrip || Parent() == nullptr) {
        return false;
    }
    TCustomForm *form = GetParentForm(this);
    if (form == nullptr
        || (form->BorderStyle() != bsSizeable && form->BorderStyle() != bsSizeToolWin)
        || form->WindowState() != wsNormal) {
        return false;
    }
    const TPoint corner = ClientToParentPoint(TPoint{Width(), Height()}, form);
    return corner.X == form->ClientWidth() && corner.Y >= form->ClientHeight();
}

TRect TqxStatusBar::GetPanelsRect() const
{
    const TRect margins = FPainterClass->GetBorderMargins(this);
    const TRect bounds = GetClientBounds();
    return TRect{bounds.Left + margins.Left,
                 bounds.Top + margins.Top,
                 bounds.Right - margins.Right,
                 bounds.Bottom - margins.Bottom};
}

TqxStatusBarPanel *TqxStatusBar::GetPanelAt(Integer X, Integer Y) const
{
    return FViewInfo.HitTest(GetPanelsRect(), X, Y);
}

bool TqxStatusBar::IsSizeGripAt(Integer X, Integer Y) const
{
    if (IsDesigning() || !IsSizeGripVisible()) {
        return false;
    }
    const TRect bounds = GetClientBounds();
    const TSize grip = FPainterClass->GetSizeGripSize();
    return X >= bounds.Right - grip.cx - 2 && X < bounds.Right && Y >= bounds.Bottom - grip.cy - 2
           && Y < bounds.Bottom;
}

void TqxStatusBar::DrawSizeGripIfVisible(const TRect &R, bool AOverlapped)
{
    if (IsSizeGripVisible()) {
        FPainterClass->DrawSizeGrip(this, ControlCanvas(), AOverlapped, R);
    }
}

void TqxStatusBar::DrawPanels(const TRect &R)
{
    TqcCanvas *canvas = ControlCanvas();
    if (FViewInfo.GetPanelCount() == 0) {
        FPainterClass->DrawEmptyPanel(this, canvas, R);
        return;
    }
    Integer x = R.Left;
    for (Integer j = 0; j < FViewInfo.GetPanelCount(); ++j) {
        const Integer width = FViewInfo.GetItemWidth(j * 2);
        FPainterClass->DrawPanel(
            this, FViewInfo.GetPanel(j), TRect{x, R.Top, x + width, R.Bottom}, canvas);
        x += width;
        if (j + 1 < FViewInfo.GetPanelCount()) {
            const Integer gap = FViewInfo.GetItemWidth(j * 2 + 1);
            FPainterClass->DrawSeparator(this, canvas, TRect{x, R.Top, x + gap, R.Bottom});
            x += gap;
        }
    }
}

void TqxStatusBar::Paint()
{
    TqcControl::Paint();
    TqcCanvas *canvas = ControlCanvas();
    TRect r = GetClientBounds();
    canvas->PushClipRegion();
    FPainterClass->DrawBorder(this, canvas, r);
    canvas->IntersectClip(r);
    const bool overlapped = FViewInfo.GetPanelCount() > 0 && FViewInfo.PanelsFillWidth();
    const bool gripFirst = FPainterClass->PaintsSizeGripFirst();
    if (gripFirst) {
        DrawSizeGripIfVisible(r, overlapped);
    }
    DrawPanels(r);
    if (!gripFirst) {
        DrawSizeGripIfVisible(r, overlapped);
    }
    canvas->PopClipRegion();
}

void TqxStatusBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TqcObjectLinkScope self(this);
    TqcControl::MouseDown(Button, Shift, X, Y);
    if (!self.Alive()) {
        return;
    }
    if (Button == mbLeft && Shift.Contains(ssDouble)) {
        if (TqxStatusBarPanel *panel = GetPanelAt(X, Y); panel != nullptr && panel->OnDblClick) {
            panel->OnDblClick(this);
        }
    }
}

void TqxStatusBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TqcObjectLinkScope self(this);
    TqcControl::MouseUp(Button, Shift, X, Y);
    if (!self.Alive()) {
        return;
    }
    if (Button == mbLeft) {
        if (TqxStatusBarPanel *panel = GetPanelAt(X, Y); panel != nullptr && panel->OnClick) {
            panel->OnClick(this);
        }
    }
}

void TqxStatusBar::SetImages(TCustomImageList *Value)
{
    if (FImages == Value) {
        return;
    }
    if (FImages != nullptr) {
        FImages->RemoveFreeNotification(this);
    }
    FImages = Value;
    if (FImages != nullptr) {
        FImages->FreeNotification(this);
    }
    UpdatePanels();
}

void TqxStatusBar::Notification(TComponent *AComponent, TOperation Operation)
{
    TqcControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) {
        FImages = nullptr;
        UpdatePanels();
    }
}

bool TqxStatusBar::ExecuteHintAction(const QString &AHint)
{
    TqxStatusBarPanel *hintPanel = nullptr;
    for (Integer i = PanelCount() - 1; i >= 0 && hintPanel == nullptr; --i) {
        auto *style = dynamic_cast<TqxStatusBarTextPanelStyle *>(Panel(i)->PanelStyle());
        if (style != nullptr && style->AutoHint()) {
            hintPanel = Panel(i);
        }
    }
    if (IsDesigning() || hintPanel == nullptr) {
        return false;
    }
    if (OnHint.Assigned()) {
        OnHint(this);
        return false;
    }
    hintPanel->SetText(AHint);
    return true;
}

void TqxStatusBar::CMBiDiModeChanged(TMessage &Message)
{
    TqcControl::WndProc(Message);
    BeginUpdate();
    {
        TFinallyScope done([&] { EndUpdate(); });
        for (const auto &panel : FPanels) {
            panel->ParentBiDiModeChanged();
        }
    }
    UpdatePanels();
}

void TqxStatusBar::CMColorChanged(TMessage &Message)
{
    TqcControl::WndProc(Message);
    UpdatePanels();
}

void TqxStatusBar::CMParentFontChanged(TMessage &Message)
{
    TqcControl::WndProc(Message);
    UpdatePanels();
}

void TqxStatusBar::CMWinIniChange(TMessage &Message)
{
    TqcControl::WndProc(Message);
    UpdatePanels();
}

void TqxStatusBar::CMEnabledChanged(TMessage &Message)
{
    TqcControl::WndProc(Message);
    Invalidate();
}

void TqxStatusBar::CMSysColorChange(TMessage &Message)
{
    // The Office 2003 colours are mixed from the system's.
    TqcControl::WndProc(Message);
    ReloadOffice11Colors();
    UpdatePanels();
}

void TqxStatusBar::WndProc(TMessage &Message)
{
    if (Message.Msg == CM_ACTIONEXECUTE) {
        // The application's hint, offered to the forms' controls.
        if (auto *hint
            = dynamic_cast<THintAction *>(reinterpret_cast<TBasicAction *>(Message.LParam))) {
            if (ExecuteHintAction(hint->Hint())) {
                Message.Result = 1;
                return;
            }
        }
    }
    switch (Message.Msg) {
    case CM_BIDIMODECHANGED:
        CMBiDiModeChanged(Message);
        return;
    case CM_COLORCHANGED:
        CMColorChanged(Message);
        return;
    case CM_PARENTFONTCHANGED:
        CMParentFontChanged(Message);
        return;
    case CM_WININICHANGE:
        CMWinIniChange(Message);
        return;
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        return;
    case CM_SYSCOLORCHANGE:
        CMSysColorChange(Message);
        return;
    default:
        break;
    }
    if (Message.Msg == WM_NCLBUTTONDOWN && Message.WParam == HTBOTTOMRIGHT) {
        // The grip sizes the form, not the bar.
        if (SizeFormFromGrip(this, Message.LParam)) {
            Message.Result = 0;
            return;
        }
    }
    TqcControl::WndProc(Message);
    if (Message.Msg == WM_NCHITTEST && !IsDesigning() && IsSizeGripVisible()) {
        const TPoint point
            = ScreenToClient(TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        if (IsSizeGripAt(point.X, point.Y)) {
            Message.Result = HTBOTTOMRIGHT;
        }
    }
}
