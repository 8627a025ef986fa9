// Input on the bars while they are customized: the link popup's entries run on a real click,
// and links are dragged between toolbars with the mouse.

#include "main_window_fixture.h"
#include "platform/fw/application.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/links/item_link.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"

#include <functional>

namespace {

constexpr UINT WM_RUN_SCRIPT = WM_APP + 12;

class CustomizingInputTest : public TMainWindowFixture
{
protected:
    CustomizingInputTest()
    {
        const Integer effects = Manager->Categories()->Add(QStringLiteral("Effects"));
        for (Integer i = 0; i < EffectBar->ItemLinks()->Count(); ++i) {
            EffectBar->ItemLinks()->Links(i)->Item()->SetCategory(effects);
        }
        SavedFormProc = Form->WindowProc();
        Form->SetWindowProc([this](TMessage &Message) {
            if (Message.Msg == WM_RUN_SCRIPT && Script) {
                auto script = std::move(Script);
                Script = nullptr;
                script();
                return;
            }
            SavedFormProc(Message);
        });
        Manager->SetIsCustomizing(true);
    }
    ~CustomizingInputTest() override
    {
        if (Manager != nullptr) {
            Manager->SetIsCustomizing(false);
        }
        Form->SetWindowProc(SavedFormProc);
    }

    /// Runs AScript once the next modal loop (a popup, a drag) reads its messages.
    void WhenLoopRuns(std::function<void()> AScript)
    {
        Script = std::move(AScript);
        PostMessage(Form->Handle(), WM_RUN_SCRIPT, 0, 0);
    }

    /// What a right click on the link shows: whether the entry of that caption is enabled; then
    /// a real click on it (posted to the popup's window) when AClick.
    bool RightClickThenClick(TqxBarItemLink *ALink, const QString &AEntry, bool AClick)
    {
        bool enabled = false;
        bool found = false;
        WhenLoopRuns([&] {
            TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup();
            TqxBarItemLink *entry
                = popup != nullptr ? LinkCaptioned(popup->ItemLinks(), AEntry) : nullptr;
            if (entry == nullptr || entry->Control() == nullptr) {
                if (popup != nullptr) {
                    popup->ClosePopup();
                }
                return;
            }
            found = true;
            enabled = entry->Control()->GetEnabled();
            HWND window = entry->BarControl()->Handle();
            const TPoint point = Centre(entry->ItemRect());
            if (AClick && enabled) {
                SimulateMouse(window, WM_MOUSEMOVE, point, 0, TInputDelivery::Post);
                SimulateMouse(window, WM_LBUTTONDOWN, point, 0, TInputDelivery::Post);
                SimulateMouse(window, WM_LBUTTONUP, point, 0, TInputDelivery::Post);
            }
            if (AClick && enabled) {
                return; // The click closes the popup.
            }
            popup->ClosePopup();
        });
        HWND bar = ALink->BarControl()->Handle();
        const TPoint point = Centre(ALink->ItemRect());
        SimulateMouse(bar, WM_RBUTTONDOWN, point);
        SimulateMouse(bar, WM_RBUTTONUP, point);
        Application->ProcessMessages();
        EXPECT_TRUE(found) << AEntry.toStdString();
        EXPECT_EQ(BarDesignController()->CustomizingPopup(), nullptr);
        return enabled;
    }

    std::function<void()> Script;
    TWndMethod SavedFormProc;
};

TEST_F(CustomizingInputTest, TheLinkPopupsEntriesRunOnAClickAndShowTheirOwnState)
{
    TqxBarItemLink *first = EffectBar->ItemLinks()->Links(0);
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    ASSERT_FALSE(echo->StoredBeginGroup());
    // A group begins before the second link...
    EXPECT_TRUE(RightClickThenClick(echo, QStringLiteral("Begin a &Group"), true));
    EXPECT_TRUE(echo->StoredBeginGroup());
    // ...and a paint style is chosen for it...
    EXPECT_TRUE(RightClickThenClick(echo, QStringLiteral("Image &and Text"), true));
    EXPECT_EQ(Integer(echo->UserPaintStyle()), 3);
    // ...and Reset brings the designed style back.
    EXPECT_TRUE(RightClickThenClick(echo, QStringLiteral("&Reset"), true));
    EXPECT_EQ(Integer(echo->UserPaintStyle()), 0);
    // The first link has nothing before it: its begin-group entry is off.
    EXPECT_FALSE(RightClickThenClick(first, QStringLiteral("Begin a &Group"), true));
    EXPECT_FALSE(first->StoredBeginGroup());
    // The bars themselves stay in customizing.
    EXPECT_TRUE(EffectBar->Control()->IsCustomizing());
}

TEST_F(CustomizingInputTest, ResetTakesBackWhatTheUserChangedOnTheLink)
{
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    const QString designed = echo->GetDisplayCaption();
    struct TCase
    {
        const char *Name;
        std::function<void()> Change;
    };
    const TCase cases[] = {
        {"its name", [&] { echo->SetUserCaption(QStringLiteral("Mine")); }},
        {"its paint style", [&] { echo->SetUserPaintStyle(TqxBarPaintStyle(3)); }},
        {"both",
         [&] {
             echo->SetUserCaption(QStringLiteral("Mine"));
             echo->SetUserPaintStyle(TqxBarPaintStyle(2));
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change();
        ASSERT_FALSE(echo->UserDefine() == TqxBarUserDefines());
        EXPECT_TRUE(RightClickThenClick(echo, QStringLiteral("&Reset"), true));
        EXPECT_TRUE(echo->UserDefine() == TqxBarUserDefines());
        EXPECT_EQ(echo->GetDisplayCaption(), designed);
        EXPECT_EQ(Integer(echo->UserPaintStyle()), 0);
    }
    // A group is where the link stands on the bar, not one of its own settings: it stays.
    echo->SetBeginGroup(true);
    EXPECT_TRUE(RightClickThenClick(echo, QStringLiteral("&Reset"), true));
    EXPECT_TRUE(echo->StoredBeginGroup());
}

} // namespace
