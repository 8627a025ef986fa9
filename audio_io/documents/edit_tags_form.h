#pragma once

// "Edit Audio Tags": title, artist, album, genre, year and comment of the document. The caller
// fills the controls from the document's file information and writes them back after OK.

#include "platform/fw/forms/forms.h"

class TButton;
class TComboBox;
class TEdit;
class TMemo;

/// The number of genre names the genre list holds.
inline constexpr Integer GenreCount = 148;

class TEditID3Form : public TForm
{
    FW_CLASS(TEditID3Form, TForm)

public:
    explicit TEditID3Form(TComponent *AOwner);

    TEdit *EditTitle = nullptr;
    TEdit *EditArtist = nullptr;
    TEdit *EditAlbum = nullptr;
    TComboBox *ComboBoxGenre = nullptr;
    TEdit *EditYear = nullptr;
    TMemo *MemoComment = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;

    /// The year box as a whole number; false when it holds none (an empty box).
    bool ReadYear(Integer &Year) const;

    void FormShow(TObject *Sender);
};
