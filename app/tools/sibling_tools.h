#pragma once

// The programs the main window starts: the five sibling tools of the larger edition (beside the
// executable, started with one argument) and the desktop's sound mixer.

#include <QString>

#include <span>

struct TSiblingTool
{
    /// The command that starts it.
    const char16_t *Command;
    /// The executable's name beside the program's.
    const char16_t *ExeName;
};

/// File merger, WMA information, audio CD burner, audio CD ripper, disc eraser.
std::span<const TSiblingTool> SiblingTools();

/// The one argument each tool is started with.
QString SiblingToolArgument();

/// Whether a title is one of the two editions that have web pages ("Quillon", "Quillon Pro").
bool IsWebEdition(const QString &Title);
bool IsProEdition(const QString &Title);

/// The sound mixer's command line: the variable QUILLON_MIXER when it is set, else the first
/// desktop mixer found on the path; empty when there is none.
QString MixerCommandLine();
