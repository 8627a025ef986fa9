// MainWindowShow.DISABLED_Show keeps the main-window form on the screen for a look at it: first
// with the menus closed, then with the File menu open, then with the popup menu open
// (--gtest_also_run_disabled_tests; BARS_FORM_SECONDS per state, default 3).

#include "main_window_fixture.h"

#include <QEventLoop>
#include <QTimer>

namespace {

using MainWindowShow = TMainWindowForm;

TEST_F(MainWindowShow, DISABLED_Show)
{
    Build(360);
    Form->SetCaption(QStringLiteral("Main window"));
    Recent->AddItem(QStringLiteral("/home/user/music/first take.wav"));
    Recent->AddItem(QStringLiteral("/home/user/music/second take.wav"));
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("BARS_FORM_SECONDS", &ok);
    const int step = (ok ? seconds : 3) * 1000;
    QEventLoop loop;
    QTimer::singleShot(step, &loop, [this] { ClickLink(MainMenu->ItemLinks()->Links(0)); });
    QTimer::singleShot(2 * step, &loop, [this] {
        if (TCustomqxBarControl *active = GetActiveBarControl()) {
            active->HideAll();
        }
        const TRect client = Form->ClientRect();
        const TPoint at = Form->ClientToScreen(TPoint{client.Width() / 3, client.Height() / 2});
        Popup->PopupWithOwner(at.X, at.Y, nullptr, false, TRect{}, false, 0, 0);
    });
    QTimer::singleShot(3 * step, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace
