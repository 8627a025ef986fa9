/*
 * Provides the small services that bar windows, managers and items share: finding forms, scaling,
 * sounds, the active bar window, captions and directional search. Most functions are independent
 * and keep nothing between calls; the exceptions share two file-level variables, the sound switch
 * and the active bar control. Queries about bar windows go through QueryBarWindow and give null or
 * false when there is no such window, so they can be chained. The directional search works on
 * plain rectangles and knows nothing of controls.
 */
#include "ui/bars/model/bar_routines.h"

#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/mdi_forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/stand_ins.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/common/core/core_services.h"
#include "ui/common/popups/custom_popup_window.h"

#include <cmath>
#include <limits>

namespace {

bool SoundsEnabled = true;
// Not owned. Read it through GetActiveBarControl, which drops a control that is no longer alive.
TCustomqxBarControl *ActiveBarControl = nullptr;

} // namespace

// --- forms and managers ---

HWND GetActiveMDIChildHandle(bool *AMaximized)
{
    // The flag is optional and is cleared first, so the early return below leaves it defined.
    if (AMaximized != nullptr) {
        *AMaximized = false;
    }
    TMDIClient *client = MDIClientOf(AppForms().MainForm());
    if (client == nullptr || !client->HandleAllocated()) {
        return nullptr;
    }
    BOOL maximized = false;
    // The message returns the active child and writes its maximized state through the pointer in
    // the last parameter.
    HWND child = reinterpret_cast<HWND>(
        SendMessage(client->Handle(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    if (AMaximized != nullptr) {
        *AMaximized = child != nullptr && maximized;
    }
    return child;
}

bool IsFormOfKind(TCustomForm *AForm, TqxFormKind AKind)
{
    // fkMain matches no form here, and fkMainOrMDIChild matches only an MDI child. The main form
    // is reached by the fallback in FindParentFormOfKind.
    switch (AKind) {
    case fkAny:
        return AForm != nullptr;
    case fkMainOrMDIChild:
        return AForm != nullptr && AForm->FormStyle() == fsMDIChild;
    case fkMain:
        break;
    }
    return false;
}

TCustomForm *FindParentFormOfKind(TControl *AControl, TqxFormKind AKind)
{
    // Remembers the outermost form met so far, which is the answer when none matches. For a
    // control on form B that sits inside form A, fkAny gives B at once, while fkMain finds no
    // match and ends with A. The result is null only when no form is on the way up.
    TCustomForm *last = nullptr;
    for (TControl *control = AControl; control != nullptr; control = control->Parent()) {
        if (auto *form = dynamic_cast<TCustomForm *>(control)) {
            last = form;
            if (IsFormOfKind(form, AKind)) {
                return form;
            }
        }
    }
    return last;
}

TCustomForm *GetFormOfComponent(TComponent *AComponent)
{
    return FindParentFormOfKind(FindWindowedOwner(AComponent), fkAny);
}

TCustomForm *GetManagerFormOfKind(TqxBarManager *AManager, TqxFormKind AKind)
{
    // An owner that is not a control becomes null in the cast, and the search then returns null.
    return FindParentFormOfKind(dynamic_cast<TControl *>(AManager->Owner()), AKind);
}

TCustomForm *GetManagerMainForm(TqxBarManager *AManager)
{
    return GetManagerFormOfKind(AManager, fkMain);
}

TCustomForm *GetManagerMainOrMDIChildForm(TqxBarManager *AManager)
{
    return GetManagerFormOfKind(AManager, fkMainOrMDIChild);
}

TCustomForm *GetManagerAnyForm(TqxBarManager *AManager)
{
    return GetManagerFormOfKind(AManager, fkAny);
}

TComponent *GetManagerOwner(const TqxBarManager *AManager)
{
    return AManager->Owner();
}

bool IsManagerDesigning(const TqxBarManager *AManager)
{
    return AManager->ComponentState().Contains(csDesigning);
}

bool IsManagerDestroying(const TqxBarManager *AManager)
{
    return AManager->ComponentState().Contains(csDestroying);
}

bool IsControlInside(const TWinControl *AWinControl, const TControl *AControl)
{
    // Compares parents only, so a control does not count as inside itself.
    for (const TControl *control = AControl; control != nullptr; control = control->Parent()) {
        if (control->Parent() == AWinControl) {
            return true;
        }
    }
    return false;
}

bool IsControlInManagerOwner(TqxBarManager *AManager, const TControl *AControl)
{
    auto *owner = dynamic_cast<TWinControl *>(AManager->Owner());
    // The null test is needed: the topmost control has a null parent, so IsControlInside would
    // report true for a null container.
    return owner != nullptr && IsControlInside(owner, AControl);
}

bool IsLoadingFromAncestor(const TComponent *AComponent)
{
    const TComponentState state = AComponent->ComponentState();
    // The state is read once, so all three tests see the same set.
    return state.Contains(csLoading) && state.Contains(csAncestor) && !state.Contains(csReading);
}

// --- messages, resolution and sounds ---

Integer ScaleByDPI(Integer AValue, Integer ABase, Integer APixelsPerInch)
{
    // Without a base there is nothing to scale by; this also avoids the division by zero.
    if (ABase == 0) {
        return AValue;
    }
    // Computed in double, so the product cannot overflow an Integer before the division. With base
    // 96 and 120 pixels per inch, 16 becomes 20; 10 gives 12.5, which banker's rounding takes to
    // 12.
    return Integer(RoundBankers(double(AValue) * APixelsPerInch / ABase));
}

Integer ScaleByScreenDPI(Integer AValue, Integer ABase)
{
    // The device context of the whole screen. It is borrowed, so it has to be released after the
    // query. The horizontal resolution serves for both directions.
    HDC screen = GetDC(nullptr);
    const Integer ppi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return ScaleByDPI(AValue, ABase, ppi);
}

// Returns false only when sounds are switched off; true means the request was made, not that
// anything was heard.
bool PlayBarSound(TqxBarSound ASound)
{
    if (!SoundsEnabled) {
        return false;
    }
    // SND_ASYNC returns at once instead of waiting for the sound to end, and SND_NODEFAULT keeps
    // silent when no sound is found for the name.
    const DWORD flags = SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT;
    switch (ASound) {
    case bsMenuPopup:
        PlaySound(QStringLiteral("MenuPopup"), nullptr, flags);
        break;
    case bsMenuCommand:
        PlaySound(QStringLiteral("MenuCommand"), nullptr, flags);
        break;
    case bsStop:
        PlaySound(QString(), nullptr, flags);
        break;
    }
    return true;
}

void StopBarSound()
{
    PlayBarSound(bsStop);
}

bool BarSoundsEnabled()
{
    return SoundsEnabled;
}

void SetBarSoundsEnabled(bool Value)
{
    SoundsEnabled = Value;
}

// --- bar windows ---

TCustomqxBarControl *GetActiveBarControl()
{
    // A dead control is forgotten on the next query, so whoever destroys a bar window need not
    // reset the variable.
    if (ActiveBarControl != nullptr && !IsBarControlAlive(ActiveBarControl)) {
        ActiveBarControl = nullptr;
    }
    return ActiveBarControl;
}

void SetActiveBarControl(TCustomqxBarControl *AControl)
{
    ActiveBarControl = AControl;
}

TqxBarManager *GetActiveBarManager()
{
    IqxBarWindow *active = QueryBarWindow(GetActiveBarControl());
    return active != nullptr ? active->GetBarManager() : nullptr;
}

bool IsActiveBarControlUsable()
{
    IqxBarWindow *active = QueryBarWindow(GetActiveBarControl());
    // The handle is asked for only once it is known to exist.
    return active != nullptr && active->GetWinControl()->HandleAllocated()
           && IsWindowEnabled(active->GetWinControl()->WindowHandle());
}

void CloseActiveBarControl()
{
    if (IqxBarWindow *active = QueryBarWindow(GetActiveBarControl())) {
        active->HideAll();
    }
}

TCustomqxBarControl *GetRootBarControl(TCustomqxBarControl *AControl)
{
    // A quick-customization chain ends at its own first window, not at the toolbar that opened it.
    TCustomqxBarControl *root = AControl;
    // Climbs from a sub-menu to the bar that opened it until no owner is left: a menu opened from
    // a menu of a toolbar leads to the toolbar. A control that is not a bar window is returned as
    // it is.
    IqxBarWindow *window = QueryBarWindow(root);
    // A window being destroyed is not asked for its owner, so the climb ends there and that window
    // is the root.
    while (window != nullptr && !window->IsBarDestroying()) {
        TCustomqxBarControl *owner = window->GetOwnerBarInChain();
        IqxBarWindow *ownerWindow = QueryBarWindow(owner);
        if (ownerWindow == nullptr) {
            break;
        }
        root = owner;
        window = ownerWindow;
    }
    return root;
}

IqxBarWindow *GetBarWindow(const TqxBar *ABar)
{
    return ABar != nullptr ? QueryBarWindow(ABar->Window()) : nullptr;
}

TCustomqxBarControl *GetRootToolbarControl(TCustomqxBarControl *AControl)
{
    TCustomqxBarControl *root = GetRootBarControl(AControl);
    IqxBarWindow *window = QueryBarWindow(root);
    // A chain that ends in a sub-menu, such as a popup menu with no bar behind it, has no toolbar
    // and gives null.
    return window != nullptr && window->GetBarControlKind() == bckSubMenu ? nullptr : root;
}

TCustomqxBarControl *GetRootBarControlOfItemControl(TqxBarItemControl *AControl)
{
    IqxBarItemControl *control = QueryItemControl(AControl);
    return control != nullptr ? GetRootBarControl(control->BarControl()) : nullptr;
}

TCustomqxBarControl *GetRootToolbarOfItemControl(TqxBarItemControl *AControl)
{
    IqxBarItemControl *control = QueryItemControl(AControl);
    return control != nullptr ? GetRootToolbarControl(control->BarControl()) : nullptr;
}

bool IsAnyPopupMenuShown()
{
    TqxBarManagerList *managers = BarManagerList();
    if (managers == nullptr) {
        return false;
    }
    for (Integer i = 0; i < managers->Count(); ++i) {
        TqxBarManager *manager = managers->GetManager(i);
        // Managers on their way out are skipped before their popup menus are asked for.
        if (manager->IsDestroying()) {
            continue;
        }
        for (Integer j = 0; j < manager->PopupMenuCount(); ++j) {
            IqxBarPopupMenu *menu = manager->PopupMenu(j);
            IqxBarWindow *window
                = menu != nullptr ? QueryBarWindow(menu->ItemLinks()->BarControl()) : nullptr;
            // A menu counts only when its links have a window of the sub-menu kind that is
            // visible; having a window is not enough.
            if (window != nullptr && window->GetBarControlKind() == bckSubMenu
                && window->GetWinControl()->Visible()) {
                return true;
            }
        }
    }
    return false;
}

IqxBarLinksOwner *QueryLinksOwner(TObject *AObject)
{
    return dynamic_cast<IqxBarLinksOwner *>(AObject);
}

TqxBarItemLinks *GetLinksOfOwner(TObject *AObject)
{
    IqxBarLinksOwner *owner = QueryLinksOwner(AObject);
    return owner != nullptr ? owner->GetOwnedItemLinks() : nullptr;
}

TqxBarItemControl *GetLinkControl(const TqxBarItemLink *ALink)
{
    return ALink != nullptr ? ALink->Control() : nullptr;
}

TqxBarItemLink *GetControlLink(const TqxBarItemControl *AControl)
{
    IqxBarItemControl *control = QueryItemControl(AControl);
    return control != nullptr ? control->Link() : nullptr;
}

// Null passes through both steps: no control gives no link, and no link gives no item.
TqxBarItem *GetControlItem(const TqxBarItemControl *AControl)
{
    return GetLinkItem(GetControlLink(AControl));
}

TqxBarItem *GetLinkItem(const TqxBarItemLink *ALink)
{
    return ALink != nullptr ? ALink->Item() : nullptr;
}

// The caller takes over the new bitmap and has to free it.
TBitmap *CreateNotifyingBitmap(const TNotifyEvent &AHandler)
{
    auto *bitmap = new TBitmap;
    bitmap->OnChange = AHandler;
    return bitmap;
}

// --- captions and values ---

Integer FindAccelCharPos(QString &ACaption, bool ADeleteMarks)
{
    // The result is the 1-based position of the marked character, or 0 when there is none; with
    // several marks the last one counts. For "E&xit" it is 2 when marks are deleted, as in "Exit",
    // and 3 when they are kept.
    Integer result = 0;
    QString stripped;
    const auto length = ACaption.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = ACaption.at(i);
        // An ampersand at the very end marks nothing and is kept as an ordinary character.
        if (c == u'&' && i + 1 < length) {
            if (ACaption.at(i + 1) == u'&') {
                // A doubled ampersand stands for one literal character and is no mark. "A&&B&C"
                // therefore becomes "A&BC" with position 4, or stays unchanged with position 6.
                stripped.append(u'&');
                i += 2;
                continue;
            }
            // The marked character; its position counts in the caption as it will be.
            result = ADeleteMarks ? Integer(stripped.size()) + 1 : Integer(i) + 2;
            // Steps over the mark only; the next round appends the marked character itself.
            ++i;
            continue;
        }
        stripped.append(c);
        ++i;
    }
    if (ADeleteMarks) {
        ACaption = stripped;
    }
    return result;
}

QString RemoveAccelMarks(const QString &ACaption)
{
    // Works on a copy because FindAccelCharPos changes the caption it is given.
    QString caption = ACaption;
    FindAccelCharPos(caption, true);
    return caption;
}

QString FormatShortCutSuffix(TShortCut AShortCut)
{
    // The leading space is part of the suffix, so the result can be appended to a caption as it
    // is, with or without a shortcut.
    return AShortCut == 0 ? QString()
                          : QStringLiteral(" (") + ShortCutToText(AShortCut) + QStringLiteral(")");
}

Byte GetLastViewLevel(TqxBarItemViewLevels ALevels)
{
    // The order of this list decides: a set with ivlSmallIcon and ivlLargeIconWithText gives
    // ivlSmallIcon. NoViewLevel is returned when none of the four is in the set.
    for (TqxBarItemViewLevel level :
         {ivlControlOnly, ivlSmallIcon, ivlSmallIconWithText, ivlLargeIconWithText}) {
        if (ALevels.Contains(level)) {
            return Byte(level);
        }
    }
    return NoViewLevel;
}

void EnsureMinWidth(Integer &AWidth, Integer AMinimum)
{
    if (AWidth < AMinimum) {
        AWidth = AMinimum;
    }
}

TqxBarItemVisible BooleanToItemVisible(bool Value)
{
    return Value ? ivAlways : ivNever;
}

// --- directional search ---

TqxPointF GetRectCentre(const TRect &ARect)
{
    // Converting before adding avoids Integer overflow and keeps halves: edges 0 and 5 give 2.5.
    return TqxPointF{(double(ARect.Left) + ARect.Right) / 2,
                     (double(ARect.Top) + ARect.Bottom) / 2};
}

namespace {

// How far a candidate lies from the source: Gap is the space between the facing edges, Angle how
// many degrees, 0 to 180, its centre is off the wanted direction.
struct TDirectionalDistance
{
    Integer Gap;
    double Angle;
};

TDirectionalDistance MeasureDirectionalDistance(const TRect &S, const TRect &C, Integer ADirection)
{
    TDirectionalDistance d{0, 0.0};
    // The gap is negative when the candidate overlaps the source along this axis or lies behind
    // it, and 0 when they touch.
    switch (ADirection) {
    case dirLeft:
        d.Gap = S.Left - C.Right;
        break;
    case dirUp:
        d.Gap = S.Top - C.Bottom;
        break;
    case dirRight:
        d.Gap = C.Left - S.Right;
        break;
    default:
        d.Gap = C.Top - S.Bottom;
        break;
    }
    const TqxPointF s = GetRectCentre(S);
    const TqxPointF c = GetRectCentre(C);
    double angle = std::atan2(c.Y - s.Y, c.X - s.X) * 180.0 / M_PI;
    // atan2 gives -180 to 180; this brings it to 0 to 360. Since y grows downwards on screen, 90
    // is down and 270 is up.
    if (angle < 0) {
        angle += 360.0;
    }
    static constexpr double DirectionAngles[] = {180.0, 270.0, 0.0, 90.0};
    // The table is indexed by the direction, so its order of left, up, right, down has to match
    // the constants.
    double off = std::fabs(angle - DirectionAngles[ADirection]);
    // Takes the shorter way round: for direction right, a centre at 350 degrees is 10 off, not
    // 350.
    if (off > 180.0) {
        off = 360.0 - off;
    }
    d.Angle = off;
    return d;
}

Integer FindBest(const TRect &ASource, const std::vector<TRect> &ACandidates, Integer ADirection)
{
    Integer best = -1;
    TDirectionalDistance bestDistance{std::numeric_limits<Integer>::max(), 0.0};
    for (size_t i = 0; i < ACandidates.size(); ++i) {
        const TDirectionalDistance d
            = MeasureDirectionalDistance(ASource, ACandidates[i], ADirection);
        // Touching neighbours, with a gap of 0, stay in the running.
        if (d.Gap < 0) {
            continue;
        }
        // The smaller gap wins, then the smaller angle; on a full tie the earlier candidate stays.
        // Going right from (0,0,10,10), the rectangles (20,0,30,10) and (20,30,30,40) both have
        // gap 10, and the first wins with angle 0 against about 56.
        if (best < 0 || d.Gap < bestDistance.Gap
            || (d.Gap == bestDistance.Gap && d.Angle < bestDistance.Angle)) {
            best = Integer(i);
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

Integer FindNearestInDirection(const TRect &ASource,
                               const std::vector<TRect> &ACandidates,
                               Integer ADirection,
                               bool AWrap)
{
    // Keeps out values that would index past the angle table.
    if (ADirection < dirLeft || ADirection > dirDown) {
        return -1;
    }
    Integer best = FindBest(ASource, ACandidates, ADirection);
    // Only left and right wrap; up and down give -1 when nothing lies that way.
    if (best < 0 && AWrap && (ADirection == dirLeft || ADirection == dirRight)) {
        constexpr Integer FarEdge = (1 << 30) - 1;
        TRect moved = ASource;
        // The source is moved beyond the opposite end and the search repeated. Going left from
        // 0..10 with candidates 20..30 and 40..50, the first search finds nothing; from the far
        // right, 40..50 is nearest. Top and bottom are unchanged, so equal gaps are still settled
        // by how level the candidate is.
        if (ADirection == dirLeft) {
            moved.Right = FarEdge;
            moved.Left = FarEdge - ASource.Width();
        } else {
            moved.Left = -FarEdge;
            moved.Right = -FarEdge + ASource.Width();
        }
        best = FindBest(moved, ACandidates, ADirection);
    }
    return best;
}

void ExcludeFrameFromClip(TCanvas *ACanvas, const TRect &AOuter, const TRect &AInner)
{
    if (ACanvas == nullptr || AOuter.IsEmpty()) {
        return;
    }
    // The clip region stays changed after the return; nothing here saves or restores it.
    HDC dc = ACanvas->Handle();
    // With no inner area the frame is the whole outer rectangle.
    if (AInner.IsEmpty()) {
        ExcludeClipRect(dc, AOuter.Left, AOuter.Top, AOuter.Right, AOuter.Bottom);
        return;
    }
    // Top, bottom, and the left and right strips between them.
    ExcludeClipRect(dc, AOuter.Left, AOuter.Top, AOuter.Right, AInner.Top);
    ExcludeClipRect(dc, AOuter.Left, AInner.Bottom, AOuter.Right, AOuter.Bottom);
    // The side strips span only the inner height, so they do not overlap the bands above and
    // below. For outer (0,0,100,50) and inner (2,2,98,48) they are (0,2,2,48) and (98,2,100,48).
    ExcludeClipRect(dc, AOuter.Left, AInner.Top, AInner.Left, AInner.Bottom);
    ExcludeClipRect(dc, AInner.Right, AInner.Top, AOuter.Right, AInner.Bottom);
}
