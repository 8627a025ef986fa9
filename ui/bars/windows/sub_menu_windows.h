#pragma once

// The maker of the sub items' menu windows, registered at the library's start.

void InstallBarSubMenuWindows();
void UninstallBarSubMenuWindows();
