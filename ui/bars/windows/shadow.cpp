/*
 * Works out where the strips of a drop shadow go, computes their fading pixels and shows each
 * strip as a small popup window of its own. SetBounds puts the two rectangles in order and
 * rebuilds all strips through CalcShadowParts; a new strip takes its bounds, renders its image and
 * appears at once if the shadow is visible. Strips hold a plain pointer back to the shadow and ask
 * it for the bar window and the thickness. GetTransparent decides between blended and plain
 * strips, and with that the thickness too, so a change of its answer calls for Refresh.
 */
#include "ui/bars/windows/shadow.h"

#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/stand_ins.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/windows/bar_control.h"

namespace {

// Shared by all shadows. Setting it leaves existing strips alone; they keep their old thickness
// until their shadow is refreshed.
bool ForceOpaque = false;

TRect LTRB(Integer L, Integer T, Integer R, Integer B)
{
    return TRect{L, T, R, B};
}

} // namespace

// A lone window (10,10,110,60) with S = 4 gets the bottom strip (14,60,114,64) and the right strip
// (110,14,114,60): both start S in from the corner, and the bottom one takes the corner square.
// Either layout adds at most five strips, which is the number of slots in FParts.
std::vector<TqxBarShadowPartPlace>
CalcShadowParts(const TRect &AOwnerRect, const TRect &AWindowRect, Integer S)
{
    std::vector<TqxBarShadowPartPlace> parts;
    auto add = [&](TqxBarShadowPartKind AKind, Byte AFades, const TRect &R) {
        if (!R.IsEmpty()) {
            parts.push_back(TqxBarShadowPartPlace{AKind, AFades, R});
        }
    };
    TRect A = AOwnerRect;
    TRect B = AWindowRect;
    // The edges must touch exactly to count as stacked; a gap or overlap of one pixel selects the
    // side-by-side layout. A window without an owner is treated as stacked.
    const bool horizontal = A.IsEmpty() || A.Bottom == B.Top || A.Top == B.Bottom;
    // The upper (or left) of the two comes first whatever opened from what.
    if ((horizontal && !A.IsEmpty() && A.Top == B.Bottom) || (!horizontal && A.Left == B.Right)) {
        // A menu that opened above its button has its bottom at the button's top, so the menu
        // becomes A and the button B.
        std::swap(A, B);
    }
    if (horizontal) {
        if (!A.IsEmpty()) {
            add(spkVertical, sfTop, LTRB(A.Right, A.Top + S, A.Right + S, A.Bottom));
        }
        add(spkHorizontal, sfLeft | sfRight, LTRB(B.Left + S, B.Bottom, B.Right + S, B.Bottom + S));
        if (!A.IsEmpty()) {
            // The upper rectangle sticks out to the left by more than the shadow's offset. Its
            // strip stops at B's left edge, so only the far end fades.
            if (A.Left + S < B.Left) {
                add(spkHorizontal, sfLeft, LTRB(A.Left + S, A.Bottom, B.Left, A.Bottom + S));
            }
            if (B.Right < A.Right) {
                add(spkHorizontal, sfRight, LTRB(B.Right, A.Bottom, A.Right + S, A.Bottom + S));
            }
        }
        // If B is the wider one, its right strip starts at a free corner and fades in. Otherwise
        // it carries on from the shadow of A above it, so it starts right at B.Top without a fade.
        if (A.IsEmpty() || A.Right < B.Right) {
            add(spkVertical, sfTop, LTRB(B.Right, B.Top + S, B.Right + S, B.Bottom));
        } else {
            add(spkVertical, 0, LTRB(B.Right, B.Top, B.Right + S, B.Bottom));
        }
        return parts;
    }
    add(spkVertical, sfTop, LTRB(B.Right, B.Top + S, B.Right + S, B.Bottom));
    // Side by side, A's right edge is exposed only above and below B; this is the piece above.
    if (A.Top + S < B.Top) {
        add(spkVertical, sfTop, LTRB(A.Right, A.Top + S, A.Right + S, B.Top));
    }
    // A reaches below B: its bottom strip is complete with both fades, and the exposed piece of
    // its right edge starts hard under B. Otherwise A's bottom strip ends hard where B begins.
    if (B.Bottom < A.Bottom) {
        add(spkHorizontal, sfLeft | sfRight, LTRB(A.Left + S, A.Bottom, A.Right + S, A.Bottom + S));
        add(spkVertical, 0, LTRB(A.Right, B.Bottom, A.Right + S, A.Bottom));
    } else {
        add(spkHorizontal, sfLeft, LTRB(A.Left + S, A.Bottom, A.Right, A.Bottom + S));
    }
    // Only a B that reaches lower than A has a free bottom left corner to fade; otherwise its
    // strip starts hard at B.Left, next to A.
    if (A.Bottom < B.Bottom) {
        add(spkHorizontal, sfLeft | sfRight, LTRB(B.Left + S, B.Bottom, B.Right + S, B.Bottom + S));
    } else {
        add(spkHorizontal, sfRight, LTRB(B.Left, B.Bottom, B.Right + S, B.Bottom + S));
    }
    return parts;
}

// A strip without fades passes at any size.
bool CanShowShadowPart(Byte AEndFades, Integer AWidth, Integer AHeight, Integer S)
{
    return AEndFades == 0 || (AWidth >= S && AHeight >= S);
}

// With S = 4 the alphas across a strip are 60, 45, 30 and 15, strongest next to the window. The
// result is empty for an empty size.
TRGBColors CalcShadowPixels(
    TqxBarShadowPartKind AKind, Byte AEndFades, Integer AWidth, Integer AHeight, Integer S)
{
    if (AWidth <= 0 || AHeight <= 0) {
        return {};
    }
    std::vector<Integer> alpha(size_t(AWidth) * size_t(AHeight));
    auto at = [&](Integer x, Integer y) -> Integer & {
        return alpha[size_t(y) * size_t(AWidth) + size_t(x)];
    };
    for (Integer y = 0; y < AHeight; ++y) {
        for (Integer x = 0; x < AWidth; ++x) {
            // 15 * 17 is 255, so the mask changes nothing for strips up to 17 lines thick.
            at(x, y) = (AKind == spkHorizontal ? 15 * (AHeight - y) : 15 * (AWidth - x)) & 0xFF;
        }
    }
    // The ends grow out of nothing over an S by S square.
    const bool fits = AWidth >= S && AHeight >= S;
    // Without room for an S by S square the fades are left out, which also keeps the indexes
    // inside the array. On a strip shorter than 2 * S with both fades, the middle pixels are
    // scaled twice.
    for (Integer i = 0; fits && i < S; ++i) {
        for (Integer j = 0; j < S; ++j) {
            if (AKind == spkHorizontal && (AEndFades & sfLeft) != 0) {
                // For S = 4 the columns are scaled by 1/5, 2/5, 3/5 and 4/5, so the top row's 60
                // becomes 12, 24, 36 and 48 before the full value is reached.
                at(i, j) = MulDiv(at(i, j), i + 1, S + 1);
            }
            if (AKind == spkHorizontal && (AEndFades & sfRight) != 0) {
                at(AWidth - 1 - i, j) = MulDiv(at(AWidth - 1 - i, j), i + 1, S + 1);
            }
            if (AKind == spkVertical && (AEndFades & sfTop) != 0) {
                at(j, i) = MulDiv(at(j, i), i + 1, S + 1);
            }
        }
    }
    TRGBColors pixels(alpha.size());
    for (size_t k = 0; k < alpha.size(); ++k) {
        // Black with premultiplied alpha: only the alpha byte is set.
        pixels[k] = Cardinal(alpha[k]) << 24;
    }
    return pixels;
}

// --- a strip ---

TqxBarShadowPart::TqxBarShadowPart(TqxBarShadow *AShadow,
                                   Byte AEndFades,
                                   TqxBarShadowPartKind AKind)
    : TCustomControl(nullptr)
    , FEndFades(AEndFades)
    , FImage(new TqcBitmap32)
    , FKind(AKind)
    , FShadow(AShadow)
{
    // The strip starts hidden; SetPartBounds shows it once it has a place and an image. It has no
    // owning component, since the shadow's slot deletes it.
    SetVisible(false);
    SetColor(clBtnShadow);
}

TqxBarShadowPart::~TqxBarShadowPart() = default;

TCustomqxBarControl *TqxBarShadowPart::GetOwnerControl() const
{
    return FShadow->Owner();
}

bool TqxBarShadowPart::CanShow() const
{
    return CanShowShadowPart(FEndFades, Width(), Height(), FShadow->GetShadowSize());
}

// The order matters: the image is sized from the new bounds, and showing needs the finished image.
void TqxBarShadowPart::SetPartBounds(const TRect &ARect)
{
    SetBoundsRect(ARect);
    UpdateImage();
    if (FShadow->Visible()) {
        ShowPart();
    }
}

void TqxBarShadowPart::UpdateImage()
{
    if (!CanShow()) {
        return;
    }
    FImage->SetSize(Width(), Height());
    TRGBColors pixels
        = CalcShadowPixels(FKind, FEndFades, Width(), Height(), FShadow->GetShadowSize());
    SetBitmapPixels(FImage.get(), pixels, true);
}

void TqxBarShadowPart::UpdateLayered()
{
    const TSize size{Width(), Height()};
    const TPoint origin{0, 0};
    // The constant alpha of 255 leaves the fading to the pixels' own alpha, which AC_SRC_ALPHA
    // expects to be premultiplied. The null destination point in the call keeps the window where
    // it is.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(Handle(),
                        nullptr,
                        nullptr,
                        &size,
                        FImage->Canvas()->Handle(),
                        &origin,
                        0,
                        &blend,
                        ULW_ALPHA);
    FImage->Dormant();
}

// A layered strip gets its picture before it is shown, so it does not appear empty. A strip too
// small for its fades is not shown.
void TqxBarShadowPart::ShowPart()
{
    if (!CanShow()) {
        return;
    }
    HandleNeeded();
    if (TqxBarShadow::GetTransparent()) {
        UpdateLayered();
    }
    TCustomqxBarControl *owner = GetOwnerControl();
    // Inserting after the bar window's handle puts the strip directly beneath it; without such a
    // window the strip goes to the top.
    HWND after = owner != nullptr && owner->HandleAllocated() ? owner->Handle() : HWND_TOP;
    SetWindowPos(
        Handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetVisible(true);
}

// Because the window is destroyed, the next ShowPart runs CreateParams again and picks up the
// owner's current topmost state and the current transparency.
void TqxBarShadowPart::HidePart()
{
    if (HandleAllocated()) {
        ShowWindow(Handle(), SW_HIDE);
    }
    SetVisible(false);
    // A hidden strip gives its window back; the next show makes a new one.
    DestroyHandle();
}

void TqxBarShadowPart::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP;
    // The strip never takes the mouse or the focus: clicks reach what lies below.
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT;
    if (TqxBarShadow::GetTransparent()) {
        Params.ExStyle |= WS_EX_LAYERED;
    }
    TCustomqxBarControl *owner = GetOwnerControl();
    if (owner != nullptr && owner->HandleAllocated()) {
        // The strip joins the topmost group only together with its bar window, as otherwise the
        // two could not be neighbours in the stacking order.
        if ((GetWindowLong(owner->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
            Params.ExStyle |= WS_EX_TOPMOST;
        }
        Params.WndParent = owner->Handle();
    } else {
        Params.WndParent = nullptr;
    }
    Params.WindowClass.style = 0;
}

void TqxBarShadowPart::WndProc(TMessage &Message)
{
    // This answer passes the hit test on to the window below.
    if (Message.Msg == WM_NCHITTEST) {
        Message.Result = HTTRANSPARENT;
        return;
    }
    TCustomControl::WndProc(Message);
}

// Gives the opaque strip its colour; a layered one takes its pixels from UpdateLayered.
void TqxBarShadowPart::Paint()
{
    Canvas()->Brush()->SetColor(clBtnShadow);
    Canvas()->FillRect(ClientRect());
}

// --- the shadow ---

TqxBarShadow::TqxBarShadow(TCustomqxBarControl *AOwner)
    : FOwner(AOwner)
{}

TqxBarShadow::~TqxBarShadow()
{
    DestroyParts();
}

bool TqxBarShadow::GetTransparent()
{
    if (ForceOpaque) {
        return false;
    }
    // Layered strips need a window system that blends their alpha with what lies below (an X
    // server without a compositing manager shows them as solid black) and a screen of more than
    // 256 colours.
    static const Integer bits = [] {
        HDC dc = GetDC(nullptr);
        const Integer value = GetDeviceCaps(dc, BITSPIXEL);
        ReleaseDC(nullptr, dc);
        return value;
    }();
    // The colour depth is read once and kept for the process, while composition is asked about on
    // each call, so the answer can change at run time.
    return LayeredWindowsComposed() && bits > 8;
}

void TqxBarShadow::SetForceOpaque(bool Value)
{
    ForceOpaque = Value;
}

// Slots fill from the front, so Part returns a strip for each index below this count.
Integer TqxBarShadow::PartCount() const
{
    Integer count = 0;
    for (const auto &part : FParts) {
        count += part != nullptr ? 1 : 0;
    }
    return count;
}

void TqxBarShadow::SetVisible(bool Value)
{
    if (FVisible == Value) {
        return;
    }
    FVisible = Value;
    if (Value) {
        Show();
    } else {
        Hide();
    }
}

void TqxBarShadow::SetBounds(const TRect &AOwnerRect, const TRect &AWindowRect)
{
    FFirstRect = AOwnerRect;
    FSecondRect = AWindowRect;
    const TRect &A = FFirstRect;
    const TRect &B = FSecondRect;
    // Decided before the swap, because A and B refer to the members and show the exchanged values
    // afterwards.
    FHorizontal = A.IsEmpty() || A.Bottom == B.Top || A.Top == B.Bottom;
    if ((FHorizontal && !A.IsEmpty() && A.Top == B.Bottom) || (!FHorizontal && A.Left == B.Right)) {
        std::swap(FFirstRect, FSecondRect);
    }
    Refresh();
}

void TqxBarShadow::Refresh()
{
    DestroyParts();
    CreateParts();
}

void TqxBarShadow::CreateParts()
{
    // The rectangles are in order already; the layout does not swap them again.
    const TRect &A = FFirstRect;
    const TRect &B = FSecondRect;
    for (const TqxBarShadowPartPlace &place : CalcShadowParts(A, B, GetShadowSize())) {
        AddPart(place);
    }
}

void TqxBarShadow::DestroyParts()
{
    for (auto &part : FParts) {
        part.reset();
    }
}

// Takes the first free slot; with all five taken the place would be dropped.
void TqxBarShadow::AddPart(const TqxBarShadowPartPlace &APlace)
{
    for (auto &slot : FParts) {
        if (slot == nullptr) {
            slot.reset(new TqxBarShadowPart(this, APlace.EndFades, APlace.Kind));
            slot->SetPartBounds(APlace.Bounds);
            return;
        }
    }
}

// Show and Hide leave FVisible alone, and strips made later follow FVisible.
void TqxBarShadow::Show()
{
    for (auto &part : FParts) {
        if (part != nullptr) {
            part->ShowPart();
        }
    }
}

void TqxBarShadow::Hide()
{
    for (auto &part : FParts) {
        if (part != nullptr) {
            part->HidePart();
        }
    }
}
