#pragma once

// Menus shown on screen follow the pointer at once: the entry under the pointer is highlighted on
// the first move over it, however short. The toolkit's menu widget takes no notice of moves until
// the pointer has gone its drag distance (about 10 pixels) from where the menu opened or has
// moved several times, so a menu opened under the pointer by a click would highlight nothing when
// the pointer is moved a little onto an entry. A release still chooses only what the toolkit lets
// it choose: a small move highlights, it does not arm the entry for the release of the button that
// opened the menu.

class QMenu;

/// Makes `Menu` and the submenus it holds highlight the entry under the pointer on every move.
/// The menu owns what this installs.
void FollowPointerAtOnce(QMenu &Menu);
