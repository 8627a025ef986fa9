#pragma once

// The help launcher behind every Help button. Topics are HTML pages in the program's help
// folder, opened in the browser; a topic is addressed as "<program>.chm::/<topic>.htm".

#include "platform/win/shell/html_help.h"
#include "platform/win/types.h"

#include <QString>

/// The message when the help pages are not installed.
inline constexpr char16_t SHelpNotInstalled[]
    = u"HHCtrl.OCX not installed!\r HTMLHELP cannot displayed!";
/// The message when the help offers no entry point to call.
inline constexpr char16_t SHelpEntryMissing[] = u"Function HTMLHELP cannot loaded!";

/// The address of a topic of the program's help: Format("%s::/%s.htm") of the executable's path
/// with the extension ".chm" and the topic in lower case.
QString HelpTopicAddress(const QString &Topic);

/// Runs a help command and returns the help's answer (HH_DISPLAY_TOPIC: 1 when the topic's page
/// was opened, 0 when it is missing or could not be opened; then a message box says so, naming
/// the page's file, so that the user can open it himself). The first request binds the help and
/// initializes it once; when the help is not installed it raises Exception with
/// SHelpNotInstalled, when it offers no entry point "HtmlHelpA" with SHelpEntryMissing, and the
/// next request tries again.
Integer ShowHtmlHelp(HWND Window, const QString &Address, UINT Command, UINT_PTR Data);

/// Shows a topic of the program's help (Topic as for HelpTopicAddress) through ShowHtmlHelp.
void ShowHelpPage(HWND Window, const QString &Topic);

/// The installed help folder as a "file:" address ending in "/", so that a page's name can be
/// appended: the program's own pages (its home page, the tutorials) live there.
QString HelpFolderUrl();

/// The installed page of a help topic as a "file:" address, with "#Section" when given: the
/// program's web commands lead there.
QString HelpPageUrl(const QString &Topic, const QString &Section = QString());
