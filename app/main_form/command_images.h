#pragma once

// The pictures of the main window's commands and bar buttons. The program carries two strips,
// 16 x 16 and 32 x 32 pictures side by side (drawn by resources/make_command_art.py): first one
// per command in action-list order, then one per bar button of the bar-button table and one per
// pictured sub-menu (bar_buttons.h), in the order of ButtonPictureNames(). They live in the
// library's image lists, which draw a disabled picture greyed and faded.

#include "app/main_form/bar_buttons.h"
#include "ui/common/imagelists/image_list.h"

#include <QByteArray>
#include <QStringView>

#include <span>

/// The PNG strip of the 16 x 16 (Large false) or 32 x 32 pictures, carried as generated source.
QByteArray CommandPictureStrip(bool Large);

/// The bar items without an action that have a picture, in the order of their pictures after
/// the commands'.
std::span<const char16_t *const> ButtonPictureNames();

/// The picture of a bar item without an action (by its component name), or -1.
Integer ButtonPictureIndex(QStringView Name);
/// The picture of a button of the bar-button table.
Integer ButtonPictureIndex(TBarButtonId Id);

/// Adds the command pictures to a 16 x 16 or 32 x 32 image list (by its size); raises when the
/// carried strip is damaged or not of that size.
void LoadCommandPictures(TqcImageList &Images);
