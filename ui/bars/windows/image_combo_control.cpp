/*
 * Raises the combo's height to fit its image list and passes a change of the images on to the bar
 * window.
 */
#include "ui/bars/windows/image_combo_control.h"

#include "platform/fw/graphics/image_list.h"
#include "ui/bars/model/image_combo.h"
#include "ui/bars/windows/bar_control.h"

Integer TqxBarImageComboControl::CalcHeight()
{
    Integer height = TqxBarComboControl::CalcHeight();
    auto *item = dynamic_cast<TqxBarImageCombo *>(GetItem());
    // A rotated bar keeps the plain combo height; elsewhere images 24 high ask for at least 30.
    if (BarControl() != nullptr && !BarControl()->IsRotated() && item != nullptr
        && item->Images() != nullptr) {
        height = std::max(height, item->Images()->Height() + 6);
    }
    return height;
}

void TqxBarImageComboControl::ImagesChanged()
{
    if (BarControl() != nullptr) {
        BarControl()->RepaintBar();
    }
}
