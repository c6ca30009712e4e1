/*
 * Each maker creates its control as a child of the given parent, so the parent's object tree owns
 * and deletes it, and sets the objectName that windows later look the control up by.
 */
#include "foundation/widgets/Controls.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace Controls {

QLineEdit *lineEdit(QWidget *parent, QAnyStringView name, bool readOnly)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    return box;
}

QComboBox *comboBox(QWidget *parent, QAnyStringView name, bool editable)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QFrame *frame(QWidget *parent, QAnyStringView name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    return f;
}

QLabel *titleLabel(QWidget *parent, QAnyStringView name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    styleTitleLabel(label);
    return label;
}

void styleTitleLabel(QLabel *label)
{
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(38);
    // Without auto fill the palette's Window colour would not be painted, and the white text would
    // sit on the parent's own background.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(true);
    // The size is 1.25 times the inherited one: 10 pt becomes 12.5 pt.
    f.setPointSizeF(f.pointSizeF() * 1.25);
    label->setFont(f);
}

} // namespace Controls
