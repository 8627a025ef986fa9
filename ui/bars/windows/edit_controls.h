#pragma once

// The item controls that host an edit window inside a bar window. While such a control is not
// focused the painter draws its value; when the user enters it, the inner edit window is shown
// over the edit box and takes the keyboard focus, and leaving hides it again. Enter and Tab
// store the typed text in the item; leaving by Escape never does, and leaving otherwise (a click
// elsewhere, the focus moving away) does only when the manager always saves edit text.

#include "platform/fw/controls/control_types.h"
#include "ui/bars/base/item_kind_controls.h"
#include "ui/bars/windows/item_control.h"

#include <array>
#include <memory>

class TEdit;
class TqcObjectLink;
class TWinControl;
class TqxBarEdit;
class TqxBarWindowItem;
struct TMessage;

/// Parts of an edit-like control, in this order.
enum TqxBarEditPart : Integer {
    epText = 0,
    epIcon = 1,
    epCaption = 2,
    epDropDown = 3,
    epSecondButton = 4
};
using TqxBarEditPartRects = std::array<TRect, 5>;

class TqxBarWinControl
    : public TqxBarItemControl
    , public IqxBarEditItemControl
{
    FW_CLASS(TqxBarWinControl, TqxBarItemControl)

public:
    explicit TqxBarWinControl(TqxBarItemLink *ALink)
        : TqxBarItemControl(ALink)
    {}
    ~TqxBarWinControl() override;

    TqxBarWindowItem *WindowItem() const;
    /// The inner window is shown and has (or is getting) the keyboard focus.
    bool Focused() const override { return FFocused; }
    bool Focusing() const { return FFocusing; }
    virtual TWinControl *GetInnerWindow() const = 0;
    QString GetInnerText() const override;
    void SetInnerText(const QString &Text) override;
    virtual void SetFocused(bool Value);
    /// The stored inner window rectangle, or an empty one when disabled or without editor.
    TRect GetWindowRectOrEmpty() const;
    void SetWindowRect(const TRect &ARect);

    // Item-control behaviour.
    void EnabledChanged() override;
    bool IsClickable() const override;
    bool CanSelect() const override;
    void DeactivateControl(bool AAtOnce) override;
    void PressControl(bool AByMouse) override;
    bool ClosesMenusOnClick() const override { return false; }
    /// A press keeps the selection (no capture and click on the release, as with drop-downs).
    bool IsDropDown() const override { return true; }

    /// The inner window's message procedure (keys, focus, mouse), installed over the edit's own.
    virtual void InnerWndProc(TMessage &Message);
    bool HasInnerWindow() const override { return true; }
    /// The window is the inner window or one of its children: the menus stay open while it
    /// takes the focus or the mouse.
    virtual bool OwnsWindow(HWND AWindow) const;
    /// A press on the control while its window holds menu mode: while the user edits, the
    /// press stays the inner window's (outside its rectangle it is passed on to it).
    void PressInActiveBar(bool AIsSelected, bool &AHandled) override;
    /// Passes a mouse message that AWindow received on to the inner window, its point mapped
    /// from AWindow's client area to the inner window's.
    void ForwardMouseMessage(HWND AWindow, const TMessage &Message);
    /// The inner window is made and hooked, or unhooked (and destroyed with ADestroy): a bar
    /// window that changes its window lets its edits go first and takes them back after.
    virtual void AttachInnerWindow();
    virtual void DetachInnerWindow(bool ADestroy);

protected:
    virtual void ForwardClickToInnerWindow(bool AFlag);
    virtual void LeaveEdit(bool ASave) = 0;
    virtual bool IsSpecialKeyDown(Word AKey, TShiftState AShift) const;
    virtual bool IsSpecialKeyUp(Word AKey, TShiftState AShift) const;
    virtual void UpdateTextRect() {}
    virtual void LoadText();
    virtual void ShowInnerWindow() {}
    virtual void SaveText();
    virtual void HandleSpecialKeyDown(Word &AKey, TShiftState AShift);
    virtual void HandleSpecialKeyUp(Word &AKey);
    virtual void FocusLeaving(TWinControl *AFocused) { Q_UNUSED(AFocused) }

    virtual void EditKeyDown(Word &AKey, TShiftState AShift);
    virtual void EditKeyUp(Word &AKey, TShiftState AShift);
    virtual void EditKeyPress(QChar &AKey);
    void TabPressed(TShiftState AShift);
    void EnterPressed();
    void EscapePressed();
    /// The pointer is not over the inner window's rectangle (in the bar window).
    bool IsPointerOutsideInnerWindow() const;
    /// A mouse message of the inner window whose point lies on the control but outside the
    /// inner window, while the inner window does not hold the mouse.
    bool IsOnControlOutsideInnerWindow(const TMessage &Message) const;
    /// Drops the characters the inner window has not yet received.
    void DiscardPendingChars();
    /// Passes a message on to the inner window's own procedure.
    void CallInnerDefault(TMessage &Message);
    void SetFocusing(bool Value) { FFocusing = Value; }

private:
    TWndMethod FPreviousWndProc;
    TRect FInnerRect;
    Integer FKeysPressedInside = 0;
    bool FFocused = false;
    bool FFocusing = false;
    bool FEscaping = false;
};

class TqxBarCustomEditControl
    : public TqxBarWinControl
    , public IqxBarEditBoxItemControl
{
    FW_CLASS(TqxBarCustomEditControl, TqxBarWinControl)

public:
    explicit TqxBarCustomEditControl(TqxBarItemLink *ALink)
        : TqxBarWinControl(ALink)
    {}

    TqxBarItemControlDrawParamsClass GetDrawParamsClass() const override
    {
        return TqxBarItemControlDrawParamsClass::Of<TqxBarEditLikeControlDrawParams>();
    }
    /// The edit frame surrounds the caption and icon too (a toolbar look may ask for it).
    virtual bool FramesWholeItem() const { return false; }
    bool GetDrawSelected() const override;
    /// An edit may also shrink to its box alone.
    TqxBarItemViewLevels GetPossibleViewLevels() const override;
    Integer GetPartCount() const override { return 3; }
    TRect GetPartRect(Integer AIndex) const override;
    const TqxBarEditPartRects &Parts() const { return FParts; }
    virtual void CalcParts();
    Integer CalcWidth() override;
    Integer CalcHeight() override;
    Integer GetMinWidth() override;
    bool AcceptsMouse() const override;
    virtual bool ShowsCaption() const;
    /// The caption; and the icon where the look centres the caption beside it (its menus).
    Byte GetDefaultViewStructure() override;
    /// The caption between the look's caption margins; in menus too, where an edit keeps no
    /// glyph column: its box starts right after its caption.
    Integer GetCaptionAreaWidth() const override;
    /// The picture between the look's icon margins, when the edit shows one.
    Integer GetIconAreaWidth() const override;
    /// The edit box: the link's width (its user width when set, else the item's).
    Integer GetExtraAreaWidth() const override;
    virtual Integer GetMinEditWidth() const = 0;
    virtual void GetEditRect(TRect &ARect) const;
    virtual void AdjustEditRect(TRect &ARect) const { Q_UNUSED(ARect) }
    virtual void DrawEditFrame();
    virtual void DrawTextField() = 0;
    /// Fills the draw params before the inner window is shown over the edit box.
    virtual void PrepareDrawParams() = 0;
    /// The background colour the inner window and the painted value use.
    TColor GetEditBackColor() const override;
    /// The brush the inner window fills its background with: the control's own, made on first
    /// use, in the edit box's colour now.
    virtual void GetEditBrush(HBRUSH &ABrush);
    HBRUSH GetEditBrushHandle();
    /// The font of the edit: the item's edit style font, else the manager's edit font.
    TFont *GetFont() const override;
    HBRUSH GetEditAreaBrush() const;
    /// The size of a text in the edit font on the bar window's canvas.
    TSize EditTextExtent(const QString &AText) const override;
    /// The height of the edit box for the edit font (digit height plus frame and margins).
    Integer GetEditTextSize() const;

    // Width resizing while customizing: the left and right 7 pixels of the selected edit drag
    // its width; the new width becomes the link's own width when the drag ends applied.
    static constexpr Integer SizingZoneWidth = 7;
    bool IsSizingZone(TPoint APoint) const override;
    void BeginSizing(TPoint APoint) override;
    void Sizing(TPoint APoint) override;
    void EndSizing(bool AApply) override;
    /// The caption and icon areas before the edit box.
    Integer GetEditOffset() const { return GetCaptionAreaWidth() + GetIconAreaWidth(); }

protected:
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;
    /// Whether the edit has the focus and whether its frame takes in the whole item.
    void CalcOwnDrawParams(bool AFull) override;

    void SetParts(const TqxBarEditPartRects &AParts) { FParts = AParts; }

private:
    /// The item's outline at the width, inverted on the screen (drawn twice it goes away).
    void DrawSizingFrame(Integer AWidth) const;

    TqxBarEditPartRects FParts{};
    TOwnedPtr<TBrush> FEditBrush;
    bool FSizingRightBorder = false;
    Integer FResizeWidth = 0;
};

class TqxBarEditControl : public TqxBarCustomEditControl
{
    FW_CLASS(TqxBarEditControl, TqxBarCustomEditControl)

public:
    explicit TqxBarEditControl(TqxBarItemLink *ALink);
    ~TqxBarEditControl() override;

    TqxBarEdit *EditItem() const;
    TWinControl *GetInnerWindow() const override;
    TEdit *InnerEdit() const { return FEdit; }
    void SetFocused(bool Value) override;
    void SetInnerText(const QString &Text) override;
    void PressControl(bool AByMouse) override;
    Integer GetMinEditWidth() const override { return 20; }
    void DrawTextField() override;
    void PrepareDrawParams() override { CalcDrawParams(true); }
    void InnerWndProc(TMessage &Message) override;
    /// The painter draws the value (the inner window does not show it).
    virtual bool IsTextPainted() const;
    bool HasNoInnerEdit() const override { return false; }
    /// The edit box while the inner window shows the text there, else empty.
    void GetTextFieldRect(TRect &ARect) const override;

protected:
    void AttachInnerWindow() override;
    void DetachInnerWindow(bool ADestroy) override;
    void LeaveEdit(bool ASave) override;
    void UpdateTextRect() override;
    void ShowInnerWindow() override;
    virtual void CreateInnerWindow();
    virtual void DestroyInnerWindow(bool ADestroy);

private:
    void InnerEditChange(TObject *Sender);

    TEdit *FEdit = nullptr;
    TqcObjectLink *FEditLink = nullptr;
};
