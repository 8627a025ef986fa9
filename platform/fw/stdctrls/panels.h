#pragma once

// Containers: the panel with its bevels, the group box with its caption in the frame, and the
// radio group whose items are radio buttons in columns.
//
// A radio group's ItemIndex names the checked button (-1: none); changing it, by a click or from
// the program, fires the group's OnClick (not while the form loads).

#include "platform/fw/controls/custom_control.h"
#include "platform/fw/stdctrls/std_types.h"

#include <memory>
#include <vector>

class TStrings;
class TRadioButton;

namespace stdctrls_internal {
class TControlItems;
}

enum TPanelBorderStyle { pbsNone, pbsSingle };

/// Draws a frame Width pixels wide inside Rect (top and left in TopColor, bottom and right in
/// BottomColor) and shrinks Rect to what lies inside it.
void Frame3D(TCanvas *Canvas, TRect &Rect, TColor TopColor, TColor BottomColor, Integer Width);

class TCustomPanel : public TCustomControl
{
    FW_CLASS(TCustomPanel, TCustomControl)

public:
    explicit TCustomPanel(TComponent *AOwner);

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    Integer BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(Integer Value);
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer Value);
    TPanelBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TPanelBorderStyle Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool Value);

protected:
    void Paint() override;
    void AdjustClientRect(TRect &Rect) override;
    void Dispatch(TMessage &Message) override;

private:
    Integer FrameWidth() const;

    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    Integer FBevelWidth = 1;
    Integer FBorderWidth = 0;
    TPanelBorderStyle FBorderStyle = pbsNone;
    TAlignment FAlignment = taCenter;
    bool FShowCaption = true;
};

class TPanel : public TCustomPanel
{
    FW_CLASS(TPanel, TCustomPanel)

public:
    explicit TPanel(TComponent *AOwner)
        : TCustomPanel(AOwner)
    {}
};

class TCustomGroupBox : public TCustomControl
{
    FW_CLASS(TCustomGroupBox, TCustomControl)

public:
    explicit TCustomGroupBox(TComponent *AOwner);

protected:
    void Paint() override;
    void AdjustClientRect(TRect &Rect) override;
    void Dispatch(TMessage &Message) override;
    /// The height of the caption's line.
    Integer CaptionHeight();
};

class TGroupBox : public TCustomGroupBox
{
    FW_CLASS(TGroupBox, TCustomGroupBox)

public:
    explicit TGroupBox(TComponent *AOwner)
        : TCustomGroupBox(AOwner)
    {}
};

class TCustomRadioGroup : public TCustomGroupBox
{
    FW_CLASS(TCustomRadioGroup, TCustomGroupBox)

public:
    explicit TCustomRadioGroup(TComponent *AOwner);
    ~TCustomRadioGroup() override;

    TStrings *Items() const;
    void SetItems(TStrings *Value);
    Integer ItemIndex() const { return FItemIndex; }
    /// Checks the button of that item (out of range: none); a change fires OnClick.
    void SetItemIndex(Integer Value);
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer Value);
    /// The radio button of an item.
    TRadioButton *Buttons(Integer Index) const;

protected:
    void Dispatch(TMessage &Message) override;
    void Loaded() override;

private:
    friend class TGroupButton;
    void ButtonClicked(TRadioButton *Button);
    void ItemsChanged();
    void ArrangeButtons();

    std::unique_ptr<stdctrls_internal::TControlItems, TObjectDeleter> FItems;
    std::vector<TRadioButton *> FButtons;
    Integer FItemIndex = -1;
    Integer FColumns = 1;
    bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup
{
    FW_CLASS(TRadioGroup, TCustomRadioGroup)

public:
    explicit TRadioGroup(TComponent *AOwner)
        : TCustomRadioGroup(AOwner)
    {}
};
