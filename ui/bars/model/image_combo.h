#pragma once

// The image combo: a string combo whose entries each carry an image of an image list, shown
// before the text (or alone, without ShowText) in the list and the edit area. A click without
// a click handler opens a modal "Select item" dialog with the entries in a list.

#include "platform/fw/forms/forms.h"
#include "ui/bars/model/combo_items.h"

class TChangeLink;
class TCustomImageList;
class TListBox;

class TqxBarImageCombo : public TqxBarCustomCombo
{
    FW_CLASS(TqxBarImageCombo, TqxBarCustomCombo)

public:
    explicit TqxBarImageCombo(TComponent *AOwner);
    ~TqxBarImageCombo() override;

    TCustomImageList *Images() const { return FImages; }
    void SetImages(TCustomImageList *Value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    /// The image of an entry; -1 for none (also for an entry that does not exist).
    Integer GetImageIndex(Integer AIndex) const;
    using TqxBarItem::SetImageIndex;
    void SetImageIndex(Integer AIndex, Integer AImageIndex);
    /// The stored "ImageIndexes" list: one image index per entry, in entry order.
    QList<Integer> ImageIndexes() const;
    /// Reads a stored list: entries beyond its end keep no image, values beyond the entries
    /// are ignored.
    void SetImageIndexes(const QList<Integer> &AIndexes);

    /// The controls that show the item make room for the images again.
    virtual void ImagesChanged();

    void
    DrawItem(TqxBarPainter *APainter, Integer AIndex, TRect ARect, TOwnerDrawState AState) override;
    void MeasureItem(Integer AIndex, Integer &AHeight) override;
    void MeasureItemWidth(Integer AIndex, Integer &AWidth) override;

    // The dialog while it is open.
    TForm *Dialog() const { return FDialog; }
    TListBox *DialogList() const { return FDialogList; }

protected:
    void ExecuteClickHandler() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;
    /// Shows the dialog modally and answers its result (tests answer it themselves).
    virtual TModalResult ExecuteDialog(TForm *AForm);

private:
    void ImageListChanged(TObject *Sender);
    void ShowSelectDialog();
    void DialogDrawItem(TWinControl *AControl, Integer AIndex, TRect ARect, TOwnerDrawState AState);
    void DialogDblClick(TObject *Sender);
    /// Each row of the dialog's list as high as the item measures it on the list's canvas.
    void DialogMeasureItem(TWinControl *AControl, Integer AIndex, Integer &AHeight);
    /// An entry's height measured on a canvas.
    Integer MeasureItemOn(TCanvas *ACanvas, Integer AIndex);

    TCustomImageList *FImages = nullptr;
    TOwnedPtr<TChangeLink> FImageChangeLink;
    TForm *FDialog = nullptr;
    TListBox *FDialogList = nullptr;
    TqxBarPainter *FDialogPainter = nullptr;
    bool FShowText = true;
};
