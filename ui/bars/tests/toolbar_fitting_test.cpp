// A toolbar too narrow for its links: only the links wholly inside its window count as fitting,
// and the moves the keyboard makes from link to link wrap within those.

#include "main_window_fixture.h"
#include "platform/fw/application.h"
#include "ui/bars/toolbars/toolbar_control.h"

#include <gtest/gtest.h>

namespace {

using ToolbarFittingTest = TMainWindowFixture;

TEST_F(ToolbarFittingTest, ANarrowToolbarsKeyMovesWrapWithinTheLinksItShowsWhole)
{
    TqxBarItemLinks *links = EffectBar->ItemLinks();
    const Integer all = links->GetShownCount();
    ASSERT_GE(all, 3);
    EXPECT_EQ(links->GetFittingCount(), all) << "a wide window fits every link";

    // The form narrowed until the toolbar's last link no longer fits whole.
    Integer fitting = all;
    for (Integer width = Form->ClientWidth(); width > 40 && fitting == all; width -= 4) {
        Form->SetClientWidth(width);
        Application->ProcessMessages();
        fitting = links->GetFittingCount();
    }
    ASSERT_EQ(fitting, all - 1);
    ASSERT_TRUE(EffectBar->Control()->Truncated());
    const Integer clientWidth = EffectBar->Control()->ClientWidth();
    for (Integer i = 0; i < fitting; ++i) {
        const TRect r = links->GetShownLink(i)->ItemRect();
        SCOPED_TRACE(testing::Message() << "link " << i);
        EXPECT_FALSE(r.IsEmpty());
        EXPECT_LE(r.Right, clientWidth) << "a fitting link lies wholly inside the window";
    }

    TqxBarItemLink *first = links->GetFirstSelectableLink();
    TqxBarItemLink *last = links->GetLastSelectableLink();
    ASSERT_NE(first, last);
    EXPECT_EQ(first, links->GetShownLink(0));
    EXPECT_EQ(last, links->GetShownLink(fitting - 1));
    // Forward past the last link shown comes back to the first, not onto the cut-off link; back
    // from the first goes to the last shown.
    EXPECT_EQ(links->GetNextSelectableLink(last, false), first);
    EXPECT_EQ(links->GetPrevSelectableLink(first, false), last);
    TqxBarItemLink *link = first;
    for (Integer step = 0; step < fitting; ++step) {
        link = links->GetNextSelectableLink(link, false);
        ASSERT_NE(link, nullptr);
        EXPECT_LT(links->GetShownIndexOf(link), fitting);
    }
    EXPECT_EQ(link, first) << "a round of the fitting links ends where it began";
}

} // namespace
