/*
 * Checks how skins are written to a stream and read back, and the rules of the skin objects behind
 * that. Most tests turn a skin into bytes, load them into Target and compare; others build or
 * damage a stream by hand and expect an exception that leaves Target untouched. Lookups by name
 * sort the lists they search and the stream follows list order, so byte comparisons have to come
 * before the first lookup. The remaining tests cover change notices, frame rectangles, name order
 * and the window onto part of a stream.
 */
#include "platform/fw/exceptions.h"
#include "ui/navbar/skins/skin.h"
#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/tests/skin_fixture.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using navbar_test::MakePicture;
using navbar_test::MakeSampleSkin;
using navbar_test::SkinBytes;
using navbar_test::StreamOf;

// Counts the notices, so that a test can tell one notice for a whole load from one for each value
// read.
class RecordingListener : public IqxSkinChangeListener
{
public:
    void SkinChanged(TqxSkin *) override { ++Changes; }
    Integer Changes = 0;
};

class SkinStream : public ::testing::Test
{
protected:
    SkinStream() { navbar_test::EnsureLibrary(); }

    /// Loads the bytes into Target and says whether the stream was read to its last byte.
    bool Load(const QByteArray &ABytes)
    {
        TMemoryStream stream;
        Target.LoadFromStream(StreamOf(stream, ABytes));
        // A load that fails throws before this line, so false means that the load succeeded but
        // left bytes unread.
        return stream.Position() == stream.Size();
    }

    // The name differs from those in the streams, which shows whether a refused load has changed
    // the skin.
    TqxSkin Target{QStringLiteral("Before")};
};

TEST_F(SkinStream, WrittenSkinReadsBackWithEveryValue)
{
    const std::unique_ptr<TqxSkin> source = MakeSampleSkin();
    RecordingListener listener;
    Target.AddListener(&listener);
    ASSERT_TRUE(Load(SkinBytes(*source)));
    // What was read is what is written again, and so is a copy (before any lookup puts the
    // lists in name order).
    EXPECT_EQ(SkinBytes(Target), SkinBytes(*source));
    const std::unique_ptr<TqxSkinCustomPersistentObject> copy = Target.Clone();
    EXPECT_EQ(SkinBytes(static_cast<TqxSkin &>(*copy)), SkinBytes(*source));
    // The whole load is reported once; neither writing nor cloning the skin adds a notice.
    EXPECT_EQ(listener.Changes, 1);
    EXPECT_EQ(Target.Name(), QStringLiteral("Sample"));
    EXPECT_DOUBLE_EQ(Target.Version(), 1.02);

    ASSERT_EQ(Target.ColorCount(), 2);
    EXPECT_EQ(Target.GetColorByName(QStringLiteral("ContentColor"))->Value(), TColor(0x00FFEEDD));
    EXPECT_EQ(Target.GetColorByName(QStringLiteral("SelectionColor"))->Value(), clNone);
    ASSERT_EQ(Target.PropertyCount(), source->PropertyCount());
    for (Integer i = 0; i < source->PropertyCount(); ++i) {
        const TqxSkinProperty *expected = source->Property(i);
        // Entries are matched by name, not by index, because the lookup sorts the lists of Target
        // while source is walked in the order it was filled.
        const TqxSkinProperty *read = Target.GetPropertyByName(expected->Name());
        ASSERT_NE(read, nullptr) << i;
        EXPECT_TRUE(read->Compare(expected)) << i;
    }
    ASSERT_EQ(Target.GroupCount(), 2);
    for (Integer g = 0; g < source->GroupCount(); ++g) {
        TqxSkinControlGroup *expected = source->Group(g);
        TqxSkinControlGroup *read = Target.GetGroupByName(expected->Name());
        ASSERT_NE(read, nullptr) << g;
        ASSERT_EQ(read->Count(), expected->Count());
        EXPECT_TRUE(read->CompareProperties(expected));
        for (Integer e = 0; e < expected->Count(); ++e) {
            TqxSkinElement *element = expected->Element(e);
            EXPECT_TRUE(element->Compare(read->GetElementByName(element->Name()))) << g << "/" << e;
        }
    }
    TqxSkinElement *header = Target.GetGroupByName(QStringLiteral("NavBar"))
                                 ->GetElementByName(QStringLiteral("GroupHeader"));
    // These values are checked outright, since Compare cannot reveal a field that it leaves out
    // itself.
    EXPECT_EQ(header->Image()->Gradient(), gmBackwardDiagonal);
    EXPECT_EQ(header->Borders()->Bottom()->Thin(), 3);
    EXPECT_EQ(header->Owner(), Target.GetGroupByName(QStringLiteral("NavBar")));
}

TEST_F(SkinStream, ChangesOfAnyPartReachTheSkinsListeners)
{
    Target.Assign(MakeSampleSkin().get());
    RecordingListener listener;
    // The listener is added after Assign, so the notice for the copying is not counted.
    Target.AddListener(&listener);
    TqxSkinElement *header = Target.GetGroupByName(QStringLiteral("NavBar"))
                                 ->GetElementByName(QStringLiteral("GroupHeader"));
    header->Image()->SetStretch(smNoResize);
    header->Borders()->Top()->SetColor(clRed);
    header->SetAlpha(header->Alpha()); // the same value is no change
    EXPECT_EQ(listener.Changes, 2);
    Target.RemoveListener(&listener);
    header->SetColor(clNone);
    EXPECT_EQ(listener.Changes, 2);
}

/// A stream of the given version with one group of one element, written field by field, so
/// that the gradient fields can be left out as the older version has them.
QByteArray OneElementStream(double AVersion, bool AWithGradients)
{
    TMemoryStream stream;
    TqxSkinWriter writer(&stream);
    // The writes must keep to the order in which the reader takes the fields. The test of damaged
    // streams also counts its offsets from here: signature length at 0, signature at 4, version at
    // 10, name length at 18.
    writer.WriteInteger(6);
    stream.WriteBuffer("qxSkin", 6);
    writer.WriteDouble(AVersion);
    writer.WriteString(QStringLiteral("Old"));
    // One colour follows, written as class name, name and value. This count is at offset 25, after
    // the 4-byte length and the 3 letters of the name.
    writer.WriteInteger(1);
    writer.WriteString(QStringLiteral("TqxSkinColor"));
    writer.WriteString(QStringLiteral("Tint"));
    writer.WriteColor(0x00102030);
    writer.WriteInteger(0);
    writer.WriteInteger(1);
    writer.WriteString(QStringLiteral("NavBar"));
    writer.WriteInteger(1);
    writer.WriteString(QStringLiteral("Item"));
    writer.WriteColor(clRed);
    writer.WriteByte(255);
    writer.WriteInteger(1);
    writer.WriteRect(TRect{});
    // An element has two image records, for its picture and its glyph, and both get the same
    // values here.
    for (int image = 0; image < 2; ++image) {
        writer.WriteRect(TRect{1, 1, 1, 1});
        writer.WriteByte(ilHorizontal);
        writer.WriteWord(SkinStateBit(esNormal));
        writer.WriteByte(smStretch);
        // The three fields take 4 + 4 + 1 = 9 bytes, which a reader of the older version must not
        // expect.
        if (AWithGradients) {
            writer.WriteColor(0x00FF0000);
            writer.WriteColor(0x0000FF00);
            writer.WriteByte(gmVertical);
        }
        // A length of 0 stands for no picture; the test of damaged streams puts other bytes in
        // place of these four.
        writer.WriteInteger(0);
    }
    for (const char *side : {"Left", "Top", "Right", "Bottom"}) {
        writer.WriteString(QStringLiteral("TqxSkinBorder"));
        writer.WriteString(QString::fromLatin1(side));
        writer.WriteColor(clNone);
        writer.WriteInteger(1);
    }
    writer.WriteColor(clDefault);
    writer.WriteSize(TSize{});
    writer.WriteInteger(0);
    writer.WriteInteger(0);
    return stream.Bytes();
}

TEST_F(SkinStream, GradientFieldsExistFromVersionOnePointZeroTwo)
{
    // Load returning true shows that the reader did not look for gradient fields, as it would then
    // have run out of step with the stream.
    ASSERT_TRUE(Load(OneElementStream(1.01, false)));
    TqxSkinElement *item
        = Target.GetGroupByName(QStringLiteral("NavBar"))->GetElementByName(QStringLiteral("Item"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Image()->GradientBeginColor(), clNone);
    EXPECT_EQ(item->Image()->Margins(), (TRect{1, 1, 1, 1}));

    ASSERT_TRUE(Load(OneElementStream(1.02, true)));
    // The second load replaced the objects of the first, so the element has to be looked up again.
    item
        = Target.GetGroupByName(QStringLiteral("NavBar"))->GetElementByName(QStringLiteral("Item"));
    EXPECT_EQ(item->Image()->GradientBeginColor(), TColor(0x00FF0000));
    EXPECT_EQ(item->Image()->Gradient(), gmVertical);
}

TEST_F(SkinStream, BordersKeepTheirSideWhateverNameTheStreamGivesThem)
{
    std::unique_ptr<TqxSkin> source = MakeSampleSkin();
    TqxSkinElement *header = source->GetGroupByName(QStringLiteral("NavBar"))
                                 ->GetElementByName(QStringLiteral("GroupHeader"));
    // The left border now carries the name of another side. On reading, the place in the stream
    // decides the side: Left keeps its red and the odd name, and Bottom still has its thickness of
    // 3.
    header->Borders()->Left()->SetName(QStringLiteral("Bottom"));
    ASSERT_TRUE(Load(SkinBytes(*source)));
    TqxSkinBorders *borders = Target.GetGroupByName(QStringLiteral("NavBar"))
                                  ->GetElementByName(QStringLiteral("GroupHeader"))
                                  ->Borders();
    EXPECT_EQ(borders->Left()->Name(), QStringLiteral("Bottom"));
    EXPECT_EQ(borders->Left()->Side(), bsLeftSide);
    EXPECT_EQ(borders->Left()->Color(), clRed);
    EXPECT_EQ(borders->Bottom()->Thin(), 3);
}

TEST_F(SkinStream, EveryShortenedStreamIsRefusedAndLeavesTheSkinAsItWas)
{
    const QByteArray whole = SkinBytes(*MakeSampleSkin());
    Target.AddGroup(QStringLiteral("Kept"));
    // The loop stops one byte short of the whole stream, which would load. Since a cut may come as
    // late as the last byte, the skin may take over what was read only once reading is complete.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        EXPECT_THROW(Load(whole.left(length)), Exception) << length;
        // ASSERT ends the test at the first length that changes Target, since the lengths after it
        // would fail for the same reason.
        ASSERT_EQ(Target.Name(), QStringLiteral("Before")) << length;
        ASSERT_EQ(Target.GroupCount(), 1) << length;
    }
}

/// The sample stream with four bytes at an offset replaced by a little-endian integer.
QByteArray Patched(QByteArray ABytes, qsizetype AOffset, qint32 AValue)
{
    // The array is passed by value, so the caller's bytes stay as they are and one stream can
    // serve several cases. Four bytes must exist from the offset on.
    qToLittleEndian<qint32>(AValue, ABytes.data() + AOffset);
    return ABytes;
}

TEST_F(SkinStream, DamagedStreamsAreRefusedWithAClearError)
{
    const QByteArray sample = SkinBytes(*MakeSampleSkin());
    const QByteArray old = OneElementStream(1.02, true);
    // Offsets in the one-element stream: the colour count follows the 3-letter name.
    const qsizetype colorCount = 18 + 4 + 3;
    // The signature's length, the signature and the version come first: 4 + 6 + 8 = 18.
    const qsizetype nameLength = 18;
    QByteArray notPng = old;
    QByteArray badLayout = old;
    {
        // The first image record starts after the group and element headers.
        const qsizetype glyph = old.indexOf("Item") + 4 + 4 + 1 + 4 + 16;
        // The record begins with a margins rectangle of 16 bytes, so this is its layout byte. The
        // start was found by stepping from the element's name over its 4 letters, colour, alpha,
        // image count and content offsets.
        badLayout[glyph + 16] = 7;
        TMemoryStream stream;
        TqxSkinWriter writer(&stream);
        writer.WriteBytes(QByteArrayLiteral("GIF89a and then some bytes that are not a PNG file"));
        // Ahead of the picture's length lie margins, layout, states, stretch mode and gradient: 16
        // + 1 + 2 + 1 + 9 bytes. WriteBytes puts its own length in front of the data, so the old
        // 4-byte zero is left out of the tail.
        notPng = old.left(glyph + 16 + 1 + 2 + 1 + 9) + stream.Bytes()
                 + old.mid(glyph + 16 + 1 + 2 + 1 + 9 + 4);
    }
    QByteArray hugePicture = sample;
    {
        const qsizetype ihdr = sample.indexOf("IHDR");
        ASSERT_GT(ihdr, 0);
        // In a PNG the width follows the letters IHDR with its high byte first, hence the
        // big-endian write, while the skin's own integers are little-endian.
        qToBigEndian<quint32>(100000, hugePicture.data() + ihdr + 4);
    }
    // The old version is made of two halves: the low four bytes of the double become 0 and the
    // high four 0x3FE00000, which is 0.5.
    struct
    {
        const char *Name;
        // Replaced names keep their length, so the length fields before them stay right and the
        // reader fails at the name itself.
        QByteArray Bytes;
        const char *Message;
    } const cases[] = {
        {"signature", QByteArray(sample).replace(4, 6, "qxSkiN"), "Invalid stream format"},
        {"old version", Patched(Patched(sample, 10, 0), 14, 0x3FE00000), "version mismatch"},
        {"name length", Patched(old, nameLength, 0x7FFFFFFF), "Damaged skin data"},
        {"negative name length", Patched(old, nameLength, -1), "Damaged skin data"},
        {"colour count", Patched(old, colorCount, 0x7FFFFFFF), "Damaged skin data"},
        {"negative colour count", Patched(old, colorCount, -5), "Damaged skin data"},
        {"layout ordinal", badLayout, "layout value 7"},
        {"picture that is no PNG", notPng, "not a PNG"},
        {"picture too large", hugePicture, "pixels"},
        {"property class",
         QByteArray(sample).replace("TqxSkinSizeProperty", "TqxSkinSizeXroperty"),
         "Class TqxSkinSizeXroperty not found"},
    };
    Target.AddGroup(QStringLiteral("Kept"));
    for (const auto &c : cases) {
        // The exception is caught by hand because its message is checked too, which EXPECT_THROW
        // does not do.
        try {
            Load(c.Bytes);
            ADD_FAILURE() << c.Name << " was read";
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.Message)))
                << c.Name << ": " << e.Message().toStdString();
        }
        // One Target serves the whole table, so a case that changed it would spoil the ones after
        // it.
        EXPECT_EQ(Target.GroupCount(), 1) << c.Name;
        EXPECT_EQ(Target.Name(), QStringLiteral("Before")) << c.Name;
    }
}

TEST_F(SkinStream, PictureBytesThatDoNotDecodeAreRefused)
{
    std::unique_ptr<TqxSkin> source = MakeSampleSkin();
    QByteArray bytes = SkinBytes(*source);
    // Spoil the pixel data of the first picture but keep its PNG header.
    const qsizetype idat = bytes.indexOf("IDAT");
    ASSERT_GT(idat, 0);
    // The loop skips the 4 letters of the chunk type and overwrites the 12 bytes after them. No
    // length changes, so the stream is still well formed and the damage shows only when the
    // picture is decoded.
    for (qsizetype i = idat + 4; i < idat + 16; ++i) {
        bytes[i] = char(0xEE);
    }
    EXPECT_THROW(Load(bytes), EqxSkin);
}

TEST_F(SkinStream, FramesFollowTheStatesTheLayoutAndTheImageCount)
{
    TqxSkinElement *element = Target.AddGroup(QStringLiteral("G"))->AddElement(QStringLiteral("E"));
    element->SetImageCount(2);
    TqxSkinImage *image = element->Image();
    image->SetImageLayout(ilVertical);
    image->SetStates(SkinStateBit(esNormal) | SkinStateBit(esPressed));
    image->SetTexture(MakePicture(10, 96, clRed).get());
    EXPECT_EQ(image->FrameCount(), 2);
    EXPECT_EQ(image->FrameSize(), (TSize{10, 24}));
    // Two images in two states make four frames of 96 / 4 = 24 pixels. Image 1 in the pressed
    // state is the last of them and starts at 3 * 24 = 72.
    EXPECT_EQ(image->GetFrameRect(1, esPressed), (TRect{0, 72, 10, 96}));
    EXPECT_EQ(image->GetFrameRect(0, esNormal), (TRect{0, 0, 10, 24}));
    // The hot state has no frame of its own here, so the normal one takes its place.
    EXPECT_EQ(image->AdjustState(esHot), esNormal);
    EXPECT_EQ(image->AdjustState(esPressed), esPressed);

    element->SetImageCount(0); // stored as 1
    EXPECT_EQ(element->ImageCount(), 1);
    // With one image the two states share the height: 96 / 2 = 48. In the horizontal layout they
    // share the width instead, 10 / 2 = 5, and the height stays whole.
    EXPECT_EQ(image->FrameSize(), (TSize{10, 48}));
    image->SetImageLayout(ilHorizontal);
    EXPECT_EQ(image->FrameSize(), (TSize{5, 96}));
    EXPECT_EQ(image->GetFrameRect(0, esPressed), (TRect{5, 0, 10, 96}));
}

/// The names of a list, in its order, joined by commas.
template<class ItemAt>
std::string NamesOf(Integer ACount, ItemAt AItem)
{
    // The items are reached by index, which leaves a list in its present order; a lookup by name
    // would sort it.
    QStringList names;
    for (Integer i = 0; i < ACount; ++i) {
        names << AItem(i)->Name();
    }
    return names.join(QLatin1Char(',')).toStdString();
}

std::string GroupNames(const TqxSkin &ASkin)
{
    return NamesOf(ASkin.GroupCount(), [&](Integer i) { return ASkin.Group(i); });
}

TEST_F(SkinStream, LookupsPutTheListsInNameOrder)
{
    TqxSkinControlGroup *pane = Target.AddGroup(QStringLiteral("NavPane"));
    Target.AddGroup(QStringLiteral("Bars"));
    Target.AddGroup(QStringLiteral("NavBar"));
    Target.AddColor(QStringLiteral("Selection"), clRed);
    Target.AddColor(QStringLiteral("Content"), clBlue);
    Target.AddProperty<TqxSkinIntegerProperty>(QStringLiteral("Width"));
    Target.AddProperty<TqxSkinIntegerProperty>(QStringLiteral("Height"));
    for (const char *name : {"Splitter", "caption", "Caption", "Item"}) {
        pane->AddElement(QString::fromLatin1(name));
    }
    // Until a name is looked up the lists keep the order they were filled in.
    EXPECT_EQ(GroupNames(Target), "NavPane,Bars,NavBar");

    ASSERT_NE(Target.GetGroupByName(QStringLiteral("NavBar")), nullptr);
    EXPECT_EQ(GroupNames(Target), "Bars,NavBar,NavPane");
    // No colour or property has been looked up by name yet: the single group lookup above has
    // sorted these lists as well.
    EXPECT_EQ(NamesOf(Target.ColorCount(), [&](Integer i) { return Target.Color(i); }),
              "Content,Selection");
    EXPECT_EQ(NamesOf(Target.PropertyCount(), [&](Integer i) { return Target.Property(i); }),
              "Height,Width");
    EXPECT_EQ(Target.GetColorByName(QStringLiteral("Selection"))->Value(), clRed);
    EXPECT_EQ(Target.GetColorByName(QStringLiteral("selection")), nullptr);

    // Names compare with their case; a renamed element is found under its new name only.
    TqxSkinElement *caption = pane->GetElementByName(QStringLiteral("Caption"));
    EXPECT_EQ(caption, pane->Element(1));
    // Letters are ordered without regard to case first, or Caption, Item and Splitter would all
    // come before caption. The lookup itself still tells the two captions apart.
    EXPECT_EQ(NamesOf(pane->Count(), [&](Integer i) { return pane->Element(i); }),
              "caption,Caption,Item,Splitter");
    pane->GetElementByName(QStringLiteral("caption"))->SetName(QStringLiteral("Tail"));
    // The rename breaks the sorted order, so the list has to be sorted again before the next
    // search; Tail then moves to the end.
    EXPECT_EQ(pane->GetElementByName(QStringLiteral("caption")), nullptr);
    ASSERT_NE(pane->GetElementByName(QStringLiteral("Tail")), nullptr);
    EXPECT_EQ(NamesOf(pane->Count(), [&](Integer i) { return pane->Element(i); }),
              "Caption,Item,Splitter,Tail");

    // The stream is written in the order the lists now have.
    TqxSkin copy;
    TMemoryStream stream;
    copy.LoadFromStream(StreamOf(stream, SkinBytes(Target)));
    // No name has been looked up in the copy, so this order can come only from the stream.
    EXPECT_EQ(GroupNames(copy), "Bars,NavBar,NavPane");

    // Properties compare by name, whichever order a lookup left them in.
    TqxSkinElement *item = pane->GetElementByName(QStringLiteral("Item"));
    // The second element gets the same name, so that just the properties added below can make the
    // two differ.
    TqxSkinElement *other = Target.AddGroup(QStringLiteral("Copy"))->AddElement(item->Name());
    for (TqxSkinElement *element : {item, other}) {
        for (const char *name : {"Width", "Height"}) {
            element->AddProperty<TqxSkinIntegerProperty>(QString::fromLatin1(name))->SetValue(3);
        }
    }
    // This lookup sorts the properties of item to Height, Width, while those of other still stand
    // as Width, Height. The comparison is then made in both directions.
    ASSERT_NE(item->GetPropertyByName(QStringLiteral("Width")), nullptr);
    EXPECT_TRUE(item->Compare(other));
    EXPECT_TRUE(other->Compare(item));
    static_cast<TqxSkinIntegerProperty *>(other->GetPropertyByName(QStringLiteral("Height")))
        ->SetValue(4);
    EXPECT_FALSE(item->Compare(other));
}

TEST_F(SkinStream, PartStreamIsAWindowOntoItsSource)
{
    TMemoryStream source;
    source.WriteBuffer("0123456789", 10);
    source.SetPosition(3);
    TqxSkinPartStream window;
    // The window starts at the source's present position, 3, and is 4 bytes long, so it covers the
    // digits 3 to 6.
    window.Initialize(&source, 4);
    EXPECT_EQ(window.Size(), 4);
    char bytes[8] = {};
    // Eight bytes are asked for, but reading stops at the end of the window although the source
    // has three more.
    EXPECT_EQ(window.Read(bytes, 8), 4);
    EXPECT_EQ(QByteArray(bytes, 4), QByteArrayLiteral("3456"));
    EXPECT_EQ(window.Seek(-1, soEnd), 3);
    // Targets outside the window are moved to its nearest end: 100 becomes 4, and 4 - 100 becomes
    // 0.
    EXPECT_EQ(window.Seek(100, soBeginning), 4);
    EXPECT_EQ(window.Seek(-100, soCurrent), 0);
    // Position 0 of the window is byte 3 of the source, where the source is expected to be after
    // the last seek.
    EXPECT_EQ(source.Position(), 3);
}

} // namespace
