// Whether a library control is a tab stop: its own answer, unless it was set from outside.

#include "platform/fw/forms/forms.h"
#include "ui/common/controls/control.h"
#include "ui/common/tests/control_test_host.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

namespace {

/// A control of the base's answer: a tab stop.
class TPlainControl : public TqcControl
{
    FW_CLASS(TPlainControl, TqcControl)

public:
    using TqcControl::TqcControl;
};

/// A control that by its own answer is never a tab stop, as the status bar is.
class TNoTabStopControl : public TqcControl
{
    FW_CLASS(TNoTabStopControl, TqcControl)

public:
    using TqcControl::TqcControl;
    bool GetDefaultTabStop() const override { return false; }
};

TEST(QcControlTabStop, TabPassesOverAControlThatAnswersNoTabStop)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(20, 20, 300, 200);
    auto *first = new TPlainControl(form.get());
    auto *quiet = new TNoTabStopControl(form.get());
    auto *last = new TPlainControl(form.get());
    Integer top = 0;
    for (TqcControl *control : std::initializer_list<TqcControl *>{first, quiet, last}) {
        control->SetParent(form.get());
        control->SetBounds(0, top, 100, 30);
        top += 40;
    }
    form->Show();
    EXPECT_FALSE(quiet->TabStop());
    first->SetFocus();
    form->SelectNext(first, true, true);
    EXPECT_EQ(form->ActiveControl(), last);
    form->SelectNext(last, true, true);
    EXPECT_EQ(form->ActiveControl(), first);
    form->SelectNext(first, false, true);
    EXPECT_EQ(form->ActiveControl(), last);
}

TEST(QcControlTabStop, ATabStopSetFromOutsideStandsOverTheControlsOwnAnswer)
{
    struct TCase
    {
        const char *Name;
        bool OwnAnswer;
        std::optional<bool> SetBeforeParent;
        bool TabStop;
    };
    const TCase cases[] = {
        {"answers no", false, std::nullopt, false},
        {"answers no, set", false, true, true},
        {"answers yes", true, std::nullopt, true},
        {"answers yes, cleared", true, false, false},
    };
    for (const TCase &c : cases) {
        TOwnedPtr<control_test::TTestHost> host(new control_test::TTestHost(nullptr));
        TqcControl *control = c.OwnAnswer ? static_cast<TqcControl *>(new TPlainControl(host.get()))
                                          : new TNoTabStopControl(host.get());
        if (c.SetBeforeParent) {
            control->SetTabStop(*c.SetBeforeParent);
        }
        control->SetParent(host.get());
        EXPECT_EQ(control->TabStop(), c.TabStop) << c.Name;
        // Only the first parent settles it.
        control->SetTabStop(!c.TabStop);
        control->SetParent(nullptr);
        control->SetParent(host.get());
        EXPECT_EQ(control->TabStop(), !c.TabStop) << c.Name;
    }
}

} // namespace
