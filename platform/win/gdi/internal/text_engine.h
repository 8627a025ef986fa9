#pragma once

// Fonts through Qt's font engine, without antialiasing and without kerning, so that a text's
// width is the sum of its glyph advances (as the platform measures it) and glyph pixels are
// either ink or not. Face names the program uses map to installed fonts through one table.

#include "platform/win/gdi/gdi_types.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>

#include <memory>

namespace gdi_internal {

/// The installed family used for a face name (Tahoma, MS Sans Serif, Arial, Segoe UI, Courier
/// New, ...). Unknown names keep their own name (Qt falls back from there).
QString SubstituteFontFace(const QString &face);

/// Whether fonts can be used: Qt's font engine needs a GUI application.
bool FontEngineAvailable();

class TFontEngine
{
public:
    explicit TFontEngine(const LOGFONT &log);

    const QFont &Font() const { return FFont; }
    const TEXTMETRIC &Metrics() const { return FMetrics; }
    Integer Ascent() const { return FMetrics.tmAscent; }
    Integer Height() const { return FMetrics.tmHeight; }
    /// Escapement in degrees, counter-clockwise.
    double Angle() const { return FAngle; }

    Integer TextWidth(const QString &text) const;
    /// Position and thickness of the underline below the baseline (for prefix underlines).
    Integer UnderlineOffset() const;
    Integer LineThickness() const;

    /// Ink of text written with its cell's top-left corner at the origin, turned by the
    /// escapement around that corner. mask pixels with alpha >= 128 are ink; origin is where
    /// the cell's top-left corner lies in the mask.
    void RenderInk(const QString &text,
                   const std::vector<Integer> *advances,
                   QImage &mask,
                   QPoint &origin) const;

private:
    QFont FFont;
    std::unique_ptr<QFontMetrics> FMetricsQt;
    TEXTMETRIC FMetrics;
    double FAngle = 0;
};

} // namespace gdi_internal
