// An edit of the customizing popup gives the focus back to the Customize dialog it came from
// while the popup stays above every window.

#include "customize_fixture.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/windows/popup_menu.h"

namespace {

using namespace customize_testing;

// The steps on the popup are handed to WhenLoopRuns before the right click that opens it, because
// they need a popup that is already showing. What they find goes out through locals, which are
// checked once the popup is gone and the field has its own procedure back.
TEST_F(CustomizeTest, TheDialogTakesTheFocusBackFromAPopupsEditUnderThePopup)
{
    TqxBarCustomizationForm *dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->ShowCommandsPage();
    // The list of categories has the focus before the popup opens, so it is the window the focus
    // must come back to.
    TWinControl *field = dialog->lbCategories;
    ::SetFocus(field->Handle());
    ASSERT_EQ(GetFocus(), field->Handle());
    // An always-on-top window that comes up over the popup while the user types in it.
    TOwnedPtr<TForm> onTop(new TForm(nullptr));
    onTop->SetFormStyle(fsStayOnTop);
    onTop->SetBounds(0, 0, 800, 600);

    // This handle also switches the hook below on. While it is null, focus messages to the field
    // pass uncounted. It is set once the popup's edit is entered and cleared after Escape, so only
    // a focus that arrives between the two is recorded.
    HWND popupWindow = nullptr;
    bool focusCameBack = false;
    bool popupAboveWhenItCame = false;
    const TWndMethod fieldProc = field->WindowProc();
    // The window order is read inside WM_SETFOCUS, before the field's own procedure runs, because
    // a popup that was covered for a moment and raised again would look right afterwards.
    field->SetWindowProc([&](TMessage &Message) {
        if (Message.Msg == WM_SETFOCUS && popupWindow != nullptr) {
            focusCameBack = true;
            popupAboveWhenItCame = IsAbove(popupWindow, onTop->Handle());
        }
        fieldProc(Message);
    });
    bool entered = false;
    bool popupStillTopmost = false;
    WhenLoopRuns([&] {
        TqxBarPopupMenu *popup = BarDesignController()->CustomizingPopup();
        TqxBarItemLink *entry = popup != nullptr
                                    ? LinkCaptioned(popup->ItemLinks(), QStringLiteral("&Name:"))
                                    : nullptr;
        auto *edit
            = entry != nullptr ? dynamic_cast<TqxBarEditControl *>(entry->Control()) : nullptr;
        if (edit != nullptr) {
            HWND window = entry->BarControl()->Handle();
            const TPoint point = Centre(edit->GetPartRect(epText));
            SimulateMouse(window, WM_MOUSEMOVE, point);
            SimulateMouse(window, WM_LBUTTONDOWN, point);
            SimulateMouse(window, WM_LBUTTONUP, point);
            entered = edit->Focused();
        }
        if (entered) {
            popupWindow = entry->BarControl()->Handle();
            // Shown without taking the activation, which would close the popup.
            SetWindowPos(onTop->Handle(),
                         HWND_TOPMOST,
                         0,
                         0,
                         0,
                         0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            ASSERT_TRUE(IsAbove(onTop->Handle(), popupWindow));
            ASSERT_TRUE(edit->Focused());
            // Escape goes straight to the edit's inner window and leaves the edit. The focus
            // change is handled within this call, which is why the handle can be cleared a few
            // lines below.
            edit->InnerEdit()->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
            // The window is tested first, since the style can only be read from a window that
            // still exists.
            popupStillTopmost = IsWindow(popupWindow)
                                && (GetWindowLong(popupWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        }
        popupWindow = nullptr;
        if (popup != nullptr && BarDesignController()->CustomizingPopup() == popup) {
            popup->ClosePopup();
        }
    });
    TqxBarItemLink *echo = EffectBar->ItemLinks()->Links(1);
    SimulateMouse(echo->BarControl()->Handle(), WM_RBUTTONDOWN, Centre(echo->ItemRect()));
    SimulateMouse(echo->BarControl()->Handle(), WM_RBUTTONUP, Centre(echo->ItemRect()));
    Application->ProcessMessages();
    // The hook refers to locals of this test, so the field gets its own procedure back before they
    // go out of scope.
    field->SetWindowProc(fieldProc);

    // Checked first, since the other three flags stay false when the edit was never entered.
    ASSERT_TRUE(entered);
    EXPECT_TRUE(focusCameBack);
    EXPECT_TRUE(popupAboveWhenItCame) << "the dialog came back under the other window";
    EXPECT_TRUE(popupStillTopmost) << "a menu window stays on top of its own";
}

} // namespace
