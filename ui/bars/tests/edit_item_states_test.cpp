// The item's own states while its edit is being typed in: a read-only item takes no typing, and
// an item disabled meanwhile ends the editing.

#include "edit_combo_fixture.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_management.h"

#include <functional>

namespace {
using namespace edit_testing;

TEST_F(EditComboTest, AReadOnlyItemKeepsItsTextAndOneDisabledWhileTypedInEndsTheEditing)
{
    struct TCase
    {
        const char *What;
        bool ReadOnly;
        std::function<void(TEdit *)> Then;
        QString Stored;
        Integer Changes;
    } const cases[] = {
        {"typed and entered",
         false,
         [](TEdit *AInner) { Key(AInner, VK_RETURN); },
         QStringLiteral("ab"),
         1},
        {"read-only, typed and entered",
         true,
         [](TEdit *AInner) { Key(AInner, VK_RETURN); },
         QStringLiteral("stored"),
         0},
        {"disabled while typed in",
         false,
         [this](TEdit *) { Edit->SetEnabled(false); },
         QStringLiteral("stored"),
         0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        Edit->SetEnabled(true);
        Edit->SetText(QStringLiteral("stored"));
        Edit->SetReadOnly(c.ReadOnly);
        Changes = 0;
        TqxBarEditControl *control = EditControl();
        ASSERT_NE(control, nullptr);
        Press(control, Centre(control->GetPartRect(epText)));
        ASSERT_TRUE(control->Focused());
        TEdit *inner = control->InnerEdit();
        ASSERT_NE(inner, nullptr);
        inner->SelectAll();
        // Typed keys, as a user gives them; the backspace would clear a selection too.
        for (const char16_t key : {u'\b', u'a', u'b'}) {
            inner->Perform(WM_CHAR, WPARAM(key), 0);
        }
        EXPECT_EQ(inner->Text(), c.ReadOnly ? QStringLiteral("stored") : QStringLiteral("ab"));

        c.Then(inner);
        EXPECT_FALSE(control->Focused());
        EXPECT_NE(GetFocus(), inner->Handle());
        EXPECT_EQ(Edit->Text(), c.Stored);
        EXPECT_EQ(Changes, c.Changes);
    }
    Edit->SetEnabled(true);
    Edit->SetReadOnly(false);
}

} // namespace
