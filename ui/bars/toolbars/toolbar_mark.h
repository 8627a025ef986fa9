#pragma once

// What the mark of a toolbar offers: the links that did not fit, then the entry that adds and
// removes buttons, whose sub-menu lists every usable link of the toolbar (hidden ones too, so
// that they can be shown again), the reset entry for a bar that can be reset and the customize
// command. The lists are worked out here; the quick-customization bar shows them.

#include "platform/win/types.h"

#include <QString>

#include <vector>

class TqxBarControl;
class TqxBarItemLink;

/// The captions of the mark's own entries.
QString QuickAddRemoveButtonsCaption();
QString QuickResetToolbarCaption();
QString QuickCustomizeCaption();

/// One entry of the mark's popup or of its add-or-remove sub-menu.
struct TqxQuickEntry
{
    enum TKind { ekLink, ekAddRemove, ekReset, ekCustomize };
    TKind Kind = ekLink;
    /// The toolbar's link the entry stands for (ekLink only).
    TqxBarItemLink *Link = nullptr;
    QString Caption;
    bool BeginGroup = false;
};

/// The mark shows while the toolbar is truncated, or always where quick customizing is allowed.
bool IsToolbarMarkActive(const TqxBarControl *AControl);
/// The showable links that are not shown or got no room, in order.
std::vector<TqxBarItemLink *> GetHiddenToolbarLinks(const TqxBarControl *AControl);
/// The mark's popup: the hidden links, then the add-or-remove entry beginning a group when
/// ACanQuickCustomize.
std::vector<TqxQuickEntry> BuildQuickPopupEntries(const TqxBarControl *AControl,
                                                  bool ACanQuickCustomize);
/// The add-or-remove sub-menu: every usable link once (but a placed button the toolbar may not
/// change), the reset entry when ACanReset, and the customize command; the first entry after
/// the links begins a group.
std::vector<TqxQuickEntry> BuildQuickCustomizeEntries(const TqxBarControl *AControl,
                                                      bool ACanReset);
