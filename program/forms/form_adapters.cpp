/*
 * Lets the font substitution and the placement routines, which work on interfaces, act on the
 * framework's real controls and forms. A font replacement first wraps the control and its
 * descendants in a tree of nodes, then hands the root to the ReplaceFormFont that walks such
 * nodes. A placement call wraps the form just for the length of the call. The wrappers do not own
 * the controls they point to, so these must outlive them.
 */
#include "program/forms/form_adapters.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/graphics_objects.h"

TControlFontNode::TControlFontNode(TControl *Control)
    : FControl(Control)
{
    // The tree is taken as it is now; the substitution adds and removes no controls.
    if (auto *windowed = dynamic_cast<TWinControl *>(Control)) {
        // Each child's constructor does the same for its own controls, so the whole subtree exists
        // once the root is built.
        for (Integer i = 0; i < windowed->ControlCount(); ++i) {
            FChildren.push_back(std::make_unique<TControlFontNode>(windowed->Controls(i)));
        }
    }
}

TControlFontNode::~TControlFontNode() = default;

QString TControlFontNode::FontName() const
{
    return FControl->Font()->Name();
}

void TControlFontNode::SetFontName(const QString &Name)
{
    FControl->Font()->SetName(Name);
}

bool TControlFontNode::IsWindowed() const
{
    return dynamic_cast<TWinControl *>(FControl) != nullptr;
}

Integer TControlFontNode::ChildCount() const
{
    return static_cast<Integer>(FChildren.size());
}

IFontedControl *TControlFontNode::Child(Integer Index) const
{
    // at() throws for an index outside the children; a negative one turns into a huge std::size_t
    // and throws too.
    return FChildren.at(std::size_t(Index)).get();
}

void ReplaceFormFont(TControl *Control, const QString &OldName, const QString &NewName)
{
    if (Control == nullptr) {
        return;
    }
    TControlFontNode root(Control);
    // The interface type selects the routine that walks nodes, not this overload again.
    ReplaceFormFont(static_cast<IFontedControl *>(&root), OldName, NewName);
}

void ReplaceDialogFont(TCustomForm &Form)
{
    ReplaceFormFont(&Form, QStringLiteral("Tahoma"), HintFontName());
}

TRect TFormPlacementAdapter::BoundsRect() const
{
    return FForm.BoundsRect();
}

void TFormPlacementAdapter::SetBounds(Integer Left, Integer Top, Integer Width, Integer Height)
{
    FForm.SetBounds(Left, Top, Width, Height);
}

bool TFormPlacementAdapter::Maximized() const
{
    return FForm.WindowState() == wsMaximized;
}

void TFormPlacementAdapter::SetMaximized(bool Value)
{
    // False sets wsNormal whatever state the form was in.
    FForm.SetWindowState(Value ? wsMaximized : wsNormal);
}

void LoadFormPlacement(const QString &Section, TCustomForm &Form, const QString &FileName)
{
    TFormPlacementAdapter placed(Form);
    LoadFormPlacement(Section, placed, FileName);
}

void SaveFormPlacement(const QString &Section, TCustomForm &Form, const QString &FileName)
{
    const TFormPlacementAdapter placed(Form);
    SaveFormPlacement(Section, static_cast<const IPlacedWindow &>(placed), FileName);
}
