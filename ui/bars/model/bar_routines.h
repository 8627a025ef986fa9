#pragma once

// Routines the whole bar library shares: finding the manager and the form of a component,
// message and mouse tests, menu sounds, the bar window that holds menu mode and the roots of
// window chains, accelerator characters of captions, and the search for the nearest element in a
// direction.

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/events.h"
#include "platform/win/types.h"
#include "ui/bars/model/bar_component.h"
#include "ui/bars/model/item_link.h"

#include <vector>

class TBitmap;
class TCanvas;
class TComponent;
class TControl;
class TCustomForm;
class TCustomqxBarControl;
class TWinControl;
class TqxBarItem;
class TqxBarItemLinks;
class IqxBarLinksOwner;
class IqxBarWindow;
class TqxBar;
class TqxBarItemControl;
class TqxBarManager;

/// Kinds of the form a component sits on: the main (top-level) form, the main form or an MDI
/// child, any form.
enum TqxFormKind : Byte { fkMain = 0, fkMainOrMDIChild = 1, fkAny = 2 };

bool IsFormOfKind(TCustomForm *AForm, TqxFormKind AKind);
/// The active MDI child window of the application's main form (asked of its MDI client); null
/// without a main form or MDI client. Maximized, when given, tells whether it is maximized.
HWND GetActiveMDIChildHandle(bool *AMaximized = nullptr);
/// Walking up the control's parents: the first form of the kind (the top-level one for fkMain).
TCustomForm *FindParentFormOfKind(TControl *AControl, TqxFormKind AKind);
TCustomForm *GetFormOfComponent(TComponent *AComponent);
TCustomForm *GetManagerFormOfKind(TqxBarManager *AManager, TqxFormKind AKind);
TCustomForm *GetManagerMainForm(TqxBarManager *AManager);
TCustomForm *GetManagerMainOrMDIChildForm(TqxBarManager *AManager);
TCustomForm *GetManagerAnyForm(TqxBarManager *AManager);
TComponent *GetManagerOwner(const TqxBarManager *AManager);
bool IsManagerDesigning(const TqxBarManager *AManager);
bool IsManagerDestroying(const TqxBarManager *AManager);
/// Whether the control lies inside the windowed control (through its parents).
bool IsControlInside(const TWinControl *AWinControl, const TControl *AControl);
bool IsControlInManagerOwner(TqxBarManager *AManager, const TControl *AControl);
bool IsLoadingFromAncestor(const TComponent *AComponent);

/// Value scaled from a base resolution to the given one, halves to even.
Integer ScaleByDPI(Integer AValue, Integer ABase, Integer APixelsPerInch);
/// The same for the screen's resolution.
Integer ScaleByScreenDPI(Integer AValue, Integer ABase);

/// Menu sounds: the menu opens (0), a command runs (1), or a playing sound stops (2).
enum TqxBarSound : Byte { bsMenuPopup = 0, bsMenuCommand = 1, bsStop = 2 };
/// Asks for the sound when the bar sounds are on; true when it was asked for.
bool PlayBarSound(TqxBarSound ASound);
void StopBarSound();
bool BarSoundsEnabled();
void SetBarSoundsEnabled(bool Value);

/// The bar window that holds menu mode, or null.
TCustomqxBarControl *GetActiveBarControl();
void SetActiveBarControl(TCustomqxBarControl *AControl);
TqxBarManager *GetActiveBarManager();
/// An active bar window exists and its window takes input (exists and is enabled).
bool IsActiveBarControlUsable();
/// The active bar window closes its menu chain.
void CloseActiveBarControl();
/// The window a chain of open menus starts at.
TCustomqxBarControl *GetRootBarControl(TCustomqxBarControl *AControl);
/// The window a shown bar's links are in, as the manager talks to it; null while the bar has none.
IqxBarWindow *GetBarWindow(const TqxBar *ABar);
/// The root when it is a toolbar window, else null.
TCustomqxBarControl *GetRootToolbarControl(TCustomqxBarControl *AControl);
TCustomqxBarControl *GetRootBarControlOfItemControl(TqxBarItemControl *AControl);
TCustomqxBarControl *GetRootToolbarOfItemControl(TqxBarItemControl *AControl);
/// Takes the ring between the two rectangles out of the canvas's clip region, so that what is
/// drawn afterwards leaves a frame drawn there alone.
void ExcludeFrameFromClip(TCanvas *ACanvas, const TRect &AOuter, const TRect &AInner);
/// Whether a popup menu of any live manager is open.
bool IsAnyPopupMenuShown();
/// The link-list owner interface of an object, null when it offers none.
IqxBarLinksOwner *QueryLinksOwner(TObject *AObject);
/// The links of an object that owns a link list, else null.
TqxBarItemLinks *GetLinksOfOwner(TObject *AObject);
// Null-safe steps between links, their controls and their items.
TqxBarItemControl *GetLinkControl(const TqxBarItemLink *ALink);
TqxBarItemLink *GetControlLink(const TqxBarItemControl *AControl);
TqxBarItem *GetControlItem(const TqxBarItemControl *AControl);
TqxBarItem *GetLinkItem(const TqxBarItemLink *ALink);

/// A new bitmap that calls the handler whenever it changes.
TBitmap *CreateNotifyingBitmap(const TNotifyEvent &AHandler);

/// The 1-based position of the last accelerator character of a caption ("&&" is a literal "&"),
/// 0 when there is none; with ADeleteMarks the marking "&"s are removed from the caption.
Integer FindAccelCharPos(QString &ACaption, bool ADeleteMarks);
QString RemoveAccelMarks(const QString &ACaption);
/// " (Ctrl+O)" for a shortcut, empty for none.
QString FormatShortCutSuffix(TShortCut AShortCut);
/// What GetLastViewLevel answers for the empty set.
constexpr Byte NoViewLevel = 255;
/// The most compact level of the set (NoViewLevel for the empty set).
Byte GetLastViewLevel(TqxBarItemViewLevels ALevels);
void EnsureMinWidth(Integer &AWidth, Integer AMinimum);
TqxBarItemVisible BooleanToItemVisible(bool Value);

/// The exact centre of a rectangle (halves kept).
struct TqxPointF
{
    double X;
    double Y;
};
TqxPointF GetRectCentre(const TRect &ARect);

/// Directions of the keyboard search: left, up, right, down.
enum TqxDirection : Byte { dirLeft = 0, dirUp = 1, dirRight = 2, dirDown = 3 };
/// The index of the candidate nearest to the source in a direction (the smallest gap, then the
/// smallest angle off the direction, then the first); with AWrap a search to the left or right
/// that finds nothing starts again from the far side. -1 when none qualifies.
Integer FindNearestInDirection(const TRect &ASource,
                               const std::vector<TRect> &ACandidates,
                               Integer ADirection,
                               bool AWrap);
