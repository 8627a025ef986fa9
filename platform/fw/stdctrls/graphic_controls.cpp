/*
 * Draws four controls on a canvas: a text label, a bevel, an image and a speed button. Setters
 * store a field and, where the look depends on it, call Invalidate; Paint later works out the
 * picture from the fields. Label and image may also resize themselves: the label through
 * AdjustBounds after text, font or flag changes, the image through PictureChanged, which its
 * picture's OnChange calls. The speed button keeps a lasting FDown and a momentary FState; its
 * mouse handlers move between them while FDragging is set, and UpdateExclusive keeps one button of
 * a group down.
 */
#include "platform/fw/stdctrls/graphic_controls.h"

#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/graphic.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/internal/text_measure.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/gdi/gdi.h"

#include <algorithm>

// ---- TCustomLabel ----

TCustomLabel::TCustomLabel(TComponent *AOwner)
    : TGraphicControl(AOwner)
{
    FControlStyle = FControlStyle + TControlStyle{csOpaque, csReplicatable};
    SetBounds(Left(), Top(), 65, 17);
}

// Shared by AdjustBounds and Paint, so the text is measured and drawn with the same line breaks
// and prefix handling; a flag added for one of them alone would make the label the wrong size for
// its text. A centred, wrapping label that shows accelerators gets DT_EXPANDTABS, DT_CENTER and
// DT_WORDBREAK.
UINT TCustomLabel::TextFlags() const
{
    UINT flags = DT_EXPANDTABS;
    flags |= FAlignment == taRightJustify ? DT_RIGHT : FAlignment == taCenter ? DT_CENTER : DT_LEFT;
    if (FWordWrap) {
        flags |= DT_WORDBREAK;
    }
    if (!FShowAccelChar) {
        flags |= DT_NOPREFIX;
    }
    return flags;
}

void TCustomLabel::AdjustBounds()
{
    if (!FAutoSize || IsLoading()) {
        return;
    }
    QString text = Caption();
    if (text.isEmpty()) {
        text = QStringLiteral(" "); // an empty label keeps the height of a line
    }
    // With word wrap the present width is the limit for breaking lines and the height follows from
    // it; without it the width passed is 0 and the text sets the width.
    const TRect rect = stdctrls_internal::MeasureDrawText(
        Font(), text, TRect{0, 0, FWordWrap ? Width() : 0, 0}, TextFlags());
    // A right or centre aligned label grows towards its left.
    Integer left = Left();
    // The old right edge or centre is kept. With Left 100, Width 65 and a measured width of 45, a
    // right aligned label moves to 120 (its right edge stays at 165) and a centred one to 110. A
    // wrapping label keeps its Left.
    if (!FWordWrap) {
        if (FAlignment == taRightJustify) {
            left += Width() - rect.Width();
        } else if (FAlignment == taCenter) {
            left += (Width() - rect.Width()) / 2;
        }
    }
    SetBounds(left, Top(), rect.Width(), rect.Height());
}

// AdjustBounds returns at once while the form loads, so setters called then leave the size alone;
// it is worked out here, after the base call, when the properties have been read.
void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Paint()
{
    TCanvas *canvas = Canvas();
    TRect rect = ClientRect();
    if (!FTransparent) {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(rect);
    }
    canvas->SetFont(Font());
    // The caption was measured with the control's font: draw it with that font selected.
    HDC dc = canvas->DrawingHandle();
    SetBkMode(dc, TRANSPARENT);
    const UINT flags = TextFlags();
    // DT_CALCRECT measures without drawing and changes the copy, not rect. In a label 40 high with
    // text 16 high, the bottom layout moves the text down by 24 and the centred one by 12. Text
    // taller than the label gives a negative offset and starts above the top edge.
    if (FLayout != tlTop) {
        TRect measure = rect;
        DrawText(dc, Caption(), -1, &measure, flags | DT_CALCRECT);
        const Integer offset = FLayout == tlBottom ? rect.Height() - measure.Height()
                                                   : (rect.Height() - measure.Height()) / 2;
        rect.Top += offset;
    }
    if (!Enabled()) {
        // The disabled look: the text embossed in highlight and shadow.
        TRect shifted{rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1};
        SetTextColor(dc, ColorToRGB(clBtnHighlight));
        DrawText(dc, Caption(), -1, &shifted, flags);
        // The shadow text is drawn after the highlight, by the DrawText below that the enabled
        // look also uses, so it covers the highlight where the two overlap.
        SetTextColor(dc, ColorToRGB(clBtnShadow));
    } else {
        SetTextColor(dc, ColorToRGB(Font()->Color()));
    }
    DrawText(dc, Caption(), -1, &rect, flags);
    OnPaint(this);
}

void TCustomLabel::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        // The base handles the change first; the label is then measured with the new text or font.
        TGraphicControl::Dispatch(Message);
        AdjustBounds();
        Invalidate();
        return;
    // The accelerator of a label moves the focus to the control it names. Result 1 marks the
    // character as handled; if a condition fails, Result is left as it came.
    case CM_DIALOGCHAR:
        if (FFocusControl != nullptr && Enabled() && FShowAccelChar
            && IsAccel(QChar(static_cast<char16_t>(Message.WParam)), Caption())
            && FFocusControl->CanFocus()) {
            FFocusControl->SetFocus();
            Message.Result = 1;
        }
        return;
    default:
        TGraphicControl::Dispatch(Message);
        return;
    }
}

// Drops the pointer when the focus control is destroyed, so CM_DIALOGCHAR never calls into a dead
// control. It relies on the FreeNotification call in SetFocusControl.
void TCustomLabel::Notification(TComponent *AComponent, TOperation Operation)
{
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) {
        FFocusControl = nullptr;
    }
}

void TCustomLabel::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout Value)
{
    FLayout = Value;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value)
{
    FWordWrap = Value;
    AdjustBounds();
    Invalidate();
}

// Keeps csOpaque in step with Paint, which fills the background just when FTransparent is false.
// An opaque control promises to cover its whole rectangle, so a transparent one must not carry the
// style.
void TCustomLabel::SetTransparent(bool Value)
{
    FTransparent = Value;
    if (Value) {
        FControlStyle.Exclude(csOpaque);
    } else {
        FControlStyle.Include(csOpaque);
    }
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value)
{
    FShowAccelChar = Value;
    // Without accelerators the text is drawn with DT_NOPREFIX and an ampersand takes up room, so
    // the width can change.
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl *Value)
{
    FFocusControl = Value;
    if (Value != nullptr) {
        // Asks the control to report its destruction to this label. An earlier target may still
        // report, but Notification compares pointers and ignores it.
        Value->FreeNotification(this);
    }
}

// ---- TBevel ----

TBevel::TBevel(TComponent *AOwner)
    : TGraphicControl(AOwner)
{
    FControlStyle.Include(csReplicatable);
    SetBounds(Left(), Top(), 50, 50);
}

void TBevel::SetShape(TBevelShape Value)
{
    FShape = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value)
{
    FStyle = Value;
    Invalidate();
}

// The two colours swap with the style: lowered puts shadow first and highlight second, raised the
// reverse. Each line shape is a pair of one-pixel strips side by side, which gives the etched
// look.
void TBevel::Paint()
{
    TCanvas *canvas = Canvas();
    const TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    const Integer w = Width();
    const Integer h = Height();
    // FillRect leaves out the right and bottom edges, so TRect{0, 0, w, 1} is exactly one row of
    // pixels.
    const auto line = [&](TRect Rect, TColor Color) {
        canvas->Brush()->SetColor(Color);
        canvas->FillRect(Rect);
    };
    TRect rect = ClientRect();
    switch (FShape) {
    case bsBox:
        Frame3D(canvas, rect, first, second, 1);
        break;
    case bsFrame: {
        // Two frames one pixel apart make the groove. In a 50 by 50 bevel the inner one has its
        // sides at columns 1 and 49, the outer one at 0 and 48; the outer is drawn last and wins
        // where they cross.
        TRect inner{1, 1, w, h};
        Frame3D(canvas, inner, second, second, 1);
        TRect outer{0, 0, w - 1, h - 1};
        Frame3D(canvas, outer, first, first, 1);
        break;
    }
    case bsTopLine:
        line(TRect{0, 0, w, 1}, first);
        line(TRect{0, 1, w, 2}, second);
        break;
    case bsBottomLine:
        line(TRect{0, h - 2, w, h - 1}, first);
        line(TRect{0, h - 1, w, h}, second);
        break;
    case bsLeftLine:
        line(TRect{0, 0, 1, h}, first);
        line(TRect{1, 0, 2, h}, second);
        break;
    case bsRightLine:
        line(TRect{w - 2, 0, w - 1, h}, first);
        line(TRect{w - 1, 0, w, h}, second);
        break;
    case bsSpacer:
        break;
    }
}

// ---- TImage ----

TImage::TImage(TComponent *AOwner)
    : TGraphicControl(AOwner)
    , FPicture(new TPicture())
{
    // Changes made inside the picture, not just through SetPicture, reach the control by this
    // hook.
    FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
    SetBounds(Left(), Top(), 105, 105);
}

TImage::~TImage() = default;

void TImage::SetPicture(TPicture *Value)
{
    FPicture->Assign(Value);
}

// Runs on a change of the picture and, with a null sender, from SetAutoSize. A picture without a
// width or height leaves the control's size as it is. The transparent flag lives on the graphic,
// so it is set again here for a graphic that has just arrived.
void TImage::PictureChanged(TObject *)
{
    if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0) {
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    }
    if (TGraphic *graphic = FPicture->Graphic()) {
        graphic->SetTransparent(FTransparent);
    }
    Invalidate();
}

// Where the picture goes, in client pixels. FStretch alone fills the control; with FProportional
// it scales up or down to fit, keeping the ratio; FProportional alone only shrinks a picture that
// is too large. Otherwise the picture keeps its size.
TRect TImage::DestRect() const
{
    Integer w = FPicture->Width();
    Integer h = FPicture->Height();
    const Integer cw = Width();
    const Integer ch = Height();
    if (FStretch || (FProportional && (w > cw || h > ch))) {
        if (FProportional && w > 0 && h > 0) {
            // Cross products compare the ratios without division, in Int64 so that large sizes
            // don't overflow. A 200 by 100 picture in a 100 by 100 control gives 10000 against
            // 20000, so the width is the limit: w is 100 and h is 50. Centred, it lands at {0, 25,
            // 100, 75}.
            if (Int64(cw) * h > Int64(ch) * w) {
                w = static_cast<Integer>(Int64(ch) * w / h);
                h = ch;
            } else {
                h = static_cast<Integer>(Int64(cw) * h / w);
                w = cw;
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    TRect rect{0, 0, w, h};
    // A picture larger than the control gets negative offsets here, so its middle part shows.
    if (FCenter) {
        const Integer dx = (cw - w) / 2;
        const Integer dy = (ch - h) / 2;
        rect = TRect{dx, dy, dx + w, dy + h};
    }
    return rect;
}

void TImage::Paint()
{
    TGraphic *graphic = FPicture->Graphic();
    if (graphic == nullptr || graphic->Empty()) {
        return;
    }
    Canvas()->StretchDraw(DestRect(), graphic);
    OnPaint(this);
}

void TImage::SetStretch(bool Value)
{
    FStretch = Value;
    Invalidate();
}

void TImage::SetCenter(bool Value)
{
    FCenter = Value;
    Invalidate();
}

void TImage::SetProportional(bool Value)
{
    FProportional = Value;
    Invalidate();
}

void TImage::SetTransparent(bool Value)
{
    FTransparent = Value;
    if (TGraphic *graphic = FPicture->Graphic()) {
        graphic->SetTransparent(Value);
    }
    Invalidate();
}

void TImage::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    PictureChanged(nullptr);
}

// ---- TSpeedButton ----

TSpeedButton::TSpeedButton(TComponent *AOwner)
    : TGraphicControl(AOwner)
    , FGlyph(new TBitmap())
    , FActionClient(this)
{
    // The click is the button's own (on release over it), never the framework's mouse rule.
    FControlStyle = FControlStyle - TControlStyle{csClickEvents, csDoubleClicks};
    // An action's checked state goes through SetDown and so obeys the group rules.
    FActionClient.OnChecked = [this](bool Value) { SetDown(Value); };
    FActionClient.OnImageIndex = [this](Integer) { ActionChange(Action(), false); };
    FGlyph->OnChange = [this](TObject *) { Invalidate(); };
    SetBounds(Left(), Top(), 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::ActionChange(TObject *Sender, bool CheckDefaults)
{
    (void)Sender;
    (void)CheckDefaults;
}

void TSpeedButton::SetGlyph(TBitmap *Value)
{
    FGlyph->Assign(Value);
}

void TSpeedButton::SetNumGlyphs(Integer Value)
{
    // DrawGlyph and Paint divide by this count, so it must not be 0; four is the number of states
    // DrawGlyph can pick.
    FNumGlyphs = std::clamp(Value, 1, 4);
    Invalidate();
}

// Releases the other down buttons of the same group under the same parent. It writes their fields
// directly because SetDown would refuse to release them when AllowAllUp is off. Call it on the
// button that is to stay down.
void TSpeedButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || Parent() == nullptr) {
        return;
    }
    for (Integer i = 0; i < Parent()->ControlCount(); ++i) {
        auto *other = dynamic_cast<TSpeedButton *>(Parent()->Controls(i));
        if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex
            && other->FDown) {
            other->FDown = false;
            other->FState = bsUp;
            other->Invalidate();
        }
    }
}

void TSpeedButton::SetDown(bool Value)
{
    // A button outside a group can't stay down.
    if (FGroupIndex == 0) {
        Value = false;
    }
    if (Value == FDown) {
        return;
    }
    // The down button of a group without AllowAllUp is released only by another one.
    if (FDown && !FAllowAllUp) {
        return;
    }
    FDown = Value;
    FState = Value ? bsExclusive : bsUp;
    Invalidate();
    if (Value) {
        UpdateExclusive();
    }
}

void TSpeedButton::SetGroupIndex(Integer Value)
{
    FGroupIndex = Value;
    // A down button that joins a group releases the one already down there.
    if (FDown) {
        UpdateExclusive();
    }
}

void TSpeedButton::SetAllowAllUp(bool Value)
{
    FAllowAllUp = Value;
}

void TSpeedButton::SetFlat(bool Value)
{
    FFlat = Value;
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value)
{
    FLayout = Value;
    Invalidate();
}

void TSpeedButton::SetSpacing(Integer Value)
{
    FSpacing = Value;
    Invalidate();
}

void TSpeedButton::SetMargin(Integer Value)
{
    FMargin = Value;
    Invalidate();
}

void TSpeedButton::Click()
{
    ClickWithAction(this, OnClick, &FActionClient);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // The base call may run a handler that destroys the button, so the guard is asked before a
    // field is touched. MouseMove and MouseUp do the same.
    TControlGuard guard(this);
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (!guard.Alive() || Button != mbLeft || !Enabled()) {
        return;
    }
    // A button that is already down keeps its look on the press; MouseMove may still show it as
    // pressed.
    if (!FDown) {
        FState = bsDown;
        Invalidate();
    }
    FDragging = true;
}

// While the button is held, it looks pressed inside its bounds and returns to its resting look
// outside, so the user sees whether a release would click.
void TSpeedButton::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!guard.Alive() || !FDragging) {
        return;
    }
    const bool inside = X >= 0 && X < Width() && Y >= 0 && Y < Height();
    const TButtonState state = !inside ? (FDown ? bsExclusive : bsUp) : bsDown;
    if (state != FState) {
        FState = state;
        Invalidate();
    }
}

// Ends the press. A release outside changes no FDown and makes no click. Inside, a grouped button
// toggles through SetDown, which may refuse: the down button of a group without AllowAllUp stays
// down, yet Click still follows.
void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!guard.Alive() || !FDragging || Button != mbLeft) {
        return;
    }
    FDragging = false;
    const bool click = X >= 0 && X < Width() && Y >= 0 && Y < Height();
    if (FGroupIndex == 0) {
        FState = bsUp;
        Invalidate();
    } else if (click) {
        SetDown(!FDown);
        if (FDown && FState != bsExclusive) {
            FState = bsExclusive;
        }
    } else {
        FState = FDown ? bsExclusive : bsUp;
        Invalidate();
    }
    // Click comes last: its handler finds Down already updated, and no field is read after it,
    // should the handler destroy the button.
    if (click) {
        Click();
    }
}

void TSpeedButton::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TGraphicControl::Dispatch(Message);
        FMouseInControl = Message.Msg == CM_MOUSEENTER;
        // The mouse changes the frame of a flat button alone; the others draw it anyway.
        if (FFlat) {
            Invalidate();
        }
        return;
    case CM_ENABLEDCHANGED:
        if (!Enabled() && !FDown) {
            FState = bsUp;
        }
        TGraphicControl::Dispatch(Message);
        return;
    case CM_TEXTCHANGED:
        // A caption set from code (an action's, a running animation's) shows at once.
        TGraphicControl::Dispatch(Message);
        Invalidate();
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(QChar(static_cast<char16_t>(Message.WParam)), Caption()) && Enabled()
            && Visible()) {
            Click();
            Message.Result = 1;
        }
        return;
    default:
        TGraphicControl::Dispatch(Message);
        return;
    }
}

// The glyph is a strip of equal cells: up, disabled, pressed, held down. A state without a cell
// uses the first. With a strip 32 wide and two glyphs, a disabled button copies columns 16 to 31,
// and a pressed one asks for cell 2 and falls back to 0.
void TSpeedButton::DrawGlyph(TCanvas *Canvas, TPoint At)
{
    if (FGlyph->Empty()) {
        return;
    }
    const Integer width = FGlyph->Width() / FNumGlyphs;
    Integer index = 0;
    if (!Enabled()) {
        index = 1;
    } else if (FState == bsDown) {
        index = 2;
    } else if (FState == bsExclusive) {
        index = 3;
    }
    if (index >= FNumGlyphs) {
        index = 0;
    }
    // The cell is copied to a bitmap of its own, so the transparent colour is set on the copy and
    // the strip stays unchanged.
    TBitmap part(width, FGlyph->Height(), pf32bit);
    part.Canvas()->CopyRect(TRect{0, 0, width, FGlyph->Height()},
                            FGlyph->Canvas(),
                            TRect{index * width, 0, (index + 1) * width, FGlyph->Height()});
    // The colour of the lower-left pixel of the whole strip shows the button through.
    part.SetTransparentColor(FGlyph->Canvas()->Pixels(0, FGlyph->Height() - 1));
    part.SetTransparent(true);
    Canvas->Draw(At.X, At.Y, &part);
}

void TSpeedButton::Paint()
{
    TCanvas *canvas = Canvas();
    TRect rect = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(rect);
    const bool pressed = FState == bsDown || FState == bsExclusive;
    // A flat button has a frame just while it is pressed, held down or, if enabled, under the
    // mouse.
    if (!FFlat || pressed || (FMouseInControl && Enabled())) {
        TRect frame = rect;
        DrawEdge(canvas->Handle(),
                 &frame,
                 pressed ? (FFlat ? BDR_SUNKENOUTER : EDGE_SUNKEN)
                         : (FFlat ? BDR_RAISEDINNER : EDGE_RAISED),
                 BF_RECT);
    }
    // Glyph and caption move one pixel right and down together when pressed.
    const Integer offset = pressed ? 1 : 0;
    const Integer glyphWidth = FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs;
    const Integer glyphHeight = FGlyph->Empty() ? 0 : FGlyph->Height();
    canvas->SetFont(Font());
    const TSize text = Caption().isEmpty() ? TSize{} : canvas->TextExtent(Caption());
    const Integer spacing = glyphWidth > 0 && text.cx > 0 ? FSpacing : 0;
    TPoint glyph;
    TPoint caption;
    // Glyph, gap and caption are placed as one block, centred when FMargin is negative, else
    // starting FMargin pixels from the left. With Width 80, a glyph of 16, spacing 4 and a caption
    // of 30, the block is 50 wide and starts at 15: glyph left puts the caption at 35, glyph right
    // puts the glyph at 49.
    if (FLayout == blGlyphLeft || FLayout == blGlyphRight) {
        const Integer total = glyphWidth + spacing + text.cx;
        const Integer start = FMargin >= 0 ? FMargin : (Width() - total) / 2;
        const bool left = FLayout == blGlyphLeft;
        glyph = TPoint{left ? start : start + text.cx + spacing, (Height() - glyphHeight) / 2};
        caption = TPoint{left ? start + glyphWidth + spacing : start, (Height() - text.cy) / 2};
    } else {
        // The same placing along the height, with FMargin counted from the top.
        const Integer total = glyphHeight + spacing + text.cy;
        const Integer start = FMargin >= 0 ? FMargin : (Height() - total) / 2;
        const bool top = FLayout == blGlyphTop;
        glyph = TPoint{(Width() - glyphWidth) / 2, top ? start : start + text.cy + spacing};
        caption = TPoint{(Width() - text.cx) / 2, top ? start + glyphHeight + spacing : start};
    }
    DrawGlyph(canvas, TPoint{glyph.X + offset, glyph.Y + offset});
    if (text.cx > 0) {
        // Select the font first, so TextOut keeps the grey of a disabled caption.
        HDC dc = canvas->DrawingHandle();
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(Enabled() ? Font()->Color() : clGrayText));
        canvas->TextOut(caption.X + offset, caption.Y + offset, Caption());
    }
    OnPaint(this);
}
