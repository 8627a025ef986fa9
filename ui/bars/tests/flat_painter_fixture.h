#pragma once

// The flat look drawn onto a test surface, with the brushes of a live bar window's manager.

#include "platform/win/gdi/drawing.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/tests/bar_fixture.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_view_info.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_controls.h"

namespace flat_painter_tests {

constexpr COLORREF Back = RGB(255, 0, 255);

class FlatPainter : public TBarFixture
{
protected:
    /// The brushes of the look come from the manager of a live bar window, which shows its
    /// bars in the same look.
    FlatPainter()
    {
        Manager->SetStyle(bmsFlat);
        Form->Show();
        TqxBar *bar = AddBar(QStringLiteral("Live"));
        bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Item")));
        bar->Show();
        LiveWindow = bar->Control();
        EXPECT_NE(LiveWindow, nullptr);
        LiveControl = bar->ItemLinks()->Links(0)->Control();
        EXPECT_NE(LiveControl, nullptr);
    }

    /// The live control's draw params, with the window record of Window(): the looks read
    /// the item's state from them.
    TqxBarItemControlDrawParams &Params()
    {
        TqxBarItemControlDrawParams &p = *LiveControl->DrawParams();
        p.Window = Window();
        Canvas.SetHandle(Surface.Dc());
        p.TargetCanvas = &Canvas;
        return p;
    }
    ~FlatPainter() override { Canvas.SetHandle(nullptr); }

    TqxToolbarFrameInfo Window() const
    {
        TqxToolbarFrameInfo s;
        s.BarWindow = LiveWindow;
        s.Manager = Manager;
        s.DockingStyle = qxDockTop;
        return s;
    }
    COLORREF FlatBar() const { return ColorToRGB(Manager->GetFlatToolbarsColor()); }
    COLORREF FlatBorder() const { return ColorToRGB(Manager->GetFlatToolbarsBorderColor()); }

    TCustomqxBarControl *LiveWindow = nullptr;
    TqxBarItemControl *LiveControl = nullptr;
    TqxBarFlatPainter Painter{nullptr};
    TTestSurface Surface{80, 40, Back};
    TCanvas Canvas;
};

} // namespace flat_painter_tests
