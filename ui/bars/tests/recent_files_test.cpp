/*
 * Drives a most-recently-used list item through adding, removing, trimming, display and clicking,
 * and compares the stored strings after each step. The list keeps its newest entry at index 0, so
 * expected lists read from newest to oldest. Clicks come in two ways: through the buttons that
 * FillLinks puts into a submenu, or through SetItemIndex followed by RunClick. Both lead to
 * OnClick, and the chosen entry is then forgotten only if the remove option is on and the manager
 * is not customizing.
 */
#include "ui/bars/model/item_links.h"
#include "ui/bars/recent/recent_files_item.h"
#include "ui/bars/tests/bar_fixture.h"

namespace {

class RecentFilesTest : public TBarFixture
{
protected:
    QStringList Entries() const
    {
        QStringList result;
        for (Integer i = 0; i < Recent->Items()->Count(); ++i) {
            result.append(Recent->Items()->Strings(i));
        }
        return result;
    }
    void Add(std::initializer_list<const char *> ATexts)
    {
        for (const char *text : ATexts) {
            Recent->AddItem(QString::fromUtf8(text));
        }
    }

    // The initializer runs after the base fixture's constructor and once for each test, so every
    // test starts with a list of its own.
    TqxBarMRUListItem *Recent = AddItem<TqxBarMRUListItem>(QStringLiteral("Recent"));
};

QStringList List(std::initializer_list<const char *> ATexts)
{
    QStringList result;
    for (const char *text : ATexts) {
        result.append(QString::fromUtf8(text));
    }
    return result;
}

TEST_F(RecentFilesTest, NewestFirstWithinTheBound)
{
    Add({"a", "b", "c", "d", "e", "f"});
    // Six entries go in under the default bound of five, so the oldest, "a", falls off the end.
    EXPECT_EQ(Entries(), List({"f", "e", "d", "c", "b"}));

    // Re-adding moves the entry to the front without growing the list.
    Add({"c"});
    EXPECT_EQ(Entries(), List({"c", "f", "e", "d", "b"}));
}

TEST_F(RecentFilesTest, PathsDifferingInCaseAreDistinctFiles)
{
    // The third text equals the first exactly, so it moves that entry to the front; the lower-case
    // spelling remains a separate entry.
    Add({"/m/Song.wav", "/m/song.wav", "/m/Song.wav"});
    EXPECT_EQ(Entries(), List({"/m/Song.wav", "/m/song.wav"}));
    // Removal compares case as well: this spelling matches neither entry, and nothing happens.
    Recent->RemoveItem(QStringLiteral("/m/SONG.wav"));
    EXPECT_EQ(Entries().size(), 2);
    Recent->RemoveItem(QStringLiteral("/m/song.wav"));
    EXPECT_EQ(Entries(), List({"/m/Song.wav"}));
}

TEST_F(RecentFilesTest, BoundChangesTrimFromTheEnd)
{
    // Zero means no bound, so all seven entries stay. Lowering the bound to 2 afterwards cuts the
    // list at once, without waiting for the next add.
    Recent->SetMaxItemCount(0);
    Add({"a", "b", "c", "d", "e", "f", "g"});
    EXPECT_EQ(Entries().size(), 7);
    Recent->SetMaxItemCount(2);
    EXPECT_EQ(Entries(), List({"g", "f"}));
    // A negative bound is stored as 0, which means unbounded.
    Recent->SetMaxItemCount(-3);
    EXPECT_EQ(Recent->MaxItemCount(), 0);
}

TEST_F(RecentFilesTest, ObjectsMatchWhenTheTextDoesNot)
{
    TObject tag;
    Recent->AddItem(QStringLiteral("first"), &tag);
    Add({"second"});
    Recent->AddItem(QStringLiteral("renamed"), &tag);
    // Found by its object: moved to the front, the stored text kept.
    EXPECT_EQ(Entries(), List({"first", "second"}));
    EXPECT_EQ(Recent->Items()->Objects(0), &tag);

    Recent->RemoveItem(QStringLiteral("absent"));
    EXPECT_EQ(Entries().size(), 2);
    // The tag is enough to find the entry; the text passed with it does not have to match "first".
    Recent->RemoveItem(QString(), &tag);
    EXPECT_EQ(Entries(), List({"second"}));
}

TEST_F(RecentFilesTest, LongPathsAreShortenedForDisplayOnly)
{
    const QString path = QStringLiteral("/home/user/") + QString(200, u'x')
                         + QStringLiteral("/recordings/take-final.wav");
    Recent->AddItem(path);
    Recent->AddItem(QStringLiteral("/tmp/a.wav"));
    // The long path was added first, so the newer short one has pushed it to index 1.
    const QString shown = Recent->GetItemDisplayText(1);
    EXPECT_LT(shown.size(), path.size());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("take-final.wav"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("..."))) << shown.toStdString();
    EXPECT_EQ(Recent->Items()->Strings(1), path);
    EXPECT_EQ(Recent->GetItemDisplayText(0), QStringLiteral("/tmp/a.wav"));
}

TEST_F(RecentFilesTest, ClickRunsTheHandlerBeforeRemoving)
{
    Add({"a", "b", "c"});
    TqxBarSubItem *menu = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    Recent->FillLinks(menu->ItemLinks(), 0, nullptr, false);
    ASSERT_EQ(menu->ItemLinks()->Count(), 3);

    QStringList seen;
    Recent->OnClick = [this, &seen](TObject *) {
        // The handler can still look up the text by index because the entry is removed only after
        // it returns.
        const Integer index = Recent->ItemIndex();
        seen.append(index >= 0 ? Recent->Items()->Strings(index) : QStringLiteral("none"));
    };
    // Without the option nothing is forgotten.
    menu->ItemLinks()->Links(1)->Item()->Click();
    EXPECT_EQ(seen, List({"b"}));
    EXPECT_EQ(Entries().size(), 3);

    Recent->SetRemoveItemOnClick(true);
    // The list is still c, b, a, so index 1 picks "b", and c, a remain once it is removed.
    Recent->SetItemIndex(1);
    Recent->RunClick();
    EXPECT_EQ(seen, List({"b", "b"}));
    EXPECT_EQ(Entries(), List({"c", "a"}));
    // The choice is cleared after the click; otherwise the next RunClick would act on whichever
    // entry had moved into that place.
    EXPECT_EQ(Recent->ItemIndex(), -1);

    // A click without a chosen entry removes nothing.
    Recent->RunClick();
    EXPECT_EQ(seen.last(), QStringLiteral("none"));
    EXPECT_EQ(Entries().size(), 2);
}

TEST_F(RecentFilesTest, ClickedEntryButtonRemovesItsEntry)
{
    Add({"a", "b", "c"});
    Recent->SetRemoveItemOnClick(true);
    TqxBarSubItem *menu = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    Recent->FillLinks(menu->ItemLinks(), 0, nullptr, false);
    ASSERT_EQ(menu->ItemLinks()->Count(), 3);
    menu->ItemLinks()->Links(0)->Item()->Click();
    EXPECT_EQ(Entries(), List({"b", "a"}));
}

TEST_F(RecentFilesTest, NothingIsRemovedWhileCustomizing)
{
    Add({"a", "b"});
    Recent->SetRemoveItemOnClick(true);
    Manager->SetIsCustomizing(true);
    Recent->SetItemIndex(0);
    Recent->RunClick();
    EXPECT_EQ(Entries().size(), 2);
    // Customizing is switched off again so that the fixture is torn down in its normal state.
    Manager->SetIsCustomizing(false);
}

} // namespace
