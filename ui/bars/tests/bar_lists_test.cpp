// The library's small lists and option objects: a component held by two lists tells both and
// stays in one when taken from the other, the safe accessors of the object list, the glyph size
// that follows from the image options, a freed image list forgotten wherever it was used, and
// the sound stopped when the library ends.

#include "ui/bars/model/bar_lists.h"

#include "platform/fw/graphics/image_list.h"
#include "platform/win/gdi/stand_ins.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/tests/bar_fixture.h"

namespace {

// Adds nothing to the base fixture, which supplies the Manager, the Form and AddItem; the class
// just gives these tests a suite name.
class BarListsTest : public TBarFixture
{};

TEST_F(BarListsTest, AComponentInTwoListsTellsBothAndStaysInOneWhenTakenFromTheOther)
{
    TqxBarButton *item = AddItem(QStringLiteral("Play"));
    TqxBarComponentList first;
    TqxBarComponentList second;
    std::vector<TComponent *> firstTold;
    std::vector<TComponent *> secondTold;
    // The same event also reports additions and other actions, so the filter keeps Add and Remove
    // from being counted as change notices.
    first.OnListChanged = [&](TObject *, TComponent *AComponent, Integer AAction) {
        if (AAction == clcChanged) {
            firstTold.push_back(AComponent);
        }
    };
    second.OnListChanged = [&](TObject *, TComponent *AComponent, Integer AAction) {
        if (AAction == clcChanged) {
            secondTold.push_back(AComponent);
        }
    };
    // The item may have listeners already, so the test counts from this number: two lists give two
    // more, and each removal takes one away.
    const Integer before = item->ListenerCount();
    first.Add(item);
    second.Add(item);
    EXPECT_EQ(item->ListenerCount(), before + 2);
    item->NotifyListeners();
    EXPECT_EQ(firstTold, std::vector<TComponent *>{item});
    EXPECT_EQ(secondTold, std::vector<TComponent *>{item});

    first.Remove(item);
    EXPECT_EQ(item->ListenerCount(), before + 1);
    // With true the lists are told of a change without the component, so the second list records
    // nullptr after the item it received the first time.
    item->NotifyListeners(true);
    EXPECT_EQ(firstTold.size(), 1u) << "the list it left hears nothing more";
    EXPECT_EQ(secondTold, (std::vector<TComponent *>{item, nullptr}));
    second.Remove(item);
    EXPECT_EQ(item->ListenerCount(), before);
}

TEST_F(BarListsTest, AComponentListTakesBarComponentsOnly)
{
    TOwnedPtr<TComponent> foreign(new TComponent(nullptr));
    TqxBarButton *item = AddItem(QStringLiteral("Play"));
    TqxBarComponentList list;
    std::vector<TComponent *> added;
    list.OnListChanged = [&](TObject *, TComponent *AComponent, Integer AAction) {
        if (AAction == clcAdded) {
            added.push_back(AComponent);
        }
    };
    // The foreign component is turned down silently: no exception, no clcAdded event, and the
    // count below includes just the bar item.
    list.Add(foreign.get());
    list.Add(item);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.IndexOf(foreign.get()), -1);
    EXPECT_EQ(added, std::vector<TComponent *>{item});

    // The manager's own lists neither keep it as one of their items nor free it with theirs.
    const Integer items = Manager->GetItemCount();
    // The owning pointer above frees this component, so a manager list that took it in and freed
    // it with its items would destroy it twice.
    Manager->ItemList()->Add(foreign.get());
    Manager->GroupList()->Add(foreign.get());
    EXPECT_EQ(Manager->GetItemCount(), items);
    EXPECT_EQ(Manager->ItemList()->IndexOf(foreign.get()), -1);
    EXPECT_EQ(Manager->GroupList()->IndexOf(foreign.get()), -1);
}

TEST_F(BarListsTest, TheObjectListAnswersSafelyAndCopiesEachObjectOnce)
{
    TqxObjectList list;
    EXPECT_EQ(list.GetLastItem(), nullptr);
    EXPECT_EQ(list.GetItemSafe(0), nullptr);
    // The objects live on the stack and one is added twice, so the test depends on the list not
    // owning its entries.
    TObject a;
    TObject b;
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    // The list holds a, b, a at indexes 0 to 2; -1 and 3 are the nearest indexes outside and must
    // give null.
    for (const auto &[index, expected] :
         {std::pair<Integer, TObject *>{-1, nullptr}, {0, &a}, {2, &a}, {3, nullptr}}) {
        EXPECT_EQ(list.GetItemSafe(index), expected) << index;
    }
    EXPECT_EQ(list.GetLastItem(), &a);

    TqxObjectList once;
    once.Add(&b);
    // The target starts with b to show that it is emptied first. Skipping duplicates without
    // emptying would give b, a, which also counts 2, so the order checks below are what tell the
    // two apart.
    list.CopyTo(&once);
    ASSERT_EQ(once.Count(), 2) << "the copy replaces what was there and takes each once";
    EXPECT_EQ(once.Items(0), &a);
    EXPECT_EQ(once.Items(1), &b);
    TList plain;
    // In contrast to CopyTo, this copy keeps duplicates, so a, b, a arrives as three entries.
    TqxObjectList::CopyList(&list, &plain);
    EXPECT_EQ(plain.Count(), 3) << "a plain list takes every entry";
}

TEST_F(BarListsTest, TheGlyphSizeFollowsTheLargeIconsAndTheLargeImages)
{
    TqxBarImageOptions *options = Manager->ImageOptions();
    auto *large = new TCustomImageList(24, 24, Form.get());
    Integer changes = 0;
    Integer largeLinkChanges = 0;
    options->OnChange = [&](TObject *) { ++changes; };
    options->LargeImagesChangeLink()->OnChange = [&](TObject *) { ++largeLinkChanges; };
    // Without the large-icon mode a new large list only tells its change link.
    options->SetLargeImages(large);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(largeLinkChanges, 1);

    // Without large icons the size is 16 whatever else is set. With them it is the large list's
    // own 24, but only if that list is both present and switched on; if either is missing, it
    // falls back to 32.
    struct Case
    {
        bool LargeIcons;
        bool UseLargeImages;
        bool WithLargeImages;
        Integer Size;
    } cases[] = {
        {false, true, true, 16},
        {true, true, true, 24},
        {true, false, true, 32},
        {true, true, false, 32},
    };
    for (const Case &c : cases) {
        options->SetLargeImages(c.WithLargeImages ? large : nullptr);
        options->SetUseLargeImagesForLargeIcons(c.UseLargeImages);
        options->SetLargeIcons(c.LargeIcons);
        // Recalculates once the three settings are in place, so the result belongs to the full
        // combination and not to a state in between.
        options->UpdateGlyphSize();
        EXPECT_EQ(options->GlyphSize(), c.Size)
            << c.LargeIcons << c.UseLargeImages << c.WithLargeImages;
    }
}

TEST_F(BarListsTest, ImageOptionsTellOfAChangedSettingOnceAndOfTheSameValueNever)
{
    TqxBarImageOptions *options = Manager->ImageOptions();
    Integer changes = 0;
    Integer largeIcons = 0;
    options->OnChange = [&](TObject *) { ++changes; };
    options->OnLargeIconsChanged = [&](TObject *) { ++largeIcons; };
    // Pointers to the setter and getter let one loop put the four switches through the same steps.
    // The last field says which event has to report the change.
    struct Case
    {
        const char *Name;
        void (TqxBarImageOptions::*Set)(bool);
        bool (TqxBarImageOptions::*Get)() const;
        bool LargeIconsEvent;
    };
    const Case cases[] = {
        {"LargeIcons", &TqxBarImageOptions::SetLargeIcons, &TqxBarImageOptions::LargeIcons, true},
        {"MakeDisabledImagesFaded",
         &TqxBarImageOptions::SetMakeDisabledImagesFaded,
         &TqxBarImageOptions::MakeDisabledImagesFaded,
         false},
        {"UseLargeImagesForLargeIcons",
         &TqxBarImageOptions::SetUseLargeImagesForLargeIcons,
         &TqxBarImageOptions::UseLargeImagesForLargeIcons,
         false},
        {"UseLeftBottomPixelAsTransparent",
         &TqxBarImageOptions::SetUseLeftBottomPixelAsTransparent,
         &TqxBarImageOptions::UseLeftBottomPixelAsTransparent,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Restoring the value at the end of the previous pass may have raised an event too, so the
        // counters start again from zero.
        changes = 0;
        largeIcons = 0;
        // Reads the current value instead of assuming a default, so the steps below work whichever
        // way the switch starts.
        const bool initial = (options->*c.Get)();
        (options->*c.Set)(initial);
        EXPECT_EQ(changes + largeIcons, 0) << "the same value";
        (options->*c.Set)(!initial);
        (options->*c.Set)(!initial);
        // The new value was set twice, so a count of 1 shows that the repeat stayed silent.
        // LargeIcons reports through its own event and must leave OnChange at 0.
        EXPECT_EQ(changes, c.LargeIconsEvent ? 0 : 1);
        EXPECT_EQ(largeIcons, c.LargeIconsEvent ? 1 : 0);
        (options->*c.Set)(initial);
    }
    changes = 0;
    options->SetImageListBkColor(options->ImageListBkColor());
    EXPECT_EQ(changes, 0);
    // Counts as a change only because the initial colour is not black; if that default became
    // black, this step would need another colour.
    options->SetImageListBkColor(clBlack);
    EXPECT_EQ(changes, 1);
}

TEST_F(BarListsTest, AFreedImageListIsForgottenWhereverItWasUsed)
{
    TqxBarImageOptions *options = Manager->ImageOptions();
    // One list serves two properties, so freeing it once must clear both references; one left
    // behind would point to a destroyed object.
    auto *images = new TCustomImageList(16, 16, Form.get());
    options->SetImages(images);
    options->SetHotImages(images);
    images->Free();
    EXPECT_EQ(options->Images(), nullptr);
    EXPECT_EQ(options->HotImages(), nullptr);

    // Large glyphs sized by the large list fall back to their own size when it goes.
    auto *large = new TCustomImageList(24, 24, Form.get());
    options->SetLargeIcons(true);
    options->SetUseLargeImagesForLargeIcons(true);
    options->SetLargeImages(large);
    // Confirms that the size really comes from the list before it is freed, so the 32 afterwards
    // shows a recalculation and not a value that was there all along.
    ASSERT_EQ(Manager->GetGlyphSize(), 24);
    large->Free();
    EXPECT_EQ(options->LargeImages(), nullptr);
    EXPECT_EQ(Manager->GetGlyphSize(), 32);
}

TEST(BarLibraryEndTest, TheLibrarysEndStopsTheSoundPlaying)
{
    InitializeBarUnit();
    // A sound has to be requested first, so that the end has something to stop and the recorded
    // name has something to change from.
    ASSERT_TRUE(PlayBarSound(bsMenuPopup));
    ASSERT_EQ(LastPlaySound(), QStringLiteral("MenuPopup"));
    const Integer before = PlaySoundCount();
    FinalizeBarUnit();
    // The end must make exactly one further play request, since stopping is itself such a request.
    EXPECT_EQ(PlaySoundCount(), before + 1);
    EXPECT_TRUE(LastPlaySound().isEmpty()) << "the end asks for no sound, which stops the last";
}

} // namespace
