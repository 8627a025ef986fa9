#pragma once

// Multiple-document forms: a form with the MDI parent style (fsMDIForm) holds an MDI client
// control that fills what its other aligned controls leave; forms with the MDI child style
// (fsMDIChild) live inside it as child windows with a sizing frame and a system menu.
//
// The client keeps the active child: the child shown or clicked last. It answers
// WM_MDIGETACTIVE (the active child's window; the BOOL that LParam points to, when given, says
// whether it is maximized), WM_MDIACTIVATE, WM_MDIMAXIMIZE and WM_MDIRESTORE (WParam: the
// child's window), and WM_MDINEXT, which activates the child that has been inactive longest (a
// child's Next system command sends it). A child is minimized, maximized, restored and closed through its system
// commands (WM_SYSCOMMAND); a maximized child covers the client with its client area and
// follows the client's size. When another child becomes active while the active one is
// maximized, the new one is maximized and the old one restored. Each change of the active child
// sends WM_MDIACTIVATE to the child losing the activation and to the one gaining it (WParam the
// one losing it, LParam the one gaining it). When the active child goes, the child active
// before it takes its place.
//
// Making a form an MDI child while the application's main form is not an MDI parent form
// raises EInvalidOperation.

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"

#include <vector>

class TMDIClient : public TWinControl
{
    FW_CLASS(TMDIClient, TWinControl)

public:
    /// Makes the client of Form (its owner and parent), aligned to the client area.
    explicit TMDIClient(TCustomForm *Form);

    /// The active child, or null.
    TCustomForm *ActiveChild() const { return FActive; }
    /// The child forms, in the order they were last active (the active one last).
    const std::vector<TCustomForm *> &Children() const { return FOrder; }
    /// Makes a child the active one (nothing for a form that is not a child of this client).
    void Activate(TCustomForm *Child);

protected:
    void CreateParams(TCreateParams &Params) override;
    void Dispatch(TMessage &Message) override;

private:
    void ChildAdded(TCustomForm *Child);
    void ChildRemoved(const TControl *Child);
    void FitMaximizedChildren();

    TCustomForm *FActive = nullptr;
    std::vector<TCustomForm *> FOrder;
    bool FActivating = false;
};

/// The MDI client of an MDI parent form, or null.
TMDIClient *MDIClientOf(const TCustomForm *Form);
/// The active MDI child of an MDI parent form, or null.
TCustomForm *ActiveMDIChild(const TCustomForm *Form);

namespace forms_internal {
/// Called when a form's style changes: an MDI parent gets its client, an MDI child moves into
/// the main form's client (EInvalidOperation when there is none).
void MDIStyleChanging(TCustomForm *Form, TFormStyle Style);
/// The window styles of an MDI child form: frame, caption, system menu and boxes.
void AddMDIChildStyles(TCreateParams &Params, TBorderIcons Icons);
} // namespace forms_internal

inline constexpr char16_t SNoMDIForm[] = u"Cannot create form. No MDI forms are currently active";
