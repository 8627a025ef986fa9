/*
 * Answers which toolbars may be reset or deleted, and runs the confirmed reset. A bar counts as
 * designed when the manager finds its present caption among the saved bars, so the answer follows
 * the caption and not the bar object. A null bar, or one without a manager, gives false
 * throughout.
 */
#include "ui/bars/model/customize_support.h"

#include "platform/fw/application.h"
#include "platform/fw/message_box.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"

Integer BarMessageBox(const QString &AText, UINT AFlags)
{
    const QString title = Application != nullptr ? Application->Title() : QString();
    return MessageBox(GetActiveWindow(), AText, title, AFlags);
}

bool IsPredefinedBar(const TqxBar *ABar)
{
    // Index 0 is a valid find; only a negative index means that no saved bar has this caption.
    return ABar != nullptr && ABar->BarManager() != nullptr
           && ABar->BarManager()->FindSavedBarIndex(ABar->Caption()) >= 0;
}

bool CanResetBar(const TqxBar *ABar)
{
    return ABar != nullptr && ABar->BarManager() != nullptr && ABar->BarManager()->CanResetBars()
           && ABar->AllowReset() && IsPredefinedBar(ABar);
}

bool ConfirmAndResetBar(TqxBar *ABar)
{
    if (ABar == nullptr || ABar->BarManager() == nullptr) {
        return false;
    }
    QString text = GetLocalizedResString(&qxSBAR_WANTTORESETTOOLBAR);
    if (BarMessageBox(text.replace(QStringLiteral("%s"), ABar->Caption()),
                      MB_OKCANCEL | MB_ICONEXCLAMATION)
        != IDOK) {
        return false;
    }
    TqxBarManager *manager = ABar->BarManager();
    // A toolbar the user made is not in the designed layout: nothing to go back to.
    if (manager->FindSavedBarIndex(ABar->Caption()) < 0) {
        return false;
    }
    manager->ResetBarFromInitialState(ABar, manager->UseFullReset());
    return true;
}

bool IsBarDeletable(const TqxBar *ABar)
{
    if (ABar == nullptr || ABar->BarManager() == nullptr) {
        return false;
    }
    // In design mode this is true for any bar with a manager. At run time a designed bar stays
    // even if it can be closed.
    return ABar->BarManager()->IsDesigning() || (!IsPredefinedBar(ABar) && ABar->CanCloseBar());
}
