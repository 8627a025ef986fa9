/*
 * Builds test data in memory and carries it to the reader. MakeSampleSkin fills a skin through its
 * Add and Set calls and takes its pictures from MakePicture; SkinBytes turns a skin into bytes,
 * and StreamOf puts such bytes, changed or not, into a stream ready for loading. Tests check
 * several of the sample's values and counts by number, so a change here has to be followed there.
 */
#pragma once

// Skins made in code for the skin tests: pictures of a given size and colour, and a small skin
// with every kind of value, written by our own writer.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/streams.h"
#include "ui/common/gdiplus/gdiplus_classes.h"
#include "ui/navbar/skins/skin.h"

#include <memory>

namespace navbar_test {

/// A picture of one colour.
inline std::unique_ptr<TqxPNGImage> MakePicture(Integer AWidth, Integer AHeight, TColor AColor)
{
    TBitmap bitmap(AWidth, AHeight, pf24bit);
    bitmap.Canvas()->Brush()->SetColor(AColor);
    bitmap.Canvas()->FillRect(TRect{0, 0, AWidth, AHeight});
    auto picture = std::make_unique<TqxPNGImage>();
    picture->SetHandle(TqxGPImage::CreateFromBitmap(&bitmap));
    return picture;
}

/// A skin with colours, properties of every class and two groups of elements with pictures,
/// glyphs, borders and element properties.
inline std::unique_ptr<TqxSkin> MakeSampleSkin()
{
    auto skin = std::make_unique<TqxSkin>(QStringLiteral("Sample"));
    skin->AddColor(QStringLiteral("ContentColor"), 0x00FFEEDD);
    skin->AddColor(QStringLiteral("SelectionColor"), clNone);
    skin->AddProperty<TqxSkinIntegerProperty>(QStringLiteral("Count"))->SetValue(-7);
    skin->AddProperty<TqxSkinBooleanProperty>(QStringLiteral("Flat"))->SetValue(true);
    skin->AddProperty<TqxSkinRectProperty>(QStringLiteral("Margins"))->SetValue(TRect{1, 2, 3, 4});
    skin->AddProperty<TqxSkinSizeProperty>(QStringLiteral("Size"))->SetValue(TSize{5, 6});
    // The title has a letter outside ASCII, so a reader or writer that handles plain ASCII alone
    // would lose it.
    skin->AddProperty<TqxSkinStringProperty>(QStringLiteral("Title"))
        ->SetValue(QStringLiteral("Ä skin"));
    skin->AddProperty<TqxSkinColor>(QStringLiteral("Tint"))->SetValue(0x00123456);

    TqxSkinControlGroup *navBar = skin->AddGroup(QStringLiteral("NavBar"));
    TqxSkinElement *header = navBar->AddElement(QStringLiteral("GroupHeader"));
    header->SetColor(0x00C08040);
    header->SetAlpha(200);
    header->SetImageCount(2);
    header->SetContentOffset(TRect{4, 3, 2, 1});
    header->SetTextColor(0x00010203);
    header->SetMinSize(TSize{20, 18});
    // Left gets just a colour and Bottom just a thickness, so a test can tell when two sides have
    // been mixed up.
    header->Borders()->Left()->SetColor(clRed);
    header->Borders()->Bottom()->SetThin(3);
    header->Image()->SetMargins(TRect{3, 3, 3, 3});
    header->Image()->SetImageLayout(ilVertical);
    header->Image()->SetStates(SkinStateBit(esNormal) | SkinStateBit(esPressed));
    header->Image()->SetStretch(smTile);
    header->Image()->SetGradientBeginColor(0x00AA0000);
    header->Image()->SetGradientEndColor(0x0000AA00);
    header->Image()->SetGradient(gmBackwardDiagonal);
    // Two images in two states make four frames, one below the other, so each is 96 / 4 = 24
    // pixels high.
    header->Image()->SetTexture(MakePicture(12, 96, 0x00336699).get());
    header->Glyph()->SetTexture(MakePicture(8, 8, clRed).get());
    header->AddProperty<TqxSkinIntegerProperty>(QStringLiteral("FontSize"))->SetValue(11);
    navBar->AddElement(QStringLiteral("Background"))->SetColor(0x00FAFAFA);
    navBar->AddProperty<TqxSkinBooleanProperty>(QStringLiteral("OffsetGroupBorders"));
    // This element keeps its defaults, so the sample also covers one without pictures or
    // properties.
    skin->AddGroup(QStringLiteral("NavPane"))->AddElement(QStringLiteral("Caption"));
    return skin;
}

// Comparing two skins through these bytes makes the order of their lists count as well as their
// values.
inline QByteArray SkinBytes(const TqxSkin &ASkin)
{
    TMemoryStream stream;
    ASkin.SaveToStream(&stream);
    return stream.Bytes();
}

inline TMemoryStream *StreamOf(TMemoryStream &AStream, const QByteArray &ABytes)
{
    AStream.Clear();
    // An empty array leaves the stream empty, which the test of shortened streams uses for length
    // 0.
    if (!ABytes.isEmpty()) {
        AStream.WriteBuffer(ABytes.constData(), Integer(ABytes.size()));
    }
    // Writing leaves the position at the end, where a reader would find nothing.
    AStream.SetPosition(0);
    return &AStream;
}

} // namespace navbar_test
