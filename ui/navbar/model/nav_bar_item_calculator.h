#pragma once

// What an item asks of the layers above the model when its links are laid out and drawn. An item
// class may lay out and draw its links its own way; the layout and the painter ask the item of
// each link. The layout implements the item calculator (viewinfo/link_view_info.cpp) and the
// painter the link painter.

#include "platform/win/types.h"

class TqxNavBarLinkViewInfo;

/// Lays out one link of an item: places its image, caption, focus and whole rectangles with the
/// link's top-left at (X, Y). The base places nothing.
class TqxNavBarCustomGroupItemCalculator
{
public:
    virtual ~TqxNavBarCustomGroupItemCalculator() = default;
    virtual void
    CalculateBounds(Integer /*X*/, Integer /*Y*/, TqxNavBarLinkViewInfo * /*ALink*/) const
    {}
};

/// The layout of an ordinary item's link: an icon, a row with a small image and its caption, or a
/// large image over its caption.
class TqxNavBarItemCalculator : public TqxNavBarCustomGroupItemCalculator
{
public:
    static const TqxNavBarItemCalculator &Instance()
    {
        static const TqxNavBarItemCalculator instance;
        return instance;
    }
    void CalculateBounds(Integer X, Integer Y, TqxNavBarLinkViewInfo *ALink) const override;
};

/// Draws one link as the view does (the painter implements it).
class IqxNavBarLinkPainter
{
public:
    virtual void DrawLink(TqxNavBarLinkViewInfo *ALinkInfo) = 0;

protected:
    ~IqxNavBarLinkPainter() = default;
};
