#include "ui/bars/windows/internal_sub_menu.h"

TqxBarInternalSubMenuControl::TqxBarInternalSubMenuControl(TqxBarManager *AOwner)
    : TqxBarSubMenuControl(AOwner)
    , FOwnItemLinks(new TqxBarSubMenuControlItemLinks(AOwner, this))
{
    FOwnItemLinks->Internal = true;
    FOwnItemLinks->SetBarControl(this);
    SetItemLinks(FOwnItemLinks.get());
}

TqxBarInternalSubMenuControl::~TqxBarInternalSubMenuControl()
{
    // The controls go while the links they stand for are still there; the links must not free
    // this window, which is already on its way out.
    if (ItemLinks() == FOwnItemLinks.get()) {
        DestroyItemControls();
        SetItemLinks(nullptr);
    }
    FOwnItemLinks->SetBarControl(nullptr);
    FOwnItemLinks.reset();
}

bool TqxBarInternalSubMenuControl::CanContainItem(TqxBarItem *, QString &)
{
    return true;
}
