#pragma once

// A panel that a group shows in place of its links, holding any controls of the program (the
// main window nests further bars in them). Only the bar's layout places it: the framework's
// alignment never moves it, and the height the program or the user gave it (OriginalHeight) is
// kept apart from the height the layout imposes, so a hidden group keeps its size for later.
// Lent to a collapsed pane's popup, the control covers the corner where the popup's size grip
// sits, so it draws the grip over its content and sizes the popup when pressed there.

#include "platform/fw/stdctrls/panels.h"
#include "platform/win/types.h"

class TqxNavBarBase;
class TqxNavBarGroup;

class TqxNavBarGroupControl : public TCustomPanel
{
    FW_CLASS(TqxNavBarGroupControl, TCustomPanel)

public:
    explicit TqxNavBarGroupControl(TComponent *AOwner);
    ~TqxNavBarGroupControl() override;

    TqxNavBarGroup *Group() const { return FGroup; }
    /// Binds the control to a group (null unbinds); the group's side is the group's job.
    void SetGroup(TqxNavBarGroup *AGroup) { FGroup = AGroup; }

    /// The layout's placement: shown at ABounds or hidden, without telling the group (so it
    /// cannot start another layout) and without losing OriginalHeight.
    virtual void AdjustControl(const TRect &ABounds, bool AVisible);

    Integer OriginalHeight() const { return FOriginalHeight; }
    /// The user's way to give the group a new height; values of 0 and below are ignored.
    void SetOriginalHeight(Integer Value);
    bool UseStyle() const { return FUseStyle; }
    void SetUseStyle(bool Value);

    /// The group index a form gave the control, bound by ReadState (-1 before).
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer Value) { FGroupIndex = Value; }
    /// Puts the control read with a form on AReaderParent and binds it to the group at
    /// GroupIndex there; a parent that is no bar, an index out of range or a group that has
    /// another control raise EqxException.
    void ReadState(TWinControl *AReaderParent);

    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    /// Only the bar of the bound group may hold the control (any bar while it loads).
    void SetParent(TWinControl *AParent) override;

    /// The popup's size grip in the control's client coordinates; empty outside a popup.
    TRect GetSizeGripRect();
    /// The sizing cursor is shown (only over the popup's size grip).
    bool SizeCursor() const { return FSizeCursor; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void WndProc(TMessage &Message) override;

private:
    /// A size or visibility change made by the program lays the bar out again.
    void NotifyGroup();
    [[noreturn]] static void RaiseInvalidParentOrGroup();
    /// On: the horizontal sizing cursor, the control's own kept; off: the kept one back.
    void SetSizeCursor(bool Value);

    TqxNavBarGroup *FGroup = nullptr;
    Integer FGroupIndex = -1;
    Integer FOriginalHeight = 0;
    Integer FAdjustingCount = 0;
    bool FUseStyle = false;
    bool FSizeCursor = false;
    TCursor FSavedCursor = crDefault;
};
