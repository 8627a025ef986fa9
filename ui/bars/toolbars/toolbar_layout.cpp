/*
 * Turns measured control sizes into a client size for the bar and a rectangle for each control
 * that gets a place. For a bar of several rows, FitRows marks the row starts in the items and
 * PlaceItems later breaks its rows at those marks, so sizing has to come before placement on the
 * same items. For a single row, CountFitting finds how many controls fit, and ShownForLimit turns
 * a limit of recently used ones into the list to show. Sizing takes the docking style as an
 * argument, so a bar can be measured for a style other than its own, while placement uses the
 * stored FStyle. Results travel through the items and return values; the layout object itself is
 * not changed.
 */
#include "ui/bars/toolbars/toolbar_layout.h"

#include "ui/common/core/geometry.h"

#include <algorithm>

namespace {

// Along is the direction in which controls follow one another, Across the thickness of their row.
// For a column the two swap, which lets one algorithm serve both orientations.
Integer Along(const TqxToolbarLayoutItem &AItem, bool AVertical)
{
    return AVertical ? AItem.Height : AItem.Width;
}

Integer Across(const TqxToolbarLayoutItem &AItem, bool AVertical)
{
    return AVertical ? AItem.Width : AItem.Height;
}

bool IsHorizontalDock(TqxBarDockingStyle AStyle)
{
    return AStyle == dsTop || AStyle == dsBottom;
}

} // namespace

// Gives 0 without buttons, so callers can add or subtract it unconditionally.
Integer TqxToolbarLayout::ButtonLength(bool AVertical) const
{
    if (!FParams.HasMDIOrCloseButtons) {
        return 0;
    }
    return AVertical ? FParams.MDIButtonsHeight : FParams.MDIButtonsWidth;
}

// A negative limit keeps everything, even controls without a rank. A limit of 2 keeps ranks 0 and
// 1 in their bar order, not in rank order, and 0 keeps nothing.
TqxToolbarLayout::TItems TqxToolbarLayout::ShownForLimit(const TItems &AItems, Integer ALimit)
{
    if (ALimit < 0) {
        return AItems;
    }
    TItems shown;
    for (const TqxToolbarLayoutItem &item : AItems) {
        if (item.RecentRank >= 0 && item.RecentRank < ALimit) {
            shown.push_back(item);
        }
    }
    return shown;
}

// --- placing the controls ---

bool TqxToolbarLayout::PlaceItems(TItems &AShown, Integer AClientWidth, Integer AClientHeight) const
{
    const bool vertical = IsVerticalDockingStyle(FStyle);
    const bool multi = FParams.MultiRow;
    // L is the length available to a row, T the current row's thickness, P the position along the
    // row and O the thickness of the rows already finished.
    Integer L = vertical ? AClientHeight : AClientWidth;
    if (FStyle != dsNone) {
        L -= FParams.MarkSize;
    }
    Integer T = 0;
    // A single row has its thickness fixed by the client area and gives up the buttons' length at
    // once. With several rows, T grows with the controls and the buttons only matter to an aligned
    // control.
    if (!multi) {
        T = vertical ? AClientWidth : AClientHeight;
        L -= ButtonLength(vertical);
    }
    Integer P = 0;
    Integer O = 0;
    size_t rowStart = 0;
    Integer lastPlaced = -1;
    bool truncated = false;
    // A finished row: every control centred across in the row's final thickness.
    auto finishRow = [&](size_t AFrom, size_t ATo) {
        for (size_t k = AFrom; k < ATo; ++k) {
            TqxToolbarLayoutItem &item = AShown[k];
            // Columns are stacked from the right edge, so centring moves a control left there and
            // down in a horizontal row. A control 16 thick in a row of 22 moves by 3.
            const Integer shift = (T - Across(item, vertical)) / 2;
            item.Rect
                = vertical ? RectOffsetXY(item.Rect, -shift, 0) : RectOffsetXY(item.Rect, 0, shift);
            item.RowHeight = T;
        }
    };
    for (size_t i = 0; i < AShown.size(); ++i) {
        TqxToolbarLayoutItem &item = AShown[i];
        item.LastInRow = false;
        const Integer A = Along(item, vertical);
        const Integer C = Across(item, vertical);
        // A group's gap is dropped at the start of a row.
        Integer G = item.BeginGroup && P > 0 ? FParams.BeginGroupSize : 0;
        // The first control of a row is placed even when it is too long, except in a single row
        // that may hide all its items.
        const bool breaks = ((P > 0 || (!multi && FParams.CanHideAllItems)) && L < P + G + A)
                            || (multi && item.RowStart);
        if (breaks) {
            if (!multi) {
                // The rest stays hidden; the mark offers it.
                for (size_t k = i; k < AShown.size(); ++k) {
                    AShown[k].Rect = TRect{};
                    AShown[k].RowHeight = 0;
                }
                truncated = true;
                break;
            }
            if (i > 0) {
                AShown[i - 1].LastInRow = true;
            }
            finishRow(rowStart, i);
            // When the control that breaks the row also begins a group, its gap becomes space
            // between the two rows. FitRows adds the same amount to its total.
            O += T + G;
            P = 0;
            G = 0;
            T = 0;
            rowStart = i;
        }
        TRect rect;
        if (multi) {
            // Controls in several rows start at the row's edge, because the final thickness is not
            // known yet; finishRow centres them. A single row can centre at once.
            rect = vertical ? TRect{AClientWidth - O - C, P + G, AClientWidth - O, P + G + A}
                            : TRect{P + G, O, P + G + A, O + C};
        } else {
            rect = vertical ? TRect{(T - C) / 2, P + G, (T - C) / 2 + C, P + G + A}
                            : TRect{P + G, (T - C) / 2, P + G + A, (T - C) / 2 + C};
        }
        if (item.Align != iaLeft) {
            const Integer buttons = ButtonLength(vertical);
            Integer far = vertical ? rect.Bottom : rect.Right;
            // The buttons' length is kept free only if the control still fits beside them.
            if (multi && buttons > 0 && L >= buttons + far) {
                L -= buttons;
            }
            Integer shift = 0;
            if (item.Align == iaCenter) {
                // Only the space left after the control is shared out. With L at 200 and the far
                // edge at 80, a centred control moves by 60 and a right-aligned one by 120.
                shift = (L - far) / 2;
            } else if (item.Align == iaRight) {
                shift = L - far;
            }
            rect = vertical ? RectOffsetXY(rect, 0, shift) : RectOffsetXY(rect, shift, 0);
            if (item.Align == iaClient) {
                const Integer near = vertical ? rect.Top : rect.Left;
                // A stretched control reaches to L but keeps its minimum width. Starting at 50
                // with a minimum of 40, it ends at 200 when L is 200 and at 90 when L is 80.
                far = std::max(L, near + item.MinWidth);
                (vertical ? rect.Bottom : rect.Right) = far;
            }
        }
        item.Rect = rect;
        item.RowHeight = T;
        if (item.Align != iaLeft) {
            // An aligned control ends its row.
            P = L;
            if (i + 1 < AShown.size()) {
                truncated = true;
            }
        } else {
            P += G + A;
        }
        T = std::max(T, C);
        lastPlaced = Integer(i);
    }
    // The loop finishes a row only when the next one begins, so the last row is closed here. If
    // nothing was placed, lastPlaced is still -1.
    if (lastPlaced >= 0) {
        AShown[size_t(lastPlaced)].LastInRow = true;
        if (multi) {
            finishRow(rowStart, size_t(lastPlaced) + 1);
        }
    }
    return truncated;
}

// --- fitting rows ---

void TqxToolbarLayout::FitRows(TItems &AItems,
                               TqxBarDockingStyle AStyle,
                               Integer ALength,
                               TPoint &ASize) const
{
    // B and F are the length and thickness of the current row, sum the thickness of finished rows
    // and longest their greatest length. The group variables remember the row as it was before its
    // latest group, so that the group can be taken back out.
    const bool vertical = IsVerticalDockingStyle(AStyle);
    Integer length = std::max(ALength, vertical ? ASize.Y : ASize.X);
    if (AStyle != dsNone) {
        length -= FParams.MarkSize;
    }
    Integer B = 0;
    Integer F = 0;
    Integer sum = 0;
    Integer longest = 0;
    Integer groupStart = -1;
    Integer groupB = 0;
    Integer groupF = 0;
    bool retry = false;
    bool brokeInGroup = false;
    for (Integer i = 0; i < Integer(AItems.size()); ++i) {
        TqxToolbarLayoutItem &item = AItems[size_t(i)];
        const Integer A = Along(item, vertical);
        const Integer C = Across(item, vertical);
        const Integer G = item.BeginGroup && B > 0 ? FParams.BeginGroupSize : 0;
        if (G > 0) {
            groupStart = i;
            groupB = B;
            groupF = F;
        }
        // A row breaks on overflow, on the second visit to a group being moved, or at the next
        // group after a break that fell inside a group.
        const bool breaks = (B > 0 && length < B + G + A) || retry || (G > 0 && brokeInGroup);
        if (!breaks) {
            item.RowStart = false;
            B += G + A;
            F = std::max(F, C);
            continue;
        }
        // With length 100, gap 6 and controls of 40, 40 (beginning a group) and 40, the third
        // would reach 126. The loop returns to the second control with B back at 40 and breaks
        // there, giving rows of 40 and 80. The retry flag prevents stepping back again.
        if (groupStart >= 0 && groupStart != i && !retry) {
            // The whole last group of the row moves to the next row.
            i = groupStart - 1;
            B = groupB;
            F = groupF;
            retry = true;
            groupStart = -1;
            continue;
        }
        item.RowStart = true;
        brokeInGroup = G == 0;
        retry = false;
        groupStart = -1;
        longest = std::max(longest, B);
        sum += G + F;
        F = C;
        B = A;
    }
    Integer across = AItems.empty() ? 0 : sum + F;
    const Integer buttons = ButtonLength(vertical);
    // The buttons share the last row if they fit, otherwise they add a row's thickness of their
    // own.
    if (buttons > 0) {
        if (B + buttons <= length) {
            B += buttons;
        } else {
            across += vertical ? FParams.MDIButtonsWidth : FParams.MDIButtonsHeight;
        }
    }
    // ASize came in holding the minimum, so the result only grows from it.
    const Integer along = std::max(longest, B);
    if (vertical) {
        ASize.Y = std::max(ASize.Y, along);
        ASize.X = std::max(ASize.X, across);
    } else {
        ASize.X = std::max(ASize.X, along);
        ASize.Y = std::max(ASize.Y, across);
    }
}

// --- minimum and maximum lengths ---

Integer
TqxToolbarLayout::GetMinExtent(const TItems &AItems, TqxBarDockingStyle AStyle, bool AHeight) const
{
    const auto extent = [AHeight](const TqxToolbarLayoutItem &AItem) {
        return AHeight ? AItem.Height : AItem.Width;
    };
    // Along the bar the minimum is its first control; across it, its biggest control.
    const bool across
        = (AHeight ? IsHorizontalDock(AStyle) : IsVerticalDockingStyle(AStyle)) || FParams.MultiRow;
    const Integer empty = AHeight ? FParams.EmptyButton.cy : FParams.EmptyButton.cx;
    Integer result = 0;
    // With several rows each control may end up in a row of its own, so the biggest one sets the
    // minimum in both directions.
    if (across) {
        if (AItems.empty()) {
            result = AHeight || AStyle != dsNone ? empty : 0;
        }
        for (const TqxToolbarLayoutItem &item : AItems) {
            result = std::max(result, extent(item));
        }
        if (FParams.HasMDIOrCloseButtons) {
            result = std::max(result, AHeight ? FParams.MDIButtonsHeight : FParams.MDIButtonsWidth);
        }
        if (!AHeight && AStyle == dsNone) {
            const Integer close = FParams.HasCloseButton ? FParams.CloseButtonWidth : 0;
            // A mark and close button of 25 together still give 51; only a wider pair or control
            // raises the result above that floor.
            result = std::max(result, std::max(FParams.MarkSize + close, MinFloatingToolbarWidth));
        }
    } else {
        // In recent items mode the one control that stays is the most recently used, not the first
        // on the bar.
        const TItems first = ShownForLimit(AItems, FParams.RecentItemsMode ? 1 : -1);
        result = first.empty() ? empty : extent(first.front());
        result += ButtonLength(AHeight);
    }
    if (AHeight ? IsVerticalDockingStyle(AStyle) : IsHorizontalDock(AStyle)) {
        result += FParams.MarkSize;
    }
    return result;
}

Integer
TqxToolbarLayout::GetMaxExtent(const TItems &AItems, TqxBarDockingStyle AStyle, bool AHeight) const
{
    const auto extent = [AHeight](const TqxToolbarLayoutItem &AItem) {
        return AHeight ? AItem.Height : AItem.Width;
    };
    const bool along = AHeight ? IsVerticalDockingStyle(AStyle) : IsHorizontalDock(AStyle);
    Integer result = 0;
    // A bar of several rows may become one row or one column, so the full sum applies to both its
    // width and its height. Controls of 23, 23 and 23, the last beginning a group with a gap of 6,
    // give 75.
    if (along || FParams.MultiRow) {
        // Every control in one line, with the gaps of the groups.
        for (size_t i = 0; i < AItems.size(); ++i) {
            const bool gap = AItems[i].BeginGroup && i > 0;
            result += (gap ? FParams.BeginGroupSize : 0) + extent(AItems[i]);
        }
        result += ButtonLength(AHeight);
        if (along) {
            result += FParams.MarkSize;
        }
    } else {
        for (const TqxToolbarLayoutItem &item : AItems) {
            result = std::max(result, extent(item));
        }
        if (FParams.HasMDIOrCloseButtons) {
            result = std::max(result, AHeight ? FParams.MDIButtonsHeight : FParams.MDIButtonsWidth);
        }
    }
    // Keeps the maximum from falling below the minimum, for instance on an empty bar.
    return std::max(result, GetMinExtent(AItems, AStyle, AHeight));
}

// --- sizes for a length ---

TPoint TqxToolbarLayout::CountFitting(const TItems &AItems,
                                      bool AVertical,
                                      Integer ALength,
                                      Integer *AShownLimit) const
{
    // The leading controls that fit; the first one always counts.
    auto count = [&](const TItems &AShown, bool &AAllFit) {
        Integer P = 0;
        Integer thick = 0;
        AAllFit = true;
        for (size_t i = 0; i < AShown.size(); ++i) {
            const Integer G = AShown[i].BeginGroup && P > 0 ? FParams.BeginGroupSize : 0;
            const Integer A = Along(AShown[i], AVertical);
            // X of the result is the length used and Y the thickness, whatever the orientation.
            if (i > 0 && P + G + A > ALength) {
                AAllFit = false;
                break;
            }
            P += G + A;
            thick = std::max(thick, Across(AShown[i], AVertical));
        }
        return TPoint{P, thick};
    };
    bool allFit = false;
    // Here the leading controls are counted and AShownLimit is left as the caller set it.
    if (!FParams.RecentItemsMode) {
        return count(AItems, allFit);
    }
    // The largest count of recently used controls that all fit.
    TPoint best = count(ShownForLimit(AItems, 1), allFit);
    Integer limit = 1;
    // Raises the limit until a set no longer fits. Three controls of 23 in a length of 50 take 23,
    // 46 and 69, so the limit is 2. A limit of 1 stands even if that control is too long.
    for (Integer k = 2; k <= Integer(AItems.size()); ++k) {
        const TPoint next = count(ShownForLimit(AItems, k), allFit);
        if (!allFit) {
            break;
        }
        best = next;
        limit = k;
    }
    if (AShownLimit != nullptr) {
        *AShownLimit = limit >= Integer(AItems.size()) ? -1 : limit;
    }
    return best;
}

TPoint TqxToolbarLayout::CalcSizeForWidth(TItems &AItems,
                                          TqxBarDockingStyle AStyle,
                                          Integer AWidth,
                                          Integer *AShownLimit) const
{
    return CalcSizeForLength(AItems, AStyle, AWidth, false, AShownLimit);
}

TPoint TqxToolbarLayout::CalcSizeForHeight(TItems &AItems,
                                           TqxBarDockingStyle AStyle,
                                           Integer AHeight,
                                           Integer *AShownLimit) const
{
    return CalcSizeForLength(AItems, AStyle, AHeight, true, AShownLimit);
}

TPoint TqxToolbarLayout::CalcSizeForLength(TItems &AItems,
                                           TqxBarDockingStyle AStyle,
                                           Integer ALength,
                                           bool AHeight,
                                           Integer *AShownLimit) const
{
    // AHeight: the length is a height and the answer is searched along y; else along x.
    if (AShownLimit != nullptr) {
        *AShownLimit = -1;
    }
    const auto along
        = [AHeight](TPoint &APoint) -> Integer & { return AHeight ? APoint.Y : APoint.X; };
    const auto across
        = [AHeight](TPoint &APoint) -> Integer & { return AHeight ? APoint.X : APoint.Y; };
    const bool vertical = IsVerticalDockingStyle(AStyle);
    // The style whose bars run along the length asked for.
    const bool runsAlong = AHeight ? vertical : IsHorizontalDock(AStyle);
    const Integer minWidth = GetMinWidth(AItems, AStyle);
    const Integer minHeight = GetMinHeight(AItems, AStyle);
    TPoint size{minWidth, minHeight};
    if (FParams.MultiRow) {
        // When the given length runs along the rows, one fitting pass answers directly.
        if (AHeight == vertical) {
            FitRows(AItems, AStyle, ALength, size);
            return size;
        }
        // Rows run the other way: shorten them one pixel at a time until the length is reached.
        size = CalcSizeForLength(AItems,
                                 AStyle,
                                 AHeight ? GetMaxWidth(AItems, AStyle)
                                         : GetMaxHeight(AItems, AStyle),
                                 !AHeight,
                                 nullptr);
        // Starts from the longest rows, which make the smallest stack, and each step asks for one
        // pixel less than the rows now take. The nested call has its direction flipped, so it goes
        // straight to FitRows. If the rows cannot get shorter, the loop has to stop or it would
        // never end. Each trial rewrites the row starts in AItems.
        while (along(size) < ALength) {
            TPoint next = CalcSizeForLength(AItems, AStyle, across(size) - 1, !AHeight, nullptr);
            if (across(next) == across(size)) {
                break;
            }
            size = next;
        }
        return size;
    }
    if (AStyle == dsNone) {
        return TPoint{0, 0};
    }
    // The given length lies across the bar and is not used: the bar gets its full length and its
    // minimum thickness.
    if (!runsAlong) {
        return AHeight ? TPoint{GetMaxWidth(AItems, AStyle), minHeight}
                       : TPoint{minWidth, GetMaxHeight(AItems, AStyle)};
    }
    if (AItems.empty()) {
        return size;
    }
    const Integer minimum = along(size);
    const Integer buttons = ButtonLength(AHeight);
    // The mark and buttons are taken off before counting and added back afterwards. Without
    // buttons, a length of 100 and a mark of 12 leave 88, room for three controls of 23, so the
    // bar becomes 69 + 12 = 81 long.
    const Integer length = std::max(ALength, minimum) - buttons - FParams.MarkSize;
    const TPoint counted = CountFitting(AItems, AHeight, length, AShownLimit);
    along(size) = std::max(minimum, counted.X + FParams.MarkSize) + buttons;
    // Only controls that fit set the thickness, so a thick control that is left out does not
    // thicken the bar.
    across(size) = counted.Y;
    if (FParams.HasMDIOrCloseButtons) {
        across(size)
            = std::max(across(size), AHeight ? FParams.MDIButtonsWidth : FParams.MDIButtonsHeight);
    }
    return size;
}
