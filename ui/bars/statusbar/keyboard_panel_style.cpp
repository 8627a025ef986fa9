/*
 * Shows the toggle states of four keys as a row of boxes and keeps them current by polling. The
 * notifier's timer compares each watched key with the state it stored and has the bar update its
 * panels when one differs; drawing then reads the keys afresh instead of using the stored states.
 * The appearance objects hold captions and colours and report edits through OnChange to the style,
 * which tells the panel. Measuring and drawing share ShownKeys and GetRectWidth, and both must add
 * the same border and separator widths.
 */
#include "ui/bars/statusbar/keyboard_panel_style.h"

#include "platform/fw/stdctrls/timer.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/common/graphics/canvas.h"

#include <algorithm>

// --- how a key reads ---

TqxStatusBarKeyStateAppearance::TqxStatusBarKeyStateAppearance(TqxStatusBarKeyboardState AState,
                                                               Integer ACode,
                                                               TColor AActiveFontColor,
                                                               const QString &AActiveCaption,
                                                               const QString &AInactiveCaption)
    : FState(AState)
    , FCode(ACode)
    , FActiveFontColor(AActiveFontColor)
    , FActiveCaption(AActiveCaption)
    , FInactiveCaption(AInactiveCaption)
{}

void TqxStatusBarKeyStateAppearance::Assign(TPersistent *Source)
{
    // A null source or one of another class gives null here and is left to the base class.
    auto *other = dynamic_cast<TqxStatusBarKeyStateAppearance *>(Source);
    if (other == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // The fields are written directly, not through the setters, so OnChange is raised once for the
    // whole copy, even when nothing differs.
    FActiveFontColor = other->FActiveFontColor;
    FInactiveFontColor = other->FInactiveFontColor;
    FActiveCaption = other->FActiveCaption;
    FInactiveCaption = other->FInactiveCaption;
    Changed();
}

void TqxStatusBarKeyStateAppearance::Changed()
{
    if (OnChange) {
        OnChange(this);
    }
}

void TqxStatusBarKeyStateAppearance::SetActiveFontColor(TColor Value)
{
    if (Value != FActiveFontColor) {
        FActiveFontColor = Value;
        Changed();
    }
}

void TqxStatusBarKeyStateAppearance::SetInactiveFontColor(TColor Value)
{
    if (Value != FInactiveFontColor) {
        FInactiveFontColor = Value;
        Changed();
    }
}

void TqxStatusBarKeyStateAppearance::SetActiveCaption(const QString &Value)
{
    if (Value != FActiveCaption) {
        FActiveCaption = Value;
        Changed();
    }
}

void TqxStatusBarKeyStateAppearance::SetInactiveCaption(const QString &Value)
{
    if (Value != FInactiveCaption) {
        FInactiveCaption = Value;
        Changed();
    }
}

// --- the notifier ---

TqxStatusBarKeyboardStateNotifier::TqxStatusBarKeyboardStateNotifier(TqxCustomStatusBar *ABar)
    : FBar(ABar)
    , FTimer(new TTimer(nullptr))
{
    // The timer was created without an owner, so FTimer alone is responsible for freeing it.
    FTimer->SetInterval(100);
    FTimer->SetOnTimer(TNotifyEvent(this, &TqxStatusBarKeyboardStateNotifier::TimerFired));
    FTimer->SetEnabled(true);
}

// Defined here because the header merely declares TTimer, and freeing it needs the full type.
TqxStatusBarKeyboardStateNotifier::~TqxStatusBarKeyboardStateNotifier() = default;

void TqxStatusBarKeyboardStateNotifier::Watch(Integer ACode)
{
    // Removing an earlier entry first keeps each code in the list at most once, which lets Unwatch
    // stop at the first match.
    Unwatch(ACode);
    // The current state is stored at once, so the next Poll reports a later change and not the
    // mere fact that the key was added. Bit 0 of the low byte is the toggle state.
    FKeys.push_back(TqxStatusBarKeyboardStateWatchedKey{ACode, Byte(GetKeyState(ACode) & 0xFF)});
}

void TqxStatusBarKeyboardStateNotifier::Unwatch(Integer ACode)
{
    auto it = std::find_if(
        FKeys.begin(), FKeys.end(), [ACode](const TqxStatusBarKeyboardStateWatchedKey &key) {
            return key.Code == ACode;
        });
    // A code that is not watched is ignored.
    if (it != FKeys.end()) {
        FKeys.erase(it);
    }
}

bool TqxStatusBarKeyboardStateNotifier::Poll()
{
    bool changed = false;
    // The loop does not stop at the first difference: every stored state is brought up to date,
    // and the bar is then updated once, however many keys changed.
    for (TqxStatusBarKeyboardStateWatchedKey &key : FKeys) {
        const Byte state = Byte(GetKeyState(key.Code) & 0xFF);
        if (state != key.State) {
            key.State = state;
            changed = true;
        }
    }
    if (changed) {
        FBar->UpdatePanels();
    }
    return changed;
}

void TqxStatusBarKeyboardStateNotifier::TimerFired(TObject *)
{
    Poll();
}

// --- the style ---

TqxStatusBarKeyboardStatePanelStyle::TqxStatusBarKeyboardStatePanelStyle(TqxStatusBarPanel *APanel)
    : TqxStatusBarPanelStyle(APanel)
    , FNotifier(new TqxStatusBarKeyboardStateNotifier(APanel->GetStatusBar()))
{
    struct TKey
    {
        TqxStatusBarKeyboardState State;
        Integer Code;
        const char *Active;
        const char *Inactive;
    };
    // Caps, Num and Scroll Lock read the same on and off, so by default their colour alone tells
    // the state. Insert changes its caption too: OVR when toggled, INS when not.
    static constexpr TKey Keys[] = {{qxksCapsLock, VK_CAPITAL, "CAPS", "CAPS"},
                                    {qxksNumLock, VK_NUMLOCK, "NUM", "NUM"},
                                    {qxksScrollLock, VK_SCROLL, "SCRL", "SCRL"},
                                    {qxksInsert, VK_INSERT, "OVR", "INS"}};
    for (const TKey &key : Keys) {
        // The enum values 0 to 3 serve as indexes, so the four rows fill all four slots. Other
        // methods use the slots without a null test, so a new state needs both a row here and a
        // larger array. The active colour is the font's colour at this moment.
        FAppearances[key.State].reset(
            new TqxStatusBarKeyStateAppearance(key.State,
                                               key.Code,
                                               Font()->Color(),
                                               QString::fromLatin1(key.Active),
                                               QString::fromLatin1(key.Inactive)));
        FAppearances[key.State]->OnChange
            = TNotifyEvent(this, &TqxStatusBarKeyboardStatePanelStyle::AppearanceChanged);
        FNotifier->Watch(key.Code);
    }
}

TqxStatusBarKeyboardStatePanelStyle::~TqxStatusBarKeyboardStatePanelStyle()
{
    // Keys are unwatched and handlers removed while everything still exists. After this body
    // FNotifier goes first, being declared last, and takes its timer along before the appearances
    // are destroyed.
    for (Integer i = 3; i >= 0; --i) {
        FNotifier->Unwatch(FAppearances[i]->Code());
        FAppearances[i]->OnChange = nullptr;
    }
}

void TqxStatusBarKeyboardStatePanelStyle::RestoreDefaults()
{
    // Set directly, without Changed: the base RestoreDefaults ends by notifying the panel.
    FKeyboardStates
        = TqxStatusBarKeyboardStates{qxksCapsLock, qxksNumLock, qxksScrollLock, qxksInsert};
    TqxStatusBarPanelStyle::RestoreDefaults();
}

void TqxStatusBarKeyboardStatePanelStyle::AssignFrom(const TqxStatusBarPanelStyle *AStyle)
{
    // Must come first: it runs RestoreDefaults, which shows all four keys again and would undo a
    // set of states copied before it.
    TqxStatusBarPanelStyle::AssignFrom(AStyle);
    if (const auto *keys = dynamic_cast<const TqxStatusBarKeyboardStatePanelStyle *>(AStyle)) {
        for (Integer i = 0; i < 4; ++i) {
            // Contents are copied between slots of the same index, so both styles keep their own
            // objects and the OnChange handlers stay in place.
            FAppearances[i]->Assign(keys->FAppearances[i].get());
        }
        SetKeyboardStates(keys->FKeyboardStates);
        SetFullRect(keys->FFullRect);
    }
}

void TqxStatusBarKeyboardStatePanelStyle::SetKeyboardStates(TqxStatusBarKeyboardStates Value)
{
    FKeyboardStates = Value;
    Changed();
}

void TqxStatusBarKeyboardStatePanelStyle::SetFullRect(bool Value)
{
    if (Value != FFullRect) {
        FFullRect = Value;
        Changed();
    }
}

void TqxStatusBarKeyboardStatePanelStyle::AppearanceChanged(TObject *)
{
    Changed();
}

TqxStatusBarKeyStateAppearance *TqxStatusBarKeyboardStatePanelStyle::CapsLockKeyAppearance() const
{
    return FAppearances[qxksCapsLock].get();
}

void TqxStatusBarKeyboardStatePanelStyle::SetCapsLockKeyAppearance(
    TqxStatusBarKeyStateAppearance *Value)
{
    // The values are copied into the style's own object, which stays hooked and bound to its key;
    // Value itself is not kept. The other three setters work the same way.
    FAppearances[qxksCapsLock]->Assign(Value);
}

TqxStatusBarKeyStateAppearance *TqxStatusBarKeyboardStatePanelStyle::NumLockKeyAppearance() const
{
    return FAppearances[qxksNumLock].get();
}

void TqxStatusBarKeyboardStatePanelStyle::SetNumLockKeyAppearance(
    TqxStatusBarKeyStateAppearance *Value)
{
    FAppearances[qxksNumLock]->Assign(Value);
}

TqxStatusBarKeyStateAppearance *TqxStatusBarKeyboardStatePanelStyle::ScrollLockKeyAppearance() const
{
    return FAppearances[qxksScrollLock].get();
}

void TqxStatusBarKeyboardStatePanelStyle::SetScrollLockKeyAppearance(
    TqxStatusBarKeyStateAppearance *Value)
{
    FAppearances[qxksScrollLock]->Assign(Value);
}

TqxStatusBarKeyStateAppearance *TqxStatusBarKeyboardStatePanelStyle::InsertKeyAppearance() const
{
    return FAppearances[qxksInsert].get();
}

void TqxStatusBarKeyboardStatePanelStyle::SetInsertKeyAppearance(
    TqxStatusBarKeyStateAppearance *Value)
{
    FAppearances[qxksInsert]->Assign(Value);
}

std::vector<TqxStatusBarKeyStateAppearance *> TqxStatusBarKeyboardStatePanelStyle::ShownKeys() const
{
    // The order is that of the array, so boxes run Caps, Num, Scroll, Insert whatever the order in
    // which states were added to the set. The pointers are borrowed from the style.
    std::vector<TqxStatusBarKeyStateAppearance *> keys;
    for (const TOwnedPtr<TqxStatusBarKeyStateAppearance> &appearance : FAppearances) {
        if (FKeyboardStates.Contains(appearance->State())) {
            keys.push_back(appearance.get());
        }
    }
    return keys;
}

Integer
TqxStatusBarKeyboardStatePanelStyle::GetRectWidth(TqcCanvas *ACanvas,
                                                  const TqxStatusBarKeyStateAppearance &AKey) const
{
    // The wider caption counts, so the box keeps its width when the key toggles: captions of 26
    // and 20 pixels both give 30. The text is measured in the font the canvas holds, so callers
    // must set the font first.
    return std::max(ACanvas->GetTextWidth(AKey.ActiveCaption()),
                    ACanvas->GetTextWidth(AKey.InactiveCaption()))
           + 4;
}

Integer TqxStatusBarKeyboardStatePanelStyle::GetMinWidth()
{
    const std::vector<TqxStatusBarKeyStateAppearance *> keys = ShownKeys();
    // With no key shown the panel still gets a width of 50.
    if (keys.empty()) {
        return 50;
    }
    TqxCustomStatusBar *bar = GetStatusBar();
    TqcCanvas *canvas = bar->ControlCanvas();
    canvas->SetFont(Font());
    Integer width = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Two pixels more when each key has a border of its own. Texts of 30 and 26 with a
        // separator of 2 give 36 + 2 + 32 = 70; no separator follows the last box.
        width += GetRectWidth(canvas, *keys[i]) + (FFullRect ? 0 : 2);
        if (i + 1 < keys.size()) {
            width += bar->Painter()->GetSeparatorWidth(bar);
        }
    }
    return width;
}

void TqxStatusBarKeyboardStatePanelStyle::DrawContent(TqcCanvas *ACanvas,
                                                      TRect R,
                                                      const TqxStatusBarPainter *APainter)
{
    TqxStatusBarPanelStyle::DrawContent(ACanvas, R, APainter);
    ACanvas->SetFont(Font());
    const std::vector<TqxStatusBarKeyStateAppearance *> keys = ShownKeys();
    Integer x = R.Left;
    for (size_t i = 0; i < keys.size(); ++i) {
        const TqxStatusBarKeyStateAppearance &key = *keys[i];
        // At design time each key is drawn as inactive, whatever the keyboard's state.
        const bool active = !GetStatusBar()->IsDesigning() && (GetKeyState(key.Code()) & 0xFF) == 1;
        TColor color = active ? key.ActiveFontColor() : key.InactiveFontColor();
        APainter->AdjustTextColor(GetStatusBar(), color);
        // Replaces the colour if it is still clDefault after the painter's turn; a definite colour
        // stands.
        AdjustTextColor(color, active);
        // The same width as in GetMinWidth; if the two differed, the boxes would not fit the
        // panel.
        TRect box{x, R.Top, x + GetRectWidth(ACanvas, key) + (FFullRect ? 0 : 2), R.Bottom};
        // Noted before the border is drawn, so the next key's position does not depend on what
        // that call does with the box.
        const Integer right = box.Right;
        if (!FFullRect) {
            APainter->DrawPanelBorder(GetStatusBar(), Panel()->Bevel(), box, ACanvas);
        }
        // A clear brush lets the background show behind the text; it is made solid again below for
        // whatever is drawn next.
        ACanvas->GetBrush()->SetStyle(bsClear);
        ACanvas->GetFont()->SetColor(color);
        ACanvas->OutputText(active ? key.ActiveCaption() : key.InactiveCaption(),
                            box,
                            qcAlignHCenter | qcAlignVCenter | qcSingleLine);
        ACanvas->GetBrush()->SetStyle(bsSolid);
        if (i + 1 < keys.size()) {
            x = right + APainter->GetSeparatorWidth(GetStatusBar());
        }
    }
}

// --- container ---
