#pragma once

// The painter as the layout sees it: the bar it draws and the view's classes of group and link
// layouts. The painter derives from it and each view overrides the classes, so the layout asks
// for them without reaching up to the painter.

#include "ui/navbar/options/nav_bar_options.h"

#include <memory>

class TqxNavBarBase;
class TqxNavBarViewInfo;
class TqxNavBarGroupViewInfo;
class TqxNavBarLinkViewInfo;
class TqxNavBarGroup;
class TqxNavBarItemLink;

class TqxNavBarViewInfoFactory : public TqxNavBarPersistent
{
    FW_CLASS(TqxNavBarViewInfoFactory, TqxNavBarPersistent)

public:
    explicit TqxNavBarViewInfoFactory(TqxNavBarBase *ANavBar);

    TqxNavBarBase *NavBar() const { return FBar; }

    virtual std::unique_ptr<TqxNavBarGroupViewInfo> CreateGroupViewInfo(TqxNavBarViewInfo *AInfo,
                                                                        TqxNavBarGroup *AGroup,
                                                                        bool AItemsShown,
                                                                        bool ACaptionShown);
    virtual std::unique_ptr<TqxNavBarLinkViewInfo>
    CreateLinkViewInfo(TqxNavBarGroupViewInfo *AGroupInfo,
                       TqxNavBarItemLink *ALink,
                       bool AImageShown,
                       bool ACaptionShown);

private:
    TqxNavBarBase *FBar;
};
