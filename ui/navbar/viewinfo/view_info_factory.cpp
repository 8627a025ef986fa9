/*
 * Supplies the plain group and link layouts used by any view that does not override these methods,
 * and passes ownership of each new object to the caller.
 */
#include "ui/navbar/viewinfo/view_info_factory.h"

#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/viewinfo/view_info.h"

TqxNavBarViewInfoFactory::TqxNavBarViewInfoFactory(TqxNavBarBase *ANavBar)
    : TqxNavBarPersistent(ANavBar)
    , FBar(ANavBar)
{}

std::unique_ptr<TqxNavBarGroupViewInfo> TqxNavBarViewInfoFactory::CreateGroupViewInfo(
    TqxNavBarViewInfo *AInfo, TqxNavBarGroup *AGroup, bool AItemsShown, bool ACaptionShown)
{
    // The constructor takes the caption flag before the items flag, the reverse of this method's
    // parameters; both are bool, so a mix-up would still compile.
    return std::make_unique<TqxNavBarGroupViewInfo>(AInfo, AGroup, ACaptionShown, AItemsShown);
}

std::unique_ptr<TqxNavBarLinkViewInfo>
TqxNavBarViewInfoFactory::CreateLinkViewInfo(TqxNavBarGroupViewInfo *AGroupInfo,
                                             TqxNavBarItemLink *ALink,
                                             bool AImageShown,
                                             bool ACaptionShown)
{
    return std::make_unique<TqxNavBarLinkViewInfo>(AGroupInfo, ALink, ACaptionShown, AImageShown);
}
