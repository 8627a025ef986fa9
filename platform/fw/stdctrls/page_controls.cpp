#include "platform/fw/stdctrls/page_controls.h"

#include "platform/fw/exceptions.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/stdctrls/internal/text_measure.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"

#include <algorithm>

namespace {

constexpr Integer TabPadding = 6;

} // namespace

// ---- TTabSheet ----

TTabSheet::TTabSheet(TComponent *AOwner)
    : TCustomControl(AOwner)
{
    FControlStyle = FControlStyle + TControlStyle{csAcceptsControls};
    FVisible = false;
}

TTabSheet::~TTabSheet()
{
    if (FPageControl != nullptr) {
        FPageControl->RemovePage(this);
    }
}

void TTabSheet::SetPageControl(TPageControl *Value)
{
    SetParent(Value);
}

Integer TTabSheet::PageIndex() const
{
    if (FPageControl == nullptr) {
        return -1;
    }
    const auto &pages = FPageControl->FPages;
    const auto it = std::find(pages.begin(), pages.end(), this);
    return it == pages.end() ? -1 : static_cast<Integer>(it - pages.begin());
}

void TTabSheet::SetPageIndex(Integer Value)
{
    if (FPageControl == nullptr) {
        return;
    }
    auto &pages = FPageControl->FPages;
    const Integer current = PageIndex();
    Value = std::clamp(Value, 0, static_cast<Integer>(pages.size()) - 1);
    pages.erase(pages.begin() + current);
    pages.insert(pages.begin() + Value, this);
    FPageControl->Invalidate();
}

Integer TTabSheet::TabIndex() const
{
    if (FPageControl == nullptr || !FTabVisible) {
        return -1;
    }
    const auto tabs = FPageControl->VisibleTabs();
    const auto it = std::find(tabs.begin(), tabs.end(), this);
    return it == tabs.end() ? -1 : static_cast<Integer>(it - tabs.begin());
}

void TTabSheet::SetTabVisible(bool Value)
{
    if (FTabVisible == Value) {
        return;
    }
    FTabVisible = Value;
    if (FPageControl != nullptr) {
        FPageControl->Realign();
        FPageControl->Invalidate();
    }
}

void TTabSheet::Paint()
{
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
    OnPaint(this);
}

void TTabSheet::Dispatch(TMessage &Message)
{
    TCustomControl::Dispatch(Message);
    if (Message.Msg == CM_TEXTCHANGED && FPageControl != nullptr) {
        FPageControl->Invalidate();
    }
}

// ---- TPageControl ----

TPageControl::TPageControl(TComponent *AOwner)
    : TCustomControl(AOwner)
{
    FControlStyle = FControlStyle + TControlStyle{csAcceptsControls};
    SetTabStop(true);
    SetBounds(Left(), Top(), 289, 193);
}

TPageControl::~TPageControl()
{
    for (TTabSheet *page : FPages) {
        page->FPageControl = nullptr;
    }
}

TTabSheet *TPageControl::Pages(Integer Index) const
{
    if (Index < 0 || Index >= PageCount()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    return FPages[static_cast<size_t>(Index)];
}

void TPageControl::InsertPage(TTabSheet *Page)
{
    if (std::find(FPages.begin(), FPages.end(), Page) != FPages.end()) {
        return;
    }
    FPages.push_back(Page);
    Page->FPageControl = this;
    Page->SetVisible(Page == FActivePage);
    if (FActivePage == nullptr) {
        SetActivePage(Page);
    }
    Realign();
    Invalidate();
}

void TPageControl::RemovePage(TTabSheet *Page)
{
    std::erase(FPages, Page);
    Page->FPageControl = nullptr;
    if (FActivePage == Page) {
        FActivePage = nullptr;
        if (!IsDestroying() && !FPages.empty()) {
            SetActivePage(FPages.front());
        }
    }
    Invalidate();
}

std::vector<TTabSheet *> TPageControl::VisibleTabs() const
{
    std::vector<TTabSheet *> tabs;
    for (TTabSheet *page : FPages) {
        if (page->TabVisible()) {
            tabs.push_back(page);
        }
    }
    return tabs;
}

Integer TPageControl::TabHeight()
{
    if (VisibleTabs().empty()) {
        return 0;
    }
    return stdctrls_internal::MeasureText(Font(), QStringLiteral("Wg")).cy + TabPadding;
}

std::vector<TRect> TPageControl::TabRects()
{
    std::vector<TRect> rects;
    const Integer height = TabHeight();
    Integer x = 2;
    for (TTabSheet *page : VisibleTabs()) {
        const Integer width
            = stdctrls_internal::MeasureText(Font(), page->Caption()).cx + 2 * TabPadding;
        rects.push_back(TRect{x, 0, x + width, height});
        x += width;
    }
    return rects;
}

TRect TPageControl::DisplayRect()
{
    TRect rect = ClientRect();
    const Integer tabs = TabHeight();
    // The frame around the sheets, and below the tab row when there is one.
    return TRect{rect.Left + 2, rect.Top + tabs + 2, rect.Right - 2, rect.Bottom - 2};
}

void TPageControl::AdjustClientRect(TRect &Rect)
{
    Rect = DisplayRect();
}

void TPageControl::AlignControls(TControl *AControl, TRect &Rect)
{
    TCustomControl::AlignControls(AControl, Rect);
    const TRect display = DisplayRect();
    for (TTabSheet *page : FPages) {
        page->SetBoundsRect(display);
    }
}

Integer TPageControl::IndexOfTabAt(Integer X, Integer Y)
{
    const std::vector<TRect> rects = TabRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        const TRect &r = rects[i];
        if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}

void TPageControl::SetActivePage(TTabSheet *Value)
{
    if (Value != nullptr && Value->FPageControl != this) {
        return;
    }
    ChangeActivePage(Value);
}

void TPageControl::ChangeActivePage(TTabSheet *Page)
{
    if (FActivePage == Page) {
        return;
    }
    TControlGuard guard(this);
    TTabSheet *previous = FActivePage;
    FActivePage = Page;
    if (Page != nullptr) {
        Page->SetBoundsRect(DisplayRect());
        Page->SetVisible(true);
        Page->BringToFront();
        Page->OnShow(Page);
    }
    if (!guard.Alive()) {
        return;
    }
    if (previous != nullptr && std::find(FPages.begin(), FPages.end(), previous) != FPages.end()) {
        previous->SetVisible(false);
        previous->OnHide(previous);
    }
    if (guard.Alive()) {
        Invalidate();
    }
}

Integer TPageControl::ActivePageIndex() const
{
    return FActivePage != nullptr ? FActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(Integer Value)
{
    SetActivePage(Value >= 0 && Value < PageCount() ? FPages[static_cast<size_t>(Value)] : nullptr);
}

TTabSheet *
TPageControl::FindNextPage(TTabSheet *CurrentPage, bool GoForward, bool CheckTabVisible) const
{
    if (FPages.empty()) {
        return nullptr;
    }
    const auto count = static_cast<Integer>(FPages.size());
    const auto it = std::find(FPages.begin(), FPages.end(), CurrentPage);
    const Integer start = it == FPages.end() ? (GoForward ? count - 1 : 0)
                                             : static_cast<Integer>(it - FPages.begin());
    Integer i = start;
    do {
        i = GoForward ? (i + 1) % count : (i + count - 1) % count;
        TTabSheet *page = FPages[static_cast<size_t>(i)];
        if (!CheckTabVisible || page->TabVisible()) {
            return page;
        }
    } while (i != start);
    return nullptr;
}

bool TPageControl::CanChange()
{
    bool allow = true;
    OnChanging(this, allow);
    return allow;
}

void TPageControl::Change()
{
    OnChange(this);
}

void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible)
{
    TTabSheet *page = FindNextPage(FActivePage, GoForward, CheckTabVisible);
    if (page == nullptr || page == FActivePage) {
        return;
    }
    TControlGuard guard(this);
    if (!CanChange() || !guard.Alive()) {
        return;
    }
    ChangeActivePage(page);
    if (guard.Alive()) {
        Change();
    }
}

void TPageControl::Paint()
{
    TCanvas *canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    TRect frame = ClientRect();
    frame.Top += TabHeight();
    Frame3D(canvas, frame, clBtnHighlight, clBtnShadow, 1);
    const std::vector<TTabSheet *> tabs = VisibleTabs();
    const std::vector<TRect> rects = TabRects();
    canvas->SetFont(Font());
    // The tabs were measured with the control's font: draw the captions with it selected.
    HDC dc = canvas->DrawingHandle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font()->Color()));
    for (size_t i = 0; i < tabs.size(); ++i) {
        TRect rect = rects[i];
        if (tabs[i] != FActivePage) {
            rect.Top += 2; // the active tab stands out above the others
        }
        TRect edge = rect;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        DrawText(dc, tabs[i]->Caption(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    OnPaint(this);
}

void TPageControl::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_CONTROLCHANGE: {
        TCustomControl::Dispatch(Message);
        if (auto *page = dynamic_cast<TTabSheet *>(reinterpret_cast<TControl *>(Message.WParam))) {
            if (Message.LParam != 0) {
                InsertPage(page);
            } else {
                RemovePage(page);
            }
        }
        return;
    }
    case WM_LBUTTONDOWN: {
        TControlGuard guard(this);
        TCustomControl::Dispatch(Message);
        if (!guard.Alive()) {
            return;
        }
        const Integer index
            = IndexOfTabAt(GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam));
        const std::vector<TTabSheet *> tabs = VisibleTabs();
        if (index >= 0 && tabs[static_cast<size_t>(index)] != FActivePage && CanChange()
            && guard.Alive()) {
            ChangeActivePage(tabs[static_cast<size_t>(index)]);
            if (guard.Alive()) {
                Change();
            }
        }
        return;
    }
    case CM_DIALOGKEY:
        if (Message.WParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && IsVisible()) {
            SelectNextPage(GetKeyState(VK_SHIFT) >= 0);
            Message.Result = 1;
            return;
        }
        TCustomControl::Dispatch(Message);
        return;
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(Message);
        Realign();
        return;
    default:
        TCustomControl::Dispatch(Message);
        return;
    }
}
