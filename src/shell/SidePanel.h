#pragma once

#include <QHash>
#include <QWidget>

class QLabel;

// The main window's left panel `picLeft`: a picture of grouped buttons, each a click area (lblSpecialTariff,
// lblCreateAccount...) that runs the action of a menu item.
class SidePanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int WidthPx = 200;

    explicit SidePanel(QWidget *parent = nullptr);

    // Every click area, by name, and the menu item whose action it runs (empty: none).
    static const QList<std::pair<QString, QString>> &areas();
    QLabel *area(const QString &name) const { return areas_.value(name); }

signals:
    void areaClicked(const QString &areaName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QHash<QString, QLabel *> areas_;
};
