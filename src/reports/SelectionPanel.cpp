/*
 * Builds a framed panel that is centred in the window body. It holds a form of labelled rows, with
 * a button frame always kept as the last row. Buttons go between two stretches, so they are
 * centred side by side.
 */
#include "reports/SelectionPanel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SelectionPanel::SelectionPanel(QWidget *body, const QString &name, const QString &buttonFrameName) : QFrame(body)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setMaximumWidth(560);
    form_ = new QFormLayout(this);
    form_->setLabelAlignment(Qt::AlignRight);
    auto *buttonFrame = new QFrame(this);
    buttonFrame->setObjectName(buttonFrameName);
    buttons_ = new QHBoxLayout(buttonFrame);
    buttons_->addStretch();
    // After these two stretches, count() - 1 points just before the second one. Each new button
    // therefore lands after the previous buttons and before the trailing stretch.
    buttons_->addStretch();
    form_->addRow(buttonFrame);

    // The stretches above and below centre the panel vertically, and AlignHCenter centres it
    // horizontally.
    auto *outer = new QVBoxLayout(body);
    outer->addStretch();
    outer->addWidget(this, 0, Qt::AlignHCenter);
    outer->addStretch();
}

void SelectionPanel::addField(const QString &label, QWidget *field)
{
    if (qobject_cast<QLineEdit *>(field))
        field->setMaximumWidth(120); // a date or code box
    // Inserting before the last row keeps the button frame below every field.
    form_->insertRow(form_->rowCount() - 1, label, field);
}

QPushButton *SelectionPanel::addButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, buttons_->parentWidget());
    button->setObjectName(name);
    buttons_->insertWidget(buttons_->count() - 1, button);
    return button;
}
