/*
 * Holds the picture of a skin element with its margins, states, stretch mode and gradient, and
 * works out which area of the picture belongs to which state and image index. Changes pass through
 * Changed, which marks the cached frames as outdated and tells the listener; the frames are
 * calculated again when a size, count or rectangle is next asked for. The cut also depends on the
 * owner's image count, so the owner has to invalidate the frames when that changes. Pictures read
 * from a stream have their size and header checked before they are decoded.
 */
#include "ui/navbar/skins/skin_image.h"

#include "ui/common/gdiplus/gdiplus_classes.h"
#include "ui/navbar/skins/skin_elements.h"

#include <QtEndian>

namespace {

constexpr char PngSignature[] = "\x89PNG\r\n\x1a\n";
// The PNG signature takes 8 bytes, the length and type of the first chunk 8 more and the IHDR data
// 13: 29 bytes in all.
constexpr Integer PngHeaderSize = 8 + 8 + 13;

/// Refuses picture bytes that are no PNG or declare a picture beyond the skin limits, before the
/// decoder allocates anything for them.
void CheckPicture(const QByteArray &ABytes)
{
    // The length test comes first, so that the fixed offsets read below lie inside the buffer.
    if (ABytes.size() < PngHeaderSize || !ABytes.startsWith(QByteArray(PngSignature, 8))
        || ABytes.mid(12, 4) != "IHDR") {
        TqxSkinReader::Damaged(QStringLiteral("a picture is not a PNG image"));
    }
    // The IHDR data starts at byte 16 with the width, followed by the height at byte 20, both
    // big-endian.
    const auto *header = reinterpret_cast<const uchar *>(ABytes.constData()) + 16;
    const quint32 width = qFromBigEndian<quint32>(header);
    const quint32 height = qFromBigEndian<quint32>(header + 4);
    // Each side is limited on its own and then the area, because two permitted sides can still
    // make too many pixels. The product is taken in 64 bits.
    if (width == 0 || height == 0 || width > quint32(TqxSkinStreamLimits::MaxPictureDimension)
        || height > quint32(TqxSkinStreamLimits::MaxPictureDimension)
        || Int64(width) * Int64(height) > TqxSkinStreamLimits::MaxPicturePixels) {
        TqxSkinReader::Damaged(
            QStringLiteral("a picture of %1 x %2 pixels").arg(width).arg(height));
    }
}

} // namespace

// The texture object exists from the start and is never replaced in this code; having no picture
// means that it is empty, not that the pointer is null.
TqxSkinImage::TqxSkinImage(TqxSkinElement *AOwner)
    : FOwner(AOwner)
    , FTexture(std::make_unique<TqxPNGImage>())
{}

TqxSkinImage::~TqxSkinImage() = default;

TPersistent *TqxSkinImage::GetOwner() const
{
    return FOwner;
}

void TqxSkinImage::Changed()
{
    // Set before the event is raised, so that a listener asking for a frame gets a newly
    // calculated one.
    FFramesDirty = true;
    if (OnChange.Assigned()) {
        OnChange(this);
    }
}

void TqxSkinImage::SetGradient(TqxSkinGradientMode Value)
{
    if (FGradient != Value) {
        FGradient = Value;
        Changed();
    }
}

void TqxSkinImage::SetGradientBeginColor(TColor Value)
{
    if (FGradientBeginColor != Value) {
        FGradientBeginColor = Value;
        Changed();
    }
}

void TqxSkinImage::SetGradientEndColor(TColor Value)
{
    if (FGradientEndColor != Value) {
        FGradientEndColor = Value;
        Changed();
    }
}

void TqxSkinImage::SetImageLayout(TqxSkinImageLayout Value)
{
    if (FImageLayout != Value) {
        FImageLayout = Value;
        Changed();
    }
}

void TqxSkinImage::SetMargins(const TRect &Value)
{
    if (!(FMargins == Value)) {
        FMargins = Value;
        Changed();
    }
}

void TqxSkinImage::SetStates(TqxSkinElementStates Value)
{
    // Masking before the comparison means that unknown bits are neither stored nor taken for a
    // change.
    Value &= SkinAllStates;
    if (FStates != Value) {
        FStates = Value;
        Changed();
    }
}

void TqxSkinImage::SetStretch(TqxSkinStretchMode Value)
{
    if (FStretch != Value) {
        FStretch = Value;
        Changed();
    }
}

void TqxSkinImage::SetTexture(TqxPNGImage *APicture)
{
    if (APicture == nullptr) {
        FTexture->SetHandle(nullptr);
    } else {
        FTexture->Assign(APicture);
    }
    Changed();
}

bool TqxSkinImage::Empty() const
{
    return FTexture->Empty();
}

// Cuts the picture along its layout direction into image blocks and these into one frame per state
// present. A horizontal picture 120 wide with 2 images and 2 states has frames of 120 / 2 / 2 =
// 30: the first image uses 0 to 30 and 30 to 60, the second 60 to 120.
void TqxSkinImage::CalculateFrames()
{
    if (!FFramesDirty) {
        return;
    }
    FFramesDirty = false;
    FFrameCount = 0;
    // A state that is not present keeps index 0 and so shares the first frame.
    std::array<Integer, SkinElementStateCount> indexes{};
    for (Integer state = 0; state < SkinElementStateCount; ++state) {
        if ((FStates & (1U << state)) != 0) {
            indexes[std::size_t(state)] = FFrameCount++;
        }
    }
    FFrameSize = Empty() ? TSize{} : TSize{FTexture->Width(), FTexture->Height()};
    const Integer imageCount = FOwner != nullptr ? FOwner->ImageCount() : 1;
    // Without any states the frame stays the whole picture, whatever the image count.
    if (FFrameCount > 0) {
        Integer &along = FImageLayout == ilHorizontal ? FFrameSize.cx : FFrameSize.cy;
        // Whole division drops the rest: 100 pixels for 3 states give frames of 33, and the last
        // pixel is not used.
        along = along / imageCount / FFrameCount;
    }
    const Integer w = FFrameSize.cx;
    const Integer h = FFrameSize.cy;
    for (Integer state = 0; state < SkinElementStateCount; ++state) {
        const Integer k = indexes[std::size_t(state)];
        FFrames[std::size_t(state)] = FImageLayout == ilHorizontal
                                          ? TRect{k * w, 0, (k + 1) * w, h}
                                          : TRect{0, k * h, w, (k + 1) * h};
    }
}

Integer TqxSkinImage::FrameCount()
{
    CalculateFrames();
    return FFrameCount;
}

TSize TqxSkinImage::FrameSize()
{
    CalculateFrames();
    return FFrameSize;
}

// Takes the frame of the first block and moves it by whole blocks. With 2 states and frames 30
// wide, image 1 lies 1 * 2 * 30 = 60 further on. The index is not checked against the image count,
// so callers have to keep it in range.
TRect TqxSkinImage::GetFrameRect(Integer AImageIndex, TqxSkinElementState AState)
{
    CalculateFrames();
    TRect rect = FFrames[std::size_t(AState)];
    // The picture holds ImageCount blocks of FrameCount frames each.
    if (FImageLayout == ilHorizontal) {
        const Integer shift = AImageIndex * FFrameCount * FFrameSize.cx;
        rect.Left += shift;
        rect.Right += shift;
    } else {
        const Integer shift = AImageIndex * FFrameCount * FFrameSize.cy;
        rect.Top += shift;
        rect.Bottom += shift;
    }
    return rect;
}

// Replaces a state the picture lacks by the lowest one it has: with bits 1 and 3 set, state 0
// becomes 1. If no states are set, the state is returned as it is.
TqxSkinElementState TqxSkinImage::AdjustState(TqxSkinElementState AState) const
{
    if (FStates == 0 || (FStates & SkinStateBit(AState)) != 0) {
        return AState;
    }
    for (Integer state = 0; state < SkinElementStateCount; ++state) {
        if ((FStates & (1U << state)) != 0) {
            return static_cast<TqxSkinElementState>(state);
        }
    }
    return AState;
}

void TqxSkinImage::ReadData(TqxSkinReader &AReader, double AVersion)
{
    SetMargins(AReader.ReadRect());
    SetImageLayout(static_cast<TqxSkinImageLayout>(AReader.ReadOrdinal(ilVertical, "layout")));
    SetStates(AReader.ReadWord());
    SetStretch(static_cast<TqxSkinStretchMode>(AReader.ReadOrdinal(smNoResize, "stretch mode")));
    // Older streams have no gradient fields; reading them anyway would take the picture's size for
    // a colour.
    if (AVersion >= 1.02) {
        SetGradientBeginColor(AReader.ReadColor());
        SetGradientEndColor(AReader.ReadColor());
        SetGradient(static_cast<TqxSkinGradientMode>(
            AReader.ReadOrdinal(gmBackwardDiagonal, "gradient mode")));
    }
    const Integer size = AReader.ReadInteger();
    // The size is checked against the limit and the bytes left before anything is read or
    // allocated for it.
    if (size < 0 || size > TqxSkinStreamLimits::MaxPictureSize || size > AReader.Remaining()) {
        TqxSkinReader::Damaged(QStringLiteral("a picture of %1 bytes").arg(size));
    }
    // Drops the former picture first, so a size of 0 leaves the image empty.
    FTexture->SetHandle(nullptr);
    if (size > 0) {
        TStream *source = AReader.Stream();
        const Int64 start = source->Position();
        QByteArray head(PngHeaderSize, Qt::Uninitialized);
        // Cut to the bytes really read, so that CheckPicture refuses a picture shorter than its
        // header.
        head.resize(source->Read(head.data(), std::min<Integer>(size, PngHeaderSize)));
        CheckPicture(head);
        // The check has consumed the header, which the decoder needs to see again.
        source->SetPosition(start);
        TqxSkinPartStream window;
        window.Initialize(source, size);
        FTexture->LoadFromStream(&window);
        // The picture ends where its size says, whatever its reader took.
        source->SetPosition(start + size);
        // A valid header does not prove that the rest can be decoded, so an empty result also
        // counts as damage.
        if (FTexture->Empty()) {
            TqxSkinReader::Damaged(QStringLiteral("a picture cannot be read"));
        }
    }
    // The texture was altered directly and not through SetTexture, so the frames have to be marked
    // as outdated here.
    Changed();
}

void TqxSkinImage::WriteData(TqxSkinWriter &AWriter) const
{
    AWriter.WriteRect(FMargins);
    AWriter.WriteByte(FImageLayout);
    AWriter.WriteWord(FStates);
    AWriter.WriteByte(FStretch);
    AWriter.WriteColor(FGradientBeginColor);
    AWriter.WriteColor(FGradientEndColor);
    AWriter.WriteByte(Byte(FGradient));
    TMemoryStream picture;
    if (!Empty()) {
        FTexture->SaveToStream(&picture);
    }
    AWriter.WriteBytes(picture.Bytes());
}

// AOther must not be null. Comparing frame sizes brings in the owners' image counts and may
// recalculate the frames, which is why the method is not const. The pictures themselves come last,
// and two empty images need no such test.
bool TqxSkinImage::Compare(TqxSkinImage *AOther)
{
    if (AOther->FImageLayout != FImageLayout || AOther->Empty() != Empty()
        || AOther->FStates != FStates || AOther->FGradient != FGradient
        || AOther->FGradientBeginColor != FGradientBeginColor
        || AOther->FGradientEndColor != FGradientEndColor || AOther->FStretch != FStretch
        || !(AOther->FrameSize() == FrameSize()) || !(AOther->FMargins == FMargins)) {
        return false;
    }
    return Empty() || FTexture->IsEqual(AOther->FTexture.get());
}

void TqxSkinImage::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxSkinImage *>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // The fields are copied without their setters, so the listener hears of one change, raised by
    // SetTexture at the end when the values are complete. The owner and the event handler stay
    // those of this image.
    FGradient = source->FGradient;
    FGradientBeginColor = source->FGradientBeginColor;
    FGradientEndColor = source->FGradientEndColor;
    FImageLayout = source->FImageLayout;
    FMargins = source->FMargins;
    FStates = source->FStates;
    FStretch = source->FStretch;
    FImageName = source->FImageName;
    SetTexture(source->FTexture.get());
}
