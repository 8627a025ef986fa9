#pragma once

// The user-interface libraries' start and end for the program's run: the common control layer's
// units in their order (drawing, painters and the root look and feel, the GDI+ binding and its
// PNG picture, the custom-control and popup units), then the bar library and the navigation bar
// over them, and the screen's hand cursors; started before any window is made and ended in
// reverse after the last is gone.

class TUiLibraries
{
public:
    TUiLibraries();
    ~TUiLibraries();
    TUiLibraries(const TUiLibraries &) = delete;
    TUiLibraries &operator=(const TUiLibraries &) = delete;
};
