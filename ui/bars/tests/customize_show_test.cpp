// CustomizeShow.DISABLED_Show keeps the main-window form with its Customize dialog on the screen
// for a look at it: the Toolbars page, then the Commands page with a command selected, then the
// Options page (--gtest_also_run_disabled_tests; BARS_FORM_SECONDS per page, default 3).
// CustomizeShow.DISABLED_ShowDesignPages does the same for a designed manager: the All commands
// page, the Groups page with a group of two commands, then the Commands page with its two
// "... modify" buttons.

#include "main_window_fixture.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/page_controls.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/model/bar_group.h"
#include "ui/bars/model/item_link.h"

#include <QEventLoop>
#include <QTimer>

namespace {

using CustomizeShow = TMainWindowForm;

TEST_F(CustomizeShow, DISABLED_Show)
{
    Build(420);
    Form->SetCaption(QStringLiteral("Main window"));
    const Integer effects = Manager->Categories()->Add(QStringLiteral("Effects"));
    for (Integer i = 0; i < EffectBar->ItemLinks()->Count(); ++i) {
        EffectBar->ItemLinks()->Links(i)->Item()->SetCategory(effects);
    }
    Manager->SaveInitialState();
    Manager->SetIsCustomizing(true);
    auto *form = dynamic_cast<TqxBarCustomizationForm *>(GetActiveCustomizationForm());
    ASSERT_NE(form, nullptr);
    form->SetBounds(460, 40, form->Width(), form->Height());
    TransportBar->SetVisible(false);
    form->lbBarsList->SetItemIndex(2);

    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("BARS_FORM_SECONDS", &ok);
    const int step = (ok ? seconds : 3) * 1000;
    QEventLoop loop;
    QTimer::singleShot(step, &loop, [form] {
        form->ShowCommandsPage();
        form->lbCategories->SetItemIndex(1);
        form->lbCategories->OnClick(form->lbCategories);
        form->lbItems->SetItemIndex(1);
        form->lbItems->OnClick(form->lbItems);
    });
    QTimer::singleShot(2 * step, &loop, [form] { form->SelectPage(2); });
    QTimer::singleShot(3 * step, &loop, &QEventLoop::quit);
    loop.exec();
    Manager->SetIsCustomizing(false);
}

TEST_F(CustomizeShow, DISABLED_ShowDesignPages)
{
    Build(420);
    Form->SetCaption(QStringLiteral("Main window"));
    auto *group = new TqxBarGroup(Form.get());
    group->SetName(QStringLiteral("qxBarGroupTransport"));
    for (Integer i = 0; i < 2; ++i) {
        group->Add(TransportBar->ItemLinks()->Links(i)->Item());
    }
    for (Integer i = 0; i < Form->ComponentCount(); ++i) {
        TComponent *component = Form->Components(i);
        if (dynamic_cast<TqxBarManager *>(component) != nullptr
            || dynamic_cast<TqxBarComponent *>(component) != nullptr) {
            component->SetDesigning(true, false);
        }
    }
    Manager->SetIsCustomizing(true);
    auto *form = dynamic_cast<TqxBarCustomizationForm *>(GetActiveCustomizationForm());
    ASSERT_NE(form, nullptr);
    form->SetBounds(460, 40, form->Width(), form->Height());
    form->PageControl->SetActivePage(form->tsCommands);

    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("BARS_FORM_SECONDS", &ok);
    const int step = (ok ? seconds : 3) * 1000;
    QEventLoop loop;
    QTimer::singleShot(step, &loop, [form] {
        form->PageControl->SetActivePage(form->tsGroups);
        form->lbGroups->SetSelected(0, true);
        form->lbGroups->OnClick(form->lbGroups);
    });
    QTimer::singleShot(2 * step, &loop, [form] { form->ShowCommandsPage(); });
    QTimer::singleShot(3 * step, &loop, &QEventLoop::quit);
    loop.exec();
    Manager->SetIsCustomizing(false);
    for (Integer i = 0; i < Form->ComponentCount(); ++i) {
        Form->Components(i)->SetDesigning(false, false);
    }
}

} // namespace
