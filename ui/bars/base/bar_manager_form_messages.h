#pragma once

// What the manager does with the messages of its owner form's window needs the bar windows,
// the Customize dialog and the keyboard navigation above it. The library's persistence installs
// that side when it starts; with none installed the manager lets the form's messages pass, and
// its floating toolbars stay as they are.

#include "platform/win/types.h"

#include <functional>

class TqxBar;
class TqxBarManager;
struct HELPINFO;

class IqxBarManagerFormMessages
{
public:
    /// A message of the owner form's window as the window hook saw it.
    virtual void ProcessFormMessage(
        TqxBarManager *AManager, HWND AWindow, UINT AMessage, WPARAM WParam, LPARAM LParam)
        = 0;
    virtual void FormCancelMode(TqxBarManager *AManager) = 0;
    virtual void FormActivated(
        TqxBarManager *AManager, Integer AState, bool AMinimized, HWND AOtherWindow, HWND AWindow)
        = 0;
    virtual void ApplicationActivated(TqxBarManager *AManager, bool AActive) = 0;
    /// Floating toolbars show or hide for the form's activation.
    virtual void
    UpdateBarsActiveState(TqxBarManager *AManager, bool AActive, bool AForce, HWND AOtherWindow)
        = 0;
    virtual void KeepFloatingBarsInWorkArea(TqxBarManager *AManager) = 0;
    /// The bar no longer comes back with its form's new window.
    virtual void ForgetBarHiddenForRecreation(TqxBarManager *AManager, TqxBar *ABar) = 0;
    /// The bar is hidden only while its form's window is made again.
    virtual bool IsBarHiddenForRecreation(const TqxBar *ABar) = 0;

protected:
    virtual ~IqxBarManagerFormMessages() = default;
};

/// The installed side, or null before the library's persistence is installed.
IqxBarManagerFormMessages *BarManagerFormMessages();
/// Installs the side (null takes it away); the one installed before, or null.
IqxBarManagerFormMessages *SetBarManagerFormMessages(IqxBarManagerFormMessages *AMessages);

/// F1 over the bars, which needs the bar windows above the manager; with nothing installed the
/// manager shows no help.
class IqxBarManagerHelp
{
public:
    virtual void ProcessHelpMessage(TqxBarManager *AManager, const HELPINFO *AInfo) = 0;

protected:
    virtual ~IqxBarManagerHelp() = default;
};

IqxBarManagerHelp *BarManagerHelp();
IqxBarManagerHelp *SetBarManagerHelp(IqxBarManagerHelp *AHelp);

/// Shows the help of a context: as a popup at APosition (screen) when APopup is set, else as a
/// topic. The program's help installs it; the bars' F1 and the Customize dialog's help button
/// ask through it, and without one they show nothing.
using TqxBarHelpHandler = std::function<void(Integer AHelpContext, bool APopup, TPoint APosition)>;
void SetBarHelpHandler(TqxBarHelpHandler AHandler);
/// Hands the context to the installed handler; false when none is installed or the context is 0.
bool ShowBarHelpContext(Integer AHelpContext, bool APopup, TPoint APosition);
