// KeyTipShow.DISABLED_Show keeps the main-window form on the screen with the key tips of its
// main menu and toolbars shown in their windows, then narrowed to those starting with F
// (--gtest_also_run_disabled_tests; BARS_FORM_SECONDS per state, default 3).

#include "main_window_fixture.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/key_tip_windows.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/toolbars/toolbar_control.h"

#include <QEventLoop>
#include <QTimer>

namespace {

/// The form's bars under one container that offers the key-tip windows.
class TTipsOfForm : public TqxBarAccessibilityHelper
{
public:
    explicit TTipsOfForm(std::vector<TqxBarAccessibilityHelper *> ABars)
        : TqxBarAccessibilityHelper(nullptr)
        , FBars(std::move(ABars))
    {
        AddRef();
    }

    TqcAccessibilityHelper *GetChildHelper(Integer AIndex) override
    {
        return AIndex >= 0 && AIndex < Integer(FBars.size()) ? FBars[size_t(AIndex)] : nullptr;
    }
    Integer GetChildHelperCount() override { return Integer(FBars.size()); }
    Cardinal GetStateFlags(Integer) override { return 0; }
    TqxBarManager *GetOwnerBarManager() override { return nullptr; }
    bool SupportsKeyTips(IqxBarKeyTipWindowsManager *&AManager) override
    {
        AManager = &Windows;
        return true;
    }

    TqxBarKeyTipWindowsManager Windows;

private:
    std::vector<TqxBarAccessibilityHelper *> FBars;
};

using KeyTipShow = TMainWindowForm;

TEST_F(KeyTipShow, DISABLED_Show)
{
    Build(360);
    Form->SetCaption(QStringLiteral("Key tips"));
    std::vector<TqxBarAccessibilityHelper *> bars;
    for (TqxBar *bar : {MainMenu, LargeBar, EffectBar, TransportBar}) {
        bars.push_back(GetBarObjectHelper(bar->Control()));
    }
    auto *tips = new TTipsOfForm(bars);
    BarNavigationController()->ShowKeyTips(tips, QString());
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("BARS_FORM_SECONDS", &ok);
    const int step = (ok ? seconds : 3) * 1000;
    QEventLoop loop;
    QTimer::singleShot(
        step, &loop, [tips] { BarNavigationController()->ShowKeyTips(tips, QStringLiteral("F")); });
    QTimer::singleShot(2 * step, &loop, &QEventLoop::quit);
    loop.exec();
    BarNavigationController()->HideKeyTips();
    tips->Release();
}

} // namespace
