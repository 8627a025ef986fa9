/*
 * Lays out, paints and hit-tests a status bar whose panels come from a collection and whose look
 * comes from one of four painters. The layout holds the visible panels and a list of widths in
 * which panels and separator gaps alternate. Painting and hit testing both walk that list from the
 * left, so it has to be recomputed when panels, painter or size change. That goes through
 * UpdatePanels, which recalculates once panels and painter exist and then repaints. WndProc leads
 * framework messages to the same path and lets the lower right corner size the form.
 */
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

#include <utility>

namespace {

// Shared by all bars: FPainterClass points at one of these four and does not own it. They are
// const, and the draw calls receive the bar they work for.
const TqxStatusBarStandardPainter StandardPainter;
const TqxStatusBarFlatPainter FlatPainter;
const TqxStatusBarOffice11Painter Office11Painter;
const TqxStatusBarXPPainter XPPainter;

} // namespace

// --- layout ---

void TqxStatusBarViewInfo::CollectVisiblePanels()
{
    // FPanels holds plain pointers that are not owned here. After a panel is removed or hidden the
    // layout must be recalculated before the next paint or hit test uses them.
    FPanels.clear();
    const TqxStatusBarPanels *panels = FStatusBar->Panels();
    for (Integer i = 0; i < panels->Count(); ++i) {
        if (panels->GetItem(i)->Visible()) {
            FPanels.push_back(panels->GetItem(i));
        }
    }
}

// Adds one item per visible panel and one fixed-width gap between neighbours, none after the last.
// Three panels give five items: panels at 0, 2 and 4, gaps at 1 and 3. HitTest and DrawPanels rely
// on this even/odd order.
void TqxStatusBarViewInfo::FillAutoWidth(TqcAutoWidthObject &AWidths) const
{
    const Integer separator = FStatusBar->Painter()->GetSeparatorWidth(FStatusBar);
    bool anyFlexible = false;
    for (size_t i = 0; i < FPanels.size(); ++i) {
        TqxStatusBarPanel *panel = FPanels[i];
        TqcAutoWidthItem *item = AWidths.AddItem();
        item->MinimalWidth = panel->GetLayoutMinWidth();
        item->PreferredWidth = panel->GetLayoutWidth();
        const bool last = i + 1 == FPanels.size();
        // With every panel fixed the last one takes up what is left.
        item->KeepsWidth = panel->GetFixed() && !(last && !anyFlexible);
        // Updated only after KeepsWidth is set, so for the last panel the flag speaks of the
        // panels before it. With three fixed panels the third is left flexible; if the first is
        // flexible, a fixed third keeps its width.
        anyFlexible = anyFlexible || !panel->GetFixed();
        if (!last) {
            TqcAutoWidthItem *gap = AWidths.AddItem();
            gap->MinimalWidth = separator;
            gap->PreferredWidth = separator;
            gap->KeepsWidth = true;
        }
    }
}

void TqxStatusBarViewInfo::Calculate(const TRect &R)
{
    CollectVisiblePanels();
    FWidths.clear();
    FPanelsFillWidth = false;
    // With no visible panel the width list stays empty, and the item count below would come out as
    // -1.
    if (FPanels.empty()) {
        return;
    }
    TqcAutoWidthObject widths(Integer(FPanels.size()) * 2 - 1);
    FillAutoWidth(widths);
    widths.TargetWidth = R.Right - R.Left;
    widths.Calculate();
    // An exact fit counts as filled, and so does an overflow. Paint uses the flag to tell the
    // painter that panels reach under the size grip.
    FPanelsFillWidth = widths.GetTotalWidth() >= widths.TargetWidth;
    for (Integer i = 0; i < widths.GetCount(); ++i) {
        FWidths.push_back(widths.GetItem(i)->FittedWidth);
    }
}

// An index outside the list gives 0 instead of failing; HitTest depends on this for the gap it
// asks for after the last panel.
Integer TqxStatusBarViewInfo::GetItemWidth(Integer Index) const
{
    return Index >= 0 && Index < GetItemCount() ? FWidths[size_t(Index)] : 0;
}

// Ranges are half open, and a point in a gap belongs to no panel. With R.Left 2 and widths 50, 2,
// 30, X from 2 to 51 hits the first panel, 52 and 53 hit nothing, and 54 to 83 hit the second.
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

TqxCustomStatusBar::TqxCustomStatusBar(TComponent *AOwner)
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
    // Panels are created only here, after the setters above. Handlers those setters may reach,
    // such as FontChanged and UpdatePanels, therefore test FPanels first.
    FPanels.reset(CreatePanels());
    FImagesChangeLink.reset(new TChangeLink);
    FImagesChangeLink->OnChange = TNotifyEvent(this, &TqxCustomStatusBar::ImagesChanged);
    FThemeChangedNotificator = std::make_unique<TqxThemeChangedNotificator>();
    FThemeChangedNotificator->OnThemeChanged = [this] { ThemeChanged(); };
    // Picks the first painter. Until this has run FPainterClass is null and CalculateIfReady does
    // nothing.
    UpdatePainter();
    AddOffice11ColorsRef();
}

TqxCustomStatusBar::~TqxCustomStatusBar()
{
    // Set first, so that the UpdatePanels call inside SetImages below no longer recalculates the
    // layout.
    FDestroying = true;
    // Panels now go whatever their styles say.
    Destroying();
    ReleaseOffice11ColorsRef();
    // Its callback captures this, so it is dropped before the members that the callback would use.
    FThemeChangedNotificator.reset();
    // Unregisters the change link from the image list; this has to come before the link itself is
    // freed.
    SetImages(nullptr);
    FImagesChangeLink.reset();
    // The styles go first: container controls and key watchers still see their bar.
    FPanels.reset();
}

TqxStatusBarPanels *TqxCustomStatusBar::CreatePanels()
{
    return new TqxStatusBarPanels(this);
}

void TqxCustomStatusBar::SetPanels(TqxStatusBarPanels *AValue)
{
    FPanels->Assign(AValue);
}

TqxStatusBarPanel *TqxCustomStatusBar::AddPanel()
{
    return GetPanelClass()->Create<TqxStatusBarPanel>(FPanels.get());
}

// Looked up by class name in the registry, so the result is null if the text style is not
// registered under that name.
const TqxStatusBarPanelStyleClass *TqxCustomStatusBar::GetDefaultPanelStyleClass() const
{
    return FindPanelStyleClass(TqxStatusBarTextPanelStyle::StaticClass()->ClassName());
}

bool TqxCustomStatusBar::CanAcceptPanelStyleClass(const TqxStatusBarPanelStyleClass *AClass) const
{
    return AClass == nullptr || !AClass->RefusesStatusBar();
}

void TqxCustomStatusBar::AdjustDefaultTextColor(TColor &, bool) const {}

void TqxCustomStatusBar::Loaded()
{
    TqcControl::Loaded();
    // Styles are told before the layout is computed, so that widths they change while handling it
    // are already counted.
    FPanels->NotifyStylesLoaded();
    CalculateIfReady();
}

void TqxCustomStatusBar::ImagesChanged(TObject *)
{
    UpdatePanels();
}

void TqxCustomStatusBar::SetBorderWidth(Integer Value)
{
    // Clamped before the comparison: setting -3 on a bar whose width is 0 changes nothing and
    // causes no repaint.
    Value = std::max(Value, 0);
    if (Value != FBorderWidth) {
        FBorderWidth = Value;
        UpdatePanels();
    }
}

void TqxCustomStatusBar::SetPaintStyle(TqxStatusBarPaintStyle Value)
{
    if (Value != FPaintStyle) {
        FPaintStyle = Value;
        UpdatePainter();
    }
}

void TqxCustomStatusBar::SetSizeGrip(bool Value)
{
    if (Value != FSizeGrip) {
        FSizeGrip = Value;
        UpdatePanels();
    }
}

// An explicit paint style is returned as it is, even when themes are unavailable. Only
// stpsUseLookAndFeel is resolved: native style with themes gives stpsXP, otherwise the kind
// decides, and kinds without a case of their own become stpsStandard.
TqxStatusBarPaintStyle TqxCustomStatusBar::GetEffectivePaintStyle() const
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

const TqxStatusBarPainter *TqxCustomStatusBar::GetPainterClass() const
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

void TqxCustomStatusBar::UpdatePainterClass()
{
    // Must be refreshed before GetPainterClass, which reads it both directly and through
    // GetEffectivePaintStyle.
    FThemesAvailable = CanUseVisualStyleOf(totStatus);
    FPainterClass = GetPainterClass();
}

void TqxCustomStatusBar::UpdatePainter()
{
    UpdatePainterClass();
    UpdatePanels();
}

void TqxCustomStatusBar::LookAndFeelChanged(TqcLookAndFeel *, TqcLookAndFeelValues)
{
    UpdatePainter();
}

void TqxCustomStatusBar::Calculate()
{
    FViewInfo.Calculate(GetClientBounds());
}

// Guards the calls that can come while the bar is being built or destroyed, when the panels or the
// painter are missing.
void TqxCustomStatusBar::CalculateIfReady()
{
    if (!FDestroying && FPanels && FPainterClass != nullptr) {
        Calculate();
    }
}

void TqxCustomStatusBar::UpdatePanels()
{
    CalculateIfReady();
    Invalidate();
}

void TqxCustomStatusBar::SetBiDiMode(TBiDiMode Value)
{
    if (Value != FBiDiMode) {
        FBiDiMode = Value;
        // Sent as a message rather than handled directly, so WndProc brings it to
        // CMBiDiModeChanged, which passes it on to the panels.
        Perform(CM_BIDIMODECHANGED);
    }
}

void TqxCustomStatusBar::FontChanged()
{
    TqcControl::FontChanged();
    if (!FPanels) {
        return;
    }
    // One update scope spans the loop, so the styles' font changes are handled as one change of
    // the collection.
    TUpdateScope scope(*FPanels);
    for (Integer i = 0; i < FPanels->Count(); ++i) {
        if (TqxStatusBarPanelStyle *style = FPanels->GetItem(i)->PanelStyle()) {
            style->ParentFontChanged();
        }
    }
}

// Adds the offsets of the bar and of each parent below AParent; a null AParent means the direct
// parent. A bar at (0, 280) in a box at (10, 5) on the form maps its (0, 0) to (10, 285) on the
// form. Throws if the bar has no parent or if AParent is not among its ancestors.
TPoint TqxCustomStatusBar::ClientToParentPoint(TPoint P, const TWinControl *AParent) const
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

// Looks at direct children only and ignores case; returns null when no container has the name.
TqxStatusBarContainerControl *TqxCustomStatusBar::FindContainerControl(const QString &AName) const
{
    for (Integer i = 0; i < ControlCount(); ++i) {
        auto *container = dynamic_cast<TqxStatusBarContainerControl *>(Controls(i));
        if (container != nullptr && container->Name().compare(AName, Qt::CaseInsensitive) == 0) {
            return container;
        }
    }
    return nullptr;
}

void TqxCustomStatusBar::Resize()
{
    TqcControl::Resize();
    UpdatePanels();
}

// The grip shows only on a sizable form in its normal state, with the bar's lower right corner at
// the form's. In a 400 x 300 client area, a bar 400 wide and 20 high at top 280 has its corner at
// (400, 300) and qualifies; one at top 100 ends at 120 and does not.
bool TqxCustomStatusBar::IsSizeGripVisible() const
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

// HitTest measures from this rectangle, so a painter's margins have to agree with the area Paint
// hands to DrawPanels, or clicks land on the wrong panel.
TRect TqxCustomStatusBar::GetPanelsRect() const
{
    const TRect margins = FPainterClass->GetBorderMargins(this);
    const TRect bounds = GetClientBounds();
    return TRect{bounds.Left + margins.Left,
                 bounds.Top + margins.Top,
                 bounds.Right - margins.Right,
                 bounds.Bottom - margins.Bottom};
}

TqxStatusBarPanel *TqxCustomStatusBar::GetPanelAt(Integer X, Integer Y) const
{
    return FViewInfo.HitTest(GetPanelsRect(), X, Y);
}

bool TqxCustomStatusBar::IsSizeGripAt(Integer X, Integer Y) const
{
    if (IsDesigning() || !IsSizeGripVisible()) {
        return false;
    }
    const TRect bounds = GetClientBounds();
    const TSize grip = FPainterClass->GetSizeGripSize();
    // The active area reaches 2 pixels beyond the grip to the left and upwards. With a right edge
    // of 200 and a grip 12 wide, X from 186 to 199 counts.
    return X >= bounds.Right - grip.cx - 2 && X < bounds.Right && Y >= bounds.Bottom - grip.cy - 2
           && Y < bounds.Bottom;
}

void TqxCustomStatusBar::DrawSizeGripIfVisible(const TRect &R, bool AOverlapped)
{
    if (IsSizeGripVisible()) {
        FPainterClass->DrawSizeGrip(this, ControlCanvas(), AOverlapped, R);
    }
}

void TqxCustomStatusBar::DrawPanels(const TRect &R)
{
    TqcCanvas *canvas = ControlCanvas();
    if (FViewInfo.GetPanelCount() == 0) {
        FPainterClass->DrawEmptyPanel(this, canvas, R);
        return;
    }
    // Steps through the widths as HitTest does; a change to one walk needs the same change in the
    // other.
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

void TqxCustomStatusBar::Paint()
{
    TqcControl::Paint();
    TqcCanvas *canvas = ControlCanvas();
    TRect r = GetClientBounds();
    canvas->PushClipRegion();
    FPainterClass->DrawBorder(this, canvas, r);
    canvas->IntersectClip(r);
    const bool overlapped = FViewInfo.GetPanelCount() > 0 && FViewInfo.PanelsFillWidth();
    // The painter decides whether the grip lies under the panels or on top of them; exactly one of
    // the two calls below draws it.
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

void TqxCustomStatusBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // Handlers run by the inherited call may free the bar. The link tells whether it still exists
    // before any member is touched.
    TqcObjectLinkScope self(this);
    TqcControl::MouseDown(Button, Shift, X, Y);
    if (!self.Alive()) {
        return;
    }
    if (Button == mbLeft) {
        FLeftPressed = true;
    }
    if (Button == mbLeft && Shift.Contains(ssDouble)) {
        // The panel's handler comes last, so nothing here touches the bar after it returns.
        if (TqxStatusBarPanel *panel = GetPanelAt(X, Y)) {
            panel->DoDblClick();
        }
    }
}

void TqxCustomStatusBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TqcObjectLinkScope self(this);
    TqcControl::MouseUp(Button, Shift, X, Y);
    if (!self.Alive()) {
        return;
    }
    // A release whose press the bar never had is no click: the second press of a double click
    // that a panel's menu used up leaves its release here, after the double click's dialog
    // may already be up, and a click then would open the menu over that dialog.
    if (Button == mbLeft && std::exchange(FLeftPressed, false)) {
        if (TqxStatusBarPanel *panel = GetPanelAt(X, Y)) {
            panel->DoClick();
        }
    }
}

void TqxCustomStatusBar::SetImages(TCustomImageList *Value)
{
    if (FImages == Value) {
        return;
    }
    if (FImages != nullptr) {
        // The old list must let go of the link before the pointer is replaced, or its changes
        // would still reach this bar.
        FImages->UnRegisterChanges(FImagesChangeLink.get());
        FImages->RemoveFreeNotification(this);
    }
    FImages = Value;
    if (FImages != nullptr) {
        FImages->RegisterChanges(FImagesChangeLink.get());
        // Asks to be told when the list is freed; Notification then clears FImages so that no
        // dangling pointer is left.
        FImages->FreeNotification(this);
    }
    UpdatePanels();
}

void TqxCustomStatusBar::Notification(TComponent *AComponent, TOperation Operation)
{
    TqcControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) {
        FImages = nullptr;
        UpdatePanels();
    }
}

// True means an OnHint handler exists and has been called, and that the caller must leave the
// panel text alone.
bool TqxCustomStatusBar::DoHint()
{
    if (!OnHint.Assigned()) {
        return false;
    }
    OnHint(this);
    return true;
}

bool TqxCustomStatusBar::ExecuteAction(TBasicAction *AAction)
{
    TqxStatusBarPanel *hintPanel = nullptr;
    // Searches from the end, so if several text panels have AutoHint set, the one with the highest
    // index gets the hint.
    for (Integer i = FPanels->Count() - 1; i >= 0 && hintPanel == nullptr; --i) {
        auto *style = dynamic_cast<TqxStatusBarTextPanelStyle *>(FPanels->GetItem(i)->PanelStyle());
        if (style != nullptr && style->AutoHint()) {
            hintPanel = FPanels->GetItem(i);
        }
    }
    auto *hint = dynamic_cast<THintAction *>(AAction);
    // DoHint stands last because it fires the event: OnHint runs only for a hint action, outside
    // design mode, and when an AutoHint panel exists. If it ran, the text stays as it is and the
    // result is false.
    if (!IsDesigning() && hintPanel != nullptr && hint != nullptr && !DoHint()) {
        hintPanel->SetText(hint->Hint());
        return true;
    }
    return false;
}

void TqxCustomStatusBar::CMBiDiModeChanged(TMessage &Message)
{
    TqcControl::WndProc(Message);
    {
        // The inner block ends the update scope before UpdatePanels measures the panels.
        TUpdateScope scope(*FPanels);
        for (Integer i = 0; i < FPanels->Count(); ++i) {
            FPanels->GetItem(i)->ParentBiDiModeChanged();
        }
    }
    UpdatePanels();
}

void TqxCustomStatusBar::CMColorChanged(TMessage &Message)
{
    TqcControl::WndProc(Message);
    UpdatePanels();
}

void TqxCustomStatusBar::CMParentFontChanged(TMessage &Message)
{
    TqcControl::WndProc(Message);
    UpdatePanels();
}

void TqxCustomStatusBar::CMWinIniChange(TMessage &Message)
{
    TqcControl::WndProc(Message);
    UpdatePanels();
}

void TqxCustomStatusBar::CMEnabledChanged(TMessage &Message)
{
    TqcControl::WndProc(Message);
    // The enabled state affects only the drawing, so the widths are kept.
    Invalidate();
}

void TqxCustomStatusBar::CMSysColorChange(TMessage &Message)
{
    // The Office 2003 colours are mixed from the system's.
    TqcControl::WndProc(Message);
    // Reloaded before the repaint, which would otherwise still use the old mix.
    ReloadOffice11Colors();
    UpdatePanels();
}

void TqxCustomStatusBar::WndProc(TMessage &Message)
{
    if (Message.Msg == CM_ACTIONEXECUTE) {
        // The application's hint, offered to the forms' controls.
        if (ExecuteAction(reinterpret_cast<TBasicAction *>(Message.LParam))) {
            // A non-zero result reports the action as handled. When ExecuteAction declines, the
            // message goes on to the inherited handler below.
            Message.Result = 1;
            return;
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
    // Follows from the hit test at the end of this method: once that answers HTBOTTOMRIGHT,
    // Windows sends the button press as a non-client message with the same code.
    if (Message.Msg == WM_NCLBUTTONDOWN && Message.WParam == HTBOTTOMRIGHT) {
        // The grip sizes the form, not the bar.
        if (SizeFormFromGrip(this, Message.LParam)) {
            Message.Result = 0;
            return;
        }
    }
    // The inherited handler runs first, so that the hit-test answer below replaces its result
    // instead of being overwritten.
    TqcControl::WndProc(Message);
    if (Message.Msg == WM_NCHITTEST && !IsDesigning() && IsSizeGripVisible()) {
        // The message carries screen coordinates, which can be negative on a monitor left of or
        // above the primary one; these macros keep the sign.
        const TPoint point
            = ScreenToClient(TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        if (IsSizeGripAt(point.X, point.Y)) {
            Message.Result = HTBOTTOMRIGHT;
        }
    }
}
