// What a popup menu does to the program around it when it opens, and the links it reads with its
// form.

#include "bar_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/window/mouse_capture.h"
#include "ui/bars/windows/popup_menu.h"

namespace {

/// A control that notes every cancel-mode request it is told.
class TCancelModeRecorder : public TWinControl
{
public:
    using TWinControl::TWinControl;
    Integer CancelModes = 0;

protected:
    // The request is counted and then still handed to the base class, so the recorder behaves like
    // an ordinary window control and only adds the tally.
    void WndProc(TMessage &Message) override
    {
        if (Message.Msg == CM_CANCELMODE) {
            ++CancelModes;
        }
        TWinControl::WndProc(Message);
    }
};

class PopupMenuOpenTest : public TBarFixture
{
protected:
    // The form is shown first, since the tests need it to be the screen's active form. The menu
    // starts with one link, Zoom, which later counts include.
    PopupMenuOpenTest()
    {
        Form->Show();
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->SetBarManager(Manager);
        Popup->ItemLinks()->AddItem(AddItem(QStringLiteral("Zoom")));
    }
    TCancelModeRecorder *AddRecorder()
    {
        auto *recorder = new TCancelModeRecorder(Form.get());
        recorder->SetParent(Form.get());
        recorder->SetBounds(10, 10, 50, 20);
        // The window is made at once because the caller passes the control's handle to SetCapture.
        recorder->HandleNeeded();
        return recorder;
    }
    TqxBarPopupMenu *Popup = nullptr;
};

TEST_F(PopupMenuOpenTest, AnOpeningMenuEndsTheMouseActionsOfTheFocusedControlAndOfTheCapture)
{
    // Two separate controls take the focus and the capture, so a count of 1 on each shows that
    // both were told.
    TCancelModeRecorder *focused = AddRecorder();
    TCancelModeRecorder *capturing = AddRecorder();
    Form->SetActiveControl(focused);
    ASSERT_EQ(Screen->ActiveForm(), Form.get());
    SetCapture(capturing->Handle());

    Popup->PopupWithOwner(40, 40, nullptr, false, TRect{}, false, 0, 0);
    EXPECT_EQ(focused->CancelModes, 1);
    EXPECT_EQ(capturing->CancelModes, 1);
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_NE(Popup->ItemLinks()->BarControl(), nullptr);
    Popup->ItemLinks()->BarControl()->HideAll();

    // While the bars are customized the capture is left alone.
    Manager->SetIsCustomizing(true);
    SetCapture(capturing->Handle());
    Popup->PopupWithOwner(40, 40, nullptr, false, TRect{}, false, 0, 0);
    // The count is still the 1 from the first opening; a second request would have made it 2.
    EXPECT_EQ(capturing->CancelModes, 1);
    EXPECT_EQ(GetCapture(), capturing->Handle());
    ReleaseCapture();
    // The test does not claim that the menu opens while customizing, so the bar control may be
    // null here.
    if (Popup->ItemLinks()->BarControl() != nullptr) {
        Popup->ItemLinks()->BarControl()->HideAll();
    }
    Manager->SetIsCustomizing(false);
}

TEST_F(PopupMenuOpenTest, LinksNamedWhileTheFormWasReadTakeTheirItemsWhenItIsLoaded)
{
    TqxBarButton *open = AddItem(QStringLiteral("Open"));
    open->SetName(QStringLiteral("OpenButton"));
    // The name differs in case from OpenButton, so this also checks that the lookup ignores case.
    // The name on the next link belongs to no component.
    Popup->ItemLinks()->AddLink()->LoadedItemName = QStringLiteral("openbutton");
    Popup->ItemLinks()->AddLink()->LoadedItemName = QStringLiteral("GoneButton");
    static_cast<TComponent *>(Popup)->Loaded();
    // Zoom and the two named links make three; the link to GoneButton is dropped, which leaves
    // two, with Open at index 1.
    ASSERT_EQ(Popup->ItemLinks()->Count(), 2);
    EXPECT_EQ(Popup->ItemLinks()->Links(1)->Item(), open);
}

} // namespace
