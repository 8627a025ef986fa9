// Track bars, scroll bars and progress bars: positions kept in range, change events for the
// program's and the user's changes, and the scroll codes the user's keys make.

#include "platform/fw/exceptions.h"
#include "platform/fw/stdctrls/ranges.h"
#include "platform/tests/stdctrls_test_form.h"
#include "platform/win/virtual_keys.h"

namespace {

using stdctrls_test::StdCtrls;

TEST_F(StdCtrls, TrackBarFiresChangeOnProgrammaticAndKeyboardChanges)
{
    auto *track = Add<TTrackBar>(10, 10, 150, 30);
    track->SetMax(100);
    track->OnChange = [&](TObject *) { Events.push_back(std::to_string(track->Position())); };
    track->SetPosition(40);
    track->SetPosition(40); // the same value: no event
    track->SetPosition(500);
    EXPECT_EQ(track->Position(), 100);
    track->SetFocus();
    Press(track, VK_LEFT);
    Press(track, VK_HOME);
    EXPECT_EQ(Events, (std::vector<std::string>{"40", "100", "99", "0"}));
    // Lowering the maximum pulls the position along, with its event.
    track->SetPosition(80);
    Events.clear();
    track->SetMax(50);
    EXPECT_EQ(Events, (std::vector<std::string>{"50"}));
}

TEST_F(StdCtrls, ScrollBarKeepsItsRangeAndAsksOnScroll)
{
    auto *bar = Add<TScrollBar>(10, 10, 200, 17);
    bar->SetParams(0, 0, 65535);
    bar->SetLargeChange(1000);
    bar->OnChange
        = [&](TObject *) { Events.push_back("Change " + std::to_string(bar->Position())); };
    bar->SetPosition(70000);
    EXPECT_EQ(bar->Position(), 65535);
    EXPECT_EQ(Events, (std::vector<std::string>{"Change 65535"}));
    EXPECT_THROW(bar->SetParams(0, 10, 5), EInvalidOperation);

    Events.clear();
    bar->OnScroll = [&](TObject *, TScrollCode Code, Integer &Pos) {
        Events.push_back("Scroll " + std::to_string(Code) + " " + std::to_string(Pos));
        if (Code == scPageUp) {
            Pos = 100; // the handler decides where the scroll ends
        }
    };
    bar->SetFocus();
    Press(bar, VK_LEFT);
    Press(bar, VK_PRIOR);
    const std::vector<std::string> expected{
        "Scroll 0 65534", "Change 65534", "Scroll 2 64534", "Change 100"};
    EXPECT_EQ(Events, expected);
}

TEST_F(StdCtrls, ProgressBarClampsAndStepsAround)
{
    auto *bar = Add<TProgressBar>(10, 10, 150, 16);
    bar->SetPosition(150);
    EXPECT_EQ(bar->Position(), 100);
    bar->SetPosition(-5);
    EXPECT_EQ(bar->Position(), 0);
    bar->SetStep(40);
    bar->StepIt();
    bar->StepIt();
    EXPECT_EQ(bar->Position(), 80);
    bar->StepIt(); // 120 is past the end: it starts again from the minimum
    EXPECT_EQ(bar->Position(), 20);
    bar->SetMax(10);
    EXPECT_EQ(bar->Position(), 10);
}

} // namespace
