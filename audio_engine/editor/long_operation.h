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
        : FEngine(engine)
    {
        FEngine.FBusy = true;
        Report(0.0);
    }
    ~TLongOperation()
    {
        FEngine.FBusy = false;
        if (FEngine.FEvents) {
            try {
                FEngine.FEvents->OnEndOperation();
            } catch (...) { // a destructor must not throw; the operation's own error wins
            }
        }
    }
    TLongOperation(const TLongOperation &) = delete;
    TLongOperation &operator=(const TLongOperation &) = delete;
    void Report(double fraction)
    {
        const int percent = std::clamp(int(fraction * 100.0), 0, 100);
        if (percent == FLast) {
            return;
        }
        FLast = percent;
        if (FEngine.FEvents) {
            FEngine.FEvents->OnBlockOperation(Smallint(percent));
        }
    }

private:
    TAudioEditorEngine &FEngine;
    int FLast = -1;
};
