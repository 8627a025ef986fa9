#pragma once

// The shared routines on the framework's real controls and forms: the hint-font substitution
// walks a control's children, and a form's placement is kept through the placement routines.

#include "program/settings/form_placement.h"
#include "program/shared/form_fonts.h"

#include <QString>

#include <memory>
#include <vector>

class TControl;
class TCustomForm;

/// A control as the font substitution walks it; the children are its controls when it is a
/// windowed control.
class TControlFontNode : public IFontedControl
{
public:
    explicit TControlFontNode(TControl *Control);
    ~TControlFontNode() override;

    QString FontName() const override;
    void SetFontName(const QString &Name) override;
    bool IsWindowed() const override;
    Integer ChildCount() const override;
    IFontedControl *Child(Integer Index) const override;

private:
    TControl *FControl;
    std::vector<std::unique_ptr<TControlFontNode>> FChildren;
};

/// ReplaceFormFont over a real control and its children.
void ReplaceFormFont(TControl *Control, const QString &OldName, const QString &NewName);

/// The substitution every window of the program makes on show: "Tahoma" in Form and its
/// controls becomes the screen's hint font.
void ReplaceDialogFont(TCustomForm &Form);

/// A form as the placement routines see it: its bounds and whether it is maximized.
class TFormPlacementAdapter : public IPlacedWindow
{
public:
    explicit TFormPlacementAdapter(TCustomForm &Form)
        : FForm(Form)
    {}

    TRect BoundsRect() const override;
    void SetBounds(Integer Left, Integer Top, Integer Width, Integer Height) override;
    bool Maximized() const override;
    void SetMaximized(bool Value) override;

private:
    TCustomForm &FForm;
};

/// LoadFormPlacement and SaveFormPlacement on a real form.
void LoadFormPlacement(const QString &Section, TCustomForm &Form, const QString &FileName);
void SaveFormPlacement(const QString &Section, TCustomForm &Form, const QString &FileName);
