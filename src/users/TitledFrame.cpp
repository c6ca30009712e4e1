/*
 * Builds the framed panel used by the user windows. A vertical column holds the title label, a
 * form of captioned rows and, at the bottom, a button row. addRow and addButton fill that skeleton
 * after construction, and the layouts they use are kept as members for that purpose.
 */
#include "users/TitledFrame.h"

#include "foundation/ChildWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TitledFrame::TitledFrame(const QString &objectName, const QString &titleName, const QString &title, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 14);
    column->setSpacing(16);
    title_ = new QLabel(title, this);
    title_->setObjectName(titleName);
    ChildWindow::styleTitleLabel(title_);
    column->addWidget(title_);
    form_ = new QFormLayout;
    form_->setContentsMargins(36, 0, 36, 0);
    form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form_->setHorizontalSpacing(14);
    form_->setVerticalSpacing(10);
    column->addLayout(form_);
    // Pushes the button row to the bottom of the frame when the panel is taller than its rows.
    column->addStretch(1);
    buttons_ = new QWidget(this);
    buttonRow_ = new QHBoxLayout(buttons_);
    buttonRow_->setContentsMargins(0, 0, 0, 0);
    buttonRow_->addStretch(1);
    // Two stretches with nothing between them yet: addButton inserts each button before the second
    // one, so the buttons gather in the middle.
    buttonRow_->addStretch(1);
    column->addWidget(buttons_);
}

QLabel *TitledFrame::addRow(const QString &caption, QWidget *box, const QString &labelName)
{
    auto *label = new QLabel(caption, this);
    // An empty labelName leaves the label unnamed.
    if (!labelName.isEmpty())
        label->setObjectName(labelName);
    form_->addRow(label, box);
    return label;
}

QPushButton *TitledFrame::addButton(const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, buttons_);
    button->setObjectName(objectName);
    button->setMinimumWidth(110);
    // Before the closing stretch, so the visible buttons stay centred side by side.
    buttonRow_->insertWidget(buttonRow_->count() - 1, button);
    return button;
}
