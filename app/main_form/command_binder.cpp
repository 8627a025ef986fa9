/*
 * Turns a list of bindings into live handlers and greyed state. The constructor does the joining
 * once: it checks the buttons, hangs each handler on an action or bar item, disables what is left
 * without one, and gathers in FTargets what the document's state rules. After that FActionBinding,
 * which holds an index into FBindings for each command row, serves Update and the lookups by id,
 * while lookups by name walk FBindings. ApplyEnabling walks FTargets alone, so it does not enable
 * a command that has no binding.
 */
#include "app/main_form/command_binder.h"

#include "app/main_form/bar_buttons.h"
#include "app/main_form/command_table.h"
#include "app/main_form/main_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/base_exception.h"
#include "ui/bars/model/bar_item.h"

TCommandBinder::TCommandBinder(TMainForm &Form,
                               TCommandBindings Bindings,
                               std::span<const TBarButtonInfo> BarButtons)
    : FForm(Form)
    , FBindings(std::move(Bindings))
    , FActionBinding(CommandTable().size(), -1)
{
    // Every button of the table first: a wrong name would leave a button that does nothing.
    for (const TBarButtonInfo &button : BarButtons) {
        if (Form.BarItemNamed(button.Name) == nullptr) {
            throw Exception(
                QStringLiteral("The main window has no bar button %1").arg(button.Name));
        }
    }
    std::vector<QString> bound;
    for (std::size_t i = 0; i < FBindings.size(); ++i) {
        const TCommandBinding &binding = FBindings[i];
        const QString name = QString::fromUtf16(binding.Name);
        // Names are compared, not rows, so a command bound once by its id and once by its action's
        // name is caught too: the id constructor fills Name from the table.
        if (std::find(bound.begin(), bound.end(), name) != bound.end()) {
            throw Exception(QStringLiteral("The command %1 is bound twice").arg(name));
        }
        bound.push_back(name);
        // A binding by id knows its row; one by name (a tool's action, the recent files) looks
        // its command or bar item up.
        const Integer index = binding.CommandRow >= 0  ? binding.CommandRow
                              : binding.ButtonRow >= 0 ? -1
                                                       : CommandIndex(name);
        // The closure keeps its own copy of the handler but holds the form by reference, so the
        // form must be alive whenever it runs.
        auto run = [&Form, execute = binding.Execute](TObject *) { execute(Form); };
        if (index >= 0) {
            FActionBinding[static_cast<std::size_t>(index)] = static_cast<Integer>(i);
            Form.Action(index)->OnExecute = run;
        } else if (TqxBarItem *item = Form.BarItemNamed(name)) {
            // Reached by a button bound by its id, or by a name that is no command's. Play bound
            // by its id has index 39 and takes the branch above.
            item->OnClick = run;
            FBoundItems.push_back(item);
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
    const auto itemBound = [this](const TqxBarItem *Item) {
        return std::find(FBoundItems.begin(), FBoundItems.end(), Item) != FBoundItems.end();
    };
    for (const TBarButtonInfo &button : BarButtons) {
        TqxBarItem *item = Form.BarItemNamed(button.Name);
        // The first loop has already proved that item is not null. Buttons without a command of
        // their own, such as ShowCommandBar, are left alone even when unbound.
        if (button.OwnCommand && !itemBound(item)) {
            item->SetEnabled(false);
        }
    }
    // The enabling columns, resolved once to the bound commands and buttons they rule.
    for (const TCommandInfo &command : CommandTable()) {
        // ByConcern rows get no target, so ApplyEnabling does not override what a concern sets. A
        // target fills exactly one of Action and Item.
        if (command.Enabling != TEnableCondition::ByConcern && IsBound(command.Id)) {
            FTargets.push_back(
                {command.Enabling, Form.Action(static_cast<Integer>(command.Id)), nullptr});
        }
    }
    for (const TBarButtonInfo &button : BarButtons) {
        TqxBarItem *item = Form.BarItemNamed(button.Name);
        if (button.Enabling != TEnableCondition::ByConcern && itemBound(item)) {
            FTargets.push_back({button.Enabling, nullptr, item});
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

bool TCommandBinder::IsBound(TCommandId Id) const
{
    return FActionBinding[static_cast<std::size_t>(Id)] >= 0;
}

bool TCommandBinder::Run(TCommandId Id)
{
    // The handler is called directly, not through the action, so a disabled action does not stop
    // it.
    const Integer binding = FActionBinding[static_cast<std::size_t>(Id)];
    if (binding < 0) {
        return false;
    }
    FBindings[static_cast<std::size_t>(binding)].Execute(FForm);
    return true;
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
    // Before the first call FApplied is empty and equals no state, so the table is applied then
    // even without Force.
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
    // Update is optional, and calling an empty std::function would throw. Button bindings do not
    // get here, as FActionBinding holds command rows alone.
    if (const auto &update = FBindings[static_cast<std::size_t>(binding)].Update) {
        update(FForm, Action);
    }
}
