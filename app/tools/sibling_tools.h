#pragma once

// The programs the main window starts: the five sibling tools of the larger edition (beside the
// executable, started with one argument; main_form/sibling_tool_commands.h lists them). The
// desktop's sound mixer is program/shared/sound_mixer.h.

#include <QString>

/// The one argument each tool is started with.
QString SiblingToolArgument();

/// Whether a title is one of the two editions that have web pages ("Quillon", "Quillon Pro").
bool IsWebEdition(const QString &Title);
bool IsProEdition(const QString &Title);
