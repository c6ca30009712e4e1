#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// The program's banner: "VELMORA" and "Transport Management Software" on a navy band, with any further
// lines under them. The start-up window shows it across its top, the About box as its picture.
class Banner : public QWidget
{
    Q_OBJECT
public:
    // `alignment` places the texts: left in the start-up window, centred in the About box.
    Banner(Qt::Alignment alignment, QWidget *parent);
    void addLine(const QString &text, const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line
    {
        QString text;
        QColor colour;
    };
    Qt::Alignment alignment_;
    QList<Line> lines_;
};
