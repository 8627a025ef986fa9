#include "platform/win/shell/shell_style.h"

#include "platform/win/gdi/internal/qt_bridge.h"
#include "platform/win/gdi/theme_parts.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

class TResourceModule
{};

namespace {

const TResourceModule &Module()
{
    static const TResourceModule module;
    return module;
}

// Resource numbers of the module's pictures. The eight signs run from 100 to 107: plus 1 for the
// hot one, 2 for collapsed, 4 for the special group's.
constexpr Integer SignExpanded = 100;
constexpr Integer SpecialSignCollapsedHot = 107;
constexpr Integer SpecialCaption = 110;
constexpr Integer Caption = 112;
constexpr Integer Background = 114;

const QRgb Key = qRgb(255, 0, 255);

// One rule a line; the explorer pane's fonts and the border of its boxes.
const char StyleSheet[] = "BODY {font-family: Tahoma; font-size: 8pt; color: #215DC6; "
                          "text-decoration: none}\n"
                          "A {color: #215DC6; font-weight: normal; text-decoration: none}\n"
                          ".LEARNABOUTCAPTION {font-size: 8pt; font-weight: bold; color: #215DC6}\n"
                          "A:HOVER {color: #428EFF; text-decoration: underline}\n"
                          ".LEARNABOUTBOX {border: 1px solid #FFFFFF; padding: 4px}\n";

/// A caption strip: a horizontal gradient with its two upper corners keyed out.
QImage CaptionPicture(QColor left, QColor right)
{
    QImage image(16, 25, QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x) {
        const int n = image.width() - 1;
        const QColor c = QColor::fromRgb(left.red() + (right.red() - left.red()) * x / n,
                                         left.green() + (right.green() - left.green()) * x / n,
                                         left.blue() + (right.blue() - left.blue()) * x / n);
        for (int y = 0; y < image.height(); ++y) {
            image.setPixel(x, y, c.rgb());
        }
    }
    for (const QPoint p :
         {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(15, 0), QPoint(14, 0), QPoint(15, 1)}) {
        image.setPixel(p, Key);
    }
    return image;
}

QImage BackgroundPicture()
{
    QImage image(8, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const int n = image.height() - 1;
        const QRgb c = qRgb(123 - 24 * y / n, 162 - 45 * y / n, 231 - 17 * y / n);
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, c);
        }
    }
    return image;
}

/// A round button with a double chevron (up: the group is expanded and collapses on a click),
/// soft-edged through its alpha.
QImage SignPicture(bool special, bool expanded, bool hot)
{
    QImage image(22, 22, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = special ? QColor(255, 255, 255, 60) : QColor(255, 255, 255);
    QColor rim = special ? QColor(255, 255, 255, 200) : QColor(188, 200, 230);
    QColor glyph = special ? QColor(255, 255, 255) : QColor(33, 93, 198);
    if (hot) {
        fill = special ? QColor(255, 255, 255, 110) : QColor(255, 255, 255);
        rim = special ? QColor(255, 255, 255) : QColor(140, 165, 225);
        glyph = special ? QColor(255, 255, 255) : QColor(66, 142, 255);
    }
    p.setPen(QPen(rim, 1.0));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2.5, 2.5, 17, 17));
    QPen pen(glyph, 1.6);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    for (const qreal y : {8.0, 12.0}) {
        QPainterPath chevron;
        const qreal tip = expanded ? y - 2 : y + 2;
        const qreal ends = expanded ? y + 1 : y - 1;
        chevron.moveTo(7.5, ends);
        chevron.lineTo(11, tip);
        chevron.lineTo(14.5, ends);
        p.drawPath(chevron);
    }
    p.end();
    return image;
}

} // namespace

HMODULE SHGetShellStyleHInstance()
{
    return ThemePartsAvailable() ? &Module() : nullptr;
}

bool FindModuleResource(HMODULE module, Integer type, Integer id, const QString &name)
{
    if (module != &Module()) {
        return false;
    }
    if (type == RT_BITMAP) {
        return (id >= SignExpanded && id <= SpecialSignCollapsedHot) || id == SpecialCaption
               || id == Caption || id == Background;
    }
    return type == RT_HTML && name.compare(QStringLiteral("CPWEBVW.CSS"), Qt::CaseInsensitive) == 0;
}

HBITMAP LoadModuleBitmap(HMODULE module, Integer id)
{
    if (!FindModuleResource(module, RT_BITMAP, id)) {
        return nullptr;
    }
    switch (id) {
    case SpecialCaption:
        return gdi_internal::ImageToBitmap(CaptionPicture(QColor(0, 73, 181), QColor(41, 93, 206)));
    case Caption:
        return gdi_internal::ImageToBitmap(
            CaptionPicture(QColor(255, 255, 255), QColor(198, 211, 247)));
    case Background:
        return gdi_internal::ImageToBitmap(BackgroundPicture());
    default:
        break;
    }
    const Integer sign = id - SignExpanded; // 0..7: bit 2 special, bit 1 collapsed, bit 0 hot
    const bool special = (sign & 4) != 0;
    const bool collapsed = (sign & 2) != 0;
    const bool hot = (sign & 1) != 0;
    return gdi_internal::ImageToAlphaBitmap(SignPicture(special, !collapsed, hot));
}

QByteArray LoadModuleHtml(HMODULE module, const QString &name)
{
    if (!FindModuleResource(module, RT_HTML, 0, name)) {
        return {};
    }
    return QByteArray(StyleSheet, sizeof(StyleSheet)); // with its closing zero byte
}
