/*
 * Finds the object that takes the keyboard focus next and supplies the behaviour shared by the
 * focus objects of a bar. TFocusSearch keeps a list of candidates, starts it with the root,
 * narrows it to the nearest ones in the wanted direction and replaces a chosen container with its
 * children until a non-container is chosen or nothing is left. NextObject brings the layout up to
 * date before that search, because the rectangles it measures come from each object's GetBounds.
 * SearchOffset on each helper is state of one search, written again as containers are opened. The
 * remaining code handles attached children and their references, the pressed and focused state,
 * and hit testing by screen point.
 */
#include "ui/navbar/focus/nav_bar_focus_helper.h"

#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/navbar/base/nav_bar_base.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

using THelper = TqxNavBarCustomAccessibilityHelper;

/// A rectangle of the search: screen rectangles moved by search offsets, in 64 bits.
struct TSearchRect
{
    Int64 Left = 0;
    Int64 Top = 0;
    Int64 Right = 0;
    Int64 Bottom = 0;
};

// Stands for "on the wrong side" in Distance. Choose starts its minimum one below it, so a
// candidate with this value is dropped.
constexpr Int64 MaxIntDistance = std::numeric_limits<Integer>::max();

// The offset is added vertically only, since scrolling is undone in that direction alone. Widening
// to Int64 before the addition keeps it from overflowing Integer.
TSearchRect SearchRectOf(THelper *AHelper)
{
    const TRect r = AHelper->GetScreenRect(CHILDID_SELF);
    return {r.Left,
            Int64(r.Top) + AHelper->SearchOffset,
            r.Right,
            Int64(r.Bottom) + AHelper->SearchOffset};
}

// Climbs from the parent of AObject, so an object is not its own ancestor. A null AObject gives
// false.
bool IsAncestorOf(THelper *AContainer, TqcAccessibilityHelper *AObject)
{
    for (TqcAccessibilityHelper *p = AObject != nullptr ? AObject->GetParentHelper() : nullptr;
         p != nullptr;
         p = p->GetParentHelper()) {
        if (p == AContainer) {
            return true;
        }
    }
    return false;
}

/// One search: the candidates, the rectangle searched from and the object it starts at.
class TFocusSearch
{
public:
    TFocusSearch(THelper *ACurrent, TSearchRect AFrom, TqxNavBarFocusDirection ADirection)
        : FCurrent(ACurrent)
        , FFrom(AFrom)
        , FDirection(ADirection)
    {}

    // Each pass either ends the search or swaps one container for its children. Candidates that
    // Choose drops do not come back, so there is no return to a farther branch when a nearer one
    // leads nowhere.
    THelper *Run(THelper *ARoot)
    {
        ARoot->SearchOffset = 0;
        FList.push_back(ARoot);
        // When the search starts at the root there is no path to open, and the root stays in the
        // list as the first candidate.
        if (FCurrent != nullptr && FCurrent->GetParentHelper() != nullptr) {
            OpenPathToCurrent();
        }
        for (;;) {
            const std::size_t chosen = Choose();
            if (chosen == FList.size()) {
                return nullptr;
            }
            THelper *entry = FList[chosen];
            if (!entry->IsContainer()) {
                return entry;
            }
            Open(chosen);
        }
    }

private:
    // Opens the ancestors of the current object from the root down, leaving their other children
    // in the list as candidates. The current object is then removed so that it cannot be found as
    // its own neighbour. If it was left out because it can no longer take the focus, the walk
    // simply reaches the end of the list.
    void OpenPathToCurrent()
    {
        std::size_t i = 0;
        while (i < FList.size()) {
            THelper *entry = FList[i];
            if (entry == FCurrent) {
                FList.erase(FList.begin() + std::ptrdiff_t(i));
                return;
            }
            if (entry->IsContainer() && IsAncestorOf(entry, FCurrent)) {
                Open(i); // the walk continues with the first child
            } else {
                ++i;
            }
        }
    }

    /// Replaces the container at APos with its children that can take the focus.
    void Open(std::size_t APos)
    {
        THelper *container = FList[APos];
        // Removed before the scroll correction below, so the container is not moved together with
        // the entries that lie under it.
        FList.erase(FList.begin() + std::ptrdiff_t(APos));
        const TRect kr = container->GetScreenRect(CHILDID_SELF);
        const Int64 virtualBottom = Int64(kr.Bottom) + container->SearchOffset;
        const bool ancestorOfCurrent = IsAncestorOf(container, FCurrent);
        Int64 childOffset = container->SearchOffset;
        Integer hidden = 0;
        Integer firstTop = 0;
        // The first-object search has no current object and works with the positions on screen, so
        // it skips this correction. Otherwise, with content 500 high in an area of 300, hidden is
        // 200 and an entry starting at the area's bottom is measured 200 lower.
        if (FCurrent != nullptr && container->GetScrollInfo(hidden, firstTop)) {
            // Measure as if nothing were scrolled: what lies below the area moves down.
            for (THelper *entry : FList) {
                if (Int64(entry->GetScreenRect(CHILDID_SELF).Top) + entry->SearchOffset
                    >= virtualBottom) {
                    entry->SearchOffset += hidden;
                }
            }
            // A start below the area has to move as far as the entries there, or the distances
            // between them would change. A start inside the area is handled at the end of the
            // method.
            if (!ancestorOfCurrent && FFrom.Top >= virtualBottom) {
                FFrom.Top += hidden;
                FFrom.Bottom += hidden;
            }
            // Puts the first child at the top of the area. With the area at 100, no offset of its
            // own and the first child scrolled to 40, the children get offset 60 and the first one
            // is measured at 100.
            childOffset = Int64(kr.Top) + container->SearchOffset - firstTop;
        }
        std::vector<THelper *> children;
        for (Integer i = 0; i < container->GetChildHelperCount(); ++i) {
            THelper *child = container->FocusChild(i);
            if (child == nullptr || !child->CanFocus(FCurrent == nullptr)) {
                continue;
            }
            // The first object must start within the visible height. For an area from 100 to 300,
            // a child with top 90 or 300 is skipped, while one with top 290 is kept even if its
            // lower part is cut off.
            if (FCurrent == nullptr) {
                const Integer top = child->GetScreenRect(CHILDID_SELF).Top;
                if (top < kr.Top || top >= kr.Bottom) {
                    continue;
                }
            }
            child->SearchOffset = childOffset;
            children.push_back(child);
        }
        // The children take the container's place in the list, which keeps tree order. Choose
        // relies on that order for ties.
        FList.insert(FList.begin() + std::ptrdiff_t(APos), children.begin(), children.end());
        // The current object sits inside this container, so the start moves by the same amount as
        // its siblings. In a container that does not scroll the shift is 0.
        if (FCurrent != nullptr && ancestorOfCurrent) {
            const Int64 shift = childOffset - container->SearchOffset;
            FFrom.Top += shift;
            FFrom.Bottom += shift;
        }
    }

    // The gap between facing edges in the search direction, where touching edges give 0. Searching
    // down from a bottom of 120, a top of 130 gives 10 and a top of 110 gives MaxIntDistance, as
    // overlapping counts as the wrong side.
    Int64 Distance(const TSearchRect &E) const
    {
        Int64 d = 0;
        switch (FDirection) {
        case nfdLeft:
            d = FFrom.Left - E.Right;
            break;
        case nfdRight:
            d = E.Left - FFrom.Right;
            break;
        case nfdUp:
            d = FFrom.Top - E.Bottom;
            break;
        default:
            d = E.Top - FFrom.Bottom;
            break;
        }
        return d < 0 ? MaxIntDistance : d;
    }

    bool Vertical() const
    {
        return FDirection == nfdUp || FDirection == nfdDown || FDirection == nfdNone;
    }

    /// Keeps the nearest entries and returns the index of the one chosen (size() when none).
    std::size_t Choose()
    {
        Int64 nearest = MaxIntDistance - 1; // an entry on the wrong side is never chosen
        for (THelper *entry : FList) {
            nearest = std::min(nearest, Distance(SearchRectOf(entry)));
        }
        // This shrinks the member list for good, so later passes compare only these nearest
        // entries and the children opened from them. If every entry is on the wrong side, the list
        // becomes empty and Run returns null.
        std::erase_if(FList,
                      [&](THelper *AEntry) { return Distance(SearchRectOf(AEntry)) > nearest; });
        if (FList.size() <= 1) {
            return FList.empty() ? FList.size() : 0;
        }
        std::size_t best = 0;
        Int64 bestOffset = std::numeric_limits<Int64>::max();
        for (std::size_t i = 0; i < FList.size(); ++i) {
            const TSearchRect e = SearchRectOf(FList[i]);
            // An entry that touches the start and has the same extent across the search direction
            // wins at once, such as the next link in a column of equal width.
            const bool aligned = Vertical() ? e.Left == FFrom.Left && e.Right == FFrom.Right
                                            : e.Top == FFrom.Top && e.Bottom == FFrom.Bottom;
            if (nearest == 0 && aligned) {
                return i;
            }
            const Int64 offset
                = Vertical() ? std::llabs(FFrom.Left - e.Left) : std::llabs(FFrom.Top - e.Top);
            // The strict comparison lets the earlier entry win when two are equally far off to the
            // side.
            if (offset < bestOffset) {
                bestOffset = offset;
                best = i;
            }
        }
        return best;
    }

    THelper *FCurrent;
    TSearchRect FFrom;
    TqxNavBarFocusDirection FDirection;
    std::vector<THelper *> FList;
};

} // namespace

TqxNavBarCustomAccessibilityHelper::TqxNavBarCustomAccessibilityHelper(TObject *AOwnerObject,
                                                                       TqxNavBarBase *AOwnerControl)
    : TqcAccessibilityHelper(AOwnerObject)
    , FOwnerControl(AOwnerControl)
{}

// Gives back the references taken by AddChildHelper.
TqxNavBarCustomAccessibilityHelper::~TqxNavBarCustomAccessibilityHelper()
{
    for (THelper *helper : FAttached) {
        helper->Release();
    }
}

void TqxNavBarCustomAccessibilityHelper::AddChildHelper(THelper *AHelper)
{
    // A helper already attached is ignored, so it holds one reference and a single
    // RemoveChildHelper undoes the attachment.
    if (AHelper != nullptr
        && std::find(FAttached.begin(), FAttached.end(), AHelper) == FAttached.end()) {
        AHelper->AddRef();
        FAttached.push_back(AHelper);
    }
}

void TqxNavBarCustomAccessibilityHelper::RemoveChildHelper(THelper *AHelper)
{
    const auto it = std::find(FAttached.begin(), FAttached.end(), AHelper);
    if (it != FAttached.end()) {
        FAttached.erase(it);
        AHelper->Release();
    }
}

void TqxNavBarCustomAccessibilityHelper::DetachOwnerObject()
{
    TqcAccessibilityHelper::DetachOwnerObject();
    // The base detaches first, so the bar is told about an object whose detaching has already run.
    if (FOwnerControl != nullptr) {
        FOwnerControl->AccessibleObjectOwnerObjectDestroyed(this);
    }
}

// Attached children take the first indexes and the element's own follow. With two attached, index
// 3 is own child 1. An index past the end goes on to GetOwnChild, so callers stay below
// GetChildHelperCount.
TqcAccessibilityHelper *TqxNavBarCustomAccessibilityHelper::GetChildHelper(Integer AIndex)
{
    if (AIndex < 0) {
        return nullptr;
    }
    if (AIndex < AttachedChildCount()) {
        return FAttached[std::size_t(AIndex)];
    }
    return OwnerObjectLive() ? GetOwnChild(AIndex - AttachedChildCount()) : nullptr;
}

Integer TqxNavBarCustomAccessibilityHelper::GetChildHelperCount()
{
    return AttachedChildCount() + (OwnerObjectLive() ? GetOwnChildCount() : 0);
}

THelper *TqxNavBarCustomAccessibilityHelper::FocusChild(Integer AIndex)
{
    return dynamic_cast<THelper *>(GetChildHelper(AIndex));
}

HWND TqxNavBarCustomAccessibilityHelper::GetOwnerWindow()
{
    return FOwnerControl != nullptr && FOwnerControl->HandleAllocated()
               ? FOwnerControl->WindowHandle()
               : nullptr;
}

// Turns client coordinates into screen ones by adding the client origin. A hidden or detached
// object gives an empty rectangle at 0, 0 and its GetBounds is not called.
TRect TqxNavBarCustomAccessibilityHelper::GetScreenRect(Integer)
{
    if (!OwnerObjectLive() || !IsVisible()) {
        return {};
    }
    const TPoint origin = FOwnerControl->ClientOrigin();
    const TRect r = GetBounds();
    return {r.Left + origin.X, r.Top + origin.Y, r.Right + origin.X, r.Bottom + origin.Y};
}

Cardinal TqxNavBarCustomAccessibilityHelper::GetBaseStateFlags()
{
    Cardinal flags = 0;
    HWND window = GetOwnerWindow();
    if (window == nullptr || !IsWindowVisible(window)) {
        flags |= STATE_SYSTEM_INVISIBLE;
    }
    if (FOwnerControl != nullptr && !FOwnerControl->Enabled()) {
        flags |= STATE_SYSTEM_UNAVAILABLE;
    }
    return flags;
}

Cardinal TqxNavBarCustomAccessibilityHelper::GetStateFlags(Integer)
{
    return GetBaseStateFlags();
}

// A container qualifies only through a child that does, and its own state is tested first, so a
// hidden container rules out everything below it. During entry a plain object must also accept
// CanTakeEntryFocus.
bool TqxNavBarCustomAccessibilityHelper::CanFocus(bool AEntry)
{
    if (!OwnerObjectLive() || FOwnerControl == nullptr || FOwnerControl->IsDestroying()) {
        return false;
    }
    if ((GetStateFlags(CHILDID_SELF) & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE)) != 0) {
        return false;
    }
    if (!IsContainer()) {
        return !AEntry || CanTakeEntryFocus();
    }
    for (Integer i = 0; i < GetChildHelperCount(); ++i) {
        THelper *child = FocusChild(i);
        if (child != nullptr && child->CanFocus(AEntry)) {
            return true;
        }
    }
    return false;
}

void TqxNavBarCustomAccessibilityHelper::FocusedChanged(bool AMakeVisible)
{
    FOwnerControl->InvalidateAll(doRecalc);
    // Losing the focus also ends a key press whose release this object may not receive.
    if (!IsFocused()) {
        SetPressed(false);
        return;
    }
    if (!AMakeVisible) {
        return;
    }
    TRect window{};
    GetWindowRect(FOwnerControl->Handle(), &window);
    TRect visible = window;
    if (TqcAccessibilityHelper *parent = GetParentHelper()) {
        const TRect parentRect = parent->GetScreenRect(CHILDID_SELF);
        // The visible part is the overlap of the bar's window and the parent's rectangle. In a
        // link area from 100 to 300, a link from 290 to 310 is not inside and gets scrolled into
        // view.
        visible = {std::max(window.Left, parentRect.Left),
                   std::max(window.Top, parentRect.Top),
                   std::min(window.Right, parentRect.Right),
                   std::min(window.Bottom, parentRect.Bottom)};
    }
    const TRect own = GetScreenRect(CHILDID_SELF);
    const bool inside = own.Left >= visible.Left && own.Top >= visible.Top
                        && own.Right <= visible.Right && own.Bottom <= visible.Bottom;
    if (!inside) {
        MakeVisible();
    }
}

void TqxNavBarCustomAccessibilityHelper::KeyDown(Word &AKey)
{
    // Pressing a key that is not an action key also clears an earlier pressed state.
    SetPressed(IsActionKey(AKey));
}

void TqxNavBarCustomAccessibilityHelper::KeyUp(Word &AKey)
{
    // The action runs on release and comes last, so this method touches nothing in the object
    // after ExecuteAction returns.
    SetPressed(false);
    if (IsActionKey(AKey)) {
        ExecuteAction(AKey);
    }
}

void TqxNavBarCustomAccessibilityHelper::RemoveFocus()
{
    FOwnerControl->SetFocusedAccessibleObject(nullptr);
}

bool TqxNavBarCustomAccessibilityHelper::GetScrollInfo(Integer &AHiddenExtent,
                                                       Integer &AFirstChildTop)
{
    // Returning false tells the search that nothing scrolls, and the children then keep the
    // container's offset.
    AHiddenExtent = 0;
    AFirstChildTop = 0;
    return false;
}

bool TqxNavBarCustomAccessibilityHelper::IsFocused()
{
    THelper *focused = FOwnerControl != nullptr ? FOwnerControl->FocusedObject() : nullptr;
    if (focused == nullptr || !FOwnerControl->Focused()) {
        return false;
    }
    // The partner named by the focused object counts as focused too, so both are drawn that way.
    // Neither does while the bar itself lacks the focus.
    return focused == this || focused->GetFocusPartner() == this;
}

void TqxNavBarCustomAccessibilityHelper::SetPressed(bool Value)
{
    if (FPressed != Value) {
        FPressed = Value;
        FOwnerControl->InvalidateAll(doRedraw);
    }
}

THelper *TqxNavBarCustomAccessibilityHelper::NextObject(TqxNavBarFocusDirection ADirection)
{
    FOwnerControl->CheckLayout();
    return GetNextObject(ADirection);
}

THelper *TqxNavBarCustomAccessibilityHelper::GetNextObject(TqxNavBarFocusDirection ADirection)
{
    const TRect screen = GetScreenRect(CHILDID_SELF);
    TSearchRect from{screen.Left, screen.Top, screen.Right, screen.Bottom};
    // For a bar from 0 to 600 the start becomes -600 to 0, so the bar's own top is at distance 0
    // and its content lies below.
    if (GetParentHelper() == nullptr) {
        // From the bar itself a downward search starts just above it.
        const Int64 height = from.Bottom - from.Top;
        from.Top -= height;
        from.Bottom -= height;
    }
    // With nfdNone there is no current object, which switches the search to its entry rules, and
    // the direction becomes down.
    THelper *current = ADirection != nfdNone ? this : nullptr;
    auto *root = dynamic_cast<THelper *>(GetRootHelper());
    if (root == nullptr) {
        return nullptr;
    }
    TFocusSearch search(current, from, ADirection == nfdNone ? nfdDown : ADirection);
    return search.Run(root);
}

// --- unit routines ---

namespace {

// Descends through the first visible child that contains the point. That child's answer is final,
// so a miss inside it does not try later siblings. Right and bottom edges are exclusive: with
// links from 100 to 120 and 120 to 140, y = 120 belongs to the second.
THelper *ObjectAt(THelper *AHelper, TPoint AScreenPoint)
{
    if (!AHelper->CanFocus(false)) {
        return nullptr;
    }
    if (!AHelper->IsContainer()) {
        return AHelper;
    }
    for (Integer i = 0; i < AHelper->GetChildHelperCount(); ++i) {
        THelper *child = AHelper->FocusChild(i);
        if (child == nullptr || !child->IsVisible()) {
            continue;
        }
        const TRect r = child->GetScreenRect(CHILDID_SELF);
        if (AScreenPoint.X >= r.Left && AScreenPoint.X < r.Right && AScreenPoint.Y >= r.Top
            && AScreenPoint.Y < r.Bottom) {
            return ObjectAt(child, AScreenPoint);
        }
    }
    return nullptr;
}

} // namespace

THelper *GetAccessibleObjectAtPos(THelper *ABarHelper, TPoint AScreenPoint)
{
    const TRect r = ABarHelper->GetScreenRect(CHILDID_SELF);
    if (AScreenPoint.X < r.Left || AScreenPoint.X >= r.Right || AScreenPoint.Y < r.Top
        || AScreenPoint.Y >= r.Bottom) {
        return nullptr;
    }
    return ObjectAt(ABarHelper, AScreenPoint);
}

void ReleaseNavBarAccessibilityHelper(THelper *&AHelper)
{
    if (AHelper == nullptr) {
        return;
    }
    // AHelper refers to the caller's own pointer, so it is copied and cleared before detaching,
    // and code called back from there finds null. The release comes last because detaching still
    // needs the object.
    THelper *helper = AHelper;
    AHelper = nullptr;
    helper->DetachOwnerObject();
    helper->Release();
}

Integer NavBarFocusState(THelper *AHelper)
{
    if (AHelper == nullptr) {
        return 0;
    }
    return (AHelper->IsPressed() ? sPressed : 0) | (AHelper->IsFocused() ? sFocused : 0);
}
