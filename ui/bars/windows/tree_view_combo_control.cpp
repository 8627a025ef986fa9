/*
 * Fits a combo's height to its node images and brings the tree's selection in line with the item
 * on entry.
 */
#include "ui/bars/windows/tree_view_combo_control.h"

#include "platform/fw/graphics/image_list.h"
#include "ui/bars/model/tree_view_combo.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/core/object_links.h"

Integer TqxBarTreeViewComboControl::CalcHeight()
{
    Integer height = TCustomqxBarComboControl::CalcHeight();
    auto *item = dynamic_cast<TqxBarTreeViewCombo *>(GetItem());
    if (item != nullptr && BarControl() != nullptr && !BarControl()->IsRotated()
        && item->ShowsImageInEdit()) {
        Integer images = 0;
        if (item->Images() != nullptr) {
            images = item->Images()->Height();
        }
        if (item->StateImages() != nullptr) {
            images = std::max(images, item->StateImages()->Height());
        }
        // The taller image plus 6 pixels is the least height: images of 16 and 20 ask for 26,
        // while a base height of 30 stays.
        height = std::max(height, images + 6);
    }
    return height;
}

void TqxBarTreeViewComboControl::SetFocused(bool Value)
{
    // Read before the base call changes the focus, so a repeated SetFocused(true) leaves the
    // tree's selection alone.
    const bool gaining = Value && !Focused();
    // The base call may destroy this control; the item is then not touched.
    TqcObjectLinkScope self(this);
    TCustomqxBarComboControl::SetFocused(Value);
    auto *item = self.Alive() ? dynamic_cast<TqxBarTreeViewCombo *>(GetItem()) : nullptr;
    if (gaining && item != nullptr && item->Tree() != nullptr) {
        item->Tree()->SetSelected(item->SelectedNode() != nullptr
                                      ? item->SelectedNode()
                                      : item->Tree()->FindNodeByText(item->Text()));
    }
}
