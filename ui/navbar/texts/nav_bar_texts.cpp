/*
 * Holds the built-in wording of the bar's hints, menu entries and errors, and translates between
 * its cursor numbers and their identifiers. Registration hands the repository a callback that
 * lists the replaceable texts by name, and NavBarText later asks for the wording to show. The
 * cursor lookups are separate from this and simply scan the shared NavBarCursorIdents table in
 * either direction.
 */
#include "ui/navbar/texts/nav_bar_texts.h"

#include "platform/fw/sys_utils.h"

const TqxResourceString sqxNavigationPaneOverflowPanelCustomizeHint{u"Configure buttons"};
const TqxResourceString sqxNavigationPaneMinimizeNavPaneSignHint{u"Minimize Navigation Pane"};
const TqxResourceString sqxNavigationPaneExpandNavPaneSignHint{u"Expand Navigation Pane"};
const TqxResourceString sqxNavigationPaneCollapseBarHint{u"Click to expand Navigation Pane"};
const TqxResourceString sqxNavigationPaneCollapseBar{u"Navigation Pane"};
const TqxResourceString sqxInvalideGroupControl{
    u"Invalid the TqxNavBarGroupControl parent or group."};
// NavBarText takes no arguments for %1 and %2, so the code that raises such a message has to fill
// them in after fetching the text.
const TqxResourceString sqxNavBarCantCreateLink{
    u"You cannot create a link to the '%1' item within the '%2' group because they belong to "
    u"different NavBar controls"};
const TqxResourceString sqxCannotFindView{u"Cannot find view with ID = %1."};
const TqxResourceString sqxViewAlreadyExists{u"ID of view = %1 is already exists."};
const TqxResourceString sqxNavBarOffice11ShowMoreButtons{u"Show &More Buttons"};
const TqxResourceString sqxNavBarOffice11ShowFewerButtons{u"Show &Fewer Buttons"};
const TqxResourceString sqxNavBarOffice11AddRemoveButtons{u"&Add or Remove Buttons"};

QString NavBarText(const TqxResourceString &ResString)
{
    return GetLocalizedResString(&ResString);
}

QString NavBarTextsProductName()
{
    return QStringLiteral("Quillon NavBar");
}

namespace {

void AddNavBarTexts(TqxProductResourceStrings *Product)
{
    // Only the table is local. The pointers in it lead to namespace-level constants, so they stay
    // valid after this function returns.
    const std::pair<const char *, const TqxResourceString *> texts[] = {
        {"sqxNavigationPaneOverflowPanelCustomizeHint",
         &sqxNavigationPaneOverflowPanelCustomizeHint},
        {"sqxNavigationPaneMinimizeNavPaneSignHint", &sqxNavigationPaneMinimizeNavPaneSignHint},
        {"sqxNavigationPaneExpandNavPaneSignHint", &sqxNavigationPaneExpandNavPaneSignHint},
        {"sqxNavigationPaneCollapseBarHint", &sqxNavigationPaneCollapseBarHint},
        {"sqxNavigationPaneCollapseBar", &sqxNavigationPaneCollapseBar},
        {"sqxInvalideGroupControl", &sqxInvalideGroupControl},
        {"sqxCannotFindView", &sqxCannotFindView},
        {"sqxViewAlreadyExists", &sqxViewAlreadyExists},
        {"sqxNavBarOffice11ShowMoreButtons", &sqxNavBarOffice11ShowMoreButtons},
        {"sqxNavBarOffice11ShowFewerButtons", &sqxNavBarOffice11ShowFewerButtons},
        {"sqxNavBarOffice11AddRemoveButtons", &sqxNavBarOffice11AddRemoveButtons},
    };
    for (const auto &[name, text] : texts) {
        Product->AddString(QString::fromLatin1(name), text);
    }
}

} // namespace

void RegisterNavBarTexts()
{
    // The texts are added through the callback, not here. Unregistering finds the set by name, so
    // both calls take it from NavBarTextsProductName.
    GetResourceStringsRepository()->RegisterProduct(NavBarTextsProductName(), &AddNavBarTexts);
}

void UnregisterNavBarTexts()
{
    GetResourceStringsRepository()->UnregisterProduct(NavBarTextsProductName());
}

// AIdent is written only on a match, so the caller's string survives a false result. For example,
// -1119 gives "qxcrDragCopy".
bool NavBarCursorToIdent(Integer ACursor, QString &AIdent)
{
    for (const TqxNavBarCursorIdent &entry : NavBarCursorIdents) {
        if (entry.Cursor == ACursor) {
            AIdent = QString::fromLatin1(entry.Ident);
            return true;
        }
    }
    return false;
}

bool NavBarIdentToCursor(const QString &AIdent, Integer &ACursor)
{
    for (const TqxNavBarCursorIdent &entry : NavBarCursorIdents) {
        if (SameText(AIdent, QString::fromLatin1(entry.Ident))) {
            ACursor = entry.Cursor;
            return true;
        }
    }
    return false;
}
