#include "ui/graphics/imagelib/file_format_list.h"

#include "platform/fw/graphics/graphic.h"
#include "ui/graphics/imagelib/png_graphic.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Stand-ins for the framework's picture classes; only their class references matter here.
class TFakeBitmap : public TObject
{
    FW_CLASS(TFakeBitmap, TObject)
};
class TFakeIcon : public TObject
{
    FW_CLASS(TFakeIcon, TObject)
};
class TFakeMetafile : public TObject
{
    FW_CLASS(TFakeMetafile, TObject)
};
class TFakeJPEGImage : public TObject
{
    FW_CLASS(TFakeJPEGImage, TObject)
};

/// Records what reaches the picture class.
class TRecordingPictures : public TPictureFormatRegistry
{
public:
    void RegisterFileFormat(const QString &Extension,
                            const QString &Description,
                            TClass GraphicClass) override
    {
        Calls
            << QStringLiteral("+%1 %2 (%3)").arg(Extension, Description, GraphicClass->ClassName());
    }
    void UnregisterGraphicClass(TClass GraphicClass) override
    {
        Calls << QStringLiteral("-%1").arg(GraphicClass->ClassName());
    }
    QStringList Calls;
};

TImageLibClasses Classes()
{
    TImageLibClasses classes;
    classes.Bitmap = TFakeBitmap::StaticClass();
    classes.Icon = TFakeIcon::StaticClass();
    classes.Metafile = TFakeMetafile::StaticClass();
    classes.JPEGImage = TFakeJPEGImage::StaticClass();
    classes.PNGGraphic = TPNGGraphic::StaticClass();
    return classes;
}

struct Started
{
    TRecordingPictures pictures;
    TFileFormatList list{&pictures};
    Started() { RegisterImageLibFormats(list, Classes()); }
};

} // namespace

TEST(FileFormatList, StartUpRegistersElevenExtensionsInOrderWithTheirDescriptions)
{
    Started s;
    EXPECT_EQ(s.pictures.Calls,
              (QStringList{
                  u"+bmp Windows bitmaps (TFakeBitmap)"_qs,
                  u"+ico Windows icons (TFakeIcon)"_qs,
                  u"+wmf Windows metafiles (TFakeMetafile)"_qs,
                  u"+emf Windows enhanced meta files (TFakeMetafile)"_qs,
                  u"+jfif JFIF images (TFakeJPEGImage)"_qs,
                  u"+jpg JPG images (TFakeJPEGImage)"_qs,
                  u"+jpe JPE images (TFakeJPEGImage)"_qs,
                  u"+jpeg JPEG images (TFakeJPEGImage)"_qs,
                  u"+rle Run length encoded Windows bitmaps (TFakeBitmap)"_qs,
                  u"+dib Device independant Windows bitmaps (TFakeBitmap)"_qs,
                  u"+png Portable network graphic images (TPNGGraphic)"_qs,
              }));
    EXPECT_EQ(s.list.ExtensionCount(), 11);
    EXPECT_EQ(s.list.ClassCount(), 5);
    EXPECT_EQ(s.list.ExtensionEntry(2).FormatKinds, fkMetafile);
    EXPECT_EQ(s.list.ExtensionEntry(0).FormatKinds, fkRaster);
    EXPECT_EQ(s.list.ClassEntry(s.list.FindClassEntry(TFakeBitmap::StaticClass())).UseCount, 3);
}

TEST(FileFormatList, ExtensionsAreFoundWithoutRegardToCase)
{
    Started s;
    EXPECT_EQ(s.list.FindExtension(u"PNG"_qs), 10);
    EXPECT_EQ(s.list.FindExtension(u"Jpeg"_qs), 7);
    EXPECT_EQ(s.list.FindExtension(QString()), -1);
    EXPECT_EQ(s.list.FindExtension(u"gif"_qs), -1);
    EXPECT_EQ(s.list.FindClassEntry(TImageLibGraphic::StaticClass()), -1);
}

TEST(FileFormatList, RemovingOneExtensionKeepsItsClassWhileOthersUseIt)
{
    Started s;
    s.pictures.Calls.clear();
    s.list.RemoveFormat(u"rle"_qs, TFakeBitmap::StaticClass());
    EXPECT_EQ(s.list.ClassEntry(s.list.FindClassEntry(TFakeBitmap::StaticClass())).UseCount, 2);
    EXPECT_TRUE(s.pictures.Calls.isEmpty());

    s.list.RemoveFormat(u"ico"_qs, TFakeIcon::StaticClass());
    EXPECT_EQ(s.pictures.Calls, QStringList{u"-TFakeIcon"_qs});
    EXPECT_EQ(s.list.FindClassEntry(TFakeIcon::StaticClass()), -1);

    s.list.RemoveFormat(u"gif"_qs, TFakeBitmap::StaticClass()); // not registered: nothing
    EXPECT_EQ(s.list.ExtensionCount(), 9);
}

TEST(FileFormatList, RemovingEveryFormatOfAClassUnregistersIt)
{
    Started s;
    s.pictures.Calls.clear();
    s.list.RemoveFormat(QString(), TFakeJPEGImage::StaticClass());
    EXPECT_EQ(s.pictures.Calls, QStringList{u"-TFakeJPEGImage"_qs});
    EXPECT_EQ(s.list.ExtensionCount(), 7);
    for (const char16_t *gone : {u"jfif", u"jpg", u"jpe", u"jpeg"}) {
        EXPECT_EQ(s.list.FindExtension(QString::fromUtf16(gone)), -1);
    }
    // A class that was never added is nothing to remove.
    s.pictures.Calls.clear();
    s.list.RemoveFormat(QString(), TImageLibGraphic::StaticClass());
    EXPECT_TRUE(s.pictures.Calls.isEmpty());
}

TEST(FileFormatList, ASecondRegistrationNeedsTheReplaceFlag)
{
    Started s;
    try {
        s.list.AddFormat(
            u"png"_qs, QString(), QString(), fkRaster, false, TFakeBitmap::StaticClass());
        FAIL() << "expected EInvalidGraphic";
    } catch (const EInvalidGraphic &e) {
        EXPECT_EQ(e.Message(), u"Attempt to register png twice."_qs);
    }

    // Replacing moves the extension to the new class; the old class entry goes with its last use.
    s.pictures.Calls.clear();
    s.list.AddFormat(
        u"png"_qs, u"Bitmaps after all"_qs, QString(), fkRaster, true, TFakeBitmap::StaticClass());
    EXPECT_EQ(s.pictures.Calls, QStringList{u"+png Bitmaps after all (TFakeBitmap)"_qs});
    EXPECT_EQ(s.list.FindClassEntry(TPNGGraphic::StaticClass()), -1);
    EXPECT_EQ(s.list.ClassEntry(s.list.FindClassEntry(TFakeBitmap::StaticClass())).UseCount, 4);

    // A replacing registration hands on its own description, or without one its class's.
    s.pictures.Calls.clear();
    s.list.AddFormat(
        u"png"_qs, QString(), u"Pictures in PNG"_qs, fkRaster, true, TFakeBitmap::StaticClass());
    s.list.AddFormat(
        u"jpeg"_qs, QString(), QString(), fkRaster, true, TFakeJPEGImage::StaticClass());
    EXPECT_EQ(s.pictures.Calls,
              (QStringList{u"+png Pictures in PNG (TFakeBitmap)"_qs,
                           u"+jpeg JPG images (TFakeJPEGImage)"_qs}));
}

TEST(FileFormatList, ShutdownUnregistersEveryClassOnce)
{
    Started s;
    s.pictures.Calls.clear();
    UnregisterImageLibFormats(s.list, Classes());
    EXPECT_EQ(s.pictures.Calls,
              (QStringList{u"-TPNGGraphic"_qs,
                           u"-TFakeBitmap"_qs,
                           u"-TFakeIcon"_qs,
                           u"-TFakeMetafile"_qs,
                           u"-TFakeJPEGImage"_qs}));
    EXPECT_EQ(s.list.ExtensionCount(), 0);
    EXPECT_EQ(s.list.ClassCount(), 0);
}
