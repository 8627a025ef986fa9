#pragma once

// Help topics as HTML files opened in the browser. The topics live in one folder, "help"
// beside the executable unless the program or a test names another, one "<topic>.htm" file per
// topic. A help address keeps the form the program builds, "<help file>::/<topic>.htm"; only
// the part after "::/" names the topic. When the folder is missing the help is "not installed",
// and the caller shows its own message for that.

#include "platform/win/types.h"

#include <QString>

constexpr UINT HH_DISPLAY_TOPIC = 0x0000;
constexpr UINT HH_CLOSE_ALL = 0x0012;
constexpr UINT HH_INITIALIZE = 0x001C;
constexpr UINT HH_UNINITIALIZE = 0x001D;

/// The folder of the help topics (without trailing "/").
QString HelpFolder();
/// Names another folder; an empty text returns to "help" beside the executable.
void SetHelpFolder(const QString &Folder);

/// Whether the help folder exists.
bool HtmlHelpInstalled();

/// The file of a topic address ("<anything>::/<topic>.htm", or the topic's file name alone);
/// empty when the address names no file inside the help folder (no topic, or ".." steps).
QString HelpTopicFile(const QString &Address);

enum class THelpResult { Shown, NotInstalled, TopicMissing, OpenFailed };

/// Opens a topic in the browser through the shell opener.
THelpResult ShowHelpTopic(const QString &Address);

/// The help call in the platform's form. HH_DISPLAY_TOPIC opens the topic of Address
/// (ShowHelpTopic) and answers 1 when it was opened; HH_INITIALIZE answers 1 when the help is
/// installed; HH_UNINITIALIZE and HH_CLOSE_ALL do nothing and answer 1; anything else and every
/// failure answer 0.
LONG_PTR HtmlHelp(HWND Caller, const QString &Address, UINT Command, UINT_PTR Data);

/// An entry point of the help, as the help offers it by name.
using THtmlHelpProc
    = LONG_PTR (*)(HWND Caller, const QString &Address, UINT Command, UINT_PTR Data);
/// How entry points are looked up by name.
using THtmlHelpResolver = THtmlHelpProc (*)(const char *Name);

/// The help's entry point of a name: "HtmlHelpA" and "HtmlHelpW" are HtmlHelp, any other name
/// gives null; while a resolver is set, its answer.
THtmlHelpProc HtmlHelpProcAddress(const char *Name);
/// Replaces the look-up (null: the help's own) and returns the previous one (null for the
/// help's own), so that a test can make an entry point missing.
THtmlHelpResolver SetHtmlHelpResolver(THtmlHelpResolver Resolver);
