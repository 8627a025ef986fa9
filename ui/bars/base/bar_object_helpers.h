#pragma once

// The helpers keyboard navigation makes for the bars' on-screen objects (bar windows, item
// controls, caption buttons, a toolbar's mark), as the objects themselves reach them: an object
// that goes lets its helper go, and a toolbar asks whether the keys have its mark selected. The
// helpers make themselves known here with the first one made; before that nothing holds a helper
// and nothing is selected.

class TObject;

class IqxBarObjectHelpers
{
public:
    virtual ~IqxBarObjectHelpers() = default;
    virtual void ReleaseObjectHelper(TObject *AObject) = 0;
    virtual bool IsMarkNavigationSelected(TObject *AWindow) = 0;
};

void SetBarObjectHelpers(IqxBarObjectHelpers *AHelpers);

/// The object goes away: its helper (and a toolbar window's mark's) is told and let go.
void ReleaseBarObjectHelper(TObject *AObject);
/// Keyboard navigation has the mark of the toolbar window selected.
bool IsToolbarMarkNavigationSelected(TObject *AWindow);
