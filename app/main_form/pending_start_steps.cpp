// Start steps of the favourites and the keyboard shortcuts, until those concerns bring them: the
// commands keep the shortcuts of the command table and no favourites are listed.

#include "app/main_form/main_form.h"

void TMainForm::WriteDefaultFavorites() {}

void TMainForm::BuildFavoritesList() {}

void TMainForm::WriteDefaultShortcutFile() {}

void TMainForm::ApplyShortcutFile() {}
