// A designed form's manager once its form is read: the commands grouped by category, links that
// lost their command offered for deletion; and a command dragged onto the Customize dialog's
// categories list at design time, which moves it to the category dropped on.

#include "customize_fixture.h"
#include "platform/fw/exceptions.h"

namespace {

using namespace customize_testing;

class DesignLoadingTest : public CustomizeTest
{
protected:
    ~DesignLoadingTest() override { SetDesigning(false); }

    /// Commands made in this order with their categories stored as read from a form.
    void AddUnsorted()
    {
        for (auto [name, category] :
             {std::pair{"X", 1}, std::pair{"Y", 0}, std::pair{"Z", 1}, std::pair{"W", 0}}) {
            auto *button = new TqxBarButton(Form.get());
            button->SetName(QStringLiteral("Unsorted") + QLatin1String(name));
            button->SetCaption(QLatin1String(name));
            button->SetCategoryDirect(category);
        }
    }
    /// The captions of the commands made by AddUnsorted, in the manager's order.
    QString UnsortedOrder() const
    {
        QString order;
        for (Integer i = 0; i < Manager->GetItemCount(); ++i) {
            const QString caption = Manager->GetItem(i)->Caption();
            if (caption.size() == 1 && QStringLiteral("XYZW").contains(caption)) {
                order += caption;
            }
        }
        return order;
    }
    void Reload()
    {
        Manager->Loading();
        Manager->Loaded();
    }
};

TEST_F(DesignLoadingTest, ADesignedFormsCommandsAreGroupedByCategoryInTheirOrder)
{
    AddUnsorted();
    Reload();
    EXPECT_EQ(UnsortedOrder(), QStringLiteral("XYZW"));
    SetDesigning(true);
    Reload();
    EXPECT_EQ(UnsortedOrder(), QStringLiteral("YWXZ"));
    // Every command of a lower category comes first.
    for (Integer i = 0; i + 1 < Manager->GetItemCount(); ++i) {
        EXPECT_LE(Manager->GetItem(i)->Category(), Manager->GetItem(i + 1)->Category()) << i;
    }
}

TEST_F(DesignLoadingTest, LinksWithoutACommandAreOfferedForDeletionWhenADesignedFormIsRead)
{
    Manager->SetName(QStringLiteral("BarManager"));
    const Integer designed = EffectBar->ItemLinks()->Count();
    struct TCase
    {
        Integer Answer;
        Integer LinksLeft;
        bool Aborts;
    };
    for (const TCase &c : {TCase{IDYES, designed, false},
                           TCase{IDNO, designed + 2, false},
                           TCase{IDCANCEL, designed + 2, true}}) {
        while (EffectBar->ItemLinks()->Count() < designed + 2) {
            EffectBar->ItemLinks()->AddLink();
        }
        SetDesigning(true);
        const size_t asked = Boxes.Calls().size();
        Boxes.Answer(c.Answer);
        Manager->Loading();
        if (c.Aborts) {
            EXPECT_THROW(Manager->Loaded(), EAbort);
        } else {
            Manager->Loaded();
        }
        ASSERT_EQ(Boxes.Calls().size(), asked + 1) << c.Answer;
        EXPECT_EQ(Boxes.Last().Text,
                  QStringLiteral("MainForm.BarManager has broken bar item links. These links are "
                                 "not associated with any bar item, and may cause problems when "
                                 "creating a bar layout.\r\n\r\nDo you want to delete broken bar "
                                 "item links?"));
        EXPECT_EQ(Boxes.Last().Caption, QStringLiteral("Mertavo"));
        EXPECT_EQ(Boxes.Last().Flags, UINT(MB_YESNOCANCEL | MB_ICONWARNING));
        EXPECT_EQ(EffectBar->ItemLinks()->Count(), c.LinksLeft) << c.Answer;
        SetDesigning(false);
    }
    // At run time nothing is asked.
    const size_t asked = Boxes.Calls().size();
    Reload();
    EXPECT_EQ(Boxes.Calls().size(), asked);
}

TEST_F(DesignLoadingTest, ACommandDroppedOnTheCategoriesListAtDesignTimeTakesThatCategory)
{
    TqxBarItem *echo = EffectBar->ItemLinks()->Links(1)->Item();
    for (bool designing : {false, true}) {
        TqxBarCustomizationForm *form = OpenOnCommandsPage(designing);
        ASSERT_NE(form, nullptr);
        TCustomListBox *list = form->lbCategories;
        const TPoint overDefault = list->ClientToScreen(Centre(list->ItemRect(0)));

        TqxBarDragInfo drag(Manager);
        drag.StartDrag(echo, nullptr);
        EXPECT_EQ(GetCapture(), form->Handle()) << designing;
        drag.MouseMove(overDefault);
        if (designing) {
            EXPECT_EQ(drag.State(), bdsCategory);
            EXPECT_EQ(list->ItemIndex(), 0);
            // Off the list the list shows the command's own category again.
            drag.MouseMove(EffectBar->Control()->ClientToScreen(TPoint{-30, -30}));
            EXPECT_EQ(list->ItemIndex(), 1);
            drag.MouseMove(overDefault);
        } else {
            EXPECT_NE(drag.State(), bdsCategory);
        }
        drag.Drop();
        drag.EndDrag();
        EXPECT_EQ(echo->Category(), designing ? 0 : 1) << designing;
        Manager->SetIsCustomizing(false);
    }
}

} // namespace
