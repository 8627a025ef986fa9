#include "platform/fw/forms/control_extras.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/menus/menus.h"

#include <unordered_map>

namespace {

struct TExtras
{
    TPopupMenu *PopupMenu = nullptr;
    bool ShowHint = false;
    bool ParentShowHint = true;
};

/// Holds the entries and hears of the end of the controls and menus they name.
class TExtrasKeeper : public TComponent
{
public:
    TExtrasKeeper()
        : TComponent(nullptr)
    {}

    const TExtras *Find(const TControl *Control) const
    {
        const auto it = FEntries.find(Control);
        return it != FEntries.end() ? &it->second : nullptr;
    }

    TExtras &Entry(TControl *Control)
    {
        auto [it, added] = FEntries.try_emplace(Control);
        if (added) {
            Control->FreeNotification(this);
        }
        return it->second;
    }

    void Watch(TComponent *Component) { Component->FreeNotification(this); }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation != opRemove) {
            return;
        }
        if (auto *control = dynamic_cast<TControl *>(AComponent)) {
            FEntries.erase(control);
        }
        for (auto &[control, extras] : FEntries) {
            if (extras.PopupMenu == AComponent) {
                extras.PopupMenu = nullptr;
            }
        }
    }

private:
    std::unordered_map<const TControl *, TExtras> FEntries;
};

TExtrasKeeper &Keeper()
{
    static TExtrasKeeper *keeper = new TExtrasKeeper(); // lives for the whole run
    return *keeper;
}

} // namespace

TPopupMenu *ControlPopupMenu(const TControl *Control)
{
    const TExtras *extras = Keeper().Find(Control);
    return extras != nullptr ? extras->PopupMenu : nullptr;
}

void SetControlPopupMenu(TControl *Control, TPopupMenu *Menu)
{
    if (Control == nullptr) {
        return;
    }
    Keeper().Entry(Control).PopupMenu = Menu;
    if (Menu != nullptr) {
        Keeper().Watch(Menu);
    }
}

TPopupMenu *EffectivePopupMenu(const TControl *Control)
{
    for (const TControl *c = Control; c != nullptr; c = c->Parent()) {
        if (TPopupMenu *menu = ControlPopupMenu(c)) {
            return menu;
        }
    }
    return nullptr;
}

bool ControlShowHint(const TControl *Control)
{
    for (const TControl *c = Control; c != nullptr; c = c->Parent()) {
        const TExtras *extras = Keeper().Find(c);
        if (extras != nullptr && !extras->ParentShowHint) {
            return extras->ShowHint;
        }
    }
    return false;
}

void SetControlShowHint(TControl *Control, bool Value)
{
    if (Control == nullptr) {
        return;
    }
    TExtras &extras = Keeper().Entry(Control);
    extras.ShowHint = Value;
    extras.ParentShowHint = false;
}

bool ControlParentShowHint(const TControl *Control)
{
    const TExtras *extras = Keeper().Find(Control);
    return extras == nullptr || extras->ParentShowHint;
}

void SetControlParentShowHint(TControl *Control, bool Value)
{
    if (Control == nullptr) {
        return;
    }
    TExtras &extras = Keeper().Entry(Control);
    if (Value) {
        // The parent's setting counts again.
        extras.ShowHint = Control->Parent() != nullptr && ControlShowHint(Control->Parent());
    }
    extras.ParentShowHint = Value;
}

QString ControlHint(const TControl *Control)
{
    for (const TControl *c = Control; c != nullptr; c = c->Parent()) {
        if (!c->Hint().isEmpty()) {
            return c->Hint();
        }
    }
    return QString();
}
