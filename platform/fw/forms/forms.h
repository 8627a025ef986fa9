#pragma once

// Forms: the program's top-level windows.
//
// A form is a control without parent that shows as a window of its own, owned (for staying
// above) by its owner form or the main form. It is built in code by a form builder
// (form_builder.h), which ends with the form's create handler. Showing it runs OnShow and places
// it by Position; activating it focuses its active control. Close asks OnCloseQuery, then
// OnClose decides what happens (hide, free, minimize, or nothing); the main form's close ends the
// program.
//
// ShowModal disables the program's other windows, shows the form and runs the local message
// loop until ModalResult is set (a button with a ModalResult, Close, or code), then asks the
// close query, hides the form and gives the activation back. While it runs, the loop filters
// input like the main loop (shortcuts, dialog keys) and runs the idle step when the queue is
// empty.
//
// Keys: with KeyPreview the form sees its controls' key messages first. Tab and Shift+Tab move
// the focus in tab order, the arrow keys among the controls of the focused one's parent, Enter
// clicks the default button (or the focused button) and Escape the cancel button, unless the
// focused control wants those keys itself (WM_GETDLGCODE). A key press first goes to the
// shortcuts: the form's OnShortCut, then its shortcut dispatcher (or else its action lists in
// creation order), then the application's shortcut event and the main form.

#include "platform/fw/actions/key_dispatcher.h"
#include "platform/fw/controls/custom_control.h"
#include "platform/fw/forms/form_types.h"
#include "platform/fw/graphics/icon.h"

#include <memory>

class TPopupMenu;

class TCustomForm : public TCustomControl
{
    FW_CLASS(TCustomForm, TCustomControl)

public:
    explicit TCustomForm(TComponent *AOwner);
    ~TCustomForm() override;

    // Showing and closing.
    /// Shows the form modally and returns the modal result (mrCancel when the program is
    /// quitting). EInvalidOperation when the form is visible, disabled or already modal.
    virtual TModalResult ShowModal();
    /// Closes the form: a modal form gets mrCancel; another asks the close query and then does
    /// what OnClose leaves in its action (the main form ends the program).
    void Close();
    /// Frees the form once the handlers running now have returned.
    void Release();
    /// OnCloseQuery; true when the form may close.
    virtual bool CloseQuery();
    /// Shows the form and brings it to the front.
    void Show();
    void Hide() { SetVisible(false); }
    bool Modal() const { return FModal; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }
    /// Whether the form holds the activation.
    bool Active() const { return FActive; }

    // Look and behaviour.
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    TWindowState WindowState() const;
    void SetWindowState(TWindowState Value);
    /// The form's icon, given to its window (WM_SETICON) and shown on an MDI child's caption; an
    /// empty icon gives the application's icon (form_icon.cpp).
    TIcon *Icon() const { return FIcon.get(); }
    void SetIcon(TIcon *Value) { FIcon->Assign(Value); }
    /// The handle the window gets: the icon's, else the application's, else the desktop's default.
    HICON GetIconHandle();
    /// The least client width at which the caption shows whole in the caption font beside the
    /// icon and the caption buttons the border style and icons give (0 without a caption).
    Integer CaptionClientWidth();
    /// The form whose window this one stays above (null: the owner form or the main form).
    TCustomForm *PopupParent() const { return FPopupParent; }
    void SetPopupParent(TCustomForm *Value);

    // Focus.
    /// The control that has (or gets, when the form is shown) the focus.
    TWinControl *ActiveControl() const { return FActiveControl; }
    /// EInvalidOperation ("Cannot focus a disabled or invisible window") when the form shows and
    /// the control cannot take the focus.
    void SetActiveControl(TWinControl *Control);
    /// Focuses a control of the form (or remembers it while the form does not show).
    void FocusControl(TWinControl *Control);
    /// Moves the focus to the next (or previous) control in tab order after CurControl; with
    /// CheckTabStop only controls with TabStop, without it only siblings of CurControl.
    void SelectNext(TWinControl *CurControl, bool GoForward, bool CheckTabStop);
    /// Focuses the first control in tab order.
    void SelectFirst();
    /// The control after (or before) CurControl in the tab order of the whole form, or the first
    /// (last) one for none, that can take the focus; with CheckTabStop only tab stops, with
    /// CheckParent only controls placed on the form itself. Null when there is none.
    TWinControl *
    FindNextControl(TWinControl *CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);
    void SetFocus() override;

    // Keys.
    /// Offers a shortcut: OnShortCut, then the shortcut dispatcher among the form's components,
    /// or else its action lists in creation order. True when it was used.
    virtual bool IsShortCut(TShortCut ShortCut);

    /// Whether the form's controls show their hints in hint windows (those with ParentShowHint).
    bool ShowHint() const;
    void SetShowHint(bool Value);

    /// The menu a right click on the form (or a control without its own) pops up.
    TPopupMenu *PopupMenu() const;
    void SetPopupMenu(TPopupMenu *Value);

    /// Runs the create handler (OnCreate); the form builder calls it last. An exception of the
    /// handler is reported and the form is created all the same.
    void DoCreate();

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TShortCutEvent OnShortCut;

protected:
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void Dispatch(TMessage &Message) override;
    bool ShowsAsTopLevel() const override { return true; }
    bool PreviewsKeys() const override { return FKeyPreview; }
    void SetFocusedControl(TWinControl *Control) override;
    void BeforeDestruction() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction &Action);
    virtual void Activate();
    virtual void Deactivate();

private:
    void ShowingChanged(TMessage &Message);
    void PlaceByPosition();
    void CloseModal();
    void ActivateChanged(bool Active);
    void UpdateWindowStyle();
    HWND OwnerWindow();
    void IconChanged(TObject *Sender);

    TFormStyle FFormStyle = fsNormal;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    TWindowState FWindowState = wsNormal;
    TWinControl *FActiveControl = nullptr;
    TCustomForm *FPopupParent = nullptr;
    TModalResult FModalResult = mrNone;
    bool FKeyPreview = false;
    bool FModal = false;
    bool FActive = false;
    bool FShowingChanging = false;
    std::unique_ptr<TIcon> FIcon;
};

class TForm : public TCustomForm
{
    FW_CLASS(TForm, TCustomForm)

public:
    explicit TForm(TComponent *AOwner)
        : TCustomForm(AOwner)
    {}
};

/// The form a control belongs to (its topmost parent when that is a form), or null.
TCustomForm *GetParentForm(const TControl *Control);

inline constexpr char16_t SCannotShowModal[] = u"Cannot make a visible window modal";
inline constexpr char16_t SCannotFocus[] = u"Cannot focus a disabled or invisible window";
