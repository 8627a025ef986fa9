/*
 * Carries one setting, chosen by an action code, from one link to another. Most settings are
 * stored on the target link itself, but the caption goes to its item, which other links may share.
 * A null link, the same link twice or an unknown code changes nothing.
 */
#include "ui/bars/model/customization_actions.h"

#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/item_link.h"

void CopyCustomizationAction(TqxBarItemLink *ATarget, TqxBarItemLink *ASource, Integer AAction)
{
    TqxBarItemLink *link = ATarget;
    if (link == nullptr || ASource == nullptr || link == ASource) {
        return;
    }
    switch (AAction) {
    case caReset:
        // The source's values are not read here: the target simply gets a fresh, default set of
        // user defines.
        link->SetUserDefine(TqxBarUserDefines());
        break;
    case caCaption:
        if (link->Item() != nullptr) {
            link->Item()->SetCaption(ASource->GetDisplayCaption());
        }
        break;
    case caPaintStyle:
        link->SetUserPaintStyle(ASource->UserPaintStyle());
        break;
    case caPosition:
        link->SetPosition(ASource->Position());
        break;
    case caViewLevels:
        link->SetViewLevels(ASource->ViewLevels());
        break;
    case caButtonGroup:
        link->SetButtonGroup(ASource->ButtonGroup());
        break;
    case caDistributed:
        link->SetDistributed(ASource->Distributed());
        break;
    case caBeginGroup:
        link->SetBeginGroup(ASource->GetBeginGroup());
        break;
    case caVisible:
        link->SetVisible(ASource->Visible());
        break;
    case caMostRecentlyUsed:
        link->SetMostRecentlyUsed(ASource->MostRecentlyUsed());
        break;
    default:
        break;
    }
}
