#pragma once

// The numbered tutorials of the help bar and the welcome window (1 to 6): the edition's pages
// under its home page, or for other titles topics of the installed help.

#include "platform/win/types.h"

class TMainForm;

void OpenTutorial(TMainForm &Form, Integer Number);
