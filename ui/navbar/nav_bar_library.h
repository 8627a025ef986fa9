#pragma once

// Start and end of the navigation-bar library, called from the program's start-up in unit
// order: its replaceable texts, then its views.

void InitializeNavBarLibrary();
void FinalizeNavBarLibrary();
