#pragma once

// The hint-font substitution: windows designed in "Tahoma" show the system's hint font
// instead, where that font is installed.

#include "platform/win/types.h"

#include <QString>

/// A control as the substitution walks it: the family of its font and, for a windowed control,
/// its child controls in order.
class IFontedControl
{
public:
    virtual ~IFontedControl() = default;

    virtual QString FontName() const = 0;
    virtual void SetFontName(const QString &Name) = 0;
    /// Whether the control is a windowed control (one that can hold others).
    virtual bool IsWindowed() const = 0;
    virtual Integer ChildCount() const = 0;
    virtual IFontedControl *Child(Integer Index) const = 0;
};

/// The family of the screen's hint font (the status-bar font of the system's metrics).
QString HintFontName();

/// Unless NewName is an installed screen font (found without regard to case) that differs from
/// OldName: nothing. Otherwise every child of Control whose font is OldName gets NewName, and
/// every windowed child is walked the same way (the names compare with regard to case).
void ReplaceFormFont(IFontedControl *Control, const QString &OldName, const QString &NewName);
