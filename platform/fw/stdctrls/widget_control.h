#pragma once

// The base of the standard controls that show a Qt widget (edit, button, list, ...): the widget
// is the control's look and keeps its content; the control's window receives all input as
// messages first, and what the control's handlers leave of it is passed on to the widget (the
// default processing of the control's window class).
//
// What the widget reports (text changed, item chosen, value moved) becomes the control's
// notification (WidgetNotify): at once after the input that caused it has been passed on, or,
// for what happens in the widget's own popups, through a posted CN_COMMAND. Changes made by the
// program through the control's properties fire the control's events themselves, as the
// framework's controls do.
//
// Controls that implement an action client keep a TControlActionClient (control_actions.h).

#include "platform/fw/controls/win_control.h"
#include "platform/fw/stdctrls/control_styles.h"

#include <functional>
#include <memory>

class QWidget;

namespace stdctrls_internal {
class THostedWidget;
}

class TWidgetControl : public TWinControl
{
    FW_CLASS(TWidgetControl, TWinControl)

public:
    explicit TWidgetControl(TComponent *AOwner);
    ~TWidgetControl() override;

    /// The Qt widget behind the control (for tests and the platform's own parts); made on first
    /// use.
    QWidget *Widget();
    /// The widget if it has been made, else null.
    QWidget *ExistingWidget() const;

protected:
    /// Makes the control's widget (called once, on first need).
    virtual QWidget *CreateWidget() = 0;
    /// The widget's report Code (a control's own code): fire the matching events.
    virtual void WidgetNotify(Word Code);
    /// Called by the widget's signal handlers: the report is fired after the input being passed
    /// on, or posted when the widget reports on its own (a popup of its own).
    void Notify(Word Code);
    /// The keys the control handles itself instead of the dialog (WM_GETDLGCODE).
    virtual LRESULT DialogCode() { return DLGC_WANTARROWS; }
    /// Whether a message reaches the widget (the default: keys and mouse).
    virtual bool ForwardsToWidget(const TMessage &Message);
    /// Passes a message on to the widget; true when it was a key the widget took.
    virtual bool ForwardToWidget(TMessage &Message);
    /// Whether a click gives the control the focus (the default: yes).
    virtual bool TakesFocusOnClick() const { return true; }
    /// Font, colours, enabled state and the like put on the widget.
    virtual void ApplyLook();
    /// Answers WM_GETTEXT and WM_GETTEXTLENGTH with the text a control keeps in its widget
    /// (asked for only then); false for other messages.
    static bool AnswerTextQuery(TMessage &Message, const std::function<QString()> &Text);
    /// The text a WM_SETTEXT carries.
    static QString TextOfSetText(const TMessage &Message);
    /// Runs a change of the program whose widget reports are to fire now (a selection set
    /// from code that the framework reports like the user's).
    void ReportChanges(const std::function<void()> &Change);
    /// Whether programmatic changes are being made (signals then report nothing).
    bool Quiet() const { return FQuiet > 0; }

    /// Brackets the program's own changes of the widget: its reports are dropped.
    class TQuietScope
    {
    public:
        explicit TQuietScope(TWidgetControl *Control)
            : FControl(Control)
        {
            ++FControl->FQuiet;
        }
        ~TQuietScope() { --FControl->FQuiet; }
        TQuietScope(const TQuietScope &) = delete;
        TQuietScope &operator=(const TQuietScope &) = delete;

    private:
        TWidgetControl *FControl;
    };

    stdctrls_internal::THostedWidget &Hosted();

    void CreateWnd() override;
    void DestroyWnd() override;
    void Dispatch(TMessage &Message) override;
    void DefaultHandler(TMessage &Message) override;

private:
    void FlushPending();

    std::unique_ptr<stdctrls_internal::THostedWidget> FHosted;
    std::vector<Word> FPending;
    Integer FForwarding = 0;
    Integer FQuiet = 0;
};
