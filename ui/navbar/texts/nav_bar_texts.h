#pragma once

// The texts the navigation bar shows or raises, replaceable by identifier through the shared
// resource-string repository, and the numbers of the screen cursors the bar registers.

#include "platform/win/types.h"
#include "ui/common/core/core_services.h"

#include <QString>

#include <array>

extern const TqxResourceString sqxNavigationPaneOverflowPanelCustomizeHint;
extern const TqxResourceString sqxNavigationPaneMinimizeNavPaneSignHint;
extern const TqxResourceString sqxNavigationPaneExpandNavPaneSignHint;
extern const TqxResourceString sqxNavigationPaneCollapseBarHint;
extern const TqxResourceString sqxNavigationPaneCollapseBar;
extern const TqxResourceString sqxInvalideGroupControl;
/// Not registered: the link error of two different bars.
extern const TqxResourceString sqxNavBarCantCreateLink;
extern const TqxResourceString sqxCannotFindView;
extern const TqxResourceString sqxViewAlreadyExists;
extern const TqxResourceString sqxNavBarOffice11ShowMoreButtons;
extern const TqxResourceString sqxNavBarOffice11ShowFewerButtons;
extern const TqxResourceString sqxNavBarOffice11AddRemoveButtons;

/// The text now in force (a registered replacement, else the built-in text).
QString NavBarText(const TqxResourceString &ResString);

/// Adds the replaceable texts to the repository as one product set (program start), and
/// removes them again (program end).
void RegisterNavBarTexts();
void UnregisterNavBarTexts();
/// The name of the product set.
QString NavBarTextsProductName();

constexpr Integer qxcrDrag = -1120;
constexpr Integer qxcrDragCopy = -1119;
constexpr Integer qxcrLinks = -1118;

/// One of the bar's screen cursors: its number and the identifier that names it.
struct TqxNavBarCursorIdent
{
    Integer Cursor;
    const char *Ident;
};

/// The bar's cursors by identifier, in the order they are registered.
inline constexpr std::array<TqxNavBarCursorIdent, 3> NavBarCursorIdents{{
    {qxcrDrag, "qxcrDrag"},
    {qxcrDragCopy, "qxcrDragCopy"},
    {qxcrLinks, "qxcrLinks"},
}};

/// The identifier of one of the bar's cursors; false for any other number.
bool NavBarCursorToIdent(Integer ACursor, QString &AIdent);
/// The number of one of the bar's cursors by its identifier, letter case ignored as with the
/// framework's identifiers; false for any other text.
bool NavBarIdentToCursor(const QString &AIdent, Integer &ACursor);
