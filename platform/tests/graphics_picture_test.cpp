#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/streams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A picture class of the test's own, registered under an extension of its own.
class TTestGraphic : public TGraphic
{
    FW_CLASS(TTestGraphic, TGraphic)

public:
    TTestGraphic() = default;
    void Draw(TCanvas *, const TRect &) override {}
    bool Empty() const override { return FData.isEmpty(); }
    Integer Width() const override { return Integer(FData.size()); }
    void SetWidth(Integer) override {}
    Integer Height() const override { return 1; }
    void SetHeight(Integer) override {}
    void LoadFromStream(TStream *Stream) override
    {
        FData = QByteArray(qsizetype(Stream->Size() - Stream->Position()), '\0');
        Stream->ReadBuffer(FData.data(), Integer(FData.size()));
        Changed(this);
    }
    void SaveToStream(TStream *Stream) override
    {
        Stream->WriteBuffer(FData.constData(), Integer(FData.size()));
    }
    void Assign(TPersistent *Source) override
    {
        if (auto *other = dynamic_cast<TTestGraphic *>(Source)) {
            FData = other->FData;
            Changed(this);
            return;
        }
        inherited::Assign(Source);
    }
    QByteArray FData;
};

struct TCounter
{
    Integer Calls = 0;
    void Changed(TObject *) { ++Calls; }
};

TEST(GraphicsPicture, LoadsByExtensionThroughTheRegistry)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.TST"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();

    TPicture picture;
    EXPECT_THROW(picture.LoadFromFile(path), EInvalidGraphic);
    try {
        picture.LoadFromFile(path);
    } catch (const EInvalidGraphic &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown picture file extension (.TST)"));
    }
    TPicture::RegisterFileFormat(
        QStringLiteral("tst"), QStringLiteral("Test pictures"), TGraphicClass::Of<TTestGraphic>());
    EXPECT_EQ(TPicture::GraphicClassFor(QStringLiteral(".TsT")).Class(),
              TTestGraphic::StaticClass());
    TCounter counter;
    picture.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    picture.LoadFromFile(path);
    ASSERT_NE(dynamic_cast<TTestGraphic *>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_GE(counter.Calls, 1);

    TPicture::UnregisterGraphicClass(TGraphicClass::Of<TTestGraphic>());
    EXPECT_FALSE(TPicture::GraphicClassFor(QStringLiteral("tst")));
    EXPECT_EQ(TPicture::GraphicClassFor(QStringLiteral("BMP")).Class(), TBitmap::StaticClass());
}

TEST(GraphicsPicture, BitmapFilesRoundTripAndFileErrorsAreStreamErrors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pic.bmp"));
    TPicture picture;
    TBitmap *bitmap = picture.Bitmap();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(4, 3);
    bitmap->Canvas()->SetPixels(1, 1, clRed);
    picture.SaveToFile(path);

    TPicture loaded;
    loaded.LoadFromFile(path);
    auto *again = dynamic_cast<TBitmap *>(loaded.Graphic());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Canvas()->Pixels(1, 1), TColor(0x0000FF));
    EXPECT_EQ(loaded.Width(), 4);

    // Saving into a folder that does not exist fails; a missing file cannot be loaded.
    EXPECT_THROW(picture.SaveToFile(dir.filePath(QStringLiteral("missing/pic.bmp"))), EStreamError);
    EXPECT_THROW(loaded.LoadFromFile(dir.filePath(QStringLiteral("absent.bmp"))), EStreamError);
    EXPECT_NE(loaded.Graphic(), nullptr);
}

TEST(GraphicsPicture, AssignCopiesTheGraphicAndBitmapReplacesOthers)
{
    TTestGraphic graphic;
    graphic.FData = "xyz";
    TPicture picture;
    picture.Assign(&graphic);
    auto *copy = dynamic_cast<TTestGraphic *>(picture.Graphic());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &graphic);
    EXPECT_EQ(copy->FData, QByteArray("xyz"));

    TPicture other;
    other.Assign(&picture);
    EXPECT_EQ(other.Width(), 3);
    TBitmap *bitmap = other.Bitmap(); // the picture now holds an empty bitmap
    EXPECT_TRUE(bitmap->Empty());
    EXPECT_EQ(other.Graphic(), bitmap);
    other.Assign(nullptr);
    EXPECT_EQ(other.Graphic(), nullptr);
}

} // namespace
