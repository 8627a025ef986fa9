#pragma once

// Help topics: HTML pages in the folder "help" beside the executable, opened in the browser. A
// topic is addressed like "<program>.chm::/<topic>.htm"; the part before "::/" names the help
// of a program, whose pages live in the folder "help" beside it.

#include "platform/win/types.h"

#include <QString>

/// Help commands.
inline constexpr UINT HH_DISPLAY_TOPIC = 0;
inline constexpr UINT HH_INITIALIZE = 28;

/// The help that is not there, and the help that cannot be shown.
inline constexpr char16_t SHelpNotInstalled[]
    = u"HHCtrl.OCX not installed!\r HTMLHELP cannot displayed!";
inline constexpr char16_t SHelpNotLoaded[] = u"Function HTMLHELP cannot loaded!";

/// The address of a topic of the program's help: Format("%s::/%s.htm") of the executable's path
/// with the extension ".chm" and the topic in lower case.
QString HelpTopicAddress(const QString &Topic);

/// Runs a help command. On first use the help is bound: raises Exception with SHelpNotInstalled
/// when the help pages are not installed, and with SHelpNotLoaded when nothing can show them
/// (no desktop opener); until both are bound every request tries again. HH_DISPLAY_TOPIC opens
/// the topic's page and gives 1, or 0 when the page is missing or could not be opened; other
/// commands give 0.
Integer ShowHtmlHelp(HWND Window, const QString &Address, UINT Command, UINT_PTR Data);
