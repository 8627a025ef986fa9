// The name dialog of a new toolbar or category, typed into with the keyboard: OK is off while the
// name is empty, so Enter cannot confirm an empty name.

#include "customize_fixture.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"

namespace {

using customize_testing::TDialogScript;

TEST_F(TMainWindowFixture, AnEmptyNameKeepsOkOffInTheAddDialogs)
{
    const struct
    {
        const char *Name;
        bool IsCategory;
        QString Proposed;
    } cases[] = {
        {"add category", true, QString()},
        {"add toolbar", false, QStringLiteral("Custom 1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<bool> ok; // as shown, once emptied, after a letter
        bool openAfterEnter = false;
        TDialogScript<TqxBarNameEd> script([&](TqxBarNameEd *ADialog) {
            HWND edit = ADialog->EName->Handle();
            ok.push_back(ADialog->BOK->Enabled());
            for (Integer i = 0; i < 20 && !ADialog->EName->Text().isEmpty(); ++i) {
                SimulateKeyPress(edit, VK_BACK);
            }
            ok.push_back(ADialog->BOK->Enabled());
            SimulateKeyPress(edit, VK_RETURN);
            openAfterEnter = ADialog->Visible() && ADialog->ModalResult() == mrNone;
            SimulateKeyPress(edit, 'T');
            ok.push_back(ADialog->BOK->Enabled());
            SimulateKeyPress(edit, VK_RETURN, TInputDelivery::Post);
            // Should OK still be off, Escape ends the dialog instead of leaving it waiting.
            SimulateKeyPress(edit, VK_ESCAPE, TInputDelivery::Post);
        });
        QString name = c.Proposed;
        EXPECT_TRUE(ShowNameDialog(name, c.IsCategory, 0, Manager, nullptr));
        EXPECT_EQ(ok, (std::vector<bool>{!c.Proposed.isEmpty(), false, true}));
        EXPECT_TRUE(openAfterEnter);
        EXPECT_EQ(name, QStringLiteral("t"));
    }
}

TEST_F(TMainWindowFixture, TheNameDialogIsOwnedByTheWindowThatWasActive)
{
    Form->Show();
    SetActiveWindow(Form->Handle());
    Application->ProcessMessages();
    ASSERT_EQ(GetActiveWindow(), Form->Handle());
    HWND owner = nullptr;
    TDialogScript<TqxBarNameEd> script([&](TqxBarNameEd *ADialog) {
        owner = GetWindow(ADialog->Handle(), GW_OWNER);
        SimulateKeyPress(ADialog->EName->Handle(), VK_ESCAPE, TInputDelivery::Post);
    });
    QString name = QStringLiteral("Custom 1");
    EXPECT_FALSE(ShowNameDialog(name, false, 0, Manager, nullptr));
    EXPECT_EQ(owner, Form->Handle());
    EXPECT_EQ(name, QStringLiteral("Custom 1"));
}

} // namespace
