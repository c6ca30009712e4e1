/*
 * Draws the main window's left panel as a gradient column of headed groups of click labels, and
 * turns a left click on an enabled label into areaClicked with that label's object name. groups()
 * gives the layout and captions. areas() separately pairs each label name with a menu item name
 * for whoever handles the signal. areas_ lets callers look up a label by name to enable or disable
 * it. The two tables are matched only by label name, so a label added to groups() is only reached
 * by code that walks areas() if it has an entry there too.
 */
#include "shell/SidePanel.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A heading and its click areas in display order; each pair is the label's object name, then its
// caption.
struct Group
{
    QString heading;
    QList<std::pair<QString, QString>> areas; // name, caption
};

// The list is built on first use, and its order is the order on screen, top to bottom.
const QList<Group> &groups()
{
    static const QList<Group> list{
        {QStringLiteral("SPECIAL TRANSPORT"),
         {{QStringLiteral("lblSpecialTariff"), QStringLiteral("Tariff")},
          {QStringLiteral("lblSpecialTransport"), QStringLiteral("New Booking")},
          {QStringLiteral("lblModifySpecialTransport"), QStringLiteral("Modify Booking")},
          {QStringLiteral("lblDeleteSpecialTransport"), QStringLiteral("Delete Booking")},
          {QStringLiteral("lblSpecialReports"), QStringLiteral("Reports")},
          {QStringLiteral("lblSpecialSummary"), QStringLiteral("Summary")}}},
        {QStringLiteral("SHARING TRANSPORT"),
         {{QStringLiteral("lblSharingTransport"), QStringLiteral("New Trip")},
          {QStringLiteral("lblModifySharingTransport"), QStringLiteral("Modify Trip")},
          {QStringLiteral("lblDeleteSharingTransport"), QStringLiteral("Delete Trip")},
          {QStringLiteral("lblSharingReports"), QStringLiteral("Reports")},
          {QStringLiteral("lblSharingSummary"), QStringLiteral("Summary")}}},
        {QStringLiteral("ACCOUNTS"),
         {{QStringLiteral("lblCreateAccount"), QStringLiteral("Create Account")},
          {QStringLiteral("lblModifyAccount"), QStringLiteral("Modify Account")}}},
        {QStringLiteral("UTILITIES"),
         {{QStringLiteral("lblChangePassword"), QStringLiteral("Change Password")},
          {QStringLiteral("lblHelp"), QStringLiteral("Help / About")}}},
    };
    return list;
}

// The style for every click area: hover brightens the background, and the disabled style dims the
// text and drops the background and border, so a denied area looks inactive.
const QString AreaStyle = QStringLiteral(
    "QLabel { color: white; background: rgba(255,255,255,22); border: 1px solid rgba(255,255,255,40);"
    " border-radius: 4px; padding: 3px 10px; }"
    "QLabel:hover { background: rgba(255,255,255,60); }"
    "QLabel:disabled { color: rgba(255,255,255,90); background: transparent; border-color: rgba(255,255,255,20); }");

} // namespace

const QList<std::pair<QString, QString>> &SidePanel::areas()
{
    // The summary and sharing areas did nothing in the office program; here each opens the menu item it
    // shows, so every area that looks like a button is one. The sharing summary has no menu item of its
    // own and stays without an action.
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("lblSpecialTariff"), QStringLiteral("mnuTransportTariff")},
        {QStringLiteral("lblSpecialTransport"), QStringLiteral("mnuEnterSpecialTransport")},
        {QStringLiteral("lblModifySpecialTransport"), QStringLiteral("mnuModifySpecialTransport")},
        {QStringLiteral("lblDeleteSpecialTransport"), QStringLiteral("mnuDeleteSpecialTransport")},
        {QStringLiteral("lblSpecialReports"), QStringLiteral("mnuViewTransportReport")},
        {QStringLiteral("lblSpecialSummary"), QStringLiteral("mnuViewSpecialTransportSummary")},
        {QStringLiteral("lblSharingTransport"), QStringLiteral("mnuEnterSharingTransport")},
        {QStringLiteral("lblModifySharingTransport"), QStringLiteral("mnuModifySharingTransport")},
        {QStringLiteral("lblDeleteSharingTransport"), QStringLiteral("mnuDeleteSharingTransport")},
        {QStringLiteral("lblSharingReports"), QStringLiteral("mnuViewSharingTransport")},
        {QStringLiteral("lblSharingSummary"), QString()},
        {QStringLiteral("lblCreateAccount"), QStringLiteral("mnuPPartyInfo")},
        {QStringLiteral("lblModifyAccount"), QStringLiteral("mnuPModifyPartyInfo")},
        {QStringLiteral("lblChangePassword"), QStringLiteral("mnuUChangePassword")},
        {QStringLiteral("lblHelp"), QStringLiteral("mnuAVelmoraSoft")},
    };
    return list;
}

SidePanel::SidePanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picLeft"));
    setFixedWidth(WidthPx);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 14, 12, 12);
    column->setSpacing(4);
    // Each group adds a bold gold heading, its labels, then 10 pixels of space. The stretch at the
    // end pushes everything to the top.
    for (const Group &group : groups()) {
        auto *heading = new QLabel(group.heading, this);
        QFont f = heading->font();
        f.setBold(true);
        heading->setFont(f);
        // Headings are not click areas: they get no event filter and no entry in areas_.
        heading->setStyleSheet(QStringLiteral("color: #ffd870; padding: 2px 2px;"));
        column->addWidget(heading);
        for (const auto &[name, caption] : group.areas) {
            auto *label = new QLabel(caption, this);
            label->setObjectName(name);
            label->setStyleSheet(AreaStyle);
            label->setCursor(Qt::PointingHandCursor);
            // QLabel has no clicked signal, so the panel filters each label's events itself.
            label->installEventFilter(this);
            // Labels are found by object name; a repeated name would replace the earlier label in
            // the hash.
            areas_.insert(name, label);
            column->addWidget(label);
        }
        column->addSpacing(10);
    }
    column->addStretch(1);
}

bool SidePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *label = qobject_cast<QLabel *>(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A click counts only when the left button is released inside the label on an enabled
        // label. Releasing after dragging out of the label does nothing.
        if (label && label->isEnabled() && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            emit areaClicked(label->objectName());
            // A click that is handled is consumed here; every other event goes on to
            // QWidget::eventFilter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SidePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A vertical gradient from dark blue at the top to a slightly lighter blue at the bottom, with
    // a faint line on the right edge against the MDI area.
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(0, 0, 128));
    fill.setColorAt(1, QColor(10, 40, 96));
    p.fillRect(rect(), fill);
    p.setPen(QColor(255, 255, 255, 30));
    p.drawLine(width() - 1, 0, width() - 1, height());
}
