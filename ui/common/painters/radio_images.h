#pragma once

// The cache of radio-button images: every combination of painter kind, state, check, focus and
// highlight is coloured once from a pixel-class pattern of the platform's radio button and kept
// in one masked image list until the system colours change.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/image_list.h"
#include "ui/common/painters/painter.h"

#include <memory>
#include <vector>

class TqcRadioButtonImageList
{
public:
    TqcRadioButtonImageList();
    ~TqcRadioButtonImageList();
    TqcRadioButtonImageList(const TqcRadioButtonImageList &) = delete;
    TqcRadioButtonImageList &operator=(const TqcRadioButtonImageList &) = delete;

    /// The image key; the default state shares the normal state's image.
    static Integer ImageKey(TqcElementState AState,
                            bool AChecked,
                            TqcLookAndFeelKind AKind,
                            bool AFocused,
                            bool AHighlight);

    void PaintImage(TqcCanvas *ACanvas,
                    Integer X,
                    Integer Y,
                    TColor ABackgroundColor,
                    TqcLookAndFeelKind AKind,
                    TqcElementState AState,
                    bool AChecked,
                    bool AHighlight,
                    bool AFocused);
    TSize GetImageSize() const { return {FRadioRect.Width(), FRadioRect.Height()}; }
    /// Clears the images and colours them again.
    void Rebuild();

    Integer ImageCount() const;
    /// How many times the images were coloured.
    Integer BuildCount() const { return FBuildCount; }
    TRect RadioRect() const { return FRadioRect; }
    TRect CheckRect() const { return FCheckRect; }
    /// The pixel class (0 outside, 1 to 4 rings, 5 body, 6 dot) at column X, row Y.
    Byte PixelClass(Integer X, Integer Y) const;

private:
    void Measure();
    void BuildPattern();
    void Prepare();

    std::unique_ptr<TImageList> FImages;
    std::unique_ptr<TBitmap> FButtonMask;
    TRect FRadioRect{-1, -1, -1, -1};
    TRect FCheckRect;
    std::vector<std::vector<Byte>> FPattern;
    std::vector<Integer> FIndexMap;
    Integer FBuildCount = 0;
};

/// The shared cache, made on first use (null after the painter unit has ended).
TqcRadioButtonImageList *GetRadioButtonImageList();
/// The cache when it exists, without making it.
TqcRadioButtonImageList *CurrentRadioButtonImageList();
/// Frees the shared cache (the painter unit's end).
void FreeRadioButtonImageList();
