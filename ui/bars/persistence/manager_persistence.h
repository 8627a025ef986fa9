#pragma once

// The manager's parts that live above it, in this folder: the layout store's positions, the
// owner form's messages and help. The library's start installs them and its end takes them out.

class IqxBarManagerFormMessages;
class IqxBarManagerHelp;
class IqxBarManagerLayout;

void InstallBarManagerPersistence();
void UninstallBarManagerPersistence();

// Each file's own part.
IqxBarManagerLayout *PersistenceManagerLayout();
/// Frees what the layout part made on first use.
void ReleasePersistenceManagerLayout();
IqxBarManagerFormMessages *PersistenceManagerFormMessages();
IqxBarManagerHelp *PersistenceManagerHelp();
