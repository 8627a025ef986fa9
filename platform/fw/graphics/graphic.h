#pragma once

// Pictures: TGraphic is the base of every picture class (bitmaps, PNG images, ...); TPicture
// holds one graphic of any class and loads files through the picture-format registry, which maps
// file extensions to graphic classes.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/fw/exceptions.h"

#include <vector>

class TCanvas;
class TStream;
class TBitmap;

FW_DECLARE_EXCEPTION(EInvalidGraphic, Exception)
FW_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception)

inline constexpr char16_t SUnknownExtension[] = u"Unknown picture file extension (.%s)";
inline constexpr char16_t SInvalidBitmap[] = u"Bitmap image is not valid";
inline constexpr char16_t SScanLine[] = u"Scan line index out of range";
inline constexpr char16_t SInvalidPixelFormat[] = u"Invalid pixel format";
inline constexpr char16_t SInvalidImageSize[] = u"Invalid image size";

class TGraphic : public TPersistent
{
    FW_CLASS(TGraphic, TPersistent)

public:
    TGraphic() = default;

    /// Draws the picture into the rectangle (stretched when sizes differ).
    virtual void Draw(TCanvas *ACanvas, const TRect &Rect) = 0;
    virtual bool Empty() const = 0;
    virtual Integer Width() const = 0;
    virtual void SetWidth(Integer Value) = 0;
    virtual Integer Height() const = 0;
    virtual void SetHeight(Integer Value) = 0;
    virtual bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);

    virtual void LoadFromStream(TStream *Stream) = 0;
    virtual void SaveToStream(TStream *Stream) = 0;
    /// Reads the whole file; errors of the file raise as stream errors.
    virtual void LoadFromFile(const QString &FileName);
    /// Writes through a temporary file beside the target, replacing the old file only once the
    /// new one is complete.
    virtual void SaveToFile(const QString &FileName);

    /// Puts the picture on the clipboard in place of what it held (an empty one clears it). By
    /// default it goes drawn on a bitmap of its size, keeping what a see-through picture lets
    /// through as alpha (picture_clipboard.h); a class that flattens its picture otherwise
    /// overrides it.
    virtual void SaveToClipboardFormat();
    /// Takes the clipboard's picture, read into ABitmap, as this picture: by default through the
    /// picture's own assignment from a bitmap.
    virtual void LoadFromClipboardFormat(TBitmap *ABitmap);

    bool Modified() const { return FModified; }
    void SetModified(bool Value);

    TNotifyEvent OnChange;

protected:
    /// Marks the picture modified and tells the listeners.
    virtual void Changed(TObject *Sender);

private:
    bool FTransparent = false;
    bool FModified = false;
};

using TGraphicClass = TClassOf<TGraphic>;

class TPicture : public TPersistent
{
    FW_CLASS(TPicture, TPersistent)

public:
    TPicture();
    ~TPicture() override;

    /// The held graphic (null when empty); the picture owns it.
    TGraphic *Graphic() const { return FGraphic.get(); }
    /// Holds a copy of Value (an object of Value's class), or nothing for null.
    void SetGraphic(TGraphic *Value);
    /// The held bitmap; a picture holding something else is emptied and given a new bitmap.
    TBitmap *Bitmap();
    Integer Width() const;
    Integer Height() const;

    /// Chooses the graphic class by the file's extension (case-insensitive). An extension no
    /// class is registered for raises EInvalidGraphic ("Unknown picture file extension (.%s)").
    void LoadFromFile(const QString &FileName);
    void SaveToFile(const QString &FileName);
    void Assign(TPersistent *Source) override;

    TNotifyEvent OnChange;

    struct TFileFormat
    {
        QString Extension; // without the dot, lower case
        QString Description;
        TGraphicClass GraphicClass;
    };
    /// Registers a class for an extension; a later registration of the same extension wins.
    static void RegisterFileFormat(const QString &Extension,
                                   const QString &Description,
                                   TGraphicClass AGraphicClass);
    static void UnregisterGraphicClass(TGraphicClass AClass);
    /// The registered formats, latest first (the bitmap format is always there).
    static std::vector<TFileFormat> FileFormats();
    /// The class registered for an extension (with or without the dot), or null.
    static TGraphicClass GraphicClassFor(const QString &Extension);

protected:
    void AssignTo(TPersistent *Dest) override;
    virtual void Changed(TObject *Sender);

private:
    void Adopt(TGraphic *Graphic);

    TOwnedPtr<TGraphic> FGraphic;
};
