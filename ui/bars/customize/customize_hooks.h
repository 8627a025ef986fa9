#pragma once

// Joins the customization form to the rest of customizing: the design controller opens the
// Customize dialog through the manager's customizing mode, knows whether it is open and tells it
// what was selected on the bars, and a command dragged from the dialog's list runs the bars' own
// item drag; the bars reach the open dialog, the sub-menu editor and the quick bar through
// customizing's side of the bars (bar_customizing.h). Installed once when the bar library starts.

void InstallBarCustomizeHooks();
