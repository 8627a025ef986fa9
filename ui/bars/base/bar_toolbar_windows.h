#pragma once

// What a bar as data asks of the windows that show it: its toolbar window and the dock site it
// sits on live above the bars. The toolbars install their side when the bar library starts; a
// bar exists only after that (its manager does). Until then a bar behaves as one without a
// window: nothing is repainted or dragged.

class TObject;
class TqxBar;
class TqxBarControl;
class TqxBars;

class IqxBarToolbarWindows
{
public:
    /// Whether the bar's window has its bottom edge on its form's bottom, each parent's bottom
    /// on the next one's up to the form (an MDI child counts as the form); a window that sits in
    /// no parent counts as on the bottom. Only then can the bar's grip size the form.
    virtual bool WindowEndsAtFormBottom(const TqxBar *ABar) = 0;
    /// The first control from the bar's dock site up whose class the form data can name, else
    /// null.
    virtual TObject *NamedDockParent(const TqxBar *ABar) = 0;
    /// The bar's window paints itself again.
    virtual void InvalidateWindow(const TqxBar *ABar) = 0;
    /// Moves the toolbar window with the pointer (docking and floating it on the way) until the
    /// button is released or Esc is pressed.
    virtual void DragWindow(TqxBars *ABars, TqxBarControl *AControl) = 0;

protected:
    virtual ~IqxBarToolbarWindows() = default;
};

/// The toolbars' side; before it is installed, one that shows no window.
IqxBarToolbarWindows *BarToolbarWindows();
/// Installs the toolbars' side (null takes it away); the one installed before, or null.
IqxBarToolbarWindows *SetBarToolbarWindows(IqxBarToolbarWindows *AWindows);
