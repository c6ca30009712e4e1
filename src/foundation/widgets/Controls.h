#pragma once

#include <QAnyStringView>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

// The plain controls of the windows, made with the objectName the window refers to them by. The field
// services (FieldServices) give them their look and keys; these only make them.
namespace Controls {

QLineEdit *lineEdit(QWidget *parent, QAnyStringView name, bool readOnly = false);
// An editable combo box takes typed text without adding it to its list.
QComboBox *comboBox(QWidget *parent, QAnyStringView name, bool editable);
QFrame *frame(QWidget *parent, QAnyStringView name);
// A title banner: navy, white bold text, centred (the window's own title, or a panel's).
QLabel *titleLabel(QWidget *parent, QAnyStringView name, const QString &text);
void styleTitleLabel(QLabel *label);

} // namespace Controls
