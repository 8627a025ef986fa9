#pragma once

// The two buttons of a spin edit's control (part 3 up, part 4 down) with their auto-repeat:
// a press steps once at once, again after the double-click time less 100 ms, then every 100 ms
// while the pointer stays on the pressed button. The edit control that shows the spin hands
// the messages of its inner edit window to HandleMessage after its own handling.

#include "platform/win/messages.h"
#include "ui/bars/model/spin_items.h"

/// What the buttons need of the edit control they belong to.
class IqxBarSpinButtonHost
{
public:
    virtual ~IqxBarSpinButtonHost() = default;
    /// The inner edit window: it holds the capture and receives the repeat timers.
    virtual HWND SpinInnerWindow() const = 0;
    /// The part under the pointer (3 or 4 on a button).
    virtual Integer SpinHotPart() const = 0;
    virtual bool SpinReadOnly() const = 0;
    virtual void RepaintSpinButtons() = 0;
    /// The item's step for a button; the host may be destroyed by it.
    virtual void SpinButtonClick(TqxBarSpinEditButton AButton) = 0;
};

class TqxBarSpinButtons
{
public:
    static constexpr Integer UpButtonPart = 3;
    static constexpr Integer DownButtonPart = 4;
    static constexpr UINT_PTR FirstRepeatTimer = 1;
    static constexpr UINT_PTR RepeatTimer = 2;
    static constexpr UINT RepeatInterval = 100;

    explicit TqxBarSpinButtons(IqxBarSpinButtonHost *AHost);
    ~TqxBarSpinButtons();
    TqxBarSpinButtons(const TqxBarSpinButtons &) = delete;
    TqxBarSpinButtons &operator=(const TqxBarSpinButtons &) = delete;

    Integer ActiveButton() const { return FActiveButton; }
    /// The running repeat timer's id, 0 when none runs.
    UINT_PTR RepeatTimerId() const { return FRepeatTimer; }
    TqxBarSpinEditButton GetButtonKind() const;
    bool IsButtonActive() const;
    /// A read-only item never shows a pressed button.
    void SetActiveButton(Integer APart);
    /// Releases the capture, the pressed button and the repeat.
    void StopButton();
    /// The inner window lost the focus.
    void FocusLeaving();
    /// Up and Down keys of the item while it is edited; false when a repeat already runs.
    bool KeyDown(bool AUp);
    void KeyUp();
    /// Handles the inner window's mouse, capture and timer messages; false when it is gone.
    bool HandleMessage(const TMessage &Message);

private:
    void StartTimer(UINT_PTR AId, UINT AInterval);
    void KillRepeatTimer();

    IqxBarSpinButtonHost *FHost;
    Integer FActiveButton = -1;
    UINT_PTR FRepeatTimer = 0;
    std::shared_ptr<bool> FAlive;
};
