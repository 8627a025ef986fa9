#include "app/main_form/command_binder.h"

#include "app/main_form/command_table.h"
#include "app/main_form/main_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/base_exception.h"
#include "ui/bars/items/bar_item.h"

#include <array>

namespace {

constexpr std::array<const char16_t *, 29> CommandButtons = {
    u"qxBarButtonSelect",
    u"qxBarButtonEffect",
    u"qxBarButtonQuickBar",
    u"qxBarButtonHorizontalScale",
    u"qxBarButtonVerticalScale",
    u"qxBarButtonLeftChannel",
    u"qxBarButtonRightChannel",
    u"qxBarButtonBothChannels",
    u"qxBarButtonFAQ1",
    u"qxBarButtonFAQ2",
    u"qxBarButtonFAQ3",
    u"qxBarButtonFAQ4",
    u"qxBarButtonFAQ5",
    u"qxBarButtonFAQ6",
    u"qxBarButtonKeyboard",
    u"qxBarLargeButtonToolbarKey",
    u"qxBarButtonCassetteNoiseReduction",
    u"qxBarButtonVoiceBreathNoiseReduction",
    u"qxBarButtonVibrato",
    u"qxBarButtonPeakEQ",
    u"qxBarButtonNotchFilter",
    u"qxBarButtonBandPass",
    u"qxBarButtonLowPass",
    u"qxBarButtonLowShelf",
    u"qxBarButtonHighShelf",
    u"qxBarButtonInvert",
    u"qxBarButtonFavorites",
    u"qxBarButtonAddFavorite",
    u"qxBarButtonEditFavorites",
};

} // namespace

std::span<const char16_t *const> CommandBarButtonNames()
{
    return CommandButtons;
}

TCommandBinder::TCommandBinder(TMainForm &Form, TCommandBindings Bindings)
    : FForm(Form)
    , FBindings(std::move(Bindings))
    , FActionBinding(CommandTable().size(), -1)
{
    std::vector<QString> bound;
    for (std::size_t i = 0; i < FBindings.size(); ++i) {
        const TCommandBinding &binding = FBindings[i];
        const QString name = QString::fromUtf16(binding.Name);
        if (std::find(bound.begin(), bound.end(), name) != bound.end()) {
            throw Exception(QStringLiteral("The command %1 is bound twice").arg(name));
        }
        bound.push_back(name);
        const Integer index = CommandIndex(name);
        auto run = [&Form, execute = binding.Execute](TObject *) { execute(Form); };
        if (index >= 0) {
            FActionBinding[static_cast<std::size_t>(index)] = static_cast<Integer>(i);
            Form.Action(index)->OnExecute = run;
        } else if (TqxBarItem *item = Form.BarItemNamed(name)) {
            item->OnClick = run;
        } else {
            throw Exception(QStringLiteral("The main window has no command %1").arg(name));
        }
    }
    // What no concern runs is greyed for good.
    for (std::size_t i = 0; i < FActionBinding.size(); ++i) {
        if (FActionBinding[i] < 0) {
            Form.Action(static_cast<Integer>(i))->SetEnabled(false);
        }
    }
    for (const char16_t *name : CommandButtons) {
        if (!IsBound(name)) {
            if (TqxBarItem *item = Form.BarItemNamed(name)) {
                item->SetEnabled(false);
            }
        }
    }
    // The enabling table, resolved once to the bound commands it names.
    for (const TEnablingRule &rule : EnablingRules()) {
        const QStringView name(rule.Name);
        if (!IsBound(name)) {
            continue;
        }
        const Integer index = CommandIndex(name);
        if (index >= 0) {
            FTargets.push_back({rule.Condition, Form.Action(index), nullptr});
        } else if (TqxBarItem *item = Form.BarItemNamed(name)) {
            FTargets.push_back({rule.Condition, nullptr, item});
        }
    }
}

bool TCommandBinder::IsBound(QStringView Name) const
{
    for (const TCommandBinding &binding : FBindings) {
        if (Name == QStringView(binding.Name)) {
            return true;
        }
    }
    return false;
}

bool TCommandBinder::Run(QStringView Name)
{
    for (const TCommandBinding &binding : FBindings) {
        if (Name == QStringView(binding.Name)) {
            binding.Execute(FForm);
            return true;
        }
    }
    return false;
}

bool TCommandBinder::ApplyEnabling(const TEnablingState &State, bool Force)
{
    if (!Force && FApplied == State) {
        return false;
    }
    FApplied = State;
    for (const TTarget &target : FTargets) {
        const bool enabled = State.Holds(target.Condition);
        if (target.Action != nullptr) {
            target.Action->SetEnabled(enabled);
        } else {
            target.Item->SetEnabled(enabled);
        }
    }
    return true;
}

void TCommandBinder::Update(TBasicAction &Action)
{
    auto *action = dynamic_cast<TAction *>(&Action);
    if (action == nullptr) {
        return;
    }
    const Integer index = action->Index();
    if (index < 0 || index >= static_cast<Integer>(FActionBinding.size())) {
        return;
    }
    const Integer binding = FActionBinding[static_cast<std::size_t>(index)];
    if (binding < 0) {
        return;
    }
    if (const auto &update = FBindings[static_cast<std::size_t>(binding)].Update) {
        update(FForm, Action);
    }
}
