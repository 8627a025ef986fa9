#pragma once

// The factory methods of a view's painter in one place: a view's painter derives from
// TqxNavBarViewPainter with its base painter and the classes of its layout model and controller,
// instead of writing out the same make-and-return methods again in every view.

#include "ui/navbar/painters/nav_bar_painter.h"

#include <memory>
#include <type_traits>

/// Makes the view's view info TView and, where given, its group and link view infos and its
/// controller; a class left void keeps what TBase makes.
template<class TBase,
         class TView,
         class TGroup = void,
         class TLink = void,
         class TController = void>
class TqxNavBarViewPainter : public TBase
{
public:
    using TBase::TBase;

    std::unique_ptr<TqxNavBarViewInfo> CreateViewInfo() override
    {
        return std::make_unique<TView>(this);
    }

    std::unique_ptr<TqxNavBarGroupViewInfo> CreateGroupViewInfo(TqxNavBarViewInfo *AInfo,
                                                                TqxNavBarGroup *AGroup,
                                                                bool AItemsShown,
                                                                bool ACaptionShown) override
    {
        if constexpr (std::is_void_v<TGroup>) {
            return TBase::CreateGroupViewInfo(AInfo, AGroup, AItemsShown, ACaptionShown);
        } else {
            return std::make_unique<TGroup>(AInfo, AGroup, ACaptionShown, AItemsShown);
        }
    }

    std::unique_ptr<TqxNavBarLinkViewInfo> CreateLinkViewInfo(TqxNavBarGroupViewInfo *AGroupInfo,
                                                              TqxNavBarItemLink *ALink,
                                                              bool AImageShown,
                                                              bool ACaptionShown) override
    {
        if constexpr (std::is_void_v<TLink>) {
            return TBase::CreateLinkViewInfo(AGroupInfo, ALink, AImageShown, ACaptionShown);
        } else {
            return std::make_unique<TLink>(AGroupInfo, ALink, ACaptionShown, AImageShown);
        }
    }

    std::unique_ptr<TqxNavBarController> CreateController() override
    {
        if constexpr (std::is_void_v<TController>) {
            return TBase::CreateController();
        } else {
            return std::make_unique<TController>(this->NavBar());
        }
    }
};
