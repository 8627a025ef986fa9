#pragma once

// The numbered tutorials of the help bar (1 to 6): a web page under the home page for the two
// editions, a help topic for other titles.

#include "platform/win/types.h"

class TMainForm;

void OpenTutorial(TMainForm &Form, Integer Number);
