/*
 * Builds nested layouts: a column that will hold the optional title on top and a row under it, and
 * the row holds the form and any widget set beside it. The button frame is the form's last row,
 * and field rows are inserted just before it, so the buttons stay under the fields.
 */
#include "foundation/widgets/FormPanel.h"

#include "foundation/widgets/Controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FormPanel::FormPanel(QAnyStringView objectName, QAnyStringView buttonFrameName, QWidget *parent) : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 12);
    column_->setSpacing(14);
    row_ = new QHBoxLayout;
    row_->setContentsMargins(24, 0, 24, 0);
    row_->setSpacing(24);
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form_->setHorizontalSpacing(14);
    form_->setVerticalSpacing(8);
    row_->addLayout(form_, 1);
    column_->addLayout(row_, 1);

    buttonFrame_ = Controls::frame(this, buttonFrameName);
    buttons_ = new QHBoxLayout(buttonFrame_);
    buttons_->setContentsMargins(0, 6, 0, 0);
    buttons_->addStretch(1);
    // Two stretches with nothing between them yet; once three buttons are added the layout reads
    // stretch, A, B, C, stretch.
    buttons_->addStretch(1);
    form_->addRow(buttonFrame_);
}

QLabel *FormPanel::setTitle(QAnyStringView labelName, const QString &text, QAnyStringView frameName)
{
    // Only the first call builds the banner and puts it at index 0 of the column, above the
    // fields; later calls only rename and retitle the label, and frameName is not used again.
    if (!title_) {
        title_ = Controls::titleLabel(this, labelName, text);
        QWidget *banner = title_;
        if (!frameName.isEmpty()) {
            banner = Controls::frame(this, frameName);
            auto *row = new QHBoxLayout(banner);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(title_);
        }
        column_->insertWidget(0, banner);
    }
    title_->setObjectName(labelName);
    title_->setText(text);
    return title_;
}

QLabel *FormPanel::addRow(const QString &caption, QWidget *field, QAnyStringView labelName)
{
    auto *label = new QLabel(caption, this);
    if (!labelName.isEmpty())
        label->setObjectName(labelName);
    // With fields at rows 0 and 1 and the buttons at row 2, the next field goes to row 2 and the
    // buttons move to row 3.
    form_->insertRow(form_->rowCount() - 1, label, field);
    return label;
}

void FormPanel::addRow(QWidget *wholeRow)
{
    form_->insertRow(form_->rowCount() - 1, wholeRow);
}

QPushButton *FormPanel::addButton(QAnyStringView objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, buttonFrame_);
    button->setObjectName(objectName);
    button->setMinimumWidth(100);
    addButton(button);
    return button;
}

void FormPanel::addButton(QAbstractButton *button)
{
    button->setParent(buttonFrame_);
    // Before the closing stretch, so the visible buttons stay centred side by side.
    buttons_->insertWidget(buttons_->count() - 1, button);
}

void FormPanel::setBeside(QWidget *widget)
{
    widget->setParent(this);
    row_->addWidget(widget);
}

void FormPanel::centreIn(QWidget *body, int maximumWidth)
{
    setMaximumWidth(maximumWidth);
    // The new layout becomes body's own, so body must not have a layout already; the equal
    // stretches above and below centre the panel vertically.
    auto *outer = new QVBoxLayout(body);
    outer->addStretch(1);
    outer->addWidget(this, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}
