#pragma once

// A clip area as sorted, banded rectangles, and sets of pixel spans that primitives produce
// before they are painted, so that overlapping parts of one primitive are painted once.

#include "platform/win/types.h"

#include <QRegion>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace gdi_internal {

class TClipRects
{
public:
    void Assign(const QRegion &region)
    {
        FRects.clear();
        for (const QRect &r : region) {
            FRects.push_back(TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        }
        const QRect b = region.boundingRect();
        FBounds = b.isEmpty() ? TRect{} : TRect{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    }
    bool IsEmpty() const { return FRects.empty(); }
    const TRect &Bounds() const { return FBounds; }

    /// Calls f(x0, x1) for each visible part of the half-open span [x0, x1) on row y.
    template<class F>
    void ForSpan(Integer y, Integer x0, Integer x1, F &&f) const
    {
        if (x0 >= x1 || y < FBounds.Top || y >= FBounds.Bottom) {
            return;
        }
        auto it = std::upper_bound(FRects.begin(), FRects.end(), y, [](Integer v, const TRect &r) {
            return v < r.Bottom;
        });
        for (; it != FRects.end() && it->Top <= y; ++it) {
            if (it->Bottom <= y) {
                continue;
            }
            const Integer a = std::max(x0, it->Left);
            const Integer b = std::min(x1, it->Right);
            if (a < b) {
                f(a, b);
            }
        }
    }

    bool Contains(Integer x, Integer y) const
    {
        bool hit = false;
        ForSpan(y, x, x + 1, [&](Integer, Integer) { hit = true; });
        return hit;
    }

private:
    std::vector<TRect> FRects;
    TRect FBounds;
};

/// Half-open pixel spans per row; Normalize merges overlaps so each pixel appears once.
/// Spans are kept only inside the limits, so that shapes far larger than any surface cost no
/// more than the part that can be seen; shape generators skip the rows outside them.
class TSpanSet
{
public:
    static constexpr Integer Far = 1 << 24;

    TSpanSet() = default;
    explicit TSpanSet(const TRect &limits)
        : FLimits(limits)
    {}

    const TRect &Limits() const { return FLimits; }
    void Add(Integer y, Integer x0, Integer x1)
    {
        x0 = std::max(x0, FLimits.Left);
        x1 = std::min(x1, FLimits.Right);
        if (x0 < x1 && y >= FLimits.Top && y < FLimits.Bottom) {
            FRows[y].emplace_back(x0, x1);
            FNormal = false;
        }
    }
    void AddRect(const TRect &r)
    {
        const Integer top = std::max(r.Top, FLimits.Top);
        const Integer bottom = std::min(r.Bottom, FLimits.Bottom);
        for (Integer y = top; y < bottom; ++y) {
            Add(y, r.Left, r.Right);
        }
    }
    void Merge(const TSpanSet &other)
    {
        for (const auto &[y, spans] : other.FRows) {
            auto &row = FRows[y];
            row.insert(row.end(), spans.begin(), spans.end());
        }
        FNormal = false;
    }
    bool Empty() const { return FRows.empty(); }
    void Normalize();
    /// This set minus the other (both are normalised first).
    void Subtract(TSpanSet &other);
    bool Contains(Integer x, Integer y) const;

    template<class F>
    void ForEach(F &&f) const
    {
        for (const auto &[y, spans] : FRows) {
            for (const auto &[x0, x1] : spans) {
                f(y, x0, x1);
            }
        }
    }

    const std::map<Integer, std::vector<std::pair<Integer, Integer>>> &Rows() const
    {
        return FRows;
    }

private:
    std::map<Integer, std::vector<std::pair<Integer, Integer>>> FRows;
    TRect FLimits{-Far, -Far, Far, Far};
    bool FNormal = true;
};

} // namespace gdi_internal
