#pragma once

// The dock sites' answers to the manager that keeps them, installed when the bar library
// starts.

void InstallBarManagerDocking();
void UninstallBarManagerDocking();
