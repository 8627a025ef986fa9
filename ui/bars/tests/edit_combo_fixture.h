#pragma once

// A toolbar with an edit and a string combo, and the presses and keys the edit tests give them.

#include "bar_fixture.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/string_list.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_hooks.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/combo_controls.h"

#include <functional>
#include <utility>
#include <vector>

namespace edit_testing {

inline TPoint Centre(const TRect &R)
{
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

constexpr LPARAM AltKeyData = LPARAM(1) << 29;

/// The messages AWanted picks among those that reach a window procedure while AAction runs, as
/// (window, message) in order.
inline std::vector<std::pair<HWND, UINT>>
MessagesDuring(const std::function<bool(HWND, UINT)> &AWanted, const std::function<void()> &AAction)
{
    std::vector<std::pair<HWND, UINT>> seen;
    HHOOK hook = nullptr;
    hook = SetWindowsHookEx(
        WH_CALLWNDPROC,
        [&](Integer ACode, WPARAM AWParam, LPARAM ALParam) {
            const auto *message = reinterpret_cast<const CWPSTRUCT *>(ALParam);
            if (ACode >= 0 && message != nullptr && AWanted(message->hwnd, message->message)) {
                seen.emplace_back(message->hwnd, message->message);
            }
            return CallNextHookEx(hook, ACode, AWParam, ALParam);
        },
        nullptr,
        0);
    AAction();
    UnhookWindowsHookEx(hook);
    return seen;
}

/// A toolbar with one edit item and one string combo, in the plain look.
class EditComboTest : public TBarFixture
{
protected:
    EditComboTest()
    {
        Form->Show();
        Manager->SetStyle(bmsStandard);
        Edit = AddItem<TqxBarEdit>(QStringLiteral("Find"));
        Edit->SetText(QStringLiteral("stored"));
        Edit->OnChange = [this](TObject *) { ++Changes; };
        Combo = AddItem<TqxBarCombo>(QStringLiteral("Zoom"));
        for (const char *text : {"Apple", "Apricot", "Banana"}) {
            Combo->Items()->Add(QString::fromLatin1(text));
        }
        Combo->OnChange = [this](TObject *) { ++Changes; };
        Bar = AddBar(QStringLiteral("Tools"));
        Bar->ItemLinks()->AddItem(Edit);
        Bar->ItemLinks()->AddItem(Combo);
        Bar->Show();
    }

    TqxBarEditControl *EditControl() const
    {
        return dynamic_cast<TqxBarEditControl *>(Bar->ItemLinks()->Links(0)->Control());
    }
    TqxBarComboControl *ComboControl() const
    {
        return dynamic_cast<TqxBarComboControl *>(Bar->ItemLinks()->Links(1)->Control());
    }

    /// Presses the left button on a point of the control and releases it there.
    static void Press(TqxBarItemControl *AControl, TPoint APoint, bool ARelease = true)
    {
        HWND window = AControl->BarControl()->Handle();
        SimulateMouse(window, WM_MOUSEMOVE, APoint);
        SimulateMouse(window, WM_LBUTTONDOWN, APoint);
        if (ARelease) {
            SimulateMouse(window, WM_LBUTTONUP, APoint);
        }
    }

    /// Enters the combo with a click on its box and drops its list down; null when no list shows.
    TqxBarDropDownListBox *DropComboList()
    {
        TqxBarComboControl *control = ComboControl();
        if (control == nullptr) {
            return nullptr;
        }
        Press(control, Centre(control->GetPartRect(epText)));
        control->SetDroppedDown(true);
        TqxBarDropDownListBox *list = Combo->ListBox();
        return list != nullptr && list->Visible() ? list : nullptr;
    }

    /// Enters the edit with a click on its box and types a new text into its inner window.
    void EnterAndType(const QString &AText)
    {
        TqxBarEditControl *control = EditControl();
        ASSERT_NE(control, nullptr);
        Press(control, Centre(control->GetPartRect(epText)));
        ASSERT_TRUE(control->Focused());
        control->InnerEdit()->SetText(AText);
    }

    static LRESULT Key(TWinControl *AInner, Word AKey, LPARAM AData = 0)
    {
        return AInner->Perform(WM_KEYDOWN, AKey, AData);
    }

    TqxBarEdit *Edit = nullptr;
    TqxBarCombo *Combo = nullptr;
    TqxBar *Bar = nullptr;
    Integer Changes = 0;
};

} // namespace edit_testing
