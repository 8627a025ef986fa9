#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/tree_views.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList Texts(std::initializer_list<const char *> ATexts)
{
    QStringList list;
    for (const char *text : ATexts) {
        list << QString::fromLatin1(text);
    }
    return list;
}

/// A tree view that records the nodes it is told about.
class TRecordingTree : public TTreeView
{
public:
    using TTreeView::TTreeView;
    QStringList Deleted;
    QStringList ChangedTexts;

protected:
    void Delete(TTreeNode *ANode) override
    {
        Deleted << ANode->Text();
        TTreeView::Delete(ANode);
    }
    void NodeChanged(TTreeNode *ANode) override { ChangedTexts << ANode->Text(); }
};

/// Fruit (Apple, Pear (Nashi)), Nuts.
class TreeViewTest : public ::testing::Test
{
protected:
    TreeViewTest()
    {
        Form.reset(new TForm(nullptr));
        Form->SetBounds(10, 10, 300, 300);
        Tree = new TRecordingTree(Form.get());
        Tree->SetParent(Form.get());
        Tree->SetBounds(0, 0, 200, 200);
        Fruit = Tree->Items()->AddChild(nullptr, QStringLiteral("Fruit"));
        Apple = Tree->Items()->AddChild(Fruit, QStringLiteral("Apple"));
        Pear = Tree->Items()->AddChild(Fruit, QStringLiteral("Pear"));
        Nashi = Tree->Items()->AddChild(Pear, QStringLiteral("Nashi"));
        Nuts = Tree->Items()->Add(Fruit, QStringLiteral("Nuts"));
    }

    QStringList Order() const
    {
        QStringList texts;
        for (TTreeNode *node = Tree->Items()->GetFirstNode(); node != nullptr;
             node = node->GetNext()) {
            texts << node->Text();
        }
        return texts;
    }

    TOwnedPtr<TForm> Form;
    TRecordingTree *Tree = nullptr;
    TTreeNode *Fruit = nullptr;
    TTreeNode *Apple = nullptr;
    TTreeNode *Pear = nullptr;
    TTreeNode *Nashi = nullptr;
    TTreeNode *Nuts = nullptr;
};

} // namespace

TEST_F(TreeViewTest, NodesKeepTheirPlaceAndCopyWhole)
{
    EXPECT_EQ(Order(), (Texts({"Fruit", "Apple", "Pear", "Nashi", "Nuts"})));
    EXPECT_EQ(Tree->Items()->Count(), 5);
    EXPECT_EQ(Tree->Items()->Item(3), Nashi);
    EXPECT_EQ(Nashi->Level(), 2);
    EXPECT_EQ(Pear->Index(), 1);
    Nashi->SetImageIndex(4);
    TTreeView copy(Form.get());
    copy.Items()->Assign(Tree->Items());
    EXPECT_EQ(copy.Items()->Count(), 5);
    EXPECT_EQ(copy.Items()->Item(3)->Text(), QStringLiteral("Nashi"));
    EXPECT_EQ(copy.Items()->Item(3)->ImageIndex(), 4);
    EXPECT_EQ(copy.Items()->Item(3)->Parent(), copy.Items()->Item(2));
}

TEST_F(TreeViewTest, DeletingTellsOfEachNodeChildrenFirstAndDropsTheSelection)
{
    Tree->SetSelected(Nashi);
    EXPECT_TRUE(Nashi->Selected());
    Pear->Delete();
    EXPECT_EQ(Tree->Deleted, (Texts({"Nashi", "Pear"})));
    EXPECT_EQ(Tree->Selected(), nullptr);
    EXPECT_EQ(Order(), (Texts({"Fruit", "Apple", "Nuts"})));
    Apple->SetText(QStringLiteral("Quince"));
    EXPECT_EQ(Tree->ChangedTexts, (Texts({"Quince"})));
}

TEST_F(TreeViewTest, SortedByTextAndExpandedOnlyWhenAllowed)
{
    Tree->Items()->AddChild(nullptr, QStringLiteral("Berries"));
    Tree->SetSortType(stText);
    EXPECT_EQ(Order(), (Texts({"Berries", "Fruit", "Apple", "Pear", "Nashi", "Nuts"})));
    Tree->OnExpanding = [](TObject *, TTreeNode *ANode, bool &AAllow) {
        AAllow = ANode->Text() != QStringLiteral("Pear");
    };
    Tree->FullExpand();
    EXPECT_TRUE(Fruit->Expanded());
    EXPECT_FALSE(Pear->Expanded());
    // A node without children has nothing to expand.
    Apple->SetExpanded(true);
    EXPECT_FALSE(Apple->Expanded());
}

TEST_F(TreeViewTest, HitTestsAndTheWidgetFollowTheNodes)
{
    Form->Show();
    Fruit->Expand(false);
    Tree->SetSelected(Apple);
    auto *widget = static_cast<QTreeWidget *>(Tree->Widget());
    ASSERT_NE(widget->currentItem(), nullptr);
    EXPECT_EQ(widget->currentItem()->text(0), QStringLiteral("Apple"));
    const TRect pear = Tree->NodeRect(Pear);
    ASSERT_FALSE(pear.IsEmpty());
    EXPECT_TRUE(Tree->GetHitTestInfoAt(pear.Left + 3, pear.Top + 2).Contains(htOnItem));
    EXPECT_EQ(Tree->GetNodeAt(pear.Left + 3, pear.Top + 2), Pear);
    EXPECT_TRUE(Tree->GetHitTestInfoAt(pear.Left - 3, pear.Top + 2).Contains(htOnButton));
    EXPECT_TRUE(Tree->NodeRect(Nashi).IsEmpty());
    EXPECT_TRUE(Tree->GetHitTestInfoAt(5, 190).Contains(htNowhere));
    // The user's expanding and choosing reach the nodes.
    widget->expandItem(widget->currentItem()->parent()->child(1));
    EXPECT_TRUE(Pear->Expanded());
    TTreeNode *changed = nullptr;
    Tree->OnChange = [&changed](TObject *, TTreeNode *ANode) { changed = ANode; };
    widget->setCurrentItem(widget->currentItem()->parent()->child(1)->child(0));
    EXPECT_EQ(changed, Nashi);
    EXPECT_EQ(Tree->Selected(), Nashi);
}

TEST_F(TreeViewTest, AFocusedNodeHoldsTheKeyboardsPlaceWithoutBeingSelected)
{
    Form->Show();
    Fruit->Expand(false);
    TTreeNode *changed = nullptr;
    Tree->OnChange = [&changed](TObject *, TTreeNode *ANode) { changed = ANode; };
    Pear->SetFocused(true);
    EXPECT_TRUE(Pear->Focused());
    EXPECT_EQ(Tree->Selected(), nullptr);
    EXPECT_EQ(changed, nullptr);
    auto *widget = static_cast<QTreeWidget *>(Tree->Widget());
    ASSERT_NE(widget->currentItem(), nullptr);
    EXPECT_EQ(widget->currentItem()->text(0), QStringLiteral("Pear"));
    EXPECT_TRUE(widget->selectedItems().isEmpty());
    // The arrow goes on from the focused node and chooses the next one.
    widget->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(widget, &down);
    EXPECT_EQ(changed, Nuts);
    EXPECT_TRUE(Nuts->Focused());
    // While a node is selected it keeps the place; its going leaves none.
    Apple->SetFocused(true);
    EXPECT_TRUE(Nuts->Focused());
    Nuts->Delete();
    EXPECT_EQ(Tree->FocusedNode(), nullptr);
    // A node focused before the window is made is focused in it.
    TTreeView later(Form.get());
    TTreeNode *first = later.Items()->AddChild(nullptr, QStringLiteral("First"));
    later.Items()->AddChild(nullptr, QStringLiteral("Second"));
    first->SetFocused(true);
    later.SetParent(Form.get());
    auto *made = static_cast<QTreeWidget *>(later.Widget());
    ASSERT_NE(made->currentItem(), nullptr);
    EXPECT_EQ(made->currentItem()->text(0), QStringLiteral("First"));
    EXPECT_TRUE(made->selectedItems().isEmpty());
    EXPECT_EQ(later.Selected(), nullptr);
}

namespace {

/// How many pixels of a colour a band of rows of the picture holds.
Integer CountInRows(const QImage &AImage, const TRect &ARows, QRgb AColor)
{
    Integer count = 0;
    for (int y = std::max(ARows.Top, 0); y < std::min(ARows.Bottom, Integer(AImage.height()));
         ++y) {
        for (int x = 0; x < AImage.width(); ++x) {
            if ((AImage.pixel(x, y) & 0xFFFFFF) == (AColor & 0xFFFFFF)) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(TreeViewTest, EachRowShowsTheImageItsNodeGivesAsItIsDrawn)
{
    TCustomImageList images(16, 16, nullptr);
    for (TColor color : {TColor(0x0000FF), TColor(0xFF0000)}) { // red, blue
        TBitmap picture(16, 16, pf24bit);
        picture.Canvas()->Brush()->SetColor(color);
        picture.Canvas()->FillRect(TRect{0, 0, 16, 16});
        images.Add(&picture, nullptr);
    }
    Tree->SetImages(&images);
    // Fruit shows red, Nuts blue; a selected node shows its selected image, blue.
    QStringList asked;
    QStringList askedSelected;
    Tree->OnGetImageIndex = [&asked, this](TObject *, TTreeNode *ANode) {
        asked << ANode->Text();
        ANode->SetImageIndex(ANode == Fruit ? 0 : 1);
    };
    Tree->OnGetSelectedIndex = [&askedSelected](TObject *, TTreeNode *ANode) {
        askedSelected << ANode->Text();
        ANode->SetSelectedIndex(1);
    };
    Form->Show();
    const QRgb red = qRgb(0xFF, 0, 0);
    const QRgb blue = qRgb(0, 0, 0xFF);
    QImage picture = Tree->Widget()->grab().toImage();
    EXPECT_TRUE(asked.contains(QStringLiteral("Fruit")));
    EXPECT_TRUE(asked.contains(QStringLiteral("Nuts")));
    EXPECT_TRUE(askedSelected.isEmpty());
    EXPECT_EQ(CountInRows(picture, Tree->NodeRect(Fruit), red), 16 * 16);
    EXPECT_EQ(CountInRows(picture, Tree->NodeRect(Nuts), blue), 16 * 16);

    Tree->SetSelected(Fruit);
    picture = Tree->Widget()->grab().toImage();
    EXPECT_EQ(askedSelected, QStringList{QStringLiteral("Fruit")});
    EXPECT_EQ(CountInRows(picture, Tree->NodeRect(Fruit), red), 0);
    EXPECT_EQ(CountInRows(picture, Tree->NodeRect(Fruit), blue), 16 * 16);
    Tree->SetImages(nullptr);
}

} // namespace
