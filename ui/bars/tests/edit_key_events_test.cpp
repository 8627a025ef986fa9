// The edit item's own key events while the user types in its inner window: a key they set to 0
// never reaches the window, a handler may take the control away, and a handler's error is
// reported without leaving the window procedure.

#include "edit_combo_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/exceptions.h"
#include "platform/win/virtual_keys.h"
#include "ui/bars/windows/item_controls.h"

#include <string>

namespace {
using namespace edit_testing;

class EditKeyEventsTest : public EditComboTest
{
protected:
    ~EditKeyEventsTest() override
    {
        if (Application != nullptr) {
            Application->OnException = nullptr;
        }
    }

    /// Enters the edit and counts the keys its inner window's own events hear, as a window
    /// given the key would.
    TEdit *EnterCountingInnerKeys()
    {
        InnerKeys = 0;
        EnterAndType(QStringLiteral("typed"));
        TqxBarEditControl *control = EditControl();
        if (control == nullptr || !control->Focused()) {
            return nullptr;
        }
        TEdit *inner = control->InnerEdit();
        inner->OnKeyDown = [this](TObject *, Word &, TShiftState) { ++InnerKeys; };
        inner->OnKeyUp = [this](TObject *, Word &, TShiftState) { ++InnerKeys; };
        inner->OnKeyPress = [this](TObject *, QChar &) { ++InnerKeys; };
        return inner;
    }

    Integer InnerKeys = 0;
};

TEST_F(EditKeyEventsTest, AKeyTheItemSetsToZeroNeverReachesTheInnerWindow)
{
    enum TEvent { evKeyDown, evKeyUp, evKeyPress };
    struct TCase
    {
        const char *Name;
        TEvent Event;
        UINT Message;
        WPARAM Key;
    };
    const TCase cases[] = {
        {"key down", evKeyDown, WM_KEYDOWN, Word('A')},
        {"system key down", evKeyDown, WM_SYSKEYDOWN, Word('A')},
        {"key up", evKeyUp, WM_KEYUP, Word('A')},
        {"system key up", evKeyUp, WM_SYSKEYUP, Word('A')},
        {"character", evKeyPress, WM_CHAR, WPARAM(u'x')},
    };
    for (const TCase &c : cases) {
        for (const bool zero : {false, true}) {
            const std::string name = std::string(c.Name) + (zero ? ", set to 0" : ", kept");
            WPARAM heard = 0;
            const auto keyEvent = [&](TObject *, Word &AKey, TShiftState) {
                heard = AKey;
                if (zero) {
                    AKey = 0;
                }
            };
            switch (c.Event) {
            case evKeyDown:
                Edit->OnKeyDown = keyEvent;
                break;
            case evKeyUp:
                Edit->OnKeyUp = keyEvent;
                break;
            case evKeyPress:
                Edit->OnKeyPress = [&](TObject *, QChar &AKey) {
                    heard = AKey.unicode();
                    if (zero) {
                        AKey = QChar();
                    }
                };
                break;
            }
            TEdit *inner = EnterCountingInnerKeys();
            ASSERT_NE(inner, nullptr) << name;
            inner->SelectAll();
            inner->Perform(c.Message, c.Key, 0);
            EXPECT_EQ(heard, c.Key) << name;
            EXPECT_EQ(InnerKeys, zero ? 0 : 1) << name;
            if (c.Event == evKeyPress) {
                EXPECT_EQ(inner->Text(), zero ? QStringLiteral("typed") : QStringLiteral("x"))
                    << name;
            }
            Edit->OnKeyDown = nullptr;
            Edit->OnKeyUp = nullptr;
            Edit->OnKeyPress = nullptr;
            Key(inner, VK_ESCAPE);
            EXPECT_FALSE(EditControl()->Focused()) << name;
        }
    }

    // The item hears Enter before the edit does: set to 0, the edit stays entered and stores
    // nothing.
    Edit->OnKeyDown = [](TObject *, Word &AKey, TShiftState) {
        if (AKey == VK_RETURN) {
            AKey = 0;
        }
    };
    TEdit *inner = EnterCountingInnerKeys();
    ASSERT_NE(inner, nullptr);
    Key(inner, VK_RETURN);
    EXPECT_TRUE(EditControl()->Focused());
    EXPECT_EQ(Edit->Text(), QStringLiteral("stored"));
    EXPECT_EQ(InnerKeys, 0);
}

TEST_F(EditKeyEventsTest, AKeyHandlerThatTakesTheControlAwayEndsTheKeyThere)
{
    Integer calls = 0;
    Edit->OnKeyDown = [&](TObject *, Word &, TShiftState) {
        ++calls;
        Bar->ItemLinks()->Links(0)->Free();
    };
    TEdit *inner = EnterCountingInnerKeys();
    ASSERT_NE(inner, nullptr);
    Key(inner, Word('A'));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(InnerKeys, 0);
    // The toolbar goes on with what is left on it.
    ASSERT_EQ(Bar->ItemLinks()->Count(), 1);
    EXPECT_EQ(Bar->ItemLinks()->Links(0)->Item(), Combo);
    EXPECT_EQ(Edit->Text(), QStringLiteral("stored"));
}

TEST_F(EditKeyEventsTest, AKeyHandlersErrorReachesTheApplicationsHandlerAndTheEditGoesOn)
{
    QString reported;
    Application->OnException = [&reported](TObject *, Exception &E) { reported = E.Message(); };
    Edit->OnKeyPress = [](TObject *, QChar &AKey) {
        if (AKey == u'!') {
            throw Exception(QStringLiteral("no device"));
        }
    };
    TEdit *inner = EnterCountingInnerKeys();
    ASSERT_NE(inner, nullptr);
    EXPECT_NO_THROW(inner->Perform(WM_CHAR, WPARAM(u'!'), 0));
    EXPECT_EQ(reported, QStringLiteral("no device"));
    // The edit is still entered and still types and stores.
    ASSERT_TRUE(EditControl()->Focused());
    inner->SelectAll();
    inner->Perform(WM_CHAR, WPARAM(u'z'), 0);
    Key(inner, VK_RETURN);
    EXPECT_EQ(Edit->Text(), QStringLiteral("z"));
}

} // namespace
