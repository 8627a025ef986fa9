#pragma once

// Internal to the editor engine's sources.

#include "audio_engine/editor/audio_editor_engine.h"

#include <algorithm>

// Progress of one long operation: OnBlockOperation with rising percentages, then exactly one
// OnEndOperation, also when the operation throws.
class TAudioEditorEngine::TLongOperation
{
public:
    explicit TLongOperation(TAudioEditorEngine &engine)
        : E(engine)
    {
        E.FBusy = true;
        Report(0.0);
    }
    ~TLongOperation()
    {
        E.FBusy = false;
        if (E.FEvents) {
            try {
                E.FEvents->OnEndOperation();
            } catch (...) { // a destructor must not throw; the operation's own error wins
            }
        }
    }
    TLongOperation(const TLongOperation &) = delete;
    TLongOperation &operator=(const TLongOperation &) = delete;
    void Report(double fraction)
    {
        const int p = std::clamp(int(fraction * 100.0), 0, 100);
        if (p == FLast)
            return;
        FLast = p;
        if (E.FEvents)
            E.FEvents->OnBlockOperation(Smallint(p));
    }

private:
    TAudioEditorEngine &E;
    int FLast = -1;
};
