#include "platform/win/shell/clipboard.h"

#include "platform/win/gdi/internal/qt_bridge.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMutex>

#include <optional>

namespace {

QMutex g_lock;
// The clipboard of a process without a desktop: a text or a picture.
std::optional<QString> g_localText;
std::optional<QImage> g_localImage;

QClipboard *DesktopClipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::clipboard()
               : nullptr;
}

} // namespace

QString TClipboard::AsText() const
{
    if (QClipboard *clipboard = DesktopClipboard()) {
        return clipboard->text();
    }
    QMutexLocker locker(&g_lock);
    return g_localText.value_or(QString());
}

void TClipboard::SetAsText(const QString &Value)
{
    if (QClipboard *clipboard = DesktopClipboard()) {
        clipboard->setText(Value);
        return;
    }
    QMutexLocker locker(&g_lock);
    g_localImage.reset();
    g_localText = Value;
}

HBITMAP TClipboard::GetAsBitmap(bool *AWithAlpha) const
{
    QImage image;
    if (QClipboard *clipboard = DesktopClipboard()) {
        image = clipboard->image();
    } else {
        QMutexLocker locker(&g_lock);
        image = g_localImage.value_or(QImage());
    }
    const bool alpha = AWithAlpha != nullptr && image.hasAlphaChannel();
    if (AWithAlpha != nullptr) {
        *AWithAlpha = alpha;
    }
    return alpha ? gdi_internal::ImageToAlphaBitmap(image) : gdi_internal::ImageToBitmap(image);
}

void TClipboard::SetAsBitmap(HBITMAP Value, bool AWithAlpha)
{
    QImage image = AWithAlpha ? gdi_internal::AlphaBitmapToImage(Value) : QImage();
    if (image.isNull()) {
        image = gdi_internal::BitmapToImage(Value);
    }
    if (QClipboard *clipboard = DesktopClipboard()) {
        clipboard->setImage(image);
        return;
    }
    QMutexLocker locker(&g_lock);
    g_localText.reset();
    g_localImage = image;
}

bool TClipboard::HasFormat(Word Format) const
{
    const bool text = Format == CF_TEXT || Format == CF_UNICODETEXT;
    const bool picture = Format == CF_BITMAP || Format == CF_DIB;
    if (!text && !picture) {
        return false;
    }
    if (QClipboard *clipboard = DesktopClipboard()) {
        const QMimeData *data = clipboard->mimeData();
        return data != nullptr && (text ? data->hasText() : data->hasImage());
    }
    QMutexLocker locker(&g_lock);
    return text ? g_localText.has_value() : g_localImage.has_value();
}

void TClipboard::Clear()
{
    if (QClipboard *clipboard = DesktopClipboard()) {
        clipboard->clear();
        return;
    }
    QMutexLocker locker(&g_lock);
    g_localText.reset();
    g_localImage.reset();
}

TClipboard *Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}
