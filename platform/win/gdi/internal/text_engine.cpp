#include "platform/win/gdi/internal/text_engine.h"

#include "platform/win/gdi/internal/object_store.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace gdi_internal {

namespace {

const QString SansFamily = QStringLiteral("Liberation Sans");
const QString WideSansFamily = QStringLiteral("DejaVu Sans");
const QString SerifFamily = QStringLiteral("Liberation Serif");
const QString MonoFamily = QStringLiteral("Liberation Mono");

const QHash<QString, QString> &SubstitutionTable()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("TAHOMA"), SansFamily},
        {QStringLiteral("MS SANS SERIF"), SansFamily},
        {QStringLiteral("MICROSOFT SANS SERIF"), SansFamily},
        {QStringLiteral("MS SHELL DLG"), SansFamily},
        {QStringLiteral("MS SHELL DLG 2"), SansFamily},
        {QStringLiteral("SEGOE UI"), SansFamily},
        {QStringLiteral("ARIAL"), SansFamily},
        {QStringLiteral("ARIAL NARROW"), SansFamily},
        {QStringLiteral("HELVETICA"), SansFamily},
        {QStringLiteral("SYSTEM"), SansFamily},
        {QStringLiteral("SMALL FONTS"), SansFamily},
        {QStringLiteral("VERDANA"), WideSansFamily},
        {QStringLiteral("MARLETT"), WideSansFamily},
        {QStringLiteral("WINGDINGS"), WideSansFamily},
        {QStringLiteral("SYMBOL"), WideSansFamily},
        {QStringLiteral("TIMES NEW ROMAN"), SerifFamily},
        {QStringLiteral("TIMES"), SerifFamily},
        {QStringLiteral("MS SERIF"), SerifFamily},
        {QStringLiteral("GEORGIA"), SerifFamily},
        {QStringLiteral("COURIER NEW"), MonoFamily},
        {QStringLiteral("COURIER"), MonoFamily},
        {QStringLiteral("LUCIDA CONSOLE"), MonoFamily},
        {QStringLiteral("CONSOLAS"), MonoFamily},
        {QStringLiteral("FIXEDSYS"), MonoFamily},
        {QStringLiteral("TERMINAL"), MonoFamily},
    };
    return table;
}

QFont BaseFont(const LOGFONT &log, Integer pixelSize)
{
    QString face = GetLogFontFaceName(log);
    if (face.isEmpty()) {
        face = (log.lfPitchAndFamily & 0x03) == FIXED_PITCH
                       || (log.lfPitchAndFamily & 0xF0) == FF_MODERN
                   ? MonoFamily
                   : SansFamily;
    }
    QFont font(SubstituteFontFace(face));
    font.setPixelSize(std::max(1, pixelSize));
    const Integer weight
        = log.lfWeight <= 0 ? FW_NORMAL : std::clamp<Integer>(log.lfWeight, 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(log.lfItalic != 0);
    font.setUnderline(log.lfUnderline != 0);
    font.setStrikeOut(log.lfStrikeOut != 0);
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Pixel size whose cell (ascent + descent) is as high as possible without exceeding height.
Integer PixelSizeForCell(const LOGFONT &log, Integer cellHeight)
{
    const QFontMetrics reference(BaseFont(log, 100));
    const Integer refCell = std::max(1, reference.ascent() + reference.descent());
    Integer size = std::max(1, Integer(std::lround(cellHeight * 100.0 / refCell)));
    for (Integer step = 0; step < 4; ++step) {
        const QFontMetrics fm(BaseFont(log, size));
        if (fm.ascent() + fm.descent() > cellHeight && size > 1) {
            --size;
        } else {
            break;
        }
    }
    return size;
}

} // namespace

QString SubstituteFontFace(const QString &face)
{
    const auto it = SubstitutionTable().constFind(face.trimmed().toUpper());
    if (it != SubstitutionTable().constEnd()) {
        return it.value();
    }
    if (FontEngineAvailable() && QFontDatabase::hasFamily(face)) {
        return face;
    }
    return SansFamily;
}

bool FontEngineAvailable()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

TFontEngine::TFontEngine(const LOGFONT &log)
{
    Integer pixelSize = 0;
    if (log.lfHeight < 0) {
        pixelSize = log.lfHeight == std::numeric_limits<LONG>::min() ? 1 : -log.lfHeight;
    } else {
        pixelSize = PixelSizeForCell(log, log.lfHeight == 0 ? 16 : log.lfHeight);
    }
    pixelSize = std::clamp(pixelSize, 1, 2048);
    FFont = BaseFont(log, pixelSize);
    FMetricsQt = std::make_unique<QFontMetrics>(FFont);
    const QFontMetrics &fm = *FMetricsQt;
    FMetrics.tmAscent = fm.ascent();
    FMetrics.tmDescent = fm.descent();
    FMetrics.tmHeight = fm.ascent() + fm.descent();
    FMetrics.tmInternalLeading = std::max(0, FMetrics.tmHeight - pixelSize);
    FMetrics.tmExternalLeading = std::max(0, fm.leading());
    FMetrics.tmAveCharWidth = std::max(1, fm.averageCharWidth());
    FMetrics.tmMaxCharWidth = std::max(1, fm.maxWidth());
    FMetrics.tmWeight = log.lfWeight <= 0 ? FW_NORMAL : log.lfWeight;
    FMetrics.tmItalic = log.lfItalic;
    FMetrics.tmUnderlined = log.lfUnderline;
    FMetrics.tmStruckOut = log.lfStrikeOut;
    const bool fixed = QFontInfo(FFont).fixedPitch();
    FMetrics.tmPitchAndFamily = Byte((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE
                                     | (log.lfPitchAndFamily & 0xF0));
    FMetrics.tmCharSet = log.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : log.lfCharSet;
    FAngle = log.lfEscapement / 10.0;
}

Integer TFontEngine::TextWidth(const QString &text) const
{
    return FMetricsQt->horizontalAdvance(text);
}

Integer TFontEngine::UnderlineOffset() const
{
    return std::max(1, FMetricsQt->underlinePos());
}

Integer TFontEngine::LineThickness() const
{
    return std::max(1, FMetricsQt->lineWidth());
}

void TFontEngine::RenderInk(const QString &text,
                            const std::vector<Integer> *advances,
                            QImage &mask,
                            QPoint &origin) const
{
    Integer width = 0;
    if (advances != nullptr) {
        for (Integer a : *advances) {
            width += a;
        }
        width = std::max(width, TextWidth(text));
    } else {
        width = TextWidth(text);
    }
    // Room for overhangs of italic and bold glyphs on both sides.
    const Integer margin = std::max(2, Height() / 2);
    const QRectF cell(-margin, -margin, width + 2.0 * margin, Height() + 2.0 * margin);
    QTransform turn;
    turn.rotate(-FAngle);
    const QRect bounds = turn.mapRect(cell).toAlignedRect();
    mask = QImage(std::max(1, bounds.width()),
                  std::max(1, bounds.height()),
                  QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    origin = QPoint(-bounds.left(), -bounds.top());
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(FFont);
    painter.setPen(Qt::black);
    QTransform place;
    place.translate(origin.x(), origin.y());
    place.rotate(-FAngle);
    painter.setTransform(place);
    if (advances == nullptr) {
        painter.drawText(QPointF(0, Ascent()), text);
        return;
    }
    Integer x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        painter.drawText(QPointF(x, Ascent()), QString(text[i]));
        x += i < qsizetype(advances->size()) ? (*advances)[std::size_t(i)]
                                             : TextWidth(QString(text[i]));
    }
}

TFontObject::TFontObject(const LOGFONT &log)
    : Log(log)
{}

TFontObject::~TFontObject() = default;

TFontEngine *TFontObject::Engine() const
{
    if (!FEngine && FontEngineAvailable()) {
        FEngine = std::make_unique<TFontEngine>(Log);
    }
    return FEngine.get();
}

} // namespace gdi_internal
