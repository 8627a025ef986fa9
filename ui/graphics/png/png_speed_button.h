#pragma once

// A speed button with a PNG glyph: the picture is drawn with its alpha over the button face, and
// faded and/or grey while the button is disabled. The inherited glyph is kept as a blank
// placeholder of the picture's size, so that the caption leaves room for it.

#include "platform/fw/stdctrls/graphic_controls.h"
#include "ui/graphics/png/png_functions.h"
#include "ui/graphics/png/png_picture.h"

class TPngSpeedButton : public TSpeedButton
{
    FW_CLASS(TPngSpeedButton, TSpeedButton)

public:
    explicit TPngSpeedButton(TComponent *AOwner);
    ~TPngSpeedButton() override;

    void Loaded() override;

    /// The glyph; never null (empty when there is none).
    TPNGPicture *PngImage() const { return FPngImage.get(); }
    /// A copy of Value (null: an empty glyph). RGB, palette and RGBA glyphs lose their gAMA
    /// chunk, so they show the colours they were drawn with.
    void SetPngImage(TPNGPicture *Value);
    TPngOptions PngOptions() const { return FPngOptions; }
    void SetPngOptions(TPngOptions Value);
    /// A glyph taken from the action's image list is not stored with the form.
    bool IsPngImageStored() const { return !FImageFromAction; }
    bool IsPngOptionsStored() const { return !(FPngOptions == TPngOptions{pngBlendOnDisabled}); }

    /// A blank glyph of the picture's size in the button-face colour, as the inherited glyph.
    void RebuildPlaceholderGlyph();

protected:
    void Paint() override;
    void ActionChange(TObject *Sender, bool CheckDefaults) override;

private:
    TOwnedPtr<TPNGPicture> FPngImage;
    TPngOptions FPngOptions{pngBlendOnDisabled};
    bool FImageFromAction = false;
};

/// Gives the button the PNG file of that name beside the executable as its glyph. A missing or
/// damaged file leaves the glyph as it was (the button then shows its action's image, or none).
void LoadPngGlyphBesideProgram(TPngSpeedButton *AButton, const QString &AFileName);
