// The shared canvases: one measuring text on the screen, one switched onto foreign device
// contexts or canvases in nested paint levels.

#include "ui/common/graphics/shared_canvases.h"

#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/graphics/canvas.h"

#include <memory>

// --- shared canvases ---

namespace {

/// A framework canvas on the screen's device context.
class TScreenCanvas : public TCanvas
{
public:
    ~TScreenCanvas() override { FreeHandle(); }
    void FreeHandle()
    {
        // The canvas lets go of the context before it is released, so it never holds a released
        // handle. A second call finds FDC null and does nothing.
        if (FDC != nullptr) {
            HDC dc = FDC;
            FDC = nullptr;
            SetHandle(nullptr);
            ReleaseDC(nullptr, dc);
        }
    }

protected:
    void CreateHandle() override
    {
        // Returns a context still held before getting another, so at most one is held.
        FreeHandle();
        FDC = GetDC(nullptr);
        SetHandle(FDC);
    }

private:
    HDC FDC = nullptr;
};

struct TSharedCanvases
{
    std::unique_ptr<TqcScreenCanvas> Screen;
    std::unique_ptr<TqcPaintCanvas> Paint;
    bool Finalized = false;
    // Runs before the members are destroyed, so a request made while they go gets null.
    ~TSharedCanvases() { Finalized = true; }
};

TSharedCanvases &Shared()
{
    static TSharedCanvases shared;
    return shared;
}

} // namespace

TqcScreenCanvas::TqcScreenCanvas()
    : TqcCanvas(nullptr)
    , FScreenCanvas(std::make_unique<TScreenCanvas>())
{
    SetCanvas(FScreenCanvas.get());
}

TqcScreenCanvas::~TqcScreenCanvas()
{
    // The owned canvas is destroyed before the base class part, which must not keep a pointer to
    // it.
    SetCanvas(nullptr);
}

void TqcScreenCanvas::ReleaseHandle()
{
    static_cast<TScreenCanvas *>(FScreenCanvas.get())->FreeHandle();
}

TqcPaintCanvas::TqcPaintCanvas()
    : TqcCanvas(nullptr)
    , FOwnCanvas(std::make_unique<TCanvas>())
{
    SetCanvas(FOwnCanvas.get());
}

TqcPaintCanvas::~TqcPaintCanvas()
{
    // Closes levels left open, so that their device contexts get their saved state back.
    while (!FLevels.empty()) {
        EndPaintLevel();
    }
    FOwnCanvas->SetHandle(nullptr);
    SetCanvas(nullptr);
}

void TqcPaintCanvas::BeginPaintDC(HDC DC)
{
    TLevel level;
    level.DC = DC;
    // State is pushed only when a handle is present; EndPaintLevel makes the matching test after
    // putting that handle back.
    if (Canvas()->HandleAllocated()) {
        PushState();
        level.PrevHandle = Canvas()->Handle();
    }
    // Saved before the canvas touches the context, so that RestoreDC can undo whatever the level
    // selects into it.
    level.SavedDC = SaveDC(DC);
    TakeObjectsFromDC(DC);
    Canvas()->SetHandle(DC);
    FLevels.push_back(level);
}

void TqcPaintCanvas::BeginPaintCanvas(TCanvas *ACanvas)
{
    TLevel level;
    level.IsCanvasLevel = true;
    level.PrevCanvas = Canvas();
    SetCanvas(ACanvas);
    PushClipRegion();
    PushState();
    FLevels.push_back(level);
}

// Ends the innermost level, undoing its steps in reverse order; without an open level it does
// nothing.
void TqcPaintCanvas::EndPaintLevel()
{
    if (FLevels.empty()) {
        return;
    }
    const TLevel level = FLevels.back();
    FLevels.pop_back();
    if (level.IsCanvasLevel) {
        PopState();
        PopClipRegion();
        SetCanvas(level.PrevCanvas);
        return;
    }
    // The canvas leaves the context before RestoreDC resets it, and the state is popped only once
    // the previous handle is back.
    Canvas()->SetHandle(level.PrevHandle);
    RestoreDC(level.DC, level.SavedDC);
    if (Canvas()->HandleAllocated()) {
        PopState();
    }
}

// Makes the canvas on first use. After the end it returns null, which callers must check.
TqcScreenCanvas *GetScreenCanvas()
{
    TSharedCanvases &shared = Shared();
    if (shared.Finalized) {
        return nullptr;
    }
    if (!shared.Screen) {
        shared.Screen = std::make_unique<TqcScreenCanvas>();
    }
    return shared.Screen.get();
}

TqcPaintCanvas *GetPaintCanvas()
{
    TSharedCanvases &shared = Shared();
    if (shared.Finalized) {
        return nullptr;
    }
    if (!shared.Paint) {
        shared.Paint = std::make_unique<TqcPaintCanvas>();
    }
    return shared.Paint.get();
}

void InitializeSharedCanvases()
{
    Shared().Finalized = false;
}

void FinalizeSharedCanvases()
{
    TSharedCanvases &shared = Shared();
    // Set first, so that nothing can create a canvas again while these two are destroyed.
    shared.Finalized = true;
    shared.Paint.reset();
    shared.Screen.reset();
}
