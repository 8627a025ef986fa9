#pragma once

// Items whose controls host an edit window of their own: the window item with its text and its
// editing events, and the edit item. While the user edits, the control's inner edit window holds
// the text being typed; the item's Text changes only when the control saves it.

#include "platform/fw/controls/control_types.h"
#include "ui/bars/model/bar_item.h"

class TCanvas;
class TqxBarItemControl;

class TqxBarWindowItem : public TqxBarItem
{
    FW_CLASS(TqxBarWindowItem, TqxBarItem)

public:
    explicit TqxBarWindowItem(TComponent *AOwner);

    virtual QString GetText() const { return FText; }
    /// A different text is stored, the controls repaint and OnChange fires.
    virtual void SetText(const QString &Value);
    QString Text() const { return GetText(); }
    /// The text being edited in the active link's control (the whole of it), else Text.
    QString GetCurrentText() const;
    void SetCurrentText(const QString &Value);
    /// The active link while its control is an edit control that edits, else null.
    TqxBarItemLink *GetEditingLink() const;
    /// Moves the keyboard focus into the first edit control of the item (AVisibleOnly: the
    /// first whose bar window is shown) and starts editing there.
    virtual void FocusEditControl(bool AVisibleOnly = true);
    bool NoEditor() const { return FNoEditor; }
    bool CanBeClicked() const override { return false; }
    /// On a bar window turned on its side the value cannot be shown: a button stands for it.
    TClass GetItemControlClass(bool ARotated = false) const override;

    virtual void Change();
    virtual void CurChange();
    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(Word &Key, TShiftState Shift);
    virtual void KeyPress(QChar &Key);
    virtual void KeyUp(Word &Key, TShiftState Shift);

    TNotifyEvent OnChange;
    TNotifyEvent OnCurChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    void SetNoEditor(bool Value);

private:
    bool FNoEditor = false;
    QString FText;
};

class TqxCustomBarEdit : public TqxBarWindowItem
{
    FW_CLASS(TqxCustomBarEdit, TqxBarWindowItem)

public:
    explicit TqxCustomBarEdit(TComponent *AOwner);

    Integer GetStyleCount() const override { return 2; }
    TqcStyle *StyleEdit() const { return GetStyleByIndex(1); }
    void SetStyleEdit(TqcStyle *Value) { SetStyleByIndex(1, Value); }
    TqxBarItemViewParams GetEditStyleViewParams() const
    {
        return GetViewParamsOfStyle(StyleEdit());
    }
    /// Values of 0 and below leave the width as it is.
    void SetWidth(Integer Value) override;
    bool CanSelectLink(TqxBarItemLink *ALink) const override;
};

class TqxBarEdit : public TqxCustomBarEdit
{
    FW_CLASS(TqxBarEdit, TqxCustomBarEdit)

public:
    explicit TqxBarEdit(TComponent *AOwner)
        : TqxCustomBarEdit(AOwner)
    {}

    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer Value) { FMaxLength = std::max(Value, 0); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    /// Draws the item's value into a rectangle of one of its controls.
    virtual void DrawInterior(TqxBarItemControl *AControl,
                              TCanvas *ACanvas,
                              const TRect &ARect,
                              TqxBarItemLink *ALink);

private:
    Integer FMaxLength = 0;
    bool FReadOnly = false;
};
