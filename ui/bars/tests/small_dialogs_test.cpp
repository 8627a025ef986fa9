// The small editor dialogs of design-time editing, shown modally over the main window and
// answered with the keyboard: the add-new-item dialog.

#include "main_window_fixture.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "ui/bars/core/item_registry.h"
#include "ui/bars/customize/item_add_dialog.h"

#include <functional>

namespace {

/// Runs AScript on the dialog of class T when it becomes the active form.
template<class T>
class TDialogScript
{
public:
    explicit TDialogScript(std::function<void(T *)> AScript)
        : FScript(std::move(AScript))
    {
        Screen->OnActiveFormChange = TNotifyEvent([this](TObject *) {
            if (auto *dialog = dynamic_cast<T *>(Screen->ActiveForm()); dialog && FScript) {
                auto script = std::move(FScript);
                FScript = nullptr;
                script(dialog);
            }
        });
    }
    ~TDialogScript() { Screen->OnActiveFormChange = TNotifyEvent(); }
    TDialogScript(const TDialogScript &) = delete;
    TDialogScript &operator=(const TDialogScript &) = delete;

private:
    std::function<void(T *)> FScript;
};

class SmallDialogsTest : public TMainWindowFixture
{
protected:
    SmallDialogsTest()
    {
        Manager->Categories()->Add(QStringLiteral("File"));
        Manager->Categories()->Add(QStringLiteral("Effects"));
    }
};

TEST_F(SmallDialogsTest, TheAddItemDialogMakesANamedItemOfTheChosenClassInTheChosenCategory)
{
    QStringList classes;
    QStringList categories;
    QString proposed;
    TDialogScript<TqxBarItemAddEditor> script([&](TqxBarItemAddEditor *ADialog) {
        classes = ADialog->ComboBox1->Items()->ToStringList();
        categories = ADialog->ComboBox2->Items()->ToStringList();
        proposed = ADialog->Edit1->Text();
        ADialog->Edit2->SetText(QStringLiteral("Normalize"));
        SimulateKeyPress(ADialog->Handle(), VK_RETURN, TInputDelivery::Post);
    });
    const Integer items = Manager->GetItemCount();
    TqxBarItem *item = ShowAddItemDialog(Manager, 1);
    ASSERT_NE(item, nullptr);
    // The classes users may add, the manager's categories, a name of the first class.
    ASSERT_FALSE(classes.isEmpty());
    EXPECT_EQ(classes.first(), BarItemList()->GetVisibleItemClass(0)->ClassName());
    EXPECT_EQ(classes.size(), BarItemList()->GetVisibleItemCount());
    EXPECT_FALSE(classes.contains(QStringLiteral("TqxBarLabel")));
    EXPECT_EQ(categories, Manager->Categories()->ToStringList());
    EXPECT_EQ(categories.size(), 3);
    EXPECT_EQ(proposed, classes.first().mid(1) + QStringLiteral("1"));
    EXPECT_EQ(item->ClassName(), classes.first());
    EXPECT_EQ(item->Name(), proposed);
    EXPECT_EQ(item->Category(), 1);
    EXPECT_EQ(item->Caption(), QStringLiteral("Normalize"));
    EXPECT_EQ(Manager->GetItemCount(), items + 1);
    EXPECT_EQ(item->Owner(), Form.get());
}

TEST_F(SmallDialogsTest, ANameTheFormHasKeepsTheAddItemDialogOpenAndCancelMakesNothing)
{
    QString afterRefusal;
    bool open = false;
    TDialogScript<TqxBarItemAddEditor> script([&](TqxBarItemAddEditor *ADialog) {
        // "Echo" names a command already: OK is refused and a new name proposed.
        ADialog->Edit1->SetText(QStringLiteral("Echo"));
        ADialog->BCancel->OnClick = TNotifyEvent([&, ADialog](TObject *) {
            afterRefusal = ADialog->Edit1->Text();
            open = ADialog->Visible();
        });
        SimulateKeyPress(ADialog->Handle(), VK_RETURN, TInputDelivery::Post);
        SimulateKeyPress(ADialog->Handle(), VK_ESCAPE, TInputDelivery::Post);
    });
    const Integer items = Manager->GetItemCount();
    const Integer components = Form->ComponentCount();
    // An index that is no category proposes the first.
    EXPECT_EQ(ShowAddItemDialog(Manager, 7), nullptr);
    EXPECT_TRUE(open);
    EXPECT_EQ(afterRefusal,
              BarItemList()->GetVisibleItemClass(0)->ClassName().mid(1) + QStringLiteral("1"));
    EXPECT_EQ(Manager->GetItemCount(), items);
    EXPECT_EQ(Form->ComponentCount(), components);
}

} // namespace
