#pragma once

// What a container's border and background look like once its style is resolved, and the
// drawing of them: classic borders by their style, or the visual style's frame (native style).

#include "ui/common/graphics/themes.h"
#include "ui/common/styles/container_styles.h"

#include <memory>

class TqcRegion;

/// Draws a container's border and background from resolved values.
class TqcContainerViewInfo : public TObject
{
    FW_CLASS(TqcContainerViewInfo, TObject)

public:
    TqcContainerViewInfo() = default;

    TColor BackgroundColor = clWindow;
    TColor BorderColor = clWindowFrame;
    TRect BorderRect;
    TqcContainerBorderStyle BorderStyle = cbsNone;
    Integer BorderWidth = 0;
    TRect Bounds;
    TRect ClientRect;
    TqcContainerState ContainerState{cnsNormal};
    Integer Edges = 15;
    /// The state the visual style draws the frame in (native style).
    Integer NativeState = 0;
    bool NativeStyle = false;
    TqcLookAndFeelPainterClass Painter = nullptr;
    bool Shadow = false;
    /// The visual style's object whose frame a native border is (native style).
    TqxThemedObjectType ThemedObjectType = totButton;

    virtual void DrawBorder(TqcCanvas *ACanvas, TRect R);
    virtual TqcContainerBorderStyle GetContainerBorderStyle() const { return BorderStyle; }
    virtual void SetBackgroundColor(TColor Value) { BackgroundColor = Value; }
    virtual void Assign(TqcContainerViewInfo *Source);
    /// The part of the container to repaint when its state changes: nothing here.
    virtual std::unique_ptr<TqcRegion> GetUpdateRegion() const;
    void Offset(Integer DX, Integer DY);
    void Paint(TqcCanvas *ACanvas) { InternalPaint(ACanvas); }

protected:
    virtual void InternalPaint(TqcCanvas *ACanvas);

private:
    void PaintNative(TqcCanvas *ACanvas);
};
