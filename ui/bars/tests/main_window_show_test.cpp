// MainWindowShow.DISABLED_* keep the main-window form on the screen for a look at it
// (--gtest_also_run_disabled_tests; BARS_FORM_SECONDS per state, default 3). Show walks through
// the states: the menus closed, the File menu open, the popup menu open. The others hold one state
// reached through synthetic input, as a user reaches it: a menu opened by the mouse with an entry
// under the pointer, a menu opened by the keyboard, the popup menu.

#include "main_window_fixture.h"
#include "platform/win/virtual_keys.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/toolbars/toolbar_drag.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace {

class MainWindowShow : public TMainWindowForm
{
protected:
    void BuildForLook()
    {
        Build(360);
        Form->SetCaption(QStringLiteral("Main window"));
        Recent->AddItem(QStringLiteral("/home/user/music/first take.wav"));
        Recent->AddItem(QStringLiteral("/home/user/music/second take.wav"));
    }
    static int StepMilliseconds()
    {
        bool ok = false;
        const int seconds = qEnvironmentVariableIntValue("BARS_FORM_SECONDS", &ok);
        return (ok ? seconds : 3) * 1000;
    }
    /// Runs the steps one after the other, a step's time apart, then the time of one more.
    static void RunSteps(const std::vector<std::function<void()>> &ASteps)
    {
        const int step = StepMilliseconds();
        QEventLoop loop;
        int at = 0;
        for (const std::function<void()> &action : ASteps) {
            at += step;
            QTimer::singleShot(at, &loop, action);
        }
        QTimer::singleShot(at + step, &loop, &QEventLoop::quit);
        loop.exec();
    }
    void ShowPopupInTheMiddle()
    {
        const TRect client = Form->ClientRect();
        const TPoint at = Form->ClientToScreen(TPoint{client.Width() / 3, client.Height() / 2});
        Popup->PopupWithOwner(at.X, at.Y, nullptr, false, TRect{}, false, 0, 0);
    }
};

TEST_F(MainWindowShow, DISABLED_Show)
{
    BuildForLook();
    RunSteps({[this] { ClickLink(MainMenu->ItemLinks()->Links(0)); },
              [this] {
                  if (TCustomqxBarControl *active = GetActiveBarControl()) {
                      active->HideAll();
                  }
                  ShowPopupInTheMiddle();
              }});
}

TEST_F(MainWindowShow, DISABLED_MenuByMouse)
{
    BuildForLook();
    RunSteps({[this] {
        ClickLink(MainMenu->ItemLinks()->Links(0));
        TCustomqxBarControl *menu = MenuOf(File);
        if (menu == nullptr) {
            return;
        }
        // The pointer rests on the first recent file.
        TqxBarItemLinks *links = File->ItemLinks();
        if (TqxBarItemLink *entry = links->Count() > 4 ? links->Links(4) : nullptr) {
            SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(entry->ItemRect()));
        }
    }});
}

TEST_F(MainWindowShow, DISABLED_MenuByKeyboard)
{
    BuildForLook();
    RunSteps({[this] {
        HWND form = Form->Handle();
        SimulateKey(form, VK_MENU, true);
        SimulateKeyPress(form, 'F');
        SimulateKey(form, VK_MENU, false);
        SimulateKeyPress(form, VK_DOWN);
    }});
}

TEST_F(MainWindowShow, DISABLED_PopupMenu)
{
    BuildForLook();
    RunSteps({[this] { ShowPopupInTheMiddle(); }});
}

TEST_F(MainWindowShow, DISABLED_QuickBar)
{
    BuildForLook();
    // Each effect button carries a glyph, so that its check entry shows it too.
    const TColor colors[] = {clRed, clGreen, clBlue};
    for (Integer i = 0; i < EffectBar->ItemLinks()->Count() && i < 3; ++i) {
        TOwnedPtr<TBitmap> glyph(new TBitmap);
        glyph->SetSize(16, 16);
        glyph->Canvas()->Brush()->SetColor(clWhite);
        glyph->Canvas()->FillRect(TRect{0, 0, 16, 16});
        glyph->Canvas()->Brush()->SetColor(colors[i]);
        glyph->Canvas()->FillRect(TRect{2, 2, 14, 14});
        EffectBar->ItemLinks()->Links(i)->Item()->SetGlyph(glyph.get());
    }
    RunSteps({[this] {
                  TqxBarControl *toolbar = EffectBar->Control();
                  const TPoint mark = Centre(toolbar->GetMarkRect());
                  SimulateMouse(toolbar->Handle(), WM_MOUSEMOVE, mark);
                  SimulateMouse(toolbar->Handle(), WM_LBUTTONDOWN, mark);
                  SimulateMouse(toolbar->Handle(), WM_LBUTTONUP, mark);
              },
              [this] {
                  // The add-or-remove menu with its check entries.
                  TCustomqxBarControl *quick = EffectBar->Control()->QuickPopup();
                  if (quick == nullptr || quick->ItemLinks()->Count() == 0) {
                      return;
                  }
                  const TPoint entry = Centre(quick->ItemLinks()->Links(0)->ItemRect());
                  SimulateMouse(quick->Handle(), WM_LBUTTONDOWN, entry);
                  SimulateMouse(quick->Handle(), WM_LBUTTONUP, entry);
              }});
}

TEST_F(MainWindowShow, DISABLED_FloatingQuickBar)
{
    BuildForLook();
    EffectBar->SetFloatLeft(120);
    EffectBar->SetFloatTop(200);
    EffectBar->SetDockingStyle(dsNone);
    RunSteps({[this] {
        TqxBarControl *toolbar = EffectBar->Control();
        const TPoint mark = Centre(toolbar->GetMarkRect());
        SimulateMouse(toolbar->Handle(), WM_LBUTTONDOWN, mark);
        SimulateMouse(toolbar->Handle(), WM_LBUTTONUP, mark);
    }});
}

TEST_F(MainWindowShow, DISABLED_FloatingToolbarWithCaptionButtons)
{
    BuildForLook();
    RunSteps({[this] {
        // Two buttons of the caption: a pin (enabled) and a gear (disabled).
        for (const bool enabled : {true, false}) {
            TqxBarCaptionButton *button = TransportBar->CaptionButtons()->Add();
            TOwnedPtr<TBitmap> glyph(new TBitmap);
            glyph->SetSize(9, 9);
            glyph->Canvas()->Brush()->SetColor(clFuchsia);
            glyph->Canvas()->FillRect(TRect{0, 0, 9, 9});
            glyph->Canvas()->Brush()->SetColor(enabled ? clNavy : clMaroon);
            glyph->Canvas()->FillRect(enabled ? TRect{3, 0, 6, 9} : TRect{0, 3, 9, 6});
            glyph->Canvas()->FillRect(enabled ? TRect{0, 3, 9, 6} : TRect{3, 0, 6, 9});
            button->SetGlyph(glyph.get());
            button->SetEnabled(enabled);
        }
        ToggleBarDocking(TransportBar);
        if (TqxBarControl *window = TransportBar->Control()) {
            const TPoint at = Form->ClientToScreen(TPoint{60, 150});
            window->SetBounds(at.X, at.Y, window->Width() + 40, window->Height());
            // The pointer rests on the first caption button.
            const TRect m = window->GetNonClientMargins();
            const TRect r = TransportBar->CaptionButtons()->Buttons(0)->Bounds();
            SimulateMouse(window->Handle(),
                          WM_MOUSEMOVE,
                          TPoint{(r.Left + r.Right) / 2 - m.Left, (r.Top + r.Bottom) / 2 - m.Top});
        }
    }});
}

} // namespace
