/*
 * Connects the layout, form message and help parts to the manager's base layer and disconnects
 * them in reverse order.
 */
#include "ui/bars/persistence/manager_persistence.h"

#include "ui/bars/base/bar_manager_form_messages.h"
#include "ui/bars/base/bar_manager_layout.h"

void InstallBarManagerPersistence()
{
    SetBarManagerLayout(PersistenceManagerLayout());
    SetBarManagerFormMessages(PersistenceManagerFormMessages());
    SetBarManagerHelp(PersistenceManagerHelp());
}

void UninstallBarManagerPersistence()
{
    SetBarManagerHelp(nullptr);
    SetBarManagerFormMessages(nullptr);
    SetBarManagerLayout(nullptr);
    // Freed last, once the base layer no longer holds the layout.
    ReleasePersistenceManagerLayout();
}
