#pragma once

// The main window's bar buttons that are not an action's button, one row a button: its kind and
// typed id (the button's name is "qxBar", the kind and the id: "qxBarButtonQuickBar"), its
// caption and hint (none: the button is made by its own design, a drop-down or a large button),
// whether it shows a check mark, whether it runs a command of its own (greyed while no concern
// binds it), the document state that enables it, and whether it is enabled exactly while a
// document is open (set after the quick-edit bar). Each row has a picture: the command pictures
// (resources/commands/, drawn by resources/make_command_art.py from these rows) hold one per
// button in the table's order after the commands', then one per pictured sub-menu below. A row
// added here without its picture leaves the strips short, which the window's start reports.

#include "app/main_form/command_table.h"

#include <QString>

#include <span>

// X(Kind, Id, Caption, Hint, Checked, OwnCommand, Enabling, DocumentOnly)
// clang-format off
#define QUILLON_BAR_BUTTON_TABLE(X) \
    X(Button, QuickBar, u"Quick Bar", u"Show Command Bar", false, true, ByConcern, false) \
    X(Button, HorizontalScale, u"Horizontal Scale", u"Horizontal Scale", false, true, ByConcern, true) \
    X(Button, VerticalScale, u"Vertical Scale", u"Vertical Scale", false, true, ByConcern, true) \
    X(Button, LeftChannel, u"Left Channel", u"Show Left Channel Only", false, true, ByConcern, true) \
    X(Button, RightChannel, u"Right Channel", u"Show Right Channel Only", false, true, ByConcern, true) \
    X(Button, BothChannels, u"Both Channels", u"Show Both Channels", false, true, ByConcern, true) \
    X(Button, FAQ1, u"1. Change audio source in Windows Vista", u"", false, true, ByConcern, false) \
    X(Button, FAQ2, u"2. Record Quick Tour", u"", false, true, ByConcern, false) \
    X(Button, FAQ3, u"3. Importing Audio Tracks from CDs", u"", false, true, ByConcern, false) \
    X(Button, FAQ4, u"4. Basic Audio Editing", u"", false, true, ByConcern, false) \
    X(Button, FAQ5, u"5. Connecting Your Stereo Equipment", u"", false, true, ByConcern, false) \
    X(Button, FAQ6, u"6. Bookmarks and Regions", u"", false, true, ByConcern, false) \
    X(Button, Keyboard, u"&Keyboard Shortcuts", u"", false, true, ByConcern, false) \
    X(Button, CassetteNoiseReduction, u"Cassette Noise Reduction", u"", false, true, NonEmpty, false) \
    X(Button, VoiceBreathNoiseReduction, u"Voice Breath Noise Reduction", u"", false, true, NonEmpty, false) \
    X(Button, Vibrato, u"Vibrato", u"", false, true, NonEmpty, false) \
    X(Button, PeakEQ, u"Peak EQ", u"", false, true, NonEmpty, false) \
    X(Button, NotchFilter, u"Notch Filter", u"", false, true, NonEmpty, false) \
    X(Button, BandPass, u"Band Pass", u"", false, true, NonEmpty, false) \
    X(Button, LowPass, u"Low Pass", u"", false, true, NonEmpty, false) \
    X(Button, LowShelf, u"Low Shelf", u"", false, true, NonEmpty, false) \
    X(Button, HighShelf, u"High Shelf", u"", false, true, NonEmpty, false) \
    X(Button, Invert, u"Invert", u"", false, true, NonEmpty, false) \
    X(Button, Favorites, u"&Favorites", u"", false, true, ByConcern, false) \
    X(Button, AddFavorite, u"&Add to Favorites...", u"", false, true, ByConcern, false) \
    X(Button, EditFavorites, u"&Edit Favorites...", u"", false, true, ByConcern, false) \
    X(Button, ShowCommandBar, u"Show Command Bar", u"", true, false, ByConcern, false) \
    X(Button, BarOntheLeft, u"On the Left", u"", true, false, ByConcern, false) \
    X(Button, BarOntheRight, u"On the Right", u"", true, false, ByConcern, false) \
    X(Button, Select, nullptr, nullptr, false, true, NonEmpty, false) \
    X(Button, Effect, nullptr, nullptr, false, true, NonEmpty, false) \
    X(LargeButton, ToolbarKey, nullptr, nullptr, false, true, ByConcern, false)
// clang-format on

/// A bar button of the table, by its row.
enum class TBarButtonId {
#define QUILLON_BAR_BUTTON_ID(Kind, Id, ...) Id,
    QUILLON_BAR_BUTTON_TABLE(QUILLON_BAR_BUTTON_ID)
#undef QUILLON_BAR_BUTTON_ID
};

// The sub-menus that carry a picture, in the order of their pictures after the buttons'; the
// name is "qxBarSubItem" and the id.
#define QUILLON_PICTURED_SUB_MENUS(X) X(InsertSilence) X(InsertFile) X(Horizontal) X(Vertical)

enum class TPicturedSubMenu {
#define QUILLON_SUB_MENU_ID(Id) Id,
    QUILLON_PICTURED_SUB_MENUS(QUILLON_SUB_MENU_ID)
#undef QUILLON_SUB_MENU_ID
};

// The main menu's menus, in their order on the bar; the name is "qxBarSubItem" and the id.
#define QUILLON_MAIN_MENUS(X)                                                                      \
    X(File) X(Edit) X(View) X(Control) X(Effects) X(Tools) X(Favorites) X(Help)

enum class TMainMenu {
#define QUILLON_MAIN_MENU_ID(Id) Id,
    QUILLON_MAIN_MENUS(QUILLON_MAIN_MENU_ID)
#undef QUILLON_MAIN_MENU_ID
};

/// The recent files' list in the File menu, the window's one item of its kind.
inline constexpr const char16_t *RecentFilesItemName = u"qxBarMRUFiles";

struct TBarButtonInfo
{
    const char16_t *Name;
    /// Null: the button is made elsewhere (a drop-down button's design, the large toolbar key).
    const char16_t *Caption;
    const char16_t *Hint;
    bool Checked;
    bool OwnCommand;
    TEnableCondition Enabling;
    bool DocumentOnly;
};

/// The buttons in the order they are made.
std::span<const TBarButtonInfo> BarButtonTable();
/// The row of a button.
const TBarButtonInfo &BarButtonInfo(TBarButtonId Id);
/// The name of the button the bars make for a command's action: "qxBarButtonPlay", or
/// "qxBarLargeButtonPlay" on the large toolbar.
QString CommandButtonName(TCommandId Id, bool Large);
/// The name of the menu a drop-down button of the table drops down ("PopupMenuSelect").
QString DropDownMenuName(TBarButtonId Id);
/// The name of a pictured sub-menu.
const char16_t *PicturedSubMenuName(TPicturedSubMenu Id);
/// The name of a menu of the main menu ("qxBarSubItemFile").
const char16_t *MainMenuName(TMainMenu Id);
/// The names of the pictured sub-menus ("qxBarSubItemInsertSilence"), in picture order.
std::span<const char16_t *const> PicturedSubMenuNames();
