/*
 * Lets the user pick one bookmark from a list that the opener fills. AddBookmark extends the combo
 * box and FBookmarks together, so an entry's index in one is its index in the other, and Chosen
 * relies on that to find the bookmark. Only pointers are kept, so the bookmarks must live as long
 * as the dialog is used.
 */
#include "app/markers/select_to_bookmark_form.h"

#include "app/markers/marker_rows.h"
#include "app/markers/prompt_frame.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"

TSelectToBookmarkForm::TSelectToBookmarkForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    // The caption is the program's own text as it has always read.
    const TPromptParts parts = BuildPromptFrame(build,
                                                this,
                                                QStringLiteral("Select to Boolmark"),
                                                QStringLiteral("LabelBookmark"),
                                                QStringLiteral("Bookmark"));
    LabelBookmark = parts.Label;
    ButtonOK = parts.ButtonOK;
    ButtonCancel = parts.ButtonCancel;
    ComboBoxBookmark = build.Add<TComboBox>(QStringLiteral("ComboBoxBookmark"));
    ComboBoxBookmark->SetStyle(csDropDownList);
    ComboBoxBookmark->SetBoundsRect(PromptFieldBounds);
    build.Finish();
}

void TSelectToBookmarkForm::AddBookmark(const TBookmark *Bookmark)
{
    ComboBoxBookmark->Items()->Add(Bookmark->Name);
    FBookmarks.push_back(Bookmark);
    // The index is -1 until something is chosen; later additions find it at 0 or above and leave
    // the choice alone.
    if (ComboBoxBookmark->ItemIndex() < 0) {
        ComboBoxBookmark->SetItemIndex(0);
    }
}

const TBookmark *TSelectToBookmarkForm::Chosen() const
{
    const Integer index = ComboBoxBookmark->ItemIndex();
    if (index < 0 || index >= Integer(FBookmarks.size())) {
        return nullptr;
    }
    return FBookmarks[std::size_t(index)];
}
