#include "ui/graphics/png/png_speed_button.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/base_exception.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/colors.h"

#include <QCoreApplication>
#include <QFileInfo>

TPngSpeedButton::TPngSpeedButton(TComponent *AOwner)
    : TSpeedButton(AOwner)
    , FPngImage(new TPNGPicture)
{}

TPngSpeedButton::~TPngSpeedButton() = default;

void TPngSpeedButton::Loaded()
{
    inherited::Loaded();
    RebuildPlaceholderGlyph();
}

void TPngSpeedButton::SetPngImage(TPNGPicture *Value)
{
    if (Value == nullptr) {
        FPngImage.reset(new TPNGPicture);
    } else if (Value != FPngImage.get()) {
        FPngImage->Assign(Value);
    }
    if (FPngImage->HasHeaderChunk()) {
        const Byte colorType = FPngImage->HeaderChunk()->ColorType;
        if (colorType == 2 || colorType == 3 || colorType == 6) {
            if (TChunk *gamma = FPngImage->ChunkList.FirstOf<TChunkgAMA>()) {
                FPngImage->ChunkList.DeleteChunk(gamma);
            }
        }
    }
    FImageFromAction = false;
    RebuildPlaceholderGlyph();
    Invalidate();
}

void TPngSpeedButton::SetPngOptions(TPngOptions Value)
{
    if (Value == FPngOptions) {
        return;
    }
    FPngOptions = Value;
    RebuildPlaceholderGlyph();
    Invalidate();
}

void TPngSpeedButton::RebuildPlaceholderGlyph()
{
    TBitmap placeholder(FPngImage->Width(), FPngImage->Height(), pf24bit);
    if (!placeholder.Empty()) {
        placeholder.Canvas()->Brush()->SetColor(clBtnFace);
        placeholder.Canvas()->FillRect(TRect{0, 0, placeholder.Width(), placeholder.Height()});
    }
    SetGlyph(&placeholder);
    SetNumGlyphs(1);
}

void TPngSpeedButton::ActionChange(TObject *Sender, bool CheckDefaults)
{
    inherited::ActionChange(Sender, CheckDefaults);
    auto *action = dynamic_cast<TCustomAction *>(Sender);
    if (action == nullptr || !(FPngImage->Empty() || FImageFromAction)) {
        return;
    }
    TCustomActionList *list = action->ActionList();
    TCustomImageList *images = list != nullptr ? list->Images() : nullptr;
    if (images == nullptr || action->ImageIndex() < 0 || action->ImageIndex() >= images->Count()) {
        return;
    }
    LoadPngFromImageList(*FPngImage, images, action->ImageIndex());
    RebuildPlaceholderGlyph();
    FImageFromAction = true;
    Invalidate();
}

void TPngSpeedButton::Paint()
{
    inherited::Paint();
    TCanvas *canvas = Canvas();
    const bool pressed = State() == bsDown || State() == bsExclusive;
    const TPoint at = PlacePngGlyph(canvas,
                                    FPngImage.get(),
                                    ClientRect(),
                                    0,
                                    Spacing(),
                                    Margin(),
                                    Layout(),
                                    Caption(),
                                    Down(),
                                    pressed);
    const TRect target{at.X, at.Y, at.X + FPngImage->Width(), at.Y + FPngImage->Height()};
    DrawPngWithEffects(*FPngImage, canvas, target, Enabled() ? TPngOptions{} : FPngOptions);
}

void LoadPngGlyphBesideProgram(TPngSpeedButton *AButton, const QString &AFileName)
{
    const QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + AFileName;
    if (!QFileInfo::exists(file)) {
        return;
    }
    try {
        TOwnedPtr<TPNGPicture> glyph(new TPNGPicture());
        glyph->LoadFromFile(file);
        AButton->SetPngImage(glyph.get());
    } catch (const Exception &) {
        // A damaged glyph file leaves the button as it was.
    }
}
