// The manager's look: the style it draws in and the painter that follows from it, the colours
// and brushes of the flat looks, the fonts that follow the system, and the options whose change
// the Customize dialog shows.

#include "platform/fw/controls/win_control.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/theme_parts.h"
#include "ui/bars/base/bar_customizing.h"
#include "ui/bars/base/bar_dock_site.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/painter_classes.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/themes.h"

#include <algorithm>

namespace {

// These theme parts are checked together by RecreateDefaultPainter, and the answer is kept in
// FThemeAvailable, which decides whether the themed look and the themed brush can be used.
constexpr TqxThemedObjectTypes ToolbarThemeTypes
    = ThemedTypeBit(totComboBox) | ThemedTypeBit(totEdit) | ThemedTypeBit(totProgress)
      | ThemedTypeBit(totRebar) | ThemedTypeBit(totScrollBar) | ThemedTypeBit(totSpin)
      | ThemedTypeBit(totStatus) | ThemedTypeBit(totToolBar) | ThemedTypeBit(totWindow);

} // namespace

// --- style and painter ---

TqxBarManagerStyle TqxBarManager::GetEffectiveStyle() const
{
    // A style set explicitly is returned as it stands, so bmsXP comes back even when no theme is
    // available. GetPainterStyle is the method that replaces it in that case.
    if (FStyle != bmsUseLookAndFeel) {
        return FStyle;
    }
    // The native look wins over the kind only while a theme is available; without one the kind
    // below decides.
    if (FLookAndFeel->GetNativeStyle() && FThemeAvailable) {
        return bmsXP;
    }
    switch (FLookAndFeel->GetKind()) {
    case lfFlat:
        return bmsEnhanced;
    case lfStandard:
        return bmsStandard;
    case lfUltraFlat:
        return bmsFlat;
    case lfOffice11:
        return bmsOffice11;
    }
    return bmsStandard;
}

bool TqxBarManager::ShowsRecentItemsFirst() const
{
    return HasNonStandardStyle() && FMenusShowRecentItemsFirst;
}

// Settles which look is really drawn. An explicit bmsXP falls back to bmsEnhanced without a theme.
// When the look and feel decides, the order is native theme, then skin, then kind, so a skin is
// ignored while the native theme is in use.
Integer TqxBarManager::GetPainterStyle() const
{
    switch (FStyle) {
    case bmsXP:
        return FThemeAvailable ? bmsXP : bmsEnhanced;
    case bmsUseLookAndFeel:
        if (FLookAndFeel->GetNativeStyle() && FThemeAvailable) {
            return bmsXP;
        }
        // A skin counts only when there is both an active painter and a skin name; with either
        // missing, the kind of the look and feel is used.
        if (FLookAndFeel->GetActivePainter() != nullptr && !FLookAndFeel->GetSkinName().isEmpty()) {
            return bmsSkinPainter;
        }
        return GetEffectiveStyle();
    default:
        return FStyle;
    }
}

TqxBarPainterClass TqxBarManager::GetPainterClass() const
{
    // The looks register their painters at the library's start; a style without one of its own
    // (the skin painter's) draws with the standard painter.
    return GetBarPainterClassForStyle(GetPainterStyle());
}

// Answers for the painter that exists now, whereas GetPainterClass works out the one the settings
// call for. The two can differ until RecreateDefaultPainter has run. Without a painter the result
// is an empty class.
TqxBarPainterClass TqxBarManager::GetDefaultPainterClass() const
{
    return FDefaultPainter != nullptr ? TqxBarPainterClass(FDefaultPainter->ClassType())
                                      : TqxBarPainterClass();
}

void TqxBarManager::AssignLookAndFeelTo(TqcLookAndFeel *ALookAndFeel) const
{
    if (ALookAndFeel == nullptr) {
        return;
    }
    // Earlier values and the skin name are cleared first, so nothing from a previous look survives
    // in the target. The skin case below then copies the manager's whole look and feel over it.
    ALookAndFeel->ResetAssignedValues();
    ALookAndFeel->SetSkinName(QString());
    // The choice follows the painter style, not FStyle, so bmsXP without a theme arrives here as
    // bmsEnhanced and yields the flat look.
    switch (GetPainterStyle()) {
    case bmsFlat:
        ALookAndFeel->AssignFromStyle(lfsUltraFlat);
        break;
    case bmsXP:
        ALookAndFeel->AssignFromStyle(lfsNative);
        break;
    case bmsOffice11:
        ALookAndFeel->AssignFromStyle(lfsOffice11);
        break;
    case bmsSkinPainter:
        ALookAndFeel->Assign(FLookAndFeel.get());
        break;
    default:
        // The standard and enhanced looks both come closest to the flat one.
        ALookAndFeel->AssignFromStyle(lfsFlat);
        break;
    }
}

void TqxBarManager::RecreateDefaultPainter()
{
    // This must come first: both CreateThemeBrush and GetPainterClass read FThemeAvailable and
    // would otherwise work from the old theme state.
    FThemeAvailable = CanUseVisualStyles(ToolbarThemeTypes);
    if (FBrushesCreated) {
        // The themed fill follows the theme coming or going.
        CreateThemeBrush();
    }
    FDefaultPainter.reset();
    // If no class is found for the style, FDefaultPainter stays null, which GetDefaultPainterClass
    // allows for.
    if (const TqxBarPainterClass painterClass = GetPainterClass()) {
        FDefaultPainter.reset(painterClass.Create(FLookAndFeel->GetActivePainter()));
    }
}

void TqxBarManager::ThemeChanged()
{
    if (!IsDestroying()) {
        StyleChanged();
    }
}

void TqxBarManager::SetStyle(TqxBarManagerStyle Value)
{
    if (FStyle != Value) {
        FStyle = Value;
        StyleChanged();
    }
}

// The common route for any change of look. FChangingStyle stays set for the whole pass, and the
// scope guard clears it even if a step throws. The painter is replaced before the bars are
// measured, because their metrics should come from the new look. Without a bar collection only the
// painter is renewed.
void TqxBarManager::StyleChanged()
{
    FChangingStyle = true;
    TFinallyScope done([&] { FChangingStyle = false; });
    RecreateDefaultPainter();
    if (FBars != nullptr) {
        for (Integer i = 0; i < FBars->Count(); ++i) {
            // A bar that has no window at the moment is skipped.
            if (IqxBarWindow *window = GetBarWindow(FBars->Items(i))) {
                window->CalcMetrics();
                window->RepaintBar();
            }
        }
        // The Customize dialog draws its lists in the manager's look.
        BarCustomizing()->RefreshCustomizationForm();
        RefreshDockControlsAndBars();
    }
}

void TqxBarManager::SetNotDocking(TqxBarDockingStyles Value)
{
    if (FNotDocking != Value) {
        FNotDocking = Value;
        StyleChanged();
    }
}

void TqxBarManager::RefreshDockControlsAndBars()
{
    // The loop runs over a copy, so a change to the site list during RefreshLook cannot invalidate
    // the iteration.
    for (IqxBarDockSite *dock : std::vector<IqxBarDockSite *>(FDockControls.Sites)) {
        if (dock == nullptr) {
            continue;
        }
        dock->RefreshLook();
    }
    if (FBars == nullptr) {
        return;
    }
    for (Integer i = 0; i < FBars->Count(); ++i) {
        if (IqxBarWindow *window = GetBarWindow(FBars->Items(i))) {
            window->UpdateNonClientFrame();
            window->GetWinControl()->Invalidate();
        }
    }
}

void TqxBarManager::LookAndFeelChanged(TqcLookAndFeel *Sender, TqcLookAndFeelValues AChangedValues)
{
    Q_UNUSED(Sender)
    Q_UNUSED(AChangedValues)
    if (!IsDestroying()) {
        StyleChanged();
    }
}

// --- flat colours ---

namespace {

// Keeps 80 percent of the channel, rounded by MulDiv: 160 becomes 128.
Byte DarkenChannel(Byte AChannel)
{
    return Byte(MulDiv(AChannel, 8, 10));
}

// Moves the channel 16 percent of the way to 255, so it cannot overflow: 0 becomes 41, 240 becomes
// 242 and 255 stays 255.
Byte LightenChannel(Byte AChannel)
{
    return Byte(AChannel + MulDiv(255 - AChannel, 16, 100));
}

TColor MapChannels(TColor AColor, Byte (*AMap)(Byte))
{
    // System colours such as clBtnFace are indexes, not channel values, so they must be resolved
    // before the channels are split.
    const COLORREF rgb = ColorToRGB(AColor);
    return TColor(RGB(AMap(GetRValue(rgb)), AMap(GetGValue(rgb)), AMap(GetBValue(rgb))));
}

} // namespace

TColor TqxBarManager::GetFlatToolbarsBorderColor() const
{
    // This colour and the four below are worked out from the system colours on every call. The
    // brushes hold only a snapshot, so they have to be rebuilt when the system colours change.
    return GetNearestScreenColor(MapChannels(clBtnShadow, &DarkenChannel));
}

TColor TqxBarManager::GetFlatToolbarsColor() const
{
    return GetNearestScreenColor(MapChannels(clBtnFace, &LightenChannel));
}

TColor TqxBarManager::GetFlatToolbarsDownedColor() const
{
    return GetNearestScreenColor(BlendSystemColors(11, 9, 73));
}

TColor TqxBarManager::GetFlatToolbarsDownedSelColor() const
{
    return GetNearestScreenColor(BlendSystemColors(14, 44, 40));
}

TColor TqxBarManager::GetFlatToolbarsSelColor() const
{
    return GetNearestScreenColor(BlendSystemColors(-2, 30, 72));
}

void TqxBarManager::CreateFlatBrushes()
{
    // Releasing the old brushes first lets this run again on each refresh without leaking GDI
    // objects.
    DestroyFlatBrushes();
    // The position here is the index in FFlatBrushes, so reordering the list changes which brush
    // each index yields.
    const TColor colors[5] = {GetFlatToolbarsBorderColor(),
                              GetFlatToolbarsColor(),
                              GetFlatToolbarsDownedColor(),
                              GetFlatToolbarsDownedSelColor(),
                              GetFlatToolbarsSelColor()};
    for (Integer i = 0; i < 5; ++i) {
        FFlatBrushes[i] = CreateSolidBrush(ColorToRGB(colors[i]));
    }
}

void TqxBarManager::DestroyFlatBrushes()
{
    for (HBRUSH &brush : FFlatBrushes) {
        if (brush != nullptr) {
            DeleteObject(brush);
            // Clearing the handle means a second call finds nothing to delete.
            brush = nullptr;
        }
    }
}

void TqxBarManager::CreateThemeBrush()
{
    DestroyThemeBrush();
    // Without a theme FThemeBrush stays null, since the old brush is already gone.
    if (!FThemeAvailable) {
        return;
    }
    COLORREF fill = 0;
    // A theme that gives no fill colour for the toolbar falls back to the button face colour.
    if (UxGetThemeColor(OpenThemeForType(totToolBar), 0, 0, TMT_FILLCOLOR, &fill) != S_OK) {
        fill = ColorToRGB(clBtnFace);
    }
    FThemeBrush = CreateSolidBrush(fill);
}

void TqxBarManager::DestroyThemeBrush()
{
    if (FThemeBrush != nullptr) {
        DeleteObject(FThemeBrush);
        FThemeBrush = nullptr;
    }
}

void TqxBarManager::CreateBrushesAndColors()
{
    CreateFlatBrushes();
    CreateThemeBrush();
    // Each call takes a reference on the shared Office 11 colours, and DestroyBrushesAndColors
    // gives back just one, so the two calls must be paired.
    AddOffice11ColorsRef();
    FBrushesCreated = true;
    RefreshDockControlsAndBars();
}

void TqxBarManager::RefreshBrushesAndColors()
{
    CreateFlatBrushes();
    CreateThemeBrush();
    // The colours are reloaded under the reference already held; no new one is taken.
    ReloadOffice11Colors();
    RefreshDockControlsAndBars();
}

void TqxBarManager::DestroyBrushesAndColors()
{
    DestroyThemeBrush();
    DestroyFlatBrushes();
    // The flag records that a reference was taken, so repeated calls release it once.
    if (FBrushesCreated) {
        FBrushesCreated = false;
        ReleaseOffice11ColorsRef();
    }
}

// --- fonts ---

void TqxBarManager::ApplySystemFont()
{
    NONCLIENTMETRICS metrics;
    if (!SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        return;
    }
    if (FUseSystemFont) {
        // The flag tells FontChanged that the manager itself is changing the font; otherwise
        // FUseSystemFont would be switched off by its own update.
        FInternalFontChange = true;
        {
            TFinallyScope done([&] { FInternalFontChange = false; });
            FFont->SetHandle(CreateFontIndirect(&metrics.lfMenuFont));
        }
    } else if (FScaled) {
        // Only the height is taken from the menu font, and the face stays. With neither option
        // set, the font is left alone.
        FInternalFontChange = true;
        FFont->SetHeight(metrics.lfMenuFont.lfHeight);
        FInternalFontChange = false;
    }
}

void TqxBarManager::FontChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    if (!FInternalFontChange) {
        // A font change from outside ends the use of the system font. This has to happen before
        // ApplySystemFont below, which then takes its height-only branch and keeps the given face.
        FUseSystemFont = false;
    }
    if (FScaled) {
        // A font the program gives keeps its face but takes the desktop's menu height.
        const TNotifyEvent changed = FFont->OnChange;
        // The handler is detached so that setting the height does not call back into this method.
        // The guard puts it back at the end of the block.
        FFont->OnChange = nullptr;
        TFinallyScope reattach([&] { FFont->OnChange = changed; });
        ApplySystemFont();
    }
    // The edit font is derived only once the height of FFont is settled, and before the handlers,
    // bars and popup menus are told.
    CopyFontWithSystemHeight(FFont.get(), FEditFont.get(), FScaled);
    FSystemFontChangedHandlers.Invoke(this, nullptr);
    if (FBars != nullptr) {
        // A bar or popup menu with a font of its own keeps it; the others take the manager's.
        for (Integer i = 0; i < FBars->Count(); ++i) {
            FBars->Items(i)->ManagerFontChanged();
        }
    }
    for (TqxBarComponent *menu : std::vector<TqxBarComponent *>(FPopupMenus)) {
        if (auto *popup = dynamic_cast<IqxBarPopupMenu *>(menu)) {
            popup->ManagerFontChanged();
        }
    }
}

void TqxBarManager::SetUseSystemFont(bool Value)
{
    if (FUseSystemFont != Value) {
        FUseSystemFont = Value;
        // Switching the option off keeps the current font.
        if (Value) {
            ApplySystemFont();
        }
    }
}

void TqxBarManager::SetScaled(bool Value)
{
    if (FScaled != Value) {
        FScaled = Value;
        // With the system font in use the height already comes from the menu font, so nothing
        // needs applying. Switching scaling off keeps the last height.
        if (Value && !FUseSystemFont) {
            ApplySystemFont();
        }
    }
}

void TqxBarManager::SetFlatCloseButton(bool Value)
{
    if (FFlatCloseButton == Value) {
        return;
    }
    FFlatCloseButton = Value;
    RebuildMainMenuWindow();
}

void TqxBarManager::SetShowCloseButton(bool Value)
{
    if (FShowCloseButton == Value) {
        return;
    }
    FShowCloseButton = Value;
    RebuildMainMenuWindow();
}

void TqxBarManager::RebuildMainMenuWindow()
{
    // The close button lives in the main menu bar's window, which lays out and paints anew.
    if (IqxBarWindow *window = GetBarWindow(GetMainMenuBar())) {
        window->SetSelectedControl(nullptr);
        window->RepaintBar();
    }
}

// --- recent use and options ---

void TqxBarManager::CalcMostRecentlyUsedUseCount()
{
    // At 100 percent the product in the loop below would stay 0 and the loop would never end, so
    // the count is set to 0 here.
    if (FMostRecentItemsPercents >= 100) {
        FMostRecentlyUsedUseCount = 0;
        return;
    }
    Integer n = 1;
    // Finds the smallest count whose remaining share reaches one whole use in integer division.
    // For 95 percent, 19 * 5 / 100 is 0 and 20 * 5 / 100 is 1, giving 20; 0 percent gives 1 and 99
    // percent gives 100.
    while (n * (100 - FMostRecentItemsPercents) / 100 <= 0) {
        ++n;
    }
    FMostRecentlyUsedUseCount = n;
}

void TqxBarManager::SetMostRecentItemsPercents(Integer Value)
{
    // Clamping comes before the narrowing to Byte, so 300 becomes 100 instead of wrapping to 44.
    FMostRecentItemsPercents = Byte(std::clamp(Value, 0, 100));
    CalcMostRecentlyUsedUseCount();
}

void TqxBarManager::SetMenusShowRecentItemsFirst(bool Value)
{
    // An unchanged value neither marks the design as modified nor refreshes the dialog. The
    // setters for menu animations, full menus, shortcuts in hints and hints work the same way.
    if (FMenusShowRecentItemsFirst != Value) {
        FMenusShowRecentItemsFirst = Value;
        DesignerModified();
        BarCustomizing()->RefreshCustomizationFormOptions();
    }
}

void TqxBarManager::SetButtonArrowWidth(Integer Value)
{
    // Widths of 1 or less are ignored without an error and the old width stays.
    if (Value > 1 && Value != FButtonArrowWidth) {
        FButtonArrowWidth = Value;
        RefreshBars();
    }
}

void TqxBarManager::SetLargeButtonArrowWidth(Integer Value)
{
    if (Value > 1 && Value != FLargeButtonArrowWidth) {
        FLargeButtonArrowWidth = Value;
        RefreshBars();
    }
}

void TqxBarManager::SetWaitForDockingTime(Integer Value)
{
    // Zero is accepted; a negative time is ignored and the old one stays.
    if (Value >= 0) {
        FWaitForDockingTime = Value;
    }
}

void TqxBarManager::SetMenuAnimations(TqxBarMenuAnimations Value)
{
    if (FMenuAnimations != Value) {
        FMenuAnimations = Value;
        DesignerModified();
        BarCustomizing()->RefreshCustomizationFormOptions();
    }
}

void TqxBarManager::SetShowFullMenusAfterDelay(bool Value)
{
    if (FShowFullMenusAfterDelay != Value) {
        FShowFullMenusAfterDelay = Value;
        DesignerModified();
        BarCustomizing()->RefreshCustomizationFormOptions();
    }
}

void TqxBarManager::SetShowShortCutInHint(bool Value)
{
    if (FShowShortCutInHint != Value) {
        FShowShortCutInHint = Value;
        DesignerModified();
        BarCustomizing()->RefreshCustomizationFormOptions();
    }
}

void TqxBarManager::SetShowHint(bool Value)
{
    if (FShowHint != Value) {
        FShowHint = Value;
        DesignerModified();
        BarCustomizing()->RefreshCustomizationFormOptions();
    }
}

void TqxBarManager::SetAutoHideEmptyBars(bool Value)
{
    if (FAutoHideEmptyBars != Value) {
        FAutoHideEmptyBars = Value;
        // Switching the option off clears the hidden mark on every bar, so none stays hidden for
        // being empty. Switching it on marks no bar here.
        if (!Value) {
            for (Integer i = 0; i < FBars->Count(); ++i) {
                FBars->Items(i)->HiddenAsEmpty = false;
            }
        }
    }
}
