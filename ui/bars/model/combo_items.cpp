/*
 * Runs the drop-down side of the bar's combo items, from placing and showing the window to taking
 * the chosen row back. The base combo shows a window supplied by the program; the string combo
 * adds strings, a committed index and its own list window. While the edit has the focus, its
 * control holds a local index that follows typing and list keys, and a mouse choice is committed
 * through SetItemIndex after the bar closes. The list asks the combo to draw and measure its rows.
 * Handlers may destroy the objects involved, so link scopes are checked after such calls.
 */
#include "ui/bars/model/combo_items.h"

#include "platform/fw/scope_guards.h"
#include "platform/fw/string_list.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/item_kind_controls.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

namespace {

/// The control of the active link, when it is a combo's control with a list of strings.
IqxBarComboItemControl *ComboControlOf(const TqxBarItem *AItem)
{
    // Callers take a null result to mean that nothing is being edited, and then use the committed
    // index or leave the list alone.
    TqxBarItemLink *link = AItem != nullptr ? AItem->GetActiveLink() : nullptr;
    return link != nullptr
               ? dynamic_cast<IqxBarComboItemControl *>(QueryItemControl(link->Control()))
               : nullptr;
}

/// The combo's control has the keyboard: its own index is the one being chosen.
bool IsFocused(IqxBarComboItemControl *AControl)
{
    auto *edit = dynamic_cast<IqxBarEditItemControl *>(AControl);
    return edit != nullptr && edit->Focused();
}

/// The link's control, when it shows an edit box.
IqxBarEditBoxItemControl *EditBoxControlOf(const TqxBarItemLink *ALink)
{
    return ALink != nullptr
               ? dynamic_cast<IqxBarEditBoxItemControl *>(QueryItemControl(ALink->Control()))
               : nullptr;
}

} // namespace

// --- combo with a program-supplied drop-down ---

bool TCustomqxBarCombo::CheckKeyForDropDownWindow(Word AKey, TShiftState AShift)
{
    // Tab, Enter and Escape are refused by default. The handler receives that default in accept
    // and may turn it round for any key.
    bool accept = AKey != VK_TAB && AKey != VK_RETURN && AKey != VK_ESCAPE;
    if (OnCheckKeyForDropDownWindow) {
        OnCheckKeyForDropDownWindow(this, AKey, AShift, accept);
    }
    return accept;
}

TWinControl *TCustomqxBarCombo::GetDropDownWindow()
{
    // The handler is asked anew on opening and on closing, so it has to keep naming the same
    // window for the one shown to be the one hidden.
    TWinControl *window = nullptr;
    if (OnGetDropDownWindow) {
        OnGetDropDownWindow(this, window);
    }
    return window;
}

// Returns false and leaves the window untouched unless the active link shows an edit box.
bool TCustomqxBarCombo::ApplyEditColors(TControl *AWindow) const
{
    TqxBarItemLink *link = GetActiveLink();
    IqxBarEditBoxItemControl *box = EditBoxControlOf(link);
    if (AWindow == nullptr || box == nullptr) {
        return false;
    }
    if (TFont *font = box->GetFont()) {
        AWindow->Font()->Assign(font);
    }
    // These system colours stand when the control has no painter to replace them.
    TColor text = clWindowText;
    TColor back = clWindow;
    TqxBarItemControl *control = link->Control();
    IqxBarItemControl *itemControl = QueryItemControl(control);
    if (TqxBarPainter *painter = itemControl != nullptr ? itemControl->Painter() : nullptr) {
        painter->GetEditColors(control, text, back);
    }
    AWindow->SetColor(back);
    // Comes after Assign, which copies the edit font's own colour along with its face and size.
    AWindow->Font()->SetColor(text);
    return true;
}

// Takes the proposed top left corner in screen coordinates and returns one that keeps the window
// in the work area of the nearest monitor, where possible without covering the item.
TPoint TCustomqxBarCombo::AdjustDropDownPosition(TPoint APoint, TSize AWindowSize) const
{
    MONITORINFO info;
    if (!GetMonitorInfo(MonitorFromPoint(APoint, MONITOR_DEFAULTTONEAREST), &info)) {
        return APoint;
    }
    const TRect work = info.rcWork;
    TqxBarItemLink *link = GetActiveLink();
    IqxBarWindow *bar = link != nullptr ? QueryBarWindow(link->BarControl()) : nullptr;
    IqxBarItemControl *control = link != nullptr ? QueryItemControl(link->Control()) : nullptr;
    TRect item = control != nullptr ? control->GetItemRect() : TRect{};
    if (bar != nullptr) {
        // The item's rectangle is relative to its bar, while the point and the work area are in
        // screen coordinates, so it is converted before they are compared.
        const TPoint topLeft = bar->GetWinControl()->ClientToScreen(TPoint{item.Left, item.Top});
        item = TRect{topLeft.X, topLeft.Y, topLeft.X + item.Width(), topLeft.Y + item.Height()};
    }
    // In a submenu or a vertical bar the window opens at the item's side, so the horizontal
    // direction is the one that flips. Elsewhere it opens below and flips upwards.
    const bool beside
        = bar != nullptr && (bar->GetBarControlKind() == bckSubMenu || bar->IsVertical());
    if (beside) {
        if (APoint.X + AWindowSize.cx > work.Right
            && item.Left - work.Left > work.Right - item.Right) {
            // With a work area from 0 to 1000, an item from 700 to 800 and a window 250 wide at X
            // 800, the left has more room. X becomes 800 - 250 - 100 = 450, and the window ends at
            // 700, where the item starts.
            APoint.X = APoint.X - AWindowSize.cx - item.Width();
        }
        APoint.Y = std::min(APoint.Y, work.Bottom - AWindowSize.cy);
    } else {
        APoint.X = std::min(APoint.X, work.Right - AWindowSize.cx);
        if (APoint.Y + AWindowSize.cy > work.Bottom
            && item.Top - work.Top > work.Bottom - item.Bottom) {
            // An item from 900 to 920 and a window 200 high at Y 920 give 920 - 220 = 700, so the
            // window ends at the item's top. If there is less room above than below, the window
            // stays below.
            APoint.Y -= item.Height() + AWindowSize.cy;
        }
    }
    // Clamped last, so that a window larger than the work area keeps its top left corner visible
    // and overflows on the right or at the bottom.
    APoint.X = std::max(APoint.X, work.Left);
    APoint.Y = std::max(APoint.Y, work.Top);
    return APoint;
}

void TCustomqxBarCombo::DropDown(Integer X, Integer Y)
{
    TqcObjectLinkScope self(this);
    if (OnDropDown) {
        OnDropDown(this);
        // The handler may have destroyed the combo, so no member can be touched before this check.
        if (!self.Alive()) {
            return;
        }
    }
    TWinControl *window = GetDropDownWindow();
    if (window == nullptr) {
        return;
    }
    // Has to run before the position is worked out, because it may resize the window and the size
    // decides whether the window flips.
    PrepareDropDownWindow();
    const TPoint point
        = AdjustDropDownPosition(TPoint{X, Y}, TSize{window->Width(), window->Height()});
    window->SetBounds(point.X, point.Y, window->Width(), window->Height());
    // Raises and shows the window without activating it, so the keyboard stays with the edit.
    SetWindowPos(window->Handle(),
                 HWND_TOPMOST,
                 0,
                 0,
                 0,
                 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    window->SetVisible(true);
    AfterDropDown();
}

void TCustomqxBarCombo::CloseUp()
{
    if (TWinControl *window = GetDropDownWindow()) {
        window->SetVisible(false);
    }
    if (OnCloseUp) {
        OnCloseUp(this);
    }
}

// --- the string combo ---

TqxBarCustomCombo::TqxBarCustomCombo(TComponent *AOwner)
    : TCustomqxBarCombo(AOwner)
    , FItems(new TStringList)
{
    // From here on each change of the strings checks the chosen index.
    FItems->OnChange = TNotifyEvent(this, &TqxBarCustomCombo::ItemsChanged);
    // The list box is created without an owner, so the destructor has to free it.
    FListBox = new TqxBarDropDownListBox(this);
}

TqxBarCustomCombo::~TqxBarCustomCombo()
{
    FListBox->Free();
    // Methods that use the list test this pointer, so a late call finds null and not a freed
    // window.
    FListBox = nullptr;
    // The strings are a member and outlive this body, so their notification is cut before it could
    // reach a combo that is partly destroyed.
    FItems->OnChange = TNotifyEvent();
}

TStrings *TqxBarCustomCombo::Items() const
{
    return FItems.get();
}

void TqxBarCustomCombo::SetItems(TStrings *Value)
{
    FItems->Assign(Value);
}

void TqxBarCustomCombo::SetItemIndex(Integer Value)
{
    if (Value == FItemIndex) {
        return;
    }
    if (Value < 0 || Value >= FItems->Count()) {
        Value = -1;
    }
    if (Value == FItemIndex) {
        // An index beyond the strings reads as none, which was chosen already.
        return;
    }
    FItemIndex = Value;
    const QString text = Value >= 0 ? FItems->Strings(Value) : QString();
    // The inherited setter is called by name: the override searches the strings when no entry is
    // chosen, which could change the index just stored.
    if (GetText() != text) {
        TqxBarWindowItem::SetText(text);
    } else {
        // Two rows can hold the same string, so the index may move while the text stays. The
        // change is then announced from here.
        TqcObjectLinkScope self(this);
        UpdateControls();
        Change();
        if (self.Alive()) {
            UpdateControls();
        }
    }
}

void TqxBarCustomCombo::SetText(const QString &Value)
{
    // The present index is kept when its string already equals the text, so the second of two
    // equal strings does not jump to the first. Text that is not in the list gives -1.
    if (FItemIndex < 0 || FItemIndex >= FItems->Count() || FItems->Strings(FItemIndex) != Value) {
        FItemIndex = FItems->IndexOf(Value);
    }
    TqxBarWindowItem::SetText(Value);
}

void TqxBarCustomCombo::SetSorted(bool Value)
{
    if (FSorted == Value) {
        return;
    }
    FSorted = Value;
    FItems->SetSorted(Value);
    // Sorting moves the strings, so the index is found again from the text, which did not change.
    FItemIndex = FItems->IndexOf(GetText());
}

// Corrects only an index beyond the end. After an insertion or deletion above the chosen row the
// same number stands for another string, so code that shifts rows must choose the index again, as
// SetShowAutoColor does.
void TqxBarCustomCombo::ItemsChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    if (FItemIndex >= FItems->Count()) {
        SetItemIndex(-1);
        // SetItemIndex keeps a stored -1 request: make sure the index really reads none.
        FItemIndex = -1;
    } else {
        UpdateControls();
    }
}

Integer TqxBarCustomCombo::GetCurItemIndex() const
{
    IqxBarComboItemControl *control = ComboControlOf(this);
    // A focused edit may be on a row that is not committed yet; otherwise the committed index
    // counts.
    return control != nullptr && IsFocused(control) ? control->LocalItemIndex() : FItemIndex;
}

Integer TqxBarCustomCombo::GetItemHeightAt(Integer AIndex)
{
    Integer height = 0;
    MeasureItem(AIndex, height);
    return height;
}

// Returns the first entry sharing the longest beginning with the text, ignoring case, or -1 when
// not even the first letter matches. With Black, Blue and Brown, "blu" first takes Black with
// length 2, then Blue with length 3, and returns 1. For "bx" all three share one letter and Black,
// the first, wins.
Integer TqxBarCustomCombo::FindMatch(const QString &AText) const
{
    const QString text = AText.toUpper();
    Integer best = -1;
    Integer bestLength = 0;
    for (Integer i = 0; i < FItems->Count(); ++i) {
        const QString candidate = FItems->Strings(i).toUpper();
        // An entry that lacks the beginning already matched can't do better than the best so far.
        // The others are compared from that length on.
        if (candidate.left(bestLength) != text.left(bestLength) || candidate.size() < bestLength) {
            continue;
        }
        Integer length = bestLength;
        while (length < text.size() && length < candidate.size()
               && candidate[length] == text[length]) {
            ++length;
            best = i;
            bestLength = length;
        }
        // The whole text is matched, so no later entry can match more of it.
        if (bestLength == text.size() && best == i) {
            return i;
        }
    }
    return best;
}

void TqxBarCustomCombo::SyncListWithText()
{
    IqxBarComboItemControl *control = ComboControlOf(this);
    auto *edit = dynamic_cast<IqxBarEditItemControl *>(control);
    if (control == nullptr || edit == nullptr) {
        return;
    }
    const QString text = edit->GetInnerText();
    Integer index = control->LocalItemIndex();
    // A local index whose string is exactly the text is kept, so equal strings hold their row.
    // Otherwise the text was typed and the nearest entry is searched.
    if (index < 0 || index >= FItems->Count() || FItems->Strings(index) != text) {
        index = FindMatch(text);
    }
    control->SetLocalItemIndexDirect(index);
    if (!QueryItemControl(GetActiveLink()->Control())->IsDroppedDown() || FListBox == nullptr) {
        return;
    }
    // Only a complete match is selected. For a partial one the nearest entry is scrolled to the
    // top without selection, and ListKeyDown starts from there.
    if (index >= 0 && FItems->Strings(index).compare(text, Qt::CaseInsensitive) == 0) {
        FListBox->SetItemIndex(index);
    } else {
        FListBox->SetItemIndex(-1);
        FListBox->SetTopIndex(std::max(index, 0));
    }
}

bool TqxBarCustomCombo::CheckKeyForDropDownWindow(Word AKey, TShiftState AShift)
{
    // Plain arrow and page keys go to the list, and the rest are refused, so typing and shifted
    // selection stay with the edit. The handler used by the base is not asked here.
    const bool noShift
        = !AShift.Contains(ssShift) && !AShift.Contains(ssAlt) && !AShift.Contains(ssCtrl);
    return noShift && (AKey == VK_PRIOR || AKey == VK_NEXT || AKey == VK_UP || AKey == VK_DOWN);
}

TWinControl *TqxBarCustomCombo::GetDropDownWindow()
{
    // A window supplied by the program takes precedence over the built-in list.
    if (TWinControl *window = TCustomqxBarCombo::GetDropDownWindow()) {
        return window;
    }
    return FListBox;
}

void TqxBarCustomCombo::PrepareDropDownWindow()
{
    if (FListBox == nullptr) {
        return;
    }
    // The list is written in the edit's font and colours, as the box above it.
    if (ApplyEditColors(FListBox)) {
        FListBox->Canvas()->SetFont(FListBox->Font());
    }
    // The list works on a copy taken at each opening, so later changes to the strings appear the
    // next time it opens.
    FListBox->Items()->Assign(FItems.get());
    // Only the rows in view count towards the height, each with its own measure. With 20 strings,
    // a limit of 8 and rows of 17 pixels, the height is 4 + 8 * 17 = 140.
    const Integer rows = std::min(FItems->Count(), FDropDownCount);
    Integer height = 4;
    for (Integer i = 0; i < rows; ++i) {
        height += GetItemHeightAt(i);
    }
    if (FItems->Count() > 0) {
        // Where each row starts measuring from; the rows take their own heights.
        FListBox->SetItemHeight(std::max(GetItemHeightAt(0), 1));
    }
    // Only the size matters here; DropDown moves the window to its place afterwards.
    FListBox->SetBounds(FListBox->Left(), FListBox->Top(), GetDropDownWidth(), height);
}

void TqxBarCustomCombo::DropDown(Integer X, Integer Y)
{
    TCustomqxBarCombo::DropDown(X, Y);
    SyncListWithText();
}

void TqxBarCustomCombo::AfterDropDown()
{
    if (FListBox == nullptr) {
        return;
    }
    // The button state of the message being handled: the press that opened the list.
    const bool pressed = GetAsyncKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_LBUTTON) < 0;
    // The capture lets the list follow a press that began outside it, and the flag marks that the
    // coming release belongs to the opening click and is not yet a choice.
    if (pressed && FListBox->HandleAllocated()) {
        SetCapture(FListBox->WindowHandle());
        FListBox->SetDroppedWithButtonDown(true);
    } else {
        FListBox->SetDroppedWithButtonDown(false);
    }
}

void TqxBarCustomCombo::CloseUp()
{
    // The capture is given back only if the list holds it, so one taken by another window is left
    // alone.
    if (FListBox != nullptr && FListBox->HandleAllocated()
        && GetCapture() == FListBox->WindowHandle()) {
        ReleaseCapture();
    }
    TCustomqxBarCombo::CloseUp();
}

void TqxBarCustomCombo::CurChange()
{
    TCustomqxBarCombo::CurChange();
    SyncListWithText();
}

void TqxBarCustomCombo::DrawInterior(TqxBarItemControl *AControl,
                                     TCanvas *ACanvas,
                                     const TRect &ARect,
                                     TqxBarItemLink *ALink)
{
    // Sends GetCanvas and MeasureText to the bar's canvas for the duration of this call, so the
    // same DrawItem serves both the edit and the list.
    FDrawingCanvas = ACanvas;
    FDrawingInterior = true;
    Integer index = FItemIndex;
    auto *combo = dynamic_cast<IqxBarComboItemControl *>(QueryItemControl(AControl));
    // Several links can show the same combo. Only the one being edited draws its local index; the
    // others keep the committed entry.
    if (combo != nullptr && IsFocused(combo) && ALink == GetEditingLink()) {
        index = combo->LocalItemIndex();
    }
    // Clears the canvas on every way out, an exception from a draw handler included, so that no
    // later call draws on a canvas that is gone.
    TFinallyScope done([&] {
        FDrawingCanvas = nullptr;
        FDrawingInterior = false;
    });
    IqxBarItemControl *itemControl = QueryItemControl(AControl);
    DrawItem(
        itemControl != nullptr ? itemControl->Painter() : nullptr, index, ARect, TOwnerDrawState{});
}

void TqxBarCustomCombo::DrawItem(TqxBarPainter *APainter,
                                 Integer AIndex,
                                 TRect ARect,
                                 TOwnerDrawState AState)
{
    // A handler replaces the painter's drawing, but the focus rectangle below is added in both
    // cases.
    if (OnDrawItem) {
        OnDrawItem(this, AIndex, ARect, AState);
    } else if (APainter != nullptr) {
        APainter->DrawListEntry(this, GetCanvas(), ARect, AIndex, FDrawingInterior ? 1 : 0);
    }
    if (AState.Contains(odFocused) && GetCanvas() != nullptr) {
        GetCanvas()->DrawFocusRect(ARect);
    }
}

TCanvas *TqxBarCustomCombo::GetCanvas() const
{
    if (FDrawingCanvas != nullptr) {
        return FDrawingCanvas;
    }
    return FListBox != nullptr ? FListBox->Canvas() : nullptr;
}

Integer TqxBarCustomCombo::GetDropDownWidth()
{
    const bool scrolls = FItems->Count() > FDropDownCount;
    const Integer scrollWidth = scrolls ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    Integer base = FDropDownWidth;
    // A positive width set by the program is taken as the row width, with the margin and scroll
    // bar added to it. Otherwise the width comes from the item and the widest row.
    if (base <= 0) {
        TqxBarItemLink *link = GetActiveLink();
        IqxBarItemControl *control = link != nullptr ? QueryItemControl(link->Control()) : nullptr;
        base = control != nullptr ? control->GetItemRect().Width() : GetWidth();
        // Taken off here and added back at the end, so the list is never narrower than the item.
        // With an item of 120 and a scroll bar of 17, base starts at 99; a widest row of 150 gives
        // 171, and one of 80 gives 120.
        base -= 4 + scrollWidth;
        for (Integer i = 0; i < FItems->Count(); ++i) {
            Integer width = 0;
            MeasureItemWidth(i, width);
            base = std::max(base, width);
        }
    }
    return base + 4 + scrollWidth;
}

TSize TqxBarCustomCombo::MeasureText(const QString &AText) const
{
    if (FDrawingCanvas != nullptr) {
        return FDrawingCanvas->TextExtent(AText);
    }
    // The list's canvas draws only while the list paints: measure with the edit's font on the
    // canvas of the bar window that shows the combo.
    TqxBarItemLink *link = GetActiveLink();
    // Before any link is active the first one serves, since only a control with an edit box can
    // measure. Without one the size is zero, which PrepareDropDownWindow raises to a row height of
    // at least 1.
    if (link == nullptr && GetLinkCount() > 0) {
        link = GetLink(0);
    }
    IqxBarEditBoxItemControl *control = EditBoxControlOf(link);
    return control != nullptr ? control->EditTextExtent(AText) : TSize{};
}

void TqxBarCustomCombo::MeasureItem(Integer AIndex, Integer &AHeight)
{
    if (FItemHeight > 0) {
        AHeight = FItemHeight;
    } else {
        AHeight = MeasureText(QStringLiteral("Qq")).cy;
    }
    // The handler sees the height worked out so far and may change it.
    if (OnMeasureItem) {
        OnMeasureItem(this, AIndex, AHeight);
    }
}

void TqxBarCustomCombo::MeasureItemWidth(Integer AIndex, Integer &AWidth)
{
    AWidth = MeasureText(FItems->Strings(AIndex)).cx + 2;
}

// --- the drop-down list ---

TqxBarDropDownListBox::TqxBarDropDownListBox(TqxBarCustomCombo *ACombo)
    : TCustomListBox(nullptr)
    , FCombo(ACombo)
{
    // This style makes the list ask for the height and the drawing of each row, which it passes on
    // to the combo.
    SetStyle(lbOwnerDrawVariable);
    SetVisible(false);
}

// The painter is reached through the combo's active link, so it is null when no link is active,
// and the border code then leaves the window as it is.
TqxBarPainter *TqxBarDropDownListBox::GetPainter() const
{
    TqxBarItemLink *link = FCombo != nullptr ? FCombo->GetActiveLink() : nullptr;
    IqxBarWindow *bar = link != nullptr ? QueryBarWindow(link->BarControl()) : nullptr;
    return bar != nullptr ? bar->GetPainter() : nullptr;
}

void TqxBarDropDownListBox::CreateParams(TCreateParams &Params)
{
    TCustomListBox::CreateParams(Params);
    // A top-level tool window above everything, without a border of the platform's own.
    Params.Style &= ~(WS_BORDER | WS_CHILD);
    // As a popup and not a child, the list can reach beyond the bar's window.
    Params.Style |= WS_POPUP;
    Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    Params.WndParent = nullptr;
    // Windows keeps the screen contents under the list, so closing it can restore them without a
    // repaint below.
    Params.WindowClass.style |= CS_SAVEBITS;
}

void TqxBarDropDownListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State)
{
    if (FCombo != nullptr) {
        FCombo->DrawItem(GetPainter(), Index, Rect, State);
    }
}

void TqxBarDropDownListBox::MeasureItem(Integer Index, Integer &Height)
{
    if (FCombo != nullptr) {
        FCombo->MeasureItem(Index, Height);
    }
}

namespace {

/// The painter's border round a drop-down list, drawn on the window outside its client area.
void PaintListBoxBorder(TqxBarDropDownListBox *AList)
{
    TqxBarPainter *painter = AList->GetPainter();
    if (painter == nullptr || !AList->HandleAllocated()) {
        return;
    }
    // The window's device context includes the border area and has its origin at the window's
    // outer corner, hence the rectangle from 0,0. It must be released below.
    HDC dc = GetWindowDC(AList->WindowHandle());
    const Integer border = painter->GetListBoxBorderSize();
    const TRect whole{0, 0, AList->Width(), AList->Height()};
    const TRect client = RectDeflatedByRect(whole, TRect{border, border, border, border});
    // Keeps the border drawing off the rows.
    ExcludeClipRect(dc, client.Left, client.Top, client.Right, client.Bottom);
    painter->DrawListBoxBorder(dc, AList->Color(), whole);
    ReleaseDC(AList->WindowHandle(), dc);
}

} // namespace

void TqxBarDropDownListBox::WndProc(TMessage &Message)
{
    TqcObjectLinkScope self(this);
    switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
        // A click leaves the activation, and with it the focus, in the combo's edit: the list
        // stays open under the press and takes the row.
        Message.Result = MA_NOACTIVATE;
        return;
    case WM_ERASEBKGND:
        // A non-zero result tells Windows that the background is dealt with, which avoids a flash
        // of erased area before the rows are drawn.
        Message.Result = 1;
        return;
    case WM_CAPTURECHANGED:
        TCustomListBox::WndProc(Message);
        // Only a capture that went elsewhere ends the opening press.
        if (self.Alive() && (!HandleAllocated() || HWND(Message.LParam) != WindowHandle())) {
            FDroppedWithButtonDown = false;
        }
        return;
    case WM_MOUSEMOVE:
        TCustomListBox::WndProc(Message);
        if (self.Alive()) {
            ListMouseMove(TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        }
        return;
    case WM_LBUTTONUP:
        ListLButtonUp(Message);
        return;
    case WM_KEYDOWN:
        ListKeyDown(Message);
        return;
    case WM_NCCALCSIZE: {
        TCustomListBox::WndProc(Message);
        // The painter's border goes round the rows on every side.
        TqxBarPainter *painter = GetPainter();
        if (painter != nullptr && self.Alive()) {
            // With a non-zero WParam the message carries a structure whose first rectangle is the
            // proposed window. Otherwise LParam points to the rectangle itself.
            TRect *rect = Message.WParam != 0
                              ? &reinterpret_cast<NCCALCSIZE_PARAMS *>(Message.LParam)->rgrc[0]
                              : reinterpret_cast<TRect *>(Message.LParam);
            // The space taken here is what PaintListBoxBorder fills, so both must use the same
            // border size.
            const Integer border = painter->GetListBoxBorderSize();
            *rect = RectDeflatedByRect(*rect, TRect{border, border, border, border});
        }
        return;
    }
    case WM_NCPAINT:
        PaintListBoxBorder(this);
        Message.Result = 0;
        return;
    default:
        TCustomListBox::WndProc(Message);
        return;
    }
}

void TqxBarDropDownListBox::ListMouseMove(TPoint APoint)
{
    // Once the pointer has entered the list, the next release picks a row. A release before that
    // leaves the list open.
    if (FDroppedWithButtonDown && HandleAllocated() && GetCapture() == WindowHandle()
        && PointInRect(ClientRect(), APoint)) {
        // The press that opened the list goes on as a selection inside it.
        FDroppedWithButtonDown = false;
    }
    const Integer row = ItemAtPos(APoint, true);
    // Outside the rows the position gives -1, and the last row pointed at stays selected.
    if (row >= 0 && row != ItemIndex()) {
        SetItemIndex(row);
    }
}

void TqxBarDropDownListBox::ListLButtonUp(TMessage &Message)
{
    TqcObjectLinkScope self(this);
    // The normal handling lets the capture go, which clears the flag: read it first.
    const bool droppedWithButtonDown = FDroppedWithButtonDown;
    // The row the pointer chose is the one selected when the button comes up: the list's own
    // handling of the release may drop the selection of a list that never had the focus.
    const Integer row = ItemIndex();
    TCustomListBox::WndProc(Message);
    if (!self.Alive()) {
        return;
    }
    if (droppedWithButtonDown) {
        // Released outside after the press that opened the list: the list stays open.
        FDroppedWithButtonDown = false;
        if (HandleAllocated() && GetCapture() == WindowHandle()) {
            ReleaseCapture();
        }
        return;
    }
    // Closing the bar may destroy the list, so the combo and the row are held in locals and the
    // combo is watched separately.
    TqxBarCustomCombo *combo = FCombo;
    TqcObjectLinkScope comboAlive(combo);
    if (TqxBarItemLink *link = combo->GetActiveLink()) {
        // Done before the close, while the combo still has its active link.
        link->GetOriginalLink()->NoteUsage(true);
    }
    CloseActiveBarControl();
    // The choice is committed only after the bar is closed, so change handlers run without the
    // list in the way. A release with no row selected just closes.
    if (comboAlive.Alive() && row >= 0) {
        combo->SetItemIndex(row);
    }
}

void TqxBarDropDownListBox::ListKeyDown(TMessage &Message)
{
    TqcObjectLinkScope self(this);
    if (ItemIndex() < 0 && Count() > 0) {
        // Gives the keys a starting row, namely the partial match that SyncListWithText scrolled
        // to the top. With row 4 on top, Down selects row 5.
        SetItemIndex(TopIndex());
    }
    // Read after the starting row is set, so choosing that row alone does not count as a move.
    const Integer before = ItemIndex();
    TCustomListBox::WndProc(Message);
    if (self.Alive() && ItemIndex() != before) {
        ListClick();
    }
}

void TqxBarDropDownListBox::ListClick()
{
    TqxBarItemLink *link = FCombo != nullptr ? FCombo->GetActiveLink() : nullptr;
    auto *control = link != nullptr
                        ? dynamic_cast<IqxBarComboItemControl *>(QueryItemControl(link->Control()))
                        : nullptr;
    if (control != nullptr && ItemIndex() >= 0) {
        // Passes the row to the control as its local index. FItemIndex is not written here, so the
        // move is still a provisional choice.
        control->SetLocalItemIndex(ItemIndex());
    }
}
