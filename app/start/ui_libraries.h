#pragma once

// The user-interface libraries' start and end for the program's run: the bar library and the
// navigation bar, started before any window is made and ended after the last is gone; with them
// the screen's hand cursors.

class TUiLibraries
{
public:
    TUiLibraries();
    ~TUiLibraries();
    TUiLibraries(const TUiLibraries &) = delete;
    TUiLibraries &operator=(const TUiLibraries &) = delete;
};
