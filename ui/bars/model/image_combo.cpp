/*
 * Stores an image index in the object slot of each combo entry and draws that image, from an
 * assigned image list, beside or instead of the text. A change link and the removal notification
 * tell the combo when the list changes or goes away, and the controls are then told through
 * ImagesChanged. The selection dialog reuses the combo's own DrawItem and measuring code by
 * pointing the drawing canvas at the dialog's list or form for the length of a call, then putting
 * the previous canvas back.
 */
#include "ui/bars/model/image_combo.h"

#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "platform/win/arithmetic.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/item_kind_controls.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/combo_glyphs.h"
#include "ui/bars/model/extended_dialogs.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/object_links.h"
#include "ui/common/graphics/drawing.h"

#include <cstdint>

namespace {

/// An entry keeps its image index + 1 in its object slot (none: no image).
TObject *ImageSlot(Integer AImageIndex)
{
    // Image 0 is stored as 1 and -1 as a null slot, so an entry that was never given an image
    // reads back as -1.
    return reinterpret_cast<TObject *>(std::intptr_t(AImageIndex) + 1);
}

} // namespace

TqxBarImageCombo::TqxBarImageCombo(TComponent *AOwner)
    : TqxBarCustomCombo(AOwner)
    , FImageChangeLink(new TChangeLink)
{
    PaintComboGlyph(Glyph(), TqxComboGlyph::Image);
    SetShowEditor(false);
    FImageChangeLink->OnChange = TNotifyEvent(this, &TqxBarImageCombo::ImageListChanged);
}

TqxBarImageCombo::~TqxBarImageCombo()
{
    // Unhooks from the list while FImageChangeLink still exists; the members are destroyed only
    // after this body.
    SetImages(nullptr);
}

void TqxBarImageCombo::SetImages(TCustomImageList *Value)
{
    if (FImages == Value) {
        return;
    }
    AssignImageList(Value, FImages, FImageChangeLink.get(), this);
    // While the item loads or is destroyed the list is exchanged without telling the controls.
    if (!IsLoading() && !IsDestroying()) {
        ImagesChanged();
    }
}

void TqxBarImageCombo::SetShowText(bool Value)
{
    if (FShowText != Value) {
        FShowText = Value;
        UpdateControls();
    }
}

Integer TqxBarImageCombo::GetImageIndex(Integer AIndex) const
{
    if (AIndex < 0 || AIndex >= Items()->Count()) {
        return -1;
    }
    return Integer(reinterpret_cast<std::intptr_t>(Items()->Objects(AIndex))) - 1;
}

void TqxBarImageCombo::SetImageIndex(Integer AIndex, Integer AImageIndex)
{
    if (AIndex < 0 || AIndex >= Items()->Count()) {
        return;
    }
    // Anything below -1 is raised to -1: -5 would otherwise become the slot value -4, which is not
    // null.
    Items()->SetObjects(AIndex, ImageSlot(std::max(AImageIndex, -1)));
    // Only a change to the selected entry updates the controls.
    if (AIndex == ItemIndex()) {
        UpdateControls();
    }
}

QList<Integer> TqxBarImageCombo::ImageIndexes() const
{
    QList<Integer> result;
    for (Integer i = 0; i < Items()->Count(); ++i) {
        result << GetImageIndex(i);
    }
    return result;
}

void TqxBarImageCombo::SetImageIndexes(const QList<Integer> &AIndexes)
{
    for (Integer i = 0; i < Items()->Count() && i < AIndexes.size(); ++i) {
        SetImageIndex(i, AIndexes.at(i));
    }
}

void TqxBarImageCombo::ImageListChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    if (!IsLoading()) {
        ImagesChanged();
    }
}

void TqxBarImageCombo::ImagesChanged()
{
    for (Integer i = 0; i < GetLinkCount(); ++i) {
        // Controls that do not offer the image combo interface are passed over.
        if (auto *control = dynamic_cast<IqxBarImageComboItemControl *>(
                QueryItemControl(GetLink(i)->Control()))) {
            control->ImagesChanged();
        }
    }
}

void TqxBarImageCombo::Notification(TComponent *AComponent, TOperation Operation)
{
    TqxBarCustomCombo::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) {
        // The list is half gone: its notifications end with it, so it is only forgotten.
        FImages = nullptr;
        if (!IsDestroying()) {
            ImagesChanged();
        }
    }
}

void TqxBarImageCombo::MeasureItem(Integer AIndex, Integer &AHeight)
{
    TqxBarCustomCombo::MeasureItem(AIndex, AHeight);
    // With a measuring handler the images do not raise the height. Otherwise a 16-pixel image
    // raises a 15-pixel row to 18, while a 20-pixel row stays as it is.
    if (!OnMeasureItem && FImages != nullptr) {
        AHeight = std::max(AHeight, FImages->Height() + 2);
    }
}

void TqxBarImageCombo::MeasureItemWidth(Integer AIndex, Integer &AWidth)
{
    TqxBarCustomCombo::MeasureItemWidth(AIndex, AWidth);
    if (FImages != nullptr) {
        // Replaces the inherited width instead of adding to it: a 40-pixel text with 16-pixel
        // images gives 58, and 18 when the text is hidden.
        AWidth = (FShowText ? MeasureText(Items()->Strings(AIndex)).cx : 0) + FImages->Width() + 2;
    }
}

void TqxBarImageCombo::DrawItem(TqxBarPainter *APainter,
                                Integer AIndex,
                                TRect ARect,
                                TOwnerDrawState AState)
{
    TCanvas *canvas = GetCanvas();
    // A drawing handler, a missing image list or a missing canvas leaves the row to the inherited
    // drawing.
    if (OnDrawItem || FImages == nullptr || canvas == nullptr) {
        TqxBarCustomCombo::DrawItem(APainter, AIndex, ARect, AState);
        return;
    }
    canvas->FillRect(ARect);
    const Integer width = FImages->Width();
    const Integer height = FImages->Height();
    TRect box;
    // Beside text the image sits one pixel from the left edge; alone it is centred, so a 16-pixel
    // image in a row from 0 to 100 starts at 42.
    box.Left = FShowText ? ARect.Left + 1 : (ARect.Left + ARect.Right - width) / 2;
    box.Top = (ARect.Top + ARect.Bottom - height) / 2;
    box.Right = box.Left + width;
    box.Bottom = box.Top + height;
    const Integer image = AIndex >= 0 ? GetImageIndex(AIndex) : -1;
    // The stored index may lie past the end of the current image list; the entry is then treated
    // as having no image.
    if (AIndex >= 0 && image >= 0 && image < FImages->Count()) {
        FImages->Draw(canvas, box.Left, box.Top, image, true);
    } else if (GetEditingLink() == nullptr) {
        // Without an image the text starts at the edge; an edit being typed into keeps the room.
        box.Right = box.Left;
    }
    if (FShowText) {
        // Index -1 stands for no entry, so the item's own text is drawn.
        const QString text
            = AIndex >= 0 && AIndex < Items()->Count() ? Items()->Strings(AIndex) : GetText();
        canvas->TextOut(
            box.Right + 2, (ARect.Top + ARect.Bottom - canvas->TextHeight(text)) / 2, text);
    }
    if (AState.Contains(odFocused)) {
        canvas->DrawFocusRect(ARect);
    }
}

void TqxBarImageCombo::ExecuteClickHandler()
{
    // The inherited call can run a click handler that destroys the item; Alive is asked before any
    // member is read.
    TqcObjectLinkScope self(this);
    TqxBarCustomCombo::ExecuteClickHandler();
    if (self.Alive() && !OnClick.Assigned() && !ReadOnly()) {
        ShowSelectDialog();
    }
}

TModalResult TqxBarImageCombo::ExecuteDialog(TForm *AForm)
{
    return AForm->ShowModal();
}

void TqxBarImageCombo::DialogDrawItem(TWinControl *AControl,
                                      Integer AIndex,
                                      TRect ARect,
                                      TOwnerDrawState AState)
{
    // The entry canvas is the list's only while a row draws: a bar window that repaints the
    // item's edit area meanwhile keeps its own canvas.
    TCanvas *previous = DrawingCanvas();
    SetDrawingCanvas(static_cast<TCustomListBox *>(AControl)->Canvas());
    TFinallyScope restore([&] { SetDrawingCanvas(previous); });
    DrawItem(FDialogPainter, AIndex, ARect, AState);
}

void TqxBarImageCombo::DialogDblClick(TObject *Sender)
{
    Q_UNUSED(Sender)
    if (FDialog != nullptr) {
        // A modal result other than mrNone closes the form, so a double click counts as OK.
        FDialog->SetModalResult(mrOk);
    }
}

Integer TqxBarImageCombo::MeasureItemOn(TCanvas *ACanvas, Integer AIndex)
{
    TCanvas *previous = DrawingCanvas();
    SetDrawingCanvas(ACanvas);
    TFinallyScope restore([&] { SetDrawingCanvas(previous); });
    // The result is computed before the guard puts the previous canvas back.
    return GetItemHeightAt(AIndex);
}

void TqxBarImageCombo::DialogMeasureItem(TWinControl *AControl, Integer AIndex, Integer &AHeight)
{
    AHeight = MeasureItemOn(static_cast<TCustomListBox *>(AControl)->Canvas(), AIndex);
}

void TqxBarImageCombo::ShowSelectDialog()
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBorderStyle(bsDialog);
    PrepareItemDialog(
        form.get(), GetLocalizedResString(&qxSBAR_IMAGEDIALOGCAPTION), GetBarManager());
    TCanvas *formCanvas = form->Canvas();
    // The font must be on the canvas before anything is measured. With a digit 6 wide and 13 high
    // the buttons become 72 by 22 (65 / 3 rounded) and the margin 5.
    formCanvas->SetFont(form->Font());
    const Integer unitWidth = 12 * formCanvas->TextWidth(QStringLiteral("0"));
    const Integer unitHeight = MulDiv(formCanvas->TextHeight(QStringLiteral("0")), 5, 3);
    const Integer margin = unitHeight / 4;

    auto *list = new TListBox(form.get());
    list->SetParent(form.get());
    // Rows are drawn by index from the combo's own entries, so this copy must keep their order.
    list->Items()->Assign(Items());
    list->SetStyle(lbOwnerDrawVariable);
    list->Canvas()->SetFont(form->Font());
    // Drawn by the painter of the control the item was clicked through.
    TqxBarItemLink *link = ClickItemLink() != nullptr ? ClickItemLink() : GetCurrentLink();
    IqxBarWindow *bar = link != nullptr ? QueryBarWindow(link->BarControl()) : nullptr;
    FDialog = form.get();
    FDialogList = list;
    FDialogPainter = bar != nullptr ? bar->GetPainter() : nullptr;
    if (FDialogPainter == nullptr && GetBarManager() != nullptr) {
        // Clicked through a link whose bar is not shown: the rows take the manager's look.
        FDialogPainter = GetBarManager()->DefaultPainter();
    }
    struct TDialogGone
    {
        TqxBarImageCombo *Combo;
        ~TDialogGone()
        {
            Combo->FDialog = nullptr;
            Combo->FDialogList = nullptr;
            Combo->FDialogPainter = nullptr;
        }
    } gone{this};
    // The list is sized by its first row, measured in the list's font (the form's, whose canvas
    // measures outside painting too); each row then takes its own height.
    const Integer rowHeight = std::max(MeasureItemOn(formCanvas, 0), 1);
    list->SetItemHeight(rowHeight);
    list->OnMeasureItem = TMeasureItemEvent(this, &TqxBarImageCombo::DialogMeasureItem);
    list->OnDrawItem = TDrawItemEvent(this, &TqxBarImageCombo::DialogDrawItem);
    list->OnDblClick = TNotifyEvent(this, &TqxBarImageCombo::DialogDblClick);
    list->SetClientHeight(rowHeight * std::min(Items()->Count(), DropDownCount()));
    // Keeps room for the two buttons and the gap between them, even when the list has few rows or
    // none: with buttons 22 high and a margin of 5 that is 5 + 2 * 22 = 49 pixels.
    if (list->Height() < margin + 2 * unitHeight) {
        list->SetHeight(margin + 2 * unitHeight);
    }
    {
        // The entries are as wide as the list's font makes them, not the edit's.
        TCanvas *previous = DrawingCanvas();
        SetDrawingCanvas(formCanvas);
        TFinallyScope restore([&] { SetDrawingCanvas(previous); });
        list->SetClientWidth(std::max(GetDropDownWidth() - 4, 1));
    }

    TButton *ok = nullptr;
    TButton *cancel = nullptr;
    AddDialogButtons(form.get(), ok, cancel);

    // Three margins: left of the list, between list and buttons, and right of the buttons. A list
    // 100 wide with buttons of 72 and a margin of 5 gives 187, so OK starts at 110, 5 past the
    // list's end at 105.
    form->SetClientWidth(list->Width() + unitWidth + 3 * margin);
    form->SetClientHeight(list->Height() + 2 * margin);
    list->SetLeft(margin);
    list->SetTop(margin);
    ok->SetBounds(form->ClientWidth() - margin - unitWidth, margin, unitWidth, unitHeight);
    cancel->SetBounds(ok->Left(), ok->Top() + unitHeight + margin, unitWidth, unitHeight);

    list->SetItemIndex(ItemIndex());
    TqcObjectLinkScope self(this);
    // Cancelling or closing the dialog leaves the selection as it was.
    if (ExecuteDialog(form.get()) == mrOk && self.Alive()) {
        const Integer chosen = list->ItemIndex();
        SetItemIndex(chosen);
    }
}
