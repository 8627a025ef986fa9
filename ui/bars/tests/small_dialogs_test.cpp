// The small editor dialogs of design-time editing, shown modally over the main window and
// answered with the keyboard: the add-new-item dialog and the add-group-items dialog.

#include "customize_fixture.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "ui/bars/customize/group_items_dialog.h"
#include "ui/bars/customize/item_add_dialog.h"
#include "ui/bars/model/bar_group.h"
#include "ui/bars/model/item_registry.h"

#include <QImage>
#include <QWidget>

#include <functional>

namespace {

using customize_testing::TDialogScript;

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

TEST_F(SmallDialogsTest, TheAddGroupItemsDialogListsGroupsAndItemsAndHandsBackTheChosenRows)
{
    auto *transport = new TqxBarGroup(Form.get());
    transport->SetName(QStringLiteral("TransportGroup"));
    auto *effects = new TqxBarGroup(Form.get());
    effects->SetName(QStringLiteral("EffectGroup"));
    const Integer effectsCategory = Manager->Categories()->IndexOf(QStringLiteral("Effects"));
    TqxBarItem *echo = EffectBar->ItemLinks()->Links(1)->Item();
    TqxBarItem *fade = EffectBar->ItemLinks()->Links(2)->Item();
    for (TqxBarItem *item : {EffectBar->ItemLinks()->Links(0)->Item(), echo, fade}) {
        item->SetCategory(effectsCategory);
    }
    effects->Add(echo);

    QStringList rows;
    QImage picture;
    Integer rowHeight = 0;
    TRect echoRow;
    TRect fadeRow;
    TRect lastRow;
    Integer listHeight = 0;
    TDialogScript<TfrmAddGroupItems> script([&](TfrmAddGroupItems *ADialog) {
        TListBox *list = ADialog->lbGroupItems;
        rows = list->Items()->ToStringList();
        rowHeight = list->ItemHeight();
        const Integer echoIndex = rows.indexOf(QStringLiteral("Echo"));
        const Integer fadeIndex = rows.indexOf(QStringLiteral("Fade"));
        echoRow = list->ItemRect(echoIndex);
        fadeRow = list->ItemRect(fadeIndex);
        lastRow = list->ItemRect(list->Count() - 1);
        listHeight = list->ClientHeight();
        picture = list->Widget()->grab().toImage();
        // The transport group, Fade and Echo (a member already) are chosen, then OK.
        list->SetSelected(rows.indexOf(QStringLiteral("TransportGroup")), true);
        list->SetSelected(fadeIndex, true);
        list->SetSelected(echoIndex, true);
        SimulateKeyPress(ADialog->Handle(), VK_RETURN, TInputDelivery::Post);
    });
    std::vector<TqxBarComponent *> chosen;
    ASSERT_TRUE(ShowAddGroupItemsDialog(effects, chosen));
    // Headers start with "~": the other groups first, then each category with visible items.
    ASSERT_GE(rows.size(), 6);
    EXPECT_EQ(rows.mid(0, 2),
              (QStringList{QStringLiteral("~< Groups >"), QStringLiteral("TransportGroup")}));
    const Integer header = rows.indexOf(QStringLiteral("~Effects"));
    ASSERT_GE(header, 0);
    EXPECT_EQ(
        rows.mid(header + 1, 3),
        (QStringList{QStringLiteral("Amplify"), QStringLiteral("Echo"), QStringLiteral("Fade")}));
    EXPECT_FALSE(rows.contains(QStringLiteral("EffectGroup")));
    EXPECT_GT(rowHeight, 2);
    // In row order, whatever order they were picked in.
    EXPECT_EQ(chosen, (std::vector<TqxBarComponent *>{transport, echo, fade}));

    // A member is drawn on the window colour; a row that is not, on the list's own brush. Both
    // show the item's name in their right half.
    ASSERT_FALSE(picture.isNull());
    const QRgb window = picture.pixel(echoRow.Left + 1, echoRow.Top + 1);
    EXPECT_EQ(QColor(window), QColor(Qt::white));
    // The member's caption is drawn light on white; another row's caption dark.
    auto captionPixels = [&](const TRect &ARow, bool ADark) {
        Integer count = 0;
        for (Integer x = ARow.Left; x < (ARow.Left + ARow.Right) / 2 - 1; ++x) {
            for (Integer y = ARow.Top; y < ARow.Bottom; ++y) {
                const Integer gray = qGray(picture.pixel(x, y));
                count += ADark ? gray < 100 : (gray >= 100 && gray < 250);
            }
        }
        return count;
    };
    EXPECT_GT(captionPixels(echoRow, false), 0);
    EXPECT_EQ(captionPixels(echoRow, true), 0);
    EXPECT_GT(captionPixels(fadeRow, true), 0);
    const Integer divider = (fadeRow.Left + fadeRow.Right) / 2;
    EXPECT_EQ(QColor(picture.pixel(divider, fadeRow.Top + 1)), QColor(Qt::black));
    // Below the last row the list shows the button face down to its bottom.
    ASSERT_LT(lastRow.Bottom + 2, listHeight);
    const TColor face = ColorToRGB(clBtnFace);
    const QColor faceColor(face & 0xFF, (face >> 8) & 0xFF, (face >> 16) & 0xFF);
    for (Integer y : {lastRow.Bottom + 1, listHeight - 2}) {
        EXPECT_EQ(QColor(picture.pixel(lastRow.Left + 5, y)), faceColor) << y;
    }
}

} // namespace
