#pragma once

// A borderless stay-on-top form that pops up beside an owner rectangle, flips to the other side
// when the work area has more room there, stays inside the work area across its direction, sizes
// itself around its child controls and draws its own border.

#include "platform/fw/forms/forms.h"
#include "ui/common/graphics/canvas.h"

#include <memory>

enum TqcPopupAlignment : Byte { pahStart, pahCenter, pahEnd };
enum TqcPopupBorderStyle : Byte { pbsNone, pbsFrame, pbsRaised, pbsDoubleRaised };
enum TqcPopupDirection : Byte { pdHorizontal, pdVertical };
/// Sides for GetClientOffset and GetBorderWidth.
enum TqcPopupSide : Byte { psLeft, psTop, psRight, psBottom };

class TqcPopupWindow : public TForm
{
    FW_CLASS(TqcPopupWindow, TForm)

public:
    explicit TqcPopupWindow(TComponent *AOwner = nullptr);
    ~TqcPopupWindow() override;

    virtual TPoint CalculatePosition();
    virtual void AdjustSize();
    virtual Integer GetClientOffset(TqcPopupSide ASide) const;
    virtual TRect GetInnerRect() const;
    virtual Integer GetBorderWidth(TqcPopupSide ASide) const;
    virtual TRect GetOwnerScreenBounds() const;
    virtual void InitPopup();
    virtual void DrawBorder();
    virtual void ClosePopup();
    virtual void ShowPopup();

    void SetAlignHorz(TqcPopupAlignment Value) { FAlignHorz = Value; }
    TqcPopupAlignment AlignVert() const { return FAlignVert; }
    void SetAlignVert(TqcPopupAlignment Value) { FAlignVert = Value; }
    void SetBorderSpace(Integer Value) { FBorderSpace = Value; }
    void SetPopupBorderStyle(TqcPopupBorderStyle Value) { FBorderStyle = Value; }
    TqcPopupDirection Direction() const { return FDirection; }
    void SetDirection(TqcPopupDirection Value) { FDirection = Value; }
    TColor FrameColor() const { return FFrameColor; }
    void SetFrameColor(TColor Value) { FFrameColor = Value; }
    TRect OwnerBounds() const { return FOwnerBounds; }
    void SetOwnerBounds(const TRect &Value) { FOwnerBounds = Value; }
    void SetOwnerParent(TControl *Value) { FOwnerParent = Value; }
    TqcCanvas *PopupCanvas() const { return FCanvas.get(); }

protected:
    void Paint() override;
    void Deactivate() override;
    void Dispatch(TMessage &Message) override;
    /// Told after the visibility changed.
    virtual void VisibleChanged() {}

private:
    bool FAdjustable = true;
    TqcPopupAlignment FAlignHorz = pahStart;
    TqcPopupAlignment FAlignVert = pahEnd;
    Integer FBorderSpace = 0;
    TqcPopupBorderStyle FBorderStyle = pbsNone;
    std::unique_ptr<TqcCanvas> FCanvas;
    TqcPopupDirection FDirection = pdVertical;
    TColor FFrameColor = clWindowText;
    TRect FOwnerBounds;
    TControl *FOwnerParent = nullptr;
    HWND FPrevActiveWindow = nullptr;
};
