#include "platform/fw/stdctrls/panels.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/internal/control_items.h"
#include "platform/fw/stdctrls/internal/text_measure.h"
#include "platform/win/gdi/gdi.h"

#include <algorithm>

using stdctrls_internal::TControlItems;
using stdctrls_internal::TItemSink;

namespace {

void FillBand(TCanvas *Canvas, const TRect &Rect, TColor Color)
{
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(Rect);
}

TColor TopColorOf(TBevelCut Cut)
{
    return Cut == bvLowered ? clBtnShadow : clBtnHighlight;
}

TColor BottomColorOf(TBevelCut Cut)
{
    return Cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

} // namespace

void Frame3D(TCanvas *Canvas, TRect &Rect, TColor TopColor, TColor BottomColor, Integer Width)
{
    for (Integer i = 0; i < Width && !Rect.IsEmpty(); ++i) {
        FillBand(Canvas, TRect{Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1}, TopColor);
        FillBand(Canvas, TRect{Rect.Left, Rect.Top, Rect.Left + 1, Rect.Bottom}, TopColor);
        FillBand(Canvas, TRect{Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom}, BottomColor);
        FillBand(Canvas, TRect{Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom}, BottomColor);
        Rect = TRect{Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1};
    }
}

// ---- TCustomPanel ----

TCustomPanel::TCustomPanel(TComponent *AOwner)
    : TCustomControl(AOwner)
{
    FControlStyle = FControlStyle + TControlStyle{csAcceptsControls, csSetCaption, csOpaque};
    SetParentColor(false);
    SetColor(clBtnFace);
    SetBounds(Left(), Top(), 185, 41);
}

Integer TCustomPanel::FrameWidth() const
{
    Integer width = FBorderWidth;
    if (FBevelOuter != bvNone) {
        width += FBevelWidth;
    }
    if (FBevelInner != bvNone) {
        width += FBevelWidth;
    }
    if (FBorderStyle == pbsSingle) {
        width += 1;
    }
    return width;
}

void TCustomPanel::AdjustClientRect(TRect &Rect)
{
    TCustomControl::AdjustClientRect(Rect);
    const Integer width = FrameWidth();
    Rect = TRect{Rect.Left + width, Rect.Top + width, Rect.Right - width, Rect.Bottom - width};
}

void TCustomPanel::Paint()
{
    TCanvas *canvas = Canvas();
    TRect rect = ClientRect();
    if (FBorderStyle == pbsSingle) {
        Frame3D(canvas, rect, clWindowFrame, clWindowFrame, 1);
    }
    if (FBevelOuter != bvNone) {
        Frame3D(canvas, rect, TopColorOf(FBevelOuter), BottomColorOf(FBevelOuter), FBevelWidth);
    }
    Frame3D(canvas, rect, Color(), Color(), FBorderWidth);
    if (FBevelInner != bvNone) {
        Frame3D(canvas, rect, TopColorOf(FBevelInner), BottomColorOf(FBevelInner), FBevelWidth);
    }
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(rect);
    if (!FShowCaption || Caption().isEmpty()) {
        return;
    }
    canvas->SetFont(Font());
    // Draw with the control's font selected, the one the caption is measured with.
    HDC dc = canvas->DrawingHandle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    const UINT alignment = FAlignment == taLeftJustify    ? DT_LEFT
                           : FAlignment == taRightJustify ? DT_RIGHT
                                                          : DT_CENTER;
    DrawText(dc, Caption(), -1, &rect, alignment | DT_VCENTER | DT_SINGLELINE);
    OnPaint(this);
}

void TCustomPanel::Dispatch(TMessage &Message)
{
    if (Message.Msg == CM_TEXTCHANGED) {
        Invalidate();
    }
    TCustomControl::Dispatch(Message);
}

void TCustomPanel::SetBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value)
{
    FBevelInner = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(Integer Value)
{
    FBevelWidth = std::max(Value, 1);
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderWidth(Integer Value)
{
    FBorderWidth = std::max(Value, 0);
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TPanelBorderStyle Value)
{
    FBorderStyle = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    Invalidate();
}

void TCustomPanel::SetShowCaption(bool Value)
{
    FShowCaption = Value;
    Invalidate();
}

// ---- TCustomGroupBox ----

TCustomGroupBox::TCustomGroupBox(TComponent *AOwner)
    : TCustomControl(AOwner)
{
    FControlStyle = FControlStyle + TControlStyle{csAcceptsControls, csSetCaption};
    SetBounds(Left(), Top(), 185, 105);
}

Integer TCustomGroupBox::CaptionHeight()
{
    return stdctrls_internal::MeasureText(Font(), QStringLiteral("0")).cy;
}

void TCustomGroupBox::AdjustClientRect(TRect &Rect)
{
    TCustomControl::AdjustClientRect(Rect);
    Rect.Top += CaptionHeight();
    Rect = TRect{Rect.Left + 2, Rect.Top + 2, Rect.Right - 2, Rect.Bottom - 2};
}

void TCustomGroupBox::Paint()
{
    TCanvas *canvas = Canvas();
    canvas->SetFont(Font());
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    const Integer height = CaptionHeight();
    TRect frame{0, height / 2 - 1, Width(), Height()};
    DrawEdge(canvas->Handle(), &frame, EDGE_ETCHED, BF_RECT);
    if (!Caption().isEmpty()) {
        TRect text{8, 0, 0, height};
        // Measured and drawn with the control's font selected, as CaptionHeight measures it.
        HDC dc = canvas->DrawingHandle();
        DrawText(dc, Caption(), -1, &text, DT_CALCRECT | DT_SINGLELINE);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, ColorToRGB(Color()));
        SetTextColor(dc, ColorToRGB(Enabled() ? Font()->Color() : clGrayText));
        DrawText(dc, Caption(), -1, &text, DT_SINGLELINE);
    }
    OnPaint(this);
}

void TCustomGroupBox::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(Message);
        Realign();
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        // The caption's accelerator moves the focus into the group.
        if (IsAccel(QChar(static_cast<char16_t>(Message.WParam)), Caption()) && CanFocus()) {
            for (Integer i = 0; i < ControlCount(); ++i) {
                auto *child = dynamic_cast<TWinControl *>(Controls(i));
                if (child != nullptr && child->CanFocus()) {
                    child->SetFocus();
                    Message.Result = 1;
                    return;
                }
            }
        }
        return;
    default:
        TCustomControl::Dispatch(Message);
        return;
    }
}

// ---- TCustomRadioGroup ----

/// A radio button of a radio group: its click is the group's.
class TGroupButton final : public TRadioButton
{
public:
    explicit TGroupButton(TCustomRadioGroup *Group)
        : TRadioButton(Group)
        , FGroup(Group)
    {}

protected:
    void Click() override
    {
        if (Checked()) {
            FGroup->ButtonClicked(this);
        }
    }

private:
    TCustomRadioGroup *FGroup;
};

TCustomRadioGroup::TCustomRadioGroup(TComponent *AOwner)
    : TCustomGroupBox(AOwner)
{
    TItemSink sink;
    sink.Insert = [this](Integer, const QString &) { ItemsChanged(); };
    sink.Remove = [this](Integer) { ItemsChanged(); };
    sink.Replace = [this](Integer, const QString &) { ItemsChanged(); };
    sink.Clear = [this] { ItemsChanged(); };
    FItems.reset(new TControlItems(std::move(sink)));
}

TCustomRadioGroup::~TCustomRadioGroup() = default;

TStrings *TCustomRadioGroup::Items() const
{
    return FItems.get();
}

void TCustomRadioGroup::SetItems(TStrings *Value)
{
    FItems->Assign(Value);
}

TRadioButton *TCustomRadioGroup::Buttons(Integer Index) const
{
    if (Index < 0 || Index >= static_cast<Integer>(FButtons.size())) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    return FButtons[static_cast<size_t>(Index)];
}

void TCustomRadioGroup::ItemsChanged()
{
    FUpdating = true;
    // One button per item, in order; the captions follow the items.
    while (static_cast<Integer>(FButtons.size()) > FItems->Count()) {
        FButtons.back()->Free();
        FButtons.pop_back();
    }
    while (static_cast<Integer>(FButtons.size()) < FItems->Count()) {
        auto *button = new TGroupButton(this);
        button->SetParent(this);
        FButtons.push_back(button);
    }
    for (Integer i = 0; i < FItems->Count(); ++i) {
        FButtons[static_cast<size_t>(i)]->SetCaption(FItems->Strings(i));
        FButtons[static_cast<size_t>(i)]->SetChecked(i == FItemIndex);
    }
    if (FItemIndex >= FItems->Count()) {
        FItemIndex = -1;
    }
    FUpdating = false;
    ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons()
{
    const auto count = static_cast<Integer>(FButtons.size());
    if (count == 0) {
        return;
    }
    const Integer columns = std::max(FColumns, 1);
    const Integer perColumn = (count + columns - 1) / columns;
    const Integer buttonWidth = (Width() - 10) / columns;
    const Integer textHeight = CaptionHeight();
    const Integer space = Height() - textHeight - 5;
    const Integer buttonHeight = std::max(space / perColumn, 1);
    const Integer topMargin = textHeight + 1 + (space % perColumn) / 2;
    for (Integer i = 0; i < count; ++i) {
        FButtons[static_cast<size_t>(i)]->SetBounds((i / perColumn) * buttonWidth + 8,
                                                    (i % perColumn) * buttonHeight + topMargin,
                                                    buttonWidth,
                                                    buttonHeight);
    }
}

void TCustomRadioGroup::SetItemIndex(Integer Value)
{
    if (Value < -1 || Value >= FItems->Count()) {
        Value = -1;
    }
    if (Value == FItemIndex) {
        return;
    }
    if (FItemIndex >= 0) {
        FButtons[static_cast<size_t>(FItemIndex)]->SetChecked(false);
    }
    FItemIndex = Value;
    if (Value >= 0) {
        // Checking the button clicks the group (ButtonClicked).
        FButtons[static_cast<size_t>(Value)]->SetChecked(true);
    }
}

void TCustomRadioGroup::ButtonClicked(TRadioButton *Button)
{
    if (FUpdating) {
        return;
    }
    const auto it = std::find(FButtons.begin(), FButtons.end(), Button);
    if (it == FButtons.end()) {
        return;
    }
    FItemIndex = static_cast<Integer>(it - FButtons.begin());
    if (!IsLoading()) {
        Click();
    }
}

void TCustomRadioGroup::SetColumns(Integer Value)
{
    FColumns = std::clamp(Value, 1, 16);
    ArrangeButtons();
}

void TCustomRadioGroup::Loaded()
{
    TCustomGroupBox::Loaded();
    ArrangeButtons();
}

void TCustomRadioGroup::Dispatch(TMessage &Message)
{
    TCustomGroupBox::Dispatch(Message);
    if (Message.Msg == WM_SIZE || Message.Msg == CM_FONTCHANGED) {
        ArrangeButtons();
    }
}
