/*
 * Draws every icon at run time with QPainter on a transparent pixmap: the action pictures as navy
 * strokes on a 28-pixel square, the close and minimise images as white strokes on a 22-pixel navy
 * tile.
 */
#include "foundation/widgets/PictureButton.h"

#include <QPainter>

namespace {

const QColor Navy(0, 0, 128);

// The close and minimise images: white strokes on a small navy tile.
QIcon imageIcon(bool cross)
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Navy);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 20, 20), 4, 4);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    if (cross) {
        p.drawLine(QPointF(7, 7), QPointF(15, 15));
        p.drawLine(QPointF(15, 7), QPointF(7, 15));
    } else {
        p.drawLine(QPointF(6, 15), QPointF(16, 15));
    }
    return QIcon(pixmap);
}

} // namespace

PictureButton::PictureButton(QAnyStringView objectName, Glyph glyph, const QString &tip, QWidget *parent) : QPushButton(parent)
{
    setObjectName(objectName);
    setIcon(icon(glyph));
    setIconSize(QSize(28, 28));
    // The 28-pixel icon sits inside a fixed 44 by 38 button, so every picture button has the same
    // size whatever its glyph.
    setFixedSize(44, 38);
    setToolTip(tip);
}

QIcon PictureButton::icon(Glyph glyph)
{
    // These two glyphs return early with their tile images, which is why their switch cases below
    // draw nothing.
    if (glyph == Glyph::CloseImage || glyph == Glyph::MinimiseImage)
        return imageIcon(glyph == Glyph::CloseImage);
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Navy, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (glyph) {
    case Glyph::Add:
        p.drawLine(14, 5, 14, 23);
        p.drawLine(5, 14, 23, 14);
        break;
    case Glyph::Change:
        p.drawLine(6, 22, 21, 7);
        p.drawLine(5, 23, 9, 23);
        break;
    case Glyph::Remove:
        p.drawLine(5, 14, 23, 14);
        break;
    case Glyph::Save:
        p.drawRect(5, 5, 18, 18);
        p.fillRect(9, 6, 10, 6, Navy);
        break;
    case Glyph::Discard:
    // Discard and Cancel share one dark red cross, the only action picture not drawn in navy.
    case Glyph::Cancel:
        p.setPen(QPen(QColor(160, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(7, 7, 21, 21);
        p.drawLine(21, 7, 7, 21);
        break;
    case Glyph::Print:
        p.drawRect(5, 11, 18, 9);
        p.drawRect(9, 5, 10, 6);
        p.drawRect(9, 18, 10, 6);
        break;
    case Glyph::AddParty:
        p.drawEllipse(QPoint(11, 9), 4, 4);
        // drawArc takes angles in sixteenths of a degree, so 0 to 180*16 draws the upper half of
        // the ellipse: shoulders under the head, with a plus at the right.
        p.drawArc(3, 15, 16, 14, 0, 180 * 16);
        p.drawLine(22, 8, 22, 18);
        p.drawLine(17, 13, 27, 13);
        break;
    case Glyph::Search:
        p.drawEllipse(QPoint(12, 12), 7, 7);
        p.drawLine(17, 17, 24, 24);
        break;
    case Glyph::CloseImage:
    case Glyph::MinimiseImage:
        break;
    }
    return QIcon(pixmap);
}
