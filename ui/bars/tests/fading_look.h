#pragma once

// Looks that fade, for the tests of what fades on bars: looks with the painter's fading
// interface, whose element backgrounds are red when normal and blue when hot; a manager that
// takes a painter class the test chooses; and a form with such a manager and one toolbar.

#include "platform/fw/forms/forms.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/toolbars/toolbar_fading.h"
#include "ui/common/fading/fader.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

/// Element backgrounds in red when normal and blue when hot, made opaque.
class TRedBlueFadeSupport : public IqxBarPainterFadeSupport
{
public:
    bool FadeImagesOpaque() const override { return true; }
    void DrawMarkFadeBackground(TCustomqxBarControl *,
                                HDC DC,
                                Integer AState,
                                const TRect &ARect) override
    {
        HBRUSH brush = CreateSolidBrush(AState == 1 ? RGB(0, 0, 255) : RGB(255, 0, 0));
        FillRect(DC, &ARect, brush);
        DeleteObject(brush);
    }
};

/// The Enhanced look, which shows the toolbar mark, with fading.
class TFadingPainter
    : public TqxBarEnhancedPainter
    , public TRedBlueFadeSupport
{
    FW_CLASS(TFadingPainter, TqxBarEnhancedPainter)

public:
    using TqxBarEnhancedPainter::TqxBarEnhancedPainter;
    /// The child-window buttons: green when hot (state 2), red otherwise; each call recorded.
    void DrawMDIButton(TCustomqxBarControl *,
                       HDC DC,
                       Integer AButton,
                       Integer AState,
                       const TRect &ARect) const override
    {
        MDIButtonsDrawn.push_back({AButton, AState});
        HBRUSH brush = CreateSolidBrush(AState == 2 ? RGB(0, 255, 0) : RGB(255, 0, 0));
        FillRect(DC, &ARect, brush);
        DeleteObject(brush);
    }
    mutable std::vector<std::pair<Integer, Integer>> MDIButtonsDrawn;
};

/// The plain look with fading: it fills no button face, so the background shows around it.
class TPlainFadingPainter
    : public TqxBarPainter
    , public TRedBlueFadeSupport
{
    FW_CLASS(TPlainFadingPainter, TqxBarPainter)

public:
    using TqxBarPainter::TqxBarPainter;
};

/// Draws with Look when one is set, else with the painter of its style.
class TLookManager : public TqxBarManager
{
    FW_CLASS(TLookManager, TqxBarManager)

public:
    using TqxBarManager::TqxBarManager;
    TqxBarPainterClass GetPainterClass() const override
    {
        return Look ? Look : TqxBarManager::GetPainterClass();
    }
    void UseLook(TqxBarPainterClass ALook)
    {
        Look = ALook;
        StyleChanged();
    }

    TqxBarPainterClass Look;
};

/// A shown form whose manager draws with a chosen look, with one visible toolbar docked at the
/// top (its items come from the test); fades always run.
class TFadingBarFixture : public ::testing::Test
{
protected:
    TFadingBarFixture()
    {
        InitializeBarUnit();
        Form.reset(new TForm(nullptr));
        Form->SetBounds(20, 20, 400, 300);
        Manager = new TLookManager(Form.get());
        Form->Show();
        Bar = Manager->Bars()->Add();
        Bar->SetCaption(QStringLiteral("Tools"));
        Bar->SetDockingStyle(dsTop);
        Bar->SetVisible(true);
        GetFader()->SetMode(fmAlways);
    }
    ~TFadingBarFixture() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizeFader();
        FinalizeBarUnit();
    }

    TOwnedPtr<TForm> Form;
    TLookManager *Manager = nullptr;
    TqxBar *Bar = nullptr;
};
