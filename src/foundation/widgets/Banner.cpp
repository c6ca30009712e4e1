/*
 * Paints the whole banner from scratch on each paint: a diagonal navy gradient, five faint road
 * strokes at the right, the two fixed titles, then each line that addLine received, in order and
 * in its own colour.
 */
#include "foundation/widgets/Banner.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
const QColor Subtitle(210, 220, 255);
} // namespace

// AlignVCenter is always added, so each text sits in the middle of its fixed-height rectangle
// whatever horizontal alignment is given.
Banner::Banner(Qt::Alignment alignment, QWidget *parent) : QWidget(parent), alignment_(alignment | Qt::AlignVCenter) {}

void Banner::addLine(const QString &text, const QColor &colour)
{
    lines_.append({text, colour});
    update();
}

void Banner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, width(), height());
    band.setColorAt(0, QColor(0, 0, 128));
    band.setColorAt(1, QColor(24, 58, 140));
    p.fillRect(rect(), band);
    // A road running into the distance at the right.
    p.setPen(QPen(QColor(255, 255, 255, 60), 2));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(width() - 150 + i * 26, height()), QPointF(width() - 70 + i * 6, 18));

    const int left = 24;
    const int textWidth = width() - 2 * left;
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 2.1);
    big.setBold(true);
    big.setLetterSpacing(QFont::PercentageSpacing, 112);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRect(left, 18, textWidth, 44), int(alignment_), QStringLiteral("VELMORA"));
    p.setFont(font());
    p.setPen(Subtitle);
    p.drawText(QRect(left, 62, textWidth, 24), int(alignment_), QStringLiteral("Transport Management Software"));
    // Added lines start under the subtitle's box and step down 22 pixels each: the first at 94,
    // the second at 116, the third at 138.
    int top = 94;
    for (const Line &line : lines_) {
        p.setPen(line.colour);
        p.drawText(QRect(left, top, textWidth, 22), int(alignment_), line.text);
        top += 22;
    }
}
