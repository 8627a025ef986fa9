#pragma once

// The pictures of the main window's commands and bar buttons. The program carries two strips,
// 16 x 16 and 32 x 32 pictures side by side (drawn by resources/make_command_art.py): first one
// per command in action-list order, then one per bar button of the bar-button table and one per
// pictured sub-menu (bar_buttons.h), in the order of ButtonPictureNames(). A disabled picture is
// drawn greyed and faded.

#include "app/main_form/bar_buttons.h"
#include "platform/fw/graphics/image_list.h"

#include <QByteArray>
#include <QStringView>

#include <memory>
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

/// An image list of the command pictures that draws its disabled pictures greyed and faded.
class TCommandImageList : public TImageList
{
    FW_CLASS(TCommandImageList, TImageList)

public:
    /// The 16 x 16 (Large false) or 32 x 32 pictures; raises when the carried strip is damaged.
    TCommandImageList(bool Large, TComponent *AOwner);
    ~TCommandImageList() override;

protected:
    void
    DoDraw(Integer Index, TCanvas *Canvas, Integer X, Integer Y, UINT Style, bool Enabled) override;

private:
    std::unique_ptr<TImageList> FDisabled;
};
