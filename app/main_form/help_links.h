#pragma once

// The numbered tutorials of the help bar and the welcome window (1 to 6): pages of the
// installed help.

#include "platform/win/types.h"

class TMainForm;

void OpenTutorial(TMainForm &Form, Integer Number);
