/*
 * Checks how an edit to a style reaches the bar items using it. TqxBarItemStylesData holds styles
 * in numbered slots, listens to them and calls OnChanged with a flag that tells a new layout from
 * a mere repaint. The first two tests put a log in the item's place to see those calls; the other
 * two use real items and follow the effect to the shown control. A style has to be set before its
 * edits are heard, and the logs are cleared after setting it, so only the edits count.
 */
#include "bar_fixture.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/object_links.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using ItemStyleTest = TBarFixture;

/// Records what the styles data tells its item.
struct TChangeLog
{
    void Changed(bool ALayout) { Entries.push_back(ALayout ? "layout" : "repaint"); }
    std::vector<std::string> Entries;
};

TEST_F(ItemStyleTest, EachStyleEditTellsTheItemWhatItNeeds)
{
    struct Case
    {
        const char *Name;
        std::function<void(TqcStyle *)> Edit;
        std::vector<std::string> Expected;
    };
    TOwnedPtr<TBitmap> picture(new TBitmap);
    picture->SetSize(4, 4);
    // The style starts white with a font height of -12. Setting white again changes nothing, and a
    // bitmap is not reported at all. Restoring the defaults drops the colour and the font
    // together, yet gives a single layout.
    const Case cases[] = {
        {"bitmap only", [&](TqcStyle *S) { S->SetBitmap(picture.get()); }, {}},
        {"colour", [](TqcStyle *S) { S->SetColor(clRed); }, {"repaint"}},
        {"same colour again", [](TqcStyle *S) { S->SetColor(clWhite); }, {}},
        {"text colour", [](TqcStyle *S) { S->SetTextColor(clBlue); }, {"repaint"}},
        {"font height", [](TqcStyle *S) { S->Font()->SetHeight(-20); }, {"layout"}},
        {"font name", [](TqcStyle *S) { S->Font()->SetName(QStringLiteral("Serif")); }, {"layout"}},
        {"defaults drop the font", [](TqcStyle *S) { S->RestoreDefaults(); }, {"layout"}},
    };
    for (const Case &c : cases) {
        // Each case has its own style, so no edit carries over to the next.
        TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
        style->SetColor(clWhite);
        style->Font()->SetHeight(-12);
        // Declared before the data that calls it, and so destroyed after it.
        TChangeLog log;
        TqxBarItemStylesData data(nullptr, 1);
        data.OnChanged = TqxBarItemStylesChangedEvent(&log, &TChangeLog::Changed);
        data.SetStyle(0, style.get());
        log.Entries.clear();
        c.Edit(style.get());
        EXPECT_EQ(log.Entries, c.Expected) << c.Name;
    }
}

TEST_F(ItemStyleTest, OneStyleInTwoSlotsIsListenedToOnceAndReportedOnce)
{
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    TChangeLog log;
    TqxBarItemStylesData data(nullptr, 2);
    data.OnChanged = TqxBarItemStylesChangedEvent(&log, &TChangeLog::Changed);
    data.SetStyle(0, style.get());
    data.SetStyle(1, style.get());
    // The listener is counted per style and the use per slot: two slots with one style give one
    // listener and two uses.
    EXPECT_EQ(style->ListenerCount(), 1);
    EXPECT_EQ(data.GetStyleUseCount(style.get()), 2);
    log.Entries.clear();
    style->SetColor(clGreen);
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"repaint"}));
    // A font and a colour change in one lock come out as one layout.
    log.Entries.clear();
    // Nothing is reported between BeginChange and EndChange. Two colour changes around a font
    // change then come out as the stronger of the two reports, the layout.
    data.BeginChange();
    style->SetColor(clYellow);
    style->Font()->SetHeight(-30);
    style->SetColor(clNavy);
    EXPECT_TRUE(log.Entries.empty());
    data.EndChange();
    EXPECT_EQ(log.Entries, (std::vector<std::string>{"layout"}));

    // One slot still uses the style, so the listener stays until the other slot is cleared too.
    data.SetStyle(0, nullptr);
    EXPECT_EQ(style->ListenerCount(), 1);
    data.SetStyle(1, nullptr);
    EXPECT_EQ(style->ListenerCount(), 0);
    // The data was made with two slots, so 0 and 1 are valid and 2 is refused.
    EXPECT_THROW(data.SetStyle(2, style.get()), EListError);
}

TEST_F(ItemStyleTest, AFreedStyleLeavesTheItemWithoutAStyle)
{
    TqxBarButton *item = AddItem(QStringLiteral("&Play"));
    // Held by a plain pointer because the test itself frees it while the item still uses it.
    auto *style = new TqcStyle(nullptr);
    style->SetColor(clRed);
    item->SetStyle(style);
    EXPECT_EQ(item->Style(), style);
    EXPECT_EQ(item->GetStyleViewParams().Color, clRed);
    // The style's font was never touched, so the item gets a colour from it but no font.
    EXPECT_EQ(item->GetStyleViewParams().Font, nullptr);
    style->Free();
    EXPECT_EQ(item->Style(), nullptr);
    EXPECT_EQ(item->GetStyleViewParams().Color, clDefault);
    // An item freed while it has a style leaves the style without a listener.
    TOwnedPtr<TqcStyle> kept(new TqcStyle(nullptr));
    TqxBarButton *other = AddItem(QStringLiteral("&Stop"));
    other->SetStyle(kept.get());
    EXPECT_EQ(kept->ListenerCount(), 1);
    other->Free();
    EXPECT_EQ(kept->ListenerCount(), 0);
}

TEST_F(ItemStyleTest, AShownItemRepaintsOnAColourAndRebuildsOnAFont)
{
    Form->Show();
    TqxBarButton *item = AddItem(QStringLiteral("&Play"));
    TqxBar *bar = AddBar(QStringLiteral("Transport"));
    bar->ItemLinks()->AddItem(item);
    bar->Show();
    TqxBarItemLink *link = bar->ItemLinks()->Links(0);
    ASSERT_NE(link->Control(), nullptr);
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    item->SetStyle(style.get());

    TqxBarItemControl *before = link->Control();
    // Tells whether the control still lives without touching it. Comparing pointers would not be
    // enough, as a new control could be given the same address.
    TqcObjectLinkScope beforeId(before);
    style->SetColor(clRed);
    EXPECT_TRUE(beforeId.Alive());
    EXPECT_EQ(link->Control(), before);
    // The existing control already holds the new colour, so no rebuild was needed.
    EXPECT_EQ(before->DrawParams()->ViewParams.Color, clRed);

    style->Font()->SetHeight(-24);
    // The font change has destroyed the old control; from here on the pointer in before must not
    // be used.
    EXPECT_FALSE(beforeId.Alive());
    ASSERT_NE(link->Control(), nullptr);
    // Computes the new control's drawing values before they are read.
    link->Control()->CalcDrawParams();
    EXPECT_EQ(link->Control()->DrawParams()->ViewParams.Font, style->Font());
}

} // namespace
