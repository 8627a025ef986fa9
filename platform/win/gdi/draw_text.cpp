// Formatted text in a rectangle: prefix underlines, line breaks, word wrapping, tabs, ellipses,
// alignment and measuring.

#include "platform/win/gdi/internal/text_output.h"
#include "platform/win/gdi/text.h"

#include <algorithm>

using namespace gdi_internal;

namespace {

const QString Ellipsis = QStringLiteral("...");

// One line of text with a mark on each character that is underlined as an accelerator.
struct TLine
{
    QString Text;
    QList<bool> Marks;

    void Append(QChar c, bool mark)
    {
        Text.append(c);
        Marks.append(mark);
    }
    TLine Mid(qsizetype from, qsizetype n = -1) const
    {
        return TLine{Text.mid(from, n), Marks.mid(from, n)};
    }
};

class TLayout
{
public:
    TLayout(const TFontEngine &engine, UINT format, Integer tabWidth)
        : FEngine(engine)
        , FFormat(format)
        , FTabWidth(std::max(1, tabWidth))
    {}

    // Width of a line, with tabs expanded to the next stop when asked.
    Integer Width(const QString &text) const
    {
        if ((FFormat & DT_EXPANDTABS) == 0 || !text.contains(QLatin1Char('\t'))) {
            return FEngine.TextWidth(text);
        }
        Integer x = 0;
        const QStringList parts = text.split(QLatin1Char('\t'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            x += FEngine.TextWidth(parts[i]);
            if (i + 1 < parts.size()) {
                x = (x / FTabWidth + 1) * FTabWidth;
            }
        }
        return x;
    }

    /// Splits a line into lines no wider than width, breaking after spaces; a word wider than
    /// the line is broken between characters only for edit-control layout.
    QList<TLine> Wrap(const TLine &line, Integer width) const
    {
        QList<TLine> out;
        TLine rest = line;
        while (!rest.Text.isEmpty()) {
            if (Width(rest.Text) <= width) {
                out.append(rest);
                break;
            }
            // Longest prefix ending at a word boundary that fits.
            qsizetype breakAt = -1;
            for (qsizetype i = 1; i <= rest.Text.size(); ++i) {
                const bool boundary = i == rest.Text.size() || rest.Text[i] == QLatin1Char(' ')
                                      || rest.Text[i] == QLatin1Char('\t');
                if (!boundary) {
                    continue;
                }
                if (Width(rest.Text.left(i)) > width) {
                    break;
                }
                breakAt = i;
            }
            if (breakAt <= 0) {
                // The first word does not fit.
                qsizetype wordEnd = 0;
                while (wordEnd < rest.Text.size() && rest.Text[wordEnd] != QLatin1Char(' ')) {
                    ++wordEnd;
                }
                breakAt = wordEnd;
                if ((FFormat & DT_EDITCONTROL) != 0) {
                    qsizetype fits = 1;
                    while (fits < wordEnd && Width(rest.Text.left(fits + 1)) <= width) {
                        ++fits;
                    }
                    breakAt = fits;
                }
            }
            out.append(rest.Mid(0, breakAt));
            qsizetype next = breakAt;
            while (next < rest.Text.size() && rest.Text[next] == QLatin1Char(' ')) {
                ++next;
            }
            rest = rest.Mid(next);
        }
        if (out.isEmpty()) {
            out.append(TLine{});
        }
        return out;
    }

    /// Shortens a line that is wider than width with the format's ellipsis; true when changed.
    bool Ellipsize(TLine &line, Integer width) const
    {
        if (Width(line.Text) <= width) {
            return false;
        }
        if ((FFormat & DT_PATH_ELLIPSIS) != 0) {
            EllipsizePath(line, width);
            return true;
        }
        if ((FFormat & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) == 0) {
            return false;
        }
        qsizetype keep = line.Text.size();
        while (keep > 0 && Width(line.Text.left(keep) + Ellipsis) > width) {
            --keep;
        }
        if ((FFormat & DT_WORD_ELLIPSIS) != 0) {
            const qsizetype space = line.Text.left(keep + 1).lastIndexOf(QLatin1Char(' '));
            if (space > 0 && space < keep) {
                keep = space;
            }
        }
        line = Joined(line.Mid(0, keep), TLine{});
        return true;
    }

private:
    static TLine Joined(const TLine &head, const TLine &tail)
    {
        TLine out = head;
        for (QChar c : Ellipsis) {
            out.Append(c, false);
        }
        out.Text += tail.Text;
        out.Marks += tail.Marks;
        return out;
    }

    // Keeps as much as possible of the part after the last path separator: the head is cut
    // first, then the tail loses characters from its start.
    void EllipsizePath(TLine &line, Integer width) const
    {
        const qsizetype separator = std::max(line.Text.lastIndexOf(QLatin1Char('\\')),
                                             line.Text.lastIndexOf(QLatin1Char('/')));
        const qsizetype split = std::max<qsizetype>(separator, 0);
        TLine head = line.Mid(0, split);
        TLine tail = line.Mid(split);
        while (!head.Text.isEmpty() && Width(Joined(head, tail).Text) > width) {
            head = head.Mid(0, head.Text.size() - 1);
        }
        while (tail.Text.size() > 1 && Width(Joined(head, tail).Text) > width) {
            tail = tail.Mid(1);
        }
        line = Joined(head, tail);
    }

    const TFontEngine &FEngine;
    UINT FFormat;
    Integer FTabWidth;
};

// Removes accelerator marks: "&x" underlines x, "&&" is a literal ampersand.
TLine ParsePrefixes(const QString &text, UINT format)
{
    TLine line;
    const bool process = (format & DT_NOPREFIX) == 0;
    const bool show = (format & DT_HIDEPREFIX) == 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (process && text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size()) {
                ++i;
                line.Append(text[i], show && text[i] != QLatin1Char('&'));
            }
            continue;
        }
        line.Append(text[i], false);
    }
    return line;
}

// The shown text written back with its accelerator marks (for DT_MODIFYSTRING).
QString WithPrefixes(const TLine &line, UINT format)
{
    if ((format & DT_NOPREFIX) != 0) {
        return line.Text;
    }
    QString out;
    for (qsizetype i = 0; i < line.Text.size(); ++i) {
        if (line.Text[i] == QLatin1Char('&')) {
            out += QLatin1Char('&');
        } else if (line.Marks.value(i)) {
            out += QLatin1Char('&');
        }
        out += line.Text[i];
    }
    return out;
}

QList<TLine> SplitLines(const TLine &all, UINT format)
{
    QList<TLine> lines;
    if ((format & DT_SINGLELINE) != 0) {
        TLine one;
        for (qsizetype i = 0; i < all.Text.size(); ++i) {
            if (all.Text[i] != QLatin1Char('\r') && all.Text[i] != QLatin1Char('\n')) {
                one.Append(all.Text[i], all.Marks[i]);
            }
        }
        lines.append(one);
        return lines;
    }
    TLine current;
    for (qsizetype i = 0; i < all.Text.size(); ++i) {
        const QChar c = all.Text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(current);
            current = TLine{};
            if (c == QLatin1Char('\r') && i + 1 < all.Text.size()
                && all.Text[i + 1] == QLatin1Char('\n')) {
                ++i;
            }
            continue;
        }
        current.Append(c, all.Marks[i]);
    }
    lines.append(current);
    return lines;
}

Integer DrawTextImpl(HDC dc,
                     QString *modify,
                     const QString &source,
                     Integer count,
                     TRect *rect,
                     UINT format,
                     DRAWTEXTPARAMS *params)
{
    TDeviceContext *context = AsDc(dc);
    TFontEngine *engine = context == nullptr ? nullptr : EngineOf(*context);
    if (engine == nullptr || rect == nullptr) {
        return 0;
    }
    const QString text = count < 0 || count >= source.size() ? source : source.left(count);
    Integer tabChars = 8;
    if ((format & DT_TABSTOP) != 0) {
        tabChars = Integer((format >> 8) & 0xFF);
        format &= ~UINT(0xFF00);
    }
    if (params != nullptr && params->iTabLength > 0) {
        tabChars = params->iTabLength;
    }
    const Integer leftMargin = params != nullptr ? params->iLeftMargin : 0;
    const Integer rightMargin = params != nullptr ? params->iRightMargin : 0;
    const TEXTMETRIC &tm = engine->Metrics();
    const Integer lineHeight
        = tm.tmHeight + ((format & DT_EXTERNALLEADING) != 0 ? tm.tmExternalLeading : 0);
    const TLayout layout(*engine, format, tabChars * tm.tmAveCharWidth);
    const Integer available = rect->Width() - leftMargin - rightMargin;

    if (text.isEmpty()) {
        if ((format & DT_CALCRECT) != 0) {
            rect->Right = rect->Left;
            rect->Bottom = rect->Top;
        }
        return 0;
    }

    QList<TLine> lines;
    for (const TLine &line : SplitLines(ParsePrefixes(text, format), format)) {
        if ((format & DT_WORDBREAK) != 0 && (format & DT_SINGLELINE) == 0) {
            lines += layout.Wrap(line, available);
        } else {
            lines.append(line);
        }
    }
    bool changed = false;
    for (TLine &line : lines) {
        changed = layout.Ellipsize(line, available) || changed;
    }
    if (modify != nullptr && (format & DT_MODIFYSTRING) != 0 && changed && lines.size() == 1) {
        *modify = WithPrefixes(lines.first(), format);
    }
    if (params != nullptr) {
        params->uiLengthDrawn = UINT(text.size());
    }

    Integer widest = 0;
    for (const TLine &line : lines) {
        widest = std::max(widest, layout.Width(line.Text));
    }
    const Integer textHeight = Integer(lines.size()) * lineHeight;
    if ((format & DT_CALCRECT) != 0) {
        rect->Right = rect->Left + widest + leftMargin + rightMargin;
        rect->Bottom = rect->Top + textHeight;
        return textHeight;
    }

    Integer top = rect->Top;
    const bool single = (format & DT_SINGLELINE) != 0;
    if (single && (format & DT_VCENTER) != 0) {
        top = rect->Top + (rect->Height() - lineHeight) / 2;
    } else if (single && (format & DT_BOTTOM) != 0) {
        top = rect->Bottom - lineHeight;
    }
    std::optional<TRect> clip;
    if ((format & DT_NOCLIP) == 0) {
        clip = context->ToDevice(*rect);
    }
    const Integer tabWidth = std::max(1, tabChars * tm.tmAveCharWidth);
    const bool opaque = context->State().BkMode == OPAQUE;
    const bool drawText = (format & DT_PREFIXONLY) == 0;
    Integer y = top;
    for (const TLine &line : lines) {
        const Integer width = layout.Width(line.Text);
        Integer x = rect->Left + leftMargin;
        if ((format & DT_CENTER) != 0) {
            x += (available - width) / 2;
        } else if ((format & DT_RIGHT) != 0) {
            x = rect->Right - rightMargin - width;
        }
        // Draw the line piece by piece between tab stops, underlining marked characters.
        Integer pen = 0;
        qsizetype start = 0;
        const bool tabs = (format & DT_EXPANDTABS) != 0;
        while (start <= line.Text.size()) {
            qsizetype end = tabs ? line.Text.indexOf(QLatin1Char('\t'), start) : -1;
            if (end < 0) {
                end = line.Text.size();
            }
            const QString piece = line.Text.mid(start, end - start);
            const TPoint cell = context->ToDevice(TPoint{x + pen, y});
            if (drawText) {
                PaintTextCell(*context, *engine, cell, piece, nullptr, clip, opaque);
            }
            for (qsizetype i = start; i < end; ++i) {
                if (line.Marks.value(i)) {
                    const Integer before = engine->TextWidth(piece.left(i - start));
                    const Integer charWidth = engine->TextWidth(QString(line.Text[i]));
                    const Integer under = cell.Y + engine->Ascent() + engine->UnderlineOffset();
                    FillDeviceRect(*context,
                                   TRect{cell.X + before,
                                         under,
                                         cell.X + before + charWidth,
                                         under + engine->LineThickness()},
                                   context->State().TextColor,
                                   clip);
                }
            }
            pen += engine->TextWidth(piece);
            if (end >= line.Text.size()) {
                break;
            }
            pen = (pen / tabWidth + 1) * tabWidth;
            start = end + 1;
        }
        y += lineHeight;
    }
    if (single && (format & (DT_VCENTER | DT_BOTTOM)) != 0) {
        return top - rect->Top + textHeight;
    }
    return textHeight;
}

} // namespace

Integer DrawText(HDC dc, const QString &text, Integer count, TRect *rect, UINT format)
{
    return DrawTextImpl(dc, nullptr, text, count, rect, format, nullptr);
}

Integer DrawText(HDC dc, QString *text, Integer count, TRect *rect, UINT format)
{
    if (text == nullptr) {
        return 0;
    }
    const QString source = *text;
    return DrawTextImpl(dc, text, source, count, rect, format, nullptr);
}

Integer
DrawTextEx(HDC dc, QString *text, Integer count, TRect *rect, UINT format, DRAWTEXTPARAMS *params)
{
    if (text == nullptr || (params != nullptr && params->cbSize != sizeof(DRAWTEXTPARAMS))) {
        return 0;
    }
    const QString source = *text;
    return DrawTextImpl(dc, text, source, count, rect, format, params);
}
