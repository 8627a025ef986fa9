#pragma once

// Builds a form in code, in the steps the framework's form loading takes: the form and each
// component are marked loading (csLoading) while they are made with their owner and parent and
// their properties are assigned through their setters, so setters defer what waits for the
// whole form (events, alignment); Finish then calls Loaded on the form and on each component in
// the order they were made, and last runs the form's create handler.
//
//     TNewFileForm::TNewFileForm(TComponent *AOwner) : TForm(AOwner)
//     {
//         TFormBuilder build(this);
//         SetCaption(u"New File"_s);
//         cbSampleRate = build.Add<TComboBox>(u"cbSampleRate"_s);
//         cbSampleRate->SetBounds(16, 24, 121, 21);
//         ...
//         OnCreate = TNotifyEvent(this, &TNewFileForm::FormCreate);
//         build.Finish();
//     }

#include "platform/fw/controls/control.h"
#include "platform/fw/forms/forms.h"

#include <type_traits>
#include <vector>

class TFormBuilder
{
public:
    /// Starts building Form: it is marked loading.
    explicit TFormBuilder(TCustomForm *Form);
    ~TFormBuilder();
    TFormBuilder(const TFormBuilder &) = delete;
    TFormBuilder &operator=(const TFormBuilder &) = delete;

    /// Makes a component of class T owned by the form and named Name (empty: unnamed). A
    /// control is placed on Parent, or on the form when Parent is null.
    template<class T>
    T *Add(const QString &Name, TWinControl *Parent = nullptr)
    {
        return AddOwned<T>(FForm, Name, Parent);
    }

    /// The same with another owner (a menu item owned by the form but listed under another
    /// item is made with Add and then added to its item).
    template<class T>
    T *AddOwned(TComponent *Owner, const QString &Name, TWinControl *Parent = nullptr)
    {
        static_assert(std::is_base_of_v<TComponent, T>);
        T *component = new T(Owner);
        Track(component);
        component->SetName(Name);
        if constexpr (std::is_base_of_v<TControl, T>) {
            component->SetParent(Parent != nullptr ? Parent : FForm);
        }
        return component;
    }

    /// Marks a component made elsewhere as one of the form's (loading until Finish).
    void Track(TComponent *Component);

    /// Loaded on the form and each component in creation order, then the form's create
    /// handler.
    void Finish();

    TCustomForm *Form() const { return FForm; }

private:
    TCustomForm *FForm;
    std::vector<TComponent *> FComponents;
    bool FFinished = false;
};
