/*
 * Keeps a toolbar's caption buttons and turns the pointer's position into button states, hints and
 * clicks. RefreshStates sets the states of the enabled buttons; a real change shows or hides the
 * hint through the bar manager and is announced to the collection. The hint then asks the button
 * for its text, view and position. A button reaches its window through the collection and the bar,
 * and does without hints when there is none. Bounds are set from outside, and until then hit tests
 * cannot find a button.
 */
#include "ui/bars/toolbars/caption_buttons.h"

#include "platform/win/window/input_state.h"
#include "ui/bars/base/bar_object_helpers.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/screen_tips.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/core/geometry.h"

TqxBarCaptionButton::TqxBarCaptionButton(TCollection *ACollection)
    : TCollectionItem(ACollection)
    , FGlyph(new TBitmap)
    , FFreeNotificator(new TqcFreeNotificator(nullptr))
{
    // SetGlyph assigns into this bitmap instead of replacing it, so the one handler keeps hearing
    // glyph changes.
    FGlyph->OnChange = TNotifyEvent(this, &TqxBarCaptionButton::GlyphChanged);
    FFreeNotificator->OnFreeNotification
        = TMethod<void(TComponent *)>(this, &TqxBarCaptionButton::ScreenTipFreed);
    // FEnabled and FState already start as true and cbsNormal, so this announces nothing; the
    // Changed call below does.
    SetEnabled(true);
    // The collection announced the item before this part of it existed: the bar lays its
    // buttons out again now that the new one can be placed.
    Changed(false);
}

TqxBarCaptionButton::~TqxBarCaptionButton()
{
    ReleaseBarObjectHelper(this);
    // The tip may outlive the button, so it is unhooked while the notificator still exists.
    if (FScreenTip != nullptr) {
        FFreeNotificator->RemoveSender(FScreenTip);
    }
}

// Copying through the setters brings their announcements with it. The state follows from the
// enabled flag, so a hot source gives a normal button; bounds and keyboard selection are not
// copied.
void TqxBarCaptionButton::Assign(TPersistent *Source)
{
    if (auto *source = dynamic_cast<TqxBarCaptionButton *>(Source)) {
        SetEnabled(source->FEnabled);
        SetGlyph(source->FGlyph.get());
        SetHint(source->FHint);
        SetKeyTip(source->FKeyTip);
        SetScreenTip(source->FScreenTip);
        SetOnClick(source->FOnClick);
        return;
    }
    TCollectionItem::Assign(Source);
}

void TqxBarCaptionButton::SetEnabled(bool Value)
{
    FEnabled = Value;
    SetState(Value ? cbsNormal : cbsDisabled);
}

void TqxBarCaptionButton::SetState(Integer Value)
{
    // RefreshStates comes here for each enabled button, so an unchanged state must end early or
    // the hint would be requested over and over.
    if (FState == Value) {
        return;
    }
    // Stored before the hint is requested, because GetHintText gives a text only while FState is
    // cbsHot.
    FState = Value;
    TqxBarControl *window = GetBarControl();
    if (TqxBarManager *manager = window != nullptr ? window->GetBarManager() : nullptr) {
        if (FState == cbsHot) {
            manager->ShowItemHint(true, FHint, this);
        } else if (manager->HintObject() == this) {
            // Only this button's own hint goes: the pointer may have brought another one.
            manager->HideHint();
        }
    }
    Changed(false);
}

void TqxBarCaptionButton::SetScreenTip(TComponent *Value)
{
    if (FScreenTip == Value) {
        return;
    }
    if (FScreenTip != nullptr) {
        FFreeNotificator->RemoveSender(FScreenTip);
    }
    FScreenTip = Value;
    if (FScreenTip != nullptr) {
        FFreeNotificator->AddSender(FScreenTip);
    }
}

void TqxBarCaptionButton::ScreenTipFreed(TComponent *AComponent)
{
    // A notice about some other component leaves the present tip alone.
    if (AComponent == FScreenTip) {
        FScreenTip = nullptr;
    }
}

void TqxBarCaptionButton::SetOnClick(TNotifyEvent Value)
{
    FOnClick = Value;
    Changed(true);
}

void TqxBarCaptionButton::DoClick()
{
    if (FOnClick.Assigned()) {
        FOnClick(this);
    }
}

void TqxBarCaptionButton::GlyphChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    Changed(false);
}

// AShortCut is emptied in either case, while AHint keeps its old value when the result is false.
bool TqxBarCaptionButton::GetHintText(QString &AHint, QString &AShortCut) const
{
    AShortCut.clear();
    if (FState != cbsHot) {
        return false;
    }
    AHint = FHint;
    return true;
}

bool TqxBarCaptionButton::GetHintInfo(bool &AVetoed, QString &AHint, QString &AShortCut)
{
    AVetoed = false;
    return GetHintText(AHint, AShortCut);
}

TqxBarCustomHintViewInfo *TqxBarCaptionButton::CreateHintViewInfo(TqxBarManager *AManager,
                                                                  const QString &AHint,
                                                                  const QString &AShortCut)
{
    Q_UNUSED(AManager)
    TqxBarControl *window = GetBarControl();
    if (window == nullptr) {
        return nullptr;
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    // A component that is not a screen tip becomes null in the cast.
    return window->CreateHintViewInfo(
        AHint, AShortCut, cursor, dynamic_cast<TqxBarScreenTip *>(FScreenTip));
}

TPoint TqxBarCaptionButton::CalcHintPosition(TPoint ACursor, TSize AHintSize)
{
    TqxBarControl *window = GetBarControl();
    if (window == nullptr) {
        return ACursor;
    }
    // The bounds lie in the window's frame; the window places hints by client rectangles, as
    // it does its items'.
    const TPoint origin = window->GetFrameOrigin();
    return window->CalcHintPosition(RectOffsetByPoint(FBounds, origin, false), AHintSize, ACursor);
}

TqxBar *TqxBarCaptionButton::GetBar() const
{
    auto *buttons = dynamic_cast<TqxBarCaptionButtons *>(Collection());
    return buttons != nullptr ? buttons->Bar() : nullptr;
}

TqxBarControl *TqxBarCaptionButton::GetBarControl() const
{
    TqxBar *bar = GetBar();
    return bar != nullptr ? bar->Control() : nullptr;
}

// --- the collection ---

TqxBarCaptionButtons::TqxBarCaptionButtons(TqxBar *ABar)
    : TqcOwnedInterfacedCollection(ABar, TqxBarCaptionButton::StaticClass())
    , FBar(ABar)
{}

TqxBarCaptionButtons::~TqxBarCaptionButtons()
{
    ReleaseBarObjectHelper(this);
}

TqxBarCaptionButton *TqxBarCaptionButtons::Buttons(Integer Index) const
{
    // The unchecked cast relies on the item class given to the base constructor.
    return static_cast<TqxBarCaptionButton *>(Items(Index));
}

TqxBarCaptionButton *GetCaptionButton(const TqxBarCaptionButtons *AButtons, Integer Index)
{
    return AButtons->Buttons(Index);
}

void TqxBarCaptionButtons::RefreshStates(const TPoint &APoint, bool APressed)
{
    for (Integer i = 0; i < Count(); ++i) {
        TqxBarCaptionButton *button = Buttons(i);
        // SetState does not look at FEnabled, so without this skip a disabled button would turn
        // hot under the pointer.
        if (!button->Enabled()) {
            continue;
        }
        if (!PointInRect(button->Bounds(), APoint) && !button->KeyboardSelected()) {
            button->SetState(cbsNormal);
        } else {
            button->SetState(APressed ? cbsPressed : cbsHot);
        }
    }
}

Integer TqxBarCaptionButtons::GetButtonAtPos(const TPoint &APoint) const
{
    for (Integer i = 0; i < Count(); ++i) {
        TqxBarCaptionButton *button = Buttons(i);
        if (button->Enabled() && PointInRect(button->Bounds(), APoint)) {
            return i;
        }
    }
    return -1;
}

TRect TqxBarCaptionButtons::GetBoundsRect() const
{
    TRect result;
    for (Integer i = 0; i < Count(); ++i) {
        const TRect bounds = Buttons(i)->Bounds();
        if (!bounds.IsEmpty()) {
            // The first non-empty bounds replace the empty start value instead of being joined
            // with it: (10, 0, 20, 10) and (22, 0, 32, 10) give (10, 0, 32, 10). With nothing laid
            // out the result stays empty.
            result = result.IsEmpty() ? bounds : RectUnionOf(result, bounds);
        }
    }
    return result;
}
