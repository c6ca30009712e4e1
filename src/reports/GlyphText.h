#pragma once

#include <QFont>
#include <QRawFont>
#include <QVector>

class QPainter;

// Draws the short Latin texts of report cells as glyph runs measured once per character. A report of a
// hundred thousand lines draws some seven hundred thousand cells; shaping each one anew (what drawText
// does) takes most of the time of a PDF. Text with characters beyond Latin goes the ordinary way, shaped.
class GlyphText
{
public:
    explicit GlyphText(const QFont &font);

    const QFont &font() const { return font_; }
    // The advance of the text in the painter's units.
    double width(const QString &text);
    // The text cut to fit `width`, ending in "..." when it had to be cut.
    QString elided(const QString &text, double width);
    // Draws the text with its baseline starting at `origin`. The painter's font must be font().
    void draw(QPainter &painter, const QPointF &origin, const QString &text);

private:
    static constexpr char16_t Covered = 0x250; // Basic Latin up to Latin Extended-B
    struct Glyph
    {
        quint32 index = 0;
        double advance = -1; // not looked up yet
    };
    bool covers(const QString &text) const;
    const Glyph &glyph(char16_t c);

    QFont font_;
    QRawFont raw_;
    QVector<Glyph> glyphs_;
    QVector<quint32> indexes_;
    QVector<QPointF> positions_;
};
