/*
 * Implements a skinned push button that can also latch as a member of a group, repeat its click
 * while held, and act as a form's default or cancel button. Mouse, key and dialog messages arrive
 * in WndProc and Dispatch, change the down and hot flags, and end in ExecuteClick, the single
 * place where a click is carried out. The look follows from the same flags: a change either starts
 * the frame animation and the morph or just repaints, and LoadSkinDescriptor substitutes the
 * current animation frame for one of the skin rectangles. Two timers created on first use drive
 * the animation and the repeat. Handlers may destroy the button, so the mouse methods check a
 * guard before they go on to the inherited handling.
 */
#include "ui/skin/controls/skin_button.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/win/colors.h"
#include "platform/win/virtual_keys.h"

namespace {

// Milliseconds between the press and the start of the repeat interval.
constexpr Cardinal RepeatDelay = 500;

// Creates the timer on first use and reuses it afterwards. The interval is set on each start
// because RepeatTimerTick changes it while running.
TTimer *StartTimer(TOwnedPtr<TTimer> &Timer, Cardinal Interval, const TNotifyEvent &Handler)
{
    if (Timer == nullptr) {
        Timer.reset(new TTimer(nullptr));
        Timer->SetOnTimer(Handler);
    }
    Timer->SetInterval(Interval);
    Timer->SetEnabled(true);
    return Timer.get();
}

bool Running(const TOwnedPtr<TTimer> &Timer)
{
    return Timer != nullptr && Timer->Enabled();
}

} // namespace

TqsSkinButton::TqsSkinButton(TComponent *AOwner)
    : TqsSkinCustomControl(AOwner)
    , FGlyph(new TBitmap)
    , FActionClient(this)
{
    // Clicks come from ExecuteClick alone.
    SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
    SetSkinDataName(QStringLiteral("button"));
    SetBounds(Left(), Top(), 75, 25);
    SetTabStop(true);
    // Lets the action's image index reach the glyph; the lambda holds this, and the client is a
    // member of the same object.
    FActionClient.OnImageIndex = [this](Integer Index) { GlyphFromActionImages(Index); };
}

TqsSkinButton::~TqsSkinButton() = default;

void TqsSkinButton::Loaded()
{
    // FDefault has its loaded value only after the inherited call, so the Enter flag is derived
    // from it here.
    inherited::Loaded();
    FAcceptsEnter = FDefault;
}

void TqsSkinButton::CreateWnd()
{
    inherited::CreateWnd();
    // A button made default before it had a window heard of no focus change: without this,
    // Enter in the form would pass it by until the focus next moved.
    FAcceptsEnter = FDefault;
}

void TqsSkinButton::Notification(TComponent *AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    // Counterpart of FreeNotification in SetImageList: the list belongs to someone else, and the
    // pointer has to go when the list does.
    if (Operation == opRemove && AComponent == FImageList) {
        FImageList = nullptr;
    }
}

bool TqsSkinButton::FocusedForInput() const
{
    return FCanFocused && Focused();
}

bool TqsSkinButton::RepeatTimerRunning() const
{
    return Running(FRepeatTimer);
}

// Copies the skin's button data into the fields. Without a descriptor it turns off morphing and
// empties the animation strip, which keeps BeginAnimation from starting.
void TqsSkinButton::LoadSkinDescriptor()
{
    inherited::LoadSkinDescriptor();
    if (FDescriptorIndex == -1) {
        FMorphing = false;
        FAnimateSkinRect = TRect{};
        return;
    }
    auto *d = dynamic_cast<TqsDataSkinButtonControl *>(Descriptor());
    if (d == nullptr) {
        return;
    }
    if (!FUseSkinSize) {
        FSkinMask = nullptr;
    }
    FSkinFont = d->Font;
    FSkinActiveFontColor = d->ActiveFontColor;
    FSkinDownFontColor = d->DownFontColor;
    FSkinDisabledFontColor = d->DisabledFontColor;
    // Missing states fall back in a chain: active to normal, down to active. A skin with just the
    // normal picture therefore uses it for all three, and the order of these two lines matters.
    FActiveSkinRect = d->ActiveSkinRect.IsEmpty() ? d->SkinRect : d->ActiveSkinRect;
    FDownSkinRect = d->DownSkinRect.IsEmpty() ? FActiveSkinRect : d->DownSkinRect;
    FMorphing = d->Morphing;
    FMorphKind = Integer(d->MorphKind);
    FDisabledSkinRect = d->DisabledSkinRect;
    FFocusedSkinRect = d->FocusedSkinRect;
    FAnimateSkinRect = d->AnimateSkinRect;
    FFrameCount = d->FrameCount;
    FAnimateInterval = d->AnimateInterval;
    FShowFocus = d->ShowFocus;
    // A disabled caption in the normal font colour could not be told from an enabled one, so gray
    // replaces it.
    if (FSkinDisabledFontColor == FSkinFont.FontColor) {
        FSkinDisabledFontColor = clGray;
    }
    // A forward run shows its frame in place of the active picture, a backward run in place of the
    // normal one. This has to follow the assignments above, which would otherwise overwrite the
    // frame.
    if (AnimationRunning()) {
        (FAnimationForward ? FActiveSkinRect : FSkinRect) = AnimationFrameRect();
    }
}

// Keeps the requested size where the inherited method would impose the skin's, unless the skin
// stretches both ways. The client rectangle grows by the same difference: with a 60 by 20 skin, a
// client area of 5, 5, 55, 15 and a request of 75 by 25, it becomes 5, 5, 70, 20.
void TqsSkinButton::AdjustSkinSize(Integer &W, Integer &H)
{
    const Integer requestedW = W;
    const Integer requestedH = H;
    inherited::AdjustSkinSize(W, H);
    if (!FUseSkinSize && FDescriptorIndex != -1 && FResizeKind != rkSkinBoth) {
        W = requestedW;
        H = requestedH;
        FSizedClientRect = FSkinClientRect;
        FSizedClientRect.Right += W - FSkinRect.Width();
        FSizedClientRect.Bottom += H - FSkinRect.Height();
    }
}

// --- State --------------------------------------------------------------------------------

void TqsSkinButton::SetDown(bool V)
{
    FDown = V;
    if (MorphEnabled()) {
        // The morph starts from its full value: pressing stops it there, releasing lets it run on
        // from there.
        FMorphFactor = 1;
        if (V) {
            StopMorph();
        } else {
            MorphOrRepaint();
        }
    }
    Invalidate();
    // Pressing a group member releases its siblings unless the group may be all up. ReleaseGroup
    // calls SetDown(false), which fails this test, so the calls do not recurse.
    if (FGroupIndex != 0 && V && !FAllowAllUp) {
        ReleaseGroup();
    }
}

// A group is formed by skin buttons with the same parent and the same group index. The siblings
// are released without a click of their own.
void TqsSkinButton::ReleaseGroup()
{
    TWinControl *parent = Parent();
    if (parent == nullptr) {
        return;
    }
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
        auto *other = dynamic_cast<TqsSkinButton *>(parent->Controls(i));
        if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex
            && other->FDown) {
            other->SetDown(false);
        }
    }
}

// A group button gives up the focus and its tab stop. Returning to index 0 does not give them
// back; SetCanFocused has to be called for that.
void TqsSkinButton::SetGroupIndex(Integer V)
{
    FGroupIndex = V;
    if (V != 0) {
        SetCanFocused(false);
    }
}

void TqsSkinButton::SetCanFocused(bool V)
{
    FCanFocused = V;
    SetTabStop(V);
}

void TqsSkinButton::SetDefault(bool V)
{
    FDefault = V;
    // Repeats the focus notification with the unchanged active control, so that FocusChanged works
    // out again who takes Enter. Before a window exists, CreateWnd sets the flag instead.
    if (HandleAllocated() && FCanFocused && !IsDesigning()) {
        if (TCustomForm *form = GetParentForm(this)) {
            form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(form->ActiveControl()));
        }
    }
}

void TqsSkinButton::SetUseSkinSize(bool V)
{
    FUseSkinSize = V;
    Invalidate();
}

void TqsSkinButton::SetUseSkinFontColor(bool V)
{
    FUseSkinFontColor = V;
    Invalidate();
}

void TqsSkinButton::SetImageList(TCustomImageList *V)
{
    FImageList = V;
    if (V != nullptr) {
        V->FreeNotification(this);
    }
    Invalidate();
}

void TqsSkinButton::SetImageIndex(Integer V)
{
    if (V != FImageIndex) {
        FImageIndex = V;
        Invalidate();
    }
}

void TqsSkinButton::SetMargin(Integer V)
{
    // -1 is the lowest value accepted; anything smaller is ignored and the old margin stays.
    if (V != FMargin && V >= -1) {
        FMargin = V;
        Invalidate();
    }
}

void TqsSkinButton::SetSpacing(Integer V)
{
    if (V != FSpacing) {
        FSpacing = V;
        Invalidate();
    }
}

void TqsSkinButton::SetLayout(TButtonLayout V)
{
    if (V != FLayout) {
        FLayout = V;
        Invalidate();
    }
}

void TqsSkinButton::SetGlyph(TBitmap *V)
{
    // Null puts an empty bitmap in place, so FGlyph is never null and the other methods use it
    // without a test.
    if (V == nullptr) {
        FGlyph.reset(new TBitmap);
    } else {
        FGlyph->Assign(V);
    }
    Invalidate();
}

void TqsSkinButton::SetNumGlyphs(Integer V)
{
    // Out-of-range counts are clamped rather than refused: 0 becomes 1 and 7 becomes 4.
    FNumGlyphs = std::clamp(V, 1, 4);
    Invalidate();
}

// Renders the action's image into the glyph, but only while the glyph is empty, so a picture set
// on the button wins. A missing list or an index outside it leaves the glyph as it is.
void TqsSkinButton::GlyphFromActionImages(Integer Index)
{
    auto *action = dynamic_cast<TCustomAction *>(Action());
    if (action == nullptr || !FGlyph->Empty()) {
        return;
    }
    TCustomActionList *list = action->ActionList();
    TCustomImageList *images = list != nullptr ? list->Images() : nullptr;
    if (images == nullptr || Index < 0 || Index >= images->Count()) {
        return;
    }
    FGlyph->SetSize(images->Width(), images->Height());
    FGlyph->Canvas()->Brush()->SetColor(TColor(0xFF00FF));
    FGlyph->Canvas()->FillRect(TRect{0, 0, images->Width(), images->Height()});
    images->Draw(FGlyph->Canvas(), 0, 0, Index, true);
    Invalidate();
}

void TqsSkinButton::ExecuteClick()
{
    TControlGuard guard(this);
    if (FCanFocused) {
        if (TCustomForm *form = GetParentForm(this)) {
            // Set before the handlers run, so a handler can still change the form's result.
            form->SetModalResult(FModalResult);
        }
    }
    TBasicAction *action = Action();
    // An OnClick of the button's own takes precedence over the action. When OnClick is merely the
    // action's OnExecute, the action is executed instead, so the handler does not run twice.
    if (OnClick.Assigned() && action != nullptr && !(OnClick == action->OnExecute)) {
        OnClick(this);
    } else if (!IsDesigning() && action != nullptr) {
        FActionClient.Execute();
    } else if (OnClick.Assigned()) {
        OnClick(this);
    }
}

// --- Morphing, animation, repeat ------------------------------------------------------------

bool TqsSkinButton::AnimationRunning() const
{
    return EffectsEnabled() && FAnimationTimer != nullptr && FAnimationTimer->Enabled()
           && FAnimationFrame > 0 && FAnimationFrame <= FFrameCount;
}

// The strip holds its frames side by side when it is wider than the normal picture, otherwise one
// below the other. With a normal width of 75, a strip from 0 to 300 and 4 frames, each frame is 75
// wide and frame 2 spans 75 to 150.
TRect TqsSkinButton::AnimationFrameRect() const
{
    if (FFrameCount <= 0) {
        return TRect{};
    }
    const Integer n = FAnimationFrame;
    const TRect &a = FAnimateSkinRect;
    if (a.Width() > FSkinRect.Width()) {
        const Integer w = a.Width() / FFrameCount;
        return TRect{a.Left + w * (n - 1), a.Top, a.Left + w * n, a.Bottom};
    }
    const Integer h = a.Height() / FFrameCount;
    return TRect{a.Left, a.Top + h * (n - 1), a.Right, a.Top + h * n};
}

void TqsSkinButton::BeginAnimation(bool Forward)
{
    if (FDescriptorIndex == -1 || !EffectsEnabled() || FAnimateSkinRect.IsEmpty()) {
        return;
    }
    StopAnimation();
    FAnimationForward = Forward;
    // Frames count from 1. Forward runs up to FFrameCount, backward starts there and runs down to
    // 1.
    FAnimationFrame = Forward ? 1 : FFrameCount;
    StartTimer(FAnimationTimer,
               Cardinal(std::max(0, FAnimateInterval)),
               TNotifyEvent(this, &TqsSkinButton::AnimationTimerTick));
}

void TqsSkinButton::StopAnimation()
{
    FAnimationFrame = 0;
    if (FAnimationTimer != nullptr) {
        FAnimationTimer->SetEnabled(false);
    }
}

// Moves one frame per tick and stops once the number leaves the range. With 4 frames, a forward
// run stops on reaching 5 and a backward run on reaching 0; the repaint requested before the stop
// then shows the plain picture.
void TqsSkinButton::AnimationTimerTick(TObject *)
{
    if (FAnimationForward) {
        if (FAnimationFrame <= FFrameCount) {
            ++FAnimationFrame;
            Invalidate();
        }
        if (FAnimationFrame > FFrameCount) {
            StopAnimation();
        }
    } else {
        if (FAnimationFrame >= 0) {
            --FAnimationFrame;
            Invalidate();
        }
        if (FAnimationFrame <= 0) {
            StopAnimation();
        }
    }
}

void TqsSkinButton::StartRepeat()
{
    FRepeatDelayPassed = false;
    StartTimer(FRepeatTimer, RepeatDelay, TNotifyEvent(this, &TqsSkinButton::RepeatTimerTick));
}

void TqsSkinButton::StopRepeat()
{
    if (FRepeatTimer != nullptr) {
        FRepeatTimer->SetEnabled(false);
    }
}

void TqsSkinButton::RepeatTimerTick(TObject *)
{
    if (!FRepeatDelayPassed) {
        // The first tick ends the delay; the clicks come at the repeat interval from here.
        FRepeatDelayPassed = true;
        // At least 1, since a negative interval would turn into a huge unsigned one.
        FRepeatTimer->SetInterval(Cardinal(std::max(1, FRepeatInterval)));
        return;
    }
    ExecuteClick();
}

void TqsSkinButton::ApplySkinChange()
{
    // Both stop before the new skin is applied, because the frame number and the morph belong to
    // the old one.
    StopAnimation();
    StopMorph();
    inherited::ApplySkinChange();
    // A button that is focused or under the mouse is put straight into its full hot state instead
    // of morphing there again.
    if (MorphEnabled() && FDescriptorIndex != -1 && (FocusedForInput() || FMouseIn)) {
        FMorphFactor = 1;
    }
}

// --- Mouse, keys, focus ---------------------------------------------------------------------

bool TqsSkinButton::SameGroupCondition() const
{
    return (FGroupIndex != 0 && !FDown) || (FGroupIndex == 0 && (!FocusedForInput() || FDown));
}

void TqsSkinButton::MouseEnter()
{
    FMouseIn = true;
    if (SameGroupCondition()) {
        // The pointer has come back to a button still held down: the hot state applies at once,
        // without an animation.
        if (FDown) {
            if (MorphEnabled()) {
                FMorphFactor = 1;
            }
            Invalidate();
        } else {
            BeginAnimation(true);
            MorphOrRepaint();
        }
    }
    // MouseLeave stopped the repeat; coming back starts it again, with the full initial delay.
    if (FDown && FRepeatMode && FGroupIndex == 0) {
        StartRepeat();
    }
}

void TqsSkinButton::MouseLeave()
{
    // The default button stays hot without the pointer for as long as Enter would trigger it.
    if (!(FCanFocused && FDefault && FAcceptsEnter && !Focused())) {
        FMouseIn = false;
    }
    if (SameGroupCondition()) {
        BeginAnimation(false);
        MorphOrRepaint();
    }
    if (FDown && FRepeatMode && RepeatTimerRunning() && FGroupIndex == 0) {
        StopRepeat();
    }
}

void TqsSkinButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    inherited::MouseDown(Button, Shift, X, Y);
    // The inherited call may run a handler that destroys the button, so no member may be touched
    // before this test.
    if (!guard.Alive() || Button != mbLeft) {
        return;
    }
    StopAnimation();
    FMouseDown = true;
    if (!FDown) {
        FMouseIn = true;
        SetDown(true);
        if (FRepeatMode && FGroupIndex == 0) {
            StartRepeat();
        } else if (FGroupIndex != 0) {
            ExecuteClick();
        }
        FReleaseAllowed = false;
    } else if (FGroupIndex != 0) {
        FReleaseAllowed = true;
    }
}

void TqsSkinButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    if (Button == mbLeft) {
        FMouseDown = false;
        // Kept because SetDown clears FDown before the click is decided. If the focus was lost
        // during the press, FDown is already false and no click follows.
        const bool wasDown = FDown;
        if (FGroupIndex == 0) {
            // The mouse is captured: whether it was released over the button decides the click.
            const bool inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
            FMouseIn = FMouseIn && inside;
            if (FMouseIn) {
                SetDown(false);
                // The repeat ends before the click, so no tick can add another one while the
                // handler runs.
                StopRepeat();
                if (wasDown) {
                    ExecuteClick();
                }
            } else {
                FDown = false;
                StopRepeat();
            }
        } else if (wasDown && FAllowAllUp && FReleaseAllowed && FMouseIn) {
            SetDown(false);
            ExecuteClick();
        }
    }
    // The click may have destroyed, hidden or closed the button's window; the inherited handling
    // runs only if it is still there.
    if (guard.Alive() && HandleAllocated() && Visible()) {
        inherited::MouseUp(Button, Shift, X, Y);
    }
}

// Decides who takes Enter: a skin button that gets the focus takes it for itself, and with any
// other control focused the default button has it.
void TqsSkinButton::FocusChanged(TWinControl *Sender)
{
    auto *button = dynamic_cast<TqsSkinButton *>(Sender);
    FAcceptsEnter = button != nullptr ? button == this : FDefault;
    if (!(FDefault && FCanFocused)) {
        return;
    }
    // Another skin button now answers Enter, so the default button drops its hot look.
    if (button != nullptr && button != this) {
        FMouseIn = false;
        MorphOrRepaint();
    } else if (button == nullptr && Sender != nullptr) {
        FMouseIn = true;
        if (MorphEnabled()) {
            FMorphFactor = 1;
        }
        Invalidate();
    }
}

void TqsSkinButton::WndProc(TMessage &Message)
{
    // Keys matter just to a button that can take the focus; group buttons normally cannot.
    if (FCanFocused && !IsDesigning()) {
        switch (Message.Msg) {
        case WM_KEYDOWN:
            if (Message.WParam == VK_SPACE) {
                SetDown(true);
                // Windows repeats the key-down message while the key is held, so the space bar
                // repeats the click without the timer.
                if (FRepeatMode) {
                    ExecuteClick();
                }
            } else if (Message.WParam == VK_RETURN) {
                ExecuteClick();
            }
            break;
        case WM_KEYUP:
            if (Message.WParam == VK_SPACE) {
                SetDown(false);
                ExecuteClick();
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case CN_COMMAND:
            if (DropWhileTakingFocus(Message)) {
                return;
            }
            break;
        default:
            break;
        }
    }
    inherited::WndProc(Message);
}

void TqsSkinButton::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_DIALOGKEY:
        // Result 1 marks the key as handled. FAcceptsEnter, not FDefault, decides, because a
        // focused skin button takes Enter away from the default one.
        if (Message.WParam == VK_RETURN && FAcceptsEnter && Enabled()) {
            ExecuteClick();
            Message.Result = 1;
            return;
        }
        // Escape counts only without modifier keys.
        if (Message.WParam == VK_ESCAPE && FCancel && FCanFocused
            && KeyDataToShiftState(Message.LParam).Empty() && CanFocus()) {
            ExecuteClick();
            Message.Result = 1;
            return;
        }
        break;
    case CM_DIALOGCHAR:
        // The focus moves first, so the control that had it can react to losing it before the
        // click runs.
        if (IsAccel(QChar(static_cast<char16_t>(Message.WParam)), Caption()) && CanFocus()
            && FCanFocused) {
            SetFocus();
            ExecuteClick();
            Message.Result = 1;
            return;
        }
        break;
    case CM_FOCUSCHANGED:
        FocusChanged(reinterpret_cast<TWinControl *>(Message.LParam));
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(Message);
        if (MorphEnabled()) {
            // A button whose enabled state changes starts from rest: no morph, no hot flag, even
            // with the pointer still over it.
            StopMorph();
            FMorphFactor = 0;
        }
        FMouseIn = false;
        Invalidate();
        return;
    case CM_TEXTCHANGED:
        inherited::Dispatch(Message);
        if (FDescriptorIndex != -1 || IsDesigning() || DrawDefault()) {
            Invalidate();
        }
        return;
    case CM_MOUSEENTER:
        inherited::Dispatch(Message);
        if (!IsDesigning()) {
            MouseEnter();
        }
        return;
    case CM_MOUSELEAVE:
        inherited::Dispatch(Message);
        if (!IsDesigning()) {
            MouseLeave();
        }
        return;
    case WM_SETFOCUS:
        inherited::Dispatch(Message);
        if (FCanFocused) {
            BeginAnimation(true);
            MorphOrRepaint();
        }
        return;
    case WM_KILLFOCUS:
        // A press cannot outlast the focus, so the repeat stops and an ungrouped button comes up
        // without a click. A group button keeps its latch.
        StopRepeat();
        if (FDown && FGroupIndex == 0) {
            FDown = false;
        }
        inherited::Dispatch(Message);
        if (FCanFocused) {
            BeginAnimation(false);
            MorphOrRepaint();
        }
        return;
    default:
        break;
    }
    inherited::Dispatch(Message);
}
