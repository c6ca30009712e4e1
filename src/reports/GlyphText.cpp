/*
 * Measures, elides and draws text from glyph indexes and advances cached per character of one raw
 * font. It falls back to QFontMetricsF and QPainter::drawText when the raw font is invalid or a
 * character lies outside the cached range. covers() chooses the path, and glyph() fills the cache
 * on first use.
 */
#include "reports/GlyphText.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>

// The cache holds one slot per character below Covered, so glyph() may only be called after
// covers() has passed.
GlyphText::GlyphText(const QFont &font) : font_(font), raw_(QRawFont::fromFont(font)), glyphs_(Covered) {}

bool GlyphText::covers(const QString &text) const
{
    if (!raw_.isValid())
        return false;
    for (QChar c : text)
        if (c.unicode() >= Covered)
            return false;
    return true;
}

const GlyphText::Glyph &GlyphText::glyph(char16_t c)
{
    Glyph &g = glyphs_[c];
    // A negative advance marks an unfilled slot. An empty lookup gives glyph index 0 and advance
    // 0, and that result is cached like any other.
    if (g.advance < 0) {
        const QVector<quint32> index = raw_.glyphIndexesForString(QString(QChar(c)));
        g.index = index.isEmpty() ? 0 : index.first();
        const QVector<QPointF> advance = raw_.advancesForGlyphIndexes(QVector<quint32>{g.index});
        g.advance = advance.isEmpty() ? 0 : advance.first().x();
    }
    return g;
}

double GlyphText::width(const QString &text)
{
    if (!covers(text))
        return QFontMetricsF(font_).horizontalAdvance(text);
    double w = 0;
    for (QChar c : text)
        w += glyph(c.unicode()).advance;
    return w;
}

QString GlyphText::elided(const QString &text, double width)
{
    if (!covers(text))
        return QFontMetricsF(font_).elidedText(text, Qt::ElideRight, width);
    const QString dots = QStringLiteral("...");
    // Room is what is left after the dots. Characters are kept while their summed advance fits in
    // it, so a width narrower than the dots keeps none.
    const double room = width - this->width(dots);
    double w = 0;
    qsizetype keep = 0;
    while (keep < text.size() && w + glyph(text[keep].unicode()).advance <= room)
        w += glyph(text[keep++].unicode()).advance;
    return text.left(keep) + dots;
}

void GlyphText::draw(QPainter &painter, const QPointF &origin, const QString &text)
{
    if (!covers(text)) {
        painter.drawText(origin, text);
        return;
    }
    // The index and position buffers are kept between calls and only resized. Positions run along
    // the baseline, relative to origin.
    indexes_.resize(text.size());
    positions_.resize(text.size());
    double x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph &g = glyph(text[i].unicode());
        indexes_[i] = g.index;
        positions_[i] = QPointF(x, 0);
        x += g.advance;
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(indexes_);
    run.setPositions(positions_);
    painter.drawGlyphRun(origin, run);
}
