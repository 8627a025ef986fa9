#pragma once

// The controls of combo items: an edit control with a drop-down button whose window the item
// supplies, and the string combo's control with its local item index that the arrow keys and
// the wheel step (without wrapping) before Enter or Tab apply it to the item.

#include "ui/bars/windows/edit_controls.h"

class TCustomqxBarCombo;
class TqxBarCustomCombo;

class TCustomqxBarComboControl : public TqxBarEditControl
{
    FW_CLASS(TCustomqxBarComboControl, TqxBarEditControl)

public:
    explicit TCustomqxBarComboControl(TqxBarItemLink *ALink)
        : TqxBarEditControl(ALink)
    {}
    ~TCustomqxBarComboControl() override;

    TCustomqxBarCombo *ComboItem() const;
    bool IsDroppedDown() const override { return FDroppedDown; }
    virtual void SetDroppedDown(bool Value);
    /// Where the drop-down window goes, in screen coordinates.
    virtual TPoint GetDropDownPoint() const;
    Integer GetPartCount() const override { return 4; }
    void CalcParts() override;
    void EnabledChanged() override;
    void DeactivateControl(bool AAtOnce) override;
    bool IsTextPainted() const override;
    void AdjustEditRect(TRect &ARect) const override;
    void DrawTextField() override;
    void InnerWndProc(TMessage &Message) override;
    void MouseUp(TMouseButton AButton, TPoint APoint) override;
    /// The open drop-down window (and its children) is the control's too.
    bool OwnsWindow(HWND AWindow) const override;

protected:
    /// The look draws the button of an open list pressed.
    void CalcOwnDrawParams(bool AFull) override;
    bool IsSpecialKeyDown(Word AKey, TShiftState AShift) const override;
    bool IsSpecialKeyUp(Word AKey, TShiftState AShift) const override;
    void HandleSpecialKeyDown(Word &AKey, TShiftState AShift) override;
    void HandleSpecialKeyUp(Word &AKey) override;
    /// The part whose press toggles the drop-down: the button, and the box without an editor.
    bool IsTogglingPart(Integer APart) const;
    /// A left press, double click or release on the control: the press opens a closed list
    /// on the toggling part, the release after a press on the open list closes it.
    void ToggleByMouse(UINT AMessage);

private:
    bool FDroppedDownAtPress = false;
    bool FDroppedDown = false;
};

class TqxBarComboControl
    : public TCustomqxBarComboControl
    , public IqxBarComboItemControl
{
    FW_CLASS(TqxBarComboControl, TCustomqxBarComboControl)

public:
    explicit TqxBarComboControl(TqxBarItemLink *ALink)
        : TCustomqxBarComboControl(ALink)
    {}

    TqxBarCustomCombo *CustomComboItem() const;
    Integer LocalItemIndex() const override { return FLocalItemIndex; }
    /// Stores the index, shows its string in the edit and repaints without an editor.
    void SetLocalItemIndex(Integer AIndex) override;
    void SetLocalItemIndexDirect(Integer AIndex) override { FLocalItemIndex = AIndex; }
    void SetFocused(bool Value) override;
    void InnerWndProc(TMessage &Message) override;

protected:
    void LoadText() override;

private:
    Integer FLocalItemIndex = -1;
};
