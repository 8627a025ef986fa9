// Hiding and showing a category's items when program code that hears of an item's change
// raises: the manager must not stay locked against updates, and the bars the change emptied
// are still hidden.

#include "bar_fixture.h"
#include "platform/fw/base_exception.h"
#include "platform/fw/string_list.h"
#include "ui/bars/model/item_links.h"

namespace {

class CategoryVisibilityTest : public TBarFixture
{};

TEST_F(CategoryVisibilityTest, ARaisingItemListenerLeavesTheCategoryChangeFinished)
{
    TStringList names;
    names.Add(QStringLiteral("File"));
    names.Add(QStringLiteral("Edit"));
    Manager->SetCategories(&names);
    Manager->SetAutoHideEmptyBars(true);
    TqxBarItem *copy = AddItem(QStringLiteral("Copy"), 1);
    TqxBarItem *open = AddItem(QStringLiteral("Open"), 0);
    TqxBar *editBar = AddBar(QStringLiteral("EditBar"));
    editBar->ItemLinks()->AddItem(copy);
    TqxBar *fileBar = AddBar(QStringLiteral("FileBar"));
    fileBar->ItemLinks()->AddItem(open);
    editBar->SetVisible(true);
    fileBar->SetVisible(true);

    const auto designed = Manager->ItemList()->OnListChanged;
    Manager->ItemList()->OnListChanged = [&](TObject *, TComponent *AComponent, Integer) {
        if (AComponent == copy) {
            throw Exception(QStringLiteral("the program failed"));
        }
    };
    EXPECT_THROW(Manager->SetCategoryItemsVisible(1, ivNever), Exception);
    EXPECT_FALSE(Manager->IsUpdateLocked());
    EXPECT_EQ(copy->Visible(), ivNever);
    EXPECT_FALSE(editBar->Visible()) << "the bar the change emptied is hidden all the same";
    EXPECT_TRUE(editBar->HiddenAsEmpty);
    EXPECT_TRUE(fileBar->Visible());

    // Showing them again, raising as well, brings the bar back.
    EXPECT_THROW(Manager->SetCategoryItemsVisible(1, ivAlways), Exception);
    EXPECT_FALSE(Manager->IsUpdateLocked());
    EXPECT_TRUE(editBar->Visible());
    EXPECT_FALSE(editBar->HiddenAsEmpty);
    Manager->ItemList()->OnListChanged = designed;
}

} // namespace
