#include "platform/fw/forms/form_builder.h"

TFormBuilder::TFormBuilder(TCustomForm *Form)
    : FForm(Form)
{
    FForm->Loading();
    FComponents.push_back(FForm);
}

// A build that failed part way leaves its components as they are: the failure leaves the form's
// constructor, and the form frees them with itself.
TFormBuilder::~TFormBuilder() = default;

void TFormBuilder::Track(TComponent *Component)
{
    if (Component == nullptr) {
        return;
    }
    Component->Loading();
    FComponents.push_back(Component);
}

void TFormBuilder::Finish()
{
    if (FFinished) {
        return;
    }
    FFinished = true;
    // A copy: Loaded handlers may make or free components.
    const std::vector<TComponent *> components = FComponents;
    TControlGuard formGuard(FForm);
    for (TComponent *component : components) {
        component->Loaded();
        if (!formGuard.Alive()) {
            return;
        }
    }
    FForm->DoCreate();
}
