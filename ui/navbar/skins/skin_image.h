#pragma once

// The picture (or glyph) of a skin element: a PNG holding ImageCount blocks of one frame per
// state in States, laid out along ImageLayout, drawn in nine parts around Margins; or, without
// a picture, an optional gradient.

#include "platform/fw/events.h"
#include "platform/fw/sets.h"
#include "ui/navbar/skins/skin_stream.h"
#include "ui/navbar/styles/nav_bar_styles.h"

#include <array>
#include <memory>

class TqxPNGImage;
class TqxSkinElement;

enum TqxSkinElementState : Byte {
    esNormal,
    esHot,
    esPressed,
    esDisabled,
    esActive,
    esFocused,
    esDroppedDown,
    esChecked,
    esHotCheck,
    esActiveDisabled,
    esCheckPressed
};
constexpr Integer SkinElementStateCount = 11;
/// Bits 0 to 10 of a 16-bit set.
using TqxSkinElementStates = Word;
constexpr TqxSkinElementStates SkinStateBit(TqxSkinElementState AState)
{
    return TqxSkinElementStates(1U << AState);
}
constexpr TqxSkinElementStates SkinAllStates = (1U << SkinElementStateCount) - 1;

enum TqxSkinImageLayout : Byte { ilHorizontal, ilVertical };
enum TqxSkinStretchMode : Byte { smStretch, smTile, smNoResize };
/// The bar styles' gradient directions, in the same order.
using TqxSkinGradientMode = TqxBarStyleGradientMode;

/// The nine parts of a rectangle, indexed column * 3 + row (left, middle, right columns; top,
/// middle, bottom rows), and which of them are drawn.
struct TqxSkinImageParts
{
    std::array<TRect, 9> Rects{};
    std::array<bool, 9> Enabled{true, true, true, true, true, true, true, true, true};
};

class TqxSkinImage : public TPersistent
{
    FW_CLASS(TqxSkinImage, TPersistent)

public:
    explicit TqxSkinImage(TqxSkinElement *AOwner);
    ~TqxSkinImage() override;

    TqxSkinElement *Owner() const { return FOwner; }
    TPersistent *GetOwner() const override;

    TqxSkinGradientMode Gradient() const { return FGradient; }
    void SetGradient(TqxSkinGradientMode Value);
    TColor GradientBeginColor() const { return FGradientBeginColor; }
    void SetGradientBeginColor(TColor Value);
    TColor GradientEndColor() const { return FGradientEndColor; }
    void SetGradientEndColor(TColor Value);
    TqxSkinImageLayout ImageLayout() const { return FImageLayout; }
    void SetImageLayout(TqxSkinImageLayout Value);
    const TRect &Margins() const { return FMargins; }
    void SetMargins(const TRect &Value);
    TqxSkinElementStates States() const { return FStates; }
    void SetStates(TqxSkinElementStates Value);
    TqxSkinStretchMode Stretch() const { return FStretch; }
    void SetStretch(TqxSkinStretchMode Value);
    /// The picture (never null; empty when the element has none).
    TqxPNGImage *Texture() const { return FTexture.get(); }
    /// Replaces the picture by a copy of APicture (null empties it).
    void SetTexture(TqxPNGImage *APicture);
    const QString &ImageName() const { return FImageName; }
    void SetImageName(const QString &Value) { FImageName = Value; }
    bool Empty() const;

    /// The number of states in States.
    Integer FrameCount();
    TSize FrameSize();
    /// The frame of a state in picture block AImageIndex.
    TRect GetFrameRect(Integer AImageIndex, TqxSkinElementState AState);
    /// The lowest state in States when AState is not in it (unchanged with an empty set).
    TqxSkinElementState AdjustState(TqxSkinElementState AState) const;

    /// Splits the rectangle around the margins. For a drawing target, margins wider or higher
    /// than the rectangle shrink in proportion and their corner parts stretch.
    void CalculateParts(const TRect &ARect, TqxSkinImageParts &AParts, bool AForTarget);
    /// Whether the last split stretches (or tiles) that part.
    bool PartStretched(Integer APart) const;
    /// The state's frame in nine parts, or the gradient without a picture.
    void DrawTo(HDC DC, const TRect &ARect, TqxSkinElementState AState, Integer AImageIndex);
    /// DrawTo for a picture with frames of some size, into a rectangle the DC shows; a
    /// picture-less gradient is not drawn this way.
    void Draw(HDC DC, const TRect &ARect, TqxSkinElementState AState, Integer AImageIndex);

    /// Image record; the gradient fields exist from version 1.02 on.
    void ReadData(TqxSkinReader &AReader, double AVersion);
    void WriteData(TqxSkinWriter &AWriter) const;
    bool Compare(TqxSkinImage *AOther);
    void Assign(TPersistent *Source) override;
    /// The frames depend on the picture and the owner's ImageCount.
    void InvalidateFrames() { FFramesDirty = true; }

    TNotifyEvent OnChange;

private:
    void Changed();
    void CalculateFrames();

    TqxSkinElement *FOwner;
    TqxSkinGradientMode FGradient = gmHorizontal;
    TColor FGradientBeginColor = clNone;
    TColor FGradientEndColor = clNone;
    TqxSkinImageLayout FImageLayout = ilHorizontal;
    TRect FMargins{};
    TqxSkinElementStates FStates = 0;
    TqxSkinStretchMode FStretch = smStretch;
    std::unique_ptr<TqxPNGImage> FTexture;
    QString FImageName;
    std::array<bool, 9> FStretchParts{};
    TSize FFrameSize{};
    std::array<TRect, SkinElementStateCount> FFrames{};
    Integer FFrameCount = 0;
    bool FFramesDirty = true;
};
